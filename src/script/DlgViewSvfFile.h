#pragma once
// The modeless script viewer. The document builds it with itself and keeps it for
// its whole life; the window is created, without a parent, only when the user
// shows the script. The viewer works on copies of the script lines.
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
  };

  CDlgViewSvfFile();
  const DialogLayout& GetLayout() const override;

  // The list follows the copies: all rows, one row, or only the scrolling. An
  // index at or past the last row shows the last row.
  void FillList();
  void RefreshRow(int nIndex);
  void ShowRow(int nIndex);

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
  int m_bBreakOnErrorBox = 0;
};

}  // namespace tavrin
