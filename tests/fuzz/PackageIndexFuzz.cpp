// Feeds mutated package index files, standard and custom, to the document's
// table loaders, then finds drawings and adds a custom package as the package
// builder does.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "devicedialogs/PackageIndex.h"
#include "document/ZelvorDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  const std::string& work = fuzz::WorkFolder();
  // The document is built once on the work folder and kept for every later input.
  static CZelvorDoc* doc = new CZelvorDoc(work);
  // The same mutated text goes into all three index files, in both the standard and the custom
  // folder, so each loader below reads it.
  for (const char* folder : {"PinFiles/", "PinFiles/CustomPackages/"})
    for (const char* file : {kPkgsPinFilesFile, kPkgTypesFile, kPkgTypeDimsFile})
      fuzz::WriteInput(work + folder + file, fuzz::AsText(data, size));
  // The document outlives each input, so both counts are zeroed before the loaders fill the tables
  // again.
  doc->m_nPkgPinFileCount = doc->m_nPkgTypeCount = 0;
  doc->LoadPackagePinFiles();
  doc->LoadPackageTypes();
  doc->LoadPackageTypeDims();
  const std::span<const CPackageEntry> table(doc->m_aPkgPinFile);
  // At most four entries are searched, each with and without the pin prefix.
  for (std::size_t i = 0; i < table.size() && i < 4; ++i) {
    for (bool bPinPrefix : {false, true})
      PinDrawingCandidates(work, table, doc->m_nCustomPkgCount, table[i].m_strPackageName, bPinPrefix, 2);
  }
  std::vector<std::string> entries;
  ReadPackageIndexEntries(work + "PinFiles/CustomPackages/" + kPkgTypesFile, entries);
  // The custom package is added only when the room check passes.
  if (CheckCustomPackageIndexRoom(work, "FUZZ64", "FUZZ64   64 pins").Ok())
    UpdateCustomPackageIndex(work, "FUZZ64", "FUZZ64   64 pins");
  return 0;
}
