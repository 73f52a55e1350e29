#include "script/DlgViewSvfFile.h"

#include <algorithm>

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

namespace {

std::string ExpandTabs(const std::string& strLine) {
  std::string strText;
  for (char c : strLine) {
    if (c == '\t') strText += "   ";
    else strText += c;
  }
  return strText;
}

}  // namespace

void CDlgViewSvfFile::FillList() {
  const int nLines = std::clamp(m_nLines, 0, static_cast<int>(std::min(m_astrLines.size(), m_anMarks.size())));
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  list.DeleteAllItems();
  const size_t slash = m_strFile.find_last_of('/');
  const std::string strTitle = "SVF File: " + (slash == std::string::npos ? m_strFile : m_strFile.substr(slash + 1));
  SetDlgItemText(IDC_SVF_FILE, strTitle);
  ControlState& state = Control(IDC_SVF_LINES);
  if (state.columns.empty()) list.InsertColumn(0, strTitle, 0, 1500);
  else {
    state.columns[0] = strTitle;
    ControlChanged(IDC_SVF_LINES);
  }
  for (int i = 0; i < nLines; ++i) list.InsertItem(i, ExpandTabs(m_astrLines[i]), static_cast<int>(m_anMarks[i]));
}

void CDlgViewSvfFile::RefreshRow(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nLines || nIndex >= static_cast<int>(std::min(m_astrLines.size(), m_anMarks.size())))
    return;
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  if (nIndex < list.GetItemCount()) list.DeleteItem(nIndex);
  list.InsertItem(std::min(nIndex, list.GetItemCount()), m_astrLines[nIndex], static_cast<int>(m_anMarks[nIndex]));
  ShowRow(nIndex);
  m_bLinesEdited = 0;
}

void CDlgViewSvfFile::ShowRow(int nIndex) {
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  const int nRows = list.GetItemCount();
  if (nRows > 0) list.EnsureVisible(std::clamp(nIndex, 0, nRows - 1), 0);
}

}  // namespace tavrin
