// The program: Qt's backend for the platform layer, the Qt text service and the
// main window. Data files are found relative to the folder the program starts in.
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include "MainWindow.h"
#include "QtTextService.h"
#include "QtUi.h"
#include "platform/DrawSurface.h"
#include "platform/Ui.h"
#include "platform/UiRequest.h"

namespace {

int g_signalPipe[2] = {-1, -1};

// A signal handler may do next to nothing; the event loop reads the pipe and ends
// the program on its own thread, so a terminated session still closes cleanly.
void OnTerminate(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

void EndOnSignals(QApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier, &app] {
    notifier->setEnabled(false);
    char byte = 0;
    [[maybe_unused]] ssize_t got = ::read(g_signalPipe[1], &byte, 1);
    app.exit(0);
  });
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavrin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tavrin"));
  EndOnSignals(app);

  tavrin::CQtUi ui;
  tavrin::CQtTextService text;
  tavrin::SetUiBackend(&ui);
  // A worker's message box or dialog is shown at the next turn of the event loop.
  tavrin::SetUiRequestWaker(
      [&app] { QMetaObject::invokeMethod(&app, [] { tavrin::ServiceUiRequests(); }, Qt::QueuedConnection); });
  tavrin::SetTextService(&text);
  tavrin::SetAppTitle("Tavrin");

  int code = 0;
  {
    tavrin::CMainWindow window(ui);
    window.show();
    window.ShowSplash();
    code = app.exec();
  }

  tavrin::SetUiRequestWaker({});
  tavrin::SetTextService(nullptr);
  tavrin::SetUiBackend(nullptr);
  return code;
}
