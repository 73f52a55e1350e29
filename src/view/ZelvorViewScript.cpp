// The view's part in the script recorder: opening and closing it, the
// authoring commands of its toolbar, and the player's commands, which the
// player the view owns carries out.
#include "document/ZelvorDoc.h"
#include "script/ScriptPlayer.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnUpdateScriptRecorder(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_doc.m_bScriptRecorderOpen); }

void CZelvorView::OnUpdateCloseScriptRecorder(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_doc.m_bScriptRecorderOpen && !m_bPlayRunning);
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
  pCmdUI->SetCheck(m_doc.m_bScriptPlaying ? 1 : 0);
}

void CZelvorView::OnScriptPlay() { m_pScriptPlayer->OnScriptPlay(); }

void CZelvorView::OnScriptPlayDelay() { m_pScriptPlayer->OnScriptPlayDelay(); }

void CZelvorView::OnScriptStep() { m_pScriptPlayer->OnScriptStep(); }

void CZelvorView::OnScriptRewind() { m_pScriptPlayer->OnScriptRewind(); }

void CZelvorView::RunScriptSteps() { m_pScriptPlayer->RunScriptSteps(); }

void CZelvorView::OnScriptHelp() { m_doc.ShowScriptRecorderHelp(); }

}  // namespace tavrin
