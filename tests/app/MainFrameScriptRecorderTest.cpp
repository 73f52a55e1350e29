/*
 * Drives the main frame's script recorder through the command router and through direct handler
 * calls. A scripted UI answers each dialog, file dialog and message box that a test queues for it.
 * The fixture builds a frame, a document, a view and a router that all share the one document. The
 * document gets a temp work folder, a port and one device, and OnCreate runs so the bars exist.
 * Each test queues the UI it expects, runs a command, calls VerifyAllShown, and then checks the
 * open, modified and scanning flags on the frame and the document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "platform/TextFile.h"
#include "script/DlgScriptFileName.h"
#include "script/DlgViewSvfFile.h"
#include "support/QuietViewHost.h"
#include "support/ScriptedUi.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace main_frame_script_recorder_test {

// The end marker line. A new script holds only this line, and every saved script ends with it
// followed by CRLF.
constexpr const char* kEnd = "!----STEP *** End of SVF File ***";
// The question asked before a changed script is closed or replaced; tests answer it with IDYES,
// IDNO or IDCANCEL.
constexpr const char* kQuestion = "Do you want to save current script file?";

// Frame host stub that logs each ShowControlBar call as "show N" or "hide N", so tests can compare
// the sequence of bars shown. LoadToolBar fails only for the bar id held in m_nFailingBar.
class CBarHost : public IFrameHost {
 public:
  void CloseFrame() override {}
  void ShowControlBar(int nBar, bool bShow) override {
    m_calls.push_back((bShow ? "show " : "hide ") + std::to_string(nBar));
  }
  // With m_nFailingBar left at 0, every nonzero bar id loads.
  bool LoadToolBar(int nBar) override { return nBar != m_nFailingBar; }
  std::vector<std::string> m_calls;
  int m_nFailingBar = 0;
};

using test::CQuietViewHost;

// A frame, a view and a document with a port and one device, whose header
// template is missing so that a new script is the end marker alone.
class MainFrameScriptRecorder : public ::testing::Test {
 protected:
  // The members are built in declaration order: m_host before m_frame, and m_doc before m_view and
  // m_router. So each pointer and reference passed here names a member that is already built.
  MainFrameScriptRecorder()
      : m_frame(&m_host),
        m_doc(TEST_DATA_DIR "/"),
        m_view(m_doc, m_viewHost),
        m_router(CommandTargets{&m_frame, &m_doc, &m_view}) {
    m_frame.SetDocument(&m_doc);
    // Frame and document point at each other: the frame's handlers read the document's port,
    // devices and flags.
    m_doc.m_pMainFrame = &m_frame;
    // Scripts and logs go in the temp folder, and the file dialogs answer with paths under it.
    m_doc.m_strWorkDir = m_dir.Path();
    m_doc.m_bPortDefined = 1;
    m_doc.m_listDevices.push_back(std::make_unique<CScanObj>());
    // Scanning starts on, so tests can see that opening the recorder turns it off.
    m_doc.m_bScanning = 1;
    // OnCreate returns 0 on success; the script bar's controls must exist before tests read its
    // file name.
    EXPECT_EQ(0, m_frame.OnCreate());
  }

  // Builds a fresh CCmdUI for the id and lets the router run that command's update handler, then
  // reports the enabled state it left.
  bool Enabled(unsigned id) {
    CCmdUI state(id);
    m_router.Update(state);
    return state.m_bEnabled != 0;
  }
  // Dialog 261 answered with one of its buttons.
  void ExpectChoice(int nButton) {
    m_ui.ExpectDialog<CDlgScriptFileName>(CDlgScriptFileName::IDD, [nButton](CDlgScriptFileName& dlg) {
      EXPECT_EQ("Script Recorder File Name", dlg.Title());
      dlg.UserClick(nButton);
    });
  }
  // Opens the recorder on a new script named name.
  void OpenNew(const std::string& strName) {
    ExpectChoice(CDlgScriptFileName::IDC_NEW_SCRIPT);
    // The file dialog answers with a full path in the temp folder, so the new script file is
    // created there.
    m_ui.ExpectFileDialog(m_dir.Path() + strName);
    ASSERT_TRUE(m_router.Execute(ID_TOOLS_SCRIPT_RECORDER));
    m_ui.VerifyAllShown();
    ASSERT_EQ(1, m_doc.m_bScriptRecorderOpen);
  }

  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  CBarHost m_host;
  CQuietViewHost m_viewHost;
  CMainFrame m_frame;
  CZelvorDoc m_doc;
  CZelvorView m_view;
  CCommandRouter m_router;
};

TEST_F(MainFrameScriptRecorder, OpensOnANewScript) {
  // Break-on-error and a log path are set before opening, so the test can see the recorder clear
  // both.
  m_doc.m_bBreakOnError = 1;
  m_doc.m_strLogPath = m_dir.Path() + "old.log";
  m_ui.ExpectDialog<CDlgScriptFileName>(CDlgScriptFileName::IDD, [](CDlgScriptFileName& dlg) {
    // The template has no Help button; the help command leaves the dialog open.
    dlg.Notify(IDHELP, BN_CLICKED);
    EXPECT_EQ("HELP", dlg.m_strChoice);
    EXPECT_FALSE(dlg.IsEnded());
    dlg.UserClick(CDlgScriptFileName::IDC_NEW_SCRIPT);
  });
  // The new-script dialog starts with an empty file name; its answer is the path where the script
  // is created.
  m_ui.ExpectFileDialog(m_dir.Path() + "board.svf", [](CFileDialog& dlg) {
    EXPECT_EQ("New Script File Name", dlg.m_strTitle);
    EXPECT_EQ("", dlg.m_strFileName);
  });
  ASSERT_TRUE(m_router.Execute(ID_TOOLS_SCRIPT_RECORDER));
  m_ui.VerifyAllShown();
  // CBarHost logs only ShowControlBar, so the bars OnCreate made leave no entry, and the list
  // holds just the script bar being shown.
  EXPECT_EQ(std::vector<std::string>{"show 239"}, m_host.m_calls);
  EXPECT_EQ(1, m_frame.m_bScriptBarOpen);
  EXPECT_EQ(1, m_doc.m_bScriptRecorderOpen);
  EXPECT_EQ(0, m_doc.m_bScanning);
  EXPECT_EQ(0, m_doc.m_bBreakOnError);
  EXPECT_EQ("", m_doc.m_strLogPath);
  // Opening sizes both loop tables to 25 entries.
  EXPECT_EQ(25u, m_doc.m_adwLoopCount.size());
  EXPECT_EQ(25u, m_doc.m_anLoopRemaining.size());
  // With no header template, the new script is the end marker alone.
  ASSERT_EQ(1, m_doc.m_nScriptLines);
  EXPECT_EQ(kEnd, m_doc.m_astrScript[0]);
  // The script file is written to disk when the recorder opens, not only when it is saved.
  EXPECT_TRUE(std::filesystem::exists(m_dir.Path() + "board.svf"));

  // Open, it cannot be opened again, and it holds the flash programmers back.
  EXPECT_FALSE(Enabled(ID_TOOLS_SCRIPT_RECORDER));
  m_ui.ExpectMessageBox("You can only have one toolbar open at a time. Please close current toolbar.");
  m_frame.OnFlashProgrammerSpi();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_frame.m_bSpiBarOpen);

  // The file commands name the script in the bar and wait while a script plays.
  EXPECT_TRUE(Enabled(ID_SCRIPT_SAVE));
  EXPECT_EQ("board.svf", m_frame.m_wndScriptDlgBar.GetDlgItemText(IDC_SVF_FILENAME));
  // A playing script disables all four file commands; Close depends instead on the view's
  // m_bPlayRunning, checked next.
  m_doc.m_bScriptPlaying = 1;
  for (unsigned id : {ID_SCRIPT_NEW, ID_SCRIPT_OPEN, ID_SCRIPT_SAVE, ID_SCRIPT_SAVE_AS}) EXPECT_FALSE(Enabled(id)) << id;
  m_doc.m_bScriptPlaying = 0;
  m_view.m_bPlayRunning = 1;
  EXPECT_FALSE(Enabled(ID_SCRIPT_CLOSE));
  m_view.m_bPlayRunning = 0;
  EXPECT_TRUE(Enabled(ID_SCRIPT_CLOSE));
}

TEST_F(MainFrameScriptRecorder, OpensOnAnExistingScript) {
  // The file has two lines with a step marker numbered 3. The expectations are three lines once
  // the end marker is added, and a next step of 4, one past that marker.
  ASSERT_TRUE(WriteWholeFile(m_dir.Path() + "old.svf", "SIR 8 TDI (01);\r\n!----STEP 3:\r\n"));
  ExpectChoice(CDlgScriptFileName::IDC_OPEN_SCRIPT);
  m_ui.ExpectFileDialog(m_dir.Path() + "old.svf", [](CFileDialog& dlg) {
    EXPECT_EQ("Open Script File Name", dlg.m_strTitle);
    // The open dialog must carry OFN_FILEMUSTEXIST.
    EXPECT_NE(0u, dlg.m_nFlags & OFN_FILEMUSTEXIST);
  });
  ASSERT_TRUE(m_router.Execute(ID_TOOLS_SCRIPT_RECORDER));
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_frame.m_bScriptBarOpen);
  ASSERT_EQ(3, m_doc.m_nScriptLines);
  EXPECT_EQ(1, m_doc.m_nCurrentLine);
  EXPECT_EQ(4, m_doc.m_nNextStep);
  // Opening an existing script leaves a log session pending, which a new script does not check.
  EXPECT_EQ(1, m_doc.m_bLogSessionPending);
}

TEST_F(MainFrameScriptRecorder, CancelledOpeningLeavesEveryBarClosed) {
  // Each row is one way opening is abandoned. A null file stops at the first dialog, an empty file
  // cancels the file dialog, and a name picks a file that does not exist in the temp folder.
  const struct Case {
    const char* what;
    int nButton;
    const char* file;  // nullptr: no file dialog
  } cases[] = {
      {"cancel in the first dialog", IDCANCEL, nullptr},
      {"cancel in the file dialog", CDlgScriptFileName::IDC_NEW_SCRIPT, ""},
      {"file that cannot be read", CDlgScriptFileName::IDC_OPEN_SCRIPT, "missing.svf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Scanning is turned back on each round, so every case shows it turned off even though the
    // opening failed.
    m_doc.m_bScanning = 1;
    ExpectChoice(c.nButton);
    // An empty answer stands for cancelling the file dialog.
    if (c.file) m_ui.ExpectFileDialog(*c.file ? m_dir.Path() + c.file : "");
    if (c.file && *c.file)
      m_ui.ExpectMessageBox("There was an error opening SVF file: " + m_dir.Path() + c.file, IDOK, true);
    m_frame.OnScriptRecorder();
    m_ui.VerifyAllShown();
    // No case showed any bar.
    EXPECT_TRUE(m_host.m_calls.empty());
    // Summing the two flags checks that both are zero in one expectation.
    EXPECT_EQ(0, m_frame.m_bScriptBarOpen + m_doc.m_bScriptRecorderOpen);
    EXPECT_EQ(0, m_doc.m_bScanning);
  }
  // The flash programmers are still free to open.
  m_frame.OnFlashProgrammerSpi();
  // Since no case left the recorder open, the one-toolbar rule does not block the SPI programmer.
  EXPECT_EQ(1, m_frame.m_bSpiBarOpen);
}

TEST_F(MainFrameScriptRecorder, ToolbarThatFailsToLoadDropsTheScript) {
  // Only the script toolbar fails to load, so the error comes after a script has been named.
  m_host.m_nFailingBar = IDR_SCRIPT_TOOLBAR;
  ExpectChoice(CDlgScriptFileName::IDC_NEW_SCRIPT);
  m_ui.ExpectFileDialog(m_dir.Path() + "new.svf").ExpectMessageBox("Error loading Script Recorder Tool Bar");
  m_frame.OnScriptRecorder();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_frame.m_bScriptBarOpen + m_doc.m_bScriptRecorderOpen);
  // The script made for the failed open is dropped and no lines remain.
  EXPECT_EQ(0, m_doc.m_nScriptLines);
}

TEST_F(MainFrameScriptRecorder, CloseWaitsForTheSaveQuestion) {
  OpenNew("rec.svf");
  // The inserted line marks the script modified and gives two lines together with the end marker.
  m_doc.InsertScriptLine("! recorded");
  // The viewer window is created and given undo lines, so the test can see a completed close clear
  // them.
  m_doc.m_pSvfViewer->Create();
  m_doc.m_pSvfViewer->m_nUndoLines = 2;
  m_doc.m_pSvfViewer->m_astrUndoLines = {"a", "b"};

  // Cancel, and a Save As that was cancelled: the recorder stays open.
  m_ui.ExpectMessageBox(kQuestion, IDCANCEL);
  // IDCANCEL on the question keeps the recorder open.
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_CLOSE));
  // Yes opens Save As, and an empty answer cancels it, so the recorder stays open and the script
  // stays modified.
  m_ui.ExpectMessageBox(kQuestion, IDYES).ExpectFileDialog("");
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_CLOSE));
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_frame.m_bScriptBarOpen);
  EXPECT_EQ(1, m_doc.m_bScriptRecorderOpen);
  EXPECT_EQ(1, m_doc.m_bScriptModified);
  EXPECT_EQ(2, m_doc.m_nScriptLines);
  EXPECT_TRUE(m_doc.m_pSvfViewer->IsOpen());
  // While the recorder stays open, the one-toolbar rule still refuses the parallel programmer.
  m_ui.ExpectMessageBox("You can only have one toolbar open at a time. Please close current toolbar.");
  m_frame.OnFlashProgrammerParallel();

  // Saved: the bar goes, the viewer's window goes, the script and its undo go.
  m_ui.ExpectMessageBox(kQuestion, IDYES).ExpectFileDialog(m_dir.Path() + "kept.svf");
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_CLOSE));
  m_ui.VerifyAllShown();
  // The show comes from OpenNew and the hide from the completed close.
  EXPECT_EQ((std::vector<std::string>{"show 239", "hide 239"}), m_host.m_calls);
  EXPECT_EQ(0, m_frame.m_bScriptBarOpen + m_doc.m_bScriptRecorderOpen + m_doc.m_bScriptModified);
  EXPECT_EQ(0, m_doc.m_nScriptLines);
  EXPECT_FALSE(m_doc.m_pSvfViewer->IsOpen());
  EXPECT_EQ(0, m_doc.m_pSvfViewer->m_nUndoLines);
  EXPECT_TRUE(m_doc.m_pSvfViewer->m_astrUndoLines.empty());
  std::string strText;
  ASSERT_TRUE(ReadWholeFile(m_dir.Path() + "kept.svf", strText, 16u << 20));
  // Lines are written with CRLF endings, with the end marker last.
  EXPECT_EQ(std::string("! recorded\r\n") + kEnd + "\r\n", strText);
  // Once closed, the recorder command is enabled again and Close is disabled.
  EXPECT_TRUE(Enabled(ID_TOOLS_SCRIPT_RECORDER));
  EXPECT_FALSE(Enabled(ID_SCRIPT_CLOSE));
}

// A log that cannot be written when the recorder closes is kept, with its path, for
// the next session to carry; one that was written leaves nothing behind.
TEST_F(MainFrameScriptRecorder, CloseKeepsALogItCouldNotWrite) {
  // Runs the same close twice: once with the log in a folder that does not exist, once with the
  // log in the temp folder.
  for (const bool bWritable : {false, true}) {
    SCOPED_TRACE(bWritable ? "log written" : "log not written");
    // Each round opens its own script so the two rounds' files stay apart.
    OpenNew(bWritable ? "b.svf" : "a.svf");
    m_doc.m_strLogPath = bWritable ? m_dir.Path() + "run.log" : m_dir.Path() + "no/such/folder/run.log";
    m_doc.m_astrLog = {"line one", "line two"};
    m_doc.m_nLogLines = 2;
    // Only the failed write raises the error box.
    if (!bWritable) m_ui.ExpectMessageBox("There was an error saving LogFile", IDOK, true);
    ASSERT_TRUE(m_router.Execute(ID_SCRIPT_CLOSE));
    m_ui.VerifyAllShown();
    EXPECT_EQ(0, m_frame.m_bScriptBarOpen);
    EXPECT_EQ(bWritable ? 0 : 2, m_doc.m_nLogLines);
    EXPECT_EQ(bWritable ? 0u : 2u, m_doc.m_astrLog.size());
    EXPECT_EQ(bWritable, m_doc.m_strLogPath.empty());
    // Log state is reset so the next round starts from nothing.
    m_doc.m_astrLog.clear();
    m_doc.m_nLogLines = 0;
    m_doc.m_strLogPath.clear();
  }
}

TEST_F(MainFrameScriptRecorder, FileCommandsRunThroughTheRouter) {
  OpenNew("first.svf");
  // The insertion marks the script modified, so Save has something to write.
  m_doc.InsertScriptLine("! one");
  // Save writes the script where it is.
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_SAVE));
  // Save needs no file dialog because the script already has a path, and it clears the modified
  // flag.
  EXPECT_EQ(0, m_doc.m_bScriptModified);
  std::string strText;
  ASSERT_TRUE(ReadWholeFile(m_dir.Path() + "first.svf", strText, 16u << 20));
  EXPECT_EQ(std::string("! one\r\n") + kEnd + "\r\n", strText);

  // Save As moves it, and the bar follows.
  m_ui.ExpectFileDialog(m_dir.Path() + "second.svf");
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_SAVE_AS));
  // The bar's file name is refreshed by a command update, so Enabled runs one before the name is
  // read.
  EXPECT_TRUE(Enabled(ID_SCRIPT_SAVE_AS));
  EXPECT_EQ("second.svf", m_frame.m_wndScriptDlgBar.GetDlgItemText(IDC_SVF_FILENAME));

  // New on a changed script asks first; Open brings the first one back.
  m_doc.InsertScriptLine("! two");
  // IDNO to the question discards "! two", and the new script holds only the end marker.
  m_ui.ExpectFileDialog(m_dir.Path() + "third.svf").ExpectMessageBox(kQuestion, IDNO);
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_NEW));
  EXPECT_EQ(1, m_doc.m_nScriptLines);
  m_ui.ExpectFileDialog(m_dir.Path() + "first.svf").ExpectMessageBox(kQuestion, IDNO);
  // first.svf was saved earlier with "! one" and the end marker, so it reopens as two unmodified
  // lines.
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_OPEN));
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_doc.m_bScriptModified);
  EXPECT_EQ(2, m_doc.m_nScriptLines);
  // The bar follows on the next update of the commands' states.
  EXPECT_TRUE(Enabled(ID_SCRIPT_OPEN));
  EXPECT_EQ("first.svf", m_frame.m_wndScriptDlgBar.GetDlgItemText(IDC_SVF_FILENAME));
}

}  // namespace main_frame_script_recorder_test
}  // namespace tavrin
