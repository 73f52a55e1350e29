// View Prom on the simulated AMD chip of the shipped board: words programmed
// through real bus cycles come back as the dump and as a saved file, though an
// earlier command left the chip in autoselect mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "device/ScanObj.h"
#include "flash/engine/DlgSaveProm.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/PromFileWriter.h"

namespace tavrin {
namespace flash_view_prom_sim_test {

const std::string& kDataDir = test::kFlashDataDir;

// The word programmed at bus address 2000h + 2k.
std::uint32_t WordAt(int k) { return 0x4100u + static_cast<std::uint32_t>(k) * 0x0102u; }

class FlashViewPromSim : public test::FlashBoardFixture {
 protected:
  CClockSource* TestClock() override { return nullptr; }

  // The controller in EXTEST, A1-A20 and D0-D15 on the chip, the strobes, and
  // the idle bus of a run's start.
  void OpenBoard() {
    ASSERT_NO_FATAL_FAILURE(AddController(CScanObj::kModeExtest));
    ASSERT_NO_FATAL_FAILURE(OpenPod(kDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1));
    ASSERT_TRUE(test::AddFlashBusRows(m_pDoc->m_flashSetup.m_listFlashSignals, Controller(), 1, 16));
    ASSERT_NO_FATAL_FAILURE(StartBus(16, 16, 16));
  }
  void AmdCommand(std::uint32_t nCommand) {
    Engine().FlashCommandWrite(0x555, 0xAA);
    Engine().FlashCommandWrite(0x2AA, 0x55);
    Engine().FlashCommandWrite(0x555, nCommand);
  }
  // Programs one word and polls until the chip shows it.
  void ProgramWord(std::uint32_t nAddress, std::uint32_t nWord) {
    AmdCommand(0xA0);
    Engine().FlashBusWrite(nAddress, nWord);
    for (int n = 0; n < 1000; ++n)
      if (Engine().FlashBusRead(nAddress) == nWord) return;
    FAIL() << "word at " << nAddress << " did not program";
  }
};

TEST_F(FlashViewPromSim, DumpsAndSavesTheProgrammedWords) {
  OpenBoard();
  for (int k = 0; k < 16; ++k) ProgramWord(0x2000 + 2u * static_cast<unsigned>(k), WordAt(k));
  // The ids now read at every address; View Prom must put the chip back first.
  AmdCommand(0x90);
  ASSERT_EQ(Engine().FlashCommandRead(0), 0x0001u);
  Engine().m_nPromBaseAddress = 0x2001;

  const std::string strFile = File("dump.s28");
  auto checkPage = [](CDlgViewProm& d) {
    EXPECT_EQ(d.m_nPageStart, 0x2000u);
    CListCtrl list = d.GetListCtrl(CDlgViewProm::IDC_DUMP_LIST);
    EXPECT_EQ(list.GetItemText(0, 0), "00002000");
    EXPECT_EQ(list.GetItemText(0, 1), "4100");
    EXPECT_EQ(list.GetItemText(0, 2), "4202");
    EXPECT_EQ(list.GetItemText(1, 8), "501E");
    EXPECT_EQ(list.GetItemText(2, 1), "FFFF");  // erased
  };
  m_ui.ExpectDialog<CDlgViewProm>(CDlgViewProm::IDD, [&](CDlgViewProm& d) {
    checkPage(d);
    d.UserClick(CDlgViewProm::IDC_SAVE_PROM);
  });
  m_ui.ExpectDialog<CDlgSaveProm>(CDlgSaveProm::IDD, [&](CDlgSaveProm& s) {
    s.m_strFileName = strFile;
    s.UserClick(CDlgSaveProm::IDC_ADDRESS_RANGE);
    s.UserEditText(CDlgSaveProm::IDC_START_ADDRESS, "2000");
    s.UserEditText(CDlgSaveProm::IDC_END_ADDRESS, "201e");
    s.UserClick(CDlgSaveProm::IDC_SRECORD);
    s.UserClick(IDOK);
  });
  // After the save the same page shows again, read once more.
  m_ui.ExpectDialog<CDlgViewProm>(CDlgViewProm::IDD, [&](CDlgViewProm& d) {
    checkPage(d);
    d.UserClick(IDOK);
  });
  m_ui.ClearLog();
  m_pView->OnFlashViewProm();
  m_ui.VerifyAllShown();
  EXPECT_EQ(g_bFlashAbort.load(), 0);

  // The progress window showed for the first page and the save, not the re-read.
  int nProgress = 0;
  for (const std::string& str : m_ui.Log()) nProgress += str == "modeless 7137";
  EXPECT_EQ(nProgress, 2);

  // A20 asks for 6 address digits.
  std::string strData;
  for (int k = 0; k < 16; ++k)
    strData += CPromFileWriter::FormatHex(WordAt(k) & 0xFF, 2) + CPromFileWriter::FormatHex(WordAt(k) >> 8, 2);
  const auto record = [](const std::string& s) { return s + CPromFileWriter::SrecordChecksum(s) + "\r\n"; };
  EXPECT_EQ(test::ReadTextFile(strFile), record("S224002000" + strData) + record("S5030001") + record("S804002000"));
}

}  // namespace flash_view_prom_sim_test
}  // namespace tavrin
