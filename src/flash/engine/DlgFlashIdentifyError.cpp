/*
 * Tells the user that not every flash device could be identified as JEDEC or CFI compliant. It has
 * no fields or handlers of its own, so OK and Help are the standard buttons, and the caller learns
 * only that the dialog closed.
 */
#include "flash/engine/DlgFlashIdentifyError.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgFlashIdentifyError::CDlgFlashIdentifyError() : CDialog(IDD) {}

const DialogLayout& CDlgFlashIdentifyError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "COULD NOT IDENTIFY ALL FLASH DEVICES", 0, 0, 1, 1, 3},
          {IDC_STATIC, ControlKind::Static,
           "Could not identify all devices as JEDEC or CFI Compliant    (see HELP for suggestions on troubleshooting)", 0, 1, 0, 1, 4, 0, 60},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 1},
      },
      DialogFrame::Popup};
  return layout;
}

int CDlgFlashIdentifyError::OnInitDialog() {
  CDialog::OnInitDialog();
  return 1;
}

}  // namespace tavrin
