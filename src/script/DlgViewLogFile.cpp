/*
 * Shows a log session's lines in a one-column list under a title that names the log file. The
 * owner fills m_astrLines, m_nLines and m_strFile. It then calls InitList when the window opens,
 * FillList to rebuild the list, and AddLastRow after appending a line. Each of these reads only
 * the first m_nLines copies, clamped to what the vector holds. Close and Esc destroy the window,
 * and destruction empties the list's image list.
 */
#include "script/DlgViewLogFile.h"

#include <algorithm>

#include "platform/Text.h"

namespace tavrin {

CDlgViewLogFile::CDlgViewLogFile() : CDialog(IDD) {}

const DialogLayout& CDlgViewLogFile::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "View Log File",
      {
          {IDC_LOG_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 2, CS_READONLY, 60},
          {IDC_LOG_LINES, ControlKind::ListView, "", 0, 1, 0, 1, 2, CS_MULTISELECT | CS_NOHEADER | CS_MANYROWS, 60, 20},
          {IDOK, ControlKind::PushButton, "Close", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 1},
      },
  };
  return layout;
}

void CDlgViewLogFile::OnOK() { DestroyWindow(); }

void CDlgViewLogFile::OnCancel() { DestroyWindow(); }

void CDlgViewLogFile::OnDestroy() { GetListCtrl(IDC_LOG_LINES).SetImageList({}); }

namespace {

// Builds one 8 by 8 white image with a navy square inside; it is the only image in the list, and
// every row uses it as image 0.
CDrawSurface RowImage() {
  CDrawSurface img(8, 8, RGB(255, 255, 255));
  img.FillRect(CRect{2, 2, 6, 6}, RGB(0, 0, 128));
  return img;
}

}  // namespace

void CDlgViewLogFile::InitList() {
  GetListCtrl(IDC_LOG_LINES).SetImageList({RowImage()});
  // The image list must be in place before the rows that refer to image 0 are inserted.
  Fill(10000);
}

// A refill asks for a narrower column than the first fill.
void CDlgViewLogFile::FillList() { Fill(1500); }

void CDlgViewLogFile::Fill(int nColumnWidth) {
  // m_nLines may exceed the copies or be negative; with m_nLines 12 and 10 copies, 10 rows are
  // shown, and -1 shows none.
  const int nLines = std::clamp(m_nLines, 0, static_cast<int>(m_astrLines.size()));
  CListCtrl list = GetListCtrl(IDC_LOG_LINES);
  list.DeleteAllItems();
  // Only '/' counts as a separator here; the text after the last one is shown, and a path without
  // one is shown whole.
  const size_t slash = m_strFile.find_last_of('/');
  const std::string strTitle = "Log File: " + (slash == std::string::npos ? m_strFile : m_strFile.substr(slash + 1));
  SetDlgItemText(IDC_LOG_FILE, strTitle);
  ControlState& state = Control(IDC_LOG_LINES);
  // The column is inserted only once; later fills change its stored title, and its width if one is
  // stored, and then tell the control, so a refill never adds a second column.
  if (state.columns.empty()) {
    list.InsertColumn(0, strTitle, LVCFMT_LEFT, nColumnWidth);
  } else {
    state.columns[0] = strTitle;
    if (!state.columnWidths.empty()) state.columnWidths[0] = nColumnWidth;
    ControlChanged(IDC_LOG_LINES);
  }
  for (int i = 0; i < nLines; ++i) list.InsertItem(i, ExpandTabs(m_astrLines[i]), 0);
}

void CDlgViewLogFile::AddLastRow() {
  const int nLines = std::clamp(m_nLines, 0, static_cast<int>(m_astrLines.size()));
  // With no lines there is nothing to add, and the index nLines - 1 below would be -1.
  if (nLines == 0) return;
  CListCtrl list = GetListCtrl(IDC_LOG_LINES);
  // The row goes at the list's current end, which matches copy nLines - 1 only while the list
  // already shows every earlier line.
  const int nRow = list.InsertItem(list.GetItemCount(), m_astrLines[nLines - 1], 0);
  list.EnsureVisible(nRow, 0);
}

}  // namespace tavrin
