/*
 * Shows the continue-or-quit question, with its read-only text taken from m_strMessage. The caller
 * sets m_strMessage before the dialog opens. Continue and Quit Play each store their word in
 * m_strAnswer and close through the base OK. The return code is therefore the same for both, and
 * only the answer tells them apart.
 */
#include "script/DlgSvfContinueQuit.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSvfContinueQuit::CDlgSvfContinueQuit() : CDialog(IDD) {}

const DialogLayout& CDlgSvfContinueQuit::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_MESSAGE, ControlKind::Edit, "", 0, 0, 1, 1, 3, CS_READONLY, 40},
          {IDC_CONTINUE, ControlKind::PushButton, "Continue", 0, 1, 1, 1, 1, CS_DEFAULT},
          {IDC_QUIT, ControlKind::PushButton, "Quit Play", 0, 1, 2},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgSvfContinueQuit::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_CONTINUE, BN_CLICKED, &CDlgSvfContinueQuit::OnContinue),
      On(IDC_QUIT, BN_CLICKED, &CDlgSvfContinueQuit::OnQuit),
  };
  return map;
}

int CDlgSvfContinueQuit::OnInitDialog() {
  CDialog::OnInitDialog();
  // The message is written once, after the base has set up the controls, so m_strMessage must be
  // set before the dialog opens; later changes are not shown.
  SetDlgItemText(IDC_MESSAGE, m_strMessage);
  return 1;
}

void CDlgSvfContinueQuit::OnContinue() {
  m_strAnswer = "CONTINUE";
  CDialog::OnOK();
}

void CDlgSvfContinueQuit::OnQuit() {
  m_strAnswer = "QUIT";
  CDialog::OnOK();
}

}  // namespace tavrin
