// What the SPI setup command leaves for the runs: the four pin rows, the run
// settings, and the check every run repeats before it starts.
#include <string>

#include "flash/engine/DlgFlashSpiMissingSignals.h"
#include "flash/engine/FlashEngine.h"
#include "flash/spi/DlgFlashSpiNoDataFile.h"
#include "flash/spi/SpiFlashEngine.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

enum SpiSignal { kSi, kSo, kSck, kCe, kNone };

// Names are matched as substrings, so "SI2" still feeds SI.
SpiSignal SignalOfRow(const std::string& strSignal) {
  if (strSignal.find("SI") != std::string::npos) return kSi;
  if (strSignal.find("SO") != std::string::npos) return kSo;
  if (strSignal.find("SCK") != std::string::npos) return kSck;
  if (strSignal.find("CE") != std::string::npos) return kCe;
  return kNone;
}

}  // namespace

void CSpiFlashEngine::BuildSpiSignalTable() {
  CFlashBusSignal* apPins[] = {&m_sigSpiSI, &m_sigSpiSO, &m_sigSpiSCK, &m_sigSpiCE};
  for (CFlashBusSignal* pPin : apPins) pPin->m_pDevice = nullptr;
  if (!m_pSpiSignals) return;
  for (const auto& pRow : *m_pSpiSignals) {
    const CScanFlashSetupInfo& row = *pRow;
    const SpiSignal signal = SignalOfRow(row.m_strSignal);
    if (signal == kNone) continue;
    CFlashBusSignal& pin = *apPins[signal];
    pin.m_pDevice = row.m_pDevice;
    pin.m_strDevice = row.m_strDevice;
    pin.m_nOutputCell = row.m_nOutputCell;
    pin.m_nControlCell = row.m_nControlCell;
    pin.m_cSafeIn = row.m_cSafeIn;
    pin.m_cSafeOut = row.m_cSafeOut;
    pin.m_cSafe3State = row.m_cSafe3State;
    pin.m_nDisableValue = row.m_nDisableValue;
    // SO is read through its input cell alone: an output cell captures what
    // the chain device drives, not what the flash sends.
    pin.m_nInputCell = row.m_nInputCell;
    if (pin.m_nInputCell == -1 && (signal == kSi || signal == kSck)) pin.m_nInputCell = row.m_nOutputCell;
    if (signal == kSck) pin.m_nIdleLevel = row.m_strIdle == "1" ? 1 : 0;
    if (signal == kCe) pin.m_bActiveHigh = row.m_strActive == "1" ? 1 : 0;
  }
}

void CSpiFlashEngine::TakeSpiRunSettings(const CSpiFlashSetupRecord& setup) {
  m_bSpiRunAutoBypass = setup.m_bSpiAutoBypass;
  m_bSpiRunAutoExtest = setup.m_bSpiAutoExtest;
  // The first mode set wins. A setup read from a file may set none: it then
  // takes the file's own addresses rather than the offsets of an older setup.
  m_bSpiRunOverrideAddr = 0;
  m_nSpiRunOverrideAddr = 0;
  m_nSpiRunAddrOffset = 0;
  m_bSpiRunAddOffset = 1;
  if (setup.m_bSpiUseFileAddress) {
    // The file's addresses as they stand.
  } else if (setup.m_bSpiFileAddressAddOffset) {
    m_nSpiRunAddrOffset = setup.m_nSpiAddOffset;
  } else if (setup.m_bSpiFileAddressSubOffset) {
    m_nSpiRunAddrOffset = setup.m_nSpiSubOffset;
    m_bSpiRunAddOffset = 0;
  } else if (setup.m_bSpiIgnoreFileAddress) {
    m_bSpiRunOverrideAddr = 1;
    m_nSpiRunOverrideAddr = setup.m_nSpiOverrideAddress;
    m_bSpiRunAddOffset = 0;
  }
  m_bSpiRunVerboseErase = setup.m_bSpiVerboseErase;
  m_bSpiRunVerboseWrite = setup.m_bSpiVerboseWrite;
  m_bSpiRunVerboseInfo = setup.m_bSpiVerboseInfo;
  m_bSpiRunAutoClearProtection = setup.m_bSpiAutoClearProtection;
  m_bSpiRunEraseEntireDevice = setup.m_bSpiEraseEntireDevice;
  m_bSpiRunSkipErase = setup.m_bSpiSkipErase;
  m_bSpiRunSkipVerify = setup.m_bSpiSkipVerify;
  m_bSpiRunSkipVerifyErrors = setup.m_bSpiSkipVerifyErrors;
}

int CSpiFlashEngine::RefindSpiDevices() {
  return CFlashEngine::RefindSetupDevices(m_bus.GetDoc(), {m_pSpiSignals, m_pSpiStatics},
                                          {&m_sigSpiSI, &m_sigSpiSO, &m_sigSpiSCK, &m_sigSpiCE});
}

int CSpiFlashEngine::CheckSpiSetup(CSpiFlashSetupRecord& setup, int bFromSetup) {
  setup.m_bSpiSetupReady = 0;
  if (!setup.m_bSpiSetupAccepted) {
    AfxMessageBox("You must run SPI Flash Setup before running SPI Flash Program.", MB_ICONINFORMATION);
    return 0;
  }
  if (!RefindSpiDevices()) return 0;
  if (setup.m_strSpiDataFile.empty()) {
    if (!bFromSetup) {
      AfxMessageBox("You must select an SPI Flash Data File before running SPI Flash Program.", MB_ICONINFORMATION);
      return 0;
    }
    CDlgFlashSpiNoDataFile dlg;
    dlg.DoModal();
    if (dlg.m_bSelectDataFile) return 0;
  }

  bool abPresent[kNone] = {};
  if (m_pSpiSignals) {
    for (const auto& pRow : *m_pSpiSignals) {
      const SpiSignal signal = SignalOfRow(pRow->m_strSignal);
      // An SO row without an input cell could never read the flash.
      if (signal == kSo && pRow->m_nInputCell == -1) continue;
      if (signal != kNone) abPresent[signal] = true;
    }
  }
  static const char* const kNames[kNone] = {"SI", "SO", "SCK", "CE"};
  std::string strMissing;
  for (int i = 0; i < kNone; ++i)
    if (!abPresent[i]) strMissing = kNames[i] + std::string(",") + strMissing;
  if (!strMissing.empty()) strMissing.pop_back();
  const bool bNoDevice = m_spiDevice.m_strMfr.empty();

  if (!strMissing.empty() || bNoDevice) {
    CDlgFlashSpiMissingSignals dlg;
    dlg.m_strMissingSignals = strMissing;
    dlg.m_bNoDevice = bNoDevice ? 1 : 0;
    dlg.DoModal();
    if (!bFromSetup || dlg.m_bReturnToSetup) return 0;
    return 1;
  }
  setup.m_bSpiSetupReady = 1;
  // Said once, when the sheet closes, rather than before every run.
  if (bFromSetup && m_spiDevice.m_nDeviceSizeBits > CScanFlashSpiInfo::kAddressableBits)
    AfxMessageBox(CScanFlashSpiInfo::kMsgUsedTo16MiB, MB_ICONINFORMATION);
  return 1;
}

}  // namespace tavrin
