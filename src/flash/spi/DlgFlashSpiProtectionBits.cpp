/*
 * Lays out the protection-bits prompt and routes its three choice buttons to handlers. Each
 * handler sets its own flag and ends with IDOK, so the caller tells the answers apart by the
 * flags, not by the return code.
 */
#include "flash/spi/DlgFlashSpiProtectionBits.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

const DialogLayout& CDlgFlashSpiProtectionBits::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "Device Protection Bits appear to be set.", 0, 0, 1, 1, 4},
          {IDC_ABORT, ControlKind::PushButton, "ABORT", 0, 1, 1},
          {IDC_DISABLE_PROTECTION, ControlKind::PushButton, "Disable Protection", 0, 1, 2},
          {IDC_IGNORE, ControlKind::PushButton, "Ignore", 0, 1, 3, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 4},
      },
      DialogFrame::Popup};
  return layout;
}

// Help and Esc are not in this map, so neither sets any of the three flags.
const CDialog::MessageMap& CDlgFlashSpiProtectionBits::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ABORT, BN_CLICKED, &CDlgFlashSpiProtectionBits::OnAbort),
      On(IDC_DISABLE_PROTECTION, BN_CLICKED, &CDlgFlashSpiProtectionBits::OnDisableProtection),
      On(IDC_IGNORE, BN_CLICKED, &CDlgFlashSpiProtectionBits::OnIgnore),
  };
  return map;
}

void CDlgFlashSpiProtectionBits::OnAbort() {
  m_bAbort = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiProtectionBits::OnDisableProtection() {
  m_bDisableProtection = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiProtectionBits::OnIgnore() {
  m_bIgnore = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
