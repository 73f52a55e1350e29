/*
 * Tests the main frame's bar creation and the rule that the script recorder and the two flash
 * programmer rebars open one at a time. Also covers the port and device checks before a tool
 * opens, the view toggles, and the file name exchanged with the script bar. CRecordingHost logs
 * every host call as text, so tests compare whole call sequences. The fixture gives the document a
 * port, one device and scanning on, and builds the router with no view. It does not run OnCreate,
 * so tests that need the bars call it themselves.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "app/ToolbarResource.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace main_frame_test {

// Message shown when a tool bar is asked to open while another is open.
const char kOneToolbar[] = "You can only have one toolbar open at a time. Please close current toolbar.";

// Logs creation calls as well as show and hide, so the order of OnCreate's work can be checked.
// CreateReBar and LoadToolBar fail only for the bar id in m_nFailingBar.
class CRecordingHost : public IFrameHost {
 public:
  void CloseFrame() override {}
  void ShowControlBar(int nBar, bool bShow) override {
    m_calls.push_back((bShow ? "show " : "hide ") + std::to_string(nBar));
  }
  bool CreateToolBar(const ToolbarResource& toolbar) override {
    m_calls.push_back("toolbar " + std::to_string(toolbar.resourceId));
    return true;
  }
  bool CreateStatusBar(const std::vector<std::string>& indicators) override {
    std::string call = "status";
    for (const std::string& pane : indicators) call += " [" + pane + "]";
    m_calls.push_back(call);
    return true;
  }
  // Entry form: "rebar", then the bar id, dialog template, dialog control id and toolbar resource
  // id.
  bool CreateReBar(int nBar, CDialogBar& dialogBar, const ToolbarResource& toolbar) override {
    m_calls.push_back("rebar " + std::to_string(nBar) + " " + std::to_string(dialogBar.TemplateId()) + " " +
                      std::to_string(dialogBar.GetDlgCtrlID()) + " " + std::to_string(toolbar.resourceId));
    return nBar != m_nFailingBar;
  }
  bool LoadToolBar(int nBar) override { return nBar != m_nFailingBar; }

  std::vector<std::string> m_calls;
  int m_nFailingBar = 0;
};

// A document with a port and one device, so that the tools may open.
class MainFrameFixture : public ::testing::Test {
 protected:
  // The view target is null, so only frame and document commands are routed.
  MainFrameFixture() : m_frame(&m_host), m_doc(TEST_DATA_DIR "/"), m_router(CommandTargets{&m_frame, &m_doc, nullptr}) {
    m_frame.SetDocument(&m_doc);
    m_doc.m_pMainFrame = &m_frame;
    m_doc.m_bPortDefined = 1;
    m_doc.m_listDevices.push_back(std::make_unique<CScanObj>());
    m_doc.m_bScanning = 1;
  }

  test::CScriptedUi m_ui;
  CRecordingHost m_host;
  CMainFrame m_frame;
  CZelvorDoc m_doc;
  CCommandRouter m_router;
};

using MainFrame = MainFrameFixture;

TEST_F(MainFrame, CreatesItsBarsWithTheToolRebarsHidden) {
  // Order: main toolbar, status bar with an empty first pane and three key indicators, then the
  // three rebars. In each rebar entry the toolbar resource id equals the bar id.
  EXPECT_EQ(0, m_frame.OnCreate());
  const std::vector<std::string> expected{
      "toolbar 128",
      "status [] [CAP] [NUM] [SCRL]",
      "rebar 239 103 32856 239",
      "rebar 241 7129 32781 241",
      "rebar 242 7173 32783 242",
  };
  EXPECT_EQ(expected, m_host.m_calls);
  // The rebars are created but never shown, and no open flag is set.
  EXPECT_EQ(0, m_frame.m_bScriptBarOpen + m_frame.m_bFlashBarOpen + m_frame.m_bSpiBarOpen);
  // Each dialog bar shows its label and its read-only file name.
  struct Case {
    CDialogBar* bar;
    const char* label;
    int edit;
  };
  const Case cases[] = {{&m_frame.m_wndScriptDlgBar, "SVF Filename:", 1790},
                        {&m_frame.m_wndFlashDlgBar, "Data File:", 1991},
                        {&m_frame.m_wndSpiDlgBar, "Data File:", 2289}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    const DialogLayout& layout = c.bar->GetLayout();
    // Exactly two controls, label first and file-name edit second.
    ASSERT_EQ(2u, layout.controls.size());
    EXPECT_EQ(c.label, layout.controls[0].caption);
    EXPECT_EQ(c.edit, layout.controls[1].id);
    EXPECT_EQ(c.edit, c.bar->FileNameControl());
    ASSERT_NE(nullptr, c.bar->FindControl(c.edit));
    // Read-only may come from the flag or from the style bit; either one passes.
    EXPECT_TRUE(c.bar->FindControl(c.edit)->readOnly || (c.bar->FindControl(c.edit)->style & CS_READONLY));
  }
}

TEST_F(MainFrame, RefusesTheWindowWhenABarCannotBeMade) {
  m_host.m_nFailingBar = IDR_FLASH_TOOLBAR;
  // One rebar failing makes OnCreate return -1, and so does a frame built with no host.
  EXPECT_EQ(-1, m_frame.OnCreate());
  CMainFrame orphan(nullptr);
  EXPECT_EQ(-1, orphan.OnCreate());
}

TEST_F(MainFrame, ToolRebarsOpenOneAtATime) {
  // Opening turns scanning off, marks the bar open on frame and document, and shows only that bar.
  m_frame.OnFlashProgrammerParallel();
  EXPECT_EQ(1, m_frame.m_bFlashBarOpen);
  EXPECT_EQ(1, m_doc.m_bFlashProgOpen);
  EXPECT_EQ(0, m_doc.m_bScanning);
  EXPECT_EQ(std::vector<std::string>{"show 241"}, m_host.m_calls);

  // Opening the SPI programmer now is refused and changes nothing.
  m_doc.m_bScanning = 1;
  m_ui.ExpectMessageBox(kOneToolbar);
  m_frame.OnFlashProgrammerSpi();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_frame.m_bSpiBarOpen);
  EXPECT_EQ(0, m_doc.m_spiSetup.m_bSpiProgOpen);
  EXPECT_EQ(1, m_doc.m_bScanning);

  m_frame.OnCloseFlashProgrammer();
  EXPECT_EQ(0, m_frame.m_bFlashBarOpen);
  EXPECT_EQ(0, m_doc.m_bFlashProgOpen);
  m_frame.OnFlashProgrammerSpi();
  EXPECT_EQ(1, m_frame.m_bSpiBarOpen);
  EXPECT_EQ(1, m_doc.m_spiSetup.m_bSpiProgOpen);
  m_ui.ExpectMessageBox(kOneToolbar);
  m_frame.OnFlashProgrammerParallel();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_frame.m_bFlashBarOpen);
  // Neither refused open left an entry in the host log.
  EXPECT_EQ((std::vector<std::string>{"show 241", "hide 241", "show 242"}), m_host.m_calls);
}

TEST_F(MainFrame, OpenScriptRecorderBlocksBothFlashProgrammers) {
  // The frame's flag alone blocks both programmers; no script has to be open.
  m_frame.m_bScriptBarOpen = 1;
  m_ui.ExpectMessageBox(kOneToolbar).ExpectMessageBox(kOneToolbar);
  m_frame.OnFlashProgrammerParallel();
  m_frame.OnFlashProgrammerSpi();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_frame.m_bFlashBarOpen + m_frame.m_bSpiBarOpen);
  EXPECT_TRUE(m_host.m_calls.empty());
  EXPECT_EQ(1, m_doc.m_bScanning);
}

TEST_F(MainFrame, OpeningNeedsAPortAndADevice) {
  // With no port, the port message comes first; with a port but no devices, the device message
  // follows.
  m_doc.m_bPortDefined = 0;
  m_ui.ExpectMessageBox("You must add a port and at least one device before using this tool.");
  m_frame.OnFlashProgrammerParallel();
  m_ui.VerifyAllShown();
  m_doc.m_bPortDefined = 1;
  m_doc.m_listDevices.clear();
  m_ui.ExpectMessageBox("You must define at least one Device before using this tool.");
  m_frame.OnFlashProgrammerSpi();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_frame.m_bFlashBarOpen + m_frame.m_bSpiBarOpen);
  EXPECT_EQ(0, m_doc.m_bFlashProgOpen + m_doc.m_spiSetup.m_bSpiProgOpen);
  // Refused before scanning was touched.
  EXPECT_EQ(1, m_doc.m_bScanning);
}

TEST_F(MainFrame, ToolbarThatFailsToLoadKeepsTheRebarClosed) {
  // Only the SPI toolbar fails, and the error names the SPI programmer.
  m_host.m_nFailingBar = IDR_SPI_TOOLBAR;
  m_ui.ExpectMessageBox("Error loading Flash Programmer SPI Tool Bar");
  m_frame.OnFlashProgrammerSpi();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_frame.m_bSpiBarOpen);
  EXPECT_EQ(0, m_doc.m_spiSetup.m_bSpiProgOpen);
  EXPECT_TRUE(m_host.m_calls.empty());
  // The checks had passed, so scanning is already off.
  EXPECT_EQ(0, m_doc.m_bScanning);
}

TEST_F(MainFrame, ClosingAFlashProgrammerReleasesItsRows) {
  m_frame.OnFlashProgrammerParallel();
  // Rows added while the programmer is open are all freed when it closes.
  m_doc.m_flashSetup.m_listFlashSignals.push_back(std::make_unique<CScanFlashSetupInfo>());
  m_doc.m_flashSetup.m_listFlashStatics.push_back(std::make_unique<CScanFlashSetupInfo>());
  m_frame.OnCloseFlashProgrammer();
  EXPECT_TRUE(m_doc.m_flashSetup.m_listFlashSignals.empty());
  EXPECT_TRUE(m_doc.m_flashSetup.m_listFlashStatics.empty());

  m_frame.OnFlashProgrammerSpi();
  m_doc.m_spiSetup.m_listSpiSignals.push_back(std::make_unique<CScanFlashSetupInfo>());
  m_frame.OnCloseSpiFlashProgrammer();
  EXPECT_TRUE(m_doc.m_spiSetup.m_listSpiSignals.empty());
  EXPECT_EQ(0, m_frame.m_bSpiBarOpen);
  EXPECT_EQ(0, m_doc.m_spiSetup.m_bSpiProgOpen);
  EXPECT_EQ((std::vector<std::string>{"show 241", "hide 241", "show 242", "hide 242"}), m_host.m_calls);
}

TEST_F(MainFrame, ProgrammersOpenFromToolsAndDisableTheirOwnCommand) {
  // With nothing open, all three tool commands start enabled.
  for (unsigned id : {ID_TOOLS_FLASH_PARALLEL, ID_TOOLS_FLASH_SPI, ID_TOOLS_SCRIPT_RECORDER}) {
    SCOPED_TRACE(id);
    CCmdUI state(id);
    m_router.Update(state);
    EXPECT_TRUE(state.m_bEnabled);
  }
  EXPECT_TRUE(m_router.Execute(ID_TOOLS_FLASH_PARALLEL));
  EXPECT_EQ(1, m_frame.m_bFlashBarOpen);
  EXPECT_EQ(1, m_doc.m_bFlashProgOpen);
  // An open programmer disables its own command.
  CCmdUI state(ID_TOOLS_FLASH_PARALLEL);
  m_router.Update(state);
  EXPECT_FALSE(state.m_bEnabled);
}

TEST_F(MainFrame, ReopeningTheParallelProgrammerResetsEveryOption) {
  m_frame.OnFlashProgrammerParallel();
  CFlashSetupRecord& setup = m_doc.m_flashSetup;
  // Every option is moved off its default. After closing and reopening, the defaults below return:
  // width 8, 3 retries, a 20 ms delay, and the auto-extest, use-file-address and Intel auto-unlock
  // flags on.
  setup.m_bFlashSetupChecked = setup.m_bFlashSetupAccepted = 1;
  setup.m_nPromMaxDataWidth = 32;
  setup.m_bAutoExtestRequired = 0;
  setup.m_nWriteRetryCount = 9;
  setup.m_bUseFileAddress = 0;
  setup.m_bIgnoreFileAddress = 1;
  setup.m_nAmdIdcodeDelayMs = 5;
  setup.m_strFlashDeviceFile = "chip.flash";
  setup.m_bIntelAutoUnlockBlocks = 0;
  setup.m_listFlashSignals.push_back(std::make_unique<CScanFlashSetupInfo>());
  m_frame.OnCloseFlashProgrammer();
  m_frame.OnFlashProgrammerParallel();
  EXPECT_EQ(0, setup.m_bFlashSetupChecked + setup.m_bFlashSetupAccepted);
  EXPECT_EQ(8, setup.m_nPromMaxDataWidth);
  EXPECT_EQ(1, setup.m_bAutoExtestRequired);
  EXPECT_EQ(3, setup.m_nWriteRetryCount);
  EXPECT_EQ(1, setup.m_bUseFileAddress);
  EXPECT_EQ(0, setup.m_bIgnoreFileAddress);
  EXPECT_EQ(20u, setup.m_nAmdIdcodeDelayMs);
  EXPECT_EQ("", setup.m_strFlashDeviceFile);
  EXPECT_EQ(1, setup.m_bIntelAutoUnlockBlocks);
  EXPECT_TRUE(setup.m_listFlashSignals.empty());
}

TEST_F(MainFrame, ViewCommandsFlipTheSettingsAndTheBars) {
  // The first toggle turns the setting off and hides the bar; the status bar is then toggled off
  // and on again.
  EXPECT_TRUE(m_router.Execute(ID_VIEW_TOOLBAR));
  EXPECT_EQ(0, m_doc.m_bShowMainToolbar);
  EXPECT_EQ(0, m_frame.IsToolbarShown());
  CCmdUI toolbar(ID_VIEW_TOOLBAR);
  m_router.Update(toolbar);
  EXPECT_EQ(0, toolbar.m_nCheck);

  EXPECT_TRUE(m_router.Execute(ID_VIEW_STATUS_BAR));
  EXPECT_EQ(0, m_doc.m_bShowStatusBar);
  CCmdUI status(ID_VIEW_STATUS_BAR);
  m_router.Update(status);
  EXPECT_EQ(0, status.m_nCheck);
  EXPECT_TRUE(m_router.Execute(ID_VIEW_STATUS_BAR));
  EXPECT_EQ(1, m_doc.m_bShowStatusBar);

  // The Toolbar item's update puts the bar back in step with a changed setting.
  m_doc.m_bShowMainToolbar = 1;
  m_router.Update(toolbar);
  EXPECT_EQ(1, toolbar.m_nCheck);
  EXPECT_EQ(1, m_frame.IsToolbarShown());
  const std::string tb = std::to_string(AFX_IDW_TOOLBAR);
  const std::string sb = std::to_string(AFX_IDW_STATUS_BAR);
  // The last show of the toolbar comes from the update handler, not from a command.
  EXPECT_EQ((std::vector<std::string>{"hide " + tb, "hide " + sb, "show " + sb, "show " + tb}), m_host.m_calls);
}

TEST_F(MainFrame, ScriptFileNameGoesToTheScriptBar) {
  ASSERT_EQ(0, m_frame.OnCreate());
  m_frame.m_strScriptFile = "board.svf";
  // UpdateData(0) copies m_strScriptFile into the bar's edit control, and UpdateData(1) copies the
  // edit back; both return 1 here.
  ASSERT_EQ(1, m_frame.UpdateData(0));
  EXPECT_EQ("board.svf", m_frame.m_wndScriptDlgBar.GetDlgItemText(IDC_SVF_FILENAME));
  m_frame.m_wndScriptDlgBar.SetDlgItemText(IDC_SVF_FILENAME, "other.svf");
  ASSERT_EQ(1, m_frame.UpdateData(1));
  EXPECT_EQ("other.svf", m_frame.m_strScriptFile);
}

}  // namespace main_frame_test
}  // namespace tavrin
