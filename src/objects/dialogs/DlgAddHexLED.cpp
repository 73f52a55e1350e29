/*
 * Runs the dialog that adds or modifies a hex seven-segment LED. It has five rows: four data bits,
 * from Bit 3 in row 0 down to Bit 0 in row 3, and an enable row, each with DUT, pin and cell
 * lists. OfferDevices fills the device list and sizes each row's pin table, and PinTable and
 * PinCount pick out a row's table and count. CollectPins, FillPinList and FillCellList rebuild a
 * row's lists whenever its DUT or pin changes. In Modify, FillDutList selects each row's stored
 * device and ShowStoredBits restores the pin and cell. OnOK exchanges data and then writes the
 * enable pin and each bit record from the lists.
 */
#include "objects/dialogs/DlgAddHexLED.h"

#include <algorithm>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

namespace {

// These are indexed by row. Entries 0 to 3 are Bit 3 down to Bit 0 and entry 4 is the enable row,
// and m_aBits[nRow] goes with the same controls.
constexpr int kDutLists[] = {CDlgAddHexLED::IDC_BIT3_DUT, CDlgAddHexLED::IDC_BIT2_DUT, CDlgAddHexLED::IDC_BIT1_DUT,
                             CDlgAddHexLED::IDC_BIT0_DUT, CDlgAddHexLED::IDC_ENABLE_DUT};
constexpr int kPinLists[] = {CDlgAddHexLED::IDC_BIT3_PIN, CDlgAddHexLED::IDC_BIT2_PIN, CDlgAddHexLED::IDC_BIT1_PIN,
                             CDlgAddHexLED::IDC_BIT0_PIN, CDlgAddHexLED::IDC_ENABLE_PIN};
constexpr int kCellLists[] = {CDlgAddHexLED::IDC_BIT3_CELL, CDlgAddHexLED::IDC_BIT2_CELL,
                              CDlgAddHexLED::IDC_BIT1_CELL, CDlgAddHexLED::IDC_BIT0_CELL,
                              CDlgAddHexLED::IDC_ENABLE_CELL};
// What the enable check box switches on and off.
constexpr int kEnableControls[] = {CDlgAddHexLED::IDC_ENABLE_DUT, CDlgAddHexLED::IDC_ENABLE_PIN,
                                   CDlgAddHexLED::IDC_ENABLE_CELL, CDlgAddHexLED::IDC_ACTIVE_HIGH,
                                   CDlgAddHexLED::IDC_ACTIVE_LOW};

}  // namespace

CDlgAddHexLED::CDlgAddHexLED() : CDialog(IDD) {}

// There is no range check, so nRow must index these five-entry tables.
int CDlgAddHexLED::DutListOf(int nRow) { return kDutLists[nRow]; }
int CDlgAddHexLED::PinListOf(int nRow) { return kPinLists[nRow]; }
int CDlgAddHexLED::CellListOf(int nRow) { return kCellLists[nRow]; }

const DialogLayout& CDlgAddHexLED::GetLayout() const {
  using K = ControlKind;
  // The layout is built once and shared. The enable row's lists and radio buttons start disabled,
  // and CS_GROUP on Active LOW starts the radio group that DDX_Radio reads.
  static const DialogLayout layout{
      IDD,
      "Add Hex LED",
      {
          {IDC_LABEL_TEXT, K::Static, "LED Name:", 0, 0, 0},
          {IDC_LABEL, K::Edit, "", 0, 0, 1, 1, 3, 0, 20},
          {IDC_INVERT, K::CheckBox, "Invert Displayed Result", 0, 1, 0, 1, 4},
          {IDC_PROPERTIES, K::GroupBox, "Hex 7 Seg LED Properties", 0, 2, 0, 1, 4},
          {IDC_DUT_HEADING, K::Static, "DUT", IDC_PROPERTIES, 0, 1},
          {IDC_PIN_HEADING, K::Static, "Pin Num", IDC_PROPERTIES, 0, 2},
          {IDC_CELL_HEADING, K::Static, "Scan Cell", IDC_PROPERTIES, 0, 3},
          {IDC_BIT3_TEXT, K::Static, "Bit 3:", IDC_PROPERTIES, 1, 0},
          {IDC_BIT3_DUT, K::ComboBox, "", IDC_PROPERTIES, 1, 1, 1, 1, 0, 14, 8},
          {IDC_BIT3_PIN, K::ComboBox, "", IDC_PROPERTIES, 1, 2, 1, 1, 0, 8, 8},
          {IDC_BIT3_CELL, K::ComboBox, "", IDC_PROPERTIES, 1, 3, 1, 1, 0, 10, 4},
          {IDC_BIT2_TEXT, K::Static, "Bit 2:", IDC_PROPERTIES, 2, 0},
          {IDC_BIT2_DUT, K::ComboBox, "", IDC_PROPERTIES, 2, 1, 1, 1, 0, 14, 8},
          {IDC_BIT2_PIN, K::ComboBox, "", IDC_PROPERTIES, 2, 2, 1, 1, 0, 8, 8},
          {IDC_BIT2_CELL, K::ComboBox, "", IDC_PROPERTIES, 2, 3, 1, 1, 0, 10, 4},
          {IDC_BIT1_TEXT, K::Static, "Bit 1:", IDC_PROPERTIES, 3, 0},
          {IDC_BIT1_DUT, K::ComboBox, "", IDC_PROPERTIES, 3, 1, 1, 1, 0, 14, 8},
          {IDC_BIT1_PIN, K::ComboBox, "", IDC_PROPERTIES, 3, 2, 1, 1, 0, 8, 8},
          {IDC_BIT1_CELL, K::ComboBox, "", IDC_PROPERTIES, 3, 3, 1, 1, 0, 10, 4},
          {IDC_BIT0_TEXT, K::Static, "Bit 0:", IDC_PROPERTIES, 4, 0},
          {IDC_BIT0_DUT, K::ComboBox, "", IDC_PROPERTIES, 4, 1, 1, 1, 0, 14, 8},
          {IDC_BIT0_PIN, K::ComboBox, "", IDC_PROPERTIES, 4, 2, 1, 1, 0, 8, 8},
          {IDC_BIT0_CELL, K::ComboBox, "", IDC_PROPERTIES, 4, 3, 1, 1, 0, 10, 4},
          {IDC_SELECT_ENABLE, K::CheckBox, "Select Enable Pin", 0, 3, 0, 1, 4},
          {IDC_STATIC, K::Static, "DUT:", 0, 4, 1},
          {IDC_STATIC, K::Static, "Pin Num:", 0, 4, 2},
          {IDC_STATIC, K::Static, "Scan Cell:", 0, 4, 3},
          {IDC_ENABLE_DUT, K::ComboBox, "", 0, 5, 1, 1, 1, CS_DISABLED, 14, 8},
          {IDC_ENABLE_PIN, K::ComboBox, "", 0, 5, 2, 1, 1, CS_DISABLED, 8, 8},
          {IDC_ENABLE_CELL, K::ComboBox, "", 0, 5, 3, 1, 1, CS_DISABLED, 10, 4},
          {IDC_ACTIVE_LOW, K::Radio, "Active LOW", 0, 6, 1, 1, 1, CS_GROUP | CS_DISABLED},
          {IDC_ACTIVE_HIGH, K::Radio, "Active HIGH", 0, 6, 2, 1, 1, CS_DISABLED},
          {IDOK, K::PushButton, "OK", 0, 7, 1, 1, 1, CS_DEFAULT},
          {IDCANCEL, K::PushButton, "Cancel", 0, 7, 2},
          {IDHELP, K::PushButton, "Help", 0, 7, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgAddHexLED::GetMessageMap() const {
  static const MessageMap map = [] {
    MessageMap m;
    // Each row, the enable row included, gets its own DUT and pin handlers, and the lambdas
    // capture the row. Cell lists have no handler and are read only on OK.
    for (int nRow = 0; nRow < kRows; ++nRow) {
      m.push_back({kDutLists[nRow], CBN_SELCHANGE,
                   [nRow](CDialog& d) { static_cast<CDlgAddHexLED&>(d).OnSelchangeDut(nRow); }});
      m.push_back({kPinLists[nRow], CBN_SELCHANGE,
                   [nRow](CDialog& d) { static_cast<CDlgAddHexLED&>(d).OnSelchangePin(nRow); }});
    }
    m.push_back(On(IDC_INVERT, BN_CLICKED, &CDlgAddHexLED::OnInvert));
    m.push_back(On(IDC_SELECT_ENABLE, BN_CLICKED, &CDlgAddHexLED::OnSelectEnablePin));
    return m;
  }();
  return map;
}

void CDlgAddHexLED::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_INVERT, m_bInvert);
  DDX_Text(pDX, IDC_LABEL, m_strLabel);
  DDX_Check(pDX, IDC_SELECT_ENABLE, m_bEnable);
  // m_nActiveLevel is the index of the checked radio button, counted from IDC_ACTIVE_LOW.
  DDX_Radio(pDX, IDC_ACTIVE_LOW, m_nActiveLevel);
}

void CDlgAddHexLED::OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices) {
  // nMostPins counts bypass devices even though they are left out of the list.
  int nMostPins = 0;
  for (const auto& device : devices) {
    nMostPins = std::max(nMostPins, device->m_nPins);
    if (!device->m_bBypassDevice) m_listDevices.push_back(device.get());
  }
  for (int nRow = 0; nRow < kRows; ++nRow) {
    // Going through PinTable and PinCount sizes and zeroes the enable row's table as well.
    PinTable(nRow).assign(static_cast<std::size_t>(nMostPins), nullptr);
    PinCount(nRow) = 0;
  }
}

std::vector<CScanPin*>& CDlgAddHexLED::PinTable(int nRow) {
  // The enable row has its own table and count, and the bit rows index the arrays. References are
  // returned so that callers fill and count in place.
  return nRow == kEnableRow ? m_ppEnablePins : m_aapRowPins[static_cast<std::size_t>(nRow)];
}

int& CDlgAddHexLED::PinCount(int nRow) {
  return nRow == kEnableRow ? m_nEnablePins : m_anRowPins[static_cast<std::size_t>(nRow)];
}

CScanObj* CDlgAddHexLED::DeviceOfEntry(int nEntry) const {
  if (nEntry < 1 || nEntry > static_cast<int>(m_listDevices.size())) return nullptr;
  return m_listDevices[static_cast<std::size_t>(nEntry - 1)];
}

int CDlgAddHexLED::StoredDutEntry(const std::string& strKey, const std::string& strName) const {
  // The key is what the binding finds its device by; the shown name goes stale
  // when the user renames the device, and an untouched OK must not unbind.
  if (!strKey.empty()) {
    for (std::size_t i = 0; i < m_listDevices.size(); ++i)
      if (m_listDevices[i]->m_strDutName == strKey) return static_cast<int>(i) + 1;
  }
  // Without a key match the shown name is tried. The loop keeps going, so the last device with
  // that name wins: two such devices at entries 2 and 3 give 3. No match gives 0, the blank entry.
  int nEntry = 0;
  if (!strName.empty()) {
    for (std::size_t i = 0; i < m_listDevices.size(); ++i)
      if (m_listDevices[i]->m_strDeviceName == strName) nEntry = static_cast<int>(i) + 1;
  }
  return nEntry;
}

void CDlgAddHexLED::FillDutList(int nRow) {
  CComboBox dut = GetComboBox(kDutLists[nRow]);
  dut.ResetContent();
  dut.AddString("");
  for (CScanObj* p : m_listDevices) dut.AddString(p->m_strDeviceName);
  int nEntry = 0;
  if (m_bModify) {
    // A bit record's m_strDeviceName holds the device key and m_strDutName its shown name, as OnOK
    // stores them, and the enable fields follow the same pattern.
    nEntry = nRow == kEnableRow ? StoredDutEntry(m_strEnableDeviceName, m_strEnableDutName)
                                : StoredDutEntry(m_aBits[static_cast<std::size_t>(nRow)].m_strDeviceName,
                                                 m_aBits[static_cast<std::size_t>(nRow)].m_strDutName);
  }
  // Add always starts on the blank entry.
  dut.SetCurSel(nEntry);
}

void CDlgAddHexLED::CollectPins(int nRow, CScanObj& device) {
  std::vector<CScanPin*>& apPins = PinTable(nRow);
  int& nPins = PinCount(nRow);
  // The count is reset first. Slots beyond it keep pointers to the previous device's pins and are
  // never read.
  nPins = 0;
  const int nDevicePins = std::min(device.m_nPins, static_cast<int>(device.m_ppPins.size()));
  for (int i = 0; i < nDevicePins; ++i) {
    CScanPin& pin = device.m_ppPins[static_cast<std::size_t>(i)];
    if (pin.m_nViewKind == CScanPin::kViewStatic) continue;
    // The opener sized the table for the chain's largest device.
    if (nPins >= static_cast<int>(apPins.size())) break;
    apPins[static_cast<std::size_t>(nPins++)] = &pin;
  }
  // Sorting here, before any FillPinList, keeps list entry k and table entry k the same pin, which
  // ChosenPin relies on.
  SortPinsNaturally(nRow);
}

void CDlgAddHexLED::SortPinsNaturally(int nRow) {
  Ui().BeginWaitCursor();
  // The qualifier reaches the namespace function, which this member's name hides.
  tavrin::SortPinsNaturally(PinTable(nRow), PinCount(nRow));
  Ui().EndWaitCursor();
}

void CDlgAddHexLED::FillPinList(int nRow, const std::string& strSelect) {
  CComboBox pins = GetComboBox(kPinLists[nRow]);
  pins.ResetContent();
  const std::vector<CScanPin*>& apPins = PinTable(nRow);
  int nSelect = 0;
  for (int i = 0; i < PinCount(nRow); ++i) {
    const int nEntry = pins.AddString(apPins[static_cast<std::size_t>(i)]->m_strNumber);
    // The last pin with the number is selected, and no match or an empty number leaves entry 0.
    if (!strSelect.empty() && apPins[static_cast<std::size_t>(i)]->m_strNumber == strSelect) nSelect = nEntry;
  }
  if (PinCount(nRow) > 0) pins.SetCurSel(nSelect);
}

void CDlgAddHexLED::FillCellList(int nRow, const CScanPin* pPin, int nStoredKind) {
  CComboBox cells = GetComboBox(kCellLists[nRow]);
  cells.ResetContent();
  if (!pPin) return;
  int nInput = -1, nOutput = -1, nTristate = -1;
  if (pPin->m_nInputCell != -1) nInput = cells.AddString("INPUT");
  if (pPin->m_nOutputCell != -1) nOutput = cells.AddString("OUTPUT");
  if (pPin->m_nControlCell != -1) nTristate = cells.AddString("TRISTATE");
  // A kind of -1 selects entry 0: INPUT when the pin has an input cell, else OUTPUT, else
  // TRISTATE.
  if (nStoredKind == -1) {
    if (cells.GetCount() > 0) cells.SetCurSel(0);
    return;
  }
  // A stored kind the pin lacks gives -1 and leaves no selection. Any kind other than input or
  // output selects TRISTATE.
  cells.SetCurSel(nStoredKind == kCellInput ? nInput : nStoredKind == kCellOutput ? nOutput : nTristate);
}

void CDlgAddHexLED::ShowStoredBits() {
  for (int nRow = 0; nRow < kRows; ++nRow) {
    // A row whose DUT list shows the blank entry, because the stored device was not found, keeps
    // empty pin and cell lists.
    CScanObj* pDevice = DeviceOfEntry(GetComboBox(kDutLists[nRow]).GetCurSel());
    if (!pDevice) continue;
    const bool bEnable = nRow == kEnableRow;
    const CHexLedBit* pBit = bEnable ? nullptr : &m_aBits[static_cast<std::size_t>(nRow)];
    const std::string& strNumber = bEnable ? m_strEnablePinNumber : pBit->m_strPinNumber;
    const int nKind = bEnable ? m_nEnableCellKind : pBit->m_nCellKind;
    CollectPins(nRow, *pDevice);
    FillPinList(nRow, strNumber);
    // The cell list always belongs to the pin the list shows; the stored kind
    // only means something on the stored pin.
    const int nPin = GetComboBox(kPinLists[nRow]).GetCurSel();
    const CScanPin* pPin = nPin >= 0 && nPin < PinCount(nRow) ? PinTable(nRow)[static_cast<std::size_t>(nPin)] : nullptr;
    // Example: pin 12 is stored with OUTPUT, but the device no longer has a pin 12. The list
    // selects the first pin, and that pin's first cell.
    FillCellList(nRow, pPin, pPin && pPin->m_strNumber == strNumber ? nKind : -1);
  }
}

void CDlgAddHexLED::EnableEnableControls(int bEnable) {
  // One call switches all five enable-row controls.
  for (int nId : kEnableControls) GetDlgItem(nId)->EnableWindow(bEnable);
}

int CDlgAddHexLED::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LABEL});
  CenterWindow();
  if (m_bModify)
    SetWindowText("Modify Hex 7 Segment LED");
  else
    m_strName = DefaultObjectName(kNamePrefix, m_nHexLedCount);
  SetDlgItemText(IDC_LABEL, m_strLabel);
  for (int nRow = 0; nRow < kRows; ++nRow) FillDutList(nRow);
  // Add returns here, leaving the enable row disabled as laid out.
  if (!m_bModify) return 1;
  ShowStoredBits();
  CheckDlgButton(IDC_INVERT, m_bInvert ? 1 : 0);
  if (m_bEnable) EnableEnableControls(1);
  return 1;
}

void CDlgAddHexLED::OnSelchangeDut(int nRow) {
  const int nEntry = GetComboBox(kDutLists[nRow]).GetCurSel();
  // A lost selection changes nothing.
  if (nEntry < 0) return;
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  // The blank entry empties the row's pin and cell lists and zeroes its count.
  if (!pDevice) {
    PinCount(nRow) = 0;
    GetComboBox(kPinLists[nRow]).ResetContent();
    GetComboBox(kCellLists[nRow]).ResetContent();
    return;
  }
  CollectPins(nRow, *pDevice);
  FillPinList(nRow, "");
  // The cells listed are those of the first pin, which FillPinList has just selected.
  FillCellList(nRow, PinCount(nRow) > 0 ? PinTable(nRow)[0] : nullptr);
}

void CDlgAddHexLED::OnSelchangePin(int nRow) {
  const int nPin = GetComboBox(kPinLists[nRow]).GetCurSel();
  if (nPin < 0 || nPin >= PinCount(nRow)) return;
  FillCellList(nRow, PinTable(nRow)[static_cast<std::size_t>(nPin)]);
}

void CDlgAddHexLED::OnSelectEnablePin() {
  // The flag follows each click so the controls switch at once. OnOK reads the check box again
  // through UpdateData.
  m_bEnable = !m_bEnable;
  EnableEnableControls(m_bEnable);
}

const CScanPin* CDlgAddHexLED::ChosenPin(int nRow, CScanObj** ppDevice) {
  *ppDevice = DeviceOfEntry(GetComboBox(kDutLists[nRow]).GetCurSel());
  const int nPin = GetComboBox(kPinLists[nRow]).GetCurSel();
  // Only the row's own table is read: a device without a pin that has a cell
  // leaves nothing to bind to.
  if (!*ppDevice || nPin < 0 || nPin >= PinCount(nRow)) return nullptr;
  return PinTable(nRow)[static_cast<std::size_t>(nPin)];
}

int CDlgAddHexLED::ChosenCellKind(int nRow) {
  CComboBox cells = GetComboBox(kCellLists[nRow]);
  const int nCell = cells.GetCurSel();
  // No selection gives -1, and that is stored as the cell kind.
  if (nCell < 0) return -1;
  const std::string strText = cells.GetLBText(nCell);
  // Any text other than INPUT or OUTPUT counts as TRISTATE.
  return strText == "INPUT" ? kCellInput : strText == "OUTPUT" ? kCellOutput : kCellTristate;
}

void CDlgAddHexLED::ClearEnablePin() {
  m_strEnableDeviceName.clear();
  m_strEnableDutName.clear();
  m_strEnablePinNumber.clear();
  m_nEnableCellKind = -1;
  m_nEnableInputCell = m_nEnableOutputCell = m_nEnableControlCell = -1;
}

void CDlgAddHexLED::OnOK() {
  // The controls first, so that what the rows decide below (an enable pin
  // without a DUT switching the option off) is what the opener reads.
  if (!UpdateData(1)) return;

  // pDevice is filled by each ChosenPin call and is only read after a pin was found.
  CScanObj* pDevice = nullptr;
  if (m_bEnable) {
    if (const CScanPin* pPin = ChosenPin(kEnableRow, &pDevice)) {
      // The key goes to m_strEnableDeviceName and the shown name to m_strEnableDutName, the order
      // in which FillDutList passes them to StoredDutEntry.
      m_strEnableDeviceName = pDevice->m_strDutName;
      m_strEnableDutName = pDevice->m_strDeviceName;
      m_strEnablePinNumber = pPin->m_strNumber;
      m_nEnableInputCell = pPin->m_nInputCell;
      m_nEnableOutputCell = pPin->m_nOutputCell;
      m_nEnableControlCell = pPin->m_nControlCell;
      m_nEnableCellKind = ChosenCellKind(kEnableRow);
    } else {
      // Enable with no device or pin chosen turns the option off, and ClearEnablePin then empties
      // it.
      m_bEnable = 0;
    }
  }
  // An option that is off names no pin, so no stale enable pin is stored.
  if (!m_bEnable) ClearEnablePin();

  for (int nRow = 0; nRow < kBitRows; ++nRow) {
    CHexLedBit& bit = m_aBits[static_cast<std::size_t>(nRow)];
    // A bit row whose DUT list has no selection keeps its record as it was.
    if (GetComboBox(kDutLists[nRow]).GetCurSel() < 0) continue;
    const CScanPin* pPin = ChosenPin(nRow, &pDevice);
    if (!pPin) {
      // An unbound bit keeps no cells: they would name cells of a pin it no
      // longer has, and be saved and read as if they still did.
      bit = CHexLedBit{};
      continue;
    }
    // The key and the shown name are stored the same way as for the enable pin.
    bit.m_strDeviceName = pDevice->m_strDutName;
    bit.m_strDutName = pDevice->m_strDeviceName;
    bit.m_strPinName = pPin->m_strName;
    bit.m_strPinNumber = pPin->m_strNumber;
    bit.m_nInputCell = pPin->m_nInputCell;
    bit.m_nOutputCell = pPin->m_nOutputCell;
    bit.m_nControlCell = pPin->m_nControlCell;
    bit.m_nCellKind = ChosenCellKind(nRow);
  }
  // The dialog ends with IDOK and no further data exchange, so m_bEnable keeps the value decided
  // above.
  EndDialog(IDOK);
}

}  // namespace tavrin
