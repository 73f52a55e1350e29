// The engines' clock and sleeps, through the seam tests replace.
#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace tavrin {
namespace clock_test {

// A clock whose time moves only when someone sleeps on it.
class CSteppedClock : public CClockSource {
 public:
  std::time_t Now() override { return m_nSeconds; }
  void Sleep(unsigned nMilliseconds) override {
    m_nMs += nMilliseconds;
    m_nSeconds = static_cast<std::time_t>(m_nMs / 1000);
  }
  unsigned long long m_nMs = 0;
  std::time_t m_nSeconds = 0;
};

TEST(Clock, SleepsAndTimeGoThroughTheInstalledSource) {
  CSteppedClock clock;
  SetClockSource(&clock);
  ClockSleep(1500);
  EXPECT_EQ(ClockNow(), 1);
  ClockSleep(500);
  EXPECT_EQ(ClockNow(), 2);
  SetClockSource(nullptr);
  EXPECT_GT(ClockNow(), 1000000000);
}

}  // namespace clock_test
}  // namespace tavrin
