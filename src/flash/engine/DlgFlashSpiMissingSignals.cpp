/*
 * Tells the user which SPI signal pins are missing and, optionally, that no device is chosen. The
 * caller sets m_strMissingSignals and m_bNoDevice first. The Return To Setup button sets
 * m_bReturnToSetup and ends the dialog as IDOK, the same result as OK.
 */
#include "flash/engine/DlgFlashSpiMissingSignals.h"

namespace tavrin {

const DialogLayout& CDlgFlashSpiMissingSignals::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_STATIC, ControlKind::Static, "You must select all signal pins: SI, SO, SCK, CE.", 0, 0, 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "The following signals are missing:", 0, 1, 0, 1, 3},
          {IDC_MISSING_SIGNALS, ControlKind::Edit, "", 0, 2, 0, 1, 3, CS_READONLY, 30},
          {IDC_NO_DEVICE, ControlKind::Static, "You must select a Device.", 0, 3, 0, 1, 3, CS_HIDDEN},
          {IDOK, ControlKind::PushButton, "OK", 0, 4, 0, 1, 1, CS_DEFAULT},
          {IDC_RETURN_TO_SETUP, ControlKind::PushButton, "Return To Setup", 0, 4, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 2},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgFlashSpiMissingSignals::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_RETURN_TO_SETUP, BN_CLICKED, &CDlgFlashSpiMissingSignals::OnReturnToSetup),
  };
  return map;
}

int CDlgFlashSpiMissingSignals::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_MISSING_SIGNALS, m_strMissingSignals);
  // The no-device line starts hidden in the layout and appears only when m_bNoDevice is nonzero,
  // so the same dialog serves missing pins, no device, or both.
  GetDlgItem(IDC_NO_DEVICE)->ShowWindow(m_bNoDevice ? SW_SHOW : SW_HIDE);
  return 1;
}

// Ends as OK: the opener tells the two apart by the flag.
void CDlgFlashSpiMissingSignals::OnReturnToSetup() {
  m_bReturnToSetup = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
