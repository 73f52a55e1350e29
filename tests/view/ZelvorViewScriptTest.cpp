/*
 * Checks the script authoring commands by sending them through a CCommandRouter built over a
 * CZelvorDoc and a CZelvorView, as the toolbar and keys do. The fixture seeds a five-line script
 * whose current line is the end marker. Each dialog a command opens is answered by a CScriptedUi
 * expectation queued before the command runs. The tests then compare the document's lines and
 * current line with the expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "document/ZelvorDoc.h"
#include "script/DlgAddSvfLoop.h"
#include "script/DlgSvfAddComment.h"
#include "script/DlgSvfAddPrompt.h"
#include "script/DlgSvfAddQuery.h"
#include "support/ScriptedUi.h"
#include "view/ViewFixture.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace zelvor_view_script_test {

using Lines = std::vector<std::string>;

constexpr const char* kEnd = "!----STEP *** End of SVF File ***";

// The authoring commands as the toolbar and the keys send them: through the router.
class ZelvorViewScript : public ::testing::Test {
 protected:
  ZelvorViewScript()
      : m_doc(TEST_DATA_DIR "/"), m_view(m_doc, m_host), m_router(CommandTargets{nullptr, &m_doc, &m_view}) {
    const Lines lines{"!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "   SIR 8 TDI (01);", kEnd};
    m_doc.m_astrScript = lines;
    // One mark per line, all zero, so the mark vector is as long as the script.
    m_doc.m_anLineMark.assign(lines.size(), 0);
    m_doc.m_nScriptLines = static_cast<int>(lines.size());
    // Index 4 is kEnd, so each insertion lands just above the end marker.
    m_doc.m_nCurrentLine = 4;
    // Steps 0 and 1 exist, so the next step marker written reads STEP 2.
    m_doc.m_nNextStep = 2;
    m_doc.m_bScriptRecorderOpen = 1;
  }
  // Only the first m_nScriptLines entries count as the script.
  Lines ScriptLines() const {
    return Lines(m_doc.m_astrScript.begin(), m_doc.m_astrScript.begin() + m_doc.m_nScriptLines);
  }
  // Asks the router's update path, not Execute, whether the command is enabled.
  bool Enabled(unsigned id) {
    CCmdUI state(id);
    m_router.Update(state);
    return state.m_bEnabled != 0;
  }
  template <class D>
  void ExpectText(const std::string& strText) {
    // Queued before the command: the dialog gets the text typed into IDC_TEXT, then OK.
    m_ui.ExpectDialog<D>(D::IDD, [strText](D& dlg) {
      dlg.UserEditText(D::IDC_TEXT, strText);
      dlg.UserClick(IDOK);
    });
  }

  // Members are built in this order, so m_host and m_doc exist before m_view and m_router refer to
  // them.
  test::CScriptedUi m_ui;
  test::CTestViewHost m_host;
  CZelvorDoc m_doc;
  CZelvorView m_view;
  CCommandRouter m_router;
};

TEST_F(ZelvorViewScript, AuthoringCommandsWriteAtTheCurrentLine) {
  ExpectText<CDlgSvfAddComment>("loop over both steps");
  EXPECT_TRUE(m_router.Execute(ID_SCRIPT_COMMENT));
  ExpectText<CDlgSvfAddPrompt>("Press reset");
  EXPECT_TRUE(m_router.Execute(ID_SCRIPT_PROMPT));
  ExpectText<CDlgSvfAddQuery>("LED on");
  EXPECT_TRUE(m_router.Execute(ID_SCRIPT_QUERY));
  m_ui.ExpectDialog<CDlgAddSvfLoop>(CDlgAddSvfLoop::IDD, [](CDlgAddSvfLoop& dlg) {
    dlg.UserEditText(CDlgAddSvfLoop::IDC_START_STEP, "0");
    dlg.UserEditText(CDlgAddSvfLoop::IDC_THROUGH_STEP, "1");
    dlg.UserEditText(CDlgAddSvfLoop::IDC_ITERATIONS, "2");
    dlg.UserClick(IDOK);
  });
  EXPECT_TRUE(m_router.Execute(ID_SCRIPT_ADD_LOOP));
  m_ui.VerifyAllShown();
  // The comment goes in at 4 (current 5); the prompt adds STEP 2 and its line (current 7); the
  // query adds STEP 3 and its line (current 9). The loop puts !LOOP above STEP 0 and !END_LOOP
  // just before STEP 2, so the comment falls inside it.
  const Lines expected{
      "!LOOP 2 TIMES", "!----STEP 0:", "   STATE RESET;", "!----STEP 1:", "   SIR 8 TDI (01);",
      "! loop over both steps", "!END_LOOP", "!----STEP 2:", "!USER_PROMPT \"Press reset\";", "!----STEP 3:",
      "!USER_QUERY \"LED on\";", kEnd,
  };
  EXPECT_EQ(expected, ScriptLines());
  // 9 plus the two loop lines leaves kEnd current at 11.
  EXPECT_EQ(11, m_doc.m_nCurrentLine);
}

TEST_F(ZelvorViewScript, AuthoringWaitsForTheRecorderAndForPlay) {
  const Lines before = ScriptLines();
  const unsigned anCommands[] = {ID_SCRIPT_COMMENT, ID_SCRIPT_PROMPT, ID_SCRIPT_QUERY, ID_SCRIPT_ADD_LOOP};
  // While a script plays with delay the buttons are off.
  m_doc.m_bScriptPlaying = 1;
  for (const unsigned id : anCommands) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Enabled(id));
    EXPECT_FALSE(m_router.Execute(id));
  }
  // The keys reach the view with the recorder closed, or during a play to the
  // end; no dialog opens then.
  m_doc.m_bScriptPlaying = 0;
  m_doc.m_bScriptRecorderOpen = 0;
  // Enabled and handled, yet no dialog is queued here, and VerifyAllShown later confirms none
  // opened.
  for (const unsigned id : anCommands) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Enabled(id));
    EXPECT_TRUE(m_router.Execute(id));
  }
  m_doc.m_bScriptRecorderOpen = 1;
  m_view.m_bPlayRunning = 1;
  for (const unsigned id : anCommands) EXPECT_TRUE(m_router.Execute(id));
  m_ui.VerifyAllShown();
  // None of the three phases changed the script.
  EXPECT_EQ(before, ScriptLines());
}

}  // namespace zelvor_view_script_test
}  // namespace tavrin
