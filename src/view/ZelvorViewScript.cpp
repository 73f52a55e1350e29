// The view's part in the script recorder: opening and closing it, the
// authoring commands of its toolbar, and the player's commands, which the
// player the view owns carries out.
#include "document/ZelvorDoc.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptPlayer.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnUpdateScriptRecorder(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_doc.m_bScriptRecorderOpen); }

void CZelvorView::OnUpdateCloseScriptRecorder(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_doc.m_bScriptRecorderOpen && !m_bPlayRunning && !m_doc.m_bScriptPlaying);
}

bool CZelvorView::CanAuthorScript() const {
  return m_doc.m_bScriptRecorderOpen && !m_doc.m_bScriptPlaying && !m_bPlayRunning;
}

void CZelvorView::OnScriptAddComment() {
  if (CanAuthorScript()) m_doc.AddUserComment();
}

void CZelvorView::OnScriptAddPrompt() {
  if (CanAuthorScript()) m_doc.AddUserPrompt();
}

void CZelvorView::OnScriptAddQuery() {
  if (CanAuthorScript()) m_doc.AddUserQuery();
}

void CZelvorView::OnScriptAddLoop() {
  if (CanAuthorScript()) m_doc.AddLoop();
}

void CZelvorView::OnUpdateScriptAuthoring(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_doc.m_bScriptPlaying); }

void CZelvorView::OnUpdateScriptPlayer(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_doc.m_bScriptPlaying); }

void CZelvorView::OnUpdateScriptPlayDelay(CCmdUI* pCmdUI) {
  pCmdUI->Enable(1);
  // A play to the end and a step hold the flag too, to refuse edits.
  pCmdUI->SetCheck(m_doc.m_bScriptPlaying && m_bPlayRunning && !m_bPlayLoop ? 1 : 0);
}

void CZelvorView::OnScriptPlay() { m_pScriptPlayer->OnScriptPlay(); }

void CZelvorView::OnScriptPlayDelay() { m_pScriptPlayer->OnScriptPlayDelay(); }

void CZelvorView::OnScriptStep() { m_pScriptPlayer->OnScriptStep(); }

void CZelvorView::OnScriptRewind() { m_pScriptPlayer->OnScriptRewind(); }

void CZelvorView::RunScriptSteps() { m_pScriptPlayer->RunScriptSteps(); }

void CZelvorView::OnScriptHelp() { m_doc.ShowScriptRecorderHelp(); }

void CZelvorView::SyncSvfViewer() {
  if (!m_doc.m_pSvfViewer || !m_doc.m_pSvfViewer->IsOpen()) return;
  CDlgViewSvfFile& viewer = *m_doc.m_pSvfViewer;
  // A request counts the rows of the copies, which a deletion before it shortened:
  // the document takes the deletion first.
  m_doc.TakeSvfViewerEdits();
  if (viewer.m_bRenumberRequest) {
    viewer.m_bRenumberRequest = 0;
    viewer.UpdateData(0);
    m_doc.RenumberScriptSteps();
    m_doc.RefreshSvfViewer();
  }
  if (viewer.m_bActionRequest) {
    viewer.m_bActionRequest = 0;
    viewer.UpdateData(0);
    m_doc.ApplySvfViewerAction(viewer.m_nAction, viewer.m_nMenuLine);
  }
  if (!viewer.m_bLinesEdited) viewer.DisableUndoDelete();
  viewer.m_nCurrent = m_doc.m_nCurrentLine;
  m_doc.m_bBreakOnError = viewer.m_bBreakOnErrorBox;
}

}  // namespace tavrin
