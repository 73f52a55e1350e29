/*
 * Drives the dialog that binds a bar-graph display: for each of kBars bars, a DUT, pin and
 * scan-cell combo box, a color list and an invert box, with the bindings kept in m_aBars.
 * OfferDevices must run first to fill the device list and size each bar's pin table. OnInitDialog
 * fills the lists and, in Modify, restores each bar through RestoreBar. The selection handlers
 * refill a bar's pin and cell lists from the chosen device. OnOK copies every bar back through
 * TakeBar and sets m_bUndefined when no bar binds anything.
 */
#include "objects/dialogs/DlgAddBarGraphLED.h"

#include <algorithm>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

namespace {

constexpr const char* kInput = "INPUT";
constexpr const char* kOutput = "OUTPUT";
constexpr const char* kTristate = "TRISTATE";

// Text other than the input or output caption counts as tristate.
int KindOfCellText(const std::string& strText) {
  if (strText == kInput) return kCellInput;
  if (strText == kOutput) return kCellOutput;
  return kCellTristate;
}

int FirstCellKind(const CScanPin& pin) {
  // The checks run in the order FillCellList adds its captions, so the result is the kind of the
  // cell list's entry 0. A pin with only output and control cells gives kCellOutput.
  if (pin.m_nInputCell != -1) return kCellInput;
  if (pin.m_nOutputCell != -1) return kCellOutput;
  if (pin.m_nControlCell != -1) return kCellTristate;
  return kCellNone;
}

// A bar that binds nothing: no device, no pin and no cell, so that drawing and
// saving cannot take it for a binding to the cells it had before.
void Unbind(CBarGraphSegmentBinding& bar) {
  bar.m_strPinNumber.clear();
  bar.m_strPinName.clear();
  bar.m_strNetName.clear();
  bar.m_strDevice.clear();
  bar.m_strDisplayName.clear();
  bar.m_nCellKind = kCellNone;
  // -1 is the no-cell value that every cell check here tests for.
  bar.m_nInputCell = bar.m_nOutputCell = bar.m_nControlCell = -1;
}

}  // namespace

CDlgAddBarGraphLED::CDlgAddBarGraphLED() : CDialog(IDD) {}

void CDlgAddBarGraphLED::OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices) {
  int nMostPins = 0;
  for (const auto& device : devices) {
    // The largest count is taken over all devices, bypass ones included; each bar's table gets
    // that many slots, and every count restarts at zero.
    nMostPins = std::max(nMostPins, device->m_nPins);
    if (!device->m_bBypassDevice) m_listDuts.push_back(device.get());
  }
  for (auto& apPins : m_apBarPins) apPins.assign(static_cast<std::size_t>(nMostPins), nullptr);
  m_anBarPinCount.fill(0);
}

const DialogLayout& CDlgAddBarGraphLED::GetLayout() const {
  // Built once and shared. Row 0 of the properties frame holds the five headings over columns 1 to
  // 5, and bar n sits on row n + 1 with the caption n + 1, so bar 0 reads "1:".
  static const DialogLayout layout = [] {
    DialogLayout l{IDD, "Add Bar Graph LED", {}};
    l.controls.push_back({IDC_STATIC, ControlKind::Static, "Bar Graph LED Name:", 0, 0, 0});
    l.controls.push_back({IDC_LABEL, ControlKind::Edit, "", 0, 0, 1, 1, 2, 0, 24});
    l.controls.push_back({IDC_PROPERTIES, ControlKind::GroupBox, "Bar Graph LED Properties", 0, 1, 0, 1, 3});
    const char* const aszHeadings[] = {"DUT", "Pin Num", "Scan Cell", "Color", "Invert Displayed Result"};
    for (int col = 0; col < 5; ++col)
      l.controls.push_back({IDC_STATIC, ControlKind::Static, aszHeadings[col], IDC_PROPERTIES, 0, col + 1});
    for (int n = 0; n < kBars; ++n) {
      const BarControls& c = kBarControls[static_cast<std::size_t>(n)];
      const int row = n + 1;
      l.controls.push_back(
          {IDC_STATIC, ControlKind::Static, std::to_string(n + 1) + ":", IDC_PROPERTIES, row, 0});
      l.controls.push_back({c.nDut, ControlKind::ComboBox, "", IDC_PROPERTIES, row, 1, 1, 1, 0, 16, 8});
      l.controls.push_back({c.nPin, ControlKind::ComboBox, "", IDC_PROPERTIES, row, 2, 1, 1, 0, 8, 8});
      l.controls.push_back({c.nCell, ControlKind::ComboBox, "", IDC_PROPERTIES, row, 3, 1, 1, 0, 10, 3});
      l.controls.push_back(
          {c.nColor, ControlKind::ListView, "", IDC_PROPERTIES, row, 4, 1, 1, CS_NOHEADER | CS_TOPROW, 4, 1});
      l.controls.push_back({c.nInvert, ControlKind::CheckBox, "", IDC_PROPERTIES, row, 5});
    }
    l.controls.push_back({IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT});
    l.controls.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 1});
    l.controls.push_back({IDHELP, ControlKind::PushButton, "Help", 0, 2, 2});
    return l;
  }();
  return layout;
}

const CDialog::MessageMap& CDlgAddBarGraphLED::GetMessageMap() const {
  static const MessageMap map = [] {
    // Color lists get no handler, because TakeBar reads their selection only on OK. The self
    // lambda casts the base dialog the map calls back with.
    MessageMap m;
    for (int n = 0; n < kBars; ++n) {
      const BarControls& c = kBarControls[static_cast<std::size_t>(n)];
      auto self = [](CDialog& d) -> CDlgAddBarGraphLED& { return static_cast<CDlgAddBarGraphLED&>(d); };
      m.push_back({c.nDut, CBN_SELCHANGE, [n, self](CDialog& d) { self(d).OnSelchangeDut(n); }});
      m.push_back({c.nPin, CBN_SELCHANGE, [n, self](CDialog& d) { self(d).OnSelchangePin(n); }});
      m.push_back({c.nInvert, BN_CLICKED, [n, self](CDialog& d) { self(d).OnInvert(n); }});
    }
    return m;
  }();
  return map;
}

void CDlgAddBarGraphLED::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_LABEL, m_strLabel); }

CScanObj* CDlgAddBarGraphLED::DeviceOfEntry(int nEntry) const {
  // Entry 0 is the empty entry and entry k is m_listDuts[k - 1]. With three devices, entries 1 to
  // 3 give devices, and 0, -1 or 4 give nullptr.
  if (nEntry < 1 || nEntry > static_cast<int>(m_listDuts.size())) return nullptr;
  return m_listDuts[static_cast<std::size_t>(nEntry - 1)];
}

int CDlgAddBarGraphLED::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LABEL});
  CenterWindow();
  if (m_bModify) SetWindowText("Modify Bar Graph LED");
  // DUT lists are filled before RestoreBar, which reads their selections to find each bar's
  // device.
  for (int n = 0; n < kBars; ++n) FillDutList(n);
  if (m_bModify) {
    for (int n = 0; n < kBars; ++n) {
      RestoreBar(n);
      CheckDlgButton(kBarControls[static_cast<std::size_t>(n)].nInvert, m_aBars[static_cast<std::size_t>(n)].m_bInvert);
    }
  }
  // Colors are shown in both modes, from each bar's stored m_nColor.
  for (int n = 0; n < kBars; ++n) InitColorList(n);
  // Only Add generates a name; Modify keeps the one the opener set.
  if (!m_bModify) m_strName = DefaultObjectName(kNamePrefix, m_nNameCounter);
  SetDlgItemText(IDC_LABEL, m_strLabel);
  return 1;
}

void CDlgAddBarGraphLED::FillDutList(int n) {
  if (!IsBar(n)) return;
  CComboBox dut = GetComboBox(kBarControls[static_cast<std::size_t>(n)].nDut);
  dut.ResetContent();
  dut.AddString("");
  for (CScanObj* p : m_listDuts) dut.AddString(p->m_strDeviceName);
  int nSelect = 0;
  // The bar names its device by key: user names may repeat, and a renamed device
  // would otherwise open on the empty entry and lose the bar on an untouched OK.
  const std::string& strKey = m_aBars[static_cast<std::size_t>(n)].m_strDevice;
  // The loop does not stop at a match, so the last device with that key is selected; an empty or
  // unmatched key leaves entry 0.
  if (m_bModify && !strKey.empty()) {
    for (std::size_t i = 0; i < m_listDuts.size(); ++i)
      if (m_listDuts[i]->m_strDutName == strKey) nSelect = static_cast<int>(i) + 1;
  }
  dut.SetCurSel(nSelect);
}

void CDlgAddBarGraphLED::CollectBindablePins(CScanObj& device, int n) {
  if (!IsBar(n)) return;
  std::vector<CScanPin*>& apPins = m_apBarPins[static_cast<std::size_t>(n)];
  int nCount = 0;
  // Only pins that are both counted and present are read, and static-view pins are skipped. The
  // stored count bounds all readers, since slots past it keep older pointers.
  const int nDevicePins = std::min(device.m_nPins, static_cast<int>(device.m_ppPins.size()));
  for (int i = 0; i < nDevicePins; ++i) {
    CScanPin& pin = device.m_ppPins[static_cast<std::size_t>(i)];
    if (pin.m_nViewKind == CScanPin::kViewStatic) continue;
    // The opener sized the table for the chain's largest device; never write past it.
    if (nCount >= static_cast<int>(apPins.size())) break;
    apPins[static_cast<std::size_t>(nCount++)] = &pin;
  }
  m_anBarPinCount[static_cast<std::size_t>(n)] = nCount;
}

void CDlgAddBarGraphLED::SortPinsNatural(int n) {
  if (!IsBar(n)) return;
  SortPinsNaturally(m_apBarPins[static_cast<std::size_t>(n)], m_anBarPinCount[static_cast<std::size_t>(n)]);
}

void CDlgAddBarGraphLED::FillPinList(int n, const std::string& strWanted) {
  if (!IsBar(n)) return;
  CComboBox pins = GetComboBox(kBarControls[static_cast<std::size_t>(n)].nPin);
  pins.ResetContent();
  // Sorting first keeps combo entry i equal to table entry i, which every handler relies on when
  // it indexes the table with a selection.
  SortPinsNatural(n);
  const std::vector<CScanPin*>& apPins = m_apBarPins[static_cast<std::size_t>(n)];
  int nSelect = 0;
  for (int i = 0; i < m_anBarPinCount[static_cast<std::size_t>(n)]; ++i) {
    const int nEntry = pins.AddString(apPins[static_cast<std::size_t>(i)]->m_strNumber);
    // The last matching number wins; when none matches, entry 0 stays selected.
    if (apPins[static_cast<std::size_t>(i)]->m_strNumber == strWanted) nSelect = nEntry;
  }
  if (pins.GetCount() > 0) pins.SetCurSel(nSelect);
}

void CDlgAddBarGraphLED::FillCellList(int n, const CScanPin* pPin, int nWantedKind) {
  if (!IsBar(n)) return;
  CComboBox cells = GetComboBox(kBarControls[static_cast<std::size_t>(n)].nCell);
  cells.ResetContent();
  // A null pin leaves the cell list empty; TakeBar then falls back to the shown pin's first cell.
  if (!pPin) return;
  int nInput = -1, nOutput = -1, nTristate = -1;
  if (pPin->m_nInputCell != -1) nInput = cells.AddString(kInput);
  if (pPin->m_nOutputCell != -1) nOutput = cells.AddString(kOutput);
  if (pPin->m_nControlCell != -1) nTristate = cells.AddString(kTristate);
  // A pin with no cells leaves the list empty and unselected.
  if (cells.GetCount() == 0) return;
  // Add mode, or kind -1 from a handler, selects entry 0, the same kind FirstCellKind reports.
  if (!m_bModify || nWantedKind < 0) {
    cells.SetCurSel(0);
    return;
  }
  // A stored kind the pin no longer offers leaves the list without a selection.
  cells.SetCurSel(nWantedKind == kCellInput ? nInput : nWantedKind == kCellOutput ? nOutput : nTristate);
}

void CDlgAddBarGraphLED::InitColorList(int n) {
  if (!IsBar(n)) return;
  FillColorList(*this, kBarControls[static_cast<std::size_t>(n)].nColor, m_aBars[static_cast<std::size_t>(n)].m_nColor);
}

void CDlgAddBarGraphLED::RestoreBar(int n) {
  const BarControls& c = kBarControls[static_cast<std::size_t>(n)];
  // A bar with no device selected keeps empty pin and cell lists.
  CScanObj* pDevice = DeviceOfEntry(GetComboBox(c.nDut).GetCurSel());
  if (!pDevice) return;
  const CBarGraphSegmentBinding& bar = m_aBars[static_cast<std::size_t>(n)];
  CollectBindablePins(*pDevice, n);
  FillPinList(n, bar.m_strPinNumber);
  const int nPin = GetComboBox(c.nPin).GetCurSel();
  // FillPinList adds exactly the collected count, so a nonnegative selection lies inside the
  // table.
  const CScanPin* pPin = nPin >= 0 ? m_apBarPins[static_cast<std::size_t>(n)][static_cast<std::size_t>(nPin)] : nullptr;
  // A stored pin that is gone shows the first pin and no cell.
  FillCellList(n, pPin && pPin->m_strNumber == bar.m_strPinNumber ? pPin : nullptr, bar.m_nCellKind);
}

void CDlgAddBarGraphLED::OnSelchangeDut(int n) {
  if (!IsBar(n)) return;
  const BarControls& c = kBarControls[static_cast<std::size_t>(n)];
  const int nEntry = GetComboBox(c.nDut).GetCurSel();
  // -1 means no selection, and nothing changes.
  if (nEntry < 0) return;
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  // On the empty entry, zeroing the count keeps stale pointers unread, and both lower lists are
  // cleared.
  if (!pDevice) {
    m_anBarPinCount[static_cast<std::size_t>(n)] = 0;
    GetComboBox(c.nPin).ResetContent();
    GetComboBox(c.nCell).ResetContent();
    return;
  }
  CollectBindablePins(*pDevice, n);
  FillPinList(n, std::string());
  // The cells of the pin the list shows, the first in natural order.
  const int nPin = GetComboBox(c.nPin).GetCurSel();
  FillCellList(n, nPin >= 0 ? m_apBarPins[static_cast<std::size_t>(n)][static_cast<std::size_t>(nPin)] : nullptr,
               -1);
}

void CDlgAddBarGraphLED::OnSelchangePin(int n) {
  if (!IsBar(n)) return;
  const int nPin = GetComboBox(kBarControls[static_cast<std::size_t>(n)].nPin).GetCurSel();
  if (nPin < 0 || nPin >= m_anBarPinCount[static_cast<std::size_t>(n)]) return;
  FillCellList(n, m_apBarPins[static_cast<std::size_t>(n)][static_cast<std::size_t>(nPin)], -1);
}

void CDlgAddBarGraphLED::OnInvert(int n) {
  if (!IsBar(n)) return;
  int& bInvert = m_aBars[static_cast<std::size_t>(n)].m_bInvert;
  // Flips the stored flag on each click of the bar's box; in Modify, OnInitDialog set the box from
  // this flag.
  bInvert = bInvert == 0 ? 1 : 0;
}

void CDlgAddBarGraphLED::TakeBar(int n) {
  const BarControls& c = kBarControls[static_cast<std::size_t>(n)];
  CBarGraphSegmentBinding& bar = m_aBars[static_cast<std::size_t>(n)];
  // The color is taken whatever the DUT row holds, so a color change is kept even for an unbound
  // bar.
  bar.m_nColor = ColorFromList(*this, c.nColor);
  const int nEntry = GetComboBox(c.nDut).GetCurSel();
  // With no DUT selection, the bar's binding is left as it was.
  if (nEntry < 0) return;
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  const int nPin = GetComboBox(c.nPin).GetCurSel();
  const CScanPin* pPin = pDevice && nPin >= 0 && nPin < m_anBarPinCount[static_cast<std::size_t>(n)]
                             ? m_apBarPins[static_cast<std::size_t>(n)][static_cast<std::size_t>(nPin)]
                             : nullptr;
  // Without a cell list selection (a stored pin or kind that is gone) the bar
  // views the shown pin's first cell, as a newly chosen pin would.
  CComboBox cells = GetComboBox(c.nCell);
  int nKind = kCellNone;
  // Example: stored pin 5 is gone, the list shows pin 1 with no cell selected, and pin 1 has an
  // input cell, so the kind becomes kCellInput and the bar binds pin 1's input cell.
  if (pPin && cells.GetCurSel() >= 0)
    nKind = KindOfCellText(cells.GetLBText(cells.GetCurSel()));
  else if (pPin)
    nKind = FirstCellKind(*pPin);
  // No pin, or a pin without a cell: nothing to bind to.
  if (nKind == kCellNone) {
    Unbind(bar);
    return;
  }
  // Here both pointers are set, because nKind differs from kCellNone only when pPin was found, and
  // pPin needs pDevice.
  bar.m_strDevice = pDevice->m_strDutName;
  bar.m_strDisplayName = pDevice->m_strDeviceName;
  bar.m_strPinNumber = pPin->m_strNumber;
  bar.m_strPinName = pPin->m_strName;
  bar.m_strNetName = pPin->m_strNetName;
  bar.m_nInputCell = pPin->m_nInputCell;
  bar.m_nOutputCell = pPin->m_nOutputCell;
  bar.m_nControlCell = pPin->m_nControlCell;
  bar.m_nCellKind = nKind;
}

void CDlgAddBarGraphLED::OnOK() {
  for (int n = 0; n < kBars; ++n) TakeBar(n);
  // A bar counts as empty only when all five strings are empty; m_bUndefined is 1 when every bar
  // is empty. Cells, color and invert play no part.
  m_bUndefined = std::all_of(m_aBars.begin(), m_aBars.end(), [](const CBarGraphSegmentBinding& bar) {
                   return bar.m_strPinNumber.empty() && bar.m_strPinName.empty() && bar.m_strNetName.empty() &&
                          bar.m_strDevice.empty() && bar.m_strDisplayName.empty();
                 })
                     ? 1
                     : 0;
  CDialog::OnOK();
}

}  // namespace tavrin
