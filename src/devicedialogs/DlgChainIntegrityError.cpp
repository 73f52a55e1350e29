/*
 * Reports a failed scan chain integrity check. OnInitDialog fills in the device name and the
 * expected and captured bit strings, shown reversed, and beeps. The two choice boxes are kept from
 * both being checked by their click handlers, and DoDataExchange ties them to m_bIgnoreErrors and
 * m_bStopScanning, which the opener reads after OK.
 */
#include "devicedialogs/DlgChainIntegrityError.h"

#include <string>

#include "app/DialogBitmaps.h"

namespace tavrin {

namespace {

enum : int { IDC_CHAIN_DETAILS_GROUP = 0xE001, IDC_CHAIN_OPTIONS_GROUP };

// The strings come bit 0 first; shown reversed they read as the BSDL file writes
// the pattern, last bit at the left.
std::string Reversed(const std::string& bits) { return std::string(bits.rbegin(), bits.rend()); }

}  // namespace

CDlgChainIntegrityError::CDlgChainIntegrityError(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgChainIntegrityError::GetLayout() const {
  // The popup frame has an empty title. The warning icon spans two rows beside the heading text,
  // and the error counter box starts disabled.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0, 2, 1},
          {IDC_STATIC, ControlKind::Static, "Automatic Scan Chain Integrity Tester", 0, 0, 1, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Failed for", 0, 1, 1},
          {IDC_DUT_NAME, ControlKind::Edit, "", 0, 1, 2, 1, 1, CS_READONLY, 24},
          {IDC_CHAIN_DETAILS_GROUP, ControlKind::GroupBox, "Details", 0, 2, 1, 1, 2},
          {IDC_STATIC, ControlKind::Static, "BSDL shows:", IDC_CHAIN_DETAILS_GROUP, 0, 0},
          {IDC_EXPECTED, ControlKind::Edit, "", IDC_CHAIN_DETAILS_GROUP, 0, 1, 1, 1, CS_READONLY, 32},
          {IDC_STATIC, ControlKind::Static, "Scan shows:", IDC_CHAIN_DETAILS_GROUP, 1, 0},
          {IDC_CAPTURED, ControlKind::Edit, "", IDC_CHAIN_DETAILS_GROUP, 1, 1, 1, 1, CS_READONLY, 32},
          {IDC_STATIC, ControlKind::Static, "Check:\n   - Power to board\n   - Cable Connection",
           IDC_CHAIN_DETAILS_GROUP, 2, 0, 1, 2},
          {IDC_CHAIN_OPTIONS_GROUP, ControlKind::GroupBox, "Options", 0, 3, 1, 1, 2},
          {IDC_IGNORE_ERRORS, ControlKind::CheckBox, "Ignore these Errors", IDC_CHAIN_OPTIONS_GROUP, 0, 0},
          {IDC_STOP_SCANNING, ControlKind::CheckBox, "Stop Scanning", IDC_CHAIN_OPTIONS_GROUP, 1, 0},
          {IDC_DISPLAY_ERROR_COUNTER, ControlKind::CheckBox, "Display IR Error Counter", IDC_CHAIN_OPTIONS_GROUP,
           2, 0, 1, 1, CS_DISABLED},
          {IDOK, ControlKind::PushButton, "OK", 0, 4, 1, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 2},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgChainIntegrityError::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_IGNORE_ERRORS, BN_CLICKED, &CDlgChainIntegrityError::OnIgnoreErrors),
      On(IDC_STOP_SCANNING, BN_CLICKED, &CDlgChainIntegrityError::OnStopScanning),
  };
  return map;
}

// Only the two choice boxes are exchanged. The disabled error counter box has no member.
void CDlgChainIntegrityError::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_IGNORE_ERRORS, m_bIgnoreErrors);
  DDX_Check(pDX, IDC_STOP_SCANNING, m_bStopScanning);
}

int CDlgChainIntegrityError::OnInitDialog() {
  CDialog::OnInitDialog();
  // The dialog is centred before its fields are filled and the beep sounds.
  CenterWindow();
  SetDlgItemText(IDC_DUT_NAME, m_strDutName);
  // Example: an expected string "0011", bit 0 first, shows as "1100".
  SetDlgItemText(IDC_EXPECTED, Reversed(m_strExpected));
  SetDlgItemText(IDC_CAPTURED, Reversed(m_strCaptured));
  MessageBeep();
  return 1;
}

// The two choices exclude each other, but both may be left clear.
void CDlgChainIntegrityError::OnIgnoreErrors() {
  // The member is read back from the box, so unchecking clears it too. Only checking a box clears
  // the other one.
  m_bIgnoreErrors = static_cast<int>(IsDlgButtonChecked(IDC_IGNORE_ERRORS));
  if (m_bIgnoreErrors) {
    m_bStopScanning = 0;
    CheckDlgButton(IDC_STOP_SCANNING, 0);
  }
}

void CDlgChainIntegrityError::OnStopScanning() {
  // The same steps as OnIgnoreErrors with the roles swapped: checking Stop Scanning clears Ignore
  // these Errors in both the member and the box.
  m_bStopScanning = static_cast<int>(IsDlgButtonChecked(IDC_STOP_SCANNING));
  if (m_bStopScanning) {
    m_bIgnoreErrors = 0;
    CheckDlgButton(IDC_IGNORE_ERRORS, 0);
  }
}

}  // namespace tavrin
