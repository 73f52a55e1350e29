/*
 * Builds the verify-mismatch dialog from a static layout and a click map. OnInitDialog writes the
 * caller's address, file word and PROM word as hexadecimal text into three read-only boxes, then
 * clears the three choice flags. Abort, Next and Try Again each set their own flag and end the
 * dialog with IDOK, so the caller tells the choices apart by the flags.
 */
#include "flash/engine/DlgVerifyMismatch.h"

#include "app/DialogBitmaps.h"
#include "flash/engine/FlashErrorText.h"

namespace tavrin {

CDlgVerifyMismatch::CDlgVerifyMismatch() : CDialog(IDD) {}

const DialogLayout& CDlgVerifyMismatch::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "ERROR: PROM DATA DOES NOT MATCH FILE DATA", 0, 0, 1, 1, 3},
          {IDC_STATIC, ControlKind::Static,
           "Data read from Prom does not match cooresponding data in file.  Make sure file addresses are aligned with addresses specified in programmer setup dialog.", 0, 1, 0, 1, 4, 0, 60},
          {IDC_STATIC, ControlKind::Static, "ADDRESS:", 0, 2, 0, 1, 2},
          {IDC_ADDRESS, ControlKind::Edit, "", 0, 2, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "File Data:", 0, 3, 0, 1, 2},
          {IDC_FILE_DATA, ControlKind::Edit, "", 0, 3, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Prom Data:", 0, 4, 0, 1, 2},
          {IDC_PROM_DATA, ControlKind::Edit, "", 0, 4, 2, 1, 2, CS_READONLY, 12},
          {IDC_DONT_SHOW_AGAIN, ControlKind::CheckBox, "Don't show this dialog again (this can be changed in setup)", 0, 5, 0, 1, 4},
          {IDC_ABORT, ControlKind::PushButton, "ABORT", 0, 6, 0, 1, 1, CS_DEFAULT},
          {IDC_NEXT, ControlKind::PushButton, "Next", 0, 6, 1},
          {IDC_RETRY, ControlKind::PushButton, "Try Again", 0, 6, 2},
          {IDC_HELP_BUTTON, ControlKind::PushButton, "Help", 0, 6, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgVerifyMismatch::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ABORT, BN_CLICKED, &CDlgVerifyMismatch::OnAbort),
      On(IDC_NEXT, BN_CLICKED, &CDlgVerifyMismatch::OnNext),
      On(IDC_RETRY, BN_CLICKED, &CDlgVerifyMismatch::OnRetry),
      On(IDC_HELP_BUTTON, BN_CLICKED, &CDlgVerifyMismatch::OnHelp),
  };
  return map;
}

int CDlgVerifyMismatch::OnInitDialog() {
  CDialog::OnInitDialog();
  // The int fields are converted to unsigned 32-bit values, so a negative field reaches
  // FlashHexText as its value modulo 2^32; for example, -1 arrives as 0xFFFFFFFF.
  SetDlgItemText(IDC_ADDRESS, FlashHexText(static_cast<std::uint32_t>(m_nAddress)));
  SetDlgItemText(IDC_FILE_DATA, FlashHexText(static_cast<std::uint32_t>(m_nFileData)));
  SetDlgItemText(IDC_PROM_DATA, FlashHexText(static_cast<std::uint32_t>(m_nPromData)));
  // Reset on each show, so an object reused for the next mismatch starts with no choice set.
  m_bAbort = m_bNext = m_bRetry = 0;
  return 1;
}

// Every choice ends with IDOK; only the flag tells them apart.
void CDlgVerifyMismatch::OnAbort() {
  m_bAbort = 1;
  EndDialog(IDOK);
}

void CDlgVerifyMismatch::OnNext() {
  m_bNext = 1;
  EndDialog(IDOK);
}

// Sets only the retry flag; reading the word again is left to the caller.
void CDlgVerifyMismatch::OnRetry() {
  m_bRetry = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
