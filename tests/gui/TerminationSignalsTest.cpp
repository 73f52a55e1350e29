// The handlers in force before come back when no signal came.
#include <signal.h>

#include <gtest/gtest.h>

#include "QtTestEnvironment.h"
#include "SignalDefaults.h"
#include "TerminationSignals.h"

namespace tavrin {
namespace termination_signals_test {

// Set from inside Catch, hence volatile sig_atomic_t; zero means no handler ran.
volatile sig_atomic_t g_nCaught = 0;

void Catch(int nSignal) { g_nCaught = nSignal; }

TEST(TerminationSignals, WithoutASignalThePreviousHandlersComeBack) {
  const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  // These handlers are installed before the guard's scope, so after it closes each raised signal
  // must reach Catch again.
  for (const int nSignal : kSignals) ::signal(nSignal, Catch);
  { CTerminationSignals termination([] { ADD_FAILURE() << "no signal was sent"; }); }
  for (const int nSignal : kSignals) {
    SCOPED_TRACE(nSignal);
    g_nCaught = 0;
    ::raise(nSignal);
    EXPECT_EQ(nSignal, g_nCaught);
  }
  // Later tests then start from the default actions, not from Catch.
  test::DefaultTerminationSignals();
}

}  // namespace termination_signals_test
}  // namespace tavrin
