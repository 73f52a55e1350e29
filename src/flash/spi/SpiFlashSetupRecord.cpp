/*
 * Resets the document's SPI setup record, in three mixes. FreeRows drops the two pin tables and
 * the erase ranges. ResetOptions copies the default option values from a newly built record.
 * SetToolbarDefaults and SetLoadDefaults apply ResetOptions with the state changes needed when the
 * tool bar opens or a setup file is read.
 */
#include "flash/spi/SpiFlashSetupRecord.h"

namespace tavrin {

void CSpiFlashSetupRecord::FreeRows() {
  m_listSpiSignals.clear();
  m_listSpiStatics.clear();
  // With m_nSpiEraseRanges at zero or below, the vector is left as it is.
  if (m_nSpiEraseRanges >= 1) {
    m_pSpiEraseRanges.clear();
    m_pSpiEraseRanges.shrink_to_fit();
    m_nSpiEraseRanges = 0;
  }
}

void CSpiFlashSetupRecord::ResetOptions() {
  // The defaults come from a default-constructed record, so the header's member initializers are
  // their only source. State flags, tables and ranges are not copied.
  const CSpiFlashSetupRecord defaults;
  m_bSpiAutoBypass = defaults.m_bSpiAutoBypass;
  m_bSpiAutoExtest = defaults.m_bSpiAutoExtest;
  m_strSpiDataFile = defaults.m_strSpiDataFile;
  m_bSpiSkipErase = defaults.m_bSpiSkipErase;
  m_bSpiSkipVerify = defaults.m_bSpiSkipVerify;
  m_bSpiSkipVerifyErrors = defaults.m_bSpiSkipVerifyErrors;
  m_bSpiVerboseWrite = defaults.m_bSpiVerboseWrite;
  m_bSpiVerboseErase = defaults.m_bSpiVerboseErase;
  m_bSpiVerboseInfo = defaults.m_bSpiVerboseInfo;
  m_bSpiAutoClearProtection = defaults.m_bSpiAutoClearProtection;
  m_bSpiEraseEntireDevice = defaults.m_bSpiEraseEntireDevice;
  m_bSpiUseFileAddress = defaults.m_bSpiUseFileAddress;
  m_bSpiFileAddressAddOffset = defaults.m_bSpiFileAddressAddOffset;
  m_bSpiFileAddressSubOffset = defaults.m_bSpiFileAddressSubOffset;
  m_bSpiIgnoreFileAddress = defaults.m_bSpiIgnoreFileAddress;
  m_nSpiAddOffset = defaults.m_nSpiAddOffset;
  m_nSpiSubOffset = defaults.m_nSpiSubOffset;
  m_nSpiOverrideAddress = defaults.m_nSpiOverrideAddress;
}

void CSpiFlashSetupRecord::SetToolbarDefaults() {
  ResetOptions();
  // The bar opens marked as not accepted and not ready, so CheckSpiSetup refuses runs until the
  // setup is accepted again.
  m_bSpiProgOpen = 1;
  m_bSpiSetupAccepted = 0;
  m_bSpiSetupReady = 0;
  m_pSpiEraseRanges.clear();
  m_nSpiEraseRanges = 0;
}

void CSpiFlashSetupRecord::SetLoadDefaults() {
  m_listSpiSignals.clear();
  m_listSpiStatics.clear();
  ResetOptions();
  // Overrides the default of 1 so that only the file turns automatic BYPASS on.
  m_bSpiAutoBypass = 0;
}

}  // namespace tavrin
