/*
 * Tests CDlgPodTester against simulated USB pods, both opened directly and reached through Port
 * Setup's hidden Test button. The button lets a board's single matching pod open the tester,
 * offers the pod chooser when several match, or shows the unavailable message when none do. A
 * fixture gives each test its own board file in a temp folder and environment variables pointing
 * at it, and closes the pod library afterwards. Most tests end by checking jtagio_is_open() is 0,
 * i.e. that no pod is left open. Two plain tests cover the static text helpers PodInfoLines and
 * CableTypeName.
 */
#include "port/DlgPodTester.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "podsim/PodsimFiles.h"
#include "port/DlgPortSetup.h"
#include "port/DlgSelectUsbPod.h"
#include "port/JtagPort.h"
#include "port/jtagio/jtagio.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_pod_tester_test {

using test::CScriptedUi;

// Passed as the program directory to the dialogs, with a trailing slash added.
const std::string kDataDir = TEST_DATA_DIR "/";
// The unavailable message is compared as a whole string, line breaks included.
const std::string kUnavailable =
    "The selected USB Pod is unavailable.\nPlease make sure:\n- Pod is connected\n- Pod has power\n"
    "- Target has power\n- TRST is not active";

// Each test attaches the pods of its own simulated board.
class DlgPodTester : public ::testing::Test {
 protected:
  // The folder name holds the process id and test name, so concurrent runs and separate tests
  // never share a board file.
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::filesystem::temp_directory_path() /
               ("tavrin_podtester_" + std::to_string(getpid()) + "_" + pInfo->name());
    std::filesystem::create_directories(m_folder);
    // Points the path variable at the directory of the running test binary (read through Linux's
    // /proc/self/exe) and clears the DLL variable. Each test then starts from the same
    // environment.
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    unsetenv("BROLVANE_DLL");
  }
  // Closes the pod library before clearing the variables and deleting the folder. The error_code
  // overload of remove_all keeps a failed delete from throwing during teardown.
  void TearDown() override {
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  // Writes the board text to the test's folder and exports its path. Tests call it before anything
  // opens a port. As the tests show, u1 lines are found for kCableUsbPod and u2 lines for
  // kCableUsb2Pod.
  void Board(const std::string& strText) {
    const std::string strPath = (m_folder / "test.board").string();
    test::WriteFile(strPath, strText);
    setenv("BROLVANE_BOARD", strPath.c_str(), 1);
  }
  // Port Setup on the cable type, its hidden Test button pressed (after
  // expectInner has queued what the test brings up), then Cancel.
  void RunTestButton(int nCableType, const std::function<void()>& expectInner) {
    // TCK index 3 is what the tester opened through the button is expected to receive.
    CDlgPortSetup setup;
    setup.m_nCableType = nCableType;
    setup.m_nTckIndex = 3;
    setup.m_strProgramDir = kDataDir;
    m_ui.ExpectDialog(CDlgPortSetup::IDD, [&](CDialog& d) {
      // The Test button is hidden, yet a BN_CLICKED notify still runs its handler.
      EXPECT_FALSE(d.GetDlgItem(CDlgPortSetup::IDC_TEST)->IsWindowVisible());
      // expectInner must run before the notify, so whatever the handler shows is already queued.
      expectInner();
      d.Notify(CDlgPortSetup::IDC_TEST, BN_CLICKED);
      d.UserClick(IDCANCEL);
    });
    // Port Setup is always closed with Cancel here, so only the button's side effects are under
    // test.
    EXPECT_EQ(IDCANCEL, setup.DoModal());
  }
  // Escape and the close box, as the window reports them.
  static void Escape(CDialog& d) { d.Notify(IDCANCEL, BN_CLICKED); }
  // Turns the window's int visibility into a bool for EXPECT_TRUE and EXPECT_FALSE.
  bool Visible(CDialog& d, int nId) { return d.GetDlgItem(nId)->IsWindowVisible() != 0; }

  CScriptedUi m_ui;
  std::filesystem::path m_folder;
};

// The port is open while the tester is shown and set to its cable and TCK index. The pin radios
// work in ON/OFF pairs, and TDO reads low. Pod info lists one line even when asked twice. After OK
// or Escape, GetPort() is null and jtagio is closed.
TEST_F(DlgPodTester, DrivesItsOwnPortOnTheSimulatedPodAndReleasesItHoweverItCloses) {
  // Escape and the close box end the dialog the same way; both must let the pod go.
  for (int nEnd : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(nEnd == IDOK ? "OK" : "Escape");
    // Rewritten for each pass, so both passes see the same single u1 pod.
    Board("pod u1 0x4D59A001\n");
    CDlgPodTester tester;
    tester.m_nPodId = 0x4D59A001;
    tester.m_nCableType = kCableUsbPod;
    tester.m_nPodIndex = 1;
    // Shown after the "Pod ID: " prefix.
    tester.m_strPodEntry = "usbMyrtak (4D59A001)";
    tester.m_strProgramDir = kDataDir;
    tester.m_nTckIndex = 2;
    m_ui.ExpectDialog(CDlgPodTester::IDD, [&](CDialog& d) {
      EXPECT_EQ("Pod Tester", d.Title());
      // The port exists only while the dialog is up; after DoModal it must be null again.
      ASSERT_NE(nullptr, tester.GetPort());
      EXPECT_EQ(1, jtagio_is_open());
      EXPECT_EQ(kCableUsbPod, tester.GetPort()->m_nCableType);
      EXPECT_EQ(2, tester.GetPort()->GetTckRateIndex());
      EXPECT_EQ("Pod: Brolvane USB", d.GetDlgItemText(CDlgPodTester::IDC_POD_NAME));
      EXPECT_EQ("Pod ID: usbMyrtak (4D59A001)", d.GetDlgItemText(CDlgPodTester::IDC_POD_ID));
      // Before any read, only the blank TDO picture is visible.
      EXPECT_TRUE(Visible(d, CDlgPodTester::IDC_TDO_BLANK));
      EXPECT_FALSE(Visible(d, CDlgPodTester::IDC_TDO_ON));
      EXPECT_FALSE(Visible(d, CDlgPodTester::IDC_TDO_OFF));
      for (int nId : {CDlgPodTester::IDC_TCK_ON, CDlgPodTester::IDC_TCK_OFF, CDlgPodTester::IDC_TMS_ON,
                      CDlgPodTester::IDC_TMS_OFF, CDlgPodTester::IDC_TDI_ON, CDlgPodTester::IDC_TDI_OFF})
        EXPECT_EQ(0u, d.IsDlgButtonChecked(nId)) << nId;

      // Each ON/OFF pair behaves as a radio pair: TMS_ON then TMS_OFF leaves OFF checked and ON
      // clear, while TCK_ON stays set.
      d.UserClick(CDlgPodTester::IDC_TCK_ON);
      d.UserClick(CDlgPodTester::IDC_TMS_ON);
      d.UserClick(CDlgPodTester::IDC_TMS_OFF);
      EXPECT_EQ(1u, d.IsDlgButtonChecked(CDlgPodTester::IDC_TCK_ON));
      EXPECT_EQ(0u, d.IsDlgButtonChecked(CDlgPodTester::IDC_TCK_OFF));
      EXPECT_EQ(0u, d.IsDlgButtonChecked(CDlgPodTester::IDC_TMS_ON));
      EXPECT_EQ(1u, d.IsDlgButtonChecked(CDlgPodTester::IDC_TMS_OFF));
      EXPECT_EQ(0u, d.IsDlgButtonChecked(CDlgPodTester::IDC_TDI_ON));

      // The USB pod reads TDO as low whatever the pins do.
      d.UserClick(CDlgPodTester::IDC_TDI_ON);
      // Reading TDO swaps the blank picture for the off picture.
      d.UserClick(CDlgPodTester::IDC_READ_TDO);
      EXPECT_TRUE(Visible(d, CDlgPodTester::IDC_TDO_OFF));
      EXPECT_FALSE(Visible(d, CDlgPodTester::IDC_TDO_ON));
      EXPECT_FALSE(Visible(d, CDlgPodTester::IDC_TDO_BLANK));

      // Asked twice, the list holds the pod's one line once.
      d.UserClick(CDlgPodTester::IDC_POD_INFO);
      // The second request replaces the list rather than appending to it, so the count stays 1.
      d.UserClick(CDlgPodTester::IDC_POD_INFO);
      CListBox info = d.GetListBox(CDlgPodTester::IDC_INFO_LIST);
      ASSERT_EQ(1, info.GetCount());
      std::string strInfo;
      // The expected entry is whatever the open port's GetPodInfo returns; here that is a single
      // line.
      tester.GetPort()->GetPodInfo(strInfo);
      EXPECT_EQ(strInfo, info.GetText(0));

      // Escape takes the IDCANCEL path, which must release the pod as OK does.
      if (nEnd == IDOK) d.UserClick(IDOK);
      else Escape(d);
    });
    EXPECT_EQ(nEnd, tester.DoModal());
    m_ui.VerifyAllShown();
    EXPECT_EQ(nullptr, tester.GetPort());
    EXPECT_EQ(0, jtagio_is_open());
  }
}

// Cable type 3 gives no port, so an error box appears and DoModal returns IDCANCEL. The dialog
// callback adds a failure if it ever gets control.
TEST_F(DlgPodTester, PortThatCannotBeMadeEndsTheDialogAtOnce) {
  Board("pod u1 0x4D59A001\n");
  CDlgPodTester tester;
  tester.m_nCableType = 3;  // a parallel cable: no port of it is made
  tester.m_strProgramDir = kDataDir;
  m_ui.ExpectDialog(CDlgPodTester::IDD, [](CDialog&) { ADD_FAILURE() << "the dialog stayed open"; });
  m_ui.ExpectMessageBox("ERROR: Can't open port to test.");
  EXPECT_EQ(IDCANCEL, tester.DoModal());
  m_ui.VerifyAllShown();
  EXPECT_EQ(nullptr, tester.GetPort());
  EXPECT_EQ(0, jtagio_is_open());
}

// PodInfoLines splits on LF or CR LF. An empty string gives no lines, a final break adds no empty
// entry, and an empty line between two others is kept.
TEST(DlgPodTesterText, PodInfoIsListedLineByLine) {
  const struct {
    const char* szInfo;
    std::vector<std::string> astrLines;
  } cases[] = {
      {"", {}},                                   // nothing to list
      {"This is a test string", {"This is a test string"}},
      {"Pod A\nRev 2\n", {"Pod A", "Rev 2"}},     // a final break adds no empty entry
      {"Pod A\nRev 2", {"Pod A", "Rev 2"}},       // the text after the last break counts
      {"Pod A\r\nRev 2\r\n", {"Pod A", "Rev 2"}}, // CR LF is one break
      {"Pod A\n\nRev 2", {"Pod A", "", "Rev 2"}}, // an empty line between two is kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szInfo);
    EXPECT_EQ(c.astrLines, CDlgPodTester::PodInfoLines(c.szInfo));
  }
}

// Codes 9 and 12 share a name, and any code not listed gives an empty string (13, −1).
TEST(DlgPodTesterText, CableTypeNames) {
  const struct {
    int nCableType;
    const char* szName;
  } cases[] = {
      {0, "Brolvane Wendrake"}, {1, "Xilinx Parallel Cable III"}, {4, "Tavrin Parallel Cable"},
      {9, "Amontec JTAG Key"},  {12, "Amontec JTAG Key"},         {32, "Brolvane USB 2.0"},
      {48, "Brolvane USB"},     {96, "Brolvane Vorrel"},
      {13, ""},  // no cable has this code
      {-1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nCableType);
    EXPECT_EQ(c.szName, CDlgPodTester::CableTypeName(c.nCableType));
  }
}

// With one u1 pod, the Test button opens the tester directly. The tester gets pod index 1 and the
// Port Setup TCK index 3. Its name uses the colon form and its ID line uses the parenthesised
// form.
TEST_F(DlgPodTester, TestButtonOpensTheTesterOnTheOnlyPod) {
  Board("pod u1 0x4D59A001\n");
  RunTestButton(kCableUsbPod, [&] {
    m_ui.ExpectDialog(CDlgPodTester::IDD, [](CDialog& d) {
      auto& tester = static_cast<CDlgPodTester&>(d);
      EXPECT_EQ(0x4D59A001, tester.m_nPodId);
      EXPECT_EQ(1, tester.m_nPodIndex);
      EXPECT_EQ(3, tester.m_nTckIndex);
      EXPECT_EQ("usbMyrtak: 4D59A001", tester.m_strPodName);
      EXPECT_EQ("Pod ID: usbMyrtak (4D59A001)", d.GetDlgItemText(CDlgPodTester::IDC_POD_ID));
      d.UserClick(IDOK);
    });
  });
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, jtagio_is_open());
}

// The board holds one u1 and three u2 pods, and kCableUsb2Pod sees only the three u2 pods. The
// chooser starts on the first of them. Picking entry 1 opens the tester on id 0x22 with the
// one-based pod index 2; cancelling opens nothing.
TEST_F(DlgPodTester, TestButtonLetsTheUserPickOneOfSeveralPods) {
  for (bool bChoose : {true, false}) {
    SCOPED_TRACE(bChoose ? "second pod chosen" : "chooser cancelled");
    Board("pod u1 0x4D59A001\npod u2 0x21\npod u2 0x22\npod u2 0x23\n");
    RunTestButton(kCableUsb2Pod, [&] {
      m_ui.ExpectDialog(CDlgSelectUsbPod::IDD, [&](CDialog& d) {
        CListBox list = d.GetListBox(CDlgSelectUsbPod::IDC_POD_LIST);
        ASSERT_EQ(3, list.GetCount());
        EXPECT_EQ("usbMyrtak (21)", list.GetText(0));
        EXPECT_EQ("usbMyrtak (23)", list.GetText(2));
        EXPECT_EQ(0, list.GetCurSel());
        // Cancelling the chooser ends the callback without selecting.
        if (!bChoose) return d.UserClick(IDCANCEL);
        d.UserSelect(CDlgSelectUsbPod::IDC_POD_LIST, 1);
        d.UserClick(CDlgSelectUsbPod::IDC_OK_BUTTON);
      });
      // Skips queuing the tester when the chooser is cancelled, since nothing further appears.
      if (!bChoose) return;
      m_ui.ExpectDialog(CDlgPodTester::IDD, [](CDialog& d) {
        auto& tester = static_cast<CDlgPodTester&>(d);
        EXPECT_EQ(0x22, tester.m_nPodId);
        EXPECT_EQ(2, tester.m_nPodIndex);
        ASSERT_NE(nullptr, tester.GetPort());
        EXPECT_EQ(2, tester.GetPort()->m_nPodIndex);
        EXPECT_EQ(0x22u, tester.GetPort()->m_nPodId);
        EXPECT_EQ("Pod: Brolvane USB 2.0", d.GetDlgItemText(CDlgPodTester::IDC_POD_NAME));
        EXPECT_EQ("Pod ID: usbMyrtak (22)", d.GetDlgItemText(CDlgPodTester::IDC_POD_ID));
        Escape(d);
      });
    });
    m_ui.VerifyAllShown();
    EXPECT_EQ(0, jtagio_is_open());
  }
}

// The only pod is a u2, which kCableUsbPod does not find, so only the message box appears.
TEST_F(DlgPodTester, TestButtonWithoutAPodSaysSoAndOpensNothing) {
  Board("pod u2 0x21\n");  // only a pod of the other type
  RunTestButton(kCableUsbPod, [&] { m_ui.ExpectMessageBox(kUnavailable); });
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, jtagio_is_open());
}

}  // namespace dlg_pod_tester_test
}  // namespace tavrin
