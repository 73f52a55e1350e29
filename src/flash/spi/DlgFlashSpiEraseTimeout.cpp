/*
 * Lays out the erase-timeout warning as a popup: a warning icon spanning two rows beside two lines
 * of text, with OK as the default button and Help below.
 */
#include "flash/spi/DlgFlashSpiEraseTimeout.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

const DialogLayout& CDlgFlashSpiEraseTimeout::GetLayout() const {
  // Built once on the first call and returned by reference, so every instance of the dialog shares
  // this one layout.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0, 2, 1},
          {IDC_STATIC, ControlKind::Static, "ERASE TIMED OUT", 0, 0, 1, 1, 2},
          {IDC_STATIC, ControlKind::Static, "(Status did not come back saying write was complete)", 0, 1, 1, 1, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 2},
      },
      DialogFrame::Popup};
  return layout;
}

}  // namespace tavrin
