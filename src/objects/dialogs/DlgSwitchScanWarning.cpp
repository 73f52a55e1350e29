#include "objects/dialogs/DlgSwitchScanWarning.h"

namespace tavrin {

CDlgSwitchScanWarning::CDlgSwitchScanWarning(CDialog*) : CDialog(IDD) {}

// No Cancel button: Esc or the close box end it without the setting being stored.
const DialogLayout& CDlgSwitchScanWarning::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_STATIC, ControlKind::Picture, "", 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, kWarningText, 0, 0, 1, 1, 2, 0, 40},
          {IDC_DO_NOT_SHOW, ControlKind::CheckBox, "Do not show this warning again.", 0, 1, 0, 1, 3},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgSwitchScanWarning::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_DO_NOT_SHOW, BN_CLICKED, &CDlgSwitchScanWarning::OnDoNotShow),
  };
  return map;
}

int CDlgSwitchScanWarning::OnInitDialog() {
  CDialog::OnInitDialog();
  // The short high tone asked for is not available on every platform; the
  // standard beep draws the same attention.
  MessageBeep();
  CheckDlgButton(IDC_DO_NOT_SHOW, 0);
  return 1;
}

}  // namespace tavrin
