/*
 * Asks the recorder's opening question with three buttons and leaves the answer in m_strChoice.
 * New and Open each store their word and end the dialog with IDOK, and Cancel stores "CANCEL"
 * before the base cancel closes it. Because two buttons share one return code, the opener has to
 * read m_strChoice to tell the answers apart.
 */
#include "script/DlgScriptFileName.h"

namespace tavrin {

CDlgScriptFileName::CDlgScriptFileName() : CDialog(IDD) {}

const DialogLayout& CDlgScriptFileName::GetLayout() const {
  // The static layout is built on first use and shared by every instance; CS_DEFAULT marks Create
  // as the default button.
  static const DialogLayout layout{
      IDD,
      "Script Recorder File Name",
      {
          {IDC_NEW_SCRIPT, ControlKind::PushButton, "Create a New Script File", 0, 0, 0, 1, 1, CS_DEFAULT},
          {IDC_OPEN_SCRIPT, ControlKind::PushButton, "Open an existing Script File", 0, 1, 0},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 0},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgScriptFileName::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_NEW_SCRIPT, BN_CLICKED, &CDlgScriptFileName::OnNewScript),
      On(IDC_OPEN_SCRIPT, BN_CLICKED, &CDlgScriptFileName::OnOpenScript),
  };
  return map;
}

void CDlgScriptFileName::OnNewScript() {
  m_strChoice = "NEW";
  EndDialog(IDOK);
}

void CDlgScriptFileName::OnOpenScript() {
  m_strChoice = "OPEN";
  EndDialog(IDOK);
}

// This must come before the base call because m_strChoice starts as "NEW"; without it, Cancel or
// Esc would leave the opener reading NEW.
void CDlgScriptFileName::OnCancel() {
  m_strChoice = "CANCEL";
  CDialog::OnCancel();
}

}  // namespace tavrin
