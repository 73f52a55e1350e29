#pragma once
// The system's actions for the termination signals, as a program starts with. A
// test that ends on a signal leaves them ignored, as the program's end does.
#include <signal.h>

namespace tavrin::test {

inline void DefaultTerminationSignals() {
  for (const int nSignal : {SIGTERM, SIGINT, SIGHUP}) ::signal(nSignal, SIG_DFL);
}

}  // namespace tavrin::test
