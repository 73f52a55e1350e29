// The script and log viewer windows as the document sees them: showing them,
// and the breakpoint actions the script viewer asks for through the tick.
#include <algorithm>

#include "document/ZelvorDoc.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"

namespace tavrin {

void CZelvorDoc::OnViewSvfFile() {
  if (!m_pSvfViewer || m_pSvfViewer->IsOpen()) return;
  CDlgViewSvfFile& viewer = *m_pSvfViewer;
  viewer.Create(nullptr);
  const int nLines = ScriptLineCount();
  viewer.m_astrLines.assign(m_astrScript.begin(), m_astrScript.begin() + nLines);
  viewer.m_anMarks.assign(m_anLineMark.begin(), m_anLineMark.begin() + nLines);
  viewer.m_nLines = nLines;
  viewer.m_strFile = m_strScriptPath;
  viewer.m_nCurrent = m_nCurrentLine;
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
      for (int i = 0; i < nLines; ++i) {
        if (m_anLineMark[i] == kMarkCurrentBreakpoint) m_anLineMark[i] = kMarkBreakpoint;
        else if (m_anLineMark[i] == kMarkCurrentBreakDisabled) m_anLineMark[i] = kMarkBreakDisabled;
      }
      ClearLineMark(kMarkCurrent);
      unsigned& nMark = m_anLineMark[nLine];
      if (nMark == kMarkPlain || nMark == kMarkNewLine) nMark = kMarkCurrent;
      else if (nMark == kMarkBreakpoint) nMark = kMarkCurrentBreakpoint;
      else if (nMark == kMarkBreakDisabled) nMark = kMarkCurrentBreakDisabled;
      m_nCurrentLine = nLine;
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

void CZelvorDoc::TakeSvfViewerLines() {
  if (!m_pSvfViewer) return;
  const CDlgViewSvfFile& viewer = *m_pSvfViewer;
  const int nLines =
      std::clamp(viewer.m_nLines, 0, static_cast<int>(std::min(viewer.m_astrLines.size(), viewer.m_anMarks.size())));
  m_astrScript.assign(viewer.m_astrLines.begin(), viewer.m_astrLines.begin() + nLines);
  m_anLineMark.assign(viewer.m_anMarks.begin(), viewer.m_anMarks.begin() + nLines);
  m_nScriptLines = nLines;
}

int CZelvorDoc::TakeSvfViewerDeletion() {
  if (!m_pSvfViewer || !m_pSvfViewer->IsOpen() || !m_pSvfViewer->m_bDeletePending) return 0;
  TakeSvfViewerLines();
  m_nCurrentLine = m_pSvfViewer->m_nCurrent;
  m_bScriptModified = 1;
  m_pSvfViewer->m_bDeletePending = 0;
  return 1;
}

int CZelvorDoc::TakeSvfViewerUndo() {
  if (!m_pSvfViewer || !m_pSvfViewer->IsOpen() || !m_pSvfViewer->m_bUndoPending) return 0;
  TakeSvfViewerLines();
  m_pSvfViewer->m_bUndoPending = 0;
  m_pSvfViewer->DisableUndoDelete();
  return 1;
}

}  // namespace tavrin
