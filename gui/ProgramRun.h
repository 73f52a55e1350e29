#pragma once
// The program's run, from the main window's start-up to its end. SIGTERM, SIGINT
// and SIGHUP end it whichever window is up, during start-up as once the main
// window's event loop runs.

namespace tavrin {

class CQtUi;

// The exit code: the event loop's, or 0 when a signal ended the start-up.
int RunProgram(CQtUi& ui);

}  // namespace tavrin
