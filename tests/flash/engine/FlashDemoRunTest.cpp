// The shipped flash demo on the flash board: its setup file, as Load reads it,
// finds, erases, programs and verifies the chip whichever way the board pulls
// the chip's straps, since the setup drives them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "device/ScanObj.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/setup/FlashSetupFile.h"

namespace tavrin {
namespace flash_demo_run_test {

using Status = CDlgProgrammingStatus;
const std::string& kDataDir = test::kFlashDataDir;

class FlashDemoRun : public test::FlashBoardFixture {
 protected:
  // The controller as the demo's scan file has it, on strBoard, and the
  // shipped setup loaded and accepted as the sheet's OK leaves it.
  void OpenDemo(const std::string& strBoard) {
    m_pDoc->m_listDevices.clear();
    ASSERT_NO_FATAL_FAILURE(AddController(CScanObj::kModeSamplePreload));
    ASSERT_NO_FATAL_FAILURE(OpenPod(strBoard, 0x4D59A011, 1));
    CFlashSetupRecord& record = m_pDoc->m_flashSetup;
    const std::vector<CScanObj*> apChain{&Controller()};
    CFlashSetupFile file(record, apChain);
    ASSERT_EQ(1, file.LoadFlashSetupFile(kDataDir + "FlashDemo.fls"));
    ASSERT_EQ(0, file.m_nSyntaxErrors);
    // The program runs in its data folder, where the name alone finds the file.
    record.m_strFlashDataFile = kDataDir + record.m_strFlashDataFile;
    record.m_bFlashSetupAccepted = 1;
    Engine().AttachSetupRows();
    Engine().TakeRunSettings(record);
    m_pView->BuildFlashPinTables();
    ASSERT_EQ(1, m_pView->CheckFlashSetup(1));
  }
};

TEST_F(FlashDemoRun, ShippedSetupFindsProgramsAndVerifiesTheChipWithTheStrapsPulledEitherWay) {
  struct Case {
    const char* pszWhat;
    std::vector<std::pair<std::string, std::string>> aPulls;
  };
  const Case aCases[] = {
      {"straps pulled up, as shipped", {}},
      // Held low, the chip is in reset, reads bytes and keeps its boot blocks
      // (address 0 among them) from being written.
      {"straps pulled down",
       {{"pullup CTL.BYTE_N", "pulldown CTL.BYTE_N"},
        {"pullup CTL.FRST_N", "pulldown CTL.FRST_N"},
        {"pullup CTL.WP_N", "pulldown CTL.WP_N"}}},
  };
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    // A chip erase of 16 ms; under a name of its own, so that the chip starts erased.
    std::vector<std::pair<std::string, std::string>> aReplace = c.aPulls;
    aReplace.emplace_back("times 4 7 9 13", "times 4 7 9 4");
    const std::string strText = test::ReadTextFile(ShippedBoardWith("flash_amd_x16.board", aReplace, ""));
    const std::string strBoard = File("demo" + std::to_string(nCase++) + ".board");
    test::WriteFile(strBoard, strText);
    ASSERT_NO_FATAL_FAILURE(OpenDemo(strBoard));

    std::vector<std::string> astrInfo;
    ExpectStatusWindow(astrInfo);
    m_pView->OnFlashPromInfo();
    m_ui.VerifyAllShown();
    EXPECT_TRUE(Has(astrInfo, " CFI Device(s) identified, retrieving device information ..."));
    EXPECT_FALSE(Has(astrInfo, "ERROR: Could not locate any CFI or JEDEC Flash devices."));
    EXPECT_EQ(0x200000u, Engine().m_aPromInfo[0].m_nDeviceSizeBytes);

    std::vector<std::string> astrProgram;
    std::vector<int> anMarks;
    ExpectStatusWindow(astrProgram, false, &anMarks);
    m_pView->OnFlashProgram();
    m_ui.VerifyAllShown();
    EXPECT_EQ((std::vector<int>{Status::IDC_ERASE_DONE, Status::IDC_PROGRAM_DONE, Status::IDC_VERIFY_DONE}), anMarks);
    EXPECT_EQ(1, g_bEraseOk.load());
    EXPECT_EQ(1, g_bProgramOk.load());
    EXPECT_EQ(1, g_bVerifyOk.load());
  }
}

}  // namespace flash_demo_run_test
}  // namespace tavrin
