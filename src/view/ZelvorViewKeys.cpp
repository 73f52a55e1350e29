// Keys pressed on the canvas.
#include "document/ZelvorDoc.h"
#include "platform/Keys.h"
#include "script/ScriptPlayer.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnKeyDown(unsigned nChar, unsigned /*nRepCnt*/, unsigned /*nFlags*/) {
  if (nChar == VK_DELETE) m_doc.DeleteSelection();
  if (nChar == 'B') TestBsdlFolder();
  // Esc acts on the script player only, and only while the recorder window is open.
  if (nChar == VK_ESCAPE) m_pScriptPlayer->OnEscape();
  if (nChar == 'T') {
    m_doc.m_bAddDeviceByKey = 1;
    m_doc.AddDeviceFromKey();
  }
}

}  // namespace tavrin
