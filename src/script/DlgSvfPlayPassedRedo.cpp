/*
 * Shows the pass banner with a read-only line giving m_nRedoCount, which the caller sets before
 * the dialog opens.
 */
#include "script/DlgSvfPlayPassedRedo.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSvfPlayPassedRedo::CDlgSvfPlayPassedRedo() : CDialog(IDD) {}

const DialogLayout& CDlgSvfPlayPassedRedo::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_SVF_PASS_PICTURE, ControlKind::Picture, kSvfPassFile, 0, 0, 0},
          {IDC_TEXT, ControlKind::Edit, "", 0, 1, 0, 1, 1, CS_READONLY, 20},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
      },
      DialogFrame::Popup};
  return layout;
}

int CDlgSvfPlayPassedRedo::OnInitDialog() {
  CDialog::OnInitDialog();
  // The noun follows the count: 1 gives "( With 1 Redo )", 3 gives "( With 3 Redos )", and 0 also
  // takes the plural.
  SetDlgItemText(IDC_TEXT, "( With " + std::to_string(m_nRedoCount) + (m_nRedoCount == 1 ? " Redo )" : " Redos )"));
  return 1;
}

}  // namespace tavrin
