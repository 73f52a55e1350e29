/*
 * Checks the document's command-state handlers (enabled state, check mark and menu text) and its
 * two help commands, mostly asked through CCommandRouter as the menus ask. SetUp writes minimal
 * tables into a temporary folder and builds the document on it. It then empties the recent-file
 * list and adds one path, so both recent-file entries have known contents. State builds a router
 * around the document alone and passes it with the handler to test::CommandState. Enabled and
 * Checked each read one field of the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "platform/TextFile.h"
#include "support/MinimalWorkFolder.h"
#include "support/PendingCommands.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_command_test {

using test::CScriptedUi;
using test::CTempFolder;
using Update = void (CZelvorDoc::*)(CCmdUI*);

class ZelvorDocCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here ends the test before the document is built.
    ASSERT_TRUE(test::WriteMinimalTables(m_dir.Path()));
    m_doc = std::make_unique<CZelvorDoc>(m_dir.Path());
    // The profile holds whatever files other tests opened.
    while (m_doc->m_pRecentFileList->GetCount() > 0) m_doc->m_pRecentFileList->Remove(0);
    // Exactly one recent file: entry 1 shows it and entry 2 has nothing.
    m_doc->m_pRecentFileList->Add("/boards/a.scn");
  }
  // Asked through the router, as the menus ask; the handler serves only while the
  // command waits for its route.
  CCmdUI State(unsigned id, Update handler) {
    // A fresh router for each query, with the document as its only target.
    CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
    return test::CommandState(router, id, m_doc.get(), handler);
  }
  // Each call builds its own router and CCmdUI, so earlier queries leave nothing behind.
  bool Enabled(unsigned id, Update handler) { return State(id, handler).m_bEnabled; }
  int Checked(unsigned id, Update handler) { return State(id, handler).m_nCheck; }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocCommands, EnableStatesFollowScriptToolsAndPort) {
  // Per row: which states disable the command.
  struct Row {
    const char* name;
    Update handler;
    unsigned id;
    bool offWhilePlaying, offWithRecorder, offWithFlash, offWithSpi, offWithPort;
    // The view runs it: without a view the router disables it, so the
    // document's handler is asked on its own.
    bool viewRuns = false;
  };
  // Only Reset Scan Chain and Validate BSDL set viewRuns, the value after the fifth flag.
  const Row rows[] = {
      {"Add LED", &CZelvorDoc::OnUpdateAddLed, ID_ADD_LED, true, false, false, false, false},
      {"Add Text Box", &CZelvorDoc::OnUpdateAddTextBox, ID_ADD_TEXT_BOX, true, false, false, false, false},
      {"Bulk Net Names", &CZelvorDoc::OnUpdateBulkNetNames, ID_BULK_NET_NAMES, true, false, false, false, false},
      {"Clear Latching", &CZelvorDoc::OnUpdateClearLatchingLeds, ID_CLEAR_LATCHING_LEDS, true, false, false, false,
       false},
      {"Reset Scan Chain", &CZelvorDoc::OnUpdateResetScanChain, ID_RESET_SCAN_CHAIN, true, false, false, false,
       false, true},
      {"Validate BSDL", &CZelvorDoc::OnUpdateValidateBsdl, ID_TOOLS_VALIDATE_BSDL, true, false, false, false,
       false, true},
      {"Package Builder", &CZelvorDoc::OnUpdatePackageBuilder, ID_TOOLS_PACKAGE_BUILDER, true, false, false, false,
       false},
      {"Add Device", &CZelvorDoc::OnUpdateAddDevice, ID_ADD_DEVICE, false, true, false, false, false},
      {"Add Port", &CZelvorDoc::OnUpdateAddPort, ID_ADD_PORT, false, true, false, false, true},
      {"New", &CZelvorDoc::OnUpdateFileNew, ID_FILE_NEW, false, true, true, true, false},
      {"Open", &CZelvorDoc::OnUpdateFileOpen, ID_FILE_OPEN, true, false, true, true, false},
      {"Save", &CZelvorDoc::OnUpdateFileSave, ID_FILE_SAVE, true, false, true, true, false},
      {"Save As", &CZelvorDoc::OnUpdateFileSaveAs, ID_FILE_SAVE_AS, true, false, true, true, false},
      {"Recent file 1", &CZelvorDoc::OnUpdateRecentFileMenu, ID_FILE_MRU_FILE1, true, false, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto enabled = [&] {
      // Routed rows go through Enabled; rows the view runs call the handler directly.
      if (!r.viewRuns) return Enabled(r.id, r.handler);
      CCmdUI ui(r.id);
      (m_doc.get()->*r.handler)(&ui);
      return ui.m_bEnabled;
    };
    // With every state clear, each command is enabled.
    EXPECT_TRUE(enabled());
    // Each state is switched on alone and cleared before the next, so each expectation sees
    // exactly one of them.
    m_doc->m_bScriptPlaying = 1;
    EXPECT_EQ(!r.offWhilePlaying, enabled());
    m_doc->m_bScriptPlaying = 0;
    m_doc->m_bScriptRecorderOpen = 1;
    EXPECT_EQ(!r.offWithRecorder, enabled());
    m_doc->m_bScriptRecorderOpen = 0;
    m_doc->m_bFlashProgOpen = 1;
    EXPECT_EQ(!r.offWithFlash, enabled());
    m_doc->m_bFlashProgOpen = 0;
    m_doc->m_spiSetup.m_bSpiProgOpen = 1;
    EXPECT_EQ(!r.offWithSpi, enabled());
    m_doc->m_spiSetup.m_bSpiProgOpen = 0;
    m_doc->m_bPortDefined = 1;
    EXPECT_EQ(!r.offWithPort, enabled());
    m_doc->m_bPortDefined = 0;
  }
}

TEST_F(ZelvorDocCommands, SelectionPrintAndEmptyRecentEntries) {
  // Nothing is selected, so Delete and Duplicate are both off.
  EXPECT_FALSE(Enabled(ID_EDIT_DELETE, &CZelvorDoc::OnUpdateEditDelete));
  EXPECT_FALSE(Enabled(ID_EDIT_DUPLICATE, &CZelvorDoc::OnUpdateEditDuplicate));
  // m_bCanDelete enables Delete only; Duplicate follows a flag of its own.
  m_doc->m_bCanDelete = 1;
  EXPECT_TRUE(Enabled(ID_EDIT_DELETE, &CZelvorDoc::OnUpdateEditDelete));
  EXPECT_FALSE(Enabled(ID_EDIT_DUPLICATE, &CZelvorDoc::OnUpdateEditDuplicate));
  // On no menu or toolbar, so never routed: their handlers can only be asked alone.
  const std::pair<unsigned, Update> print[] = {{ID_FILE_PRINT, &CZelvorDoc::OnUpdateFilePrint},
                                               {ID_FILE_PRINT_PREVIEW, &CZelvorDoc::OnUpdateFilePrintPreview}};
  // Both print handlers disable their commands.
  for (const auto& [id, handler] : print) {
    CCmdUI ui(id);
    (m_doc.get()->*handler)(&ui);
    EXPECT_FALSE(ui.m_bEnabled) << id;
  }

  // An entry shows "&", its number, a blank and the path.
  EXPECT_EQ("&1 /boards/a.scn", State(ID_FILE_MRU_FILE1, &CZelvorDoc::OnUpdateRecentFileMenu).m_strText);
  EXPECT_FALSE(Enabled(ID_FILE_MRU_FILE2, &CZelvorDoc::OnUpdateRecentFileMenu));  // no second file
}

// Every "&" of a path shows as itself; the shortening to the file name measures
// the path as it is, before its "&" are doubled.
TEST_F(ZelvorDocCommands, RecentFileMenuShowsEachNameAsItIs) {
  struct Row {
    const char* path;
    const char* text;
  };
  const Row rows[] = {
      {"/boards/R&D.scn", "&1 /boards/R&&D.scn"},
      {"/a&b/R&D&E.scn", "&1 /a&&b/R&&D&&E.scn"},
      // 30 characters, 4 of them "&": still shown whole.
      {"/x&y/&&/boards/&board_rev1.scn", "&1 /x&&y/&&&&/boards/&&board_rev1.scn"},
      // 32 characters: shortened to the file name.
      {"/boards&more/R&D/board_rev12.scn", "&1 board_rev12.scn"},
      // 30 and 31 characters, one "&" each, that doubled would make 31 and 32.
      {"/home/user/boards/rev2/R&D.scn", "&1 /home/user/boards/rev2/R&&D.scn"},
      {"/home/user/boards/rev12/R&D.scn", "&1 R&&D.scn"},
      {"/home/user/boards/R&D_&_test&.scn", "&1 R&&D_&&_test&&.scn"},
  };
  // Each Add puts the new path at entry 1, which the row then checks. Paths of 30 characters stay
  // whole, while those of 31 or more show only the file name.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    m_doc->m_pRecentFileList->Add(row.path);
    EXPECT_EQ(row.text, State(ID_FILE_MRU_FILE1, &CZelvorDoc::OnUpdateRecentFileMenu).m_strText);
  }
}

TEST_F(ZelvorDocCommands, CheckMarksFollowTheSettings) {
  // With nothing changed, the scan chain, extest highlighting and 2x zoom entries are checked.
  EXPECT_EQ(1, Checked(ID_VIEW_SCAN_CHAIN, &CZelvorDoc::OnUpdateViewScanChain));
  // Two settings are cleared, so their check marks go.
  m_doc->m_bShowLines = 0;
  m_doc->m_bShowSwitchScanWarning = 0;
  EXPECT_EQ(0, Checked(ID_VIEW_SHOW_LINES, &CZelvorDoc::OnUpdateViewShowLines));
  EXPECT_EQ(0, Checked(ID_OPTIONS_SWITCH_SCAN_WARNING, &CZelvorDoc::OnUpdateShowSwitchScanWarning));
  EXPECT_EQ(1, Checked(ID_OPTIONS_HIGHLIGHT_EXTEST, &CZelvorDoc::OnUpdateHighlightDevicesInExtest));
  EXPECT_EQ(1, Checked(ID_ZOOM_2X, &CZelvorDoc::OnUpdateZoom2x));
  EXPECT_EQ(0, Checked(ID_ZOOM_4X, &CZelvorDoc::OnUpdateZoom4x));
}

TEST_F(ZelvorDocCommands, GridEntriesScaleWithTheZoom) {
  // g1 to g16 are the expected check marks of the 1, 4, 8 and 16 pixel entries.
  const struct {
    int zoom, grid;
    int g1, g4, g8, g16;
  } cases[] = {
      {2, 4, 0, 1, 0, 0}, {2, 8, 0, 0, 1, 0}, {2, 16, 0, 0, 0, 1},  // zoom 2
      {1, 2, 0, 1, 0, 0}, {1, 4, 0, 0, 1, 0}, {1, 8, 0, 0, 0, 1},   // zoom 1
      {4, 8, 0, 1, 0, 0}, {4, 16, 0, 0, 1, 0}, {4, 32, 0, 0, 0, 1}, // zoom 4
      {1, 1, 1, 0, 0, 0},                                           // one pixel at any zoom
      {2, 6, 0, 0, 0, 0},                                           // matches no entry
      {3, 12, 0, 0, 0, 0},                                          // a zoom that has no entries
  };
  // For the 4, 8 and 16 pixel entries, an entry is checked when the grid equals its pixels at zoom
  // 2, half of them at zoom 1 and twice them at zoom 4. So zoom 4 with grid 16 checks the 8-pixel
  // entry.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " grid " << c.grid);
    // Both values are set before the four entries are asked.
    m_doc->m_nZoom = c.zoom;
    m_doc->m_nGridSize = c.grid;
    EXPECT_EQ(c.g1, Checked(ID_VIEW_GRID_1, &CZelvorDoc::OnUpdateGrid1Pixel));
    EXPECT_EQ(c.g4, Checked(ID_VIEW_GRID_4, &CZelvorDoc::OnUpdateGrid4Pixels));
    EXPECT_EQ(c.g8, Checked(ID_VIEW_GRID_8, &CZelvorDoc::OnUpdateGrid8Pixels));
    EXPECT_EQ(c.g16, Checked(ID_VIEW_GRID_16, &CZelvorDoc::OnUpdateGrid16Pixels));
  }
}

TEST_F(ZelvorDocCommands, RouterReachesTheDocumentsHelpCommands) {
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  // Cleared so the log holds only these two help calls.
  m_ui.ClearLog();
  EXPECT_TRUE(router.Execute(ID_FLASH_PROGRAMMER_HELP));
  EXPECT_TRUE(router.Execute(ID_SPI_PROGRAMMER_HELP));
  EXPECT_EQ((std::vector<std::string>{"help 0x200F1", "help 0x200F6"}), m_ui.Log());
  // A router with no targets has nothing to run the help command on and reports false.
  CCommandRouter noDoc(CommandTargets{});
  EXPECT_FALSE(noDoc.Execute(ID_FLASH_PROGRAMMER_HELP));
}

}  // namespace zelvor_doc_command_test
}  // namespace tavrin
