/*
 * Checks that the help window shows the page named after a context in hex, names a context that
 * has no page by its number, and falls back to the index for context zero.
 */
#include "HelpWindow.h"

#include <gtest/gtest.h>

#include "QtDialogTestSupport.h"
#include "QtStrings.h"
#include "QtTestEnvironment.h"
#include "QtUi.h"

namespace tavrin {
namespace help_window_test {

// The help folder is found from the folder current when the backend starts.
class HelpWindow : public ::testing::Test {
 protected:
  test::DataFolderGuard m_folder;
};

TEST_F(HelpWindow, ShowsTheContextsPageOrSaysItHasNone) {
  CQtUi ui;
  ui.ShowHelp(0x200E2);
  ASSERT_NE(nullptr, ui.HelpWindow());
  EXPECT_TRUE(ui.HelpWindow()->CurrentPage().endsWith(QStringLiteral("help/0x200E2.html")));
  EXPECT_TRUE(ui.HelpWindow()->CurrentText().contains(QStringLiteral("Show Text Border")));

  // A context with no page clears the page path and writes its number, in the same hex form as the
  // page names, into the text.
  ui.ShowHelp(0x2FFFF);
  EXPECT_TRUE(ui.HelpWindow()->CurrentPage().isEmpty());
  EXPECT_TRUE(ui.HelpWindow()->CurrentText().contains(QStringLiteral("no help page")));
  EXPECT_TRUE(ui.HelpWindow()->CurrentText().contains(QStringLiteral("0x2FFFF")));

  ui.ShowHelp(0);
  EXPECT_TRUE(ui.HelpWindow()->CurrentPage().endsWith(QStringLiteral("help/index.html")));
}

}  // namespace help_window_test
}  // namespace tavrin
