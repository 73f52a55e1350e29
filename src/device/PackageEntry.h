#pragma once
// One entry of the package table: a package type and the base name of its pin
// drawing files. The document owns the table; each device keeps its own copy.

#include <string>

namespace tavrin {

class CPackageEntry {
public:
  std::string m_strPackageName;
  std::string m_strPinFileBase;
};

}  // namespace tavrin
