/*
 * Checks that CZelvorDoc's authoring commands (comment, prompt, query and loop) insert lines into
 * a loaded SVF script, and that the Break On Error dialogs report the user's choice. The fixture
 * writes the script, line marks, line count and current line straight into the document. It queues
 * each dialog's scripted answer on CScriptedUi before calling the command that opens it. Each test
 * then compares the script lines, marks, step counter, current line and modified flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ZelvorDoc.h"
#include "script/DlgAddSvfLoop.h"
#include "script/DlgBreakOnError.h"
#include "script/DlgBreakOnErrorStop.h"
#include "script/DlgSvfAddComment.h"
#include "script/DlgSvfAddPrompt.h"
#include "script/DlgSvfAddQuery.h"
#include "script/DlgViewSvfFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_script_author_test {

using test::CScriptedUi;
using Lines = std::vector<std::string>;
using Marks = std::vector<unsigned>;

// Commands add their lines just above this marker, so every expected script still ends with it.
constexpr const char* kEnd = "!----STEP *** End of SVF File ***";

// Steps 0 to 6, one statement each, then the end marker.
Lines SevenSteps() {
  // Builds 15 lines: step markers at even indexes 0 to 12, each step's statement at the next odd
  // index, and the end marker at 14. Step 3's statement is therefore at index 7.
  Lines lines;
  for (int n = 0; n <= 6; ++n) {
    lines.push_back("!----STEP " + std::to_string(n) + ":");
    lines.push_back("   SIR 8 TDI (0" + std::to_string(n) + ");");
  }
  lines.push_back(kEnd);
  return lines;
}

class ZelvorDocScriptAuthor : public ::testing::Test {
 protected:
  ZelvorDocScriptAuthor() : m_doc(TEST_DATA_DIR "/") {}

  // Replaces the whole script and gives every line a zero mark; nCurrent is a line index.
  void Load(const Lines& lines, int nCurrent) {
    m_doc.m_astrScript = lines;
    m_doc.m_anLineMark.assign(lines.size(), 0);
    m_doc.m_nScriptLines = static_cast<int>(lines.size());
    m_doc.m_nCurrentLine = nCurrent;
  }
  // Only the first m_nScriptLines entries count as script, so both helpers slice to that count.
  Lines ScriptLines() const {
    return Lines(m_doc.m_astrScript.begin(), m_doc.m_astrScript.begin() + m_doc.m_nScriptLines);
  }
  Marks LineMarks() const {
    return Marks(m_doc.m_anLineMark.begin(), m_doc.m_anLineMark.begin() + m_doc.m_nScriptLines);
  }
  template <class D>
  void ExpectText(const std::string& strText, int nButton = IDOK) {
    // The answer must be queued before the command runs; the dialog gets the text in IDC_TEXT and
    // then a click on nButton.
    m_ui.ExpectDialog<D>(D::IDD, [strText, nButton](D& dlg) {
      dlg.UserEditText(D::IDC_TEXT, strText);
      dlg.UserClick(nButton);
    });
  }
  // The loop dialog filled in and confirmed; it must accept.
  void ExpectLoop(const std::string& strStart, const std::string& strThrough, const std::string& strIterations,
                  bool bUntilEsc = false) {
    // Until-Esc mode is picked by its button, and the iteration count is then left untyped.
    m_ui.ExpectDialog<CDlgAddSvfLoop>(CDlgAddSvfLoop::IDD, [=](CDlgAddSvfLoop& dlg) {
      dlg.UserEditText(CDlgAddSvfLoop::IDC_START_STEP, strStart);
      dlg.UserEditText(CDlgAddSvfLoop::IDC_THROUGH_STEP, strThrough);
      if (bUntilEsc) dlg.UserClick(CDlgAddSvfLoop::IDC_MODE_UNTIL_ESC);
      else dlg.UserEditText(CDlgAddSvfLoop::IDC_ITERATIONS, strIterations);
      dlg.UserClick(IDOK);
      EXPECT_TRUE(dlg.IsEnded());
    });
  }

  CScriptedUi m_ui;
  CZelvorDoc m_doc;
};

TEST_F(ZelvorDocScriptAuthor, TextLinesGoBeforeTheEndMarkerAsNewLines) {
  Load({"!----STEP 0:", "   STATE RESET;", kEnd}, 2);
  // A non-zero mark on the end marker shows that marks move with their lines: after one insertion
  // the 1 sits at index 3.
  m_doc.m_anLineMark[2] = 1;
  m_doc.m_nNextStep = 1;

  ExpectText<CDlgSvfAddComment>("Check the LEDs");
  m_doc.AddUserComment();
  EXPECT_EQ((Lines{"!----STEP 0:", "   STATE RESET;", "! Check the LEDs", kEnd}), ScriptLines());
  // The new line is marked 6.
  EXPECT_EQ((Marks{0, 0, 6, 1}), LineMarks());
  // A comment takes no step number.
  EXPECT_EQ(1, m_doc.m_nNextStep);

  // Each command turns the last command's new lines back to plain.
  ExpectText<CDlgSvfAddPrompt>("Press the reset button");
  m_doc.AddUserPrompt();
  ExpectText<CDlgSvfAddQuery>("Is the red LED on");
  m_doc.AddUserQuery();
  m_ui.VerifyAllShown();
  const Lines expected{
      "!----STEP 0:", "   STATE RESET;", "! Check the LEDs", "!----STEP 1:", "!USER_PROMPT \"Press the reset button\";",
      "!----STEP 2:", "!USER_QUERY \"Is the red LED on\";", kEnd,
  };
  EXPECT_EQ(expected, ScriptLines());
  // Only the latest command's two lines keep mark 6; the comment and prompt lines from earlier
  // commands are back to 0.
  EXPECT_EQ((Marks{0, 0, 0, 0, 0, 6, 6, 1}), LineMarks());
  // The current line follows the end marker, which is now at index 7.
  EXPECT_EQ(7, m_doc.m_nCurrentLine);
  // The prompt took step 1 and the query took step 2, so the next step is 3.
  EXPECT_EQ(3, m_doc.m_nNextStep);
  EXPECT_EQ(1, m_doc.m_bScriptModified);
}

// Inserted in the middle, a prompt's provisional number is put right by the
// renumbering that follows.
TEST_F(ZelvorDocScriptAuthor, PromptInsideTheScriptKeepsNumbersAscending) {
  // The current line is the step 1 marker. The prompt goes in there, and the three markers end up
  // numbered 0, 1 and 2.
  Load({"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "   SIR 8 TDI (01);", kEnd}, 2);
  m_doc.m_nNextStep = 2;
  ExpectText<CDlgSvfAddPrompt>("Fit the jumper");
  m_doc.AddUserPrompt();
  m_ui.VerifyAllShown();
  EXPECT_EQ((Lines{"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "!USER_PROMPT \"Fit the jumper\";",
                   "!----STEP 2:", "   SIR 8 TDI (01);", kEnd}),
            ScriptLines());
  EXPECT_EQ(3, m_doc.m_nNextStep);
}

TEST_F(ZelvorDocScriptAuthor, CancelAndLineBreaks) {
  const Lines script{"!----STEP 0:", kEnd};
  Load(script, 1);
  ExpectText<CDlgSvfAddComment>("not wanted", IDCANCEL);
  m_doc.AddUserComment();
  ExpectText<CDlgSvfAddPrompt>("not wanted", IDCANCEL);
  m_doc.AddUserPrompt();
  ExpectText<CDlgSvfAddQuery>("not wanted", IDCANCEL);
  m_doc.AddUserQuery();
  m_ui.ExpectDialog<CDlgAddSvfLoop>(CDlgAddSvfLoop::IDD, [](CDlgAddSvfLoop& dlg) { dlg.UserClick(IDCANCEL); });
  m_doc.AddLoop();
  m_ui.VerifyAllShown();
  // Cancelling any of the four dialogs changes neither the lines nor the modified flag.
  EXPECT_EQ(script, ScriptLines());
  EXPECT_EQ(0, m_doc.m_bScriptModified);

  // A line break typed into the text would split the directive over two lines.
  ExpectText<CDlgSvfAddQuery>("Is the LED\r\nred or\ngreen");
  m_doc.AddUserQuery();
  m_ui.VerifyAllShown();
  // Index 1 holds the query's own step marker. Both CR LF and a lone LF became single spaces.
  EXPECT_EQ("!USER_QUERY \"Is the LED red or green\";", ScriptLines()[2]);
}

TEST_F(ZelvorDocScriptAuthor, LoopSurroundsWholeSteps) {
  // Case one: step 2's marker at index 4 gets the loop line, and step 5's marker moves from 10 to
  // 11, where END_LOOP goes. Case two: the loop line goes at 8, and the end marker moves from 14
  // to 15, where END_LOOP goes.
  const struct Case {
    const char* what;
    const char* start;
    const char* through;
    bool bUntilEsc;
    int nLoopAt;  // index of the loop line after insertion
    int nEndAt;   // index of "!END_LOOP"
    const char* loopLine;
  } cases[] = {
      // Before the marker of step 2, and before the marker of step 5.
      {"steps 2 to 4", "2", "4", false, 4, 11, "!LOOP 3 TIMES"},
      // With the last step inside, the end goes before the end marker.
      {"through the last step", "4", "6", true, 8, 15, "!LOOP TO_ESC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines script = SevenSteps();
    // The current line is step 3's statement, inside the loop.
    Load(script, 7);
    m_doc.m_anLineMark[0] = 6;
    ExpectLoop(c.start, c.through, "3", c.bUntilEsc);
    m_doc.AddLoop();
    m_ui.VerifyAllShown();
    const Lines lines = ScriptLines();
    ASSERT_EQ(script.size() + 2, lines.size());
    EXPECT_EQ(c.loopLine, lines[c.nLoopAt]);
    EXPECT_EQ("!----STEP " + std::string(c.start) + ":", lines[c.nLoopAt + 1]);
    EXPECT_EQ("!END_LOOP", lines[c.nEndAt]);
    // END_LOOP is followed by the end marker when the loop holds the last step; otherwise it is
    // followed by the marker of the step after the range.
    EXPECT_EQ(c.nEndAt + 1 == static_cast<int>(lines.size()) - 1 ? std::string(kEnd)
                                                                  : "!----STEP " + std::to_string(std::stoi(c.through) + 1) + ":",
              lines[c.nEndAt + 1]);
    const Marks marks = LineMarks();
    EXPECT_EQ(0u, marks[0]);
    EXPECT_EQ(6u, marks[c.nLoopAt]);
    EXPECT_EQ(6u, marks[c.nEndAt]);
    // The current line is still step 3's statement.
    EXPECT_EQ("   SIR 8 TDI (03);", lines[m_doc.m_nCurrentLine]);
  }
}

TEST_F(ZelvorDocScriptAuthor, BreakOnErrorDialogsReportTheChoice) {
  const struct Case {
    const char* what;
    bool bToggle;
    int nButton;  // IDCANCEL stands for Esc
    const char* result;
  } cases[] = {
      {"OK", false, IDOK, "OK"},
      {"Continue with Break On Error turned off", true, CDlgBreakOnError::IDC_CONTINUE, "CONTINUE"},
      {"Esc", false, IDCANCEL, ""},
  };
  // The viewer's checkbox flag is expected to follow the document's flag.
  CDlgViewSvfFile& viewer = *m_doc.m_pSvfViewer;
  viewer.Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_doc.m_bBreakOnError = 1;
    viewer.m_bBreakOnErrorBox = 1;
    m_ui.ExpectDialog<CDlgBreakOnError>(CDlgBreakOnError::IDD, [&c](CDlgBreakOnError& dlg) {
      EXPECT_EQ(1u, dlg.IsDlgButtonChecked(CDlgBreakOnError::IDC_BREAK_ON_ERROR));
      if (c.bToggle) dlg.UserClick(CDlgBreakOnError::IDC_BREAK_ON_ERROR);
      // Esc is sent as a cancel notification rather than a button click, and ShowBreakOnError then
      // returns an empty string.
      if (c.nButton == IDCANCEL) dlg.Notify(IDCANCEL, BN_CLICKED);
      else dlg.UserClick(c.nButton);
    });
    EXPECT_EQ(c.result, m_doc.ShowBreakOnError());
    m_ui.VerifyAllShown();
    // Only unticking the box turns both flags off; OK and Esc leave them at 1.
    EXPECT_EQ(c.bToggle ? 0 : 1, m_doc.m_bBreakOnError);
    EXPECT_EQ(c.bToggle ? 0 : 1, viewer.m_bBreakOnErrorBox);
  }
  viewer.DestroyWindow();
  // The stop dialog is checked only for its title and an OK click.
  m_ui.ExpectDialog<CDlgBreakOnErrorStop>(CDlgBreakOnErrorStop::IDD, [](CDlgBreakOnErrorStop& dlg) {
    EXPECT_EQ("Break On Error", dlg.Title());
    dlg.UserClick(IDOK);
  });
  m_doc.ShowBreakOnErrorStop();
  m_ui.VerifyAllShown();
}

}  // namespace zelvor_doc_script_author_test
}  // namespace tavrin
