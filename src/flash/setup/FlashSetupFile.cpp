/*
 * Reads and writes the flash setup text file that fills a CFlashSetupRecord. Loading walks the
 * file line by line: a line holding a known "<Setup ...>" tag selects the current item, and each
 * later line up to the next tag is a value for it, read as a keyword word, a number, a hex
 * address, a path, or a Signal, Bank or Static row. Rows are checked against the devices in
 * m_apDevices for DUT, pin and cell, resolved to cell numbers, and rejected when they clash with
 * rows already read. Each bad line becomes a collected syntax error, and the load goes on. Writing
 * rebuilds the whole file from a record, in a fixed order and with padded columns that the reader
 * parses back.
 */
#include "flash/setup/FlashSetupFile.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "flash/setup/FlashSetupRowSupport.h"
#include "platform/DateLine.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

// The item that the lines after the last tag belong to; it stays in force until another tag is
// found.
enum class CFlashSetupFile::Item {
  None,
  Signal,
  Bank,
  Static,
  DataFile,
  PromDataWidth,
  PromMaxDataWidth,
  PromDataBusWidth,
  PromBaseAddress,
  EraseRetryCount,
  FileAddressAddOffset,
  FileAddressSubtractOffset,
  FileOverrideAddress,
  WriteRetryCount,
  DeviceFileName,
  AmdIdcodeDelayMs,
  // Keyword items share one value, with the matching kKeywords entry kept beside it while loading.
  Keyword,  // one of kKeywords
};

namespace {

using SetupItem = CFlashSetupFile::Item;

// One on/off option: its tag, the int field of the record it drives, and the words for 1 and 0.
// bClearFirstInComment puts the clear word first in the written "// a or b" hint line.
struct Keyword {
  const char* pszTag;
  // Pointer to member, so one table drives both reading (m_setup.*pField = ...) and writing
  // (s.*pField).
  int CFlashSetupRecord::*pField;
  const char* pszSet;
  const char* pszClear;
  bool bClearFirstInComment;
};

// Each keyword item, with the words for a set and a clear field.
constexpr Keyword kKeywords[] = {
    {"<Setup Auto Extest Required Devices>", &CFlashSetupRecord::m_bAutoExtestRequired, "AUTO_EXTEST",
     "NO_AUTO_EXTEST", false},
    {"<Setup Auto Bypass Unused Devices>", &CFlashSetupRecord::m_bAutoBypassUnused, "AUTO_BYPASS",
     "NO_AUTO_BYPASS", false},
    {"<Setup Turbo Program Option>", &CFlashSetupRecord::m_bTurboProgram, "TURBO_PROGRAM", "SKIP_TURBO_PROGRAM",
     false},
    {"<Setup Skip Erase Option>", &CFlashSetupRecord::m_bSkipErase, "SKIP_ERASE", "ERASE_BEFORE_PROGRAM", true},
    {"<Setup Verbose Erase Option>", &CFlashSetupRecord::m_bVerboseErase, "DO_ERASE_VERBOSE_MSG",
     "SKIP_ERASE_VERBOSE_MSG", false},
    {"<Setup Use File Address>", &CFlashSetupRecord::m_bUseFileAddress, "USE_FILE_ADDRESS", "SKIP_USE_FILE_ADDRESS",
     false},
    {"<Setup Use File Address Add Offset>", &CFlashSetupRecord::m_bUseFileAddressAddOffset,
     "USE_FILE_ADDRESS_ADD_OFFSET", "SKIP_USE_FILE_ADDRESS_ADD_OFFSET", false},
    {"<Setup Use File Address Sub Offset>", &CFlashSetupRecord::m_bUseFileAddressSubOffset,
     "USE_FILE_ADDRESS_SUBTRACT_OFFSET", "SKIP_USE_FILE_ADDRESS_SUBTRACT_OFFSET", false},
    {"<Setup Ignore File Address>", &CFlashSetupRecord::m_bIgnoreFileAddress, "IGNORE_FILE_ADDRESS",
     "SKIP_IGNORE_FILE_ADDRESS", false},
    {"<Setup Verbose Write Option>", &CFlashSetupRecord::m_bVerboseWrite, "DO_WRITE_VERBOSE_MSG",
     "SKIP_WRITE_VERBOSE_MSG", false},
    {"<Setup Verbose Info Option>", &CFlashSetupRecord::m_bVerboseInfo, "DO_INFO_VERBOSE_MSG",
     "SKIP_INFO_VERBOSE_MSG", false},
    {"<Setup Skip Verify Option>", &CFlashSetupRecord::m_bSkipVerify, "SKIP_VERIFY", "DO_VERIFY", false},
    {"<Setup Skip Verify Errors Option>", &CFlashSetupRecord::m_bSkipVerifyErrors, "SKIP_VERIFY_ERRORS",
     "DO_VERIFY_ERRORS", false},
    {"<Setup CE Required Flag>", &CFlashSetupRecord::m_bCeRequired, "CE_REQUIRED", "CE_NOT_REQUIRED", false},
    {"<Setup OE Required Flag>", &CFlashSetupRecord::m_bOeRequired, "OE_REQUIRED", "OE_NOT_REQUIRED", false},
    {"<Setup WE Required Flag>", &CFlashSetupRecord::m_bWeRequired, "WE_REQUIRED", "WE_NOT_REQUIRED", false},
    {"<Setup ALE Required Flag>", &CFlashSetupRecord::m_bAleRequired, "ALE_REQUIRED", "ALE_NOT_REQUIRED", false},
    {"<Setup Reset Jtag Chain Before Programming>", &CFlashSetupRecord::m_bResetChainBeforeProgram,
     "RESET_JTAG_CHAIN_BEFORE_PROGRAM", "SKIP_RESET_JTAG_CHAIN", false},
    {"<Setup Use Embedded CFI Info>", &CFlashSetupRecord::m_bUseEmbeddedCfiInfo, "USE_EMBEDDED_CFI_INFO",
     "DO_NOT_USE_EMBEDDED_CFI_INFO", false},
    {"<Setup Force Specified Table Lookup>", &CFlashSetupRecord::m_bForceSpecifiedTableLookup,
     "FORCE_SPECIFIED_TABLE_LOOKUP", "SKIP_FORCE_SPECIFIED_TABLE_LOOKUP", false},
    {"<Setup AMD IdCode Delay Flag>", &CFlashSetupRecord::m_bAmdIdcodeDelay, "DO_IDCODE_DELAY", "SKIP_IDCODE_DELAY",
     false},
    // The set word's spelling is the one files already hold.
    {"<Setup AMD Use Unlock Bit Algorithm>", &CFlashSetupRecord::m_bAmdUseUnlockBitAlgorithm,
     "USE_UNLOCK_BIT_ALOGRITHM", "SKIP_UNLOCK_BIT_ALGORITHM", false},
    {"<Setup INTEL Supports Lock Bit>", &CFlashSetupRecord::m_bIntelSupportsLockBit, "DEVICE_SUPPORTS_LOCK_BIT",
     "DEVICE_NO_LOCK_BIT", false},
    {"<Setup INTEL Automatically Unlock Blocks>", &CFlashSetupRecord::m_bIntelAutoUnlockBlocks,
     "INTEL_AUTO_UNLOCK_BLOCKS", "INTEL_NO_AUTO_UNLOCK_BLOCKS", false},
    {"<Setup Address Setup Time Bypass>", &CFlashSetupRecord::m_bAddressSetupTimeBypass, "ADDRESS_SETUP_TIME_BYPASS",
     "SKIP_ADDRESS_SETUP_TIME_BYPASS", false},
};

// Linear search by exact tag text; nullptr when the tag is a value tag rather than a keyword.
const Keyword* FindKeyword(const std::string& strTag) {
  for (const Keyword& k : kKeywords)
    if (strTag == k.pszTag) return &k;
  return nullptr;
}

// The tags in the order a line is searched for them; the first found wins.
constexpr const char* kTagOrder[] = {
    "<Setup Signal>",
    "<Setup Bank>",
    "<Setup Static>",
    "<Setup DataFile>",
    "<Setup Prom Data Width>",
    "<Setup Prom Max Data Width>",
    "<Setup Prom Data Bus Width>",
    "<Setup Prom Base Address>",
    "<Setup Turbo Program Option>",
    "<Setup Skip Erase Option>",
    "<Setup Erase Retry Count>",
    "<Setup Use File Address>",
    "<Setup Use File Address Add Offset>",
    "<Setup Use File Address Sub Offset>",
    "<Setup Ignore File Address>",
    "<Setup File Address Add Offset>",
    "<Setup File Address Subtract Offset>",
    "<Setup File Override Address>",
    "<Setup Write Retry Count>",
    "<Setup Skip Verify Option>",
    "<Setup Skip Verify Errors Option>",
    "<Setup Verbose Erase Option>",
    "<Setup Verbose Write Option>",
    "<Setup Verbose Info Option>",
    "<Setup Auto Extest Required Devices>",
    "<Setup Auto Bypass Unused Devices>",
    "<Setup Reset Jtag Chain Before Programming>",
    "<Setup Use Embedded CFI Info>",
    "<Setup Force Specified Table Lookup>",
    "<Setup Device File Name>",
    "<Setup AMD IdCode Delay Flag>",
    "<Setup AMD IdCode Delay mSec>",
    "<Setup AMD Use Unlock Bit Algorithm>",
    "<Setup INTEL Supports Lock Bit>",
    "<Setup INTEL Automatically Unlock Blocks>",
    "<Setup Address Setup Time Bypass>",
    "<Setup CE Required Flag>",
    "<Setup OE Required Flag>",
    "<Setup WE Required Flag>",
    "<Setup ALE Required Flag>",
};

// Maps each tag that carries a value rather than a keyword word to its item; a tag found in
// neither table leaves the item None, and the lines under it are then ignored.
struct ValueTag {
  const char* pszTag;
  SetupItem item;
};

constexpr ValueTag kValueTags[] = {
    {"<Setup Signal>", SetupItem::Signal},
    {"<Setup Bank>", SetupItem::Bank},
    {"<Setup Static>", SetupItem::Static},
    {"<Setup DataFile>", SetupItem::DataFile},
    {"<Setup Prom Data Width>", SetupItem::PromDataWidth},
    {"<Setup Prom Max Data Width>", SetupItem::PromMaxDataWidth},
    {"<Setup Prom Data Bus Width>", SetupItem::PromDataBusWidth},
    {"<Setup Prom Base Address>", SetupItem::PromBaseAddress},
    {"<Setup Erase Retry Count>", SetupItem::EraseRetryCount},
    {"<Setup File Address Add Offset>", SetupItem::FileAddressAddOffset},
    {"<Setup File Address Subtract Offset>", SetupItem::FileAddressSubtractOffset},
    {"<Setup File Override Address>", SetupItem::FileOverrideAddress},
    {"<Setup Write Retry Count>", SetupItem::WriteRetryCount},
    {"<Setup Device File Name>", SetupItem::DeviceFileName},
    {"<Setup AMD IdCode Delay mSec>", SetupItem::AmdIdcodeDelayMs},
};

// Substring test, so numbered names such as "CE0" or "WE1" count as enable signals. These must
// carry an Active level when read.
bool IsEnableSignal(const std::string& strName) {
  return Contains(strName, "CE") || Contains(strName, "OE") || Contains(strName, "WE") || Contains(strName, "ALE");
}

// As atoi reads, but wide enough for every unsigned 32-bit value and beyond,
// saturating instead of overflowing.
std::int64_t ParseLeadingInt64(const std::string& strText) {
  // Skips the blanks isspace knows: space, tab, newline, vertical tab, form feed and carriage
  // return.
  std::size_t i = 0;
  while (i < strText.size() && (strText[i] == ' ' || (strText[i] >= '\t' && strText[i] <= '\r'))) ++i;
  bool bNegative = false;
  // One optional sign; a lone sign with no digits after it yields 0.
  if (i < strText.size() && (strText[i] == '+' || strText[i] == '-')) bNegative = strText[i++] == '-';
  std::int64_t n = 0;
  // Capping each step at 2^40 keeps n * 10 + 9 below 2^44, so no run of digits can overflow, yet
  // every value past 0xFFFFFFFF still reads as out of range.
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  // Stops at the first non-digit, so "300ms" gives 300 and "x5" gives 0.
  for (; i < strText.size() && strText[i] >= '0' && strText[i] <= '9'; ++i) n = std::min(kCap, n * 10 + (strText[i] - '0'));
  return bNegative ? -n : n;
}

}  // namespace

// ---- Shared routines ------------------------------------------------------------------

std::string CFlashSetupFile::SetupColumns(std::initializer_list<std::pair<std::string, std::size_t>> fields) {
  // Each field is padded with blanks to its width, and fields are joined by two blanks. Example:
  // {{"A3", 6}, {"U1", 18}} gives "A3" plus 4 blanks, then 2 blanks, then "U1" plus 16 blanks. A
  // field longer than its width is not cut, so later columns shift.
  std::string strLine;
  bool bFirst = true;
  for (const auto& [strText, nWidth] : fields) {
    if (!bFirst) strLine += "  ";
    strLine += strText;
    if (strText.size() < nWidth) strLine.append(nWidth - strText.size(), ' ');
    bFirst = false;
  }
  return strLine;
}

std::string CFlashSetupFile::TakeNextToken(std::string& strLine) {
  // Tabs become blanks first, so both separate tokens the same way.
  std::replace(strLine.begin(), strLine.end(), '\t', ' ');
  strLine = TrimLeft(strLine);
  const std::size_t nBlank = strLine.find(' ');
  std::string strToken;
  // Last token on the line: the whole remainder is taken, and the line is left empty. An empty or
  // blank line returns an empty token.
  if (nBlank == std::string::npos) {
    strToken.swap(strLine);
    return strToken;
  }
  strToken = strLine.substr(0, nBlank);
  // Example: "  U1   12 1 note" returns "U1" and leaves "12 1 note", ready for the next call.
  strLine = TrimLeft(std::string_view(strLine).substr(nBlank));
  return strToken;
}

// Upper-cases and drops one leading "0X". Example: "0x1fF" becomes "1FF". A bare "0" is kept as it
// is.
std::string CFlashSetupFile::StripHexPrefix(const std::string& strText) {
  std::string strUpper = AsciiUpper(strText);
  if (strUpper.size() > 1 && strUpper.compare(0, 2, "0X") == 0) strUpper.erase(0, 2);
  return strUpper;
}

// At most 8 hex digits, so the value fits 32 bits. An empty text passes here, and HexAddressToUInt
// reads it as 0.
int CFlashSetupFile::IsValidHexAddress(const std::string& strText, int bShowMessage) {
  const std::string strUpper = AsciiUpper(strText);
  const bool bValid = strUpper.size() <= 8 && strUpper.find_first_not_of("0123456789ABCDEF") == std::string::npos;
  if (!bValid && bShowMessage) AfxMessageBox(kMsgBadAddress, MB_ICONINFORMATION);
  return bValid ? 1 : 0;
}

std::uint32_t CFlashSetupFile::HexAddressToUInt(const std::string& strText) {
  std::uint32_t n = 0;
  for (char c : AsciiUpper(strText)) {
    const char* pszDigits = "0123456789ABCDEF";
    // The digit's place in "0123456789ABCDEF" is its value. A non-hex character makes the whole
    // result 0.
    const char* p = std::char_traits<char>::find(pszDigits, 16, c);
    if (!p) return 0;
    // Example: "1A" gives (1 << 4) | 10 = 26. Eight digits fill 32 bits exactly, so nothing is
    // shifted out.
    n = (n << 4) | static_cast<std::uint32_t>(p - pszDigits);
  }
  return n;
}

// Strictly greater: an end equal to its start is refused. Either text may carry a 0x prefix.
int CFlashSetupFile::IsEndAfterStart(const std::string& strStart, const std::string& strEnd) {
  const std::string strS = StripHexPrefix(strStart);
  const std::string strE = StripHexPrefix(strEnd);
  // A bad address shows its own message box here, because bShowMessage is 1.
  if (!IsValidHexAddress(strS, 1) || !IsValidHexAddress(strE, 1)) return 0;
  return HexAddressToUInt(strE) > HexAddressToUInt(strS) ? 1 : 0;
}

// Accepts the bare enable names, CE/OE/WE followed by a number, and A or D followed by a number.
// "CE3", "A7" and "D31" pass. "D32", "A07" and "AB" fail.
int CFlashSetupFile::IsFlashSignalName(const std::string& strName) {
  if (strName == "ALE" || strName == "CE" || strName == "OE" || strName == "WE") return 1;
  std::size_t nPrefix = 0;
  // The size checks require at least one character after the prefix, so a lone "A" or "D" is
  // refused.
  if (strName.size() > 2 && (strName.compare(0, 2, "CE") == 0 || strName.compare(0, 2, "OE") == 0 ||
                             strName.compare(0, 2, "WE") == 0))
    nPrefix = 2;
  else if (strName.size() > 1 && (strName[0] == 'A' || strName[0] == 'D'))
    nPrefix = 1;
  else
    return 0;
  const std::string strNumber = strName.substr(nPrefix);
  // 0 to 31, written without leading zeros.
  if (strNumber.size() > 2 || strNumber.find_first_not_of("0123456789") != std::string::npos) return 0;
  // A leading zero is refused, so each number has one spelling; "0" on its own is still allowed.
  if (strNumber.size() == 2 && strNumber[0] == '0') return 0;
  int n = 0;
  for (char c : strNumber) n = n * 10 + (c - '0');
  return n <= 31 ? 1 : 0;
}

// Returns the device whose m_strDeviceName matches exactly, letter case included; nullptr when
// none does. Null entries are skipped.
CScanObj* CFlashSetupFile::IsDutName(const std::string& strDut) const {
  for (CScanObj* pDevice : m_apDevices)
    if (pDevice && pDevice->m_strDeviceName == strDut) return pDevice;
  return nullptr;
}

// Exact match on the pin number text; the first match wins.
CScanPin* CFlashSetupFile::FindPin(CScanObj& device, const std::string& strPin) {
  for (CScanPin& pin : device.m_ppPins)
    if (pin.m_strNumber == strPin) return &pin;
  return nullptr;
}

int CFlashSetupFile::IsDutPinWithOutputCell(const std::string& strDut, const std::string& strPin) const {
  CScanObj* pDevice = IsDutName(strDut);
  const CScanPin* pPin = pDevice ? FindPin(*pDevice, strPin) : nullptr;
  // A negative cell number means the pin has no such cell.
  return pPin && pPin->m_nOutputCell >= 0 ? 1 : 0;
}

// The cell word is case sensitive: only "IN", "OUT" and "TRI" are accepted, each needing its
// input, output or control cell on that pin.
int CFlashSetupFile::IsDutPinCell(const std::string& strDut, const std::string& strPin,
                                  const std::string& strCell) const {
  CScanObj* pDevice = IsDutName(strDut);
  const CScanPin* pPin = pDevice ? FindPin(*pDevice, strPin) : nullptr;
  if (!pPin) return 0;
  if (strCell == "IN") return pPin->m_nInputCell >= 0 ? 1 : 0;
  if (strCell == "OUT") return pPin->m_nOutputCell >= 0 ? 1 : 0;
  if (strCell == "TRI") return pPin->m_nControlCell >= 0 ? 1 : 0;
  return 0;
}

// Refuses a signal row whose signal name is already in use, or whose device and pin already carry
// a signal. When bShowMessage is set, the clash is also shown in a message box. Returns 1 on a
// clash.
int CFlashSetupFile::IsSignalRowTaken(const CFlashSetupRecord& setup, const CScanFlashSetupInfo& row,
                                      int bShowMessage) {
  for (const auto& pOther : setup.m_listFlashSignals) {
    // An empty signal name is never a name clash, because bank and static rows are checked here
    // with no signal.
    if (!row.m_strSignal.empty() && pOther->m_strSignal == row.m_strSignal) {
      if (bShowMessage) AfxMessageBox("There is already an entry for Signal: " + row.m_strSignal, MB_ICONINFORMATION);
      return 1;
    }
    // Device is compared by m_strDevice, which ResolveRow fills, so rows must be resolved before
    // this check.
    if (pOther->m_strDevice != row.m_strDevice || pOther->m_strPin != row.m_strPin) continue;
    // A multiplexed bus carries an address and a data line on one pin.
    const bool bShared = setup.m_bAleRequired &&
                         ((IsAddressSignal(row.m_strSignal) && Contains(pOther->m_strSignal, "D")) ||
                          (IsAddressSignal(pOther->m_strSignal) && Contains(row.m_strSignal, "D")));
    // Example: with ALE required, A3 and D3 on the same pin pass, while A3 and A4 on that pin
    // still clash.
    if (bShared) continue;
    if (bShowMessage)
      AfxMessageBox("There is already a Signal entry for DUT:" + row.m_strDut + ", Pin:" + row.m_strPin + ".",
                    MB_ICONINFORMATION);
    return 1;
  }
  return 0;
}

// Any bank row on the same device and pin is a clash, whatever its cell.
int CFlashSetupFile::IsPinInBankRows(const CFlashSetupRecord& setup, const CScanFlashSetupInfo& row,
                                     int bShowMessage) {
  for (const auto& pOther : setup.m_listFlashBanks) {
    if (pOther->m_strDevice != row.m_strDevice || pOther->m_strPin != row.m_strPin) continue;
    if (bShowMessage)
      AfxMessageBox("There is already a Bank entry for DUT:" + row.m_strDut + ", Pin:" + row.m_strPin + ".",
                    MB_ICONINFORMATION);
    return 1;
  }
  return 0;
}

// Whole-pin check used for signal and bank rows: a pin held static in any cell can't also drive a
// signal or bank.
int CFlashSetupFile::IsPinInStaticRows(const CFlashSetupRecord& setup, const CScanFlashSetupInfo& row,
                                       int bShowMessage) {
  for (const auto& pOther : setup.m_listFlashStatics) {
    if (pOther->m_strDevice != row.m_strDevice || pOther->m_strPin != row.m_strPin) continue;
    if (bShowMessage)
      AfxMessageBox("There is already a Static entry for DUT:" + row.m_strDut + ", Pin:" + row.m_strPin + ".",
                    MB_ICONINFORMATION);
    return 1;
  }
  return 0;
}

// Static rows clash only on the same device, pin and cell. A pin can hold both an OUT and a TRI
// row.
int CFlashSetupFile::IsPinCellInStaticRows(const CFlashSetupRecord& setup, const CScanFlashSetupInfo& row,
                                           int bShowMessage) {
  for (const auto& pOther : setup.m_listFlashStatics) {
    if (pOther->m_strDevice != row.m_strDevice || pOther->m_strPin != row.m_strPin ||
        pOther->m_strCell != row.m_strCell)
      continue;
    if (bShowMessage)
      AfxMessageBox("There is already a Static entry for DUT:" + row.m_strDut + ", Pin:" + row.m_strPin +
                        ", Cell:" + row.m_strCell + ".",
                    MB_ICONINFORMATION);
    return 1;
  }
  return 0;
}

// ---- Reading ------------------------------------------------------------------------------

void CFlashSetupFile::AddError(const std::string& strPrefix, const std::string& strText) {
  // Errors are gathered, and loading goes on with the next line.
  m_astrSyntaxErrors.push_back(strPrefix + strText);
  ++m_nSyntaxErrors;
}

// m_strUnknownDuts is a comma-ended list such as "U7,U9,". A DUT already listed is not reported
// again, so a missing device gives one error per section rather than one per row.
void CFlashSetupFile::ReportUnknownDut(const std::string& strPrefix, const std::string& strDut) {
  std::size_t nStart = 0;
  while (nStart < m_strUnknownDuts.size()) {
    const std::size_t nComma = m_strUnknownDuts.find(',', nStart);
    // Every entry ends with a comma, so nComma is always found while nStart is inside the list.
    if (m_strUnknownDuts.compare(nStart, nComma - nStart, strDut) == 0) return;
    nStart = nComma + 1;
  }
  AddError(strPrefix, strDut);
  m_strUnknownDuts += strDut + ",";
  m_bUnknownDuts = 1;
}

// Copies from the device and pin onto the row. When the DUT or pin is not found, the row is left
// partly or wholly unfilled rather than failing. Callers check both beforehand.
void CFlashSetupFile::ResolveRow(CScanFlashSetupInfo& row) const {
  CScanObj* pDevice = IsDutName(row.m_strDut);
  if (!pDevice) return;
  // The row keeps the device's m_strDutName, which the duplicate checks compare, while lookups go
  // by m_strDeviceName.
  row.m_strDevice = pDevice->m_strDutName;
  row.m_pDevice = pDevice;
  const CScanPin* pPin = FindPin(*pDevice, row.m_strPin);
  if (!pPin) return;
  row.m_nInputCell = pPin->m_nInputCell;
  row.m_nOutputCell = pPin->m_nOutputCell;
  row.m_nControlCell = pPin->m_nControlCell;
  row.m_cSafeIn = pPin->m_chInputSafe;
  row.m_cSafeOut = pPin->m_chOutputSafe;
  row.m_cSafe3State = pPin->m_chControlSafe;
  row.m_nDisableValue = pPin->m_nDisval;
}

// Row layout: SIGNAL DUT PIN [1|0|-] NOTE. The signal name is upper-cased, and a bare CE, OE or WE
// becomes CE0, OE0 or WE0, so both spellings are one name.
void CFlashSetupFile::ParseSignalRow(const std::string& strLine) {
  static const char* const kDuplicate = "<signal> <Duplicate Signal,PinNum, or PinNum-cell> ";
  std::string strRest = strLine;
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  std::string strName = AsciiUpper(TakeNextToken(strRest));
  // Each early return drops the row; unique_ptr frees it.
  if (!IsFlashSignalName(strName)) return AddError("<signal> <invalid signal> ", strLine);
  if (strName == "CE" || strName == "OE" || strName == "WE") strName += "0";
  pRow->m_strSignal = strName;
  pRow->m_strDut = TakeNextToken(strRest);
  pRow->m_strPin = TakeNextToken(strRest);
  if (!IsDutName(pRow->m_strDut)) return ReportUnknownDut("<signal> <invalid DUT> ", pRow->m_strDut);
  if (!IsDutPinWithOutputCell(pRow->m_strDut, pRow->m_strPin))
    return AddError(m_pszSignalPinError, strLine);
  const std::string strActive = TakeNextToken(strRest);
  // Example: "A3 U1 12 1 strobe" takes Active "1" and note "strobe". "A3 U1 12 fast" has no level,
  // and the note is "fast".
  if (strActive == "1" || strActive == "0") {
    pRow->m_strActive = strActive;
  } else if (strActive != "-") {
    // Not an active level: the word starts the note. "-" is how an empty level
    // is written, so that a note starting with 1 or 0 stays a note.
    if (!strActive.empty()) strRest = strRest.empty() ? strActive : strActive + " " + strRest;
  }
  // An address or data line may have no level, but an enable signal must.
  if (pRow->m_strActive.empty() && IsEnableSignal(strName)) return AddError("<signal> <invalid Active> ", strLine);
  pRow->m_strNote = strRest;
  ResolveRow(*pRow);
  // Signal rows always drive the pin's output cell.
  pRow->m_strCell = "OUT";
  pRow->m_nCellKind = 2;
  // The row checks are silent here; the parse error below reports the clash instead.
  if (IsSignalRowTaken(m_setup, *pRow, 0) || IsPinInBankRows(m_setup, *pRow, 0) ||
      IsPinInStaticRows(m_setup, *pRow, 0))
    return AddError(kDuplicate, strLine);
  m_setup.m_listFlashSignals.push_back(std::move(pRow));
}

// Row layout: DUT PIN [IN|OUT|TRI] START END VALUE NOTE. The optional cell word is read and
// dropped, since a bank row always uses OUT.
void CFlashSetupFile::ParseBankRow(const std::string& strLine) {
  std::string strRest = strLine;
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  pRow->m_strDut = TakeNextToken(strRest);
  pRow->m_strPin = TakeNextToken(strRest);
  if (!IsDutName(pRow->m_strDut)) return ReportUnknownDut("<bank> <invalid DUT> ", pRow->m_strDut);
  if (!IsDutPinWithOutputCell(pRow->m_strDut, pRow->m_strPin))
    return AddError("<bank> <invalid DUT, PinNum, or no OUTPUT cell> ", strLine);
  std::string strWord = TakeNextToken(strRest);
  if (strWord == "IN" || strWord == "OUT" || strWord == "TRI") strWord = TakeNextToken(strRest);
  const std::string strStart = StripHexPrefix(strWord);
  // Example: "U1 12 0x1000 1FFF 1" stores start "1000", end "1FFF" and value "1". A missing end is
  // read as 0, so it fails the end-after-start test.
  if (!IsValidHexAddress(strStart, 0)) return AddError("<bank> <invalid Start Address> ", strLine);
  const std::string strEnd = StripHexPrefix(TakeNextToken(strRest));
  if (!IsValidHexAddress(strEnd, 0)) return AddError("<bank> <invalid End Address> ", strLine);
  if (!IsEndAfterStart(strStart, strEnd))
    return AddError("<bank> <invalid Addresses, End must come after start> ", strLine);
  const std::string strValue = TakeNextToken(strRest);
  if (strValue != "1" && strValue != "0") return AddError("<bank> <invalid Value> ", strLine);
  pRow->m_strStartAddress = strStart;
  pRow->m_strEndAddress = strEnd;
  pRow->m_strValue = strValue;
  // Whatever follows the value, blanks inside included, is the note.
  pRow->m_strNote = strRest;
  ResolveRow(*pRow);
  pRow->m_strCell = "OUT";
  pRow->m_nCellKind = 2;
  if (IsSignalRowTaken(m_setup, *pRow, 0) || IsPinInBankRows(m_setup, *pRow, 0) ||
      IsPinInStaticRows(m_setup, *pRow, 0))
    return AddError("<bank> <Duplicate Signal,PinNum, or PinNum-cell> ", strLine);
  m_setup.m_listFlashBanks.push_back(std::move(pRow));
}

// Row layout: DUT PIN CELL VALUE NOTE. The cell must be IN, OUT or TRI and exist on that pin.
void CFlashSetupFile::ParseStaticRow(const std::string& strLine) {
  std::string strRest = strLine;
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  pRow->m_strDut = TakeNextToken(strRest);
  pRow->m_strPin = TakeNextToken(strRest);
  pRow->m_strCell = TakeNextToken(strRest);
  if (!IsDutName(pRow->m_strDut)) return ReportUnknownDut("<static> <invalid DUT> ", pRow->m_strDut);
  if (!IsDutPinCell(pRow->m_strDut, pRow->m_strPin, pRow->m_strCell))
    return AddError("<static> <invalid DUT, PinNum, Cell, or no OUTPUT cell> ", strLine);
  const std::string strValue = TakeNextToken(strRest);
  if (strValue != "1" && strValue != "0") return AddError("<static> <invalid Value> ", strLine);
  pRow->m_strValue = strValue;
  pRow->m_strNote = strRest;
  ResolveRow(*pRow);
  // Cell kind code: 1 for IN, 2 for OUT, 4 for TRI, the only other word IsDutPinCell accepts.
  pRow->m_nCellKind = pRow->m_strCell == "IN" ? 1 : pRow->m_strCell == "OUT" ? 2 : 4;
  if (IsSignalRowTaken(m_setup, *pRow, 0) || IsPinInBankRows(m_setup, *pRow, 0) ||
      IsPinCellInStaticRows(m_setup, *pRow, 0))
    return AddError("<static> <Duplicate Signal,PinNum, or PinNum-cell> ", strLine);
  m_setup.m_listFlashStatics.push_back(std::move(pRow));
}

// Handles one value line for a value item. Bad numbers fall back to a default and log an error,
// except the AMD delay, which keeps its earlier value.
void CFlashSetupFile::ReadValueLine(SetupItem item, const std::string& strLine) {
  CFlashSetupRecord& s = m_setup;
  // Only 8, 16 and 32 are bus widths; anything else logs an error and sets 8.
  auto width = [&](int& nField, const char* pszPrefix) {
    const int n = ParseLeadingInt(strLine);
    if (n == 8 || n == 16 || n == 32) {
      nField = n;
    } else {
      AddError(pszPrefix, strLine);
      nField = 8;
    }
  };
  // A count outside 0 to 255 would reach the algorithms as a loop bound.
  auto retries = [&](int& nField, const char* pszPrefix) {
    // Read as 64 bits, so "4294967296" or "-1" is refused instead of wrapping into range.
    const std::int64_t n = ParseLeadingInt64(strLine);
    if (n >= 0 && n <= 255) {
      nField = static_cast<int>(n);
    } else {
      AddError(pszPrefix, strLine);
      nField = 3;
    }
  };
  auto address = [&](std::uint32_t& nField, const char* pszPrefix) {
    // Only the first token counts, so a note after the address is ignored. A bad token logs an
    // error and leaves the field 0.
    std::string strRest = strLine;
    const std::string strText = StripHexPrefix(TakeNextToken(strRest));
    if (IsValidHexAddress(strText, 0)) {
      nField = HexAddressToUInt(strText);
    } else {
      nField = 0;
      AddError(pszPrefix, strLine);
    }
  };
  switch (item) {
    case SetupItem::Signal: return ParseSignalRow(strLine);
    case SetupItem::Bank: return ParseBankRow(strLine);
    case SetupItem::Static: return ParseStaticRow(strLine);
    // Paths take the whole trimmed line, blanks included. With several lines under one tag, the
    // last one wins.
    case SetupItem::DataFile: s.m_strFlashDataFile = strLine; return;
    case SetupItem::DeviceFileName: s.m_strFlashDeviceFile = strLine; return;
    case SetupItem::PromDataWidth:
      return width(s.m_nPromDataWidth, "<Prom Data Width> <invalid bus width, set to default of 8> ");
    case SetupItem::PromMaxDataWidth:
      return width(s.m_nPromMaxDataWidth, "<Prom Max Data Width> <invalid bus width, set to default of 8> ");
    case SetupItem::PromDataBusWidth:
      return width(s.m_nPromDataBusWidth, "<Prom Data Bus Width> <invalid bus width, set to default of 8> ");
    case SetupItem::EraseRetryCount:
      return retries(s.m_nEraseRetryCount, "<Erase Retry Count> <Must be number from 0 to 255> ");
    case SetupItem::WriteRetryCount:
      return retries(s.m_nWriteRetryCount, "<Write Retry Count> <Must be number from 0 to 255> ");
    case SetupItem::PromBaseAddress:
      return address(s.m_nPromBaseAddress, "<Prom Base Address address> <invalid addresses/range> ");
    case SetupItem::FileAddressAddOffset:
      return address(s.m_nFileAddressAddOffset, "<File Address Add Offset> <invalid addresses/range> ");
    case SetupItem::FileAddressSubtractOffset:
      return address(s.m_nFileAddressSubtractOffset, "<File Address Subtract Offset> <invalid addresses/range> ");
    case SetupItem::FileOverrideAddress:
      return address(s.m_nFileOverrideAddress, "<Override Address> <invalid addresses/range> ");
    case SetupItem::AmdIdcodeDelayMs: {
      const std::int64_t n = ParseLeadingInt64(strLine);
      // Any 32-bit unsigned value is allowed. Out of range, the field keeps what SetLoadDefaults
      // or an earlier line gave it.
      if (n >= 0 && n <= 0xFFFFFFFFll)
        s.m_nAmdIdcodeDelayMs = static_cast<std::uint32_t>(n);
      else
        AddError("<Amd Idcode Delay mSec> <Amd Idcode delay must be between 0 and 4,294,967,295.> ", strLine);
      return;
    }
    // Lines under an unknown tag, or before any tag, are ignored.
    case SetupItem::None:
    case SetupItem::Keyword: return;
  }
}

// Returns 0 after a message box when the file can't be opened, is blank or is too large. Otherwise
// it returns 1, even when syntax errors were collected. The record is reset to load defaults
// first, so options missing from the file take those values.
int CFlashSetupFile::LoadFlashSetupFile(const std::string& strPath) {
  CLineReader file;
  // kMaxFileBytes bounds how much is read.
  if (const FileReadResult opened = OpenNonBlank(file, strPath, kMaxFileBytes); opened != FileReadResult::Read) {
    AfxMessageBox(WithReadReason("There was an error opening Flash Setup File: " + strPath +
                                     ".\nContact vendor for help",
                                 opened),
                  MB_ICONINFORMATION);
    return 0;
  }
  m_setup.SetLoadDefaults();
  SetupItem item = SetupItem::None;
  const Keyword* pKeyword = nullptr;
  std::string strLine;
  // Lines are taken whole: a long path or note must not spill into the next item.
  while (file.ReadLine(strLine) != CLineReader::Status::End) {
    // Control characters at either end are stripped too, so a stray carriage return or form feed
    // can't spoil a word compare.
    strLine = Trim(strLine);
    while (!strLine.empty() && static_cast<unsigned char>(strLine.back()) <= ' ') strLine.pop_back();
    while (!strLine.empty() && static_cast<unsigned char>(strLine.front()) <= ' ') strLine.erase(0, 1);
    if (strLine.empty()) continue;
    // Tabs inside the line become blanks, so tags and tokens match however the file was indented.
    std::replace(strLine.begin(), strLine.end(), '\t', ' ');

    const char* pszTag = nullptr;
    // Each tag ends in '>', so no tag is the start of a longer one: "<Setup Use File Address>" is
    // not found in "<Setup Use File Address Add Offset>".
    for (const char* pszCandidate : kTagOrder)
      if (Contains(strLine, pszCandidate)) {
        pszTag = pszCandidate;
        break;
      }
    // The tag line carries no value; its values are on the lines that follow. The tag check comes
    // before the comment check, so a tag inside a "//" line still switches the item.
    if (pszTag) {
      const std::string strTag = pszTag;
      pKeyword = FindKeyword(strTag);
      item = pKeyword ? SetupItem::Keyword : SetupItem::None;
      for (const ValueTag& v : kValueTags)
        if (strTag == v.pszTag) item = v.item;
      // Each row section starts a fresh unknown-DUT list, so a missing device is reported once per
      // section.
      if (item == SetupItem::Signal || item == SetupItem::Bank || item == SetupItem::Static) {
        m_strUnknownDuts.clear();
        m_bUnknownDuts = 0;
      }
      continue;
    }
    // Hint lines such as "// AUTO_BYPASS or NO_AUTO_BYPASS" and the column heads of the row
    // sections are skipped here.
    if (strLine.size() >= 2 && strLine.compare(0, 2, "//") == 0) continue;

    // Each non-comment line under a keyword tag sets the field again, so the last one wins.
    if (item == SetupItem::Keyword && pKeyword) {
      const std::string strWord = AsciiUpper(strLine);
      int bSet;
      // The two verify options default to on: any word but the exact clear word sets them. For the
      // others only the exact set word does. Example: "junk" under Skip Verify gives 1, and under
      // Turbo Program gives 0.
      if (pKeyword->pField == &CFlashSetupRecord::m_bSkipVerify ||
          pKeyword->pField == &CFlashSetupRecord::m_bSkipVerifyErrors)
        bSet = strWord != pKeyword->pszClear;
      else
        bSet = strWord == pKeyword->pszSet;
      m_setup.*(pKeyword->pField) = bSet ? 1 : 0;
      // Setting one address mode clears the other three.
      int CFlashSetupRecord::*const apModes[] = {
          &CFlashSetupRecord::m_bUseFileAddress, &CFlashSetupRecord::m_bUseFileAddressAddOffset,
          &CFlashSetupRecord::m_bUseFileAddressSubOffset, &CFlashSetupRecord::m_bIgnoreFileAddress};
      // Example: reading USE_FILE_ADDRESS_ADD_OFFSET clears the plain, subtract and ignore modes.
      // A clear word leaves the other three as they are.
      if (bSet && std::find(std::begin(apModes), std::end(apModes), pKeyword->pField) != std::end(apModes))
        for (auto pMode : apModes)
          if (pMode != pKeyword->pField) m_setup.*pMode = 0;
      continue;
    }
    ReadValueLine(item, strLine);
  }
  return 1;
}

// ---- Writing ------------------------------------------------------------------------------

std::string CFlashSetupFile::SetupFileText(const CFlashSetupRecord& s) {
  // Builds the whole file text with CRLF line ends. The order of sections is fixed, and
  // LoadFlashSetupFile accepts any order.
  std::string strText;
  auto line = [&strText](const std::string& strLine) { strText += strLine + "\r\n"; };
  // Writes a tag, a "// set or clear" hint, the word for the field's value, and a blank line. A
  // tag missing from kKeywords writes nothing.
  auto keyword = [&](const char* pszTag) {
    for (const Keyword& k : kKeywords) {
      if (std::string(pszTag) != k.pszTag) continue;
      line(k.pszTag);
      // For Skip Erase, the hint reads "// ERASE_BEFORE_PROGRAM or SKIP_ERASE", with the clear
      // word first.
      line(std::string("// ") + (k.bClearFirstInComment ? k.pszClear : k.pszSet) + " or " +
           (k.bClearFirstInComment ? k.pszSet : k.pszClear));
      line(s.*(k.pField) ? k.pszSet : k.pszClear);
      line("");
    }
  };
  auto number = [&](const char* pszTag, long long n) {
    line(pszTag);
    line(std::to_string(n));
    line("");
  };
  auto address = [&](const char* pszTag, std::uint32_t n) {
    line(pszTag);
    // LowerHex's output is read back by StripHexPrefix and AsciiUpper, so case and any 0x prefix
    // do not matter on reading.
    line(LowerHex(n));
    line("");
  };
  // Empty fields are written as a placeholder so that the columns after them
  // stay in place when the file is read back.
  auto orDash = [](const std::string& str) { return str.empty() ? std::string("-") : str; };
  // An empty bank address is written as 0.
  auto orZero = [](const std::string& str) { return str.empty() ? std::string("0") : str; };

  // The first line is kHeader followed by CurrentAsctimeLine.
  line(kHeader + CurrentAsctimeLine());
  line("");
  line("");
  line("<Setup DataFile>");
  // An empty data path writes no line, and the reader then keeps its load default.
  if (!s.m_strFlashDataFile.empty()) line(s.m_strFlashDataFile);
  line("");
  number("<Setup Prom Data Width>", s.m_nPromDataWidth);
  number("<Setup Prom Max Data Width>", s.m_nPromMaxDataWidth);
  number("<Setup Prom Data Bus Width>", s.m_nPromDataBusWidth);
  address("<Setup Prom Base Address>", s.m_nPromBaseAddress);
  keyword("<Setup Auto Extest Required Devices>");
  keyword("<Setup Auto Bypass Unused Devices>");
  keyword("<Setup Turbo Program Option>");
  keyword("<Setup Skip Erase Option>");
  keyword("<Setup Verbose Erase Option>");
  number("<Setup Erase Retry Count>", s.m_nEraseRetryCount);
  keyword("<Setup Use File Address>");
  keyword("<Setup Use File Address Add Offset>");
  address("<Setup File Address Add Offset>", s.m_nFileAddressAddOffset);
  keyword("<Setup Use File Address Sub Offset>");
  address("<Setup File Address Subtract Offset>", s.m_nFileAddressSubtractOffset);
  keyword("<Setup Ignore File Address>");
  address("<Setup File Override Address>", s.m_nFileOverrideAddress);
  keyword("<Setup Verbose Write Option>");
  number("<Setup Write Retry Count>", s.m_nWriteRetryCount);
  keyword("<Setup Verbose Info Option>");
  keyword("<Setup Skip Verify Option>");
  // Skip Verify Errors is written only when verify is on; otherwise a reload leaves that field at
  // its load default.
  if (!s.m_bSkipVerify) keyword("<Setup Skip Verify Errors Option>");
  keyword("<Setup CE Required Flag>");
  keyword("<Setup OE Required Flag>");
  keyword("<Setup WE Required Flag>");
  keyword("<Setup ALE Required Flag>");

  line("<Setup Signal>");
  // The columns below are what Parse*Row reads back, token by token.
  line(SetupColumns({{"//Signal", 8}, {"DUT", 18}, {"Pin", 4}, {"Active", 6}, {"Note", 0}}));
  line(SetupColumns({{"//------", 8}, {"------------", 18}, {"----", 4}, {"------", 6}, {"------", 0}}));
  // The row's 2-blank indent plus a width of 6 fills the same 8 columns as "//Signal" in the head
  // above.
  for (const auto& pRow : s.m_listFlashSignals)
    line("  " + SetupColumns({{pRow->m_strSignal, 6},
                         {pRow->m_strDut, 18},
                         {pRow->m_strPin, 4},
                         {orDash(pRow->m_strActive), 6},
                         {pRow->m_strNote, 0}}));
  line("");
  line("<Setup Bank>");
  line(SetupColumns({{"//DUT", 18}, {"Pin", 4}, {"Start Addr", 10}, {"End Addr", 10}, {"Value", 6}, {"Note", 0}}));
  line(SetupColumns({{"//----------------", 18}, {"----", 4}, {"----------", 10}, {"----------", 10}, {"------", 6},
                {"------", 0}}));
  // The 2-blank indent plus 16 lines the DUT up under the 18-wide "//DUT" head. The cell word is
  // not written, and the reader treats it as optional.
  for (const auto& pRow : s.m_listFlashBanks)
    line("  " + SetupColumns({{pRow->m_strDut, 16},
                         {pRow->m_strPin, 4},
                         {orZero(pRow->m_strStartAddress), 10},
                         {orZero(pRow->m_strEndAddress), 10},
                         {pRow->m_strValue, 6},
                         {pRow->m_strNote, 0}}));
  line("");
  line("<Setup Static>");
  line(SetupColumns({{"//DUT", 18}, {"Pin", 4}, {"Cell", 4}, {"Value", 6}, {"Note", 0}}));
  line(SetupColumns({{"//----------------", 18}, {"----", 4}, {"----", 4}, {"------", 6}, {"------", 0}}));
  // Rows are written in list order, so a pin with OUT and TRI rows comes back in the same order.
  for (const auto& pRow : s.m_listFlashStatics)
    line("  " + SetupColumns({{pRow->m_strDut, 16},
                         {pRow->m_strPin, 4},
                         {pRow->m_strCell, 4},
                         {pRow->m_strValue, 6},
                         {pRow->m_strNote, 0}}));
  line("");

  keyword("<Setup Reset Jtag Chain Before Programming>");
  keyword("<Setup Use Embedded CFI Info>");
  keyword("<Setup Force Specified Table Lookup>");
  line("<Setup Device File Name>");
  // Written even when empty, leaving a blank line under the tag.
  line(s.m_strFlashDeviceFile);
  line("");
  keyword("<Setup AMD IdCode Delay Flag>");
  number("<Setup AMD IdCode Delay mSec>", s.m_nAmdIdcodeDelayMs);
  keyword("<Setup AMD Use Unlock Bit Algorithm>");
  keyword("<Setup INTEL Supports Lock Bit>");
  keyword("<Setup INTEL Automatically Unlock Blocks>");
  keyword("<Setup Address Setup Time Bypass>");
  return strText;
}

// The text is built in full, then written. A failure is reported when Close fails, with the
// writer's reason added to the message. Returns 1 on success, 0 after a message box.
int CFlashSetupFile::WriteFlashSetupFile(const std::string& strPath) const {
  CTextWriter writer(strPath);
  writer.Write(SetupFileText(m_setup));
  if (!writer.Close()) {
    AfxMessageBox(WithWriteReason("There was an error opening Flash Setup File: " + strPath +
                                      ".\nMake sure file exists.",
                                  writer.Result()),
                  MB_ICONINFORMATION);
    return 0;
  }
  return 1;
}

}  // namespace tavrin
