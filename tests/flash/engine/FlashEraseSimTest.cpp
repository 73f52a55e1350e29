// The erase phase through real bus cycles on the simulated boards: the AMD
// chip erase and its status-bit failures, the Intel block walk with its lock
// handling, retries and the user's answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "flash/engine/DlgAmdChipEraseTimeout.h"
#include "flash/engine/DlgAmdEraseInternalTimeout.h"
#include "flash/engine/DlgEraseNoToggle.h"
#include "flash/engine/DlgEraseNotStarted.h"
#include "flash/engine/DlgIntelEraseBlockError.h"
#include "flash/engine/DlgLockBitClearError.h"
#include "flash/engine/DlgUnlockBlock.h"
#include "flash/engine/FlashBoardFixture.h"

namespace tavrin {
namespace flash_erase_sim_test {

constexpr std::uint32_t kAmdPod = 0x4D59A011;
constexpr std::uint32_t kIntelPod = 0x4D59A021;
// The AMD board's chip erase of 8 s, shortened where the test only needs a
// busy chip: 16 ms typical, 128 ms at most.
const std::pair<std::string, std::string> kShortChipErase{"times 4 7 9 13", "times 4 7 9 4"};

class FlashEraseSim : public test::FlashBoardFixture {
 protected:
  void OpenAmd(const std::string& strBoard) { OpenBoard(strBoard, kAmdPod, 1, 16, 16, 16); }
  void OpenIntel(const std::string& strBoard) { OpenBoard(strBoard, kIntelPod, 1, 16, 8, 8); }
  // Two x8 AMD chips side by side whose second never sees CE#: its lane floats.
  void OpenAmdPairWithDeadSecond(int nFloat) {
    const std::string strBoard = File("pair.board");
    test::WriteFile(strBoard,
                    "pod u1 0x1234\nfloat " + std::to_string(nFloat) + "\nclock scans\ndevice CTL " +
                        test::kFlashController +
                        "\nflash U3 amd x8 1M blocks 16x64K\nflash U4 amd x8 1M blocks 16x64K\n"
                        "flash U3 A0 CTL.ADDR(1..20)\nflash U4 A0 CTL.ADDR(1..20)\n"
                        "flash U3 D0 CTL.DATA(0..7)\nflash U4 D0 CTL.DATA(8..15)\n"
                        "flash U3 CE CTL.CS_N(0)\nflash U4 CE U4CE\nfixed U4CE 1\n"
                        "flash U3 OE CTL.OE_N\nflash U4 OE CTL.OE_N\nflash U3 WE CTL.WE_N\nflash U4 WE CTL.WE_N\n"
                        "pullup CTL.CS_N(0)\npullup CTL.OE_N\npullup CTL.WE_N\n");
    OpenBoard(strBoard, 0x1234, 1, 16, 8, 8);
    Engine().m_aPromInfo[0].m_nCommandSet = 2;
    Engine().m_nTypChipEraseSecs = 1;
  }
  // The pair's erase stopped by the dialog D, which marks only the live PROM
  // as started, Abort pressed; strLine in the log.
  template <class D>
  void ExpectDeadSecondAborted(int nFloat, const std::string& strLine) {
    ASSERT_NO_FATAL_FAILURE(OpenAmdPairWithDeadSecond(nFloat));
    std::vector<std::string> astrCells;
    m_ui.ExpectDialog(D::IDD, [&](CDialog& dlg) {
      astrCells = Texts(dlg, {D::IDC_PROM0, D::IDC_PROM1, D::IDC_PROM2, D::IDC_PROM3});
      dlg.UserClick(D::IDC_ABORT);
    });
    EXPECT_EQ(Engine().EraseFlash(0), 0);
    m_ui.VerifyAllShown();
    EXPECT_EQ(astrCells, (std::vector<std::string>{"YES", "NO", "---", "---"}));
    EXPECT_TRUE(Has(Log(), strLine));
  }
  // The Intel board erasing a block in 16 ms rather than 128, both chips'
  // blocks locked from power-up when asked.
  std::string QuickIntelBoard(bool bLocked, const std::string& strExtra) {
    const std::string strTimes = bLocked ? "times 4 0 4 0 locked" : "times 4 0 4 0";
    return ShippedBoardWith("flash_intel_x8x2.board",
                            {{"times 4 0 7 0\nflash U4", strTimes + "\nflash U4"},
                             {"times 4 0 7 0\n\n", strTimes + "\n\n"}},
                            strExtra);
  }
  // Locked blocks refuse programs: unlocked, marked with 1234h and locked again.
  void MarkLockedBlock(std::uint32_t nBlock) {
    ASSERT_TRUE(Engine().UnlockBlock(nBlock * 0x10000));
    ProgramIntelWord(nBlock * 0x20000 + 0x100, 0x1234);
    Engine().FlashCommandWrite(0, 0x60);
    Engine().FlashCommandWrite(nBlock * 0x10000, 0x01);
    Engine().FlashCommandWrite(0, 0xFF);
  }
  static std::vector<std::string> Texts(CDialog& dlg, std::initializer_list<int> anIds) {
    std::vector<std::string> astr;
    for (int nId : anIds) astr.push_back(dlg.GetDlgItemText(nId));
    return astr;
  }
  // The lines of astr that begin with one of the erase's own messages, in order.
  static std::vector<std::string> UserLines(const std::vector<std::string>& astr) {
    std::vector<std::string> astrOut;
    for (const std::string& str : astr)
      if (str.rfind("User", 0) == 0 || str.rfind("Retrying", 0) == 0 || str.rfind("Ignoring", 0) == 0)
        astrOut.push_back(str);
    return astrOut;
  }
};

TEST_F(FlashEraseSim, AmdChipEraseClearsTheWholeX16Chip) {
  // A chip erase of 1 s rather than 8: the wait is spent in scans.
  OpenAmd(ShippedBoardWith("flash_amd_x16.board", {{"times 4 7 9 13", "times 4 7 9 10"}}, ""));
  Identify();
  ProgramAmdWord(0x0, 0x1234);
  ProgramAmdWord(0x1FFFFE, 0x0000);
  EXPECT_EQ(Engine().EraseFlash(0), 1);
  EXPECT_EQ(g_nErasePercent.load(), 100);
  EXPECT_EQ(Engine().m_aPromInfo[0].m_aEraseRegions[0].m_bReady, 1);
  EXPECT_EQ(Engine().FlashBusRead(0x0), 0xFFFFu);
  EXPECT_EQ(Engine().FlashBusRead(0x1FFFFE), 0xFFFFu);
  const auto astr = Log();
  EXPECT_TRUE(Has(astr, "    Erase completed without errors"));
  EXPECT_EQ(astr.back(), "    Elaspsed Time:  0  Seconds");
}

TEST_F(FlashEraseSim, AmdEraseErrorShowsTheInternalTimeoutPerProm) {
  OpenAmd(ShippedBoardWith("flash_amd_x16.board", {kShortChipErase}, "fault flash U2 eraseerror\n"));
  Identify();
  std::vector<std::string> astrCells;
  m_ui.ExpectDialog<CDlgAmdEraseInternalTimeout>(CDlgAmdEraseInternalTimeout::IDD, [&](CDialog& dlg) {
    astrCells = Texts(dlg, {CDlgAmdEraseInternalTimeout::IDC_PROM0, CDlgAmdEraseInternalTimeout::IDC_PROM1,
                            CDlgAmdEraseInternalTimeout::IDC_PROM2, CDlgAmdEraseInternalTimeout::IDC_PROM3});
    dlg.UserClick(CDlgAmdEraseInternalTimeout::IDC_ABORT);
  });
  EXPECT_EQ(Engine().EraseFlash(0), 0);
  m_ui.VerifyAllShown();
  EXPECT_EQ(astrCells, (std::vector<std::string>{"YES", "---", "---", "---"}));
  EXPECT_TRUE(Has(Log(), "    Erase timed out (AMD: Internal Device Timer expired)"));
}

TEST_F(FlashEraseSim, AmdEraseThatNeverEndsRunsIntoTheTimeLimit) {
  OpenAmd(ShippedBoardWith("flash_amd_x16.board", {kShortChipErase}, "fault flash U2 neverready\n"));
  Identify();
  // Ten seconds a reading: the limit (39 blocks of a second, and a quarter
  // more) passes after a few status reads.
  m_clock.m_nStep = 10;
  m_ui.ExpectDialog<CDlgAmdChipEraseTimeout>(CDlgAmdChipEraseTimeout::IDD,
                                             [](CDialog& dlg) { dlg.UserClick(IDOK); });
  Engine().m_bVerboseErase = 0;
  EXPECT_EQ(Engine().EraseFlash(0), 0);
  m_ui.VerifyAllShown();
  const auto astr = Log();
  // Pushed whatever the verbose setting says.
  EXPECT_TRUE(Has(astr, "    Erase took longer than typical device timeout specs allow (+25%)."));
  EXPECT_TRUE(Has(astr, "    Try increasing the erase time in the device file."));
}

TEST_F(FlashEraseSim, AmdPromWhoseStatusStaysHighIsReportedAsNotStarted) {
  // The dead PROM's lane floats to ones: its DQ7 never drops.
  ExpectDeadSecondAborted<CDlgEraseNotStarted>(
      1, "    Erase Did Not Start (AMD Algorithm: DQ7 did not go low at start of Erase)");
}

TEST_F(FlashEraseSim, AmdPromWhoseToggleBitStaysStillIsReported) {
  // The dead PROM's lane floats to zeros: busy by DQ7, but DQ6 never moves,
  // while the live PROM toggles.
  ExpectDeadSecondAborted<CDlgEraseNoToggle>(
      0, "    Erase Toggle Bit Activity Ceased (AMD: DQ6 should toggle on each status read)");
}

TEST_F(FlashEraseSim, IntelPairErasesEveryBlockOfBothChips) {
  OpenIntel(test::kFlashDataDir + "boards/flash_intel_x8x2.board");
  Identify();
  // A mark in every block: a step too short leaves the upper blocks, a block
  // counted done while the chips are still busy keeps its mark.
  for (std::uint32_t nBlock = 0; nBlock < 16; ++nBlock) ProgramIntelWord(nBlock * 0x20000 + 0x100, 0x1234);
  EXPECT_EQ(Engine().EraseFlash(0), 1);
  EXPECT_EQ(g_nErasePercent.load(), 100);
  Engine().FlashCommandWrite(0, 0xFF);
  for (std::uint32_t nBlock = 0; nBlock < 16; ++nBlock) {
    SCOPED_TRACE(nBlock);
    EXPECT_EQ(Engine().FlashBusRead(nBlock * 0x20000 + 0x100), 0xFFFFu);
  }
  EXPECT_EQ(UserLines(Log()), std::vector<std::string>{});
}

TEST_F(FlashEraseSim, IntelLockedBlocksAreUnlockedWithoutAskingWhenSetUpSo) {
  OpenIntel(QuickIntelBoard(true, ""));
  Identify();
  MarkLockedBlock(1);
  Engine().m_bIntelSupportsLockBit = 1;
  // The document's setting counts, not the run's copy of it.
  m_pDoc->m_flashSetup.m_bIntelAutoUnlockBlocks = 1;
  Engine().m_bIntelAutoUnlockBlocks = 0;
  EXPECT_EQ(Engine().EraseFlash(0), 1);
  EXPECT_EQ(Engine().m_bIntelAutoUnlockBlocks, 1);
  EXPECT_FALSE(Engine().IsBlockLocked(0xF0000));
  Engine().FlashCommandWrite(0, 0xFF);
  EXPECT_EQ(Engine().FlashBusRead(0x20100), 0xFFFFu);
}

TEST_F(FlashEraseSim, IntelLockedBlockAsksAndSkipOrUnlockAllDecide) {
  OpenIntel(QuickIntelBoard(true, ""));
  Identify();
  Engine().m_bIntelSupportsLockBit = 1;
  m_pDoc->m_flashSetup.m_bIntelAutoUnlockBlocks = 0;
  MarkLockedBlock(0);
  MarkLockedBlock(1);
  std::string strMessage;
  m_ui.ExpectDialog<CDlgUnlockBlock>(CDlgUnlockBlock::IDD, [&](CDialog& dlg) {
        strMessage = dlg.GetDlgItemText(CDlgUnlockBlock::IDC_MESSAGE);
        dlg.UserClick(CDlgUnlockBlock::IDC_SKIP_BLOCK);
      })
      .ExpectDialog<CDlgUnlockBlock>(CDlgUnlockBlock::IDD,
                                     [](CDialog& dlg) { dlg.UserClick(CDlgUnlockBlock::IDC_UNLOCK_ALL); });
  // The other fourteen blocks are unlocked without asking; a skipped block
  // does not fail the phase.
  EXPECT_EQ(Engine().EraseFlash(0), 1);
  m_ui.VerifyAllShown();
  EXPECT_EQ(strMessage, "Block at word address 0x0 is locked.");
  Engine().FlashCommandWrite(0, 0xFF);
  EXPECT_EQ(Engine().FlashBusRead(0x100), 0x1234u);
  EXPECT_EQ(Engine().FlashBusRead(0x20100), 0xFFFFu);
  EXPECT_EQ(UserLines(Log()), std::vector<std::string>{"User Skipped Unlocking of block at word address: 0x0"});
}

TEST_F(FlashEraseSim, IntelBlockThatWillNotEraseIsRetriedThenLeftToTheUser) {
  OpenIntel(QuickIntelBoard(false, "fault flash U4 eraseerror\n"));
  Identify();
  Engine().m_nEraseRetryCount = 1;
  std::vector<std::vector<std::string>> aastrShown;
  const auto answer = [&](int nButton) {
    return [&, nButton](CDialog& dlg) {
      using D = CDlgIntelEraseBlockError;
      aastrShown.push_back(Texts(dlg, {D::IDC_ADDRESS, D::IDC_ATTEMPTS, D::IDC_VOLTAGE_STATUS, D::IDC_ERASE_STATUS,
                                       D::IDC_TIMEOUT_STATUS}));
      dlg.UserClick(nButton);
    };
  };
  m_ui.ExpectDialog(CDlgIntelEraseBlockError::IDD, answer(CDlgIntelEraseBlockError::IDC_RETRY))
      .ExpectDialog(CDlgIntelEraseBlockError::IDD, answer(CDlgIntelEraseBlockError::IDC_NEXT))
      .ExpectDialog(CDlgIntelEraseBlockError::IDD, answer(CDlgIntelEraseBlockError::IDC_ABORT));
  EXPECT_EQ(Engine().EraseFlash(0), 0);
  m_ui.VerifyAllShown();
  const std::vector<std::string> astrFirst{"0x0", "2", "PASS", "FAIL", "PASS"};
  const std::vector<std::string> astrSecond{"0x10000", "2", "PASS", "FAIL", "PASS"};
  EXPECT_EQ(aastrShown, (std::vector<std::vector<std::string>>{astrFirst, astrFirst, astrSecond}));
  EXPECT_EQ(UserLines(Log()), (std::vector<std::string>{"Retrying Erase of current block at address: 0x0",
                                                        "Ignoring error, at block word address: 0x0",
                                                        "User Aborted Erase at block word address: 0x10000"}));
}

TEST_F(FlashEraseSim, IntelLockBitThatWillNotClearIsRetriedThenLeftToTheUser) {
  OpenIntel(QuickIntelBoard(true, "fault flash U4 lockstuck\n"));
  Identify();
  Engine().m_nEraseRetryCount = 1;
  Engine().m_bIntelSupportsLockBit = 1;
  m_pDoc->m_flashSetup.m_bIntelAutoUnlockBlocks = 1;
  std::vector<std::vector<std::string>> aastrShown;
  const auto answer = [&](int nButton) {
    return [&, nButton](CDialog& dlg) {
      using D = CDlgLockBitClearError;
      aastrShown.push_back(Texts(dlg, {D::IDC_ADDRESS, D::IDC_ATTEMPTS}));
      dlg.UserClick(nButton);
    };
  };
  m_ui.ExpectDialog(CDlgLockBitClearError::IDD, answer(CDlgLockBitClearError::IDC_NEXT))
      .ExpectDialog(CDlgLockBitClearError::IDD, answer(CDlgLockBitClearError::IDC_RETRY))
      .ExpectDialog(CDlgLockBitClearError::IDD, answer(CDlgLockBitClearError::IDC_ABORT));
  EXPECT_EQ(Engine().EraseFlash(0), 0);
  m_ui.VerifyAllShown();
  const std::vector<std::string> astrFirst{"0x0", "2"};
  const std::vector<std::string> astrSecond{"0x10000", "2"};
  EXPECT_EQ(aastrShown, (std::vector<std::vector<std::string>>{astrFirst, astrSecond, astrSecond}));
  EXPECT_EQ(UserLines(Log()), (std::vector<std::string>{"Retrying to unlock block at word address: 0x0",
                                                        "User Skipped Unlocking of block at word address: 0x0",
                                                        "Retrying to unlock block at word address: 0x10000",
                                                        "Retrying Unlock of Block at word address: 0x10000",
                                                        "Retrying to unlock block at word address: 0x10000",
                                                        "User aborted Unlock operation of block at address: 0x10000"}));
}

// The Erase command: the worker's dialog is answered on the UI thread through
// the status window's ticks, and the failed erase ends the run.
TEST_F(FlashEraseSim, EraseRunShowsItsDialogFromTheWorker) {
  OpenAmd(ShippedBoardWith("flash_amd_x16.board", {kShortChipErase}, "fault flash U2 eraseerror\n"));
  AcceptRunSettings();
  std::vector<std::string> astr;
  ExpectStatusWindow(astr);
  m_ui.ExpectDialog(CDlgAmdEraseInternalTimeout::IDD,
                    [](CDialog& dlg) { dlg.UserClick(CDlgAmdEraseInternalTimeout::IDC_ABORT); });
  m_pView->OnFlashErase();
  m_ui.VerifyAllShown();
  EXPECT_EQ(g_bEraseFailed.load(), 1);
  EXPECT_EQ(g_bEraseOk.load(), 0);
  EXPECT_TRUE(Has(astr, "    Erase timed out (AMD: Internal Device Timer expired)"));
  EXPECT_TRUE(Has(astr, "   ERROR: Unable to erase device(s)"));
}

}  // namespace flash_erase_sim_test
}  // namespace tavrin
