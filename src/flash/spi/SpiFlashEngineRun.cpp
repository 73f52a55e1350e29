// An SPI run: the three commands, the start with its checks, the worker's
// frame (chain preparation, protection bits, ending) and the erase step.
#include <algorithm>
#include <cstdio>

#include "device/CellLock.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/spi/DlgFlashSpiEraseOptions.h"
#include "flash/spi/DlgFlashSpiEraseTimeout.h"
#include "flash/spi/DlgFlashSpiProtectionBits.h"
#include "flash/spi/SpiFlashEngine.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "platform/UiRequest.h"
#include "port/JtagPort.h"

namespace tavrin {

namespace {

// Reports the whole seconds between nStart and now, both taken from ClockNow, as one status line;
// each step passes the start it recorded.
void PushElapsed(std::time_t nStart) {
  PushStatusMessage("  Elaspsed Time:  " + std::to_string(ClockNow() - nStart) + "  Seconds");
}

// True when any row of pRows names pDevice. A null table gives false, so a setup without that
// table marks no device as used.
bool IsSpiRowDevice(const CSpiFlashSetupRecord::RowList* pRows, const CScanObj* pDevice) {
  if (!pRows) return false;
  for (const auto& pRow : *pRows)
    if (pRow->m_pDevice == pDevice) return true;
  return false;
}

// The protection dialog's outcome. kProtAbort is also the second argument given to AskUiThread, so
// that value returning there is handled as an abort. kProtOther neither clears nor skips, and the
// run goes on.
enum ProtectionAnswer { kProtAbort, kProtDisable, kProtIgnore, kProtOther };

// Write Enable Latch in the status of the parts that are not page-addressed.
constexpr int kStatusWel = 0x02;

}  // namespace

// Aborts and joins a worker that is still running. A std::thread destroyed while still joinable
// would end the program.
CSpiFlashEngine::~CSpiFlashEngine() { StopSpiFlashRun(); }

// Pads the title with 23 spaces to indent it within the status header.
void CSpiFlashEngine::PushStepHeader(const std::string& strTitle) {
  PushStatusHeader(std::string(23, ' ') + strTitle);
}

// ---- Commands -------------------------------------------------------------------------

int CSpiFlashEngine::OnSpiFlashProgram() {
  CZelvorDoc& doc = m_bus.GetDoc();
  // Each command clears the document's and the view's scanning flags before the run takes over the
  // chain.
  doc.m_bScanning = 0;
  if (m_pbViewScanning) *m_pbViewScanning = 0;
  m_bSpiRunSkipErase = doc.m_spiSetup.m_bSpiSkipErase;
  m_bSpiRunSkipProgram = 0;
  m_bSpiRunSkipVerify = doc.m_spiSetup.m_bSpiSkipVerify;
  // The bulk command as the run's erase command makes EraseBeyondReach and
  // EraseRangeErasingNothing return nothing, and SpiEraseStep take BulkErase; the erase unit is
  // not used.
  m_nSpiRunEraseCmd = m_spiDevice.m_nCmdBulkErase;
  return StartSpiFlashRun();
}

int CSpiFlashEngine::OnSpiFlashVerify() {
  CZelvorDoc& doc = m_bus.GetDoc();
  doc.m_bScanning = 0;
  if (m_pbViewScanning) *m_pbViewScanning = 0;
  // Verify only: erase and program are skipped whatever the setup says.
  m_bSpiRunSkipErase = 1;
  m_bSpiRunSkipProgram = 1;
  m_bSpiRunSkipVerify = 0;
  return StartSpiFlashRun();
}

int CSpiFlashEngine::OnSpiFlashErase() {
  // Before the options dialog: an erase of a lost device must not get that far.
  if (!RefindSpiDevices()) return 0;
  CZelvorDoc& doc = m_bus.GetDoc();
  CSpiFlashSetupRecord& setup = doc.m_spiSetup;
  doc.m_bScanning = 0;
  if (m_pbViewScanning) *m_pbViewScanning = 0;

  CDlgFlashSpiEraseOptions dlg;
  // The dialog starts from the run's entire-device flag, the part's sizes and commands, and the
  // setup's stored ranges.
  dlg.m_bEraseEntireDevice = m_bSpiRunEraseEntireDevice;
  dlg.m_nDeviceSize = DeviceBytes();
  dlg.m_nPageSize = m_spiDevice.m_nPageSize;
  dlg.m_nBlockSize = m_spiDevice.m_nBlockSize;
  dlg.m_nSectorSize = m_spiDevice.m_nSectorSize;
  dlg.m_nCmdPageErase = m_spiDevice.m_nCmdPageErase;
  dlg.m_nCmdBlockErase = m_spiDevice.m_nCmdBlockErase;
  dlg.m_nCmdSectorErase = m_spiDevice.m_nCmdSectorErase;
  dlg.m_nCmdBulkErase = m_spiDevice.m_nCmdBulkErase;
  dlg.m_pstrDefaultFlashDir = &doc.m_strDefaultFlashDir;
  // The stored count is clamped to [0, vector size]. For example, a count of 5 with 3 stored
  // ranges copies 3, and a negative count copies none.
  const std::size_t nRanges = std::min<std::size_t>(static_cast<std::size_t>(std::max(setup.m_nSpiEraseRanges, 0)),
                                                    setup.m_pSpiEraseRanges.size());
  dlg.m_listRanges.assign(setup.m_pSpiEraseRanges.begin(), setup.m_pSpiEraseRanges.begin() + nRanges);
  // Cancel returns before anything is written back, so the setup's ranges stay as they were.
  if (dlg.DoModal() != IDOK) return 0;

  // The edited ranges replace the setup's, and the count is set to match the vector again.
  setup.m_pSpiEraseRanges.assign(dlg.m_listRanges.begin(), dlg.m_listRanges.end());
  setup.m_nSpiEraseRanges = static_cast<int>(setup.m_pSpiEraseRanges.size());
  // The first request set wins, in this order. If none is set, the erase command and unit keep the
  // values from the previous run.
  if (dlg.m_bEraseRequested) {
    m_nSpiRunEraseCmd = m_spiDevice.m_nCmdBulkErase;
  } else if (dlg.m_bPageEraseRequested) {
    m_nSpiRunEraseCmd = m_spiDevice.m_nCmdPageErase;
    m_nSpiRunEraseUnit = m_spiDevice.m_nPageSize;
  } else if (dlg.m_bBlockEraseRequested) {
    m_nSpiRunEraseCmd = m_spiDevice.m_nCmdBlockErase;
    m_nSpiRunEraseUnit = m_spiDevice.m_nBlockSize;
  } else if (dlg.m_bSectorEraseRequested) {
    m_nSpiRunEraseCmd = m_spiDevice.m_nCmdSectorErase;
    m_nSpiRunEraseUnit = m_spiDevice.m_nSectorSize;
  }
  // Erase only: program and verify are skipped.
  m_bSpiRunSkipErase = 0;
  m_bSpiRunSkipProgram = 1;
  m_bSpiRunSkipVerify = 1;
  // The box is checked at every opening: its choice holds for this erase only,
  // not for later runs of the setup.
  const int bSetupAutoClear = m_bSpiRunAutoClearProtection;
  m_bSpiRunAutoClearProtection = dlg.m_bAutoClearProtection;
  const int nResult = StartSpiFlashRun();
  // StartSpiFlashRun returns only after StopSpiFlashRun has joined the worker, so the setup's
  // value comes back after the worker has stopped reading it.
  m_bSpiRunAutoClearProtection = bSetupAutoClear;
  return nResult;
}

// ---- Starting and stopping --------------------------------------------------------------

std::string CSpiFlashEngine::AddressLimitMessage(std::uint64_t nAddress) {
  return "Address 0x" + StatusHex(nAddress) +
         " is out of reach: addresses go out to an SPI flash as three bytes, which reach 16 MiB (up to address "
         "0xFFFFFF) only.";
}

// Returns the lowest unit start at or above kMaxAddressable that PartialErase's walk would reach
// in any range. It returns nothing for a bulk erase, a zero unit or a zero-sized part.
std::optional<std::uint64_t> CSpiFlashEngine::EraseBeyondReach() const {
  if (m_nSpiRunEraseCmd == m_spiDevice.m_nCmdBulkErase || m_nSpiRunEraseUnit == 0) return std::nullopt;
  const CSpiFlashSetupRecord& setup = m_bus.GetDoc().m_spiSetup;
  const std::uint64_t nUnit = m_nSpiRunEraseUnit;
  const std::uint64_t nSize = DeviceBytes();
  if (nSize == 0) return std::nullopt;
  const std::size_t nRanges = std::min<std::size_t>(static_cast<std::size_t>(std::max(setup.m_nSpiEraseRanges, 0)),
                                                    setup.m_pSpiEraseRanges.size());
  std::optional<std::uint64_t> nFirst;
  for (std::size_t r = 0; r < nRanges; ++r) {
    // The erase step's walk: from the unit holding the start, while at or
    // below the end and inside the part.
    const SpiEraseRange& range = setup.m_pSpiEraseRanges[r];
    const std::uint64_t nFrom = range.m_nStart / nUnit * nUnit;
    // The walk stops at the range's end or at the part's last byte, whichever comes first. nSize -
    // 1 cannot wrap, because zero was returned on above.
    const std::uint64_t nTop = std::min<std::uint64_t>(range.m_nEnd, nSize - 1);
    // An empty walk: the range ends before its first unit, or it starts past the part.
    if (nFrom > nTop) continue;
    // The first unit start of the walk at or above 16 MiB.
    const std::uint64_t nReach =
        nFrom >= kMaxAddressable ? nFrom : nFrom + (kMaxAddressable - nFrom + nUnit - 1) / nUnit * nUnit;
    // Keeps the smallest such unit across all ranges.
    if (nReach <= nTop && (!nFirst || nReach < *nFirst)) nFirst = nReach;
  }
  return nFirst;
}

// The two reasons match EraseRangeErasingNothing's two tests. A range that is both reversed and
// past the part is reported as reversed.
std::string CSpiFlashEngine::EraseRangeMessage(const SpiEraseRange& range, std::uint64_t nDeviceBytes) {
  const std::string strRange = "The erase range 0x" + StatusHex(range.m_nStart) + " to 0x" + StatusHex(range.m_nEnd);
  const std::string strWhy = range.m_nEnd < range.m_nStart
                                 ? " ends before it starts"
                                 : " starts beyond the device (0x" + StatusHex(nDeviceBytes) + " bytes)";
  return strRange + strWhy + ": nothing was erased.\nChange or delete it under Erase Part of Device.";
}

// Returns the first counted range whose walk would erase nothing: it ends before it starts, or it
// starts at or past DeviceBytes(). With DeviceBytes() at zero, every range counts.
std::optional<SpiEraseRange> CSpiFlashEngine::EraseRangeErasingNothing() const {
  if (m_nSpiRunEraseCmd == m_spiDevice.m_nCmdBulkErase) return std::nullopt;
  const CSpiFlashSetupRecord& setup = m_bus.GetDoc().m_spiSetup;
  const std::uint64_t nSize = DeviceBytes();
  const std::size_t nRanges = std::min<std::size_t>(static_cast<std::size_t>(std::max(setup.m_nSpiEraseRanges, 0)),
                                                    setup.m_pSpiEraseRanges.size());
  for (std::size_t r = 0; r < nRanges; ++r) {
    const SpiEraseRange& range = setup.m_pSpiEraseRanges[r];
    if (range.m_nEnd < range.m_nStart || range.m_nStart >= nSize) return range;
  }
  return std::nullopt;
}

int CSpiFlashEngine::StartSpiFlashRun() {
  // A worker still running refuses the new run. A finished one is joined first, because assigning
  // to a joinable std::thread would end the program.
  if (m_spiThread.joinable()) {
    if (!g_bFlashRunDone) return 0;
    m_spiThread.join();
  }
  CZelvorDoc& doc = m_bus.GetDoc();
  // Called with bFromSetup 0, so a missing data file, missing signal or missing part refuses the
  // run rather than opening the setup path.
  if (!CheckSpiSetup(doc.m_spiSetup, 0)) return 0;

  // Sizes the steps divide by or step with, refused before anything is sent.
  const bool bPageAddressed = m_spiDevice.m_bDataFlash != 0;
  // Page-addressed parts need the page size for erase and verify too. Other parts need it only
  // when the program step runs.
  if (m_spiDevice.m_nPageSize == 0 && (!m_bSpiRunSkipProgram || bPageAddressed)) {
    AfxMessageBox(kMsgNoPageSize, MB_ICONINFORMATION);
    return 0;
  }
  // The program step buffers a page: a size from a hand-edited device list
  // must not make it allocate gigabytes.
  if (m_spiDevice.m_nPageSize > CScanFlashSpiInfo::kMaxPageSize && !m_bSpiRunSkipProgram) {
    AfxMessageBox(kMsgPageTooLarge, MB_ICONINFORMATION);
    return 0;
  }
  // Erase unit check. A partial erase uses the run's unit. A bulk erase on a page-addressed part
  // walks blocks if it has a block command, otherwise pages. A bulk erase on any other part keeps
  // 1 and is never refused here.
  if (!m_bSpiRunSkipErase) {
    std::uint32_t nUnit = 1;
    if (m_nSpiRunEraseCmd != m_spiDevice.m_nCmdBulkErase)
      nUnit = m_nSpiRunEraseUnit;
    else if (bPageAddressed && (m_spiDevice.m_nCmdBlockErase || m_spiDevice.m_nCmdPageErase))
      nUnit = m_spiDevice.m_nCmdBlockErase ? m_spiDevice.m_nBlockSize : m_spiDevice.m_nPageSize;
    if (nUnit == 0) {
      AfxMessageBox(kMsgNoEraseUnit, MB_ICONINFORMATION);
      return 0;
    }
    // The ranges are checked only for a partial erase: an empty walk is refused before one that
    // passes the three-byte reach.
    if (const auto range = EraseRangeErasingNothing()) {
      AfxMessageBox(EraseRangeMessage(*range, DeviceBytes()), MB_ICONINFORMATION);
      return 0;
    }
    if (const auto nBeyond = EraseBeyondReach()) {
      AfxMessageBox(AddressLimitMessage(*nBeyond), MB_ICONINFORMATION);
      return 0;
    }
  }

  // The status ring is reset and the abort flag cleared before the worker starts, so it sees
  // nothing left over from the last run. UI requests are reopened because StopSpiFlashRun cancels
  // them on an abort.
  if (m_pbViewScanning) *m_pbViewScanning = 0;
  CDlgProgrammingStatus dlg;
  ResetStatusRingForRun();
  g_bFlashAbort = 0;
  OpenUiRequests();
  m_spiThread = std::thread([this] { RunSpiFlashProgram(); });
  // Joins the worker when the status dialog is told that the run is done.
  dlg.m_onRunDone = [this] {
    if (m_spiThread.joinable()) m_spiThread.join();
  };
  // DoModal blocks until the dialog closes. StopSpiFlashRun then aborts a worker still running and
  // joins it. The result is 1 whether the run succeeded or not.
  dlg.DoModal();
  StopSpiFlashRun();
  return 1;
}

// Nothing to do without a worker. An unfinished one gets the abort flag; its pending UI questions
// are cancelled so that a worker waiting in AskUiThread is released, and its queued messages are
// dropped. Requests are reopened after the join.
void CSpiFlashEngine::StopSpiFlashRun() {
  if (!m_spiThread.joinable()) return;
  if (!g_bFlashRunDone) {
    g_bFlashAbort = 1;
    CancelUiRequests();
    DiscardStatusMessages(true);
  }
  m_spiThread.join();
  OpenUiRequests();
}

// ---- The worker ---------------------------------------------------------------------------

void CSpiFlashEngine::PrepareChainForSpiFlash() {
  // The mode and drive cells of each device are saved under the cell lock, and MarkChainSaved
  // records this for RestoreChainAfterFlash at the run's end. Devices named by an SPI row then go
  // to EXTEST when auto EXTEST is set; otherwise auto BYPASS puts a device in BYPASS.
  CZelvorDoc& doc = m_bus.GetDoc();
  {
    CCellLock lock(DeviceCellMutex());
    for (auto& pDevice : doc.m_listDevices) {
      pDevice->m_nSavedMode = pDevice->m_nMode;
      pDevice->m_pnSavedDriveCells = pDevice->m_pnDriveCells;
    }
  }
  m_bus.MarkChainSaved();
  for (auto& pDevice : doc.m_listDevices) {
    CScanObj* p = pDevice.get();
    const bool bUsed = IsSpiRowDevice(m_pSpiSignals, p) || IsSpiRowDevice(m_pSpiStatics, p);
    if (bUsed && m_bSpiRunAutoExtest) {
      m_bus.SetDeviceExtest(p);
    } else if (m_bSpiRunAutoBypass) {
      CCellLock lock(DeviceCellMutex());
      p->m_nMode = CScanObj::kModeBypass;
    }
  }
}

// SCK is set idle, CE inactive, and the chain is restored, each followed by a capture scan.
// g_bFlashRunDone is set last, so the UI sees the run done only after the pins are left quiet.
void CSpiFlashEngine::EndRun() {
  SetSpiSckIdle();
  ScanCapture();
  SetSpiCeInactive();
  ScanCapture();
  m_bus.RestoreChainAfterFlash();
  ScanCapture();
  g_bFlashRunDone = 1;
}

// Ends the run in the same order as EndRun, scanning with or without capture as bCapture asks. It
// sets the step's failure flag before the done flag.
void CSpiFlashEngine::EndRunEarly(std::atomic<int>& bFailed, bool bCapture) {
  const ScanFn scan = bCapture ? &CSpiFlashEngine::ScanCapture : &CSpiFlashEngine::ScanNoCapture;
  SetSpiSckIdle();
  (this->*scan)();
  SetSpiCeInactive();
  (this->*scan)();
  m_bus.RestoreChainAfterFlash();
  (this->*scan)();
  bFailed = 1;
  g_bFlashRunDone = 1;
}

void CSpiFlashEngine::ProtectionStep(bool& bSkipAll) {
  // Skipped for page-addressed parts, after an abort, or when SpiProtectionBitsSet reports no
  // bits.
  if (m_spiDevice.m_bDataFlash || g_bFlashAbort || !SpiProtectionBitsSet()) return;
  PushStatusMessage("> > > Device Protection Bits appear to be set < < <");
  bool bClear = false;
  if (m_bSpiRunAutoClearProtection) {
    PushStatusMessage("> > > Automatically clearing Protection Bits  < < <");
    bClear = true;
  } else {
    // The dialog runs on the UI thread while the worker waits for its answer.
    const int nAnswer = AskUiThread(
        [] {
          CDlgFlashSpiProtectionBits dlg;
          dlg.DoModal();
          return dlg.m_bAbort ? kProtAbort : dlg.m_bDisableProtection ? kProtDisable : dlg.m_bIgnore ? kProtIgnore : kProtOther;
        },
        kProtAbort);
    if (nAnswer == kProtAbort) {
      PushStatusMessage(" - - - Operation aborted by user.");
      bSkipAll = true;
    } else if (nAnswer == kProtDisable) {
      PushStatusMessage(" - - - Clearing Protection Bits ...");
      bClear = true;
    } else if (nAnswer == kProtIgnore) {
      PushStatusMessage(" - - - Ignoring Protection Bits and continuing ..");
    }
  }
  // A clear that fails ends the step with bSkipAll set, so no erase, program or verify follows.
  if (bClear && !SpiClearProtectionBits()) {
    PushStatusMessage(" - - Unable to clear bits, aborted.");
    bSkipAll = true;
  }
}

void CSpiFlashEngine::RunSpiFlashProgram() {
  m_bSpiTimedOut = 0;
  PushStatusMessage(" ");
  PushStatusMessage("Resetting JTAG Scan Chain ...");
  CZelvorDoc& doc = m_bus.GetDoc();
  // The TAP is reset only when the document has a port.
  if (doc.m_pPort) doc.m_pPort->ResetTap();
  PrepareChainForSpiFlash();
  SetSpiCeInactive();
  ScanCapture();
  ApplySpiStaticPins();
  ScanCapture();

  // Runs the fit check only when erase and program both run. A false result returns at once,
  // without EndRun.
  if (!m_bSpiRunSkipErase && !m_bSpiRunSkipProgram && !SpiDataFitsBeforeErase()) return;
  bool bSkipAll = false;
  ProtectionStep(bSkipAll);
  // A skip-all goes straight to EndRun. A step returning false returns without EndRun.
  // m_bSpiTimedOut, which an erase refusal also sets, skips program and verify but still reaches
  // EndRun.
  if (!bSkipAll) {
    if (!m_bSpiRunSkipErase && !SpiEraseStep()) return;
    if (!m_bSpiRunSkipProgram && !m_bSpiTimedOut && !g_bFlashAbort && !SpiProgramStep()) return;
    if (!m_bSpiRunSkipVerify && !m_bSpiTimedOut && !g_bFlashAbort && !SpiVerifyStep()) return;
  }
  EndRun();
}

// ---- Erase ----------------------------------------------------------------------------------

bool CSpiFlashEngine::PollErase(std::time_t nStart, std::uint32_t nLimit, bool bPercent) {
  // Polls until the part is no longer busy or an abort is set; both return false. With bPercent,
  // the bar is nElapsed * 100 / nLimit, capped at 100; for example, 5 s of a 20 s limit shows 25.
  while (!g_bFlashAbort && SpiIsBusy()) {
    const std::time_t nElapsed = ClockNow() - nStart;
    // A zero time-out leaves the bar where it is rather than dividing by it.
    if (bPercent && nLimit > 0)
      g_nErasePercent = static_cast<int>(std::min<long long>(static_cast<long long>(nElapsed) * 100 / nLimit, 100));
    // Times out only once the limit has passed: 21 s with a 20 s limit. The dialog's answer is not
    // used, and the result is true.
    if (nElapsed > static_cast<std::time_t>(nLimit)) {
      PushStatusMessage("    * * * Erase operation timed out * * *");
      AskUiThread(
          [] {
            CDlgFlashSpiEraseTimeout dlg;
            return dlg.DoModal();
          },
          IDCANCEL);
      return true;
    }
  }
  return false;
}

// Reads the status register once and tests its WEL bit.
bool CSpiFlashEngine::SpiWriteEnableLatched() { return (SpiReadStatus() & kStatusWel) != 0; }

std::string CSpiFlashEngine::EraseRefusal(bool bLatched) const {
  // The part takes an erase only with WEL set and clears WEL when the erase
  // ends; one it refuses (a protected block, an opcode it does not know)
  // leaves WEL as it was. Busy is not asked for: a short erase on a short
  // chain may end before the first poll.
  if (!bLatched) return "Write Enable was not latched (check its command code)";
  // m_nLastBusyStatus is the last status kept from busy polling. WEL still set there means the
  // erase was not taken. An empty string means no refusal was found.
  if (m_nLastBusyStatus & kStatusWel) return "Write Enable still set when it was ready (blocks protected?)";
  return "";
}

bool CSpiFlashEngine::SpiEraseStep() {
  // A run whose erase command is the bulk command takes this path. false is returned only by the
  // two checks below, each of which has already ended the run.
  if (m_nSpiRunEraseCmd == m_spiDevice.m_nCmdBulkErase) {
    PushStepHeader("BULK ERASE PROM");
    PushStatusMessage(" .. attempting to Erase Prom...");
    if (m_spiDevice.m_nCmdBulkErase == 0) {
      PushStatusMessage(" ");
      PushStatusMessage("* * BULK ERASE COMMAND NOT SPECIFIED FOR THIS DEVICE * *");
      PushStatusMessage("(Make sure the Bulk or Chip Erase command is non-zero");
      PushStatusMessage(" in the device setup file OR turn off Erase in Setup Options)");
      EndRunEarly(g_bEraseFailed, true);
      return false;
    }
    // A page-addressed bulk erase walks pages or blocks, so it needs one of their commands.
    if (m_spiDevice.m_bDataFlash && m_spiDevice.m_nCmdPageErase == 0 && m_spiDevice.m_nCmdBlockErase == 0) {
      PushStatusMessage(" ");
      PushStatusMessage("* * No command specified for Page or Block Erase in Setup * *");
      PushStatusMessage("* * Operation Terminated * *");
      EndRunEarly(g_bEraseFailed, true);
      return false;
    }
    BulkErase();
  } else {
    PartialErase();
  }
  return true;
}

// SCK is idled and CE made inactive before the SPI pins are driven, then one capture scan follows.
// The step's start time and the time-out flag are reset.
void CSpiFlashEngine::BeginEraseStep() {
  SetSpiSckIdle();
  SetSpiCeInactive();
  DriveSpiPins();
  ScanCapture();
  m_nStepStart = ClockNow();
  m_bSpiTimedOut = 0;
}

// One CE frame: the command byte, then the address converted to the part's page form by
// SpiPageAddress.
void CSpiFlashEngine::SendPageErase(int nCommand, std::uint32_t nAddress) {
  OpenFrame(&CSpiFlashEngine::ScanCapture);
  SpiSendByte(nCommand);
  SendAddress(SpiPageAddress(nAddress));
  CloseFrame(&CSpiFlashEngine::ScanCapture);
}

// Between units: SCK idle, then CE inactive, each followed by a capture scan.
void CSpiFlashEngine::RestAfterPoll() {
  SetSpiSckIdle();
  ScanCapture();
  SetSpiCeInactive();
  ScanCapture();
}

void CSpiFlashEngine::BulkErase() {
  BeginEraseStep();
  const std::uint32_t nLimit = m_spiDevice.m_nEraseTimeoutSecs;

  if (!m_spiDevice.m_bDataFlash) {
    SpiWriteEnable();
    // WEL is read between write enable and erase, for EraseRefusal to judge afterwards.
    const bool bLatched = SpiWriteEnableLatched();
    SpiBulkErase();
    // The bulk erase is timed from the step's start and drives the percentage.
    m_bSpiTimedOut = PollErase(m_nStepStart, nLimit, true) ? 1 : 0;
    RestAfterPoll();
    SetSpiCeInactive();
    ScanCapture();
    // The erase counts as ended only when it neither timed out nor was aborted; only then is a
    // refusal looked for.
    const bool bEnded = !m_bSpiTimedOut && !g_bFlashAbort;
    const std::string strRefusal = bEnded ? EraseRefusal(bLatched) : "";
    if (bEnded && strRefusal.empty()) {
      g_nErasePercent = 100;
      g_bEraseOk = 1;
      PushStatusMessage(" >> Bulk Erase Complete <<");
    } else if (bEnded) {
      // Programming over the old data would only corrupt it.
      m_bSpiTimedOut = 1;
      g_bEraseFailed = 1;
      PushStatusMessage("    * * * The device did not erase: " + strRefusal + " * * *");
      PushStatusMessage(" >> Bulk Erase FAILED <<");
    } else {
      g_bEraseFailed = 1;
      PushStatusMessage(" >> Bulk Erase Aborted <<");
    }
    PushElapsed(m_nStepStart);
    return;
  }

  // Page-addressed parts have no chip erase that the engine trusts: every
  // block (or page) is erased in turn. Time-outs here stay local.
  const bool bBlocks = m_spiDevice.m_nCmdBlockErase != 0;
  const std::uint32_t nUnit = bBlocks ? m_spiDevice.m_nBlockSize : m_spiDevice.m_nPageSize;
  const std::uint32_t nCommand = bBlocks ? m_spiDevice.m_nCmdBlockErase : m_spiDevice.m_nCmdPageErase;
  // Three address bytes: a larger part is used up to 16 MiB only.
  const auto nCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(DeviceBytes(), kMaxAddressable) / nUnit);
  std::uint32_t nAddress = 0;
  bool bFailed = false;
  // Counting from 1 makes i * 100 / nCount reach 100 at the last unit.
  for (std::uint32_t i = 1; i <= nCount && !g_bFlashAbort; ++i) {
    // The block's first page in page-and-offset form is the block address the
    // part expects; no further shift.
    SendPageErase(static_cast<int>(nCommand), nAddress);
    // Each unit is timed from its own command. A time-out here marks only this step as failed and
    // does not set m_bSpiTimedOut.
    if (PollErase(ClockNow(), nLimit, false)) bFailed = true;
    RestAfterPoll();
    g_nErasePercent = static_cast<int>(static_cast<std::uint64_t>(i) * 100 / nCount);
    SetSpiCeInactive();
    ScanCapture();
    nAddress += nUnit;
  }
  if (!bFailed && !g_bFlashAbort) {
    g_nErasePercent = 100;
    g_bEraseOk = 1;
    PushStatusMessage(" >> Bulk Erase Complete <<");
  } else {
    g_bEraseFailed = 1;
  }
  PushElapsed(m_nStepStart);
}

void CSpiFlashEngine::PartialErase() {
  PushStepHeader("PARTIAL ERASE PROM");
  PushStatusMessage(" .. attempting to Erase specified address ranges...");
  BeginEraseStep();

  const CSpiFlashSetupRecord& setup = m_bus.GetDoc().m_spiSetup;
  const std::uint64_t nUnit = m_nSpiRunEraseUnit;
  const std::uint64_t nSize = DeviceBytes();
  const std::size_t nRanges =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(setup.m_nSpiEraseRanges, 0)), setup.m_pSpiEraseRanges.size());
  // Units are walked from the one holding the range's start, so that a start
  // off a unit boundary still reaches the unit holding the end.
  std::vector<std::uint32_t> anUnits;
  // All units are collected first, so the percentage has a total. For example, unit 0x1000 and
  // range 0x1800..0x2800 give 0x1000 and 0x2000.
  for (std::size_t r = 0; r < nRanges && !g_bFlashAbort; ++r) {
    const SpiEraseRange& range = setup.m_pSpiEraseRanges[r];
    // The walk stops at the range's end or at the part's size, whichever comes first.
    for (std::uint64_t a = range.m_nStart / nUnit * nUnit; a <= range.m_nEnd && a < nSize && !g_bFlashAbort; a += nUnit)
      anUnits.push_back(static_cast<std::uint32_t>(a));
  }

  const std::uint32_t nLimit = m_spiDevice.m_nEraseTimeoutSecs;
  const auto nCommand = static_cast<int>(m_nSpiRunEraseCmd);
  std::size_t nDone = 0;
  bool bRefused = false;
  for (const std::uint32_t a : anUnits) {
    if (g_bFlashAbort) break;
    PushStatusMessage("    - Erasing 0x" + StatusHex(nUnit) + " byte block containing address 0x" + StatusHex(a));
    // Each unit gets the whole time-out from its own command: counted from the
    // step's start, a long list would time out units that erased in time.
    if (!m_spiDevice.m_bDataFlash) {
      SpiWriteEnable();
      const bool bLatched = SpiWriteEnableLatched();
      SpiEraseAt(nCommand, a);
      const bool bTimedOut = PollErase(ClockNow(), nLimit, false);
      if (bTimedOut) m_bSpiTimedOut = 1;
      // A refusal is looked for only when the unit's erase ended, with no time-out and no abort.
      const std::string strRefusal = bTimedOut || g_bFlashAbort ? "" : EraseRefusal(bLatched);
      if (!strRefusal.empty()) {
        bRefused = true;
        PushStatusMessage("    * * * The device did not erase at 0x" + StatusHex(a) + ": " + strRefusal + " * * *");
      }
      RestAfterPoll();
    } else {
      SendPageErase(nCommand, a);
      if (PollErase(ClockNow(), nLimit, false)) m_bSpiTimedOut = 1;
      RestAfterPoll();
      SetSpiCeInactive();
      ScanCapture();
    }
    ++nDone;
    // Inside the loop anUnits is not empty, so the division is by at least 1.
    g_nErasePercent = static_cast<int>(nDone * 100 / anUnits.size());
  }
  // Non-page-addressed parts end the step with CE inactive and a capture scan; page-addressed
  // units already did this after each unit.
  if (!m_spiDevice.m_bDataFlash) {
    SetSpiCeInactive();
    ScanCapture();
  }
  // Success needs no time-out, no abort and no refusal. A refusal alone sets m_bSpiTimedOut, so
  // program and verify are skipped.
  if (!m_bSpiTimedOut && !g_bFlashAbort && !bRefused) {
    g_nErasePercent = 100;
    g_bEraseOk = 1;
    PushStatusMessage(" >> Partial Erase Complete <<");
  } else if (!m_bSpiTimedOut && !g_bFlashAbort) {
    // The other units were erased; the refused ones still hold their data.
    m_bSpiTimedOut = 1;
    g_bEraseFailed = 1;
    PushStatusMessage(" >> Partial Erase FAILED <<");
  } else {
    g_bEraseFailed = 1;
    PushStatusMessage(" >> Partial Erase Aborted <<");
  }
  PushElapsed(m_nStepStart);
}

}  // namespace tavrin
