// The script viewer beside the player and the recorder on the simulated pod:
// whatever the user does in the viewer between the steps of a run, and
// whatever the run or a command does meanwhile, the two end up showing and
// playing one script.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "platform/Keys.h"
#include "platform/TextFile.h"
#include "script/DlgAddSvfLoop.h"
#include "script/DlgSvfAddComment.h"
#include "script/DlgSvfAddPrompt.h"
#include "script/DlgSvfAddQuery.h"
#include "script/DlgSvfPlayPassed.h"
#include "script/DlgSvfShowPrompt.h"
#include "script/DlgSvfShowQuery.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"
#include "view/ViewFixture.h"

namespace tavrin::test {
namespace zelvor_view_script_viewer_test {

using Lines = std::vector<std::string>;
using Marks = std::vector<unsigned>;
using V = CDlgViewSvfFile;
constexpr const char* kEnd = "!----STEP *** End of SVF File ***";
constexpr const char* kReset = "   STATE RESET;";
// The same statement on a line of its own text, for the viewer to find.
constexpr const char* kOtherReset = "    STATE RESET;";
// More ticks than any script here needs to end: a run that never ends fails.
constexpr int kTickLimit = 200;

// A text dialog of the authoring commands, given its text and closed with OK.
std::function<void(CDialog&)> TypeAndOk(int nId, const std::string& strText) {
  return [=](CDialog& d) {
    d.UserEditText(nId, strText);
    d.UserClick(IDOK);
  };
}

class ZelvorViewScriptViewer : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    AddDevice(2, 140, 40);
    OpenBoard();
    m_pDoc->m_strScriptPath = File("board.svf");
    m_pDoc->m_strScriptName = "board.svf";
    m_pDoc->m_bScriptRecorderOpen = 1;
    m_pDoc->m_bLogSessionPending = 1;
    m_pView->m_bPortPresent = 1;
    m_pView->m_bDevicePresent = 1;
    m_pView->OnInitialUpdate();
    m_pRouter = std::make_unique<CCommandRouter>(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  }
  void TearDown() override {
    m_pRouter.reset();
    ViewFixture::TearDown();
  }

  // The script with its marks, shown in the viewer.
  void Show(const Lines& lines, const Marks& marks = {}) {
    CZelvorDoc& doc = *m_pDoc;
    if (doc.m_pSvfViewer->IsOpen()) doc.m_pSvfViewer->DestroyWindow();
    doc.m_astrScript = lines;
    doc.m_anLineMark = marks.empty() ? Marks(lines.size(), kMarkPlain) : marks;
    doc.m_nScriptLines = static_cast<int>(lines.size());
    doc.m_nCurrentLine = 0;
    doc.m_nActiveLoop = -1;
    doc.m_bLogSessionPending = 1;
    ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_VIEW));
  }
  CDlgViewSvfFile& Viewer() { return *m_pDoc->m_pSvfViewer; }
  Lines DocLines() const {
    return Lines(m_pDoc->m_astrScript.begin(), m_pDoc->m_astrScript.begin() + m_pDoc->m_nScriptLines);
  }
  Marks DocMarks() const {
    return Marks(m_pDoc->m_anLineMark.begin(), m_pDoc->m_anLineMark.begin() + m_pDoc->m_nScriptLines);
  }
  Lines Rows() {
    Lines rows;
    for (const ListItem& item : Viewer().Control(V::IDC_SVF_LINES).items) rows.push_back(item.columns[0]);
    return rows;
  }
  Marks Images() {
    Marks images;
    for (const ListItem& item : Viewer().Control(V::IDC_SVF_LINES).items)
      images.push_back(static_cast<unsigned>(item.image));
    return images;
  }
  int LogCount(const std::string& strPart) const {
    return static_cast<int>(std::count_if(m_pDoc->m_astrLog.begin(), m_pDoc->m_astrLog.begin() + m_pDoc->m_nLogLines,
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
  }
  int Row(const std::string& strLine) {
    const Lines rows = Rows();
    return static_cast<int>(std::find(rows.begin(), rows.end(), strLine) - rows.begin());
  }
  void Select(const std::vector<std::string>& astrLines) {
    for (const std::string& strLine : astrLines) Viewer().UserSetSelected(V::IDC_SVF_LINES, Row(strLine), true);
  }
  void Delete(const std::vector<std::string>& astrLines) {
    Select(astrLines);
    Viewer().UserClick(V::IDC_DELETE_LINES);
  }
  void MakeCurrent(const std::string& strLine) {
    m_ui.ExpectPopupMenu([](const std::vector<PopupMenuItem>&) { return V::ID_MAKE_CURRENT_LINE; });
    Viewer().UserRightClick(V::IDC_SVF_LINES, Row(strLine));
  }
  void ExpectQuery(const std::string& strText) {
    m_ui.ExpectDialog<CDlgSvfShowQuery>(CDlgSvfShowQuery::IDD, [strText](CDlgSvfShowQuery& d) {
      EXPECT_EQ(strText, d.m_strText);
      d.UserClick(CDlgSvfShowQuery::IDC_PASS);
    });
  }
  void ExpectPassed() {
    m_ui.ExpectDialog<CDlgSvfPlayPassed>(CDlgSvfPlayPassed::IDD, [](CDlgSvfPlayPassed& d) { d.UserClick(IDOK); });
  }
  // Ticks until a delayed play has ended; false when it never does.
  bool TickToEnd() {
    for (int i = 0; i < kTickLimit && m_pView->m_bPlayRunning; ++i) Tick();
    return m_pView->m_bPlayRunning == 0 && m_pDoc->m_bScriptPlaying == 0;
  }
  // The viewer shows what the document holds, row for row, and would hand back
  // nothing older.
  void ExpectViewerInStep() {
    EXPECT_EQ(DocLines(), Rows());
    EXPECT_EQ(DocMarks(), Images());
    const CDlgViewSvfFile& viewer = Viewer();
    EXPECT_EQ(DocMarks(), Marks(viewer.m_anMarks.begin(), viewer.m_anMarks.begin() + viewer.m_nLines));
  }

  std::unique_ptr<CCommandRouter> m_pRouter;
};

// A run stopped at a breakpoint on a statement inside STEP 1; then one command,
// with or without a deletion of a comment above waiting for the tick.
TEST_F(ZelvorViewScriptViewer, ViewerShowsTheDocumentsMarksAfterEachCommand) {
  const std::string strBreak = kOtherReset;
  const Lines lines{"!----STEP 0:", "! note", "!----STEP 1:", kReset, strBreak, "!----STEP 2:", kReset, kEnd};
  const struct Case {
    const char* what;
    std::function<void()> command;
    std::string strCurrent;  // the line the current line names afterwards
  } cases[] = {
      {"Rewind", [&] { EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND)); }, "!----STEP 0:"},
      {"Step from the breakpoint", [&] { EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_STEP)); }, "!----STEP 2:"},
      {"Make Current Line",
       [&] {
         MakeCurrent("!----STEP 2:");
         Tick();
       },
       "!----STEP 2:"},
      {"Esc between the ticks of a delayed play",
       [&] {
         ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY_DELAY));
         m_pView->OnKeyDown(VK_ESCAPE, 1, 0);
       },
       strBreak},
  };
  for (const Case& c : cases) {
    for (const bool bDelete : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (bDelete ? ", a deletion pending" : ""));
      Marks marks(lines.size(), kMarkPlain);
      marks[4] = kMarkBreakpoint;
      Show(lines, marks);
      ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
      ASSERT_EQ(kMarkCurrentBreakpoint, m_pDoc->m_anLineMark[4]);
      if (bDelete) Delete({"! note"});
      c.command();
      m_ui.VerifyAllShown();
      ExpectViewerInStep();
      const Lines after = DocLines();
      EXPECT_EQ(bDelete ? 0 : 1, std::count(after.begin(), after.end(), "! note"));
      ASSERT_LT(m_pDoc->m_nCurrentLine, static_cast<int>(after.size()));
      EXPECT_EQ(c.strCurrent, after[static_cast<size_t>(m_pDoc->m_nCurrentLine)]);
      // The breakpoint stays on its line, whatever else the command moved.
      const int nBreak = static_cast<int>(std::find(after.begin(), after.end(), strBreak) - after.begin());
      const unsigned nMark = m_pDoc->m_anLineMark[static_cast<size_t>(nBreak)];
      EXPECT_TRUE(nMark == kMarkBreakpoint || nMark == kMarkCurrentBreakpoint) << nMark;
      Tick();
      ExpectViewerInStep();
    }
  }
}

// Rewound after a breakpoint stop, with a comment deleted meanwhile, the next
// run stops at the breakpoint again.
TEST_F(ZelvorViewScriptViewer, RunAfterRewindAndADeletionStopsAtTheBreakpoint) {
  Show({"! header", "!----STEP 0:", kReset, "!----STEP 1:", "!USER_PROMPT \"Look\";", "!----STEP 2:", kReset,
        "!----STEP 3:", kReset, "!----STEP 4:", kReset, kEnd});
  m_pDoc->m_anLineMark[8] = kMarkBreakpoint;
  m_pDoc->FillSvfViewer();
  for (int nRun = 0; nRun < 2; ++nRun) {
    SCOPED_TRACE(nRun);
    m_ui.ExpectDialog<CDlgSvfShowPrompt>(CDlgSvfShowPrompt::IDD, [](CDlgSvfShowPrompt& d) { d.UserClick(IDOK); });
    ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
    m_ui.VerifyAllShown();
    EXPECT_EQ(kReset, DocLines()[static_cast<size_t>(m_pDoc->m_nCurrentLine)]);
    EXPECT_EQ(kMarkCurrentBreakpoint, m_pDoc->m_anLineMark[static_cast<size_t>(m_pDoc->m_nCurrentLine)]);
    EXPECT_EQ(0, LogCount("Log Session complete"));
    ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND));
    ExpectViewerInStep();
    if (nRun == 0) Delete({"! header"});
    Tick();
  }
}

// STEP 0, two comments, a loop of three passes over a query step and two plain
// steps, a last step. The first pass is played, then the viewer changes the
// script; the run must go on playing exactly the lines the viewer shows.
TEST_F(ZelvorViewScriptViewer, DeletionAndUndoNeverMoveARunningLoop) {
  const Lines lines{"!----STEP 0:", "! one", "! two", "!LOOP 3 TIMES", "!----STEP 1:", "!USER_QUERY \"Q1\";",
                    "!----STEP 2:", kReset, "!----STEP 3:", kOtherReset, "!END_LOOP", "!----STEP 4:",
                    kReset, kEnd};
  const std::string strRefusal = "The run in progress still needs the selected lines";
  const struct Case {
    const char* what;
    bool bBreakpoint;  // stopped at a breakpoint on STEP 3's statement, else between two ticks
    std::vector<std::string> deleted;
    bool bUndo;
    bool bTickBeforeUndo;
    bool bRefused;
    int nResets;  // the resets the whole run plays
  } cases[] = {
      {"deletion above the loop, between ticks", false, {"! one", "! two"}, false, false, false, 7},
      {"deletion above the loop, at a breakpoint stop", true, {"! one", "! two"}, false, false, false, 7},
      {"deletion inside the loop's body", false, {kOtherReset}, false, false, false, 4},
      {"deletion inside the body, at a breakpoint stop", true, {kReset}, false, false, false, 5},
      {"deletion across the loop's start is refused", false, {"! two", "!LOOP 3 TIMES"}, false, false, true, 7},
      {"the loop's end is refused", true, {"!END_LOOP"}, false, false, true, 7},
      {"the current line of a stopped loop is refused", true, {kOtherReset}, false, false, true, 7},
      {"undo before the tick", false, {"! one", "! two"}, true, false, false, 7},
      {"undo after the tick took the deletion", true, {"! one", "! two"}, true, true, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Marks marks(lines.size(), kMarkPlain);
    if (c.bBreakpoint) marks[9] = kMarkBreakpoint;
    Show(lines, marks);
    m_pDoc->ClearLog();
    const int nResetsBefore = Port().m_nResets;
    ExpectQuery("Q1?");
    if (c.bBreakpoint) {
      ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
      ASSERT_EQ(9, m_pDoc->m_nCurrentLine);
    } else {
      ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY_DELAY));
      Tick();
      Tick();
      ASSERT_EQ(6, m_pDoc->m_nCurrentLine);
    }
    m_ui.VerifyAllShown();
    ASSERT_EQ(0, m_pDoc->m_nActiveLoop);

    if (c.bRefused) m_ui.ExpectMessageBox(strRefusal, IDOK, true);
    Delete(c.deleted);
    m_ui.VerifyAllShown();
    if (c.bTickBeforeUndo) Tick();
    if (c.bUndo) Viewer().UserClick(V::IDC_UNDO_DELETE);
    Lines expected = lines;
    if (!c.bRefused && !c.bUndo)
      for (const std::string& strLine : c.deleted) expected.erase(std::find(expected.begin(), expected.end(), strLine));
    EXPECT_EQ(expected, Rows());

    // The two passes left ask the query each; a breakpoint in the body stops
    // each pass until the run ends.
    ExpectQuery("Q1?");
    ExpectQuery("Q1?");
    ExpectPassed();
    if (c.bBreakpoint) {
      for (int i = 0; i < 10 && !m_ui.AllShown(); ++i) ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
    } else {
      ASSERT_TRUE(TickToEnd());
    }
    m_ui.VerifyAllShown();
    EXPECT_EQ(expected, DocLines());
    EXPECT_EQ(3, LogCount("Query PASS: Q1?"));
    EXPECT_EQ(1, LogCount("Log Session complete"));
    EXPECT_EQ(c.nResets, Port().m_nResets - nResetsBefore);
    EXPECT_EQ(-1, m_pDoc->m_nActiveLoop);
    ExpectViewerInStep();
  }
}

// Make Current Line during a delayed play: the run goes on from the chosen line
// and ends by itself at the first end it reaches.
TEST_F(ZelvorViewScriptViewer, MakeCurrentLineDuringAPlayMovesTheRunWhichThenEnds) {
  Lines lines;
  for (int n = 0; n < 8; ++n) {
    lines.push_back("!----STEP " + std::to_string(n) + ":");
    lines.push_back(kReset);
  }
  lines.push_back("!----STEP 8:");
  lines.push_back("!USER_QUERY \"Final check\";");
  lines.push_back(kEnd);
  const struct Case {
    const char* what;
    std::string strTarget;
    bool bQuery;
    int nResets;  // played after the move
  } cases[] = {
      {"forward to STEP 5", "!----STEP 5:", true, 3},
      {"back to STEP 1", "!----STEP 1:", true, 7},
      {"to the end marker", kEnd, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(lines);
    ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY_DELAY));
    Tick();
    Tick();
    Tick();
    ASSERT_EQ(1, m_pView->m_bPlayRunning);
    // The menu raises the request; the next tick applies it after its step.
    MakeCurrent(c.strTarget);
    Tick();
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.strTarget, DocLines()[static_cast<size_t>(m_pDoc->m_nCurrentLine)]);
    const int nResetsBefore = Port().m_nResets;
    if (c.bQuery) ExpectQuery("Final check?");
    ExpectPassed();
    ASSERT_TRUE(TickToEnd());
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.nResets, Port().m_nResets - nResetsBefore);
    EXPECT_EQ(1, LogCount("Log Session complete"));
    // The run ended on the end marker, the one current line.
    const Marks marks = DocMarks();
    EXPECT_EQ(1, std::count(marks.begin(), marks.end(), kMarkCurrent));
    EXPECT_EQ(kMarkCurrent, marks.back());
    ExpectViewerInStep();
  }
}

// A deletion the tick has not taken yet is taken by the recorder's commands
// before they insert: the deleted line stays deleted and the new lines land
// where the viewer showed the current line.
TEST_F(ZelvorViewScriptViewer, RecorderCommandsTakeAPendingDeletionFirst) {
  const Lines lines{"!----STEP 0:", "! gone", "!----STEP 1:", "! kept", kEnd};
  const struct Case {
    const char* what;
    unsigned id;
    int nTemplate;
    std::function<void(CDialog&)> dialog;
    Lines directives;  // the "!" lines after the command and a second one
  } cases[] = {
      {"Record", ID_SCRIPT_RECORD, 0, {},
       {"!----STEP 0:", "!----STEP 1:", "! kept", "!----STEP 2:", "!----STEP 3:", kEnd}},
      {"Scan", ID_SCRIPT_SCAN, 0, {}, {"!----STEP 0:", "!----STEP 1:", "! kept", "!----STEP 2:", "!----STEP 3:", kEnd}},
      {"User Comment", ID_SCRIPT_COMMENT, CDlgSvfAddComment::IDD,
       TypeAndOk(CDlgSvfAddComment::IDC_TEXT, "c"),
       {"!----STEP 0:", "!----STEP 1:", "! kept", "! c", "! c", kEnd}},
      {"User Prompt", ID_SCRIPT_PROMPT, CDlgSvfAddPrompt::IDD,
       TypeAndOk(CDlgSvfAddPrompt::IDC_TEXT, "p"),
       {"!----STEP 0:", "!----STEP 1:", "! kept", "!----STEP 2:", "!USER_PROMPT \"p\";", "!----STEP 3:",
        "!USER_PROMPT \"p\";", kEnd}},
      {"User Query", ID_SCRIPT_QUERY, CDlgSvfAddQuery::IDD, TypeAndOk(CDlgSvfAddQuery::IDC_TEXT, "q"),
       {"!----STEP 0:", "!----STEP 1:", "! kept", "!----STEP 2:", "!USER_QUERY \"q\";", "!----STEP 3:",
        "!USER_QUERY \"q\";", kEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(lines);
    m_pDoc->m_nCurrentLine = 4;
    Delete({"! gone"});
    for (int n = 0; n < 2; ++n) {
      if (c.dialog) m_ui.ExpectDialog(c.nTemplate, c.dialog);
      EXPECT_TRUE(m_pRouter->Execute(c.id));
      m_ui.VerifyAllShown();
    }
    Lines directives;
    for (const std::string& strLine : DocLines())
      if (strLine.rfind('!', 0) == 0) directives.push_back(strLine);
    EXPECT_EQ(c.directives, directives);
    // Each recorded step is whole: its marker, then its statements.
    const Lines after = DocLines();
    for (size_t i = 1; i < after.size(); ++i) {
      if (after[i].rfind("   SIR", 0) == 0) {
        EXPECT_TRUE(IsStepMarkerLine(after[i - 1])) << i;
      }
    }
    ExpectViewerInStep();
  }

  // Add Loop and Save take it too.
  Show(lines);
  m_pDoc->m_nCurrentLine = 4;
  Delete({"! gone"});
  m_ui.ExpectDialog<CDlgAddSvfLoop>(CDlgAddSvfLoop::IDD, [](CDlgAddSvfLoop& d) {
    d.UserEditText(CDlgAddSvfLoop::IDC_START_STEP, "0");
    d.UserEditText(CDlgAddSvfLoop::IDC_THROUGH_STEP, "1");
    d.UserEditText(CDlgAddSvfLoop::IDC_ITERATIONS, "2");
    d.UserClick(IDOK);
  });
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_ADD_LOOP));
  m_ui.VerifyAllShown();
  EXPECT_EQ((Lines{"!LOOP 2 TIMES", "!----STEP 0:", "!----STEP 1:", "! kept", "!END_LOOP", kEnd}), DocLines());
  ExpectViewerInStep();
  Delete({"! kept"});
  EXPECT_TRUE(m_pRouter->Execute(ID_SCRIPT_SAVE));
  std::string strSaved;
  ASSERT_TRUE(ReadWholeFile(File("board.svf"), strSaved, 1 << 20));
  EXPECT_EQ(std::string::npos, strSaved.find("! kept"));
  EXPECT_EQ(0, m_pDoc->m_bScriptModified);
}

// Each line named as it stood before any command renumbered the steps: "M2"
// for STEP 2's marker, "2.1" for the first line after it, "E" for the end
// marker, "0" before the first step.
Lines Labels(const Lines& lines) {
  Lines labels;
  std::string strStep = "0";
  int nInStep = 0;
  for (const std::string& strLine : lines) {
    if (strLine.find(kEndOfScript) != std::string::npos) {
      labels.push_back("E");
    } else if (IsNumberedStepLine(strLine)) {
      strStep = std::to_string(ScriptStepNumber(strLine));
      nInStep = 0;
      labels.push_back("M" + strStep);
    } else {
      labels.push_back(strStep + "." + std::to_string(++nInStep));
    }
  }
  return labels;
}

// The lines with every numbered step marker written "M": what stays when the
// recorder renumbers the steps.
Lines Shape(const Lines& lines) {
  Lines shape = lines;
  for (std::string& strLine : shape)
    if (IsNumberedStepLine(strLine)) strLine = "M";
  return shape;
}

class ZelvorViewScriptCurrentLine : public ZelvorViewScriptViewer {
 protected:
  void SetUp() override {
    ZelvorViewScriptViewer::SetUp();
    // Four recorded steps: each a marker, an SIR and two SDR, the second with
    // TDO and MASK.
    Show({kEnd});
    for (int n = 0; n < 4; ++n) ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_RECORD));
    m_script = DocLines();
    ASSERT_EQ(17u, m_script.size());
    m_step = Shape(Lines(m_script.begin(), m_script.begin() + 4));
  }

  // The labels of the lines the script holds now: the recorded steps' lines
  // are alike, so each is known by where it stood.
  std::string CurrentLabel() const {
    const int n = m_pDoc->m_nCurrentLine;
    EXPECT_EQ(m_labels.size(), DocLines().size());
    return n >= 0 && n < static_cast<int>(m_labels.size()) ? m_labels[static_cast<size_t>(n)] : "past the end";
  }
  int IndexOf(const std::string& strLabel) const {
    return static_cast<int>(std::find(m_labels.begin(), m_labels.end(), strLabel) - m_labels.begin());
  }
  // The current line is the labelled one, and it alone shows the current mark.
  void ExpectCurrent(const std::string& strLabel, unsigned nMark = kMarkCurrent) {
    EXPECT_EQ(strLabel, CurrentLabel());
    const Marks marks = DocMarks();
    EXPECT_EQ(1, std::count_if(marks.begin(), marks.end(), HasCurrentMark));
    if (m_pDoc->m_nCurrentLine < static_cast<int>(marks.size())) {
      EXPECT_EQ(nMark, marks[static_cast<size_t>(m_pDoc->m_nCurrentLine)]);
    }
    ExpectViewerInStep();
  }
  void ShowScript() {
    Show(m_script);
    m_labels = Labels(m_script);
  }
  void DeleteLabels(const Lines& toDelete) {
    for (const std::string& strLabel : toDelete) {
      ASSERT_LT(IndexOf(strLabel), static_cast<int>(m_labels.size())) << strLabel;
      Viewer().UserSetSelected(V::IDC_SVF_LINES, IndexOf(strLabel), true);
    }
    Viewer().UserClick(V::IDC_DELETE_LINES);
    for (const std::string& strLabel : toDelete) m_labels.erase(m_labels.begin() + IndexOf(strLabel));
    Tick();
  }
  void Undo() {
    Viewer().UserClick(V::IDC_UNDO_DELETE);
    Tick();
    m_labels = Labels(m_script);
    EXPECT_EQ(m_script, DocLines());
  }
  // Record puts a whole step before the current line, the end marker stays
  // last, and Save writes the script as it stands.
  void RecordBeforeCurrent() {
    const Lines before = DocLines();
    const int nAt = m_pDoc->m_nCurrentLine;
    ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_RECORD));
    Lines expected = Shape(before);
    expected.insert(expected.begin() + nAt, m_step.begin(), m_step.end());
    EXPECT_EQ(expected, Shape(DocLines()));
    ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_SAVE));
    CLineReader file;
    ASSERT_TRUE(file.Open(File("board.svf"), 1 << 20));
    Lines saved;
    std::string strLine;
    while (file.ReadLine(strLine, 1 << 16) != CLineReader::Status::End) saved.push_back(strLine);
    EXPECT_EQ(DocLines(), saved);
    EXPECT_EQ(kEnd, saved.back());
  }

  Lines m_script;
  Lines m_step;
  Lines m_labels;
};

// The current line stands on a recorded script (F8 and F7, Make Current Line
// or a play to the end); lines are deleted in the viewer and the tick takes
// them; then Record, F7 and Record, or Undo Delete and Record.
TEST_F(ZelvorViewScriptCurrentLine, DeletionPassesTheCurrentLineDownAndRecordKeepsStepsWhole) {
  enum class Place { Steps, MakeCurrent, PlayToEnd };
  const struct Case {
    const char* what;
    Place place;
    int nSteps;             // F7 presses after F8
    std::string strPlaced;  // the current line before the deletion
    std::string strBreak;   // a breakpoint's line, if any
    Lines deleted;
    std::string strAfterDelete;
    std::string strAfterStep;  // after F7 from there
  } cases[] = {
      {"the current line alone", Place::MakeCurrent, 0, "1.3", "", {"1.3"}, "M2", "M3"},
      {"the current step marker alone", Place::Steps, 2, "M2", "", {"M2"}, "2.1", "E"},
      {"the whole current step, a breakpoint below", Place::Steps, 2, "M2", "M3", {"M2", "2.1", "2.2", "2.3"}, "M3",
       "E"},
      {"two pieces holding the current line", Place::Steps, 2, "M2", "", {"0.2", "M2", "2.1"}, "2.2", "E"},
      {"line 0 while current", Place::Steps, 0, "M0", "", {"M0"}, "0.1", "M2"},
      {"the rows above the end marker while it is current", Place::PlayToEnd, 0, "E", "", {"3.1", "3.2", "3.3"},
       "E", "M1"},
      {"the last step's marker alone", Place::Steps, 3, "M3", "", {"M3"}, "3.1", "E"},
  };
  enum class Then { Record, StepThenRecord, UndoThenRecord, RewindUndoThenRecord };
  const char* const thenNames[] = {"Record", "F7 and Record", "Undo Delete and Record",
                                   "Rewind, Undo Delete and Record"};
  for (const Case& c : cases) {
    for (const Then then : {Then::Record, Then::StepThenRecord, Then::UndoThenRecord, Then::RewindUndoThenRecord}) {
      // Once is enough: the whole step with a breakpoint below.
      if (then == Then::RewindUndoThenRecord && c.strBreak.empty()) continue;
      SCOPED_TRACE(std::string(c.what) + ", then " + thenNames[static_cast<int>(then)]);
      ShowScript();
      if (!c.strBreak.empty()) {
        m_pDoc->m_anLineMark[static_cast<size_t>(IndexOf(c.strBreak))] = kMarkBreakpoint;
        m_pDoc->FillSvfViewer();
      }
      switch (c.place) {
        case Place::Steps:
          ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND));
          for (int n = 0; n < c.nSteps; ++n) ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_STEP));
          break;
        case Place::MakeCurrent:
          m_ui.ExpectPopupMenu([](const std::vector<PopupMenuItem>&) { return V::ID_MAKE_CURRENT_LINE; });
          Viewer().UserRightClick(V::IDC_SVF_LINES, IndexOf(c.strPlaced));
          Tick();
          break;
        case Place::PlayToEnd:
          ExpectPassed();
          ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
          break;
      }
      m_ui.VerifyAllShown();
      ASSERT_EQ(c.strPlaced, CurrentLabel());

      DeleteLabels(c.deleted);
      // A breakpoint on the line that takes the current line over stays.
      ExpectCurrent(c.strAfterDelete, c.strAfterDelete == c.strBreak ? kMarkCurrentBreakpoint : kMarkCurrent);

      switch (then) {
        case Then::Record: break;
        case Then::StepThenRecord:
          ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_STEP));
          ExpectCurrent(c.strAfterStep);
          break;
        case Then::UndoThenRecord:
          Undo();
          // The line current before the deletion is current again.
          ExpectCurrent(c.strPlaced);
          break;
        case Then::RewindUndoThenRecord:
          ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND));
          Undo();
          // Rewind moved the current line since: it stays, and the lines
          // brought back carry no current mark.
          ExpectCurrent("M0");
          break;
      }
      RecordBeforeCurrent();
      ExpectViewerInStep();
    }
  }
}

// The authoring commands and Reset Scan Chain insert where a deletion left the
// current line too.
TEST_F(ZelvorViewScriptCurrentLine, AuthoringCommandsInsertBeforeTheLineADeletionMadeCurrent) {
  const struct Case {
    const char* what;
    unsigned id;
    int nTemplate;
    std::function<void(CDialog&)> dialog;
    Lines inserted;  // with markers written "M"
  } cases[] = {
      {"User Comment", ID_SCRIPT_COMMENT, CDlgSvfAddComment::IDD, TypeAndOk(CDlgSvfAddComment::IDC_TEXT, "c"), {"! c"}},
      {"User Prompt", ID_SCRIPT_PROMPT, CDlgSvfAddPrompt::IDD, TypeAndOk(CDlgSvfAddPrompt::IDC_TEXT, "p"),
       {"M", "!USER_PROMPT \"p\";"}},
      {"Reset Scan Chain", ID_RESET_SCAN_CHAIN, 0, {}, {"M", "STATE RESET;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowScript();
    ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_REWIND));
    ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_STEP));
    DeleteLabels({"M1"});
    ExpectCurrent("1.1");
    const Lines before = DocLines();
    const int nAt = m_pDoc->m_nCurrentLine;
    if (c.dialog) m_ui.ExpectDialog(c.nTemplate, c.dialog);
    EXPECT_TRUE(m_pRouter->Execute(c.id));
    m_ui.VerifyAllShown();
    Lines expected = Shape(before);
    expected.insert(expected.begin() + nAt, c.inserted.begin(), c.inserted.end());
    EXPECT_EQ(expected, Shape(DocLines()));
    ExpectViewerInStep();
  }
}

// Make Current Line at a breakpoint stop, and during a delayed play at the
// same place: the open loops become the loops around the chosen line, so every
// "!END_LOOP" ends or repeats its own loop and the run ends by itself.
TEST_F(ZelvorViewScriptViewer, MakeCurrentLineOpensTheLoopsAroundTheChosenLine) {
  auto query = [](const std::string& strText) { return "!USER_QUERY \"" + strText + "\";"; };
  // Two loops one after the other.
  const Lines siblings{"!----STEP 0:", kReset,         "!LOOP 2 TIMES", "!----STEP 1:", query("Q1"),
                       "!----STEP 2:", kReset,         "!END_LOOP",     "!----STEP 3:", kReset,
                       "!LOOP 2 TIMES", "!----STEP 4:", query("Q2"),    "!----STEP 5:", kReset,
                       "!END_LOOP",     kEnd};
  // An outer loop holding two inner ones and a step of its own.
  const Lines nested{"!----STEP 0:", "!LOOP 2 TIMES", "!----STEP 1:", query("A"),     "!LOOP 2 TIMES",
                     "!----STEP 2:", query("B"),      "!END_LOOP",    "!LOOP 3 TIMES", "!----STEP 3:",
                     query("C"),     "!END_LOOP",     "!----STEP 4:", kReset,          "!END_LOOP",
                     kEnd};
  const Lines fullSiblings{"Q1?", "Q1?", "Q2?", "Q2?"};
  using Loops = std::vector<std::pair<int, int>>;  // "!LOOP" line, passes left
  const struct Case {
    const char* what;
    const Lines* script;
    int nStop;       // where the run stops: a breakpoint, or the end of a delayed play's step
    int nStepStart;  // where that step of the delayed play begins
    Lines before;    // the queries asked on the way
    int nTarget;
    Loops open;   // the open loops afterwards, outermost first
    Lines after;  // the queries asked by the rest of the run
    bool bEndsAtOnce;  // a delayed play ends at the next tick; a stopped one rewinds and plays it all
  } cases[] = {
      {"within the loop the run is in", &siblings, 5, 3, {"Q1?"}, 3, {{2, 2}}, fullSiblings, false},
      {"from inside a loop to before it", &siblings, 5, 3, {"Q1?"}, 0, {}, fullSiblings, false},
      {"into another loop's body", &siblings, 5, 3, {"Q1?"}, 13, {{10, 0}}, {}, false},
      {"onto the open loop's own !LOOP line", &siblings, 5, 3, {"Q1?"}, 2, {}, fullSiblings, false},
      {"onto the open loop's own !END_LOOP line", &siblings, 5, 3, {"Q1?"}, 7, {{2, 2}}, {"Q1?", "Q2?", "Q2?"},
       false},
      {"to the end marker", &siblings, 5, 3, {"Q1?"}, 16, {}, {}, true},
      {"from an outer loop's body into an inner loop not played yet", &nested, 2, 0, {}, 5, {{1, 2}, {4, 0}},
       {"B?", "C?", "C?", "C?", "A?", "B?", "B?", "C?", "C?", "C?"}, false},
      {"into a sibling inner loop", &nested, 5, 2, {"A?"}, 9, {{1, 2}, {8, 0}},
       {"C?", "A?", "B?", "B?", "C?", "C?", "C?"}, false},
      {"out of an inner loop into the outer loop's body", &nested, 5, 2, {"A?"}, 12, {{1, 2}},
       {"A?", "B?", "B?", "C?", "C?", "C?"}, false},
  };
  auto openLoops = [&] {
    Loops loops;
    for (int i = 0; i <= m_pDoc->m_nActiveLoop; ++i)
      loops.emplace_back(m_pDoc->m_anLoopLine[static_cast<size_t>(i)], m_pDoc->m_anLoopRemaining[static_cast<size_t>(i)]);
    return loops;
  };
  auto makeCurrent = [&](int nRow) {
    m_ui.ExpectPopupMenu([](const std::vector<PopupMenuItem>&) { return V::ID_MAKE_CURRENT_LINE; });
    Viewer().UserRightClick(V::IDC_SVF_LINES, nRow);
  };
  for (const Case& c : cases) {
    for (const bool bDelayed : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (bDelayed ? ", during a delayed play" : ", at a breakpoint stop"));
      const Lines& lines = *c.script;
      Show(lines);
      m_pDoc->ClearLog();
      if (bDelayed) {
        // The tick plays the step from nStepStart to nStop, then moves the current line.
        ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY_DELAY));
        for (int i = 0; i < kTickLimit && m_pDoc->m_nCurrentLine != c.nStepStart; ++i) Tick();
        ASSERT_EQ(c.nStepStart, m_pDoc->m_nCurrentLine);
        makeCurrent(c.nTarget);
        for (const std::string& strQuery : c.before) ExpectQuery(strQuery);
        Tick();
      } else {
        for (const std::string& strQuery : c.before) ExpectQuery(strQuery);
        m_pDoc->m_anLineMark[static_cast<size_t>(c.nStop)] = kMarkBreakpoint;
        m_pDoc->FillSvfViewer();
        ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
        ASSERT_EQ(c.nStop, m_pDoc->m_nCurrentLine);
        Viewer().UserClick(V::IDC_REMOVE_BREAKPOINTS);
        Tick();
        makeCurrent(c.nTarget);
        Tick();
      }
      m_ui.VerifyAllShown();
      ASSERT_EQ(c.nTarget, m_pDoc->m_nCurrentLine);
      EXPECT_EQ(c.open, openLoops());

      const bool bWhole = c.bEndsAtOnce && !bDelayed;
      for (const std::string& strQuery : bWhole ? fullSiblings : c.after) ExpectQuery(strQuery);
      ExpectPassed();
      if (bDelayed) {
        ASSERT_TRUE(TickToEnd());
      } else {
        ASSERT_TRUE(m_pRouter->Execute(ID_SCRIPT_PLAY));
      }
      m_ui.VerifyAllShown();
      EXPECT_EQ(0, m_pView->m_bPlayRunning);
      EXPECT_EQ(-1, m_pDoc->m_nActiveLoop);
      EXPECT_EQ(1, LogCount("Log Session complete"));
      ExpectViewerInStep();
    }
  }
}

}  // namespace zelvor_view_script_viewer_test
}  // namespace tavrin::test
