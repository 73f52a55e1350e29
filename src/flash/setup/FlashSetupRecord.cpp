#include "flash/setup/FlashSetupRecord.h"

namespace tavrin {

void CFlashSetupRecord::FreeRows() {
  m_listFlashSignals.clear();
  m_listFlashBanks.clear();
  m_listFlashStatics.clear();
}

}  // namespace tavrin
