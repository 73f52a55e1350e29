// A whole run from the view's command on the simulated AMD flash board: the
// reset, the chain prepared around the bus controller, the options block, the
// identification step and the chain given back, shown in the status window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/CmdUI.h"
#include "port/PodUsbPort.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace {

using Dlg = CDlgProgrammingStatus;
const std::string kDataDir = std::string(TEST_DATA_DIR) + "/";

class FlashRunSim : public test::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    ASSERT_TRUE(ReadBsdlForSimulation(kDataDir + "bsdl/TVB100.bsd", "", *pDev, astrErrors));
    pDev->m_strDutName = "DUT1";
    pDev->m_strDeviceName = "CTL";
    pDev->m_nMode = CScanObj::kModeSamplePreload;
    m_pDoc->m_listDevices.push_back(std::move(pDev));
    setenv("BROLVANE_BOARD", (kDataDir + "boards/flash_amd_x16.board").c_str(), 1);
    auto pPort = std::make_unique<CPodUsbPort>(m_pDoc->m_nZoom, kDataDir, 0x4D59A011, 1, 1, kCableUsbPod);
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;
    m_pDoc->SetTitle("flashdemo.scn");
    ResetStatusRingForRun();
  }
  void TearDown() override {
    ResetStatusRingForRun();
    ViewFixture::TearDown();
  }
  CScanObj& Controller() { return *m_pDoc->m_listDevices.front(); }
  void AddRow(const std::string& strSignal, const std::string& strPin, const std::string& strActive = "") {
    CScanObj& dev = Controller();
    for (const CScanPin& pin : dev.m_ppPins) {
      if (pin.m_strName != strPin) continue;
      auto pRow = std::make_unique<CScanFlashSetupInfo>();
      pRow->m_strSignal = strSignal;
      pRow->m_strDevice = dev.m_strDutName;
      pRow->m_strDut = dev.m_strDeviceName;
      pRow->m_strPin = pin.m_strNumber;
      pRow->m_strCell = "OUT";
      pRow->m_nCellKind = 2;
      pRow->m_nInputCell = pin.m_nInputCell;
      pRow->m_nOutputCell = pin.m_nOutputCell;
      pRow->m_nControlCell = pin.m_nControlCell;
      pRow->m_nDisableValue = pin.m_nDisval;
      pRow->m_strActive = strActive;
      pRow->m_pDevice = &dev;
      m_pDoc->m_flashSetup.m_listFlashSignals.push_back(std::move(pRow));
      return;
    }
    ADD_FAILURE() << "no pin " << strPin;
  }
  // The setup as the sheet's OK leaves it: rows, record, run settings, check.
  void AcceptSetup() {
    for (int k = 1; k <= 20; ++k) AddRow("A" + std::to_string(k), "ADDR(" + std::to_string(k) + ")");
    for (int k = 0; k <= 15; ++k) AddRow("D" + std::to_string(k), "DATA(" + std::to_string(k) + ")");
    AddRow("CE0", "CS_N(0)", "0");
    AddRow("OE0", "OE_N", "0");
    AddRow("WE0", "WE_N", "0");
    CFlashSetupRecord& record = m_pDoc->m_flashSetup;
    record.m_nPromDataBusWidth = record.m_nPromDataWidth = record.m_nPromMaxDataWidth = 16;
    record.m_strFlashDataFile = "image.s19";
    record.m_bVerboseInfo = 0;
    record.m_bFlashSetupAccepted = 1;
    CFlashEngine& engine = m_pView->GetFlashEngine();
    engine.AttachSetupRows();
    engine.TakeRunSettings(record);
    m_pView->BuildFlashPinTables();
    ASSERT_EQ(m_pView->CheckFlashSetup(1), 1);
  }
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
  const std::vector<int> anDriveBefore = Controller().m_pnDriveCells;
  m_pDoc->m_bScanning = 1;

  std::vector<std::string> astr;
  bool bEnabledDuringRun = true;
  m_ui.ExpectDialog<Dlg>(Dlg::IDD, [&](Dlg& dlg) {
    bEnabledDuringRun = RunEnabled();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!dlg.Control(Dlg::IDC_CLOSE).enabled && std::chrono::steady_clock::now() < deadline) {
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    CListCtrl list = dlg.GetListCtrl(Dlg::IDC_STATUS_LIST);
    for (int i = 0; i < list.GetItemCount(); ++i) astr.push_back(list.GetItemText(i, 0));
    dlg.UserClick(Dlg::IDC_CLOSE);
  });
  m_pView->OnFlashPromInfo();
  m_ui.VerifyAllShown();

  EXPECT_FALSE(bEnabledDuringRun);
  EXPECT_EQ(m_pDoc->m_bScanning, 0);
  ASSERT_GE(astr.size(), 60u);
  EXPECT_EQ(astr[1], "Resetting JTAG Scan Chain ...");
  const auto has = [&astr](const std::string& str) { return std::find(astr.begin(), astr.end(), str) != astr.end(); };
  EXPECT_TRUE(has("Scan Filename................................................................flashdemo.scn"));
  EXPECT_TRUE(has("Data Bus Width (bits)......................................................16"));
  EXPECT_TRUE(has("Skip Erase ......................................................................Enabled"));
  EXPECT_TRUE(has("Looking for devices ..."));
  EXPECT_FALSE(has("\n>>>> Operation ABORTED <<<< "));
  // Only the controller owns rows: the chain is its boundary register.
  CFlashEngine& engine = m_pView->GetFlashEngine();
  EXPECT_EQ(engine.m_nFlashChainLength, Controller().m_nBoundaryLength);
  EXPECT_EQ(Controller().m_nMode, CScanObj::kModeSamplePreload);
  EXPECT_EQ(Controller().m_pnDriveCells, anDriveBefore);
  EXPECT_EQ(g_bFlashRunDone.load(), 1);
  EXPECT_EQ(engine.m_bVerboseInfo, 0);
  EXPECT_EQ(engine.m_bSkipErase, 0);
  EXPECT_TRUE(RunEnabled());
}

}  // namespace
}  // namespace tavrin
