#pragma once
// The canvas: a scrolling widget that owns the core's canvas view, forwards its
// window events and shows the view's primary surface. Everything the canvas does
// happens in the view; this widget only stands in for its window.
#include <memory>

#include <QAbstractScrollArea>

#include "view/ViewHost.h"

namespace tavrin {

class CZelvorDoc;
class CZelvorView;

class CCanvasWidget : public QAbstractScrollArea, public IViewHost {
  Q_OBJECT
 public:
  explicit CCanvasWidget(CZelvorDoc& doc, QWidget* parent = nullptr);
  ~CCanvasWidget() override;

  CZelvorView& View() { return *m_pView; }

  // IViewHost
  CSize GetClientSize() const override;
  CPoint GetScrollPosition() const override;
  void SetScrollSizes(CSize total, CSize page, CSize line) override;
  void ScrollToPosition(CPoint pt) override;
  void Invalidate() override;
  void InvalidateRect(const CRect& rcClient) override;
  void Present() override;
  void SetCapture() override;
  void ReleaseCapture() override;
  bool HasCapture() const override;
  void SetCursor(ViewCursor cursor) override;
  CRect GetFrameRect() const override;
  CPoint ClientToScreen(CPoint ptClient) const override;
  bool IsKeyDown(unsigned nVirtKey) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollRanges();

  std::unique_ptr<CZelvorView> m_pView;
  CSize m_total;
  bool m_bInitialised = false;
  bool m_bCaptured = false;
};

}  // namespace tavrin
