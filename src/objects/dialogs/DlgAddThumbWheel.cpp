/*
 * Lets the user add or change a thumbwheel: its label, type (HEX, DEC or 7SEG), initial value on a
 * hexadecimal spin box, invert flag, and one DUT/pin/cell row per bit or, for 7SEG, per segment.
 * OfferDevices must run before opening so that each row's pin table has room. OnInitDialog fills
 * the DUT lists and, when modifying, restores each stored row through its DUT, pin and cell lists
 * in that order. OK copies the rows into m_aBits and refuses two rows on one cell. The Find
 * helpers look up other objects already bound to a row's cell.
 */
#include "objects/dialogs/DlgAddThumbWheel.h"

#include <algorithm>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// The template's group boxes have no id; these only let the layout put
// controls inside them.
enum : int { IDC_TYPE_GROUP = 0xE001, IDC_PROPERTIES_GROUP };

// The cell lists show these texts, and TakeRows maps the selected text back to a kind by comparing
// against them, so both places must use the same strings.
constexpr const char* kInputText = "INPUT";
constexpr const char* kOutputText = "OUTPUT";
constexpr const char* kTristateText = "TRISTATE";

const char* const kBitLabels[CDlgAddThumbWheel::kBitRows] = {"Bit 3:", "Bit 2:", "Bit 1:", "Bit 0:"};
const char* const kSegmentLabels[CDlgAddThumbWheel::kRows] = {"A:", "B:", "C:", "D:", "E:", "F:", "G:"};

// The kind a pin offers first: OUTPUT, else INPUT, else TRISTATE; none without a cell.
int DefaultCellKind(const CScanPin& pin) {
  if (pin.m_nOutputCell != -1) return kCellOutput;
  if (pin.m_nInputCell != -1) return kCellInput;
  if (pin.m_nControlCell != -1) return kCellTristate;
  return kCellNone;
}

// An unbound record keeps its pin name only: cells without a device would
// describe a binding it no longer has.
void UnbindRecord(CThumbWheelBit& bit) {
  bit.m_strPinNumber.clear();
  bit.m_strDeviceName.clear();
  bit.m_strDutName.clear();
  bit.m_nCellKind = kCellNone;
  bit.m_nInputCell = bit.m_nOutputCell = bit.m_nControlCell = -1;
}

bool SameCell(const CThumbWheelBit& a, const CThumbWheelBit& b) {
  // Two records clash when the device key, the pin number and the cell kind all match; pin names
  // and cell indices are not compared.
  return a.m_strDeviceName == b.m_strDeviceName && a.m_strPinNumber == b.m_strPinNumber &&
         a.m_nCellKind == b.m_nCellKind;
}

}  // namespace

CDlgAddThumbWheel::CDlgAddThumbWheel() : CDialog(IDD) {}

void CDlgAddThumbWheel::OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices) {
  // The largest pin count is taken over every device, bypass devices included, although only the
  // other devices are offered in the DUT lists.
  int nMostPins = 0;
  for (const auto& device : devices) {
    nMostPins = std::max(nMostPins, device->m_nPins);
    if (!device->m_bBypassDevice) m_listDevices.push_back(device.get());
  }
  // Each row gets its own all-null table of that size and starts with no collected pins.
  for (auto& table : m_aapRowPins) table.assign(static_cast<std::size_t>(nMostPins), nullptr);
  m_anRowPins.fill(0);
}

const DialogLayout& CDlgAddThumbWheel::GetLayout() const {
  // Built once on first use. Rows past the bit rows start disabled and every row label starts
  // hidden, so OnInitDialog decides what shows for the type.
  static const DialogLayout layout = [] {
    DialogLayout l{IDD, "Add ThumbWheel", {}};
    auto& c = l.controls;
    c.push_back({IDC_STATIC, ControlKind::Static, "ThumbWheel Name:", 0, 0, 0});
    c.push_back({IDC_LABEL, ControlKind::Edit, "", 0, 0, 1, 1, 2, 0, 20});
    c.push_back({IDC_TYPE_GROUP, ControlKind::GroupBox, "ThumbWheel Type", 0, 1, 0, 1, 3});
    c.push_back({IDC_HEX, ControlKind::Radio, "HEX", IDC_TYPE_GROUP, 0, 0, 1, 1, CS_GROUP});
    c.push_back({IDC_DEC, ControlKind::Radio, "DEC", IDC_TYPE_GROUP, 0, 1});
    c.push_back({IDC_7SEG, ControlKind::Radio, "7SEG", IDC_TYPE_GROUP, 0, 2});
    c.push_back({IDC_STATIC, ControlKind::Static, "Initial ThumbWheel Value:", 0, 2, 0});
    // The spin box shows the text the dialog writes into its hidden buddy.
    c.push_back({IDC_VALUE_SPIN, ControlKind::Spin, "", 0, 2, 1, 1, 1, CS_WRAP | CS_HEXBASE | CS_BUDDYTEXT, 3});
    c.push_back({IDC_VALUE, ControlKind::Edit, "", 0, 2, 2, 1, 1, CS_NUMBER | CS_HIDDEN, 3});
    c.push_back({IDC_INVERT, ControlKind::CheckBox, "Invert Applied Value", 0, 3, 0, 1, 3});
    c.push_back({IDC_PROPERTIES_GROUP, ControlKind::GroupBox, "ThumbWheel Properties", 0, 4, 0, 1, 3});
    c.push_back({IDC_STATIC, ControlKind::Static, "DUT", IDC_PROPERTIES_GROUP, 0, 1});
    c.push_back({IDC_STATIC, ControlKind::Static, "Pin Num", IDC_PROPERTIES_GROUP, 0, 2});
    c.push_back({IDC_STATIC, ControlKind::Static, "Scan Cell", IDC_PROPERTIES_GROUP, 0, 3});
    for (int n = 0; n < kRows; ++n) {
      const RowControls& row = kRowControls[static_cast<std::size_t>(n)];
      const unsigned nStyle = n < kBitRows ? 0u : CS_DISABLED;
      if (n < kBitRows)
        c.push_back({IDC_BIT_LABEL0 + n, ControlKind::Static, kBitLabels[n], IDC_PROPERTIES_GROUP, n + 1, 0, 1, 1,
                     CS_HIDDEN});
      c.push_back({IDC_SEGMENT_LABEL0 + n, ControlKind::Static, kSegmentLabels[n], IDC_PROPERTIES_GROUP, n + 1, 0, 1,
                   1, CS_HIDDEN});
      c.push_back({row.nDut, ControlKind::ComboBox, "", IDC_PROPERTIES_GROUP, n + 1, 1, 1, 1, nStyle, 14, 8});
      c.push_back({row.nPin, ControlKind::ComboBox, "", IDC_PROPERTIES_GROUP, n + 1, 2, 1, 1, nStyle, 8, 8});
      c.push_back({row.nCell, ControlKind::ComboBox, "", IDC_PROPERTIES_GROUP, n + 1, 3, 1, 1, nStyle, 10, 3});
    }
    c.push_back({IDOK, ControlKind::PushButton, "OK", 0, 5, 0, 1, 1, CS_DEFAULT});
    c.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 0, 5, 1});
    c.push_back({IDHELP, ControlKind::PushButton, "Help", 0, 5, 2});
    return l;
  }();
  return layout;
}

const CDialog::MessageMap& CDlgAddThumbWheel::GetMessageMap() const {
  // Each row's DUT and pin lists get a handler that captures the row index, so one OnSelchangeDut
  // and one OnSelchangePin serve every row.
  static const MessageMap map = [] {
    MessageMap m{
        On(IDC_HEX, BN_CLICKED, &CDlgAddThumbWheel::OnHex),
        On(IDC_DEC, BN_CLICKED, &CDlgAddThumbWheel::OnDec),
        On(IDC_7SEG, BN_CLICKED, &CDlgAddThumbWheel::On7Seg),
        On(IDC_INVERT, BN_CLICKED, &CDlgAddThumbWheel::OnInvert),
        On(IDC_VALUE_SPIN, UDN_DELTAPOS, &CDlgAddThumbWheel::OnValueSpin),
    };
    for (int n = 0; n < kRows; ++n) {
      const RowControls& row = kRowControls[static_cast<std::size_t>(n)];
      m.push_back({row.nDut, CBN_SELCHANGE, [n](CDialog& d) { static_cast<CDlgAddThumbWheel&>(d).OnSelchangeDut(n); }});
      m.push_back({row.nPin, CBN_SELCHANGE, [n](CDialog& d) { static_cast<CDlgAddThumbWheel&>(d).OnSelchangePin(n); }});
    }
    return m;
  }();
  return map;
}

void CDlgAddThumbWheel::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_INVERT, m_bInvert);
  DDX_Text(pDX, IDC_LABEL, m_strLabel);
}

// Builds lower-case hexadecimal digits from the low end and then adds a leading 0: 26 gives "1a",
// shown as "01a". The do-while still yields one digit for 0, which is shown as "00".
std::string CDlgAddThumbWheel::ValueText(int nValue) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string strDigits;
  unsigned u = static_cast<unsigned>(nValue);
  do {
    strDigits.insert(strDigits.begin(), kDigits[u % 16]);
    u /= 16;
  } while (u != 0);
  return "0" + strDigits;
}

CScanObj* CDlgAddThumbWheel::DeviceOfEntry(int nEntry) const {
  // Entry 0 is the blank entry and entry n is m_listDevices[n-1], so any entry outside 1..size,
  // including -1 for no selection, gives nullptr.
  if (nEntry < 1 || nEntry > static_cast<int>(m_listDevices.size())) return nullptr;
  return m_listDevices[static_cast<std::size_t>(nEntry - 1)];
}

int CDlgAddThumbWheel::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LABEL});
  CenterWindow();
  if (m_bModify) SetWindowText("Modify ThumbWheel");
  // m_nType 2 checks 7SEG and 1 checks DEC; any other value checks HEX.
  CheckRadioButton(IDC_HEX, IDC_7SEG, m_nType == 2 ? IDC_7SEG : m_nType == 1 ? IDC_DEC : IDC_HEX);
  for (int n = 0; n < kRows; ++n) {
    if (n < kBitRows) GetDlgItem(IDC_BIT_LABEL0 + n)->ShowWindow(m_nType == 2 ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_SEGMENT_LABEL0 + n)->ShowWindow(m_nType == 2 ? SW_SHOW : SW_HIDE);
  }
  // The segment-only rows are enabled only for 7SEG, because the layout created them disabled.
  if (m_nType == 2)
    for (int n = kBitRows; n < kRows; ++n) EnableRow(n, true);
  // FillDutLists must come before ShowStoredBits, which reads each row's DUT selection to find the
  // device whose pins it lists.
  FillDutLists();
  if (m_bModify) ShowStoredBits();
  // ResetValue sets the range for the type and zeroes the position, so the stored value is put
  // back right after it.
  ResetValue();
  GetSpin(IDC_VALUE_SPIN).SetPos(m_nValue);
  ShowValue();
  // Only an Add gets a generated name. A modified thumbwheel keeps m_strName, which
  // FindThumbWheelOnPin uses to skip itself.
  if (!m_bModify) m_strName = DefaultObjectName(kNamePrefix, m_nThumbWheelCount);
  SetDlgItemText(IDC_LABEL, m_strLabel);
  return 1;
}

void CDlgAddThumbWheel::FillDutList(int nRow, bool bStored) {
  CComboBox dut = GetComboBox(kRowControls[static_cast<std::size_t>(nRow)].nDut);
  dut.ResetContent();
  // Entry 0 stays blank so that a row can be left unbound. Device entries follow in m_listDevices
  // order, which DeviceOfEntry relies on.
  dut.AddString("");
  int nSelect = 0;
  // The key finds the device: shown names may repeat or go stale.
  const std::string& strKey = m_aBits[static_cast<std::size_t>(nRow)].m_strDeviceName;
  for (std::size_t i = 0; i < m_listDevices.size(); ++i) {
    const int nEntry = dut.AddString(m_listDevices[i]->m_strDeviceName);
    // The stored key is compared with each device's m_strDutName, the value TakeRows writes into
    // m_strDeviceName. When several devices match, the last one is selected; with no match the
    // blank entry stays selected.
    if (bStored && !strKey.empty() && m_listDevices[i]->m_strDutName == strKey) nSelect = nEntry;
  }
  dut.SetCurSel(nSelect);
}

void CDlgAddThumbWheel::FillDutLists() {
  // Stored bindings are matched only in modify mode; an Add shows every row at the blank entry.
  for (int n = 0; n < UsedRows(); ++n) FillDutList(n, m_bModify != 0);
}

void CDlgAddThumbWheel::CollectPins(int nRow, CScanObj& device) {
  std::vector<CScanPin*>& table = m_aapRowPins[static_cast<std::size_t>(nRow)];
  int& nPins = m_anRowPins[static_cast<std::size_t>(nRow)];
  nPins = 0;
  // The loop is capped by the size of the pin array as well as by m_nPins.
  const int nDevicePins = std::min(device.m_nPins, static_cast<int>(device.m_ppPins.size()));
  for (int i = 0; i < nDevicePins; ++i) {
    CScanPin& pin = device.m_ppPins[static_cast<std::size_t>(i)];
    if (pin.m_nViewKind == CScanPin::kViewStatic) continue;
    // The table has room for the chain's largest device as the dialog opened.
    if (nPins >= static_cast<int>(table.size())) break;
    table[static_cast<std::size_t>(nPins++)] = &pin;
  }
}

void CDlgAddThumbWheel::FillPinList(int nRow, const std::string& strNumber) {
  const std::size_t r = static_cast<std::size_t>(nRow);
  // The table is sorted again on every fill, so entry i of the list is always table entry i, which
  // the selection handlers index by.
  Ui().BeginWaitCursor();
  SortPinsNaturally(m_aapRowPins[r], m_anRowPins[r]);
  Ui().EndWaitCursor();
  CComboBox pins = GetComboBox(kRowControls[r].nPin);
  pins.ResetContent();
  int nSelect = 0;
  for (int i = 0; i < m_anRowPins[r]; ++i) {
    const std::string& strPin = m_aapRowPins[r][static_cast<std::size_t>(i)]->m_strNumber;
    const int nEntry = pins.AddString(strPin);
    // Without a wanted number, or when no pin has that number, entry 0 stays selected. For that
    // reason ShowStoredBits checks the number afterwards.
    if (!strNumber.empty() && strPin == strNumber) nSelect = nEntry;
  }
  if (m_anRowPins[r] > 0) pins.SetCurSel(nSelect);
}

void CDlgAddThumbWheel::FillCellList(int nRow, const CScanPin& pin, int nStoredKind) {
  CComboBox cells = GetComboBox(kRowControls[static_cast<std::size_t>(nRow)].nCell);
  cells.ResetContent();
  // Entries come in the order INPUT, OUTPUT, TRISTATE, one for each cell the pin has, so a pin
  // with no cells gives an empty list.
  if (pin.m_nInputCell != -1) cells.AddString(kInputText);
  if (pin.m_nOutputCell != -1) cells.AddString(kOutputText);
  if (pin.m_nControlCell != -1) cells.AddString(kTristateText);
  // With no stored kind, OUTPUT is chosen when present, else the first entry. This gives the same
  // choice as DefaultCellKind.
  if (nStoredKind == kCellNone) {
    const int nOutput = cells.FindStringExact(-1, kOutputText);
    if (cells.GetCount() > 0) cells.SetCurSel(nOutput >= 0 ? nOutput : 0);
    return;
  }
  const char* pszKind = nStoredKind == kCellInput    ? kInputText
                        : nStoredKind == kCellOutput ? kOutputText
                                                     : kTristateText;
  // A stored kind that the pin lacks is not found, so the list is left with no selection; TakeRows
  // answers that with DefaultCellKind.
  cells.SetCurSel(cells.FindStringExact(-1, pszKind));
}

void CDlgAddThumbWheel::ShowStoredBits() {
  for (int n = 0; n < UsedRows(); ++n) {
    const std::size_t r = static_cast<std::size_t>(n);
    // A row whose stored device is not offered stays at the blank entry and is skipped, keeping
    // empty pin and cell lists.
    CScanObj* pDevice = DeviceOfEntry(GetComboBox(kRowControls[r].nDut).GetCurSel());
    if (!pDevice) continue;
    const CThumbWheelBit& bit = m_aBits[r];
    CollectPins(n, *pDevice);
    FillPinList(n, bit.m_strPinNumber);
    const int nPin = GetComboBox(kRowControls[r].nPin).GetCurSel();
    GetComboBox(kRowControls[r].nCell).ResetContent();
    if (nPin < 0 || nPin >= m_anRowPins[r]) continue;
    // A pin number the device no longer has leaves the cell list empty.
    const CScanPin& pin = *m_aapRowPins[r][static_cast<std::size_t>(nPin)];
    // FillPinList falls back to entry 0, so the cells are listed only when the selected pin really
    // is the stored one.
    if (pin.m_strNumber == bit.m_strPinNumber) FillCellList(n, pin, bit.m_nCellKind);
  }
}

void CDlgAddThumbWheel::EnableRow(int nRow, bool bEnable) {
  const RowControls& row = kRowControls[static_cast<std::size_t>(nRow)];
  for (int id : {row.nDut, row.nPin, row.nCell}) GetDlgItem(id)->EnableWindow(bEnable ? 1 : 0);
}

void CDlgAddThumbWheel::ClearRow(int nRow) {
  const RowControls& row = kRowControls[static_cast<std::size_t>(nRow)];
  for (int id : {row.nDut, row.nPin, row.nCell}) GetComboBox(id).ResetContent();
  m_anRowPins[static_cast<std::size_t>(nRow)] = 0;
}

void CDlgAddThumbWheel::ShowBitRows() {
  for (int n = 0; n < kRows; ++n) {
    if (n < kBitRows) GetDlgItem(IDC_BIT_LABEL0 + n)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_SEGMENT_LABEL0 + n)->ShowWindow(SW_HIDE);
  }
  // Leaving 7SEG empties and disables the segment-only rows. An emptied DUT list has no selection,
  // and TakeRows skips such rows.
  for (int n = kBitRows; n < kRows; ++n) {
    ClearRow(n);
    EnableRow(n, false);
  }
}

void CDlgAddThumbWheel::ShowSegmentRows() {
  for (int n = 0; n < kRows; ++n) {
    if (n < kBitRows) GetDlgItem(IDC_BIT_LABEL0 + n)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_SEGMENT_LABEL0 + n)->ShowWindow(SW_SHOW);
  }
  for (int n = kBitRows; n < kRows; ++n) {
    EnableRow(n, true);
    FillDutList(n, false);
  }
}

void CDlgAddThumbWheel::SetType(int nType) {
  // Both tests compare with the old m_nType, so it is updated only after them. Switching between
  // HEX and DEC touches no rows.
  if (nType != 2 && m_nType == 2) ShowBitRows();
  if (nType == 2 && m_nType != 2) ShowSegmentRows();
  m_nType = nType;
  // The value is reset on every type change because the range depends on the type: DEC allows 0 to
  // 9, while HEX and 7SEG allow up to CScanThumbWheel::kMaxValue.
  ResetValue();
}

void CDlgAddThumbWheel::ResetValue() {
  CSpinButtonCtrl spin = GetSpin(IDC_VALUE_SPIN);
  spin.SetRange(0, m_nType == 1 ? 9 : CScanThumbWheel::kMaxValue);
  spin.SetPos(0);
  ShowValue();
}

void CDlgAddThumbWheel::ShowValue() { SetDlgItemText(IDC_VALUE, ValueText(GetSpin(IDC_VALUE_SPIN).GetPos())); }

void CDlgAddThumbWheel::OnSelchangeDut(int nRow) {
  const std::size_t r = static_cast<std::size_t>(nRow);
  const int nEntry = GetComboBox(kRowControls[r].nDut).GetCurSel();
  // Having no selection leaves the row as it is. The blank entry, which has no device, empties the
  // pin and cell lists instead.
  if (nEntry < 0) return;
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  if (!pDevice) {
    GetComboBox(kRowControls[r].nPin).ResetContent();
    GetComboBox(kRowControls[r].nCell).ResetContent();
    m_anRowPins[r] = 0;
    return;
  }
  CollectPins(nRow, *pDevice);
  // A new device has no wanted pin, so its first pin is selected and that pin's cells are listed
  // with the default choice.
  FillPinList(nRow, "");
  GetComboBox(kRowControls[r].nCell).ResetContent();
  if (m_anRowPins[r] > 0) FillCellList(nRow, *m_aapRowPins[r][0], kCellNone);
}

void CDlgAddThumbWheel::OnSelchangePin(int nRow) {
  const std::size_t r = static_cast<std::size_t>(nRow);
  const int nPin = GetComboBox(kRowControls[r].nPin).GetCurSel();
  // The index is checked against the collected count because the list and the table match only
  // while both were filled from the same device.
  if (nPin < 0 || nPin >= m_anRowPins[r]) return;
  FillCellList(nRow, *m_aapRowPins[r][static_cast<std::size_t>(nPin)], kCellNone);
}

void CDlgAddThumbWheel::TakeRows() {
  for (int n = 0; n < UsedRows(); ++n) {
    const std::size_t r = static_cast<std::size_t>(n);
    CThumbWheelBit& bit = m_aBits[r];
    const int nEntry = GetComboBox(kRowControls[r].nDut).GetCurSel();
    // A row with no DUT selection, such as an emptied segment row, keeps whatever its record
    // already held.
    if (nEntry < 0) continue;
    CScanObj* pDevice = DeviceOfEntry(nEntry);
    const int nPin = GetComboBox(kRowControls[r].nPin).GetCurSel();
    // A device without a pin that has a cell gives nothing to bind to.
    if (!pDevice || nPin < 0 || nPin >= m_anRowPins[r]) {
      UnbindRecord(bit);
      continue;
    }
    const CScanPin& pin = *m_aapRowPins[r][static_cast<std::size_t>(nPin)];
    // The record's m_strDeviceName gets the device's m_strDutName, which is the key FillDutList
    // matches on. The record's m_strDutName gets the name shown in the list.
    bit.m_strDeviceName = pDevice->m_strDutName;
    bit.m_strDutName = pDevice->m_strDeviceName;
    bit.m_strPinName = pin.m_strName;
    bit.m_strPinNumber = pin.m_strNumber;
    bit.m_nInputCell = pin.m_nInputCell;
    bit.m_nOutputCell = pin.m_nOutputCell;
    bit.m_nControlCell = pin.m_nControlCell;
    CComboBox cells = GetComboBox(kRowControls[r].nCell);
    const int nCell = cells.GetCurSel();
    // A stored kind the pin no longer has leaves no choice: the pin's own
    // first offer stands rather than a cell it does not have.
    if (nCell < 0) {
      bit.m_nCellKind = DefaultCellKind(pin);
      continue;
    }
    const std::string strCell = cells.GetLBText(nCell);
    bit.m_nCellKind = strCell == kInputText ? kCellInput : strCell == kOutputText ? kCellOutput : kCellTristate;
  }
}

// Returns 0 at the first pair of rows with the same device key, pin number and cell kind, where
// the earlier row of the pair is bound. With no used rows it returns 1.
int CDlgAddThumbWheel::CheckBitsUnique() const {
  for (int i = 0; i < UsedRows(); ++i) {
    const CThumbWheelBit& first = m_aBits[static_cast<std::size_t>(i)];
    if (!first.IsBound()) continue;
    for (int j = i + 1; j < UsedRows(); ++j)
      if (SameCell(first, m_aBits[static_cast<std::size_t>(j)])) return 0;
  }
  return 1;
}

void CDlgAddThumbWheel::OnOK() {
  // The rows must be taken first, because the check compares m_aBits and not the lists.
  TakeRows();
  if (!CheckBitsUnique()) {
    AfxMessageBox(kDuplicateCell, MB_ICONINFORMATION);
    // Returning without CDialog::OnOK keeps the dialog open so the user can change a clashing row;
    // m_aBits already holds the taken rows.
    return;
  }
  // The value is read from the spin position, not from the hex text in the hidden edit.
  m_nValue = GetSpin(IDC_VALUE_SPIN).GetPos();
  CDialog::OnOK();
}

// Skips the thumbwheel named m_strName and returns the first other thumbwheel whose used bits hold
// the row's cell. strCellText is written only on a match.
const CScanThumbWheel* CDlgAddThumbWheel::FindThumbWheelOnPin(int n, std::string& strCellText) const {
  if (n < 0 || n >= kRows) return nullptr;
  const CThumbWheelBit& bit = m_aBits[static_cast<std::size_t>(n)];
  const char* pszCell = bit.IsBound() ? CellKindLabel(bit.m_nCellKind) : nullptr;
  if (!pszCell) return nullptr;
  for (const CScanThumbWheel* p : m_listThumbWheels) {
    if (!p || p->m_strName == m_strName) continue;
    for (int k = 0; k < p->GetUsedBitCount(); ++k) {
      const CThumbWheelBit& other = p->m_aBits[static_cast<std::size_t>(k)];
      if (other.IsBound() && SameCell(bit, other)) {
        strCellText = pszCell;
        return p;
      }
    }
  }
  return nullptr;
}

const CScanToggle* CDlgAddThumbWheel::FindToggleOnPin(int n, std::string& strCellText, int& bMomentary) const {
  if (n < 0 || n >= kRows) return nullptr;
  const CThumbWheelBit& bit = m_aBits[static_cast<std::size_t>(n)];
  const char* pszCell = bit.IsBound() ? CellKindLabel(bit.m_nCellKind) : nullptr;
  if (!pszCell) return nullptr;
  for (const CScanToggle* p : m_listToggles) {
    // Undefined toggles are skipped. A match also reports through bMomentary whether the toggle is
    // momentary.
    if (!p || p->m_bUndefined) continue;
    if (p->m_strDevice == bit.m_strDeviceName && p->m_strPinNumber == bit.m_strPinNumber &&
        p->m_nCellKind == bit.m_nCellKind) {
      strCellText = pszCell;
      bMomentary = p->m_bMomentary;
      return p;
    }
  }
  return nullptr;
}

const CScanDIPswitch* CDlgAddThumbWheel::FindDipSwitchOnPin(int n, std::string& strCellText) const {
  if (n < 0 || n >= kRows) return nullptr;
  const CThumbWheelBit& bit = m_aBits[static_cast<std::size_t>(n)];
  const char* pszCell = bit.IsBound() ? CellKindLabel(bit.m_nCellKind) : nullptr;
  if (!pszCell) return nullptr;
  for (const CScanDIPswitch* p : m_listDipSwitches) {
    if (!p) continue;
    // Every position of every DIP switch is checked, and only bound positions count.
    for (const CDipSwitchPosition& pos : p->m_aPositions) {
      if (pos.IsBound() && pos.m_strDevice == bit.m_strDeviceName && pos.m_strPinNumber == bit.m_strPinNumber &&
          pos.m_nCellKind == bit.m_nCellKind) {
        strCellText = pszCell;
        return p;
      }
    }
  }
  return nullptr;
}

}  // namespace tavrin
