#pragma once
// The main window under a window manager, as the frame's code meets it through Qt:
// no frame until the window is shown and the manager frames it, then a frame of
// 1, 20, 1, 5 (left, top, right, bottom) around an inside kept at least 68 x 139.
// Maximize gives the work area with a 19-pixel title bar and no borders, a maximize
// in one direction spans the work area that way with the frame kept, full screen
// gives the whole screen with no frame; a shaded window keeps its frame and
// inside as Qt tells them, and the manager ignores a move of it (it takes the
// size asked). Restore gives back the inside the manager kept. Each of the
// manager's doings reaches the frame as the events Qt delivers for it, in their
// order and each with the geometry it shows. What the program asks takes effect,
// with its event, only when the manager next gets to it: after the doing under
// way, at Pump, or before the next doing.
#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>

#include "app/MainFrame.h"
#include "platform/Geometry.h"

namespace tavrin {

// Rectangles (left, top, right, bottom) and states in test failures.
inline void PrintTo(const CRect& rc, std::ostream* os) {
  *os << "{" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << "}";
}
inline void PrintTo(FrameState state, std::ostream* os) {
  const char* const names[] = {"normal", "maximized", "minimized", "full screen", "shaded"};
  *os << names[static_cast<int>(state)];
}

namespace test {

class CScriptedWindowManager : public IFrameHost {
 public:
  static constexpr CRect kExtents{1, 20, 1, 5};
  static constexpr CRect kMaximizedExtents{0, 19, 0, 0};
  static constexpr CSize kMinInside{68, 139};

  // The directions of a maximize.
  enum Ways { kHorizontally = 1, kVertically = 2, kBothWays = kHorizontally | kVertically };

  // rcInside: the window before it is shown, as Qt first sizes it; rcScreen, the
  // whole screen, which full screen covers: the work area when not given.
  CScriptedWindowManager(const CRect& rcWork, const CRect& rcInside, std::optional<CRect> rcScreen = std::nullopt)
      : m_rcWork(rcWork), m_rcScreen(rcScreen.value_or(rcWork)), m_rcInside(rcInside) {}

  // The frame that hears of each event; not owned.
  void SetFrame(CMainFrame* pFrame) { m_pFrame = pFrame; }

  void CloseFrame() override {}
  bool GetWindowRect(CRect& rc) const override {
    rc = Frame();
    return true;
  }
  // As Qt tells them: a frame of no width, as full screen has, is none at all.
  bool GetFrameExtents(CRect& rcExtents) const override {
    if (!m_bFramed || m_rcExtents == CRect{}) return false;
    rcExtents = m_rcExtents;
    return true;
  }
  CSize GetMinInsideSize() const override { return kMinInside; }
  FrameState GetFrameState() const override { return m_state; }
  bool GetWorkArea(const CPoint& /*pt*/, CRect& rcWork) const override {
    rcWork = m_rcWork;
    return true;
  }
  void RestoreWindow() override { Ask(Request{Request::kRestore, {}}); }
  void SetInsideRect(const CRect& rc, bool /*bActivate*/) override { Ask(Request{Request::kPlace, rc}); }
  void SetUnframedRect(const CRect& rc, bool /*bActivate*/) override { Ask(Request{Request::kPlaceFrame, rc}); }
  void SetInsideSize(const CSize& size) override { Ask(Request{Request::kSize, CRect{0, 0, size.cx, size.cy}}); }

  // The manager's doings.
  void Show() {
    Pump();
    m_bShown = true;
    Tell();
  }
  // Frames the window where it was placed, its frame's corner where the window's
  // was; a window given no place it centres on the work area.
  void FrameWindow() {
    Pump();
    Sequence({[this] {
      m_bFramed = true;
      m_rcExtents = kExtents;
      if (m_bPlaced) {
        if (m_bPlacedByFrame) m_rcInside.OffsetRect(kExtents.left, kExtents.top);
        return;
      }
      const CRect rc = Frame();
      m_rcInside.OffsetRect(m_rcWork.left + (m_rcWork.Width() - rc.Width()) / 2 + kExtents.left - m_rcInside.left,
                            m_rcWork.top + (m_rcWork.Height() - rc.Height()) / 2 + kExtents.top - m_rcInside.top);
    }});
  }
  // The user drags the frame by dx, dy, off the screen as well.
  void MoveByUser(int dx, int dy) {
    Pump();
    Sequence({[this, dx, dy] { m_rcInside.OffsetRect(dx, dy); }});
  }
  // The user drags the frame's bottom right corner by dx, dy, past the screen as well.
  void ResizeByUser(int dx, int dy) {
    Pump();
    Sequence({[this, dx, dy] {
      m_rcInside.right += dx;
      m_rcInside.bottom += dy;
    }});
  }
  // From the normal state. The state comes first, then the resize with the new
  // frame, then the move. One way only, the frame stays the normal one.
  void Maximize(int nWays = kBothWays) {
    Pump();
    m_rcNormalInside = m_rcInside;
    m_nMaximized = nWays;
    const CRect rcExtents = nWays == kBothWays ? kMaximizedExtents : kExtents;
    const CRect rcMax = Spanned(m_rcInside, rcExtents);
    Sequence({[this] { m_state = FrameState::kMaximized; },
              [this, rcMax, rcExtents] {
                m_rcExtents = rcExtents;
                m_rcInside.right = m_rcInside.left + rcMax.Width();
                m_rcInside.bottom = m_rcInside.top + rcMax.Height();
              },
              [this, rcMax] { m_rcInside = rcMax; }});
  }
  // From the normal state: the state, then the resize to the screen without a
  // frame, then the move.
  void FullScreen() {
    Pump();
    m_rcNormalInside = m_rcInside;
    Sequence({[this] { m_state = FrameState::kFullScreen; },
              [this] {
                m_rcExtents = CRect{};
                m_rcInside.right = m_rcInside.left + m_rcScreen.Width();
                m_rcInside.bottom = m_rcInside.top + m_rcScreen.Height();
              },
              [this] { m_rcInside = m_rcScreen; }});
  }
  // From the normal state: the window rolls up into its title bar, which Qt
  // tells as no change but the state.
  void Shade() {
    Pump();
    Sequence({[this] { m_state = FrameState::kShaded; }});
  }
  // From maximized either way or full screen: the state comes while the frame is
  // still the one it had, then the move with the normal frame, then the resize.
  // From minimized: the state the window had. From shaded: the state.
  void Restore() {
    Pump();
    if (m_state == FrameState::kMinimized) {
      Sequence({[this] { m_state = m_stateBeforeMinimize; }});
      return;
    }
    if (m_state == FrameState::kShaded) {
      Sequence({[this] { m_state = FrameState::kNormal; }});
      return;
    }
    Sequence({[this] {
                m_state = FrameState::kNormal;
                m_nMaximized = 0;
              },
              [this] {
                m_rcExtents = kExtents;
                m_rcInside.OffsetRect(m_rcNormalInside.left - m_rcInside.left, m_rcNormalInside.top - m_rcInside.top);
              },
              [this] { m_rcInside = m_rcNormalInside; }});
  }
  void Minimize() {
    Pump();
    m_stateBeforeMinimize = m_state;
    Sequence({[this] { m_state = FrameState::kMinimized; }});
  }

  // Lets what the program asked since reach the manager, with its events.
  void Pump() {
    for (int n = 0; !m_waiting.empty() && m_nBusy == 0 && n < kMaxEvents; ++n) {
      Apply(m_waiting.front());
      m_waiting.pop_front();
      Tell();
    }
  }

  CRect Frame() const {
    const CRect& e = m_bFramed ? m_rcExtents : CRect{};
    return CRect{m_rcInside.left - e.left, m_rcInside.top - e.top, m_rcInside.right + e.right,
                 m_rcInside.bottom + e.bottom};
  }
  const CRect& Inside() const { return m_rcInside; }
  bool IsShown() const { return m_bShown; }
  // Everything the program asked of the window so far.
  int m_nRequests = 0;

 private:
  struct Request {
    // kPlace places the inside, kPlaceFrame the frame's corner at rc's.
    enum Kind { kRestore, kPlace, kPlaceFrame, kSize } kind;
    CRect rc;
  };
  // A loop of requests and events is a fault of the frame's code; it ends here.
  static constexpr int kMaxEvents = 100;

  void Tell() {
    if (!m_pFrame) return;
    m_pFrame->OnFrameChanged();
  }
  // The steps of one doing, each told as its own event; what the program asks
  // meanwhile reaches the manager after them.
  void Sequence(std::initializer_list<std::function<void()>> steps) {
    ++m_nBusy;
    for (const auto& step : steps) {
      step();
      Tell();
    }
    --m_nBusy;
    Pump();
  }
  // The manager answers later: a restore asked does not change the frame the
  // program reads next.
  void Ask(const Request& request) {
    ++m_nRequests;
    m_waiting.push_back(request);
  }
  void Apply(const Request& request) {
    if (request.kind == Request::kSize) {
      m_rcInside.right = m_rcInside.left + std::max(request.rc.Width(), kMinInside.cx);
      m_rcInside.bottom = m_rcInside.top + std::max(request.rc.Height(), kMinInside.cy);
      return;
    }
    const FrameState state = m_state == FrameState::kMinimized ? m_stateBeforeMinimize : m_state;
    if (request.kind == Request::kRestore) {
      if (state == FrameState::kMaximized || state == FrameState::kFullScreen) m_rcInside = m_rcNormalInside;
      m_state = FrameState::kNormal;
      m_nMaximized = 0;
      if (m_bFramed) m_rcExtents = kExtents;
      return;
    }
    // The manager keeps full screen over any placement. A placement takes the
    // window out of a maximize both ways, as Qt's does, and out of minimized; one
    // way, the manager keeps it over the size asked that way.
    if (state == FrameState::kFullScreen) return;
    if (m_nMaximized == kBothWays || m_state == FrameState::kMinimized) {
      m_state = FrameState::kNormal;
      m_nMaximized = 0;
      if (m_bFramed) m_rcExtents = kExtents;
    }
    const CRect rcBefore = m_rcInside;
    m_rcInside = CRect{request.rc.left, request.rc.top, request.rc.left + std::max(request.rc.Width(), kMinInside.cx),
                       request.rc.top + std::max(request.rc.Height(), kMinInside.cy)};
    // Placed by its frame's corner, the window's inside lies within the frame
    // it has.
    if (request.kind == Request::kPlaceFrame && m_bFramed)
      m_rcInside.OffsetRect(m_rcExtents.left, m_rcExtents.top);
    // Shaded, the window keeps its corner.
    if (state == FrameState::kShaded)
      m_rcInside.OffsetRect(rcBefore.left - m_rcInside.left, rcBefore.top - m_rcInside.top);
    if (m_nMaximized != 0) m_rcInside = Spanned(m_rcInside, m_rcExtents);
    if (!m_bFramed) {
      m_bPlaced = true;
      m_bPlacedByFrame = request.kind == Request::kPlaceFrame;
    }
  }
  // rcInside spanned, with frame rcExtents, across the work area in the
  // directions the window is maximized.
  CRect Spanned(CRect rcInside, const CRect& rcExtents) const {
    if (m_nMaximized & kHorizontally) {
      rcInside.left = m_rcWork.left + rcExtents.left;
      rcInside.right = m_rcWork.right - rcExtents.right;
    }
    if (m_nMaximized & kVertically) {
      rcInside.top = m_rcWork.top + rcExtents.top;
      rcInside.bottom = m_rcWork.bottom - rcExtents.bottom;
    }
    return rcInside;
  }

  CRect m_rcWork;
  CRect m_rcScreen;
  CRect m_rcInside;
  CRect m_rcNormalInside;
  CRect m_rcExtents;
  FrameState m_state = FrameState::kNormal;
  FrameState m_stateBeforeMinimize = FrameState::kNormal;
  bool m_bShown = false;
  bool m_bFramed = false;
  bool m_bPlaced = false;
  bool m_bPlacedByFrame = false;  // placed by its frame's corner before it was framed
  int m_nMaximized = 0;           // the Ways of a maximize
  CMainFrame* m_pFrame = nullptr;
  std::deque<Request> m_waiting;
  int m_nBusy = 0;
};

}  // namespace test
}  // namespace tavrin
