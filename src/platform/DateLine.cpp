/*
 * Formats a broken-down local time with fixed English day and month tables, in two forms that
 * differ only in how the day of the month is padded; the time_t overloads convert through
 * localtime_r first. The Current functions use the time fixed by a test when one is set, otherwise
 * the system clock.
 */
#include "platform/DateLine.h"

#include <optional>

#include "platform/Text.h"

namespace tavrin {

namespace {

// Fields out of range (a hand-made tm) must not index past the tables.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

// Wrap keeps any field inside the tables, negative ones too: tm_wday -1 gives "Sat" and tm_mon 13
// gives "Feb". dayFormat "%.2d" prints the third as "03", "%2d" as " 3".
std::string FormatTm(const std::tm& t, const char* dayFormat) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string day = Format(dayFormat, t.tm_mday);
  // tm_year counts from 1900, so 125 prints 2025.
  return Format("%s %s %s %.2d:%.2d:%.2d %d", kDays[Wrap(t.tm_wday, 7)], kMonths[Wrap(t.tm_mon, 12)],
                day.c_str(), t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
}

// Set and cleared only by FixDateLineClock; when set it is printed as given, with no time-zone
// conversion.
std::optional<std::tm> g_fixedClock;

std::tm Local(std::time_t when) {
  std::tm local{};
  // localtime_r is the POSIX reentrant form, with no buffer shared between threads.
  localtime_r(&when, &local);
  return local;
}

}  // namespace

std::string FormatDateLine(const std::tm& local) { return FormatTm(local, "%.2d"); }
std::string FormatDateLine(std::time_t when) { return FormatDateLine(Local(when)); }

std::string FormatAsctimeLine(const std::tm& local) { return FormatTm(local, "%2d"); }
std::string FormatAsctimeLine(std::time_t when) { return FormatAsctimeLine(Local(when)); }

std::string CurrentDateLine() {
  return g_fixedClock ? FormatDateLine(*g_fixedClock) : FormatDateLine(std::time(nullptr));
}

std::string CurrentAsctimeLine() {
  return g_fixedClock ? FormatAsctimeLine(*g_fixedClock) : FormatAsctimeLine(std::time(nullptr));
}

void FixDateLineClock(const std::tm* pLocal) {
  if (pLocal)
    g_fixedClock = *pLocal;
  else
    g_fixedClock.reset();
}

}  // namespace tavrin
