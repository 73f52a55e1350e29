#pragma once
// The window manager's state of a top-level window: Qt's, completed with what Qt
// leaves out. On X11 a maximize in one direction only (the middle or right click
// on a title bar's Maximize button) is no maximize at all to Qt, and a shaded
// window (rolled up into its title bar) is a normal one.
#include <Qt>

#include "app/MainFrame.h"

class QWindow;

namespace tavrin {

// The states the window manager keeps a window in that Qt does not tell.
struct NetWmStates {
  bool bHorizontally = false;  // maximized horizontally
  bool bVertically = false;    // maximized vertically
  bool bShaded = false;
};

// The frame's state from Qt's and the manager's: maximized in either direction
// counts as maximized; full screen and minimized come first, then shaded.
FrameState FrameStateOf(Qt::WindowStates state, NetWmStates states);
// The manager's states of window, read from its X11 window; none off X11 or
// before the window exists.
NetWmStates ReadNetWmStates(const QWindow* window);
// Asks the manager to take window out of the states set in leave, which Qt would
// not ask when it saw none.
void LeaveNetWmStates(const QWindow* window, NetWmStates leave);

}  // namespace tavrin
