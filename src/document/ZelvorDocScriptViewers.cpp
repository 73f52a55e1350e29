// The script and log viewer windows as the document sees them: showing them,
// and the breakpoint actions the script viewer asks for through the tick.
#include <algorithm>

#include "document/ZelvorDoc.h"
#include "platform/Text.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"

namespace tavrin {

void CZelvorDoc::OnViewSvfFile() {
  if (!m_pSvfViewer || m_pSvfViewer->IsOpen()) return;
  CDlgViewSvfFile& viewer = *m_pSvfViewer;
  viewer.Create(nullptr);
  CopyScriptToViewer();
  // Every tick copies the box into the document, so it must open on the
  // document's setting, not on whatever the window last showed.
  viewer.m_bBreakOnErrorBox = m_bBreakOnError;
  viewer.UpdateData(0);
  viewer.InitList();
  viewer.ShowWindow(SW_SHOW);
}

void CZelvorDoc::OnViewLogFile() {
  if (!m_pLogViewer || m_pLogViewer->IsOpen()) return;
  CDlgViewLogFile& viewer = *m_pLogViewer;
  viewer.Create(nullptr);
  const int nLines = std::clamp(m_nLogLines, 0, static_cast<int>(m_astrLog.size()));
  viewer.m_astrLines.assign(m_astrLog.begin(), m_astrLog.begin() + nLines);
  viewer.m_nLines = nLines;
  viewer.m_strFile = m_strLogPath;
  viewer.UpdateData(0);
  viewer.InitList();
  viewer.ShowWindow(SW_SHOW);
}

namespace {

unsigned WithoutBreakpoint(unsigned nMark) {
  switch (nMark) {
    case kMarkBreakpoint:
    case kMarkBreakDisabled: return kMarkPlain;
    case kMarkCurrentBreakpoint:
    case kMarkCurrentBreakDisabled: return kMarkCurrent;
    default: return nMark;
  }
}

}  // namespace

void CZelvorDoc::ApplySvfViewerAction(int nAction, int nLine) {
  TakeSvfViewerEdits();
  const int nLines = ScriptLineCount();
  const bool bOneLine = nAction <= CDlgViewSvfFile::kDisableBreakpoint;
  if (nAction < 0 || nAction > CDlgViewSvfFile::kMakeCurrentLine) return;
  if (nAction != CDlgViewSvfFile::kRemoveAllBreakpoints && (nLine < 0 || nLine >= nLines)) return;

  switch (nAction) {
    case CDlgViewSvfFile::kInsertBreakpoint: {
      unsigned& nMark = m_anLineMark[nLine];
      nMark = nMark == kMarkCurrent ? kMarkCurrentBreakpoint : kMarkBreakpoint;
      break;
    }
    case CDlgViewSvfFile::kRemoveBreakpoint: m_anLineMark[nLine] = WithoutBreakpoint(m_anLineMark[nLine]); break;
    case CDlgViewSvfFile::kEnableBreakpoint: {
      unsigned& nMark = m_anLineMark[nLine];
      if (nMark == kMarkBreakDisabled) nMark = kMarkBreakpoint;
      else if (nMark == kMarkCurrentBreakDisabled) nMark = kMarkCurrentBreakpoint;
      break;
    }
    case CDlgViewSvfFile::kDisableBreakpoint: {
      unsigned& nMark = m_anLineMark[nLine];
      if (nMark == kMarkBreakpoint) nMark = kMarkBreakDisabled;
      else if (nMark == kMarkCurrentBreakpoint) nMark = kMarkCurrentBreakDisabled;
      break;
    }
    case CDlgViewSvfFile::kRemoveAllBreakpoints:
      for (int i = 0; i < nLines; ++i) m_anLineMark[i] = WithoutBreakpoint(m_anLineMark[i]);
      break;
    case CDlgViewSvfFile::kMakeCurrentLine: {
      // The old current line keeps its own breakpoint.
      ClearCurrentMarks();
      m_anLineMark[nLine] = WithCurrentMark(m_anLineMark[nLine]);
      m_nCurrentLine = nLine;
      m_nDeletionCurrentLine = -1;
      OpenLoopsEnclosing(nLine);
      m_bLogCompleteDue = 1;
      break;
    }
    default: break;
  }

  if (!m_pSvfViewer || !m_pSvfViewer->IsOpen()) return;
  CDlgViewSvfFile& viewer = *m_pSvfViewer;
  viewer.m_anMarks.assign(m_anLineMark.begin(), m_anLineMark.begin() + nLines);
  viewer.m_nLines = nLines;
  viewer.UpdateData(0);
  if (bOneLine) {
    viewer.RefreshRow(nLine);
  } else {
    viewer.FillList();
    viewer.ShowRow(m_nCurrentLine);
  }
}

// The viewer's rows become the script. A row that shows a line of the
// document's keeps that line's text and mark, which a run or a command may
// have changed since the copy was made; a row Undo Delete brought back takes
// its own, without the current mark, which has moved on, unless the current
// line is still where the deletion put it: then the line current before the
// deletion is current again. The lines no row shows are the deleted ones.
int CZelvorDoc::TakeSvfViewerEdits() {
  if (!m_pSvfViewer || !m_pSvfViewer->IsOpen()) return 0;
  CDlgViewSvfFile& viewer = *m_pSvfViewer;
  if (!viewer.m_bDeletePending && !viewer.m_bUndoPending) return 0;
  if (viewer.m_bUndoPending) viewer.DisableUndoDelete();
  viewer.m_bDeletePending = viewer.m_bUndoPending = 0;
  const int nOld = ScriptLineCount();
  const int nRows =
      std::clamp(viewer.m_nLines, 0, static_cast<int>(std::min(viewer.m_astrLines.size(), viewer.m_anMarks.size())));
  std::vector<int> anNewIndex(static_cast<size_t>(nOld), -1);
  int nPrevious = -1;
  bool bChanged = false;
  for (int i = 0; i < nRows; ++i) {
    const int nLine = viewer.DocLineOf(i);
    if (nLine < 0) {
      bChanged = true;
      continue;
    }
    // Rows that do not show the document's lines in order cannot come from a
    // deletion or an undo: the viewer shows the document's script again.
    if (nLine <= nPrevious || nLine >= nOld) {
      FillSvfViewer();
      return 0;
    }
    anNewIndex[static_cast<size_t>(nLine)] = i;
    nPrevious = nLine;
  }
  const int nOldCurrent = m_nCurrentLine;
  const bool bCurrentWhereDeletionPutIt = m_nDeletionCurrentLine >= 0 && m_nDeletionCurrentLine == nOldCurrent;
  int nRestoredCurrent = -1;
  std::vector<std::string> astrLines(static_cast<size_t>(nRows));
  std::vector<unsigned> anMarks(static_cast<size_t>(nRows));
  for (int i = 0; i < nRows; ++i) {
    const int nLine = viewer.DocLineOf(i);
    const size_t row = static_cast<size_t>(i);
    if (nLine >= 0) {
      astrLines[row] = std::move(m_astrScript[static_cast<size_t>(nLine)]);
      anMarks[row] = m_anLineMark[static_cast<size_t>(nLine)];
      continue;
    }
    astrLines[row] = viewer.m_astrLines[row];
    anMarks[row] = viewer.m_anMarks[row];
    if (bCurrentWhereDeletionPutIt && nRestoredCurrent < 0 && HasCurrentMark(anMarks[row])) nRestoredCurrent = i;
    else anMarks[row] = WithoutCurrentMark(anMarks[row]);
  }
  if (std::count(anNewIndex.begin(), anNewIndex.end(), -1) > 0) bChanged = true;
  m_astrScript = std::move(astrLines);
  m_anLineMark = std::move(anMarks);
  m_nScriptLines = nRows;
  MoveScriptLineIndices(anNewIndex, nOld);
  if (nRestoredCurrent >= 0) {
    if (m_nCurrentLine < nRows) m_anLineMark[m_nCurrentLine] = WithoutCurrentMark(m_anLineMark[m_nCurrentLine]);
    m_nCurrentLine = nRestoredCurrent;
    m_nDeletionCurrentLine = -1;
  } else if (nOldCurrent >= 0 && nOldCurrent < nOld && anNewIndex[static_cast<size_t>(nOldCurrent)] < 0) {
    // One row shows the current mark: the line that took the current line over.
    if (m_nCurrentLine < nRows) m_anLineMark[m_nCurrentLine] = WithCurrentMark(m_anLineMark[m_nCurrentLine]);
    m_nDeletionCurrentLine = m_nCurrentLine;
  }
  if (bChanged) m_bScriptModified = 1;
  viewer.LinesTaken(anNewIndex);
  ShowMarksInViewer();
  return 1;
}

void CZelvorDoc::MoveScriptLineIndices(const std::vector<int>& anNewIndex, int nOldLines) {
  const int nNew = ScriptLineCount();
  // A line that is gone leaves its index on the nearest line below that stays:
  // a step recorded at a deleted current line then goes in before the next
  // step's lines, not inside the step above. With no line below, the index
  // is the end of the script.
  auto moved = [&](int k) {
    if (k < 0) return k;
    if (k >= nOldLines) return k - nOldLines + nNew;
    for (int j = k; j < nOldLines; ++j)
      if (anNewIndex[static_cast<size_t>(j)] >= 0) return anNewIndex[static_cast<size_t>(j)];
    return nNew;
  };
  m_nCurrentLine = moved(m_nCurrentLine);
  m_nDeletionCurrentLine = moved(m_nDeletionCurrentLine);
  const int nOpen = std::min(m_nActiveLoop + 1, static_cast<int>(m_anLoopLine.size()));
  for (int i = 0; i < nOpen; ++i) m_anLoopLine[static_cast<size_t>(i)] = moved(m_anLoopLine[static_cast<size_t>(i)]);
  // The redo line is the one before the prompt's step marker: it follows that marker.
  if (m_nRedoLine >= 0) {
    const int nMarker = m_nRedoLine + 1;
    if (nMarker < nOldLines && anNewIndex[static_cast<size_t>(nMarker)] < 0) {
      m_nRedoLine = -1;
      m_bRedoArmed = 0;
    } else {
      m_nRedoLine = moved(nMarker) - 1;
    }
  }
}

namespace {

// The "!END_LOOP" that closes the loop opened on nLoopLine, or -1.
int LoopEndLine(const std::vector<std::string>& astrScript, int nLines, int nLoopLine) {
  int nDepth = 0;
  for (int i = nLoopLine + 1; i < nLines; ++i) {
    if (IsLoopStartLine(astrScript[static_cast<size_t>(i)])) {
      ++nDepth;
    } else if (IsLoopEndLine(astrScript[static_cast<size_t>(i)])) {
      if (nDepth == 0) return i;
      --nDepth;
    }
  }
  return -1;
}

}  // namespace

void CZelvorDoc::OpenLoopsEnclosing(int nLine) {
  const int nLines = ScriptLineCount();
  const int nOpen = std::min({m_nActiveLoop + 1, static_cast<int>(m_anLoopLine.size()),
                              static_cast<int>(m_adwLoopCount.size()), static_cast<int>(m_anLoopRemaining.size())});
  std::vector<int> anLine;
  std::vector<int> anCount;
  std::vector<int> anRemaining;
  for (int i = 0; i < std::min(nLine, nLines); ++i) {
    const std::string& strLine = m_astrScript[static_cast<size_t>(i)];
    if (!IsLoopStartLine(strLine) || LoopEndLine(m_astrScript, nLines, i) < nLine) continue;
    anLine.push_back(i);
    int nWas = -1;
    for (int j = 0; j < nOpen; ++j)
      if (m_anLoopLine[static_cast<size_t>(j)] == i) nWas = j;
    if (nWas >= 0) {
      anCount.push_back(m_adwLoopCount[static_cast<size_t>(nWas)]);
      anRemaining.push_back(m_anLoopRemaining[static_cast<size_t>(nWas)]);
    } else {
      // Its "!LOOP" was not played: the rest of its body plays once and its
      // own "!END_LOOP" ends it, as after Esc.
      std::string strRest = TrimLeft(strLine);
      NextScriptWord(strRest);
      anCount.push_back(LoopCountOf(strRest));
      anRemaining.push_back(0);
    }
  }
  m_nActiveLoop = static_cast<int>(anLine.size()) - 1;
  // The tables keep the size the recorder gave them.
  const size_t nSize = std::max(anLine.size(), m_anLoopLine.size());
  anLine.resize(nSize);
  anCount.resize(nSize);
  anRemaining.resize(nSize);
  m_anLoopLine = std::move(anLine);
  m_adwLoopCount = std::move(anCount);
  m_anLoopRemaining = std::move(anRemaining);
}

std::string CZelvorDoc::SvfDeletionRefusal(const std::vector<int>& anLines) const {
  const int nLines = ScriptLineCount();
  std::vector<int> anHeld;
  // A run goes on from its current line (a delayed play between its ticks, or
  // a run stopped inside a loop), and jumps back to and ends at its loops'
  // lines: without them it would play other lines than the viewer shows.
  if (m_bScriptPlaying || m_nActiveLoop >= 0) anHeld.push_back(m_nCurrentLine);
  const int nOpen = std::min(m_nActiveLoop + 1, static_cast<int>(m_anLoopLine.size()));
  for (int i = 0; i < nOpen; ++i) {
    const int nLoopLine = m_anLoopLine[static_cast<size_t>(i)];
    anHeld.push_back(nLoopLine);
    anHeld.push_back(LoopEndLine(m_astrScript, nLines, nLoopLine));
  }
  for (const int nLine : anLines) {
    if (std::find(anHeld.begin(), anHeld.end(), nLine) == anHeld.end()) continue;
    return "The run in progress still needs the selected lines: they hold its current line or the !LOOP or "
           "!END_LOOP line of a loop it is in.\nRewind the script to delete them.";
  }
  return {};
}

}  // namespace tavrin
