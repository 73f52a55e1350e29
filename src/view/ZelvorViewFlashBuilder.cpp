// The Tools command of the view that opens the Flash Device Builder.
#include "document/ZelvorDoc.h"
#include "flash/devicebuilder/DlgFlashDeviceBuilder.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnFlashDeviceBuilder() {
  const CZelvorDoc* pDoc = GetDocument();
  RunFlashDeviceBuilder(pDoc->m_aFlashMfr, pDoc->m_nFlashMfr, pDoc->m_strWorkDir);
}

}  // namespace tavrin
