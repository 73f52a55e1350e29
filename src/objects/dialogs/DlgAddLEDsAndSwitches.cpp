/*
 * Edits a whole list of LEDs and switches before any of them is created. OnInitDialog turns the
 * opener's existing LEDs and toggles into CScanBulkAdd rows, and the list control shows m_listRows
 * in the same order, so a list index is also a row index. The editor controls feed Add, which
 * appends new rows, and Change, which edits the selected ones; both compare the editor with
 * m_shown to tell which fields the user actually changed. Add, Change and Delete each keep one
 * undo copy first, and OK places every new row on a column grid before closing.
 */
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Keys.h"

namespace tavrin {

namespace {

// A row carrying what an LED and a switch share: binding, place and looks.
template <class T>
std::unique_ptr<CScanBulkAdd> RowOf(const T& obj) {
  // The type, the cell text, the auto-toggle flag and the state are left at their defaults here;
  // OnInitDialog and RowFromObject set them.
  auto row = std::make_unique<CScanBulkAdd>();
  row->m_strDevice = obj.m_strDevice;
  row->m_strDisplayName = obj.m_strDisplayName;
  row->m_strPinNumber = obj.m_strPinNumber;
  row->m_strPinName = obj.m_strPinName;
  row->m_nColor = obj.m_nColor;
  row->m_strLabel = obj.m_strLabel;
  row->m_strName = obj.m_strName;
  row->m_strNetName = obj.m_strNetName;
  row->m_nX = obj.m_nX;
  row->m_nY = obj.m_nY;
  row->m_nCellKind = obj.m_nCellKind;
  row->m_nInputCell = obj.m_nInputCell;
  row->m_nOutputCell = obj.m_nOutputCell;
  row->m_nControlCell = obj.m_nControlCell;
  row->m_bInvert = obj.m_bInvert;
  row->m_bUndefined = obj.m_bUndefined;
  return row;
}

// The type combo lists these after an empty entry 0. An empty type is refused by Add and Change.
constexpr const char* kTypes[] = {"LED", "Latching LED", "Toggle SW", "Momentary SW"};
// The index of each heading is the column number that ColumnText, SortRows and OnColumnClick use.
constexpr const char* kHeadings[] = {"DUT", "Pin Num", "Cell", "LED/SW Type", "Color",
                                     "Label", "Net Name", "Invert", "Auto Tog"};
// Each column gets 7 pixels per character of its sample plus 19; for example, "MOTOROLA" has 8
// characters and gives 75.
constexpr const char* kWidthSamples[] = {"MOTOROLA", "Pin Num", "OUT", "Momentary SW", "PURPLE",
                                         " Label", "Net Name  ", "Invert", "Auto Tog"};

bool IsLedType(const std::string& strType) { return strType == "LED" || strType == "Latching LED"; }

// Any text other than INPUT or OUTPUT, an empty one included, becomes TRI.
std::string ShortCell(const std::string& strCell) {
  return strCell == "INPUT" ? "IN" : strCell == "OUTPUT" ? "OUT" : "TRI";
}

// The reverse of ShortCell; any text other than IN or OUT, an empty one included, becomes
// TRISTATE.
std::string LongCell(const std::string& strCell) {
  return strCell == "IN" ? "INPUT" : strCell == "OUT" ? "OUTPUT" : "TRISTATE";
}

// A kind that matches none of the three, such as the -1 of an unbound row, gives an empty cell
// column.
std::string CellTextOfKind(int nKind) {
  return nKind == kCellInput ? "IN" : nKind == kCellOutput ? "OUT" : nKind == kCellTristate ? "TRI" : "";
}

// Gives an empty string while the combo has no selection.
std::string ComboText(CDialog& d, int id) {
  CComboBox box = d.GetComboBox(id);
  const int n = box.GetCurSel();
  return n < 0 ? std::string() : box.GetLBText(n);
}

}  // namespace

// The spacing is rounded down to an even number, scaled by zoom, and then cut down to a multiple
// of the grid. For example, with spacing 25 and grid 10, nEven is 24: zoom 1 gives 24 and then 20,
// zoom 4 gives 96 and then 90, and any other zoom gives 48 and then 40. A grid of 0 or less leaves
// the step unrounded.
int BulkPlacementStep(int nSpacing, int nZoom, int nGrid) {
  const int nEven = nSpacing - nSpacing % 2;
  int nStep = nZoom == 1 ? nEven / 2 + 12 : nZoom == 4 ? nEven * 2 + 48 : nEven + 24;
  if (nGrid > 0) nStep -= nStep % nGrid;
  return nStep;
}

CDlgAddLEDsAndSwitches::CDlgAddLEDsAndSwitches() : CDialog(IDD) {}

const DialogLayout& CDlgAddLEDsAndSwitches::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Add LEDs and Switches",
      {
          {IDC_STATIC, ControlKind::Static, "DUT", 0, 0, 0},
          {IDC_DUT, ControlKind::ComboBox, "", 0, 1, 0, 1, 1, 0, 14, 8},
          {IDC_STATIC, ControlKind::Static, "Pin Num", 0, 0, 1},
          {IDC_PIN, ControlKind::ComboBox, "", 0, 1, 1, 1, 1, 0, 8, 8},
          {IDC_STATIC, ControlKind::Static, "Scan Cell", 0, 0, 2},
          {IDC_CELL, ControlKind::ComboBox, "", 0, 1, 2, 1, 1, 0, 9, 3},
          {IDC_STATIC, ControlKind::Static, "LED/Switch Type", 0, 0, 3},
          {IDC_TYPE, ControlKind::ComboBox, "", 0, 1, 3, 1, 1, 0, 13, 5},
          {IDC_STATIC, ControlKind::Static, "Color", 0, 0, 4},
          {IDC_COLORS, ControlKind::ListView, "", 0, 1, 4, 1, 1, CS_NOHEADER | CS_TOPROW, 4, 1},
          {IDC_STATIC, ControlKind::Static, "Label", 0, 2, 0},
          {IDC_LABEL, ControlKind::Edit, "", 0, 3, 0, 1, 2, 0, 16},
          {IDC_STATIC, ControlKind::Static, "Net Name", 0, 2, 2},
          {IDC_NET_NAME, ControlKind::Edit, "", 0, 3, 2, 1, 2, 0, 16},
          {IDC_INVERT, ControlKind::CheckBox, "Invert", 0, 3, 4},
          {IDC_AUTO_TOGGLE, ControlKind::CheckBox, "Auto Toggle", 0, 3, 5},
          {IDC_ROWS, ControlKind::ListView, "", 0, 4, 0, 1, 6, CS_MULTISELECT, 90, 14},
          {IDC_ADD, ControlKind::PushButton, "Add", 0, 5, 0, 1, 1, CS_DEFAULT},
          {IDC_CHANGE, ControlKind::PushButton, "Change", 0, 5, 1, 1, 1, CS_DISABLED},
          {IDC_DELETE, ControlKind::PushButton, "Delete", 0, 5, 2, 1, 1, CS_DISABLED},
          {IDC_UNDO, ControlKind::PushButton, "Undo", 0, 5, 3, 1, 1, CS_DISABLED},
          {IDC_PLACEMENT, ControlKind::GroupBox, "LED/Switch Placement", 0, 6, 0, 1, 6},
          {IDC_STATIC, ControlKind::Static, "Devices per Column:", IDC_PLACEMENT, 0, 0},
          {IDC_PER_COLUMN, ControlKind::Edit, "", IDC_PLACEMENT, 0, 1, 1, 1, CS_NUMBER, 5},
          {IDC_STATIC, ControlKind::Static, "Vertical Device Spacing:", IDC_PLACEMENT, 1, 0},
          {IDC_VERT_SPACING, ControlKind::Edit, "", IDC_PLACEMENT, 1, 1, 1, 1, CS_NUMBER, 5},
          {IDC_STATIC, ControlKind::Static, "Horizontal Device Spacing:", IDC_PLACEMENT, 2, 0},
          {IDC_HORIZ_SPACING, ControlKind::Edit, "", IDC_PLACEMENT, 2, 1, 1, 1, CS_NUMBER, 5},
          {IDC_STATIC, ControlKind::Static,
           "These will be bumped to the closest grid. (You can change grid under View menu.)", IDC_PLACEMENT, 3, 0,
           1, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 7, 3},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 7, 4},
          {IDHELP, ControlKind::PushButton, "Help", 0, 7, 5},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgAddLEDsAndSwitches::GetMessageMap() const {
  using D = CDlgAddLEDsAndSwitches;
  static const MessageMap map{
      On(IDC_DUT, CBN_SELCHANGE, &D::OnSelchangeDut),
      On(IDC_PIN, CBN_SELCHANGE, &D::OnSelchangePin),
      On(IDC_ROWS, LVN_ITEMCHANGED, &D::OnRowsChanged),
      On(IDC_ROWS, LVN_COLUMNCLICK, &D::OnColumnClick),
      On(IDC_ADD, BN_CLICKED, &D::OnAdd),
      On(IDC_CHANGE, BN_CLICKED, &D::OnChange),
      On(IDC_DELETE, BN_CLICKED, &D::OnDelete),
      On(IDC_ROWS, LVN_KEYDOWN, &D::OnKeyDownRows),
      On(IDC_UNDO, BN_CLICKED, &D::OnUndo),
      On(IDC_INVERT, BN_CLICKED, &D::OnInvert),
      On(IDC_AUTO_TOGGLE, BN_CLICKED, &D::OnAutoToggle),
  };
  return map;
}

void CDlgAddLEDsAndSwitches::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_LABEL, m_strLabel);
  DDX_Check(pDX, IDC_INVERT, m_bInvert);
  DDX_Check(pDX, IDC_AUTO_TOGGLE, m_bAutoToggle);
  // These ranges are enforced whenever UpdateData saves, so OnOK never places rows with fewer than
  // 1 device per column or with a spacing outside 0 to 1000.
  DDX_Text(pDX, IDC_PER_COLUMN, m_nDevicesPerColumn);
  DDV_MinMaxInt(pDX, m_nDevicesPerColumn, 1, 1000);
  DDX_Text(pDX, IDC_HORIZ_SPACING, m_nHorizSpacing);
  DDV_MinMaxInt(pDX, m_nHorizSpacing, 0, 1000);
  DDX_Text(pDX, IDC_VERT_SPACING, m_nVertSpacing);
  DDV_MinMaxInt(pDX, m_nVertSpacing, 0, 1000);
}

// Values 3 to 7 have names; every other value reads as RED.
std::string CDlgAddLEDsAndSwitches::ColorName(int nColor) {
  switch (nColor) {
    case 3: return "GREEN";
    case 4: return "YELLOW";
    case 5: return "BLUE";
    case 6: return "PURPLE";
    case 7: return "CYAN";
    default: return "RED";
  }
}

// These texts fill the list, act as sort keys for most columns and appear in error messages.
// Column 8 shows "---" for an LED row, because LED rows always carry an auto toggle of 0.
std::string CDlgAddLEDsAndSwitches::ColumnText(const CScanBulkAdd& row, int nColumn) {
  switch (nColumn) {
    case 0: return row.m_bUndefined ? "undefined" : row.m_strDisplayName;
    case 1: return row.m_strPinNumber;
    case 2: return row.m_strCellText;
    case 3: return row.m_strType;
    case 4: return ColorName(row.m_nColor);
    case 5: return row.m_strLabel;
    case 6: return row.m_strNetName;
    case 7: return row.m_bInvert ? "YES" : "NO";
    case 8: return row.m_bAutoToggle ? "YES" : IsLedType(row.m_strType) ? "---" : "NO";
    default: return "";
  }
}

// Matches the device key m_strDutName, not the shown name, and returns the first match. An empty
// key never matches.
CScanObj* CDlgAddLEDsAndSwitches::DeviceByKey(const std::string& strKey) const {
  if (strKey.empty()) return nullptr;
  for (CScanObj* p : m_listDevices)
    if (p->m_strDutName == strKey) return p;
  return nullptr;
}

// DUT combo entry 0 is the empty entry added in OnInitDialog, so entry n is m_listDevices[n - 1].
// Entry 0, no selection (-1) and any entry past the list give nullptr.
CScanObj* CDlgAddLEDsAndSwitches::DeviceOfDutEntry(int nEntry) const {
  if (nEntry < 1 || nEntry > static_cast<int>(m_listDevices.size())) return nullptr;
  return m_listDevices[static_cast<std::size_t>(nEntry - 1)];
}

// Pins of static view kind are skipped, as they are in FillPinList. The first remaining pin with
// the given number wins.
const CScanPin* CDlgAddLEDsAndSwitches::CellPin(const CScanObj& device, const std::string& strNumber) {
  for (const CScanPin& pin : device.m_ppPins)
    if (pin.m_nViewKind != CScanPin::kViewStatic && pin.m_strNumber == strNumber) return &pin;
  return nullptr;
}

// A cell number of -1 means the pin lacks that cell. Text other than the three long names is never
// a cell.
bool CDlgAddLEDsAndSwitches::PinHasCell(const CScanPin& pin, const std::string& strCell) {
  if (strCell == "INPUT") return pin.m_nInputCell != -1;
  if (strCell == "OUTPUT") return pin.m_nOutputCell != -1;
  if (strCell == "TRISTATE") return pin.m_nControlCell != -1;
  return false;
}

// Only the binding is cleared; the type, colour, label, invert flag and position survive.
void CDlgAddLEDsAndSwitches::MakeUndefined(CScanBulkAdd& row) {
  row.m_strDevice.clear();
  row.m_strDisplayName.clear();
  row.m_strPinNumber.clear();
  row.m_strPinName.clear();
  row.m_strCellText.clear();
  row.m_strNetName.clear();
  row.m_nCellKind = row.m_nInputCell = row.m_nOutputCell = row.m_nControlCell = -1;
  row.m_bUndefined = 1;
}

// The caller must already have set m_strPinNumber and the short m_strCellText. The cell kind is
// taken from that text, and anything other than IN or OUT counts as tristate. The pin is not
// checked for that cell here; ValidatePinAndCell and the editor's cell list do that.
void CDlgAddLEDsAndSwitches::LookUpBinding(CScanBulkAdd& row, const CScanObj& device) {
  row.m_strDevice = device.m_strDutName;
  row.m_strDisplayName = device.m_strDeviceName;
  row.m_bUndefined = 0;
  const CScanPin* pPin = CellPin(device, row.m_strPinNumber);
  if (!pPin) {
    // A device without a pin that has a cell: the row names it but binds nothing.
    row.m_strPinName.clear();
    row.m_strCellText.clear();
    row.m_nCellKind = row.m_nInputCell = row.m_nOutputCell = row.m_nControlCell = -1;
    return;
  }
  row.m_strPinName = pPin->m_strName;
  row.m_nInputCell = pPin->m_nInputCell;
  row.m_nOutputCell = pPin->m_nOutputCell;
  row.m_nControlCell = pPin->m_nControlCell;
  row.m_nCellKind = row.m_strCellText == "IN" ? kCellInput : row.m_strCellText == "OUT" ? kCellOutput : kCellTristate;
}

// Every other bound row on the same device key and pin number takes this row's net name. An empty
// name or an unbound row spreads nothing.
void CDlgAddLEDsAndSwitches::ShareNetName(const CScanBulkAdd& row) {
  if (row.m_strNetName.empty() || row.m_bUndefined) return;
  CListCtrl list = GetListCtrl(IDC_ROWS);
  for (std::size_t i = 0; i < m_listRows.size(); ++i) {
    CScanBulkAdd& other = *m_listRows[i];
    if (&other == &row || other.m_bUndefined || other.m_strDevice != row.m_strDevice ||
        other.m_strPinNumber != row.m_strPinNumber)
      continue;
    other.m_strNetName = row.m_strNetName;
    // A row whose list item does not exist yet, as during multi-row Add, is updated only in
    // memory.
    if (static_cast<int>(i) < list.GetItemCount()) list.SetItemText(static_cast<int>(i), 6, other.m_strNetName);
  }
}

// m_bNew is 0, so OnOK leaves the positions of existing objects alone. The shown name is refreshed
// from the device with the row's key, and the object's own name is kept when no listed device has
// that key.
void CDlgAddLEDsAndSwitches::RowFromObject(CScanBulkAdd& row, const std::string& strDevice,
                                           const std::string& strType) {
  row.m_strType = strType;
  row.m_strCellText = CellTextOfKind(row.m_nCellKind);
  row.m_bNew = 0;
  row.m_bSelected = 0;
  if (row.m_bUndefined) return;
  // Rows name their device by its key; the shown name follows the device.
  if (const CScanObj* device = DeviceByKey(strDevice)) row.m_strDisplayName = device->m_strDeviceName;
}

// The index returned by InsertItem is used for the other columns.
void CDlgAddLEDsAndSwitches::InsertListItem(int nIndex, const CScanBulkAdd& row) {
  CListCtrl list = GetListCtrl(IDC_ROWS);
  const int n = list.InsertItem(nIndex, ColumnText(row, 0), 0);
  for (int c = 1; c < kColumns; ++c) list.SetItemText(n, c, ColumnText(row, c));
}

// Rebuilding from m_listRows restores the rule that list item i shows m_listRows[i], which
// SelectedRows and every handler rely on.
void CDlgAddLEDsAndSwitches::RefillList() {
  CListCtrl list = GetListCtrl(IDC_ROWS);
  list.DeleteAllItems();
  for (std::size_t i = 0; i < m_listRows.size(); ++i) InsertListItem(static_cast<int>(i), *m_listRows[i]);
}

// The combos are filled before the rows, because DUT entry numbers must match m_listDevices for
// DeviceOfDutEntry. LED rows come first, then toggles.
int CDlgAddLEDsAndSwitches::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LABEL});
  CenterWindow();
  CListCtrl list = GetListCtrl(IDC_ROWS);
  for (int c = 0; c < kColumns; ++c)
    list.InsertColumn(c, kHeadings[c], LVCFMT_LEFT, static_cast<int>(std::string(kWidthSamples[c]).size()) * 7 + 19);
  CComboBox types = GetComboBox(IDC_TYPE);
  types.AddString("");
  for (const char* psz : kTypes) types.AddString(psz);
  types.SetCurSel(0);
  CComboBox dut = GetComboBox(IDC_DUT);
  dut.AddString("");
  for (CScanObj* p : m_listDevices) dut.AddString(p->m_strDeviceName);
  dut.SetCurSel(0);
  FillColorList(*this, IDC_COLORS, m_nInitialColor);

  for (CScanLED* p : m_listLeds) {
    auto row = RowOf(*p);
    row->m_bAutoToggle = 0;
    row->m_nState = p->m_nState;
    RowFromObject(*row, p->m_strDevice, p->m_nLatching != 0 ? "Latching LED" : "LED");
    m_listRows.push_back(std::move(row));
  }
  for (CScanToggle* p : m_listToggles) {
    auto row = RowOf(*p);
    row->m_bAutoToggle = p->m_bAutoToggle;
    RowFromObject(*row, p->m_strDevice, p->m_bMomentary != 0 ? "Momentary SW" : "Toggle SW");
    m_listRows.push_back(std::move(row));
  }
  RefillList();

  // The start point snaps down to the grid; for example, x 37 with grid 10 becomes 30. The next
  // free place starts there.
  if (m_nGrid > 0) {
    m_ptPlaceStart.x -= m_ptPlaceStart.x % m_nGrid;
    m_ptPlaceStart.y -= m_ptPlaceStart.y % m_nGrid;
  }
  m_ptPlaceNext = m_ptPlaceStart;
  m_nPlacedInColumn = 0;
  RecordShown();
  return 1;
}

// Only the cells the pin has are listed, in INPUT, OUTPUT, TRISTATE order. The long name strCell
// is selected when it is offered, else entry 0. A null pin or a pin without cells leaves the combo
// empty with no selection.
void CDlgAddLEDsAndSwitches::FillCellList(const CScanPin* pPin, const std::string& strCell) {
  CComboBox cells = GetComboBox(IDC_CELL);
  cells.ResetContent();
  if (!pPin) return;
  for (const char* psz : {"INPUT", "OUTPUT", "TRISTATE"})
    if (PinHasCell(*pPin, psz)) cells.AddString(psz);
  if (cells.GetCount() == 0) return;
  const int n = cells.FindStringExact(-1, strCell);
  cells.SetCurSel(n >= 0 ? n : 0);
}

// m_apPins grows but never shrinks; only its first m_nPins entries belong to this device. Combo
// entry i must be m_apPins[i], because the handlers index the table by the combo selection. The
// last pin whose number equals strPin is selected, else entry 0.
void CDlgAddLEDsAndSwitches::FillPinList(CScanObj* pDevice, const std::string& strPin) {
  CComboBox pins = GetComboBox(IDC_PIN);
  pins.ResetContent();
  m_nPins = 0;
  if (!pDevice) return;
  for (CScanPin& pin : pDevice->m_ppPins) {
    if (pin.m_nViewKind == CScanPin::kViewStatic) continue;
    if (m_nPins >= static_cast<int>(m_apPins.size())) m_apPins.push_back(nullptr);
    m_apPins[static_cast<std::size_t>(m_nPins++)] = &pin;
  }
  SortPinsNaturally(m_apPins, m_nPins);
  int nSelect = 0;
  for (int i = 0; i < m_nPins; ++i) {
    const int n = pins.AddString(m_apPins[static_cast<std::size_t>(i)]->m_strNumber);
    if (m_apPins[static_cast<std::size_t>(i)]->m_strNumber == strPin) nSelect = n;
  }
  if (m_nPins > 0) pins.SetCurSel(nSelect);
}

void CDlgAddLEDsAndSwitches::ShowPinNetName() {
  const int nPin = GetComboBox(IDC_PIN).GetCurSel();
  // The net name box is overwritten with the chosen pin's net name, or cleared when no pin is
  // chosen.
  m_strPinNetName = nPin >= 0 && nPin < m_nPins ? m_apPins[static_cast<std::size_t>(nPin)]->m_strNetName : "";
  SetDlgItemText(IDC_NET_NAME, m_strPinNetName);
}

// The previous pin and cell texts are read before the lists are refilled, so they stay chosen when
// the new device also has them; for example, pin 12 with INPUT stays if the new device's pin 12
// has an input cell.
void CDlgAddLEDsAndSwitches::OnSelchangeDut() {
  CScanObj* pDevice = DeviceOfDutEntry(GetComboBox(IDC_DUT).GetCurSel());
  const std::string strPin = ComboText(*this, IDC_PIN);
  const std::string strCell = ComboText(*this, IDC_CELL);
  FillPinList(pDevice, strPin);
  const int nPin = GetComboBox(IDC_PIN).GetCurSel();
  FillCellList(nPin >= 0 && nPin < m_nPins ? m_apPins[static_cast<std::size_t>(nPin)] : nullptr, strCell);
  ShowPinNetName();
}

void CDlgAddLEDsAndSwitches::OnSelchangePin() {
  const int nPin = GetComboBox(IDC_PIN).GetCurSel();
  // A change that leaves no valid pin keeps the cell list and the net name as they are.
  if (nPin < 0 || nPin >= m_nPins) return;
  FillCellList(m_apPins[static_cast<std::size_t>(nPin)], ComboText(*this, IDC_CELL));
  ShowPinNetName();
}

// GetNextItem walks forward, so the indices come out ascending; OnDelete relies on that order.
std::vector<int> CDlgAddLEDsAndSwitches::SelectedRows() {
  std::vector<int> an;
  CListCtrl list = GetListCtrl(IDC_ROWS);
  for (int n = list.GetNextItem(-1, LVNI_SELECTED); n >= 0; n = list.GetNextItem(n, LVNI_SELECTED)) an.push_back(n);
  return an;
}

void CDlgAddLEDsAndSwitches::DeselectAll() {
  CListCtrl list = GetListCtrl(IDC_ROWS);
  for (int n : SelectedRows()) list.SetItemState(n, 0, LVIS_SELECTED);
}

// The invert and auto-toggle flags come from the members rather than from the check boxes.
CDlgAddLEDsAndSwitches::EditorValues CDlgAddLEDsAndSwitches::ReadEditor() {
  EditorValues v;
  v.strDut = ComboText(*this, IDC_DUT);
  v.strPin = ComboText(*this, IDC_PIN);
  v.strCell = ComboText(*this, IDC_CELL);
  v.strType = ComboText(*this, IDC_TYPE);
  v.nColor = ColorFromList(*this, IDC_COLORS);
  v.strLabel = GetDlgItemText(IDC_LABEL);
  v.strNetName = GetDlgItemText(IDC_NET_NAME);
  v.bInvert = m_bInvert;
  v.bAutoToggle = m_bAutoToggle;
  return v;
}

void CDlgAddLEDsAndSwitches::ShowEditor(const EditorValues& v) {
  CComboBox dut = GetComboBox(IDC_DUT);
  // The DUT entry is found by position in the list, so repeated names stay apart.
  int nEntry = dut.FindStringExact(-1, v.strDut);
  if (v.strDut.empty() || nEntry < 0) nEntry = 0;
  dut.SetCurSel(nEntry);
  FillPinList(DeviceOfDutEntry(nEntry), v.strPin);
  const int nPin = GetComboBox(IDC_PIN).GetCurSel();
  FillCellList(nPin >= 0 && nPin < m_nPins ? m_apPins[static_cast<std::size_t>(nPin)] : nullptr, v.strCell);
  SetDlgItemText(IDC_NET_NAME, v.strNetName);
  CComboBox types = GetComboBox(IDC_TYPE);
  const int nType = types.FindStringExact(-1, v.strType);
  types.SetCurSel(nType >= 0 ? nType : 0);
  SetDlgItemText(IDC_LABEL, v.strLabel);
  FillColorList(*this, IDC_COLORS, v.nColor);
  m_bInvert = v.bInvert;
  CheckDlgButton(IDC_INVERT, m_bInvert);
  m_bAutoToggle = v.bAutoToggle;
  CheckDlgButton(IDC_AUTO_TOGGLE, m_bAutoToggle);
}

// Only a single selection loads its row into the editor; with several rows selected, the editor
// keeps its current values.
void CDlgAddLEDsAndSwitches::OnRowsChanged() {
  GetDlgItem(IDC_ADD)->EnableWindow(1);
  const std::vector<int> anSelected = SelectedRows();
  GetDlgItem(IDC_CHANGE)->EnableWindow(!anSelected.empty());
  GetDlgItem(IDC_DELETE)->EnableWindow(!anSelected.empty());
  if (anSelected.size() == 1 && anSelected[0] < static_cast<int>(m_listRows.size())) {
    const CScanBulkAdd& row = *m_listRows[static_cast<std::size_t>(anSelected[0])];
    CComboBox dut = GetComboBox(IDC_DUT);
    // A row whose device left the chain shows as a row without device.
    int nEntry = 0;
    // An unbound row or a key no listed device has keeps entry 0; otherwise entry i + 1 holds
    // device i.
    for (std::size_t i = 0; i < m_listDevices.size() && !row.m_bUndefined; ++i)
      if (m_listDevices[i]->m_strDutName == row.m_strDevice) {
        nEntry = static_cast<int>(i) + 1;
        break;
      }
    dut.SetCurSel(nEntry);
    FillPinList(DeviceOfDutEntry(nEntry), row.m_strPinNumber);
    const int nPin = GetComboBox(IDC_PIN).GetCurSel();
    // The row stores the short cell name, but the cell list holds the long names.
    FillCellList(nPin >= 0 && nPin < m_nPins ? m_apPins[static_cast<std::size_t>(nPin)] : nullptr,
                 LongCell(row.m_strCellText));
    SetDlgItemText(IDC_NET_NAME, row.m_strNetName);
    CComboBox types = GetComboBox(IDC_TYPE);
    const int nType = types.FindStringExact(-1, row.m_strType);
    types.SetCurSel(nType >= 0 ? nType : 0);
    SetDlgItemText(IDC_LABEL, row.m_strLabel);
    FillColorList(*this, IDC_COLORS, row.m_nColor);
    m_bInvert = row.m_bInvert;
    CheckDlgButton(IDC_INVERT, m_bInvert);
    m_bAutoToggle = row.m_bAutoToggle;
    CheckDlgButton(IDC_AUTO_TOGGLE, m_bAutoToggle);
  }
  RecordShown();
}

// Deep copies, so later edits to rows leave the undo copy untouched. Only one level is kept, and
// each Add, Change or Delete replaces it.
void CDlgAddLEDsAndSwitches::TakeUndoCopy() {
  m_listUndoRows.clear();
  for (const auto& row : m_listRows) m_listUndoRows.push_back(std::make_unique<CScanBulkAdd>(*row));
  m_bUndoValid = true;
}

void CDlgAddLEDsAndSwitches::DropUndoCopy() {
  m_listUndoRows.clear();
  m_bUndoValid = false;
  // A refused edit leaves nothing to undo.
  GetDlgItem(IDC_UNDO)->EnableWindow(0);
}

// Only a net name the user changed is checked. An accepted name is written back into the box,
// which is why callers read the box again afterwards.
bool CDlgAddLEDsAndSwitches::AcceptNetName(bool bUsed) {
  if (!bUsed) return true;
  const std::optional<std::string> strName = TakeTypedNetName(*this, IDC_NET_NAME);
  if (!strName) return false;
  SetDlgItemText(IDC_NET_NAME, *strName);
  return true;
}

// LEDs and switches draw from separate counters, and each call takes the next number; for example,
// an LED counter at 3 gives LED_4. Net names are shared before the append, so the loop in
// ShareNetName meets only the older rows.
void CDlgAddLEDsAndSwitches::NameAndAppend(std::unique_ptr<CScanBulkAdd> row) {
  if (IsLedType(row->m_strType))
    row->m_strName = "LED_" + std::to_string(++m_nLedNameCount);
  else
    row->m_strName = "SW_" + std::to_string(++m_nSwitchNameCount);
  ShareNetName(*row);
  m_listRows.push_back(std::move(row));
}

// With no sort column, the new row is only appended and scrolled into view. Otherwise the whole
// list is sorted again, reversed when the last click reversed it, and rebuilt.
void CDlgAddLEDsAndSwitches::ShowSortedOrAppended() {
  if (m_nSortColumn < 0) {
    CListCtrl list = GetListCtrl(IDC_ROWS);
    const int nLast = list.GetItemCount();
    InsertListItem(nLast, *m_listRows.back());
    list.EnsureVisible(nLast, 0);
    return;
  }
  SortRows(m_nSortColumn);
  if (m_bSortReversed) std::reverse(m_listRows.begin(), m_listRows.end());
  RefillList();
}

// A DUT selection of -1 is clamped to the empty entry 0, which gives an unbound row. The position
// is provisional, because OnOK places every new row again.
std::unique_ptr<CScanBulkAdd> CDlgAddLEDsAndSwitches::RowFromEditor() {
  const EditorValues v = ReadEditor();
  auto row = std::make_unique<CScanBulkAdd>();
  row->m_strType = v.strType;
  CScanObj* pDevice = DeviceOfDutEntry(std::max(GetComboBox(IDC_DUT).GetCurSel(), 0));
  if (!pDevice) {
    MakeUndefined(*row);
  } else {
    row->m_strPinNumber = v.strPin;
    row->m_strCellText = ShortCell(v.strCell);
    row->m_strNetName = v.strNetName;
    LookUpBinding(*row, *pDevice);
  }
  row->m_nColor = v.nColor;
  row->m_strLabel = v.strLabel;
  row->m_bInvert = m_bInvert;
  row->m_bAutoToggle = IsLedType(v.strType) ? 0 : m_bAutoToggle;
  row->m_bSelected = 1;
  row->m_bNew = 1;
  row->m_nX = m_ptPlaceNext.x;
  row->m_nY = m_ptPlaceNext.y;
  return row;
}

// Each error line names the source row's old pin and cell, not the new ones, in the form
// device:pin:cell followed by a newline.
bool CDlgAddLEDsAndSwitches::ValidatePinAndCell(const std::string& strDisplay, const CScanObj& device,
                                                const std::string& strPin, const std::string& strCell,
                                                const CScanBulkAdd& source, std::string& strErrors) {
  const std::string strTail = strDisplay + ":" + ColumnText(source, 1) + ":" + ColumnText(source, 2) + "\n";
  const CScanPin* pPin = CellPin(device, strPin);
  if (!pPin) {
    strErrors += "Invalid PinNum for " + strTail;
    return false;
  }
  if (!PinHasCell(*pPin, strCell)) {
    strErrors += "Invalid Cell for " + strTail;
    return false;
  }
  return true;
}

// For each field, the editor's value wins only where it differs from m_shown, and the source row's
// value fills the rest. The colour always comes from the editor. A bound copy is always validated
// and returns nullptr on failure, with the error appended to strErrors.
std::unique_ptr<CScanBulkAdd> CDlgAddLEDsAndSwitches::CopyWithChanges(const CScanBulkAdd& source,
                                                                      const EditorValues& now,
                                                                      std::string& strErrors) {
  auto row = std::make_unique<CScanBulkAdd>();
  const bool bDutChanged = now.strDut != m_shown.strDut;
  CScanObj* pDevice = bDutChanged ? DeviceOfDutEntry(GetComboBox(IDC_DUT).GetCurSel())
                                  : (source.m_bUndefined ? nullptr : DeviceByKey(source.m_strDevice));
  if (!pDevice) {
    MakeUndefined(*row);
  } else {
    const std::string strPin = now.strPin != m_shown.strPin ? now.strPin : source.m_strPinNumber;
    const std::string strCell = now.strCell != m_shown.strCell ? now.strCell : LongCell(source.m_strCellText);
    if (!ValidatePinAndCell(pDevice->m_strDeviceName, *pDevice, strPin, strCell, source, strErrors)) return nullptr;
    row->m_strPinNumber = strPin;
    row->m_strCellText = ShortCell(strCell);
    row->m_strNetName = now.strNetName != m_shown.strNetName ? now.strNetName : source.m_strNetName;
    LookUpBinding(*row, *pDevice);
  }
  row->m_strType = now.strType != m_shown.strType ? now.strType : source.m_strType;
  row->m_strLabel = now.strLabel != m_shown.strLabel ? now.strLabel : source.m_strLabel;
  row->m_bInvert = now.bInvert != m_shown.bInvert ? now.bInvert : source.m_bInvert;
  row->m_bAutoToggle = now.bAutoToggle != m_shown.bAutoToggle ? now.bAutoToggle : source.m_bAutoToggle;
  if (IsLedType(row->m_strType)) row->m_bAutoToggle = 0;
  row->m_nColor = now.nColor;
  row->m_bSelected = 1;
  row->m_bNew = 1;
  row->m_nX = m_ptPlaceNext.x;
  row->m_nY = m_ptPlaceNext.y;
  return row;
}

void CDlgAddLEDsAndSwitches::OnAdd() {
  TakeUndoCopy();
  const std::vector<int> anSelected = SelectedRows();
  // Clearing these flags makes the next header click sort again instead of reversing. The sort
  // column itself is kept, so new rows still land in sorted order.
  std::fill(std::begin(m_abColumnSorted), std::end(m_abColumnSorted), 0);
  // With none or one row selected, a single new row is built from the editor; with two or more,
  // each selected row is copied with the editor's changes applied.
  if (anSelected.size() < 2) {
    if (ComboText(*this, IDC_TYPE).empty()) {
      MessageBox(kNoType, "", MB_ICONINFORMATION);
      DropUndoCopy();
      return;
    }
    // A row without device takes no net name.
    if (!AcceptNetName(!ComboText(*this, IDC_DUT).empty())) {
      DropUndoCopy();
      return;
    }
    NameAndAppend(RowFromEditor());
    ShowSortedOrAppended();
    RecordShown();
  } else {
    EditorValues now = ReadEditor();
    if (now.strType.empty()) {
      MessageBox(kNoType, "", MB_ICONINFORMATION);
      DropUndoCopy();
      ShowEditor(m_shown);
      return;
    }
    // The copies take the edit's net name only where it was changed.
    if (!AcceptNetName(now.strNetName != m_shown.strNetName)) {
      DropUndoCopy();
      return;
    }
    // The copies compare this text with m_shown, so the accepted form has to be read back from the
    // box.
    now.strNetName = GetDlgItemText(IDC_NET_NAME);
    std::string strErrors;
    for (int nIndex : anSelected) {
      auto row = CopyWithChanges(*m_listRows[static_cast<std::size_t>(nIndex)], now, strErrors);
      if (!row) continue;
      NameAndAppend(std::move(row));
      InsertListItem(GetListCtrl(IDC_ROWS).GetItemCount(), *m_listRows.back());
    }
    if (m_nSortColumn >= 0) {
      SortRows(m_nSortColumn);
      if (m_bSortReversed) std::reverse(m_listRows.begin(), m_listRows.end());
      RefillList();
    }
    RecordShown();
    // Rows that failed validation are skipped; the rest are added, and the undo copy still
    // restores the state from before the click.
    if (!strErrors.empty()) MessageBox(kAddFailed + strErrors, "", MB_ICONINFORMATION);
  }
  DeselectAll();
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
  GetDlgItem(IDC_UNDO)->EnableWindow(1);
}

// The work is done on a copy that is assigned back only on success, so a row that fails validation
// stays unchanged. Validation runs only when the DUT, pin or cell changed; for example, a
// label-only change to a row whose pin is no longer valid still succeeds.
bool CDlgAddLEDsAndSwitches::ApplyChanges(CScanBulkAdd& row, const EditorValues& now, std::string& strErrors) {
  const bool bDutChanged = now.strDut != m_shown.strDut;
  const bool bPinChanged = now.strPin != m_shown.strPin;
  const bool bCellChanged = now.strCell != m_shown.strCell;
  CScanBulkAdd result = row;
  CScanObj* pDevice = bDutChanged ? DeviceOfDutEntry(GetComboBox(IDC_DUT).GetCurSel())
                                  : (row.m_bUndefined ? nullptr : DeviceByKey(row.m_strDevice));
  if (!pDevice) {
    MakeUndefined(result);
  } else {
    const std::string strPin = bPinChanged ? now.strPin : row.m_strPinNumber;
    const std::string strCell = bCellChanged ? now.strCell : LongCell(row.m_strCellText);
    if ((bDutChanged || bPinChanged || bCellChanged) &&
        !ValidatePinAndCell(pDevice->m_strDeviceName, *pDevice, strPin, strCell, row, strErrors))
      return false;
    result.m_strPinNumber = strPin;
    result.m_strCellText = ShortCell(strCell);
    // The DUT list's empty entry shows no net name; that is no change to it.
    if (!now.strDut.empty() && now.strNetName != m_shown.strNetName) result.m_strNetName = now.strNetName;
    LookUpBinding(result, *pDevice);
  }
  // A real type change also resets the row's state to 0.
  if (now.strType != m_shown.strType && now.strType != result.m_strType) {
    result.m_strType = now.strType;
    result.m_nState = 0;
  }
  // Unlike CopyWithChanges, the colour changes only when the user picked a different one.
  if (now.nColor != m_shown.nColor) result.m_nColor = now.nColor;
  if (now.strLabel != m_shown.strLabel) result.m_strLabel = now.strLabel;
  if (now.bInvert != m_shown.bInvert) result.m_bInvert = now.bInvert;
  if (IsLedType(result.m_strType))
    result.m_bAutoToggle = 0;
  else if (now.bAutoToggle != m_shown.bAutoToggle)
    result.m_bAutoToggle = now.bAutoToggle;
  row = result;
  ShareNetName(row);
  return true;
}

void CDlgAddLEDsAndSwitches::OnChange() {
  TakeUndoCopy();
  EditorValues now = ReadEditor();
  if (now.strType.empty()) {
    MessageBox(kNoType, "", MB_ICONINFORMATION);
    DropUndoCopy();
    ShowEditor(m_shown);
    return;
  }
  if (!AcceptNetName(!now.strDut.empty() && now.strNetName != m_shown.strNetName)) {
    DropUndoCopy();
    return;
  }
  now.strNetName = GetDlgItemText(IDC_NET_NAME);
  std::string strErrors;
  CListCtrl list = GetListCtrl(IDC_ROWS);
  // Each changed row's list item is replaced at the same index, so list and rows stay aligned. The
  // selection is not cleared.
  for (int nIndex : SelectedRows()) {
    CScanBulkAdd& row = *m_listRows[static_cast<std::size_t>(nIndex)];
    if (!ApplyChanges(row, now, strErrors)) continue;
    list.DeleteItem(nIndex);
    InsertListItem(nIndex, row);
    list.EnsureVisible(nIndex, 0);
  }
  RecordShown();
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
  GetDlgItem(IDC_UNDO)->EnableWindow(1);
  // Change stays available after errors, so the user can correct the failing rows and try again.
  if (!strErrors.empty()) {
    GetDlgItem(IDC_CHANGE)->EnableWindow(1);
    MessageBox(kChangeFailed + strErrors, "", MB_ICONINFORMATION);
  }
}

void CDlgAddLEDsAndSwitches::OnDelete() {
  TakeUndoCopy();
  CListCtrl list = GetListCtrl(IDC_ROWS);
  std::vector<int> anSelected = SelectedRows();
  // Deleting from the highest index down keeps the lower indices still to be deleted valid.
  for (auto it = anSelected.rbegin(); it != anSelected.rend(); ++it) {
    list.DeleteItem(*it);
    m_listRows.erase(m_listRows.begin() + *it);
  }
  GetDlgItem(IDC_ADD)->EnableWindow(1);
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
  GetDlgItem(IDC_UNDO)->EnableWindow(1);
  RecordShown();
}

void CDlgAddLEDsAndSwitches::OnKeyDownRows() {
  if (Control(IDC_ROWS).pressedKey == VK_DELETE) OnDelete();
}

void CDlgAddLEDsAndSwitches::OnUndo() {
  if (!m_bUndoValid) return;
  // The whole row list is replaced by the copy, and the copy is used up, so a second Undo does
  // nothing.
  m_listRows = std::move(m_listUndoRows);
  m_listUndoRows.clear();
  m_bUndoValid = false;
  RefillList();
  GetDlgItem(IDC_UNDO)->EnableWindow(0);
  RecordShown();
}

void CDlgAddLEDsAndSwitches::SortRows(int nColumn) {
  std::vector<CScanBulkAdd*> ap;
  for (const auto& row : m_listRows) ap.push_back(row.get());
  // Each comparison is true when a's key is greater than b's. Unbound rows compare with an empty
  // DUT name rather than with the word "undefined", and columns past 1 compare their shown text,
  // so Invert sorts by the words YES and NO.
  StableBubbleSort(ap, static_cast<int>(ap.size()), [nColumn](const CScanBulkAdd& a, const CScanBulkAdd& b) {
    if (nColumn == 0) {
      const std::string strA = a.m_bUndefined ? "" : a.m_strDisplayName;
      const std::string strB = b.m_bUndefined ? "" : b.m_strDisplayName;
      return strA > strB;
    }
    if (nColumn == 1) return PinSortsAfter(a.m_strPinNumber, b.m_strPinNumber, false);
    return ColumnText(a, nColumn) > ColumnText(b, nColumn);
  });
  // The owning pointers are moved into the sorted order by finding each raw pointer again in
  // m_listRows.
  std::vector<std::unique_ptr<CScanBulkAdd>> sorted;
  for (CScanBulkAdd* p : ap) {
    auto it = std::find_if(m_listRows.begin(), m_listRows.end(), [p](const auto& q) { return q.get() == p; });
    sorted.push_back(std::move(*it));
  }
  m_listRows = std::move(sorted);
}

void CDlgAddLEDsAndSwitches::OnColumnClick() {
  const int nColumn = Control(IDC_ROWS).clickedColumn;
  if (nColumn < 0 || nColumn >= kColumns) return;
  DeselectAll();
  for (int c = 0; c <= kColumns; ++c)
    if (c != nColumn) m_abColumnSorted[c] = 0;
  m_nSortColumn = nColumn;
  // A repeated click on the sorted column only reverses the current order; for example, Pin, Pin,
  // Pin gives ascending, descending and then ascending again.
  if (m_abColumnSorted[nColumn]) {
    m_bSortReversed = 1;
  } else {
    m_abColumnSorted[nColumn] = 1;
    m_bSortReversed = 0;
    SortRows(nColumn);
  }
  if (m_bSortReversed) std::reverse(m_listRows.begin(), m_listRows.end());
  RefillList();
}

void CDlgAddLEDsAndSwitches::OnOK() {
  // The placement settings are checked before anything is placed.
  if (!UpdateData(1)) return;
  // The same step rule applies to both directions, so the zoom and the grid affect the vertical
  // and horizontal spacing alike.
  const int nVertStep = BulkPlacementStep(m_nVertSpacing, m_nZoom, m_nGrid);
  const int nHorizStep = BulkPlacementStep(m_nHorizSpacing, m_nZoom, m_nGrid);
  // Only new rows are placed, going down the column. After m_nDevicesPerColumn rows the next one
  // starts at the top of the next column; for example, with 3 per column, start (30, 40), a
  // vertical step of 40 and a horizontal step of 60, the rows go to (30, 40), (30, 80), (30, 120)
  // and then (90, 40).
  for (const auto& row : m_listRows) {
    if (!row->m_bNew) continue;
    row->m_nX = m_ptPlaceNext.x;
    row->m_nY = m_ptPlaceNext.y;
    m_ptPlaceNext.y += nVertStep;
    if (++m_nPlacedInColumn > m_nDevicesPerColumn - 1) {
      m_nPlacedInColumn = 0;
      m_ptPlaceNext.x += nHorizStep;
      m_ptPlaceNext.y = m_ptPlaceStart.y;
    }
  }
  EndDialog(IDOK);
}

}  // namespace tavrin
