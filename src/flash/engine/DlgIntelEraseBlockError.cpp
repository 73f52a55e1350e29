/*
 * Reports a block the Intel erase could not erase and returns the user's choice. The caller fills
 * the address, the attempt count and three status flags. OnInitDialog turns these into text in
 * read-only boxes and clears the choice flags. ABORT, Next Block and Try Again each set one choice
 * flag and end the dialog as IDOK, while Help goes to the inherited OnHelp.
 */
#include "flash/engine/DlgIntelEraseBlockError.h"

#include "app/DialogBitmaps.h"
#include "flash/engine/FlashErrorText.h"

namespace tavrin {

CDlgIntelEraseBlockError::CDlgIntelEraseBlockError() : CDialog(IDD) {}

const DialogLayout& CDlgIntelEraseBlockError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "ERROR: COULD NOT ERASE BLOCK AT", 0, 0, 1, 1, 3},
          {IDC_STATIC, ControlKind::Static, "ADDRESS:", 0, 1, 0, 1, 2},
          {IDC_ADDRESS, ControlKind::Edit, "", 0, 1, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Number of attempts: ", 0, 2, 0, 1, 2},
          {IDC_ATTEMPTS, ControlKind::Edit, "", 0, 2, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Low Voltage:", 0, 3, 0, 1, 2},
          {IDC_VOLTAGE_STATUS, ControlKind::Edit, "", 0, 3, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Erase Error:", 0, 4, 0, 1, 2},
          {IDC_ERASE_STATUS, ControlKind::Edit, "", 0, 4, 2, 1, 2, CS_READONLY, 12},
          {IDC_STATIC, ControlKind::Static, "Timeout:", 0, 5, 0, 1, 2},
          {IDC_TIMEOUT_STATUS, ControlKind::Edit, "", 0, 5, 2, 1, 2, CS_READONLY, 12},
          {IDC_ABORT, ControlKind::PushButton, "ABORT", 0, 6, 0, 1, 1, CS_DEFAULT},
          {IDC_NEXT, ControlKind::PushButton, "Next Block", 0, 6, 1},
          {IDC_RETRY, ControlKind::PushButton, "Try Again", 0, 6, 2},
          {IDC_HELP_BUTTON, ControlKind::PushButton, "Help", 0, 6, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgIntelEraseBlockError::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ABORT, BN_CLICKED, &CDlgIntelEraseBlockError::OnAbort),
      On(IDC_NEXT, BN_CLICKED, &CDlgIntelEraseBlockError::OnNext),
      On(IDC_RETRY, BN_CLICKED, &CDlgIntelEraseBlockError::OnRetry),
      On(IDC_HELP_BUTTON, BN_CLICKED, &CDlgIntelEraseBlockError::OnHelp),
  };
  return map;
}

int CDlgIntelEraseBlockError::OnInitDialog() {
  CDialog::OnInitDialog();
  // The int address is cast to 32 unsigned bits before formatting, so the formatter gets its raw
  // bit pattern; for example, -1 arrives as 0xFFFFFFFF.
  SetDlgItemText(IDC_ADDRESS, FlashHexText(static_cast<std::uint32_t>(m_nAddress)));
  SetDlgItemText(IDC_ATTEMPTS, std::to_string(m_nAttempts));
  // Each status bit the caller set gets its own box, formatted the same way by FlashPassFailText.
  SetDlgItemText(IDC_VOLTAGE_STATUS, FlashPassFailText(m_bLowVoltage));
  SetDlgItemText(IDC_ERASE_STATUS, FlashPassFailText(m_bEraseError));
  SetDlgItemText(IDC_TIMEOUT_STATUS, FlashPassFailText(m_bTimeout));
  // Choices are cleared at every showing, so an object reused for a second failed block does not
  // carry over the last answer.
  m_bAbort = m_bNext = m_bRetry = 0;
  return 1;
}

void CDlgIntelEraseBlockError::OnAbort() {
  // All three buttons end with IDOK; a click sets just one of m_bAbort, m_bNext and m_bRetry, and
  // the caller decides by those flags.
  m_bAbort = 1;
  EndDialog(IDOK);
}

void CDlgIntelEraseBlockError::OnNext() {
  m_bNext = 1;
  EndDialog(IDOK);
}

void CDlgIntelEraseBlockError::OnRetry() {
  m_bRetry = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
