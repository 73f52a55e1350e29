#include "TerminationSignals.h"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <QSocketNotifier>

namespace tavrin {

namespace {

constexpr int kSignals[3] = {SIGTERM, SIGINT, SIGHUP};
int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_bSignalled = 0;

void OnTerminate(int) {
  g_bSignalled = 1;
  const int saved = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(g_signalPipe[0], &byte, 1);
  errno = saved;
}

void MaskTerminationSignals(int how) {
  sigset_t set;
  sigemptyset(&set);
  for (int n = 0; n < 3; ++n) sigaddset(&set, kSignals[n]);
  pthread_sigmask(how, &set, nullptr);
}

}  // namespace

void HoldTerminationSignals() { MaskTerminationSignals(SIG_BLOCK); }

CTerminationSignals::CTerminationSignals(std::function<void()> fnEnd) : m_fnEnd(std::move(fnEnd)) {
  // Held signals come now, to these handlers or, without them, to the system's.
  struct Release {
    ~Release() { MaskTerminationSignals(SIG_UNBLOCK); }
  } release;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
  g_bSignalled = 0;
  m_pNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[1], QSocketNotifier::Read);
  QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, [this] {
    char byte = 0;
    [[maybe_unused]] ssize_t got = ::read(g_signalPipe[1], &byte, 1);
    if (m_fnEnd) m_fnEnd();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int n = 0; n < 3; ++n) sigaction(kSignals[n], &action, &m_previous[n]);
  m_bInstalled = true;
}

CTerminationSignals::~CTerminationSignals() {
  if (!m_bInstalled) return;
  // Once a signal has begun the program's end, Qt is still to be torn down: a
  // further signal would end the process with its own status instead of the
  // end's. Asked again once the handlers are back, for a signal that came while
  // they went back.
  if (!g_bSignalled)
    for (int n = 0; n < 3; ++n) sigaction(kSignals[n], &m_previous[n], nullptr);
  if (g_bSignalled) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int n = 0; n < 3; ++n) sigaction(kSignals[n], &ignore, nullptr);
  }
  m_pNotifier.reset();
  ::close(g_signalPipe[0]);
  ::close(g_signalPipe[1]);
  g_signalPipe[0] = g_signalPipe[1] = -1;
}

}  // namespace tavrin
