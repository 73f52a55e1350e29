/*
 * Lays out the stop-only form of the break-on-error prompt: the same icon and text, but a single
 * OK button and no check box. It defines no handlers of its own.
 */
#include "script/DlgBreakOnErrorStop.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgBreakOnErrorStop::CDlgBreakOnErrorStop() : CDialog(IDD) {}

const DialogLayout& CDlgBreakOnErrorStop::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Break On Error",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_ERROR_TEXT, ControlKind::Static, "Error Found.\nScript Stopped.\n\nSee log file for details.", 0, 0,
           1, 1, 1, 0, 30},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 1, 1, 1, CS_DEFAULT},
      },
  };
  return layout;
}

}  // namespace tavrin
