/*
 * Resets of the flash setup record. ResetOptions copies every option from a default-built record,
 * so the member initializers are the one place defaults live. The three public resets pair it with
 * FreeRows and differ only in what they keep. WidthRelationMessage tests the PROM width against
 * the bus and maximum widths.
 */
#include "flash/setup/FlashSetupRecord.h"

namespace tavrin {

void CFlashSetupRecord::FreeRows() {
  // The lists hold unique_ptr, so clearing them deletes the rows.
  m_listFlashSignals.clear();
  m_listFlashBanks.clear();
  m_listFlashStatics.clear();
}

void CFlashSetupRecord::ResetOptions() {
  // A default-built record supplies each default; the tables and the two check flags are not
  // copied.
  const CFlashSetupRecord defaults;
  m_bAutoBypassUnused = defaults.m_bAutoBypassUnused;
  m_bAutoExtestRequired = defaults.m_bAutoExtestRequired;
  m_strFlashDataFile = defaults.m_strFlashDataFile;
  m_nPromBaseAddress = defaults.m_nPromBaseAddress;
  m_nPromDataWidth = defaults.m_nPromDataWidth;
  m_nPromMaxDataWidth = defaults.m_nPromMaxDataWidth;
  m_nPromDataBusWidth = defaults.m_nPromDataBusWidth;
  m_bCeRequired = defaults.m_bCeRequired;
  m_bOeRequired = defaults.m_bOeRequired;
  m_bWeRequired = defaults.m_bWeRequired;
  m_bAleRequired = defaults.m_bAleRequired;
  m_bTurboProgram = defaults.m_bTurboProgram;
  m_bSkipErase = defaults.m_bSkipErase;
  m_nEraseRetryCount = defaults.m_nEraseRetryCount;
  m_nWriteRetryCount = defaults.m_nWriteRetryCount;
  m_bSkipVerify = defaults.m_bSkipVerify;
  m_bSkipVerifyErrors = defaults.m_bSkipVerifyErrors;
  m_bVerboseWrite = defaults.m_bVerboseWrite;
  m_bVerboseErase = defaults.m_bVerboseErase;
  m_bVerboseInfo = defaults.m_bVerboseInfo;
  m_bUseFileAddress = defaults.m_bUseFileAddress;
  m_bUseFileAddressAddOffset = defaults.m_bUseFileAddressAddOffset;
  m_bUseFileAddressSubOffset = defaults.m_bUseFileAddressSubOffset;
  m_bIgnoreFileAddress = defaults.m_bIgnoreFileAddress;
  m_nFileAddressAddOffset = defaults.m_nFileAddressAddOffset;
  m_nFileAddressSubtractOffset = defaults.m_nFileAddressSubtractOffset;
  m_nFileOverrideAddress = defaults.m_nFileOverrideAddress;
  m_bResetChainBeforeProgram = defaults.m_bResetChainBeforeProgram;
  m_bUseEmbeddedCfiInfo = defaults.m_bUseEmbeddedCfiInfo;
  m_bForceSpecifiedTableLookup = defaults.m_bForceSpecifiedTableLookup;
  m_strFlashDeviceFile = defaults.m_strFlashDeviceFile;
  m_bAmdIdcodeDelay = defaults.m_bAmdIdcodeDelay;
  m_nAmdIdcodeDelayMs = defaults.m_nAmdIdcodeDelayMs;
  m_bAmdUseUnlockBitAlgorithm = defaults.m_bAmdUseUnlockBitAlgorithm;
  m_bAddressSetupTimeBypass = defaults.m_bAddressSetupTimeBypass;
  m_bIntelSupportsLockBit = defaults.m_bIntelSupportsLockBit;
  m_bIntelAutoUnlockBlocks = defaults.m_bIntelAutoUnlockBlocks;
}

// The tables are left as they are; both check flags go back to 0.
void CFlashSetupRecord::SetToolbarDefaults() {
  ResetOptions();
  m_bFlashSetupChecked = 0;
  m_bFlashSetupAccepted = 0;
}

// Unlike the tool bar reset, the two check flags keep their values.
void CFlashSetupRecord::SetLoadDefaults() {
  FreeRows();
  ResetOptions();
}

void CFlashSetupRecord::SetClearAllDefaults() {
  // Saved before the reset and put back after: a maximum width of 32 stays 32 while the data and
  // bus widths return to 8.
  const int nMaxWidth = m_nPromMaxDataWidth;
  const int bAutoExtest = m_bAutoExtestRequired;
  const int bAutoBypass = m_bAutoBypassUnused;
  FreeRows();
  ResetOptions();
  m_nPromMaxDataWidth = nMaxWidth;
  m_bAutoExtestRequired = bAutoExtest;
  m_bAutoBypassUnused = bAutoBypass;
}

const char* CFlashSetupRecord::WidthRelationMessage(int nDataWidth, int nBusWidth, int nMaxWidth) {
  // Data 16 with bus 8, or data 32 with bus 16, gives the bus message; data 16, bus 16, maximum 8
  // passes this test and gives the maximum message. The bus test comes first, so when both are
  // narrower the bus message is returned. A data width of 8 always passes.
  if ((nDataWidth == 16 && nBusWidth == 8) || (nDataWidth == 32 && nBusWidth != 32)) return kMsgBusNarrower;
  if ((nDataWidth == 16 && nMaxWidth == 8) || (nDataWidth == 32 && nMaxWidth != 32)) return kMsgMaxNarrower;
  return nullptr;
}

}  // namespace tavrin
