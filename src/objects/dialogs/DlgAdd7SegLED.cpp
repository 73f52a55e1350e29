/*
 * Drives the dialog that binds a seven-segment display: one row of DUT, pin and scan-cell combo
 * boxes for each segment A to G plus one row for the enable pin, all served by the same
 * row-indexed methods through RowPins and RowPinCount. OfferDevices must run before the dialog
 * opens, since it fills the device list and sizes each row's pin table. OnInitDialog fills the DUT
 * lists and, in Modify, restores each bound row's pin and cell lists. Selection changes refill a
 * row's lower lists. OnOK reads every row back through RowChoice into m_led and the enable fields.
 */
#include "objects/dialogs/DlgAdd7SegLED.h"

#include <algorithm>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

namespace {

constexpr const char* kSegInputText = "INPUT";
constexpr const char* kSegOutputText = "OUTPUT";
constexpr const char* kSegTristateText = "TRISTATE";

// Any text other than the input and output captions counts as tristate, so each of the three
// captions FillCellList adds maps back to its kind.
int CellKindOfText(const std::string& strText) {
  if (strText == kSegInputText) return kCellInput;
  if (strText == kSegOutputText) return kCellOutput;
  return kCellTristate;
}

// Captions for the seven segment rows, indexed like kDutLists.
const char* const kRowCaptions[CDlgAdd7SegLED::kSegmentRows] = {"A:", "B:", "C:", "D:", "E:", "F:", "G:"};

// The segment layout beside the rows: the seven bars with their letters, so
// that A to G need no explanation.
void DrawSegmentLayout(CDrawSurface& s) {
  // The surface is 96 by 140 with the housing inset 18 pixels at each side and 14 at top and
  // bottom; the bar and letter coordinates below lie on that grid.
  constexpr int kWidth = 96;
  constexpr int kHeight = 140;
  const COLORREF grey = RGB(192, 192, 192);
  const COLORREF housing = RGB(40, 40, 40);
  const COLORREF lit = RGB(255, 0, 0);
  const COLORREF black = RGB(0, 0, 0);
  s.Resize(kWidth, kHeight, grey);
  s.FillRect(CRect{18, 14, 78, 126}, housing);
  // Bars a to g, in the order of the segment numbers.
  const CRect bars[CScan7SegLED::kSegments] = {
      {30, 20, 66, 26},  {66, 26, 72, 66}, {66, 74, 72, 114}, {30, 114, 66, 120},
      {24, 74, 30, 114}, {24, 26, 30, 66}, {30, 67, 66, 73},
  };
  for (const CRect& rc : bars) s.FillRect(rc, lit);
  LOGFONT font;
  font.lfHeight = -11;
  font.SetFaceName("Arial");
  // A, D and G are centred at x 44, B and C sit right of the housing at x 82, and E and F sit left
  // of it at x 6.
  const CPoint letters[CScan7SegLED::kSegments] = {{44, 1}, {82, 40}, {82, 88}, {44, 127},
                                                   {6, 88},  {6, 40},  {44, 50}};
  const char* const names[CScan7SegLED::kSegments] = {"A", "B", "C", "D", "E", "F", "G"};
  for (int n = 0; n < CScan7SegLED::kSegments; ++n) {
    // The middle bar's letter sits on the housing, so it is drawn in white.
    const COLORREF color = n == 6 ? RGB(255, 255, 255) : black;
    s.DrawText(letters[n].x, letters[n].y, font, color, names[n]);
  }
}

}  // namespace

CDlgAdd7SegLED::CDlgAdd7SegLED() : CDialog(IDD) {
  // Every segment starts unbound, so Add opens with IsSegmentReset true for all seven until OnOK
  // binds some.
  for (int n = 0; n < kSegmentRows; ++n) m_led.ResetSegment(n);
}

void CDlgAdd7SegLED::OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices) {
  // The largest count is taken over all devices, bypass ones included, and each of the eight row
  // tables gets that many slots with its count set to zero. Without this call the tables are empty
  // and CollectBindablePins collects nothing.
  int nMostPins = 0;
  for (const auto& device : devices) {
    nMostPins = std::max(nMostPins, device->m_nPins);
    if (!device->m_bBypassDevice) m_listDuts.push_back(device.get());
  }
  for (int nRow = 0; nRow < kRows; ++nRow) {
    RowPins(nRow).assign(static_cast<std::size_t>(nMostPins), nullptr);
    RowPinCount(nRow) = 0;
  }
}

std::vector<CScanPin*>& CDlgAdd7SegLED::RowPins(int nRow) {
  // Any index outside 0 to 6, kEnableRow among them, selects the enable pin's table, so the row
  // methods serve the enable row with no special case.
  return nRow >= 0 && nRow < kSegmentRows ? m_apSegPins[static_cast<std::size_t>(nRow)] : m_apEnablePins;
}

int& CDlgAdd7SegLED::RowPinCount(int nRow) {
  return nRow >= 0 && nRow < kSegmentRows ? m_anSegPinCount[static_cast<std::size_t>(nRow)] : m_nEnablePinCount;
}

const DialogLayout& CDlgAdd7SegLED::GetLayout() const {
  // Built once on first call and shared by every instance; the segment frame holds a heading row 0
  // and the rows A to G on rows 1 to 7, in columns for caption, DUT, pin and cell.
  static const DialogLayout layout = [] {
    DialogLayout l{IDD, "Add 7 Segment LED", {}};
    auto& c = l.controls;
    c.push_back({IDC_SEGMENT_FRAME, ControlKind::GroupBox, "7 Segment LED Properties", 0, 0, 0, 3, 3});
    c.push_back({IDC_STATIC, ControlKind::Static, "DUT", IDC_SEGMENT_FRAME, 0, 1});
    c.push_back({IDC_STATIC, ControlKind::Static, "Pin Num", IDC_SEGMENT_FRAME, 0, 2});
    c.push_back({IDC_STATIC, ControlKind::Static, "Scan Cell", IDC_SEGMENT_FRAME, 0, 3});
    for (int n = 0; n < kSegmentRows; ++n) {
      const std::size_t i = static_cast<std::size_t>(n);
      c.push_back({IDC_STATIC, ControlKind::Static, kRowCaptions[i], IDC_SEGMENT_FRAME, n + 1, 0});
      c.push_back({kDutLists[i], ControlKind::ComboBox, "", IDC_SEGMENT_FRAME, n + 1, 1, 1, 1, 0, 16, 8});
      c.push_back({kPinLists[i], ControlKind::ComboBox, "", IDC_SEGMENT_FRAME, n + 1, 2, 1, 1, 0, 8, 8});
      c.push_back({kCellLists[i], ControlKind::ComboBox, "", IDC_SEGMENT_FRAME, n + 1, 3, 1, 1, 0, 10, 4});
    }
    c.push_back({IDC_STATIC, ControlKind::Static, "LED Label:", 0, 0, 3});
    c.push_back({IDC_LABEL, ControlKind::Edit, "", 0, 0, 4, 1, 1, 0, 14});
    c.push_back({IDC_SEGMENT_PICTURE, ControlKind::Picture, "", 0, 1, 3, 1, 2});
    c.push_back({IDC_INVERT, ControlKind::CheckBox, "Invert Displayed Result", 0, 2, 3, 1, 2});
    // The enable pin's lists and level radios start disabled; OnSelectEnablePin and, in Modify,
    // OnInitDialog enable them.
    c.push_back({IDC_ENABLE_FRAME, ControlKind::GroupBox, "", 0, 3, 0, 1, 5});
    c.push_back({IDC_SELECT_ENABLE_PIN, ControlKind::CheckBox, "Select Enable Pin", IDC_ENABLE_FRAME, 0, 0});
    c.push_back({IDC_STATIC, ControlKind::Static, "DUT", IDC_ENABLE_FRAME, 0, 1});
    c.push_back({IDC_STATIC, ControlKind::Static, "Pin Num", IDC_ENABLE_FRAME, 0, 2});
    c.push_back({IDC_STATIC, ControlKind::Static, "Scan Cell", IDC_ENABLE_FRAME, 0, 3});
    c.push_back({IDC_LEVEL_FRAME, ControlKind::GroupBox, "", IDC_ENABLE_FRAME, 1, 0});
    c.push_back({IDC_ACTIVE_LOW, ControlKind::Radio, "Active LOW", IDC_LEVEL_FRAME, 0, 0, 1, 1, CS_GROUP | CS_DISABLED});
    c.push_back({IDC_ACTIVE_HIGH, ControlKind::Radio, "Acitve HIGH", IDC_LEVEL_FRAME, 1, 0, 1, 1, CS_DISABLED});
    c.push_back({IDC_ENABLE_DUT, ControlKind::ComboBox, "", IDC_ENABLE_FRAME, 1, 1, 1, 1, CS_DISABLED, 16, 8});
    c.push_back({IDC_ENABLE_PIN, ControlKind::ComboBox, "", IDC_ENABLE_FRAME, 1, 2, 1, 1, CS_DISABLED, 8, 8});
    c.push_back({IDC_ENABLE_CELL, ControlKind::ComboBox, "", IDC_ENABLE_FRAME, 1, 3, 1, 1, CS_DISABLED, 10, 4});
    c.push_back({IDHELP, ControlKind::PushButton, "Help", 0, 4, 2});
    c.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 0, 4, 3});
    c.push_back({IDOK, ControlKind::PushButton, "OK", 0, 4, 4, 1, 1, CS_DEFAULT});
    return l;
  }();
  return layout;
}

const CDialog::MessageMap& CDlgAdd7SegLED::GetMessageMap() const {
  static const MessageMap map = [] {
    MessageMap m{
        On(IDC_INVERT, BN_CLICKED, &CDlgAdd7SegLED::OnInvert),
        On(IDC_SELECT_ENABLE_PIN, BN_CLICKED, &CDlgAdd7SegLED::OnSelectEnablePin),
    };
    // kRows includes the enable row, so the enable DUT and pin lists share these handlers with
    // nRow 7. Cell lists get no handler, since their choice is read only in OnOK.
    for (int nRow = 0; nRow < kRows; ++nRow) {
      const std::size_t i = static_cast<std::size_t>(nRow);
      m.push_back({kDutLists[i], CBN_SELCHANGE,
                   [nRow](CDialog& d) { static_cast<CDlgAdd7SegLED&>(d).OnSelchangeDut(nRow); }});
      m.push_back({kPinLists[i], CBN_SELCHANGE,
                   [nRow](CDialog& d) { static_cast<CDlgAdd7SegLED&>(d).OnSelchangePin(nRow); }});
    }
    return m;
  }();
  return map;
}

void CDlgAdd7SegLED::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_INVERT, m_bInvert);
  DDX_Text(pDX, IDC_LABEL, m_strLabel);
  DDX_Check(pDX, IDC_SELECT_ENABLE_PIN, m_bEnablePin);
  // DDX_Radio stores the index of the checked radio in the group that starts at IDC_ACTIVE_LOW: 0
  // for low, 1 for high.
  DDX_Radio(pDX, IDC_ACTIVE_LOW, m_nActiveLevel);
}

int CDlgAdd7SegLED::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LABEL});
  CenterWindow();
  // Only Add makes a name, from the prefix and the counter; Modify keeps the name the opener set.
  if (!m_bModify) m_strName = DefaultObjectName(kNamePrefix, m_nNameCounter);
  SetDlgItemText(IDC_LABEL, m_strLabel);
  if (m_bModify) SetWindowText("Modify 7 Segment LED");
  // The surface is drawn before it is handed to the picture control.
  DrawSegmentLayout(m_picture);
  SetPicture(IDC_SEGMENT_PICTURE, &m_picture);
  // DUT selections come first because FillBoundRows reads them to decide which rows to restore. In
  // Add every row stays on the empty entry with empty pin and cell lists.
  FillDutLists();
  if (m_bModify) {
    FillBoundRows();
    // With an enable pin stored, its controls are enabled here, since the layout creates them
    // disabled.
    if (m_bEnablePin == 1)
      for (int id : {IDC_ENABLE_DUT, IDC_ENABLE_PIN, IDC_ENABLE_CELL, IDC_ACTIVE_HIGH, IDC_ACTIVE_LOW})
        GetDlgItem(id)->EnableWindow(1);
  }
  return 1;
}

void CDlgAdd7SegLED::FillDutLists() {
  for (int n = 0; n < kSegmentRows; ++n) {
    const C7SegLedSegment& s = m_led.m_aSegments[static_cast<std::size_t>(n)];
    FillDutList(n, s.m_strDevice, s.m_strDisplayName);
  }
  FillDutList(kEnableRow, m_strEnableDevice, m_strEnableDisplayName);
}

void CDlgAdd7SegLED::FillDutList(int nRow, const std::string& strKey, const std::string& strDisplayName) {
  CComboBox dut = GetComboBox(kDutLists[static_cast<std::size_t>(nRow)]);
  dut.ResetContent();
  // Entry 0 is empty and entry i + 1 is m_listDuts[i], the mapping every handler undoes with
  // nEntry - 1.
  dut.AddString("");
  for (CScanObj* p : m_listDuts) dut.AddString(p->m_strDeviceName);
  int nEntry = 0;
  if (m_bModify) {
    // The key first: the shown name goes stale when the user renames the
    // device, and an untouched OK must not unbind the segment for that.
    bool bFound = false;
    for (std::size_t i = 0; !strKey.empty() && i < m_listDuts.size() && !bFound; ++i)
      if (m_listDuts[i]->m_strDutName == strKey) {
        nEntry = static_cast<int>(i) + 1;
        bFound = true;
      }
    // The fallback by shown name runs only when the key matched nothing or was empty, and it keeps
    // the last match, so of two devices shown under one name the later is chosen.
    for (std::size_t i = 0; !bFound && !strDisplayName.empty() && i < m_listDuts.size(); ++i)
      if (m_listDuts[i]->m_strDeviceName == strDisplayName) nEntry = static_cast<int>(i) + 1;
  }
  dut.SetCurSel(nEntry);
}

void CDlgAdd7SegLED::FillBoundRows() {
  for (int nRow = 0; nRow < kRows; ++nRow) {
    const int nEntry = GetComboBox(kDutLists[static_cast<std::size_t>(nRow)]).GetCurSel();
    // Rows on the empty entry, or with no selection, keep empty pin and cell lists.
    if (nEntry <= 0 || nEntry > static_cast<int>(m_listDuts.size())) continue;
    const bool bEnable = nRow == kEnableRow;
    const C7SegLedSegment* pSegment = bEnable ? nullptr : &m_led.m_aSegments[static_cast<std::size_t>(nRow)];
    // The enable row reads the m_strEnable and m_nEnable fields; a segment row reads its segment
    // in m_led.
    const std::string& strNumber = bEnable ? m_strEnablePinNumber : pSegment->m_strPinNumber;
    const int nKind = bEnable ? m_nEnableCellKind : pSegment->m_nCellKind;
    CollectBindablePins(nRow, *m_listDuts[static_cast<std::size_t>(nEntry - 1)]);
    FillPinList(nRow, &strNumber);
    // The cells of the stored pin only; a pin that is gone leaves the list empty.
    const int nPin = GetComboBox(kPinLists[static_cast<std::size_t>(nRow)]).GetCurSel();
    if (nPin >= 0 && nPin < RowPinCount(nRow)) {
      const CScanPin& pin = *RowPins(nRow)[static_cast<std::size_t>(nPin)];
      // The number check tells a real match from FillPinList's fallback to entry 0. If pin 5 is
      // stored but the device now lists 1, 2 and 3, entry 0 shows pin 1, the numbers differ and
      // the cell list stays empty, so RowChoice finds no cell and OnOK unbinds the row unless the
      // user picks one.
      if (pin.m_strNumber == strNumber) FillCellList(nRow, pin, nKind);
    }
  }
}

void CDlgAdd7SegLED::CollectBindablePins(int nRow, CScanObj& device) {
  std::vector<CScanPin*>& apPins = RowPins(nRow);
  int& nCount = RowPinCount(nRow);
  nCount = 0;
  // Only pins that are both counted by m_nPins and present in m_ppPins are read, and pins whose
  // view kind is static are left out of the list.
  const int nDevicePins = std::min(device.m_nPins, static_cast<int>(device.m_ppPins.size()));
  for (int i = 0; i < nDevicePins; ++i) {
    CScanPin& pin = device.m_ppPins[static_cast<std::size_t>(i)];
    if (pin.m_nViewKind == CScanPin::kViewStatic) continue;
    // The opener sized the table for the chain's largest device; a device that
    // grew since cannot write past it.
    if (nCount >= static_cast<int>(apPins.size())) break;
    // Slots past nCount keep pointers from an earlier device; RowPinCount is what bounds every
    // reader.
    apPins[static_cast<std::size_t>(nCount++)] = &pin;
  }
}

void CDlgAdd7SegLED::SortPinsNatural(int nRow) { SortPinsNaturally(RowPins(nRow), RowPinCount(nRow)); }

void CDlgAdd7SegLED::FillPinList(int nRow, const std::string* pStoredNumber) {
  CComboBox pins = GetComboBox(kPinLists[static_cast<std::size_t>(nRow)]);
  pins.ResetContent();
  // The sort runs before the entries are added, so combo entry i is RowPins(nRow)[i]; RowChoice
  // and the handlers index the table with the combo selection on that basis.
  SortPinsNatural(nRow);
  const std::vector<CScanPin*>& apPins = RowPins(nRow);
  int nSelect = 0;
  for (int i = 0; i < RowPinCount(nRow); ++i) {
    const std::string& strNumber = apPins[static_cast<std::size_t>(i)]->m_strNumber;
    const int nEntry = pins.AddString(strNumber);
    // Later matches overwrite earlier ones; without pStoredNumber or a match, entry 0 is selected.
    if (pStoredNumber && strNumber == *pStoredNumber) nSelect = nEntry;
  }
  // An empty list is left with no selection, which RowChoice treats as no choice.
  if (RowPinCount(nRow) > 0) pins.SetCurSel(nSelect);
}

void CDlgAdd7SegLED::FillCellList(int nRow, const CScanPin& pin, int nStoredKind) {
  CComboBox cells = GetComboBox(kCellLists[static_cast<std::size_t>(nRow)]);
  cells.ResetContent();
  // Captions go in the order input, output, tristate, each only where the pin's cell is not -1,
  // and each variable holds the entry index AddString returned or -1. A pin with only output and
  // control cells lists OUTPUT at 0 and TRISTATE at 1.
  const int nInput = pin.m_nInputCell != -1 ? cells.AddString(kSegInputText) : -1;
  const int nOutput = pin.m_nOutputCell != -1 ? cells.AddString(kSegOutputText) : -1;
  const int nTristate = pin.m_nControlCell != -1 ? cells.AddString(kSegTristateText) : -1;
  // A stored kind the pin lacks maps to -1 and leaves no selection; Add mode, or kind -1 from a
  // handler, selects the first entry.
  if (m_bModify && nStoredKind >= 0) {
    const int nEntry = nStoredKind == kCellInput ? nInput : nStoredKind == kCellOutput ? nOutput : nTristate;
    if (nEntry >= 0) cells.SetCurSel(nEntry);
  } else if (cells.GetCount() > 0) {
    cells.SetCurSel(0);
  }
}

void CDlgAdd7SegLED::EmptyRow(int nRow) {
  // Zeroing the count keeps the stale table pointers from being read.
  RowPinCount(nRow) = 0;
  GetComboBox(kPinLists[static_cast<std::size_t>(nRow)]).ResetContent();
  GetComboBox(kCellLists[static_cast<std::size_t>(nRow)]).ResetContent();
}

void CDlgAdd7SegLED::OnSelchangeDut(int nRow) {
  const int nEntry = GetComboBox(kDutLists[static_cast<std::size_t>(nRow)]).GetCurSel();
  // With no selection at all the row is left unchanged.
  if (nEntry < 0) return;
  if (nEntry == 0 || nEntry > static_cast<int>(m_listDuts.size())) {
    EmptyRow(nRow);
    return;
  }
  CollectBindablePins(nRow, *m_listDuts[static_cast<std::size_t>(nEntry - 1)]);
  FillPinList(nRow, nullptr);
  // The cells shown belong to the first pin after sorting, the one FillPinList selected.
  if (RowPinCount(nRow) > 0)
    FillCellList(nRow, *RowPins(nRow)[0], -1);
  else
    GetComboBox(kCellLists[static_cast<std::size_t>(nRow)]).ResetContent();
}

void CDlgAdd7SegLED::OnSelchangePin(int nRow) {
  const int nPin = GetComboBox(kPinLists[static_cast<std::size_t>(nRow)]).GetCurSel();
  // The bound check also covers an empty list, where the selection is -1.
  if (nPin < 0 || nPin >= RowPinCount(nRow)) return;
  FillCellList(nRow, *RowPins(nRow)[static_cast<std::size_t>(nPin)], -1);
}

void CDlgAdd7SegLED::OnSelectEnablePin() {
  // Each click flips the flag, and the new value enables or disables all five enable controls.
  m_bEnablePin = !m_bEnablePin;
  for (int id : {IDC_ENABLE_DUT, IDC_ENABLE_PIN, IDC_ENABLE_CELL, IDC_ACTIVE_HIGH, IDC_ACTIVE_LOW})
    GetDlgItem(id)->EnableWindow(m_bEnablePin);
}

CScanObj* CDlgAdd7SegLED::RowChoice(int nRow, const CScanPin*& pPin, int& nCellKind) {
  const std::size_t i = static_cast<std::size_t>(nRow);
  const int nEntry = GetComboBox(kDutLists[i]).GetCurSel();
  const int nPin = GetComboBox(kPinLists[i]).GetCurSel();
  CComboBox cells = GetComboBox(kCellLists[i]);
  const int nCell = cells.GetCurSel();
  // A device without a pin that has a cell, or a stored pin or cell the device
  // no longer has, leaves nothing to bind to.
  if (nEntry < 1 || nEntry > static_cast<int>(m_listDuts.size())) return nullptr;
  if (nPin < 0 || nPin >= RowPinCount(nRow) || nCell < 0 || nCell >= cells.GetCount()) return nullptr;
  pPin = RowPins(nRow)[static_cast<std::size_t>(nPin)];
  // The kind comes from the caption text, not the entry index, because the index depends on which
  // cells the pin has. The out-params are written only when a device is returned.
  nCellKind = CellKindOfText(cells.GetLBText(nCell));
  return m_listDuts[static_cast<std::size_t>(nEntry - 1)];
}

void CDlgAdd7SegLED::OnOK() {
  m_strLabel = GetDlgItemText(IDC_LABEL);
  // The label and name go into m_led before the rows are read, so they are kept whatever the rows
  // hold.
  m_led.m_strLabel = m_strLabel;
  m_led.m_strName = m_strName;

  // The enable row is read only while the enable option is on. A device with a usable pin and cell
  // stores its key, shown name, pin number, cells and kind.
  if (m_bEnablePin == 1) {
    const int nEntry = GetComboBox(IDC_ENABLE_DUT).GetCurSel();
    const CScanPin* pPin = nullptr;
    int nKind = -1;
    CScanObj* pDevice = nEntry > 0 ? RowChoice(kEnableRow, pPin, nKind) : nullptr;
    if (pDevice) {
      m_strEnableDevice = pDevice->m_strDutName;
      m_strEnableDisplayName = pDevice->m_strDeviceName;
      m_strEnablePinNumber = pPin->m_strNumber;
      m_nEnableInputCell = pPin->m_nInputCell;
      m_nEnableOutputCell = pPin->m_nOutputCell;
      m_nEnableControlCell = pPin->m_nControlCell;
      m_nEnableCellKind = nKind;
    } else if (nEntry >= 0) {
      m_strEnableDevice.clear();
      m_strEnableDisplayName.clear();
      m_strEnablePinNumber.clear();
      m_nEnableCellKind = m_nEnableInputCell = m_nEnableOutputCell = m_nEnableControlCell = -1;
      m_bEnablePin = 0;
      CheckDlgButton(IDC_SELECT_ENABLE_PIN, 0);
    }
  }

  for (int n = 0; n < kSegmentRows; ++n) {
    // A row with no DUT selection keeps its segment as it was. A row on the empty entry, or one
    // without a pin and cell, is reset.
    if (GetComboBox(kDutLists[static_cast<std::size_t>(n)]).GetCurSel() < 0) continue;
    const CScanPin* pPin = nullptr;
    int nKind = -1;
    CScanObj* pDevice = RowChoice(n, pPin, nKind);
    if (!pDevice) {
      ResetSegment(n);
      continue;
    }
    C7SegLedSegment& s = m_led.m_aSegments[static_cast<std::size_t>(n)];
    s.m_strDevice = pDevice->m_strDutName;
    s.m_strDisplayName = pDevice->m_strDeviceName;
    s.m_strPinNumber = pPin->m_strNumber;
    s.m_strPinName = pPin->m_strName;
    s.m_strNetName = pPin->m_strNetName;
    s.m_nInputCell = pPin->m_nInputCell;
    s.m_nOutputCell = pPin->m_nOutputCell;
    s.m_nControlCell = pPin->m_nControlCell;
    s.m_nCellKind = nKind;
  }

  // m_bUndefined stays 1 only when all seven segments are reset; the enable binding does not
  // count.
  m_bUndefined = 1;
  for (int n = 0; n < kSegmentRows; ++n)
    if (!IsSegmentReset(n)) m_bUndefined = 0;
  CDialog::OnOK();
}

}  // namespace tavrin
