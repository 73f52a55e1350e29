#include "flash/spi/DlgFlashSpiEraseTimeout.h"

namespace tavrin {

const DialogLayout& CDlgFlashSpiEraseTimeout::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_STATIC, ControlKind::Static, "ERASE TIMED OUT", 0, 0, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "(Status did not come back saying write was complete)", 0, 1, 0, 1, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 1},
      }};
  return layout;
}

}  // namespace tavrin
