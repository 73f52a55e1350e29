#include "flash/engine/DlgFlashProgStatus.h"

namespace tavrin {

CDlgFlashProgStatus::CDlgFlashProgStatus(CZelvorView* pView) : CDialog(IDD), m_pView(pView) {}

const DialogLayout& CDlgFlashProgStatus::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Flash Program Status",
      {
          {IDC_STATIC, ControlKind::Static, "Erase", 0, 0, 0},
          {IDC_ERASE_PROGRESS, ControlKind::Progress, "", 0, 0, 1, 1, 2},
          {IDC_ERASE_DONE, ControlKind::Picture, "", 0, 0, 3, 1, 1, CS_HIDDEN},
          {IDC_ERASE_FAILED, ControlKind::Picture, "", 0, 0, 4, 1, 1, CS_HIDDEN},
          {IDC_STATIC, ControlKind::Static, "Program", 0, 1, 0},
          {IDC_PROGRAM_PROGRESS, ControlKind::Progress, "", 0, 1, 1, 1, 2},
          {IDC_PROGRAM_DONE, ControlKind::Picture, "", 0, 1, 3, 1, 1, CS_HIDDEN},
          {IDC_PROGRAM_FAILED, ControlKind::Picture, "", 0, 1, 4, 1, 1, CS_HIDDEN},
          {IDC_STATIC, ControlKind::Static, "Verify", 0, 2, 0},
          {IDC_VERIFY_PROGRESS, ControlKind::Progress, "", 0, 2, 1, 1, 2},
          {IDC_VERIFY_DONE, ControlKind::Picture, "", 0, 2, 3, 1, 1, CS_HIDDEN},
          {IDC_VERIFY_FAILED, ControlKind::Picture, "", 0, 2, 4, 1, 1, CS_HIDDEN},
          {IDC_STATUS_LIST, ControlKind::ListBox, "", 0, 3, 0, 1, 5, 0, 60, 12},
          {IDC_CLOSE, ControlKind::PushButton, "Close", 0, 4, 2},
          {IDC_SAVE_TO_FILE, ControlKind::PushButton, "Save To File", 0, 4, 3},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 4},
      },
  };
  return layout;
}

}  // namespace tavrin
