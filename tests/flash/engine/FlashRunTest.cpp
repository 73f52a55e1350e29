// A flash run over a hand-made bus device: the commands with their worker and
// status window, the phase order and skips, every way a run ends, the chain's
// preparation and restoration, and the worker's dialogs asked of the GUI thread.
// The phases are stand-ins that record their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/UiRequest.h"
#include "flash/engine/FlashBusFixture.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace flash_run_test {

using Dlg = CDlgProgrammingStatus;
const std::string kDashes(90, '-');

// The phases as stand-ins: each records its call, may set the abort flag (the
// user's ABORT while it runs) and returns what the test set.
class CPhaseEngine : public CFlashEngine {
 public:
  using CFlashEngine::CFlashEngine;
  struct Outcome {
    int nResult = 1;
    bool bAbort = false;
  };
  int FindFlashDeviceFile(const std::string& strFile) override { return Phase("file " + strFile); }
  int IdentifyFlashDevices() override {
    // Bus cycles until the user aborts. Past the chosen scan the worker waits,
    // between two cycles, for the ABORT it asks the test thread for.
    for (int i = 0; i < m_nIdentifyReads && !g_bFlashAbort; ++i) {
      FlashBusRead(static_cast<std::uint32_t>(i));
      if (m_nPauseAtScan < 0 || !m_pnScans || *m_pnScans < m_nPauseAtScan || m_nScansAtPause >= 0) continue;
      m_nScansAtPause = *m_pnScans;
      m_bWaitingForAbort = true;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!g_bFlashAbort && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_ask) m_nAnswer = m_ask();
    return Phase("identify");
  }
  void ReportPromInfo() override { Phase("report"); }
  void ComputeEraseTimeouts() override { Phase("timeouts"); }
  int EraseFlash(std::uint32_t) override { return Phase("erase"); }
  int OpenDataFile(const std::string&) override {
    m_nDataFileFirstAddress = m_nFirstAddress;
    m_nDataFileByteCount = 0x20;
    return Phase("open");
  }
  int ProgramFlash() override {
    m_anChunkBytes.push_back(m_nFlashChunkBytes);
    m_anOffsets.push_back(m_nRunFileAddressOffset);
    return Phase("program");
  }
  void CloseDataFile() override { Phase("close"); }
  int VerifyFlash() override {
    m_anOffsets.push_back(m_nRunFileAddressOffset);
    return Phase("verify");
  }

  std::map<std::string, Outcome> m_outcomes;
  std::vector<std::string> m_astrCalls;
  std::vector<int> m_anChunkBytes;
  std::vector<std::int32_t> m_anOffsets;
  std::uint32_t m_nFirstAddress = 0x1000;
  int m_nIdentifyReads = 0;
  int m_nPauseAtScan = -1;
  const std::atomic<int>* m_pnScans = nullptr;
  std::atomic<bool> m_bWaitingForAbort{false};
  int m_nScansAtPause = -1;
  std::function<int()> m_ask;
  int m_nAnswer = 0;

 private:
  int Phase(const std::string& strName) {
    m_astrCalls.push_back(strName);
    const Outcome outcome = m_outcomes.count(strName) ? m_outcomes[strName] : Outcome{};
    if (outcome.bAbort) g_bFlashAbort = 1;
    return outcome.nResult;
  }
};

// The recording port with a TAP reset that can fail and a scan count the test
// thread may read while the worker scans.
class CRunPort : public test::CRecordingPort {
 public:
  int ResetTap() override { return m_bResetOk; }
  void ScanData(ScanDeviceList devices) override {
    test::CRecordingPort::ScanData(devices);
    ++m_nScansSeen;
  }
  int m_bResetOk = 1;
  std::atomic<int> m_nScansSeen{0};
};

class FlashRun : public test::FlashBusFixture {
 public:
  void SetUp() override {
    FlashBusFixture::SetUp();
    NewRunPort();
    AddBusSignals();
    m_run.AttachSetupRows();
    m_run.m_nPromDataBusWidth = m_run.m_nPromDataWidth = m_run.m_nPromMaxDataWidth = 16;
    m_run.m_bSkipErase = m_run.m_bSkipProgram = m_run.m_bSkipVerify = 0;
    m_run.m_bVerboseInfo = 0;
    m_run.BuildFlashPinTables();
    // The run finds the device in SAMPLE/PRELOAD with a pattern of its own.
    Device().m_nMode = CScanObj::kModeSamplePreload;
    for (std::size_t n = 0; n < Device().m_pnDriveCells.size(); ++n) Device().m_pnDriveCells[n] = n % 3 == 0;
    m_anDriveBefore = Device().m_pnDriveCells;
    ResetStatusRingForRun();
  }
  void TearDown() override {
    m_run.StopFlashRun();
    ResetStatusRingForRun();
    FlashBusFixture::TearDown();
  }

  // A port that has failed a scan refuses every later one: each case gets a fresh one.
  void NewRunPort() {
    auto pPort = std::make_unique<CRunPort>();
    m_pRunPort = pPort.get();
    m_pPort = pPort.get();
    m_doc.m_pPort = std::move(pPort);
  }
  static std::vector<std::string> Drain() {
    std::vector<std::string> astr;
    while (!IsStatusRingEmpty()) astr.push_back(PopStatusMessage());
    return astr;
  }
  // The worker's pass on this thread, with the run words as a run starts them.
  std::vector<std::string> RunHere(bool bAbortFirst = false) {
    ResetStatusRingForRun();
    if (bAbortFirst) g_bFlashAbort = 1;
    m_run.RunFlashProgram();
    EXPECT_EQ(g_bFlashRunDone.load(), 1);
    return Drain();
  }
  // A command with its worker and status window: the window ticks every
  // millisecond (onTick may act at each) until the run is done, then Close.
  // Whatever the worker will ask goes after the window in the script: expectLater.
  std::vector<std::string> RunCommand(int (CFlashEngine::*command)(),
                                      const std::function<void(Dlg&)>& onTick = {},
                                      const std::function<void()>& expectLater = {}) {
    std::vector<std::string> astrLines;
    m_ui.ExpectDialog<Dlg>(Dlg::IDD, [&](Dlg& dlg) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!dlg.Control(Dlg::IDC_CLOSE).enabled && std::chrono::steady_clock::now() < deadline) {
        m_ui.TickAll();
        if (onTick) onTick(dlg);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_TRUE(dlg.Control(Dlg::IDC_CLOSE).enabled) << "the run never ended";
      CListCtrl list = dlg.GetListCtrl(Dlg::IDC_STATUS_LIST);
      for (int i = 0; i < list.GetItemCount(); ++i) astrLines.push_back(list.GetItemText(i, 0));
      dlg.UserClick(Dlg::IDC_CLOSE);
    });
    if (expectLater) expectLater();
    EXPECT_EQ((m_run.*command)(), 1);
    m_ui.VerifyAllShown();
    EXPECT_FALSE(m_run.IsFlashRunLive());
    return astrLines;
  }
  static bool Has(const std::vector<std::string>& astr, const std::string& str) {
    return std::find(astr.begin(), astr.end(), str) != astr.end();
  }
  static std::vector<std::string> Tail(const std::vector<std::string>& astr, std::size_t n) {
    return {astr.end() - static_cast<std::ptrdiff_t>(std::min(n, astr.size())), astr.end()};
  }
  void ExpectChainAsFound() {
    EXPECT_EQ(Device().m_nMode, CScanObj::kModeSamplePreload);
    EXPECT_EQ(Device().m_pnDriveCells, m_anDriveBefore);
  }

  CPhaseEngine m_run{m_doc};
  CRunPort* m_pRunPort = nullptr;
  std::vector<int> m_anDriveBefore;
};

TEST_F(FlashRun, CommandsRunTheirPhasesAndGiveTheirSettingsBack) {
  struct Case {
    const char* pszName;
    int (CFlashEngine::*command)();
    std::vector<std::string> astrCalls;
    const char* pszVerboseInfo;  // the PROM INFO verbose line of the options block
  };
  const std::vector<Case> cases{
      {"program", &CFlashEngine::OnFlashProgram,
       {"identify", "report", "timeouts", "open", "erase", "program", "close", "verify"}, "Disabled"},
      {"erase", &CFlashEngine::OnFlashErase, {"identify", "report", "timeouts", "erase"}, "Disabled"},
      // Prom Info identifies verbosely and skips the rest.
      {"prom info", &CFlashEngine::OnFlashPromInfo, {"identify", "report", "timeouts"}, "Enabled"},
      {"verify", &CFlashEngine::OnFlashVerify, {"identify", "report", "timeouts", "verify"}, "Disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_run.m_astrCalls.clear();
    m_pRunPort->m_aScans.clear();
    const std::vector<std::string> astr = RunCommand(c.command);
    EXPECT_EQ(m_run.m_astrCalls, c.astrCalls);
    ASSERT_GE(astr.size(), 10u);
    EXPECT_EQ(astr[0], "  ");
    EXPECT_EQ(astr[1], "Resetting JTAG Scan Chain ...");
    EXPECT_EQ(astr[4], "                   OPTIONS SELECTED BY USER ");
    EXPECT_TRUE(Has(astr, std::string("Verbose Messages ........................................................") +
                              c.pszVerboseInfo));
    EXPECT_EQ(Has(astr, "                            ERASE "), Has(c.astrCalls, "erase"));
    EXPECT_EQ(Has(astr, "                             PROGRAM "), Has(c.astrCalls, "program"));
    EXPECT_EQ(Has(astr, "                            VERIFY "), Has(c.astrCalls, "verify"));
    EXPECT_FALSE(Has(astr, "\n>>>> Operation ABORTED <<<< "));
    // The set-up values are back, the chain is restored and scanned once more.
    EXPECT_EQ(m_run.m_bSkipErase, 0);
    EXPECT_EQ(m_run.m_bSkipProgram, 0);
    EXPECT_EQ(m_run.m_bSkipVerify, 0);
    EXPECT_EQ(m_run.m_bVerboseInfo, 0);
    ExpectChainAsFound();
    ASSERT_GE(m_pRunPort->m_aScans.size(), 2u);
    EXPECT_EQ(m_pRunPort->m_aScans.back().anCells, m_anDriveBefore);
  }
}

TEST_F(FlashRun, EndsAtEachFailureWithItsLinesAndFlags) {
  struct Case {
    const char* pszName;
    std::function<void(FlashRun&)> arrange;
    std::vector<std::string> astrTail;
    int bEraseFailed;
    int bAbort;
    bool bChainTouched;  // false: the run never prepared the chain
  };
  const std::vector<Case> cases{
      {"the TAP reset fails", [](FlashRun& t) { t.m_pRunPort->m_bResetOk = 0; },
       {"  ", "Resetting JTAG Scan Chain ...", ">>>> Couldn't Reset Pod <<<<"}, 0, 1, false},
      {"the first scan fails", [](FlashRun& t) { t.m_pRunPort->m_nFailAt = 0; },
       {"Resetting JTAG Scan Chain ...", ">>>> Couldn't Init Pod <<<<"}, 0, 1, true},
      {"the named device file is missing",
       [](FlashRun& t) {
         t.m_run.m_bForceSpecifiedTableLookup = 1;
         t.m_run.m_strFlashDeviceFile = "mine.flash";
         t.m_run.m_outcomes["file mine.flash"].nResult = 0;
       },
       {" ERROR: Device File not found - Filename: mine.flash",
        " Use the FLASH DEVICE BUILDER to create your own custom device (Tools Menu)"},
       0, 0, true},
      {"no PROM answers", [](FlashRun& t) { t.m_run.m_outcomes["identify"].nResult = 0; },
       {"Looking for devices ...", "ERROR: Could not locate any CFI or JEDEC Flash devices."}, 0, 0, true},
      {"the erase fails", [](FlashRun& t) { t.m_run.m_outcomes["erase"].nResult = 0; },
       {"   ERROR: Unable to erase device(s)"}, 1, 0, true},
      {"the erase is aborted", [](FlashRun& t) { t.m_run.m_outcomes["erase"].bAbort = true; },
       {"   ERROR: Unable to erase device(s)", "   *** ERASE ABORTED BY USER ***"}, 1, 1, true},
      {"the data file cannot be opened", [](FlashRun& t) { t.m_run.m_outcomes["open"].nResult = 0; },
       {"    ERROR: Could not open Data file"}, 0, 0, true},
      {"the program is aborted", [](FlashRun& t) { t.m_run.m_outcomes["program"] = {0, true}; },
       {"    Closing Data File", "Program operation FAILED", "  ", ">>>> Operation ABORTED <<<< "}, 0, 1, true},
      {"the verify is aborted", [](FlashRun& t) { t.m_run.m_outcomes["verify"].bAbort = true; },
       {"                            VERIFY ", kDashes, "Verify operation FAILED", "  ",
        "\n>>>> Operation ABORTED <<<< "},
       0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_run.m_outcomes.clear();
    m_run.m_astrCalls.clear();
    m_run.m_bForceSpecifiedTableLookup = 0;
    NewRunPort();
    c.arrange(*this);
    const std::vector<std::string> astr = RunHere();
    EXPECT_EQ(Tail(astr, c.astrTail.size()), c.astrTail);
    // A data file the run cannot use ends it before anything is erased.
    if (m_run.m_outcomes.count("open")) {
      EXPECT_FALSE(Has(m_run.m_astrCalls, "erase"));
    }
    EXPECT_EQ(g_bEraseFailed.load(), c.bEraseFailed);
    EXPECT_EQ(g_bFlashAbort.load(), c.bAbort);
    EXPECT_EQ(g_bEraseOk.load(), Has(m_run.m_astrCalls, "erase") && !c.bEraseFailed ? 1 : 0);
    ExpectChainAsFound();
    EXPECT_EQ(m_pRunPort->m_nAttempts > 0, c.bChainTouched);
    // An aborted run gives the chain back without scanning it again.
    if (c.bAbort && !m_pRunPort->m_aScans.empty()) {
      EXPECT_NE(m_pRunPort->m_aScans.back().anCells, m_anDriveBefore);
    }
  }
}

TEST_F(FlashRun, EarlyAbortLeavesTheChainAsThisRunFoundIt) {
  m_run.m_bResetChainBeforeProgram = 0;
  m_run.m_bSkipErase = m_run.m_bSkipProgram = m_run.m_bSkipVerify = 1;
  RunHere();
  ExpectChainAsFound();
  // Changed since: an abort before the preparation must not bring back what
  // the earlier run saved.
  Device().m_nMode = CScanObj::kModeIdcode;
  Device().m_pnDriveCells.assign(Device().m_pnDriveCells.size(), 1);
  const std::vector<std::string> astr = RunHere(true);
  EXPECT_EQ(Device().m_nMode, CScanObj::kModeIdcode);
  EXPECT_EQ(std::count(Device().m_pnDriveCells.begin(), Device().m_pnDriveCells.end(), 1),
            static_cast<std::ptrdiff_t>(Device().m_pnDriveCells.size()));
  EXPECT_EQ(astr, (std::vector<std::string>{"  ", "\n>>>> Operation ABORTED <<<< "}));
}

TEST_F(FlashRun, PreparationFollowsTheAutomaticOptions) {
  // A second device whose only row is a static pin, and a third without rows.
  for (const char* pszKey : {"DUT2", "DUT3"}) {
    auto pDevice = std::make_unique<CScanObj>();
    pDevice->m_strDutName = pszKey;
    pDevice->AllocatePins(2);
    pDevice->m_nBoundaryLength = 6;
    pDevice->AllocateCellBuffers();
    pDevice->m_nMode = CScanObj::kModeSamplePreload;
    m_doc.m_listDevices.push_back(std::move(pDevice));
  }
  CScanObj& staticOnly = **std::next(m_doc.m_listDevices.begin());
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  FillRow(*pRow, staticOnly, 0);
  pRow->m_nOutputCell = 1;
  pRow->m_strValue = "1";
  m_doc.m_flashSetup.m_listFlashStatics.push_back(std::move(pRow));
  using M = CScanObj::Mode;
  struct Case {
    int bExtest, bBypass;
    std::vector<int> anModes;
    int nChainLength;
  };
  const std::vector<Case> cases{
      // Used devices (the bus one, the static-only one) to EXTEST, the rest to BYPASS.
      {1, 1, {M::kModeExtest, M::kModeExtest, M::kModeBypass}, 120 + 6 + 1},
      // Without auto EXTEST every device goes to BYPASS, used or not.
      {0, 1, {M::kModeBypass, M::kModeBypass, M::kModeBypass}, 3},
      // Neither: every device keeps its mode and nothing is counted.
      {0, 0, {M::kModeSamplePreload, M::kModeSamplePreload, M::kModeSamplePreload}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bExtest) + std::to_string(c.bBypass));
    m_run.m_bAutoExtestRequired = c.bExtest;
    m_run.m_bAutoBypassUnused = c.bBypass;
    m_run.PrepareChainForFlash();
    std::vector<int> anModes;
    for (const auto& pDevice : m_doc.m_listDevices) anModes.push_back(pDevice->m_nMode);
    EXPECT_EQ(anModes, c.anModes);
    EXPECT_EQ(m_run.m_nFlashChainLength, c.nChainLength);
    m_run.RestoreChainAfterFlash();
    for (const auto& pDevice : m_doc.m_listDevices) EXPECT_EQ(pDevice->m_nMode, M::kModeSamplePreload);
  }
}

TEST_F(FlashRun, ChunkSizeNeverDividesByAnEmptyChain) {
  struct Case {
    int nChainLength, nBusWidth, nBytes;
  };
  const std::vector<Case> cases{
      {500, 16, 154},     // 154000 / 500 / 4 = 77 words of two bytes
      {50000, 16, 2},     // 0 words, raised to one
      {50000, 32, 4},
      {0, 16, 77000},     // both automatic options off: taken as one bit
      {1, 8, 38500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nChainLength);
    m_run.m_nFlashChainLength = c.nChainLength;
    m_run.m_nPromDataBusWidth = c.nBusWidth;
    EXPECT_EQ(m_run.FlashChunkBytes(), c.nBytes);
  }
  // A whole run with both options off reaches the program phase with that size.
  m_run.m_nPromDataBusWidth = 16;
  m_run.m_bAutoExtestRequired = m_run.m_bAutoBypassUnused = 0;
  RunHere();
  EXPECT_EQ(m_run.m_anChunkBytes, std::vector<int>{77000});
}

TEST_F(FlashRun, OffsetIsTheSameInEveryRunOfASetup) {
  // Subtract 16: program and verify place data 16 below the file's addresses,
  // run after run, and the options block shows the negative offset each time.
  m_run.m_nFileAddressOffset = 16;
  m_run.m_bFileAddressOffsetAdd = 0;
  for (int nRun = 0; nRun < 2; ++nRun) {
    const std::vector<std::string> astr = RunHere();
    EXPECT_TRUE(Has(astr, "Address Offset.................................................................0xfffffff0"));
  }
  EXPECT_EQ(m_run.m_anOffsets, (std::vector<std::int32_t>{-16, -16, -16, -16}));

  // Ignoring the file's addresses: the first byte lands on the override.
  m_run.m_anOffsets.clear();
  m_run.m_bIgnoreFileAddress = 1;
  m_run.m_nFileOverrideAddress = 0x8000;
  m_run.m_nFirstAddress = 0x1000;
  const std::vector<std::string> astr = RunHere();
  EXPECT_EQ(m_run.m_anOffsets, (std::vector<std::int32_t>{0x7000, 0x7000}));
  EXPECT_TRUE(Has(astr, "     New Base Adddress ..................................................0x8000"));
  EXPECT_TRUE(Has(astr, "        placed starting at Address: 0x8000"));
}

TEST_F(FlashRun, SecondRunIsRefusedWhileOneLives) {
  m_run.m_nIdentifyReads = 1000000;
  bool bTried = false;
  RunCommand(&CFlashEngine::OnFlashProgram, [&](Dlg& dlg) {
    if (bTried || !m_run.IsFlashRunLive()) return;
    bTried = true;
    // No second status window may open: the script expects none.
    EXPECT_EQ(m_run.OnFlashProgram(), 0);
    dlg.UserClick(Dlg::IDC_ABORT);
  });
  EXPECT_TRUE(bTried);
  EXPECT_EQ(g_bFlashAbort.load(), 1);
  ExpectChainAsFound();
}

TEST_F(FlashRun, WorkerDialogIsAnsweredOnTheGuiThread) {
  const std::thread::id gui = std::this_thread::get_id();
  std::thread::id shownOn;
  m_run.m_ask = [&shownOn] {
    return AskUiThread(
        [&shownOn] {
          shownOn = std::this_thread::get_id();
          return AfxMessageBox("Retry the PROM?", MB_RETRYCANCEL);
        },
        IDCANCEL);
  };
  RunCommand(&CFlashEngine::OnFlashPromInfo, {}, [this] { m_ui.ExpectMessageBox("Retry the PROM?", IDRETRY); });
  EXPECT_EQ(m_run.m_nAnswer, IDRETRY);
  EXPECT_EQ(shownOn, gui);
}

TEST_F(FlashRun, ClosingViewAnswersAWaitingDialogAsCancel) {
  m_run.m_ask = [] { return AskUiThread([] { return AfxMessageBox("never shown", MB_RETRYCANCEL); }, IDCANCEL); };
  bool bStopped = false;
  // The window's tick would answer the request: the view closes first.
  m_ui.ExpectDialog<Dlg>(Dlg::IDD, [&](Dlg& dlg) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HasWaitingUiRequest() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(HasWaitingUiRequest());
    m_run.StopFlashRun();
    bStopped = !m_run.IsFlashRunLive();
    m_ui.TickAll();
    dlg.UserClick(Dlg::IDC_CLOSE);
  });
  EXPECT_EQ(m_run.OnFlashPromInfo(), 1);
  m_ui.VerifyAllShown();
  EXPECT_TRUE(bStopped);
  EXPECT_EQ(m_run.m_nAnswer, IDCANCEL);
  EXPECT_EQ(g_bFlashAbort.load(), 1);
  ExpectChainAsFound();
}

TEST_F(FlashRun, AbortAtAChosenScanWhileTheWindowTicksAndTheViewRedraws) {
  test::CTestViewHost host;
  CZelvorView view(m_doc, host);
  test::LayOutDevice(Device(), 20, 20);
  m_run.m_nIdentifyReads = 1000000;
  m_run.m_nPauseAtScan = 60;
  m_run.m_pnScans = &m_pRunPort->m_nScansSeen;
  bool bClicked = false;
  const std::vector<std::string> astr = RunCommand(&CFlashEngine::OnFlashProgram, [&](Dlg& dlg) {
    view.OnTimer(0);
    if (!bClicked && m_run.m_bWaitingForAbort) {
      bClicked = true;
      dlg.UserClick(Dlg::IDC_ABORT);
    }
  });
  ASSERT_TRUE(bClicked);
  EXPECT_GE(m_run.m_nScansAtPause, 60);
  // No bus cycle starts after ABORT, and an aborted run scans nothing at its end.
  EXPECT_EQ(m_pRunPort->m_nScansSeen.load(), m_run.m_nScansAtPause);
  EXPECT_EQ(Tail(astr, 2), (std::vector<std::string>{"  ", "\n>>>> Operation ABORTED <<<< "}));
  EXPECT_EQ(m_run.m_astrCalls, (std::vector<std::string>{"identify", "report", "timeouts"}));
  ExpectChainAsFound();
  view.OnDestroy();
}

}  // namespace flash_run_test
}  // namespace tavrin
