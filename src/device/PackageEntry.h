#pragma once
// One entry of the package table: a package type and the base name of its pin
// drawing files. The document owns the table; each device keeps its own copy.

#include <string>

namespace tavrin {

// Each package table holds this many entries, custom and standard together.
inline constexpr int kMaxPackageEntries = 600;
// Pin drawing folders under the work folder, with their trailing separator.
inline constexpr const char* kPinFilesFolder = "PinFiles/";
inline constexpr const char* kCustomPackagesFolder = "PinFiles/CustomPackages/";

class CPackageEntry {
public:
  std::string m_strPackageName;
  std::string m_strPinFileBase;
};

}  // namespace tavrin
