#include "device/NetNamesFile.h"

#include <utility>

#include "device/ScanPin.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace {

constexpr const char* kLineEnd = "\r\n";

// One whole line, trimmed, tabs as three blanks; false at the end of the file.
// bTooLong says the line as read was longer than the readers take.
bool ReadNetLine(CLineReader& reader, std::string& strLine, bool& bTooLong) {
  if (reader.ReadLine(strLine) == CLineReader::Status::End) return false;
  bTooLong = strLine.size() > CNetNamesFile::kMaxLineChars;
  strLine = Trim(ExpandTabs(strLine));
  return true;
}

// A pin's line in either file form, without its line end; nothing for a pin
// the form leaves out.
std::optional<std::string> PinLine(const CScanPin* pPin, bool bUcf) {
  if (pPin == nullptr) return std::nullopt;
  if (bUcf) {
    if (pPin->m_strNetName.empty()) return std::nullopt;
    return "NET \"" + pPin->m_strNetName + "\"   LOC = " + pPin->m_strNumber + ";";
  }
  const std::string& strNumber = pPin->m_strNumber;
  // Right-aligned in 7 characters; a longer number is written whole.
  return std::string(strNumber.size() < 7 ? 7 - strNumber.size() : 0, ' ') + strNumber + "   " +
         pPin->m_strNetName;
}

std::string WithoutQuotes(const std::string& str) {
  std::string strOut;
  for (char ch : str)
    if (ch != '"') strOut += ch;
  return strOut;
}

bool IsComment(const std::string& strLine) { return strLine.empty() || strLine[0] == '#'; }

// Characters that end a name in a constraint statement.
bool IsDelimiter(char ch) {
  return ch == ' ' || ch == '\t' || ch == '"' || ch == '=' || ch == ';' || ch == '|' || ch == ',';
}

// The first place at or after nFrom where strWord stands outside double quotes
// with a delimiter or the text's edge on both sides.
size_t FindUnquotedWord(const std::string& strText, const std::string& strWord, size_t nFrom) {
  bool bQuoted = false;
  for (size_t n = 0; n < strText.size(); ++n) {
    if (strText[n] == '"') {
      bQuoted = !bQuoted;
      continue;
    }
    if (bQuoted || n < nFrom) continue;
    if (strText.compare(n, strWord.size(), strWord) != 0) continue;
    const size_t nEnd = n + strWord.size();
    if ((n == 0 || IsDelimiter(strText[n - 1])) && (nEnd == strText.size() || IsDelimiter(strText[nEnd])))
      return n;
  }
  return std::string::npos;
}

bool HasKeyword(const std::string& strText, const char* pszUpper) {
  return CNetNamesFile::FindKeyword(strText, pszUpper) != std::string::npos;
}

}  // namespace

CNetNamesFile::CNetNamesFile(const std::vector<CScanPin*>& apPins, AskReplace askReplace)
    : m_apPins(apPins), m_askReplace(std::move(askReplace)) {}

std::optional<std::string> CNetNamesFile::TypedNetName(const std::string& strTyped) {
  // Line breaks count too: a pasted one would split the name's line in either file.
  const char* const kWhite = " \t\r\n";
  const size_t nFirst = strTyped.find_first_not_of(kWhite);
  if (nFirst == std::string::npos) return std::string();
  std::string strName = strTyped.substr(nFirst, strTyped.find_last_not_of(kWhite) - nFirst + 1);
  if (strName.find_first_of(kWhite) != std::string::npos) return std::nullopt;
  return strName;
}

bool CNetNamesFile::IsUcfPath(const std::string& strPath) {
  return strPath.find(".ucf") != std::string::npos || strPath.find(".UCF") != std::string::npos;
}

size_t CNetNamesFile::FindKeyword(const std::string& strText, const char* pszUpper, size_t nFrom) {
  // Upper case first, then lower, then capitalised: the first form found wins,
  // wherever the others stand.
  const std::string strUpper = pszUpper;
  std::string strCapital = AsciiLower(strUpper);
  if (!strCapital.empty()) strCapital[0] = AsciiUpperChar(strCapital[0]);
  for (const std::string& strForm : {strUpper, AsciiLower(strUpper), strCapital}) {
    const size_t nPos = FindUnquotedWord(strText, strForm, nFrom);
    if (nPos != std::string::npos) return nPos;
  }
  return std::string::npos;
}

void CNetNamesFile::ReadPinNetList(CLineReader& reader) {
  std::string strLine;
  bool bTooLong = false;
  while (ReadNetLine(reader, strLine, bTooLong)) {
    if (strLine.empty() || strLine[0] == '/') continue;
    // Its name cut to fit would be a name the file never gave.
    if (bTooLong) {
      m_strDiscrepancies += Format("Error: line %d - longer than the %zu bytes a line can hold; line skipped.\n",
                                   reader.LineNumber(), kMaxLineChars);
      continue;
    }
    const size_t nBlank = strLine.find(' ');
    if (nBlank == std::string::npos) continue;
    const std::string strPinNumber = strLine.substr(0, nBlank);
    std::string strNetName = Trim(strLine.substr(nBlank + 1));
    strNetName = strNetName.substr(0, strNetName.find(' '));
    if (strNetName.empty()) continue;
    ApplyNetName(strPinNumber, strNetName);
  }
}

bool CNetNamesFile::ReadUcfStatements(CLineReader& reader) {
  m_astrUcfStatements.clear();
  m_strUcfRefusal.clear();
  auto refuse = [this](std::string strWhy) {
    m_astrUcfStatements.clear();
    m_strUcfRefusal = std::move(strWhy);
    return false;
  };
  auto tooLong = [&reader] {
    return Format("Line %d of the UCF file is longer than the %zu bytes a line can hold.\nNet Names were not loaded.",
                  reader.LineNumber(), kMaxLineChars);
  };
  std::string strLine;
  bool bTooLong = false;
  while (ReadNetLine(reader, strLine, bTooLong)) {
    if (IsComment(strLine)) continue;
    if (bTooLong) return refuse(tooLong());
    std::string strStatement = strLine;
    bool bEnded = strLine.find(';') != std::string::npos;
    while (!bEnded && ReadNetLine(reader, strLine, bTooLong)) {
      if (IsComment(strLine)) continue;
      if (bTooLong) return refuse(tooLong());
      // A blank between the lines keeps a keyword at a line's edge a word of its own.
      strStatement += ' ';
      strStatement += strLine;
      bEnded = strLine.find(';') != std::string::npos;
    }
    if (!bEnded) {
      // A last line that names no net or pin, such as the dashes under the head
      // of a file saved without net names, is no statement cut short.
      if (!HasKeyword(strStatement, "NET") && !HasKeyword(strStatement, "LOC")) break;
      return refuse(kUcfStatementMessage);
    }
    if (HasKeyword(strStatement, "NET") && HasKeyword(strStatement, "LOC") &&
        strStatement.find('=') != std::string::npos) {
      // A second keyword means two statements ran together for want of a ';'.
      for (const char* pszKeyword : {"NET", "LOC"}) {
        const size_t nAt = FindKeyword(strStatement, pszKeyword);
        if (FindKeyword(strStatement, pszKeyword, nAt + 3) != std::string::npos) return refuse(kUcfStatementMessage);
      }
    }
    m_astrUcfStatements.push_back(std::move(strStatement));
  }
  return true;
}

void CNetNamesFile::ParseUcfStatements() {
  for (const std::string& strStored : m_astrUcfStatements) {
    const std::string strStatement = Trim(strStored);
    if (IsComment(strStatement)) continue;
    const size_t nNet = FindKeyword(strStatement, "NET");
    const size_t nLoc = FindKeyword(strStatement, "LOC");
    if (nNet == std::string::npos || nLoc == std::string::npos || nLoc < nNet + 3) continue;
    const size_t nEquals = strStatement.find('=', nLoc + 3);
    if (nEquals == std::string::npos) continue;
    const std::string strNetName = Trim(WithoutQuotes(strStatement.substr(nNet + 3, nLoc - nNet - 3)));
    // An empty name would only clear or question a pin's name by accident.
    if (strNetName.empty()) continue;
    // Saved as a plain list such a name would come back cut at its first blank.
    if (strNetName.find_first_of(" \t") != std::string::npos) {
      m_strDiscrepancies += "Error: '" + strNetName + "' - Net names must not contain blanks; statement skipped.\n";
      continue;
    }
    const size_t nSemicolon = strStatement.find(';', nEquals + 1);
    const size_t nPinsEnd = nSemicolon == std::string::npos ? strStatement.size() : nSemicolon;
    std::string strPins = WithoutQuotes(Trim(strStatement.substr(nEquals + 1, nPinsEnd - nEquals - 1)));
    for (size_t nComma = strPins.find(','); nComma != std::string::npos; nComma = strPins.find(',')) {
      ApplyNetName(Trim(strPins.substr(0, nComma)), strNetName);
      strPins.erase(0, nComma + 1);
    }
    strPins = Trim(strPins);
    if (!strPins.empty()) ApplyNetName(strPins, strNetName);
  }
}

void CNetNamesFile::ApplyNetName(const std::string& strPinNumber, const std::string& strNetName) {
  CScanPin* pPin = nullptr;
  for (CScanPin* pCandidate : m_apPins) {
    if (pCandidate != nullptr && pCandidate->m_strNumber == strPinNumber) {
      pPin = pCandidate;
      break;
    }
  }
  if (pPin == nullptr) {
    m_strDiscrepancies += "Error: '" + strPinNumber +
                          "' - No corresponding pin found in BSDL file, please check for exact spelling.\n";
    return;
  }
  const std::string strOld = pPin->m_strNetName;
  if (strOld == strNetName) return;
  if (strOld.empty()) {
    pPin->m_strNetName = strNetName;
    return;
  }
  if (!m_bYesToAll) {
    const std::string strAnswer = m_askReplace ? m_askReplace(strPinNumber, strOld, strNetName) : std::string();
    if (strAnswer == "YesToAll")
      m_bYesToAll = 1;
    else if (strAnswer != "Yes")
      return;
  }
  m_strDiscrepancies += "Warning: Replaced net name '" + strOld + "' with '" + strNetName + "'\n";
  pPin->m_strNetName = strNetName;
}

std::string CNetNamesFile::PlainText(const std::vector<CScanPin*>& apPins, const std::string& strDateLine) {
  std::string strText = std::string("//Net Names  ") + kLineEnd + "//" + strDateLine + kLineEnd + kLineEnd +
                        kLineEnd + "//PinNum NetName" + kLineEnd + "//------ -------" + kLineEnd;
  for (const CScanPin* pPin : apPins)
    if (const std::optional<std::string> strLine = PinLine(pPin, false)) strText += *strLine + kLineEnd;
  return strText;
}

std::string CNetNamesFile::UcfText(const std::vector<CScanPin*>& apPins, const std::string& strDateLine) {
  std::string strText = std::string("# Net Names  ") + kLineEnd + "# " + strDateLine + kLineEnd + kLineEnd +
                        kLineEnd + "# NET \"net name\" LOC = pinnum;" + kLineEnd + std::string(33, '-') + kLineEnd;
  for (const CScanPin* pPin : apPins)
    if (const std::optional<std::string> strLine = PinLine(pPin, true)) strText += *strLine + kLineEnd;
  return strText;
}

std::string CNetNamesFile::LongLineRefusal(const std::vector<CScanPin*>& apPins, bool bUcf) {
  for (const CScanPin* pPin : apPins) {
    const std::optional<std::string> strLine = PinLine(pPin, bUcf);
    const size_t nChars = strLine ? strLine->size() : 0;
    if (nChars > kMaxLineChars)
      return Format("The line of pin %s would be %zu bytes long; a line of a Net Names file holds at most %zu.\n"
                    "Shorten its net name and save again.",
                    ShortNameForMessage(pPin->m_strNumber).c_str(), nChars, kMaxLineChars);
  }
  return {};
}

std::string CNetNamesFile::DiscrepancyText(const std::string& strLoadFile, const std::string& strDateLine,
                                           const std::string& strDiscrepancies) {
  std::string strText =
      "Discrepancies in Net Names File: " + strLoadFile + kLineEnd + strDateLine + kLineEnd + kLineEnd + kLineEnd;
  for (char ch : strDiscrepancies) {
    if (ch == '\n')
      strText += kLineEnd;
    else
      strText += ch;
  }
  return strText;
}

}  // namespace tavrin
