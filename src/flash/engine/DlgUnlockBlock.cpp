/*
 * Builds the locked-block dialog from a static layout and a map that sends each button click to
 * its handler. OnInitDialog copies m_strMessage into the read-only multiline box and clears the
 * four choice flags. Each of the four choice buttons then sets its own flag and ends the dialog
 * with IDOK, so the caller learns the choice from whichever flag is 1, not from the return code.
 */
#include "flash/engine/DlgUnlockBlock.h"

#include "app/DialogBitmaps.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {
constexpr unsigned kHelpTemplate = 7172;
}  // namespace

CDlgUnlockBlock::CDlgUnlockBlock() : CDialog(IDD) {}

const DialogLayout& CDlgUnlockBlock::GetLayout() const {
  // Built once on first use and shared by every instance of the dialog.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_MESSAGE, ControlKind::Edit, "", 0, 0, 1, 1, 4, CS_READONLY | CS_MULTILINE, 50, 4},
          {IDC_UNLOCK_ALL, ControlKind::PushButton, "Automatically Unlock All", 0, 1, 0},
          {IDC_UNLOCK_BLOCK, ControlKind::PushButton, "Unlock Block", 0, 1, 1, 1, 1, CS_DEFAULT},
          {IDC_SKIP_BLOCK, ControlKind::PushButton, "Skip Block", 0, 1, 2},
          {IDC_ABORT_ERASE, ControlKind::PushButton, "Abort Erase", 0, 1, 3},
          {IDC_HELP_BUTTON, ControlKind::PushButton, "Help", 0, 1, 4},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgUnlockBlock::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_UNLOCK_ALL, BN_CLICKED, &CDlgUnlockBlock::OnUnlockAll),
      On(IDC_UNLOCK_BLOCK, BN_CLICKED, &CDlgUnlockBlock::OnUnlockBlock),
      On(IDC_SKIP_BLOCK, BN_CLICKED, &CDlgUnlockBlock::OnSkipBlock),
      On(IDC_ABORT_ERASE, BN_CLICKED, &CDlgUnlockBlock::OnAbortErase),
      On(IDC_HELP_BUTTON, BN_CLICKED, &CDlgUnlockBlock::OnHelp),
  };
  return map;
}

int CDlgUnlockBlock::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_MESSAGE, m_strMessage);
  // Cleared on every show, so an object shown again for the next locked block reports only the new
  // choice.
  m_bUnlockAll = m_bUnlockBlock = m_bSkipBlock = m_bAbortErase = 0;
  return 1;
}

// Opens help only: no flag is set and the dialog stays open.
void CDlgUnlockBlock::OnHelp() { WinHelp(0x20000u + kHelpTemplate); }

void CDlgUnlockBlock::OnUnlockAll() {
  m_bUnlockAll = 1;
  EndDialog(IDOK);
}

void CDlgUnlockBlock::OnUnlockBlock() {
  m_bUnlockBlock = 1;
  EndDialog(IDOK);
}

void CDlgUnlockBlock::OnSkipBlock() {
  m_bSkipBlock = 1;
  EndDialog(IDOK);
}

void CDlgUnlockBlock::OnAbortErase() {
  m_bAbortErase = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
