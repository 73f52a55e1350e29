/*
 * Checks the toolbar tables from ToolbarResource. For each resource number it checks the button
 * ids in order, with 0 for a separator, the button size, and the tool tips of chosen buttons.
 * FindToolbar looks a table up by its resource number and AllToolbars lists every table. Ids
 * flattens a toolbar so that one comparison covers both order and separators.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ToolbarResource.h"

namespace tavrin {
namespace toolbar_resource_test {

// The ids of a toolbar in button order, 0 for a separator.
std::vector<unsigned> Ids(const ToolbarResource& toolbar) {
  std::vector<unsigned> ids;
  for (const ToolbarButton& button : toolbar.buttons) ids.push_back(button.id);
  return ids;
}

TEST(ToolbarResource, ButtonsStandInTheirOrderWithSeparators) {
  struct Case {
    int resource;
    int width;
    std::vector<unsigned> ids;
  };
  // Two toolbars use 16-pixel buttons and two use 42-pixel buttons; all four are 15 pixels high.
  const Case cases[] = {
      {128, 16, {57600, 57601, 57603, 0, 32789, 32773, 0, 32835, 32775, 32833, 32849, 32808, 32840, 32872, 32821,
                 32822, 33013, 32850, 32824, 32825, 32826, 32837, 0, 32782, 32817, 32892, 0, 32815, 32798, 32799}},
      {239, 16, {32919, 32918, 32917, 32920, 0, 32916, 32915, 32914, 32913, 32922, 32968, 32921, 0,
                 32911, 32923, 32924, 32912, 32943, 0, 32910, 32909}},
      {241, 42, {32985, 32995, 32991, 32993, 32986, 32987, 32992, 32989, 32990}},
      {242, 42, {33003, 33005, 33006, 33007, 33008, 33012, 33009, 33010, 33011}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    const ToolbarResource* toolbar = FindToolbar(c.resource);
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ(c.ids, Ids(*toolbar));
    EXPECT_EQ(c.width, toolbar->buttonWidth);
    EXPECT_EQ(15, toolbar->buttonHeight);
  }
  // Exactly four tables exist, and 240, a number between two of them, finds none.
  EXPECT_EQ(4u, AllToolbars().size());
  EXPECT_EQ(nullptr, FindToolbar(240));
}

TEST(ToolbarResource, ButtonsCarryTheirToolTips) {
  struct Case {
    int resource;
    unsigned id;
    const char* tip;
  };
  const Case cases[] = {
      {128, 57600, "New"},
      {128, 32849, "Add Bar Graph LED"},
      {128, 32826, "Add 7Seg Thumbwheel"},
      {128, 32892, "Clear All Latching LEDs"},
      {128, 32799, "Zoom Smaller"},
      {239, 32916, "Scan (S or s)"},
      {239, 32923, "Play SVF file to end with delay (F6)"},
      {239, 32909, "Close"},
      {241, 32986, "Program PROM"},
      {241, 32990, "Close Flash Programmer"},
      {242, 33012, "SPI Flash Utilities"},
      {242, 33011, "Close Flash Programmer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ToolbarResource* toolbar = FindToolbar(c.resource);
    ASSERT_NE(nullptr, toolbar);
    const ToolbarButton* found = nullptr;
    // The last button carrying the id wins; the loop does not stop at the first match.
    for (const ToolbarButton& button : toolbar->buttons)
      if (button.id == c.id) found = &button;
    ASSERT_NE(nullptr, found);
    // Compared as whole strings, so a shortcut in brackets such as "(F6)" is part of the tip.
    EXPECT_EQ(c.tip, found->tip);
  }
  // Separators carry no tip, buttons always one.
  for (const ToolbarResource& toolbar : AllToolbars())
    for (const ToolbarButton& button : toolbar.buttons) EXPECT_EQ(button.id == 0, button.tip.empty()) << button.id;
}

}  // namespace toolbar_resource_test
}  // namespace tavrin
