/*
 * Reports a word the Intel algorithm failed to write and returns the user's choice. Before showing
 * it, the caller sets the address, the attempt count and the program-error, block-locked and
 * low-voltage flags. OnInitDialog renders these into read-only boxes and clears the three choice
 * flags. ABORT Write, Ignore And Continue and Retry Write each set one flag and end the dialog.
 */
#include "flash/engine/DlgIntelWriteError.h"

#include "app/DialogBitmaps.h"
#include "flash/engine/FlashErrorText.h"

namespace tavrin {

CDlgIntelWriteError::CDlgIntelWriteError() : CDialog(IDD) {}

const DialogLayout& CDlgIntelWriteError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "WRITE ERROR, INTEL ALGORITHM", 0, 0, 1, 1, 3},
          {IDC_STATIC, ControlKind::Static, "Address:", 0, 1, 0, 1, 2},
          {IDC_ADDRESS, ControlKind::Edit, "", 0, 1, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Attempts:", 0, 2, 0, 1, 2},
          {IDC_ATTEMPTS, ControlKind::Edit, "", 0, 2, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Write", 0, 3, 0, 1, 2},
          {IDC_WRITE_STATUS, ControlKind::Edit, "", 0, 3, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Block Locked", 0, 4, 0, 1, 2},
          {IDC_LOCKED_STATUS, ControlKind::Edit, "", 0, 4, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Low Voltage", 0, 5, 0, 1, 2},
          {IDC_VOLTAGE_STATUS, ControlKind::Edit, "", 0, 5, 2, 1, 2, CS_READONLY, 12},
          {IDC_ABORT, ControlKind::PushButton, "ABORT Write", 0, 6, 0, 1, 1, CS_DEFAULT},
          {IDC_IGNORE, ControlKind::PushButton, "Ignore And Continue", 0, 6, 1},
          {IDC_RETRY, ControlKind::PushButton, "Retry Write", 0, 6, 2},
          {IDHELP, ControlKind::PushButton, "Help", 0, 6, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgIntelWriteError::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ABORT, BN_CLICKED, &CDlgIntelWriteError::OnAbort),
      On(IDC_IGNORE, BN_CLICKED, &CDlgIntelWriteError::OnIgnore),
      On(IDC_RETRY, BN_CLICKED, &CDlgIntelWriteError::OnRetry),
  };
  return map;
}

int CDlgIntelWriteError::OnInitDialog() {
  CDialog::OnInitDialog();
  // Cast to 32 unsigned bits so the formatter sees the raw pattern of a negative int; for example,
  // -2 arrives as 0xFFFFFFFE.
  SetDlgItemText(IDC_ADDRESS, FlashHexText(static_cast<std::uint32_t>(m_nAddress)));
  SetDlgItemText(IDC_ATTEMPTS, std::to_string(m_nAttempts));
  // m_bProgramError feeds the box labelled Write; there is no box under that member's own name.
  SetDlgItemText(IDC_WRITE_STATUS, FlashPassFailText(m_bProgramError));
  SetDlgItemText(IDC_LOCKED_STATUS, FlashPassFailText(m_bBlockLocked));
  SetDlgItemText(IDC_VOLTAGE_STATUS, FlashPassFailText(m_bLowVoltage));
  // Cleared here and not only at construction, so one object reused across several failed words
  // starts each showing with no choice made.
  m_bAbort = m_bIgnore = m_bRetry = 0;
  return 1;
}

void CDlgIntelWriteError::OnAbort() {
  // Every choice ends as IDOK, so the result code says nothing; the worker tells abort, ignore and
  // retry apart by these flags.
  m_bAbort = 1;
  EndDialog(IDOK);
}

void CDlgIntelWriteError::OnIgnore() {
  m_bIgnore = 1;
  EndDialog(IDOK);
}

void CDlgIntelWriteError::OnRetry() {
  m_bRetry = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
