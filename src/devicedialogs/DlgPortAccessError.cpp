/*
 * Builds, once, the fixed port access notice: kMessage in one static line above a default OK
 * button, with no title.
 */
#include "devicedialogs/DlgPortAccessError.h"

namespace tavrin {

CDlgPortAccessError::CDlgPortAccessError(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgPortAccessError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_MESSAGE, ControlKind::Static, kMessage, 0, 0, 0},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
      }};
  return layout;
}

}  // namespace tavrin
