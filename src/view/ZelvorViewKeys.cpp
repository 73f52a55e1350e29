// Keys pressed on the canvas.
#include "document/ZelvorDoc.h"
#include "platform/Keys.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnKeyDown(unsigned nChar, unsigned /*nRepCnt*/, unsigned /*nFlags*/) {
  if (nChar == VK_DELETE) m_doc.DeleteSelection();
}

}  // namespace tavrin
