/*
 * Checks the main menu table from MainMenu() against the resource it stands for: the popup order,
 * each command's id, text and popup path, where separators and sub-popups fall, which items start
 * grayed or checked, that no id repeats, and that CCommandRouter either routes an item or disables
 * and refuses it. Collect walks the popup tree depth first and turns it into flat FoundItem
 * records, each pointing at a leaf and carrying the popup texts that lead to it. AllItems builds a
 * fresh list on every call. FindItem builds its list once and then searches it in order.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/MenuResource.h"
#include "app/Resource.h"
#include "document/ZelvorDoc.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace menu_resource_test {

// Every command item of the menu with the popups that lead to it.
struct FoundItem {
  // Points into the item vector given to Collect, so it is valid only while that vector lives.
  const MenuItem* item;
  // The texts of the popups leading to the item, each followed by "/", e.g. "View/Snap to Grid/"
  // two popups deep; empty for an item at the top level.
  std::string path;
};

// Goes depth first in menu order. A popup is descended with its text and "/" added to the path. A
// leaf with id 0 is a separator and is skipped. Every other leaf is recorded. For example, "1
// Pixel" under View then Snap to Grid gets the path "View/Snap to Grid/".
void Collect(const std::vector<MenuItem>& items, const std::string& path, std::vector<FoundItem>& out) {
  for (const MenuItem& item : items) {
    if (!item.popup.empty())
      Collect(item.popup, path + item.text + "/", out);
    else if (item.id != 0)
      out.push_back({&item, path});
  }
}

// Rebuilt on each call, so a loop over it always sees the menu as MainMenu() gives it at that
// moment.
std::vector<FoundItem> AllItems() {
  std::vector<FoundItem> out;
  Collect(MainMenu(), "", out);
  return out;
}

// The list is built on the first call and kept for the rest of the test program. Returns the first
// item carrying the id, or nullptr when no command item has it; popups and separators are never
// found.
const FoundItem* FindItem(unsigned id) {
  static const std::vector<FoundItem> items = AllItems();
  for (const FoundItem& found : items)
    if (found.item->id == id) return &found;
  return nullptr;
}

// Each top-level entry must be a popup: id 0 and at least one item. The eleven texts must come in
// exactly this order.
TEST(MenuResource, HasThePopupsInOrder) {
  std::vector<std::string> popups;
  for (const MenuItem& popup : MainMenu()) {
    EXPECT_EQ(0u, popup.id);
    EXPECT_FALSE(popup.popup.empty()) << popup.text;
    popups.push_back(popup.text);
  }
  const std::vector<std::string> expected{"File", "Edit",    "View",  "Add",  "Bulk", "Scan",
                                          "Reset", "Zoom", "Options", "Tools", "Help"};
  EXPECT_EQ(expected, popups);
}

// Spot checks. Each id must be found as a command item whose text matches exactly, including "&"
// markers and the tab before a shortcut, and which sits under exactly this popup path.
TEST(MenuResource, ItemsCarryTheirIdsTextsAndPopups) {
  struct Case {
    unsigned id;
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {57600, "New\tCtrl+N", "File/"},
      {57601, "&Open...\tCtrl+O", "File/"},
      {57604, "Save &As...", "File/"},
      {32979, "Config Preferences...", "File/"},
      {57616, "Recent File", "File/"},  // the recent files take its place
      {57665, "E&xit", "File/"},
      {57642, "Select All", "Edit/"},
      {33014, "Duplicate", "Edit/"},
      {59392, "Toolbar", "View/"},
      {59393, "Status Bar", "View/"},
      {32776, "Scan &Chain", "View/"},
      {32871, "1 Pixel", "View/Snap to Grid/"},
      {32884, "16 Pixels", "View/Snap to Grid/"},
      {32839, "Show Text Boxes", "View/"},
      {32974, "Refresh View", "View/"},
      {32808, "7Segment LED", "Add/"},
      {33013, "Multi Switch", "Add/"},
      {32826, "7 Seg Thumbwheel", "Add/"},
      {32837, "Text Box", "Add/"},
      {32890, "Auto Toggle", "Bulk/"},
      {32782, "Scan", "Scan/"},
      {32817, "Reset Scan Chain", "Reset/"},
      {32787, "4X", "Zoom/"},
      {33015, "Highlight Devices in Extest Mode", "Options/"},
      {32852, "Show Switch Scan Warning Dialog", "Options/"},
      {32893, "Script Recorder/Player", "Tools/"},
      {32980, "Flash Programmer, Parallel", "Tools/"},
      {33002, "Flash Programmer, SPI", "Tools/"},
      {32996, "Flash Device Builder, Parallel", "Tools/"},
      {32977, "Package Builder", "Tools/"},
      {57667, "Help Topics", "Help/"},
      {57664, "About Omvyre", "Help/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const FoundItem* found = FindItem(c.id);
    // ASSERT ends the whole test at the first missing id, so found is never used while null.
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(c.text, found->item->text);
    EXPECT_EQ(c.path, found->path);
  }
}

TEST(MenuResource, PopupsHoldTheirItemsAndSeparatorsInOrder) {
  // Reduces a popup to one number per entry: the item's id, 0 for a separator, 1 for a nested
  // popup. One vector then fixes the order of items, separators and sub-popups together.
  auto layout = [](const std::vector<MenuItem>& items) {
    std::vector<unsigned> ids;  // 0 for a separator, 1 for a sub-popup
    for (const MenuItem& item : items) ids.push_back(item.popup.empty() ? item.id : 1);
    return ids;
  };
  const std::vector<MenuItem>& menu = MainMenu();
  // The indexes below rely on HasThePopupsInOrder: 0 File, 1 Edit, 2 View, 3 Add, 9 Tools, 10
  // Help.
  ASSERT_EQ(11u, menu.size());
  EXPECT_EQ((std::vector<unsigned>{57600, 57601, 57603, 57604, 0, 32979, 0, 57616, 0, 57665}), layout(menu[0].popup));
  EXPECT_EQ((std::vector<unsigned>{57642, 0, 32811, 33014, 0, 32815}), layout(menu[1].popup));
  EXPECT_EQ((std::vector<unsigned>{59392, 59393, 0, 32776, 32800, 32820, 0, 1, 32813, 32839, 0, 32864, 32974}),
            layout(menu[2].popup));
  // Entry 7 of View is the one shown as 1 above: the only nested popup, checked here item by item.
  EXPECT_EQ((std::vector<unsigned>{32871, 32886, 32885, 32884}), layout(menu[2].popup[7].popup));
  EXPECT_EQ((std::vector<unsigned>{32789, 32773, 0, 32835, 32775, 32833, 32808, 32840, 32849, 0, 32872, 32883, 0,
                                   32821, 32822, 33013, 32850, 32824, 32825, 32826, 0, 32837}),
            layout(menu[3].popup));
  EXPECT_EQ((std::vector<unsigned>{32862, 32863, 0, 32893, 0, 32980, 33002, 32996, 0, 32977}), layout(menu[9].popup));
  EXPECT_EQ((std::vector<unsigned>{57667, 0, 57664}), layout(menu[10].popup));
}

// Checked both ways: an item in a set must have the flag, and every item outside it must have the
// flag clear.
TEST(MenuResource, StartStatesAreThoseOfTheResource) {
  const std::set<unsigned> grayed{57601, 57603, 57604};
  const std::set<unsigned> checked{32776, 32800, 32820, 32885, 32813, 32839, 32787,
                                   32814, 33015, 32843, 32844, 32851, 32852};
  for (const FoundItem& found : AllItems()) {
    SCOPED_TRACE(found.item->text);
    EXPECT_EQ(grayed.count(found.item->id) != 0, found.item->grayed);
    EXPECT_EQ(checked.count(found.item->id) != 0, found.item->checked);
  }
}

TEST(MenuResource, NoCommandAppearsTwice) {
  std::set<unsigned> seen;
  // insert().second is false for an id already seen, so each repeat fails and names its item's
  // text.
  for (const FoundItem& found : AllItems()) EXPECT_TRUE(seen.insert(found.item->id).second) << found.item->text;
  // The toolbar-only commands stay out of the menu.
  for (unsigned id : {32892u, 32798u, 32799u}) EXPECT_EQ(nullptr, FindItem(id)) << id;
}

// A frame host whose CloseFrame does nothing, so a CMainFrame can be built without a window.
class CNullHost : public IFrameHost {
 public:
  void CloseFrame() override {}
};

// A command the program cannot run yet must not look runnable: with every target
// present, an item without a route is disabled and refused.
TEST(MenuResource, EveryItemRoutesOrIsDisabled) {
  test::CScriptedUi ui;
  CNullHost host;
  CMainFrame frame(&host);
  CZelvorDoc doc(TEST_DATA_DIR "/");
  frame.SetDocument(&doc);
  // Frame and document are given as targets; the third target is left null.
  CCommandRouter router(CommandTargets{&frame, &doc, nullptr});
  for (const FoundItem& found : AllItems()) {
    SCOPED_TRACE(found.item->text);
    // Routed items are skipped here; only the ids listed below are checked for being enabled.
    if (CCommandRouter::HasRoute(found.item->id)) continue;
    CCmdUI state(found.item->id);
    router.Update(state);
    // With no route, Update must leave the item disabled and Execute must report that nothing ran.
    EXPECT_FALSE(state.m_bEnabled);
    EXPECT_FALSE(router.Execute(found.item->id));
  }
  // The commands the program runs today keep their routes.
  for (unsigned id : {ID_FILE_NEW, ID_APP_EXIT, ID_ADD_PORT, ID_ADD_DEVICE, ID_EDIT_REFRESH_PARTS,
                      ID_VIEW_CLEAR_MARKED_PINS, ID_TOOLS_PACKAGE_BUILDER, ID_APP_ABOUT, ID_HELP_FINDER,
                      ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
    SCOPED_TRACE(id);
    // Each listed id must still be in the menu, have a route, and come out of Update enabled with
    // the frame and document present.
    ASSERT_NE(nullptr, FindItem(id));
    EXPECT_TRUE(CCommandRouter::HasRoute(id));
    CCmdUI state(id);
    router.Update(state);
    EXPECT_TRUE(state.m_bEnabled);
  }
}

}  // namespace menu_resource_test
}  // namespace tavrin
