/*
 * Writes a flash device definition out as a tagged text file and reads one back, checking each
 * value as it is read. FileText lays out every field under its tag with comment lines, and
 * SaveFlashDeviceFile runs the caller's check, makes the folder and writes that text where the
 * save dialog points. Loading resets the shared definition; LoadFlashDeviceFile then walks the
 * lines, where a line holding a tag makes that tag current, comment lines are skipped and every
 * other line goes to ReadValue, which stores it or appends an error line. OnLoadFlashDeviceFile
 * clears the errors first and shows those collected afterwards.
 */
#include "flash/devicebuilder/FlashDeviceFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "flash/devicebuilder/FlashText.h"
#include "platform/CommonDialogs.h"
#include "platform/DateLine.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Indexes into kTags, so the enumerators must keep the same order as the tag strings; ReadValue
// switches on these values.
enum Tag : int {
  kManufacturer,
  kManufacturerId,
  kAlgorithm,
  kDeviceCode,
  kDeviceSize,
  kDeviceInterface,
  kWriteBufferSize,
  kNumberRegions,
  kRegionInfo,
  kTimeoutSingleByte,
  kTimeoutMaxBuffer,
  kTimeoutBlockErase,
  kTimeoutChipErase,
  kMaxSingleByteFactor,
  kMaxBufferWriteFactor,
  kMaxBlockEraseFactor,
  kMaxChipEraseFactor,
  kVccMin,
  kVccMax,
  kVppMin,
  kVppMax,
};

// Dialog filter pairs split by '|'; the .flash pair comes first, which is what filter index 1
// selects in both dialogs.
const char* const kFilter = "Flash Device Files (*.flash)|*.flash|Text Files (*.txt)|*.txt||";
// The trailing blanks keep the header apart from the date text appended to it in FileText.
const char* const kHeader = "//Omvyre Flash Programming Device File    ";
// Prefix of every error line a rejected region row produces.
const char* const kRegionError = "<Erase Block Region> ";

// The interface words by CFI code; code 4 has none.
const char* InterfaceText(int nCode) {
  // Code 0 and every code not listed come back as "x8", so writing never fails on a stored code.
  switch (nCode) {
    case 1: return "x16";
    case 2: return "x8 or x16";
    case 3: return "x32";
    case 5: return "x16 or x32";
    default: return "x8";
  }
}

// The reverse of InterfaceText over upper-cased text, by exact match only: "X8 OR X16" matches,
// but "X8  OR X16" with two blanks returns -1, which ReadValue reports as an error.
int InterfaceCode(const std::string& strUpper) {
  static const std::array<std::pair<const char*, int>, 5> kCodes{
      {{"X8", 0}, {"X16", 1}, {"X8 OR X16", 2}, {"X32", 3}, {"X16 OR X32", 5}}};
  for (const auto& [text, code] : kCodes)
    if (strUpper == text) return code;
  return -1;
}

// Longer text is returned whole rather than cut, so a long value pushes the later columns right
// instead of losing characters.
std::string PadRight(const std::string& s, size_t n) {
  return s.size() >= n ? s : s + std::string(n - s.size(), ' ');
}

}  // namespace

// Same order as Tag. The reader finds tags as substrings anywhere in a line, and the first one in
// this order wins.
const char* const CFlashDeviceFile::kTags[kTagCount] = {
    "<Manufacturer>",
    "<Manufacturer ID>",
    "<Algorithm>",
    "<Device Code>",
    "<Device Size>",
    "<Device Interface>",
    "<Write Buffer Size>",
    "<Number Erase Block Regions>",
    "<Erase Block Region Info>",
    "<Timeout Single Byte>",
    "<Timeout Max Buffer>",
    "<Timeout Block Erase>",
    "<Timeout Chip Erase>",
    "<Max Timeout Single Byte Factor>",
    "<Max Timeout Buffer Write Factor>",
    "<Max Timeout Block Erase Factor>",
    "<Max Timeout Chip Erase Factor>",
    "<VccMin>",
    "<VccMax>",
    "<VppMin>",
    "<VppMax>",
};

// Clamps the count to the vector, so lookups never index past it: a count of 1200 over 1100
// entries gives 1100, and a negative count gives 0.
int CFlashDeviceFile::TableSize() const {
  return std::clamp(m_nFlashMfr, 0, static_cast<int>(m_aFlashMfr.size()));
}

// Linear scan, first match wins. The id is compared as unsigned; ReadValue only passes values read
// from two hex digits, 0 to 0xFF.
const CFlashMfrEntry* CFlashDeviceFile::FindMfrById(unsigned nId) const {
  for (int i = 0; i < TableSize(); ++i) {
    const CFlashMfrEntry& e = m_aFlashMfr[static_cast<size_t>(i)];
    if (static_cast<unsigned>(e.m_nId) == nId) return &e;
  }
  return nullptr;
}

// Exact, case-sensitive match on the whole name; first match wins.
const CFlashMfrEntry* CFlashDeviceFile::FindMfrByName(const std::string& strName) const {
  for (int i = 0; i < TableSize(); ++i) {
    const CFlashMfrEntry& e = m_aFlashMfr[static_cast<size_t>(i)];
    if (e.m_strName == strName) return &e;
  }
  return nullptr;
}

// The id is zero-padded to two hex digits: id 7, code "0016" and name "Name" give
// "07_0016_Name.flash". The name goes into the file name unchanged.
std::string CFlashDeviceFile::DefaultFileName() const {
  return flashtext::FormatHex(m_def.m_mfr.m_nId, 2) + "_" + m_def.m_strDeviceCode + "_" + m_def.m_mfr.m_strName +
         ".flash";
}

std::string CFlashDeviceFile::FileText() const {
  CTextWriter out("");
  const CScanFlashDeviceDef& d = m_def;
  out.WriteLine(kHeader + CurrentDateLine());
  out.WriteLine("");
  out.WriteLine("");
  // Each field is written as tag line, comment lines, value line and a blank line, the shape
  // LoadFlashDeviceFile reads back: the tag sets the current field, "//" and blank lines are
  // skipped, the value is read.
  auto item = [&](int nTag, std::initializer_list<const char*> comments, const std::string& strValue) {
    out.WriteLine(kTags[nTag]);
    for (const char* c : comments) out.WriteLine(c);
    out.WriteLine(strValue);
    out.WriteLine("");
  };
  item(kManufacturer, {}, d.m_mfr.m_strName);
  item(kManufacturerId, {"//Hex num 8 bits"}, flashtext::FormatHex(d.m_mfr.m_nId, 2));
  // Any value other than kAlgorithmIntel writes the second word; the reader maps every other word
  // back to kAlgorithmIntel.
  item(kAlgorithm, {"// INTEL or AMD"}, d.m_nAlgorithm == CScanFlashDeviceDef::kAlgorithmIntel ? "INTEL" : "AMD");
  // Written as stored; CheckGeometryForSave and the reader both store it padded and without "0x".
  item(kDeviceCode, {"// Hex num 16 bits"}, d.m_strDeviceCode);
  // Decimal fields go out as the numbers their checks read: the checks take "0017"
  // or "5 bytes" by their leading number, the readers only short, plain texts.
  using flashtext::DecimalFieldText;
  item(kDeviceSize, {"// Integer from 0 to 255"}, DecimalFieldText(d.m_strDeviceSize));
  item(kDeviceInterface, {"// x8, x16, x8 or x16, x32, x16 or x32"}, InterfaceText(d.m_nDeviceInterface));
  item(kWriteBufferSize, {"// Integer from 0 to 65,535"}, DecimalFieldText(d.m_strWriteBufferSize));
  // Written straight from the int, which the reader's 0 to 255 check accepts when it came from a
  // file.
  item(kNumberRegions, {"// Integer from 0 to 255"}, std::to_string(d.m_nNumEraseBlockRegions));

  // The region table is written by hand because it has extra comment lines and one value line per
  // row, all read under the one tag until the next tag appears.
  out.WriteLine(kTags[kRegionInfo]);
  out.WriteLine("//Region: 0-255,  #Blocks: 1-65536,");
  out.WriteLine("//BlockSize: 0x80, or multiple of 0x100 to 0xFFFF00");
  // The column headers start with "//", so the reader skips them.
  out.WriteLine(PadRight("//Region", 10) + "  " + PadRight("Num Blocks", 12) + "  " + PadRight("Blocksize (Hex)", 15));
  out.WriteLine(PadRight("//------", 10) + "  " + PadRight("----------", 12) + "  " + PadRight("---------------", 15));
  // Rows the region count has dropped stay in the builder but not in the file.
  for (const CScanFlashEraseBlockInfo& r : d.m_listEraseBlockRegions) {
    // With a count of 2, rows "0" and "1" are written and a row "2" is left out.
    if (ParseLeadingInt(r.m_strRegion) >= d.m_nNumEraseBlockRegions) continue;
    // Rows lead with two blanks; the reader trims the line and splits it on blanks, so the padding
    // is harmless. The block size goes out as typed, "0x" included.
    out.WriteLine("  " + PadRight(r.m_strRegion, 10) + "  " + PadRight(DecimalFieldText(r.m_strNumBlocks), 18) + "  " +
                  PadRight(r.m_strBlockSize, 15));
  }
  out.WriteLine("");

  // One comment shared by the eight exponent fields.
  const char* const kByteComment = "// 0-255";
  item(kTimeoutSingleByte, {kByteComment}, DecimalFieldText(d.m_strTimeoutSingleByte));
  item(kTimeoutMaxBuffer, {kByteComment}, DecimalFieldText(d.m_strTimeoutMaxBuffer));
  item(kTimeoutBlockErase, {kByteComment}, DecimalFieldText(d.m_strTimeoutBlockErase));
  item(kTimeoutChipErase, {kByteComment}, DecimalFieldText(d.m_strTimeoutChipErase));
  item(kMaxSingleByteFactor, {kByteComment}, DecimalFieldText(d.m_strMaxTimeoutSingleByteFactor));
  item(kMaxBufferWriteFactor, {kByteComment}, DecimalFieldText(d.m_strMaxTimeoutBufferWriteFactor));
  item(kMaxBlockEraseFactor, {kByteComment}, DecimalFieldText(d.m_strMaxTimeoutBlockEraseFactor));
  item(kMaxChipEraseFactor, {kByteComment}, DecimalFieldText(d.m_strMaxTimeoutChipEraseFactor));

  const char* const kVoltComment = "// (0-9).(0-9),  example: 1.9";
  // Units and tenths are joined by a dot: "3" and "3" give "3.3", the three-character form
  // ReadVoltage accepts.
  item(kVccMin, {kVoltComment}, DecimalFieldText(d.m_strVccMinUnits) + "." + DecimalFieldText(d.m_strVccMinTenths));
  item(kVccMax, {kVoltComment}, DecimalFieldText(d.m_strVccMaxUnits) + "." + DecimalFieldText(d.m_strVccMaxTenths));
  item(kVppMin, {kVoltComment}, DecimalFieldText(d.m_strVppMinUnits) + "." + DecimalFieldText(d.m_strVppMinTenths));
  item(kVppMax, {kVoltComment}, DecimalFieldText(d.m_strVppMaxUnits) + "." + DecimalFieldText(d.m_strVppMaxTenths));
  return out.Text();
}

bool CFlashDeviceFile::WriteFlashDeviceFile(const std::string& strPath) const {
  // The whole text is built before the file is touched; the result is WriteWholeFile's.
  return WriteWholeFile(strPath, FileText());
}

// Every region text whose leading number lies in 0..255 marks that number; then every number below
// the count must be marked. Example: count 3 with rows 0 and 2 shows "1" as missing and returns 0.
int CFlashDeviceFile::CheckRegionsContiguous(const CScanFlashDeviceDef& def) {
  std::array<bool, 256> abSeen{};
  for (const CScanFlashEraseBlockInfo& r : def.m_listEraseBlockRegions) {
    const int n = ParseLeadingInt(r.m_strRegion);
    if (n >= 0 && n <= 255) abSeen[static_cast<size_t>(n)] = true;
  }
  std::string strMissing;
  // The count is clamped to 0..256, so the loop never reads past abSeen.
  const int nCount = std::clamp(def.m_nNumEraseBlockRegions, 0, 256);
  for (int i = 0; i < nCount; ++i) {
    if (abSeen[static_cast<size_t>(i)]) continue;
    if (!strMissing.empty()) strMissing += ",";
    strMissing += std::to_string(i);
  }
  // 1 to go on, 0 after the message, matching the take-and-check contract SaveFlashDeviceFile
  // expects.
  if (strMissing.empty()) return 1;
  AfxMessageBox(
      "Erase Regions must be contiguous from 1 to Number of Regions.\nThe following Regions are missing:\n" + strMissing);
  return 0;
}

// Checks run in order and stop at the first failure with its message; each value reaches m_def
// only after its own check passes, so fields checked earlier stay updated when a later one fails.
int CFlashDeviceFile::CheckGeometryForSave(const std::string& strDeviceCode, const std::string& strDeviceSize,
                                           const std::string& strWriteBufferSize) {
  // IsHexNumber passes empty text, and an empty code stays empty through PadDeviceCode.
  if (!flashtext::IsHexNumber(strDeviceCode, 4)) {
    AfxMessageBox("Device code must be a hex number between 0x0 and 0xFFFF.", MB_OK);
    return 0;
  }
  // Without the prefix, so that the name the file gets is the key the engine looks for.
  m_def.m_strDeviceCode = flashtext::PadDeviceCode(strDeviceCode);
  // Only the leading number is checked; the text is stored as typed and FileText writes just that
  // number.
  const int nSize = ParseLeadingInt(strDeviceSize);
  if (nSize < 0 || nSize > 255) {
    AfxMessageBox("Device size must be an integer from 0 to 255.", MB_OK);
    return 0;
  }
  m_def.m_strDeviceSize = strDeviceSize;
  const int nBuffer = ParseLeadingInt(strWriteBufferSize);
  if (nBuffer < 0 || nBuffer > 65535) {
    AfxMessageBox("Write Buffer Size must be an integer from 0 to 65,535.", MB_OK);
    return 0;
  }
  m_def.m_strWriteBufferSize = strWriteBufferSize;
  // The region check is last; its result is the result of the whole step.
  return CheckRegionsContiguous(m_def);
}

void CFlashDeviceFile::SaveFlashDeviceFile(const std::function<int()>& takeAndCheck) {
  // An empty takeAndCheck means no check; a 0 from it ends the save with nothing written.
  if (takeAndCheck && !takeAndCheck()) return;
  const std::string strFolder = FlashDeviceFolder();
  const std::string strName = DefaultFileName();
  // The error_code overloads keep filesystem failures from throwing; success is judged by the
  // second is_directory alone.
  std::error_code ec;
  if (!std::filesystem::is_directory(strFolder, ec)) {
    std::filesystem::create_directories(strFolder, ec);
    // The result of create_directories is not used; the folder counts as made if it exists now.
    if (!std::filesystem::is_directory(strFolder, ec)) {
      AfxMessageBox("There was an error creating Directory " + strFolder + " to put the Flash file in.",
                    MB_OK | MB_ICONINFORMATION);
      return;
    }
  }
  // The first argument 0 makes this a save dialog; it opens in the folder with the default name
  // and asks before overwriting.
  CFileDialog dlg(0, "FLASH", strFolder + strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
  dlg.m_strTitle = "Save Flash Device File " + strName;
  dlg.m_strInitialDir = strFolder;
  dlg.m_nFilterIndex = 1;
  // Cancel or an empty path ends the save with nothing written and m_strSavePath unchanged.
  if (dlg.DoModal() != IDOK || dlg.GetPathName().empty()) return;
  // The path is kept even when the write then fails.
  m_strSavePath = dlg.GetPathName();
  if (!WriteFlashDeviceFile(m_strSavePath))
    AfxMessageBox("There was an error creating Flash Device File: " + m_strSavePath + ".",
                  MB_OK | MB_ICONINFORMATION);
}

void CFlashDeviceFile::OnLoadFlashDeviceFile(const std::function<void()>& redraw, CDialog* pParent) {
  CFileDialog dlg(1, "FLASH", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kFilter);
  dlg.m_strTitle = "Load Flash Device File";
  dlg.m_strInitialDir = FlashDeviceFolder();
  dlg.m_nFilterIndex = 1;
  // Cancel leaves the definition, the path and the previous errors untouched.
  if (dlg.DoModal() != IDOK || dlg.GetPathName().empty()) return;
  m_strLoadPath = dlg.GetPathName();
  // Cleared before reading, so the list holds only this file's errors.
  m_astrErrors.clear();
  m_nErrors = 0;
  // The redraw runs whenever the file was read, even with rejected lines: the page then shows the
  // accepted values over the defaults Reset set.
  if (LoadFlashDeviceFile() && redraw) redraw();
  // An open failure adds no error lines, so its message box is the only one shown.
  if (m_nErrors > 0) {
    CDlgSyntaxErrors errors(pParent);
    errors.m_astrErrors = m_astrErrors;
    errors.m_nErrors = m_nErrors;
    errors.m_strFileName = m_strLoadPath;
    errors.m_strFileKind = "FLASH DEVICE";
    errors.DoModal();
  }
}

void CFlashDeviceFile::AddError(const std::string& strError) {
  // The count and the list are kept in step; both go to the error dialog.
  m_astrErrors.push_back(strError);
  ++m_nErrors;
}

int CFlashDeviceFile::LoadFlashDeviceFile() {
  CLineReader reader;
  if (const FileReadResult opened = OpenNonBlank(reader, m_strLoadPath, kMaxFileBytes);
      opened != FileReadResult::Read) {
    AfxMessageBox(WithReadReason("There was an error opening Flash Device File: " + m_strLoadPath +
                                     ".\nContact vendor for help",
                                 opened),
                  MB_OK | MB_ICONINFORMATION);
    // Returns before Reset, so a file that cannot be opened leaves the definition as it was.
    return 0;
  }
  // Every field returns to its default and the manufacturer to the table's first entry, which a
  // file without manufacturer lines keeps.
  m_def.Reset(TableSize() > 0 ? &m_aFlashMfr[0] : nullptr);
  // Cleared per load; once an ID line matches a table entry, later manufacturer name lines are
  // ignored.
  m_bMfrIdFound = 0;
  // Stays -1 until the first tag, so value lines before any tag are dropped without an error.
  int nTag = -1;
  std::string strLine;
  // A line over kMaxLineChars comes back in pieces; every status but End still hands over a line
  // to process.
  while (reader.ReadLine(strLine, kMaxLineChars) != CLineReader::Status::End) {
    strLine = flashtext::TrimSpace(strLine);
    if (strLine.empty()) continue;
    // Tabs inside the line become blanks so multi-word values such as "x8\tor\tx16" can match; two
    // tabs become two blanks.
    std::replace(strLine.begin(), strLine.end(), '\t', ' ');
    strLine = flashtext::TrimSpace(strLine);
    int nFound = -1;
    // A tag line's other text is not read: "<VccMin> 3.3" sets the tag but loses the value on that
    // line.
    for (int t = 0; t < kTagCount && nFound < 0; ++t)
      if (strLine.find(kTags[t]) != std::string::npos) nFound = t;
    if (nFound >= 0) {
      nTag = nFound;
      continue;
    }
    // Checked after the tags, so a "//" line that contains a tag still switches the current tag.
    if (strLine.size() >= 2 && strLine.compare(0, 2, "//") == 0) continue;
    // Every value line under a tag is read: for single fields the last accepted line wins, while
    // region rows accumulate.
    if (nTag >= 0) ReadValue(nTag, strLine);
  }
  return 1;
}

void CFlashDeviceFile::ReadVoltage(const char* pTag, const std::string& strValue, std::string& strUnits,
                                   std::string& strTenths) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Exactly digit, dot, character: "3.3" sets units "3" and tenths "3"; "3.x" sets units "3" and
  // adds an error; "33" sets nothing and adds an error.
  if (strValue.size() == 3 && strValue[1] == '.' && isDigit(strValue[0])) {
    // The units digit is kept even when the tenths then fail, as the page's own
    // digit-by-digit check does.
    strUnits = strValue.substr(0, 1);
    if (isDigit(strValue[2])) {
      strTenths = strValue.substr(2, 1);
      return;
    }
  }
  AddError(std::string(pTag) + " <Must be in the format (0-9).(0-9), example 1.9> " + strValue);
}

void CFlashDeviceFile::ReadRegionRow(const std::string& strRow) {
  std::string strRest = strRow;
  // Takes the next blank-separated word off strRest; when none is left it returns empty, which
  // then fails that field's check.
  auto nextWord = [&strRest] {
    const size_t start = strRest.find_first_not_of(' ');
    if (start == std::string::npos) {
      strRest.clear();
      return std::string();
    }
    const size_t end = strRest.find(' ', start);
    std::string w = strRest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    strRest = end == std::string::npos ? std::string() : strRest.substr(end);
    return w;
  };
  CScanFlashEraseBlockInfo region;
  region.m_strRegion = AsciiUpper(nextWord());
  region.m_strNumBlocks = nextWord();
  // Words after the third are ignored.
  region.m_strBlockSize = nextWord();
  const std::string strError = kRegionError;
  // The checks run in order and the first failure gives one error line carrying the whole row; a
  // row is added only when all pass.
  if (!flashtext::IsDigitsOnly(region.m_strRegion)) {
    AddError(strError + "<Region must be an integer between 0 and 255> " + strRow);
  } else if (ParseLeadingInt(region.m_strRegion) > 255) {
    AddError(strError + "<Must be an integer between 0 and 255> " + strRow);
  } else if (!flashtext::IsValidBlockCount(region.m_strNumBlocks)) {
    AddError(strError + "<Number of Blocks must be an integer from 1 to 65,536> " + strRow);
  } else if (!flashtext::IsValidBlockSize(region.m_strBlockSize)) {
    AddError(strError + "<invalid Blocksize> " + strRow);
  } else if (std::any_of(m_def.m_listEraseBlockRegions.begin(), m_def.m_listEraseBlockRegions.end(),
                         [&](const CScanFlashEraseBlockInfo& r) { return r.m_strRegion == region.m_strRegion; })) {
    AddError(strError + "<Duplicate Region> " + strRow);
  } else {
    m_def.m_listEraseBlockRegions.push_back(std::move(region));
  }
}

void CFlashDeviceFile::ReadValue(int nTag, const std::string& strLine) {
  CScanFlashDeviceDef& d = m_def;
  const std::string strUpper = AsciiUpper(strLine);
  // The eight exponent fields: digits only, at most 255, stored as written, so "007" is kept with
  // its zeros.
  auto byteExponent = [&](std::string& strField) {
    if (flashtext::IsDigitsOnly(strLine) && ParseLeadingInt(strLine) <= 255) strField = strLine;
    else AddError(std::string(kTags[nTag]) + " <Must be an integer between 0 and 255> " + strLine);
  };
  switch (nTag) {
    case kManufacturer:
      // Once an ID has matched, the table's name for it wins. Before that, the name is stored and,
      // when it exactly matches a table name, that entry's id is copied.
      if (m_bMfrIdFound) break;
      d.m_mfr.m_strName = strLine;
      if (const CFlashMfrEntry* p = FindMfrByName(strLine)) d.m_mfr.m_nId = p->m_nId;
      break;
    case kManufacturerId:
      // Only one or two hex digits without "0x": "89" is looked up as 0x89, while "0X89" fails on
      // length.
      if (strUpper.size() >= 3 || !flashtext::IsHexNumber(strUpper, 2)) {
        AddError("<Manufacturer Id> <Must be 8 bit Hex number > " + strUpper);
      } else if (const CFlashMfrEntry* p = FindMfrById(flashtext::HexTextToUInt(strUpper))) {
        d.m_mfr = *p;
        m_bMfrIdFound = 1;
      } else {
        AddError("<Manufacturer Id> <Invalid Manufacturer Id> 0x" + strUpper);
      }
      break;
    case kAlgorithm:
      // Compared upper-cased; any other text selects kAlgorithmIntel without an error.
      d.m_nAlgorithm = strUpper == "AMD" ? CScanFlashDeviceDef::kAlgorithmAmd : CScanFlashDeviceDef::kAlgorithmIntel;
      break;
    case kDeviceCode:
      // The length limit counts the "0x" too: "0x16" is stored as "0016", "0x1234" is rejected.
      if (strUpper.size() < 5 && flashtext::IsHexNumber(strUpper, 4))
        d.m_strDeviceCode = flashtext::PadDeviceCode(strUpper);
      else
        AddError("<Device Code> <Must be 16 bit or less Hex number > " + strUpper);
      break;
    case kDeviceSize: {
      const int n = ParseLeadingInt(strUpper);
      // At most three characters whose leading number is 0..255: "255" passes, "0255" fails on
      // length.
      if (strUpper.size() < 4 && n >= 0 && n <= 255) d.m_strDeviceSize = strUpper;
      else AddError("<Device Size> <Must be an integer from 0 to 255 > " + strUpper);
      break;
    }
    case kDeviceInterface: {
      // -1 means no exact match.
      const int nCode = InterfaceCode(strUpper);
      if (nCode >= 0) d.m_nDeviceInterface = nCode;
      else AddError("<Device Interface> <Must be 'x8' or 'x16' or 'x8 or x16' or 'x32' or 'x16 or x32' > " + strUpper);
      break;
    }
    case kWriteBufferSize: {
      const int n = ParseLeadingInt(strUpper);
      // At most five characters: "65535" passes, "065535" fails on length.
      if (strUpper.size() < 6 && n >= 0 && n <= 65535) d.m_strWriteBufferSize = strUpper;
      else AddError("<Write Buffer Size> <Must be an integer from 0 to 65,535> " + strUpper);
      break;
    }
    case kNumberRegions:
      // Digits only, so blanks, signs and trailing text are refused before the number is read.
      if (flashtext::IsDigitsOnly(strLine) && ParseLeadingInt(strLine) <= 255)
        d.m_nNumEraseBlockRegions = ParseLeadingInt(strLine);
      else
        AddError("<Number Erase Block Regions> <Must be an integer between 0 and 255> " + strLine);
      break;
    case kRegionInfo: ReadRegionRow(strLine); break;
    case kTimeoutSingleByte: byteExponent(d.m_strTimeoutSingleByte); break;
    case kTimeoutMaxBuffer: byteExponent(d.m_strTimeoutMaxBuffer); break;
    case kTimeoutBlockErase: byteExponent(d.m_strTimeoutBlockErase); break;
    case kTimeoutChipErase: byteExponent(d.m_strTimeoutChipErase); break;
    case kMaxSingleByteFactor: byteExponent(d.m_strMaxTimeoutSingleByteFactor); break;
    case kMaxBufferWriteFactor: byteExponent(d.m_strMaxTimeoutBufferWriteFactor); break;
    case kMaxBlockEraseFactor: byteExponent(d.m_strMaxTimeoutBlockEraseFactor); break;
    case kMaxChipEraseFactor: byteExponent(d.m_strMaxTimeoutChipEraseFactor); break;
    // The tag text is passed only to label an error line.
    case kVccMin: ReadVoltage(kTags[nTag], strLine, d.m_strVccMinUnits, d.m_strVccMinTenths); break;
    case kVccMax: ReadVoltage(kTags[nTag], strLine, d.m_strVccMaxUnits, d.m_strVccMaxTenths); break;
    case kVppMin: ReadVoltage(kTags[nTag], strLine, d.m_strVppMinUnits, d.m_strVppMinTenths); break;
    case kVppMax: ReadVoltage(kTags[nTag], strLine, d.m_strVppMaxUnits, d.m_strVppMaxTenths); break;
    default: break;
  }
}

}  // namespace tavrin
