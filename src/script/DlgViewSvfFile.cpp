#include "script/DlgViewSvfFile.h"

namespace tavrin {

CDlgViewSvfFile::CDlgViewSvfFile() : CDialog(IDD) {}

const DialogLayout& CDlgViewSvfFile::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "View SVF File",
      {
          {IDC_SVF_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {IDC_SVF_LINES, ControlKind::ListView, "", 0, 1, 0, 1, 4, CS_MULTISELECT, 60, 20},
          {IDC_RENUMBER_STEPS, ControlKind::PushButton, "Renumber STEPs", 0, 2, 0},
          {IDC_REMOVE_BREAKPOINTS, ControlKind::PushButton, "Remove All Breakpoints", 0, 2, 1},
          {IDC_DELETE_LINES, ControlKind::PushButton, "Delete Selected Lines", 0, 2, 2},
          {IDC_UNDO_DELETE, ControlKind::PushButton, "Undo Delete", 0, 2, 3, 1, 1, CS_DISABLED},
          {IDC_BREAK_ON_ERROR, ControlKind::CheckBox, "Break on Error", 0, 3, 0},
          {IDC_STATIC, ControlKind::Static, "-Current STEP", 0, 4, 0},
          {IDC_STATIC, ControlKind::Static, "-New line", 0, 4, 1},
          {IDC_STATIC, ControlKind::Static, "-Breakpoint", 0, 4, 2},
          {IDC_STATIC, ControlKind::Static, "-Break, disabled", 0, 4, 3},
          {IDOK, ControlKind::PushButton, "Close", 0, 5, 2, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 5, 3},
      },
  };
  return layout;
}

}  // namespace tavrin
