/*
 * Tests the view's four pod tool commands (parallel port tester, TAP exerciser, JTAG pod tester
 * and TCK rate tester), each run through a command router over the fixture's document and view. A
 * test first builds the state it needs, such as devices, an open board port, the scanning or
 * script flags, or the port's cable type. It then queues on m_ui the message box or dialog it
 * expects, with a callback that drives the dialog, before calling Execute. VerifyAllShown
 * afterwards checks that every queued item was shown, so expectations must always be queued before
 * the command runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "port/DlgCablePodTester.h"
#include "port/DlgParallelPortTester.h"
#include "port/DlgTapExerciser.h"
#include "port/DlgTckRateTester.h"
#include "port/DlgUsbPodTester.h"
#include "view/ViewFixture.h"

namespace tavrin::test {
namespace zelvor_view_pod_tools_test {

class ZelvorViewPodTools : public ViewFixture {
 protected:
  // Builds a new router on each call with no frame target, so each Execute sees the document and
  // view as they are at that moment.
  CCommandRouter Router() { return CCommandRouter(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()}); }
};

// The simulated USB pod, keeping what the cable tester writes to its pins.
class CPinWritingPort : public CTestPort {
 public:
  using CTestPort::CTestPort;
  // Records each write as {TDI, TMS, TCK, other} and then passes it on, so the base pod still acts
  // on it.
  void WritePins(int nTdi, int nTms, int nTck, int nOther) override {
    m_aWrites.push_back({nTdi, nTms, nTck, nOther});
    CTestPort::WritePins(nTdi, nTms, nTck, nOther);
  }
  // One inner vector per WritePins call, in call order.
  std::vector<std::vector<int>> m_aWrites;
};

// Shared by every "while scanning" row below.
constexpr const char* kTurnOffScanning = "Turn off Scanning before using this tool.";

TEST_F(ZelvorViewPodTools, EachToolRefusesUntilItsPortAndDevicesAreThere) {
  struct Row {
    const char* name;
    unsigned nCommand;
    bool bPort;
    bool bDevice;
    bool bScanning;
    const char* szMessage;
  };
  const Row rows[] = {
      {"parallel tester, no port", ID_PARALLEL_PORT_TESTER, false, false, false,
       "You must add a parallel port before using this tool."},
      // The USB pod is named by its id, which no parallel port is.
      {"parallel tester on the USB pod", ID_PARALLEL_PORT_TESTER, true, true, false,
       "You must add a parallel port before using this tool."},
      {"parallel tester while scanning", ID_PARALLEL_PORT_TESTER, true, true, true, kTurnOffScanning},
      {"TAP exerciser, no port", ID_TAP_EXERCISER, false, true, false,
       "You must add a port and at least one device before using this tool."},
      {"TAP exerciser, no device", ID_TAP_EXERCISER, true, false, false,
       "You must define at least one Device to run this test."},
      {"TAP exerciser while scanning", ID_TAP_EXERCISER, true, true, true, kTurnOffScanning},
      {"pod tester, no port", ID_JTAG_POD_TESTER, false, true, false, "You must add a port before using this tool."},
      {"pod tester while scanning", ID_JTAG_POD_TESTER, true, true, true, kTurnOffScanning},
      {"TCK rate tester, no port", ID_TCK_RATE_TESTER, false, true, false,
       "You must add a Brolvane Vorrel or USB port before using this tool."},
      {"TCK rate tester while scanning", ID_TCK_RATE_TESTER, true, true, true, kTurnOffScanning},
  };
  // TearDown then SetUp gives each row a fresh document and view, so a device, port or flag set
  // for one row cannot change the outcome of the next.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    if (r.bDevice) AddDevice(2, 100, 40);
    if (r.bPort) OpenBoard();
    // The document keeps the flag as an int, so the bool is mapped to 1 or 0.
    m_pDoc->m_bScanning = r.bScanning ? 1 : 0;
    // Each row expects exactly one message, and Execute must still report the command as handled
    // when the tool refuses.
    m_ui.ExpectMessageBox(r.szMessage);
    EXPECT_TRUE(Router().Execute(r.nCommand));
    m_ui.VerifyAllShown();
  }
}

TEST_F(ZelvorViewPodTools, NothingHappensWhileAScriptPlays) {
  AddDevice(2, 100, 40);
  OpenBoard();
  // Scanning is set to show that the script check decides first: no message is queued here.
  m_pDoc->m_bScanning = 1;  // would otherwise be refused with a message
  m_pDoc->m_bScriptPlaying = 1;
  CCommandRouter router = Router();
  for (unsigned nCommand : {ID_PARALLEL_PORT_TESTER, ID_TAP_EXERCISER, ID_JTAG_POD_TESTER, ID_TCK_RATE_TESTER}) {
    SCOPED_TRACE(nCommand);
    // The result is not checked: the test only cares that nothing is shown.
    router.Execute(nCommand);
  }
  // The parallel tester is also disabled then.
  CCmdUI state(ID_PARALLEL_PORT_TESTER);
  router.Update(state);
  EXPECT_FALSE(state.m_bEnabled);
  m_ui.VerifyAllShown();
}

// Shift-IR is picked and the dialog is then cancelled; the port's reset count must stay 0.
TEST_F(ZelvorViewPodTools, TapExerciserOpensOverAChainWithAPort) {
  AddDevice(2, 100, 40);
  OpenBoard();
  m_ui.ExpectDialog(CDlgTapExerciser::IDD, [](CDialog& d) {
    d.UserClick(CDlgTapExerciser::kStateRadios[kTapShiftIr]);
    d.Notify(IDCANCEL, BN_CLICKED);  // Escape
  });
  EXPECT_TRUE(Router().Execute(ID_TAP_EXERCISER));
  m_ui.VerifyAllShown();
  // The chain's TAP was left alone.
  EXPECT_EQ(0, Port().m_nResets);
}

TEST_F(ZelvorViewPodTools, PodTesterFollowsThePortsCableType) {
  const struct {
    int nCableType;
    // Each case pairs a cable type with the dialog template it opens, for example type 96 with
    // 7168; a template of 0 queues no dialog.
    int nTemplate;  // 0: nothing opens
  } cases[] = {
      {1, 7163}, {2, 7164}, {3, 7165}, {4, 7166}, {0, 7167}, {96, 7168}, {48, 7169},
      {32, 0},  // the USB 2.0 pod has no tester
      {5, 0},
  };
  AddDevice(2, 100, 40);
  OpenBoard();
  // The same open port is reused, and only m_nCableType changes between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nCableType);
    Port().m_nCableType = c.nCableType;
    if (c.nTemplate) {
      m_ui.ExpectDialog(c.nTemplate, [&](CDialog& d) {
        // The tester must be given the document's own port, not a copy.
        EXPECT_EQ(m_pDoc->m_pPort.get(), static_cast<CDlgCablePodTester&>(d).m_pPort);
        d.UserClick(IDOK);
      });
    }
    EXPECT_TRUE(Router().Execute(ID_JTAG_POD_TESTER));
    m_ui.VerifyAllShown();
  }
}

TEST_F(ZelvorViewPodTools, UsbPodTesterWritesItsSwitchesToTheSimulatedPod) {
  AddDevice(2, 100, 40);
  // The board file names a pod followed by the fixture's devices, and BROLVANE_BOARD is pointed at
  // it, overwriting any earlier value.
  WriteFile(File("view.board"), "pod u1 0x1234\nfloat 0\n" + m_strBoardDevices);
  setenv("BROLVANE_BOARD", File("view.board").c_str(), 1);
  auto pPort = std::make_unique<CPinWritingPort>(m_pDoc->m_nZoom, std::string(TEST_DATA_DIR) + "/");
  // The reference is taken before the move, because pPort is empty after it; it stays valid while
  // the document owns the port.
  CPinWritingPort& port = *pPort;
  m_pDoc->m_pPort = std::move(pPort);
  m_pDoc->m_bPortDefined = 1;
  m_ui.ExpectDialog(CDlgUsbPodTester::IDD, [](CDialog& d) {
    d.UserClick(CDlgUsbPodTester::IDC_TDI);
    d.UserClick(CDlgUsbPodTester::IDC_TMS);
    d.UserClick(CDlgUsbPodTester::IDC_TDI);
    d.UserClick(IDOK);
  });
  EXPECT_TRUE(Router().Execute(ID_JTAG_POD_TESTER));
  m_ui.VerifyAllShown();
  // The three clicks must produce exactly these two writes, in this order.
  const std::vector<std::vector<int>> writes = {{1, 0, 0, 0}, {0, 1, 0, 0}};
  EXPECT_EQ(writes, port.m_aWrites);
  // The pod still scans the chain afterwards.
  EXPECT_EQ(1, port.ResetTap());
  EXPECT_EQ(1, port.CountDevices());
}

TEST_F(ZelvorViewPodTools, TckRateTesterShowsTheUsbPodsRates) {
  AddDevice(2, 100, 40);
  OpenBoard();
  // The rate checks below hold only for the USB pod, so the test stops here if the fixture opened
  // another cable type.
  ASSERT_EQ(kCableUsbPod, Port().m_nCableType);
  m_ui.ExpectDialog(CDlgTckRateTester::IDD, [](CDialog& d) {
    EXPECT_EQ("Brolvane USB", d.GetDlgItemText(CDlgTckRateTester::IDC_CURRENT_POD));
    EXPECT_EQ("8", d.GetDlgItemText(CDlgTckRateTester::IDC_RATE_COUNT));
    CComboBox rates = d.GetComboBox(CDlgTckRateTester::IDC_RATE_LIST);
    ASSERT_EQ(8, rates.GetCount());
    EXPECT_EQ("6 MHz TCK", rates.GetLBText(0));  // the USB pod's own rates
    EXPECT_EQ("1 KHz TCK", rates.GetLBText(7));
    EXPECT_EQ(0, rates.GetCurSel());  // the fixture's pod runs at rate 1
    EXPECT_EQ("", d.GetDlgItemText(CDlgTckRateTester::IDC_ERRORS));
    d.Notify(IDCANCEL, BN_CLICKED);  // Escape
  });
  EXPECT_TRUE(Router().Execute(ID_TCK_RATE_TESTER));
  m_ui.VerifyAllShown();

  // The USB 2.0 pod is not offered.
  Port().m_nCableType = kCableUsb2Pod;
  // The same command now refuses, because kCableUsb2Pod is not an accepted cable type.
  m_ui.ExpectMessageBox("You must add a Brolvane Vorrel or USB port before using this tool.");
  EXPECT_TRUE(Router().Execute(ID_TCK_RATE_TESTER));
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewPodTools, ParallelPortTesterOpensOnlyOnAPortNamedByAddress) {
  AddDevice(2, 100, 40);
  OpenBoard();
  // No port this system makes is one, so the test makes the pod look like one.
  Port().m_bPodById = 0;
  // The title shows this id in hex: 888 is 0x378.
  m_pDoc->m_nPodId = 888;
  m_ui.ExpectDialog(CDlgParallelPortTester::IDD, [&](CDialog& d) {
    EXPECT_EQ("Parallel Port Tester for Port: 0x378", d.Title());
    // The view flags the tester as open while its dialog is up and clears the flag when it closes
    // (checked after VerifyAllShown).
    EXPECT_EQ(1, m_pView->m_bPortTesterOpen);
    d.UserClick(IDOK);
  });
  EXPECT_TRUE(Router().Execute(ID_PARALLEL_PORT_TESTER));
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_pView->m_bPortTesterOpen);
}

}  // namespace zelvor_view_pod_tools_test
}  // namespace tavrin::test
