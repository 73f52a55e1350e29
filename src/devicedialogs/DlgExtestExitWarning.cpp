/*
 * Shows a popup warning that names devices left in a driving mode and lets the user turn the
 * warning off. OnInitDialog builds the text from m_nMode and m_strDutNames, sets the check box to
 * the inverse of m_bShowWarning and beeps.
 */
#include "devicedialogs/DlgExtestExitWarning.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgExtestExitWarning::CDlgExtestExitWarning(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgExtestExitWarning::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_WARNING_TEXT, ControlKind::Edit, "", 0, 0, 1, 1, 3, CS_READONLY | CS_MULTILINE, 50, 4},
          {IDC_DO_NOT_SHOW, ControlKind::CheckBox, "Do not show this warning again.", 0, 1, 1, 1, 3},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 2},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgExtestExitWarning::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_DO_NOT_SHOW, BN_CLICKED, &CDlgExtestExitWarning::OnDoNotShow),
  };
  return map;
}

std::string CDlgExtestExitWarning::WarningText() const {
  // Only 2 reads as EXTEST; any other value, 0 included, reads as INTEST.
  const char* szMode = m_nMode == 2 ? "EXTEST" : "INTEST";
  // With names "U1,U3" and mode 2 the text begins "WARNING:  Device U1,U3 is still in EXTEST
  // Mode."
  return std::string("WARNING:  Device ") + m_strDutNames + " is still in " + szMode +
         " Mode. Are you sure you want to exit with this device in " + szMode + " Mode?";
}

int CDlgExtestExitWarning::OnInitDialog() {
  CDialog::OnInitDialog();
  // m_bShowWarning 1 leaves the box clear and 0 checks it.
  CheckDlgButton(IDC_DO_NOT_SHOW, !m_bShowWarning);
  SetDlgItemText(IDC_WARNING_TEXT, WarningText());
  MessageBeep();
  return 1;
}

// Each click turns the setting over; the box shows its inverse.
void CDlgExtestExitWarning::OnDoNotShow() {
  m_bShowWarning = !m_bShowWarning;
  CheckDlgButton(IDC_DO_NOT_SHOW, !m_bShowWarning);
}

}  // namespace tavrin
