// Reset Scan Chain and Device Count on simulated boards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "devicedialogs/DlgDeviceCount.h"
#include "devicedialogs/DlgDeviceCountResult.h"
#include "view/ViewFixture.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace zelvor_view_chain_test {

using test::CTestPort;
using test::ViewFixture;

constexpr const char* kNoPortOrDevice = "You must add a device and define a port before you reset scan chain";
constexpr const char* kTurnOffScanning = "Turn off Scanning before using this tool.";
constexpr const char* kNoPort = "You must add a port before using this tool.";

class ZelvorViewChain : public ViewFixture {
 protected:
  // n one-pin devices side by side.
  void AddDevices(int n) {
    for (int i = 0; i < n; ++i) AddDevice(1, 20 + 60 * i, 100);
  }
  CCommandRouter Router() { return CCommandRouter(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()}); }
  // The result dialog shows the count; the user ends it with the button.
  void ExpectCount(const std::string& strText, int nButton) {
    m_ui.ExpectDialog(CDlgDeviceCountResult::IDD, [strText, nButton](CDialog& d) {
      EXPECT_EQ(strText, d.GetDlgItemText(CDlgDeviceCountResult::IDC_RESULT));
      d.UserClick(nButton);
    });
  }
  void ExpectNoDevices(int nButton) {
    m_ui.ExpectDialog(CDlgDeviceCount::IDD, [nButton](CDialog& d) { d.UserClick(nButton); });
  }
};

TEST_F(ZelvorViewChain, ResetWithScanningOffResetsTheTapAtOnce) {
  AddDevices(2);
  CTestPort& port = OpenBoard();
  m_pView->OnInitialUpdate();
  Tick();
  CCommandRouter router = Router();
  ASSERT_TRUE(router.Execute(ID_RESET_SCAN_CHAIN));
  EXPECT_EQ(1, port.m_nResets);
  EXPECT_EQ(0, m_pView->m_bResetPending);
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewChain, ResetWhileScanningWaitsForTheNextScanCycle) {
  AddDevices(2);
  CTestPort& port = OpenBoard();
  m_pView->OnInitialUpdate();
  m_pView->OnScan();
  Tick();
  ASSERT_EQ(1, m_pView->m_bScanActive);
  const int nResets = port.m_nResets;

  Router().Execute(ID_RESET_SCAN_CHAIN);
  EXPECT_EQ(nResets, port.m_nResets);
  EXPECT_EQ(1, m_pView->m_bResetPending);
  Tick();
  EXPECT_EQ(nResets + 1, port.m_nResets);
  EXPECT_EQ(0, m_pView->m_bResetPending);
  EXPECT_EQ(1, m_pView->m_bScanActive);
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewChain, ResetRefusesWithoutAPortOrADeviceAndDoesNothingWhileAScriptPlays) {
  m_pView->OnInitialUpdate();
  // Neither.
  m_ui.ExpectMessageBox(kNoPortOrDevice);
  m_pView->OnResetScanChain();
  m_ui.VerifyAllShown();

  // A port without devices.
  CTestPort& port = OpenBoard();
  Tick();
  m_ui.ExpectMessageBox(kNoPortOrDevice);
  m_pView->OnResetScanChain();
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, port.m_nResets);

  // The router does not offer it while a script plays, and the handler ignores it.
  AddDevices(1);
  m_pDoc->m_bScriptPlaying = 1;
  CCmdUI state(ID_RESET_SCAN_CHAIN);
  Router().Update(state);
  EXPECT_FALSE(state.m_bEnabled);
  m_pView->OnResetScanChain();
  EXPECT_EQ(0, port.m_nResets);
  EXPECT_EQ(0, m_pView->m_bResetPending);
  m_ui.VerifyAllShown();
}

class ZelvorViewDeviceCount : public ZelvorViewChain, public ::testing::WithParamInterface<int> {};

TEST_P(ZelvorViewDeviceCount, CountsTheDevicesTheBoardChainHas) {
  const int n = GetParam();
  AddDevices(n);
  OpenBoard();
  m_pView->OnInitialUpdate();
  // The canvas may show fewer devices than the board has: the count is the board's.
  m_pDoc->m_listDevices.pop_back();
  Tick();
  ExpectCount(CDlgDeviceCountResult::ResultText(CDlgDeviceCountResult::kExactCount, n, 100), IDOK);
  m_ui.ClearLog();
  ASSERT_TRUE(Router().Execute(ID_TOOLS_DEVICE_COUNT));
  m_ui.VerifyAllShown();
  // The wait cursor is back before the result shows.
  ASSERT_GE(m_ui.Log().size(), 2u);
  EXPECT_EQ("wait on", m_ui.Log()[0]);
  EXPECT_EQ("wait off", m_ui.Log()[1]);
  EXPECT_EQ(0, m_ui.WaitCursorDepth());
}

INSTANTIATE_TEST_SUITE_P(OneThreeAndTen, ZelvorViewDeviceCount, ::testing::Values(1, 3, 10));

TEST_F(ZelvorViewChain, DeviceCountWordsOneDeviceAndCountsAgainOnRepeat) {
  AddDevices(1);
  CTestPort& port = OpenBoard();
  m_pView->OnInitialUpdate();
  Tick();
  const int nResets = port.m_nResets;
  ExpectCount("\n\n\n   There is 1 device in the chain.", CDlgDeviceCountResult::IDC_REPEAT);
  ExpectCount("\n\n\n   There is 1 device in the chain.", CDlgDeviceCountResult::IDC_REPEAT);
  ExpectCount("\n\n\n   There is 1 device in the chain.", IDOK);
  m_pView->OnDeviceCount();
  m_ui.VerifyAllShown();
  // Each measurement starts from a reset TAP.
  EXPECT_EQ(nResets + 3, port.m_nResets);
}

TEST_F(ZelvorViewChain, ABrokenOrStuckChainFindsNoDevicesEveryTime) {
  struct Case {
    const char* szFault;
  };
  const Case aCases[] = {
      {"fault break DEV2\n"},
      {"fault tdo 0\n"},
      {"fault tdo 1\n"},
  };
  AddDevices(3);
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szFault);
    if (m_pDoc->m_pPort) m_pDoc->m_pPort->ClosePort();
    // A new file, so that the simulator reads the board again.
    std::filesystem::remove(File("view.board"));
    CTestPort& port = OpenBoard(c.szFault);
    m_pView->OnInitialUpdate();
    Tick();
    const int nResets = port.m_nResets;
    ExpectNoDevices(CDlgDeviceCount::IDC_REPEAT);
    ExpectNoDevices(IDOK);
    m_pView->OnDeviceCount();
    m_ui.VerifyAllShown();
    EXPECT_EQ(nResets + 2, port.m_nResets);
  }
}

TEST_F(ZelvorViewChain, DeviceCountRefusesWhileScanningOrWithoutAPort) {
  m_pView->OnInitialUpdate();
  // Scanning is checked first, even without a port.
  m_pDoc->m_bScanning = 1;
  m_pView->m_bScanActive = 1;
  m_ui.ExpectMessageBox(kTurnOffScanning);
  m_pView->OnDeviceCount();
  m_ui.VerifyAllShown();
  m_pDoc->m_bScanning = 0;
  m_pView->m_bScanActive = 0;

  m_ui.ExpectMessageBox(kNoPort);
  m_pView->OnDeviceCount();
  m_ui.VerifyAllShown();

  // While scanning with a port, nothing is counted.
  AddDevices(2);
  CTestPort& port = OpenBoard();
  m_pView->OnScan();
  Tick();
  const int nResets = port.m_nResets;
  m_ui.ExpectMessageBox(kTurnOffScanning);
  m_pView->OnDeviceCount();
  m_ui.VerifyAllShown();
  EXPECT_EQ(nResets, port.m_nResets);

  // A script playing silences the command.
  m_pDoc->m_bScriptPlaying = 1;
  m_pView->OnDeviceCount();
  CCmdUI state(ID_TOOLS_DEVICE_COUNT);
  Router().Update(state);
  EXPECT_FALSE(state.m_bEnabled);
  m_pDoc->m_bScriptPlaying = 0;
  m_pView->OnScan();
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewChain, RepeatChecksAgainAndStopsWhenScanningHasStarted) {
  AddDevices(2);
  CTestPort& port = OpenBoard();
  m_pView->OnInitialUpdate();
  Tick();
  m_ui.ExpectDialog(CDlgDeviceCountResult::IDD, [this](CDialog& d) {
    // Scanning turned on while the result shows.
    m_pView->OnScan();
    d.UserClick(CDlgDeviceCountResult::IDC_REPEAT);
  });
  m_ui.ExpectMessageBox(kTurnOffScanning);
  m_pView->OnDeviceCount();
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_pDoc->m_bScanning);
  // One reset for the count, one for the scan start; no second count.
  EXPECT_EQ(2, port.m_nResets);
}

}  // namespace zelvor_view_chain_test
}  // namespace tavrin
