/*
 * Reads a BSDL file into a CScanObj device and reports every problem it finds on the way. Lines
 * are loaded and stripped of "--" comments, then joined into statements that end at a ";" outside
 * brackets and strings; each statement is keyed by its upper-case first word. A frame check for
 * required fields either switches to the bypass path, which reads only the instruction length and
 * the entity name, or lets two passes run. The first pass settles the package and builds pins from
 * its pin map; the second reads the port list, entity, use clause and attributes, including the
 * opcode table and the boundary register. Report appends to the device's error list and clears
 * m_bValid, and many later steps run only while the device is still valid; package and use-clause
 * questions go through IBsdlQuestions unless the reader asks nothing.
 */
#include "device/BsdlReader.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <unordered_set>

#include "device/ScanObj.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace {

constexpr std::size_t npos = std::string::npos;

// ASCII letters, digits and underscore only. Used for word boundaries in FindWord, for the letter
// prefix of pin numbers and for spotting a name cut in two across a string break.
bool IsIdentChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
}
// An empty view is false, and so is a sign or blank, so "+4" or " 4" never count as digits.
bool IsDigits(std::string_view str) {
  return !str.empty() && std::all_of(str.begin(), str.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A decimal number that fits an int; false for anything else.
bool ParseDecimal(std::string_view str, int& nValue) {
  // Checking the digits first means from_chars never sees a sign or blank, so "-1" and "12a" both
  // fail here.
  if (!IsDigits(str)) return false;
  const auto result = std::from_chars(str.data(), str.data() + str.size(), nValue);
  // An out-of-range value such as "99999999999" sets result_out_of_range and returns false; a
  // partial parse fails the ptr test.
  return result.ec == std::errc{} && result.ptr == str.data() + str.size();
}

// The first occurrence of word in text with no identifier character on
// either side, or npos.
std::size_t FindWord(std::string_view text, std::string_view word, std::size_t nFrom = 0) {
  // Each retry starts one past the last hit, so a rejected match does not hide a later one.
  // Example: FindWord("ISIS IS", "IS") rejects 0 (an 'I' follows) and 2 (an 'S' precedes), then
  // returns 5.
  for (std::size_t n = text.find(word, nFrom); n != npos; n = text.find(word, n + 1)) {
    const bool bLeft = n == 0 || !IsIdentChar(text[n - 1]);
    // A word that reaches the end of the text has nothing on its right and counts as bounded.
    const bool bRight = n + word.size() >= text.size() || !IsIdentChar(text[n + word.size()]);
    if (bLeft && bRight) return n;
  }
  return npos;
}

// The first word of a line, upper case: up to a blank, "(", ";" or ":".
std::string FirstWord(std::string_view strLine) {
  // Leading blanks are skipped, so an indented line still yields its keyword; a blank or empty
  // line yields "".
  std::size_t nStart = 0;
  while (nStart < strLine.size() && IsBlank(strLine[nStart])) ++nStart;
  std::size_t nEnd = nStart;
  while (nEnd < strLine.size() && !IsBlank(strLine[nEnd]) && strLine[nEnd] != '(' && strLine[nEnd] != ';' &&
         strLine[nEnd] != ':')
    ++nEnd;
  // Example: "  attribute X of Y : entity is 8;" gives "ATTRIBUTE", and "end;" gives "END".
  return AsciiUpper(strLine.substr(nStart, nEnd - nStart));
}

// Empty text counts as blank.
bool IsBlankText(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

// Whether a line opening with section keyword strKeyword continues the open
// statement. Of the section keywords only ENTITY occurs inside a statement:
// as the class of an attribute ("attribute A of X :" then "entity is ...")
// and after END ("end" then "entity X;").
bool ContinuesStatement(std::string_view strPending, std::string_view strKeyword) {
  if (strKeyword != "ENTITY") return false;
  const std::string strOpen = FirstWord(strPending);
  // FirstWord matched "END" at the first non-blank, so skipping three characters past it leaves
  // what follows. Example: pending "end " then line "entity X;" continues, giving "end entity X;";
  // pending "end foo " does not.
  if (strOpen == "END") return IsBlankText(strPending.substr(strPending.find_first_not_of(" \t") + 3));
  if (strOpen != "ATTRIBUTE") return false;
  // Example: pending "attribute INSTRUCTION_LENGTH of X :" ends in ':', so a following "entity is
  // 4;" line joins it instead of opening an ENTITY statement.
  const std::size_t nLast = strPending.find_last_not_of(" \t");
  return nLast != npos && strPending[nLast] == ':';
}

// Always yields at least one element: "a, b,,c" gives "a", "b", "", "c", and empty text gives one
// empty string.
std::vector<std::string> SplitTrimmed(std::string_view text, char chSeparator) {
  std::vector<std::string> astr;
  std::size_t nStart = 0;
  while (true) {
    const std::size_t nEnd = text.find(chSeparator, nStart);
    astr.push_back(Trim(text.substr(nStart, nEnd == npos ? npos : nEnd - nStart)));
    if (nEnd == npos) break;
    nStart = nEnd + 1;
  }
  return astr;
}

// A message must not quote a whole register.
std::string Shown(std::string_view text) {
  // A shown excerpt is at most 80 characters plus the three-dot mark.
  constexpr std::size_t kMaxShown = 80;
  std::string str = Trim(text);
  if (str.size() > kMaxShown) str = str.substr(0, kMaxShown) + "...";
  return str;
}

// bOpen tells whether a "(" followed the name, bClose whether a ")" was found after it; SAMPLE is
// checked against both.
struct OpcodeEntry {
  std::string strName;
  bool bOpen = false;
  bool bClose = false;
  std::string strList;  // between the brackets
};

// "NAME (op, op), NAME (op)" as INSTRUCTION_OPCODE lists them.
std::vector<OpcodeEntry> ParseOpcodeEntries(std::string_view text) {
  std::vector<OpcodeEntry> aEntries;
  std::size_t n = 0;
  while (n < text.size()) {
    while (n < text.size() && (IsBlank(text[n]) || text[n] == ',' || text[n] == ')')) ++n;
    if (n >= text.size()) break;
    std::size_t nEnd = n;
    while (nEnd < text.size() && !IsBlank(text[nEnd]) && text[nEnd] != '(' && text[nEnd] != ',' && text[nEnd] != ')')
      ++nEnd;
    OpcodeEntry entry;
    entry.strName = std::string(text.substr(n, nEnd - n));
    std::size_t k = nEnd;
    while (k < text.size() && IsBlank(text[k])) ++k;
    // Example: "BYPASS (1111), SAMPLE (0001, 0010)" yields BYPASS with list "1111" and SAMPLE with
    // list "0001, 0010". Without a ")" the list runs to the end of the text and parsing stops
    // there.
    if (k < text.size() && text[k] == '(') {
      entry.bOpen = true;
      const std::size_t nClose = text.find(')', k);
      entry.bClose = nClose != npos;
      entry.strList = std::string(text.substr(k + 1, nClose == npos ? npos : nClose - k - 1));
      n = nClose == npos ? text.size() : nClose + 1;
    } else {
      // A name with no bracket, such as FOO in "FOO, BAR (1)", becomes an entry with bOpen false
      // and an empty list.
      n = k;
    }
    aEntries.push_back(std::move(entry));
  }
  return aEntries;
}

// Only the first opcode of a list is used: "0001, 0010" gives "0001"; a list with no comma gives
// the whole trimmed list.
std::string FirstOpcode(std::string_view strList) { return Trim(strList.substr(0, strList.find(','))); }

// The same two texts serve as errors in ParseBsdlInstructionOpcode and as notes in
// FillOpcodeTable.
constexpr const char* kOpcodeLengthMessage = "INSTRUCTION_OPCODE: Number strings must be Instruction_Length long";
constexpr const char* kOpcodeCharMessage = "INSTRUCTION_OPCODE: Number strings must be made of 1's, 0's or X's";

// Only upper-case X, since the opcode text comes from the upper-cased statement.
bool IsOpcodeChar(char ch) { return ch == '0' || ch == '1' || ch == 'X'; }

// The fields between a cell's own brackets, split at the commas outside an
// indexed port's brackets. False when the brackets do not close.
bool CellFields(std::string_view strCell, std::vector<std::string>& astrFields, std::size_t& nOpen) {
  // nOpen is left at the first "(" so the caller can read the cell number before it. nDepth counts
  // only brackets nested inside the cell's own, so "5 (BC_1, D(3), OUTPUT3, X, 6, 1, Z)" gives
  // seven fields with "D(3)" whole.
  astrFields.clear();
  nOpen = strCell.find('(');
  if (nOpen == npos) return false;
  int nDepth = 0;
  std::size_t nStart = nOpen + 1;
  for (std::size_t n = nOpen + 1; n < strCell.size(); ++n) {
    const char ch = strCell[n];
    if (ch == '(') {
      ++nDepth;
    } else if (ch == ')') {
      if (nDepth == 0) {
        astrFields.push_back(Trim(strCell.substr(nStart, n - nStart)));
        // Anything after the cell's closing bracket is ignored.
        return true;
      }
      --nDepth;
    } else if (ch == ',' && nDepth == 0) {
      astrFields.push_back(Trim(strCell.substr(nStart, n - nStart)));
      nStart = n + 1;
    }
  }
  return false;
}

}  // namespace

// Joins the contents of every part, closed or not, and leaves out stray text outside quotes.
std::string CBsdlReader::StringValue::Joined() const {
  std::string str;
  for (const StringPart& part : aParts) str += part.strContent;
  return str;
}

// With no questions object m_bAskNothing is forced on, so later tests of it alone also cover a
// null pointer.
CBsdlReader::CBsdlReader(CScanObj& dev, IBsdlQuestions* pQuestions, bool bAskNothing)
    : m_dev(dev), m_pQuestions(pQuestions), m_bAskNothing(bAskNothing || pQuestions == nullptr) {}

// Every report marks the device invalid and keeps m_nErrors equal to the list size; checks compare
// m_nErrors before and after to learn whether they themselves added an error.
void CBsdlReader::Report(const std::string& strMessage) {
  m_dev.m_astrErrors.push_back(strMessage);
  m_dev.m_nErrors = static_cast<int>(m_dev.m_astrErrors.size());
  m_dev.m_bValid = 0;
}

// nDigits counts the leading non-digits, so strLetters is the prefix and strRun the rest.
std::string CBsdlReader::NormalisePinNumber(std::string_view strNumber) {
  std::size_t nDigits = 0;
  while (nDigits < strNumber.size() && !(strNumber[nDigits] >= '0' && strNumber[nDigits] <= '9')) ++nDigits;
  const std::string_view strLetters = strNumber.substr(0, nDigits);
  const std::string_view strRun = strNumber.substr(nDigits);
  // Only letters-then-digits numbers are rewritten; 1A or A1B2 are names of
  // their own that no rewriting may merge with another.
  if (!IsDigits(strRun) || std::any_of(strLetters.begin(), strLetters.end(), [](char ch) { return !IsIdentChar(ch); }))
    return std::string(strNumber);
  // Only a two-digit run with one leading zero is shortened: "A01" becomes "A1" and "01" becomes
  // "1", while "A001", "A00" and "A10" stay as they are.
  if (strRun.size() == 2 && strRun[0] == '0' && strRun[1] != '0') return std::string(strLetters) + strRun[1];
  return std::string(strNumber);
}

// ---- Lines and statements ---------------------------------------------------

void CBsdlReader::ReadBsdlFile() {
  const std::string& strPath = m_dev.m_strBsdlPath;
  std::string strText;
  // Every failure adds one error and returns before the device's text list is touched, so
  // ReadBsdlText does not run.
  switch (const FileReadResult result = ReadRegularFile(strPath, kMaxFileBytes, strText)) {
    case FileReadResult::Read: break;
    case FileReadResult::TooLarge: m_dev.AddError("BSDL file is larger than 16 MB"); return;
    case FileReadResult::CannotOpen:
    case FileReadResult::Unreadable:
    case FileReadResult::NotRegular:
    case FileReadResult::Empty:
      m_dev.AddError("Could not open BSDL file " + strPath + "\n" + FileReadReasonText(result));
      return;
  }
  m_dev.m_astrBsdlText.clear();
  // Sized once: a file of millions of short lines is no reason to copy them all
  // again and again while they are gathered.
  m_dev.m_astrBsdlText.reserve(static_cast<std::size_t>(std::count(strText.begin(), strText.end(), '\n')) + 1,
                               strText.size());
  {
    CLineReader reader;
    // The text is moved into the line reader and is not used here again.
    reader.OpenText(std::move(strText));
    std::string strLine;
    // Piece means a line longer than kMaxLineChars; the lines gathered so far are then dropped and
    // reading stops with one error naming that line.
    for (CLineReader::Status status; (status = reader.ReadLine(strLine, kMaxLineChars)) != CLineReader::Status::End;) {
      if (status == CLineReader::Status::Piece) {
        m_dev.m_astrBsdlText.clear();
        m_dev.AddError(Format("Line %d of BSDL file %s is longer than the %zu characters a line can hold",
                              reader.LineNumber(), strPath.c_str(), kMaxLineChars));
        return;
      }
      // Trailing blanks are trimmed from each stored line.
      m_dev.m_astrBsdlText.push_back(TrimRight(strLine));
    }
  }
  ReadBsdlText();
}

// Entry for both fresh and stored text; every statement list and the pending text are reset first,
// so a second call starts clean.
void CBsdlReader::ReadBsdlText() {
  m_dev.m_astrStatements.clear();
  m_aStatements.clear();
  m_strPending.clear();
  std::string strAll;
  std::size_t nAll = 0;
  // One extra character per line for the '\n' appended below, so the reserve is exact.
  for (const std::string_view strLine : m_dev.m_astrBsdlText) nAll += strLine.size() + 1;
  strAll.reserve(nAll);
  for (const std::string_view strLine : m_dev.m_astrBsdlText) {
    strAll += strLine;
    strAll += '\n';
  }
  // The line count is recorded so that ReadStoredBsdlText can re-read exactly these lines.
  m_dev.m_nBsdlTextLines = static_cast<int>(m_dev.m_astrBsdlText.size());
  ReadBsdlLines(strAll);
  m_dev.m_nStatements = static_cast<int>(m_dev.m_astrStatements.size());

  // Scanned before any use clause is parsed, so ParseBsdlUse can skip asking about a second
  // package whichever order the use clauses appear in.
  for (const Statement& st : m_aStatements)
    if (st.strKeyword == "USE" && st.strRest.find("STD_1149_1") != npos) m_bUse1149Present = true;

  // This may set m_bBypassDevice, so it must come before the test below.
  ReportMissingBsdlFields();
  if (m_dev.m_bBypassDevice) {
    ReadBypassDevice();
    return;
  }
  // FirstPass is false only when the package choice was cancelled; then no further pass runs.
  if (!FirstPass()) return;
  SecondPass();
  FinishReading();
}

// nDepth carries across lines, since a clause's brackets may span many lines; a ";" ends a
// statement only at depth zero or below. The quote flag is reset per line.
void CBsdlReader::ReadBsdlLines(std::string_view strFile) {
  bool bInQuote = false;
  int nDepth = 0;
  std::size_t nLineStart = 0;
  while (nLineStart < strFile.size()) {
    std::size_t nLineEnd = strFile.find('\n', nLineStart);
    // The last line may lack a '\n'; it then runs to the end of the text.
    if (nLineEnd == npos) nLineEnd = strFile.size();
    std::string_view strLine = strFile.substr(nLineStart, nLineEnd - nLineStart);
    nLineStart = nLineEnd + 1;
    // Everything from "--" is a comment, even inside a string.
    strLine = strLine.substr(0, strLine.find("--"));
    // The keyword test uses the comment-free line, so a commented-out keyword never splits a
    // statement.
    const std::string strFirst = FirstWord(strLine);
    const bool bSection =
        std::find(kSectionKeywords.begin(), kSectionKeywords.end(), strFirst) != kSectionKeywords.end();
    // Only ";" ends a statement, wherever VHDL lets it break. A section
    // keyword that cannot belong to the open statement shows that its ";" is
    // missing: it starts a new statement, so that the fault is reported for
    // the clause it belongs to and the clauses after it are still read.
    if (bSection && !IsBlankText(m_strPending) && !ContinuesStatement(m_strPending, strFirst)) {
      // Example: "attribute X of Y : entity is 4" with its ";" missing, followed by "attribute
      // BOUNDARY_LENGTH ...", is saved as unended, so its own check reports the missing ";".
      AddStatement(std::move(m_strPending), false);
      m_strPending.clear();
      nDepth = 0;
    }
    // Strings never span lines.
    bInQuote = false;
    std::size_t nCopied = 0;
    for (std::size_t n = 0; n < strLine.size(); ++n) {
      const char ch = strLine[n];
      // A ';' or bracket inside quotes neither ends the statement nor changes the depth.
      if (ch == '"') {
        bInQuote = !bInQuote;
      } else if (!bInQuote) {
        if (ch == '(') {
          ++nDepth;
        } else if (ch == ')') {
          --nDepth;
        } else if (ch == ';' && nDepth <= 0) {
          // Text up to and including the ";" becomes the statement; the rest of the line starts
          // the next one.
          m_strPending.append(strLine.substr(nCopied, n + 1 - nCopied));
          nCopied = n + 1;
          AddStatement(std::move(m_strPending), true);
          m_strPending.clear();
          nDepth = 0;
        }
      }
    }
    // A blank stands in for the line break so words on adjacent lines do not fuse.
    m_strPending.append(strLine.substr(nCopied));
    m_strPending += ' ';
  }
  // Text left after the last ";" becomes an unended statement, so its clause can report the
  // missing ";".
  if (!Trim(m_strPending).empty()) AddStatement(std::move(m_strPending), false);
  m_strPending.clear();
}

// Tabs become blanks before trimming; a statement left empty is dropped.
void CBsdlReader::AddStatement(std::string strText, bool bEnded) {
  std::replace(strText.begin(), strText.end(), '\t', ' ');
  strText = Trim(strText);
  if (strText.empty()) return;
  Statement st;
  // ASCII upper-casing keeps lengths, so positions found in strUpper index strText as well.
  st.strUpper = AsciiUpper(strText);
  st.strKeyword = FirstWord(st.strUpper);
  // "entity X is generic (...);" on one line: the entity header is a
  // statement of its own.
  if (st.strKeyword == "ENTITY") {
    const std::size_t nIs = FindWord(st.strUpper, "IS");
    // Example: "entity X is generic (PHYSICAL_PIN_MAP : string := "TQFP");" becomes an unended
    // "entity X is" and a GENERIC statement that keeps the original bEnded.
    if (nIs != npos && !Trim(std::string_view(strText).substr(nIs + 2)).empty()) {
      std::string strTail = strText.substr(nIs + 2);
      AddStatement(strText.substr(0, nIs + 2), false);
      AddStatement(std::move(strTail), bEnded);
      return;
    }
  }
  // strRest is the upper-case text after the keyword and its blanks, with the ";" kept: "ATTRIBUTE
  // INSTRUCTION_LENGTH OF X : ENTITY IS 4;" gives "INSTRUCTION_LENGTH OF X : ENTITY IS 4;".
  std::size_t nRest = st.strKeyword.size();
  while (nRest < st.strUpper.size() && IsBlank(st.strUpper[nRest])) ++nRest;
  st.strRest = st.strUpper.substr(nRest);
  st.bEnded = bEnded;
  st.strText = std::move(strText);
  // The device list keeps the original-case text in the same order as m_aStatements.
  m_dev.m_astrStatements.push_back(st.strText);
  m_aStatements.push_back(std::move(st));
}

// Splits a VHDL string expression into quoted parts. Example: "AB" & "CD"; gives part AB with
// chAfter '&' and part CD with chAfter ';'. Text outside quotes that is not '&' or ';' goes to
// astrStray.
CBsdlReader::StringValue CBsdlReader::ParseStringValue(std::string_view text) {
  StringValue value;
  std::size_t n = 0;
  auto skipBlanks = [&] {
    while (n < text.size() && IsBlank(text[n])) ++n;
  };
  // Stray text runs up to the next quote, '&' or ';'.
  auto strayEnd = [&](std::size_t nFrom) {
    std::size_t nEnd = nFrom;
    while (nEnd < text.size() && text[nEnd] != '"' && text[nEnd] != '&' && text[nEnd] != ';') ++nEnd;
    return nEnd;
  };
  while (true) {
    skipBlanks();
    if (n >= text.size()) break;
    const char ch = text[n];
    if (ch == '&' || ch == ';') {
      ++n;
      continue;
    }
    if (ch != '"') {
      const std::size_t nEnd = strayEnd(n);
      value.astrStray.push_back(Trim(text.substr(n, nEnd - n)));
      n = nEnd;
      continue;
    }
    StringPart part;
    const std::size_t nClose = text.find('"', n + 1);
    // An unclosed quote takes the rest of the text as its content, with bClosed left false, and
    // ends the parse.
    if (nClose == npos) {
      part.strContent = std::string(text.substr(n + 1));
      part.strShown = Trim(text.substr(n));
      n = text.size();
      value.aParts.push_back(std::move(part));
      break;
    }
    part.bClosed = true;
    part.strContent = std::string(text.substr(n + 1, nClose - n - 1));
    part.strShown = std::string(text.substr(n, nClose - n + 1));
    n = nClose + 1;
    skipBlanks();
    // chAfter stays 0 when another quote or the end follows directly, as in "AB" "CD"; the pin-map
    // check reports that.
    if (n < text.size() && (text[n] == '&' || text[n] == ';')) {
      part.chAfter = text[n];
      ++n;
    } else if (n < text.size() && text[n] != '"') {
      // Text after the closing quote belongs to this part's fault.
      const std::size_t nEnd = strayEnd(n);
      part.strShown += ' ' + Trim(text.substr(n, nEnd - n));
      n = nEnd;
      // Example: "AB" x & "CD" gives a first part shown as "AB" x whose chAfter stays 0, and the
      // '&' is stepped over here.
      if (n < text.size() && text[n] != '"') ++n;
    }
    value.aParts.push_back(std::move(part));
  }
  return value;
}

// Finds " IS" followed by the end, a blank, a quote or "(", so "THIS" and "ISA" are passed over.
// Returns the first non-blank after IS, possibly the end: "INSTRUCTION_LENGTH OF X : ENTITY IS 4;"
// points at "4".
std::size_t CBsdlReader::FindValueStart(std::string_view strUpper) {
  for (std::size_t n = strUpper.find(" IS"); n != npos; n = strUpper.find(" IS", n + 1)) {
    const std::size_t nAfter = n + 3;
    if (nAfter == strUpper.size() || IsBlank(strUpper[nAfter]) || strUpper[nAfter] == '"' ||
        strUpper[nAfter] == '(') {
      std::size_t nValue = nAfter;
      while (nValue < strUpper.size() && IsBlank(strUpper[nValue])) ++nValue;
      return nValue;
    }
  }
  return npos;
}

std::string CBsdlReader::AttributeLine(std::string_view strName, const Statement& st) {
  // The attribute text is quoted upper-cased, as it appears in strRest.
  return "attribute " + std::string(strName) + " line [attribute " + st.strRest + "]";
}

// ---- Frame ------------------------------------------------------------------

void CBsdlReader::ReportMissingBsdlFields() {
  // The indices are parallel to aszMissing and abSeen; kCount sizes both.
  enum { kEntity, kUse, kGeneric, kPort, kConstant, kIrLength, kOpcode, kBoundaryLength, kRegister, kEnd, kCount };
  static const char* const aszMissing[kCount] = {"   entity",
                                                 "   use",
                                                 "   generic",
                                                 "   port",
                                                 "   constant",
                                                 "   attribute INSTRUCTION_LENGTH",
                                                 "   attribute INSTRUCTION_OPCODE",
                                                 "   attribute BOUNDARY_LENGTH",
                                                 "   attribute BOUNDARY_REGISTER",
                                                 "   end"};
  bool abSeen[kCount] = {};
  bool bBypass = false;
  for (const Statement& st : m_aStatements) {
    const std::string& kw = st.strKeyword;
    if (kw == "ENTITY") abSeen[kEntity] = true;
    else if (kw == "USE") abSeen[kUse] = true;
    else if (kw == "GENERIC") abSeen[kGeneric] = true;
    else if (kw == "PORT") abSeen[kPort] = true;
    else if (kw == "CONSTANT") abSeen[kConstant] = true;
    else if (kw == "END") abSeen[kEnd] = true;
    else if (kw == "BYPASS_DEVICE") bBypass = true;
    else if (kw == "ATTRIBUTE") {
      const std::string strName = FirstWord(st.strRest);
      if (strName == "INSTRUCTION_LENGTH") abSeen[kIrLength] = true;
      else if (strName == "INSTRUCTION_OPCODE") abSeen[kOpcode] = true;
      else if (strName == "BOUNDARY_LENGTH") abSeen[kBoundaryLength] = true;
      else if (strName == "BOUNDARY_REGISTER") abSeen[kRegister] = true;
    }
  }
  // A bypass file needs only BYPASS_DEVICE and INSTRUCTION_LENGTH; with both, no missing field is
  // reported at all.
  if (bBypass && abSeen[kIrLength]) {
    m_dev.m_bBypassDevice = 1;
    return;
  }
  if (std::all_of(std::begin(abSeen), std::end(abSeen), [](bool b) { return b; })) return;
  // A heading, then one Report per missing field; the device is thus invalid, and reading goes on,
  // with every step that tests m_bValid passed over.
  m_dev.AddError("The following necessary fields are missing:");
  for (int n = 0; n < kCount; ++n)
    if (!abSeen[n]) Report(aszMissing[n]);
}

// Only INSTRUCTION_LENGTH and ENTITY are read; the statements are cleared afterwards so no later
// step sees them.
void CBsdlReader::ReadBypassDevice() {
  for (const Statement& st : m_aStatements) {
    if (st.strKeyword == "ATTRIBUTE" && FirstWord(st.strRest) == "INSTRUCTION_LENGTH") {
      ParseBsdlLengthAttribute(st, true);
    } else if (st.strKeyword == "ENTITY") {
      // The device sheet names the part by it. Nothing else is required of a
      // bypass file, so an entity line it cannot take is passed over.
      std::string strName;
      std::string strProblem;
      if (EntityName(st, strName, strProblem)) m_dev.m_strEntity = std::move(strName);
    }
  }
  m_aStatements.clear();
  m_dev.m_astrStatements.clear();
}

// File order matters: a pin map is read into pins only after a GENERIC statement has settled the
// package, and IsPinMapConstant matches each constant against the package known at that point.
bool CBsdlReader::FirstPass() {
  for (const Statement& st : m_aStatements) {
    if (st.strKeyword == "GENERIC") {
      const bool bOk = ParseBsdlGeneric(st);
      if (!bOk || !m_dev.m_bValid) continue;
      // A device read from a scan file already has its package, so no list is offered.
      if (!m_dev.m_bFromScanFile && !ListGenericPackages(st)) {
        // The user cancelled the package choice: nothing more to read. Without
        // a package there is no drawing, and the user is told so rather than
        // left wondering why no device came.
        m_dev.ReportMissingPinFile();
        m_aStatements.clear();
        m_dev.m_astrStatements.clear();
        return false;
      }
      m_bGenericSeen = true;
    } else if (st.strKeyword == "CONSTANT" && IsPinMapConstant(st)) {
      // The pin map is always checked for form, but pins are built only while valid and after a
      // generic.
      if (ParseBsdlPinMap(st) && m_dev.m_bValid && m_bGenericSeen) ReadPinMapEntries(st);
    }
  }
  return true;
}

// Pins from the first pass must exist so port modes, vector ranges and cells can attach.
// INSTRUCTION_LENGTH must precede INSTRUCTION_OPCODE and INSTRUCTION_CAPTURE in the file for them
// to be used.
void CBsdlReader::SecondPass() {
  for (const Statement& st : m_aStatements) {
    const std::string& kw = st.strKeyword;
    // Only the first PORT clause is read; later ones are ignored.
    if (kw == "PORT" && !m_bPortClauseSeen) {
      m_bPortClauseSeen = true;
      m_dev.m_bPortClauseSeen = 1;
      if (ParseBsdlPortList(st) && m_dev.m_bValid) ReadPortDeclarations(st);
    } else if (kw == "ENTITY") {
      ParseBsdlEntity(st);
    } else if (kw == "USE") {
      // Once a use clause is accepted, later ones are not looked at.
      if (!m_dev.m_bUseClauseOk) ParseBsdlUse(st);
    } else if (kw == "ATTRIBUTE") {
      DispatchAttribute(st);
    }
  }
}

void CBsdlReader::FinishReading() {
  // m_bUseClauseOk is set only by an accepted 1149.1 use clause; a declined or skipped clause
  // leaves it unset, so this is reported too.
  if (!m_dev.m_bUseClauseOk) Report("BSDL file must contain the field \"use STD_1149_1_1990.all\"");
  for (CScanPin& pin : m_dev.m_ppPins) {
    if (pin.m_nVectorIndex < 0) continue;
    // Example: a port declared bit_vector(7 downto 0) whose pin has m_nVectorIndex 2 is named
    // "D(5)" (7 - 2); with (0 to 7) it is "D(2)". Pins with a negative index are left as they are.
    const int nBit = pin.m_bDownTo ? pin.m_nVectorHigh - pin.m_nVectorIndex : pin.m_nVectorLow + pin.m_nVectorIndex;
    pin.m_strName += '(';
    pin.m_strName += std::to_string(nBit);
    pin.m_strName += ')';
  }
  m_aStatements.clear();
  m_dev.m_astrStatements.clear();
}

// ---- Generic, package choice, pin map --------------------------------------

bool CBsdlReader::ParseBsdlGeneric(const Statement& st) {
  // Both checks run, so a statement lacking both ";" and quotes reports two errors.
  bool bOk = true;
  if (!st.bEnded) {
    Report("Generic field must end with a ';'");
    bOk = false;
  }
  if (std::count(st.strRest.begin(), st.strRest.end(), '"') < 2) {
    Report("Generic field needs two \"");
    bOk = false;
  }
  return bOk;
}

int CBsdlReader::AskPackage(const std::array<std::string, 3>& astrHeader, const std::vector<std::string>& astrEntries,
                            int nCustomCount, int bBsdlPackages) {
  // -1 stands for no choice; an answer outside the list also becomes -1.
  if (m_bAskNothing || m_pQuestions == nullptr) return -1;
  const int nChosen = m_pQuestions->ChoosePackage(astrHeader, astrEntries, nCustomCount, bBsdlPackages);
  return nChosen >= 0 && static_cast<std::size_t>(nChosen) < astrEntries.size() ? nChosen : -1;
}

// The chooser shows the dimension texts, while the name taken is m_astrPkgTypes at the same index;
// a cancel leaves m_strPackage empty.
void CBsdlReader::ChooseFromPackageTypes(const std::array<std::string, 3>& astrHeader) {
  const int nChosen = AskPackage(astrHeader, m_dev.m_astrPkgTypeDims, m_dev.m_nCustomPkgTypes, 0);
  m_dev.m_strPackage.clear();
  if (nChosen >= 0 && static_cast<std::size_t>(nChosen) < m_dev.m_astrPkgTypes.size())
    m_dev.m_strPackage = m_dev.m_astrPkgTypes[static_cast<std::size_t>(nChosen)];
}

bool CBsdlReader::ListGenericPackages(const Statement& st) {
  // ParseBsdlGeneric has already made sure of two quotes; the value is in upper case. Example:
  // GENERIC (PHYSICAL_PIN_MAP : STRING := "TQFP144"); gives "TQFP144".
  const std::size_t nFirst = st.strRest.find('"');
  const std::size_t nSecond = st.strRest.find('"', nFirst + 1);
  const std::string strGeneric = st.strRest.substr(nFirst + 1, nSecond - nFirst - 1);

  // Only pin maps name packages; other constants are no choice.
  std::vector<std::string> astrNames;
  for (const Statement& other : m_aStatements) {
    if (other.strKeyword != "CONSTANT" || other.strRest.find("PIN_MAP_STRING") == npos) continue;
    // The constant's name is the text before its ':'.
    astrNames.push_back(Trim(other.strRest.substr(0, other.strRest.find(':'))));
  }

  auto hasPinMap = [&](const std::string& strName) {
    return std::find(astrNames.begin(), astrNames.end(), strName) != astrNames.end();
  };

  // Without asking, a preset package is kept; otherwise the one map's name is used when the
  // generic names no map, or else the generic itself. It returns true even when no map fits, so
  // reading continues with the device invalid.
  if (m_bAskNothing) {
    if (m_dev.m_strPackage.empty())
      m_dev.m_strPackage = astrNames.size() == 1 && !hasPinMap(strGeneric) ? astrNames[0] : strGeneric;
    // Without its pin map the device would have no pins and no cell bound
    // to one: nothing the simulator could drive or read.
    if (m_dev.m_strPackage.empty() || !hasPinMap(m_dev.m_strPackage)) Report(NoPinMapMessage(m_dev.m_strPackage));
    return true;
  }

  // Each chooser's first line says what is missing when a pin map is: the
  // generic's among the file's maps, or the only package's.
  m_dev.m_strPackage = strGeneric;
  if (astrNames.size() > 1) {
    const std::string strMissing = hasPinMap(strGeneric) ? std::string() : NoPinMapMessage(strGeneric) + ". ";
    const int nChosen = AskPackage({strMissing, "", "Select from Package Types listed in the BSDL File:"}, astrNames,
                                   m_dev.m_nCustomPkgTypes, 1);
    // A cancelled choice empties the package, which makes the return below false.
    m_dev.m_strPackage = nChosen >= 0 ? astrNames[static_cast<std::size_t>(nChosen)] : std::string();
  } else if (astrNames.size() == 1) {
    m_dev.m_strPackage = astrNames[0];
  }
  if (!m_dev.m_strPackage.empty()) {
    m_dev.m_strBsdlPackage.clear();
    const bool bHasPinMap = hasPinMap(m_dev.m_strPackage);
    // When FindPackageEntry gives no entry or no map exists, the BSDL name is kept in
    // m_strBsdlPackage and the substitution flag is set before the user picks one of the program's
    // types; IsPinMapConstant then finds the map by that kept name.
    if (m_dev.FindPackageEntry() < 0 || !bHasPinMap) {
      m_dev.m_strBsdlPackage = m_dev.m_strPackage;
      m_dev.m_bPackageSubstituted = 1;
      ChooseFromPackageTypes({bHasPinMap ? "The Package Types listed in the BSDL file are undefined or not recognized. "
                                         : NoPinMapMessage(m_dev.m_strPackage) + ". ",
                              "BSDL file: '" + m_dev.m_strBsdlPath + "'", "Select From Available Package Types:"});
    }
  }
  return !m_dev.m_strPackage.empty();
}

std::string CBsdlReader::NoPinMapMessage(const std::string& strPackage) {
  return "The BSDL file has no pin map (PIN_MAP_STRING) for Package Type " + strPackage;
}

void CBsdlReader::ChooseBypassPackage() {
  // A device read from a scan file keeps its package.
  if (m_dev.m_bFromScanFile) return;
  if (m_bAskNothing) {
    if (m_dev.m_strPackage.empty()) m_dev.m_strPackage = "BYPASS_DEVICE";
    return;
  }
  m_dev.m_strPackage = "BYPASS_DEVICE";
  m_dev.m_strBsdlPackage = "BYPASS_DEVICE";
  m_dev.m_bPackageSubstituted = 1;
  ChooseFromPackageTypes({"", "", "Select a Package Type for this Bypass Device"});
}

bool CBsdlReader::IsPinMapConstant(const Statement& st) const {
  if (st.strRest.find("PIN_MAP_STRING") == npos) return false;
  // The constant's own name, not any text of it: TQFP144 must not take the
  // map of TQFP144_ALT.
  const std::string strName = Trim(st.strRest.substr(0, st.strRest.find(':')));
  // After a substitution the map is found by the BSDL file's own package name.
  if (m_dev.m_bPackageSubstituted && !m_dev.m_strBsdlPackage.empty() && strName == m_dev.m_strBsdlPackage) return true;
  return !m_dev.m_strPackage.empty() && strName == m_dev.m_strPackage;
}

// The value starts at the first quote, else after ":=", else it is empty. Returns true only when
// no new error was reported; m_bPinMapChecked then allows boundary cells to be bound.
bool CBsdlReader::ParseBsdlPinMap(const Statement& st) {
  const int nErrors = m_dev.m_nErrors;
  if (!st.bEnded) Report("Constant field must end with a ';'");
  const std::size_t nQuote = st.strRest.find('"');
  const std::size_t nAssign = st.strRest.find(":=");
  const std::string_view strValue =
      std::string_view(st.strRest).substr(nQuote != npos ? nQuote : (nAssign != npos ? nAssign + 2 : st.strRest.size()));
  const StringValue value = ParseStringValue(strValue);
  for (const std::string& strStray : value.astrStray) {
    // "--" was stripped at line reading, so stray text starting with '-' is taken for a comment
    // with a single dash.
    if (strStray.starts_with("-"))
      Report("Constant field comment line [" + strStray + "] must start with two -");
    else
      Report("Constant field line [" + strStray + "] must start with \"");
  }
  for (std::size_t n = 0; n < value.aParts.size(); ++n) {
    const StringPart& part = value.aParts[n];
    if (n > 0 && value.aParts[n - 1].chAfter == '&') {
      // Strings simply concatenate; a break is a fault only where it cuts a
      // port name or pin number in two.
      const std::string strPrev = TrimRight(value.aParts[n - 1].strContent);
      const std::string strThis = TrimLeft(part.strContent);
      // Example: "A:1,B:1" & "2" joins '1' to '2' and is reported; "A:1," & "B:2" is not.
      if (!strPrev.empty() && !strThis.empty() && IsIdentChar(strPrev.back()) && IsIdentChar(strThis.front()))
        Report("Constant field line [" + part.strShown + "] must start with , or ) to finish line before");
    }
    if (!part.bClosed) {
      Report("Constant field line [" + part.strShown + "] must contain two \"'s");
      continue;
    }
    // A closed part followed by neither '&' nor ';' is reported.
    if (part.chAfter == 0) Report("Constant field line [" + part.strShown + "], & or ; must follow second \"");
  }
  const bool bOk = m_dev.m_nErrors == nErrors;
  if (bOk) m_bPinMapChecked = true;
  return bOk;
}

// Entries are NAME:NUM or NAME:(N1, N2, ...). Example: "TDI:1, D:(2,3), TDO:A01" gives pins TDI/1,
// D/2, D/3 and TDO/A1, in that order.
void CBsdlReader::ReadPinMapEntries(const Statement& st) {
  const std::size_t nQuote = st.strRest.find('"');
  const std::string strText = ParseStringValue(std::string_view(st.strRest).substr(nQuote == npos ? 0 : nQuote)).Joined();
  m_dev.m_astrPinNames.clear();
  m_dev.m_astrPinNumbers.clear();
  auto addPin = [&](const std::string& strName, std::string_view strNumber) {
    std::string strClean;
    // Blanks inside a number are removed, and an empty number adds no pin: D:(2,,3) gives two
    // pins.
    for (char ch : strNumber)
      if (!IsBlank(ch)) strClean += ch;
    if (strClean.empty()) return;
    m_dev.m_astrPinNames.push_back(strName);
    m_dev.m_astrPinNumbers.push_back(NormalisePinNumber(strClean));
  };
  std::size_t nPos = 0;
  while (nPos < strText.size()) {
    const std::size_t nColon = strText.find(':', nPos);
    // Text with no further ':' holds no more entries.
    if (nColon == npos) break;
    const std::string strName = Trim(strText.substr(nPos, nColon - nPos));
    std::size_t n = nColon + 1;
    while (n < strText.size() && IsBlank(strText[n])) ++n;
    if (n < strText.size() && strText[n] == '(') {
      const std::size_t nClose = strText.find(')', n);
      const std::string_view strList =
          std::string_view(strText).substr(n + 1, nClose == npos ? npos : nClose - n - 1);
      std::size_t nStart = 0;
      while (true) {
        const std::size_t nComma = strList.find(',', nStart);
        addPin(strName, strList.substr(nStart, nComma == npos ? npos : nComma - nStart));
        if (nComma == npos) break;
        nStart = nComma + 1;
      }
      nPos = nClose == npos ? strText.size() : nClose + 1;
      while (nPos < strText.size() && IsBlank(strText[nPos])) ++nPos;
      // The comma after a bracketed list is consumed so the next name starts clean.
      if (nPos < strText.size() && strText[nPos] == ',') ++nPos;
    } else {
      const std::size_t nComma = strText.find(',', n);
      addPin(strName, std::string_view(strText).substr(n, nComma == npos ? npos : nComma - n));
      nPos = nComma == npos ? strText.size() : nComma + 1;
    }
  }
  const int nPins = static_cast<int>(m_dev.m_astrPinNames.size());
  m_dev.AllocatePins(nPins);
  // Each name maps to all its pin indices in pin-map order; FindPinOfCellPort reads that order as
  // vector element order.
  m_mapPinsByName.clear();
  for (int n = 0; n < nPins; ++n) {
    CScanPin& pin = m_dev.m_ppPins[static_cast<std::size_t>(n)];
    pin.m_strName = m_dev.m_astrPinNames[static_cast<std::size_t>(n)];
    pin.m_strNumber = m_dev.m_astrPinNumbers[static_cast<std::size_t>(n)];
    m_mapPinsByName[pin.m_strName].push_back(n);
  }
}

// ---- Port list --------------------------------------------------------------

bool CBsdlReader::ParseBsdlPortList(const Statement& st) {
  std::string strText = Trim(st.strRest);
  if (strText.empty()) {
    Report("Port field is empty");
    return false;
  }
  const int nErrors = m_dev.m_nErrors;
  if (strText.front() != '(')
    Report("Port field must begin with '('");
  else
    strText = Trim(std::string_view(strText).substr(1));
  if (strText.empty() || strText.back() != ';')
    Report("Port field must end with ';'");
  else
    strText = TrimRight(std::string_view(strText).substr(0, strText.size() - 1));
  if (strText.empty() || strText.back() != ')')
    Report("Port field must end with ');'");
  else
    strText.pop_back();
  const auto nColons = std::count(strText.begin(), strText.end(), ':');
  const auto nSemis = std::count(strText.begin(), strText.end(), ';');
  // n declarations have n colons and n-1 semicolons between them.
  if (nColons != nSemis + 1) Report("Port field: each ':' must have a matching ';'");
  if (std::count(strText.begin(), strText.end(), '(') != std::count(strText.begin(), strText.end(), ')'))
    Report("Port field: each '(' must have a matching ')'");
  return m_dev.m_nErrors == nErrors;
}

// Runs only after ParseBsdlPortList passed, so the three strips below remove exactly the "(", ";"
// and ")" it checked.
void CBsdlReader::ReadPortDeclarations(const Statement& st) {
  std::string strText = Trim(st.strRest);
  strText = Trim(std::string_view(strText).substr(1));                           // "("
  strText = Trim(std::string_view(strText).substr(0, strText.size() - 1));       // ";"
  strText = Trim(std::string_view(strText).substr(0, strText.size() - 1));       // ")"
  std::size_t nStart = 0;
  // The trailing part after the last ';' is still visited; blank declarations are skipped.
  while (nStart <= strText.size()) {
    const std::size_t nEnd = strText.find(';', nStart);
    const std::string_view strDecl = std::string_view(strText).substr(nStart, nEnd == npos ? npos : nEnd - nStart);
    if (!Trim(strDecl).empty()) ApplyPortMode(strDecl);
    if (nEnd == npos) break;
    nStart = nEnd + 1;
  }
}

// The mode is the text between ':' and "BIT": "TDI, TCK : IN BIT" gives "IN" to every pin of both
// names. "BIT_VECTOR" also matches "BIT", and a declaration without it gives an empty mode.
void CBsdlReader::ApplyPortMode(std::string_view strDeclaration) {
  const std::size_t nColon = strDeclaration.find(':');
  if (nColon == npos) return;
  const std::vector<std::string> astrNames = SplitTrimmed(strDeclaration.substr(0, nColon), ',');
  const std::string_view strAfter = strDeclaration.substr(nColon + 1);
  const std::size_t nBit = strAfter.find("BIT");
  const std::string strMode = nBit == npos ? std::string() : Trim(strAfter.substr(0, nBit));
  for (const std::string& strName : astrNames) {
    auto it = m_mapPinsByName.find(strName);
    // Ports missing from the pin map are skipped.
    if (it == m_mapPinsByName.end()) continue;
    for (int nPin : it->second) m_dev.m_ppPins[static_cast<std::size_t>(nPin)].m_strPinType = strMode;
  }
  if (strDeclaration.find("BIT_VECTOR") != npos) ApplyPortVectorRange(strDeclaration, astrNames);
}

// Example: "(7 DOWNTO 0)" gives high 7 and low 0 with bDownTo set; "(0 TO 3)" gives low 0 and high
// 3.
void CBsdlReader::ApplyPortVectorRange(std::string_view strDeclaration, const std::vector<std::string>& astrNames) {
  const std::size_t nOpen = strDeclaration.find('(', strDeclaration.find("BIT_VECTOR"));
  if (nOpen == npos) {
    Report("Port field: bit_vector must be followed by (");
    return;
  }
  const std::string_view strRange = strDeclaration.substr(nOpen + 1);
  int nLow = 0;
  int nHigh = 0;
  bool bDownTo = false;
  std::size_t nAfter = 0;
  // DOWNTO is looked for first; as a whole word, "TO" is never found inside "DOWNTO".
  const std::size_t nDownTo = FindWord(strRange, "DOWNTO");
  if (nDownTo != npos) {
    bDownTo = true;
    nHigh = ParseLeadingInt(strRange.substr(0, nDownTo));
    nAfter = nDownTo + 6;
  } else {
    const std::size_t nTo = FindWord(strRange, "TO");
    if (nTo == npos) {
      Report("Port field: bit_vector must be followed by (# To #) or (# DOWNTO #)");
      return;
    }
    nLow = ParseLeadingInt(strRange.substr(0, nTo));
    nAfter = nTo + 2;
  }
  const std::size_t nClose = strRange.find(')', nAfter);
  if (nClose == npos) {
    Report("Port field: bit_vector must be followed by (# To #) ");
    return;
  }
  const int nOther = ParseLeadingInt(strRange.substr(nAfter, nClose - nAfter));
  (bDownTo ? nLow : nHigh) = nOther;
  for (const std::string& strName : astrNames) {
    auto it = m_mapPinsByName.find(strName);
    if (it == m_mapPinsByName.end()) continue;
    for (int nPin : it->second) {
      CScanPin& pin = m_dev.m_ppPins[static_cast<std::size_t>(nPin)];
      pin.m_bVector = 1;
      pin.m_nVectorLow = nLow;
      pin.m_nVectorHigh = nHigh;
      pin.m_bDownTo = bDownTo ? 1 : 0;
    }
  }
}

// ---- Entity, use, attributes ------------------------------------------------

bool CBsdlReader::EntityName(const Statement& st, std::string& strName, std::string& strProblem) {
  // Example: strRest "X IS" gives the name "X"; "IS" alone means no name; "X" without " IS" means
  // the line does not end with IS.
  const std::size_t nIs = st.strRest.find(" IS");
  if (nIs == npos) {
    strProblem = st.strRest == "IS" ? "Entity line must contain an entity name" : "Entity line must end with IS";
    return false;
  }
  // The name is upper case, since it comes from strRest.
  strName = Trim(st.strRest.substr(0, nIs));
  // The name goes into messages, the device sheet and the scan file, which
  // is read line by line: no control character may ride along.
  if (std::any_of(strName.begin(), strName.end(),
                  [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; })) {
    strProblem = "Entity name must not contain control characters";
    return false;
  }
  return true;
}

void CBsdlReader::ParseBsdlEntity(const Statement& st) {
  std::string strName;
  std::string strProblem;
  if (!EntityName(st, strName, strProblem)) {
    Report(strProblem);
    return;
  }
  m_dev.m_strEntity = std::move(strName);
}

// strRest keeps the ";". "STD_1149_1_2001.ALL;" is accepted; another package next to a 1149.1 use
// clause is passed over silently.
void CBsdlReader::ParseBsdlUse(const Statement& st) {
  const std::size_t nSemi = st.strRest.find(';');
  if (nSemi == npos) {
    Report("Use field line must end with ;");
    return;
  }
  const std::string strUsed = Trim(st.strRest.substr(0, nSemi));
  if (strUsed.find("STD_1149_1") != npos) {
    m_dev.m_bUseClauseOk = 1;
    return;
  }
  // 1149.6 and 1532 packages stand beside the 1149.1 one: nothing to ask.
  if (m_bUse1149Present) return;
  // Nobody to ask is no one to accept it.
  if (m_bAskNothing || m_pQuestions == nullptr) {
    // The device is made invalid without a message; FinishReading then reports the missing use
    // clause.
    m_dev.m_bValid = 0;
    return;
  }
  const std::string strMessage = "This program is for BSDL file standard STD_1149_1_1990.all\nBSDL file " +
                                 m_dev.m_strBsdlPath + " uses standard " + strUsed;
  if (!m_pQuestions->AcceptUseClause(strMessage)) m_dev.m_bValid = 0;
}

// Attributes not named here are ignored.
void CBsdlReader::DispatchAttribute(const Statement& st) {
  const std::string strName = FirstWord(st.strRest);
  if (strName == "DESIGN_WARNING") {
    ParseBsdlDesignWarning(st);
  } else if (strName == "TAP_SCAN_IN" || strName == "TAP_SCAN_OUT" || strName == "TAP_SCAN_MODE" ||
             strName == "TAP_SCAN_RESET") {
    ParseBsdlTapScanAttribute(st);
  } else if (strName == "INSTRUCTION_LENGTH") {
    ParseBsdlLengthAttribute(st, true);
  } else if (strName == "INSTRUCTION_OPCODE") {
    if (ParseBsdlInstructionOpcode(st) && m_bIrLengthRead && m_dev.m_bValid) FillOpcodeTable(st);
  } else if (strName == "INSTRUCTION_CAPTURE") {
    if (m_bIrLengthRead && m_dev.m_bValid) ParseBsdlInstructionCapture(st);
  } else if (strName == "BOUNDARY_LENGTH") {
    ParseBsdlLengthAttribute(st, false);
  } else if (strName == "BOUNDARY_REGISTER") {
    ParseBsdlBoundaryRegister(st);
  } else if (strName == "COMPLIANCE_PATTERNS") {
    if (m_dev.m_bValid) ParseBsdlCompliancePatterns(st);
  } else if (strName == "IDCODE_REGISTER") {
    ParseBsdlIdcodeRegister(st);
  }
}

void CBsdlReader::ParseBsdlLengthAttribute(const Statement& st, bool bInstruction) {
  const char* szName = bInstruction ? "INSTRUCTION_LENGTH" : "BOUNDARY_LENGTH";
  // Cleared first, so a bad later INSTRUCTION_LENGTH also keeps the opcodes and the capture from
  // being read.
  if (bInstruction) m_bIrLengthRead = false;
  const std::size_t nValue = FindValueStart(st.strRest);
  if (nValue == npos) {
    Report(AttributeLine(szName, st) + " must contain the word is");
    return;
  }
  const std::size_t nSemi = st.strRest.find(';', nValue);
  if (nSemi == npos) {
    Report(AttributeLine(szName, st) + " must end with ;");
    return;
  }
  // The value lies between IS and the ';': "INSTRUCTION_LENGTH OF X : ENTITY IS 4;" gives 4.
  const std::string strValue = Trim(st.strRest.substr(nValue, nSemi - nValue));
  int nLength = 0;
  if (!strValue.empty() && !ParseDecimal(strValue, nLength)) {
    Report(AttributeLine(szName, st) + " must contain an integer");
    return;
  }
  if (bInstruction) {
    m_dev.m_nIrLength = nLength;
    // The opcode rows cannot hold a longer register. A bypass device's
    // construction reports the length itself when it sizes its buffers.
    if (!m_dev.m_bBypassDevice && !m_dev.IsIrLengthSupported()) {
      Report(CScanObj::IrLengthMessage(nLength));
      return;
    }
    m_bIrLengthRead = true;
    return;
  }
  // A longer register is reported and its length is not stored.
  if (nLength > kMaxBoundaryLength) {
    Report("BOUNDARY_LENGTH " + strValue + " is not supported: it must not be above " +
           std::to_string(kMaxBoundaryLength));
    return;
  }
  m_dev.m_nBoundaryLength = nLength;
}

// The three form checks all run and each reports; the value is the last word before the ';'. TRUE
// changes nothing, and FALSE clears m_bScanPin on every pin of the port. Example: "TAP_SCAN_IN OF
// TDI : SIGNAL IS FALSE;" names port "TDI".
void CBsdlReader::ParseBsdlTapScanAttribute(const Statement& st) {
  const std::string& strText = st.strRest;
  bool bOk = true;
  if (strText.find(';') == npos) {
    Report("attribute TAP SCAN  line [" + strText + "] must end with ;");
    bOk = false;
  }
  if (strText.find(':') == npos) {
    Report("attribute TAP SCAN  line [" + strText + "] must contain :");
    bOk = false;
  }
  const std::size_t nOf = FindWord(strText, "OF");
  if (nOf == npos) {
    Report("attribute TAP SCAN  line [" + strText + "] must contain the word OF");
    bOk = false;
  }
  if (!bOk || !m_dev.m_bValid) return;

  std::string strBody = TrimRight(strText);
  strBody.pop_back();  // the ";"
  strBody = TrimRight(strBody);
  const std::string strValue = strBody.substr(strBody.find_last_of(' ') + 1);
  if (strValue == "TRUE") return;
  if (strValue != "FALSE") {
    Report("attribute TAP SCAN  line [" + strBody + "] BOOLean must be TRUE or FALSE");
    return;
  }
  // The port is the text after OF up to its ':'.
  const std::string strPortPart = Trim(strBody.substr(nOf + 2));
  const std::string strPort = TrimRight(strPortPart.substr(0, strPortPart.find(':')));
  auto it = m_mapPinsByName.find(strPort);
  if (it == m_mapPinsByName.end()) {
    Report("attribute TAP SCAN  line [" + strPortPart + "] has invalid pin name");
    return;
  }
  for (int nPin : it->second) m_dev.m_ppPins[static_cast<std::size_t>(nPin)].m_bScanPin = 0;
}

// Only the first SAMPLE entry and its first opcode are checked. With an instruction length of 4,
// "SAMPLE (0001)" passes and "SAMPLE (001)" reports the length; each bad character reports once.
bool CBsdlReader::ParseBsdlInstructionOpcode(const Statement& st) {
  const int nErrors = m_dev.m_nErrors;
  if (!st.bEnded) Report("INSTRUCTION_OPCODE field must end with a ';'");
  const std::size_t nValue = FindValueStart(st.strRest);
  const std::string strList =
      nValue == npos ? std::string() : ParseStringValue(std::string_view(st.strRest).substr(nValue)).Joined();
  const std::vector<OpcodeEntry> aEntries = ParseOpcodeEntries(strList);
  auto it = std::find_if(aEntries.begin(), aEntries.end(), [](const OpcodeEntry& e) { return e.strName == "SAMPLE"; });
  if (it == aEntries.end()) {
    Report("INSTRUCTION_OPCODE must contain a line for SAMPLE");
  } else if (!it->bOpen) {
    Report("SAMPLE field in INSTRUCTION_OPCODE must be followed by '('");
  } else if (!it->bClose) {
    Report("SAMPLE field in INSTRUCTION_OPCODE must be followed by '(...)'");
  } else {
    const std::string strOpcode = FirstOpcode(it->strList);
    if (static_cast<long long>(strOpcode.size()) != m_dev.m_nIrLength) Report(kOpcodeLengthMessage);
    for (char ch : strOpcode)
      if (!IsOpcodeChar(ch)) Report(kOpcodeCharMessage);
  }
  return m_dev.m_nErrors == nErrors;
}

void CBsdlReader::FillOpcodeTable(const Statement& st) {
  // Every row from kModeBypass to kModeIdcode starts empty, so a row given by an earlier opcode
  // list does not survive.
  for (int nRow = CScanObj::kModeBypass; nRow <= CScanObj::kModeIdcode; ++nRow) m_dev.m_astrOpcode[nRow].clear();
  const std::size_t nValue = FindValueStart(st.strRest);
  const std::string strList =
      nValue == npos ? std::string() : ParseStringValue(std::string_view(st.strRest).substr(nValue)).Joined();
  // The check passed, so the SAMPLE opcode has the register's length and the
  // row room for it.
  auto store = [&](int nRow, const std::string& strOpcode) {
    m_dev.m_astrOpcode[nRow] = strOpcode;
    const std::size_t nBits = strOpcode.size();
    // Bits are stored rightmost first: "0010" gives 0, 1, 0, 0. X counts as 0.
    for (std::size_t i = 0; i < nBits; ++i) m_dev.m_anOpcode[nRow][i] = strOpcode[nBits - 1 - i] == '1' ? 1 : 0;
  };
  // Shifting a malformed opcode would run another instruction than the one
  // the user chose (a one-character EXTEST lands on SAMPLE's bits), so it is
  // passed over: the mode falls back as for a file without it, and the note
  // tells the user why.
  auto usable = [&](const OpcodeEntry& entry, const std::string& strOpcode) {
    bool bUsable = true;
    auto note = [&](const char* szFault) {
      m_dev.m_astrOpcodeNotes.push_back(entry.strName + " (" + Shown(strOpcode) + "): " + szFault);
      bUsable = false;
    };
    // Both notes may be added for one entry, and either one leaves the row to its default.
    if (static_cast<long long>(strOpcode.size()) != m_dev.m_nIrLength) note(kOpcodeLengthMessage);
    if (!std::all_of(strOpcode.begin(), strOpcode.end(), IsOpcodeChar)) note(kOpcodeCharMessage);
    return bUsable;
  };
  // The check passed, so a SAMPLE entry exists and nSampleBits ends up equal to the instruction
  // length for the defaults.
  std::size_t nSampleBits = 0;
  bool bSample = false;
  // What this list gave: a valid IDCODE_REGISTER read earlier raises
  // m_bHasIdcode too, yet gives no opcode.
  bool bExtest = false;
  bool bIdcode = false;
  bool bIntest = false;
  for (const OpcodeEntry& entry : ParseOpcodeEntries(strList)) {
    if (!entry.bOpen) continue;
    const std::string strOpcode = FirstOpcode(entry.strList);
    // Exact names: EXTEST_PULSE and EXTEST_TRAIN of AC-coupled parts are
    // instructions of their own, not EXTEST.
    if (entry.strName == "SAMPLE") {
      // Only the first was checked.
      if (bSample) continue;
      store(CScanObj::kModeSamplePreload, strOpcode);
      nSampleBits = strOpcode.size();
      bSample = true;
    } else if (entry.strName == "EXTEST") {
      if (!usable(entry, strOpcode)) continue;
      store(CScanObj::kModeExtest, strOpcode);
      m_dev.m_bHasExtest = 1;
      bExtest = true;
    } else if (entry.strName == "IDCODE") {
      if (!usable(entry, strOpcode)) continue;
      store(CScanObj::kModeIdcode, strOpcode);
      m_dev.m_bHasIdcode = 1;
      bIdcode = true;
    } else if (entry.strName == "INTEST") {
      if (!usable(entry, strOpcode)) continue;
      store(CScanObj::kModeIntest, strOpcode);
      m_dev.m_bHasIntest = 1;
      bIntest = true;
    }
  }
  // BYPASS is all ones whatever the file says; a missing EXTEST is all
  // zeros, a missing IDCODE or INTEST all ones (BYPASS).
  auto fillDefault = [&](int nRow, int nBit) {
    // Ones for BYPASS, IDCODE and INTEST, zeros for EXTEST, as long as the SAMPLE opcode.
    m_dev.m_astrOpcode[nRow].assign(nSampleBits, nBit ? '1' : '0');
    std::fill_n(m_dev.m_anOpcode[nRow].begin(), nSampleBits, nBit);
  };
  fillDefault(CScanObj::kModeBypass, 1);
  if (!bExtest) fillDefault(CScanObj::kModeExtest, 0);
  if (!bIdcode) fillDefault(CScanObj::kModeIdcode, 1);
  if (!bIntest) fillDefault(CScanObj::kModeIntest, 1);
  // The strings are reversed to match the bit arrays: a stored "0010" becomes "0100"; all-ones and
  // all-zeros rows are unchanged.
  for (int nRow = CScanObj::kModeBypass; nRow <= CScanObj::kModeIdcode; ++nRow)
    std::reverse(m_dev.m_astrOpcode[nRow].begin(), m_dev.m_astrOpcode[nRow].end());
}

// Runs only when the instruction length was read and the device is valid. A value joined by '&' is
// merged and requoted: "0" & "1" becomes "01". Each character other than 0, 1 or X reports once,
// and the value is stored only if this call added no error.
void CBsdlReader::ParseBsdlInstructionCapture(const Statement& st) {
  const int nErrors = m_dev.m_nErrors;
  const std::size_t nValue = FindValueStart(st.strRest);
  if (nValue == npos) {
    Report(AttributeLine("INSTRUCTION_CAPTURE", st) + " must contain the word is");
    return;
  }
  const std::size_t nSemi = st.strRest.find(';', nValue);
  if (nSemi == npos) {
    Report(AttributeLine("INSTRUCTION_CAPTURE", st) + " must end with ;");
    return;
  }
  std::string strValue = Trim(st.strRest.substr(nValue, nSemi - nValue));
  if (strValue.find('&') != npos) strValue = '"' + ParseStringValue(strValue).Joined() + '"';
  if (strValue.empty() || strValue.front() != '"')
    Report(AttributeLine("INSTRUCTION_CAPTURE", st) + " must contain string in quotes");
  else
    strValue.erase(0, 1);
  if (strValue.empty() || strValue.back() != '"')
    Report(AttributeLine("INSTRUCTION_CAPTURE", st) + " must contain string in quotes");
  else
    strValue.pop_back();
  for (char ch : strValue)
    if (ch != '0' && ch != '1' && ch != 'X')
      Report(AttributeLine("INSTRUCTION_CAPTURE", st) + ", entity must contain only 0,1,or X");
  if (m_dev.m_nErrors == nErrors) m_dev.m_strInstructionCapture = strValue;
}

// Same quoting as INSTRUCTION_CAPTURE, with no character check; the value is stored while the
// device is still valid.
void CBsdlReader::ParseBsdlCompliancePatterns(const Statement& st) {
  const std::size_t nValue = FindValueStart(st.strRest);
  if (nValue == npos) {
    Report(AttributeLine("COMPLIANCE_PATTERNS", st) + " must contain the word is");
    return;
  }
  const std::size_t nSemi = st.strRest.find(';', nValue);
  if (nSemi == npos) {
    Report(AttributeLine("COMPLIANCE_PATTERNS", st) + " must end with ;");
    return;
  }
  std::string strValue = Trim(st.strRest.substr(nValue, nSemi - nValue));
  if (strValue.find('&') != npos) strValue = '"' + ParseStringValue(strValue).Joined() + '"';
  if (strValue.empty() || strValue.front() != '"')
    Report(AttributeLine("COMPLIANCE_PATTERNS", st) + " must contain string in quotes");
  else
    strValue.erase(0, 1);
  if (strValue.empty() || strValue.back() != '"')
    Report(AttributeLine("COMPLIANCE_PATTERNS", st) + " must contain string in quotes");
  else
    strValue.pop_back();
  if (m_dev.m_bValid) m_dev.m_strCompliancePatterns = strValue;
}

void CBsdlReader::ParseBsdlIdcodeRegister(const Statement& st) {
  bool bOk = true;
  if (!st.bEnded) {
    Report("IDCODE_REGISTER field must end with a ';'");
    bOk = false;
  }
  const std::size_t nValue = FindValueStart(st.strRest);
  // Without IS the whole rest of the statement is taken as the value.
  const std::string_view strValue = std::string_view(st.strRest).substr(nValue == npos ? 0 : nValue);
  const auto nQuotes = std::count(strValue.begin(), strValue.end(), '"');
  if (nQuotes == 0) {
    Report("IDCODE_REGISTER must contain bit fields inside quotes");
    return;
  }
  if (nQuotes % 2 != 0) {
    Report("IDCODE_REGISTER must contain an even number of quotes");
    return;
  }
  std::string strBits = ParseStringValue(strValue).Joined();
  // Commas between bit fields are dropped before counting.
  std::erase(strBits, ',');
  const std::size_t nBits = strBits.size();
  // Example: 64 bits give two IDCODEs; 40 bits report the length.
  const std::size_t nCodes = nBits / IdCodeEntry::kIdcodeBits;
  if (nBits == 0 || nBits % IdCodeEntry::kIdcodeBits != 0) {
    Report("Each IDCODE must be 32 bits long.");
    bOk = false;
  }
  if (std::any_of(strBits.begin(), strBits.end(), [](char ch) { return ch != 'X' && ch != '0' && ch != '1'; })) {
    Report("The IDCODE may only contain the characters X,0,1");
    bOk = false;
  }
  if (nCodes > static_cast<std::size_t>(CScanObj::kMaxIdCodes)) {
    Report("IDCODE_REGISTER holds " + std::to_string(nCodes) + " IDCODEs; at most " +
           std::to_string(CScanObj::kMaxIdCodes) + " are supported");
    bOk = false;
  }
  // Nothing is stored unless every check passed, so a bad register leaves the earlier IDCODEs in
  // place.
  if (!bOk) return;
  m_dev.m_nIdCodeCount = static_cast<int>(nCodes);
  for (std::size_t n = 0; n < nCodes; ++n)
    m_dev.m_aIdCode[n].SetIdcode(strBits.substr(n * IdCodeEntry::kIdcodeBits, IdCodeEntry::kIdcodeBits));
  m_dev.m_bHasIdcode = 1;
}

void CBsdlReader::ParseBsdlDesignWarning(const Statement& st) {
  // The index found in the upper-case text is used on the original text, which has the same
  // length, so the warning keeps its case.
  const std::size_t nValue = FindValueStart(st.strUpper);
  if (nValue == npos) return;
  const StringValue value = ParseStringValue(std::string_view(st.strText).substr(nValue));
  for (const StringPart& part : value.aParts) {
    const std::string strLine = TrimLeft(part.strContent);
    // Parts that mention DESIGN_WARNING are skipped; each other part adds one left-trimmed line,
    // and the lines build up across statements.
    if (AsciiUpper(strLine).find("DESIGN_WARNING") != npos) continue;
    m_dev.m_strDesignWarning += strLine + "\n";
  }
}

// ---- Boundary register ------------------------------------------------------

void CBsdlReader::ParseBsdlBoundaryRegister(const Statement& st) {
  // The missing ';' is reported, yet the register is still split and checked.
  if (!st.bEnded) Report("BOUNDARY_REGISTER field must end with a ';'");
  const std::size_t nValue = FindValueStart(st.strRest);
  std::string strRegister;
  if (nValue != npos) {
    const StringValue value = ParseStringValue(std::string_view(st.strRest).substr(nValue));
    for (const std::string& strStray : value.astrStray)
      Report("BOUNDARY_REGISTER line [" + strStray + "] must start with \"");
    std::size_t nSize = 0;
    for (const StringPart& part : value.aParts) nSize += part.strContent.size();
    strRegister.reserve(nSize);
    for (const StringPart& part : value.aParts) strRegister += part.strContent;
  }

  std::vector<std::string>& aCells = m_dev.m_astrBoundaryCells;
  aCells.clear();
  const std::string_view text = strRegister;
  std::size_t nPos = 0;
  while (true) {
    while (nPos < text.size() && IsBlank(text[nPos])) ++nPos;
    if (nPos >= text.size()) break;
    const std::size_t nOpen = text.find('(', nPos);
    const std::size_t nNextOpen = nOpen == npos ? npos : text.find('(', nOpen + 1);
    // A cell with no second "(" after its own runs to the end of the text, which is how the last
    // cell is taken.
    if (nOpen == npos || nNextOpen == npos) {
      aCells.push_back(Trim(text.substr(nPos)));
      break;
    }
    const std::size_t nClose = text.find(')', nOpen + 1);
    std::size_t nEnd = nClose;
    // Example: in "0 (BC_1, D(3), OUTPUT3, X, 1, 1, Z), 1 (BC_1, *, CONTROL, 1)" the first cell's
    // next "(" comes before its first ")", so the cell ends at the following ")". The second cell
    // has no further "(" and takes the rest.
    if (nClose != npos && nNextOpen < nClose) {
      // An indexed port such as D(3): its brackets come first.
      nEnd = text.find(')', nClose + 1);
    }
    if (nEnd == npos) {
      Report("BOUNDARY_REGISTER line [" + Shown(text.substr(nPos)) + "], each ( must have matching )");
      break;
    }
    aCells.push_back(Trim(text.substr(nPos, nEnd + 1 - nPos)));
    nPos = nEnd + 1;
    while (nPos < text.size() && IsBlank(text[nPos])) ++nPos;
    if (nPos >= text.size()) break;
    if (text[nPos] != ',') {
      Report("BOUNDARY_REGISTER line [" + Shown(text.substr(nPos)) + "], each cell number must be separated by ,");
      break;
    }
    ++nPos;
  }
  // The count is recorded before the cell list is cleared below.
  m_dev.m_nBoundaryCellLines = static_cast<int>(aCells.size());

  // The cells are checked only while valid and bound only if every cell passed and the pin map was
  // checked.
  if (m_dev.m_bValid) {
    // Each cell is split into its fields once, for the checks and the binding.
    std::vector<BoundaryCell> aParsed(aCells.size());
    bool bCellsOk = true;
    for (std::size_t n = 0; n < aCells.size(); ++n)
      if (!CheckBoundaryCell(aCells[n], aParsed[n])) bCellsOk = false;
    if (bCellsOk) bCellsOk = CheckControlCells(aParsed);
    if (bCellsOk && m_dev.m_bValid && m_bPinMapChecked) BindBoundaryCells(aParsed);
  }
  aCells.clear();
}

// A cell needs 4 fields (cell, port, function, safe) or 7 (plus control cell, disable value,
// disable result), and a decimal number before its "(". Up to two reports may come from one cell.
bool CBsdlReader::CheckBoundaryCell(const std::string& strCell, BoundaryCell& cell) {
  auto report = [&] { Report("BOUNDARY_REGISTER line [" + strCell + "], has invalid format within ()"); };
  std::size_t nOpen = npos;
  if (strCell.find('(') == npos || !CellFields(strCell, cell.astrFields, nOpen)) {
    report();
    return false;
  }
  bool bOk = true;
  if (cell.astrFields.size() != 4 && cell.astrFields.size() != 7) {
    report();
    bOk = false;
  }
  // The cell number indexes the cell buffers: digits that fit an int.
  if (!ParseDecimal(Trim(std::string_view(strCell).substr(0, nOpen)), cell.nNumber)) {
    report();
    bOk = false;
  }
  return bOk;
}

// Each 7-field cell's control field must be a decimal that is the number of some cell in the
// register.
bool CBsdlReader::CheckControlCells(const std::vector<BoundaryCell>& aCells) {
  std::unordered_set<int> setNumbers;
  setNumbers.reserve(aCells.size());
  for (const BoundaryCell& cell : aCells) setNumbers.insert(cell.nNumber);
  // A control cell outside the register would leave its pin's output
  // enable unknown, and the pin would be drawn and driven as never disabled.
  bool bOk = true;
  for (std::size_t n = 0; n < aCells.size(); ++n) {
    const std::vector<std::string>& astrFields = aCells[n].astrFields;
    if (astrFields.size() != 7) continue;
    int nControl = 0;
    if (!ParseDecimal(astrFields[4], nControl) || !setNumbers.contains(nControl)) {
      // The raw cell text is still in m_astrBoundaryCells at the same index, since it is cleared
      // only after binding.
      Report("BOUNDARY_REGISTER line [" + m_dev.m_astrBoundaryCells[n] + "], control cell " + astrFields[4] +
             " is not a cell of the register");
      bOk = false;
    }
  }
  return bOk;
}

void CBsdlReader::BindBoundaryCells(const std::vector<BoundaryCell>& aCells) {
  m_mapPortlessCells.clear();
  // Port-less cells first: output cells name their control cell by number,
  // and the control cell may come later in the register.
  for (const BoundaryCell& cell : aCells) {
    // The highest cell number is taken over all cells; the length check below relies on it.
    m_dev.m_nMaxCellNumber = std::max(m_dev.m_nMaxCellNumber, cell.nNumber);
    if (cell.astrFields[1] == "*") {
      const std::string& strSafe = cell.astrFields[3];
      // Port-less cells keep their safe value by number; for a repeated number emplace keeps the
      // first.
      m_mapPortlessCells.emplace(cell.nNumber, strSafe.empty() ? '\0' : strSafe[0]);
    }
  }
  // Element k of a vector is the k-th pin of its name in pin-map order,
  // counted from 0 whichever elements the register names.
  m_dev.m_nVectorOffsetBase = 0;
  for (std::size_t n = 0; n < aCells.size(); ++n) {
    if (aCells[n].astrFields[1] == "*") continue;
    BindBoundaryCell(m_dev.m_astrBoundaryCells[n], aCells[n].astrFields, aCells[n].nNumber);
  }
  // Example: cells 0 to 9 give a maximum of 9, so BOUNDARY_LENGTH must be 10.
  if (m_dev.m_nBoundaryLength != static_cast<long long>(m_dev.m_nMaxCellNumber) + 1)
    Report("BOUNDARY_LENGTH number must match the number of cells in the BOUNDARY_REGISTER section of the bsdl");
}

// A plain name gives its first pin. "D(5)" with D declared 7 downto 0 gives offset 2, the third
// pin of D in pin-map order; with 0 to 7 it gives offset 5. Where no pin of the name is a vector
// the index is the offset.
int CBsdlReader::FindPinOfCellPort(const std::string& strPort) {
  const std::size_t nOpen = strPort.find('(');
  if (nOpen == npos) {
    auto it = m_mapPinsByName.find(strPort);
    return it == m_mapPinsByName.end() ? -1 : it->second.front();
  }
  const std::string strName = Trim(std::string_view(strPort).substr(0, nOpen));
  const std::size_t nClose = strPort.find(')', nOpen);
  int nIndex = 0;
  if (nClose == npos || !ParseDecimal(Trim(std::string_view(strPort).substr(nOpen + 1, nClose - nOpen - 1)), nIndex))
    return -1;
  auto it = m_mapPinsByName.find(strName);
  if (it == m_mapPinsByName.end()) return -1;
  const std::vector<int>& anPins = it->second;
  long long nOffset = nIndex;
  for (int nPin : anPins) {
    const CScanPin& pin = m_dev.m_ppPins[static_cast<std::size_t>(nPin)];
    if (!pin.m_bVector) continue;
    // An index outside the declared range names no element.
    if (nIndex < pin.m_nVectorLow || nIndex > pin.m_nVectorHigh) return -1;
    nOffset = pin.m_bDownTo ? static_cast<long long>(pin.m_nVectorHigh) - nIndex
                            : static_cast<long long>(nIndex) - pin.m_nVectorLow;
    break;
  }
  if (nOffset < 0 || nOffset >= static_cast<long long>(anPins.size())) return -1;
  const int nPin = anPins[static_cast<std::size_t>(nOffset)];
  // The offset is kept on the pin so that FinishReading can append the bit number to its name.
  m_dev.m_ppPins[static_cast<std::size_t>(nPin)].m_nVectorIndex = static_cast<int>(nOffset);
  return nPin;
}

// The function field is matched by substring: INPUT, CLOCK and OBSERVE_ONLY set the input cell,
// OUTPUT and BIDIR the output cell. Other functions set only m_strCellFunction. The control cell
// and its safe value are linked only when m_nCCell names a port-less cell.
void CBsdlReader::BindBoundaryCell(const std::string& strCell, const std::vector<std::string>& astrFields, int nCell) {
  const int nPin = FindPinOfCellPort(astrFields[1]);
  if (nPin < 0) {
    m_dev.AddError("Invalid Port in BOUNDARY_REGISTER line: " + strCell + " \n");
    return;
  }
  CScanPin& pin = m_dev.m_ppPins[static_cast<std::size_t>(nPin)];
  pin.m_strCellFunction = astrFields[0];
  const std::string& strFunction = astrFields[2];
  const std::string& strSafe = astrFields[3];
  if (strFunction.find("INPUT") != npos || strFunction.find("CLOCK") != npos ||
      strFunction.find("OBSERVE_ONLY") != npos) {
    pin.m_nInputCell = nCell;
    pin.m_chInputSafe = strSafe.empty() ? '\0' : strSafe[0];
  } else if (strFunction.find("OUTPUT") != npos || strFunction.find("BIDIR") != npos) {
    pin.m_nOutputCell = nCell;
    // An empty safe field leaves the output safe value as it was, whereas the input safe value
    // becomes '\0'.
    if (!strSafe.empty()) pin.m_chOutputSafe = strSafe[0];
    if (astrFields.size() == 7) {
      pin.m_nCCell = ParseLeadingInt(astrFields[4]);
      pin.m_nDisval = ParseLeadingInt(astrFields[5]);
      pin.m_strDisrslt = astrFields[6];
      auto it = m_mapPortlessCells.find(pin.m_nCCell);
      if (it != m_mapPortlessCells.end()) {
        pin.m_nControlCell = it->first;
        pin.m_chControlSafe = it->second;
      }
    }
  }
}

// ---- Simulation entry -------------------------------------------------------

bool ReadBsdlForSimulation(const std::string& strPath, const std::string& strPackage, CScanObj& dev,
                           std::vector<std::string>& astrErrors) {
  // The device is set up for a file path, then read without any question being asked.
  dev.InitBsdlConstruction(strPath, 1, "", 0, strPackage, "", 0, 0, 0, 0, {}, {}, {});
  // BindBoundaryCells only raises this maximum, so it is zeroed before reading.
  dev.m_nMaxCellNumber = 0;
  CBsdlReader reader(dev, nullptr, true);
  reader.ReadBsdlFile();
  if (dev.m_bBypassDevice) {
    dev.PrepareBypassDevice();
    // With nothing to ask, a preset package is kept, else "BYPASS_DEVICE" is used; the DUT name
    // copies it.
    reader.ChooseBypassPackage();
    dev.m_strDutName = dev.m_strPackage;
    dev.FinishBypassDevice();
  } else if (dev.m_bValid) {
    dev.ClassifyPins();
    dev.FinishScanDevice();
  }
  // The errors are handed out whether or not the device is valid.
  astrErrors = dev.m_astrErrors;
  return dev.m_bValid != 0;
}

bool ReadStoredBsdlText(const CScanObj& stored, const std::string& strBsdlPackage, int bPackageSubstituted,
                        CScanObj& dev) {
  dev.InitBsdlConstruction("", stored.m_nZoom, stored.m_strProgramDir, 1, stored.m_strPackage, strBsdlPackage,
                           bPackageSubstituted, 0, 0, 0, {}, {}, {});
  // The path is copied so messages and asked texts name the original file.
  dev.m_strBsdlPath = stored.m_strBsdlPath;
  // The recorded count is clamped to the stored lines: 120 recorded with 100 stored reads 100, and
  // a negative count reads none.
  const auto nLines = static_cast<std::size_t>(
      std::clamp(stored.m_nBsdlTextLines, 0, static_cast<int>(stored.m_astrBsdlText.size())));
  dev.m_astrBsdlText = stored.m_astrBsdlText;
  dev.m_astrBsdlText.Truncate(nLines);
  dev.m_nMaxCellNumber = 0;
  // Nothing to ask: the package is settled, and a file whose use clause has
  // to be asked about never reads into a valid device.
  CBsdlReader reader(dev, nullptr);
  reader.ReadBsdlText();
  return dev.m_bValid != 0;
}

}  // namespace tavrin
