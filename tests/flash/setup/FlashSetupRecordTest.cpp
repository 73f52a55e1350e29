/*
 * Checks the three ways of resetting a CFlashSetupRecord: SetToolbarDefaults, SetLoadDefaults and
 * SetClearAllDefaults. Each case moves every option off its default and adds one row to each row
 * list, then calls one reset through a member pointer. All three must restore the same common
 * defaults. They differ in whether the rows are deleted, whether the check flags stay set, and
 * whether the maximum data width and the two auto flags survive.
 */
#include "flash/setup/FlashSetupRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavrin {
namespace flash_setup_record_test {

// Puts exactly one default row in each of the three lists, so a reset that keeps the rows leaves a
// size of 1 and one that deletes them leaves 0.
void AddOneRowEach(CFlashSetupRecord& setup) {
  for (auto* pRows : {&setup.m_listFlashSignals, &setup.m_listFlashBanks, &setup.m_listFlashStatics})
    pRows->push_back(std::make_unique<CScanFlashSetupInfo>());
}

// Every option away from its default, the check flags set.
void ChangeEverything(CFlashSetupRecord& s) {
  s.m_bFlashSetupChecked = 1;
  s.m_bFlashSetupAccepted = 1;
  // The auto flags are flipped against their reset values (bypass 0, extest 1), so a reset that
  // skips them still shows the changed values.
  s.m_bAutoBypassUnused = 1;
  s.m_bAutoExtestRequired = 0;
  s.m_strFlashDataFile = "/tmp/x.hex";
  s.m_nPromBaseAddress = 0x1000;
  s.m_nPromDataWidth = 16;
  // 32 differs from the reset value of 8, which lets the test tell whether a reset kept the
  // maximum width.
  s.m_nPromMaxDataWidth = 32;
  s.m_nPromDataBusWidth = 32;
  s.m_bCeRequired = s.m_bOeRequired = s.m_bWeRequired = 0;
  s.m_bAleRequired = 1;
  s.m_bTurboProgram = s.m_bSkipErase = s.m_bSkipVerify = s.m_bSkipVerifyErrors = 1;
  s.m_nEraseRetryCount = s.m_nWriteRetryCount = 9;
  s.m_bVerboseWrite = s.m_bVerboseErase = s.m_bVerboseInfo = 0;
  s.m_bUseFileAddress = 0;
  s.m_bIgnoreFileAddress = 1;
  s.m_nFileAddressAddOffset = s.m_nFileAddressSubtractOffset = s.m_nFileOverrideAddress = 5;
  s.m_bResetChainBeforeProgram = s.m_bUseEmbeddedCfiInfo = 0;
  s.m_bForceSpecifiedTableLookup = 1;
  s.m_strFlashDeviceFile = "dev.fdv";
  s.m_bAmdIdcodeDelay = 0;
  s.m_nAmdIdcodeDelayMs = 7;
  s.m_bAmdUseUnlockBitAlgorithm = 0;
  s.m_bAddressSetupTimeBypass = s.m_bIntelSupportsLockBit = 1;
  s.m_bIntelAutoUnlockBlocks = 0;
}

// The fields that every default set resets, against the table's defaults.
void ExpectCommonDefaults(const CFlashSetupRecord& s) {
  EXPECT_EQ(s.m_strFlashDataFile, "");
  EXPECT_EQ(s.m_nPromBaseAddress, 0u);
  EXPECT_EQ(s.m_nPromDataWidth, 8);
  EXPECT_EQ(s.m_nPromDataBusWidth, 8);
  // Three flags are checked at once: after ChangeEverything cleared all three, a sum of 3 means
  // the reset set each of them back to 1.
  EXPECT_EQ(s.m_bCeRequired + s.m_bOeRequired + s.m_bWeRequired, 3);
  EXPECT_EQ(s.m_bAleRequired, 0);
  EXPECT_EQ(s.m_bTurboProgram + s.m_bSkipErase + s.m_bSkipVerify + s.m_bSkipVerifyErrors, 0);
  EXPECT_EQ(s.m_nEraseRetryCount, 3);
  EXPECT_EQ(s.m_nWriteRetryCount, 3);
  EXPECT_EQ(s.m_bVerboseWrite + s.m_bVerboseErase + s.m_bVerboseInfo, 3);
  EXPECT_EQ(s.m_bUseFileAddress, 1);
  // ChangeEverything never sets the two offset-use flags, so only the ignore flag here has really
  // been moved off its default.
  EXPECT_EQ(s.m_bUseFileAddressAddOffset + s.m_bUseFileAddressSubOffset + s.m_bIgnoreFileAddress, 0);
  EXPECT_EQ(s.m_nFileAddressAddOffset + s.m_nFileAddressSubtractOffset + s.m_nFileOverrideAddress, 0u);
  EXPECT_EQ(s.m_bResetChainBeforeProgram, 1);
  EXPECT_EQ(s.m_bUseEmbeddedCfiInfo, 1);
  EXPECT_EQ(s.m_bForceSpecifiedTableLookup, 0);
  EXPECT_EQ(s.m_strFlashDeviceFile, "");
  EXPECT_EQ(s.m_bAmdIdcodeDelay, 1);
  EXPECT_EQ(s.m_nAmdIdcodeDelayMs, 20u);
  EXPECT_EQ(s.m_bAmdUseUnlockBitAlgorithm, 1);
  EXPECT_EQ(s.m_bAddressSetupTimeBypass + s.m_bIntelSupportsLockBit, 0);
  EXPECT_EQ(s.m_bIntelAutoUnlockBlocks, 1);
}

TEST(FlashSetupRecord, EachDefaultSetResetsItsOwnFields) {
  struct Case {
    const char* pszName;
    // Pointer to a no-argument member of the record; each case supplies a different reset method,
    // called as setup.*pReset.
    void (CFlashSetupRecord::*pReset)();
    bool bRowsDeleted;
    // An int rather than a bool so it compares directly with the int check flags, which
    // ChangeEverything set to 1.
    int bCheckFlagsKept;
    bool bWidthAndAutoKept;
  };
  for (const Case& c : {
           // Opening the tool bar: the rows were deleted when it closed.
           Case{"tool bar opened", &CFlashSetupRecord::SetToolbarDefaults, false, 0, false},
           Case{"setup file loaded", &CFlashSetupRecord::SetLoadDefaults, true, 1, false},
           Case{"Clear All Pages", &CFlashSetupRecord::SetClearAllDefaults, true, 1, true},
       }) {
    SCOPED_TRACE(c.pszName);
    CFlashSetupRecord setup;
    ChangeEverything(setup);
    AddOneRowEach(setup);
    (setup.*c.pReset)();
    ExpectCommonDefaults(setup);
    // Kept rows are the single row from AddOneRowEach; deleted rows leave every list empty.
    const std::size_t nRows = c.bRowsDeleted ? 0 : 1;
    EXPECT_EQ(setup.m_listFlashSignals.size(), nRows);
    EXPECT_EQ(setup.m_listFlashBanks.size(), nRows);
    EXPECT_EQ(setup.m_listFlashStatics.size(), nRows);
    EXPECT_EQ(setup.m_bFlashSetupChecked, c.bCheckFlagsKept);
    EXPECT_EQ(setup.m_bFlashSetupAccepted, c.bCheckFlagsKept);
    // Only Clear All keeps the 32 and the flipped auto flags; the other two resets restore width
    // 8, extest 1 and bypass 0.
    EXPECT_EQ(setup.m_nPromMaxDataWidth, c.bWidthAndAutoKept ? 32 : 8);
    EXPECT_EQ(setup.m_bAutoExtestRequired, c.bWidthAndAutoKept ? 0 : 1);
    EXPECT_EQ(setup.m_bAutoBypassUnused, c.bWidthAndAutoKept ? 1 : 0);
  }
}

}  // namespace flash_setup_record_test
}  // namespace tavrin
