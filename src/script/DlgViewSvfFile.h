#pragma once
// The modeless script viewer. The document builds it with itself and keeps it for
// its whole life; the window is created, without a parent, only when the user
// shows the script. The viewer works on copies of the script lines: its buttons
// and its context menu only raise requests, which the view's tick carries to the
// document.
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgViewSvfFile : public CDialog {
 public:
  enum { IDD = 264 };
  enum ControlId {
    IDC_DELETE_LINES = 1799,
    IDC_SVF_LINES = 1800,
    IDC_RENUMBER_STEPS = 1801,
    IDC_UNDO_DELETE = 1802,
    IDC_SVF_FILE = 1811,
    IDC_REMOVE_BREAKPOINTS = 1843,
    IDC_BREAK_ON_ERROR = 1855,
    // The legend's pictures take their bitmaps' numbers.
    IDC_LEGEND_NEW_LINE = 269,
    IDC_LEGEND_CURRENT = 270,
    IDC_LEGEND_BREAKPOINT = 271,
    IDC_LEGEND_BREAK_DISABLED = 273,
  };
  // The context menu's commands.
  enum MenuCommand : unsigned {
    ID_INSERT_BREAKPOINT = 32958,
    ID_REMOVE_BREAKPOINT = 32959,
    ID_ENABLE_BREAKPOINT = 32960,
    ID_DISABLE_BREAKPOINT = 32961,
    ID_MAKE_CURRENT_LINE = 32976,
  };
  // What m_nAction asks of the document.
  enum Action : int {
    kInsertBreakpoint = 0,
    kRemoveBreakpoint = 1,
    kEnableBreakpoint = 2,
    kDisableBreakpoint = 3,
    kRemoveAllBreakpoints = 4,
    kMakeCurrentLine = 5,
  };
  static constexpr int kMarkImageSize = 13;

  CDlgViewSvfFile();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Close and Esc destroy the window; the object stays with the document.
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;

  // The list follows the copies. InitList gives the list its mark images and
  // fills it; FillList refills every row (tabs shown as three blanks);
  // RefreshRow and AddRow show one line as stored. An index at or past the last
  // row makes ShowRow show the last row.
  void InitList();
  void FillList();
  void RefreshRow(int nIndex);
  void AddRow(int nIndex);
  void ShowRow(int nIndex);
  void DisableUndoDelete();
  // While a run's call is on the stack the run works on the document's lines:
  // Delete Selected Lines, Undo Delete and Renumber STEPs are greyed and refused,
  // so that no edit is taken over from copies made before the run.
  void HoldLineEdits(int bHold);
  // The document handed its whole script over: each row shows its own line.
  void SetDocLinesInStep();
  // The document took the copies over; anNewIndex gives, for each of its lines
  // before, the index it has now, or -1 for a line that is gone. The undo
  // copies then name the document's lines as they are now.
  void LinesTaken(const std::vector<int>& anNewIndex);
  // The document's line a row of the copies shows, or -1 for one it no longer holds.
  int DocLineOf(int nRow) const;
  // Shows every row with its mark as the copies hold it. Unlike RefreshRow it
  // leaves the undo alone: only the pictures follow the document.
  void ShowMarks();

  // The buttons, the check box and the context menu.
  void OnDeleteLines();
  void OnUndoDelete();
  void OnRenumberSteps();
  void OnRemoveAllBreakpoints();
  void OnBreakOnError();
  void OnLinesRightClick();
  void OnInsertBreakpoint() { RequestAction(kInsertBreakpoint); }
  void OnRemoveBreakpoint() { RequestAction(kRemoveBreakpoint); }
  void OnEnableBreakpoint() { RequestAction(kEnableBreakpoint); }
  void OnDisableBreakpoint() { RequestAction(kDisableBreakpoint); }
  void OnMakeCurrentLine() { RequestAction(kMakeCurrentLine); }

  // The context menu of a line with the mark: only the actions that change it.
  static std::vector<PopupMenuItem> ContextMenu(unsigned nMark);
  // The picture of each line mark, by mark.
  static std::vector<CDrawSurface> MarkImages();

  std::vector<std::string> m_astrLines;
  std::vector<unsigned> m_anMarks;
  std::vector<std::string> m_astrUndoLines;
  std::vector<unsigned> m_anUndoMarks;
  int m_nLines = 0;
  int m_nUndoLines = 0;
  std::string m_strFile;
  int m_bRenumberRequest = 0;
  int m_nMenuLine = 0;
  int m_nAction = 0;
  int m_bActionRequest = 0;
  int m_bLinesEdited = 0;
  int m_bDeletePending = 0;
  int m_bUndoPending = 0;
  int m_nCurrent = 0;
  std::vector<CDrawSurface> m_imgMarks;
  int m_bBreakOnErrorBox = 0;
  int m_bLineEditsHeld = 0;
  // For each row of the copies (and of the undo copies), the document's line
  // it shows as of the last hand-over, or -1 for a line Undo Delete brought
  // back that the document no longer holds. The document takes a deletion or
  // an undo by these and keeps its own lines and marks, which may be newer.
  std::vector<int> m_anDocLines;
  std::vector<int> m_anUndoDocLines;
  // Asked before a deletion with the document's lines it would remove; a
  // message refuses it.
  std::function<std::string(const std::vector<int>&)> m_fnCheckDeletion;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void RequestAction(int nAction);
  void EnableLineEdits();
  // The number of lines the copies really hold.
  int ValidLines() const;
};

}  // namespace tavrin
