#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace tavrin {

namespace {

class CRealClock : public CClockSource {
 public:
  std::time_t Now() override { return std::time(nullptr); }
  void Sleep(unsigned nMilliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
  }
};

CRealClock g_realClock;
// Read by workers while a test may swap it between runs.
std::atomic<CClockSource*> g_pClock{&g_realClock};

}  // namespace

void SetClockSource(CClockSource* pSource) { g_pClock = pSource ? pSource : &g_realClock; }

std::time_t ClockNow() { return g_pClock.load()->Now(); }

void ClockSleep(unsigned nMilliseconds) { g_pClock.load()->Sleep(nMilliseconds); }

}  // namespace tavrin
