/*
 * Shows the failure banner with a read-only line that names the log to read. The caller sets
 * m_strLogPath before the dialog opens, and the line shows only the file's name, without its
 * folder.
 */
#include "script/DlgSvfPlayFailed.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSvfPlayFailed::CDlgSvfPlayFailed() : CDialog(IDD) {}

const DialogLayout& CDlgSvfPlayFailed::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_SVF_FAIL_PICTURE, ControlKind::Picture, kSvfFailFile, 0, 0, 0},
          {IDC_TEXT, ControlKind::Edit, "", 0, 1, 0, 1, 1, CS_READONLY, 40},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
      },
      DialogFrame::Popup};
  return layout;
}

int CDlgSvfPlayFailed::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both slash kinds count as separators, so "C:\logs\run.log" and "/tmp/run.log" both give
  // "run.log"; a path with neither is shown whole.
  const size_t slash = m_strLogPath.find_last_of("\\/");
  const std::string strName = slash == std::string::npos ? m_strLogPath : m_strLogPath.substr(slash + 1);
  SetDlgItemText(IDC_TEXT, "See file  \"" + strName + "\"  for details");
  return 1;
}

}  // namespace tavrin
