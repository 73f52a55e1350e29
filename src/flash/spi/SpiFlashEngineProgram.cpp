// The program and verify steps of an SPI run: the data file page by page into
// the part, then read back in blocks of 256 bytes and compared.
#include <algorithm>

#include "document/ZelvorDoc.h"
#include "flash/engine/DlgFlashSpiWriteTimeout.h"
#include "flash/engine/DlgVerifyMismatch.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/FlashErrorText.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/spi/SpiFlashEngine.h"
#include "platform/Clock.h"
#include "platform/UiRequest.h"

namespace tavrin {

namespace {

int PercentOfBytes(std::uint64_t nDone, std::uint64_t nTotal) {
  // A file without data bytes shows a full bar rather than dividing by 0.
  if (nTotal == 0) return 100;
  return static_cast<int>(std::min<std::uint64_t>(nDone * 100 / nTotal, 100));
}

// The SST-style parts: a command byte before every data byte but a
// sequence's first, CE pulsed after each, a Write Disable before each wait.
constexpr std::uint32_t kMfrByteProgram = 0xBF;

enum MismatchAnswer { kMisAbort, kMisNext, kMisRetry };
// Or-ed onto the answer: the dialog's "Don't show this dialog again" was ticked.
constexpr int kMisDontShow = 0x100;

}  // namespace

void CSpiFlashEngine::PushMismatch(std::uint32_t nAddress, int nFile, int nProm) {
  m_verifyMismatches.Log(nAddress, static_cast<std::uint32_t>(nFile), static_cast<std::uint32_t>(nProm));
}

std::uint32_t CSpiFlashEngine::RunAddressOffset() const {
  if (m_bSpiRunOverrideAddr) return m_nSpiRunOverrideAddr - m_dataFile.m_nDataFileFirstAddress;
  return m_bSpiRunAddOffset ? m_nSpiRunAddrOffset : 0u - m_nSpiRunAddrOffset;
}

void CSpiFlashEngine::PushOffsetLines(bool bVerify) {
  const std::string strIndent = bVerify ? "    " : "   ";
  PushStatusMessage("   Data File Opened: Starting Address: 0x" + StatusHex(m_dataFile.m_nDataFileFirstAddress));
  PushStatusMessage("         Address of first byte in file....0x" + StatusHex(m_dataFile.m_nDataFileFirstAddress));
  PushStatusMessage("         Bytes in file......................... 0x" + StatusHex(m_dataFile.m_nDataFileByteCount));
  if (m_bSpiRunOverrideAddr) {
    PushStatusMessage(strIndent + "User selected ADDRESS OVERRIDE, Data will be ");
    PushStatusMessage(std::string("        ") + (bVerify ? "verified" : "placed") + " starting at Address: 0x" +
                      StatusHex(m_nSpiRunOverrideAddr));
  } else if (!bVerify) {
    PushStatusMessage("  User specified address offset is: 0x" + StatusHex(RunAddressOffset()));
  }
}

bool CSpiFlashEngine::DataFitsDevice(std::uint32_t nOffset) {
  // Three address bytes: a larger part is reached only in its first 16 MiB,
  // and an address past the part would wrap onto data already there.
  const std::uint64_t nLimit = std::min<std::uint64_t>(DeviceBytes(), kMaxAddressable);
  std::vector<std::uint8_t> aBuffer(4096);
  bool bFits = true;
  std::uint64_t nBad = 0;
  for (;;) {
    int nCount = 0;
    std::uint32_t nAddress = 0;
    m_dataFile.ReadDataFileBytes(static_cast<int>(aBuffer.size()), aBuffer.data(), nCount, nAddress);
    if (nCount <= 0) break;
    const std::uint64_t nStart = static_cast<std::uint32_t>(nAddress + nOffset);
    if (nStart + static_cast<std::uint64_t>(nCount) > nLimit) {
      bFits = false;
      nBad = std::max<std::uint64_t>(nStart, nLimit);
      break;
    }
  }
  m_dataFile.RewindDataFile();
  if (!bFits) {
    // A part past 16 MiB is not too small: the addresses cannot reach it.
    const std::string strBeyond = nLimit < DeviceBytes() ? ", beyond the reach of three address bytes (0x"
                                                         : ", beyond the device (0x";
    PushStatusMessage("  * *  ERROR: Data reaches address 0x" + StatusHex(nBad) + strBeyond + StatusHex(nLimit) +
                      " bytes) * *");
    PushStatusMessage("  * *  Nothing was written. Check the file and the address options. * *");
  }
  return bFits;
}

bool CSpiFlashEngine::SpiDataFitsBeforeErase() {
  // Found out only in the program step, a file that cannot be written would
  // cost the part its data for nothing.
  if (!m_dataFile.OpenDataFile(m_bus.GetDoc().m_spiSetup.m_strSpiDataFile)) {
    PushStatusMessage("  * *  ERROR: Could not open Data file * *");
    PushStatusMessage("  * *  The device was not erased. * *");
    EndRunEarly(g_bProgramFailed, false);
    return false;
  }
  const bool bFits = DataFitsDevice(RunAddressOffset());
  m_dataFile.CloseDataFile();
  if (!bFits) {
    PushStatusMessage("  * *  The device was not erased. * *");
    PushStatusMessage("Prgramming FAILED");
    EndRunEarly(g_bProgramFailed, false);
  }
  return bFits;
}

// ---- Program ----------------------------------------------------------------------------

bool CSpiFlashEngine::WaitForWrite(std::uint32_t nAddress, bool bRestIdle) {
  std::time_t nStart = ClockNow();
  // An abort still lets the page the part was given be written: left busy,
  // the part would answer the next read (View Prom's, straight after the
  // run) with nothing. Only a pod that no longer scans cannot be waited for.
  while (!m_bSpiTimedOut && ChainScans() && SpiIsBusy()) {
    if (ClockNow() - nStart > static_cast<std::time_t>(m_spiDevice.m_nWriteTimeoutSecs)) {
      // The user has given up on the run already: nothing to ask.
      if (g_bFlashAbort) break;
      PushStatusMessage("    * * * Write operation timed out * * *");
      PushStatusMessage("    Couldn't write to block ending at address: 0x" + StatusHex(nAddress));
      const std::string strAddress = "0x" + StatusHex(nAddress);
      const int bAbort = AskUiThread(
          [strAddress] {
            CDlgFlashSpiWriteTimeout dlg;
            dlg.m_strTimeoutAddress = strAddress;
            dlg.DoModal();
            return dlg.m_bAbortWrite ? 1 : 0;
          },
          1);
      if (bAbort) {
        m_bSpiTimedOut = 1;
        PushStatusMessage("    Write operation aborted by user");
        return false;
      }
      // NEXT grants the part a whole time-out again.
      nStart = ClockNow();
    }
    if (bRestIdle) {
      SetSpiSckIdle();
      ScanNoCapture();
      SetSpiCeInactive();
      ScanNoCapture();
    }
  }
  return true;
}

bool CSpiFlashEngine::SpiProgramStep() {
  PushStepHeader("PROGRAM DEVICE");
  m_nStepStart = ClockNow();
  const CZelvorDoc& doc = m_bus.GetDoc();
  if (!m_dataFile.OpenDataFile(doc.m_spiSetup.m_strSpiDataFile)) {
    PushStatusMessage("  * *  ERROR: Could not open Data file * *");
    EndRunEarly(g_bProgramFailed, false);
    return false;
  }
  PushOffsetLines(false);
  const std::uint32_t nOffset = RunAddressOffset();
  if (!DataFitsDevice(nOffset)) {
    m_dataFile.CloseDataFile();
    PushStatusMessage("Prgramming FAILED");
    EndRunEarly(g_bProgramFailed, false);
    return false;
  }

  PushStatusMessage("  Writing Data ...");
  SetSpiSckIdle();
  int bScans = ScanNoCapture();
  SetSpiCeInactive();
  bScans &= ScanNoCapture();
  DriveSpiPins();
  bScans &= ScanNoCapture();
  if (!bScans) {
    m_dataFile.CloseDataFile();
    EndRunEarly(g_bProgramFailed, false);
    return false;
  }

  const std::uint32_t nPageSize = m_spiDevice.m_nPageSize;
  const bool bSst = m_spiDevice.m_nMfrId == kMfrByteProgram;
  std::vector<std::uint8_t> aBuffer(nPageSize);
  std::uint64_t nWritten = 0;
  std::uint32_t a = 0;
  bool bFirst = true;
  const auto beginSequence = [&] {
    if (m_spiDevice.m_bDataFlash) {
      // The page comes into the part's buffer first; the buffer program is
      // ignored until that transfer is done.
      SpiWriteEnableAt(a);
      WaitForWrite(a, false);
    }
    SpiWriteEnable();
    SpiBeginPageProgram(a);
    bFirst = true;
  };

  while (!m_bSpiTimedOut && !g_bFlashAbort) {
    int nCount = 0;
    std::uint32_t nFileAddress = 0;
    m_dataFile.ReadDataFileBytes(static_cast<int>(nPageSize), aBuffer.data(), nCount, nFileAddress);
    if (nCount <= 0) break;
    a = nFileAddress + nOffset;
    beginSequence();
    for (int i = 0; i < nCount && !g_bFlashAbort && !m_bSpiTimedOut; ++i) {
      if (bSst && !bFirst) SpiSendByte(static_cast<int>(m_spiDevice.m_nCmdPageProgram));
      SpiSendByte(aBuffer[static_cast<std::size_t>(i)]);
      bFirst = false;
      ++a;
      if (bSst) {
        SetSpiCeInactive();
        ScanNoCapture();
        SetSpiCeActive();
        ScanNoCapture();
      }
      if (a % nPageSize == 0) {
        SetSpiSckIdle();
        ScanNoCapture();
        SetSpiCeInactive();
        ScanNoCapture();
        if (bSst) SpiWriteDisable();
        WaitForWrite(a, false);
        SetSpiSckIdle();
        ScanNoCapture();
        SetSpiCeInactive();
        ScanNoCapture();
        // After an abort no new command begins, not even its Write Enable.
        if (i + 1 < nCount && !m_bSpiTimedOut && !g_bFlashAbort) beginSequence();
      }
      ++nWritten;
      g_nProgramPercent = PercentOfBytes(nWritten, m_dataFile.m_nDataFileByteCount);
    }
    SetSpiSckIdle();
    ScanNoCapture();
    SetSpiCeInactive();
    ScanNoCapture();
    if (bSst) SpiWriteDisable();
    WaitForWrite(a, true);
  }

  const bool bOk = !m_bSpiTimedOut && !g_bFlashAbort;
  if (bOk) {
    g_bProgramOk = 1;
  } else {
    g_bProgramFailed = 1;
    PushStatusMessage(g_bFlashAbort ? "Programing ABORTED" : "Prgramming FAILED");
  }
  PushStatusMessage("  Closing Data File");
  // A step that failed is not complete. No byte is ever let go here: a write
  // time-out is either waited out or ends the step.
  if (bOk) PushStatusMessage("  " + FlashPhaseEndText("Program", false, 0, "left as read"));
  PushStatusMessage("  Elaspsed Time:  " + std::to_string(ClockNow() - m_nStepStart) + "  Seconds");
  m_dataFile.CloseDataFile();
  return true;
}

// ---- Verify -----------------------------------------------------------------------------

bool CSpiFlashEngine::SpiVerifyStep() {
  PushStepHeader("VERIFY DEVICE");
  SetSpiSckIdle();
  ScanCapture();
  SetSpiCeInactive();
  ScanCapture();
  DriveSpiPins();
  ScanCapture();
  m_nStepStart = ClockNow();
  m_verifyMismatches = {};
  const CZelvorDoc& doc = m_bus.GetDoc();
  if (!m_dataFile.OpenDataFile(doc.m_spiSetup.m_strSpiDataFile)) {
    PushStatusMessage("    ERROR: Could not open Data file");
    EndRunEarly(g_bVerifyFailed, true);
    return false;
  }
  PushOffsetLines(true);
  const std::uint32_t nOffset = RunAddressOffset();
  bool bStopped = !DataFitsDevice(nOffset);
  bool bPassed = !bStopped;
  // Every mismatch passed over, with Next or unseen, is logged, counted and
  // fails the verify.
  int nPassedOver = 0;
  std::uint64_t nRead = 0;
  // Bytes settled by the comparison: where the bar stops when the verify does.
  std::uint64_t nSettled = 0;
  std::array<std::uint8_t, 256> aBuffer{};
  // The mismatch dialog's box silences it for the rest of this verify only:
  // the setup's option stays as the setup has it.
  bool bSkipErrors = m_bSpiRunSkipVerifyErrors != 0;

  while (!bStopped && !g_bFlashAbort) {
    int nCount = 0;
    std::uint32_t nFileAddress = 0;
    m_dataFile.ReadDataFileBytes(static_cast<int>(aBuffer.size()), aBuffer.data(), nCount, nFileAddress);
    if (nCount <= 0) break;
    const std::uint32_t nBase = nFileAddress + nOffset;
    SpiBeginRead(nBase);
    for (int i = 0; i < nCount; ++i) {
      m_aPromPage[static_cast<std::size_t>(i)] = SpiReadByte();
      g_nVerifyPercent = PercentOfBytes(nRead + static_cast<std::uint64_t>(i) + 1, m_dataFile.m_nDataFileByteCount);
    }
    SpiEndTransfer();
    nRead += static_cast<std::uint64_t>(nCount);

    nSettled = nRead - static_cast<std::uint64_t>(nCount);
    for (int i = 0; i < nCount && !g_bFlashAbort && !bStopped; ++i) {
      const std::uint32_t a = nBase + static_cast<std::uint32_t>(i);
      const int nFile = aBuffer[static_cast<std::size_t>(i)];
      int& nProm = m_aPromPage[static_cast<std::size_t>(i)];
      for (;;) {
        bPassed = false;
        if (nProm == nFile) {
          bPassed = true;
          break;
        }
        if (bSkipErrors) {
          PushMismatch(a, nFile, nProm);
          ++nPassedOver;
          bPassed = true;
          break;
        }
        const int nPromNow = nProm;
        const int nAnswer = AskUiThread(
            [a, nFile, nPromNow] {
              CDlgVerifyMismatch dlg;
              dlg.m_nAddress = static_cast<int>(a);
              dlg.m_nFileData = nFile;
              dlg.m_nPromData = nPromNow;
              dlg.DoModal();
              const int nButton = dlg.m_bAbort ? kMisAbort : dlg.m_bNext ? kMisNext : kMisRetry;
              return dlg.IsDlgButtonChecked(CDlgVerifyMismatch::IDC_DONT_SHOW_AGAIN) ? nButton | kMisDontShow : nButton;
            },
            kMisAbort);
        if (nAnswer & kMisDontShow) bSkipErrors = true;
        const int nChoice = nAnswer & ~kMisDontShow;
        if (nChoice == kMisAbort) {
          PushMismatch(a, nFile, nPromNow);
          bStopped = true;
          break;
        }
        if (nChoice == kMisNext) {
          PushMismatch(a, nFile, nPromNow);
          ++nPassedOver;
          bPassed = true;
          break;
        }
        // Try Again reads the byte from the part again.
        if (g_bFlashAbort) break;
        SpiBeginRead(a);
        nProm = SpiReadByte();
        SpiEndTransfer();
      }
      if (bPassed) ++nSettled;
    }
  }

  m_verifyMismatches.Finish();
  if (m_bus.m_bVerboseInfo) PushStatusMessage("    Closing Data File");
  m_dataFile.CloseDataFile();
  // Read to the end: neither the dialog's ABORT, nor the status window's, nor a failed scan stopped it.
  const bool bFinished = !bStopped && !g_bFlashAbort;
  if (bPassed && nPassedOver == 0 && !g_bFlashAbort) {
    g_bVerifyOk = 1;
    PushStatusMessage("Verify PASSED");
    g_nVerifyPercent = PercentOfBytes(nRead, m_dataFile.m_nDataFileByteCount);
  } else {
    g_bVerifyFailed = 1;
    PushStatusMessage(g_bFlashAbort ? "Verify ABORTED" : "Verify FAILED");
    // The bar showed the bytes read ahead of the comparison.
    if (!bFinished) g_nVerifyPercent = PercentOfBytes(nSettled, m_dataFile.m_nDataFileByteCount);
  }
  if (bFinished)
    PushStatusMessage("  " + FlashPhaseEndText("Verify", nPassedOver > 0, nPassedOver, "passed over", "byte"));
  PushStatusMessage("    Elaspsed Time:  " + std::to_string(ClockNow() - m_nStepStart) + "  Seconds");
  return true;
}

}  // namespace tavrin
