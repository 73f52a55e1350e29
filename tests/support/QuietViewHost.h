#pragma once
// A view host for tests that need the view only for its commands and update
// handlers: nothing is drawn, scrolled or captured.
#include <vector>

#include "view/ViewHost.h"

namespace tavrin::test {

class CQuietViewHost : public IViewHost {
 public:
  CSize GetClientSize() const override { return CSize{640, 480}; }
  CPoint GetScrollPosition() const override { return {}; }
  void SetScrollSizes(CSize, CSize, CSize) override {}
  void ScrollToPosition(CPoint) override {}
  void Invalidate() override {}
  void InvalidateRect(const CRect&) override {}
  void Present() override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  bool HasCapture() const override { return false; }
  void SetCursor(ViewCursor) override {}
  void SetDragOutlines(const std::vector<CRect>&, int) override {}
  CRect GetFrameRect() const override { return {}; }
  CPoint ClientToScreen(CPoint pt) const override { return pt; }
  bool IsKeyDown(unsigned) const override { return false; }
};

}  // namespace tavrin::test
