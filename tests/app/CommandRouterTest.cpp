/*
 * Drives the command router with a recording frame host and a scripted user interface. One test
 * checks that Exit goes through the document's save question before the frame closes. Another
 * checks that an id with no handler or target is disabled. A third checks that every command
 * reachable from a menu, toolbar or key is either routed or on the pending list, and that the list
 * stays current. The last follows Select All, Duplicate and Delete through the selection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "app/AcceleratorResource.h"
#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/MenuResource.h"
#include "app/Resource.h"
#include "app/ToolbarResource.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanLED.h"
#include "objects/ScanTextBox.h"
#include "support/PendingCommands.h"
#include "support/ScriptedFrame.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace command_router_test {

using CRecordingHost = test::CScriptedFrame;

// Execute returns true both times because the command is routed; only the host's close count shows
// whether the frame really closed. Cancel leaves it at 0 and No takes it to 1.
TEST(CommandRouter, ExitAsksTheDocumentBeforeTheFrameCloses) {
  test::CScriptedUi ui;
  CRecordingHost host;
  CMainFrame frame(&host);
  CZelvorDoc doc(TEST_DATA_DIR "/");
  doc.m_pMainFrame = &frame;
  CCommandRouter router(CommandTargets{&frame, &doc, nullptr});
  CCmdUI state(ID_APP_EXIT);
  router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
  doc.m_bDirty = 1;
  ui.ExpectMessageBox("Do you want to save current file?", IDCANCEL);
  EXPECT_TRUE(router.Execute(ID_APP_EXIT));
  EXPECT_EQ(0, host.m_nCloses);
  ui.ExpectMessageBox("Do you want to save current file?", IDNO);
  EXPECT_TRUE(router.Execute(ID_APP_EXIT));
  EXPECT_EQ(1, host.m_nCloses);
}

// With only a frame as target, Exit is refused and the host records no close.
TEST(CommandRouter, CommandWithoutHandlerOrTargetIsDisabled) {
  CRecordingHost host;
  CMainFrame frame(&host);
  CCommandRouter withFrame(CommandTargets{&frame, nullptr, nullptr});
  CCmdUI unknown(1);
  withFrame.Update(unknown);
  EXPECT_FALSE(unknown.m_bEnabled);
  EXPECT_FALSE(withFrame.Execute(1));
  // Exit belongs to the document, which asks its questions first.
  EXPECT_FALSE(withFrame.Execute(ID_APP_EXIT));
  EXPECT_EQ(0, host.m_nCloses);
}

// Popups are walked recursively, and an item holding a popup adds no id of its own. Items with id
// 0 are left out.
void CollectMenuIds(const std::vector<MenuItem>& items, std::set<unsigned>& ids) {
  for (const MenuItem& item : items) {
    if (!item.popup.empty())
      CollectMenuIds(item.popup, ids);
    else if (item.id != 0)
      ids.insert(item.id);
  }
}

// Every command a user can send: menu items, toolbar buttons and accelerators.
std::set<unsigned> ReachableCommands() {
  std::set<unsigned> ids;
  CollectMenuIds(MainMenu(), ids);
  for (const ToolbarResource& toolbar : AllToolbars())
    for (const ToolbarButton& button : toolbar.buttons)
      if (button.id != 0) ids.insert(button.id);
  for (const Accelerator& accel : MainAccelerators()) ids.insert(accel.id);
  return ids;
}

// The check runs both ways. Every reachable unrouted id must be pending, and every pending id must
// be reachable and still unrouted, so the pending list cannot go stale.
TEST(CommandRouter, UnroutedCommandsAreThoseStillToBuild) {
  const std::set<unsigned> reachable = ReachableCommands();
  std::set<unsigned> unrouted;
  for (unsigned id : reachable)
    if (!CCommandRouter::HasRoute(id)) unrouted.insert(id);
  // Reported one by one, so that a failure names the command to route or to strike.
  for (unsigned id : unrouted)
    EXPECT_TRUE(test::IsPendingCommand(id)) << "command " << id << " has no route and is not listed as pending";
  for (unsigned id : test::PendingCommands()) {
    EXPECT_TRUE(reachable.count(id)) << "pending command " << id << " is on no menu, toolbar or key";
    EXPECT_FALSE(CCommandRouter::HasRoute(id)) << "command " << id << " is routed now: strike it from the pending list";
  }
}

// Select All is enabled even on an empty document, while Delete and Duplicate wait for a
// selection.
TEST(CommandRouter, EditCommandsFollowTheSelection) {
  test::CScriptedUi ui;
  CZelvorDoc doc(TEST_DATA_DIR "/");
  CCommandRouter router(CommandTargets{nullptr, &doc, nullptr});
  const auto enabled = [&router](unsigned id) {
    CCmdUI state(id);
    router.Update(state);
    return state.m_bEnabled;
  };
  EXPECT_TRUE(enabled(ID_EDIT_SELECT_ALL));
  EXPECT_FALSE(enabled(ID_EDIT_DELETE));
  EXPECT_FALSE(enabled(ID_EDIT_DUPLICATE));

  doc.m_listLeds.push_back(std::make_unique<CScanLED>());
  doc.m_listTextBoxes.push_back(std::make_unique<CScanTextBox>());
  // Selecting all, then duplicating one LED and one text box, doubles each list to 2.
  EXPECT_TRUE(router.Execute(ID_EDIT_SELECT_ALL));
  EXPECT_TRUE(enabled(ID_EDIT_DELETE));
  EXPECT_TRUE(enabled(ID_EDIT_DUPLICATE));
  EXPECT_TRUE(router.Execute(ID_EDIT_DUPLICATE));
  ASSERT_EQ(2u, doc.m_listLeds.size());
  ASSERT_EQ(2u, doc.m_listTextBoxes.size());
  // The first LED is taken as the source, which the later check after Delete confirms.
  const CScanLED* source = doc.m_listLeds.front().get();

  // The copies hold the selection, so Delete takes them and leaves the sources.
  EXPECT_TRUE(router.Execute(ID_EDIT_DELETE));
  ASSERT_EQ(1u, doc.m_listLeds.size());
  EXPECT_EQ(source, doc.m_listLeds.front().get());
  EXPECT_EQ(1u, doc.m_listTextBoxes.size());
  EXPECT_FALSE(enabled(ID_EDIT_DELETE));
  EXPECT_FALSE(enabled(ID_EDIT_DUPLICATE));
  // With nothing selected, Execute reports the disabled command as not done.
  EXPECT_FALSE(router.Execute(ID_EDIT_DELETE));
}

}  // namespace command_router_test
}  // namespace tavrin
