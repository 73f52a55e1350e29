#include "script/DlgViewLogFile.h"

namespace tavrin {

CDlgViewLogFile::CDlgViewLogFile() : CDialog(IDD) {}

const DialogLayout& CDlgViewLogFile::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "View Log File",
      {
          {IDC_LOG_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 2, CS_READONLY, 60},
          {IDC_LOG_LINES, ControlKind::ListView, "", 0, 1, 0, 1, 2, CS_MULTISELECT, 60, 20},
          {IDOK, ControlKind::PushButton, "Close", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 1},
      },
  };
  return layout;
}

}  // namespace tavrin
