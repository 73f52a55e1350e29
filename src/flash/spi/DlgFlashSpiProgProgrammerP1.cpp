/*
 * Runs the device page of the SPI setup sheet, which picks the flash part, the data file, the two
 * auto options and the chain device and pin for each of the SI, SO, SCK and CE lines. Values flow
 * from the shared setup record (m_pSetup) into the controls on init and on each activation, and
 * back out when the page is left or saved: the signal rows are rebuilt from the boxes, checked for
 * duplicates and stored in the setup, and the chosen part is copied into m_pSpiDevice. The DUT
 * boxes list the chain devices after a blank first entry, so box index n means chain device n - 1.
 * The pin boxes are filled from the m_apPins / m_nPinCount buffer that the Collect*Pins calls
 * refill each time.
 */
#include "flash/spi/DlgFlashSpiProgProgrammerP1.h"

#include <memory>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "flash/spi/DlgFlashSpiAddDevice.h"
#include "platform/CommonDialogs.h"
#include "platform/Text.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

using ProgrammerPage = CDlgFlashSpiProgProgrammerP1;

// One entry per signal line, in the same order across all three tables, so a line number picks its
// DUT box, pin box and signal name together.
constexpr int kSpiDutLists[ProgrammerPage::kLines] = {ProgrammerPage::IDC_DUT_SI, ProgrammerPage::IDC_DUT_SO,
                                                      ProgrammerPage::IDC_DUT_SCK, ProgrammerPage::IDC_DUT_CE};
constexpr int kSpiPinLists[ProgrammerPage::kLines] = {ProgrammerPage::IDC_PIN_SI, ProgrammerPage::IDC_PIN_SO,
                                                      ProgrammerPage::IDC_PIN_SCK, ProgrammerPage::IDC_PIN_CE};
constexpr const char* kSignals[ProgrammerPage::kLines] = {"SI", "SO", "SCK", "CE"};

// Any text other than SI, SO or SCK falls through to the CE line, so a row with an unknown signal
// name is shown on the CE controls.
int LineOfSignal(const std::string& strSignal) {
  if (strSignal == "SI") return ProgrammerPage::kLineSi;
  if (strSignal == "SO") return ProgrammerPage::kLineSo;
  if (strSignal == "SCK") return ProgrammerPage::kLineSck;
  return ProgrammerPage::kLineCe;
}

// Gives an empty string when nothing is selected, which is what a row stores for an unset pin,
// idle or active value.
std::string SelectedText(const CComboBox& combo) {
  const int n = combo.GetCurSel();
  return n >= 0 ? combo.GetLBText(n) : "";
}

// FindStringExact with -1 searches the whole list; with no match the current selection is left as
// it was.
void SelectExact(CComboBox combo, const std::string& strText) {
  const int n = combo.FindStringExact(-1, strText);
  if (n >= 0) combo.SetCurSel(n);
}

}  // namespace

const DialogLayout& CDlgFlashSpiProgProgrammerP1::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Device",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {IDC_STATIC, ControlKind::Static, "Data File: ", 0, 1, 0},
          {IDC_DATA_FILE, ControlKind::Edit, "", 0, 1, 1, 1, 2, CS_READONLY, 40},
          {IDC_BROWSE, ControlKind::PushButton, "Browse", 0, 1, 3},
          {IDC_AUTO_EXTEST, ControlKind::CheckBox, "Auto Extest Required Devices", 0, 2, 0, 1, 2},
          {IDC_AUTO_BYPASS, ControlKind::CheckBox, "Auto Bypass Unused Devices", 0, 2, 2, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Maunfacturer - Device", 0, 3, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Size (Bits)", 0, 3, 2},
          {IDC_DEVICE, ControlKind::ComboBox, "", 0, 4, 0, 1, 2, 0, 36},
          {IDC_DEVICE_SIZE, ControlKind::Edit, "", 0, 4, 2, 1, 1, CS_READONLY, 12},
          {IDC_EDIT_DEVICE, ControlKind::PushButton, "Edit/View/Add Device", 0, 4, 3},
          {IDC_SIGNAL_GROUP, ControlKind::GroupBox, "Setup Signal Pins", 0, 5, 0, 1, 4},
          {IDC_STATIC, ControlKind::Static, "DUT", IDC_SIGNAL_GROUP, 0, 1},
          {IDC_STATIC, ControlKind::Static, "PIN", IDC_SIGNAL_GROUP, 0, 2},
          {IDC_STATIC, ControlKind::Static, "SI:", IDC_SIGNAL_GROUP, 1, 0},
          {IDC_DUT_SI, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 1, 1, 1, 1, 0, 12},
          {IDC_PIN_SI, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 1, 2, 1, 1, 0, 6},
          {IDC_STATIC, ControlKind::Static, "SO:", IDC_SIGNAL_GROUP, 2, 0},
          {IDC_DUT_SO, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 2, 1, 1, 1, 0, 12},
          {IDC_PIN_SO, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 2, 2, 1, 1, 0, 6},
          {IDC_STATIC, ControlKind::Static, "SCK:", IDC_SIGNAL_GROUP, 3, 0},
          {IDC_DUT_SCK, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 3, 1, 1, 1, 0, 12},
          {IDC_PIN_SCK, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 3, 2, 1, 1, 0, 6},
          {IDC_STATIC, ControlKind::Static, "Idle:", IDC_SIGNAL_GROUP, 3, 3},
          {IDC_IDLE, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 3, 4, 1, 1, 0, 2},
          {IDC_STATIC, ControlKind::Static, "CE:", IDC_SIGNAL_GROUP, 4, 0},
          {IDC_DUT_CE, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 4, 1, 1, 1, 0, 12},
          {IDC_PIN_CE, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 4, 2, 1, 1, 0, 6},
          {IDC_STATIC, ControlKind::Static, "Active:", IDC_SIGNAL_GROUP, 4, 3},
          {IDC_ACTIVE, ControlKind::ComboBox, "", IDC_SIGNAL_GROUP, 4, 4, 1, 1, 0, 2},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 6, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 6, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 6, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 6, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgFlashSpiProgProgrammerP1::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_DUT_SI, CBN_SELCHANGE, &ProgrammerPage::OnSelChangeDutSi),
      On(IDC_DUT_SO, CBN_SELCHANGE, &ProgrammerPage::OnSelChangeDutSo),
      On(IDC_DUT_SCK, CBN_SELCHANGE, &ProgrammerPage::OnSelChangeDutSck),
      On(IDC_DUT_CE, CBN_SELCHANGE, &ProgrammerPage::OnSelChangeDutCe),
      On(IDC_DEVICE, CBN_SELCHANGE, &ProgrammerPage::OnSelChangeDevice),
      On(IDC_AUTO_EXTEST, BN_CLICKED, &ProgrammerPage::OnAutoExtest),
      On(IDC_AUTO_BYPASS, BN_CLICKED, &ProgrammerPage::OnAutoBypass),
      On(IDC_BROWSE, BN_CLICKED, &ProgrammerPage::OnBrowseDataFile),
      On(IDC_EDIT_DEVICE, BN_CLICKED, &ProgrammerPage::OnEditViewAddDevice),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &ProgrammerPage::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &ProgrammerPage::OnClearAllPages),
      On(IDC_LOAD, BN_CLICKED, &ProgrammerPage::OnLoadSpiSetup),
      On(IDC_SAVE, BN_CLICKED, &ProgrammerPage::SaveSpiSetupFile),
  };
  return map;
}

// The Idle/Active and DUT boxes must be filled before RefreshFromSetup, because it selects entries
// in them by index; each DUT box gets a blank entry first so chain device i lands at index i + 1.
int CDlgFlashSpiProgProgrammerP1::OnInitDialog() {
  CSpiSetupPage::OnInitDialog();
  for (int nList : {IDC_ACTIVE, IDC_IDLE}) {
    CComboBox combo = GetComboBox(nList);
    combo.ResetContent();
    combo.AddString("0");
    combo.AddString("1");
    combo.SetCurSel(0);
  }
  for (int nList : kSpiDutLists) {
    CComboBox dut = GetComboBox(nList);
    dut.ResetContent();
    dut.AddString("");
    for (const CScanObj* pDevice : m_listChainDevices) dut.AddString(pDevice->m_strDeviceName);
    dut.SetCurSel(0);
  }
  RefreshFromSetup();
  ReloadSpiDevices();
  FillDeviceCombo();
  SelectViewDevice();
  return 1;
}

// Repeats the refresh so the page shows changes made elsewhere in the sheet; the DUT boxes are not
// refilled here, only in OnInitDialog.
int CDlgFlashSpiProgProgrammerP1::OnSetActive() {
  RefreshFromSetup();
  ReloadSpiDevices();
  FillDeviceCombo();
  SelectViewDevice();
  return CSpiSetupPage::OnSetActive();
}

// nEntry must be a valid index into the device list; every caller checks this or passes an index
// the list just returned.
void CDlgFlashSpiProgProgrammerP1::ShowDeviceSize(std::size_t nEntry) {
  SetDlgItemText(IDC_DEVICE_SIZE, std::to_string(m_listSpiDevices.At(nEntry).m_nDeviceSizeBits));
}

// Combo entry i is built from list entry i, and every later lookup by combo selection relies on
// that match; with an empty list the box is empty and the size field is left blank.
void CDlgFlashSpiProgProgrammerP1::FillDeviceCombo() {
  CComboBox devices = GetComboBox(IDC_DEVICE);
  devices.ResetContent();
  SetDlgItemText(IDC_DEVICE_SIZE, " ");
  if (m_listSpiDevices.Count() == 0) return;
  for (std::size_t i = 0; i < m_listSpiDevices.Count(); ++i)
    devices.AddString(m_listSpiDevices.At(i).m_strMfr + " - " + m_listSpiDevices.At(i).m_strDevice);
  devices.SetCurSel(0);
  ShowDeviceSize(0);
}

// Selects the part held in m_pSpiDevice by matching both manufacturer and device name; with no
// match, the first entry that FillDeviceCombo selected stays chosen. The size shown comes from
// m_pSpiDevice rather than from the list entry.
void CDlgFlashSpiProgProgrammerP1::SelectViewDevice() {
  if (m_pSpiDevice->m_strMfr.empty()) return;
  for (std::size_t i = 0; i < m_listSpiDevices.Count(); ++i) {
    const CScanFlashSpiInfo& entry = m_listSpiDevices.At(i);
    if (entry.m_strMfr != m_pSpiDevice->m_strMfr || entry.m_strDevice != m_pSpiDevice->m_strDevice) continue;
    GetComboBox(IDC_DEVICE).SetCurSel(static_cast<int>(i));
    SetDlgItemText(IDC_DEVICE_SIZE, std::to_string(m_pSpiDevice->m_nDeviceSizeBits));
    return;
  }
}

// SO carries data out of the part, so its box lists the device's sense pins; SI, SCK and CE list
// drive pins.
void CDlgFlashSpiProgProgrammerP1::FillLinePins(int nLine, const CScanObj& device) {
  if (nLine == kLineSo)
    CollectSensePins(device);
  else
    CollectDrivePins(device);
  SortPinsNatural();
  CComboBox pins = GetComboBox(kSpiPinLists[nLine]);
  pins.ResetContent();
  for (int i = 0; i < m_nPinCount; ++i) pins.AddString(m_apPins[static_cast<std::size_t>(i)]->m_strNumber);
  // The first pin is preselected, or none when the device has no usable pins.
  pins.SetCurSel(m_nPinCount > 0 ? 0 : -1);
}

// Keeps the pin the user had when the new device has a pin with the same number, ignoring case:
// "a1" chosen before and "A1" present keeps A1; otherwise the first pin stays selected.
void CDlgFlashSpiProgProgrammerP1::OnSelChangeDut(int nLine) {
  CComboBox pins = GetComboBox(kSpiPinLists[nLine]);
  const std::string strPin = pins.GetCount() > 0 ? SelectedText(pins) : "";
  const int nDut = GetComboBox(kSpiDutLists[nLine]).GetCurSel();
  // Index 0 is the blank entry; choosing it, or an index past the chain list, empties the pin box
  // so the line makes no signal row.
  if (nDut <= 0 || static_cast<std::size_t>(nDut) > m_listChainDevices.size()) {
    pins.ResetContent();
    return;
  }
  FillLinePins(nLine, *m_listChainDevices[static_cast<std::size_t>(nDut - 1)]);
  const std::string strUpper = AsciiUpper(strPin);
  for (int i = 0; i < pins.GetCount(); ++i) {
    if (AsciiUpper(pins.GetLBText(i)) != strUpper) continue;
    pins.SetCurSel(i);
    break;
  }
}

void CDlgFlashSpiProgProgrammerP1::ResetSignalControls() {
  for (int nLine = 0; nLine < kLines; ++nLine) {
    GetComboBox(kSpiDutLists[nLine]).SetCurSel(0);
    GetComboBox(kSpiPinLists[nLine]).ResetContent();
  }
  GetComboBox(IDC_IDLE).SetCurSel(0);
  GetComboBox(IDC_ACTIVE).SetCurSel(0);
}

// Shows the setup's file names and options, then places each saved signal row on its line's
// controls. A row whose DUT is not on the chain is skipped, and lines with no row keep whatever
// the boxes held; only an empty signal list resets every line.
void CDlgFlashSpiProgProgrammerP1::RefreshFromSetup() {
  ShowSetupFile(IDC_SETUP_FILE);
  SetDlgItemText(IDC_DATA_FILE, m_pSetup->m_strSpiDataFile);
  CheckDlgButton(IDC_AUTO_EXTEST, m_pSetup->m_bSpiAutoExtest);
  CheckDlgButton(IDC_AUTO_BYPASS, m_pSetup->m_bSpiAutoBypass);
  if (m_pSetup->m_listSpiSignals.empty()) {
    ResetSignalControls();
    return;
  }
  for (const auto& pRow : m_pSetup->m_listSpiSignals) {
    const CScanFlashSetupInfo& row = *pRow;
    std::size_t nDevice = 0;
    while (nDevice < m_listChainDevices.size() && m_listChainDevices[nDevice]->m_strDeviceName != row.m_strDut)
      ++nDevice;
    if (nDevice == m_listChainDevices.size()) continue;
    const int nLine = LineOfSignal(row.m_strSignal);
    // The + 1 skips the blank first entry of the DUT box.
    GetComboBox(kSpiDutLists[nLine]).SetCurSel(static_cast<int>(nDevice) + 1);
    FillLinePins(nLine, *m_listChainDevices[nDevice]);
    SelectExact(GetComboBox(kSpiPinLists[nLine]), row.m_strPin);
    if (nLine == kLineSck) SelectExact(GetComboBox(IDC_IDLE), row.m_strIdle);
    if (nLine == kLineCe) SelectExact(GetComboBox(IDC_ACTIVE), row.m_strActive);
  }
}

// Rebuilds the setup's signal rows from the boxes; a duplicate found during the build returns 0,
// which keeps the user on this page. With no chain devices, BuildSignalRows only shows its message
// and sets no error, so the page still closes.
int CDlgFlashSpiProgProgrammerP1::OnKillActive() {
  m_pSetup->m_listSpiSignals.clear();
  m_bSignalError = 0;
  BuildSignalRows();
  if (m_bSignalError) return 0;
  const int nEntry = GetComboBox(IDC_DEVICE).GetCurSel();
  // The chosen part is copied into m_pSpiDevice only when the box has a valid selection.
  if (m_listSpiDevices.Count() > 0 && nEntry >= 0 && static_cast<std::size_t>(nEntry) < m_listSpiDevices.Count())
    CopySpiDevice(*m_pSpiDevice, m_listSpiDevices.At(static_cast<std::size_t>(nEntry)));
  return CSpiSetupPage::OnKillActive();
}

void CDlgFlashSpiProgProgrammerP1::BuildSignalRows() {
  if (m_listChainDevices.empty()) {
    AfxMessageBox("You must add devices before Setup.", MB_ICONINFORMATION);
    return;
  }
  // A line left blank gets no row but does not stop the lines after it, so
  // that the setup check names exactly the signals still missing.
  for (int nLine = 0; nLine < kLines; ++nLine)
    if (!MakeSignalRow(nLine) && m_bSignalError) return;
}

// Returns false both for a line left blank, with no error set, and for a duplicate, which sets
// m_bSignalError. On the duplicate path the row is freed when pRow goes out of scope; only a
// pushed row becomes owned by the setup.
bool CDlgFlashSpiProgProgrammerP1::MakeSignalRow(int nLine) {
  CComboBox dut = GetComboBox(kSpiDutLists[nLine]);
  const int nDut = dut.GetCurSel();
  if (nDut <= 0) return false;
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  CScanFlashSetupInfo& row = *pRow;
  row.m_strSignal = kSignals[nLine];
  row.m_strDut = dut.GetLBText(nDut);
  row.m_strPin = SelectedText(GetComboBox(kSpiPinLists[nLine]));
  if (nLine == kLineSck) row.m_strIdle = SelectedText(GetComboBox(IDC_IDLE));
  if (nLine == kLineCe) row.m_strActive = SelectedText(GetComboBox(IDC_ACTIVE));
  if (CScanObj* pDevice = FindChainDevice(row.m_strDut)) {
    row.m_strDevice = pDevice->m_strDutName;
    row.m_pDevice = pDevice;
    // When the pin cells can be copied from the device, the row is marked to use the output cell.
    if (CopyPinCells(row, *pDevice)) {
      row.m_strCell = "OUT";
      row.m_nCellKind = 2;
    }
  }
  if (FindSignalDuplicate(row, 1) || FindStaticDuplicate(row, 1)) {
    m_bSignalError = 1;
    return false;
  }
  m_pSetup->m_listSpiSignals.push_back(std::move(pRow));
  return true;
}

// Builds the signal rows as OnKillActive does, so the saved file holds the boxes' current state;
// false stops the save after a duplicate.
bool CDlgFlashSpiProgProgrammerP1::BeforeSpiSave() {
  m_pSetup->m_listSpiSignals.clear();
  m_bSignalError = 0;
  BuildSignalRows();
  return !m_bSignalError;
}

// Null when no part is selected, and the save then has no part to write.
const CScanFlashSpiInfo* CDlgFlashSpiProgProgrammerP1::SpiDeviceToSave() {
  const int nEntry = GetComboBox(IDC_DEVICE).GetCurSel();
  if (nEntry < 0 || static_cast<std::size_t>(nEntry) >= m_listSpiDevices.Count()) return nullptr;
  return &m_listSpiDevices.At(static_cast<std::size_t>(nEntry));
}

// After an insert the combo is refilled first, so that nEntry indexes the list as it now stands.
void CDlgFlashSpiProgProgrammerP1::ChooseSpiDevice(std::size_t nEntry, bool bInserted) {
  if (bInserted) FillDeviceCombo();
  GetComboBox(IDC_DEVICE).SetCurSel(static_cast<int>(nEntry));
  ShowDeviceSize(nEntry);
}

void CDlgFlashSpiProgProgrammerP1::OnSelChangeDevice() {
  const int nEntry = GetComboBox(IDC_DEVICE).GetCurSel();
  if (nEntry >= 0 && static_cast<std::size_t>(nEntry) < m_listSpiDevices.Count())
    ShowDeviceSize(static_cast<std::size_t>(nEntry));
}

void CDlgFlashSpiProgProgrammerP1::OnEditViewAddDevice() {
  const int nSel = GetComboBox(IDC_DEVICE).GetCurSel();
  const bool bHasEntry = nSel >= 0 && static_cast<std::size_t>(nSel) < m_listSpiDevices.Count();
  CDlgFlashSpiAddDevice dlg;
  // The add/edit dialog opens on the selected part, or with no source part when the box has none.
  dlg.m_pSourceDevice = bHasEntry ? &m_listSpiDevices.At(static_cast<std::size_t>(nSel)) : nullptr;
  dlg.DoModal();
  std::size_t nShow = 0;
  // With no entry there is nothing to modify: the part is added instead.
  if (dlg.m_bAddChosen || (dlg.m_bModifyChosen && !bHasEntry))
    nShow = m_listSpiDevices.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(dlg.m_device));
  else if (dlg.m_bModifyChosen)
    nShow = m_listSpiDevices.ChangeSpiDevice(m_listSpiDevices.At(static_cast<std::size_t>(nSel)), dlg.m_device);
  else
    return;
  // The list was read again, so the box shows what other programs added too.
  ChooseSpiDevice(nShow, true);
}

// Cancelling the file dialog clears the data file in the setup and in the field. On OK the folder
// before the last '/' becomes the default folder, so "/data/spi/image.txt" gives "/data/spi"; a
// path with no '/' leaves it unchanged.
void CDlgFlashSpiProgProgrammerP1::OnBrowseDataFile() {
  CFileDialog dlg(1, "TXT", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "AllFiles (*.*)|*.*|Text Files (*.txt)|*.txt||");
  dlg.m_strTitle = "Open SPI Flash Program Data File";
  dlg.m_strInitialDir = *m_pstrDefaultFlashDir;
  dlg.m_nFilterIndex = 1;
  std::string& strDataFile = m_pSetup->m_strSpiDataFile;
  if (dlg.DoModal() == IDOK) {
    strDataFile = dlg.GetPathName();
    const std::size_t nSlash = strDataFile.find_last_of('/');
    if (nSlash != std::string::npos) *m_pstrDefaultFlashDir = strDataFile.substr(0, nSlash);
  } else {
    strDataFile.clear();
  }
  SetDlgItemText(IDC_DATA_FILE, strDataFile);
}

// Flips the setup flag and re-checks the box from it, so the setup record stays the source of the
// box's state.
void CDlgFlashSpiProgProgrammerP1::OnAutoExtest() {
  m_pSetup->m_bSpiAutoExtest = m_pSetup->m_bSpiAutoExtest ? 0 : 1;
  CheckDlgButton(IDC_AUTO_EXTEST, m_pSetup->m_bSpiAutoExtest);
}

void CDlgFlashSpiProgProgrammerP1::OnAutoBypass() {
  m_pSetup->m_bSpiAutoBypass = m_pSetup->m_bSpiAutoBypass ? 0 : 1;
  CheckDlgButton(IDC_AUTO_BYPASS, m_pSetup->m_bSpiAutoBypass);
}

// Clears only this page's share of the setup: signal rows, data file, and both auto options back
// to on. RefreshFromSetup then shows those values.
void CDlgFlashSpiProgProgrammerP1::OnClearThisPage() {
  ResetSignalControls();
  m_pSetup->m_listSpiSignals.clear();
  m_pSetup->m_strSpiDataFile.clear();
  m_pSetup->m_bSpiAutoExtest = 1;
  m_pSetup->m_bSpiAutoBypass = 1;
  RefreshFromSetup();
}

// Clears the controls, then the whole setup through ClearWholeSetup, and shows whatever the setup
// holds afterwards.
void CDlgFlashSpiProgProgrammerP1::OnClearAllPages() {
  ResetSignalControls();
  ClearWholeSetup();
  RefreshFromSetup();
}

}  // namespace tavrin
