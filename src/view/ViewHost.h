#pragma once
// What the canvas view needs of the window it lives in. The Qt canvas widget
// implements it in the program and a test host in the tests; the view never
// reaches a window any other way. All calls come from the user-interface thread.
//
// Coordinates: "client" points are pixels of the visible area, (0, 0) at its
// top-left; "canvas" points are client points plus the scroll position.
#include <vector>

#include "platform/Geometry.h"
#include "platform/Keys.h"

namespace tavrin {

// Key-state flags handed in with every mouse event.
enum : unsigned {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// Cursor shapes the view asks for over the canvas.
enum class ViewCursor {
  Arrow,
  Cross,
  SizeAll,
  Hand,
  Wait,
};

class IViewHost {
 public:
  virtual ~IViewHost() = default;

  // Size of the visible client area in pixels; the primary surface is kept at it.
  virtual CSize GetClientSize() const = 0;

  // Canvas point shown at the client's top-left corner.
  virtual CPoint GetScrollPosition() const = 0;
  // The scrollable extent in canvas pixels, with the page and line steps
  // (a zero step means the host's default).
  virtual void SetScrollSizes(CSize total, CSize page, CSize line) = 0;
  // Scrolls so that pt is at the client's top-left, within the scroll range.
  virtual void ScrollToPosition(CPoint pt) = 0;

  // The client area, or a part of it (client coordinates), must be shown again
  // from the primary surface at the next paint.
  virtual void Invalidate() = 0;
  virtual void InvalidateRect(const CRect& rcClient) = 0;
  // Shows the primary surface now; the view calls it at the end of every tick and
  // of every handler that drew.
  virtual void Present() = 0;

  // Mouse capture: while captured, moves and the button release come to the view
  // even outside the client area.
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual bool HasCapture() const = 0;

  virtual void SetCursor(ViewCursor cursor) = 0;

  // Outlines (client coordinates, the given border width) shown over the
  // surface until the next call, in grey hatching; an empty list removes them.
  // A drag shows its objects' outlines this way, a rubber band its band.
  virtual void SetDragOutlines(const std::vector<CRect>& arcClient, int nBorder) = 0;

  // The main window's rectangle in screen coordinates (left, top, right, bottom).
  virtual CRect GetFrameRect() const = 0;
  // A client point in screen coordinates, for pop-up menus and dialogs placed at
  // the cursor.
  virtual CPoint ClientToScreen(CPoint ptClient) const = 0;

  // Whether the key (a VK_ code) is held down now, as the key-state query reads it
  // while a key or mouse message is handled.
  virtual bool IsKeyDown(unsigned nVirtKey) const = 0;
};

}  // namespace tavrin
