#include "flash/spi/SpiFlashSetupRecord.h"

namespace tavrin {

void CSpiFlashSetupRecord::FreeRows() {
  m_listSpiSignals.clear();
  m_listSpiStatics.clear();
  if (m_nSpiEraseRanges >= 1) {
    m_pSpiEraseRanges.clear();
    m_pSpiEraseRanges.shrink_to_fit();
    m_nSpiEraseRanges = 0;
  }
}

}  // namespace tavrin
