#pragma once
// The parallel flash setup the document holds: the data file, the bus widths,
// the Signal, Bank and Static pin tables and the run and algorithm options.
// The setup pages edit it in place; it is built with the document and freed
// with it, and never goes into the scan file.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "flash/setup/ScanFlashSetupInfo.h"

namespace tavrin {

class CFlashSetupRecord {
 public:
  using RowList = std::list<std::unique_ptr<CScanFlashSetupInfo>>;

  // Deletes every row of the three tables.
  void FreeRows();

  // The defaults as the parallel flash tool bar opens: every field but the
  // three tables, whose rows were deleted when the tool bar closed.
  void SetToolbarDefaults();
  // Before a setup file is read: the tables emptied and every field but the two
  // check flags back to its default.
  void SetLoadDefaults();
  // Clear All Pages: as a load, but the maximum PROM width and the two
  // automatic device options keep their values.
  void SetClearAllDefaults();

  static constexpr const char* kMsgBusNarrower = "The Prom Data Bus Width must be >= Prom Data Width.";
  static constexpr const char* kMsgMaxNarrower = "The Prom Max Data Width must be >= Prom Data Width.";
  // The message for widths that cannot work together (a bus or a maximum width
  // narrower than one PROM), or null when they fit.
  static const char* WidthRelationMessage(int nDataWidth, int nBusWidth, int nMaxWidth);

  int m_bFlashSetupChecked = 0;
  int m_bAutoBypassUnused = 0;
  int m_bAutoExtestRequired = 1;
  std::string m_strFlashDataFile;
  RowList m_listFlashSignals;
  RowList m_listFlashBanks;
  RowList m_listFlashStatics;
  std::uint32_t m_nPromBaseAddress = 0;
  int m_nPromDataWidth = 8;
  int m_nPromMaxDataWidth = 8;
  int m_nPromDataBusWidth = 8;
  int m_bCeRequired = 1;
  int m_bOeRequired = 1;
  int m_bWeRequired = 1;
  int m_bAleRequired = 0;
  int m_bTurboProgram = 0;
  int m_bSkipErase = 0;
  int m_nEraseRetryCount = 3;
  int m_nWriteRetryCount = 3;
  int m_bSkipVerify = 0;
  int m_bSkipVerifyErrors = 0;
  int m_bVerboseWrite = 1;
  int m_bVerboseErase = 1;
  int m_bVerboseInfo = 1;
  // The four address modes; at most one is set.
  int m_bUseFileAddress = 1;
  int m_bUseFileAddressAddOffset = 0;
  int m_bUseFileAddressSubOffset = 0;
  int m_bIgnoreFileAddress = 0;
  std::uint32_t m_nFileAddressAddOffset = 0;
  std::uint32_t m_nFileAddressSubtractOffset = 0;
  std::uint32_t m_nFileOverrideAddress = 0;
  int m_bResetChainBeforeProgram = 1;
  int m_bUseEmbeddedCfiInfo = 1;
  int m_bForceSpecifiedTableLookup = 0;
  std::string m_strFlashDeviceFile;
  int m_bAmdIdcodeDelay = 1;
  std::uint32_t m_nAmdIdcodeDelayMs = 20;
  int m_bAmdUseUnlockBitAlgorithm = 1;
  int m_bAddressSetupTimeBypass = 0;
  int m_bIntelSupportsLockBit = 0;
  int m_bIntelAutoUnlockBlocks = 1;
  int m_bFlashSetupAccepted = 0;

 private:
  // Every option field (not the tables, not the two check flags) to its default.
  void ResetOptions();
};

}  // namespace tavrin
