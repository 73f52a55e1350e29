/*
 * Reports a failed check after a user prompt and shows the prompt's text from m_strText in a
 * read-only multiline box. Continue and Redo both close through the base OK, so the return code
 * does not tell them apart. Only Redo sets m_bRedo, which the caller reads once the dialog ends.
 * The text is written at initialisation and is also bound to the box by the data exchange.
 */
#include "script/DlgSvfPromptError.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSvfPromptError::CDlgSvfPromptError() : CDialog(IDD) {}

const DialogLayout& CDlgSvfPromptError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0, 2, 1},
          {IDC_STATIC, ControlKind::Static, "ERROR!", 0, 0, 1},
          {IDC_STATIC, ControlKind::Static, "We did not get the expected results after the User Prompt:", 0, 1, 1},
          {IDC_TEXT, ControlKind::Edit, "", 0, 2, 0, 1, 3, CS_READONLY | CS_MULTILINE, 40, 3},
          {IDC_CONTINUE, ControlKind::PushButton, "Continue", 0, 3, 1, 1, 1, CS_DEFAULT},
          {IDC_REDO, ControlKind::PushButton, "Redo", 0, 3, 2},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgSvfPromptError::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_CONTINUE, BN_CLICKED, &CDlgSvfPromptError::OnContinue),
      On(IDC_REDO, BN_CLICKED, &CDlgSvfPromptError::OnRedo),
  };
  return map;
}

// m_strText must be set before the dialog opens; the box is filled once here, after the base has
// set up the controls.
int CDlgSvfPromptError::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT, m_strText);
  return 1;
}

// The exchange binds the same member that the initialisation writes, so the box and m_strText
// refer to one text.
void CDlgSvfPromptError::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_TEXT, m_strText); }

// Continue leaves m_bRedo as it was, which is 0 for a dialog that has not been shown before.
void CDlgSvfPromptError::OnContinue() { CDialog::OnOK(); }

// The flag is set before the close so it is in place when the caller reads it; a reused dialog
// keeps a 1 unless the caller resets it.
void CDlgSvfPromptError::OnRedo() {
  m_bRedo = 1;
  CDialog::OnOK();
}

}  // namespace tavrin
