/*
 * Shows a user query's text in the large player face, with PASS and FAIL buttons. Each answer
 * stores its word in m_strAnswer and closes through the base OK, so both answers give the same
 * return code. The caller therefore reads m_strAnswer. The text comes from m_strText, which is set
 * before the dialog opens and is also bound by the data exchange.
 */
#include "script/DlgSvfShowQuery.h"

#include "app/DialogBitmaps.h"
#include "script/DlgSvfShowPrompt.h"

namespace tavrin {

CDlgSvfShowQuery::CDlgSvfShowQuery() : CDialog(IDD) {}

const DialogLayout& CDlgSvfShowQuery::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_SVF_QUERY_PICTURE, ControlKind::Picture, kSvfQueryFile, 0, 0, 0},
          // Sized in the dialog font, for a few lines of the large one.
          {IDC_TEXT, ControlKind::Edit, "", 0, 1, 0, 1, 2, CS_READONLY | CS_MULTILINE, 60, 10},
          {IDC_PASS, ControlKind::PushButton, "PASS", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDC_FAIL, ControlKind::PushButton, "FAIL", 0, 2, 1},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgSvfShowQuery::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_PASS, BN_CLICKED, &CDlgSvfShowQuery::OnPass),
      On(IDC_FAIL, BN_CLICKED, &CDlgSvfShowQuery::OnFail),
  };
  return map;
}

int CDlgSvfShowQuery::OnInitDialog() {
  CDialog::OnInitDialog();
  // The face comes from PlayerTextFont, as in the prompt dialog, so the two show their text alike.
  GetDlgItem(IDC_TEXT)->SetFont(PlayerTextFont());
  SetDlgItemText(IDC_TEXT, m_strText);
  return 1;
}

void CDlgSvfShowQuery::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_TEXT, m_strText); }

// PASS is the button marked default in the layout; the answer word is set before closing so the
// caller finds it when the dialog ends.
void CDlgSvfShowQuery::OnPass() {
  m_strAnswer = "PASS";
  CDialog::OnOK();
}

void CDlgSvfShowQuery::OnFail() {
  m_strAnswer = "FAIL";
  CDialog::OnOK();
}

}  // namespace tavrin
