#include "script/DlgAddSvfLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_add_svf_loop_test {

using test::CScriptedUi;
using Lines = std::vector<std::string>;
using D = CDlgAddSvfLoop;

constexpr const char* kEnd = "!----STEP *** End of SVF File ***";

// Markers numbered as given, one statement after each, then the end marker;
// extra lines go before the marker at the index given.
Lines Script(const std::vector<int>& anSteps, const std::vector<std::pair<int, std::string>>& extra = {}) {
  Lines lines;
  for (int n : anSteps) {
    for (const auto& [nBefore, strLine] : extra)
      if (nBefore == n) lines.push_back(strLine);
    lines.push_back("!----STEP " + std::to_string(n) + ":");
    lines.push_back("   SIR 8 TDI (01);");
  }
  for (const auto& [nBefore, strLine] : extra)
    if (nBefore < 0) lines.push_back(strLine);
  lines.push_back(kEnd);
  return lines;
}

const std::vector<int> kSteps{0, 1, 2, 3, 4, 5, 6};
constexpr const char* kOverlap = "ERROR: This LOOP definition includes \nportions of an existing LOOP.\n";
constexpr const char* kIterations = "Iterations must be an integer between 0 and 2,147,483,647 ";

TEST(DlgAddSvfLoop, OkAcceptsOnlyAWholeLoopOverKnownSteps) {
  const struct Case {
    const char* what;
    Lines script;
    const char* start;
    const char* through;
    const char* iterations;
    bool bUntilEsc;
    std::string message;  // empty: accepted
    int nIterations;
  } cases[] = {
      {"same step", Script(kSteps), "3", "3", "1", false, "Through STEP number must be larger than Start STEP number.", 0},
      {"backwards", Script(kSteps), "5", "2", "1", false, "Through STEP number must be larger than Start STEP number.", 0},
      // The end marker carries no number, so step 0 of a script without steps is none.
      {"both unknown", Script(kSteps), "9", "10", "1", false,
       "Start STEP Number 9 is not a valid STEP number.\nThrough STEP Number 10 is not a valid STEP number.", 0},
      {"through unknown", Script(kSteps), "2", "9", "1", false, "Through STEP Number 9 is not a valid STEP number.", 0},
      {"no steps at all", Lines{kEnd}, "0", "1", "1", false,
       "Start STEP Number 0 is not a valid STEP number.\nThrough STEP Number 1 is not a valid STEP number.", 0},
      {"letters in the count", Script(kSteps), "2", "4", "12a", false, kIterations, 0},
      // An empty count would be written as a loop of "0 TIMES".
      {"empty count", Script(kSteps), "2", "4", "", false, kIterations, 0},
      {"blanks round the count", Script(kSteps), "2", "4", " 7 ", false, "", 7},
      {"zero", Script(kSteps), "2", "4", "0", false, "", 0},
      {"until Esc needs no count", Script(kSteps), "2", "4", "", true, "", 0},
      // An existing loop over 4 to 6 starts inside 2 to 5 and ends outside it.
      {"splits a loop", Script(kSteps, {{4, "!LOOP 2 TIMES"}, {-1, "!END_LOOP"}}), "2", "5", "1", false, kOverlap, 0},
      // An existing loop over 3 to 4 lies wholly inside 2 to 5.
      {"holds a loop", Script(kSteps, {{3, "!LOOP 2 TIMES"}, {5, "!END_LOOP"}}), "2", "5", "1", false, "", 1},
      // As many ends as starts, but one loop ends inside and another begins.
      {"ends one loop, starts another",
       Script(kSteps, {{1, "!LOOP 2 TIMES"}, {3, "!END_LOOP"}, {4, "!LOOP 2 TIMES"}, {6, "!END_LOOP"}}), "2", "5", "1",
       false, kOverlap, 0},
      // With numbers out of order the loop would end before it starts.
      {"through before start", Script({0, 3, 1, 2}), "1", "3", "1", false,
       "Through STEP 3 comes before Start STEP 1 in the script.\nRenumber the script file before setting up a loop.",
       0},
      // The number is found, but the framework wants the field to be a number.
      {"step field not a number", Script(kSteps), "3x", "5", "1", false, "Please enter an integer.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScriptedUi ui;
    D dlg;
    dlg.m_astrScript = c.script;
    dlg.m_nScriptLines = static_cast<int>(c.script.size());
    dlg.PrepareModal();
    dlg.UserEditText(D::IDC_START_STEP, c.start);
    dlg.UserEditText(D::IDC_THROUGH_STEP, c.through);
    dlg.UserEditText(D::IDC_ITERATIONS, c.iterations);
    if (c.bUntilEsc) dlg.UserClick(D::IDC_MODE_UNTIL_ESC);
    if (!c.message.empty()) ui.ExpectMessageBox(c.message);
    dlg.UserClick(IDOK);
    ui.VerifyAllShown();
    EXPECT_EQ(c.message.empty(), dlg.IsEnded());
    if (!c.message.empty()) continue;
    EXPECT_EQ(IDOK, dlg.Result());
    EXPECT_EQ(c.nIterations, dlg.m_nIterations);
    EXPECT_EQ(c.bUntilEsc ? 1 : 0, dlg.m_bUntilEsc);
    EXPECT_EQ(std::stoi(c.start), dlg.m_nStartStep);
    EXPECT_EQ(std::stoi(c.through), dlg.m_nThroughStep);
  }
}

TEST(DlgAddSvfLoop, ModeButtonsSwitchTheCountField) {
  CScriptedUi ui;
  D dlg;
  dlg.PrepareModal();
  EXPECT_EQ("0", dlg.GetDlgItemText(D::IDC_START_STEP));
  EXPECT_EQ("0", dlg.GetDlgItemText(D::IDC_THROUGH_STEP));
  EXPECT_EQ("", dlg.GetDlgItemText(D::IDC_ITERATIONS));
  EXPECT_EQ(D::kMaxFieldChars, dlg.Control(D::IDC_ITERATIONS).limitText);
  EXPECT_EQ(1u, dlg.IsDlgButtonChecked(D::IDC_MODE_ITERATIONS));
  EXPECT_TRUE(dlg.Control(D::IDC_ITERATIONS).enabled);
  dlg.UserClick(D::IDC_MODE_UNTIL_ESC);
  EXPECT_EQ(0, dlg.m_bIterationsMode);
  EXPECT_EQ(0u, dlg.IsDlgButtonChecked(D::IDC_MODE_ITERATIONS));
  EXPECT_EQ(1u, dlg.IsDlgButtonChecked(D::IDC_MODE_UNTIL_ESC));
  EXPECT_FALSE(dlg.Control(D::IDC_ITERATIONS).enabled);
  dlg.UserClick(D::IDC_MODE_ITERATIONS);
  EXPECT_EQ(1, dlg.m_bIterationsMode);
  EXPECT_TRUE(dlg.Control(D::IDC_ITERATIONS).enabled);
  EXPECT_EQ(0u, dlg.IsDlgButtonChecked(D::IDC_MODE_UNTIL_ESC));
  // The Help button opens the loop's help page.
  dlg.UserClick(IDHELP);
  EXPECT_EQ("help 0x2010E", ui.Log().back());
}

}  // namespace dlg_add_svf_loop_test
}  // namespace tavrin
