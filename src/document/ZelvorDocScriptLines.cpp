// The small operations on the script's lines that the recorder, the authoring
// commands, the player and the script viewer share: step markers, inserting at
// the current line, the current-line search and the line marks.
#include <algorithm>
#include <climits>

#include "document/ZelvorDoc.h"
#include "platform/Text.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"

namespace tavrin {

int CZelvorDoc::ScriptLineCount() const {
  const size_t nHeld = std::min(m_astrScript.size(), m_anLineMark.size());
  return std::clamp(m_nScriptLines, 0, static_cast<int>(std::min<size_t>(nHeld, INT_MAX)));
}

void CZelvorDoc::AppendScriptLine(std::string strLine, unsigned nMark) {
  const int nLines = ScriptLineCount();
  m_astrScript.resize(nLines);
  m_anLineMark.resize(nLines);
  m_astrScript.push_back(std::move(strLine));
  m_anLineMark.push_back(nMark);
  m_nScriptLines = nLines + 1;
}

std::string CZelvorDoc::MakeStepLine() {
  const std::string strLine = std::string(kStepMarker) + " " + std::to_string(m_nNextStep) + ":";
  // The inserting command renumbers the steps at once, so the number only has
  // to stay valid.
  if (m_nNextStep < INT_MAX) ++m_nNextStep;
  return strLine;
}

void CZelvorDoc::InsertScriptLine(const std::string& strLine) {
  TakeSvfViewerEdits();
  const int nLines = ScriptLineCount();
  const int nAt = std::clamp(m_nCurrentLine, 0, nLines);
  m_astrScript.resize(nLines);
  m_anLineMark.resize(nLines);
  m_astrScript.insert(m_astrScript.begin() + nAt, strLine);
  m_anLineMark.insert(m_anLineMark.begin() + nAt, kMarkNewLine);
  m_nScriptLines = nLines + 1;
  // A loop the stopped run is in, and its redo line, keep naming their lines.
  std::vector<int> anNewIndex(static_cast<size_t>(nLines));
  for (int k = 0; k < nLines; ++k) anNewIndex[static_cast<size_t>(k)] = k < nAt ? k : k + 1;
  MoveScriptLineIndices(anNewIndex, nLines);
  m_nCurrentLine = nAt + 1;
  m_bScriptModified = 1;
}

void CZelvorDoc::MarkFirstStepCurrent() {
  TakeSvfViewerEdits();
  m_nDeletionCurrentLine = -1;
  ClearCurrentMarks();
  const int nLines = ScriptLineCount();
  for (int i = 0; i < nLines; ++i) {
    std::string strRest = TrimLeft(m_astrScript[i]);
    const std::string strWord = NextScriptWord(strRest);
    if (strWord != kStepMarker && strWord != kLoopStart) continue;
    // A breakpoint on that line stays, as it does when the viewer moves the
    // current line.
    m_anLineMark[i] = WithCurrentMark(m_anLineMark[i]);
    break;
  }
  ShowMarksInViewer();
}

int CZelvorDoc::LoopCountOf(std::string strRest) {
  const std::string strWord = NextScriptWord(strRest);
  if (strWord.find("TO_ESC") != std::string::npos) return -1;
  size_t nDigits = 0;
  while (nDigits < strWord.size() && strWord[nDigits] >= '0' && strWord[nDigits] <= '9') ++nDigits;
  return nDigits == 0 ? 0 : ParseLeadingInt(strWord.substr(0, nDigits));
}

int CZelvorDoc::FindFirstStepLine() const {
  const int nLines = ScriptLineCount();
  for (int i = 0; i < nLines; ++i) {
    const std::string& strLine = m_astrScript[i];
    if (IsStepMarkerLine(strLine) || strLine.find(kLoopStart) != std::string::npos) return i;
  }
  return 0;
}

namespace {

void CopyMarksToViewer(CDlgViewSvfFile& viewer, const std::vector<unsigned>& anMarks, int nLines) {
  viewer.m_anMarks.assign(anMarks.begin(), anMarks.begin() + nLines);
  viewer.m_nLines = nLines;
}

}  // namespace

void CZelvorDoc::ShowMarksInViewer() {
  if (!m_pSvfViewer || !m_pSvfViewer->IsOpen()) return;
  CDlgViewSvfFile& viewer = *m_pSvfViewer;
  CopyMarksToViewer(viewer, m_anLineMark, ScriptLineCount());
  viewer.m_nCurrent = m_nCurrentLine;
  viewer.ShowMarks();
}

void CZelvorDoc::ClearLineMark(unsigned nMark) {
  TakeSvfViewerEdits();
  const int nLines = ScriptLineCount();
  const bool bViewer = m_pSvfViewer && m_pSvfViewer->IsOpen();
  for (int i = 0; i < nLines; ++i) {
    if (m_anLineMark[i] != nMark) continue;
    m_anLineMark[i] = kMarkPlain;
    if (!bViewer) continue;
    CopyMarksToViewer(*m_pSvfViewer, m_anLineMark, nLines);
    m_pSvfViewer->RefreshRow(i);
  }
}

void CZelvorDoc::ClearCurrentMarks() {
  ClearLineMark(kMarkCurrent);
  const int nLines = ScriptLineCount();
  for (int i = 0; i < nLines; ++i) m_anLineMark[i] = WithoutCurrentMark(m_anLineMark[i]);
}

void CZelvorDoc::ClearLineMarkIf(int nIndex, unsigned nMark) {
  TakeSvfViewerEdits();
  if (nIndex < 0 || nIndex >= ScriptLineCount()) return;
  if (m_anLineMark[nIndex] == nMark) m_anLineMark[nIndex] = kMarkPlain;
  ShowMarkInViewer(nIndex);
}

void CZelvorDoc::SetLineMark(int nIndex, unsigned nMark) {
  TakeSvfViewerEdits();
  if (nIndex < 0 || nIndex >= ScriptLineCount()) return;
  m_anLineMark[nIndex] = nMark;
  ShowMarkInViewer(nIndex);
}

void CZelvorDoc::ShowMarkInViewer(int nIndex) {
  if (!m_pSvfViewer || !m_pSvfViewer->IsOpen()) return;
  const int nLines = ScriptLineCount();
  CopyMarksToViewer(*m_pSvfViewer, m_anLineMark, nLines);
  m_pSvfViewer->RefreshRow(nIndex);
  // A few rows below stay in sight, so that the player's next lines show.
  m_pSvfViewer->ShowRow(std::min(nIndex + 3, nLines - 1));
}

void CZelvorDoc::CopyScriptToViewer() {
  const int nLines = ScriptLineCount();
  CDlgViewSvfFile& viewer = *m_pSvfViewer;
  viewer.m_astrLines.assign(m_astrScript.begin(), m_astrScript.begin() + nLines);
  CopyMarksToViewer(viewer, m_anLineMark, nLines);
  viewer.SetDocLinesInStep();
  viewer.m_strFile = m_strScriptPath;
  viewer.m_nCurrent = m_nCurrentLine;
}

void CZelvorDoc::FillSvfViewer() {
  if (!m_pSvfViewer || !m_pSvfViewer->IsOpen()) return;
  CDlgViewSvfFile& viewer = *m_pSvfViewer;
  // Whatever the copies held is replaced, a request on them with it.
  viewer.m_bDeletePending = viewer.m_bUndoPending = 0;
  CopyScriptToViewer();
  viewer.UpdateData(0);
  viewer.FillList();
  // The undo copies hold the lines before the last deletion; undoing over a
  // script changed since would throw the change away.
  viewer.m_bLinesEdited = 0;
  viewer.DisableUndoDelete();
  m_nDeletionCurrentLine = -1;
}

void CZelvorDoc::RefreshSvfViewer() {
  if (!m_pSvfViewer || !m_pSvfViewer->IsOpen()) return;
  TakeSvfViewerEdits();
  FillSvfViewer();
  m_pSvfViewer->ShowRow(m_nCurrentLine);
}

}  // namespace tavrin
