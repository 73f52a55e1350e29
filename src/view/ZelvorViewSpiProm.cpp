// View Prom and SPI Flash Utilities of the SPI tool bar: the flash worked from
// the user-interface thread over the four SPI pins, with no worker and no
// status window; the chain gets its earlier modes and levels back at the end.
#include <algorithm>

#include "document/ZelvorDoc.h"
#include "flash/engine/DlgFlashSpiUtilities.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/PromFileWriter.h"
#include "flash/engine/PromProgress.h"
#include "flash/spi/SpiFlashEngine.h"
#include "platform/Ui.h"
#include "port/JtagPort.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// A page-addressed part without a page size cannot be read at all; any other
// failure is a scan that did not get through.
void ReportReadFailure(const CSpiFlashEngine& spi) {
  const bool bNoPages = spi.m_spiDevice.m_bDataFlash && spi.m_spiDevice.m_nPageSize == 0;
  AfxMessageBox(bNoPages ? CSpiFlashEngine::kMsgNoPageSize : CFlashEngine::kMsgPromReadFailed, MB_ICONINFORMATION);
}

// Three address bytes: a read at or above 16 MiB would return the bytes of
// the part's start under the higher addresses.
bool RefuseBeyondReach(std::uint64_t nFirst, std::uint64_t nLast) {
  if (nFirst > nLast || nLast < CSpiFlashEngine::kMaxAddressable) return false;
  AfxMessageBox(CSpiFlashEngine::AddressLimitMessage(std::max(nFirst, CSpiFlashEngine::kMaxAddressable)),
                MB_ICONINFORMATION);
  return true;
}

int SaveSpiPromFile(CSpiFlashEngine& spi, CZelvorDoc& doc, std::uint32_t nStart, std::uint32_t nEnd,
                    const std::string& strPath, CPromFileWriter::Format format) {
  if (RefuseBeyondReach(nStart, nEnd)) return CPromFileWriter::kRefused;
  CWaitCursor wait;
  const std::uint64_t nCount = nStart > nEnd ? 0 : std::uint64_t{nEnd - nStart} + 1;
  CPromFileWriter::Options options;
  options.format = format;
  options.nRecordBytes = 16;
  // The address width follows the range's end alone.
  options.nMinSrecordDigits = 4;
  options.bEofWhenEmpty = false;

  CPromProgress progress(doc);
  bool bOpen = false;
  // The read command streams the bytes in address order from one start.
  auto read = [&](std::uint8_t& nByte) {
    if (!bOpen) {
      progress.Show();
      if (!spi.SpiBeginRead(nStart)) return false;
      bOpen = true;
    }
    nByte = static_cast<std::uint8_t>(spi.SpiReadByte());
    // A failed scan leaves bits that are not the flash's.
    return g_bFlashAbort == 0;
  };
  FileWriteResult why = FileWriteResult::Written;
  const auto result = CPromFileWriter::Write(
      strPath, nStart, nCount, options, read, [&](int nPos) { progress.SetPos(nPos); }, &why);
  if (bOpen) spi.SpiEndTransfer();

  ReportPromFileResult(result, why, strPath, [&] { ReportReadFailure(spi); });
  return result;
}

// One page with one Read Data command into the engine's page buffer; 0 when
// the part could not be read.
int ReadSpiPromPage(CSpiFlashEngine& spi, CZelvorDoc& doc, std::uint32_t nPageStart, bool bProgress) {
  CPromProgress progress(doc);
  if (bProgress) progress.Show();
  if (!spi.SpiBeginRead(nPageStart)) return 0;
  for (int i = 0; i < CDlgViewProm::kPageBytes; ++i) {
    spi.m_aPromPage[static_cast<std::size_t>(i)] = spi.SpiReadByte();
    if (bProgress) progress.SetPos(i);
  }
  spi.SpiEndTransfer();
  return g_bFlashAbort ? 0 : 1;
}

}  // namespace

int CZelvorView::SaveSpiPromSrecordFile(std::uint32_t nStart, std::uint32_t nEnd, const std::string& strPath) {
  return SaveSpiPromFile(*m_pSpiFlashEngine, m_doc, nStart, nEnd, strPath, CPromFileWriter::kSrecord);
}

int CZelvorView::SaveSpiPromIntelHexFile(std::uint32_t nStart, std::uint32_t nEnd, const std::string& strPath) {
  return SaveSpiPromFile(*m_pSpiFlashEngine, m_doc, nStart, nEnd, strPath, CPromFileWriter::kIntelHex);
}

namespace {

// Scanning off, the TAP reset, the chain saved and set for the SPI pins, the
// static pins at their levels (taken to the board by the caller's next scan).
void PrepareForSpiWork(CZelvorDoc& doc, CSpiFlashEngine& spi, int& bViewScanning) {
  doc.m_bScanning = 0;
  bViewScanning = 0;
  g_bFlashAbort = 0;
  if (doc.m_pPort) doc.m_pPort->ResetTap();
  spi.PrepareChainForSpiFlash();
  spi.ApplySpiStaticPins();
}

}  // namespace

void CZelvorView::OnSpiFlashViewProm() {
  CSpiFlashEngine& spi = *m_pSpiFlashEngine;
  // The pins may be on a device deleted since the setup was checked.
  if (!spi.RefindSpiDevices()) return;
  PrepareForSpiWork(m_doc, spi, m_bScanActive);
  spi.SetSpiCeInactive();
  ScanChainCapture();
  spi.SetSpiSckIdle();
  ScanChainCapture();
  spi.SetSpiCeInactive();
  ScanChainCapture();
  spi.DriveSpiPins();
  ScanChainCapture();

  CDlgViewProm dlg;
  dlg.m_bSpiMode = 1;
  dlg.m_nBusWidth = 8;
  dlg.m_nDisplayWidth = 8;
  dlg.m_nDeviceSize = spi.m_spiDevice.m_nDeviceSizeBits / 8;
  dlg.m_nPageStart = dlg.AlignToDisplayWidth(0);
  bool bQuiet = false;
  bool bRead = true;
  std::uint32_t nShown = dlg.m_nPageStart;
  for (;;) {
    if (bRead && !ReadSpiPromPage(spi, m_doc, dlg.m_nPageStart, !bQuiet)) {
      ReportReadFailure(spi);
      break;
    }
    bQuiet = false;
    bRead = true;
    nShown = dlg.m_nPageStart;
    dlg.m_pPageBytes = spi.m_aPromPage.data();
    dlg.DoModal();
    if (dlg.m_bReread) {
      // A page out of reach is not read: the page shown stays.
      if (RefuseBeyondReach(dlg.m_nPageStart, std::uint64_t{dlg.m_nPageStart} + CDlgViewProm::kPageBytes - 1)) {
        dlg.m_nPageStart = nShown;
        bRead = false;
      }
      continue;
    }
    if (!dlg.m_bSaveRequested) break;
    int nResult = CPromFileWriter::kWritten;
    {
      CWaitCursor wait;
      // The writer showed its own progress; the page on screen comes back quietly.
      bQuiet = true;
      nResult = dlg.m_bSaveSrecord ? SaveSpiPromSrecordFile(dlg.m_nSaveStart, dlg.m_nSaveEnd, dlg.m_strSaveFile)
                                   : SaveSpiPromIntelHexFile(dlg.m_nSaveStart, dlg.m_nSaveEnd, dlg.m_strSaveFile);
    }
    dlg.m_bSaveRequested = 0;
    // The writer has said the read failed; the page would fail the same way.
    if (nResult == CPromFileWriter::kReadFailed) break;
  }

  spi.SetSpiSckIdle();
  ScanChainCapture();
  spi.SetSpiCeInactive();
  ScanChainCapture();
  spi.ReleaseSpiPins();
  ScanChainCapture();
  m_pFlashEngine->RestoreChainAfterFlash();
  ScanChainCapture();
  m_bRedrawAll = 1;
}

void CZelvorView::OnSpiFlashUtilities() {
  CSpiFlashEngine& spi = *m_pSpiFlashEngine;
  const CScanFlashSpiInfo& part = spi.m_spiDevice;
  if (!spi.RefindSpiDevices()) return;
  PrepareForSpiWork(m_doc, spi, m_bScanActive);
  ScanChainCapture();

  // The dialog lives through the loop: what it has shown and its check boxes
  // stay from one opening to the next.
  CDlgFlashSpiUtilities dlg;
  auto readIds = [&] {
    spi.SpiReadId(&dlg.m_nPromMfrId, &dlg.m_nPromId2, &dlg.m_nPromId3);
    dlg.m_nFileMfrId = static_cast<int>(part.m_nMfrId);
    dlg.m_nFileId2 = static_cast<int>(part.m_nId2);
    dlg.m_nFileId3 = static_cast<int>(part.m_nId3);
  };
  // The register writes drive the pins themselves only inside their frame.
  auto writeFramed = [&](void (CSpiFlashEngine::*write)(int), int nValue, bool bReadBack, int& nReadBack,
                         int (CSpiFlashEngine::*readBack)()) {
    spi.SetSpiSckIdle();
    spi.SetSpiCeInactive();
    spi.DriveSpiPins();
    spi.ApplySpiStaticPins();
    ScanChainCapture();
    (spi.*write)(nValue);
    if (bReadBack) nReadBack = (spi.*readBack)();
    spi.SetSpiSckIdle();
    spi.SetSpiCeInactive();
    spi.ReleaseSpiPins();
    ScanChainCapture();
  };

  readIds();
  dlg.m_bCanReadId = part.m_nCmdReadId != 0;
  dlg.m_bCanWriteStatus = part.m_nCmdWriteStatus != 0;
  dlg.m_bCanReadStatus = part.m_nCmdReadStatus != 0;
  dlg.m_bCanDeepPowerDown = part.m_nCmdDeepPowerDown != 0;
  dlg.m_bCanRelease = part.m_nCmdPowerRelease != 0;
  dlg.m_bCanReadConfig = part.m_nCmdReadConfig != 0;
  dlg.m_bCanWriteConfig = part.m_nCmdWriteConfig != 0;
  dlg.m_nStatusValue = spi.SpiUtilReadStatus();

  for (;;) {
    dlg.DoModal();
    if (dlg.m_bReadIdRequest) {
      readIds();
    } else if (dlg.m_bReadStatusRequest) {
      dlg.m_nStatusValue = spi.SpiUtilReadStatus();
    } else if (dlg.m_bWriteStatusRequest) {
      writeFramed(&CSpiFlashEngine::SpiWriteStatus, dlg.m_nWriteStatusValue, dlg.m_bAutoReadStatus != 0,
                  dlg.m_nStatusValue, &CSpiFlashEngine::SpiUtilReadStatus);
    } else if (dlg.m_bReadConfigRequest) {
      dlg.m_nConfigValue = spi.SpiUtilReadConfig();
    } else if (dlg.m_bWriteConfigRequest) {
      writeFramed(&CSpiFlashEngine::SpiWriteConfig, dlg.m_nWriteConfigValue, dlg.m_bAutoReadConfig != 0,
                  dlg.m_nConfigValue, &CSpiFlashEngine::SpiUtilReadConfig);
    } else if (dlg.m_bDeepPowerDownRequest) {
      spi.SpiUtilDeepPowerDown();
    } else if (dlg.m_bReleaseRequest) {
      spi.SpiUtilPowerRelease();
    } else {
      break;
    }
  }

  m_pFlashEngine->RestoreChainAfterFlash();
  ScanChainCapture();
  m_bRedrawAll = 1;
}

}  // namespace tavrin
