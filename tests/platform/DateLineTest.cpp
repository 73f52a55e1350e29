/*
 * Tests for FormatDateLine and FormatAsctimeLine, which both write a 24-character date line: the
 * first pads a one-digit day with a zero, the second with a blank as asctime does. They are
 * checked three ways: against hand-built tm records; against the C library's strftime and
 * asctime_r for several time_t values; and through CurrentDateLine and CurrentAsctimeLine, first
 * while FixDateLineClock holds a fixed record and then after it is released with nullptr.
 */
#include "platform/DateLine.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

namespace tavrin {
namespace date_line_test {

// The year is a calendar year, turned into the tm offset from 1900. The month is zero-based as in
// tm, so 11 is December. The weekday is given by hand, not computed, so the formatters must use
// the fields exactly as passed.
std::tm MakeTm(int year, int mon, int mday, int wday, int hour, int min, int sec) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = mon;
  t.tm_mday = mday;
  t.tm_wday = wday;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  return t;
}

TEST(DateLine, PadsTheDayWithZeroAndAsctimeWithABlank) {
  struct Case {
    const char* szWhat;
    std::tm t;
    const char* szDateLine;
    const char* szAsctime;
  };
  // In the last case, the expected names match month 13 taken modulo 12 (1, Feb) and weekday -1
  // taken modulo 7 (6, Sat), while the year stays 2024.
  const Case aCases[] = {
      {"single-digit day", MakeTm(2025, 11, 3, 3, 16, 33, 5), "Wed Dec 03 16:33:05 2025",
       "Wed Dec  3 16:33:05 2025"},
      {"two-digit day", MakeTm(2026, 11, 14, 1, 9, 5, 3), "Mon Dec 14 09:05:03 2026", "Mon Dec 14 09:05:03 2026"},
      {"first day, first month, midnight", MakeTm(2024, 0, 1, 1, 0, 0, 0), "Mon Jan 01 00:00:00 2024",
       "Mon Jan  1 00:00:00 2024"},
      // A hand-made record with fields out of range must not read past the name tables.
      {"fields out of range", MakeTm(2024, 13, 9, -1, 23, 59, 59), "Sat Feb 09 23:59:59 2024",
       "Sat Feb  9 23:59:59 2024"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    EXPECT_EQ(FormatDateLine(c.t), c.szDateLine);
    EXPECT_EQ(FormatAsctimeLine(c.t), c.szAsctime);
  }
}

TEST(DateLine, AgreesWithTheCLibraryForLocalTimes) {
  // The "C" locale makes strftime's %a and %b give the English abbreviations that the date line
  // uses.
  std::setlocale(LC_TIME, "C");
  for (std::time_t when : {std::time_t{0}, std::time_t{1700000000}, std::time_t{1767225599}, std::time(nullptr)}) {
    SCOPED_TRACE(when);
    std::tm local{};
    // FormatDateLine(time_t) is compared with the local-time breakdown, so it is expected to
    // format local time, not UTC.
    localtime_r(&when, &local);
    char sz[64] = {};
    std::strftime(sz, sizeof sz, "%a %b %d %H:%M:%S %Y", &local);
    EXPECT_EQ(FormatDateLine(when), sz);
    EXPECT_EQ(FormatDateLine(when).size(), 24u);
    char szAsc[64] = {};
    asctime_r(&local, szAsc);
    // asctime_r ends its line with a newline and FormatAsctimeLine does not, so one is appended
    // before comparing.
    EXPECT_EQ(FormatAsctimeLine(when) + "\n", szAsc);
  }
}

// While a record is fixed, both current-line functions format it instead of the clock. Passing
// nullptr returns them to the real time.
TEST(DateLine, CurrentLineFollowsAFixedClockUntilReleased) {
  const std::tm t = MakeTm(2026, 2, 2, 1, 9, 5, 7);
  FixDateLineClock(&t);
  EXPECT_EQ(CurrentDateLine(), "Mon Mar 02 09:05:07 2026");
  EXPECT_EQ(CurrentAsctimeLine(), "Mon Mar  2 09:05:07 2026");
  FixDateLineClock(nullptr);
  // The clock may tick over a second between the two readings, so a line matching either side is
  // accepted.
  const std::time_t before = std::time(nullptr);
  const std::string strNow = CurrentDateLine();
  const std::time_t after = std::time(nullptr);
  EXPECT_TRUE(strNow == FormatDateLine(before) || strNow == FormatDateLine(after)) << strNow;
}

}  // namespace date_line_test
}  // namespace tavrin
