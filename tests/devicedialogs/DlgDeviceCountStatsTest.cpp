#include "devicedialogs/DlgDeviceCountStats.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace dlg_device_count_stats_test {

TEST(DlgDeviceCountStats, WritesNumbersWithTwoDecimals) {
  struct Case {
    float fValue;
    const char* szText;
  };
  const Case aCases[] = {
      {0.0f, "0.00"},
      // A zero before the point below 1.
      {0.256f, "0.26"},
      {3.0f, "3.00"},
      {102.126f, "102.13"},
      // A minus sign for negatives, the zero before the point too.
      {-0.5f, "-0.50"},
      {-12.345f, "-12.35"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szText);
    EXPECT_EQ(c.szText, CDlgDeviceCountStats::FormatFixed2(c.fValue));
  }
}

}  // namespace dlg_device_count_stats_test
}  // namespace tavrin
