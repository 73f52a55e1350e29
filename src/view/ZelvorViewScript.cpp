// The view's part in opening and closing the script recorder.
#include "document/ZelvorDoc.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnUpdateScriptRecorder(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_doc.m_bScriptRecorderOpen); }

void CZelvorView::OnUpdateCloseScriptRecorder(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_doc.m_bScriptRecorderOpen && !m_bPlayRunning);
}

}  // namespace tavrin
