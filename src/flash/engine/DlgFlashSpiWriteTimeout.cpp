/*
 * Shows which page write timed out and takes the user's choice. OnInitDialog writes
 * m_strTimeoutAddress into the read-only box, and NEXT and ABORT each set their own flag before
 * ending the dialog.
 */
#include "flash/engine/DlgFlashSpiWriteTimeout.h"

namespace tavrin {

const DialogLayout& CDlgFlashSpiWriteTimeout::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_TIMEOUT_TEXT, ControlKind::Edit, "", 0, 0, 0, 1, 3, CS_READONLY, 40},
          {IDC_STATIC, ControlKind::Static, "(Status did not come back saying write was complete)", 0, 1, 0, 1, 3},
          {IDC_NEXT, ControlKind::PushButton, "NEXT", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDC_ABORT, ControlKind::PushButton, "ABORT", 0, 2, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 2},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgFlashSpiWriteTimeout::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_NEXT, BN_CLICKED, &CDlgFlashSpiWriteTimeout::OnNext),
      On(IDC_ABORT, BN_CLICKED, &CDlgFlashSpiWriteTimeout::OnAbort),
  };
  return map;
}

int CDlgFlashSpiWriteTimeout::OnInitDialog() {
  CDialog::OnInitDialog();
  // The message uses the opener's text as given, prefix included, so nothing is formatted here.
  SetDlgItemText(IDC_TIMEOUT_TEXT, "Write at address " + m_strTimeoutAddress + " timed out.");
  return 1;
}

void CDlgFlashSpiWriteTimeout::OnNext() {
  // Both buttons end with IDOK, so the result code cannot tell them apart; the caller reads
  // m_bNextWrite and m_bAbortWrite instead.
  m_bNextWrite = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiWriteTimeout::OnAbort() {
  m_bAbortWrite = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
