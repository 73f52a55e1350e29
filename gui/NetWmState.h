#pragma once
// The window manager's state of a top-level window: Qt's, completed with what Qt
// leaves out. On X11 a maximize in one direction only (the middle or right click
// on a title bar's Maximize button) is no maximize at all to Qt.
#include <Qt>

#include "app/MainFrame.h"

class QWindow;

namespace tavrin {

// The directions in which the window manager keeps a window maximized.
struct NetWmMaximize {
  bool bHorizontally = false;
  bool bVertically = false;
};

// The frame's state from Qt's and the manager's maximize: maximized in either
// direction counts as maximized; full screen and minimized come first.
FrameState FrameStateOf(Qt::WindowStates state, NetWmMaximize maximize);
// The manager's maximize of window, read from its X11 window; none off X11 or
// before the window exists.
NetWmMaximize ReadNetWmMaximize(const QWindow* window);
// Asks the manager to take window out of a maximize in either direction, which
// Qt would not ask when it saw none.
void LeaveNetWmMaximize(const QWindow* window);

}  // namespace tavrin
