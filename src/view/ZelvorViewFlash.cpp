// The view's parallel flash entries: the scan primitives every scan of the view
// goes through, and the setup's pin tables and check, all done by the engine.
#include "flash/engine/FlashEngine.h"
#include "view/ZelvorView.h"

namespace tavrin {

int CZelvorView::ScanChainCapture() { return m_pFlashEngine->ScanChainCapture(); }

int CZelvorView::ScanChainNoCapture() { return m_pFlashEngine->ScanChainNoCapture(); }

void CZelvorView::BuildFlashPinTables() { m_pFlashEngine->BuildFlashPinTables(); }

int CZelvorView::CheckFlashSetup(int bFromSetup) { return m_pFlashEngine->CheckFlashSetup(bFromSetup); }

}  // namespace tavrin
