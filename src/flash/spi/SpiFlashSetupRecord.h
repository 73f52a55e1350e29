#pragma once
// The SPI flash setup the document holds: its state flags, the run, message and
// address options, its two pin tables and the erase ranges. The setup pages edit
// it in place; it is built with the document and freed with it. The chosen flash
// part is not part of it: that is the view's own record.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "flash/setup/ScanFlashSetupInfo.h"

namespace tavrin {

// One address range of a partial erase, both ends inclusive.
struct SpiEraseRange {
  std::uint32_t m_nStart = 0;
  std::uint32_t m_nEnd = 0;
};

class CSpiFlashSetupRecord {
 public:
  using RowList = std::list<std::unique_ptr<CScanFlashSetupInfo>>;

  // Deletes every row of both tables and drops the erase ranges.
  void FreeRows();
  // The values the SPI tool bar sets as it opens. The tables keep their rows
  // (closing the bar deleted them) and the checked flag keeps its value.
  void SetToolbarDefaults();
  // Before a setup file is read: the tables emptied and the options back to
  // their defaults, but automatic BYPASS off so that only the file turns it on.
  // The state flags and the erase ranges stay.
  void SetLoadDefaults();

  int m_bSpiSetupAccepted = 0;
  int m_bSpiProgOpen = 0;
  int m_bSpiSetupChecked = 0;
  int m_bSpiSetupReady = 0;
  int m_bSpiAutoBypass = 1;
  int m_bSpiAutoExtest = 1;
  RowList m_listSpiSignals;
  RowList m_listSpiStatics;
  std::string m_strSpiDataFile;
  int m_bSpiSkipErase = 0;
  int m_bSpiSkipVerify = 0;
  int m_bSpiSkipVerifyErrors = 0;
  int m_bSpiVerboseWrite = 1;
  int m_bSpiVerboseErase = 1;
  int m_bSpiVerboseInfo = 1;
  int m_bSpiAutoClearProtection = 1;
  int m_bSpiEraseEntireDevice = 1;
  // The address mode: the pages set one of the four; a file may set none, and
  // of several the first in this order wins.
  int m_bSpiUseFileAddress = 1;
  int m_bSpiFileAddressAddOffset = 0;
  int m_bSpiFileAddressSubOffset = 0;
  int m_bSpiIgnoreFileAddress = 0;
  std::uint32_t m_nSpiAddOffset = 0;
  std::uint32_t m_nSpiSubOffset = 0;
  std::uint32_t m_nSpiOverrideAddress = 0;
  std::vector<SpiEraseRange> m_pSpiEraseRanges;
  int m_nSpiEraseRanges = 0;

 private:
  void ResetOptions();
};

}  // namespace tavrin
