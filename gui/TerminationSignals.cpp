#include "TerminationSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace tavrin {

namespace {

constexpr int kSignals[3] = {SIGTERM, SIGINT, SIGHUP};
int g_signalPipe[2] = {-1, -1};

void OnTerminate(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

}  // namespace

CTerminationSignals::CTerminationSignals(std::function<void()> fnEnd) : m_fnEnd(std::move(fnEnd)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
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
  for (int n = 0; n < 3; ++n) sigaction(kSignals[n], &m_previous[n], nullptr);
  m_pNotifier.reset();
  ::close(g_signalPipe[0]);
  ::close(g_signalPipe[1]);
  g_signalPipe[0] = g_signalPipe[1] = -1;
}

}  // namespace tavrin
