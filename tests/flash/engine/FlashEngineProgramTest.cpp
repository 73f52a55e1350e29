// The word-program routines scan by scan on a recording port: where the Intel
// status is read, and the AMD reset after a word that will not read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flash/engine/DlgAmdWriteError.h"
#include "flash/engine/DlgIntelWriteError.h"
#include "flash/engine/FlashBusFixture.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"

namespace tavrin {
namespace flash_engine_program_test {

class FlashEngineProgram : public test::FlashBusFixture {
 protected:
  void SetUp() override {
    FlashBusFixture::SetUp();
    AddBusSignals();
    PrepareBus();
    ResetStatusRingForRun();
    DiscardStatusMessages(true);
    // A x16 part run 8 bits wide: command addresses are shifted by one.
    m_engine.m_nPromDataBusWidth = m_engine.m_nPromDataWidth = 8;
    m_engine.m_nPromMaxDataWidth = 16;
    m_engine.m_nCmdAddressShift = 1;
    m_engine.m_nWriteRetryCount = 0;
  }
  void TearDown() override {
    DiscardStatusMessages(false);
    ResetStatusRingForRun();
    FlashBusFixture::TearDown();
  }
  // The address of every scan that reads (OE asserted).
  std::vector<std::string> ReadAddresses() const {
    std::vector<std::string> astr;
    for (const std::string& str : ScanStates())
      if (str.find("OE=0") != std::string::npos) astr.push_back(str.substr(0, 4));
    return astr;
  }
};

TEST_F(FlashEngineProgram, IntelStatusIsReadAtTheWordsOwnBusAddress) {
  m_pPort->m_nBusValue = 0x80;  // ready, no error
  const std::uint8_t anData[] = {0x12};
  EXPECT_EQ(m_engine.ProgramFlashIntelStatus(0x41, anData, 1), 1);
  EXPECT_EQ(ReadAddresses(), std::vector<std::string>{"A=41"});
}

TEST_F(FlashEngineProgram, IntelErrorBitsAreFailures) {
  // Each error bit with the ready bit: a locked block and low Vpp are failures too.
  for (const std::uint32_t nStatus : {0x90u, 0x82u, 0x88u}) {
    SCOPED_TRACE(nStatus);
    m_pPort->m_nBusValue = nStatus;
    std::uint8_t anFlags[3] = {};
    m_ui.ExpectDialog<CDlgIntelWriteError>(CDlgIntelWriteError::IDD, [&](CDlgIntelWriteError& dlg) {
      anFlags[0] = dlg.m_bProgramError;
      anFlags[1] = dlg.m_bBlockLocked;
      anFlags[2] = dlg.m_bLowVoltage;
      dlg.UserClick(CDlgIntelWriteError::IDC_ABORT);
    });
    const std::uint8_t anData[] = {0x12};
    EXPECT_EQ(m_engine.ProgramFlashIntelStatus(0x10, anData, 1), 0);
    m_ui.VerifyAllShown();
    EXPECT_EQ(anFlags[0], nStatus == 0x90u ? 1 : 0);
    EXPECT_EQ(anFlags[1], nStatus == 0x82u ? 1 : 0);
    EXPECT_EQ(anFlags[2], nStatus == 0x88u ? 1 : 0);
  }
}

TEST_F(FlashEngineProgram, AmdMismatchResetsTheChipBeforeTheNextAttempt) {
  // Reads that stop toggling with the wrong data: the chip is ready, the word is bad.
  m_pPort->m_nBusValue = 0x00;
  m_engine.m_bUnlockBypassActive = 1;
  m_engine.m_nWriteRetryCount = 1;
  m_ui.ExpectDialog<CDlgAmdWriteError>(CDlgAmdWriteError::IDD,
                                       [](CDlgAmdWriteError& dlg) { dlg.UserClick(CDlgAmdWriteError::IDC_ABORT); });
  const std::uint8_t anData[] = {0x5A};
  EXPECT_EQ(m_engine.ProgramFlashAmd(0x20, anData, 1), 0);
  m_ui.VerifyAllShown();
  // The written bytes of the command and data cycles, one per write strobe.
  std::vector<std::string> astrWrites;
  for (const std::string& str : ScanStates())
    if (str.find("WE=0") != std::string::npos) astrWrites.push_back(str.substr(5, 6));
  const std::vector<std::string> astrAttempt = {"D=00a0", "D=005a"};
  const std::vector<std::string> astrReset = {"D=00f0", "D=0090", "D=0000", "D=00aa", "D=0055", "D=0020"};
  std::vector<std::string> astrExpected = {"D=00aa", "D=0055", "D=0020"};
  for (int i = 0; i < 2; ++i) {
    astrExpected.insert(astrExpected.end(), astrAttempt.begin(), astrAttempt.end());
    astrExpected.insert(astrExpected.end(), astrReset.begin(), astrReset.end());
  }
  astrExpected.insert(astrExpected.end(), {"D=0090", "D=0000"});
  EXPECT_EQ(astrWrites, astrExpected);
}

TEST_F(FlashEngineProgram, AmdLeavesUnlockBypassAfterAnAbort) {
  const std::vector<std::string> kWarning = {
      "    WARNING: A scan failed: the device(s) may still be in unlock bypass mode.",
      "    The next run's identification takes them out of it."};
  struct Case {
    const char* pszWhat;
    int nFailAt;  // the scan that fails, -1 for none
    std::vector<std::string> astrLastWrites;
    std::vector<std::string> astrLog;
  };
  const Case aCases[] = {
      // ABORT from the status window while the write error dialog waits, the
      // chip back in bypass after the failed word.
      {"abort", -1, {"D=0020", "D=0090", "D=0000"}, {}},
      // The first scan of the program command fails after bypass was entered:
      // nothing more can be scanned, and the log says what that leaves.
      {"failed scan", 9, {"D=00aa", "D=0055", "D=0020"}, kWarning},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    NewPort();
    PrepareBus();
    ResetStatusRingForRun();
    m_pPort->m_nFailAt = c.nFailAt;
    m_engine.m_bUnlockBypassActive = 1;
    m_engine.m_bVerboseWrite = 0;
    if (c.nFailAt < 0)
      m_ui.ExpectDialog<CDlgAmdWriteError>(CDlgAmdWriteError::IDD, [](CDlgAmdWriteError& dlg) {
        g_bFlashAbort = 1;
        dlg.UserClick(CDlgAmdWriteError::IDC_RETRY);
      });
    const std::uint8_t anData[] = {0x5A};
    EXPECT_EQ(m_engine.ProgramFlashAmd(0x20, anData, 1), 0);
    m_ui.VerifyAllShown();
    EXPECT_EQ(g_bFlashAbort.load(), 1);
    std::vector<std::string> astrWrites;
    for (const std::string& str : ScanStates())
      if (str.find("WE=0") != std::string::npos) astrWrites.push_back(str.substr(5, 6));
    ASSERT_GE(astrWrites.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(astrWrites.end() - 3, astrWrites.end()), c.astrLastWrites);
    std::vector<std::string> astrLog;
    while (!IsStatusRingEmpty()) astrLog.push_back(PopStatusMessage());
    EXPECT_EQ(astrLog, c.astrLog);
  }
}

}  // namespace flash_engine_program_test
}  // namespace tavrin
