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

FrameState FrameStateOf(Qt::WindowStates state, NetWmMaximize maximize) {
  if (state & Qt::WindowFullScreen) return FrameState::kFullScreen;
  if (state & Qt::WindowMinimized) return FrameState::kMinimized;
  if ((state & Qt::WindowMaximized) || maximize.bHorizontally || maximize.bVertically) return FrameState::kMaximized;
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

// _NET_WM_STATE and its two maximize atoms, asked at once.
struct NetWmAtoms {
  xcb_atom_t state = XCB_ATOM_NONE;
  xcb_atom_t horizontally = XCB_ATOM_NONE;
  xcb_atom_t vertically = XCB_ATOM_NONE;
};

std::optional<NetWmAtoms> InternNetWmAtoms(xcb_connection_t* c) {
  const std::array<const char*, 3> names = {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ",
                                            "_NET_WM_STATE_MAXIMIZED_VERT"};
  std::array<xcb_intern_atom_cookie_t, 3> cookies{};
  for (std::size_t n = 0; n < names.size(); ++n)
    cookies[n] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[n])), names[n]);
  std::array<xcb_atom_t, 3> atoms{};
  for (std::size_t n = 0; n < names.size(); ++n) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[n], nullptr);
    atoms[n] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
  }
  if (atoms[0] == XCB_ATOM_NONE || atoms[1] == XCB_ATOM_NONE || atoms[2] == XCB_ATOM_NONE) return std::nullopt;
  return NetWmAtoms{atoms[0], atoms[1], atoms[2]};
}

}  // namespace

NetWmMaximize ReadNetWmMaximize(const QWindow* window) {
  NetWmMaximize maximize;
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) return maximize;
  const std::optional<NetWmAtoms> atoms = InternNetWmAtoms(x->connection);
  if (!atoms) return maximize;
  // The state holds a handful of atoms; 64 is far more than any manager sets.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      x->connection, xcb_get_property(x->connection, 0, x->window, atoms->state, XCB_ATOM_ATOM, 0, 64), nullptr);
  if (!reply) return maximize;
  if (reply->format == 32) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int nValues = xcb_get_property_value_length(reply) / 4;
    for (int n = 0; n < nValues; ++n) {
      maximize.bHorizontally |= values[n] == atoms->horizontally;
      maximize.bVertically |= values[n] == atoms->vertically;
    }
  }
  std::free(reply);
  return maximize;
}

void LeaveNetWmMaximize(const QWindow* window) {
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) return;
  const std::optional<NetWmAtoms> atoms = InternNetWmAtoms(x->connection);
  if (!atoms) return;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(x->connection, xcb_get_geometry(x->connection, x->window), nullptr);
  if (!geometry) return;
  const xcb_window_t root = geometry->root;
  std::free(geometry);
  // A state change is a message to the root window, which the manager takes:
  // action 0 removes, source 1 is an application.
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = x->window;
  event.type = atoms->state;
  event.data.data32[0] = 0;
  event.data.data32[1] = atoms->horizontally;
  event.data.data32[2] = atoms->vertically;
  event.data.data32[3] = 1;
  xcb_send_event(x->connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(x->connection);
}

}  // namespace tavrin
