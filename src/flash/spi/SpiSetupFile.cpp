/*
 * Reads and writes the SPI setup text file. In it, a tag line selects an item, and each later
 * non-comment line up to the next tag is parsed as that item's value or row. LoadSpiSetupFile
 * resets the record to its load defaults, then sends each line to the keyword table, the hex
 * address fields, the signal or static row parsers, or ParseSpiDeviceInfoLine. Rows are checked
 * against the chain devices' pins and refused as duplicates. The part's line is checked column by
 * column and handed to MatchDevice, which picks a device list entry or, after asking, adds one,
 * reporting the choice through m_chooseDevice. SetupFileText writes the record back through the
 * same keyword and column tables, so reader and writer share one layout.
 */
#include "flash/spi/SpiSetupFile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "flash/setup/FlashSetupFile.h"
#include "flash/spi/DlgFlashSpiAddDevice.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiSetupPage.h"
#include "platform/DateLine.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

using Info = CScanFlashSpiInfo;
using Rec = CSpiFlashSetupRecord;

// Which item the lines after the latest tag belong to. It is None until the first tag, so lines
// before any tag are dropped.
enum class SpiSetupItem {
  None,
  DataFile,
  DeviceInfo,
  AddOffset,
  SubOffset,
  OverrideAddress,
  Signal,
  Static,
  Keyword,
};

// One on/off option: its tag, the comment line written under it, the record field it drives
// (stored as 1 or 0), and the two words the writer chooses between.
struct SpiKeyword {
  const char* pszTag;
  const char* pszComment;
  int Rec::*pField;
  const char* pszSet;    // the word of a set field
  const char* pszClear;  // the word of a clear field
  bool bClearUnlessClearWord;  // anything but the clear word sets the field
  bool bAddressMode;           // setting it clears the other three modes
};

// Both reader and writer use these entries, so the words here are what the reader accepts and what
// the writer emits. The four entries with bAddressMode set exclude one another.
constexpr SpiKeyword kSpiKeywords[] = {
    {"<SPI Setup Auto Extest Required Devices>", "// AUTO_EXTEST or NO_AUTO_EXTEST", &Rec::m_bSpiAutoExtest,
     "AUTO_EXTEST", "NO_AUTO_EXTEST", false, false},
    {"<SPI Setup Auto Bypass Unused Devices>", "// AUTO_BYPASS or NO_AUTO_BYPASS", &Rec::m_bSpiAutoBypass,
     "AUTO_BYPASS", "NO_AUTO_BYPASS", false, false},
    {"<SPI Setup Skip Erase Option>", "// ERASE_BEFORE_PROGRAM or SKIP_ERASE", &Rec::m_bSpiSkipErase, "SKIP_ERASE",
     "ERASE_BEFORE_PROGRAM", false, false},
    {"<SPI Setup Verbose Erase Option>", "// DO_ERASE_VERBOSE_MSG or SKIP_ERASE_VERBOSE_MSG",
     &Rec::m_bSpiVerboseErase, "DO_ERASE_VERBOSE_MSG", "SKIP_ERASE_VERBOSE_MSG", false, false},
    {"<SPI Setup Use File Address>", "// USE_FILE_ADDRESS or SKIP_USE_FILE_ADDRESS", &Rec::m_bSpiUseFileAddress,
     "USE_FILE_ADDRESS", "SKIP_USE_FILE_ADDRESS", false, true},
    {"<SPI Setup Use File Address Add Offset>",
     "// USE_FILE_ADDRESS_ADD_OFFSET or SKIP_USE_FILE_ADDRESS_ADD_OFFSET", &Rec::m_bSpiFileAddressAddOffset,
     "USE_FILE_ADDRESS_ADD_OFFSET", "SKIP_USE_FILE_ADDRESS_ADD_OFFSET", false, true},
    {"<SPI Setup Use File Address Sub Offset>",
     "// USE_FILE_ADDRESS_SUBTRACT_OFFSET or SKIP_USE_FILE_ADDRESS_SUBTRACT_OFFSET",
     &Rec::m_bSpiFileAddressSubOffset, "USE_FILE_ADDRESS_SUBTRACT_OFFSET", "SKIP_USE_FILE_ADDRESS_SUBTRACT_OFFSET",
     false, true},
    {"<SPI Setup Ignore File Address>", "// IGNORE_FILE_ADDRESS or SKIP_IGNORE_FILE_ADDRESS",
     &Rec::m_bSpiIgnoreFileAddress, "IGNORE_FILE_ADDRESS", "SKIP_IGNORE_FILE_ADDRESS", false, true},
    {"<SPI Setup Verbose Write Option>", "// DO_WRITE_VERBOSE_MSG or SKIP_WRITE_VERBOSE_MSG",
     &Rec::m_bSpiVerboseWrite, "DO_WRITE_VERBOSE_MSG", "SKIP_WRITE_VERBOSE_MSG", false, false},
    {"<SPI Setup Verbose Info Option>", "// DO_INFO_VERBOSE_MSG or SKIP_INFO_VERBOSE_MSG", &Rec::m_bSpiVerboseInfo,
     "DO_INFO_VERBOSE_MSG", "SKIP_INFO_VERBOSE_MSG", false, false},
    {"<SPI Setup Auto Clear Protection Bits Option>",
     "// DO_AUTO_CLEAR_PROTECTION_BITS or NO_AUTO_CLEAR_PROTECTION_BITS", &Rec::m_bSpiAutoClearProtection,
     "DO_AUTO_CLEAR_PROTECTION_BITS", "NO_AUTO_CLEAR_PROTECTION_BITS", false, false},
    {"<SPI Setup Erase Entire Device Option>", "// DO_ERASE_ENTIRE_DEVICE or NO_ERASE_ENTIRE_DEVICE",
     &Rec::m_bSpiEraseEntireDevice, "DO_ERASE_ENTIRE_DEVICE", "NO_ERASE_ENTIRE_DEVICE", false, false},
    {"<SPI Setup Skip Verify Option>", "// SKIP_VERIFY or DO_VERIFY", &Rec::m_bSpiSkipVerify, "SKIP_VERIFY",
     "DO_VERIFY", true, false},
    {"<SPI Setup Skip Verify Errors Option>", "// SKIP_VERIFY_ERRORS or DO_VERIFY_ERRORS",
     &Rec::m_bSpiSkipVerifyErrors, "SKIP_VERIFY_ERRORS", "DO_VERIFY_ERRORS", true, false},
};

// Tags whose values are not an on/off word; each has its own SpiSetupItem.
constexpr const char* kTagSignal = "<SPI Setup Signal>";
constexpr const char* kTagStatic = "<SPI Setup Static>";
constexpr const char* kTagDataFile = "<SPI Setup DataFile>";
constexpr const char* kTagDeviceInfo = "<SPI Setup Device Info>";
constexpr const char* kTagAddOffset = "<SPI Setup File Address Add Offset>";
constexpr const char* kTagSubOffset = "<SPI Setup File Address Subtract Offset>";
constexpr const char* kTagOverride = "<SPI Setup File Override Address>";

// The tags in the order a line is searched for them; the first found wins.
constexpr const char* kSpiTagOrder[] = {
    kTagSignal,
    kTagStatic,
    kTagDataFile,
    kTagDeviceInfo,
    "<SPI Setup Skip Erase Option>",
    "<SPI Setup Use File Address>",
    "<SPI Setup Use File Address Add Offset>",
    "<SPI Setup Use File Address Sub Offset>",
    "<SPI Setup Ignore File Address>",
    kTagAddOffset,
    kTagSubOffset,
    kTagOverride,
    "<SPI Setup Skip Verify Option>",
    "<SPI Setup Skip Verify Errors Option>",
    "<SPI Setup Verbose Erase Option>",
    "<SPI Setup Verbose Write Option>",
    "<SPI Setup Verbose Info Option>",
    "<SPI Setup Auto Clear Protection Bits Option>",
    "<SPI Setup Erase Entire Device Option>",
    "<SPI Setup Auto Extest Required Devices>",
    "<SPI Setup Auto Bypass Unused Devices>",
};

// Column headings written above the part's line; the reader skips them as comments.
constexpr const char* kDeviceComments[] = {
    "// Mfr Device MfrID ID2 ID3 DeviceSize(Bits) PageSize(Bytes) DataFlash WriteEnable ",
    "// WriteDisable PageProgram ReadData ProtectionBitMask BulkErase ReadStatus WriteStatus",
    "// ReadID PageErase ReadConfig WriteConfig DeepPowerDown PowerRelease FastRead",
    "// EnableWriteStatusReg BlockErase BlockSize SectorErase SectorSize",
    "// EraseTimeoutSecs WriteTimeoutSecs",
};

// The columns of the part's line after the two names, in file order.
enum class SpiForm { Hex, Decimal };
// One numeric column of the part's line: the field it fills, and whether it is read and written as
// a hex byte or a decimal number.
struct SpiColumn {
  std::uint32_t Info::*pField;
  SpiForm form;
};
// Order matters twice. It is the column order for both DeviceInfoLine and the reader, and the
// reader's checks rely on it: the page size check reads m_nDeviceSizeBits, and the block and
// sector size checks read their erase opcodes, all stored by earlier columns. The null entry marks
// the DataFlash column.
constexpr SpiColumn kSpiColumns[] = {
    {&Info::m_nMfrId, SpiForm::Hex},
    {&Info::m_nId2, SpiForm::Hex},
    {&Info::m_nId3, SpiForm::Hex},
    {&Info::m_nDeviceSizeBits, SpiForm::Decimal},
    {&Info::m_nPageSize, SpiForm::Decimal},
    {nullptr, SpiForm::Decimal},  // m_bDataFlash, a signed field of its own
    {&Info::m_nCmdWriteEnable, SpiForm::Hex},
    {&Info::m_nCmdWriteDisable, SpiForm::Hex},
    {&Info::m_nCmdPageProgram, SpiForm::Hex},
    {&Info::m_nCmdReadData, SpiForm::Hex},
    {&Info::m_nProtectionBitMask, SpiForm::Hex},
    {&Info::m_nCmdBulkErase, SpiForm::Hex},
    {&Info::m_nCmdReadStatus, SpiForm::Hex},
    {&Info::m_nCmdWriteStatus, SpiForm::Hex},
    {&Info::m_nCmdReadId, SpiForm::Hex},
    {&Info::m_nCmdPageErase, SpiForm::Hex},
    {&Info::m_nCmdReadConfig, SpiForm::Hex},
    {&Info::m_nCmdWriteConfig, SpiForm::Hex},
    {&Info::m_nCmdDeepPowerDown, SpiForm::Hex},
    {&Info::m_nCmdPowerRelease, SpiForm::Hex},
    {&Info::m_nCmdFastRead, SpiForm::Hex},
    {&Info::m_nCmdEnableWriteStatusReg, SpiForm::Hex},
    {&Info::m_nCmdBlockErase, SpiForm::Hex},
    {&Info::m_nBlockSize, SpiForm::Decimal},
    {&Info::m_nCmdSectorErase, SpiForm::Hex},
    {&Info::m_nSectorSize, SpiForm::Decimal},
    {&Info::m_nEraseTimeoutSecs, SpiForm::Decimal},
    {&Info::m_nWriteTimeoutSecs, SpiForm::Decimal},
};

// The leading decimal digits; false when the word does not start with one or
// the value does not fit 32 bits, which no size or time-out needs.
bool ReadNumber(const std::string& strWord, std::uint32_t& nValue) {
  // Example: "4096" gives 4096; "256B" gives 256, as the loop stops at the first non-digit; "x12"
  // and "" fail at once.
  if (strWord.empty() || strWord[0] < '0' || strWord[0] > '9') return false;
  std::uint64_t n = 0;
  for (char c : strWord) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after every digit, so the 64-bit sum never grows more than one step past 2^32-1;
    // "4294967296" fails here.
    if (n > UINT32_MAX) return false;
  }
  nValue = static_cast<std::uint32_t>(n);
  return true;
}

// The setup files' table layout.
constexpr auto Columns = &CFlashSetupFile::SetupColumns;

// Inclusive bounds taken from the part type, used for both the erase and the write time-out.
bool IsTimeout(std::uint32_t n) { return n >= Info::kMinTimeoutSecs && n <= Info::kMaxTimeoutSecs; }

// A name the user saved may come back with "~" appended by an earlier load
// that added it as a new part.
bool IsTildeVariant(const std::string& strEntry, const std::string& strName) {
  // The entry must be strictly longer, so the exact name itself is not a variant. Example:
  // "AB12~~" against "ab12" passes, while "AB12X" fails at the last check.
  if (strEntry.size() <= strName.size()) return false;
  if (AsciiUpper(strEntry.substr(0, strName.size())) != AsciiUpper(strName)) return false;
  return strEntry.find_first_not_of('~', strName.size()) == std::string::npos;
}

}  // namespace

// ---- Words and checks -------------------------------------------------------------------

std::string CSpiSetupFile::NextSetupWord(std::string& strLine) { return CFlashSetupFile::TakeNextToken(strLine); }

// Used for the opcode and mask columns. The caller upper-cases the word first, which is why only
// upper-case digits are accepted: "0X9F" passes, while "100" fails as three digits.
bool CSpiSetupFile::IsHexByte(const std::string& strWord) {
  const std::string strDigits = CSpiSetupPage::StripHexPrefix(strWord);
  return strDigits.size() <= 2 && strDigits.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

bool CSpiSetupFile::IsDeviceSizePowerOfTwo(std::uint32_t nValue) {
  // n & (n-1) clears the lowest set bit, so it is 0 only for a power of two: 32 & 31 is 0, while
  // 48 & 47 is 32. The lower bound also keeps 0 out.
  return nValue >= 16 && (nValue & (nValue - 1)) == 0;
}

bool CSpiSetupFile::SameNames(const Info& a, const Info& b) {
  return AsciiUpper(a.m_strMfr) == AsciiUpper(b.m_strMfr) && AsciiUpper(a.m_strDevice) == AsciiUpper(b.m_strDevice);
}

bool CSpiSetupFile::SameNumbers(const Info& a, const Info& b) {
  // Covers every column with a field plus the DataFlash flag, which has no member pointer in the
  // table; names are not compared here.
  for (const SpiColumn& column : kSpiColumns)
    if (column.pField && a.*(column.pField) != b.*(column.pField)) return false;
  return a.m_bDataFlash == b.m_bDataFlash;
}

bool CSpiSetupFile::FindSignalPin(const std::string& strDut, const std::string& strPin, const std::string& strSignal,
                                  int& nKind) const {
  // Every chain device with the DUT name is searched, not only the first, and so is every pin with
  // the number.
  for (const CScanObj* pDevice : m_apChainDevices) {
    if (pDevice->m_strDeviceName != strDut) continue;
    for (const CScanPin& pin : pDevice->m_ppPins) {
      if (pin.m_strNumber != strPin) continue;
      // SO is preferred on an input cell. Any signal, SO included, falls back to an output cell; a
      // pin with neither is skipped and the search goes on.
      if (strSignal == "SO" && pin.m_nInputCell != -1) {
        nKind = 1;
        return true;
      }
      if (pin.m_nOutputCell != -1) {
        nKind = 2;
        return true;
      }
    }
  }
  return false;
}

bool CSpiSetupFile::FindStaticPinCell(const std::string& strDut, const std::string& strPin,
                                      const std::string& strCell) const {
  for (const CScanObj* pDevice : m_apChainDevices) {
    if (pDevice->m_strDeviceName != strDut) continue;
    for (const CScanPin& pin : pDevice->m_ppPins) {
      if (pin.m_strNumber != strPin) continue;
      // The cell word is compared as given, so only upper-case IN, OUT and TRI are accepted, and
      // the pin must own that kind of cell.
      if ((strCell == "IN" && pin.m_nInputCell != -1) || (strCell == "OUT" && pin.m_nOutputCell != -1) ||
          (strCell == "TRI" && pin.m_nControlCell != -1))
        return true;
    }
  }
  return false;
}

// ---- Rows -------------------------------------------------------------------------------

void CSpiSetupFile::AddError(const std::string& strText) {
  // The count is kept equal to the list size after each append.
  m_astrSetupErrors.push_back(strText);
  m_nSetupErrors = static_cast<int>(m_astrSetupErrors.size());
}

void CSpiSetupFile::BindRow(CScanFlashSetupInfo& row) const {
  // Only the first device with the DUT name is used: the loop returns after it whether or not a
  // pin matched, and the cell fields stay as they were when none did. The device name copied here
  // is what the duplicate checks compare.
  for (CScanObj* pDevice : m_apChainDevices) {
    if (pDevice->m_strDeviceName != row.m_strDut) continue;
    row.m_strDevice = pDevice->m_strDutName;
    row.m_pDevice = pDevice;
    for (const CScanPin& pin : pDevice->m_ppPins) {
      if (pin.m_strNumber != row.m_strPin) continue;
      row.m_nInputCell = pin.m_nInputCell;
      row.m_nOutputCell = pin.m_nOutputCell;
      row.m_nControlCell = pin.m_nControlCell;
      row.m_cSafeIn = pin.m_chInputSafe;
      row.m_cSafeOut = pin.m_chOutputSafe;
      row.m_cSafe3State = pin.m_chControlSafe;
      row.m_nDisableValue = pin.m_nDisval;
      break;
    }
    return;
  }
}

bool CSpiSetupFile::IsPinInSignals(const CScanFlashSetupInfo& row) const {
  // Matches on the device name BindRow copied and on the pin number. The signal name is not
  // compared, so two different signals on one pin clash.
  return std::any_of(m_setup.m_listSpiSignals.begin(), m_setup.m_listSpiSignals.end(), [&](const auto& pOther) {
    return pOther->m_strDevice == row.m_strDevice && pOther->m_strPin == row.m_strPin;
  });
}

bool CSpiSetupFile::IsPinInStatics(const CScanFlashSetupInfo& row, bool bSameCell) const {
  // With bSameCell false, any static on the pin clashes; with it true, only one on the same cell
  // does, so a pin may carry one static per cell.
  return std::any_of(m_setup.m_listSpiStatics.begin(), m_setup.m_listSpiStatics.end(), [&](const auto& pOther) {
    return pOther->m_strDevice == row.m_strDevice && pOther->m_strPin == row.m_strPin &&
           (!bSameCell || pOther->m_strCell == row.m_strCell);
  });
}

void CSpiSetupFile::ParseSpiSignalRow(const std::string& strLine) {
  std::string strRest = strLine;
  // The row is built in a unique_ptr so every early return frees it; it reaches the list only
  // after all checks pass.
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  CScanFlashSetupInfo& row = *pRow;
  // Signal names are upper-cased, so "sck" is accepted; DUT and pin words are compared as written.
  const std::string strSignal = AsciiUpper(NextSetupWord(strRest));
  if (strSignal != "SI" && strSignal != "SO" && strSignal != "SCK" && strSignal != "CE")
    return AddError("<signal> <invalid signal> " + strLine);
  row.m_strSignal = strSignal;
  const std::string strDut = NextSetupWord(strRest);
  const std::string strPin = NextSetupWord(strRest);
  int nKind = 0;
  if (!FindSignalPin(strDut, strPin, strSignal, nKind))
    return AddError("<signal> <invalid DUT, PinNum, or no OUTPUT cell> " + strLine);
  row.m_strDut = strDut;
  row.m_strPin = strPin;
  row.m_nCellKind = nKind;
  // Only SCK takes an idle level and only CE an active level; for SI and SO anything after the pin
  // is ignored.
  if (strSignal == "SCK" || strSignal == "CE") {
    const std::string strLevel = NextSetupWord(strRest);
    if (strLevel != "0" && strLevel != "1")
      return AddError(strSignal == "SCK" ? "<signal> <SCK has invalid Idle> " + strLine
                                         : "<signal> <CE has invalid Active> " + strLine);
    (strSignal == "SCK" ? row.m_strIdle : row.m_strActive) = strLevel;
  }
  // Bound before the duplicate checks, which need the device name it fills in.
  BindRow(row);
  // The cell follows the kind FindSignalPin chose (1 gives IN), using the static table's words so
  // the duplicate check can compare them.
  row.m_strCell = nKind == 2 ? "OUT" : "IN";
  // A signal clashes with any other signal on the pin and with a static on any of its cells.
  if (IsPinInSignals(row) || IsPinInStatics(row, false))
    return AddError("<signal> <Duplicate Signal,PinNum, or PinNum-cell> " + strLine);
  m_setup.m_listSpiSignals.push_back(std::move(pRow));
}

void CSpiSetupFile::ParseSpiStaticRow(const std::string& strLine) {
  std::string strRest = strLine;
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  CScanFlashSetupInfo& row = *pRow;
  const std::string strDut = NextSetupWord(strRest);
  const std::string strPin = NextSetupWord(strRest);
  const std::string strCell = NextSetupWord(strRest);
  // The cell must exist on the pin before the value is read, so a bad cell is the error reported
  // even when the value is also bad.
  if (!FindStaticPinCell(strDut, strPin, strCell))
    return AddError("<static> <invalid DUT, PinNum, Cell, or no OUTPUT cell> " + strLine);
  row.m_strDut = strDut;
  row.m_strPin = strPin;
  row.m_strCell = strCell;
  const std::string strValue = NextSetupWord(strRest);
  if (strValue != "0" && strValue != "1") return AddError("<static> <invalid Value> " + strLine);
  row.m_strValue = strValue;
  // Whatever follows the value, with its leading blanks already gone, is kept as the note.
  row.m_strNote = strRest;
  BindRow(row);
  // IN is 1, OUT is 2 and TRI is 4; FindStaticPinCell has already ruled out any other word.
  row.m_nCellKind = strCell == "IN" ? 1 : strCell == "OUT" ? 2 : 4;
  if (IsPinInSignals(row) || IsPinInStatics(row, true))
    return AddError("<static> <Duplicate Signal,PinNum, or PinNum-cell> " + strLine);
  m_setup.m_listSpiStatics.push_back(std::move(pRow));
}

// ---- The part's line and its matching ---------------------------------------------------

void CSpiSetupFile::ParseSpiDeviceInfoLine(const std::string& strLine) {
  auto pRecord = std::make_unique<Info>();
  Info& record = *pRecord;
  std::string strRest = strLine;
  // The message uses the names read so far, so a line that fails right after its Mfr word shows an
  // empty device. The wording depends on m_bDevicePage.
  const auto fail = [&] {
    AddError("<Mfr: " + record.m_strMfr + "; Device: " + record.m_strDevice +
             (m_bDevicePage ? ",Device info has errors> "
                            : " not found in device list and the Device info has errors> "));
  };
  record.m_strMfr = AsciiUpper(NextSetupWord(strRest));
  // A line with only one word cannot carry the device name, so it fails before any column is read.
  if (strRest.empty()) return fail();
  record.m_strDevice = AsciiUpper(NextSetupWord(strRest));
  for (const SpiColumn& column : kSpiColumns) {
    // Each column needs a word: a short line fails at the first missing one, and words past the
    // last column are ignored.
    if (strRest.empty()) return fail();
    // Upper-cased so that lower-case hex, as DeviceInfoLine writes it, passes IsHexByte.
    const std::string strWord = AsciiUpper(NextSetupWord(strRest));
    std::uint32_t nValue = 0;
    if (column.form == SpiForm::Hex) {
      if (!IsHexByte(strWord)) return fail();
      nValue = CSpiSetupPage::HexTextToUInt(strWord);
    } else if (!ReadNumber(strWord, nValue)) {
      return fail();
    }
    // The DataFlash column: read as decimal, and only 0 or 1 is accepted.
    if (!column.pField) {
      if (nValue > 1) return fail();
      record.m_bDataFlash = static_cast<std::int32_t>(nValue);
      continue;
    }
    const auto field = column.pField;
    // Example: a device of 8388608 bits holds 1048576 bytes, so a page of 256 passes while a page
    // of 0 fails; a device size of 24 fails the power-of-two test.
    if ((field == &Info::m_nDeviceSizeBits && !IsDeviceSizePowerOfTwo(nValue)) ||
        // A program step buffers a page: a size past the part's or past 64 KiB
        // is no page at all.
        (field == &Info::m_nPageSize &&
         (nValue == 0 || nValue > Info::kMaxPageSize || nValue > record.m_nDeviceSizeBits / 8)) ||
        ((field == &Info::m_nEraseTimeoutSecs || field == &Info::m_nWriteTimeoutSecs) && !IsTimeout(nValue)))
      return fail();
    // A size without its erase opcode means nothing; with it, it must be real.
    if (field == &Info::m_nBlockSize || field == &Info::m_nSectorSize) {
      const std::uint32_t nOpcode =
          field == &Info::m_nBlockSize ? record.m_nCmdBlockErase : record.m_nCmdSectorErase;
      // Example: a zero block erase opcode with a block size of 65536 stores 0, while a nonzero
      // opcode with a size of 0 fails the line.
      if (nOpcode == 0) nValue = 0;
      else if (nValue == 0) return fail();
    }
    record.*field = nValue;
  }
  // Only a line that passed every column is matched; a failed line is dropped without touching the
  // list.
  MatchDevice(std::move(pRecord));
}

void CSpiSetupFile::MatchDevice(std::unique_ptr<Info> pRecord) {
  Info& record = *pRecord;
  // Three passes, in order: an exact name and number match, then a "~" variant with the same
  // numbers, then a name match with other numbers, which asks the user. If no name matches at all,
  // the user is asked whether to add the part.
  const std::size_t nCount = m_listSpiDevices.Count();
  for (std::size_t i = 0; i < nCount; ++i) {
    const Info& entry = m_listSpiDevices.At(i);
    if (SameNames(entry, record) && SameNumbers(entry, record)) {
      // The existing entry becomes the part, and the file's copy is dropped.
      if (m_chooseDevice) m_chooseDevice(i, false);
      return;
    }
  }
  // The same part added under its name with "~" by an earlier load: asking
  // again would only add it once more.
  for (std::size_t i = 0; i < nCount; ++i) {
    const Info& entry = m_listSpiDevices.At(i);
    if (AsciiUpper(entry.m_strMfr) == AsciiUpper(record.m_strMfr) &&
        IsTildeVariant(entry.m_strDevice, record.m_strDevice) && SameNumbers(entry, record)) {
      if (m_chooseDevice) m_chooseDevice(i, false);
      return;
    }
  }
  // Only the first entry with the same names is asked about, since every branch below returns.
  for (std::size_t i = 0; i < nCount; ++i) {
    if (!SameNames(m_listSpiDevices.At(i), record)) continue;
    const int nAnswer = AfxMessageBox("Device " + record.m_strMfr + ":" + record.m_strDevice +
                                          " in your setup file is different than the same device in the list.\n"
                                          "Do you want to add your device to the list with a new name?",
                                      MB_YESNO | MB_ICONINFORMATION);
    // Declining keeps the listed entry's numbers, not the file's.
    if (nAnswer != IDYES) {
      if (m_chooseDevice) m_chooseDevice(i, false);
      return;
    }
    // The "~" keeps the new entry's name apart from the existing one, and lets the second pass
    // find it on a later load.
    record.m_strDevice += "~";
    CDlgFlashSpiAddDevice dlg;
    dlg.m_pSourceDevice = &record;
    dlg.m_bAddOnly = 1;
    dlg.DoModal();
    // Cancelling the dialog drops the record and chooses nothing.
    if (!dlg.m_bAddChosen) return;
    // The dialog's edited device replaces the record's values before it is added.
    CSpiSetupPage::CopySpiDevice(record, dlg.m_device);
    InsertSpiDevice(std::move(pRecord));
    return;
  }
  // Declining leaves the list unchanged and chooses no part.
  if (AfxMessageBox("The Device Info in the Setup file does not match any devices on the list. \n"
                    "Would you like to add the device to the device list?",
                    MB_YESNO) == IDYES)
    InsertSpiDevice(std::move(pRecord));
}

void CSpiSetupFile::InsertSpiDevice(std::unique_ptr<Info> pRecord) {
  // The list takes ownership and returns the new entry's index, which is passed on with bInserted
  // true.
  const std::size_t nEntry = m_listSpiDevices.AddSpiDevice(std::move(pRecord));
  if (m_chooseDevice) m_chooseDevice(nEntry, true);
}

// ---- Reading ----------------------------------------------------------------------------

int CSpiSetupFile::LoadSpiSetupFile(const std::string& strPath) {
  CLineReader file;
  // A failed open, or a file larger than kMaxFileBytes, ends here with the reason in the message.
  if (const FileReadResult opened = OpenNonBlank(file, strPath, kMaxFileBytes); opened != FileReadResult::Read) {
    AfxMessageBox(WithReadReason("There was an error opening Flash Setup File: " + strPath +
                                     ".\nContact vendor for help",
                                 opened),
                  MB_ICONINFORMATION);
    // Returned before SetLoadDefaults, so a failed open leaves the record as it was.
    return 0;
  }
  // Defaults come first: an item missing from the file keeps its default rather than a value from
  // an earlier load.
  m_setup.SetLoadDefaults();
  SpiSetupItem item = SpiSetupItem::None;
  const SpiKeyword* pKeyword = nullptr;
  std::string strLine;
  // Lines are taken whole: a long path or note must not spill into the next item.
  while (file.ReadLine(strLine) != CLineReader::Status::End) {
    // Trailing blanks, tabs and line ends are trimmed, then leading ones; a line holding only
    // those is skipped.
    while (!strLine.empty() && (strLine.back() == ' ' || strLine.back() == '\t' || strLine.back() == '\r' ||
                                strLine.back() == '\n'))
      strLine.pop_back();
    const std::size_t nStart = strLine.find_first_not_of(" \t\r\n");
    if (nStart == std::string::npos) continue;
    strLine.erase(0, nStart);
    // Tabs inside the line become blanks so that NextSetupWord splits on one separator.
    std::replace(strLine.begin(), strLine.end(), '\t', ' ');

    const char* pszTag = nullptr;
    // A tag is found anywhere in the line, and any text around it is ignored, so a tag line never
    // carries a value.
    for (const char* pszCandidate : kSpiTagOrder)
      if (Contains(strLine, pszCandidate)) {
        pszTag = pszCandidate;
        break;
      }
    if (pszTag) {
      const std::string strTag = pszTag;
      // Reset first so that a non-keyword tag leaves no keyword behind; the Keyword item is then
      // replaced by the tag checks below.
      pKeyword = nullptr;
      item = SpiSetupItem::Keyword;
      for (const SpiKeyword& k : kSpiKeywords)
        if (strTag == k.pszTag) pKeyword = &k;
      if (strTag == kTagSignal) item = SpiSetupItem::Signal;
      else if (strTag == kTagStatic) item = SpiSetupItem::Static;
      else if (strTag == kTagDataFile) item = SpiSetupItem::DataFile;
      else if (strTag == kTagDeviceInfo) item = SpiSetupItem::DeviceInfo;
      else if (strTag == kTagAddOffset) item = SpiSetupItem::AddOffset;
      else if (strTag == kTagSubOffset) item = SpiSetupItem::SubOffset;
      else if (strTag == kTagOverride) item = SpiSetupItem::OverrideAddress;
      continue;
    }
    // Comments are tested after tags, so a tag inside a comment line still switches items.
    if (strLine.compare(0, 2, "//") == 0) continue;

    // Shared by the three address items. It accepts up to eight hex digits after any prefix;
    // anything else stores 0 and reports the line.
    const auto address = [&](std::uint32_t& nField, const char* pszPrefix) {
      std::string strRest = strLine;
      const std::string strText = CSpiSetupPage::StripHexPrefix(NextSetupWord(strRest));
      const bool bValid = strText.size() <= 8 && strText.find_first_not_of("0123456789ABCDEF") == std::string::npos;
      if (bValid) {
        nField = CSpiSetupPage::HexTextToUInt(strText);
      } else {
        nField = 0;
        AddError(pszPrefix + strLine);
      }
    };
    // The item stays until the next tag, so every following line is taken as another value or row.
    // Signal and static lines each add a row, and a second data file line replaces the first.
    switch (item) {
      case SpiSetupItem::None: break;
      // The whole trimmed line, inner blanks included, is kept as the path.
      case SpiSetupItem::DataFile: m_setup.m_strSpiDataFile = strLine; break;
      case SpiSetupItem::DeviceInfo: ParseSpiDeviceInfoLine(strLine); break;
      case SpiSetupItem::AddOffset:
        address(m_setup.m_nSpiAddOffset, "<File Address Add Offset> <invalid addresses/range> ");
        break;
      case SpiSetupItem::SubOffset:
        address(m_setup.m_nSpiSubOffset, "<File Address Subtract Offset> <invalid addresses/range> ");
        break;
      case SpiSetupItem::OverrideAddress:
        address(m_setup.m_nSpiOverrideAddress, "<Override Address> <invalid addresses/range> ");
        break;
      case SpiSetupItem::Signal: ParseSpiSignalRow(strLine); break;
      case SpiSetupItem::Static: ParseSpiStaticRow(strLine); break;
      case SpiSetupItem::Keyword: {
        if (!pKeyword) break;
        const std::string strWord = AsciiUpper(strLine);
        // Example: for Skip Verify, any word but DO_VERIFY sets the field, so a misspelt word sets
        // it. For the options without that flag, only the exact set word sets the field, and
        // anything else clears it.
        const bool bSet = pKeyword->bClearUnlessClearWord ? strWord != pKeyword->pszClear
                                                           : strWord == pKeyword->pszSet;
        m_setup.*(pKeyword->pField) = bSet ? 1 : 0;
        // Setting one of the four address modes clears the other three. If USE_FILE_ADDRESS and
        // then IGNORE_FILE_ADDRESS are read, only ignore stays set; clearing a mode leaves the
        // others alone.
        if (bSet && pKeyword->bAddressMode)
          for (const SpiKeyword& k : kSpiKeywords)
            if (k.bAddressMode && &k != pKeyword) m_setup.*(k.pField) = 0;
        break;
      }
    }
  }
  // Reached whatever the lines held; problems show up only in the error list.
  return 1;
}

// ---- Writing ----------------------------------------------------------------------------

std::string CSpiSetupFile::DeviceInfoLine(const Info& device) {
  // The two names come first, then each column with one blank after it, in the order the reader
  // expects.
  std::string strLine = device.m_strMfr + " " + device.m_strDevice + " ";
  for (const SpiColumn& column : kSpiColumns) {
    if (!column.pField) {
      strLine += std::to_string(device.m_bDataFlash) + " ";
      continue;
    }
    const std::uint32_t n = device.*(column.pField);
    // Hex columns are written in lower case; the reader upper-cases each word before checking it.
    strLine += (column.form == SpiForm::Hex ? LowerHex(n) : std::to_string(n)) + " ";
  }
  return strLine;
}

std::string CSpiSetupFile::SetupFileText(const CSpiFlashSetupRecord& s, const Info* pDevice) {
  std::string strText;
  // Every line ends in CR LF, blank lines included.
  auto line = [&strText](const std::string& strLine) { strText += strLine + "\r\n"; };
  // Writes the tag, its comment line, the set or clear word chosen by the field's value, and a
  // blank line.
  auto keyword = [&](const char* pszTag) {
    for (const SpiKeyword& k : kSpiKeywords) {
      if (std::string(pszTag) != k.pszTag) continue;
      line(k.pszTag);
      line(k.pszComment);
      line(s.*(k.pField) ? k.pszSet : k.pszClear);
      line("");
    }
  };
  // Address values are written as lower-case hex, which always fits the eight digits the reader
  // accepts.
  auto address = [&](const char* pszTag, std::uint32_t n) {
    line(pszTag);
    line(LowerHex(n));
    line("");
  };

  // The header line carries the current time, so two writes of the same record differ in this
  // line.
  line(kHeader + CurrentAsctimeLine());
  line("");
  line("");
  line(kTagDataFile);
  // An empty path writes no line, so the reader keeps its default.
  if (!s.m_strSpiDataFile.empty()) line(s.m_strSpiDataFile);
  line("");
  keyword("<SPI Setup Auto Extest Required Devices>");
  keyword("<SPI Setup Auto Bypass Unused Devices>");
  line(kTagDeviceInfo);
  // The heading lines start with "//" and are skipped on reading.
  for (const char* pszComment : kDeviceComments) line(pszComment);
  // Without a part the line is left out: two leading blanks would not read back.
  if (pDevice && !pDevice->m_strMfr.empty() && !pDevice->m_strDevice.empty()) line(DeviceInfoLine(*pDevice));
  line("");
  keyword("<SPI Setup Skip Erase Option>");
  keyword("<SPI Setup Verbose Erase Option>");
  keyword("<SPI Setup Use File Address>");
  keyword("<SPI Setup Use File Address Add Offset>");
  address(kTagAddOffset, s.m_nSpiAddOffset);
  keyword("<SPI Setup Use File Address Sub Offset>");
  address(kTagSubOffset, s.m_nSpiSubOffset);
  keyword("<SPI Setup Ignore File Address>");
  address(kTagOverride, s.m_nSpiOverrideAddress);
  keyword("<SPI Setup Verbose Write Option>");
  keyword("<SPI Setup Verbose Info Option>");
  keyword("<SPI Setup Auto Clear Protection Bits Option>");
  keyword("<SPI Setup Erase Entire Device Option>");
  keyword("<SPI Setup Skip Verify Option>");
  // Skip Verify Errors is written only when verify is on; when it is left out, the reader keeps
  // its default.
  if (!s.m_bSpiSkipVerify) keyword("<SPI Setup Skip Verify Errors Option>");

  // The header's last cell carries its one blank of padding onto the dash line.
  line(kTagSignal);
  line(Columns({{"//Signal", 8}, {"DUT", 18}, {"Pin", 4}, {"Active", 6}, {"Idle", 0}}));
  line(" " + Columns({{"//------", 8}, {"------------", 18}, {"----", 4}, {"------", 6}, {"------", 0}}));
  // Each signal row starts with two blanks, which the reader trims.
  for (const auto& pRow : s.m_listSpiSignals)
    line("  " + Columns({{pRow->m_strSignal, 6},
                         {pRow->m_strDut, 18},
                         {pRow->m_strPin, 4},
                         {pRow->m_strActive, 6},
                         {pRow->m_strIdle, 6}}));
  line("");
  line(kTagStatic);
  line(Columns({{"//DUT", 18}, {"Pin", 4}, {"Cell", 4}, {"Value", 6}, {"Note", 0}}));
  line(Columns({{"//----------------", 18}, {"----", 4}, {"----", 4}, {"------", 6}, {"------", 0}}));
  for (const auto& pRow : s.m_listSpiStatics)
    line("  " + Columns({{pRow->m_strDut, 16},
                         {pRow->m_strPin, 4},
                         {pRow->m_strCell, 4},
                         {pRow->m_strValue, 6},
                         {pRow->m_strNote, 0}}));
  line("");
  return strText;
}

int CSpiSetupFile::WriteSpiSetupFile(const std::string& strPath, const CSpiFlashSetupRecord& setup,
                                     const Info* pDevice) {
  CTextWriter writer(strPath);
  // The whole text is built first and written in one call; any failure shows up at Close.
  writer.Write(SetupFileText(setup, pDevice));
  // The Close result decides success, so a failed create or write shows the writer's reason.
  if (!writer.Close()) {
    AfxMessageBox(WithWriteReason("There was an error opening SPI Flash Setup File: " + strPath +
                                      ".\nMake sure file exists.",
                                  writer.Result()),
                  MB_ICONINFORMATION);
    return 0;
  }
  return 1;
}

}  // namespace tavrin
