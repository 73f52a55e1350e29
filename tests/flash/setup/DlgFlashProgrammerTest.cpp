/*
 * Tests the flash programmer sheet in two ways: opened through the command router, and driven
 * directly page by page. The fixture creates a main frame, a document with two hand-made devices,
 * a view and a router over those three, then opens the parallel programmer. Each routed test
 * scripts the sheets and dialogs that Execute(ID_FLASH_CREATE_SETUP) will show, runs the command,
 * and checks the document's setup, the view's flash engine and the validity flags. ProgramPageTest
 * hands the document to its own sheet and presses the Program page's controls. It covers the width
 * and address checks, load, save, clear and browse.
 */
#include "flash/setup/DlgFlashProgrammer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgSelectFlashDataFile.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "platform/TextFile.h"
#include "support/HandMadeChain.h"
#include "support/QuietViewHost.h"
#include "support/ScriptedUi.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace dlg_flash_programmer_test {

using Page = CDlgFlashProgProgramP1;

// Frame host whose calls do nothing. LoadToolBar returns true, so toolbar loading during OnCreate
// counts as successful.
class CBarHost : public IFrameHost {
 public:
  void CloseFrame() override {}
  void ShowControlBar(int, bool) override {}
  bool LoadToolBar(int) override { return true; }
};

using test::CQuietViewHost;

// A setup whose bus is complete on U1: A0-A1, D0-D7 and the three strobes.
constexpr const char* kCompleteSetup =
    "<Setup DataFile>\n/images/boot.s19\n"
    "<Setup Prom Base Address>\n0x40\n"
    "<Setup Signal>\n"
    "A0 U1 1\nA1 U1 2\nD0 U1 3\nD1 U1 4\nD2 U1 5\nD3 U1 6\nD4 U1 7\nD5 U1 8\nD6 U1 9\nD7 U1 10\n"
    "CE0 U1 11 0\nOE0 U1 12 0\nWE0 U1 13 0\n";

// A frame with the parallel programmer open, a view and a document whose chain
// is U1 (16 pins) and the BYPASS-only U2.
class DlgFlashProgrammer : public ::testing::Test {
 protected:
  // Members are built in declaration order, so m_ui, m_dir, m_host and m_viewHost exist before the
  // frame and view take their addresses. The router receives a frame, document and view that are
  // already built.
  DlgFlashProgrammer()
      : m_frame(&m_host),
        m_doc(TEST_DATA_DIR "/"),
        m_view(m_doc, m_viewHost),
        m_router(CommandTargets{&m_frame, &m_doc, &m_view}) {
    m_frame.SetDocument(&m_doc);
    m_doc.m_pMainFrame = &m_frame;
    m_doc.m_bPortDefined = 1;
    test::AddHandMadeDevices(m_doc, 2, {2}, 16);
    m_doc.m_strDefaultFlashDir = m_dir.Path();
    // OnCreate must return 0 before the programmer command can run against the frame.
    EXPECT_EQ(0, m_frame.OnCreate());
    m_frame.OnFlashProgrammerParallel();
  }
  // Writes the text into the temporary folder and returns the full path. A failed write is
  // recorded, but the path is still returned.
  std::string WriteSetup(const std::string& strName, const std::string& strText) {
    EXPECT_TRUE(WriteWholeFile(m_dir.Path() + strName, strText));
    return m_dir.Path() + strName;
  }
  // Checks that the active page's template is the Program page's, then returns that page as its
  // own type.
  static Page& ProgramPage(CPropertySheet& sheet) {
    EXPECT_EQ(Page::IDD, sheet.GetActivePage()->TemplateId());
    return *static_cast<Page*>(sheet.GetActivePage());
  }

  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  CBarHost m_host;
  CQuietViewHost m_viewHost;
  CMainFrame m_frame;
  CZelvorDoc m_doc;
  CZelvorView m_view;
  CCommandRouter m_router;
};

// Cancel rolls nothing back. The width chosen and the file loaded stay in the document, and the
// setup path reaches the view. The setup becomes invalid and the engine's turbo and skip flags are
// cleared.
TEST_F(DlgFlashProgrammer, CancelKeepsTheEditsAndClearsTheRunSkips) {
  CFlashEngine& engine = m_view.GetFlashEngine();
  // All four flags start at 1, so a final sum of 0 proves that each one was cleared.
  engine.m_bTurboProgram = engine.m_bSkipErase = engine.m_bSkipProgram = engine.m_bSkipVerify = 1;
  // The setup starts valid, so the 0 seen after Cancel is a change the command made.
  m_doc.m_bFlashSetupValid = 1;
  // The file sets only the max width to 32. Loading resets everything else to its default, which
  // is why the data width ends at 8 even after 16 was picked.
  const std::string strPath = WriteSetup("loaded.fls", "<Setup Prom Max Data Width>\n32\n");
  m_ui.ExpectSheet("Flash Programmer", [&](CPropertySheet& sheet) {
    const std::vector<int> anPages{CDlgFlashProgProgramP1::IDD, CDlgFlashProgSetupSignalP2::IDD,
                                   CDlgFlashProgSetupBankP3::IDD, CDlgFlashProgSetupStaticP4::IDD,
                                   CDlgFlashProgSetupOptionP5::IDD, CDlgFlashProgSetupAlgorithmP6::IDD};
    // Six pages, in the order the list gives.
    ASSERT_EQ(static_cast<int>(anPages.size()), sheet.GetPageCount());
    for (int i = 0; i < sheet.GetPageCount(); ++i)
      EXPECT_EQ(anPages[static_cast<size_t>(i)], sheet.GetPage(i)->TemplateId());
    Page& page = ProgramPage(sheet);
    EXPECT_EQ("Program", page.GetLayout().title);
    EXPECT_EQ(" Setup File: ", page.GetDlgItemText(Page::IDC_SETUP_FILE));
    // The choice reaches the document as soon as it is made: combo index 1 gives 16.
    page.UserSelect(Page::IDC_PROM_DATA_WIDTH, 1);
    EXPECT_EQ(16, m_doc.m_flashSetup.m_nPromDataWidth);
    m_ui.ExpectFileDialog(strPath, [](CFileDialog& dlg) { EXPECT_EQ("Load Flash Program Setup File", dlg.m_strTitle); });
    page.UserClick(Page::IDC_LOAD);
    EXPECT_EQ(" Setup File: " + strPath, page.GetDlgItemText(Page::IDC_SETUP_FILE));
    // Index 2 of the max-width combo shows the 32 that was just loaded.
    EXPECT_EQ(2, page.GetComboBox(Page::IDC_PROM_MAX_WIDTH).GetCurSel());
    sheet.PressCancel();
  });
  // Execute returns true when the router handled the command; the sheet script above runs inside
  // this call.
  ASSERT_TRUE(m_router.Execute(ID_FLASH_CREATE_SETUP));
  m_ui.VerifyAllShown();
  // The load came last: the widths are the file's.
  EXPECT_EQ(8, m_doc.m_flashSetup.m_nPromDataWidth);
  EXPECT_EQ(32, m_doc.m_flashSetup.m_nPromMaxDataWidth);
  EXPECT_EQ(strPath, m_view.m_strFlashSetupFile);
  EXPECT_EQ(0, m_doc.m_bFlashSetupValid);
  EXPECT_EQ(0, engine.m_bTurboProgram + engine.m_bSkipErase + engine.m_bSkipProgram + engine.m_bSkipVerify);
}

// With no data file, the first OK fails the check and the data-file dialog sends the user back.
// The second sheet loads a complete setup and passes OK, leaving the setup valid, checked and
// accepted and loading the engine from it.
TEST_F(DlgFlashProgrammer, FailedCheckReopensTheSheetUntilTheSetupPasses) {
  const std::string strPath = WriteSetup("complete.fls", kCompleteSetup);
  // No data file: the check asks for one, which sends the user back.
  m_ui.ExpectSheet("Flash Programmer", [](CPropertySheet& sheet) { EXPECT_TRUE(sheet.PressOK()); });
  m_ui.ExpectDialog<CDlgSelectFlashDataFile>(CDlgSelectFlashDataFile::IDD, [](CDlgSelectFlashDataFile& dlg) {
    dlg.UserClick(CDlgSelectFlashDataFile::IDC_SELECT_DATA_FILE);
  });
  m_ui.ExpectSheet("Flash Programmer", [&](CPropertySheet& sheet) {
    Page& page = ProgramPage(sheet);
    m_ui.ExpectFileDialog(strPath);
    page.UserClick(Page::IDC_LOAD);
    // The base address is shown as hex without a prefix: 0x40 in the file appears as "40".
    EXPECT_EQ("/images/boot.s19", page.GetDlgItemText(Page::IDC_DATA_FILE));
    EXPECT_EQ("40", page.GetDlgItemText(Page::IDC_BASE_ADDRESS));
    EXPECT_TRUE(sheet.PressOK());
  });
  ASSERT_TRUE(m_router.Execute(ID_FLASH_CREATE_SETUP));
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_doc.m_bFlashSetupValid);
  EXPECT_EQ(1, m_doc.m_flashSetup.m_bFlashSetupChecked);
  EXPECT_EQ(1, m_doc.m_flashSetup.m_bFlashSetupAccepted);
  EXPECT_EQ(0x40u, m_view.GetFlashEngine().m_nPromBaseAddress);
  // The pin tables were built from the loaded rows.
  EXPECT_EQ(8, m_view.GetFlashEngine().m_nFlashDataPinCount);

  // The flash bar now names the data file.
  CCmdUI state(ID_FLASH_CREATE_SETUP);
  // Update asks the router for the command's state; after a passed setup the command stays
  // enabled.
  m_router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
  // The bar shows only the file's name, without its folder.
  EXPECT_EQ("boot.s19", m_frame.m_wndFlashDlgBar.GetDlgItemText(IDC_FLASH_DATA_FILE));
}

// The data file is set but no signal rows exist. The dialog after the first OK is answered with
// control 1998, which reopens the sheet. Cancelling that second sheet leaves the setup invalid
// with accepted at 1.
TEST_F(DlgFlashProgrammer, MissingSignalsWithAddMoreReopensTheSheet) {
  m_doc.m_flashSetup.m_strFlashDataFile = "/images/boot.s19";
  m_ui.ExpectSheet("Flash Programmer", [](CPropertySheet& sheet) { EXPECT_TRUE(sheet.PressOK()); });
  m_ui.ExpectDialog(7130, [](CDialog& dlg) { dlg.UserClick(1998); });
  m_ui.ExpectSheet("Flash Programmer", [](CPropertySheet& sheet) { sheet.PressCancel(); });
  ASSERT_TRUE(m_router.Execute(ID_FLASH_CREATE_SETUP));
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_doc.m_bFlashSetupValid);
  EXPECT_EQ(1, m_doc.m_flashSetup.m_bFlashSetupAccepted);
}

// The same dialog answered with IDOK closes the command. Since the setup does not use the file
// address, none of the four engine address settings is touched.
TEST_F(DlgFlashProgrammer, OkWithoutAnAddressModeKeepsThePreviousAddressSettings) {
  CFlashEngine& engine = m_view.GetFlashEngine();
  engine.m_nFileAddressOffset = 0x100;
  engine.m_bFileAddressOffsetAdd = 0;
  engine.m_nFileOverrideAddress = 0x77;
  engine.m_bIgnoreFileAddress = 1;
  m_doc.m_flashSetup.m_bUseFileAddress = 0;
  m_doc.m_flashSetup.m_strFlashDataFile = "/images/boot.s19";
  m_ui.ExpectSheet("Flash Programmer", [](CPropertySheet& sheet) { EXPECT_TRUE(sheet.PressOK()); });
  m_ui.ExpectDialog(7130, [](CDialog& dlg) { dlg.UserClick(IDOK); });
  ASSERT_TRUE(m_router.Execute(ID_FLASH_CREATE_SETUP));
  m_ui.VerifyAllShown();
  EXPECT_EQ(0x100, engine.m_nFileAddressOffset);
  EXPECT_EQ(0, engine.m_bFileAddressOffsetAdd);
  EXPECT_EQ(0x77u, engine.m_nFileOverrideAddress);
  EXPECT_EQ(1, engine.m_bIgnoreFileAddress);
  // Closed with OK: valid, but the run commands stay off.
  EXPECT_EQ(1, m_doc.m_bFlashSetupValid);
  EXPECT_EQ(0, m_doc.m_flashSetup.m_bFlashSetupChecked);
}

// The sheet driven directly, page by page, as the backend would.
class ProgramPageTest : public DlgFlashProgrammer {
 protected:
  // The base fixture has already opened the parallel programmer; this second sheet is handed the
  // same document and begun here.
  ProgramPageTest() {
    m_sheet.HandToPages(m_doc, m_strSetupFile);
    m_sheet.Begin();
  }
  // Cancels a sheet that a test left open, so every test ends with its sheet closed.
  ~ProgramPageTest() override {
    if (!m_sheet.IsEnded()) m_sheet.PressCancel();
  }
  Page& P() { return m_sheet.m_pageProgram; }

  // Declared before m_sheet, so it is built before the sheet and destroyed after it.
  std::string m_strSetupFile;
  CDlgFlashProgrammer m_sheet;
};

// The data width is 16 while the bus is still 8, so OK fails with the bus message, yet Save still
// writes the file. Then the bus becomes 32 against a max of 8, and later the data becomes 32
// against a max of 16; both fail on max width. Only a max of 32 passes.
TEST_F(ProgramPageTest, WidthsThatDoNotFitKeepThePageButCanBeSaved) {
  P().UserSelect(Page::IDC_PROM_DATA_WIDTH, 1);
  m_ui.ExpectMessageBox("The Prom Data Bus Width must be >= Prom Data Width.");
  EXPECT_FALSE(m_sheet.PressOK());

  const std::string strPath = m_dir.Path() + "narrow.fls";
  m_ui.ExpectFileDialog(strPath, [](CFileDialog& dlg) { EXPECT_EQ("Save Flash Program Setup File", dlg.m_strTitle); });
  P().UserClick(Page::IDC_SAVE);
  std::string strText;
  ASSERT_TRUE(ReadWholeFile(strPath, strText, 16u << 20));
  // The saved file ends each line with CR LF.
  EXPECT_NE(std::string::npos, strText.find("<Setup Prom Data Width>\r\n16\r\n"));
  EXPECT_EQ(" Setup File: " + strPath, P().GetDlgItemText(Page::IDC_SETUP_FILE));

  P().UserSelect(Page::IDC_DATA_BUS_WIDTH, 2);
  m_ui.ExpectMessageBox("The Prom Max Data Width must be >= Prom Data Width.");
  EXPECT_FALSE(m_sheet.PressOK());
  P().UserSelect(Page::IDC_PROM_DATA_WIDTH, 2);
  P().UserSelect(Page::IDC_PROM_MAX_WIDTH, 1);
  m_ui.ExpectMessageBox("The Prom Max Data Width must be >= Prom Data Width.");
  EXPECT_FALSE(m_sheet.PressOK());
  P().UserSelect(Page::IDC_PROM_MAX_WIDTH, 2);
  EXPECT_TRUE(m_sheet.PressOK());
  m_ui.VerifyAllShown();
}

// A valid box value makes OnKillActive return 1 and stores it; an empty box counts as 0. An
// invalid value returns 0, shows the message and keeps the stored value.
TEST_F(ProgramPageTest, BaseAddressBoxIsCheckedOnLeavingAndOnSave) {
  struct {
    const char* pszText;
    bool bValid;
    std::uint32_t nStored;
  } const cases[] = {
      {"0x1f", true, 0x1F},
      {"", true, 0},
      {"1 2", false, 0x1F},        // a blank between digits
      {"123456789", false, 0x1F},  // nine digits
  };
  m_doc.m_flashSetup.m_nPromBaseAddress = 0x1F;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    // Reset on each pass, so a rejected case can be recognised by the unchanged 0x1F.
    m_doc.m_flashSetup.m_nPromBaseAddress = 0x1F;
    P().UserEditText(Page::IDC_BASE_ADDRESS, c.pszText);
    if (!c.bValid) m_ui.ExpectMessageBox("All Addresses must be a\nHex number from 0x0 to 0xFFFFFFFF");
    EXPECT_EQ(c.bValid ? 1 : 0, P().OnKillActive());
    EXPECT_EQ(c.nStored, m_doc.m_flashSetup.m_nPromBaseAddress);
    m_ui.VerifyAllShown();
  }
  // Save stops before its file dialog.
  P().UserEditText(Page::IDC_BASE_ADDRESS, "G");
  m_ui.ExpectMessageBox("All Addresses must be a\nHex number from 0x0 to 0xFFFFFFFF");
  // No file dialog is scripted, so VerifyAllShown passes only if Save stopped at the message.
  P().UserClick(Page::IDC_SAVE);
  m_ui.VerifyAllShown();
  P().UserEditText(Page::IDC_BASE_ADDRESS, "0x1f");
  EXPECT_EQ(1, P().OnKillActive());
  // Redisplaying shows the stored value in lower-case hex without a prefix: 0x1f becomes "1f".
  P().ShowProgramPage();
  EXPECT_EQ("1f", P().GetDlgItemText(Page::IDC_BASE_ADDRESS));
}

// Both bad lines appear in one error dialog: the width that fell back to 8 and the row naming U9.
TEST_F(ProgramPageTest, LoadShowsTheBadLinesInTheFlashErrorList) {
  const std::string strPath = WriteSetup("bad.fls", "<Setup Prom Data Width>\n12\n<Setup Signal>\nA0 U9 1\n");
  m_ui.ExpectFileDialog(strPath);
  m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& dlg) {
    EXPECT_EQ("FLASH", dlg.m_strFileKind);
    EXPECT_EQ(strPath, dlg.m_strFileName);
    EXPECT_EQ(2, dlg.m_nErrors);
    EXPECT_EQ((std::vector<std::string>{"<Prom Data Width> <invalid bus width, set to default of 8> 12",
                                        "<signal> <invalid DUT> U9"}),
              dlg.m_astrErrors);
    dlg.UserClick(IDOK);
  });
  P().UserClick(Page::IDC_LOAD);
  m_ui.VerifyAllShown();
  // A cancelled dialog forgets the setup file and loads nothing.
  m_doc.m_flashSetup.m_nPromDataWidth = 16;
  // An empty answer acts as a cancelled file dialog.
  m_ui.ExpectFileDialog("");
  P().UserClick(Page::IDC_LOAD);
  EXPECT_EQ("", m_strSetupFile);
  EXPECT_EQ(16, m_doc.m_flashSetup.m_nPromDataWidth);
}

// Clear This Page resets the data file, both widths and the base address, but keeps the max width
// and the turbo flag. Clear All Pages also clears turbo and every row table. Both keep the max
// width at 32 and auto-bypass at 1.
TEST_F(ProgramPageTest, ClearButtonsKeepTheMaximumWidth) {
  CFlashSetupRecord& s = m_doc.m_flashSetup;
  s.m_strFlashDataFile = "/images/boot.s19";
  s.m_nPromDataWidth = s.m_nPromDataBusWidth = 16;
  s.m_nPromMaxDataWidth = 32;
  s.m_nPromBaseAddress = 0x40;
  s.m_bAutoBypassUnused = 1;
  s.m_bTurboProgram = 1;
  P().UserClick(Page::IDC_CLEAR_THIS_PAGE);
  EXPECT_EQ("", s.m_strFlashDataFile);
  EXPECT_EQ(8, s.m_nPromDataWidth);
  EXPECT_EQ(8, s.m_nPromDataBusWidth);
  EXPECT_EQ(0u, s.m_nPromBaseAddress);
  EXPECT_EQ(32, s.m_nPromMaxDataWidth);
  EXPECT_EQ(1, s.m_bTurboProgram);
  EXPECT_EQ(2, P().GetComboBox(Page::IDC_PROM_MAX_WIDTH).GetCurSel());

  // One row in each table, so empty lists afterwards show that each table was cleared.
  for (auto* pRows : {&s.m_listFlashSignals, &s.m_listFlashBanks, &s.m_listFlashStatics})
    pRows->push_back(std::make_unique<CScanFlashSetupInfo>());
  P().UserClick(Page::IDC_CLEAR_ALL_PAGES);
  EXPECT_EQ(0, s.m_bTurboProgram);
  EXPECT_EQ(32, s.m_nPromMaxDataWidth);
  EXPECT_EQ(1, s.m_bAutoBypassUnused);
  EXPECT_EQ(1u, P().IsDlgButtonChecked(Page::IDC_AUTO_BYPASS));
  EXPECT_TRUE(s.m_listFlashSignals.empty() && s.m_listFlashBanks.empty() && s.m_listFlashStatics.empty());

  // Clicking the box toggles both the setup flag and the check mark.
  P().UserClick(Page::IDC_AUTO_BYPASS);
  EXPECT_EQ(0, s.m_bAutoBypassUnused);
  EXPECT_EQ(0u, P().IsDlgButtonChecked(Page::IDC_AUTO_BYPASS));
}

// Browse stores the chosen file and makes that file's folder the new default folder; a cancelled
// browse empties the data file.
TEST_F(ProgramPageTest, BrowseSetsTheDataFileAndCancelEmptiesIt) {
  m_ui.ExpectFileDialog("/images/app.hex", [&](CFileDialog& dlg) {
    EXPECT_EQ("Open Flash Program Data File", dlg.m_strTitle);
    EXPECT_EQ(m_dir.Path(), dlg.m_strInitialDir);
  });
  P().UserClick(Page::IDC_BROWSE);
  EXPECT_EQ("/images/app.hex", m_doc.m_flashSetup.m_strFlashDataFile);
  EXPECT_EQ("/images", m_doc.m_strDefaultFlashDir);
  EXPECT_EQ("/images/app.hex", P().GetDlgItemText(Page::IDC_DATA_FILE));
  m_ui.ExpectFileDialog("");
  P().UserClick(Page::IDC_BROWSE);
  EXPECT_EQ("", m_doc.m_flashSetup.m_strFlashDataFile);
}

TEST_F(ProgramPageTest, PagesSeeOnlyDevicesARowCanUse) {
  m_doc.m_listDevices.front()->m_bBypassDevice = 1;
  // A new sheet is handed the document after the flag change, so its load resolves rows without U1
  // as a DUT.
  CDlgFlashProgrammer sheet;
  std::string strFile;
  sheet.HandToPages(m_doc, strFile);
  // Every device BYPASS-only: nothing to resolve a row against.
  const std::string strPath = WriteSetup("one.fls", "<Setup Signal>\nA0 U1 1\n");
  sheet.Begin();
  m_ui.ExpectFileDialog(strPath);
  m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [](CDlgSyntaxErrors& dlg) {
    EXPECT_EQ((std::vector<std::string>{"<signal> <invalid DUT> U1"}), dlg.m_astrErrors);
    dlg.UserClick(IDOK);
  });
  sheet.m_pageProgram.UserClick(Page::IDC_LOAD);
  // Only this sheet is cancelled here; the fixture's own sheet is cancelled in the destructor.
  sheet.PressCancel();
  m_ui.VerifyAllShown();
}

}  // namespace dlg_flash_programmer_test
}  // namespace tavrin
