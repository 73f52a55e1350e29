// A script run in the program's own window on a simulated board: a loop whose
// body holds no step marker still sees a real Esc key, in each way of running;
// a step refuses the commands that arrive while it lets events through, and the
// script viewer its line edits; Exit and a termination signal end a run and
// close; and closing the program writes the log of a finished run.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QPlainTextEdit>
#include <QTimer>

#include "CanvasWidget.h"
#include "DialogBuilder.h"
#include "DialogWindow.h"
#include "MainWindow.h"
#include "QtTestEnvironment.h"
#include "QtUi.h"
#include "SignalDefaults.h"
#include "TerminationSignals.h"
#include "app/Resource.h"
#include "platform/CmdUI.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "document/ZelvorDoc.h"
#include "podsim/PodsimFiles.h"
#include "script/DlgSvfPlayPassed.h"
#include "script/DlgSvfShowPrompt.h"
#include "script/DlgSvfShowQuery.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"
#include "script/ScriptPlayer.h"
#include "support/HangWatchdog.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace main_window_script_run_test {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Generous for a loaded machine under the sanitizers; a run that works ends
// well within a second of its Esc.
constexpr auto kHangLimit = 30s;
// The turns a loop makes before the test's key or command comes: more than one,
// so that the loop is seen going round, not only entered.
constexpr int kTurnsBeforeEsc = 3;

// Step 0 holds a loop without a step marker of its own, as deleting a step's
// marker in the script viewer leaves it.
const Lines kScript = {
    "!----STEP 0:",                       // 0
    "   STATE RESET;",                    // 1
    "!LOOP TO_ESC",                       // 2
    "   SDR 12 TDI(006);",                // 3
    "!END_LOOP",                          // 4
    "!----STEP 1:",                       // 5
    "   STATE RESET;",                    // 6
    "!----STEP *** End of SVF File ***",  // 7
};

// Plays to its end without a key.
const Lines kShortScript = {
    "!----STEP 0:",
    "   STATE RESET;",
    "!----STEP 1:",
    "   SDR 12 TDI(006);",
    "!----STEP *** End of SVF File ***",
};

// The Qt backend, counting the ticks the view has ended (each re-arms its timer).
// What a test does during a run it does from m_fnOnPump, as the run lets events
// through, not once some time has passed: a loaded machine may take any time.
class CCountingUi : public CQtUi {
 public:
  void ProcessPendingEvents() override {
    if (m_fnOnPump) m_fnOnPump();
    CQtUi::ProcessPendingEvents();
  }
  void StartTimer(int key, unsigned elapseMs) override {
    if (elapseMs == CZelvorView::kTickMs) ++m_nTicks;
    CQtUi::StartTimer(key, elapseMs);
  }
  int m_nTicks = 0;
  std::function<void()> m_fnOnPump;
};

std::string ReadFile(const std::string& strPath) {
  std::ifstream in(strPath);
  std::string strText, strLine;
  while (std::getline(in, strLine)) strText += strLine + "\n";
  return strText;
}

class MainWindowScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::filesystem::temp_directory_path() /
               ("tavrin_gui_run_" + std::to_string(getpid()) + "_" + pInfo->name());
    std::filesystem::create_directories(m_folder);
    std::error_code ec;
    m_previous = std::filesystem::current_path(ec);
    // The document reads its tables from the folder current at start-up.
    std::filesystem::current_path(TEST_DATA_DIR, ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    unsetenv("BROLVANE_DLL");
    const std::string strBsdl = (m_folder / "DEV1.bsd").string();
    test::WriteFile(strBsdl, test::MakeBsdl("DEV1", 4, 0x0A000001u, 4));
    test::WriteFile((m_folder / "run.board").string(), "pod u1 0x1234\nfloat 0\ndevice DEV1 " + strBsdl + "\n");
    setenv("BROLVANE_BOARD", (m_folder / "run.board").c_str(), 1);

    SetUiBackend(&m_ui);
    m_pWindow = std::make_unique<CMainWindow>(m_ui);
    m_pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
    m_pCanvas = qobject_cast<CCanvasWidget*>(m_pWindow->centralWidget());
    ASSERT_NE(nullptr, m_pCanvas);

    CZelvorDoc& doc = Doc();
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    ASSERT_TRUE(ReadBsdlForSimulation(strBsdl, "", *pDev, astrErrors));
    pDev->SetDefaultPinColors();
    pDev->m_nMode = CScanObj::kModeExtest;
    pDev->m_strDutName = "DUT1";
    pDev->m_strDeviceName = "U1";
    test::LayOutDevice(*pDev, 140, 40);
    doc.m_listDevices.push_back(std::move(pDev));
    doc.m_bHasDevices = 1;
    doc.m_pPort = std::make_unique<test::CTestPort>(doc.m_nZoom, std::string(TEST_DATA_DIR) + "/");
    ASSERT_EQ(0, doc.m_pPort->m_bFailed);
    doc.m_bPortDefined = 1;
    doc.m_bViewChanged = 1;
    doc.m_bDirty = 0;

    doc.m_strScriptPath = (m_folder / "run.svf").string();
    doc.m_strScriptName = "run.svf";
    doc.m_astrScript = kScript;
    doc.m_anLineMark.assign(kScript.size(), kMarkPlain);
    doc.m_nScriptLines = static_cast<int>(kScript.size());
    doc.m_nCurrentLine = 0;
    doc.m_bScriptRecorderOpen = 1;
    doc.m_bLogSessionPending = 1;
    doc.m_bLogCompleteDue = 1;
    doc.m_bShowPlayerNote = 0;

    // The user's answer to every modal dialog: its OK button, unless a test
    // asks for another.
    m_answerer.setInterval(20);
    QObject::connect(&m_answerer, &QTimer::timeout, [this] {
      QWidget* pModal = QApplication::activeModalWidget();
      if (!pModal) return;
      if (auto* pWindow = qobject_cast<CDialogWindow*>(pModal); pWindow && pWindow->Builder().Dialog())
        m_anModals.push_back(pWindow->Builder().Dialog()->TemplateId());
      for (QPushButton* pButton : pModal->findChildren<QPushButton*>()) {
        if (pButton->text() == m_strAnswer) {
          pButton->click();
          return;
        }
      }
    });
    m_answerer.start();
  }

  void TearDown() override {
    m_answerer.stop();
    m_ui.m_fnOnPump = nullptr;
    if (m_pWindow) {
      CZelvorDoc& doc = Doc();
      if (doc.m_pPort) doc.m_pPort->ClosePort();
      m_pWindow.reset();
    }
    SetUiBackend(nullptr);
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
    std::filesystem::remove_all(m_folder, ec);
    test::DefaultTerminationSignals();
  }

  CZelvorDoc& Doc() { return m_pWindow->Document(); }
  CZelvorView& View() { return m_pCanvas->View(); }
  bool Execute(unsigned id) { return m_pWindow->Router().Execute(id); }

  // A real key press on the canvas, where the user types it.
  void PressEsc() { QTest::keyClick(m_pCanvas, Qt::Key_Escape); }
  // Runs each action as a run lets events through at the loop turn of its number
  // (from 1): only the turns made inside a run's call with a loop open count.
  void AtLoopTurns(std::map<int, std::function<void()>> actions) {
    m_nLoopTurns = 0;
    m_ui.m_fnOnPump = [this, actions = std::move(actions)] {
      if (Doc().m_nActiveLoop < 0 || !View().GetScriptPlayer().InRunCall()) return;
      if (const auto it = actions.find(++m_nLoopTurns); it != actions.end()) it->second();
    };
  }
  // Handles events until the view has ended nTicks more ticks.
  void WaitTicks(int nTicks) {
    const int nEnd = m_ui.m_nTicks + nTicks;
    WaitUntil([&] { return m_ui.m_nTicks >= nEnd; });
  }
  // Handles events until done says so.
  template <class F>
  void WaitUntil(F done) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (done()) loop.quit();
    });
    poll.start();
    loop.exec();
  }

  // Ends the program in the middle of a play to the end: the event loop must
  // end, as it ends the program, with the run over and its log written.
  void EndDuringARun(const char* pszWhat, const std::function<void()>& fnEnd) {
    CZelvorDoc& doc = Doc();
    test::CHangWatchdog watchdog(kHangLimit, pszWhat);
    std::string strLog;
    bool bEnded = false;
    auto end = [&] {
      EXPECT_TRUE(View().m_bPlayRunning);
      strLog = doc.m_strLogPath;
      bEnded = true;
      fnEnd();
    };
    QTimer::singleShot(0, m_pCanvas, [&] { Execute(ID_SCRIPT_PLAY); });
    AtLoopTurns({{kTurnsBeforeEsc, end}});
    EXPECT_EQ(0, QApplication::exec());
    EXPECT_TRUE(bEnded);
    EXPECT_EQ(0, View().m_bPlayRunning);
    EXPECT_EQ(0, doc.m_bScriptPlaying);
    EXPECT_EQ(-1, doc.m_nActiveLoop);
    EXPECT_EQ(kMarkCurrent, doc.m_anLineMark[doc.m_nCurrentLine]);
    ASSERT_FALSE(strLog.empty());
    EXPECT_NE(std::string::npos, ReadFile(strLog).find("***** Log File " + strLog + " opened "));
  }

  void SetScript(const Lines& lines) {
    CZelvorDoc& doc = Doc();
    doc.m_astrScript = lines;
    doc.m_anLineMark.assign(lines.size(), kMarkPlain);
    doc.m_nScriptLines = static_cast<int>(lines.size());
    doc.m_nCurrentLine = 0;
  }

  // Plays a script to its end and OKs its banner, then ends the program as
  // fnEnd does; returns the log file the banner named, once the event loop has
  // ended as it ends the program.
  std::string PlayToTheEndThenEnd(const char* pszWhat, const std::function<void()>& fnEnd) {
    CZelvorDoc& doc = Doc();
    SetScript(kShortScript);
    test::CHangWatchdog watchdog(kHangLimit, pszWhat);
    std::string strLog;
    QTimer::singleShot(0, m_pCanvas, [&] {
      EXPECT_TRUE(Execute(ID_SCRIPT_PLAY));
      EXPECT_EQ(0, View().m_bPlayRunning);
      strLog = doc.m_strLogPath;
      EXPECT_EQ("", ReadFile(strLog));
      fnEnd();
    });
    EXPECT_EQ(0, QApplication::exec());
    return strLog;
  }

  // The session's lines, from its title to its closing line.
  static void ExpectWholeLog(const std::string& strLog) {
    ASSERT_FALSE(strLog.empty());
    const std::string strText = ReadFile(strLog);
    EXPECT_EQ(0u, strText.find("***** Log File " + strLog + " opened ")) << strText;
    EXPECT_NE(std::string::npos, strText.find("\n***** Log Session complete ")) << strText;
  }

  CDialogWindow* WindowOf(CDialog& dialog) {
    for (QWidget* pWidget : QApplication::topLevelWidgets())
      if (auto* pWindow = qobject_cast<CDialogWindow*>(pWidget); pWindow && pWindow->Builder().Dialog() == &dialog)
        return pWindow;
    return nullptr;
  }

  CCountingUi m_ui;
  std::unique_ptr<CMainWindow> m_pWindow;
  CCanvasWidget* m_pCanvas = nullptr;
  QTimer m_answerer;
  QString m_strAnswer = QStringLiteral("OK");
  std::vector<int> m_anModals;
  int m_nLoopTurns = 0;  // counted by AtLoopTurns
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
};

TEST_F(MainWindowScriptRun, EscEndsALoopWithoutStepMarkerInEachWayOfRunning) {
  struct Case {
    const char* name;
    unsigned id;
    int nStopLine;    // where the run leaves the current line
    bool bComplete;   // the run reached the end of the script
  };
  const Case cases[] = {
      {"play to the end (F5)", ID_SCRIPT_PLAY, 7, true},
      {"play with delay (F6)", ID_SCRIPT_PLAY_DELAY, 7, true},
      // A step ends at the marker that closes it, after the loop.
      {"step (F7)", ID_SCRIPT_STEP, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CZelvorDoc& doc = Doc();
    doc.m_nCurrentLine = 0;
    doc.m_anLineMark.assign(kScript.size(), kMarkPlain);
    doc.m_bLogSessionPending = 1;
    m_anModals.clear();
    test::CHangWatchdog watchdog(kHangLimit, c.name);

    bool bReturned = false;
    bool bEscPressed = false;
    QTimer::singleShot(0, m_pCanvas, [&] {
      EXPECT_TRUE(Execute(c.id));
      bReturned = true;
    });
    auto esc = [&] {
      EXPECT_EQ(c.id != ID_SCRIPT_STEP, View().m_bPlayRunning != 0);
      PressEsc();
      bEscPressed = true;
    };
    AtLoopTurns({{kTurnsBeforeEsc, esc}});
    WaitUntil([&] { return bReturned && !View().m_bPlayRunning && !doc.m_bScriptPlaying; });

    // The loop went round until the key came, then ended at its "!END_LOOP"
    // without another turn.
    EXPECT_TRUE(bEscPressed);
    EXPECT_EQ(kTurnsBeforeEsc, m_nLoopTurns);
    EXPECT_EQ(-1, doc.m_nActiveLoop);
    EXPECT_EQ(c.nStopLine, doc.m_nCurrentLine);
    for (int i = 0; i < doc.m_nScriptLines; ++i)
      EXPECT_EQ(i == c.nStopLine ? kMarkCurrent : kMarkPlain, doc.m_anLineMark[i]) << "line " << i;
    EXPECT_EQ(c.bComplete ? std::vector<int>{CDlgSvfPlayPassed::IDD} : std::vector<int>{}, m_anModals);
    // The run's log goes to its file at the rewind.
    const std::string strLog = doc.m_strLogPath;
    ASSERT_FALSE(strLog.empty());
    EXPECT_TRUE(Execute(ID_SCRIPT_REWIND));
    const std::string strText = ReadFile(strLog);
    EXPECT_NE(std::string::npos, strText.find("***** Log File " + strLog + " opened "));
    EXPECT_EQ(c.bComplete, strText.find("***** Log Session complete ") != std::string::npos);
    // Once the run has ended, the status pane no longer says it runs.
    EXPECT_EQ(QString(), m_pWindow->PaneText(0));
  }
}

TEST_F(MainWindowScriptRun, StepRefusesEveryCommandWhileItLetsEventsThrough) {
  CZelvorDoc& doc = Doc();
  test::CHangWatchdog watchdog(kHangLimit, "a step with a loop");

  bool bReturned = false;
  bool bTried = false;
  QTimer::singleShot(0, m_pCanvas, [&] {
    EXPECT_TRUE(Execute(ID_SCRIPT_STEP));
    bReturned = true;
  });
  auto tryCommands = [&] {
    ASSERT_FALSE(bReturned);
    // Neither a second run nor another step starts inside this one.
    EXPECT_FALSE(Execute(ID_SCRIPT_PLAY));
    EXPECT_FALSE(Execute(ID_SCRIPT_STEP));
    Execute(ID_SCRIPT_PLAY_DELAY);
    EXPECT_EQ(0, View().m_bPlayRunning);
    CCmdUI delay(ID_SCRIPT_PLAY_DELAY);
    m_pWindow->Router().Update(delay);
    EXPECT_EQ(0, delay.m_nCheck);
    // Nor do New and Open of a script or of the chain, nor closing the recorder.
    EXPECT_FALSE(Execute(ID_SCRIPT_NEW));
    EXPECT_FALSE(Execute(ID_SCRIPT_OPEN));
    EXPECT_FALSE(Execute(ID_SCRIPT_CLOSE));
    Execute(ID_FILE_NEW);
    EXPECT_EQ(1u, doc.m_listDevices.size());
    bTried = true;
  };
  // The commands come as the step first lets events through, Esc at its next turn.
  AtLoopTurns({{1, tryCommands}, {2, [this] { PressEsc(); }}});
  WaitUntil([&] { return bReturned; });
  EXPECT_TRUE(bTried);
  EXPECT_EQ(2, m_nLoopTurns);
  EXPECT_EQ(0, doc.m_bScriptPlaying);
  EXPECT_EQ(-1, doc.m_nActiveLoop);
  EXPECT_EQ(5, doc.m_nCurrentLine);
  EXPECT_EQ(kMarkCurrent, doc.m_anLineMark[5]);
}

// The viewer's copies are those of before the run: an edit taken from them
// after the run would move its marks onto other lines.
TEST_F(MainWindowScriptRun, ViewerRefusesLineEditsWhileARunsCallIsOnTheStack) {
  Lines script = kScript;
  script.insert(script.end() - 1, {"!----STEP 2:", "   STATE RESET;"});
  constexpr int kBreakLine = 7;
  struct Case {
    const char* name;
    unsigned id;
    std::vector<unsigned> marks;  // as the run leaves them
    int nCurrent;
  };
  const Case cases[] = {
      // Esc ends the loop; the run stops before the breakpoint's line.
      {"play to the end (F5)", ID_SCRIPT_PLAY, {0, 0, 0, 0, 0, 0, 0, kMarkCurrentBreakpoint, 0, 0}, kBreakLine},
      {"step (F7)", ID_SCRIPT_STEP, {0, 0, 0, 0, 0, kMarkCurrent, 0, kMarkBreakpoint, 0, 0}, 5},
  };
  CZelvorDoc& doc = Doc();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CHangWatchdog watchdog(kHangLimit, c.name);
    // A spare line, deleted before the run, leaves something to undo.
    Lines withSpare = script;
    withSpare.insert(withSpare.begin() + 1, "! spare");
    SetScript(withSpare);
    doc.m_anLineMark[0] = kMarkCurrent;
    doc.m_anLineMark[kBreakLine + 1] = kMarkBreakpoint;
    doc.m_bLogSessionPending = 1;
    if (doc.m_pSvfViewer) doc.m_pSvfViewer->DestroyWindow();
    ASSERT_TRUE(Execute(ID_SCRIPT_VIEW));
    CDlgViewSvfFile& viewer = *doc.m_pSvfViewer;
    CDialogWindow* pWindow = WindowOf(viewer);
    ASSERT_NE(nullptr, pWindow);
    auto button = [&](int id) { return qobject_cast<QPushButton*>(pWindow->Builder().Widget(id)); };
    const int kEdits[] = {CDlgViewSvfFile::IDC_DELETE_LINES, CDlgViewSvfFile::IDC_UNDO_DELETE,
                          CDlgViewSvfFile::IDC_RENUMBER_STEPS};
    for (const int id : kEdits) ASSERT_NE(nullptr, button(id)) << id;
    CListCtrl list = viewer.GetListCtrl(CDlgViewSvfFile::IDC_SVF_LINES);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    QTest::mouseClick(button(CDlgViewSvfFile::IDC_DELETE_LINES), Qt::LeftButton);
    WaitUntil([&] { return viewer.m_bDeletePending == 0; });
    ASSERT_EQ(script, Lines(doc.m_astrScript.begin(), doc.m_astrScript.begin() + doc.m_nScriptLines));
    EXPECT_TRUE(button(CDlgViewSvfFile::IDC_UNDO_DELETE)->isEnabled());

    bool bReturned = false;
    bool bTried = false;
    QTimer::singleShot(0, m_pCanvas, [&] {
      EXPECT_TRUE(Execute(c.id));
      bReturned = true;
    });
    auto tryEdits = [&] {
      ASSERT_FALSE(bReturned);
      list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
      // What the run changed in the viewer, shown now rather than at the builder's
      // next turn of the event loop.
      pWindow->Builder().FlushChanges();
      // Greyed where the user sees them, and refused should a click reach them.
      for (const int id : kEdits) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(button(id)->isEnabled());
        QTest::mouseClick(button(id), Qt::LeftButton);
        viewer.Notify(id, BN_CLICKED);
      }
      EXPECT_EQ(0, viewer.m_bDeletePending);
      EXPECT_EQ(0, viewer.m_bUndoPending);
      EXPECT_EQ(0, viewer.m_bRenumberRequest);
      EXPECT_EQ(static_cast<int>(script.size()), list.GetItemCount());
      bTried = true;
    };
    AtLoopTurns({{1, tryEdits}, {2, [this] { PressEsc(); }}});
    WaitUntil([&] { return bReturned && !View().m_bPlayRunning && !doc.m_bScriptPlaying; });
    EXPECT_TRUE(bTried);
    // Some ticks later the script and its marks are as the run left them.
    WaitTicks(3);
    EXPECT_EQ(script, Lines(doc.m_astrScript.begin(), doc.m_astrScript.begin() + doc.m_nScriptLines));
    EXPECT_EQ(c.marks, std::vector<unsigned>(doc.m_anLineMark.begin(), doc.m_anLineMark.begin() + doc.m_nScriptLines));
    EXPECT_EQ(c.nCurrent, doc.m_nCurrentLine);
    EXPECT_TRUE(button(CDlgViewSvfFile::IDC_DELETE_LINES)->isEnabled());
    EXPECT_TRUE(button(CDlgViewSvfFile::IDC_RENUMBER_STEPS)->isEnabled());
  }
}

TEST_F(MainWindowScriptRun, ExitDuringARunEndsItWritesTheLogAndCloses) {
  Doc().m_bShowExtestExitWarning = 1;
  EndDuringARun("Exit during a run", [this] { Execute(ID_APP_EXIT); });
  EXPECT_FALSE(m_pWindow->isVisible());
  // The questions of closing come after the run: the EXTEST warning, OK'd.
  EXPECT_EQ(std::vector<int>{CDlgExtestExitWarning::IDD}, m_anModals);
}

TEST_F(MainWindowScriptRun, CloseBoxDuringARunEndsItWritesTheLogAndCloses) {
  Doc().m_bShowExtestExitWarning = 1;
  EndDuringARun("the close box during a run", [this] { m_pWindow->close(); });
  EXPECT_FALSE(m_pWindow->isVisible());
  EXPECT_EQ(std::vector<int>{CDlgExtestExitWarning::IDD}, m_anModals);
}

TEST_F(MainWindowScriptRun, TerminationSignalDuringARunEndsItWritesTheLogAndQuits) {
  CTerminationSignals termination([this] { m_pWindow->EndOnSignal(); });
  EndDuringARun("SIGTERM during a run", [] { ::raise(SIGTERM); });
  // No banner and no question: the run stopped inside its loop.
  EXPECT_TRUE(m_anModals.empty());
  EXPECT_TRUE(m_pWindow->isVisible());
}

TEST_F(MainWindowScriptRun, ExitAfterAFinishedRunWritesItsLog) {
  Doc().m_bShowExtestExitWarning = 1;
  const std::string strLog = PlayToTheEndThenEnd("Exit after a run", [this] { Execute(ID_APP_EXIT); });
  EXPECT_FALSE(m_pWindow->isVisible());
  EXPECT_EQ((std::vector<int>{CDlgSvfPlayPassed::IDD, CDlgExtestExitWarning::IDD}), m_anModals);
  ExpectWholeLog(strLog);
}

TEST_F(MainWindowScriptRun, CloseBoxAfterAFinishedRunWritesItsLog) {
  Doc().m_bShowExtestExitWarning = 1;
  const std::string strLog = PlayToTheEndThenEnd("the close box after a run", [this] { m_pWindow->close(); });
  EXPECT_FALSE(m_pWindow->isVisible());
  EXPECT_EQ((std::vector<int>{CDlgSvfPlayPassed::IDD, CDlgExtestExitWarning::IDD}), m_anModals);
  ExpectWholeLog(strLog);
}

TEST_F(MainWindowScriptRun, TerminationSignalWhileIdleWritesTheLog) {
  CTerminationSignals termination([this] { m_pWindow->EndOnSignal(); });
  const std::string strLog = PlayToTheEndThenEnd("SIGTERM after a run", [] { ::raise(SIGTERM); });
  EXPECT_EQ(std::vector<int>{CDlgSvfPlayPassed::IDD}, m_anModals);
  ExpectWholeLog(strLog);
}

TEST_F(MainWindowScriptRun, CancelledExitLeavesTheLogToBeWrittenLater) {
  struct Case {
    const char* name;
    const Lines* script;
    bool bDuringRun;  // Exit comes while the play's loop goes round
  };
  const Case cases[] = {
      {"after a finished run", &kShortScript, false},
      {"during a play to the end", &kScript, true},
  };
  CZelvorDoc& doc = Doc();
  doc.m_bShowExtestExitWarning = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScript(*c.script);
    doc.m_bLogSessionPending = 1;
    m_anModals.clear();
    m_strAnswer = QStringLiteral("OK");
    test::CHangWatchdog watchdog(kHangLimit, c.name);
    auto exitCancelled = [this] {
      m_strAnswer = QStringLiteral("Cancel");
      EXPECT_TRUE(Execute(ID_APP_EXIT));
    };
    bool bReturned = false;
    QTimer::singleShot(0, m_pCanvas, [&] {
      EXPECT_TRUE(Execute(ID_SCRIPT_PLAY));
      if (!c.bDuringRun) exitCancelled();
      bReturned = true;
    });
    if (c.bDuringRun) AtLoopTurns({{kTurnsBeforeEsc, exitCancelled}});
    else m_ui.m_fnOnPump = nullptr;
    WaitUntil([&] { return bReturned && !View().GetScriptPlayer().InRunCall(); });

    EXPECT_TRUE(m_pWindow->isVisible());
    EXPECT_EQ(0, View().m_bPlayRunning);
    const std::vector<int> shown = c.bDuringRun ? std::vector<int>{CDlgExtestExitWarning::IDD}
                                                : std::vector<int>{CDlgSvfPlayPassed::IDD, CDlgExtestExitWarning::IDD};
    EXPECT_EQ(shown, m_anModals);
    const std::string strLog = doc.m_strLogPath;
    ASSERT_FALSE(strLog.empty());
    EXPECT_EQ("", ReadFile(strLog));
    EXPECT_EQ(0u, doc.m_astrLog[0].find("***** Log File " + strLog + " opened "));
    // The session is written when it ends, here at the rewind.
    const int nLines = doc.m_nLogLines;
    EXPECT_TRUE(Execute(ID_SCRIPT_REWIND));
    const std::string strText = ReadFile(strLog);
    EXPECT_EQ(0u, strText.find("***** Log File " + strLog + " opened ")) << strText;
    EXPECT_EQ(nLines, static_cast<int>(std::count(strText.begin(), strText.end(), '\n')));
  }
}

// A termination signal while the run waits in a window of its own: the window
// ends unanswered, no other window follows, the run stops and the program ends
// with the run's log written, as from any other window.
struct SignalCase {
  const char* name;
  Lines script;
  int nTemplate;
  bool bComplete;  // the run had reached the end of the script
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class MainWindowScriptRunSignal : public MainWindowScriptRun, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(MainWindowScriptRunSignal, EndsTheRunAndTheProgramWithTheLog) {
  const SignalCase& c = GetParam();
  CZelvorDoc& doc = Doc();
  SetScript(c.script);
  CTerminationSignals termination([this] { m_pWindow->EndOnSignal(); });
  test::CHangWatchdog watchdog(kHangLimit, c.name);
  // The windows are looked at here, not answered: the signal comes as each shows.
  m_answerer.stop();
  std::vector<int> shown;
  std::string strLog;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* pWindow = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
    if (!pWindow || !pWindow->Builder().Dialog()) return;
    const int nTemplate = pWindow->Builder().Dialog()->TemplateId();
    if (!shown.empty() && shown.back() == nTemplate) return;
    shown.push_back(nTemplate);
    strLog = doc.m_strLogPath;
    ::raise(SIGTERM);
  });
  watcher.start();
  QTimer::singleShot(0, m_pCanvas, [this] { Execute(ID_SCRIPT_PLAY); });
  EXPECT_EQ(0, QApplication::exec());
  watcher.stop();

  EXPECT_EQ(std::vector<int>{c.nTemplate}, shown);
  EXPECT_FALSE(View().GetScriptPlayer().InRunCall());
  EXPECT_EQ(0, View().m_bPlayRunning);
  EXPECT_EQ(0, doc.m_bScriptPlaying);
  EXPECT_EQ(kMarkCurrent, doc.m_anLineMark[doc.m_nCurrentLine]);
  ASSERT_FALSE(strLog.empty());
  const std::string strText = ReadFile(strLog);
  EXPECT_EQ(0u, strText.find("***** Log File " + strLog + " opened ")) << strText;
  EXPECT_EQ(std::string::npos, strText.find("\nQuery ")) << strText;
  EXPECT_EQ(c.bComplete, strText.find("\n***** Log Session complete ") != std::string::npos) << strText;
}

INSTANTIATE_TEST_SUITE_P(
    RunWindows, MainWindowScriptRunSignal,
    ::testing::Values(
        SignalCase{"Prompt",
                   {"!----STEP 0:", "!USER_PROMPT \"Press the button\";", "!----STEP 1:", "!USER_QUERY \"LED lit\";",
                    "!----STEP *** End of SVF File ***"},
                   CDlgSvfShowPrompt::IDD, false},
        SignalCase{"Query",
                   {"!----STEP 0:", "!USER_QUERY \"LED lit\";", "!----STEP 1:", "!USER_PROMPT \"Press the button\";",
                    "!----STEP *** End of SVF File ***"},
                   CDlgSvfShowQuery::IDD, false},
        // The banner closes the session: its closing line is logged before it shows.
        SignalCase{"PassBanner", kShortScript, CDlgSvfPlayPassed::IDD, true}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// The text of every message box that shows while it lives.
class CMessageBoxWatch : public QObject {
 public:
  CMessageBoxWatch() { qApp->installEventFilter(this); }
  ~CMessageBoxWatch() override { qApp->removeEventFilter(this); }
  const std::vector<std::string>& Shown() const { return m_shown; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched)) m_shown.push_back(box->text().toStdString());
    return false;
  }

 private:
  std::vector<std::string> m_shown;
};

// A termination signal after the log's folder was removed, with nothing running
// or while a run waits at its prompt: no window waits, standard error names the
// log and says why it could not be written, and the status is 1.
struct LogGoneCase {
  const char* name;
  bool bAtPrompt;  // else after a play to the end, its banner OK'd
};

void PrintTo(const LogGoneCase& c, std::ostream* os) { *os << c.name; }

class MainWindowScriptRunLogGone : public MainWindowScriptRun, public ::testing::WithParamInterface<LogGoneCase> {};

TEST_P(MainWindowScriptRunLogGone, SignalReportsTheUnwrittenLogAndEndsWithStatusOne) {
  const LogGoneCase& c = GetParam();
  CZelvorDoc& doc = Doc();
  const std::filesystem::path logs = m_folder / "logs";
  std::filesystem::create_directories(logs);
  doc.m_strScriptPath = (logs / "run.svf").string();
  if (c.bAtPrompt) {
    SetScript({"!----STEP 0:", "!USER_PROMPT \"Press the button\";", "!----STEP *** End of SVF File ***"});
    // The prompt is looked at here, not answered.
    m_answerer.stop();
  } else {
    SetScript(kShortScript);
  }
  CTerminationSignals termination([this] { m_pWindow->EndOnSignal(); });
  CMessageBoxWatch boxes;
  test::CHangWatchdog watchdog(kHangLimit, c.name);
  std::string strLog;
  const auto end = [&] {
    strLog = doc.m_strLogPath;
    std::filesystem::remove_all(logs);
    // A second signal before the end adds nothing.
    ::raise(SIGTERM);
    ::raise(SIGTERM);
  };
  QTimer watcher;
  if (c.bAtPrompt) {
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      auto* pWindow = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
      if (!strLog.empty() || !pWindow || !pWindow->Builder().Dialog() ||
          pWindow->Builder().Dialog()->TemplateId() != CDlgSvfShowPrompt::IDD)
        return;
      end();
    });
    watcher.start();
  }
  QTimer::singleShot(0, m_pCanvas, [&] {
    EXPECT_TRUE(Execute(ID_SCRIPT_PLAY));
    if (!c.bAtPrompt) end();
  });
  ::testing::internal::CaptureStderr();
  const int nStatus = QApplication::exec();
  const std::string strErr = ::testing::internal::GetCapturedStderr();
  watcher.stop();

  EXPECT_EQ(1, nStatus);
  ASSERT_FALSE(strLog.empty());
  const std::string strLine =
      "tavrin: There was an error saving LogFile: " + strLog + ". File was not saved. The folder does not exist.\n";
  const size_t at = strErr.find(strLine);
  EXPECT_NE(std::string::npos, at) << strErr;
  EXPECT_EQ(std::string::npos, strErr.find("LogFile", at + strLine.size())) << strErr;
  EXPECT_EQ(std::vector<std::string>{}, boxes.Shown());
  EXPECT_FALSE(View().GetScriptPlayer().InRunCall());
  EXPECT_EQ(0, doc.m_bScriptPlaying);
  // The log is kept, as any log that could not be written.
  EXPECT_EQ(strLog, doc.m_strLogPath);
}

INSTANTIATE_TEST_SUITE_P(
    States, MainWindowScriptRunLogGone,
    ::testing::Values(LogGoneCase{"Idle", false}, LogGoneCase{"AtAPrompt", true}),
    [](const ::testing::TestParamInfo<LogGoneCase>& info) { return std::string(info.param.name); });

// A second signal once the handlers are gone, as Qt is torn down at the program's
// end, ends nothing: the status stays the one the first signal's end gave, 0 with
// the log written, 1 with it reported.
struct SecondSignalCase {
  const char* name;
  bool bLogGone;  // the log's folder is removed before the first signal
  int nSecond;
};

void PrintTo(const SecondSignalCase& c, std::ostream* os) { *os << c.name; }

class MainWindowScriptRunDeathTest : public MainWindowScriptRun,
                                     public ::testing::WithParamInterface<SecondSignalCase> {};

TEST_P(MainWindowScriptRunDeathTest, SecondSignalKeepsTheFirstSignalsStatus) {
  const SecondSignalCase& c = GetParam();
  // The child starts afresh rather than as a fork of a process with Qt's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CZelvorDoc& doc = Doc();
  const std::filesystem::path logs = m_folder / "logs";
  std::filesystem::create_directories(logs);
  doc.m_strScriptPath = (logs / "run.svf").string();
  SetScript(kShortScript);
  EXPECT_EXIT(
      {
        // As a program starts, whatever the tests before left.
        test::DefaultTerminationSignals();
        test::CHangWatchdog watchdog(kHangLimit, c.name);
        int nStatus = -1;
        std::string strLog;
        {
          CTerminationSignals termination([this] { m_pWindow->EndOnSignal(); });
          QTimer::singleShot(0, m_pCanvas, [&] {
            EXPECT_TRUE(Execute(ID_SCRIPT_PLAY));
            strLog = doc.m_strLogPath;
            if (c.bLogGone) std::filesystem::remove_all(logs);
            ::raise(SIGTERM);
          });
          nStatus = QApplication::exec();
        }
        if (!c.bLogGone) ExpectWholeLog(strLog);
        ::raise(c.nSecond);
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 99 : nStatus);
      },
      ::testing::ExitedWithCode(c.bLogGone ? 1 : 0),
      c.bLogGone ? "tavrin: There was an error saving LogFile: .*/logs/.*\\.log\\. File was not saved\\. "
                   "The folder does not exist\\."
                 : "");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MainWindowScriptRunDeathTest,
    ::testing::Values(SecondSignalCase{"LogWrittenThenSIGTERM", false, SIGTERM},
                      SecondSignalCase{"LogWrittenThenSIGINT", false, SIGINT},
                      SecondSignalCase{"LogWrittenThenSIGHUP", false, SIGHUP},
                      SecondSignalCase{"LogGoneThenSIGTERM", true, SIGTERM},
                      SecondSignalCase{"LogGoneThenSIGINT", true, SIGINT},
                      SecondSignalCase{"LogGoneThenSIGHUP", true, SIGHUP}),
    [](const ::testing::TestParamInfo<SecondSignalCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowScriptRun, PromptAndQueryShowTheirTextInLargeBoldArial) {
  struct Case {
    const char* line;
    int nTemplate;
    int nText;
  };
  const Case cases[] = {
      {"!USER_PROMPT \"Press the button\";", CDlgSvfShowPrompt::IDD, CDlgSvfShowPrompt::IDC_TEXT},
      {"!USER_QUERY \"LED lit\";", CDlgSvfShowQuery::IDD, CDlgSvfShowQuery::IDC_TEXT},
  };
  // The dialogs are looked at here, not answered.
  m_answerer.stop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CZelvorDoc& doc = Doc();
    doc.m_astrScript = {"!----STEP 0:", c.line, "!----STEP *** End of SVF File ***"};
    doc.m_anLineMark.assign(3, kMarkPlain);
    doc.m_nScriptLines = 3;
    doc.m_nCurrentLine = 0;
    test::CHangWatchdog watchdog(kHangLimit, c.line);
    bool bSeen = false;
    QTimer::singleShot(0, m_pCanvas, [&] { Execute(ID_SCRIPT_STEP); });
    WaitUntil([&] {
      auto* pWindow = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
      if (!pWindow || pWindow->Builder().Dialog()->TemplateId() != c.nTemplate) return false;
      auto* pText = qobject_cast<QPlainTextEdit*>(pWindow->Builder().Widget(c.nText));
      EXPECT_NE(nullptr, pText);
      if (pText) {
        const QFontInfo font(pText->font());
        EXPECT_EQ(24, font.pixelSize());
        EXPECT_EQ(QFont::Bold, font.weight());
        EXPECT_TRUE(font.family() == QStringLiteral("Liberation Sans") || font.family() == QStringLiteral("Arial"))
            << font.family().toStdString();
      }
      pWindow->close();
      bSeen = true;
      return true;
    });
    EXPECT_TRUE(bSeen);
    WaitUntil([&] { return !View().GetScriptPlayer().InRunCall(); });
  }
}

}  // namespace main_window_script_run_test
}  // namespace tavrin
