#include "NetWmState.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace tavrin {

FrameState FrameStateOf(Qt::WindowStates state, NetWmStates states) {
  if (state & Qt::WindowFullScreen) return FrameState::kFullScreen;
  if (state & Qt::WindowMinimized) return FrameState::kMinimized;
  // A window both shaded and maximized counts as shaded; a restore leaves both.
  if (states.bShaded) return FrameState::kShaded;
  if ((state & Qt::WindowMaximized) || states.bHorizontally || states.bVertically) return FrameState::kMaximized;
  return FrameState::kNormal;
}

namespace {

// The window's X11 window on the application's connection, or none.
struct X11Window {
  xcb_connection_t* connection;
  xcb_window_t window;
};

std::optional<X11Window> X11WindowOf(const QWindow* window) {
#if QT_CONFIG(xcb)
  // Asking winId() of a window not yet created would create it.
  if (!window || !window->handle()) return std::nullopt;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return std::nullopt;
  return X11Window{x11->connection(), static_cast<xcb_window_t>(window->winId())};
#else
  (void)window;
  return std::nullopt;
#endif
}

// _NET_WM_STATE and the atoms of the states read here, asked at once.
struct NetWmAtoms {
  xcb_atom_t state = XCB_ATOM_NONE;
  xcb_atom_t horizontally = XCB_ATOM_NONE;
  xcb_atom_t vertically = XCB_ATOM_NONE;
  xcb_atom_t shaded = XCB_ATOM_NONE;
};

std::optional<NetWmAtoms> InternNetWmAtoms(xcb_connection_t* c) {
  const std::array<const char*, 4> names = {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ",
                                            "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_SHADED"};
  std::array<xcb_intern_atom_cookie_t, 4> cookies{};
  for (std::size_t n = 0; n < names.size(); ++n)
    cookies[n] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[n])), names[n]);
  std::array<xcb_atom_t, 4> atoms{};
  for (std::size_t n = 0; n < names.size(); ++n) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[n], nullptr);
    atoms[n] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
  }
  for (const xcb_atom_t atom : atoms)
    if (atom == XCB_ATOM_NONE) return std::nullopt;
  return NetWmAtoms{atoms[0], atoms[1], atoms[2], atoms[3]};
}

// Asks the manager to remove one or two states of window: a state change is a
// message to the root window, which the manager takes. Action 0 removes, source
// 1 is an application.
void RemoveNetWmStates(const X11Window& x, xcb_window_t root, xcb_atom_t stateAtom, xcb_atom_t first,
                       xcb_atom_t second) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = x.window;
  event.type = stateAtom;
  event.data.data32[0] = 0;
  event.data.data32[1] = first;
  event.data.data32[2] = second;
  event.data.data32[3] = 1;
  xcb_send_event(x.connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

}  // namespace

NetWmStates ReadNetWmStates(const QWindow* window) {
  NetWmStates states;
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) return states;
  const std::optional<NetWmAtoms> atoms = InternNetWmAtoms(x->connection);
  if (!atoms) return states;
  // The state holds a handful of atoms; 64 is far more than any manager sets.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      x->connection, xcb_get_property(x->connection, 0, x->window, atoms->state, XCB_ATOM_ATOM, 0, 64), nullptr);
  if (!reply) return states;
  if (reply->format == 32) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int nValues = xcb_get_property_value_length(reply) / 4;
    for (int n = 0; n < nValues; ++n) {
      states.bHorizontally |= values[n] == atoms->horizontally;
      states.bVertically |= values[n] == atoms->vertically;
      states.bShaded |= values[n] == atoms->shaded;
    }
  }
  std::free(reply);
  return states;
}

void LeaveNetWmStates(const QWindow* window, NetWmStates leave) {
  if (!leave.bHorizontally && !leave.bVertically && !leave.bShaded) return;
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) return;
  const std::optional<NetWmAtoms> atoms = InternNetWmAtoms(x->connection);
  if (!atoms) return;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(x->connection, xcb_get_geometry(x->connection, x->window), nullptr);
  if (!geometry) return;
  const xcb_window_t root = geometry->root;
  std::free(geometry);
  // Both maximize directions go together: removing one the window is not in is
  // no change.
  if (leave.bHorizontally || leave.bVertically)
    RemoveNetWmStates(*x, root, atoms->state, atoms->horizontally, atoms->vertically);
  if (leave.bShaded) RemoveNetWmStates(*x, root, atoms->state, atoms->shaded, XCB_ATOM_NONE);
  // The manager ignores a move of a shaded window; it meets these before any move
  // asked next on the same connection.
  xcb_flush(x->connection);
}

}  // namespace tavrin
