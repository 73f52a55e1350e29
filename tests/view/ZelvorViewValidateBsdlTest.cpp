// Validate BSDL and the batch BSDL test of key B, run on copies of the demo
// scan file and board with faults put into the board: the sheet must fail
// exactly the device and the field the fault reaches.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ValidateBsdlPropSheet.h"
#include "document/ScanFileCommands.h"
#include "support/NullPort.h"

namespace tavrin::test {
namespace zelvor_view_validate_bsdl_test {

// Opens in binary mode so the log's "\r\n" line ends come back byte for byte, which the Key B test
// compares exactly.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One row of the Summary list: place, name, result.
std::vector<std::string> Row(CValidateBsdlP1& page, int nRow) {
  // nRow is the row as it is shown now, so after a column sort it gives the sorted row, not the
  // chain position.
  CListCtrl list = page.GetListCtrl(CValidateBsdlP1::IDC_RESULT_LIST);
  return {list.GetItemText(nRow, 0), list.GetItemText(nRow, 1), list.GetItemText(nRow, 2)};
}

// Gathers the result column of every row in display order, so a comparison checks both the results
// and their order.
std::vector<std::string> Results(CValidateBsdlP1& page) {
  std::vector<std::string> astr;
  CListCtrl list = page.GetListCtrl(CValidateBsdlP1::IDC_RESULT_LIST);
  for (int n = 0; n < list.GetItemCount(); ++n) astr.push_back(list.GetItemText(n, 2));
  return astr;
}

// Gathers the place column in display order; the sort test uses it to see the row order after each
// column click.
std::vector<std::string> Places(CValidateBsdlP1& page) {
  std::vector<std::string> astr;
  CListCtrl list = page.GetListCtrl(CValidateBsdlP1::IDC_RESULT_LIST);
  for (int n = 0; n < list.GetItemCount(); ++n) astr.push_back(list.GetItemText(n, 0));
  return astr;
}

// Each test runs in its own copy of the test data in a temporary folder named after the process id
// and the test name, with the working directory moved into it. Relative names such as "Demo.scn"
// and "BadBsdlFiles.log" then resolve inside the copy, and tests cannot see each other's files.
class ZelvorViewValidateBsdl : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() /
               ("tavrin_validate_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::error_code ec;
    // Clears what an earlier run with the same pid and test name may have left; a failure here is
    // ignored.
    std::filesystem::remove_all(m_folder, ec);
    // The same error code is reused, so the assertion below judges the copy's result.
    std::filesystem::copy(TEST_DATA_DIR, m_folder, std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    // Kept so TearDown can leave the folder before deleting it.
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    // BROLVANE_PATH is set to the folder of the running test binary, found through the Linux
    // /proc/self/exe link.
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    // The untouched demo board text; tests build their faulty boards from it by appending or
    // replacing lines.
    m_strDemoBoard = ReadAll(m_folder / "boards" / "default.board");
    NewDocument();
  }
  void TearDown() override {
    // The document closes while the working directory is still the copy, and before the folder is
    // removed.
    CloseDocument();
    // Both variables are cleared so a board or path from this test does not reach the next one.
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    std::filesystem::current_path(m_previous);
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  void CloseDocument() {
    // The view was built on a reference to the document, so it must go first. Each step also copes
    // with an empty document, as on the first call from NewDocument.
    m_pView.reset();
    if (m_pDoc && m_pDoc->m_pPort) m_pDoc->m_pPort->ClosePort();
    m_pDoc.reset();
    // The board is read again by the next port.
    jtagio_close_pod_library();
  }
  void NewDocument() {
    CloseDocument();
    // The folder is passed with a trailing slash.
    m_pDoc = std::make_unique<CZelvorDoc>(m_folder.string() + "/");
    m_pView = std::make_unique<CZelvorView>(*m_pDoc, m_host);
  }
  // Opens the demo scan file on the board of the given text, written beside
  // the demo board so that its BSDL paths hold.
  void OpenDemoOn(const std::string& strBoard) {
    // A fresh document per open closes the pod library, so the new board text is read again.
    NewDocument();
    const std::filesystem::path board = m_folder / "boards" / "test.board";
    WriteFile(board.string(), strBoard);
    // Must be set before DoFileOpen, which brings up the port that reads this board.
    setenv("BROLVANE_BOARD", board.c_str(), 1);
    DoFileOpen(*m_pDoc, "Demo.scn");
    ASSERT_TRUE(m_pDoc->m_bPortDefined);
    // The demo scan file holds four devices; the cases below index them 0 to 3.
    ASSERT_EQ(m_pDoc->m_listDevices.size(), 4u);
  }
  // The demo board with one device line replaced.
  std::string DemoBoardWith(const std::string& strOld, const std::string& strNew) const {
    std::string s = m_strDemoBoard;
    // Only the first match is replaced. If the text is missing, the expectation fails and the
    // board comes back unchanged, so the test still runs.
    const std::size_t n = s.find(strOld);
    EXPECT_NE(n, std::string::npos) << strOld;
    if (n != std::string::npos) s.replace(n, strOld.size(), strNew);
    return s;
  }
  // The casts rely on the sheet holding the Summary as page 0 and the Details as page 1.
  CValidateBsdlP1& Summary(CPropertySheet& sheet) { return static_cast<CValidateBsdlP1&>(*sheet.GetPage(0)); }
  CValidateBsdlP2& Details(CPropertySheet& sheet) { return static_cast<CValidateBsdlP2&>(*sheet.GetPage(1)); }

  CScriptedUi m_ui;
  CTestViewHost m_host;
  std::filesystem::path m_folder, m_previous;
  std::string m_strDemoBoard;
  std::unique_ptr<CZelvorDoc> m_pDoc;
  std::unique_ptr<CZelvorView> m_pView;
};

// Validation must not leave a device in another mode, and it must number the devices in chain
// order.
TEST_F(ZelvorViewValidateBsdl, EveryDeviceOfTheDemoBoardPassesAndKeepsItsMode) {
  OpenDemoOn(m_strDemoBoard);
  std::vector<int> anModes;
  // The modes are recorded before the run, to compare after the sheet closes.
  for (const auto& p : m_pDoc->m_listDevices) anModes.push_back(p->m_nMode);

  // The callback runs when the sheet with this title is shown; it checks the pages and cancels,
  // which lets OnValidateBsdl return.
  m_ui.ExpectSheet(CValidateBsdlPropSheet::kTitle, [this](CPropertySheet& sheet) {
    CValidateBsdlP1& summary = Summary(sheet);
    EXPECT_EQ(Row(summary, 0), (std::vector<std::string>{"1", "MCU", "PASS"}));
    EXPECT_EQ(Row(summary, 1), (std::vector<std::string>{"2", "CPLD", "PASS"}));
    EXPECT_EQ(Row(summary, 2), (std::vector<std::string>{"3", "FPGA", "PASS"}));
    EXPECT_EQ(Row(summary, 3), (std::vector<std::string>{"4", "BYP", "PASS"}));

    // No device is picked before these reads, so they describe whichever device the Details page
    // shows first.
    ASSERT_TRUE(sheet.SetActivePage(1));
    CValidateBsdlP2& details = Details(sheet);
    EXPECT_EQ(details.GetComboBox(CValidateBsdlP2::IDC_DEVICE_COMBO).GetCount(), 4);
    for (int nId : {CValidateBsdlP2::IDC_IDCODE_RESULT, CValidateBsdlP2::IDC_VERSION_RESULT,
                    CValidateBsdlP2::IDC_PART_NUMBER_RESULT, CValidateBsdlP2::IDC_MFR_CODE_RESULT,
                    CValidateBsdlP2::IDC_MFR_NAME_RESULT, CValidateBsdlP2::IDC_BOUNDARY_LENGTH_RESULT,
                    CValidateBsdlP2::IDC_IR_CAPTURE_RESULT})
      EXPECT_EQ(details.GetDlgItemText(nId), "PASS") << nId;
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_BSDL_BOUNDARY_LENGTH), "139");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_READ_BOUNDARY_LENGTH), "139");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_READ_IR_CAPTURE), "00001");

    // The bypass part: no IDCODE, one bypass bit, no capture fields.
    details.UserSelect(CValidateBsdlP2::IDC_DEVICE_COMBO, 3);
    EXPECT_EQ(details.GetComboBox(CValidateBsdlP2::IDC_IDCODE_COMBO).GetLBText(0), CValidateBsdlP2::kNoIdcodes);
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_READ_IDCODE), "");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_IDCODE_RESULT), "");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_READ_BOUNDARY_LENGTH), "1");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_BOUNDARY_LENGTH_RESULT), "PASS");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_READ_IR_CAPTURE), "");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_IR_CAPTURE_RESULT), "");
    sheet.PressCancel();
  });
  // Runs the sheet, and with it the callback above; VerifyAllShown then fails if the sheet never
  // appeared.
  m_pView->OnValidateBsdl();
  m_ui.VerifyAllShown();
  std::size_t n = 0;
  for (const auto& p : m_pDoc->m_listDevices) {
    EXPECT_EQ(p->m_nMode, anModes[n]) << p->m_strDeviceName;
    // The pre-increment makes the first device's row 1, so rows run 1 to 4 in list order.
    EXPECT_EQ(p->m_nValidationRow, static_cast<int>(++n));
  }
}

TEST_F(ZelvorViewValidateBsdl, BoardFaultFailsTheRightDeviceAndField) {
  // The CPLD's board copy has two more boundary cells than its BSDL file in
  // the scan file says.
  std::string strLong = ReadAll(m_folder / "bsdl" / "TVX44.bsd");
  // The declared boundary length goes from 96 to 98, and the last cell list gains cells 96 and 97,
  // so cells 0 through 97 make 98 cells.
  strLong.replace(strLong.find("is 96;"), 6, "is 98;");
  strLong.replace(strLong.rfind("\";"), 2, ", 96 (BC_1, *, INTERNAL, X), 97 (BC_1, *, INTERNAL, X)\";");
  // Written beside the test board, so the board line can name it without the "../bsdl/" prefix the
  // demo uses.
  WriteFile((m_folder / "boards" / "TVX44_long.bsd").string(), strLong);

  struct Case {
    const char* szWhat;
    std::string strBoard;
    int nDevice;  // chain index of the device that must fail
    // The one result control that must read FAIL on the Details page; the other two checked ones
    // must read PASS.
    int nFailingResult;
  };
  // Fault lines are appended to the board text, except the boundary case, which swaps the CPLD's
  // BSDL file.
  const Case aCases[] = {
      // The CPLD answers with another IDCODE.
      {"idcode", m_strDemoBoard + "fault idcode CPLD 0x12345678\n", 1, CValidateBsdlP2::IDC_IDCODE_RESULT},
      // The FPGA's instruction register captures zeros where 01 is due.
      {"ircapture", m_strDemoBoard + "fault ircapture FPGA 0000000000\n", 2, CValidateBsdlP2::IDC_IR_CAPTURE_RESULT},
      {"boundary length", DemoBoardWith("device CPLD ../bsdl/TVX44.bsd", "device CPLD TVX44_long.bsd"), 1,
       CValidateBsdlP2::IDC_BOUNDARY_LENGTH_RESULT},
  };
  for (const Case& c : aCases) {
    // Labels any failure with the case's name, since all three share one loop.
    SCOPED_TRACE(c.szWhat);
    OpenDemoOn(c.strBoard);
    // The case is captured by reference; this is safe because the callback runs inside the same
    // loop pass.
    m_ui.ExpectSheet(CValidateBsdlPropSheet::kTitle, [&c, this](CPropertySheet& sheet) {
      std::vector<std::string> astrExpected(4, "PASS");
      // For nDevice 1 the expected results are PASS, FAIL, PASS, PASS.
      astrExpected[static_cast<std::size_t>(c.nDevice)] = "FAIL";
      EXPECT_EQ(Results(Summary(sheet)), astrExpected);

      ASSERT_TRUE(sheet.SetActivePage(1));
      CValidateBsdlP2& details = Details(sheet);
      details.UserSelect(CValidateBsdlP2::IDC_DEVICE_COMBO, c.nDevice);
      // Only these three results are checked, one for each kind of fault.
      for (int nId : {CValidateBsdlP2::IDC_IDCODE_RESULT, CValidateBsdlP2::IDC_BOUNDARY_LENGTH_RESULT,
                      CValidateBsdlP2::IDC_IR_CAPTURE_RESULT})
        EXPECT_EQ(details.GetDlgItemText(nId), nId == c.nFailingResult ? "FAIL" : "PASS") << nId;
      sheet.PressCancel();
    });
    m_pView->OnValidateBsdl();
    m_ui.VerifyAllShown();
  }
}

TEST_F(ZelvorViewValidateBsdl, FieldsShowWhatTheFaultChanged) {
  // Two faults on two devices at once; each device's fields must show only its own fault.
  OpenDemoOn(m_strDemoBoard + "fault idcode CPLD 0x12345678\nfault ircapture FPGA 1111111100\n");
  m_ui.ExpectSheet(CValidateBsdlPropSheet::kTitle, [this](CPropertySheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    CValidateBsdlP2& details = Details(sheet);
    details.UserSelect(CValidateBsdlP2::IDC_DEVICE_COMBO, 1);
    // 0x12345678 written as 32 bits, most significant first.
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_READ_IDCODE), "00010010001101000101011001111000");
    // The top four bits 0001 are the version, which still matches, so only the fields below it can
    // differ.
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_READ_VERSION), "0001");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_VERSION_RESULT), "PASS");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_PART_NUMBER_RESULT), "FAIL");
    // The bits line up with the BSDL's capture text, the bit nearest TDI first.
    details.UserSelect(CValidateBsdlP2::IDC_DEVICE_COMBO, 2);
    // X marks don't-care bits; the read value ends in 00 where the file wants 01.
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_BSDL_IR_CAPTURE), "XXXXXXXX01");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_READ_IR_CAPTURE), "1111111100");
    sheet.PressCancel();
  });
  m_pView->OnValidateBsdl();
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewValidateBsdl, SortsTheSummaryAndRepeatValidatesAgain) {
  OpenDemoOn(m_strDemoBoard + "fault idcode FPGA 0x12345678\n");
  // A reference to the first device, the MCU, lets the callback change what its file claims
  // between runs.
  CScanObj& mcu = *m_pDoc->m_listDevices.front();
  m_ui.ExpectSheet(CValidateBsdlPropSheet::kTitle, [&mcu](CPropertySheet& sheet) {
    CValidateBsdlP1& summary = static_cast<CValidateBsdlP1&>(*sheet.GetPage(0));
    const int nList = CValidateBsdlP1::IDC_RESULT_LIST;
    // Sorting by result puts FAIL first; the PASS rows keep their place order 1, 2, 4.
    summary.UserClickColumn(nList, 2);
    EXPECT_EQ(Places(summary), (std::vector<std::string>{"3", "1", "2", "4"}));
    EXPECT_EQ(Results(summary), (std::vector<std::string>{"FAIL", "PASS", "PASS", "PASS"}));
    // A second click on the same column reverses the whole order.
    summary.UserClickColumn(nList, 2);
    EXPECT_EQ(Places(summary), (std::vector<std::string>{"4", "2", "1", "3"}));
    // By name BYP comes first, ahead of CPLD, FPGA and MCU.
    summary.UserClickColumn(nList, 1);
    EXPECT_EQ(Row(summary, 0), (std::vector<std::string>{"4", "BYP", "PASS"}));
    // Sorting by place restores chain order, so the Repeat results below read in that order.
    summary.UserClickColumn(nList, 0);
    EXPECT_EQ(Places(summary), (std::vector<std::string>{"1", "2", "3", "4"}));

    // Repeat scans again: the MCU's file now claims one boundary cell more.
    ++mcu.m_nBoundaryLength;
    summary.UserClick(CValidateBsdlP1::IDC_REPEAT);
    // The MCU now fails on length and the FPGA still fails from its IDCODE fault.
    EXPECT_EQ(Results(summary), (std::vector<std::string>{"FAIL", "PASS", "FAIL", "PASS"}));

    // The Details page's Repeat keeps the device shown.
    ASSERT_TRUE(sheet.SetActivePage(1));
    CValidateBsdlP2& details = static_cast<CValidateBsdlP2&>(*sheet.GetPage(1));
    details.UserSelect(CValidateBsdlP2::IDC_DEVICE_COMBO, 0);
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_BOUNDARY_LENGTH_RESULT), "FAIL");
    // Restoring the length before Repeat must turn the result back to PASS without moving the
    // combo off the MCU.
    --mcu.m_nBoundaryLength;
    details.UserClick(CValidateBsdlP2::IDC_REPEAT);
    EXPECT_EQ(details.GetComboBox(CValidateBsdlP2::IDC_DEVICE_COMBO).GetCurSel(), 0);
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_BOUNDARY_LENGTH_RESULT), "PASS");
    sheet.PressCancel();
  });
  m_pView->OnValidateBsdl();
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewValidateBsdl, FailedPortNeverShowsPass) {
  OpenDemoOn(m_strDemoBoard);
  // Every device passes first; a port that cannot scan must not leave that
  // result standing.
  m_ui.ExpectSheet(CValidateBsdlPropSheet::kTitle, [this](CPropertySheet& sheet) {
    EXPECT_EQ(Results(Summary(sheet)), std::vector<std::string>(4, "PASS"));
    sheet.PressCancel();
  });
  m_pView->OnValidateBsdl();
  // Set only after a passing run, so the second run has to overwrite results that were PASS.
  m_pDoc->m_pPort->m_bFailed = 1;
  m_ui.ExpectSheet(CValidateBsdlPropSheet::kTitle, [this](CPropertySheet& sheet) {
    EXPECT_EQ(Results(Summary(sheet)), std::vector<std::string>(4, "FAIL"));
    ASSERT_TRUE(sheet.SetActivePage(1));
    CValidateBsdlP2& details = Details(sheet);
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_IDCODE_RESULT), "FAIL");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_BOUNDARY_LENGTH_RESULT), "FAIL");
    EXPECT_EQ(details.GetDlgItemText(CValidateBsdlP2::IDC_IR_CAPTURE_RESULT), "FAIL");
    sheet.PressCancel();
  });
  m_pView->OnValidateBsdl();
  m_ui.VerifyAllShown();
  // The stored pass flag must be cleared on each device, not only on the sheet.
  for (const auto& p : m_pDoc->m_listDevices) EXPECT_EQ(p->m_bValidationPass, 0);
}

// A port whose TAP reset fails and that counts its scans.
class CResetFailingPort : public CNullPort {
 public:
  // Returns 0, which this test treats as a reset failure.
  int ResetTap() override { return 0; }
};

TEST_F(ZelvorViewValidateBsdl, FailedResetOnTheSummaryFailsWithoutScanning) {
  // The reference is taken before the port moves into the document, so its scan buffer can be
  // checked afterwards.
  auto pPort = std::make_unique<CResetFailingPort>();
  CResetFailingPort& port = *pPort;
  m_pDoc->m_pPort = std::move(pPort);
  // The document is built by hand with no scan file: one device, already marked as passing, to
  // show the flag is overwritten.
  m_pDoc->m_bPortDefined = 1;
  auto pDevice = std::make_unique<CScanObj>();
  pDevice->m_strDeviceName = "U1";
  pDevice->m_nMode = CScanObj::kModeSamplePreload;
  pDevice->m_bValidationPass = 1;
  m_pDoc->m_listDevices.push_back(std::move(pDevice));
  m_ui.ExpectSheet(CValidateBsdlPropSheet::kTitle, [this](CPropertySheet& sheet) {
    EXPECT_EQ(Results(Summary(sheet)), std::vector<std::string>{"FAIL"});
    sheet.PressCancel();
  });
  m_pView->OnValidateBsdl();
  m_ui.VerifyAllShown();
  const CScanObj& device = *m_pDoc->m_listDevices.front();
  EXPECT_EQ(device.m_nMode, CScanObj::kModeSamplePreload);
  // An empty scan buffer shows that no scan was attempted after the failed reset.
  EXPECT_EQ(port.m_pScanBuf.size(), 0u);
}

TEST_F(ZelvorViewValidateBsdl, RefusesWithoutPortDevicesOrWhileScanning) {
  // The first target is null; only the document and the view are needed for this command.
  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  m_ui.ExpectMessageBox("You must add a port and at least one device before using this tool.");
  // With neither a port nor a device, the router still reports the command as handled after
  // showing the message.
  EXPECT_TRUE(router.Execute(ID_TOOLS_VALIDATE_BSDL));

  m_pDoc->m_pPort = std::make_unique<CNullPort>();
  m_pDoc->m_bPortDefined = 1;
  m_ui.ExpectMessageBox("You must define at least one Device to run this test.");
  // With a port but no device, a different message is shown.
  m_pView->OnValidateBsdl();

  m_pDoc->m_listDevices.push_back(std::make_unique<CScanObj>());
  m_pDoc->m_bScanning = 1;
  m_ui.ExpectMessageBox("Turn off Scanning before using this tool.");
  m_pView->OnValidateBsdl();

  // While a script plays nothing at all happens, and the menu item is off.
  m_pDoc->m_bScriptPlaying = 1;
  // No message box is queued for this call, so VerifyAllShown fails if one appears.
  m_pView->OnValidateBsdl();
  CCmdUI state(ID_TOOLS_VALIDATE_BSDL);
  router.Update(state);
  EXPECT_FALSE(state.m_bEnabled);
  // Checks that each of the three queued messages was shown.
  m_ui.VerifyAllShown();
}

// ---- Key B: the batch test ----------------------------------------------------

class ZelvorViewBsdlFolder : public ZelvorViewValidateBsdl {
 protected:
  std::filesystem::path TestFolder() const { return m_folder / "bsdl" / "aTestBsdls"; }
  // Three files sit at the top level, two good copies and one truncated entity; the file in
  // "older" must not be counted.
  void FillTestFolder() {
    std::filesystem::create_directories(TestFolder() / "older");
    for (const char* szName : {"TVX44.bsd", "TVM144.bsd"})
      std::filesystem::copy_file(m_folder / "bsdl" / szName, TestFolder() / szName);
    WriteFile((TestFolder() / "broken.bsd").string(), "entity BROKEN is\n  port (\n");
    // Inside a subfolder: not part of the test.
    WriteFile((TestFolder() / "older" / "also_broken.bsd").string(), "nothing\n");
  }
};

TEST_F(ZelvorViewBsdlFolder, KeyBLogsTheBadFileAndCountsOnlyFiles) {
  FillTestFolder();
  m_ui.ExpectMessageBox(
      "You tested 3 files.\nThere were 2 good files, \nand 1 bad files.\n\nLook at the file BadBsdlFiles.log to\n"
      "see a list of the bad file names.");
  // Key B is handled as a key press on the view, not through the sheet.
  m_pView->OnKeyDown('B', 1, 0);
  m_ui.VerifyAllShown();
  // The status line names the last bad file found, with its full path.
  EXPECT_EQ(m_ui.StatusText(0), "Error file: " + (TestFolder() / "broken.bsd").string());

  const std::string strLog = ReadAll(m_folder / "BadBsdlFiles.log");
  const std::string strHead = "Tavrin Rev 9.4 Bad Bsdl Files Log ";
  ASSERT_EQ(strLog.compare(0, strHead.size(), strHead), 0) << strLog;
  const std::size_t nHeaderEnd = strLog.find("\r\n");
  ASSERT_NE(nHeaderEnd, std::string::npos);
  // The date as the C library writes it, "Sat Dec  3 16:33:05 2025".
  EXPECT_EQ(nHeaderEnd - strHead.size(), 24u);
  // After the header come two blank lines, then one line per bad file; the file in the subfolder
  // must not appear.
  EXPECT_EQ(strLog.substr(nHeaderEnd), "\r\n\r\n\r\n" + (TestFolder() / "broken.bsd").string() + "\r\n");
}

TEST_F(ZelvorViewBsdlFolder, KeyBDoesNotRunWhileScanningOrPlayingOrWithoutItsLog) {
  FillTestFolder();
  m_pDoc->m_bScriptPlaying = 1;
  // While a script plays, Key B does nothing and shows no message.
  m_pView->OnKeyDown('B', 1, 0);
  m_pDoc->m_bScriptPlaying = 0;
  m_pDoc->m_bScanning = 1;
  m_ui.ExpectMessageBox("Turn off Scanning before using this tool.");
  m_pView->OnKeyDown('B', 1, 0);
  m_ui.VerifyAllShown();
  // Neither refusal creates the log.
  EXPECT_FALSE(std::filesystem::exists(m_folder / "BadBsdlFiles.log"));

  // A folder in the log's place: nothing is tested.
  m_pDoc->m_bScanning = 0;
  // A folder where the log goes makes the log impossible to create, so the batch test stops after
  // the message.
  std::filesystem::create_directory(m_folder / "BadBsdlFiles.log");
  m_ui.ExpectMessageBox(
      "There was an error creating file BadBsdlFiles.log, files were not tested\nIt is not a regular file.");
  m_pView->OnKeyDown('B', 1, 0);
  m_ui.VerifyAllShown();
}

}  // namespace zelvor_view_validate_bsdl_test
}  // namespace tavrin::test
