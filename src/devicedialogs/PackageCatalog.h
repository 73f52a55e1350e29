#pragma once
// The standard package library shipped in PinFiles: every drawing, drawn by the
// package builders' geometry, and every index entry, including the package names
// that chip makers give in their BSDL files, expanded from a table of package facts
// (family, pin or ball count, grid) onto the drawing of the same shape.
// tools/GeneratePackages writes it; a test regenerates it and compares it with the
// committed files, so the library is never edited by hand.
#include <string>
#include <vector>

#include "devicedialogs/PackageDesign.h"

namespace tavrin {

class CPackageCatalog {
 public:
  struct Drawing {
    std::string m_strBase;  // pin-file base, also the package's own name
    CPackageDesign m_design;
  };
  struct Entry {
    std::string m_strName;
    std::string m_strBase;
    bool m_bListed = false;  // offered in the package choice (PkgTypes.pkg) too
  };

  // Limits the shipped tables keep, leaving room for custom packages.
  static constexpr size_t kMaxPinFileEntries = 500;
  static constexpr size_t kMaxTypeEntries = 300;

  static const CPackageCatalog& Standard();

  // Empty when the catalogue is sound: every row of package facts expanded, no
  // name twice, every entry's base drawn, the tables within their limits.
  // Otherwise the first fault.
  std::string Check() const;
  // Writes every drawing and the three index files into the PinFiles folder, the
  // three empty custom index files into its CustomPackages folder, and removes
  // drawings that the catalogue no longer has. False with the reason in error.
  bool Write(const std::string& pinFilesDir, std::string& error) const;

  const Drawing* FindDrawing(const std::string& base) const;
  // The index files' texts, as Write writes them.
  std::string PkgsPinFilesText() const;
  std::string PkgTypesText() const;
  std::string PkgTypeDimsText() const;

  std::vector<Drawing> m_aDrawings;
  std::vector<Entry> m_aEntries;  // PkgsPinFiles.pkg order
  std::string m_strFault;         // a row of package facts that names no drawing
};

}  // namespace tavrin
