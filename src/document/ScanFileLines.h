#pragma once
// The lines of a scan file being read, its revision tag, and the test that it is
// a complete scan file (accepted header, trailer and line count). Open fills one
// from the file, the readers take their values from it by index.
#include <cstdint>
#include <string>

#include "platform/TextLines.h"

namespace tavrin {

class CLineReader;

class CScanFileLines {
 public:
  // Lines are read up to this many characters; a longer one comes back in pieces,
  // which throws the line count off, so such a file is refused.
  static constexpr size_t kMaxLineChars = 4999;
  // Larger files are refused before they are read; real files, each device's
  // BSDL text included, run to a few MB.
  static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
  static constexpr const char* kHeader = "Omvyre File: Revision 2.2";
  static constexpr const char* kTrailer = "End of Scan File.  Line Count is";

  // Reads every line of the reader into m_astrScanLines, sets the revision tag and
  // flags from the header and sets bInvalid to 1 when the file is not a complete
  // scan file (it is left alone otherwise; the caller starts it at 0). A header
  // that is not accepted ends the reading at the first line.
  void LoadScanFileLines(CLineReader& reader, int& bInvalid);
  // The same on text already in memory.
  void LoadScanFileText(std::string text, int& bInvalid);

  // The revision tag of a header line; empty for a header that is not accepted.
  static std::string RevisionOfHeader(const std::string& strHeader, int* pbRev40To50 = nullptr,
                                      int* pbRev21 = nullptr);
  bool IsRev2Group() const;  // rev2.0 to rev3.1
  bool IsRev4Group() const;  // rev4.0 to rev5.0

  int Count() const { return m_nScanLineCount; }
  void Clear();

  CTextLines m_astrScanLines;
  int m_nScanLineCount = 0;
  std::string m_strScanFileRev;
  int m_bScanRev40To50 = 0;
  int m_bScanRev21 = 0;
};

}  // namespace tavrin
