/*
 * Builds the pass banner from only the pass picture and an OK button. With no text to fill, it
 * needs no initialisation or handlers of its own.
 */
#include "script/DlgSvfPlayPassed.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSvfPlayPassed::CDlgSvfPlayPassed() : CDialog(IDD) {}

const DialogLayout& CDlgSvfPlayPassed::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_SVF_PASS_PICTURE, ControlKind::Picture, kSvfPassFile, 0, 0, 0},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
      },
      DialogFrame::Popup};
  return layout;
}

}  // namespace tavrin
