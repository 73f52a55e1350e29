/*
 * Edits one SPI flash part. On opening, the dialog fills its controls from an optional source
 * record. On Add or Modify it checks the fields in a fixed order into m_device and ends with IDOK.
 * The caller tells the two endings apart by m_bAddChosen and m_bModifyChosen. MakeAddDeviceLayout
 * builds the control grid once for GetLayout. The Take helpers each read one control, show the
 * first problem found and return false, so ValidateFields stops at the first failing field.
 */
#include "flash/spi/DlgFlashSpiAddDevice.h"

#include <vector>

#include "flash/devicebuilder/FlashText.h"
#include "flash/spi/SpiDeviceList.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

using AddDlg = CDlgFlashSpiAddDevice;

// Ids of the two command group boxes; each control placed inside a group passes the same id as its
// group, and its row and column are counted within that box.
constexpr int kRequiredGroup = 2407;
constexpr int kOptionalGroup = 2408;

const char* const kMsgFillAll = "All fields must be filled to add a device.";
// Entry i of the size list, matching the header's 2^(kFirstSizeExp + i) bits, so a selected index
// maps straight to a bit count.
const char* const kSizeTexts[AddDlg::kSizeCount] = {"512K", "1M", "2M", "4M", "8M",
                                                    "16M", "32M", "64M", "128M", "256M"};

// The size columns of the device list are ten wide and need a blank after the
// number; a longer one would run into the next column.
constexpr std::uint64_t kMaxSize = 999999999;

// Takes text already upper-cased by EditText: one or two hex digits, so the value is always within
// 0..0xFF; "0A" passes, while "100" and "" fail.
bool IsHexByte(const std::string& strUpper) {
  return !strUpper.empty() && strUpper.size() <= 2 &&
         strUpper.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// Lays the dialog out on a row and column grid; the two lambdas append a label or an edit, with
// group 0 meaning the control sits directly on the dialog.
DialogLayout MakeAddDeviceLayout() {
  DialogLayout layout{AddDlg::IDD, "Add SPI Flash Device", {}};
  std::vector<ControlLayout>& c = layout.controls;
  auto label = [&c](const char* text, int nRow, int nCol, int group = 0) {
    c.push_back({IDC_STATIC, ControlKind::Static, text, group, nRow, nCol});
  };
  auto edit = [&c](int id, int nRow, int nCol, int nWidth, int group = 0) {
    c.push_back({id, ControlKind::Edit, "", group, nRow, nCol, 1, 1, 0, nWidth});
  };
  label("Manufacturer:", 0, 0);
  edit(AddDlg::IDC_MFR, 0, 1, 18);
  label("Device:", 0, 2);
  edit(AddDlg::IDC_DEVICE, 0, 3, 18);
  label("Mfr ID: 0x", 1, 0);
  edit(AddDlg::IDC_MFR_ID, 1, 1, 3);
  label("ID2: 0x", 1, 2);
  edit(AddDlg::IDC_ID2, 1, 3, 3);
  label("ID3: 0x", 1, 4);
  edit(AddDlg::IDC_ID3, 1, 5, 3);
  label("Device Size (Bits):", 2, 0);
  c.push_back({AddDlg::IDC_DEVICE_SIZE, ControlKind::ComboBox, "", 0, 2, 1, 1, 1, 0, 6, AddDlg::kSizeCount});
  label("Page Size (Bytes):", 2, 2);
  edit(AddDlg::IDC_PAGE_SIZE, 2, 3, 8);
  c.push_back({AddDlg::IDC_SPI_FLASH, ControlKind::Radio, "SPI Flash", 0, 3, 0, 1, 1, CS_GROUP});
  c.push_back({AddDlg::IDC_DATA_FLASH, ControlKind::Radio, "Data Flash", 0, 3, 1});
  label("Erase Timeout (secs):", 4, 0);
  c.push_back({AddDlg::IDC_ERASE_TIMEOUT, ControlKind::ComboBox, "", 0, 4, 1, 1, 1, 0, 4, 12});
  label("Write Timeout (secs):", 4, 2);
  c.push_back({AddDlg::IDC_WRITE_TIMEOUT, ControlKind::ComboBox, "", 0, 4, 3, 1, 1, 0, 4, 12});

  c.push_back({kRequiredGroup, ControlKind::GroupBox, "Commands - Required", 0, 5, 0, 1, 6});
  const struct {
    const char* text;
    int id;
  } kRequired[] = {
      {"Write Enable: 0x", AddDlg::IDC_WRITE_ENABLE},     {"Write Disable: 0x", AddDlg::IDC_WRITE_DISABLE},
      {"Page Program: 0x", AddDlg::IDC_PAGE_PROGRAM},     {"Read Data: 0x", AddDlg::IDC_READ_DATA},
      {"Protection Bit Mask: 0x", AddDlg::IDC_PROTECTION_MASK}, {"Bulk or ChipErase: 0x", AddDlg::IDC_BULK_ERASE},
      {"Read Status: 0x", AddDlg::IDC_READ_STATUS},       {"Write Status: 0x", AddDlg::IDC_WRITE_STATUS},
  };
  // Two label and edit pairs per row: entry i goes to row i / 2 and column (i % 2) * 2, so i = 3
  // puts its label in row 1, column 2 and its edit in column 3.
  for (int i = 0; i < 8; ++i) {
    label(kRequired[i].text, i / 2, (i % 2) * 2, kRequiredGroup);
    edit(kRequired[i].id, i / 2, (i % 2) * 2 + 1, 3, kRequiredGroup);
  }

  c.push_back({kOptionalGroup, ControlKind::GroupBox, "Commands - Optional", 0, 6, 0, 1, 6});
  const struct {
    const char* text;
    int id;
    int nRow;
    int nCol;
  } kOptional[] = {
      {"Read ID: 0x", AddDlg::IDC_READ_ID, 0, 0},
      {"Page Erase: 0x", AddDlg::IDC_PAGE_ERASE, 0, 2},
      {"Read Config: 0x", AddDlg::IDC_READ_CONFIG, 1, 0},
      {"Write Config: 0x", AddDlg::IDC_WRITE_CONFIG, 1, 2},
      {"Block Erase: 0x", AddDlg::IDC_BLOCK_ERASE, 2, 0},
      {"Block Size (Bytes):", AddDlg::IDC_BLOCK_SIZE, 2, 2},
      {"Sector Erase: 0x", AddDlg::IDC_SECTOR_ERASE, 3, 0},
      {"Sector Size (Bytes):", AddDlg::IDC_SECTOR_SIZE, 3, 2},
      {"Deep Power Down: 0x", AddDlg::IDC_DEEP_POWER_DOWN, 4, 0},
      {"Power Release: 0x", AddDlg::IDC_POWER_RELEASE, 4, 2},
      {"Fast Read: 0x", AddDlg::IDC_FAST_READ, 5, 0},
      {"Enable Write Status Reg: 0x", AddDlg::IDC_ENABLE_WRITE_STATUS, 5, 2},
  };
  for (const auto& o : kOptional) {
    label(o.text, o.nRow, o.nCol, kOptionalGroup);
    // Block and sector sizes are decimal byte counts up to nine digits, so their edits are wider
    // than the three-character command edits.
    const bool bSize = o.id == AddDlg::IDC_BLOCK_SIZE || o.id == AddDlg::IDC_SECTOR_SIZE;
    edit(o.id, o.nRow, o.nCol + 1, bSize ? 10 : 3, kOptionalGroup);
  }

  c.push_back({AddDlg::IDC_ADD, ControlKind::PushButton, "Add", 0, 7, 0});
  c.push_back({AddDlg::IDC_MODIFY, ControlKind::PushButton, "Modify", 0, 7, 1});
  c.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 0, 7, 2});
  c.push_back({IDHELP, ControlKind::PushButton, "Help", 0, 7, 3});
  return layout;
}

}  // namespace

// The parent argument is not used; the dialog is built from IDD alone.
CDlgFlashSpiAddDevice::CDlgFlashSpiAddDevice(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgFlashSpiAddDevice::GetLayout() const {
  // Built on the first call and shared by every later call and every instance.
  static const DialogLayout layout = MakeAddDeviceLayout();
  return layout;
}

const CDialog::MessageMap& CDlgFlashSpiAddDevice::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ADD, BN_CLICKED, &AddDlg::OnAdd),
      On(IDC_MODIFY, BN_CLICKED, &AddDlg::OnModify),
      On(IDC_SPI_FLASH, BN_CLICKED, &AddDlg::OnSpiFlash),
      On(IDC_DATA_FLASH, BN_CLICKED, &AddDlg::OnDataFlash),
  };
  return map;
}

// Every reading of an edit is upper-cased, so the hex checks only need to accept the digits 0-9
// and A-F.
std::string CDlgFlashSpiAddDevice::EditText(int id) const { return AsciiUpper(GetDlgItemText(id)); }

void CDlgFlashSpiAddDevice::ShowHex(int id, std::uint32_t nValue) { SetDlgItemText(id, Format("%X", nValue)); }

// With m_pSourceDevice set, the controls show that part's values; without it, a new part starts
// with the first size, m_device's time-outs and blank edits.
int CDlgFlashSpiAddDevice::OnInitDialog() {
  CDialog::OnInitDialog();
  const CScanFlashSpiInfo* pSource = m_pSourceDevice;

  CComboBox sizes = GetComboBox(IDC_DEVICE_SIZE);
  // -1 leaves the list with no selection until a source size matches one of the entries.
  int nSizeSel = pSource ? -1 : 0;
  for (int i = 0; i < kSizeCount; ++i) {
    sizes.AddString(kSizeTexts[i]);
    // For example, a source of 1 << 22 bits matches i = 3, the "4M" entry.
    if (pSource && pSource->m_nDeviceSizeBits == (1u << (kFirstSizeExp + i))) nSizeSel = i;
  }
  // A size that is none of the choices stays unselected, so that Add cannot
  // quietly store another one.
  sizes.SetCurSel(nSizeSel);

  // Without a source the lists show the new record's own time-outs.
  const CScanFlashSpiInfo& shown = pSource ? *pSource : m_device;
  // Both lists offer every whole second from kMinTimeoutSecs to kMaxTimeoutSecs, so item n stands
  // for n + kMinTimeoutSecs seconds, the mapping TakeTimeout reverses.
  for (int id : {IDC_ERASE_TIMEOUT, IDC_WRITE_TIMEOUT}) {
    CComboBox list = GetComboBox(id);
    for (std::uint32_t n = CScanFlashSpiInfo::kMinTimeoutSecs; n <= CScanFlashSpiInfo::kMaxTimeoutSecs; ++n)
      list.AddString(std::to_string(n));
    const std::uint32_t nSecs = id == IDC_ERASE_TIMEOUT ? shown.m_nEraseTimeoutSecs : shown.m_nWriteTimeoutSecs;
    const bool bOffered = nSecs >= CScanFlashSpiInfo::kMinTimeoutSecs && nSecs <= CScanFlashSpiInfo::kMaxTimeoutSecs;
    // A stored time-out outside the offered range leaves the list unselected, and Add then asks
    // the user to pick one.
    list.SetCurSel(bOffered ? static_cast<int>(nSecs - CScanFlashSpiInfo::kMinTimeoutSecs) : -1);
  }

  if (pSource) {
    const CScanFlashSpiInfo& s = *pSource;
    SetDlgItemText(IDC_MFR, s.m_strMfr);
    SetDlgItemText(IDC_DEVICE, s.m_strDevice);
    const std::pair<int, std::uint32_t> kHex[] = {
        {IDC_MFR_ID, s.m_nMfrId},
        {IDC_ID2, s.m_nId2},
        {IDC_ID3, s.m_nId3},
        {IDC_WRITE_ENABLE, s.m_nCmdWriteEnable},
        {IDC_WRITE_DISABLE, s.m_nCmdWriteDisable},
        {IDC_PAGE_PROGRAM, s.m_nCmdPageProgram},
        {IDC_READ_DATA, s.m_nCmdReadData},
        {IDC_PROTECTION_MASK, s.m_nProtectionBitMask},
        {IDC_BULK_ERASE, s.m_nCmdBulkErase},
        {IDC_READ_STATUS, s.m_nCmdReadStatus},
        {IDC_WRITE_STATUS, s.m_nCmdWriteStatus},
        {IDC_READ_ID, s.m_nCmdReadId},
        {IDC_PAGE_ERASE, s.m_nCmdPageErase},
        {IDC_READ_CONFIG, s.m_nCmdReadConfig},
        {IDC_WRITE_CONFIG, s.m_nCmdWriteConfig},
        {IDC_DEEP_POWER_DOWN, s.m_nCmdDeepPowerDown},
        {IDC_POWER_RELEASE, s.m_nCmdPowerRelease},
        {IDC_FAST_READ, s.m_nCmdFastRead},
        {IDC_ENABLE_WRITE_STATUS, s.m_nCmdEnableWriteStatusReg},
        {IDC_BLOCK_ERASE, s.m_nCmdBlockErase},
        {IDC_SECTOR_ERASE, s.m_nCmdSectorErase},
    };
    // Command bytes and IDs are shown as upper-case hex without a prefix, the form TakeHexByte
    // reads back; the three sizes below are shown in decimal, as TakeSize expects.
    for (const auto& [id, nValue] : kHex) ShowHex(id, nValue);
    SetDlgItemText(IDC_PAGE_SIZE, std::to_string(s.m_nPageSize));
    SetDlgItemText(IDC_BLOCK_SIZE, std::to_string(s.m_nBlockSize));
    SetDlgItemText(IDC_SECTOR_SIZE, std::to_string(s.m_nSectorSize));
    // The radio is set from this member below, so a new part starts with the member's value and a
    // source part starts with its own flash kind.
    m_bDataFlashChoice = s.m_bDataFlash;
  }
  CheckRadioButton(IDC_SPI_FLASH, IDC_DATA_FLASH, m_bDataFlashChoice ? IDC_DATA_FLASH : IDC_SPI_FLASH);
  // An opener that only adds hides Modify, so m_bModifyChosen can never be set.
  if (m_bAddOnly) GetDlgItem(IDC_MODIFY)->ShowWindow(SW_HIDE);
  return 1;
}

void CDlgFlashSpiAddDevice::OnSpiFlash() {
  m_bDataFlashChoice = 0;
  CheckRadioButton(IDC_SPI_FLASH, IDC_DATA_FLASH, IDC_SPI_FLASH);
}

void CDlgFlashSpiAddDevice::OnDataFlash() {
  m_bDataFlashChoice = 1;
  CheckRadioButton(IDC_SPI_FLASH, IDC_DATA_FLASH, IDC_DATA_FLASH);
}

// Add and Modify run the same checks; they differ only in which flag the opener finds set after
// IDOK.
void CDlgFlashSpiAddDevice::OnAdd() {
  if (!ValidateFields()) return;
  NoteAddressReach();
  m_bAddChosen = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiAddDevice::OnModify() {
  if (!ValidateFields()) return;
  NoteAddressReach();
  m_bModifyChosen = 1;
  EndDialog(IDOK);
}

// Only informs: the part is still accepted when its size is past kAddressableBits.
void CDlgFlashSpiAddDevice::NoteAddressReach() {
  if (m_device.m_nDeviceSizeBits > CScanFlashSpiInfo::kAddressableBits)
    MessageBox(CScanFlashSpiInfo::kMsgUsedTo16MiB, "", MB_ICONINFORMATION);
}

void CDlgFlashSpiAddDevice::Fail(const std::string& strMessage) { MessageBox(strMessage, "", MB_OK); }

// Checks run in order (empty, blanks, length, a leading "/" in Mfr), and only the first failure is
// reported; strName holds the text even when a check fails.
bool CDlgFlashSpiAddDevice::TakeName(int id, const char* pszField, std::string& strName) {
  strName = EditText(id);
  const std::string strField = pszField;
  if (strName.empty()) {
    Fail(kMsgFillAll);
    return false;
  }
  // The device list splits its rows at blanks and reads tabs as blanks.
  if (strName.find_first_of(" \t") != std::string::npos) {
    Fail(strField + " field may not contain spaces.");
    return false;
  }
  if (strName.size() > CSpiDeviceList::kMaxNameChars) {
    Fail(strField + " field may not be longer than 17 characters.");
    return false;
  }
  // A row that starts with "/" reads as a comment line.
  if (id == IDC_MFR && strName[0] == '/') {
    Fail("Mfr field may not begin with \"/\".");
    return false;
  }
  return true;
}

// nValue changes only when the text passes, so a failed field keeps the value it had in m_device.
bool CDlgFlashSpiAddDevice::TakeHexByte(int id, const char* pszInvalid, std::uint32_t& nValue) {
  const std::string strText = EditText(id);
  if (strText.empty()) {
    Fail(kMsgFillAll);
    return false;
  }
  if (!IsHexByte(strText)) {
    Fail(pszInvalid);
    return false;
  }
  nValue = flashtext::HexTextToUInt(strText);
  return true;
}

// Reads a decimal size of at least 1 and at most kMaxSize; on failure nValue keeps its previous
// value.
bool CDlgFlashSpiAddDevice::TakeSize(int id, const char* pszEmpty, const char* pszField, std::uint32_t& nValue) {
  const std::string strText = EditText(id);
  const std::string strField = pszField;
  if (strText.empty()) {
    Fail(pszEmpty);
    return false;
  }
  if (!flashtext::IsDigitsOnly(strText)) {
    Fail(strField + " field must be an integer.");
    return false;
  }
  std::uint64_t n = 0;
  // The limit is tested after each digit, so n never goes past ten digits and the 64-bit sum
  // cannot overflow; "1000000000" fails on its tenth digit, and "007" reads as 7.
  for (char c : strText) {
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    if (n > kMaxSize) {
      Fail(strField + " is too large.");
      return false;
    }
  }
  // Only an all-zero text such as "0" or "000" reaches this check, since every other digit string
  // read so far is at least 1.
  if (n < 1) {
    Fail(strField + " must be greater than zero.");
    return false;
  }
  nValue = static_cast<std::uint32_t>(n);
  return true;
}

bool CDlgFlashSpiAddDevice::TakeTimeout(int id, const char* pszMissing, std::uint32_t& nValue) {
  const int nSel = GetComboBox(id).GetCurSel();
  if (nSel < 0) {
    Fail(pszMissing);
    return false;
  }
  // Reverses the fill in OnInitDialog: item 0 is kMinTimeoutSecs.
  nValue = static_cast<std::uint32_t>(nSel) + CScanFlashSpiInfo::kMinTimeoutSecs;
  return true;
}

// Fields are stored in m_device one at a time as they pass, so on a 0 return the values checked
// before the failure are already written and the rest keep their old values.
int CDlgFlashSpiAddDevice::ValidateFields() {
  CScanFlashSpiInfo& d = m_device;
  if (!TakeName(IDC_MFR, "Mfr", d.m_strMfr)) return 0;
  if (!TakeName(IDC_DEVICE, "Device", d.m_strDevice)) return 0;
  if (!TakeHexByte(IDC_MFR_ID, "ID field must be a hex number from 0x0 to 0xFF.", d.m_nMfrId)) return 0;
  if (!TakeHexByte(IDC_ID2, "Device ID field must be a hex number from 0x0 to 0xFF.", d.m_nId2)) return 0;
  if (!TakeHexByte(IDC_ID3, "Device ID field must be a hex number from 0x0 to 0xFF.", d.m_nId3)) return 0;

  // The upper bound also covers a list that holds more items than the size table.
  const int nSize = GetComboBox(IDC_DEVICE_SIZE).GetCurSel();
  if (nSize < 0 || nSize >= kSizeCount) {
    Fail("Select a Device Size from the list.");
    return 0;
  }
  // Index 0 gives 1 << 19 bits; each further index doubles it.
  d.m_nDeviceSizeBits = 1u << (kFirstSizeExp + nSize);

  std::uint32_t nPageSize = 0;
  if (!TakeSize(IDC_PAGE_SIZE, kMsgFillAll, "Page Size", nPageSize)) return 0;
  // The smallest size offered holds 65536 bytes, so a page within this limit
  // is never larger than the device.
  static_assert(CScanFlashSpiInfo::kMaxPageSize <= (1u << kFirstSizeExp) / 8);
  // The limit is a byte count for the page, checked after TakeSize has already ensured it is at
  // least 1.
  if (nPageSize > CScanFlashSpiInfo::kMaxPageSize) {
    Fail("Page Size must not be larger than 65536.");
    return 0;
  }
  d.m_nPageSize = nPageSize;
  if (!TakeTimeout(IDC_ERASE_TIMEOUT, "Select an Erase Timeout from the list.", d.m_nEraseTimeoutSecs)) return 0;
  if (!TakeTimeout(IDC_WRITE_TIMEOUT, "Select a Write Timeout from the list.", d.m_nWriteTimeoutSecs)) return 0;
  // Copied only here, so a Cancel after clicking a radio leaves m_device's flash kind as it was.
  d.m_bDataFlash = m_bDataFlashChoice;

  const struct {
    int id;
    const char* pszInvalid;
    std::uint32_t* pValue;
  } kFirst[] = {
      {IDC_WRITE_ENABLE, "Write Enable field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdWriteEnable},
      {IDC_PAGE_PROGRAM, "Page Program field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdPageProgram},
      {IDC_READ_DATA, "Read Data field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdReadData},
      {IDC_BULK_ERASE, "Bulk Erase field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdBulkErase},
      {IDC_PROTECTION_MASK, "Protection Bit Mask field must be a hex number from 0x0 to 0xFF.",
       &d.m_nProtectionBitMask},
      {IDC_ENABLE_WRITE_STATUS, "Enable Write Status Reg field must be a hex number from 0x0 to 0xFF.",
       &d.m_nCmdEnableWriteStatusReg},
      {IDC_READ_STATUS, "Read Status field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdReadStatus},
      {IDC_WRITE_STATUS, "Write Status field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdWriteStatus},
      {IDC_READ_ID, "Read ID field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdReadId},
      {IDC_SECTOR_ERASE, "Sector Erase field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdSectorErase},
  };
  // Sector Erase is the last entry of this table, so its byte is stored before the test below
  // decides whether Sector Size must be read.
  for (const auto& f : kFirst)
    if (!TakeHexByte(f.id, f.pszInvalid, *f.pValue)) return 0;
  // A size is read only for an erase the part has; otherwise it keeps its value.
  if (d.m_nCmdSectorErase != 0 &&
      !TakeSize(IDC_SECTOR_SIZE, "Sector Size must be filled if Sector Erase > 0", "Sector Size", d.m_nSectorSize))
    return 0;
  // A zero erase command means the part has no such erase; its size field is then not read, and
  // any text in it is ignored.
  if (!TakeHexByte(IDC_BLOCK_ERASE, "Block Erase field must be a hex number from 0x0 to 0xFF.", d.m_nCmdBlockErase))
    return 0;
  if (d.m_nCmdBlockErase != 0 &&
      !TakeSize(IDC_BLOCK_SIZE, "Block Size must be filled if Block Erase > 0.", "Block Size", d.m_nBlockSize))
    return 0;

  const struct {
    int id;
    const char* pszInvalid;
    std::uint32_t* pValue;
  } kRest[] = {
      {IDC_PAGE_ERASE, "Page Erase field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdPageErase},
      {IDC_READ_CONFIG, "Read Config field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdReadConfig},
      {IDC_WRITE_CONFIG, "Write Config field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdWriteConfig},
      {IDC_DEEP_POWER_DOWN, "Deep Power Down field must be a hex number from 0x0 to 0xFF.",
       &d.m_nCmdDeepPowerDown},
      {IDC_POWER_RELEASE, "Power Release field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdPowerRelease},
      {IDC_FAST_READ, "Fast Read field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdFastRead},
      {IDC_WRITE_DISABLE, "Write Disable field must be a hex number from 0x0 to 0xFF.", &d.m_nCmdWriteDisable},
  };
  // These commands are checked last, so their messages show only after every earlier field has
  // passed.
  for (const auto& f : kRest)
    if (!TakeHexByte(f.id, f.pszInvalid, *f.pValue)) return 0;
  return 1;
}

}  // namespace tavrin
