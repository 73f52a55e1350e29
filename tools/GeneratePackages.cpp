// Writes the standard package library into a PinFiles folder: every pin drawing,
// drawn with the package builders' geometry, and the three index files. Run by
// hand after changing the catalogue; the output is committed under data/PinFiles.
//
//   GeneratePackages <path to data/PinFiles>
#include <cstdio>
#include <string>

#include "devicedialogs/PackageCatalog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <PinFiles folder>\n", argv[0]);
    return 2;
  }
  const tavrin::CPackageCatalog& catalog = tavrin::CPackageCatalog::Standard();
  std::string error;
  if (!catalog.Write(argv[1], error)) {
    std::fprintf(stderr, "GeneratePackages: %s\n", error.c_str());
    return 1;
  }
  std::printf("%zu drawings, %zu package names written to %s\n", catalog.m_aDrawings.size(),
              catalog.m_aEntries.size(), argv[1]);
  return 0;
}
