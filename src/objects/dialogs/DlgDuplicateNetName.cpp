/*
 * Shows three read-only lines and records which of No, Yes or Yes to All was pressed.
 */
#include "objects/dialogs/DlgDuplicateNetName.h"

namespace tavrin {

// The parent argument is not used.
CDlgDuplicateNetName::CDlgDuplicateNetName(CDialog*) : CDialog(IDD) {}

// "No" is the default so that Enter never replaces a net name.
const DialogLayout& CDlgDuplicateNetName::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Duplicate Net Name",
      {
          {IDC_LINE1, ControlKind::Edit, "", 0, 0, 0, 1, 3, CS_READONLY, 60},
          {IDC_LINE2, ControlKind::Edit, "", 0, 1, 0, 1, 3, CS_READONLY, 60},
          {IDC_LINE3, ControlKind::Edit, "", 0, 2, 0, 1, 3, CS_READONLY, 60},
          {IDC_NO, ControlKind::PushButton, "No", 0, 3, 0, 1, 1, CS_DEFAULT},
          {IDC_YES, ControlKind::PushButton, "Yes", 0, 3, 1},
          {IDC_YES_TO_ALL, ControlKind::PushButton, "Yes to All", 0, 3, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgDuplicateNetName::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_NO, BN_CLICKED, &CDlgDuplicateNetName::OnNo),
      On(IDC_YES, BN_CLICKED, &CDlgDuplicateNetName::OnYes),
      On(IDC_YES_TO_ALL, BN_CLICKED, &CDlgDuplicateNetName::OnYesToAll),
  };
  return map;
}

// Keeps the three line members and their read-only edits in step.
void CDlgDuplicateNetName::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_LINE1, m_strLine1);
  DDX_Text(pDX, IDC_LINE2, m_strLine2);
  DDX_Text(pDX, IDC_LINE3, m_strLine3);
}

int CDlgDuplicateNetName::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // The lines come from the members the opener filled in before the dialog opened.
  SetDlgItemText(IDC_LINE1, m_strLine1);
  SetDlgItemText(IDC_LINE2, m_strLine2);
  SetDlgItemText(IDC_LINE3, m_strLine3);
  return 1;
}

// Every button ends the dialog the same way, so the caller tells the answers apart by m_strAnswer,
// not by the return code.
void CDlgDuplicateNetName::Answer(const char* pszAnswer) {
  m_strAnswer = pszAnswer;
  CDialog::OnOK();
}

}  // namespace tavrin
