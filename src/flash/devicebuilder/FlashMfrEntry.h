#pragma once
// One flash manufacturer: the id byte its parts answer and the maker's name.
#include <string>

namespace tavrin {

class CFlashMfrEntry {
 public:
  int m_nId = 0;
  std::string m_strName;
};

}  // namespace tavrin
