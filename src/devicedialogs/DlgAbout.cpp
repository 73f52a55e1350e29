#include "devicedialogs/DlgAbout.h"

namespace tavrin {

CDlgAbout::CDlgAbout(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgAbout::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "About Omvyre",
      {
          {IDC_PRODUCT, ControlKind::Static, kProduct, 0, 0, 0},
          {IDC_NOTICE, ControlKind::Static, kNotice, 0, 1, 0},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
      }};
  return layout;
}

}  // namespace tavrin
