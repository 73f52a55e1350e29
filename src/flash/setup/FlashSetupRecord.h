#pragma once
// The parallel flash setup the document holds: the three pin tables and the
// state of the setup check. Built empty with the document and freed with it.
#include <list>
#include <memory>

#include "flash/setup/ScanFlashSetupInfo.h"

namespace tavrin {

class CFlashSetupRecord {
 public:
  using RowList = std::list<std::unique_ptr<CScanFlashSetupInfo>>;

  // Deletes every row of the three tables.
  void FreeRows();

  int m_bFlashSetupChecked = 0;
  int m_bFlashSetupAccepted = 0;
  RowList m_listFlashSignals;
  RowList m_listFlashBanks;
  RowList m_listFlashStatics;
};

}  // namespace tavrin
