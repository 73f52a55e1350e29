#pragma once
// The SPI flash setup the document holds: its state flags, its two pin tables
// and the erase ranges. Built empty with the document and freed with it.
#include <list>
#include <memory>
#include <vector>

#include "flash/setup/ScanFlashSetupInfo.h"

namespace tavrin {

// One address range of a partial erase.
struct SpiEraseRange {
  int m_nStart = 0;
  int m_nEnd = 0;
};

class CSpiFlashSetupRecord {
 public:
  using RowList = std::list<std::unique_ptr<CScanFlashSetupInfo>>;

  // Deletes every row of both tables and drops the erase ranges.
  void FreeRows();

  int m_bSpiSetupAccepted = 0;
  int m_bSpiProgOpen = 0;
  int m_bSpiSetupChecked = 0;
  int m_bSpiSetupReady = 0;
  RowList m_listSpiSignals;
  RowList m_listSpiStatics;
  std::vector<SpiEraseRange> m_pSpiEraseRanges;
  int m_nSpiEraseRanges = 0;
};

}  // namespace tavrin
