// The lines the user writes into a script: comments, user prompts, user
// queries and loops around steps; and the player's Break On Error dialogs.
#include <string>

#include "document/ZelvorDoc.h"
#include "script/DlgAddSvfLoop.h"
#include "script/DlgBreakOnError.h"
#include "script/DlgBreakOnErrorStop.h"
#include "script/DlgSvfAddComment.h"
#include "script/DlgSvfAddPrompt.h"
#include "script/DlgSvfAddQuery.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"

namespace tavrin {

namespace {

// The edit takes several lines, a script line holds one: a line break inside
// the text would end the directive and leave the rest as a bad SVF line.
std::string OneLine(const std::string& strText) {
  std::string strLine;
  for (size_t i = 0; i < strText.size(); ++i) {
    if (strText[i] == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n') continue;
    strLine += strText[i] == '\r' || strText[i] == '\n' ? ' ' : strText[i];
  }
  return strLine;
}

// A prompt or query is a step of its own: its marker, then the directive.
void AddUserStep(CZelvorDoc& doc, CDlgSvfText& dlg, const char* szKeyword) {
  if (dlg.DoModal() != IDOK) return;
  doc.ClearLineMark(kMarkNewLine);
  doc.InsertScriptLine(doc.MakeStepLine());
  doc.InsertScriptLine(std::string(szKeyword) + " \"" + OneLine(dlg.m_strText) + "\";");
  doc.RenumberScriptSteps();
  doc.RefreshSvfViewer();
}

}  // namespace

void CZelvorDoc::AddUserComment() {
  CDlgSvfAddComment dlg;
  if (dlg.DoModal() != IDOK) return;
  ClearLineMark(kMarkNewLine);
  InsertScriptLine("! " + OneLine(dlg.m_strText));
  RefreshSvfViewer();
}

void CZelvorDoc::AddUserPrompt() {
  CDlgSvfAddPrompt dlg;
  AddUserStep(*this, dlg, "!USER_PROMPT");
}

void CZelvorDoc::AddUserQuery() {
  CDlgSvfAddQuery dlg;
  AddUserStep(*this, dlg, "!USER_QUERY");
}

void CZelvorDoc::AddLoop() {
  TakeSvfViewerEdits();
  const int nLines = ScriptLineCount();
  CDlgAddSvfLoop dlg;
  dlg.m_astrScript.assign(m_astrScript.begin(), m_astrScript.begin() + nLines);
  dlg.m_nScriptLines = nLines;
  if (dlg.DoModal() != IDOK) return;

  // The dialog found both steps, the last after the first; with repeated
  // numbers the first marker of each counts, as it did there.
  const int nStartLine = CDlgAddSvfLoop::FindStepLine(m_astrScript, nLines, dlg.m_nStartStep, 0);
  if (nStartLine < 0) return;
  const int nThroughLine = CDlgAddSvfLoop::FindStepLine(m_astrScript, nLines, dlg.m_nThroughStep, nStartLine + 1);
  if (nThroughLine < 0) return;
  int nEndLine = nLines;
  for (int i = nThroughLine + 1; i < nLines; ++i) {
    if (!IsAnyStepLine(m_astrScript[i])) continue;
    nEndLine = i;
    break;
  }

  int nRemembered = m_nCurrentLine;
  ClearLineMark(kMarkNewLine);
  // The end goes in first, so that the start's index still holds.
  m_nCurrentLine = nEndLine;
  if (nRemembered >= nEndLine) ++nRemembered;
  InsertScriptLine(std::string(kLoopEnd));
  m_nCurrentLine = nStartLine;
  if (nRemembered >= nStartLine) ++nRemembered;
  InsertScriptLine(dlg.m_bUntilEsc ? "!LOOP TO_ESC" : "!LOOP " + std::to_string(dlg.m_nIterations) + " TIMES");
  RefreshSvfViewer();
  m_nCurrentLine = nRemembered;
}

std::string CZelvorDoc::ShowBreakOnError() {
  CDlgBreakOnError dlg;
  dlg.m_bBreakOnError = m_bBreakOnError;
  dlg.DoModal();
  m_bBreakOnError = dlg.m_bBreakOnError;
  // The box too: the viewer's next move from its controls would bring the old
  // setting back.
  if (m_pSvfViewer && m_pSvfViewer->IsOpen()) {
    m_pSvfViewer->m_bBreakOnErrorBox = m_bBreakOnError;
    m_pSvfViewer->CheckDlgButton(CDlgViewSvfFile::IDC_BREAK_ON_ERROR, m_bBreakOnError);
  }
  return dlg.m_strResult;
}

void CZelvorDoc::ShowBreakOnErrorStop() {
  CDlgBreakOnErrorStop dlg;
  dlg.DoModal();
}

}  // namespace tavrin
