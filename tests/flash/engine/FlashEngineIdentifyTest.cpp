// The parts of identification that need no chip: keys, vendor names, sizes and
// erase times, and the AMD delay, on the recording bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "flash/engine/FlashBusFixture.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/Clock.h"

namespace tavrin {
namespace flash_engine_identify_test {

using test::FlashBusFixture;

// Empties the status ring before and after each test, so Log sees only this test's messages. It
// also unsets the clock source so that no test's local clock stays installed.
class FlashEngineIdentify : public FlashBusFixture {
 protected:
  void SetUp() override {
    FlashBusFixture::SetUp();
    ResetStatusRingForRun();
  }
  void TearDown() override {
    ResetStatusRingForRun();
    SetClockSource(nullptr);
    FlashBusFixture::TearDown();
  }
  // Pops every message from the ring, so a second call returns only messages pushed since the
  // first.
  static std::vector<std::string> Log() {
    std::vector<std::string> astr;
    while (!IsStatusRingEmpty()) astr.push_back(PopStatusMessage());
    return astr;
  }
};

// The key is the manufacturer in two hex digits, an underscore, and the device code padded to at
// least four lowercase hex digits. For example, 0x04 and 0xA4 give "04_00a4".
TEST(FlashEngineKeys, DeviceFileKeyPadsAndKeepsWideCodes) {
  struct Case {
    std::uint32_t nMfr, nDevice;
    const char* pszKey;
  };
  const Case cases[] = {
      {0x89, 0x18, "89_0018"},    // both padded
      {0x04, 0xA4, "04_00a4"},    // a one-digit manufacturer
      {0x01, 0x0122, "01_0122"},  // an AMD extended code
      {0x01, 0x22C4, "01_22c4"},  // a x16 code keeps its high byte
      {0x01, 0x12345, "01_12345"},  // wider than four digits: nothing cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszKey);
    EXPECT_EQ(CFlashEngine::DeviceFileKey(c.nMfr, c.nDevice), c.pszKey);
  }
}

// The name string is overwritten even for an unknown ID, which the "stale" start value shows. The
// whole ID is compared, so 0x189 is not taken as 0x89.
TEST(FlashEngineKeys, VendorNamesOfTheKnownManufacturersOnly) {
  struct Case {
    int nId;
    bool bKnown;
    const char* pszName;
  };
  const Case cases[] = {
      {0x01, true, "AMD"},      {0x04, true, "FUJITSU"}, {0x1F, true, "ATMEL"},   {0x20, true, "ST"},
      {0x2C, true, "MICRON"},   {0x31, true, "CATALYST"}, {0x89, true, "INTEL"},  {0x98, true, "TOSHIBA"},
      {0xB0, true, "SHARP"},    {0xCE, true, "SAMSUNG"},
      {0x42, false, "UNKNOWN VENDOR ID"},  // not in the table
      {0x189, false, "UNKNOWN VENDOR ID"},  // a known low byte under another bank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nId);
    std::string strName = "stale";
    EXPECT_EQ(CFlashEngine::FlashVendorName(c.nId, strName), c.bKnown);
    EXPECT_EQ(strName, c.pszName);
  }
}

// The limit is typical plus a quarter in whole seconds, at least 1. For example, 8 gives 8 + 2 =
// 10 and 1 gives 1 + 0 = 1, and INT_MAX stays INT_MAX.
TEST(FlashEngineKeys, EraseTimeLimitIsAQuarterMoreAndNeverZero) {
  const int cases[][2] = {
      {0, 1},                     // no typical time: still a second
      {1, 1},                     // a quarter of 1 is nothing
      {4, 5},                     // typical + 25%
      {8, 10},
      {0x7FFFFFFF, 0x7FFFFFFF},   // no overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(CFlashEngine::EraseTimeLimitSecs(c[0]), c[1]);
  }
}

// The expected values follow whole seconds of 2^exp milliseconds, with at least 1. For example,
// 2^9 = 512 ms gives 1, 2^13 = 8192 ms gives 8, and 2^20 ms gives 1048.
TEST_F(FlashEngineIdentify, EraseTimesFromTheTypicalExponents) {
  struct Case {
    const char* pszWhat;
    int nBlockExp, nChipExp;
    std::vector<int> anBlocks;  // blocks per region
    int bSkipErase;
    int nBlockSecs, nChipSecs;
    int bError;
  };
  // When the chip time is under a second, it falls back to block seconds times all blocks: 1 × (8
  // + 31) = 39, and 1048 × 4 = 4192.
  const Case cases[] = {
      {"512 ms blocks round up to a second", 9, 13, {8, 31}, 0, 1, 8, 0},
      {"chip under a second: its blocks' time", 9, 9, {8, 31}, 0, 1, 39, 0},
      {"no regions to count: a second, not 0", 9, 9, {}, 0, 1, 1, 0},
      {"long blocks, no chip time", 20, 0, {4}, 0, 1048, 4192, 0},
      {"the largest exponent", 31, 31, {1}, 0, 2147483, 2147483, 0},
      {"block exponent 32 stops an erase", 32, 13, {1}, 0, 1, 8, 1},
      {"chip exponent 40 without an erase: only reported", 9, 40, {2}, 1, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // An exponent error sets the global abort flag, so it is cleared before each case.
    g_bFlashAbort = 0;
    CFlashPromInfo& p = m_engine.m_aPromInfo[0];
    p = CFlashPromInfo();
    p.m_nTypBlockEraseExp = c.nBlockExp;
    p.m_nTypChipEraseExp = c.nChipExp;
    p.m_nEraseRegionCount = static_cast<int>(c.anBlocks.size());
    for (std::size_t i = 0; i < c.anBlocks.size(); ++i) p.m_aEraseRegions[i].m_nBlockCount = c.anBlocks[i];
    m_engine.m_bSkipErase = c.bSkipErase;
    m_engine.ComputeEraseTimeouts();
    EXPECT_EQ(m_engine.m_nTypBlockEraseSecs, c.nBlockSecs);
    EXPECT_EQ(m_engine.m_nTypChipEraseSecs, c.nChipSecs);
    // An exponent error logs one line in every case, but it aborts only when the erase is not
    // skipped.
    EXPECT_EQ(g_bFlashAbort.load(), c.bError && !c.bSkipErase ? 1 : 0);
    EXPECT_EQ(Log().size(), c.bError ? 1u : 0u);
  }
}

TEST_F(FlashEngineIdentify, DeviceSizeIsTwoToTheExponentUpToTwoGigabytes) {
  // Exponent 0 and any exponent of 32 or more give size 0; otherwise the size is 2^exp bytes, so
  // 21 gives 0x200000.
  const int cases[][2] = {{0, 0}, {1, 2}, {21, 0x200000}, {32, 0}, {255, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    m_engine.m_aPromInfo[0].m_nDeviceSizeExp = c[0];
    m_engine.ReportPromInfo();
    EXPECT_EQ(m_engine.m_aPromInfo[0].m_nDeviceSizeBytes, static_cast<std::uint32_t>(c[1]));
  }
  // 2 GiB does not fit an int.
  m_engine.m_aPromInfo[0].m_nDeviceSizeExp = 31;
  // The verbose report also logs the size as hex, and exponent 31 must print 0x80000000 unsigned.
  m_engine.m_bVerboseInfo = 1;
  m_engine.ReportPromInfo();
  EXPECT_EQ(m_engine.m_aPromInfo[0].m_nDeviceSizeBytes, 0x80000000u);
  const auto astr = Log();
  EXPECT_NE(std::find(astr.begin(), astr.end(), "    Device Size (Bytes) ...............................  0x80000000"),
            astr.end());
}

TEST_F(FlashEngineIdentify, OnePromNeverWarnsAndQuietReportPushesNothing) {
  // With a count of 1, the second PROM's ID is never compared, so its differing ID raises no
  // warning.
  m_engine.m_aPromInfo[1].m_nMfrId = 0x89;  // a PROM the bus does not have
  m_engine.m_nPromCount = 1;
  m_engine.m_bVerboseInfo = 1;
  m_engine.ReportPromInfo();
  for (const std::string& str : Log()) EXPECT_EQ(str.find("Warning"), std::string::npos) << str;
  m_engine.m_bVerboseInfo = 0;
  m_engine.ReportPromInfo();
  EXPECT_TRUE(Log().empty());
}

TEST_F(FlashEngineIdentify, UnknownManufacturerLooksUpNoDeviceFile) {
  AddBusSignals();
  PrepareBus();
  m_engine.m_bAmdIdcodeDelay = 0;
  // Every read of the bus returns 0x42, so both the Intel manufacturer and device IDs read 0x42.
  // The AMD path stops at the unknown manufacturer, and both calls return 0.
  m_pPort->m_nBusValue = 0x42;
  EXPECT_EQ(m_engine.ReadIntelJedecId(), 0);
  EXPECT_EQ(m_engine.ReadAmdJedecId(), 0);
  const std::vector<std::string> astrExpected = {
      "   Checking for INTEL Style JEDEC info ...",
      "      Manufacturer ID....0x42",
      "      Device ID.............0x42",
      "   Checking for AMD Style JEDEC info ...",
      "      Manufacturer Could not identify manufacturer ID....0x42",
  };
  EXPECT_EQ(Log(), astrExpected);
}

// Gives up after a few slices as the user's ABORT would.
class CAbortingClock : public CClockSource {
 public:
  // Now always returns 0, so only the abort flag can end the wait.
  std::time_t Now() override { return 0; }
  void Sleep(unsigned nMilliseconds) override {
    m_anSleeps.push_back(nMilliseconds);
    // The third slept slice sets the abort flag, as the user pressing ABORT would.
    if (m_anSleeps.size() == 3) g_bFlashAbort = 1;
  }
  std::vector<unsigned> m_anSleeps;
};

TEST_F(FlashEngineIdentify, AmdIdcodeDelayEndsWithinASliceOfAbort) {
  AddBusSignals();
  PrepareBus();
  CAbortingClock clock;
  SetClockSource(&clock);
  m_engine.m_bAmdIdcodeDelay = 1;
  m_engine.m_nAmdIdcodeDelayMs = 4294967295u;  // the largest the setup takes
  m_pPort->m_nBusValue = 0x01;
  EXPECT_EQ(m_engine.ReadAmdJedecId(), 0);
  // The very long delay is slept in 100 ms slices. Abort is checked between slices, so exactly
  // three slices run before ReadAmdJedecId returns 0.
  EXPECT_EQ(clock.m_anSleeps, (std::vector<unsigned>{100, 100, 100}));
}

}  // namespace flash_engine_identify_test
}  // namespace tavrin
