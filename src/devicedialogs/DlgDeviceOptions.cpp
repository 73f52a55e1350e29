/*
 * Runs the device setup dialog: a mode radio group, a second radio group for what EXTEST applies,
 * two mutually exclusive integrity check boxes, and buttons for the property sheet and a BSDL
 * replacement. OnInitDialog enables the modes the device supports. The mode handlers track m_nMode
 * and enable the apply options only for modes that drive pins. OnOK folds the check boxes into
 * m_nIntegrityTest, may show the EXTEST entry warning, then commits through UpdateData.
 * OnProperties copies fields into a CDeviceSheetCopies, runs the sheet and takes results back; net
 * names loaded there are pushed into bound LEDs, toggles, bar graphs and seven-segment displays.
 */
#include "devicedialogs/DlgDeviceOptions.h"

#include <algorithm>

#include "device/ScanPin.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgExtestEntryWarning.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"

namespace tavrin {

namespace {

// The template's group boxes have no id; these only let the layout put the
// buttons inside them.
enum : int { IDC_MODE_GROUP = 0xE001, IDC_INTEGRITY_GROUP };

// The apply radios and their second-line texts, which EnableExtestOptions enables and disables
// together; a control added here follows the mode as well.
constexpr int kExtestOptionIds[] = {
    CDlgDeviceOptions::IDC_APPLY_FREEZE,      CDlgDeviceOptions::IDC_FREEZE_TEXT,
    CDlgDeviceOptions::IDC_APPLY_FORCE_OTHERS, CDlgDeviceOptions::IDC_FORCE_OTHERS_TEXT,
    CDlgDeviceOptions::IDC_APPLY_FORCE_ALL,   CDlgDeviceOptions::IDC_FORCE_ALL_TEXT,
};

// EXTEST and INTEST are the modes that drive pins. Both the apply options and the entry warning
// rest on this test, so any further driving mode has to be added here.
bool DrivesPins(int nMode) {
  return nMode == CDlgDeviceOptions::kModeExtest || nMode == CDlgDeviceOptions::kModeIntest;
}

}  // namespace

CDlgDeviceOptions::CDlgDeviceOptions() : CDialog(IDD) {}

// The radio order matches kModeBypass to kModeIntest and the m_nExtestApply values 0 to 2.
// Sample/Preload, Extest, Intest and all apply controls start disabled, and OnInitDialog enables
// them according to the device.
const DialogLayout& CDlgDeviceOptions::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Device Setup",
      {
          {IDC_MODE_GROUP, ControlKind::GroupBox, "Select Mode", 0, 0, 0, 5, 1},
          {IDC_BYPASS, ControlKind::Radio, "Bypass", IDC_MODE_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_SAMPLE_PRELOAD, ControlKind::Radio, "Sample/Preload", IDC_MODE_GROUP, 1, 0, 1, 1, CS_DISABLED},
          {IDC_EXTEST, ControlKind::Radio, "Extest", IDC_MODE_GROUP, 2, 0, 1, 1, CS_DISABLED},
          {IDC_INTEST, ControlKind::Radio, "Intest", IDC_MODE_GROUP, 3, 0, 1, 1, CS_DISABLED},
          {IDC_APPLY_FREEZE, ControlKind::Radio, "Apply switch values,", IDC_MODE_GROUP, 0, 1, 1, 1,
           CS_GROUP | CS_DISABLED},
          {IDC_FREEZE_TEXT, ControlKind::Static, "freeze all other pins in current state", IDC_MODE_GROUP, 1, 1, 1, 1,
           CS_DISABLED},
          {IDC_APPLY_FORCE_OTHERS, ControlKind::Radio, "Apply switch values, force all other pins", IDC_MODE_GROUP, 2,
           1, 1, 1, CS_DISABLED},
          {IDC_FORCE_OTHERS_TEXT, ControlKind::Static, "to BSDL defined 'safe'value (usually tristate)",
           IDC_MODE_GROUP, 3, 1, 1, 1, CS_DISABLED},
          {IDC_APPLY_FORCE_ALL, ControlKind::Radio, "Force all pins and switches ", IDC_MODE_GROUP, 4, 1, 1, 1,
           CS_DISABLED},
          {IDC_FORCE_ALL_TEXT, ControlKind::Static, "to BSDL defined 'safe'value", IDC_MODE_GROUP, 5, 1, 1, 1,
           CS_DISABLED},
          {IDC_INTEGRITY_GROUP, ControlKind::GroupBox, "Integrity Testing", 0, 5, 0},
          {IDC_MINIMAL, ControlKind::CheckBox, "Minimal", IDC_INTEGRITY_GROUP, 0, 0},
          {IDC_FULL, ControlKind::CheckBox, "Full", IDC_INTEGRITY_GROUP, 0, 1},
          {IDOK, ControlKind::PushButton, "OK", 0, 0, 1, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 1, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 1},
          {IDC_PROPERTIES, ControlKind::PushButton, "Properties", 0, 3, 1},
          {IDC_REPLACE_BSDL, ControlKind::PushButton, "Update/Replace BSDL", 0, 4, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgDeviceOptions::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_BYPASS, BN_CLICKED, &CDlgDeviceOptions::OnBypass),
      On(IDC_SAMPLE_PRELOAD, BN_CLICKED, &CDlgDeviceOptions::OnSamplePreload),
      On(IDC_EXTEST, BN_CLICKED, &CDlgDeviceOptions::OnExtest),
      On(IDC_INTEST, BN_CLICKED, &CDlgDeviceOptions::OnIntest),
      On(IDC_MINIMAL, BN_CLICKED, &CDlgDeviceOptions::OnMinimal),
      On(IDC_FULL, BN_CLICKED, &CDlgDeviceOptions::OnFull),
      On(IDC_PROPERTIES, BN_CLICKED, &CDlgDeviceOptions::OnProperties),
      On(IDC_REPLACE_BSDL, BN_CLICKED, &CDlgDeviceOptions::OnReplaceBsdl),
  };
  return map;
}

// Runs in both directions through UpdateData: loading sets the boxes and radios from the members,
// saving reads them back.
void CDlgDeviceOptions::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_MINIMAL, m_bMinimal);
  DDX_Check(pDX, IDC_FULL, m_bFull);
  // With no button selected (a device opened in IDCODE) the values stay as they were.
  int nMode = m_nMode;
  // kModeIdcode is 4, past the four mode radios, so neither direction has a button to match.
  DDX_Radio(pDX, IDC_BYPASS, nMode);
  if (nMode != -1) m_nMode = nMode;
  int nExtestApply = m_nExtestApply;
  DDX_Radio(pDX, IDC_APPLY_FREEZE, nExtestApply);
  if (nExtestApply != -1) m_nExtestApply = nExtestApply;
}

int CDlgDeviceOptions::OnInitDialog() {
  CenterWindow();
  SetWindowText(m_strDutName + " Device Setup ");
  // OnOK compares against this to warn only when a driving mode is newly entered.
  m_nInitialMode = m_nMode;
  // m_nIntegrityTest 1 checks Minimal, 2 checks Full and 0 checks neither; OnOK folds the boxes
  // back the same way.
  m_bMinimal = m_nIntegrityTest == 1;
  m_bFull = m_nIntegrityTest == 2;
  CDialog::OnInitDialog();

  // A bypass device keeps Sample/Preload and Extest disabled, so only Bypass, and Intest when
  // m_bHasIntest is set, can be chosen.
  if (!m_bBypassDevice) {
    GetDlgItem(IDC_SAMPLE_PRELOAD)->EnableWindow(1);
    GetDlgItem(IDC_EXTEST)->EnableWindow(1);
  }
  // The apply options follow the starting mode; a device opened in EXTEST (2) shows them enabled.
  EnableExtestOptions(DrivesPins(m_nMode));
  if (m_bHasIntest) GetDlgItem(IDC_INTEST)->EnableWindow(1);
  return 1;
}

void CDlgDeviceOptions::EnableExtestOptions(int bEnable) {
  for (int id : kExtestOptionIds) GetDlgItem(id)->EnableWindow(bEnable);
}

// Each mode handler writes m_nMode at once instead of waiting for UpdateData, because OnOK tests
// m_nMode before it calls UpdateData.
void CDlgDeviceOptions::OnBypass() {
  m_nMode = kModeBypass;
  EnableExtestOptions(0);
}

void CDlgDeviceOptions::OnSamplePreload() {
  m_nMode = kModeSamplePreload;
  EnableExtestOptions(0);
}

void CDlgDeviceOptions::OnExtest() {
  m_nMode = kModeExtest;
  EnableExtestOptions(1);
}

void CDlgDeviceOptions::OnIntest() {
  m_nMode = kModeIntest;
  EnableExtestOptions(1);
}

// Minimal and Full are check boxes, not radios, so the exclusion is kept here: checking one clears
// the other, and unchecking leaves both clear.
void CDlgDeviceOptions::OnMinimal() {
  m_bMinimal = IsDlgButtonChecked(IDC_MINIMAL) ? 1 : 0;
  if (m_bMinimal) {
    m_bFull = 0;
    CheckDlgButton(IDC_FULL, 0);
  }
}

void CDlgDeviceOptions::OnFull() {
  m_bFull = IsDlgButtonChecked(IDC_FULL) ? 1 : 0;
  if (m_bFull) {
    m_bMinimal = 0;
    CheckDlgButton(IDC_MINIMAL, 0);
  }
}

// Closing with IDCANCEL skips OnOK, so neither the entry warning nor UpdateData runs;
// m_bReplaceBsdl tells the opener why the dialog closed.
void CDlgDeviceOptions::OnReplaceBsdl() {
  if (m_bFlashProgOpen) {
    AfxMessageBox("You can not replace parts while the Flash Programmer is on.");
    return;
  }
  m_bReplaceBsdl = 1;
  EndDialog(IDCANCEL);
}

void CDlgDeviceOptions::OnOK() {
  // Read from the boxes directly; if both were checked, Minimal would win with 1.
  m_nIntegrityTest = IsDlgButtonChecked(IDC_MINIMAL) ? 1 : IsDlgButtonChecked(IDC_FULL) ? 2 : 0;
  // Staying in EXTEST or INTEST drives nothing new, so only entering warns.
  if (m_bShowEntryWarning && DrivesPins(m_nMode) && !DrivesPins(m_nInitialMode)) {
    CDlgExtestEntryWarning warning(this);
    warning.m_bShowWarning = 1;
    const int nResult = warning.DoModal();
    m_bShowEntryWarning = warning.m_bShowWarning;
    // Any result but OK keeps this dialog open in the chosen mode, so the user can pick another.
    if (nResult != IDOK) return;
  }
  // Reads the checks and radios into the members; if that fails, the dialog stays open.
  if (!UpdateData(1)) return;
  EndDialog(IDOK);
}

// Only the pin records are shared with the sheet: the vector of pointers is copied, while every
// other field is a value the sheet hands back through TakeSheetResults.
CDeviceSheetCopies CDlgDeviceOptions::MakeSheetCopies() const {
  CDeviceSheetCopies c;
  c.m_strDutName = m_strDutName;
  c.m_strBsdlFile = m_strBsdlPath;
  c.m_strEntity = m_strEntity;
  c.m_strPackage = m_strPackage;
  c.m_strInstructionCapture = m_strInstructionCapture;
  c.m_strCompliancePatterns = m_strCompliancePatterns;
  c.m_nIrLength = m_nIrLength;
  c.m_nBoundaryLength = m_nBoundaryLength;
  c.m_strBypassOpcode = m_strBypassOpcode;
  c.m_strSampleOpcode = m_strSampleOpcode;
  c.m_strExtestOpcode = m_strExtestOpcode;
  c.m_strIntestOpcode = m_strIntestOpcode;
  c.m_bHasIdcode = m_bHasIdcode;
  c.m_aIdCodes = m_aIdCodes;
  c.m_nIdCodes = m_nIdCodes;
  c.m_apPins = m_apPins;
  // A bypass device hands no pins, whatever its pin count says.
  c.m_nPins = std::min(m_nPins, static_cast<int>(m_apPins.size()));
  c.m_nInputHigh = m_nInputHighColor;
  c.m_nInputLow = m_nInputLowColor;
  c.m_nOutputHigh = m_nOutputHighColor;
  c.m_nOutputLow = m_nOutputLowColor;
  c.m_nTristateHigh = m_nTristateHighColor;
  c.m_nTristateLow = m_nTristateLowColor;
  c.m_nStaticColor = m_nStaticColor;
  c.m_astrStaticPinNames = m_astrStaticPinNames;
  c.m_anStaticPinColors = m_anStaticPinColors;
  c.m_nStaticPins = m_nStaticPinNames;
  c.m_nCellView = m_nViewAllPinsAs;
  c.m_strNetNameFolder = m_strNetNameFolder;
  c.m_strDesignWarning = m_strDesignWarning;
  c.m_astrBsdlLines = m_astrBsdlText;
  c.m_nBsdlLines = m_nBsdlTextLines;
  return c;
}

void CDlgDeviceOptions::TakeSheetResults(int nResult, const CDeviceSheetCopies& copies) {
  // The name comes back even from a cancelled sheet; the names of the other
  // devices are compared exactly, so another letter case is a new name.
  if (std::find(m_listOtherNames.begin(), m_listOtherNames.end(), copies.m_strDutName) != m_listOtherNames.end())
    AfxMessageBox("There is already a device with the name: " + copies.m_strDutName, MB_ICONINFORMATION);
  else
    m_strDutName = copies.m_strDutName;

  // Loaded or cleared net names are already in the pins and stay there whatever
  // happens next, so the bound objects follow them now.
  if (copies.m_bNetNamesLoaded || copies.m_bNetNamesCleared) {
    CarryNetNamesIntoBindings();
    m_bNetNamesChanged = 1;
  }

  // From here on only a sheet closed with OK counts.
  if (nResult != IDOK) return;
  // A group the user did not apply this time keeps what an earlier run of the
  // sheet gave it, so that opening Properties twice loses nothing.
  if (copies.m_bInputChanged) {
    m_nInputHighColor = copies.m_nInputHigh;
    m_nInputLowColor = copies.m_nInputLow;
    m_bInputColorsChanged = 1;
  }
  if (copies.m_bOutputChanged) {
    m_nOutputHighColor = copies.m_nOutputHigh;
    m_nOutputLowColor = copies.m_nOutputLow;
    m_bOutputColorsChanged = 1;
  }
  if (copies.m_bTristateChanged) {
    m_nTristateHighColor = copies.m_nTristateHigh;
    m_nTristateLowColor = copies.m_nTristateLow;
    m_bTristateColorsChanged = 1;
  }
  if (copies.m_bStaticChanged) {
    m_anStaticPinColors = copies.m_anStaticPinColors;
    m_bStaticColorsChanged = 1;
  }
  if (copies.m_bCellViewChanged) {
    m_nViewAllPinsAs = copies.m_nCellView;
    m_bViewAllPinsChanged = 1;
  }
  // Unlike the colour groups, the folder needs no changed flag and is taken after every OK.
  m_strNetNameFolder = copies.m_strNetNameFolder;
}

// TakeSheetResults writes m_strDutName directly, so a rename stays even if this dialog is then
// cancelled.
void CDlgDeviceOptions::OnProperties() {
  CDeviceSheetCopies copies = MakeSheetCopies();
  const int nResult = RunDevicePropertySheet(copies);
  TakeSheetResults(nResult, copies);
}

// Copies each non-null pin's net name into every LED and toggle bound to it. Bars and segments are
// matched on pin number and m_strDeviceName as well: a bar for pin "12" of device "U2", listed on
// pin "12" of device "U1", is left alone.
void CDlgDeviceOptions::CarryNetNamesIntoBindings() const {
  for (const CScanPin* pPin : m_apPins) {
    if (pPin == nullptr) continue;
    const CScanPin& pin = *pPin;
    for (CScanLED* pLed : pin.m_aLeds) pLed->m_strNetName = pin.m_strNetName;
    for (CScanToggle* pToggle : pin.m_aToggles) pToggle->m_strNetName = pin.m_strNetName;
    // A display lists itself once per pin, but its elements may sit on pins of
    // other devices with the same number: only this device's pin is meant.
    for (CScanBarGraphLED* pBarGraph : pin.m_aBarGraphs)
      for (CBarGraphBar& bar : pBarGraph->m_aBars)
        if (bar.m_strPinNumber == pin.m_strNumber && bar.m_strDevice == m_strDeviceName)
          bar.m_strNetName = pin.m_strNetName;
    for (CScan7SegLED* pSevenSeg : pin.m_a7Segs)
      for (C7SegLedSegment& segment : pSevenSeg->m_aSegments)
        if (segment.m_strPinNumber == pin.m_strNumber && segment.m_strDevice == m_strDeviceName)
          segment.m_strNetName = pin.m_strNetName;
  }
}

}  // namespace tavrin
