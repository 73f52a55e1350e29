// The flash board's setup entered through the sheet's pages alone, from an
// empty setup, saved and compared with the setup file shipped for that board.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/setup/DlgFlashProgrammer.h"
#include "flash/setup/FlashSetupRowSupport.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_flash_programmer_pages_test {

// Builds the flash board's setup through the sheet's Program, Signal and Static pages using only
// user-style actions, then checks the saved file against the shipped one byte for byte. The
// fixture reads one device from a BSDL file into the document and points the default flash folder
// at a temporary folder. The test hands the document to a fresh sheet and begins it, then fills
// the pages in order. Before saving it fixes the date-line clock, and TearDown releases that clock
// afterwards.
const std::string kDataDir = std::string(TEST_DATA_DIR) + "/";

class DlgFlashProgrammerPages : public ::testing::Test {
 protected:
  DlgFlashProgrammerPages() : m_doc(kDataDir) {}
  void SetUp() override {
    auto pDevice = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    // A fatal failure in SetUp makes gtest skip the test body, so no page is driven against a
    // device that failed to load.
    ASSERT_TRUE(ReadBsdlForSimulation(kDataDir + "bsdl/TVB100.bsd", "", *pDevice, astrErrors));
    pDevice->ClassifyPins();
    pDevice->m_strDutName = "DUT1";
    pDevice->m_strDeviceName = "CTL";
    m_doc.m_listDevices.push_back(std::move(pDevice));
    // The file dialogs open in this folder, and the saved setup is written here too.
    m_doc.m_strDefaultFlashDir = m_dir.Path();
  }
  // TearDown runs even after a failed ASSERT in the body, so passing nullptr always releases the
  // clock fixed before saving and later tests get the real time.
  void TearDown() override { FixDateLineClock(nullptr); }

  // Picks the item whose text matches exactly, as a user would. A missing item fails with its
  // text; ASSERT only returns from this helper, so the caller goes on after a miss.
  static void Select(CDialog& page, int nCombo, const std::string& strText) {
    const int n = FindExactItem(page.GetComboBox(nCombo), strText);
    ASSERT_GE(n, 0) << strText;
    page.UserSelect(nCombo, n);
  }

  // The scripted UI answers the expected dialogs in order, and VerifyAllShown checks that each one
  // appeared.
  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  CZelvorDoc m_doc;
};

TEST_F(DlgFlashProgrammerPages, BuildTheFlashBoardsSetupFromAnEmptyOne) {
  CDlgFlashProgrammer sheet;
  std::string strSetupFile;
  // The document and the setup-file string are handed over before Begin, and the string starts
  // empty.
  sheet.HandToPages(m_doc, strSetupFile);
  sheet.Begin();

  using Program = CDlgFlashProgProgramP1;
  Program& program = sheet.m_pageProgram;
  m_ui.ExpectFileDialog("FlashDemo.s19");
  program.UserClick(Program::IDC_BROWSE);
  // Setting all three widths to 16 keeps the two width checks that run on OK satisfied: bus width
  // >= data width and max width >= data width.
  for (int nList : {Program::IDC_DATA_BUS_WIDTH, Program::IDC_PROM_MAX_WIDTH, Program::IDC_PROM_DATA_WIDTH})
    Select(program, nList, "16");

  // The chip's word address A0 is the bus's A1, so the 16-bit bus has no A0.
  using Signal = CDlgFlashProgSetupSignalP2;
  ASSERT_TRUE(sheet.SetActivePage(1));
  Signal& signal = sheet.m_pageSignal;
  const auto add = [&](const std::string& strSignal, int nPin, const std::string& strActive,
                       const std::string& strNote) {
    Select(signal, Signal::IDC_SYSTEM, strSignal);
    Select(signal, Signal::IDC_PIN, std::to_string(nPin));
    if (!strActive.empty()) Select(signal, Signal::IDC_ACTIVE, strActive);
    signal.UserEditText(Signal::IDC_NOTE, strNote);
    signal.UserClick(Signal::IDC_ADD);
  };
  // Address line An uses kAddrPins[n - 1], so A1 is pin 2 and A20 is pin 23. The list skips pins
  // 12 and 13.
  constexpr int kAddrPins[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  constexpr int kDataPins[] = {27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 40, 41, 42, 43, 44};
  // An empty Active string leaves that combo alone, so address and data rows carry no level. Only
  // A1 gets a note.
  for (int n = 1; n <= 20; ++n) add("A" + std::to_string(n), kAddrPins[n - 1], "", n == 1 ? "chip A0" : "");
  for (int n = 0; n < 16; ++n) add("D" + std::to_string(n), kDataPins[n], "", "");
  // Each strobe takes Active "0", and its note names the board's net.
  add("CE0", 61, "0", "CS_N(0)");
  add("OE0", 67, "0", "OE_N");
  add("WE0", 68, "0", "WE_N");
  m_ui.VerifyAllShown();

  using Static = CDlgFlashProgSetupStaticP4;
  // Index 3 is the Static page; index 2, the Bank page, is never opened.
  ASSERT_TRUE(sheet.SetActivePage(3));
  Static& statics = sheet.m_pageStatic;
  // Each strap's output cell and, on a second row, its control cell.
  const struct {
    int nPin;
    const char* pszCell;
    const char* pszNote;
  } kStatics[] = {
      {70, "OUT", "BYTE_N high: word mode"},          {70, "TRI", "BYTE_N driven"},
      {71, "OUT", "FRST_N high: out of reset"},       {71, "TRI", "FRST_N driven"},
      {72, "OUT", "WP_N high: boot blocks writable"}, {72, "TRI", "WP_N driven"},
  };
  // Each entry selects a pin, a cell and the value 1, adds a note and clicks Add, so pins 70 to 72
  // each get one OUT row and one TRI row.
  for (const auto& [nPin, pszCell, pszNote] : kStatics) {
    Select(statics, Static::IDC_PIN, std::to_string(nPin));
    Select(statics, Static::IDC_CELL, pszCell);
    Select(statics, Static::IDC_VALUE, "1");
    statics.UserEditText(Static::IDC_NOTE, pszNote);
    statics.UserClick(Static::IDC_ADD);
  }
  m_ui.VerifyAllShown();

  // Dated as the shipped file was.
  std::tm when{};
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 14;
  when.tm_wday = 1;
  when.tm_hour = 12;
  // With the clock fixed, the date line written on save equals the one in the shipped file.
  FixDateLineClock(&when);
  const std::string strPath = m_dir.Path() + "FlashDemo.fls";
  m_ui.ExpectFileDialog(strPath);
  statics.UserClick(Static::IDC_SAVE);
  m_ui.VerifyAllShown();
  std::string strSaved;
  std::string strShipped;
  // The third argument, 16u << 20, is 16,777,216.
  ASSERT_TRUE(ReadWholeFile(strPath, strSaved, 16u << 20));
  ASSERT_TRUE(ReadWholeFile(kDataDir + "FlashDemo.fls", strShipped, 16u << 20));
  EXPECT_EQ(strShipped, strSaved);
  // OK returning true shows that the finished setup also passes the sheet's own checks.
  EXPECT_TRUE(sheet.PressOK());
}

}  // namespace dlg_flash_programmer_pages_test
}  // namespace tavrin
