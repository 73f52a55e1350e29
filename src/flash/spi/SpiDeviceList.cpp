#include "flash/spi/SpiDeviceList.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "flash/devicebuilder/FlashText.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

enum class Kind { Text, Hex, Decimal };

struct Column {
  int nWidth;
  const char* pszHead3;
  const char* pszHead4;
  const char* pszHead5;
  Kind kind;
};

// The file's column order, which is not the record's field order.
constexpr std::array<Column, 30> kColumns{{
    {18, "", "", "Mfr", Kind::Text},
    {18, "", "", "Device", Kind::Text},
    {10, "", "", "MfrID", Kind::Hex},
    {10, "", "", "ID2", Kind::Hex},
    {10, "", "", "ID3", Kind::Hex},
    {12, "", "Device", "Size", Kind::Decimal},
    {10, "", "Page", "Size", Kind::Decimal},
    {10, "", "Data", "Flash", Kind::Decimal},
    {10, "", "Write", "Enable", Kind::Hex},
    {10, "", "Write", "Disable", Kind::Hex},
    {10, "", "Page", "Program", Kind::Hex},
    {10, "", "Read", "Data", Kind::Hex},
    {12, "", "Protection", "Bit Mask", Kind::Hex},
    {10, "", "Bulk", "Erase", Kind::Hex},
    {10, "", "Read", "Status", Kind::Hex},
    {10, "", "Write", "Status", Kind::Hex},
    {10, "", "", "Read ID", Kind::Hex},
    {10, "", "Page", "Erase", Kind::Hex},
    {10, "", "Read", "Config", Kind::Hex},
    {10, "", "Write", "Config", Kind::Hex},
    {10, "Deep", "Power", "Down", Kind::Hex},
    {10, "", "Power", "Release", Kind::Hex},
    {10, "", "Fast", "Read", Kind::Hex},
    {12, "Enable", "Write", "Status Reg", Kind::Hex},
    {10, "", "Block", "Erase", Kind::Hex},
    {10, "", "Block", "Size", Kind::Decimal},
    {10, "", "Sector", "Erase", Kind::Hex},
    {10, "", "Sector", "Size", Kind::Decimal},
    {10, "Erase", "Timeout", "Secs", Kind::Decimal},
    {10, "Write", "Timeout", "Secs", Kind::Decimal},
}};

constexpr int kLeadWidth = 3;

// The numeric fields in column order, from column 3 on; the two names come first.
std::array<std::uint32_t*, 28> NumberFields(CScanFlashSpiInfo& d) {
  return {&d.m_nMfrId, &d.m_nId2, &d.m_nId3, &d.m_nDeviceSizeBits, &d.m_nPageSize,
          reinterpret_cast<std::uint32_t*>(&d.m_bDataFlash), &d.m_nCmdWriteEnable,
          &d.m_nCmdWriteDisable, &d.m_nCmdPageProgram, &d.m_nCmdReadData, &d.m_nProtectionBitMask,
          &d.m_nCmdBulkErase, &d.m_nCmdReadStatus, &d.m_nCmdWriteStatus, &d.m_nCmdReadId,
          &d.m_nCmdPageErase, &d.m_nCmdReadConfig, &d.m_nCmdWriteConfig, &d.m_nCmdDeepPowerDown,
          &d.m_nCmdPowerRelease, &d.m_nCmdFastRead, &d.m_nCmdEnableWriteStatusReg,
          &d.m_nCmdBlockErase, &d.m_nBlockSize, &d.m_nCmdSectorErase, &d.m_nSectorSize,
          &d.m_nEraseTimeoutSecs, &d.m_nWriteTimeoutSecs};
}

// Equal for two records exactly when they are the same row of the file: both
// names as they stand, and every number. The maker's name goes first with its
// length, so that no two pairs of names run together into one key.
std::string RowKey(const CScanFlashSpiInfo& device) {
  CScanFlashSpiInfo copy = device;
  std::string key = std::to_string(device.m_strMfr.size()) + ":" + device.m_strMfr + device.m_strDevice;
  for (const std::uint32_t* pNumber : NumberFields(copy))
    for (int nShift = 0; nShift < 32; nShift += 8) key += static_cast<char>(*pNumber >> nShift & 0xFFu);
  return key;
}

bool SameRow(const CScanFlashSpiInfo& a, const CScanFlashSpiInfo& b) { return RowKey(a) == RowKey(b); }

void AppendCell(std::string& line, std::string_view text, int nWidth) {
  line.append(text);
  if (static_cast<int>(text.size()) < nWidth) line.append(static_cast<size_t>(nWidth) - text.size(), ' ');
}

std::string HeaderLine(const char* Column::*pText) {
  std::string line;
  AppendCell(line, "//", kLeadWidth);
  for (const Column& c : kColumns) AppendCell(line, c.*pText, c.nWidth);
  return line;
}

std::string DashLine() {
  std::string line;
  AppendCell(line, "//", kLeadWidth);
  for (const Column& c : kColumns) AppendCell(line, std::string(static_cast<size_t>(c.nWidth - 2), '-'), c.nWidth);
  return line;
}

// An optional sign, then digits up to the first other character; 0 without
// digits. Kept to 32 bits so every value the writer puts out reads back.
std::uint32_t LeadingDecimal(std::string_view text) {
  size_t i = 0;
  bool bNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) bNegative = text[i++] == '-';
  std::uint32_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    n = n * 10u + static_cast<std::uint32_t>(text[i] - '0');
  return bNegative ? 0u - n : n;
}

std::string TrimWhite(std::string_view text) {
  const char* const kWhite = " \t\r\n\v\f";
  const size_t nFirst = text.find_first_not_of(kWhite);
  if (nFirst == std::string_view::npos) return {};
  return std::string(text.substr(nFirst, text.find_last_not_of(kWhite) - nFirst + 1));
}

}  // namespace

std::string CSpiDeviceList::FilePath() const {
  return m_pstrDeviceFolder ? *m_pstrDeviceFolder + kFileName : std::string();
}

std::size_t CSpiDeviceList::InsertSpiDevice(std::unique_ptr<CScanFlashSpiInfo> pDevice) {
  // std::string compares bytes as unsigned char, which keeps the file's order.
  for (std::size_t i = 0; i < m_listSpiDevices.size(); ++i) {
    const int nOrder = m_listSpiDevices[i]->m_strMfr.compare(pDevice->m_strMfr);
    if (nOrder < 0) continue;
    const std::size_t nAt = nOrder > 0 ? i : i + 1;
    m_listSpiDevices.insert(m_listSpiDevices.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(pDevice));
    return nAt;
  }
  m_listSpiDevices.push_back(std::move(pDevice));
  return m_listSpiDevices.size() - 1;
}

CScanFlashSpiInfo CSpiDeviceList::ParseDeviceRow(std::string_view line) {
  CScanFlashSpiInfo device;
  std::array<std::uint32_t*, 28> numbers = NumberFields(device);
  std::string_view rest = line;
  for (size_t nCol = 0; nCol < kColumns.size(); ++nCol) {
    std::string_view word;
    if (nCol + 1 == kColumns.size()) {
      word = rest;
    } else if (const size_t nBlank = rest.find(' '); nBlank != std::string_view::npos) {
      word = rest.substr(0, nBlank);
      rest.remove_prefix(nBlank + 1);
      rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    }
    if (nCol == 0) {
      device.m_strMfr = word;
    } else if (nCol == 1) {
      device.m_strDevice = word;
    } else {
      *numbers[nCol - 2] =
          kColumns[nCol].kind == Kind::Hex ? flashtext::HexTextToUInt(word) : LeadingDecimal(word);
    }
  }
  return device;
}

CSpiDeviceList::DeviceList CSpiDeviceList::ReadFileRows(CLineReader& reader) {
  DeviceList rows;
  std::string strLine;
  // The rest of an over-long line is dropped: read as rows of their own, its
  // pieces would come back as devices and be written out by the next save.
  while (reader.ReadLineCut(strLine, kMaxLineChars)) {
    std::string strText = TrimWhite(strLine);
    for (char& c : strText)
      if (c == '\t') c = ' ';
    if (strText.empty() || strText[0] == '/') continue;
    rows.push_back(std::make_unique<CScanFlashSpiInfo>(ParseDeviceRow(strText)));
  }
  return rows;
}

void CSpiDeviceList::ReadDevices(CLineReader& reader) {
  Clear();
  DeviceList rows = ReadFileRows(reader);
  // The order InsertSpiDevice gives row by row, without walking the list for
  // each row: makers in byte order, and each maker's first row, then its other
  // rows newest first.
  const auto byMfr = [](const auto& a, const auto& b) { return a->m_strMfr < b->m_strMfr; };
  std::stable_sort(rows.begin(), rows.end(), byMfr);
  for (auto first = rows.begin(); first != rows.end();) {
    const auto last = std::upper_bound(first, rows.end(), *first, byMfr);
    std::reverse(first + 1, last);
    first = last;
  }
  m_listSpiDevices = std::move(rows);
}

void CSpiDeviceList::LoadSpiDeviceFile() {
  Clear();
  CLineReader reader;
  if (!m_pstrDeviceFolder || !reader.Open(FilePath(), kMaxFileBytes)) {
    AfxMessageBox(WithReadReason("There are no saved devices, you must add new devices.", reader.OpenResult()));
    return;
  }
  ReadDevices(reader);
}

std::string CSpiDeviceList::DeviceRow(const CScanFlashSpiInfo& device) {
  CScanFlashSpiInfo copy = device;
  const std::array<std::uint32_t*, 28> numbers = NumberFields(copy);
  std::string line;
  AppendCell(line, " ", kLeadWidth);
  AppendCell(line, device.m_strMfr, kColumns[0].nWidth);
  AppendCell(line, device.m_strDevice, kColumns[1].nWidth);
  for (size_t nCol = 2; nCol < kColumns.size(); ++nCol) {
    const std::uint32_t n = *numbers[nCol - 2];
    AppendCell(line, kColumns[nCol].kind == Kind::Hex ? Format("0x%X", n) : Format("%u", n),
               kColumns[nCol].nWidth);
  }
  return line;
}

std::string CSpiDeviceList::FileText() const {
  std::string text;
  auto add = [&text](const std::string& line) {
    text += line;
    text += "\r\n";
  };
  add("//SPI Flash Device file Version 8.0");
  add("//");
  add(HeaderLine(&Column::pszHead3));
  add(HeaderLine(&Column::pszHead4));
  add(HeaderLine(&Column::pszHead5));
  add(DashLine());
  for (const auto& pDevice : m_listSpiDevices) add(DeviceRow(*pDevice));
  return text;
}

std::string CSpiDeviceList::SaveErrorText() const {
  return "There was an error adding device to file " + FilePath() + "\nMake sure the file is not read-only.";
}

void CSpiDeviceList::WriteDeviceFile() const {
  if (const FileWriteResult result = WriteRegularFile(FilePath(), FileText()); result != FileWriteResult::Written)
    AfxMessageBox(WithWriteReason(SaveErrorText(), result, true), MB_OK | MB_ICONINFORMATION);
}

void CSpiDeviceList::SaveSpiDeviceFile() const {
  if (!m_pstrDeviceFolder) {
    AfxMessageBox(SaveErrorText(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The devices of a list that could not be read would be lost with it.
  if (const FileReadResult refusal = ReadRefusal(FilePath(), kMaxFileBytes); refusal != FileReadResult::Read) {
    AfxMessageBox(WithReadReason(SaveErrorText(), refusal), MB_OK | MB_ICONINFORMATION);
    return;
  }
  WriteDeviceFile();
}

FileReadResult CSpiDeviceList::ReloadBeforeSave(std::size_t* pnFollow) {
  if (!m_pstrDeviceFolder) return FileReadResult::CannotOpen;
  CLineReader reader;
  DeviceList fileRows;
  if (reader.Open(FilePath(), kMaxFileBytes))
    fileRows = ReadFileRows(reader);
  else if (reader.OpenResult() != FileReadResult::CannotOpen)
    return reader.OpenResult();
  // No file yet: it holds none of the list's rows, and the row starts it.
  TakeFileRows(std::move(fileRows), pnFollow);
  return FileReadResult::Read;
}

void CSpiDeviceList::TakeFileRows(DeviceList fileRows, std::size_t* pnFollow) {
  // Reading the file through the insertion rule would turn each maker's later
  // rows round at every save; only what another program changed may move.
  // Equal rows pair off one to one, so a repeated row is kept as often as the
  // file still holds it.
  std::map<std::string, std::deque<std::size_t>> unpaired;
  for (std::size_t i = 0; i < fileRows.size(); ++i) unpaired[RowKey(*fileRows[i])].push_back(i);
  std::vector<bool> abPaired(fileRows.size(), false);
  const std::size_t nFollow = pnFollow ? *pnFollow : kNoRow;
  const CScanFlashSpiInfo* pFollowed = nullptr;
  DeviceList kept;
  for (std::size_t i = 0; i < m_listSpiDevices.size(); ++i) {
    const auto found = unpaired.find(RowKey(*m_listSpiDevices[i]));
    if (found == unpaired.end() || found->second.empty()) continue;
    abPaired[found->second.front()] = true;
    found->second.pop_front();
    if (i == nFollow) pFollowed = m_listSpiDevices[i].get();
    kept.push_back(std::move(m_listSpiDevices[i]));
  }
  m_listSpiDevices = std::move(kept);
  for (std::size_t i = 0; i < fileRows.size(); ++i)
    if (!abPaired[i]) InsertSpiDevice(std::move(fileRows[i]));
  if (!pnFollow) return;
  *pnFollow = kNoRow;
  for (std::size_t i = 0; pFollowed && i < m_listSpiDevices.size(); ++i)
    if (m_listSpiDevices[i].get() == pFollowed) *pnFollow = i;
}

void CSpiDeviceList::SaveReloaded(FileReadResult reload) const {
  if (reload == FileReadResult::Read)
    WriteDeviceFile();
  else
    AfxMessageBox(WithReadReason(SaveErrorText(), reload), MB_OK | MB_ICONINFORMATION);
}

std::size_t CSpiDeviceList::AddSpiDevice(std::unique_ptr<CScanFlashSpiInfo> pDevice) {
  const FileReadResult reload = ReloadBeforeSave();
  const std::size_t nAt = InsertSpiDevice(std::move(pDevice));
  SaveReloaded(reload);
  return nAt;
}

std::size_t CSpiDeviceList::ChangeSpiDevice(const CScanFlashSpiInfo& shown, const CScanFlashSpiInfo& changed) {
  // Taken before the reload, which drops the rows the file no longer holds and
  // shown may be one of them.
  const CScanFlashSpiInfo was = shown;
  const CScanFlashSpiInfo now = changed;
  // Of equal rows, the one the page showed is the one to change.
  std::size_t nAt = 0;
  while (nAt < m_listSpiDevices.size() && m_listSpiDevices[nAt].get() != &shown) ++nAt;
  if (nAt == m_listSpiDevices.size()) nAt = kNoRow;
  const FileReadResult reload = ReloadBeforeSave(&nAt);
  if (nAt == kNoRow) {
    nAt = 0;
    while (nAt < m_listSpiDevices.size() && !SameRow(*m_listSpiDevices[nAt], was)) ++nAt;
  }
  if (nAt < m_listSpiDevices.size())
    *m_listSpiDevices[nAt] = now;
  else
    nAt = InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(now));
  SaveReloaded(reload);
  return nAt;
}

}  // namespace tavrin
