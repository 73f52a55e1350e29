#include "script/DlgViewLogFile.h"

#include <algorithm>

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

void CDlgViewLogFile::FillList() {
  const int nLines = std::clamp(m_nLines, 0, static_cast<int>(m_astrLines.size()));
  CListCtrl list = GetListCtrl(IDC_LOG_LINES);
  list.DeleteAllItems();
  SetDlgItemText(IDC_LOG_FILE, m_strFile);
  for (int i = 0; i < nLines; ++i) list.InsertItem(i, m_astrLines[i], 0);
}

void CDlgViewLogFile::AddLastRow() {
  const int nLines = std::clamp(m_nLines, 0, static_cast<int>(m_astrLines.size()));
  if (nLines == 0) return;
  CListCtrl list = GetListCtrl(IDC_LOG_LINES);
  const int nRow = list.InsertItem(list.GetItemCount(), m_astrLines[nLines - 1], 0);
  list.EnsureVisible(nRow, 0);
}

}  // namespace tavrin
