/*
 * Checks that the three dialogs for adding a comment, prompt or query to an SVF file share one
 * rule: their edit is limited to kMaxText, Help logs each dialog's own help entry, and OK refuses
 * text over 80 characters with a message box and leaves the dialog open. Length counts characters,
 * not bytes.
 */
#include "script/DlgSvfText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "script/DlgSvfAddComment.h"
#include "script/DlgSvfAddPrompt.h"
#include "script/DlgSvfAddQuery.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_svf_text_test {

using test::CScriptedUi;

TEST(DlgSvfText, TakesAtMostEightyCharacters) {
  const struct Case {
    // Each case builds its dialog through the shared base type, so one loop body tests all three.
    std::function<std::unique_ptr<CDlgSvfText>()> make;
    int nEdit;
    const char* caption;
    const char* help;
  } cases[] = {
      {[] { return std::make_unique<CDlgSvfAddComment>(); }, CDlgSvfAddComment::IDC_TEXT,
       "Add a User Comment to SVF File", "help 0x20109"},
      {[] { return std::make_unique<CDlgSvfAddPrompt>(); }, CDlgSvfAddPrompt::IDC_TEXT, "Add a User Prompt to SVF File",
       "help 0x20106"},
      {[] { return std::make_unique<CDlgSvfAddQuery>(); }, CDlgSvfAddQuery::IDC_TEXT, "Add a User Query to SVF File",
       "help 0x20107"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    CScriptedUi ui;
    std::unique_ptr<CDlgSvfText> dlg = c.make();
    dlg->PrepareModal();
    EXPECT_EQ(c.caption, dlg->Title());
    EXPECT_EQ(CDlgSvfText::kMaxText, dlg->Control(c.nEdit).limitText);
    dlg->UserClick(IDHELP);
    EXPECT_EQ(c.help, ui.Log().back());
    // The edit stops the user at 80; a longer text that reaches the control
    // some other way is refused by OK.
    dlg->UserEditText(c.nEdit, std::string(81, 'x'));
    EXPECT_EQ(std::string(80, 'x'), dlg->GetDlgItemText(c.nEdit));
    // Setting the text directly skips the edit's limit, so the 81 characters reach OK's check.
    dlg->SetDlgItemText(c.nEdit, std::string(81, 'x'));
    ui.ExpectMessageBox("Enter no more than 80 characters.");
    dlg->UserClick(IDOK);
    ui.VerifyAllShown();
    EXPECT_FALSE(dlg->IsEnded());
    // Characters, not bytes: 80 accented letters are taken whole, the 81st goes.
    std::string strAccents;
    for (int i = 0; i < 81; ++i) strAccents += "\xC3\xA9";
    dlg->UserEditText(c.nEdit, "y" + strAccents);
    // "y" plus 79 two-byte characters makes 80 characters: 158 bytes of the repeated text are
    // kept, not split mid-character.
    EXPECT_EQ("y" + strAccents.substr(0, 158), dlg->GetDlgItemText(c.nEdit));
    dlg->UserEditText(c.nEdit, strAccents);
    EXPECT_EQ(strAccents.substr(0, 160), dlg->GetDlgItemText(c.nEdit));
    dlg->UserClick(IDOK);
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(strAccents.substr(0, 160), dlg->m_strText);
  }
}

}  // namespace dlg_svf_text_test
}  // namespace tavrin
