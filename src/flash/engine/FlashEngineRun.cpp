// A flash run: the commands that start it, the worker's pass over the phases,
// the chain's preparation and restoration around it, and the options block of
// the status log.
#include <algorithm>
#include <cstdio>

#include "device/CellLock.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/FlashErrorText.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/UiRequest.h"
#include "port/JtagPort.h"

namespace tavrin {

namespace {

const std::string kDashes90(90, '-');

const char* EnabledText(int bValue) { return bValue ? "Enabled" : "Disabled"; }

// Words of data taken per program step: the run budget of 154000 scanned bits
// shared by the chain's length and the four scans of a write.
constexpr int kProgramChunkScanBits = 154000;

}  // namespace

// Worker thread entry; it always returns 0.
int FlashProgramThread(CFlashEngine* pEngine) {
  pEngine->RunFlashProgram();
  return 0;
}

// Stops a live worker and joins it, so the std::thread is never destroyed while still joinable,
// which would terminate the program.
CFlashEngine::~CFlashEngine() { StopFlashRun(); }

// Copies the setup for one run and derives how file addresses are moved.
void CFlashEngine::TakeRunSettings(const CFlashSetupRecord& setup) {
  m_nPromDataBusWidth = setup.m_nPromDataBusWidth;
  m_nPromDataWidth = setup.m_nPromDataWidth;
  m_nPromMaxDataWidth = setup.m_nPromMaxDataWidth;
  m_nPromBaseAddress = setup.m_nPromBaseAddress;
  m_bAutoExtestRequired = setup.m_bAutoExtestRequired;
  m_bAutoBypassUnused = setup.m_bAutoBypassUnused;
  m_bTurboProgram = setup.m_bTurboProgram;
  m_bSkipErase = setup.m_bSkipErase;
  m_bSkipVerify = setup.m_bSkipVerify;
  m_bSkipVerifyErrors = setup.m_bSkipVerifyErrors;
  m_nEraseRetryCount = setup.m_nEraseRetryCount;
  m_nWriteRetryCount = setup.m_nWriteRetryCount;
  m_bVerboseWrite = setup.m_bVerboseWrite;
  m_bVerboseErase = setup.m_bVerboseErase;
  m_bVerboseInfo = setup.m_bVerboseInfo;
  m_bResetChainBeforeProgram = setup.m_bResetChainBeforeProgram;
  m_bUseEmbeddedCfiInfo = setup.m_bUseEmbeddedCfiInfo;
  m_bForceSpecifiedTableLookup = setup.m_bForceSpecifiedTableLookup;
  m_strFlashDeviceFile = setup.m_strFlashDeviceFile;
  m_bAmdIdcodeDelay = setup.m_bAmdIdcodeDelay;
  m_nAmdIdcodeDelayMs = setup.m_nAmdIdcodeDelayMs;
  m_bAmdUseUnlockBitAlgorithm = setup.m_bAmdUseUnlockBitAlgorithm;
  m_bAddressSetupTimeBypass = setup.m_bAddressSetupTimeBypass;
  m_bIntelSupportsLockBit = setup.m_bIntelSupportsLockBit;
  m_bIntelAutoUnlockBlocks = setup.m_bIntelAutoUnlockBlocks;
  m_bIgnoreFileAddress = setup.m_bIgnoreFileAddress;
  // Add is 1 only when neither subtract nor override is chosen.
  m_bFileAddressOffsetAdd = setup.m_bUseFileAddressSubOffset || setup.m_bIgnoreFileAddress ? 0 : 1;
  // The add offset wins over subtract when both are set, and with neither the offset is 0.
  m_nFileAddressOffset = setup.m_bUseFileAddressAddOffset   ? static_cast<int>(setup.m_nFileAddressAddOffset)
                         : setup.m_bUseFileAddressSubOffset ? static_cast<int>(setup.m_nFileAddressSubtractOffset)
                                                            : 0;
  // The override address is kept only when override is on.
  m_nFileOverrideAddress = setup.m_bIgnoreFileAddress ? setup.m_nFileOverrideAddress : 0;
}

// ---- Starting and stopping --------------------------------------------------------------

int CFlashEngine::OnFlashProgram() {
  // One run at a time: a worker that has finished is joined, a live one refuses.
  if (m_flashThread.joinable()) {
    // A worker that has not set the done flag is still running, so the call returns 0.
    if (!g_bFlashRunDone) return 0;
    m_flashThread.join();
  }
  m_doc.m_bScanning = 0;
  if (m_pbViewScanning) *m_pbViewScanning = 0;

  m_bUnlockBypassActive = m_bAmdUseUnlockBitAlgorithm;
  // Built from the three widths through WidthToShift: the maximum width's shift, plus the bus
  // width's, minus the used width's.
  m_nCmdAddressShift =
      WidthToShift(m_nPromMaxDataWidth) + WidthToShift(m_nPromDataBusWidth) - WidthToShift(m_nPromDataWidth);
  m_nPromByteMask = 255;
  // A failed setup check returns 0 before any worker starts.
  if (!CheckFlashSetup(0)) return 0;
  // For example, a 32-bit bus of 16-bit PROMs gives 2.
  m_nPromCount = m_nPromDataBusWidth / m_nPromDataWidth;

  CDlgProgrammingStatus dlg;
  ResetStatusRingForRun();
  // Words let go in an earlier run do not fail this run's verify.
  m_nProgramIgnoredWords = 0;
  OpenUiRequests();
  // Nothing is saved yet, so RestoreChainAfterFlash does nothing until PrepareChainForFlash has
  // run.
  m_bChainSaved = false;
  m_flashThread = std::thread(FlashProgramThread, this);
  // When the run is done, the status dialog's callback joins the worker.
  dlg.m_onRunDone = [this] {
    if (m_flashThread.joinable()) m_flashThread.join();
  };
  dlg.DoModal();
  // The dialog ends only after the done flag; should a backend end it sooner,
  // the worker is stopped rather than left running under the caller.
  StopFlashRun();
  // Returns 1 once a run has been started, whatever its outcome; the outcome is left in the global
  // flags.
  return 1;
}

void CFlashEngine::StopFlashRun() {
  if (!m_flashThread.joinable()) return;
  // Only a live worker is stopped: the abort flag is set, pending UI requests are cancelled and
  // queued status messages are dropped before the join.
  if (!g_bFlashRunDone) {
    g_bFlashAbort = 1;
    CancelUiRequests();
    DiscardStatusMessages(true);
  }
  m_flashThread.join();
  // Requests are reopened for the next run.
  OpenUiRequests();
}

namespace {

// Sets the skip settings of one kind of run and gives the set-up ones back.
class CRunKind {
 public:
  // Saves the four settings and imposes the run kind's values; a bVerboseInfo of -1 keeps the
  // setup's value. The destructor gives them back after OnFlashProgram returns, by which time
  // StopFlashRun has joined the worker.
  CRunKind(CFlashEngine& engine, int bSkipErase, int bSkipProgram, int bSkipVerify, int bVerboseInfo)
      : m_engine(engine),
        m_bSkipErase(engine.m_bSkipErase != 0),
        m_bSkipProgram(engine.m_bSkipProgram != 0),
        m_bSkipVerify(engine.m_bSkipVerify != 0),
        m_bVerboseInfo(engine.m_bVerboseInfo != 0) {
    engine.m_bSkipErase = bSkipErase;
    engine.m_bSkipProgram = bSkipProgram;
    engine.m_bSkipVerify = bSkipVerify;
    if (bVerboseInfo >= 0) engine.m_bVerboseInfo = bVerboseInfo;
  }
  ~CRunKind() {
    m_engine.m_bSkipErase = m_bSkipErase ? 1 : 0;
    m_engine.m_bSkipProgram = m_bSkipProgram ? 1 : 0;
    m_engine.m_bSkipVerify = m_bSkipVerify ? 1 : 0;
    m_engine.m_bVerboseInfo = m_bVerboseInfo ? 1 : 0;
  }
  CRunKind(const CRunKind&) = delete;
  CRunKind& operator=(const CRunKind&) = delete;

 private:
  CFlashEngine& m_engine;
  bool m_bSkipErase;
  bool m_bSkipProgram;
  bool m_bSkipVerify;
  bool m_bVerboseInfo;
};

}  // namespace

// Erase only: program and verify are skipped.
int CFlashEngine::OnFlashErase() {
  CRunKind kind(*this, 0, 1, 1, -1);
  return OnFlashProgram();
}

// Identification only: all three phases are skipped and verbose info is on.
int CFlashEngine::OnFlashPromInfo() {
  CRunKind kind(*this, 1, 1, 1, 1);
  return OnFlashProgram();
}

// Verify only: erase and program are skipped.
int CFlashEngine::OnFlashVerify() {
  CRunKind kind(*this, 1, 1, 0, -1);
  return OnFlashProgram();
}

// ---- The worker ---------------------------------------------------------------------------

std::int32_t CFlashEngine::EffectiveFileAddressOffset() const {
  // With override on, the offset is the override address minus the file's first address: override
  // 0x10000 with a file starting at 0x8000 gives 0x8000. Otherwise the offset is plus or minus the
  // set value through unsigned wrap, so subtracting 0x100 gives -0x100.
  if (m_bIgnoreFileAddress) return static_cast<std::int32_t>(m_nFileOverrideAddress - m_nDataFileFirstAddress);
  const auto nOffset = static_cast<std::uint32_t>(m_nFileAddressOffset);
  return static_cast<std::int32_t>(m_bFileAddressOffsetAdd ? nOffset : 0u - nOffset);
}

int CFlashEngine::FlashChunkBytes() const {
  // A chain in which no device was counted (both automatic options off) is
  // taken as one bit long rather than divided by.
  const int nChain = m_nFlashChainLength > 0 ? m_nFlashChainLength : 1;
  // For example, a 385-bit chain gives 154000 / 385 = 400, divided by 4 gives 100 words, and a
  // 32-bit bus turns that into 400 bytes. A very long chain still gets one word.
  int nWords = kProgramChunkScanBits / nChain / 4;
  if (nWords < 1) nWords = 1;
  return nWords * (m_nPromDataBusWidth / 8);
}

// Runs the phases in order: optional TAP reset, chain preparation and capture, PROM
// identification, data file check, erase, program and verify. Each one stops on g_bFlashAbort.
// Every exit goes through endRun or the tail, so the done flag is always the last thing set.
void CFlashEngine::RunFlashProgram() {
  bool bDataFileOpen = false;
  // Closes the file if it is still open, restores the chain when asked, and then sets the done
  // flag.
  const auto endRun = [this, &bDataFileOpen](bool bRestore) {
    if (bDataFileOpen) CloseDataFile();
    if (bRestore) RestoreChainAfterFlash();
    g_bFlashRunDone = 1;
  };

  if (m_bResetChainBeforeProgram) {
    PushStatusMessage("  ");
    PushStatusMessage("Resetting JTAG Scan Chain ...");
    // A run with no port counts as a failed reset.
    const int bReset = m_doc.m_pPort ? m_doc.m_pPort->ResetTap() : 0;
    if (!bReset) {
      g_bFlashAbort = 1;
      PushStatusMessage(">>>> Couldn't Reset Pod <<<<");
      // The chain is not prepared yet, so nothing is restored.
      endRun(false);
      return;
    }
  }

  if (!g_bFlashAbort) {
    // Device modes and drive cells are saved before the pins are changed.
    PrepareChainForFlash();
    ApplyStaticPins();
    DeassertEnableGroup(m_aFlashWePins, kGroupWe);
    DeassertEnableGroup(m_aFlashOePins, kGroupOe);
    DeassertEnableGroup(m_aFlashCePins, kGroupCe);
    EnableAddressBusOutputs();
    // A failed capture ends the run and restores the chain.
    if (!ScanChainCapture()) {
      PushStatusMessage(">>>> Couldn't Init Pod <<<<");
      g_bFlashAbort = 1;
      endRun(true);
      return;
    }
    // The options block is logged only after a good capture.
    LogProgramOptions();
  }

  if (!g_bFlashAbort) {
    m_bCfiIdentified = 0;
    PushStatusHeader("                          GET PROM INFO");
    // A named device file is used in place of identification.
    if (m_bForceSpecifiedTableLookup) {
      if (!FindFlashDeviceFile(m_strFlashDeviceFile)) {
        PushStatusMessage(" ERROR: Device File not found - Filename: " + m_strFlashDeviceFile);
        PushStatusMessage(" Use the FLASH DEVICE BUILDER to create your own custom device (Tools Menu)");
        endRun(true);
        return;
      }
    } else {
      PushStatusMessage("Looking for devices ...");
      if (!IdentifyFlashDevices()) {
        PushStatusMessage("ERROR: Could not locate any CFI or JEDEC Flash devices.");
        endRun(true);
        return;
      }
    }
    ReportPromInfo();
    ComputeEraseTimeouts();
  }

  // The data file is read before the erase: a file that cannot be opened, or
  // data the PROMs cannot hold, ends the run while their contents are intact.
  if (!m_bSkipProgram && !g_bFlashAbort) {
    if (!OpenDataFile(Setup().m_strFlashDataFile)) {
      PushStatusMessage("    ERROR: Could not open Data file");
      g_bProgramFailed = 1;
      endRun(true);
      return;
    }
    bDataFileOpen = true;
    // The offset is fixed before the fit check because DataFitsProms reads
    // m_nRunFileAddressOffset.
    m_nRunFileAddressOffset = EffectiveFileAddressOffset();
    if (!DataFitsProms()) {
      g_bProgramFailed = 1;
      endRun(true);
      return;
    }
  }

  if (!m_bSkipErase && !g_bFlashAbort) {
    PushStatusHeader("                            ERASE ");
    PushStatusMessage(" ");
    if (m_bVerboseErase) {
      PushStatusMessage("    (Erase time is device dependant, Omvyre is just");
      PushStatusMessage("    waiting for the device to finish it's internal erase operation.) ");
    }
    const int bErased = EraseFlash(m_nPromBaseAddress);
    // An abort during the erase counts as an erase failure.
    if (!bErased || g_bFlashAbort) {
      PushStatusMessage("   ERROR: Unable to erase device(s)");
      if (g_bFlashAbort) PushStatusMessage("   *** ERASE ABORTED BY USER ***");
      g_bEraseFailed = 1;
      endRun(true);
      return;
    }
    g_bEraseOk = 1;
  }

  if (!m_bSkipProgram && !g_bFlashAbort) {
    PushStatusHeader("                             PROGRAM ");
    if (m_bVerboseWrite) {
      PushStatusMessage("    (There are a number of things you can do to speed");
      PushStatusMessage("     up the write operation.  See the manual for details.) ");
      PushStatusMessage("   Data File Opened: Starting Address: 0x" + StatusHex(m_nDataFileFirstAddress));
      PushStatusMessage("         Address of first byte in file....0x" + StatusHex(m_nDataFileFirstAddress));
      PushStatusMessage("         Bytes in file......................... 0x" + StatusHex(m_nDataFileByteCount));
    }
    if (m_bIgnoreFileAddress && m_bVerboseWrite) {
      PushStatusMessage("    User selected ADDRESS OVERRIDE, Data will be ");
      PushStatusMessage("        placed starting at Address: 0x" + StatusHex(m_nFileOverrideAddress));
    }
    // The chunk size is set before the buffer is sized; ReadDataFileWords only ever grows it.
    m_nFlashChunkBytes = FlashChunkBytes();
    m_pFlashDataBuffer.assign(static_cast<std::size_t>(m_nFlashChunkBytes), 0);
    const int bProgrammed = ProgramFlash();
    // Frees the buffer's memory once programming ends.
    m_pFlashDataBuffer.clear();
    m_pFlashDataBuffer.shrink_to_fit();
    if (m_bVerboseWrite) PushStatusMessage("    Closing Data File");
    // Cleared because both branches below close the file themselves, so endRun does not close it
    // again.
    bDataFileOpen = false;
    if (!bProgrammed) {
      CloseDataFile();
      PushStatusMessage("Program operation FAILED");
      if (g_bFlashAbort) {
        PushStatusMessage("  ");
        PushStatusMessage(">>>> Operation ABORTED <<<< ");
      }
      endRun(true);
      return;
    }
    // Words the user let go are counted even without the verbose lines.
    if (m_bVerboseWrite || m_nProgramIgnoredWords > 0)
      PushStatusMessage(FlashPhaseEndText("Program", false, m_nProgramIgnoredWords, "left as read"));
    CloseDataFile();
  }

  if (!m_bSkipVerify && !g_bFlashAbort) {
    PushStatusHeader("                            VERIFY ");
    // Set again here so that verify-only runs, which skip the open above, have the offset too.
    m_nRunFileAddressOffset = EffectiveFileAddressOffset();
    const int bWentThrough = VerifyFlash();
    // Stopped, or through with mismatches passed over.
    const bool bFailed = !bWentThrough || g_bFlashAbort || g_bVerifyFailed;
    // The verify line is printed on failure, in verbose mode, or when words were passed over.
    if (bFailed || m_bVerboseWrite || m_nVerifyPassedWords > 0)
      PushStatusMessage(FlashPhaseEndText("Verify", bFailed, m_nVerifyPassedWords, "passed over"));
  }

  // An abort between the erase and the program step leaves the file open.
  if (bDataFileOpen) CloseDataFile();
  RestoreChainAfterFlash();
  // The chain is captured again only for a run that was not aborted.
  if (!g_bFlashAbort) ScanChainCapture();
  if (g_bFlashAbort) {
    PushStatusMessage("  ");
    PushStatusMessage("\n>>>> Operation ABORTED <<<< ");
  }
  // The last thing the worker touches: the status window may join it from now on.
  g_bFlashRunDone = 1;
}

// ---- The chain around a run -----------------------------------------------------------------

namespace {

// A null row list holds no devices.
bool IsRowDevice(const CFlashSetupRecord::RowList* pRows, const CScanObj* pDevice) {
  if (!pRows) return false;
  for (const auto& pRow : *pRows)
    if (pRow->m_pDevice == pDevice) return true;
  return false;
}

}  // namespace

// Under the cell lock, saves each device's mode and drive cells, then puts used devices in extest
// and, when auto bypass is on, the others in bypass. A used device with auto extest off also falls
// to the bypass branch. The chain length adds each extest device's boundary length and 1 for each
// bypass; a device left in its mode adds nothing.
void CFlashEngine::PrepareChainForFlash() {
  CCellLock lock(DeviceCellMutex());
  m_nFlashChainLength = 0;
  for (auto& pDevice : m_doc.m_listDevices) {
    CScanObj& device = *pDevice;
    device.m_nSavedMode = device.m_nMode;
    device.m_pnSavedDriveCells = device.m_pnDriveCells;
    const bool bUsed = IsRowDevice(m_pFlashSignalRows, &device) || IsRowDevice(m_pFlashBankRows, &device) ||
                       IsRowDevice(m_pFlashStaticRows, &device);
    if (bUsed && m_bAutoExtestRequired) {
      SetDeviceExtest(&device);
      m_nFlashChainLength += device.m_nBoundaryLength;
    } else if (m_bAutoBypassUnused) {
      device.m_nMode = CScanObj::kModeBypass;
      m_nFlashChainLength += 1;
    }
  }
  // From now on RestoreChainAfterFlash gives the saved state back.
  m_bChainSaved = true;
}

// A policy value from 0 to 2 goes to ApplyExtestPolicy. Any other value copies the captured cells
// into the drive cells, up to the shorter of the two lists.
void CFlashEngine::SetDeviceExtest(CScanObj* pDevice) {
  if (!pDevice) return;
  CCellLock lock(DeviceCellMutex());
  pDevice->m_nMode = CScanObj::kModeExtest;
  // Every output keeps the value last seen; the device's option then imposes
  // its safe values and switches.
  if (pDevice->m_nExtestApply >= 0 && pDevice->m_nExtestApply <= 2) {
    pDevice->ApplyExtestPolicy(pDevice->m_nExtestApply);
  } else {
    const std::size_t nCells = std::min(pDevice->m_pnDriveCells.size(), pDevice->m_pnCapturedCells.size());
    for (std::size_t n = 0; n < nCells; ++n) pDevice->m_pnDriveCells[n] = pDevice->m_pnCapturedCells[n];
  }
  // Flags that the device view should be redrawn.
  m_bRedrawRequested = 1;
}

void CFlashEngine::RestoreChainAfterFlash() {
  // Only what this run saved is given back: a run that stopped before its
  // preparation leaves the devices as they are.
  if (!m_bChainSaved) return;
  CCellLock lock(DeviceCellMutex());
  for (auto& pDevice : m_doc.m_listDevices) {
    pDevice->m_nMode = pDevice->m_nSavedMode;
    // The mode is always restored, but the drive cells only when their count is unchanged.
    if (pDevice->m_pnSavedDriveCells.size() == pDevice->m_pnDriveCells.size())
      pDevice->m_pnDriveCells = pDevice->m_pnSavedDriveCells;
  }
  // Cleared so that a second call gives nothing back.
  m_bChainSaved = false;
  m_bRedrawRequested = 1;
}

// ---- The options block ----------------------------------------------------------------------

void CFlashEngine::LogProgramOptions() {
  const auto push = [](const std::string& strLine) { PushStatusMessage(strLine); };
  const auto decimal = [](long long n) { return std::to_string(n); };
  push(" ");
  push(kDashes90);
  push("                   OPTIONS SELECTED BY USER ");
  push(kDashes90);
  push("Scan Filename................................................................" + m_strRunScanFile);
  push("Flash Setup Filename......................................................" + m_strRunSetupFile);
  push("Data Filename to put into PROM...................................." + Setup().m_strFlashDataFile);
  push("Data Bus Width (bits)......................................................" + decimal(m_nPromDataBusWidth));
  push("Prom Max Width available (bits)......................................" + decimal(m_nPromMaxDataWidth));
  push("Prom Width used (bits)...................................................." + decimal(m_nPromDataWidth));
  push("Prom Base Address ........................................................0x" + StatusHex(m_nPromBaseAddress));
  push(std::string("Auto Extest needed devices ..........................................") +
       EnabledText(m_bAutoExtestRequired));
  push(std::string("Auto Bypass unused devices .........................................") +
       EnabledText(m_bAutoBypassUnused));
  push(" ");
  push("PROM INFO OPTIONS");
  push(std::string(29, '-'));
  push(std::string("Verbose Messages ........................................................") +
       EnabledText(m_bVerboseInfo));
  push(" ");
  push("ERASE OPTIONS");
  push(std::string(28, '-'));
  push(std::string("Verbose Messages .........................................................") +
       EnabledText(m_bVerboseErase));
  push("Erase Retry Count............................................................" + decimal(m_nEraseRetryCount));
  push(" ");
  push("PROGRAMMING OPTIONS");
  push(std::string(31, '-'));
  push(std::string("Verbose Messages .........................................................") +
       EnabledText(m_bVerboseWrite));
  push("Write Retry Count............................................................" + decimal(m_nWriteRetryCount));
  push(std::string("Skip Erase ......................................................................") +
       EnabledText(m_bSkipErase));
  push(std::string("Skip Verify ......................................................................") +
       EnabledText(m_bSkipVerify));
  // The offset is shown as an unsigned 32-bit value, so subtracting 0x100 shows as 0xFFFFFF00.
  if (!m_bIgnoreFileAddress) {
    const auto nSigned = static_cast<std::uint32_t>(
        m_bFileAddressOffsetAdd ? m_nFileAddressOffset : -static_cast<long long>(m_nFileAddressOffset));
    push("Address Offset.................................................................0x" + StatusHex(nSigned));
  } else {
    push("Base address override.................................................... Enabled");
    push("     New Base Adddress ..................................................0x" + StatusHex(m_nFileOverrideAddress));
  }
  push(" ");
  push("VERIFY OPTIONS");
  push(std::string(27, '-'));
  // Shown as the inverse of the skip flag.
  push(std::string("Show error dialog while Verify is running..........................") +
       EnabledText(!m_bSkipVerifyErrors));
  push(" ");
  push("ALGORITHM OPTIONS - GENERAL");
  push(std::string(34, '-'));
  push(std::string("Reset JTAG chain before programming ...........................") +
       EnabledText(m_bResetChainBeforeProgram));
  push(std::string("Use embedded CFI information in lieu of Device file ........") +
       EnabledText(m_bUseEmbeddedCfiInfo));
  // Shown as the inverse of the forced table lookup.
  push(std::string("Automatically Detect Device(s).........................................") +
       EnabledText(!m_bForceSpecifiedTableLookup));
  if (m_bForceSpecifiedTableLookup)
    push("     Instead, use Device file..............................................." + m_strFlashDeviceFile);
  push(" ");
  push("ALGORITHM OPTIONS - AMD");
  push(std::string(34, '-'));
  push(std::string("Use ID Code Delay ..........................................................") +
       EnabledText(m_bAmdIdcodeDelay));
  if (m_bAmdIdcodeDelay)
    push("      ID Code Delay (msec)................................................." + decimal(m_nAmdIdcodeDelayMs));
  push(std::string("Use Unlock Bypass Algorithm...........................................") +
       EnabledText(m_bAmdUseUnlockBitAlgorithm));
  push(" ");
  push("ALGORITHM OPTIONS - INTEL");
  push(std::string(34, '-'));
  push(" (there are no Intel options at this time) ");
  push(" ");
  push("ALGORITHM OPTIONS - GENERAL");
  push(std::string(34, '-'));
  push(std::string("Bypass Address Setup......................................................") +
       EnabledText(m_bAddressSetupTimeBypass));
}

}  // namespace tavrin
