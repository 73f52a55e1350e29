/*
 * Shows one failed AMD-algorithm word write and returns the user's choice in flags. The caller
 * sets the address, the attempt count, and the written and read-back data before running the
 * dialog. OnInitDialog puts them in read-only boxes and clears the three choice flags. Each of the
 * three buttons sets one flag and ends the dialog as IDOK, so the caller reads the flags rather
 * than the return value.
 */
#include "flash/engine/DlgAmdWriteError.h"

#include "app/DialogBitmaps.h"
#include "flash/engine/FlashErrorText.h"

namespace tavrin {

CDlgAmdWriteError::CDlgAmdWriteError() : CDialog(IDD) {}

const DialogLayout& CDlgAmdWriteError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "WRITE ERROR, AMD ALGORITHM", 0, 0, 1, 1, 3},
          {IDC_STATIC, ControlKind::Static, "Address:", 0, 1, 0, 1, 2},
          {IDC_ADDRESS, ControlKind::Edit, "", 0, 1, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Attempts:", 0, 2, 0, 1, 2},
          {IDC_ATTEMPTS, ControlKind::Edit, "", 0, 2, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Data Written:", 0, 3, 0, 1, 2},
          {IDC_DATA_WRITTEN, ControlKind::Edit, "", 0, 3, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Data Read:", 0, 4, 0, 1, 2},
          {IDC_DATA_READ, ControlKind::Edit, "", 0, 4, 2, 1, 2, CS_READONLY, 12},
          {IDC_ABORT, ControlKind::PushButton, "ABORT Write", 0, 5, 0, 1, 1, CS_DEFAULT},
          {IDC_IGNORE, ControlKind::PushButton, "Ignore And Continue", 0, 5, 1},
          {IDC_RETRY, ControlKind::PushButton, "Retry Write", 0, 5, 2},
          {IDHELP, ControlKind::PushButton, "Help", 0, 5, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgAmdWriteError::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ABORT, BN_CLICKED, &CDlgAmdWriteError::OnAbort),
      On(IDC_IGNORE, BN_CLICKED, &CDlgAmdWriteError::OnIgnore),
      On(IDC_RETRY, BN_CLICKED, &CDlgAmdWriteError::OnRetry),
  };
  return map;
}

int CDlgAmdWriteError::OnInitDialog() {
  CDialog::OnInitDialog();
  // The int fields are cast to 32-bit unsigned before formatting, so a negative value is passed as
  // its bit pattern, e.g. -1 becomes 4294967295.
  SetDlgItemText(IDC_ADDRESS, FlashHexText(static_cast<std::uint32_t>(m_nAddress)));
  SetDlgItemText(IDC_ATTEMPTS, std::to_string(m_nAttempts));
  SetDlgItemText(IDC_DATA_WRITTEN, FlashHexText(static_cast<std::uint32_t>(m_nDataWritten)));
  SetDlgItemText(IDC_DATA_READ, FlashHexText(static_cast<std::uint32_t>(m_nDataRead)));
  // Cleared here so a reused object carries no earlier choice. Only the three button handlers set
  // these flags, so a dialog closed any other way leaves all three at 0.
  m_bAbort = m_bIgnore = m_bRetry = 0;
  return 1;
}

void CDlgAmdWriteError::OnAbort() {
  m_bAbort = 1;
  EndDialog(IDOK);
}

void CDlgAmdWriteError::OnIgnore() {
  m_bIgnore = 1;
  EndDialog(IDOK);
}

void CDlgAmdWriteError::OnRetry() {
  m_bRetry = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
