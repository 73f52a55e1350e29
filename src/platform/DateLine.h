#pragma once
// The local date and time as the system's files print it, with English day and
// month names whatever the locale, so that files read the same on every machine.
#include <ctime>
#include <string>

namespace tavrin {

// "Sat Dec 03 16:33:05 2025": the 24-character line of error lists, reports,
// logs and net-names files; the day of the month has a leading zero.
std::string FormatDateLine(const std::tm& local);
std::string FormatDateLine(std::time_t when);

// "Sat Dec  3 16:33:05 2025": the C library's asctime form, the day padded with a
// blank, as the error log and the programming status file print it. No line end.
std::string FormatAsctimeLine(const std::tm& local);
std::string FormatAsctimeLine(std::time_t when);

// The date line of now, from the clock that tests may fix so that files they
// compare with golden copies carry a known date.
std::string CurrentDateLine();
// The same clock in the asctime form.
std::string CurrentAsctimeLine();
// nullptr returns to the real clock.
void FixDateLineClock(const std::tm* pLocal);

}  // namespace tavrin
