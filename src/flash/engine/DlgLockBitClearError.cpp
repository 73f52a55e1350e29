/*
 * Reports a block whose lock bit would not clear and returns whether to abort, go to the next
 * block or try again. OnInitDialog shows the caller's address and attempt count and clears the
 * choice flags. Each button sets its own flag and ends the dialog as IDOK, and Help uses the
 * inherited OnHelp.
 */
#include "flash/engine/DlgLockBitClearError.h"

#include "app/DialogBitmaps.h"
#include "flash/engine/FlashErrorText.h"

namespace tavrin {

CDlgLockBitClearError::CDlgLockBitClearError() : CDialog(IDD) {}

const DialogLayout& CDlgLockBitClearError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "ERROR: COULD NOT CLEAR LOCK BIT CANNOT ERASE THIS BLOCK", 0, 0, 1, 1, 3},
          {IDC_STATIC, ControlKind::Static, "ADDRESS:", 0, 1, 0, 1, 2},
          {IDC_ADDRESS, ControlKind::Edit, "", 0, 1, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Number of attempts: ", 0, 2, 0, 1, 2},
          {IDC_ATTEMPTS, ControlKind::Edit, "", 0, 2, 2, 1, 2, CS_READONLY, 12},
          {IDC_ABORT, ControlKind::PushButton, "ABORT", 0, 3, 0, 1, 1, CS_DEFAULT},
          {IDC_NEXT, ControlKind::PushButton, "Next Block", 0, 3, 1},
          {IDC_RETRY, ControlKind::PushButton, "Try Again", 0, 3, 2},
          {IDC_HELP_BUTTON, ControlKind::PushButton, "Help", 0, 3, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgLockBitClearError::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ABORT, BN_CLICKED, &CDlgLockBitClearError::OnAbort),
      On(IDC_NEXT, BN_CLICKED, &CDlgLockBitClearError::OnNext),
      On(IDC_RETRY, BN_CLICKED, &CDlgLockBitClearError::OnRetry),
      On(IDC_HELP_BUTTON, BN_CLICKED, &CDlgLockBitClearError::OnHelp),
  };
  return map;
}

int CDlgLockBitClearError::OnInitDialog() {
  CDialog::OnInitDialog();
  // The int address is formatted as its unsigned 32-bit pattern, so a negative value prints as
  // full hex digits.
  SetDlgItemText(IDC_ADDRESS, FlashHexText(static_cast<std::uint32_t>(m_nAddress)));
  SetDlgItemText(IDC_ATTEMPTS, std::to_string(m_nAttempts));
  // Reset at each showing, so an answer given earlier through this object is not read again.
  m_bAbort = m_bNext = m_bRetry = 0;
  return 1;
}

void CDlgLockBitClearError::OnAbort() {
  m_bAbort = 1;
  EndDialog(IDOK);
}

void CDlgLockBitClearError::OnNext() {
  // Every button ends with IDOK, so m_bNext, not the result code, is what marks a skip to the next
  // block.
  m_bNext = 1;
  EndDialog(IDOK);
}

void CDlgLockBitClearError::OnRetry() {
  m_bRetry = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
