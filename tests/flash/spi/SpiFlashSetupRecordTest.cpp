/*
 * Checks that SetToolbarDefaults and SetLoadDefaults restore the same option defaults but differ
 * on setup flags, tables and erase ranges. Each test first moves every field off its default with
 * ChangeEverything, resets, then checks the shared defaults through ExpectDefaultOptions and its
 * own differences inline.
 */
#include "flash/spi/SpiFlashSetupRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavrin {
namespace spi_flash_setup_record_test {

// Every field away from its default, a row in each table and one erase range.
void ChangeEverything(CSpiFlashSetupRecord& s) {
  // The three setup flags start at 1 so each test can see which of them the reset clears.
  s.m_bSpiSetupAccepted = s.m_bSpiSetupChecked = s.m_bSpiSetupReady = 1;
  s.m_bSpiProgOpen = 0;
  s.m_bSpiAutoBypass = s.m_bSpiAutoExtest = 0;
  s.m_listSpiSignals.push_back(std::make_unique<CScanFlashSetupInfo>());
  s.m_listSpiStatics.push_back(std::make_unique<CScanFlashSetupInfo>());
  s.m_strSpiDataFile = "/tmp/image.hex";
  s.m_bSpiSkipErase = s.m_bSpiSkipVerify = s.m_bSpiSkipVerifyErrors = 1;
  s.m_bSpiVerboseWrite = s.m_bSpiVerboseErase = s.m_bSpiVerboseInfo = 0;
  s.m_bSpiAutoClearProtection = s.m_bSpiEraseEntireDevice = 0;
  s.m_bSpiUseFileAddress = 0;
  s.m_bSpiFileAddressAddOffset = s.m_bSpiFileAddressSubOffset = s.m_bSpiIgnoreFileAddress = 1;
  s.m_nSpiAddOffset = s.m_nSpiSubOffset = s.m_nSpiOverrideAddress = 0x1000;
  s.m_pSpiEraseRanges.push_back({0, 0xFFF});
  s.m_nSpiEraseRanges = 1;
}

void ExpectDefaultOptions(const CSpiFlashSetupRecord& s) {
  EXPECT_EQ(s.m_bSpiAutoExtest, 1);
  EXPECT_EQ(s.m_strSpiDataFile, "");
  EXPECT_EQ(s.m_bSpiSkipErase + s.m_bSpiSkipVerify + s.m_bSpiSkipVerifyErrors, 0);
  // Each sum counts the flags set to 1 when flags hold 0 or 1, so 3 here means all three verbose
  // flags are back on.
  EXPECT_EQ(s.m_bSpiVerboseWrite + s.m_bSpiVerboseErase + s.m_bSpiVerboseInfo, 3);
  EXPECT_EQ(s.m_bSpiAutoClearProtection + s.m_bSpiEraseEntireDevice, 2);
  EXPECT_EQ(s.m_bSpiUseFileAddress, 1);
  EXPECT_EQ(s.m_bSpiFileAddressAddOffset + s.m_bSpiFileAddressSubOffset + s.m_bSpiIgnoreFileAddress, 0);
  // After ChangeEverything each holds 0x1000, so any one left unreset makes the sum at least
  // 0x1000 rather than 0.
  EXPECT_EQ(s.m_nSpiAddOffset + s.m_nSpiSubOffset + s.m_nSpiOverrideAddress, 0u);
}

TEST(SpiFlashSetupRecord, OpeningTheToolBarResetsOptionsButKeepsTheCheckedFlag) {
  CSpiFlashSetupRecord s;
  ChangeEverything(s);
  s.SetToolbarDefaults();
  ExpectDefaultOptions(s);
  EXPECT_EQ(s.m_bSpiAutoBypass, 1);
  EXPECT_EQ(s.m_bSpiProgOpen, 1);
  EXPECT_EQ(s.m_bSpiSetupAccepted + s.m_bSpiSetupReady, 0);
  EXPECT_EQ(s.m_bSpiSetupChecked, 1);
  EXPECT_EQ(s.m_nSpiEraseRanges, 0);
  EXPECT_TRUE(s.m_pSpiEraseRanges.empty());
  // Closing the bar deletes the rows; opening it leaves them alone.
  EXPECT_EQ(s.m_listSpiSignals.size() + s.m_listSpiStatics.size(), 2u);
}

TEST(SpiFlashSetupRecord, ReadingAFileStartsFromEmptyTablesWithBypassOff) {
  CSpiFlashSetupRecord s;
  ChangeEverything(s);
  s.SetLoadDefaults();
  ExpectDefaultOptions(s);
  EXPECT_EQ(s.m_bSpiAutoBypass, 0);
  EXPECT_TRUE(s.m_listSpiSignals.empty());
  EXPECT_TRUE(s.m_listSpiStatics.empty());
  // Unlike the toolbar reset, all three setup flags and the range count keep the values
  // ChangeEverything gave them.
  EXPECT_EQ(s.m_bSpiSetupAccepted + s.m_bSpiSetupChecked + s.m_bSpiSetupReady, 3);
  EXPECT_EQ(s.m_nSpiEraseRanges, 1);
}

}  // namespace spi_flash_setup_record_test
}  // namespace tavrin
