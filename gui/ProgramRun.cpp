#include "ProgramRun.h"

#include <QApplication>

#include "MainWindow.h"
#include "QtUi.h"
#include "TerminationSignals.h"

namespace tavrin {

int RunProgram(CQtUi& ui) {
  CMainWindow* pWindow = nullptr;
  bool bMainLoop = false;
  bool bEndedEarly = false;
  CTerminationSignals termination([&] {
    if (pWindow) pWindow->EndOnSignal();
    else QCoreApplication::exit(0);
    if (bMainLoop) return;
    // Exit ends only the loops running now, a start-up dialog's: the start-up goes
    // on after it. Its later dialogs answer as closed without showing, and the
    // main loop, which would not know of the exit, never starts.
    bEndedEarly = true;
    ui.RefuseDialogs();
  });

  int code = 0;
  {
    CMainWindow window(ui);
    pWindow = &window;
    // The canvas's first showing opens the start-up file, with its dialogs.
    if (!bEndedEarly) window.show();
    // Showing the splash may serve events, a signal among them.
    if (!bEndedEarly) window.ShowSplash();
    // Nothing serves events from here to the loop: a signal before it was seen.
    if (!bEndedEarly) {
      bMainLoop = true;
      code = QApplication::exec();
    }
    pWindow = nullptr;
  }
  return code;
}

}  // namespace tavrin
