// The recorder and the player on the simulated pod: steps recorded from the
// chain, then played back against the same board, and against one changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "platform/Keys.h"
#include "script/DlgSvfContinueQuit.h"
#include "script/DlgSvfPlayFailed.h"
#include "script/DlgSvfPlayPassed.h"
#include "script/DlgSvfPlayPassedRedo.h"
#include "script/DlgSvfPromptError.h"
#include "script/DlgSvfShowPrompt.h"
#include "script/DlgSvfShowQuery.h"
#include "script/ScriptDialect.h"
#include "script/ScriptPlayer.h"
#include "view/ViewFixture.h"

namespace tavrin::test {
namespace zelvor_view_script_play_test {

using Lines = std::vector<std::string>;
constexpr const char* kEnd = "!----STEP *** End of SVF File ***";

// A backend that also plays the user during a play to the end: the events
// handled between steps.
class CPumpingUi : public CScriptedUi {
 public:
  void ProcessPendingEvents() override {
    ++m_nPumps;
    if (m_fnPump) m_fnPump();
  }
  std::function<void()> m_fnPump;
  int m_nPumps = 0;
};

// One device of four I/O pins in EXTEST: IO(0) drives 1, IO(1) reads the board's
// fixed level; an LED reads each of the two input cells, so that a recorded
// step expects both.
class ZelvorViewScriptPlay : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    CScanObj& dev = AddDevice(4, 140, 40);
    dev.m_nMode = CScanObj::kModeExtest;
    OpenLevel(1);
    dev.m_pnDriveCells[1] = 1;  // IO(0) output
    dev.m_pnDriveCells[2] = 1;  // IO(0) enabled
    dev.m_pnDriveCells[5] = 0;  // IO(1) left to the board
    for (const int nCell : {0, 3}) {
      auto pLed = std::make_unique<CScanLED>();
      pLed->m_bUndefined = 0;
      pLed->m_strDevice = dev.m_strDutName;
      pLed->m_nCellKind = 1;
      pLed->m_nInputCell = nCell;
      m_pDoc->m_listLeds.push_back(std::move(pLed));
    }
    m_pDoc->m_strScriptPath = File("board.svf");
    m_pDoc->m_strScriptName = "board.svf";
    SetScript({"!test script", kEnd}, 1);
    m_pDoc->m_bScriptRecorderOpen = 1;
    m_pDoc->m_bLogSessionPending = 1;
    // "Shift Data 2 times", as the recorder opens.
    m_pDoc->m_bShiftDataOnce = 0;
    m_pView->m_bPortPresent = 1;
    m_pView->m_bDevicePresent = 1;
    m_pRouter = std::make_unique<CCommandRouter>(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  }
  void TearDown() override {
    m_pRouter.reset();
    ViewFixture::TearDown();
  }
  // The board with IO(1) of the device held at the level.
  void OpenLevel(int nLevel) {
    if (m_pDoc->m_pPort) m_pDoc->m_pPort->ClosePort();
    OpenBoard("fixed DEV1.IO(1) " + std::to_string(nLevel) + "\n");
  }
  void SetScript(const Lines& lines, int nCurrent) {
    m_pDoc->m_astrScript = lines;
    m_pDoc->m_anLineMark.assign(lines.size(), 0);
    m_pDoc->m_nScriptLines = static_cast<int>(lines.size());
    m_pDoc->m_nCurrentLine = nCurrent;
  }
  Lines ScriptLines() const {
    return Lines(m_pDoc->m_astrScript.begin(), m_pDoc->m_astrScript.begin() + m_pDoc->m_nScriptLines);
  }
  Lines LogLines() const { return Lines(m_pDoc->m_astrLog.begin(), m_pDoc->m_astrLog.begin() + m_pDoc->m_nLogLines); }
  static bool Holds(const Lines& lines, const std::string& strPart) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& s) { return s.find(strPart) != std::string::npos; });
  }
  static int Count(const Lines& lines, const std::string& strPart) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
  }
  // Every log file written beside the script, one after another.
  Lines SavedLogLines() const {
    Lines lines;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
      if (entry.path().extension() != ".log") continue;
      std::ifstream in(entry.path());
      for (std::string s; std::getline(in, s);) lines.push_back(s);
    }
    return lines;
  }
  template <class D>
  void ExpectBanner(CScriptedUi& ui) {
    ui.ExpectDialog<D>(D::IDD, [](D& d) { d.UserClick(IDOK); });
  }
  void Record() { EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_RECORD)); }
  bool Enabled(unsigned id) {
    CCmdUI state(id);
    m_pRouter->Update(state);
    return state.m_bEnabled != 0;
  }

  std::unique_ptr<CCommandRouter> m_pRouter;
};

TEST_F(ZelvorViewScriptPlay, RecordedStepPassesOnTheBoardAndFailsWhereItChanged) {
  Record();
  m_ui.VerifyAllShown();
  const Lines lines = ScriptLines();
  ASSERT_EQ(6u, lines.size());
  EXPECT_EQ("!----STEP 0:", lines[1]);
  // IR 4 in EXTEST (0000); the capture pattern 0001 read back; every IR bit checked.
  EXPECT_EQ("   SIR 4 TDI(0) TDO(1) MASK(F);", lines[2]);
  // The drive values go in once, then again with what the board answered: IO(0)
  // drives and reads 1, IO(1) reads the board's 1; the LEDs' cells 0 and 3 are
  // the mask.
  EXPECT_EQ("   SDR 12 TDI(006);", lines[3]);
  EXPECT_EQ("   SDR 12 TDI(006) TDO(01B) MASK(009);", lines[4]);
  EXPECT_EQ(kEnd, lines[5]);
  EXPECT_EQ(kMarkNewLine, m_pDoc->m_anLineMark[1]);

  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(Holds(LogLines(), "***** Log Session complete "));
  EXPECT_FALSE(Holds(LogLines(), "Expected"));
  EXPECT_EQ(0, m_pView->m_bPlayRunning);
  EXPECT_EQ(0, m_pView->m_bPlayLoop);
  EXPECT_EQ(0, m_pDoc->m_bScriptPlaying);
  EXPECT_EQ(kMarkCurrent, m_pDoc->m_anLineMark[5]);

  // The board's level changed: the same play, from the end marker, rewinds into
  // a new log and fails on the input cell.
  OpenLevel(0);
  const std::string strFirstLog = File("board_0000.log");
  ExpectBanner<CDlgSvfPlayFailed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(std::filesystem::exists(strFirstLog));
  const Lines log = LogLines();
  EXPECT_EQ(1, Count(log, "Step 0: (Device: U1, PinNum: "));
  EXPECT_TRUE(Holds(log, ", INPUT) Expected: '1',  Got: '0."));
  EXPECT_EQ(1, m_pDoc->m_bRunFailed);
}

TEST_F(ZelvorViewScriptPlay, ShiftDataTwiceRecordsTheDriveValuesAgainBeforeTheCheck) {
  CMainFrame frame(nullptr);
  frame.SetDocument(m_pDoc.get());
  CCommandRouter router(CommandTargets{&frame, m_pDoc.get(), m_pView.get()});
  CCmdUI before(ID_SHIFT_DATA_TWICE);
  router.Update(before);
  EXPECT_EQ(1, before.m_nCheck);
  EXPECT_TRUE(router.Execute(ID_SHIFT_DATA_TWICE));
  EXPECT_EQ(1, m_pDoc->m_bShiftDataOnce);
  CCmdUI after(ID_SHIFT_DATA_TWICE);
  router.Update(after);
  EXPECT_EQ(0, after.m_nCheck);

  // Shifted once, the step expects what the pins held before the drive values
  // reached them: IO(0) still reads 0.
  Record();
  EXPECT_TRUE(router.Execute(ID_SHIFT_DATA_TWICE));
  EXPECT_TRUE(router.Execute(ID_SCRIPT_SCAN));
  const Lines lines = ScriptLines();
  ASSERT_EQ(9u, lines.size());
  EXPECT_EQ("!----STEP 0:", lines[1]);
  EXPECT_EQ("   SDR 12 TDI(006) TDO(018) MASK(009);", lines[3]);
  EXPECT_EQ("!----STEP 1:", lines[4]);
  // Scan expects nothing back, twice.
  EXPECT_EQ("   SDR 12 TDI(006);", lines[6]);
  EXPECT_EQ("   SDR 12 TDI(006);", lines[7]);
  EXPECT_EQ(kEnd, lines[8]);
}

TEST_F(ZelvorViewScriptPlay, RecordAfterAFailedScanInsertsNothing) {
  const Lines before = ScriptLines();
  m_pDoc->m_pPort->ClosePort();
  m_pDoc->m_pPort.reset();
  m_ui.ExpectMessageBox("The scan of the chain failed, so no step was recorded.");
  Record();
  m_ui.VerifyAllShown();
  EXPECT_EQ(before, ScriptLines());
  // Without port or device nothing is scanned at all.
  m_pView->m_bPortPresent = 0;
  m_ui.ExpectMessageBox("You must define a port and add a device before scanning");
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_SCAN));
  m_ui.VerifyAllShown();
  EXPECT_EQ(before, ScriptLines());
}

TEST_F(ZelvorViewScriptPlay, FailedScanOrQuitPlayEndsTheRunWithALoggedFail) {
  Record();
  m_pDoc->m_pPort->ClosePort();
  m_pDoc->m_pPort.reset();
  ExpectBanner<CDlgSvfPlayFailed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  // The rewind wrote the log and started the next.
  EXPECT_TRUE(Holds(SavedLogLines(), "Play stopped at Step 0: the scan of the chain failed. FAIL"));
  EXPECT_EQ(0, m_pView->m_bPlayRunning);
  EXPECT_EQ(0, m_pDoc->m_bScriptPlaying);

  // An instruction too short for the device, and Quit Play.
  OpenLevel(1);
  SetScript({"!----STEP 0:", "   SIR 4 TDI();", "!----STEP 1:", "   STATE RESET;", kEnd}, 0);
  const int nResets = Port().m_nResets;
  m_ui.ExpectDialog<CDlgSvfContinueQuit>(CDlgSvfContinueQuit::IDD, [](CDlgSvfContinueQuit& d) {
    EXPECT_EQ("Line 1: TDI bit string is too short.", d.GetDlgItemText(CDlgSvfContinueQuit::IDC_MESSAGE));
    d.UserClick(CDlgSvfContinueQuit::IDC_QUIT);
  });
  ExpectBanner<CDlgSvfPlayFailed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_EQ(nResets, Port().m_nResets);
  EXPECT_TRUE(Holds(SavedLogLines(), "Quit Play at line 1"));
}

TEST_F(ZelvorViewScriptPlay, RedoReplaysThePromptStepAndCountsInTheBanner) {
  SetScript({"!test script", "!----STEP 0:", "!USER_PROMPT \"Set the level\";", kEnd}, 3);
  Record();
  ASSERT_EQ(8u, ScriptLines().size());
  OpenLevel(0);
  // First pass: the check fails and the user redoes the prompt's step, setting
  // the board right; the second pass passes.
  m_ui.ExpectDialog<CDlgSvfShowPrompt>(CDlgSvfShowPrompt::IDD, [](CDlgSvfShowPrompt& d) {
    EXPECT_EQ("Set the level", d.GetDlgItemText(CDlgSvfShowPrompt::IDC_TEXT));
    d.UserClick(IDOK);
  });
  m_ui.ExpectDialog<CDlgSvfPromptError>(CDlgSvfPromptError::IDD, [](CDlgSvfPromptError& d) {
    EXPECT_EQ("\"Set the level\";", d.GetDlgItemText(CDlgSvfPromptError::IDC_TEXT));
    d.UserClick(CDlgSvfPromptError::IDC_REDO);
  });
  m_ui.ExpectDialog<CDlgSvfShowPrompt>(CDlgSvfShowPrompt::IDD, [this](CDlgSvfShowPrompt& d) {
    OpenLevel(1);
    d.UserClick(IDOK);
  });
  m_ui.ExpectDialog<CDlgSvfPlayPassedRedo>(CDlgSvfPlayPassedRedo::IDD, [](CDlgSvfPlayPassedRedo& d) {
    EXPECT_EQ("( With 1 Redo )", d.GetDlgItemText(CDlgSvfPlayPassedRedo::IDC_TEXT));
    d.UserClick(IDOK);
  });
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(Holds(LogLines(), "*** REDO Step 1 ***"));
  EXPECT_EQ(1, m_pDoc->m_nRedoCount);
  EXPECT_EQ(-1, m_pDoc->m_nRedoLine);

  // Continue instead of Redo leaves the failure standing.
  OpenLevel(0);
  m_ui.ExpectDialog<CDlgSvfShowPrompt>(CDlgSvfShowPrompt::IDD, [](CDlgSvfShowPrompt& d) { d.UserClick(IDOK); });
  m_ui.ExpectDialog<CDlgSvfPromptError>(CDlgSvfPromptError::IDD, [](CDlgSvfPromptError& d) {
    d.UserClick(CDlgSvfPromptError::IDC_CONTINUE);
  });
  ExpectBanner<CDlgSvfPlayFailed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewScriptPlay, QueriesDecideTheBanner) {
  SetScript({"!----STEP 0:", "!USER_QUERY \"LED lit\";", kEnd}, 0);
  m_ui.ExpectDialog<CDlgSvfShowQuery>(CDlgSvfShowQuery::IDD, [](CDlgSvfShowQuery& d) {
    EXPECT_EQ("LED lit?", d.GetDlgItemText(CDlgSvfShowQuery::IDC_TEXT));
    d.UserClick(CDlgSvfShowQuery::IDC_PASS);
  });
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(Holds(LogLines(), "Query PASS: LED lit?"));

  // Closed without an answer: a failure.
  m_ui.ExpectDialog<CDlgSvfShowQuery>(CDlgSvfShowQuery::IDD,
                                    [](CDlgSvfShowQuery& d) { d.Notify(IDCANCEL, BN_CLICKED); });
  ExpectBanner<CDlgSvfPlayFailed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(Holds(LogLines(), "Query FAIL: LED lit?"));
}

TEST_F(ZelvorViewScriptPlay, LoopsRepeatTheirStepsAndAStrayEndLoopIsHarmless) {
  SetScript({"!LOOP 3 TIMES", "!----STEP 0:", "   STATE RESET;", "!END_LOOP", "!----STEP 1:", "   STATE RESET;", kEnd},
            0);
  int nResets = Port().m_nResets;
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_EQ(nResets + 4, Port().m_nResets);
  EXPECT_EQ(-1, m_pDoc->m_nActiveLoop);

  // Stepping from inside the body, after a rewind: its "!END_LOOP" finds no loop
  // open and goes on.
  m_pDoc->m_adwLoopCount.clear();
  m_pDoc->m_anLoopLine.clear();
  m_pDoc->m_anLoopRemaining.clear();
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND));
  EXPECT_EQ(0, m_pDoc->m_nCurrentLine);
  m_pDoc->m_nCurrentLine = 1;
  nResets = Port().m_nResets;
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_STEP));
  EXPECT_EQ(4, m_pDoc->m_nCurrentLine);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_STEP));
  EXPECT_EQ(nResets + 2, Port().m_nResets);
  EXPECT_EQ(6, m_pDoc->m_nCurrentLine);
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_STEP));
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewScriptPlay, BreakpointStopsBeforeItsLineAndTheNextRunGoesOn) {
  SetScript({"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "   STATE RESET;", kEnd}, 0);
  m_pDoc->m_anLineMark[3] = kMarkBreakpoint;
  const int nResets = Port().m_nResets;
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_EQ(nResets + 1, Port().m_nResets);
  EXPECT_EQ(3, m_pDoc->m_nCurrentLine);
  EXPECT_EQ(kMarkCurrentBreakpoint, m_pDoc->m_anLineMark[3]);
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_EQ(nResets + 2, Port().m_nResets);
  EXPECT_EQ(kMarkBreakpoint, m_pDoc->m_anLineMark[3]);
}

TEST_F(ZelvorViewScriptPlay, BreakOnErrorStopsAfterTheFailingStep) {
  Record();
  Record();
  OpenLevel(0);
  m_pDoc->m_bBreakOnError = 1;
  m_ui.ExpectDialog(281, [](CDialog& d) { d.UserClick(IDOK); });
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  // Stopped on the second step's marker, with one mismatch logged.
  EXPECT_EQ(5, m_pDoc->m_nCurrentLine);
  EXPECT_EQ(1, Count(LogLines(), "Expected"));
  EXPECT_EQ(kMarkCurrent, m_pDoc->m_anLineMark[5]);
}

TEST_F(ZelvorViewScriptPlay, PlayToEndSeesEscAndRefusesEditsWhileItRuns) {
  CPumpingUi ui;
  SetScript({"!LOOP TO_ESC", "!----STEP 0:", "   STATE RESET;", "!END_LOOP", kEnd}, 0);
  ui.m_fnPump = [&] {
    EXPECT_EQ(1, m_pDoc->m_bScriptPlaying);
    EXPECT_FALSE(Enabled(ID_SCRIPT_RECORD));
    EXPECT_FALSE(Enabled(ID_SCRIPT_COMMENT));
    if (ui.m_nPumps == 5) m_pView->OnKeyDown(VK_ESCAPE, 1, 0);
  };
  ExpectBanner<CDlgSvfPlayPassed>(ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  ui.VerifyAllShown();
  EXPECT_EQ(0, m_pDoc->m_bScriptPlaying);
  EXPECT_TRUE(Enabled(ID_SCRIPT_RECORD));
  EXPECT_FALSE(ui.RunningTimers().empty());

  // Without a loop open, Esc ends the run after the step in progress.
  SetScript({"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "   STATE RESET;", kEnd}, 0);
  ui.m_nPumps = 0;
  ui.m_fnPump = [&] { m_pView->OnKeyDown(VK_ESCAPE, 1, 0); };
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  ui.VerifyAllShown();
  EXPECT_EQ(1, ui.m_nPumps);
  EXPECT_EQ(2, m_pDoc->m_nCurrentLine);
  EXPECT_EQ(kMarkCurrent, m_pDoc->m_anLineMark[2]);
}

TEST_F(ZelvorViewScriptPlay, PlayWithDelayRunsOneStepPerTick) {
  SetScript({"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "   STATE RESET;", kEnd}, 0);
  m_pView->OnInitialUpdate();
  const int nResets = Port().m_nResets;
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY_DELAY));
  EXPECT_EQ(1, m_pDoc->m_bScriptPlaying);
  CCmdUI delay(ID_SCRIPT_PLAY_DELAY);
  m_pRouter->Update(delay);
  EXPECT_TRUE(delay.m_bEnabled);
  EXPECT_EQ(1, delay.m_nCheck);
  EXPECT_FALSE(Enabled(ID_SCRIPT_STEP));
  Tick();
  EXPECT_EQ(nResets + 1, Port().m_nResets);
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  Tick();
  m_ui.VerifyAllShown();
  EXPECT_EQ(nResets + 2, Port().m_nResets);
  EXPECT_EQ(0, m_pDoc->m_bScriptPlaying);
  EXPECT_EQ(0, m_pView->m_bPlayRunning);
}

TEST_F(ZelvorViewScriptPlay, StatusPaneIsIdleOnceARunEnds) {
  const std::string strRunning = ">> TEST IN PROGRESS << Running Script File: board.svf.";
  SetScript({"!----STEP 0:", "   STATE RESET;", kEnd}, 0);
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(Holds(m_ui.Log(), "status 0 " + strRunning));
  EXPECT_EQ("", m_ui.StatusText(0));

  SetScript({"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "   STATE RESET;", kEnd}, 0);
  m_pView->OnInitialUpdate();
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY_DELAY));
  Tick();
  EXPECT_EQ(0u, m_ui.StatusText(0).find(strRunning));
  // Esc ends the delayed play between ticks.
  m_pView->OnKeyDown(VK_ESCAPE, 1, 0);
  EXPECT_EQ(0, m_pDoc->m_bScriptPlaying);
  EXPECT_EQ("", m_ui.StatusText(0));
}

// Between two ticks no call of the player is on the stack: Exit ends the run at
// once, writes its log and goes on closing.
TEST_F(ZelvorViewScriptPlay, ExitBetweenTicksOfADelayedPlayEndsItAndWritesTheLog) {
  SetScript({"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "   STATE RESET;", kEnd}, 0);
  m_pDoc->m_bShowExtestExitWarning = 0;
  m_pDoc->m_bDirty = 0;
  m_pView->OnInitialUpdate();
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY_DELAY));
  Tick();
  const std::string strLog = m_pDoc->m_strLogPath;
  ASSERT_FALSE(strLog.empty());
  // Taken, empty, when the session began; written when it ends.
  ASSERT_TRUE(std::filesystem::is_regular_file(strLog));
  EXPECT_EQ(0u, std::filesystem::file_size(strLog));
  EXPECT_TRUE(m_pRouter->Execute(ID_APP_EXIT));
  EXPECT_EQ(0, m_pView->m_bPlayRunning);
  EXPECT_EQ(0, m_pDoc->m_bScriptPlaying);
  EXPECT_EQ(2, m_pDoc->m_nCurrentLine);
  EXPECT_EQ(kMarkCurrent, m_pDoc->m_anLineMark[2]);
  EXPECT_NE(0u, std::filesystem::file_size(strLog));
  EXPECT_EQ("", m_ui.StatusText(0));
  // Should the program go on after all, its next run keeps a log of its own.
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_FALSE(m_pDoc->m_strLogPath.empty());
  EXPECT_NE(strLog, m_pDoc->m_strLogPath);
}

// A termination signal while the run waits in a window of its own: the program
// takes the window down unanswered (here it ends with no button pressed), the
// run stops where Esc would stop it, and the closing writes the log. Nothing is
// logged for the window and no window follows it.
TEST_F(ZelvorViewScriptPlay, SignalWhileARunWindowIsUpEndsTheRunWithItsLog) {
  const struct Case {
    const char* what;
    Lines script;
    int nTemplate;
    bool bComplete;  // the run had reached the end of the script
  } cases[] = {
      {"prompt", {"!----STEP 0:", "!USER_PROMPT \"Set the level\";", "!----STEP 1:", "!USER_QUERY \"LED lit\";", kEnd},
       CDlgSvfShowPrompt::IDD, false},
      {"query", {"!----STEP 0:", "!USER_QUERY \"LED lit\";", "!----STEP 1:", "!USER_PROMPT \"Set the level\";", kEnd},
       CDlgSvfShowQuery::IDD, false},
      {"PASS banner", {"!----STEP 0:", "   STATE RESET;", kEnd}, CDlgSvfPlayPassed::IDD, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetScript(c.script, 0);
    m_pDoc->m_bLogSessionPending = 1;
    int nCloses = 0;
    std::string strLog;
    m_ui.ExpectDialog(c.nTemplate, [&](CDialog& d) {
      strLog = m_pDoc->m_strLogPath;
      EXPECT_TRUE(m_pView->GetScriptPlayer().EndRunBeforeClose([&] {
        ++nCloses;
        m_pDoc->SaveLogOnClose();
      }));
      EXPECT_EQ(0, nCloses);
      d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
    m_ui.VerifyAllShown();
    EXPECT_EQ(1, nCloses);
    EXPECT_EQ(0, m_pView->m_bPlayRunning);
    EXPECT_EQ(0, m_pDoc->m_bScriptPlaying);
    EXPECT_EQ(2, m_pDoc->m_nCurrentLine);
    EXPECT_EQ(kMarkCurrent, m_pDoc->m_anLineMark[2]);
    ASSERT_FALSE(strLog.empty());
    const std::string strTitle = "***** Log File " + strLog + " opened ";
    std::ifstream in(strLog);
    Lines logged;
    for (std::string s; std::getline(in, s);) logged.push_back(s);
    ASSERT_EQ(c.bComplete ? 2u : 1u, logged.size());
    EXPECT_EQ(0u, logged[0].find(strTitle));
    if (c.bComplete) {
      EXPECT_EQ(0u, logged[1].find("***** Log Session complete "));
    }
  }
}

TEST_F(ZelvorViewScriptPlay, IdcodeAndOpcodesWithXReplayAsRecorded) {
  CScanObj& dev = *m_pDoc->m_listDevices.front();
  dev.m_nMode = CScanObj::kModeIdcode;
  Record();
  const Lines lines = ScriptLines();
  ASSERT_EQ(6u, lines.size());
  // The IDCODE register's 32 bits stand in the chain, not the boundary's 12.
  EXPECT_EQ(0u, lines[4].find("   SDR 32 TDI(00000000) TDO("));
  EXPECT_NE(std::string::npos, lines[4].find(" MASK(00000000);"));
  dev.m_nMode = CScanObj::kModeSamplePreload;
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_EQ(CScanObj::kModeIdcode, dev.m_nMode);

  // An EXTEST opcode with an X: the recorded 0 there selects EXTEST again.
  dev.m_astrOpcode[CScanObj::kModeExtest] = "00X0";
  dev.m_nMode = CScanObj::kModeSamplePreload;
  int bContinue = 1;
  m_pView->GetScriptPlayer().PlaySirCommand("4 TDI(4);", bContinue, 0);
  EXPECT_EQ(1, bContinue);
  EXPECT_EQ(CScanObj::kModeExtest, dev.m_nMode);
  // A share that matches no opcode leaves the mode.
  dev.m_nMode = CScanObj::kModeSamplePreload;
  m_pView->GetScriptPlayer().PlaySirCommand("4 TDI(6);", bContinue, 0);
  EXPECT_EQ(CScanObj::kModeSamplePreload, dev.m_nMode);
}

TEST_F(ZelvorViewScriptPlay, SdrWithOtherLengthsOrUnnamedCellsChecksNothingWrong) {
  CScanObj& dev = *m_pDoc->m_listDevices.front();
  // A length that is not the chain's: the whole boundary all the same.
  SetScript({"!----STEP 0:", "   SDR 7 TDI(FFF);", kEnd}, 0);
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_EQ(std::vector<int>(12, 1), dev.m_pnDriveCells);
  // A masked cell that no pin uses is logged without a description.
  dev.m_ppPins[0].m_nInputCell = 11;
  // IO(0) left undriven reads the board's float level, 0, at the checking scan.
  SetScript({"!----STEP 0:", "   SDR 12 TDI(000);", "   SDR 12 TDI(006) TDO(001) MASK(001);", kEnd}, 0);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND));
  ExpectBanner<CDlgSvfPlayFailed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(Holds(LogLines(), "Step 0: () Expected: '1',  Got: '0."));
}

// An SDR without MASK still checks its TDO: under the last MASK an SDR of the
// same length gave, else under all ones. Each case plays from a rewind, which
// forgets the MASK of the case before.
TEST_F(ZelvorViewScriptPlay, SdrWithoutMaskChecksUnderTheLastMaskOfItsLength) {
  struct Case {
    const char* what;
    Lines statements;
    int nMismatches;
  };
  // With TDI(006) the chain gives 01B; 01A expects 0 in cell 0, which reads 1.
  // The first SDR of each case shifts the drive values in, as the recorder does.
  const Case cases[] = {
      {"a MASK given earlier for the length is reused",
       {"   SDR 12 TDI(006) MASK(FFE);", "   SDR 12 TDI(006) TDO(01A);"}, 0},
      {"no MASK given yet: all ones, and a difference fails",
       {"   SDR 12 TDI(006);", "   SDR 12 TDI(006) TDO(01A);"}, 1},
      {"no MASK given yet: all ones, and a match passes",
       {"   SDR 12 TDI(006);", "   SDR 12 TDI(006) TDO(01B);"}, 0},
      {"a reused MASK checks what it covers",
       {"   SDR 12 TDI(006) TDO(01B) MASK(001);", "   SDR 12 TDI(006) TDO(01A);"}, 1},
      {"a new length starts again at all ones",
       {"   SDR 12 TDI(006) MASK(FFE);", "   SDR 7 TDI(006) TDO(01A);"}, 1},
      {"back to the old length after another: all ones",
       {"   SDR 12 TDI(006) MASK(FFE);", "   SDR 7 TDI(006);", "   SDR 12 TDI(006) TDO(01A);"}, 1},
      {"an SIR's MASK is not the SDR's",
       {"   SIR 12 TDI(000) TDO(000) MASK(FFE);", "   SDR 12 TDI(006);", "   SDR 12 TDI(006) TDO(01A);"}, 1},
      {"a recorded step passes",
       {"   SIR 4 TDI(0) TDO(1) MASK(F);", "   SDR 12 TDI(006);", "   SDR 12 TDI(006) TDO(01B) MASK(009);"}, 0},
      {"a recorded MASK leaves its other cells unchecked",
       {"   SIR 4 TDI(0) TDO(1) MASK(F);", "   SDR 12 TDI(006);", "   SDR 12 TDI(006) TDO(013) MASK(001);"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines lines{"!----STEP 0:"};
    lines.insert(lines.end(), c.statements.begin(), c.statements.end());
    lines.push_back(kEnd);
    SetScript(lines, 0);
    EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND));
    if (c.nMismatches) {
      ExpectBanner<CDlgSvfPlayFailed>(m_ui);
    } else {
      ExpectBanner<CDlgSvfPlayPassed>(m_ui);
    }
    EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
    m_ui.VerifyAllShown();
    const Lines log = LogLines();
    EXPECT_EQ(c.nMismatches, Count(log, "Expected"));
    EXPECT_EQ(c.nMismatches, Count(log, "Step 0: (Device: U1, PinNum: "));
    EXPECT_EQ(c.nMismatches, Count(log, ", INPUT) Expected: '0',  Got: '1."));
  }

  // A script read afresh, and played without a rewind, forgets the MASK of the
  // script played before it.
  SetScript({"!----STEP 0:", "   SDR 12 TDI(006) MASK(FFE);", kEnd}, 0);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND));
  ExpectBanner<CDlgSvfPlayPassed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  WriteFile(m_pDoc->m_strScriptPath,
            std::string("!----STEP 0:\r\n   SDR 12 TDI(006);\r\n   SDR 12 TDI(006) TDO(01A);\r\n") + kEnd + "\r\n");
  ASSERT_EQ(1, m_pDoc->ReadScriptFile("OPEN"));
  ExpectBanner<CDlgSvfPlayFailed>(m_ui);
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, Count(LogLines(), "Expected"));
}

// A script opened and played by Step alone logs as a played one does: a
// numbered file beside the script, which the failed banner names, holds the
// run's lines once the recorder closes.
TEST_F(ZelvorViewScriptPlay, SteppedRunKeepsItsLogInTheFileTheBannerNames) {
  CMainFrame frame(nullptr);
  frame.SetDocument(m_pDoc.get());
  CCommandRouter router(CommandTargets{&frame, m_pDoc.get(), m_pView.get()});
  struct Case {
    const char* what;
    const char* script;
    Lines statements;
    bool bQuit;  // the second step's SIR is too short and the user quits
    Lines logged;  // one line each, after the title
  };
  const Case cases[] = {
      // The recorded step of a board whose IO(1) reads 0 now; the banner comes
      // with the step that starts at the end marker.
      {"a failing check",
       "board",
       {"   SIR 4 TDI(0) TDO(1) MASK(F);", "   SDR 12 TDI(006);", "   SDR 12 TDI(006) TDO(01B) MASK(009);"},
       false,
       {", INPUT) Expected: '1',  Got: '0.", "***** Log Session complete "}},
      {"Quit Play after a short SIR",
       "quit",
       {"   STATE RESET;", "!----STEP 1:", "   SIR 4 TDI();"},
       true,
       {"***** Play stopped at Step 1: Quit Play at line 3, TDI bit string is too short. FAIL *****"}},
  };
  OpenLevel(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string strScript = File(std::string(c.script) + ".svf");
    std::string strText = "!----STEP 0:\r\n";
    for (const std::string& strLine : c.statements) strText += strLine + "\r\n";
    WriteFile(strScript, strText + kEnd + "\r\n");
    m_pDoc->m_strScriptPath = strScript;
    ASSERT_EQ(1, m_pDoc->ReadScriptFile("OPEN"));
    m_pDoc->m_bScriptRecorderOpen = 1;

    const std::string strLogName = std::string(c.script) + "_0000.log";
    EXPECT_TRUE(router.Execute(ID_SCRIPT_STEP));
    if (c.bQuit) {
      m_ui.ExpectDialog<CDlgSvfContinueQuit>(CDlgSvfContinueQuit::IDD, [](CDlgSvfContinueQuit& d) {
        d.UserClick(CDlgSvfContinueQuit::IDC_QUIT);
      });
    }
    m_ui.ExpectDialog<CDlgSvfPlayFailed>(CDlgSvfPlayFailed::IDD, [&strLogName](CDlgSvfPlayFailed& d) {
      EXPECT_EQ("See file  \"" + strLogName + "\"  for details", d.GetDlgItemText(CDlgSvfPlayFailed::IDC_TEXT));
      d.UserClick(IDOK);
    });
    EXPECT_TRUE(router.Execute(ID_SCRIPT_STEP));
    m_ui.VerifyAllShown();
    // The quit rewound already.
    if (!c.bQuit) {
      EXPECT_TRUE(router.Execute(ID_SCRIPT_REWIND));
    }
    EXPECT_TRUE(router.Execute(ID_SCRIPT_CLOSE));
    EXPECT_EQ(0, m_pDoc->m_bScriptRecorderOpen);

    std::ifstream in(File(strLogName));
    Lines saved;
    for (std::string s; std::getline(in, s);) saved.push_back(s);
    ASSERT_EQ(c.logged.size() + 1, saved.size());
    EXPECT_EQ(0u, saved[0].find("***** Log File " + File(strLogName) + " opened "));
    for (size_t i = 0; i < c.logged.size(); ++i) {
      SCOPED_TRACE(c.logged[i]);
      EXPECT_TRUE(Holds(saved, c.logged[i]));
    }
  }
}

TEST_F(ZelvorViewScriptPlay, ResetScanChainRecordsAStateReset) {
  EXPECT_TRUE(m_pRouter->Execute(ID_RESET_SCAN_CHAIN));
  const Lines expected{"!test script", "!----STEP 0:", "STATE RESET;", kEnd};
  EXPECT_EQ(expected, ScriptLines());
}

TEST_F(ZelvorViewScriptPlay, SwitchesFollowTheDriveCellsOfDevicesThatDrive) {
  CScanObj& dev = *m_pDoc->m_listDevices.front();
  auto pToggle = std::make_unique<CScanToggle>();
  pToggle->m_strDevice = dev.m_strDutName;
  pToggle->m_nCellKind = 2;
  pToggle->m_nOutputCell = 1;
  CScanToggle& toggle = *pToggle;
  m_pDoc->m_listToggles.push_back(std::move(pToggle));
  m_pDoc->m_bShowSwitches = 0;
  struct Case {
    int nMode;
    int nCell;
    int bInvert;
    int bAuto;
    int nState;
  };
  const Case cases[] = {
      {CScanObj::kModeExtest, 1, 0, 0, 1},          // follows the cell
      {CScanObj::kModeIntest, 0, 0, 0, 0},          // INTEST drives too
      {CScanObj::kModeExtest, 1, 1, 0, 0},          // inverted
      {CScanObj::kModeSamplePreload, 1, 0, 0, 7},   // a mode that drives nothing: left alone
      {CScanObj::kModeExtest, 1, 0, 1, 7},          // auto toggle: left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMode * 100 + c.bInvert * 10 + c.bAuto);
    dev.m_nMode = c.nMode;
    dev.m_pnDriveCells[1] = c.nCell;
    toggle.m_bInvert = c.bInvert;
    toggle.m_bAutoToggle = c.bAuto;
    toggle.m_nState = 7;
    m_pView->UpdateSwitchesFromCells();
    EXPECT_EQ(c.nState, toggle.m_nState);
  }
}

}  // namespace zelvor_view_script_play_test
}  // namespace tavrin::test
