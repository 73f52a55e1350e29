/*
 * Shows a user prompt's text from m_strText in a read-only box, which is switched at
 * initialisation to the large bold face that PlayerTextFont builds. The query dialog uses the same
 * face. The caller sets the text before the dialog opens, and OK closes it.
 */
#include "script/DlgSvfShowPrompt.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

namespace {

// Combined with DEFAULT_PITCH into the font's pitch-and-family field.
constexpr int kFamilySwiss = 0x20;

}  // namespace

LOGFONT PlayerTextFont() {
  LOGFONT font;
  font.lfHeight = -24;  // 24 pixels
  font.lfWeight = FW_BOLD;
  font.lfPitchAndFamily = DEFAULT_PITCH | kFamilySwiss;
  font.SetFaceName("Arial");
  return font;
}

CDlgSvfShowPrompt::CDlgSvfShowPrompt() : CDialog(IDD) {}

const DialogLayout& CDlgSvfShowPrompt::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_SVF_PROMPT_PICTURE, ControlKind::Picture, kSvfPromptFile, 0, 0, 0},
          // Sized in the dialog font, for a few lines of the large one.
          {IDC_TEXT, ControlKind::Edit, "", 0, 1, 0, 1, 2, CS_READONLY | CS_MULTILINE, 60, 10},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT},
      },
      DialogFrame::Popup};
  return layout;
}

int CDlgSvfShowPrompt::OnInitDialog() {
  CDialog::OnInitDialog();
  // The face is applied after the base has created the controls and before the text is written, so
  // the text first appears in it.
  GetDlgItem(IDC_TEXT)->SetFont(PlayerTextFont());
  SetDlgItemText(IDC_TEXT, m_strText);
  return 1;
}

}  // namespace tavrin
