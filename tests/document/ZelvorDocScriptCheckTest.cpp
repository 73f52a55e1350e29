#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "document/ZelvorDoc.h"
#include "script/DlgSvfPlayerNote.h"
#include "script/DlgSvfRenumber.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_script_check_test {

using test::CScriptedUi;
using Lines = std::vector<std::string>;

constexpr const char* kEnd = "!----STEP *** End of SVF File ***";
constexpr const char* kOrderMessage = "SVF file STEP numbers must be in ascending order.";
constexpr const char* kLoopMessage = "In the svf file each '!LOOP' must have a corresponding '!END_LOOP'.";
constexpr const char* kParenMessage = "In each non-comment line, each '(' must have a matching ')'.";
constexpr const char* kSemicolonMessage = "Each non-comment line must end with ';'.";

std::string WordMessage(const std::string& strWord) {
  return "Each non-comment line must begin with a valid SVF command.    '" + strWord + "' is not a valid SVF command.";
}

class ZelvorDocScriptCheck : public ::testing::Test {
 protected:
  ZelvorDocScriptCheck() : m_doc(TEST_DATA_DIR "/") { m_doc.m_strScriptPath = "/boards/io.svf"; }

  void Load(const Lines& lines) {
    m_doc.m_astrScript = lines;
    m_doc.m_anLineMark.assign(lines.size(), 0);
    m_doc.m_nScriptLines = static_cast<int>(lines.size());
    m_doc.m_nCurrentLine = m_doc.m_nScriptLines - 1;
  }
  Lines ScriptLines() const {
    return Lines(m_doc.m_astrScript.begin(), m_doc.m_astrScript.begin() + m_doc.m_nScriptLines);
  }
  // The syntax-error list, whose messages land in errors.
  void ExpectErrorList(Lines& errors) {
    m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&errors](CDlgSyntaxErrors& dlg) {
      EXPECT_EQ("SVF", dlg.m_strFileKind);
      EXPECT_EQ("SVF file /boards/io.svf Syntax Errors", dlg.Title());
      errors.assign(dlg.m_astrErrors.begin(), dlg.m_astrErrors.begin() + dlg.m_nErrors);
      dlg.UserClick(IDOK);
    });
  }
  void ExpectRenumberOffer(int nButton) {
    m_ui.ExpectDialog<CDlgSvfRenumber>(CDlgSvfRenumber::IDD, [nButton](CDlgSvfRenumber& dlg) {
      if (nButton == IDCANCEL) dlg.Notify(IDCANCEL, BN_CLICKED);
      else dlg.UserClick(nButton);
    });
  }

  CScriptedUi m_ui;
  CZelvorDoc m_doc;
};

TEST_F(ZelvorDocScriptCheck, ListsEachProblemOnce) {
  m_doc.m_bShowPlayerNote = 0;
  const struct Case {
    const char* what;
    Lines script;
    Lines messages;  // empty: the script passes and no list is shown
  } cases[] = {
      {"good steps, unordered numbers with gaps, played commands",
       {"!----STEP 0:", "   STATE RESET;", "!----STEP 2:", "   SIR 8 TDI (01);", "!----STEP 5:",
        "   SDR 16 TDI (00A5) TDO (0000) MASK (FFFF);", kEnd},
       {}},
      // Directive, comment and prompt lines are never tested, whatever they hold.
      {"comments are not tested",
       {"! (unbalanced and no semicolon", "!USER_PROMPT \"Press (reset\";", "!----STEP 0:", "   STATE RESET;", kEnd},
       {}},
      {"loop without its end", {"!LOOP 2 TIMES", "!----STEP 0:", "   STATE RESET;", kEnd}, {kLoopMessage}},
      // As many ends as starts, but the first end has no open loop to close.
      {"end before start", {"!END_LOOP", "!----STEP 0:", "!LOOP 2 TIMES", "!----STEP 1:", kEnd}, {kLoopMessage}},
      {"nested loops pair up",
       {"!LOOP 2 TIMES", "!LOOP TO_ESC", "!----STEP 0:", "   STATE RESET;", "!END_LOOP", "!----STEP 1:",
        "!END_LOOP", kEnd},
       {}},
      // A comment that names a loop line is no loop line.
      {"comment names a loop", {"! the !LOOP below was removed", "!----STEP 0:", "   STATE RESET;", kEnd}, {}},
      // The first line without ";" is reported and its word not tested; the next
      // line's unknown word is.
      {"missing semicolon, then unknown word",
       {"!----STEP 0:", "   BOGUS 8 TDI (01)", "   WRONG 8;", kEnd},
       {kSemicolonMessage, WordMessage("WRONG")}},
      // Once reported, a missing ";" lets the word be tested.
      {"two lines without semicolon", {"   SIR 8 TDI (01)", "   FOO 8 TDI (01)", kEnd},
       {kSemicolonMessage, WordMessage("FOO")}},
      {"lower-case command", {"!----STEP 0:", "   sir 8 TDI (01);", kEnd}, {WordMessage("sir")}},
      {"parentheses reported once, every bad word reported",
       {"   SIR 8 TDI (01;", "   SDR 8 TDI 01);", "   XIR 8;", "   YIR 8;", kEnd},
       {kParenMessage, WordMessage("XIR"), WordMessage("YIR")}},
      {"everything at once",
       {"!END_LOOP", "   SIR 8 TDI (01", "!LOOP 1 TIMES", "   SDR 8 TDI (01);", "   bad;", kEnd},
       {kLoopMessage, kParenMessage, kSemicolonMessage, WordMessage("bad;")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.script);
    Lines shown;
    if (!c.messages.empty()) ExpectErrorList(shown);
    EXPECT_EQ(c.messages.empty() ? 1 : 0, m_doc.CheckSvfScript());
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.messages, shown);
    EXPECT_EQ(c.script, ScriptLines());
  }
}

TEST_F(ZelvorDocScriptCheck, StepsOutOfOrderAreRenumberedOrStopPlay) {
  m_doc.m_bShowPlayerNote = 0;
  const Lines unordered{"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "!----STEP 1: again", "   bad;", kEnd};
  const Lines renumbered{"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "!----STEP 2: again", "   bad;", kEnd};

  // Cancel PLAY: the numbers stay and the order is listed with the rest.
  Load(unordered);
  Lines shown;
  ExpectRenumberOffer(CDlgSvfRenumber::IDC_CANCEL_PLAY);
  ExpectErrorList(shown);
  EXPECT_EQ(0, m_doc.CheckSvfScript());
  m_ui.VerifyAllShown();
  EXPECT_EQ((Lines{kOrderMessage, WordMessage("bad;")}), shown);
  EXPECT_EQ(unordered, ScriptLines());

  // Renumber STEPS, and Esc alike: the renumbered script is what gets tested.
  for (const int nButton : {static_cast<int>(CDlgSvfRenumber::IDC_RENUMBER), static_cast<int>(IDCANCEL)}) {
    SCOPED_TRACE(nButton);
    Load(unordered);
    ExpectRenumberOffer(nButton);
    ExpectErrorList(shown);
    EXPECT_EQ(0, m_doc.CheckSvfScript());
    m_ui.VerifyAllShown();
    EXPECT_EQ((Lines{WordMessage("bad;")}), shown);
    EXPECT_EQ(renumbered, ScriptLines());
    EXPECT_EQ(3, m_doc.m_nNextStep);
  }

  // Renumbered, the script passes at once.
  Load({"!----STEP 4:", "   STATE RESET;", "!----STEP 4:", "   SIR 8 TDI (01);", kEnd});
  ExpectRenumberOffer(CDlgSvfRenumber::IDC_RENUMBER);
  EXPECT_EQ(1, m_doc.CheckSvfScript());
  m_ui.VerifyAllShown();
  EXPECT_EQ("!----STEP 0:", ScriptLines()[0]);
  EXPECT_EQ("!----STEP 1:", ScriptLines()[2]);
}

// A comment that mentions a marker is not a step: it neither breaks the order
// nor gets renumbered.
TEST_F(ZelvorDocScriptCheck, CommentNamingAMarkerIsNoStep) {
  m_doc.m_bShowPlayerNote = 0;
  const Lines script{"!----STEP 0:", "! copied from !----STEP 0: of the old file", "   STATE RESET;", "!----STEP 1:",
                     kEnd};
  Load(script);
  EXPECT_EQ(1, m_doc.CheckSvfScript());
  m_ui.VerifyAllShown();
  EXPECT_EQ(script, ScriptLines());
}

TEST_F(ZelvorDocScriptCheck, PlayerNoteShowsUntilTurnedOff) {
  Load({"!----STEP 0:", "   RUNTEST 100 TCK;", "   STATE RESET;", kEnd});
  // Left unticked: the note comes again next time.
  m_ui.ExpectDialog<CDlgSvfPlayerNote>(CDlgSvfPlayerNote::IDD, [](CDlgSvfPlayerNote& dlg) { dlg.UserClick(IDOK); });
  EXPECT_EQ(1, m_doc.CheckSvfScript());
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_doc.m_bShowPlayerNote);
  m_ui.ExpectDialog<CDlgSvfPlayerNote>(CDlgSvfPlayerNote::IDD, [](CDlgSvfPlayerNote& dlg) {
    dlg.UserClick(CDlgSvfPlayerNote::IDC_DO_NOT_SHOW);
    dlg.UserClick(IDOK);
  });
  EXPECT_EQ(1, m_doc.CheckSvfScript());
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_doc.m_bShowPlayerNote);
  EXPECT_EQ(1, m_doc.CheckSvfScript());

  // A bad script with an ignored command: the list, then the note.
  m_doc.m_bShowPlayerNote = 1;
  Load({"!----STEP 0:", "   FREQUENCY 1E6 HZ;", "   SIR 8 TDI (01", kEnd});
  Lines shown;
  ExpectErrorList(shown);
  m_ui.ExpectDialog<CDlgSvfPlayerNote>(CDlgSvfPlayerNote::IDD, [](CDlgSvfPlayerNote& dlg) { dlg.UserClick(IDOK); });
  EXPECT_EQ(0, m_doc.CheckSvfScript());
  m_ui.VerifyAllShown();
  EXPECT_EQ((Lines{kParenMessage, kSemicolonMessage}), shown);
}

TEST_F(ZelvorDocScriptCheck, RenumberingRewritesOnlyMarkersAndKeepsTheirNotes) {
  const struct Case {
    const char* what;
    Lines before;
    Lines after;
    int nNextStep;
  } cases[] = {
      {"in order already", {"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", kEnd},
       {"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", kEnd}, 2},
      // 05 differs from 1 as text; a marker without ":" gets one; the note after
      // a colon stays; the comment and the end marker are left alone.
      {"mixed",
       {"! header naming !----STEP 3:", "!----STEP 4:", "!----STEP 05: set up the LEDs", "  !----STEP 2",
        "!----STEP 3:   press reset:", kEnd},
       {"! header naming !----STEP 3:", "!----STEP 0:", "!----STEP 1: set up the LEDs", "!----STEP 2:",
        "!----STEP 3:   press reset:", kEnd},
       4},
      {"no number at all", {"!----STEP", "!----STEP :note", kEnd}, {"!----STEP 0:", "!----STEP 1:note", kEnd}, 2},
      {"no markers", {"! just a comment", "   STATE RESET;"}, {"! just a comment", "   STATE RESET;"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.before);
    m_doc.m_anLineMark[0] = 2;
    m_doc.m_nNextStep = 99;
    m_doc.RenumberScriptSteps();
    EXPECT_EQ(c.after, ScriptLines());
    EXPECT_EQ(c.nNextStep, m_doc.m_nNextStep);
    EXPECT_EQ(2u, m_doc.m_anLineMark[0]);
    EXPECT_EQ(0, m_doc.m_bScriptModified);
  }
}

}  // namespace zelvor_doc_script_check_test
}  // namespace tavrin
