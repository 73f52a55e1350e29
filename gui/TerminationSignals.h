#pragma once
// SIGTERM, SIGINT and SIGHUP reach the event loop through a socket pair: a
// signal handler may do next to nothing, so the program ends on its own thread
// and a terminated session still closes cleanly. One instance at a time.
#include <functional>
#include <memory>

#include <signal.h>

class QSocketNotifier;

namespace tavrin {

// Holds the three signals back on the calling thread and on the threads it
// starts later, until a CTerminationSignals is there to serve them: one that
// comes while the program is still being made then ends it as any other does.
// Called first thing in main, before any thread starts.
void HoldTerminationSignals();

class CTerminationSignals {
 public:
  // fnEnd runs in the event loop once for each signal that arrives, a held one
  // among them.
  explicit CTerminationSignals(std::function<void()> fnEnd);
  // The handlers that were there before come back. Once a signal has come, the
  // program is ending on it: the three are ignored from then on, to its end.
  ~CTerminationSignals();
  CTerminationSignals(const CTerminationSignals&) = delete;
  CTerminationSignals& operator=(const CTerminationSignals&) = delete;

 private:
  std::function<void()> m_fnEnd;
  std::unique_ptr<QSocketNotifier> m_pNotifier;
  struct sigaction m_previous[3] {};
  bool m_bInstalled = false;
};

}  // namespace tavrin
