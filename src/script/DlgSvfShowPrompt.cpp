#include "script/DlgSvfShowPrompt.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSvfShowPrompt::CDlgSvfShowPrompt() : CDialog(IDD) {}

const DialogLayout& CDlgSvfShowPrompt::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_SVF_PROMPT_PICTURE, ControlKind::Picture, kSvfPromptFile, 0, 0, 0},
          {IDC_TEXT, ControlKind::Edit, "", 0, 1, 0, 1, 2, CS_READONLY | CS_MULTILINE, 40, 4},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT},
      },
  };
  return layout;
}

int CDlgSvfShowPrompt::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT, m_strText);
  return 1;
}

}  // namespace tavrin
