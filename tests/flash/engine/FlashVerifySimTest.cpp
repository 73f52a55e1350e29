// The verify phase against a data file on the simulated AMD board: words that
// match, a planted mismatch under each answer of the mismatch dialog, and
// mismatches passed over unshown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/DlgVerifyMismatch.h"
#include "flash/engine/FlashBoardFixture.h"

namespace tavrin {
namespace flash_verify_sim_test {

using D = CDlgVerifyMismatch;

// One S1 record: count, address, data and the ones' complement checksum.
std::string S1(std::uint16_t nAddress, const std::vector<std::uint8_t>& anData) {
  const unsigned nCount = static_cast<unsigned>(anData.size()) + 3;
  unsigned nSum = nCount + (nAddress >> 8) + (nAddress & 0xFF);
  char sz[8];
  std::snprintf(sz, sizeof sz, "%02X%04X", nCount, nAddress);
  std::string str = std::string("S1") + sz;
  for (std::uint8_t n : anData) {
    std::snprintf(sz, sizeof sz, "%02X", n);
    str += sz;
    nSum += n;
  }
  std::snprintf(sz, sizeof sz, "%02X", ~nSum & 0xFF);
  return str + sz + "\r\n";
}

// Five bytes at 100h on a 16-bit bus: two whole words and the low byte of a third.
const std::string kDataFile = S1(0x100, {0x11, 0x22, 0x33, 0x44, 0x55}) + "S9030000FC\r\n";

struct Answer {
  int nButton;
  bool bDontShow = false;
};

struct VerifyCase {
  const char* pszName;
  std::vector<std::uint32_t> anProm;  // what the chip holds at 100h, 102h, 104h
  int bSkipVerifyErrors;
  std::vector<Answer> aAnswers;  // one per dialog shown
  bool bOk;
  std::vector<std::string> astrLogged;  // mismatches on record
  int nPassedOver;                      // words passed over, shown or not
  int nPercent;                         // where the bar stops
};

const std::string kLogged102 = "    Verify error at Address: 0x102  File Data: 0x4433  Prom Data: 0x4430";
const std::string kLogged104 = "    Verify error at Address: 0x104  File Data: 0xff55  Prom Data: 0x50";
// The high byte at 104h is not in the file: whatever the chip holds there matches.
const std::vector<std::uint32_t> kMatching{0x2211, 0x4433, 0x0055};
const std::vector<std::uint32_t> kOneBad{0x2211, 0x4430, 0x0055};
const std::vector<std::uint32_t> kTwoBad{0x2211, 0x4430, 0x0050};

const VerifyCase kCases[] = {
    {"Matching", kMatching, 0, {}, true, {}, 0, 100},
    // Stopped at 102h: two of the five bytes were compared.
    {"Abort", kOneBad, 0, {{D::IDC_ABORT}}, false, {kLogged102}, 0, 40},
    // Passed over: on record, and the verify goes on to the end but fails.
    {"Next", kOneBad, 0, {{D::IDC_NEXT}}, false, {kLogged102}, 1, 100},
    {"TryAgainThenNext", kOneBad, 0, {{D::IDC_RETRY}, {D::IDC_NEXT}}, false, {kLogged102}, 1, 100},
    // Closed without a choice: the word is read again.
    {"EscThenAbort", kOneBad, 0, {{IDCANCEL}, {D::IDC_ABORT}}, false, {kLogged102}, 0, 40},
    // The box switches the dialog off for the rest: the second mismatch is logged and fails.
    {"NextWithDontShowAgain", kTwoBad, 0, {{D::IDC_NEXT, true}}, false, {kLogged102, kLogged104}, 2, 100},
    {"SetUpNotToShow", kTwoBad, 1, {}, false, {kLogged102, kLogged104}, 2, 100},
};

void PrintTo(const VerifyCase& c, std::ostream* pOut) { *pOut << c.pszName; }

class FlashVerifySim : public test::FlashBoardFixture, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(FlashVerifySim, PlantedMismatchEndsAsTheAnswerSays) {
  const VerifyCase& c = GetParam();
  OpenBoard(test::kFlashDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1, 16, 16, 16);
  for (std::uint32_t i = 0; i < c.anProm.size(); ++i) ProgramAmdWord(0x100 + 2 * i, c.anProm[i]);
  test::WriteFile(m_pDoc->m_flashSetup.m_strFlashDataFile, kDataFile);
  CFlashEngine& engine = Engine();
  engine.m_bSkipVerifyErrors = c.bSkipVerifyErrors;
  engine.m_bVerboseWrite = 1;

  std::vector<std::vector<std::string>> aastrShown;
  for (const Answer& a : c.aAnswers)
    m_ui.ExpectDialog(D::IDD, [&aastrShown, a](CDialog& dlg) {
      aastrShown.push_back(
          {dlg.GetDlgItemText(D::IDC_ADDRESS), dlg.GetDlgItemText(D::IDC_FILE_DATA), dlg.GetDlgItemText(D::IDC_PROM_DATA)});
      if (a.bDontShow) dlg.CheckDlgButton(D::IDC_DONT_SHOW_AGAIN, 1);
      if (a.nButton == IDCANCEL)
        dlg.Notify(IDCANCEL, BN_CLICKED);  // Esc
      else
        dlg.UserClick(a.nButton);
    });
  const bool bStopped = !c.aAnswers.empty() && c.aAnswers.back().nButton == D::IDC_ABORT;
  EXPECT_EQ(engine.VerifyFlash(), bStopped ? 0 : 1);
  m_ui.VerifyAllShown();

  EXPECT_EQ(engine.m_nVerifyPassedWords, c.nPassedOver);
  EXPECT_EQ(g_nVerifyPercent.load(), c.nPercent);
  EXPECT_EQ(aastrShown, std::vector<std::vector<std::string>>(c.aAnswers.size(), {"0x102", "0x4433", "0x4430"}));
  EXPECT_EQ(g_bVerifyOk.load(), c.bOk ? 1 : 0);
  EXPECT_EQ(g_bVerifyFailed.load(), c.bOk ? 0 : 1);
  EXPECT_FALSE(engine.m_dataFile.IsOpen());
  EXPECT_TRUE(engine.m_pFlashDataBuffer.empty());
  const auto astr = Log();
  std::vector<std::string> astrLogged;
  for (const std::string& str : astr)
    if (str.rfind("    Verify error", 0) == 0) astrLogged.push_back(str);
  EXPECT_EQ(astrLogged, c.astrLogged);
  ASSERT_FALSE(astr.empty());
  EXPECT_EQ(astr.back(), "    Elaspsed Time:  0  Seconds");
  EXPECT_TRUE(Has(astr, "         Bytes in file......................... 0x5"));
  const bool bDontShow = !c.aAnswers.empty() && c.aAnswers.back().bDontShow;
  EXPECT_EQ(engine.m_bSkipVerifyErrors, c.bSkipVerifyErrors || bDontShow ? 1 : 0);
  EXPECT_EQ(m_pDoc->m_flashSetup.m_bSkipVerifyErrors, bDontShow ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, FlashVerifySim, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VerifyCase>& info) { return info.param.pszName; });

using FlashVerifySimFile = test::FlashBoardFixture;

TEST_F(FlashVerifySimFile, MissingDataFileFailsTheVerify) {
  OpenBoard(test::kFlashDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1, 16, 16, 16);
  m_ui.ExpectMessageBox("Could not open Data File: " + m_pDoc->m_flashSetup.m_strFlashDataFile + ".");
  Engine().VerifyFlash();
  m_ui.VerifyAllShown();
  EXPECT_EQ(g_bVerifyFailed.load(), 1);
  EXPECT_EQ(g_bVerifyOk.load(), 0);
  EXPECT_EQ(Log(), std::vector<std::string>{"    ERROR: Could not open Data file"});
}

TEST_F(FlashVerifySimFile, OverrideAddressMovesTheComparison) {
  OpenBoard(test::kFlashDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1, 16, 16, 16);
  // The file's data at 100h is looked for at 2000h.
  ProgramAmdWord(0x2000, 0x2211);
  ProgramAmdWord(0x2002, 0x4433);
  ProgramAmdWord(0x2004, 0x0055);
  test::WriteFile(m_pDoc->m_flashSetup.m_strFlashDataFile, kDataFile);
  CFlashEngine& engine = Engine();
  engine.m_bIgnoreFileAddress = 1;
  engine.m_nFileOverrideAddress = 0x2000;
  engine.VerifyFlash();
  EXPECT_EQ(g_bVerifyOk.load(), 1);
  EXPECT_EQ(g_nVerifyPercent.load(), 100);
  EXPECT_EQ(engine.m_nRunFileAddressOffset, 0x1F00);
  EXPECT_TRUE(Has(Log(), "        verified starting at Address: 0x2000"));
}

// The Verify command: the worker meets the mismatch and asks through the status
// window's ticks, on the UI thread. ABORT there fails the phase, and the saved
// report keeps the word that stopped it.
TEST_F(FlashVerifySimFile, VerifyRunAsksFromItsWorkerAndFailsOnAbort) {
  OpenBoard(test::kFlashDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1, 16, 16, 16);
  for (std::uint32_t i = 0; i < kOneBad.size(); ++i) ProgramAmdWord(0x100 + 2 * i, kOneBad[i]);
  test::WriteFile(m_pDoc->m_flashSetup.m_strFlashDataFile, kDataFile);
  AcceptRunSettings();
  std::vector<std::string> astr;
  const std::string strReport = File("verify.txt");
  ExpectStatusWindow(astr, true);
  std::string strAddress;
  m_ui.ExpectDialog(D::IDD, [&](CDialog& dlg) {
    strAddress = dlg.GetDlgItemText(D::IDC_ADDRESS);
    dlg.UserClick(D::IDC_ABORT);
  });
  m_ui.ExpectFileDialog(strReport);
  m_pView->OnFlashVerify();
  m_ui.VerifyAllShown();
  EXPECT_EQ(strAddress, "0x102");
  EXPECT_EQ(g_bVerifyFailed.load(), 1);
  EXPECT_EQ(g_bVerifyOk.load(), 0);
  EXPECT_EQ(g_nVerifyPercent.load(), 40);
  EXPECT_FALSE(Has(astr, "Verify operation complete"));
  EXPECT_TRUE(Has(astr, "Verify operation FAILED"));
  EXPECT_TRUE(Has(astr, "    Closing Data File"));
  const std::string strText = test::ReadTextFile(strReport);
  EXPECT_NE(strText.find(kLogged102 + "\r\n"), std::string::npos) << strText;
  EXPECT_NE(strText.find("Verify operation FAILED\r\n"), std::string::npos) << strText;
}

// How a Verify run's phase ends, in its last line: the words passed over
// counted, and FAILED when any was passed over or the run's abort stopped it.
TEST_F(FlashVerifySimFile, VerifyRunsLastLineSaysHowItEnded) {
  enum class Answer { Next, AbortRun, NotShown };
  struct Case {
    const char* pszWhat;
    const std::vector<std::uint32_t>& anProm;
    Answer eAnswer;
    int bVerboseWrite;
    std::vector<std::string> astrPhaseEnd;
    int nPercent;
    int bOk;
  };
  const std::string kClosing = "    Closing Data File";
  const std::string kElapsed = "    Elaspsed Time:  0  Seconds";
  const Case aCases[] = {
      {"next", kOneBad, Answer::Next, 1,
       {kLogged102, kClosing, kElapsed, "Verify operation FAILED, 1 word passed over"}, 100, 0},
      {"next twice", kTwoBad, Answer::Next, 1,
       {kLogged104, kClosing, kElapsed, "Verify operation FAILED, 2 words passed over"}, 100, 0},
      // The count is shown even without the verbose lines.
      {"next, not verbose", kOneBad, Answer::Next, 0,
       {kLogged102, kElapsed, "Verify operation FAILED, 1 word passed over"}, 100, 0},
      // Not shown: logged and counted, and the verify fails.
      {"not shown", kTwoBad, Answer::NotShown, 1,
       {kLogged102, kLogged104, kClosing, kElapsed, "Verify operation FAILED, 2 words passed over"}, 100, 0},
      // The status window's ABORT while the mismatch dialog waits.
      {"run aborted", kOneBad, Answer::AbortRun, 1,
       {kClosing, kElapsed, "Verify operation FAILED", "  ", "\n>>>> Operation ABORTED <<<< "}, 40, 0},
  };
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    m_pDoc->m_listDevices.clear();
    m_pDoc->m_flashSetup.m_listFlashSignals.clear();
    // Under a name of its own: a fresh chip for each case.
    const std::string strName = "verify" + std::to_string(nCase++) + ".board";
    test::WriteFile(File(strName), test::ReadTextFile(ShippedBoardWith("flash_amd_x16.board", {}, "")));
    OpenBoard(File(strName), 0x4D59A011, 1, 16, 16, 16);
    for (std::uint32_t i = 0; i < c.anProm.size(); ++i) ProgramAmdWord(0x100 + 2 * i, c.anProm[i]);
    test::WriteFile(m_pDoc->m_flashSetup.m_strFlashDataFile, kDataFile);
    m_pDoc->m_flashSetup.m_bSkipVerifyErrors = c.eAnswer == Answer::NotShown ? 1 : 0;
    m_pDoc->m_flashSetup.m_bVerboseWrite = c.bVerboseWrite;
    AcceptRunSettings();
    std::vector<std::string> astr;
    ExpectStatusWindow(astr);
    const int nBad = c.anProm == kTwoBad ? 2 : 1;
    if (c.eAnswer == Answer::AbortRun)
      m_ui.ExpectDialog(D::IDD, [](CDialog& dlg) {
        g_bFlashAbort = 1;
        dlg.UserClick(D::IDC_RETRY);
      });
    for (int i = 0; i < nBad && c.eAnswer == Answer::Next; ++i)
      m_ui.ExpectDialog(D::IDD, [](CDialog& dlg) { dlg.UserClick(D::IDC_NEXT); });
    m_pView->OnFlashVerify();
    m_ui.VerifyAllShown();
    ASSERT_GE(astr.size(), c.astrPhaseEnd.size());
    const std::vector<std::string> astrEnd(astr.end() - static_cast<std::ptrdiff_t>(c.astrPhaseEnd.size()), astr.end());
    EXPECT_EQ(astrEnd, c.astrPhaseEnd);
    EXPECT_EQ(Has(astr, kLogged102), c.eAnswer != Answer::AbortRun);
    EXPECT_EQ(g_nVerifyPercent.load(), c.nPercent);
    EXPECT_EQ(g_bVerifyOk.load(), c.bOk);
    EXPECT_EQ(g_bVerifyFailed.load(), 1 - c.bOk);
  }
}

// A wrong file with verify errors passed over unshown: the status window
// lists the first thousand mismatches and one line counting the rest, so that
// a flood costs little; the phase's count and its failure stay whole.
TEST_F(FlashVerifySimFile, AFloodOfMismatchesIsListedUpToABound) {
  // A chip of its own, never programmed: every word of the file differs.
  OpenBoard(ShippedBoardWith("flash_amd_x16.board", {}, ""), 0x4D59A011, 1, 16, 16, 16);
  std::string strFile;
  for (std::uint16_t a = 0; a < 2100; a += 20) strFile += S1(a, std::vector<std::uint8_t>(20, 0));
  test::WriteFile(m_pDoc->m_flashSetup.m_strFlashDataFile, strFile + "S9030000FC\r\n");
  m_pDoc->m_flashSetup.m_bSkipVerifyErrors = 1;
  AcceptRunSettings();
  std::vector<std::string> astr;
  ExpectStatusWindow(astr);
  m_pView->OnFlashVerify();
  m_ui.VerifyAllShown();
  std::vector<std::string> astrListed;
  for (const std::string& str : astr)
    if (str.rfind("    Verify error", 0) == 0) astrListed.push_back(str);
  ASSERT_EQ(astrListed.size(), 1000u);
  EXPECT_EQ(astrListed.front(), "    Verify error at Address: 0x0  File Data: 0x0  Prom Data: 0xffff");
  EXPECT_EQ(astrListed.back(), "    Verify error at Address: 0x7ce  File Data: 0x0  Prom Data: 0xffff");
  const auto itLast = std::find(astr.begin(), astr.end(), astrListed.back());
  ASSERT_NE(itLast + 1, astr.end());
  EXPECT_EQ(*(itLast + 1), "    50 more verify errors not listed");
  EXPECT_EQ(std::count(astr.begin(), astr.end(), *(itLast + 1)), 1);
  EXPECT_TRUE(Has(astr, "Verify operation FAILED, 1050 words passed over"));
  EXPECT_EQ(g_bVerifyFailed.load(), 1);
  EXPECT_EQ(g_bVerifyOk.load(), 0);
}

}  // namespace flash_verify_sim_test
}  // namespace tavrin
