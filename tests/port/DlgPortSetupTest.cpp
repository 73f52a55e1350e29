/*
 * Tests CDlgPortSetup itself: how it picks and resets the TCK rate, the cable radios, and the pod
 * name helpers. It also tests CZelvorDoc's OnAddPort and ChangePort, which drive Port Setup, the
 * USB pod chooser and Select Port against simulated boards. The fixture builds a document with pod
 * type 48 and speed 2, and gives each test its own board file. Each scripted dialog is queued in
 * the order the document will open it. The tests then check the document's port, pod fields and
 * flags.
 */
#include "port/DlgPortSetup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "devicedialogs/DlgSelectPort.h"
#include "document/ZelvorDoc.h"
#include "podsim/PodsimFiles.h"
#include "port/DlgSelectUsbPod.h"
#include "port/JtagPort.h"
#include "port/jtagio/jtagio.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_port_setup_test {

using test::CScriptedUi;

const std::string kDataDir = TEST_DATA_DIR "/";
const std::string kUnavailable =
    "The selected USB Pod is unavailable.\nPlease make sure:\n- Pod is connected\n- Pod has power\n"
    "- Target has power\n- TRST is not active";

// For a given cable, a TCK index from 1 up is shown as is and kept by OK. Index 0 and indices past
// the last rate show the default, index 4, and OK stores 4. Cables 48 and 32 have different rate
// lists: index 4 shows "1.5 MHz TCK" for 48 and "6 MHz TCK" for 32.
TEST(DlgPortSetup, OpensOnTheStartingChoiceAndTakesAValidRate) {
  struct Row {
    int nCableType;
    int nTckIndex;
    const char* szShown;  // the rate selected when the dialog opens
    int nTaken;           // the index OK gives
  };
  const Row rows[] = {
      {48, 2, "3 MHz TCK", 2},
      {32, 5, "4.75 MHZ TCK", 5},
      {32, 0, "6 MHz TCK", 4},    // no rate of that index: the default is shown and taken
      {48, 9, "1.5 MHz TCK", 4},  // likewise past the last rate
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.nCableType << " index " << r.nTckIndex);
    CScriptedUi ui;
    CDlgPortSetup dlg;
    dlg.m_nCableType = r.nCableType;
    dlg.m_nTckIndex = r.nTckIndex;
    ui.ExpectDialog(CDlgPortSetup::IDD, [&](CDialog& d) {
      EXPECT_EQ("Port Setup", d.Title());
      CListBox list = d.GetListBox(CDlgPortSetup::IDC_PORT_LIST);
      // The port list holds only a placeholder entry, and the port group is disabled.
      ASSERT_EQ(1, list.GetCount());
      EXPECT_EQ("Hit OK to select Pod", list.GetText(0));
      EXPECT_FALSE(d.GetDlgItem(CDlgPortSetup::IDC_PORT_GROUP)->IsWindowEnabled());
      EXPECT_TRUE(d.GetDlgItem(CDlgPortSetup::IDC_OK_BUTTON)->IsWindowEnabled());
      // The checked radio follows m_nCableType: IDC_USB for 48, IDC_USB2 for 32.
      EXPECT_EQ(1u, d.IsDlgButtonChecked(r.nCableType == 48 ? CDlgPortSetup::IDC_USB : CDlgPortSetup::IDC_USB2));
      EXPECT_FALSE(d.GetDlgItem(1863)->IsWindowVisible());
      CComboBox rates = d.GetComboBox(CDlgPortSetup::IDC_TCK_RATE);
      // Both cables offer eight rates.
      EXPECT_EQ(8, rates.GetCount());
      EXPECT_EQ(r.szShown, rates.GetLBText(rates.GetCurSel()));
      d.UserClick(CDlgPortSetup::IDC_OK_BUTTON);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    // OK stores the shown index and leaves m_nPodIndex at 1.
    EXPECT_EQ(r.nTaken, dlg.m_nTckIndex);
    EXPECT_EQ(1, dlg.m_nPodIndex);
  }
}

// Switching to the other cable's radio resets the rate to index 4. The radio writes m_nCableType
// and m_nTckIndex at once, so even after Cancel the dialog holds the new cable and index 4.
TEST(DlgPortSetup, CableRadioResetsTheRateToTheFourthEntry) {
  const struct {
    int nRadio;
    int nCableType;
    const char* szRate;
  } cases[] = {{CDlgPortSetup::IDC_USB, 48, "1.5 MHz TCK"}, {CDlgPortSetup::IDC_USB2, 32, "6 MHz TCK"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szRate);
    CScriptedUi ui;
    CDlgPortSetup dlg;
    // Starts on the other cable, so the click is a real switch from index 1.
    dlg.m_nCableType = c.nCableType == 48 ? 32 : 48;
    dlg.m_nTckIndex = 1;
    ui.ExpectDialog(CDlgPortSetup::IDD, [&](CDialog& d) {
      d.UserClick(c.nRadio);
      EXPECT_EQ(0u, d.IsDlgButtonChecked(c.nRadio == CDlgPortSetup::IDC_USB ? CDlgPortSetup::IDC_USB2
                                                                            : CDlgPortSetup::IDC_USB));
      CComboBox rates = d.GetComboBox(CDlgPortSetup::IDC_TCK_RATE);
      EXPECT_EQ(c.szRate, rates.GetLBText(rates.GetCurSel()));
      d.UserClick(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(c.nCableType, dlg.m_nCableType);
    EXPECT_EQ(4, dlg.m_nTckIndex);
  }
}

// Ids are printed in uppercase hex without leading zeros (6699 is 0x1A2B). −1 prints as FFFFFFFF,
// all 32 bits. The display name uses a colon and the entry text uses parentheses.
TEST(DlgPortSetup, PodNamesUseTheIdsUpperCaseHexDigits) {
  EXPECT_EQ("usbMyrtak: 1A2B", CDlgPortSetup::PodDisplayName(6699));
  EXPECT_EQ("usbMyrtak: FFFFFFFF", CDlgPortSetup::PodDisplayName(-1));
  EXPECT_EQ("usbMyrtak (1A2B)", CDlgPortSetup::PodEntryText(6699));
  CDlgPortSetup dlg;
  // Cable type 5 is not one of the USB pods, so both the name and the entry come out empty.
  dlg.m_nCableType = 5;  // not a pod of ours: no name, no entry
  dlg.m_anPodIds = {1};
  dlg.SetPodName(1);
  EXPECT_EQ("", dlg.m_strPodName);
  EXPECT_EQ("", dlg.FormatPodEntry(0));
}

// The Port command and the port change of the document, against simulated boards.
class ZelvorDocPortSetup : public ::testing::Test {
 protected:
  // The same environment as the pod tester tests, plus a fresh document on pod type 48 at speed 2.
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::filesystem::temp_directory_path() / ("tavrin_portsetup_" + std::to_string(getpid()) + "_" + pInfo->name());
    std::filesystem::create_directories(m_folder);
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    unsetenv("BROLVANE_DLL");
    m_doc = std::make_unique<CZelvorDoc>(kDataDir);
    m_doc->m_nPortPod = 48;
    m_doc->m_nPodSpeed = 2;
  }
  void TearDown() override {
    // The document is destroyed first, so any port it holds is gone before
    // jtagio_close_pod_library runs.
    m_doc.reset();
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  void Board(const std::string& strText) {
    const std::string strPath = (m_folder / "test.board").string();
    test::WriteFile(strPath, strText);
    setenv("BROLVANE_BOARD", strPath.c_str(), 1);
  }
  // Captures by value because the callback runs later, after this helper has returned. A nRadio of
  // 0 means no radio click.
  void ExpectSetup(int nButton, int nRadio = 0) {
    m_ui.ExpectDialog(CDlgPortSetup::IDD, [=](CDialog& d) {
      if (nRadio) d.UserClick(nRadio);
      d.UserClick(nButton);
    });
  }

  CScriptedUi m_ui;
  std::filesystem::path m_folder;
  std::unique_ptr<CZelvorDoc> m_doc;
};

// With no matching pod, each OK brings the unavailable message and Port Setup again. This repeats
// until Cancel, after which the port, the flags, the dirty state and the speed are all as before.
TEST_F(ZelvorDocPortSetup, NoPodAsksAgainUntilTheUserCancels) {
  Board("pod u2 0x4D59B002\n");  // only a pod of the other type
  ExpectSetup(CDlgPortSetup::IDC_OK_BUTTON);
  m_ui.ExpectMessageBox(kUnavailable);
  ExpectSetup(CDlgPortSetup::IDC_OK_BUTTON);
  m_ui.ExpectMessageBox(kUnavailable);
  ExpectSetup(IDCANCEL);
  m_doc->OnAddPort();
  m_ui.VerifyAllShown();
  EXPECT_FALSE(m_doc->m_pPort);
  EXPECT_EQ(0, m_doc->m_bPortChosen);
  EXPECT_EQ(0, m_doc->m_bPortDefined);
  EXPECT_EQ(0, m_doc->m_bDirty);  // cancelled: nothing changed
  EXPECT_EQ(2, m_doc->m_nPodSpeed);
}

// A single matching pod is taken without the chooser. Its type, index 1, id, name and the speed 2
// reach both the document and the port. The document's right extent grows to cover the port, and
// Add Port is disabled once a port exists.
TEST_F(ZelvorDocPortSetup, OnePodIsTakenWithoutAChooser) {
  Board("pod u1 0x4D59A001\n");
  ExpectSetup(CDlgPortSetup::IDC_OK_BUTTON);
  m_doc->OnAddPort();
  m_ui.VerifyAllShown();
  ASSERT_TRUE(m_doc->m_pPort);
  EXPECT_EQ(1, m_doc->m_bPortChosen);
  EXPECT_EQ(1, m_doc->m_bPortDefined);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(48, m_doc->m_nPortType);
  EXPECT_EQ(1, m_doc->m_nPodIndex);
  EXPECT_EQ(0x4D59A001, m_doc->m_nPodId);
  EXPECT_EQ("usbMyrtak: 4D59A001", m_doc->m_strPodName);
  EXPECT_EQ(m_doc->m_strPodName, m_doc->m_pPort->m_strPodName);
  EXPECT_EQ(2, m_doc->m_nPodSpeed);
  EXPECT_EQ(2, m_doc->m_pPort->GetTckRateIndex());
  EXPECT_GE(m_doc->m_nExtentRight, m_doc->m_pPort->m_nX + m_doc->m_pPort->m_nWidth);
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  CCmdUI ui(ID_ADD_PORT);
  router.Update(ui);
  EXPECT_FALSE(ui.m_bEnabled);
}

// Picking the second radio switches Port Setup to cable 32, so the two u2 pods offer the chooser.
// Cancelling it leaves type, index, id and name at zero or empty. Picking entry 1 takes id 0x22
// with the one-based index 2.
TEST_F(ZelvorDocPortSetup, TwoPodsOfferTheChooser) {
  for (bool bChoose : {false, true}) {
    SCOPED_TRACE(bChoose ? "second chosen" : "chooser cancelled");
    Board("pod u1 0x4D59A001\npod u2 0x21\npod u2 0x22\n");
    ExpectSetup(CDlgPortSetup::IDC_OK_BUTTON, CDlgPortSetup::IDC_USB2);
    m_ui.ExpectDialog(CDlgSelectUsbPod::IDD, [&](CDialog& d) {
      EXPECT_EQ("Select USB Pod", d.Title());
      CListBox list = d.GetListBox(CDlgSelectUsbPod::IDC_POD_LIST);
      ASSERT_EQ(2, list.GetCount());
      EXPECT_EQ("usbMyrtak (21)", list.GetText(0));
      EXPECT_EQ("usbMyrtak (22)", list.GetText(1));
      EXPECT_EQ(0, list.GetCurSel());
      if (!bChoose) return d.UserClick(IDCANCEL);
      d.UserSelect(CDlgSelectUsbPod::IDC_POD_LIST, 1);
      d.UserClick(CDlgSelectUsbPod::IDC_OK_BUTTON);
    });
    m_doc->OnAddPort();
    m_ui.VerifyAllShown();
    EXPECT_EQ(bChoose, m_doc->m_pPort != nullptr);
    EXPECT_EQ(bChoose ? 32 : 0, m_doc->m_nPortType);
    EXPECT_EQ(bChoose ? 2 : 0, m_doc->m_nPodIndex);
    EXPECT_EQ(bChoose ? 0x22 : 0, m_doc->m_nPodId);
    EXPECT_EQ(bChoose ? "usbMyrtak: 22" : "", m_doc->m_strPodName);
  }
}

TEST_F(ZelvorDocPortSetup, ScanFilesPodIsReopenedWithoutADialog) {
  struct Row {
    const char* name;
    const char* board;
    int nStoredId;
    const char* szStoredName;
    // Rows with nIndex 0 queue a cancelled Port Setup, because no pod of type 48 is attached.
    int nIndex;           // 0: no pod opened, Port Setup comes and is cancelled
    const char* szName;   // the document's pod name afterwards
  };
  const Row rows[] = {
      {"stored pod attached", "pod u1 0x31\npod u1 0x32\n", 0x32, "usbMyrtak: 32", 2, "usbMyrtak: 32"},
      {"stored pod gone, another taken", "pod u1 0x31\n", 0x77, "usbMyrtak: 77", 1, "usbMyrtak: 77"},
      {"no stored name: the first pod", "pod u1 0x31\npod u1 0x32\n", 0x77, "", 1, ""},
      {"nothing attached", "pod u2 0x41\n", 0x32, "usbMyrtak: 32", 0, "usbMyrtak: 32"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh document per row, since OnAddPort clears m_bAutoSelectPod and the rows must not
    // share that state.
    m_doc = std::make_unique<CZelvorDoc>(kDataDir);
    Board(r.board);
    m_doc->m_bAutoSelectPod = 1;
    m_doc->m_bPodById = 1;
    m_doc->m_nPortType = 48;
    m_doc->m_nPodId = r.nStoredId;
    m_doc->m_strPodName = r.szStoredName;
    m_doc->m_nPodSpeed = 3;
    if (!r.nIndex) ExpectSetup(IDCANCEL);
    m_doc->OnAddPort();
    m_ui.VerifyAllShown();
    // Whatever the outcome, the automatic choice is used up after one call.
    EXPECT_EQ(0, m_doc->m_bAutoSelectPod);
    EXPECT_EQ(r.nIndex ? 1 : 0, m_doc->m_bPortChosen);
    EXPECT_EQ(r.szName, m_doc->m_strPodName);
    if (r.nIndex) {
      ASSERT_TRUE(m_doc->m_pPort);
      EXPECT_EQ(r.nIndex, m_doc->m_nPodIndex);
      // The stored speed 3 reaches the opened port.
      EXPECT_EQ(3, m_doc->m_pPort->GetTckRateIndex());
    }
  }
}

// Cancelling a change reopens the old pod when it is still attached. When it is gone, Select Port
// offers another pod or none. While scanning, the change is refused and the port stays.
TEST_F(ZelvorDocPortSetup, ChangeFallsBackToTheOldPodOrAsksForAnother) {
  Board("pod u1 0x11\n");
  ExpectSetup(CDlgPortSetup::IDC_OK_BUTTON);
  m_doc->OnAddPort();
  ASSERT_TRUE(m_doc->m_pPort);

  // Cancelled with the old pod still there: it is opened again as it was.
  ExpectSetup(IDCANCEL);
  // Cancel with 0x11 still attached reopens it with the same id, speed and name.
  m_doc->ChangePort();
  m_ui.VerifyAllShown();
  ASSERT_TRUE(m_doc->m_pPort);
  EXPECT_EQ(0x11u, m_doc->m_pPort->m_nPodId);
  EXPECT_EQ(2, m_doc->m_pPort->GetTckRateIndex());
  EXPECT_EQ("usbMyrtak: 11", m_doc->m_pPort->m_strPodName);
  EXPECT_EQ(1, m_doc->m_bPortDefined);

  // The old pod unplugged: the user may pick another or go without a port.
  Board("pod u1 0x12\n");
  // With 0x11 gone, Cancel leads to Select Port. Its message names the lost pod, and Select
  // Another brings Port Setup back, where OK takes 0x12.
  ExpectSetup(IDCANCEL);
  m_ui.ExpectDialog(CDlgSelectPort::IDD, [](CDialog& d) {
    EXPECT_EQ("usbMyrtak: 11 is no longer available.", d.GetDlgItemText(CDlgSelectPort::IDC_MESSAGE));
    d.UserClick(CDlgSelectPort::IDC_SELECT_ANOTHER_PORT);
  });
  ExpectSetup(CDlgPortSetup::IDC_OK_BUTTON);
  m_doc->ChangePort();
  m_ui.VerifyAllShown();
  ASSERT_TRUE(m_doc->m_pPort);
  EXPECT_EQ("usbMyrtak: 12", m_doc->m_strPodName);

  Board("pod u2 0x99\n");
  ExpectSetup(IDCANCEL);
  // No Port leaves the document without a port and marks it as no longer defined.
  m_ui.ExpectDialog(CDlgSelectPort::IDD, [](CDialog& d) { d.UserClick(CDlgSelectPort::IDC_NO_PORT); });
  // Cleared first, so the 1 checked below proves this call set it.
  m_doc->m_bViewChanged = 0;
  m_doc->ChangePort();
  m_ui.VerifyAllShown();
  EXPECT_FALSE(m_doc->m_pPort);
  EXPECT_EQ(0, m_doc->m_bPortDefined);
  EXPECT_EQ(1, m_doc->m_bViewChanged);

  // While scanning nothing changes.
  Board("pod u1 0x12\n");
  ExpectSetup(CDlgPortSetup::IDC_OK_BUTTON);
  m_doc->OnAddPort();
  // Scanning is turned on only after a port exists, so the refusal is checked against a real port,
  // which must survive it.
  m_doc->m_bScanning = 1;
  m_ui.ExpectMessageBox("You must turn off scanning before changing Port.");
  m_doc->ChangePort();
  m_ui.VerifyAllShown();
  EXPECT_TRUE(m_doc->m_pPort);
}

}  // namespace dlg_port_setup_test
}  // namespace tavrin
