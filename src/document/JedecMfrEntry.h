#pragma once
// One JEDEC manufacturer: the 11-bit code of an IDCODE as the table file writes
// it, compared as text, and the maker's name.
#include <string>

namespace tavrin {

class CJedecMfrEntry {
 public:
  std::string m_strCode;
  std::string m_strName;
};

}  // namespace tavrin
