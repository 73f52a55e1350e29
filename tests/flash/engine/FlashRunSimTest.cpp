// A whole run from the view's command on the simulated AMD flash board: the
// reset, the chain prepared around the bus controller, the options block, the
// identification step and the chain given back, shown in the status window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/ScanObj.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/FlashEngine.h"
#include "platform/CmdUI.h"
#include "port/PodUsbPort.h"

namespace tavrin {
namespace flash_run_sim_test {

using Dlg = CDlgProgrammingStatus;
const std::string& kDataDir = test::kFlashDataDir;

class FlashRunSim : public test::FlashBoardFixture {
 protected:
  CClockSource* TestClock() override { return nullptr; }
  void SetUp() override {
    FlashBoardFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(AddController(CScanObj::kModeSamplePreload));
    // Overwrite flag 1 replaces any value already in the environment; the variable is set before
    // the port below is built.
    setenv("BROLVANE_BOARD", (kDataDir + "boards/flash_amd_x16.board").c_str(), 1);
    auto pPort = std::make_unique<CPodUsbPort>(m_pDoc->m_nZoom, kDataDir, 0x4D59A011, 1, 1, kCableUsbPod);
    // The port must report no failure before the document takes ownership of it.
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;
    // This title is the name the options block prints as the scan filename.
    m_pDoc->SetTitle("flashdemo.scn");
  }
  // The setup as the sheet's OK leaves it: rows, record, run settings, check.
  void AcceptSetup() {
    CFlashSetupRecord& record = m_pDoc->m_flashSetup;
    ASSERT_TRUE(test::AddFlashBusRows(record.m_listFlashSignals, Controller(), 1, 16));
    // All three widths are 16, which the options block reports as the data bus width.
    record.m_nPromDataBusWidth = record.m_nPromDataWidth = record.m_nPromMaxDataWidth = 16;
    record.m_strFlashDataFile = "image.s19";
    record.m_bVerboseInfo = 0;
    record.m_bFlashSetupAccepted = 1;
    CFlashEngine& engine = m_pView->GetFlashEngine();
    engine.AttachSetupRows();
    engine.TakeRunSettings(record);
    m_pView->BuildFlashPinTables();
    // CheckFlashSetup must return 1 here, or the Run command would not become enabled.
    ASSERT_EQ(m_pView->CheckFlashSetup(1), 1);
  }
  // Asks the view's update handler, as the menu would, whether a run may start now; the command is
  // disabled until a setup is accepted and while a run is live.
  bool RunEnabled() {
    CCmdUI ui(0);
    m_pView->OnUpdateFlashRun(&ui);
    return ui.m_bEnabled;
  }
};

TEST_F(FlashRunSim, PromInfoPreparesLogsAndRestoresTheChainOnTheBoard) {
  EXPECT_FALSE(RunEnabled());
  AcceptSetup();
  EXPECT_TRUE(RunEnabled());
  // Copied now so that it can be compared with the drive pattern after the chain is given back.
  const std::vector<int> anDriveBefore = Controller().m_pnDriveCells;
  // Marked as scanning so the test can check that the run clears it.
  m_pDoc->m_bScanning = 1;

  std::vector<std::string> astr;
  bool bEnabledDuringRun = true;
  m_ui.ExpectDialog<Dlg>(Dlg::IDD, [&](Dlg& dlg) {
    // Read while the status window is open, which is while the run is live.
    bEnabledDuringRun = RunEnabled();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Close becomes enabled only when the run ends; the 60 second deadline keeps a stuck run from
    // hanging the test.
    while (!dlg.Control(Dlg::IDC_CLOSE).enabled && std::chrono::steady_clock::now() < deadline) {
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    CListCtrl list = dlg.GetListCtrl(Dlg::IDC_STATUS_LIST);
    // Rows are read before Close is clicked.
    for (int i = 0; i < list.GetItemCount(); ++i) astr.push_back(list.GetItemText(i, 0));
    dlg.UserClick(Dlg::IDC_CLOSE);
  });
  m_pView->OnFlashPromInfo();
  m_ui.VerifyAllShown();

  EXPECT_FALSE(bEnabledDuringRun);
  EXPECT_EQ(m_pDoc->m_bScanning, 0);
  ASSERT_GE(astr.size(), 60u);
  // The list starts with a blank row, so the reset line is the second row.
  EXPECT_EQ(astr[1], "Resetting JTAG Scan Chain ...");
  const auto has = [&astr](const std::string& str) { return Has(astr, str); };
  EXPECT_TRUE(has("Scan Filename................................................................flashdemo.scn"));
  EXPECT_TRUE(has("Data Bus Width (bits)......................................................16"));
  EXPECT_TRUE(has("Skip Erase ......................................................................Enabled"));
  EXPECT_TRUE(has("Looking for devices ..."));
  EXPECT_FALSE(has("\n>>>> Operation ABORTED <<<< "));
  // Only the controller owns rows: the chain is its boundary register.
  CFlashEngine& engine = m_pView->GetFlashEngine();
  EXPECT_EQ(engine.m_nFlashChainLength, Controller().m_nBoundaryLength);
  EXPECT_EQ(Controller().m_nMode, CScanObj::kModeSamplePreload);
  // The controller is back in its earlier mode with its earlier drive pattern.
  EXPECT_EQ(Controller().m_pnDriveCells, anDriveBefore);
  EXPECT_EQ(g_bFlashRunDone.load(), 1);
  // PROM INFO runs verbosely, yet the engine's flags return to the accepted setup's values
  // (verbose 0, skip erase 0).
  EXPECT_EQ(engine.m_bVerboseInfo, 0);
  EXPECT_EQ(engine.m_bSkipErase, 0);
  EXPECT_TRUE(RunEnabled());
}

}  // namespace flash_run_sim_test
}  // namespace tavrin
