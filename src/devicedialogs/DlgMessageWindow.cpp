/*
 * Lays out a popup with no title and one read-only edit. OnInitDialog centres it and shows
 * m_strMessage, the one place the text reaches the edit, so it has to be set before
 * CreateModeless.
 */
#include "devicedialogs/DlgMessageWindow.h"

namespace tavrin {

CDlgMessageWindow::CDlgMessageWindow(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgMessageWindow::GetLayout() const {
  // No title bar; the button is never shown.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_MESSAGE, ControlKind::Edit, "", 0, 0, 0, 1, 1, CS_READONLY, 60},
          {IDC_BUTTON1, ControlKind::PushButton, "Button1", 0, 1, 0, 1, 1, CS_HIDDEN},
      },
      DialogFrame::Popup};
  return layout;
}

int CDlgMessageWindow::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetDlgItemText(IDC_MESSAGE, m_strMessage);
  return 1;
}

}  // namespace tavrin
