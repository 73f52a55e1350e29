#include "document/ScanFileLines.h"

#include <string_view>

#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace {

struct HeaderEntry {
  const char* pszHeader;
  const char* pszTag;
  int bRev40To50;
  int bRev21;
};

// Every header an edition of the program has written; the last three are the
// current format under its later names.
constexpr HeaderEntry kHeaders[] = {
    {"Scan File: Revision 2.0", "rev2.0", 0, 0},   {"Scan File: Revision 2.0a", "rev2.0a", 0, 0},
    {"Scan File: Revision 3.0", "rev3.0", 0, 0},   {"Scan File: Revision 3.1", "rev3.1", 0, 0},
    {"Scan File: Revision 4.0", "rev4.0", 1, 0},   {"Scan File: Revision 4.0a", "rev4.0a", 1, 0},
    {"Scan File: Revision 5.0", "rev5.0", 1, 0},   {"Scan File: Revision 6.0", "rev6.0", 0, 0},
    {"Scan File: Revision 7.0", "rev7.0", 0, 0},   {"Scan File: Revision 7.3", "rev7.3", 0, 0},
    {"Scan File: Revision 7.4", "rev7.4", 0, 0},   {"Scan File: Revision 8.0", "rev8.0", 0, 0},
    {"Scan File: Revision 9.0", "rev9.0", 0, 0},   {"Scan File: Revision 9.1", "rev9.1", 0, 0},
    {"Scan File: Revision 9.2", "rev9.2", 0, 0},   {"Scan File: Revision 9.3", "rev9.3", 0, 0},
    {"Scan File: Revision 9.4", "rev9.3", 0, 0},   {"Omvyre File: Revision 2.0", "rev9.3", 0, 0},
    {"Omvyre File: Revision 2.1", "rev9.3", 0, 1}, {"Omvyre File: Revision 2.2", "rev9.3", 0, 0},
};

}  // namespace

std::string CScanFileLines::RevisionOfHeader(const std::string& strHeader, int* pbRev40To50, int* pbRev21) {
  for (const HeaderEntry& e : kHeaders) {
    if (strHeader != e.pszHeader) continue;
    if (pbRev40To50) *pbRev40To50 = e.bRev40To50;
    if (pbRev21) *pbRev21 = e.bRev21;
    return e.pszTag;
  }
  return {};
}

bool CScanFileLines::IsRev2Group() const {
  return m_strScanFileRev == "rev2.0" || m_strScanFileRev == "rev2.0a" || m_strScanFileRev == "rev3.0" ||
         m_strScanFileRev == "rev3.1";
}

bool CScanFileLines::IsRev4Group() const {
  return m_strScanFileRev == "rev4.0" || m_strScanFileRev == "rev4.0a" || m_strScanFileRev == "rev5.0";
}

void CScanFileLines::Clear() {
  m_astrScanLines.clear();
  m_nScanLineCount = 0;
}

void CScanFileLines::LoadScanFileText(std::string text, int& bInvalid) {
  CLineReader reader;
  reader.OpenText(std::move(text));
  LoadScanFileLines(reader, bInvalid);
}

void CScanFileLines::LoadScanFileLines(CLineReader& reader, int& bInvalid) {
  m_astrScanLines.clear();
  m_nScanLineCount = 0;
  m_bScanRev40To50 = 0;
  m_bScanRev21 = 0;
  // Counted first and stored second, so that a file of millions of lines is
  // stored once, in a store of its size, not copied again as the store grows.
  std::size_t nLines = 0, nChars = 0;
  bool bSplit = false;
  std::string line;
  for (const bool bStore : {false, true}) {
    if (bStore) {
      reader.Rewind();
      m_astrScanLines.reserve(nLines, nChars);
      nLines = nChars = 0;
      bSplit = false;
    }
    for (;;) {
      const CLineReader::Status status = reader.ReadLine(line, kMaxLineChars);
      // A file ending in a line end gets one empty entry after its last line;
      // a last line without a line end is lost, as is its count.
      if (status == CLineReader::Status::End || reader.LastLineUnterminated()) line.clear();
      ++nLines;
      nChars += line.size();
      if (bStore) m_astrScanLines.push_back(line);
      if (status == CLineReader::Status::End || reader.LastLineUnterminated()) break;
      // The header is known after the first line, and a line cut in pieces
      // throws the count off: either way the file is no scan file, and it is
      // not read further, whatever its size.
      if (status == CLineReader::Status::Piece) bSplit = true;
      if (bSplit || (nLines == 1 && RevisionOfHeader(line).empty())) break;
    }
  }
  m_nScanLineCount = static_cast<int>(m_astrScanLines.size());

  const std::string strTag = RevisionOfHeader(std::string(m_astrScanLines[0]), &m_bScanRev40To50, &m_bScanRev21);
  if (strTag.empty()) {
    bInvalid = 1;
    return;
  }
  m_strScanFileRev = strTag;
  if (m_nScanLineCount < 3 || bSplit) {
    bInvalid = 1;
    return;
  }
  const int n = m_nScanLineCount;
  const std::string_view strCount = m_astrScanLines[static_cast<size_t>(n - 2)];
  if (m_astrScanLines[static_cast<size_t>(n - 3)] != kTrailer || ParseLeadingInt(strCount) != n - 2) bInvalid = 1;
}

}  // namespace tavrin
