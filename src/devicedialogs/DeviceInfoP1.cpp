/*
 * Lays out the "Device Information" page and, when it opens, writes the device's facts into its
 * mostly read-only boxes. The IDCODE combo chooses which entry's version, part number and
 * manufacturer fields are shown. Six boxes go through DoDataExchange, while the lengths, opcodes
 * and device name are written directly in OnInitDialog. Of the values written directly, only the
 * device name is read back: TakeDeviceName stores it in m_strDutName when the page is left or
 * cancelled.
 */
#include "devicedialogs/DeviceInfoP1.h"

#include <algorithm>

#include "platform/Text.h"

namespace tavrin {

namespace {
// Ids of the two group boxes, which the layout's inner controls name as their parent;
// IDC_IDCODE_GROUP follows as 0xE002.
enum : int { IDC_MODES_GROUP = 0xE001, IDC_IDCODE_GROUP };
}  // namespace

CDeviceInfoP1::CDeviceInfoP1() : CPropertyPage(IDD) {}

const DialogLayout& CDeviceInfoP1::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Device Information",
      {
          {IDC_STATIC, ControlKind::Static, "BSDL File Name:", 0, 0, 0},
          {IDC_BSDL_FILE, ControlKind::Edit, "", 0, 0, 1, 1, 3, CS_READONLY, 60},
          {IDC_STATIC, ControlKind::Static, "Device Entity:", 0, 1, 0},
          {IDC_ENTITY, ControlKind::Edit, "", 0, 1, 1, 1, 1, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Device Name:", 0, 1, 2},
          {IDC_DEVICE_NAME, ControlKind::Edit, "", 0, 1, 3, 1, 1, 0, 20},
          {IDC_STATIC, ControlKind::Static, "Number of Pins:", 0, 2, 0},
          {IDC_PIN_COUNT, ControlKind::Edit, "", 0, 2, 1, 1, 1, CS_READONLY, 8},
          {IDC_STATIC, ControlKind::Static, "Package Type:", 0, 2, 2},
          {IDC_PACKAGE, ControlKind::Edit, "", 0, 2, 3, 1, 1, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Instruction Length:", 0, 3, 0},
          {IDC_IR_LENGTH, ControlKind::Edit, "", 0, 3, 1, 1, 1, CS_READONLY, 8},
          {IDC_STATIC, ControlKind::Static, "Boundary Length:", 0, 3, 2},
          {IDC_BOUNDARY_LENGTH, ControlKind::Edit, "", 0, 3, 3, 1, 1, CS_READONLY, 8},
          {IDC_STATIC, ControlKind::Static, "Instruction Capture:", 0, 4, 0},
          {IDC_INSTRUCTION_CAPTURE, ControlKind::Edit, "", 0, 4, 1, 1, 3, CS_READONLY, 40},
          {IDC_STATIC, ControlKind::Static, "Compliance Patterns:", 0, 5, 0},
          {IDC_COMPLIANCE_PATTERNS, ControlKind::Edit, "", 0, 5, 1, 1, 3, CS_READONLY, 40},
          {IDC_MODES_GROUP, ControlKind::GroupBox, "Modes", 0, 6, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Bypass:", IDC_MODES_GROUP, 0, 0},
          {IDC_BYPASS, ControlKind::Edit, "", IDC_MODES_GROUP, 0, 1, 1, 1, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Sample:", IDC_MODES_GROUP, 1, 0},
          {IDC_SAMPLE, ControlKind::Edit, "", IDC_MODES_GROUP, 1, 1, 1, 1, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Extest:", IDC_MODES_GROUP, 2, 0},
          {IDC_EXTEST, ControlKind::Edit, "", IDC_MODES_GROUP, 2, 1, 1, 1, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Intest:", IDC_MODES_GROUP, 3, 0},
          {IDC_INTEST, ControlKind::Edit, "", IDC_MODES_GROUP, 3, 1, 1, 1, CS_READONLY, 20},
          {IDC_IDCODE_GROUP, ControlKind::GroupBox, "IDCODE Information", 0, 6, 2, 1, 2},
          {IDC_STATIC, ControlKind::Static, "IDCODE:", IDC_IDCODE_GROUP, 0, 0},
          {IDC_IDCODE, ControlKind::ComboBox, "", IDC_IDCODE_GROUP, 0, 1, 1, 1, 0, 36},
          {IDC_STATIC, ControlKind::Static, "Version:", IDC_IDCODE_GROUP, 1, 0},
          {IDC_VERSION, ControlKind::Edit, "", IDC_IDCODE_GROUP, 1, 1, 1, 1, CS_READONLY, 8},
          {IDC_STATIC, ControlKind::Static, "Part #:", IDC_IDCODE_GROUP, 2, 0},
          {IDC_PART_NUMBER, ControlKind::Edit, "", IDC_IDCODE_GROUP, 2, 1, 1, 1, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Mfr's ID:", IDC_IDCODE_GROUP, 3, 0},
          {IDC_MFR_ID, ControlKind::Edit, "", IDC_IDCODE_GROUP, 3, 1, 1, 1, CS_READONLY, 16},
          {IDC_STATIC, ControlKind::Static, "Mfr:", IDC_IDCODE_GROUP, 4, 0},
          {IDC_MFR, ControlKind::Edit, "", IDC_IDCODE_GROUP, 4, 1, 1, 1, CS_READONLY, 36},
      }};
  return layout;
}

const CDialog::MessageMap& CDeviceInfoP1::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_IDCODE, CBN_SELCHANGE, &CDeviceInfoP1::OnSelchangeIdcode),
  };
  return map;
}

// Only these six boxes take part in the exchange. The lengths, opcodes and device name are set in
// OnInitDialog and never exchanged.
void CDeviceInfoP1::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_BSDL_FILE, m_strBsdlFile);
  DDX_Text(pDX, IDC_ENTITY, m_strEntity);
  DDX_Text(pDX, IDC_PIN_COUNT, m_strPinCount);
  DDX_Text(pDX, IDC_PACKAGE, m_strPackage);
  DDX_Text(pDX, IDC_INSTRUCTION_CAPTURE, m_strInstructionCapture);
  DDX_Text(pDX, IDC_COMPLIANCE_PATTERNS, m_strCompliancePatterns);
}

int CDeviceInfoP1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CComboBox list = GetComboBox(IDC_IDCODE);
  list.ResetContent();
  // A count beyond the table never reads past it.
  const int nShown = std::min(m_nIdCodes, kMaxIdCodes);
  // With no entries, the combo gets one explanatory line so that SetCurSel(0) always has a row to
  // select. m_nIdCodes starts at -1, which also lands here.
  if (nShown > 0) {
    for (int n = 0; n < nShown; ++n) list.AddString(m_aIdCodes[static_cast<size_t>(n)].m_strIdcode);
  } else {
    list.AddString("There are no IdCodes available in this bsdl");
  }
  list.SetCurSel(0);
  // Shows the first table slot's details whether or not m_bHasIdcode is set, so with no entries
  // the boxes show whatever that slot holds.
  ShowIdCode(0);
  SetDlgItemInt(IDC_IR_LENGTH, m_nIrLength);
  SetDlgItemInt(IDC_BOUNDARY_LENGTH, m_nBoundaryLength);
  SetDlgItemText(IDC_DEVICE_NAME, m_strDutName);
  SetDlgItemText(IDC_BYPASS, m_strBypassOpcode);
  SetDlgItemText(IDC_SAMPLE, m_strSampleOpcode);
  SetDlgItemText(IDC_EXTEST, m_strExtestOpcode);
  SetDlgItemText(IDC_INTEST, m_strIntestOpcode);
  return 1;
}

void CDeviceInfoP1::ShowIdCode(int nEntry) {
  // Any index outside the fixed table is ignored, including a negative one from the combo.
  if (nEntry < 0 || nEntry >= kMaxIdCodes) return;
  const IdCodeEntry& entry = m_aIdCodes[static_cast<size_t>(nEntry)];
  SetDlgItemText(IDC_VERSION, entry.m_strVersion);
  SetDlgItemText(IDC_PART_NUMBER, entry.m_strPartNumber);
  SetDlgItemText(IDC_MFR_ID, entry.m_strMfrCode);
  SetDlgItemText(IDC_MFR, entry.m_strMfrName);
}

void CDeviceInfoP1::OnSelchangeIdcode() {
  // Without an IDCODE the combo holds only the placeholder line, so changing the selection leaves
  // the details as OnInitDialog showed them.
  if (m_bHasIdcode) ShowIdCode(GetComboBox(IDC_IDCODE).GetCurSel());
}

bool CDeviceInfoP1::TakeDeviceName() {
  // The text is trimmed first, so "  U1  " is stored as "U1", while "U 1" or a name with a tab is
  // refused.
  const std::string strName = Trim(GetDlgItemText(IDC_DEVICE_NAME));
  if (strName.find_first_of(" \t") != std::string::npos) {
    AfxMessageBox("The Device Name can not contain spaces.");
    return false;
  }
  // Every DUT list of the object dialogs starts with an empty entry meaning
  // "unbound"; a device by that name could never be chosen.
  if (strName.empty()) {
    AfxMessageBox("The Device Name can not be empty.");
    return false;
  }
  m_strDutName = strName;
  return true;
}

// Returning 0 keeps this page active, so the user cannot move to another page while the name is
// refused.
int CDeviceInfoP1::OnKillActive() { return TakeDeviceName() ? 1 : 0; }

// Cancelling still stores a valid name. A refused one shows its message and leaves m_strDutName
// unchanged.
void CDeviceInfoP1::OnCancel() { TakeDeviceName(); }

}  // namespace tavrin
