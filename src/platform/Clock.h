#pragma once
// The calendar clock and sleeps of the engines, through one seam: the program
// reads the real clock, a test installs a clock of its own so that no time limit
// is ever waited out.
#include <ctime>

namespace tavrin {

class CClockSource {
 public:
  virtual ~CClockSource() = default;
  // Whole seconds of the calendar clock.
  virtual std::time_t Now() = 0;
  virtual void Sleep(unsigned nMilliseconds) = 0;
};

// nullptr puts the real clock back. The source must outlive its use.
void SetClockSource(CClockSource* pSource);
std::time_t ClockNow();
void ClockSleep(unsigned nMilliseconds);

}  // namespace tavrin
