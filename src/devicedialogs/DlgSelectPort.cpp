/*
 * Maps the port-lost choice onto the dialog result. Select Another Port, which carries the Cancel
 * id, and Escape both end with IDOK; No Port ends with IDCANCEL.
 */
#include "devicedialogs/DlgSelectPort.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSelectPort::CDlgSelectPort(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgSelectPort::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_MESSAGE, ControlKind::Edit, "", 0, 0, 1, 1, 2, CS_READONLY | CS_MULTILINE, 40, 3},
          {IDC_NO_PORT, ControlKind::PushButton, "No Port", 0, 1, 1},
          {IDC_SELECT_ANOTHER_PORT, ControlKind::PushButton, "Select Another Port", 0, 1, 2},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgSelectPort::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_NO_PORT, BN_CLICKED, &CDlgSelectPort::OnNoPort),
  };
  return map;
}

int CDlgSelectPort::OnInitDialog() {
  CDialog::OnInitDialog();
  // The opener fills m_strMessage beforehand, for example from NoLongerAvailableMessage.
  SetDlgItemText(IDC_MESSAGE, m_strMessage);
  return 1;
}

// Reached by Select Another Port and by Escape, both meaning try another port.
void CDlgSelectPort::OnCancel() { EndDialog(IDOK); }

void CDlgSelectPort::OnNoPort() { EndDialog(IDCANCEL); }

}  // namespace tavrin
