/*
 * Turns a Qt key code into the virtual key the core's handlers compare against: ranges for
 * letters, digits and F5 to F8, and a table for the rest.
 */
#include "QtKeys.h"

#include <Qt>

#include "platform/Keys.h"

namespace tavrin {

unsigned VirtualKeyOf(int nQtKey) {
  if ((nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z) || (nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9))
    return static_cast<unsigned>(nQtKey);
  // F5 to F8 run in the same order in both sets, so the offset carries over: Qt's F7 is two past
  // F5 and becomes VK_F5 + 2.
  if (nQtKey >= Qt::Key_F5 && nQtKey <= Qt::Key_F8) return VK_F5 + static_cast<unsigned>(nQtKey - Qt::Key_F5);
  switch (nQtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    // The main Return key and the keypad Enter both give VK_RETURN, so the core cannot tell them
    // apart.
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // Any key not named above, F1 to F4 and F9 upward among them, gives 0.
    default: return 0;
  }
}

}  // namespace tavrin
