// The program: Qt's backend for the platform layer, the Qt text service and the
// main window. Data files are found relative to the folder the program starts in.
#include <QApplication>

#include "ProgramRun.h"
#include "QtTextService.h"
#include "QtUi.h"
#include "TerminationSignals.h"
#include "platform/DrawSurface.h"
#include "platform/Ui.h"
#include "platform/UiRequest.h"

int main(int argc, char** argv) {
  // Making the application takes a while; a signal meanwhile waits to be served.
  tavrin::HoldTerminationSignals();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavrin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tavrin"));
  tavrin::CQtUi ui;
  tavrin::CQtTextService text;
  tavrin::SetUiBackend(&ui);
  // A worker's message box or dialog is shown at the next turn of the event loop.
  tavrin::SetUiRequestWaker(
      [&app] { QMetaObject::invokeMethod(&app, [] { tavrin::ServiceUiRequests(); }, Qt::QueuedConnection); });
  tavrin::SetTextService(&text);
  tavrin::SetAppTitle("Tavrin");

  const int code = tavrin::RunProgram(ui);

  tavrin::SetUiRequestWaker({});
  tavrin::SetTextService(nullptr);
  tavrin::SetUiBackend(nullptr);
  return code;
}
