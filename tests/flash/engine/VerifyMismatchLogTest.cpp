// The mismatch lines of one verify: the first thousand listed, the rest counted
// in one line at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flash/engine/StatusMessageRing.h"
#include "flash/engine/VerifyMismatchLog.h"
#include "support/FlashSignalRows.h"

namespace tavrin {
namespace verify_mismatch_log_test {

std::string Line(std::uint32_t nAddress) {
  return "    Verify error at Address: 0x" + StatusHex(nAddress) + "  File Data: 0x0  Prom Data: 0xff";
}

TEST(VerifyMismatchLog, ListsTheFirstThousandAndCountsTheRest) {
  struct Case {
    std::uint32_t nMismatches;
    std::uint32_t nListed;
    std::string strLast;  // the last line pushed; empty for none
  };
  const Case aCases[] = {
      {0, 0, ""},
      {3, 3, Line(2)},
      // Exactly at the bound: nothing left out, so no count.
      {1000, 1000, Line(999)},
      {1001, 1000, "    1 more verify error not listed"},
      // Counted past what the status list could hold.
      {70000, 1000, "    69000 more verify errors not listed"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nMismatches);
    ResetStatusRingForRun();
    CVerifyMismatchLog log;
    for (std::uint32_t n = 0; n < c.nMismatches; ++n) log.Log(n, 0, 0xFF);
    log.Finish();
    const std::vector<std::string> astr = test::DrainStatusLog();
    const std::size_t nLines = c.nListed + (c.nMismatches > c.nListed ? 1 : 0);
    ASSERT_EQ(astr.size(), nLines);
    if (nLines == 0) continue;
    EXPECT_EQ(astr.front(), Line(0));
    EXPECT_EQ(astr[c.nListed - 1], Line(c.nListed - 1));
    EXPECT_EQ(astr.back(), c.strLast);
    EXPECT_EQ(log.Unlisted(), c.nMismatches - c.nListed);
  }
  ResetStatusRingForRun();
}

}  // namespace verify_mismatch_log_test
}  // namespace tavrin
