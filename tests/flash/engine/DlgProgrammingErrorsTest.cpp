// The programming error dialogs through the scripted UI: the values they show,
// the choice each button returns, Esc returning none, and their help topics.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "flash/engine/DlgAmdChipEraseTimeout.h"
#include "flash/engine/DlgAmdEraseInternalTimeout.h"
#include "flash/engine/DlgAmdWriteError.h"
#include "flash/engine/DlgEraseNoToggle.h"
#include "flash/engine/DlgEraseNotStarted.h"
#include "flash/engine/DlgFlashIdentifyError.h"
#include "flash/engine/DlgIntelEraseBlockError.h"
#include "flash/engine/DlgIntelWriteError.h"
#include "flash/engine/DlgLockBitClearError.h"
#include "flash/engine/DlgUnlockBlock.h"
#include "flash/engine/DlgVerifyMismatch.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_programming_errors_test {

using test::CScriptedUi;

// Shows dlg, checks its controls' texts, clicks nButton; returns DoModal's result.
template <class D>
int ShowAndClick(D& dlg, const std::vector<std::pair<int, std::string>>& texts, int nButton) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    // The control id is streamed into any failure, so a mismatch names its control.
    for (const auto& [nId, strText] : texts) EXPECT_EQ(d.GetDlgItemText(nId), strText) << nId;
    d.UserClick(nButton);
  });
  const int nResult = dlg.DoModal();
  ui.VerifyAllShown();
  return nResult;
}

TEST(DlgIntelWriteError, ShowsStatusAsPassFailAndReturnsEachChoice) {
  using D = CDlgIntelWriteError;
  struct Case {
    int nButton;
    // A pointer to the member that the button should set lets one loop check all three choices.
    std::uint8_t D::*flag;
  };
  for (const Case& c : {Case{D::IDC_ABORT, &D::m_bAbort}, Case{D::IDC_IGNORE, &D::m_bIgnore},
                        Case{D::IDC_RETRY, &D::m_bRetry}}) {
    SCOPED_TRACE(c.nButton);
    D dlg;
    // Four attempts at 1000h with SR.1 (block locked) set; stale flags are cleared.
    dlg.m_nAddress = 0x1000;
    dlg.m_nAttempts = 4;
    dlg.m_bBlockLocked = 1;
    // All three flags start set, so the sum check below proves the dialog clears the two that were
    // not chosen.
    dlg.m_bAbort = dlg.m_bIgnore = dlg.m_bRetry = 1;
    EXPECT_EQ(ShowAndClick(dlg,
                           {{D::IDC_ADDRESS, "0x1000"},
                            {D::IDC_ATTEMPTS, "4"},
                            {D::IDC_WRITE_STATUS, "PASS"},
                            {D::IDC_LOCKED_STATUS, "FAIL"},
                            {D::IDC_VOLTAGE_STATUS, "PASS"}},
                           c.nButton),
              IDOK);
    EXPECT_EQ(dlg.m_bAbort + dlg.m_bIgnore + dlg.m_bRetry, 1);
    EXPECT_EQ(dlg.*c.flag, 1);
  }
}

TEST(DlgAmdWriteError, ShowsWrittenAndReadDataInHex) {
  using D = CDlgAmdWriteError;
  D dlg;
  dlg.m_nAddress = 0x2AAA;
  dlg.m_nAttempts = 3;
  dlg.m_nDataWritten = 0x1234;
  // Printed as unsigned hex, -1 gives 0xffffffff; the address 0x2AAA shows in lowercase as 0x2aaa.
  dlg.m_nDataRead = -1;  // a 32-bit bus of ones
  EXPECT_EQ(ShowAndClick(dlg,
                         {{D::IDC_ADDRESS, "0x2aaa"},
                          {D::IDC_ATTEMPTS, "3"},
                          {D::IDC_DATA_WRITTEN, "0x1234"},
                          {D::IDC_DATA_READ, "0xffffffff"}},
                         D::IDC_RETRY),
            IDOK);
  EXPECT_EQ(dlg.m_bRetry, 1);
  EXPECT_EQ(dlg.m_bAbort + dlg.m_bIgnore, 0);
}

TEST(DlgAmdEraseInternalTimeout, PromCellsShowYesNoAndDashes) {
  using D = CDlgAmdEraseInternalTimeout;
  D dlg;
  // Two PROMs, the second timed out.
  dlg.m_anDq5Timeout = {0, 1, -1, -1};
  EXPECT_EQ(ShowAndClick(dlg,
                         {{D::IDC_PROM0, "NO"}, {D::IDC_PROM1, "YES"}, {D::IDC_PROM2, "---"}, {D::IDC_PROM3, "---"}},
                         D::IDC_ABORT),
            IDOK);
  EXPECT_EQ(dlg.m_bAbort, 1);
}

TEST(DlgEraseNotStarted, PromCellsAndAbort) {
  using D = CDlgEraseNotStarted;
  D dlg;
  dlg.m_anDq7Dropped = {1, 0, 1, 7};  // a value that is neither flag shows dashes
  EXPECT_EQ(ShowAndClick(dlg,
                         {{D::IDC_PROM0, "YES"}, {D::IDC_PROM1, "NO"}, {D::IDC_PROM2, "YES"}, {D::IDC_PROM3, "---"}},
                         D::IDC_ABORT),
            IDOK);
  EXPECT_EQ(dlg.m_bAbort, 1);
}

TEST(DlgEraseNoToggle, PromCellsAndAbort) {
  using D = CDlgEraseNoToggle;
  D dlg;
  dlg.m_anDq6Toggling = {0, 0, 0, 0};
  // Only the first and last cells are checked; both flags are 0, so both read NO.
  EXPECT_EQ(ShowAndClick(dlg, {{D::IDC_PROM0, "NO"}, {D::IDC_PROM3, "NO"}}, D::IDC_ABORT), IDOK);
  EXPECT_EQ(dlg.m_bAbort, 1);
}

TEST(DlgIntelEraseBlockError, ShowsTheBlockAndReturnsEachChoice) {
  using D = CDlgIntelEraseBlockError;
  struct Case {
    int nButton;
    std::uint8_t D::*flag;
  };
  for (const Case& c :
       {Case{D::IDC_ABORT, &D::m_bAbort}, Case{D::IDC_NEXT, &D::m_bNext}, Case{D::IDC_RETRY, &D::m_bRetry}}) {
    SCOPED_TRACE(c.nButton);
    D dlg;
    dlg.m_nAddress = 0x20000;
    dlg.m_nAttempts = 2;
    // Both error flags are set, so the erase and timeout cells read FAIL while the voltage cell
    // reads PASS.
    dlg.m_bEraseError = 1;
    dlg.m_bTimeout = 1;
    EXPECT_EQ(ShowAndClick(dlg,
                           {{D::IDC_ADDRESS, "0x20000"},
                            {D::IDC_ATTEMPTS, "2"},
                            {D::IDC_VOLTAGE_STATUS, "PASS"},
                            {D::IDC_ERASE_STATUS, "FAIL"},
                            {D::IDC_TIMEOUT_STATUS, "FAIL"}},
                           c.nButton),
              IDOK);
    // For each button exactly one of the three choices ends up set.
    EXPECT_EQ(dlg.m_bAbort + dlg.m_bNext + dlg.m_bRetry, 1);
    EXPECT_EQ(dlg.*c.flag, 1);
  }
}

TEST(DlgLockBitClearError, ShowsTheBlockAndGoesOn) {
  using D = CDlgLockBitClearError;
  D dlg;
  dlg.m_nAddress = 0x10000;
  dlg.m_nAttempts = 3;
  EXPECT_EQ(ShowAndClick(dlg, {{D::IDC_ADDRESS, "0x10000"}, {D::IDC_ATTEMPTS, "3"}}, D::IDC_NEXT), IDOK);
  EXPECT_EQ(dlg.m_bNext, 1);
  EXPECT_EQ(dlg.m_bAbort + dlg.m_bRetry, 0);
}

TEST(DlgVerifyMismatch, ShowsFileAndPromDataInHex) {
  using D = CDlgVerifyMismatch;
  D dlg;
  dlg.m_nAddress = 0x400;
  // Zero still gets the 0x prefix and shows as 0x0.
  dlg.m_nFileData = 0;
  dlg.m_nPromData = 0xFFFF;
  EXPECT_EQ(ShowAndClick(dlg, {{D::IDC_ADDRESS, "0x400"}, {D::IDC_FILE_DATA, "0x0"}, {D::IDC_PROM_DATA, "0xffff"}},
                         D::IDC_RETRY),
            IDOK);
  EXPECT_EQ(dlg.m_bRetry, 1);
}

TEST(DlgUnlockBlock, ShowsTheMessageAndReturnsEachChoice) {
  using D = CDlgUnlockBlock;
  struct Case {
    int nButton;
    // The flags here are int members, unlike the uint8_t flags of the write and erase dialogs.
    int D::*flag;
  };
  for (const Case& c : {Case{D::IDC_UNLOCK_ALL, &D::m_bUnlockAll}, Case{D::IDC_UNLOCK_BLOCK, &D::m_bUnlockBlock},
                        Case{D::IDC_SKIP_BLOCK, &D::m_bSkipBlock}, Case{D::IDC_ABORT_ERASE, &D::m_bAbortErase}}) {
    SCOPED_TRACE(c.nButton);
    D dlg;
    dlg.m_strMessage = "Block at 0x20000 is locked.";
    // The message string is shown exactly as it was set.
    EXPECT_EQ(ShowAndClick(dlg, {{D::IDC_MESSAGE, "Block at 0x20000 is locked."}}, c.nButton), IDOK);
    EXPECT_EQ(dlg.m_bUnlockAll + dlg.m_bUnlockBlock + dlg.m_bSkipBlock + dlg.m_bAbortErase, 1);
    EXPECT_EQ(dlg.*c.flag, 1);
  }
}

// Each dialog once: Esc sets no flag (stale ones are cleared), Help opens its topic.
TEST(DlgProgrammingErrors, EscReturnsNoChoiceAndHelpOpensEachTopic) {
  // Each case gives the dialog resource id, the id of its help button, the help context expected
  // in the log, and a show function bound to a dialog that was given stale flags.
  struct Case {
    int nIdd;
    int nHelpButton;
    unsigned nContext;
    std::function<int(CScriptedUi&)> show;  // DoModal; the number of flags left set
  };
  // run captures the dialog by reference, so every dialog below must outlive cases. The returned
  // function expects IDCANCEL from DoModal and then returns the count of flags left set.
  const auto run = [](auto& dlg, auto flags) {
    return [&dlg, flags](CScriptedUi&) {
      EXPECT_EQ(dlg.DoModal(), IDCANCEL);
      return flags(dlg);
    };
  };
  CDlgFlashIdentifyError identify;
  CDlgIntelWriteError intelWrite;
  // Stale choice flags are set before showing, so the count can be 0 only if Esc clears them.
  intelWrite.m_bAbort = intelWrite.m_bIgnore = intelWrite.m_bRetry = 1;
  CDlgAmdWriteError amdWrite;
  amdWrite.m_bAbort = 1;
  CDlgEraseNotStarted notStarted;
  notStarted.m_bAbort = 1;
  CDlgAmdEraseInternalTimeout internal;
  CDlgEraseNoToggle noToggle;
  CDlgAmdChipEraseTimeout chipTimeout;
  CDlgIntelEraseBlockError block;
  block.m_bNext = 1;
  CDlgLockBitClearError lockBit;
  lockBit.m_bRetry = 1;
  CDlgUnlockBlock unlock;
  unlock.m_bUnlockAll = 1;
  CDlgVerifyMismatch verify;
  verify.m_bNext = 1;
  // Used for the dialogs whose flags are not counted.
  const auto none = [](auto&) { return 0; };
  // The help button id differs by dialog: IDHELP for the first three, another id for the rest.
  const Case cases[] = {
      {7143, IDHELP, 0x21BE7, run(identify, none)},
      {7140, IDHELP, 0x21BE4,
       run(intelWrite, [](CDlgIntelWriteError& d) { return d.m_bAbort + d.m_bIgnore + d.m_bRetry; })},
      {7146, IDHELP, 0x21BEA, run(amdWrite, [](CDlgAmdWriteError& d) { return d.m_bAbort + d.m_bIgnore + d.m_bRetry; })},
      {7153, 2056, 0x21BF1, run(notStarted, [](CDlgEraseNotStarted& d) { return int{d.m_bAbort}; })},
      {7152, 2056, 0x21BF0, run(internal, [](CDlgAmdEraseInternalTimeout& d) { return int{d.m_bAbort}; })},
      {7150, 2056, 0x21BEE, run(noToggle, [](CDlgEraseNoToggle& d) { return int{d.m_bAbort}; })},
      {7156, 2056, 0x21BF4, run(chipTimeout, none)},
      {7142, 2056, 0x21BE6,
       run(block, [](CDlgIntelEraseBlockError& d) { return d.m_bAbort + d.m_bNext + d.m_bRetry; })},
      {7141, 2056, 0x21BE5,
       run(lockBit, [](CDlgLockBitClearError& d) { return d.m_bAbort + d.m_bNext + d.m_bRetry; })},
      // Its topic is 7172's.
      {7182, 2336, 0x21C04,
       run(unlock, [](CDlgUnlockBlock& d) { return d.m_bUnlockAll + d.m_bUnlockBlock + d.m_bSkipBlock + d.m_bAbortErase; })},
      {7154, 2056, 0x21BF2, run(verify, [](CDlgVerifyMismatch& d) { return d.m_bAbort + d.m_bNext + d.m_bRetry; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nIdd);
    CScriptedUi ui;
    ui.ExpectDialog(c.nIdd, [&c](CDialog& d) {
      // Help is clicked first and must leave the dialog open; Esc then ends it.
      d.UserClick(c.nHelpButton);
      EXPECT_FALSE(d.IsEnded()) << "help must not close the dialog";
      d.Notify(IDCANCEL, BN_CLICKED);  // Esc
    });
    // show runs DoModal, which drives the handler above, and returns how many flags are still set.
    EXPECT_EQ(c.show(ui), 0);
    ui.VerifyAllShown();
    char szHelp[32];
    // %X writes the context in uppercase hex without padding, e.g. "help 0x21BE7", matching the
    // scripted UI's log line.
    std::snprintf(szHelp, sizeof szHelp, "help 0x%X", c.nContext);
    // Exactly one help call is logged per dialog, so Esc adds no entry.
    EXPECT_EQ(ui.Log(), std::vector<std::string>{szHelp});
  }
}

}  // namespace dlg_programming_errors_test
}  // namespace tavrin
