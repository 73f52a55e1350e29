// The view's part in the script recorder: opening and closing it, and the
// authoring commands of its toolbar.
#include "document/ZelvorDoc.h"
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

}  // namespace tavrin
