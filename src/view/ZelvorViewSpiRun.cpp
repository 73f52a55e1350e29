// The SPI tool bar's run commands: the engine does the work; the view redraws
// the chain it gave back.
#include "flash/spi/SpiFlashEngine.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnSpiFlashProgram() {
  m_pSpiFlashEngine->OnSpiFlashProgram();
  m_bRedrawAll = 1;
}

void CZelvorView::OnSpiFlashErase() {
  m_pSpiFlashEngine->OnSpiFlashErase();
  m_bRedrawAll = 1;
}

void CZelvorView::OnSpiFlashVerify() {
  m_pSpiFlashEngine->OnSpiFlashVerify();
  m_bRedrawAll = 1;
}

}  // namespace tavrin
