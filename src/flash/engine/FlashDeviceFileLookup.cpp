/*
 * Reads a flash device file into the PROM identification records. A line that holds one of the
 * item tags picks the current item, and each later line that is not a "//" comment is a value for
 * that item. ReadValue checks the value, and Store writes each accepted value to every PROM record
 * in use, so all records stay alike. Rejected values are collected as error lines, which
 * FindFlashDeviceFile shows in one dialog once the whole file has been read. The file is either
 * the path the setup names or the one FindDeviceFileIn picks by key in the FlashDevices folder.
 */
#include "flash/engine/FlashDeviceFileLookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "flash/devicebuilder/FlashDeviceFile.h"
#include "flash/devicebuilder/FlashText.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// The engine's items: the builder's tags without "<Manufacturer>", whose name it
// has no use for.
enum DeviceFileItem : int {
  // The order must follow the builder's tag list from its second entry, because ItemTag maps item
  // n to kTags[n + 1].
  kItemManufacturerId,
  kItemAlgorithm,
  kItemDeviceCode,
  kItemDeviceSize,
  kItemDeviceInterface,
  kItemWriteBufferSize,
  kItemNumberRegions,
  kItemRegionInfo,
  kItemTimeoutSingleByte,
  kItemTimeoutMaxBuffer,
  kItemTimeoutBlockErase,
  kItemTimeoutChipErase,
  kItemMaxSingleByteFactor,
  kItemMaxBufferWriteFactor,
  kItemMaxBlockEraseFactor,
  kItemMaxChipEraseFactor,
  kItemVccMin,
  kItemVccMax,
  kItemVppMin,
  kItemVppMax,
  // The number of items, which bounds the tag search in ReadFlashDeviceFile.
  kItemCount,
};

// The offset of one skips the builder's first tag, so reordering this enum or the builder's list
// pairs values with the wrong tags.
const char* ItemTag(int nItem) { return CFlashDeviceFile::kTags[nItem + 1]; }

// 1 << 31 does not fit the record's int, and no part has a buffer near 2^30 bytes.
constexpr int kMaxWriteBufferExp = 30;

// Case does not count: "01_227E.FLASH" matches, and so does a name that is exactly ".flash".
bool EndsWithFlash(const std::string& strName) {
  const std::string lower = AsciiLower(strName);
  return lower.size() >= 6 && lower.compare(lower.size() - 6, 6, ".flash") == 0;
}

}  // namespace

// A count of 0 or less still writes the first record, and a count above kMaxPromCount is capped at
// it.
int CFlashDeviceFileLookup::PromsInUse() const { return std::clamp(m_nPromCount, 1, kMaxPromCount); }

// The count is kept alongside the list; FindFlashDeviceFile clears both before each read.
void CFlashDeviceFileLookup::AddError(const std::string& strError) {
  m_astrDeviceFileErrors.push_back(strError);
  ++m_nDeviceFileErrors;
}

// Without a table no id is known, so every manufacturer id is rejected. The entry count is clamped
// to the vector's size, so a count larger than the table cannot index past it.
bool CFlashDeviceFileLookup::IsKnownMfr(unsigned nId) const {
  if (!m_pFlashMfr) return false;
  const int nEntries = std::clamp(m_nFlashMfr, 0, static_cast<int>(m_pFlashMfr->size()));
  for (int i = 0; i < nEntries; ++i)
    if (static_cast<unsigned>((*m_pFlashMfr)[static_cast<size_t>(i)].m_nId) == nId) return true;
  return false;
}

std::string CFlashDeviceFileLookup::FindDeviceFileIn(const std::string& strFolder, const std::string& strKey) {
  const std::string strLowerKey = AsciiLower(strKey);
  std::vector<std::string> astrMatches;
  std::error_code ec;
  // A missing or unreadable folder sets ec, which ends the loop with no matches, so the result is
  // empty rather than an exception.
  for (std::filesystem::directory_iterator it(strFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ecType;
    // Entries whose type cannot be read are skipped the same way as folders.
    if (!it->is_regular_file(ecType)) continue;
    const std::string strName = it->path().filename().string();
    // Prefix match on lower-cased names: the key "01_227e" matches "01_227E_rev2.flash", and a
    // name shorter than the key never matches.
    if (AsciiLower(strName).compare(0, strLowerKey.size(), strLowerKey) == 0) astrMatches.push_back(strName);
  }
  if (astrMatches.empty()) return {};
  // The folder's own order differs between file systems; name order, and a device
  // file before a note or backup that shares its key, keep the choice the same.
  std::sort(astrMatches.begin(), astrMatches.end());
  // Example: the matches "01_227e.bak" and "01_227e.flash" sort with the .bak first, and find_if
  // still returns the .flash file.
  const auto flash = std::find_if(astrMatches.begin(), astrMatches.end(), EndsWithFlash);
  return flash != astrMatches.end() ? *flash : astrMatches.front();
}

int CFlashDeviceFileLookup::FindFlashDeviceFile(const std::string& strName) {
  std::string strPath = strName;
  // A named path is read as given, with no folder search.
  if (!m_bUseNamedDeviceFile) {
    const std::string strFolder = m_strWorkDir + "FlashDevices/";
    const std::string strFile = FindDeviceFileIn(strFolder, strName);
    if (strFile.empty()) return 0;
    strPath = strFolder + strFile;
  }
  // Errors are reset here, so the dialog lists only this file's errors.
  m_astrDeviceFileErrors.clear();
  m_nDeviceFileErrors = 0;
  // Returns 0 only when the file cannot be opened; ReadFlashDeviceFile has already shown the
  // message then.
  if (!ReadFlashDeviceFile(strPath)) return 0;
  if (m_nDeviceFileErrors > 0) {
    CDlgSyntaxErrors dlg;
    dlg.m_astrErrors = m_astrDeviceFileErrors;
    dlg.m_nErrors = m_nDeviceFileErrors;
    dlg.m_strFileKind = "FLASH DEVICE";
    dlg.m_strFileName = strPath;
    dlg.DoModal();
  }
  // Returns 1 even when values were rejected; the values that passed have already been stored.
  return 1;
}

int CFlashDeviceFileLookup::ReadFlashDeviceFile(const std::string& strPath) {
  CLineReader reader;
  if (const FileReadResult opened = OpenNonBlank(reader, strPath, CFlashDeviceFile::kMaxFileBytes);
      opened != FileReadResult::Read) {
    AfxMessageBox(WithReadReason("There was an error opening Flash Device File: " + strPath +
                                     ".\nContact vendor for help",
                                 opened),
                  MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  // Every PROM, not only the first, so that a file without a region count leaves
  // the records alike.
  Store([](CFlashPromInfo& p) { p.m_nEraseRegionCount = 0; });
  // -1 until the first tag, so value lines before any tag are ignored.
  int nItem = -1;
  std::string strLine;
  while (reader.ReadLine(strLine, CFlashDeviceFile::kMaxLineChars) != CLineReader::Status::End) {
    strLine = flashtext::TrimSpace(strLine);
    if (strLine.empty()) continue;
    // Tabs become spaces and the line is trimmed again, so tab-separated words split the same way
    // as space-separated ones in ReadRegionRow.
    std::replace(strLine.begin(), strLine.end(), '\t', ' ');
    strLine = flashtext::TrimSpace(strLine);
    int nFound = -1;
    // The first tag in enum order wins. The tag test runs before the "//" test, so a comment line
    // that holds a tag still switches the item.
    for (int i = 0; i < kItemCount && nFound < 0; ++i)
      if (strLine.find(ItemTag(i)) != std::string::npos) nFound = i;
    if (nFound >= 0) {
      nItem = nFound;
      continue;
    }
    if (strLine.size() >= 2 && strLine.compare(0, 2, "//") == 0) continue;
    // Every value line under a tag is read: several region rows can follow one region tag, and a
    // repeated scalar value overwrites the one before it.
    if (nItem >= 0) ReadValue(nItem, strLine);
  }
  return 1;
}

// A row is: region number, block count, hexadecimal block size, separated by spaces. Example: "1 8
// 10000" with two regions stores 8 blocks of 0x10000 (65536) bytes in region 1.
void CFlashDeviceFileLookup::ReadRegionRow(const std::string& strRow) {
  std::string strRest = strRow;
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
  const std::string strError = "<Erase Block Region> ";
  const std::string strRegion = AsciiUpper(nextWord());
  if (!flashtext::IsDigitsOnly(strRegion)) {
    AddError(strError + "<Region must be an integer between 0 and 255> " + strRow);
    return;
  }
  const int r = ParseLeadingInt(strRegion);
  if (r > 255) {
    AddError(strError + "<Must be an integer between 0 and 255> " + strRow);
    return;
  }
  // Record 0 stands for all the records, because Store writes them alike. The count is reset to 0
  // at the start of each read, so the region count must come before the rows; without it only
  // region 0 passes.
  if (r > m_aPromInfo[0].m_nEraseRegionCount) {
    AddError(strError + "<Region must be <= Number of Regions> " + strRow);
    return;
  }
  const std::string strBlocks = nextWord();
  if (!flashtext::IsValidBlockCount(strBlocks)) {
    AddError(strError + "<invalid Number of Blocks> " + strRow);
    return;
  }
  // The block count is stored before the size is checked, so a row with a bad size keeps its
  // count.
  const int nBlocks = ParseLeadingInt(strBlocks);
  Store([&](CFlashPromInfo& p) { p.m_aEraseRegions[static_cast<size_t>(r)].m_nBlockCount = nBlocks; });
  const std::string strSize = nextWord();
  if (!flashtext::IsValidBlockSize(strSize)) {
    AddError(strError + "<invalid Blocksize> " + strRow);
    return;
  }
  const int nSize = static_cast<int>(flashtext::HexTextToUInt(strSize));
  Store([&](CFlashPromInfo& p) { p.m_aEraseRegions[static_cast<size_t>(r)].m_nBlockSize = nSize; });
}

void CFlashDeviceFileLookup::ReadValue(int nItem, const std::string& strLine) {
  const std::string strUpper = AsciiUpper(strLine);
  // Accepts digits only, up to 255.
  auto byteExponent = [&](int CFlashPromInfo::*field) {
    if (flashtext::IsDigitsOnly(strLine) && ParseLeadingInt(strLine) <= 255) {
      const int n = ParseLeadingInt(strLine);
      Store([&](CFlashPromInfo& p) { p.*field = n; });
    } else {
      AddError(std::string(ItemTag(nItem)) + " <Must be an integer between 0 and 255> " + strLine);
    }
  };
  auto voltage = [&](int CFlashPromInfo::*field) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (strLine.size() == 3 && isDigit(strLine[0]) && strLine[1] == '.' && isDigit(strLine[2])) {
      // The whole volts go in the high nibble and the tenths in the low nibble: "3.3" gives 3*16+3
      // = 0x33, and "1.9" gives 0x19.
      const int n = (strLine[0] - '0') * 16 + (strLine[2] - '0');
      Store([&](CFlashPromInfo& p) { p.*field = n; });
    } else {
      AddError(std::string(ItemTag(nItem)) + " <Must be in the format (0-9).(0-9), example 1.9> " + strLine);
    }
  };
  switch (nItem) {
    case kItemManufacturerId:
      // A value longer than two characters, or one that IsHexNumber rejects, is an error.
      // Otherwise the id must also be in the manufacturer table.
      if (strUpper.size() >= 3 || !flashtext::IsHexNumber(strUpper, 2)) {
        AddError("<Manufacturer Id> <Must be 8 bit Hex number > " + strUpper);
      } else if (const unsigned nId = flashtext::HexTextToUInt(strUpper); IsKnownMfr(nId)) {
        Store([&](CFlashPromInfo& p) { p.m_nMfrId = static_cast<int>(nId); });
      } else {
        AddError("<Manufacturer Id> <Invalid Manufacturer Id> 0x" + strUpper);
      }
      break;
    case kItemAlgorithm: {
      // CFI command-set codes, not the builder's own algorithm numbers.
      const int nSet = strUpper == "AMD" ? 2 : 3;
      Store([&](CFlashPromInfo& p) { p.m_nCommandSet = nSet; });
      break;
    }
    case kItemDeviceCode: break;  // the key already named the device
    case kItemDeviceSize: {
      const int n = ParseLeadingInt(strLine);
      if (strLine.size() < 4 && n >= 0 && n <= 255) Store([&](CFlashPromInfo& p) { p.m_nDeviceSizeExp = n; });
      else AddError("<Device Size> <Must be an integer from 0 to 255 > " + strUpper);
      break;
    }
    case kItemDeviceInterface: {
      int nCode = -1;
      // The whole upper-cased line must match exactly, so extra spaces inside "x8 or x16" make it
      // fail. No text gives code 4.
      if (strUpper == "X8") nCode = 0;
      else if (strUpper == "X16") nCode = 1;
      else if (strUpper == "X8 OR X16") nCode = 2;
      else if (strUpper == "X32") nCode = 3;
      else if (strUpper == "X16 OR X32") nCode = 5;
      if (nCode >= 0) Store([&](CFlashPromInfo& p) { p.m_nInterface = nCode; });
      else AddError("<Device Interface> <Must be 'x8' or 'x16' or 'x8 or x16' or 'x32' or 'x16 or x32' > " + strUpper);
      break;
    }
    case kItemWriteBufferSize: {
      const int n = ParseLeadingInt(strLine);
      // The width and range check comes first, so "100" gets the 0 to 30 message, not the 0 to
      // 65,535 one.
      if (strLine.size() >= 6 || n < 0 || n > 65535) {
        AddError("<Write Buffer Size> <Must be an integer from 0 to 65,535> " + strUpper);
      } else if (n > kMaxWriteBufferExp) {
        AddError("<Write Buffer Size> <Must be an integer from 0 to 30> " + strUpper);
      } else {
        // The value is an exponent: 8 gives 256 bytes, and 0 means no write buffer (0 bytes). The
        // exponent and the byte count are stored together.
        const int nBytes = n == 0 ? 0 : 1 << n;
        Store([&](CFlashPromInfo& p) {
          p.m_nWriteBufferExp = n;
          p.m_nWriteBufferBytes = nBytes;
        });
      }
      break;
    }
    case kItemNumberRegions:
      if (flashtext::IsDigitsOnly(strLine) && ParseLeadingInt(strLine) <= 255) {
        const int n = ParseLeadingInt(strLine);
        Store([&](CFlashPromInfo& p) { p.m_nEraseRegionCount = n; });
      } else {
        AddError("<Number Erase Block Regions> <Must be an integer between 0 and 255> " + strLine);
      }
      break;
    case kItemRegionInfo: ReadRegionRow(strLine); break;
    case kItemTimeoutSingleByte: byteExponent(&CFlashPromInfo::m_nTypWordWriteExp); break;
    case kItemTimeoutMaxBuffer: byteExponent(&CFlashPromInfo::m_nTypBufferWriteExp); break;
    case kItemTimeoutBlockErase: byteExponent(&CFlashPromInfo::m_nTypBlockEraseExp); break;
    case kItemTimeoutChipErase: byteExponent(&CFlashPromInfo::m_nTypChipEraseExp); break;
    case kItemMaxSingleByteFactor: byteExponent(&CFlashPromInfo::m_nMaxWordWriteFactor); break;
    case kItemMaxBufferWriteFactor: byteExponent(&CFlashPromInfo::m_nMaxBufferWriteFactor); break;
    case kItemMaxBlockEraseFactor: byteExponent(&CFlashPromInfo::m_nMaxBlockEraseFactor); break;
    case kItemMaxChipEraseFactor: byteExponent(&CFlashPromInfo::m_nMaxChipEraseFactor); break;
    case kItemVccMin: voltage(&CFlashPromInfo::m_nVccMin); break;
    case kItemVccMax: voltage(&CFlashPromInfo::m_nVccMax); break;
    case kItemVppMin: voltage(&CFlashPromInfo::m_nVppMin); break;
    case kItemVppMax: voltage(&CFlashPromInfo::m_nVppMax); break;
    default: break;
  }
}

}  // namespace tavrin
