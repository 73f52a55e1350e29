/*
 * Shows an SVF script as a list of lines, each with a mark image for a breakpoint, the current
 * step or a new line. The user can delete lines, undo the last deletion, renumber steps and set
 * breakpoints from a right-click menu. The dialog works on copies the owner fills: lines, marks,
 * the count m_nLines, and row-to-document-line links. Most edits only change the copies and the
 * list, then record a request or pending flag for the document to act on. HoldLineEdits greys the
 * line edits and blocks their handlers until it is released.
 */
#include "script/DlgViewSvfFile.h"

#include <algorithm>

#include "platform/EraseAt.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "script/ScriptDialect.h"

namespace tavrin {

CDlgViewSvfFile::CDlgViewSvfFile() : CDialog(IDD) {}

const DialogLayout& CDlgViewSvfFile::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "View SVF File",
      {
          {IDC_SVF_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {IDC_SVF_LINES, ControlKind::ListView, "", 0, 1, 0, 1, 4, CS_MULTISELECT | CS_NOHEADER | CS_MANYROWS, 60, 20},
          {IDC_RENUMBER_STEPS, ControlKind::PushButton, "Renumber STEPs", 0, 2, 0},
          {IDC_REMOVE_BREAKPOINTS, ControlKind::PushButton, "Remove All Breakpoints", 0, 2, 1},
          {IDC_DELETE_LINES, ControlKind::PushButton, "Delete Selected Lines", 0, 2, 2},
          {IDC_UNDO_DELETE, ControlKind::PushButton, "Undo Delete", 0, 2, 3, 1, 1, CS_DISABLED},
          {IDC_BREAK_ON_ERROR, ControlKind::CheckBox, "Break on Error", 0, 3, 0},
          {IDC_LEGEND_CURRENT, ControlKind::Picture, "", 0, 4, 0},
          {IDC_STATIC, ControlKind::Static, "-Current STEP", 0, 4, 1},
          {IDC_LEGEND_NEW_LINE, ControlKind::Picture, "", 0, 4, 2},
          {IDC_STATIC, ControlKind::Static, "-New line", 0, 4, 3},
          {IDC_LEGEND_BREAKPOINT, ControlKind::Picture, "", 0, 5, 0},
          {IDC_STATIC, ControlKind::Static, "-Breakpoint", 0, 5, 1},
          {IDC_LEGEND_BREAK_DISABLED, ControlKind::Picture, "", 0, 5, 2},
          {IDC_STATIC, ControlKind::Static, "-Break, disabled", 0, 5, 3},
          {IDOK, ControlKind::PushButton, "Close", 0, 6, 2, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 6, 3},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgViewSvfFile::GetMessageMap() const {
  static const MessageMap map{
      On<CDlgViewSvfFile>(IDC_DELETE_LINES, BN_CLICKED, &CDlgViewSvfFile::OnDeleteLines),
      On<CDlgViewSvfFile>(IDC_UNDO_DELETE, BN_CLICKED, &CDlgViewSvfFile::OnUndoDelete),
      On<CDlgViewSvfFile>(IDC_RENUMBER_STEPS, BN_CLICKED, &CDlgViewSvfFile::OnRenumberSteps),
      On<CDlgViewSvfFile>(IDC_REMOVE_BREAKPOINTS, BN_CLICKED, &CDlgViewSvfFile::OnRemoveAllBreakpoints),
      On<CDlgViewSvfFile>(IDC_BREAK_ON_ERROR, BN_CLICKED, &CDlgViewSvfFile::OnBreakOnError),
      On<CDlgViewSvfFile>(IDC_SVF_LINES, NM_RCLICK, &CDlgViewSvfFile::OnLinesRightClick),
  };
  return map;
}

// One image is drawn per mark value from kMarkPlain to kMarkNewLine, in order, so an image's index
// equals its mark; MarkImage and the legend rely on this. The plain mark stays a blank white
// square.
std::vector<CDrawSurface> CDlgViewSvfFile::MarkImages() {
  constexpr int n = kMarkImageSize;
  constexpr int c = n / 2;
  const COLORREF kBack = RGB(255, 255, 255);
  const COLORREF kRed = RGB(200, 0, 0);
  const COLORREF kArrow = RGB(0, 150, 0);
  auto dot = [&](CDrawSurface& img, bool bFilled) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // d2 is the squared distance from the centre: every point up to 30 fills the dot, while
        // the ring draws only 16 to 30 and leaves a hollow of radius 4.
        const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
        if (d2 <= 30 && (bFilled || d2 >= 16)) img.SetPixel(x, y, kRed);
      }
  };
  // A right-pointing arrow head, drawn over a breakpoint's dot where both show.
  auto arrow = [&](CDrawSurface& img) {
    for (int x = 3; x <= 10; ++x) {
      // The half-height shrinks as x grows: x 3 gives 3 pixels each side of the centre, x 7 gives
      // 1, and x 9 and 10 give a single pixel, so the tip points right.
      const int nHalf = (10 - x) / 2;
      for (int y = c - nHalf; y <= c + nHalf; ++y) img.SetPixel(x, y, kArrow);
    }
  };
  std::vector<CDrawSurface> images;
  // Mark values must be consecutive from kMarkPlain, because each image is pushed at the index of
  // its mark.
  for (unsigned nMark = kMarkPlain; nMark <= kMarkNewLine; ++nMark) {
    CDrawSurface img(n, n, kBack);
    if (nMark == kMarkBreakpoint || nMark == kMarkCurrentBreakpoint) dot(img, true);
    if (nMark == kMarkBreakDisabled || nMark == kMarkCurrentBreakDisabled) dot(img, false);
    if (nMark == kMarkCurrent || nMark == kMarkCurrentBreakpoint || nMark == kMarkCurrentBreakDisabled) arrow(img);
    if (nMark == kMarkNewLine) {
      // Two bars crossing at the centre mark a new line.
      img.FillRect(CRect{2, c - 1, n - 2, c + 2}, RGB(0, 0, 200));
      img.FillRect(CRect{c - 1, 2, c + 2, n - 2}, RGB(0, 0, 200));
    }
    images.push_back(std::move(img));
  }
  return images;
}

int CDlgViewSvfFile::OnInitDialog() {
  // The images are built once and kept, because the legend pictures hold pointers into m_imgMarks;
  // the vector must not be rebuilt while the window is open.
  if (m_imgMarks.empty()) m_imgMarks = MarkImages();
  SetPicture(IDC_LEGEND_CURRENT, &m_imgMarks[kMarkCurrent]);
  SetPicture(IDC_LEGEND_NEW_LINE, &m_imgMarks[kMarkNewLine]);
  SetPicture(IDC_LEGEND_BREAKPOINT, &m_imgMarks[kMarkBreakpoint]);
  SetPicture(IDC_LEGEND_BREAK_DISABLED, &m_imgMarks[kMarkBreakDisabled]);
  // A window opened while a run's call is on the stack starts greyed.
  EnableLineEdits();
  // The model outlives the window; a new window starts with nothing to undo.
  DisableUndoDelete();
  // The base initialisation runs last, after the legend and button states are set.
  return CDialog::OnInitDialog();
}

void CDlgViewSvfFile::DoDataExchange(CDataExchange* pDX) { DDX_Check(pDX, IDC_BREAK_ON_ERROR, m_bBreakOnErrorBox); }

void CDlgViewSvfFile::OnOK() { DestroyWindow(); }

void CDlgViewSvfFile::OnCancel() { DestroyWindow(); }

// The legend pictures are cleared because they point into m_imgMarks, which outlives the window.
void CDlgViewSvfFile::OnDestroy() {
  GetListCtrl(IDC_SVF_LINES).SetImageList({});
  for (int id : {IDC_LEGEND_CURRENT, IDC_LEGEND_NEW_LINE, IDC_LEGEND_BREAKPOINT, IDC_LEGEND_BREAK_DISABLED})
    SetPicture(id, nullptr);
}

namespace {

// Marks past kMarkNewLine have no image and get -1.
int MarkImage(unsigned nMark) { return nMark <= kMarkNewLine ? static_cast<int>(nMark) : -1; }

}  // namespace

int CDlgViewSvfFile::ValidLines() const {
  // Gives the row count that every routine trusts. For example, 50 lines, 48 marks and m_nLines 60
  // give 48.
  return std::clamp(m_nLines, 0, static_cast<int>(std::min(m_astrLines.size(), m_anMarks.size())));
}

void CDlgViewSvfFile::InitList() {
  if (m_imgMarks.empty()) m_imgMarks = MarkImages();
  GetListCtrl(IDC_SVF_LINES).SetImageList(m_imgMarks);
  FillList();
}

void CDlgViewSvfFile::FillList() {
  // Unlike in the log viewer, a refill keeps the column's first width and changes only its title.
  const int nLines = ValidLines();
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  list.DeleteAllItems();
  const size_t slash = m_strFile.find_last_of('/');
  const std::string strTitle = "SVF File: " + (slash == std::string::npos ? m_strFile : m_strFile.substr(slash + 1));
  SetDlgItemText(IDC_SVF_FILE, strTitle);
  ControlState& state = Control(IDC_SVF_LINES);
  if (state.columns.empty()) {
    list.InsertColumn(0, strTitle, LVCFMT_LEFT, 1500);
  } else {
    state.columns[0] = strTitle;
    ControlChanged(IDC_SVF_LINES);
  }
  // Rows are drawn here with tabs expanded, while RefreshRow and AddRow insert their text as
  // stored.
  for (int i = 0; i < nLines; ++i) list.InsertItem(i, ExpandTabs(m_astrLines[i]), MarkImage(m_anMarks[i]));
}

void CDlgViewSvfFile::RefreshRow(int nIndex) {
  // An index outside the valid rows is ignored. The row is replaced by deleting it and inserting
  // it again, and if the list is shorter than nIndex, the new row goes at its end.
  if (nIndex < 0 || nIndex >= ValidLines()) return;
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  if (nIndex < list.GetItemCount()) list.DeleteItem(nIndex);
  list.InsertItem(std::min(nIndex, list.GetItemCount()), m_astrLines[nIndex], MarkImage(m_anMarks[nIndex]));
  ShowRow(nIndex);
  m_bLinesEdited = 0;
}

void CDlgViewSvfFile::AddRow(int nIndex) {
  // Unlike RefreshRow, nothing is deleted here, so the rows below move down by one. Clearing
  // m_bLinesEdited ends the chance to undo, as a redraw does.
  if (nIndex < 0 || nIndex >= ValidLines()) return;
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  list.InsertItem(std::min(nIndex, list.GetItemCount()), m_astrLines[nIndex], MarkImage(m_anMarks[nIndex]));
  ShowRow(nIndex);
  m_bLinesEdited = 0;
}

void CDlgViewSvfFile::ShowRow(int nIndex) {
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  const int nRows = list.GetItemCount();
  // Clamping lets a caller pass an index past the end, which scrolls to the last row; an empty
  // list is left alone.
  if (nRows > 0) list.EnsureVisible(std::clamp(nIndex, 0, nRows - 1), 0);
}

void CDlgViewSvfFile::DisableUndoDelete() { GetDlgItem(IDC_UNDO_DELETE)->EnableWindow(0); }

void CDlgViewSvfFile::HoldLineEdits(int bHold) {
  m_bLineEditsHeld = bHold;
  // The buttons are touched only while the window is open; a window opened later takes the held
  // state in OnInitDialog.
  if (IsOpen()) EnableLineEdits();
}

void CDlgViewSvfFile::EnableLineEdits() {
  GetDlgItem(IDC_DELETE_LINES)->EnableWindow(!m_bLineEditsHeld);
  GetDlgItem(IDC_RENUMBER_STEPS)->EnableWindow(!m_bLineEditsHeld);
  // A run that redrew a row has ended the undo, as any mark change does.
  GetDlgItem(IDC_UNDO_DELETE)->EnableWindow(!m_bLineEditsHeld && m_bLinesEdited);
}

void CDlgViewSvfFile::SetDocLinesInStep() {
  // Each row is linked to the document line of the same index, 0 to m_nLines - 1; a negative
  // m_nLines leaves no links.
  m_anDocLines.resize(static_cast<size_t>(std::max(m_nLines, 0)));
  for (size_t i = 0; i < m_anDocLines.size(); ++i) m_anDocLines[i] = static_cast<int>(i);
}

int CDlgViewSvfFile::DocLineOf(int nRow) const {
  // A negative row has no document line and gives -1.
  if (nRow < 0) return -1;
  // Copies the document filled without row links show its lines one for one.
  return nRow < static_cast<int>(m_anDocLines.size()) ? m_anDocLines[static_cast<size_t>(nRow)] : nRow;
}

void CDlgViewSvfFile::LinesTaken(const std::vector<int>& anNewIndex) {
  // anNewIndex gives, for each old document line, its new index. Undo links are remapped through
  // it, and any link outside the map becomes -1; for example, link 5 with the map {0,-1,1,2,3,4}
  // becomes 4.
  for (int& nLine : m_anUndoDocLines)
    nLine = nLine >= 0 && nLine < static_cast<int>(anNewIndex.size()) ? anNewIndex[static_cast<size_t>(nLine)] : -1;
  SetDocLinesInStep();
}

void CDlgViewSvfFile::ShowMarks() {
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  // Only rows that are both valid and present in the list are looked at, and an image is set only
  // where it differs.
  const int nRows = std::min(ValidLines(), list.GetItemCount());
  const ControlState& state = Control(IDC_SVF_LINES);
  for (int i = 0; i < nRows; ++i) {
    const int nImage = MarkImage(m_anMarks[i]);
    if (state.items[static_cast<size_t>(i)].image != nImage) list.SetItemImage(i, nImage);
  }
}

void CDlgViewSvfFile::OnDeleteLines() {
  // Held edits make the handler do nothing even when a click reaches it.
  if (m_bLineEditsHeld) return;
  const int nLines = ValidLines();
  CListCtrl list = GetListCtrl(IDC_SVF_LINES);
  std::vector<int> anRows;
  // The selected rows are gathered in ascending order, which the searches below rely on.
  for (int i = 0; i < std::min(nLines, list.GetItemCount()); ++i) {
    if (!list.GetItemState(i, LVIS_SELECTED)) continue;
    // The player and the recorder need the end marker as the last line: a
    // script without it has no place to insert before and no end to play to.
    if (i == nLines - 1 && m_astrLines[i].find(kEndOfScript) != std::string::npos) continue;
    anRows.push_back(i);
  }
  // A deletion still waiting for the document stays pending when this one
  // deletes nothing.
  if (anRows.empty()) return;
  // The owner's check is given document lines, not rows, and rows without one are left out. Any
  // non-empty answer is shown and cancels the deletion before anything has changed.
  if (m_fnCheckDeletion) {
    std::vector<int> anDocLines;
    for (const int nRow : anRows)
      if (DocLineOf(nRow) >= 0) anDocLines.push_back(DocLineOf(nRow));
    const std::string strRefusal = m_fnCheckDeletion(anDocLines);
    if (!strRefusal.empty()) {
      AfxMessageBox(strRefusal, MB_ICONINFORMATION);
      return;
    }
  }

  // The copies are trimmed to the valid rows, and every row's document line is fixed before the
  // snapshot, so undo restores the links even for rows that had none stored.
  m_astrLines.resize(static_cast<size_t>(nLines));
  m_anMarks.resize(static_cast<size_t>(nLines));
  std::vector<int> anDocLines(static_cast<size_t>(nLines));
  for (int i = 0; i < nLines; ++i) anDocLines[static_cast<size_t>(i)] = DocLineOf(i);
  m_anDocLines = std::move(anDocLines);
  m_astrUndoLines = m_astrLines;
  m_anUndoMarks = m_anMarks;
  m_anUndoDocLines = m_anDocLines;
  // Each deletion overwrites this snapshot, so only the latest deletion can be undone.
  m_nUndoLines = nLines;
  // How many of the deleted rows lie above a row (anRows ascends).
  const auto rowsAbove = [&anRows](int nRow) {
    // For example, with rows {2,5,7} deleted, row 6 has 2 deleted rows above it, and row 5 counts
    // 1, not counting itself.
    return static_cast<int>(std::lower_bound(anRows.begin(), anRows.end(), nRow) - anRows.begin());
  };
  // A breakpoint action still waiting for the tick names a row by its index.
  if (m_bActionRequest && m_nAction != kRemoveAllBreakpoints) {
    // For example, after deleting {2,5,7}, a menu row of 5 drops the action, while a menu row of 6
    // becomes 4.
    if (std::binary_search(anRows.begin(), anRows.end(), m_nMenuLine)) m_bActionRequest = 0;
    else m_nMenuLine -= rowsAbove(m_nMenuLine);
  }
  // The rows that stay are kept in one pass: a block of thousands of rows
  // taken out one by one would move the rows below it once for each.
  EraseAt(m_astrLines, anRows);
  EraseAt(m_anMarks, anRows);
  EraseAt(m_anDocLines, anRows);
  // The list loses the same rows as the copies, so rows and copies stay index for index.
  m_nLines -= static_cast<int>(anRows.size());
  list.DeleteItems(anRows);
  // A deleted current line passes on to the nearest line below it that stays.
  m_nCurrent -= rowsAbove(m_nCurrent);
  GetDlgItem(IDC_UNDO_DELETE)->EnableWindow(1);
  m_bLinesEdited = 1;
  // Only the copies and the list have changed here; the pending flag asks the document to take the
  // deletion.
  m_bDeletePending = 1;
}

void CDlgViewSvfFile::OnUndoDelete() {
  if (m_bLineEditsHeld) return;
  // Copies emptied with the script belong to no script shown now.
  if (m_nUndoLines <= 0) {
    // Greying the button stops further clicks on an undo that has nothing to restore.
    DisableUndoDelete();
    return;
  }
  // The whole list is redrawn from the snapshot, which is kept, so the button stays live;
  // m_bUndoPending asks the document to follow.
  m_astrLines = m_astrUndoLines;
  m_anMarks = m_anUndoMarks;
  m_anDocLines = m_anUndoDocLines;
  m_nLines = m_nUndoLines;
  FillList();
  m_bUndoPending = 1;
}

void CDlgViewSvfFile::OnRenumberSteps() {
  if (m_bLineEditsHeld) return;
  // The renumbering is left to the document. Clearing m_bLinesEdited ends the undo, and UpdateData
  // runs the exchange together with the request.
  m_bRenumberRequest = 1;
  m_bLinesEdited = 0;
  UpdateData(1);
}

void CDlgViewSvfFile::OnRemoveAllBreakpoints() { RequestAction(kRemoveAllBreakpoints); }

void CDlgViewSvfFile::OnBreakOnError() {
  // The state is toggled by hand and written back to the box, so m_bBreakOnErrorBox follows the
  // box between exchanges.
  m_bBreakOnErrorBox = !m_bBreakOnErrorBox;
  CheckDlgButton(IDC_BREAK_ON_ERROR, m_bBreakOnErrorBox);
}

void CDlgViewSvfFile::RequestAction(int nAction) {
  // Every action apart from removing all breakpoints names its row through m_nMenuLine, as
  // OnDeleteLines treats it, so that row must be set first.
  m_nAction = nAction;
  m_bActionRequest = 1;
  m_bLinesEdited = 0;
  UpdateData(1);
}

std::vector<PopupMenuItem> CDlgViewSvfFile::ContextMenu(unsigned nMark) {
  // Items are enabled by the row's mark. A row with no breakpoint can only gain one; an enabled
  // breakpoint can be removed or disabled, and a disabled one can be removed or enabled. Make
  // Current Line is offered on every row.
  const bool bBreak = nMark == kMarkBreakpoint || nMark == kMarkCurrentBreakpoint;
  const bool bDisabled = nMark == kMarkBreakDisabled || nMark == kMarkCurrentBreakDisabled;
  return {
      {ID_INSERT_BREAKPOINT, "Insert Breakpoint", !bBreak && !bDisabled},
      {ID_REMOVE_BREAKPOINT, "Remove Breakpoint", bBreak || bDisabled},
      {ID_ENABLE_BREAKPOINT, "Enable Breakpoint", bDisabled},
      {ID_DISABLE_BREAKPOINT, "Disable Breakpoint", bBreak},
      {0, "", true},
      {ID_MAKE_CURRENT_LINE, "Make Current Line", true},
  };
}

void CDlgViewSvfFile::OnLinesRightClick() {
  const int nRow = Control(IDC_SVF_LINES).clickedRow;
  // A click outside the valid rows, including on no row (-1), opens no menu.
  if (nRow < 0 || nRow >= ValidLines()) return;
  // The row is stored before the menu opens, so the chosen handler acts on the row that was
  // clicked.
  m_nMenuLine = nRow;
  const std::vector<PopupMenuItem> items = ContextMenu(m_anMarks[nRow]);
  const unsigned nChosen = TrackPopupMenu(items);
  // A disabled item cannot be chosen; a backend that answers one anyway is ignored.
  const auto it = std::find_if(items.begin(), items.end(),
                               [nChosen](const PopupMenuItem& item) { return item.id == nChosen; });
  // 0 means no item was chosen; an id outside the menu is also ignored.
  if (nChosen == 0 || it == items.end() || !it->enabled) return;
  switch (nChosen) {
    case ID_INSERT_BREAKPOINT: OnInsertBreakpoint(); break;
    case ID_REMOVE_BREAKPOINT: OnRemoveBreakpoint(); break;
    case ID_ENABLE_BREAKPOINT: OnEnableBreakpoint(); break;
    case ID_DISABLE_BREAKPOINT: OnDisableBreakpoint(); break;
    case ID_MAKE_CURRENT_LINE: OnMakeCurrentLine(); break;
    default: break;
  }
}

}  // namespace tavrin
