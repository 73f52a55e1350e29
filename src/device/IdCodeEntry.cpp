#include "device/IdCodeEntry.h"

namespace tavrin {

bool IdCodeEntry::SetIdcode(const std::string& strIdcode) {
  m_strIdcode = strIdcode;
  if (strIdcode.size() != static_cast<std::size_t>(kIdcodeBits)) {
    // Splitting a short pattern would leave fields that look valid but hold
    // the wrong bits.
    m_strVersion.clear();
    m_strPartNumber.clear();
    m_strMfrCode.clear();
    m_strMarker.clear();
    return false;
  }
  m_strVersion = strIdcode.substr(0, 4);
  m_strPartNumber = strIdcode.substr(4, 16);
  m_strMfrCode = strIdcode.substr(20, 11);
  m_strMarker = strIdcode.substr(31, 1);
  return true;
}

}  // namespace tavrin
