#pragma once
// One IDCODE alternative of a device, kept whole and split into its fields.
// Devices and their dialogs own fixed tables of these by value.

#include <string>

namespace tavrin {

// Manufacturer name of an IDCODE whose code is not in the JEDEC table.
inline constexpr char kNoMatchingMfrName[] = "No matching Mfr Id Code from JEDEC Pub 106-K";

class IdCodeEntry {
public:
  static constexpr int kIdcodeBits = 32;

  // Stores the 32-character pattern (bit 31 first) and splits it into version
  // (4), part number (16), manufacturer code (11) and marker (1). A pattern of
  // any other length is kept in m_strIdcode with the four split fields emptied,
  // and false is returned.
  bool SetIdcode(const std::string& strIdcode);

  std::string m_strVersion;
  std::string m_strPartNumber;
  std::string m_strMfrCode;
  std::string m_strMfrName;
  std::string m_strMarker;
  std::string m_strIdcode;
};

}  // namespace tavrin
