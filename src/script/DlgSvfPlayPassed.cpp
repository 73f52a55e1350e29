#include "script/DlgSvfPlayPassed.h"

namespace tavrin {

CDlgSvfPlayPassed::CDlgSvfPlayPassed() : CDialog(IDD) {}

const DialogLayout& CDlgSvfPlayPassed::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_STATIC, ControlKind::Picture, "PASS", 0, 0, 0},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
      },
  };
  return layout;
}

}  // namespace tavrin
