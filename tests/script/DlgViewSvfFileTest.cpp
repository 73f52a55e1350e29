// The script and log viewers as the user works them: the script viewer's
// deletions, undo, breakpoint actions and Break on Error box, carried to the
// document by the view's tick, and both viewers kept in step during a play.
#include "script/DlgViewSvfFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "script/DlgBreakOnError.h"
#include "script/DlgSvfPlayPassed.h"
#include "script/DlgSvfShowPrompt.h"
#include "script/DlgViewLogFile.h"
#include "script/ScriptDialect.h"
#include "support/QuietViewHost.h"
#include "support/ScriptedUi.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace dlg_view_svf_file_test {

using Lines = std::vector<std::string>;
using Marks = std::vector<unsigned>;
constexpr const char* kEnd = "!----STEP *** End of SVF File ***";
using V = CDlgViewSvfFile;

// A document with the recorder open on a script beside a fresh folder, its view
// ticking through the scripted backend, and the router the toolbar uses.
class DlgViewSvfFile : public ::testing::Test {
 protected:
  DlgViewSvfFile()
      : m_doc(TEST_DATA_DIR "/"), m_view(m_doc, m_host), m_router(CommandTargets{nullptr, &m_doc, &m_view}) {
    m_doc.m_strScriptPath = m_dir.Path() + "board.svf";
    m_doc.m_strScriptName = "board.svf";
    m_doc.m_bScriptRecorderOpen = 1;
    m_view.OnInitialUpdate();
  }

  void SetScript(const Lines& lines, const Marks& marks, int nCurrent) {
    m_doc.m_astrScript = lines;
    m_doc.m_anLineMark = marks;
    m_doc.m_nScriptLines = static_cast<int>(lines.size());
    m_doc.m_nCurrentLine = nCurrent;
  }
  CDlgViewSvfFile& Viewer() { return *m_doc.m_pSvfViewer; }
  CDlgViewLogFile& LogViewer() { return *m_doc.m_pLogViewer; }
  static Lines Rows(CDialog& dlg, int id) {
    Lines rows;
    for (const ListItem& item : dlg.Control(id).items) rows.push_back(item.columns[0]);
    return rows;
  }
  std::vector<int> Images() {
    std::vector<int> images;
    for (const ListItem& item : Viewer().Control(V::IDC_SVF_LINES).items) images.push_back(item.image);
    return images;
  }
  Lines DocLines() const { return Lines(m_doc.m_astrScript.begin(), m_doc.m_astrScript.begin() + m_doc.m_nScriptLines); }
  Marks DocMarks() const { return Marks(m_doc.m_anLineMark.begin(), m_doc.m_anLineMark.begin() + m_doc.m_nScriptLines); }
  Lines LogLines() const { return Lines(m_doc.m_astrLog.begin(), m_doc.m_astrLog.begin() + m_doc.m_nLogLines); }
  bool UndoEnabled() { return Viewer().Control(V::IDC_UNDO_DELETE).enabled; }
  void DeleteRows(const std::vector<int>& rows) {
    for (int nRow : rows) Viewer().UserSetSelected(V::IDC_SVF_LINES, nRow, true);
    Viewer().UserClick(V::IDC_DELETE_LINES);
  }
  int Shown(const std::string& strEntry) const {
    return static_cast<int>(std::count(m_ui.Log().begin(), m_ui.Log().end(), strEntry));
  }
  void Tick() { m_ui.TickAll(); }

  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  test::CQuietViewHost m_host;
  CZelvorDoc m_doc;
  CZelvorView m_view;
  CCommandRouter m_router;
};

TEST_F(DlgViewSvfFile, ShowsTheScriptOnceWithItsMarks) {
  SetScript({"!----STEP 0:", "\tSIR 4 TDI(0);", kEnd}, {1, 6, 0}, 0);
  m_doc.m_bBreakOnError = 1;
  CCmdUI state(ID_SCRIPT_VIEW);
  m_router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_VIEW));
  CDlgViewSvfFile& viewer = Viewer();
  ASSERT_TRUE(viewer.IsOpen());
  EXPECT_EQ("SVF File: board.svf", viewer.GetDlgItemText(V::IDC_SVF_FILE));
  EXPECT_EQ((Lines{"!----STEP 0:", "   SIR 4 TDI(0);", kEnd}), Rows(viewer, V::IDC_SVF_LINES));
  EXPECT_EQ((std::vector<int>{1, 6, 0}), Images());
  EXPECT_EQ(7u, viewer.Control(V::IDC_SVF_LINES).images.size());
  // The box opens on the document's setting, which the tick copies back.
  EXPECT_EQ(1u, viewer.IsDlgButtonChecked(V::IDC_BREAK_ON_ERROR));
  EXPECT_FALSE(UndoEnabled());

  // Shown again while open: nothing is made or refilled.
  m_doc.m_astrScript[0] = "! changed";
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_VIEW));
  EXPECT_EQ(1, Shown("modeless 264"));
  EXPECT_EQ("!----STEP 0:", Rows(viewer, V::IDC_SVF_LINES)[0]);
  // A one-row redraw shows the line as stored, tab and all.
  m_doc.SetLineMark(1, kMarkBreakpoint);
  EXPECT_EQ("\tSIR 4 TDI(0);", Rows(viewer, V::IDC_SVF_LINES)[1]);
  EXPECT_EQ(2, Images()[1]);

  // Close and Esc destroy the window; the object stays and shows again.
  viewer.UserClick(IDOK);
  EXPECT_FALSE(viewer.IsOpen());
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_VIEW));
  ASSERT_TRUE(viewer.IsOpen());
  EXPECT_EQ("! changed", Rows(viewer, V::IDC_SVF_LINES)[0]);
  viewer.Notify(IDCANCEL, BN_CLICKED);
  EXPECT_FALSE(viewer.IsOpen());
  EXPECT_EQ(2, Shown("destroy 264"));
}

// A deletion: the rows selected and the current line before it, and the
// lines, the current line and, where a case gives them, the marks after it.
struct Deletion {
  const char* what;
  std::vector<int> rows;
  int nCurrent;
  Lines after;
  int nCurrentAfter;
  Marks marksAfter{};
};

TEST_F(DlgViewSvfFile, DeletedLinesReachTheDocumentAtTheNextTick) {
  const Lines lines{"L0", "L1", "L2", "L3", kEnd};
  const Deletion cases[] = {
      {"lines before the current line move it up by as many", {0, 1}, 3, {"L2", "L3", kEnd}, 1},
      {"the current line itself passes it to the line below", {3}, 3, {"L0", "L1", "L2", kEnd}, 3},
      {"the current line and the one below pass it further down", {1, 2}, 1, {"L0", "L3", kEnd}, 1},
      {"line 0 while current leaves it at 0", {0}, 0, {"L1", "L2", "L3", kEnd}, 0},
      {"lines after the current line leave it", {2}, 1, {"L0", "L1", "L3", kEnd}, 1},
      // The end marker stays, so the player and the recorder keep their last line.
      {"every line leaves the end marker alone", {0, 1, 2, 3, 4}, 4, {kEnd}, 0},
  };
  for (const Deletion& c : cases) {
    SCOPED_TRACE(c.what);
    SetScript(lines, Marks(lines.size(), kMarkPlain), c.nCurrent);
    m_doc.m_bScriptModified = 0;
    m_doc.OnViewSvfFile();
    DeleteRows(c.rows);
    EXPECT_EQ(c.after, Rows(Viewer(), V::IDC_SVF_LINES));
    // Nothing reaches the document before the tick.
    EXPECT_EQ(lines, DocLines());
    Tick();
    EXPECT_EQ(c.after, DocLines());
    EXPECT_EQ(c.after.size(), DocMarks().size());
    EXPECT_EQ(c.nCurrentAfter, m_doc.m_nCurrentLine);
    EXPECT_EQ(1, m_doc.m_bScriptModified);
    EXPECT_TRUE(UndoEnabled());
    Viewer().DestroyWindow();
  }
}

// Deletions of a block, of scattered rows and of many rows at once: the rows,
// their marks and the current line in the viewer and, after the tick, in the
// document; then Undo Delete brings the script back as it was.
TEST_F(DlgViewSvfFile, DeletionsKeepMarksAndCurrentLineAndUndoBringsThemBack) {
  const Lines lines{"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", kEnd};
  const Marks marks{0, 2, 0, 3, 0, 6, 0, 2, 0, 3, 0, 0};
  const Deletion cases[] = {
      {"a block above the current line", {2, 3, 4}, 8,
       {"L0", "L1", "L5", "L6", "L7", "L8", "L9", "L10", kEnd}, 5, {0, 2, 6, 0, 2, 1, 3, 0, 0}},
      {"scattered rows around the current line", {1, 5, 9}, 7,
       {"L0", "L2", "L3", "L4", "L6", "L7", "L8", "L10", kEnd}, 5, {0, 0, 3, 0, 0, 4, 0, 0, 0}},
      // The breakpoint goes with its line; the line below takes the current mark alone.
      {"a block holding the current line on a breakpoint", {5, 6, 7}, 7,
       {"L0", "L1", "L2", "L3", "L4", "L8", "L9", "L10", kEnd}, 5, {0, 2, 0, 3, 0, 1, 3, 0, 0}},
      {"the end marker selected with the lines above it", {9, 10, 11}, 11,
       {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", kEnd}, 9, {0, 2, 0, 3, 0, 6, 0, 2, 0, 1}},
      {"every row, the current line first", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, {kEnd}, 0, {1}},
  };
  for (const Deletion& c : cases) {
    SCOPED_TRACE(c.what);
    Marks before = marks;
    before[static_cast<size_t>(c.nCurrent)] = WithCurrentMark(before[static_cast<size_t>(c.nCurrent)]);
    SetScript(lines, before, c.nCurrent);
    m_doc.OnViewSvfFile();
    DeleteRows(c.rows);
    EXPECT_EQ(c.after, Rows(Viewer(), V::IDC_SVF_LINES));
    EXPECT_EQ(c.nCurrentAfter, Viewer().m_nCurrent);
    // The end marker stays, still selected.
    EXPECT_EQ(c.rows.back() == 11 ? 1 : 0, Viewer().GetListCtrl(V::IDC_SVF_LINES).GetSelectedCount());
    Tick();
    EXPECT_EQ(c.after, DocLines());
    EXPECT_EQ(c.marksAfter, DocMarks());
    EXPECT_EQ(std::vector<int>(c.marksAfter.begin(), c.marksAfter.end()), Images());
    EXPECT_EQ(c.nCurrentAfter, m_doc.m_nCurrentLine);

    ASSERT_TRUE(UndoEnabled());
    Viewer().UserClick(V::IDC_UNDO_DELETE);
    EXPECT_EQ(lines, Rows(Viewer(), V::IDC_SVF_LINES));
    Tick();
    EXPECT_EQ(lines, DocLines());
    EXPECT_EQ(before, DocMarks());
    EXPECT_EQ(std::vector<int>(before.begin(), before.end()), Images());
    EXPECT_EQ(c.nCurrent, m_doc.m_nCurrentLine);
    EXPECT_FALSE(UndoEnabled());
    Viewer().DestroyWindow();
  }
}

TEST_F(DlgViewSvfFile, UndoRestoresTheLinesUntilAnotherCommandEndsIt) {
  const Lines lines{"L0", "L1", "L2", kEnd};
  const Marks marks{0, 2, 0, 1};
  SetScript(lines, marks, 3);
  m_doc.OnViewSvfFile();

  // Only the end marker selected: nothing to delete, nothing to undo.
  DeleteRows({3});
  Tick();
  EXPECT_FALSE(UndoEnabled());
  EXPECT_EQ(lines, DocLines());

  Viewer().UserSetSelected(V::IDC_SVF_LINES, 3, false);
  DeleteRows({1});
  Tick();
  EXPECT_EQ((Lines{"L0", "L2", kEnd}), DocLines());
  EXPECT_EQ(2, m_doc.m_nCurrentLine);
  ASSERT_TRUE(UndoEnabled());
  Viewer().UserClick(V::IDC_UNDO_DELETE);
  EXPECT_EQ(lines, Rows(Viewer(), V::IDC_SVF_LINES));
  EXPECT_EQ((std::vector<int>{0, 2, 0, 1}), Images());
  Tick();
  EXPECT_EQ(lines, DocLines());
  EXPECT_EQ(marks, DocMarks());
  // The current line goes back with its line, the end marker, which keeps its mark.
  EXPECT_EQ(3, m_doc.m_nCurrentLine);
  EXPECT_FALSE(UndoEnabled());

  // An undo and a deletion after it, both before the tick: the line brought
  // back stays, the other goes, and the current line stays on its line.
  DeleteRows({0});
  Tick();
  Viewer().UserClick(V::IDC_UNDO_DELETE);
  Viewer().UserSetSelected(V::IDC_SVF_LINES, 0, false);
  DeleteRows({2});
  Tick();
  EXPECT_EQ((Lines{"L0", "L1", kEnd}), DocLines());
  EXPECT_EQ((Marks{0, 2, 1}), DocMarks());
  EXPECT_EQ(2, m_doc.m_nCurrentLine);
  Viewer().UserSetSelected(V::IDC_SVF_LINES, 2, false);
  m_doc.m_astrScript = lines;
  m_doc.m_anLineMark = marks;
  m_doc.m_nScriptLines = 4;
  m_doc.m_nCurrentLine = 3;
  m_doc.RefreshSvfViewer();

  // Renumber STEPs and a breakpoint action end the undo at the next tick.
  for (const int nButton : {V::IDC_RENUMBER_STEPS, V::IDC_REMOVE_BREAKPOINTS}) {
    SCOPED_TRACE(nButton);
    DeleteRows({0});
    Tick();
    ASSERT_TRUE(UndoEnabled());
    Viewer().UserClick(nButton);
    Tick();
    EXPECT_FALSE(UndoEnabled());
  }

  // The document refilling the viewer (a new script, an authored line) ends it at
  // once: undoing would put back lines of a script that is gone.
  DeleteRows({0});
  Tick();
  const Lines kept = DocLines();
  m_doc.InsertScriptLine("! authored");
  m_doc.RefreshSvfViewer();
  EXPECT_FALSE(UndoEnabled());
  Viewer().UserClick(V::IDC_UNDO_DELETE);
  Tick();
  EXPECT_EQ(kept.size() + 1, DocLines().size());
}

TEST_F(DlgViewSvfFile, BreakpointActionsChangeTheMarks) {
  const unsigned kAny[] = {0, 1, 2, 3, 4, 5, 6};
  const struct Case {
    int nAction;
    Marks after;  // for the marks 0 to 6
  } cases[] = {
      {V::kInsertBreakpoint, {2, 4, 2, 2, 2, 2, 2}},
      {V::kRemoveBreakpoint, {0, 1, 0, 0, 1, 1, 6}},
      {V::kEnableBreakpoint, {0, 1, 2, 2, 4, 4, 6}},
      {V::kDisableBreakpoint, {0, 1, 3, 3, 5, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nAction);
    for (const unsigned nMark : kAny) {
      SetScript({"A", kEnd}, {nMark, 0}, 1);
      m_doc.ApplySvfViewerAction(c.nAction, 0);
      EXPECT_EQ(c.after[nMark], m_doc.m_anLineMark[0]) << "mark " << nMark;
    }
  }
  SetScript({"A", "B", "C", "D", kEnd}, {2, 3, 4, 6, 5}, 2);
  m_doc.ApplySvfViewerAction(V::kRemoveAllBreakpoints, 0);
  EXPECT_EQ((Marks{0, 0, 1, 6, 1}), DocMarks());
  // Lines that do not exist change nothing.
  m_doc.ApplySvfViewerAction(V::kInsertBreakpoint, 5);
  m_doc.ApplySvfViewerAction(V::kMakeCurrentLine, -1);
  EXPECT_EQ((Marks{0, 0, 1, 6, 1}), DocMarks());
  EXPECT_EQ(2, m_doc.m_nCurrentLine);
}

TEST_F(DlgViewSvfFile, ContextMenuOffersWhatTheMarkAllowsAndTheTickAppliesIt) {
  SetScript({"!----STEP 0:", "A", "B", "!----STEP 1:", kEnd}, {1, 3, 2, 0, 0}, 0);
  m_doc.OnViewSvfFile();
  const struct Step {
    const char* what;
    int nRow;
    std::vector<bool> enabled;  // Insert, Remove, Enable, Disable, Make Current Line
    unsigned nChoice;
    Marks after;
  } steps[] = {
      {"insert on the current line", 0, {1, 0, 0, 0, 1}, V::ID_INSERT_BREAKPOINT, {4, 3, 2, 0, 0}},
      {"remove there", 0, {0, 1, 0, 1, 1}, V::ID_REMOVE_BREAKPOINT, {1, 3, 2, 0, 0}},
      {"enable a disabled breakpoint", 1, {0, 1, 1, 0, 1}, V::ID_ENABLE_BREAKPOINT, {1, 2, 2, 0, 0}},
      {"disable a breakpoint", 2, {0, 1, 0, 1, 1}, V::ID_DISABLE_BREAKPOINT, {1, 2, 3, 0, 0}},
      {"insert on the current line again", 0, {1, 0, 0, 0, 1}, V::ID_INSERT_BREAKPOINT, {4, 2, 3, 0, 0}},
      // The old current line keeps its own breakpoint.
      {"make a disabled breakpoint current", 2, {0, 1, 1, 0, 1}, V::ID_MAKE_CURRENT_LINE, {2, 2, 5, 0, 0}},
      {"dismissed menu", 3, {1, 0, 0, 0, 1}, 0, {2, 2, 5, 0, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    m_ui.ExpectPopupMenu([&s](const std::vector<PopupMenuItem>& items) {
      std::vector<bool> enabled;
      for (const PopupMenuItem& item : items)
        if (item.id != 0) enabled.push_back(item.enabled);
      EXPECT_EQ(s.enabled, enabled);
      return s.nChoice;
    });
    Viewer().UserRightClick(V::IDC_SVF_LINES, s.nRow);
    m_ui.VerifyAllShown();
    // The menu only raises the request; the tick applies it.
    EXPECT_EQ(s.nChoice != 0, Viewer().m_bActionRequest != 0);
    Tick();
    EXPECT_EQ(s.after, DocMarks());
    EXPECT_EQ(std::vector<int>(s.after.begin(), s.after.end()), Images());
  }
  EXPECT_EQ(2, m_doc.m_nCurrentLine);
  EXPECT_EQ(1, m_doc.m_bLogCompleteDue);
  EXPECT_EQ(2, Viewer().m_nCurrent);

  // A click between or below the rows opens no menu.
  Viewer().UserRightClick(V::IDC_SVF_LINES, -1);
  Viewer().UserRightClick(V::IDC_SVF_LINES, 9);

  Viewer().UserClick(V::IDC_REMOVE_BREAKPOINTS);
  Tick();
  EXPECT_EQ((Marks{0, 0, 1, 0, 0}), DocMarks());
  EXPECT_EQ((std::vector<int>{0, 0, 1, 0, 0}), Images());
}

TEST_F(DlgViewSvfFile, BreakOnErrorBoxAndDialogStayInStep) {
  SetScript({kEnd}, {1}, 0);
  m_doc.OnViewSvfFile();
  Viewer().UserClick(V::IDC_BREAK_ON_ERROR);
  EXPECT_EQ(1, Viewer().m_bBreakOnErrorBox);
  EXPECT_EQ(0, m_doc.m_bBreakOnError);
  Tick();
  EXPECT_EQ(1, m_doc.m_bBreakOnError);

  // Turned off in the Break On Error dialog: the viewer's box follows, so that
  // the viewer's next move from its controls does not bring the setting back.
  m_ui.ExpectDialog<CDlgBreakOnError>(CDlgBreakOnError::IDD, [](CDlgBreakOnError& dlg) {
    dlg.UserClick(CDlgBreakOnError::IDC_BREAK_ON_ERROR);
    dlg.UserClick(CDlgBreakOnError::IDC_CONTINUE);
  });
  m_doc.ShowBreakOnError();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0u, Viewer().IsDlgButtonChecked(V::IDC_BREAK_ON_ERROR));
  Viewer().UserClick(V::IDC_RENUMBER_STEPS);
  Tick();
  EXPECT_EQ(0, m_doc.m_bBreakOnError);
}

TEST_F(DlgViewSvfFile, TickKeepsBothViewersInStepDuringAPlay) {
  SetScript({"!----STEP 0:", "!\tfirst", "!----STEP 1:", "! second", kEnd}, {1, 0, 0, 0, 0}, 0);
  m_doc.m_bLogSessionPending = 1;
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_VIEW));
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_VIEW_LOG));
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_PLAY_DELAY));
  ASSERT_EQ(1, m_view.m_bPlayRunning);
  // The new log session shows whole, its title naming the log file.
  const std::string strLog = m_doc.m_strLogPath.substr(m_doc.m_strLogPath.find_last_of('/') + 1);
  EXPECT_EQ("Log File: " + strLog, LogViewer().GetDlgItemText(CDlgViewLogFile::IDC_LOG_FILE));
  EXPECT_EQ(LogLines(), Rows(LogViewer(), CDlgViewLogFile::IDC_LOG_LINES));

  Tick();
  ASSERT_EQ(1, m_view.m_bPlayRunning);
  EXPECT_EQ(2, m_doc.m_nCurrentLine);
  EXPECT_EQ(m_doc.m_nCurrentLine, Viewer().m_nCurrent);
  EXPECT_EQ(LogLines(), Rows(LogViewer(), CDlgViewLogFile::IDC_LOG_LINES));

  m_ui.ExpectDialog<CDlgSvfPlayPassed>(CDlgSvfPlayPassed::IDD, [](CDlgSvfPlayPassed& d) { d.UserClick(IDOK); });
  Tick();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_view.m_bPlayRunning);
  EXPECT_EQ(4, Viewer().m_nCurrent);
  const Marks marks = DocMarks();
  EXPECT_EQ(kMarkCurrent, marks[4]);
  EXPECT_EQ(std::vector<int>(marks.begin(), marks.end()), Images());
  EXPECT_EQ(LogLines(), Rows(LogViewer(), CDlgViewLogFile::IDC_LOG_LINES));
  EXPECT_NE(std::string::npos, Rows(LogViewer(), CDlgViewLogFile::IDC_LOG_LINES).back().find("Log Session complete"));
}

// Between the ticks of a delayed play the viewer's edits work, and the tick
// hands a deletion over before its step; inside the step they are refused.
TEST_F(DlgViewSvfFile, DelayedPlayTakesDeletionsBetweenTicksAndRefusesThemInsideAStep) {
  SetScript({"!----STEP 0:", "! a", "!----STEP 1:", "!USER_PROMPT \"Look\";", "!----STEP 2:", "! b", kEnd},
            {1, 0, 0, 0, 2, 0, 0}, 0);
  m_doc.m_bLogSessionPending = 1;
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_VIEW));
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_PLAY_DELAY));
  Tick();
  ASSERT_EQ(1, m_view.m_bPlayRunning);
  ASSERT_EQ(2, m_doc.m_nCurrentLine);

  DeleteRows({1});
  EXPECT_TRUE(UndoEnabled());
  bool bPrompted = false;
  m_ui.ExpectDialog<CDlgSvfShowPrompt>(CDlgSvfShowPrompt::IDD, [&](CDlgSvfShowPrompt& d) {
    // The step plays the shortened script.
    EXPECT_EQ((Lines{"!----STEP 0:", "!----STEP 1:", "!USER_PROMPT \"Look\";", "!----STEP 2:", "! b", kEnd}),
              DocLines());
    CDlgViewSvfFile& viewer = Viewer();
    for (const int id : {V::IDC_DELETE_LINES, V::IDC_UNDO_DELETE, V::IDC_RENUMBER_STEPS}) {
      SCOPED_TRACE(id);
      EXPECT_FALSE(viewer.Control(id).enabled);
      viewer.UserSetSelected(V::IDC_SVF_LINES, 0, true);
      viewer.Notify(id, BN_CLICKED);
    }
    EXPECT_EQ(0, viewer.m_bDeletePending);
    EXPECT_EQ(0, viewer.m_bUndoPending);
    EXPECT_EQ(0, viewer.m_bRenumberRequest);
    bPrompted = true;
    d.UserClick(IDOK);
  });
  Tick();
  m_ui.VerifyAllShown();
  EXPECT_TRUE(bPrompted);
  // The run went on from its own line and stopped at the breakpoint, which
  // stayed on its line.
  EXPECT_EQ(0, m_view.m_bPlayRunning);
  EXPECT_EQ((Lines{"!----STEP 0:", "!----STEP 1:", "!USER_PROMPT \"Look\";", "!----STEP 2:", "! b", kEnd}),
            DocLines());
  EXPECT_EQ((Marks{0, 0, 0, kMarkCurrentBreakpoint, 0, 0}), DocMarks());
  EXPECT_EQ(3, m_doc.m_nCurrentLine);
  EXPECT_EQ(3, Viewer().m_nCurrent);
  EXPECT_EQ((std::vector<int>{0, 0, 0, kMarkCurrentBreakpoint, 0, 0}), Images());
  EXPECT_TRUE(Viewer().Control(V::IDC_DELETE_LINES).enabled);
  EXPECT_TRUE(Viewer().Control(V::IDC_RENUMBER_STEPS).enabled);
}

TEST_F(DlgViewSvfFile, LogViewerShowsTheSessionAsItGrows) {
  m_doc.m_strLogPath = m_dir.Path() + "board_0001.log";
  m_doc.m_astrLog = {"first", "a\tb", "beyond the count"};
  m_doc.m_nLogLines = 2;
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_VIEW_LOG));
  CDlgViewLogFile& viewer = LogViewer();
  ASSERT_TRUE(viewer.IsOpen());
  EXPECT_EQ("Log File: board_0001.log", viewer.GetDlgItemText(CDlgViewLogFile::IDC_LOG_FILE));
  EXPECT_EQ((Lines{"first", "a   b"}), Rows(viewer, CDlgViewLogFile::IDC_LOG_LINES));
  EXPECT_EQ(1u, viewer.Control(CDlgViewLogFile::IDC_LOG_LINES).images.size());

  // A new line is added as stored; shown again while open, nothing changes.
  m_doc.AppendLogLine("c\td");
  ASSERT_TRUE(m_router.Execute(ID_SCRIPT_VIEW_LOG));
  EXPECT_EQ(1, Shown("modeless 266"));
  EXPECT_EQ((Lines{"first", "a   b", "c\td"}), Rows(viewer, CDlgViewLogFile::IDC_LOG_LINES));

  m_doc.ClearLog();
  EXPECT_EQ("Log File: ", viewer.GetDlgItemText(CDlgViewLogFile::IDC_LOG_FILE));
  EXPECT_TRUE(Rows(viewer, CDlgViewLogFile::IDC_LOG_LINES).empty());
  viewer.UserClick(IDOK);
  EXPECT_FALSE(viewer.IsOpen());
  // Closed, it follows the log no more.
  m_doc.AppendLogLine("unseen");
  EXPECT_TRUE(Rows(viewer, CDlgViewLogFile::IDC_LOG_LINES).empty());
}

}  // namespace dlg_view_svf_file_test
}  // namespace tavrin
