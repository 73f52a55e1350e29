#pragma once
// The canvas: a scrolling widget that owns the core's canvas view, forwards its
// window events and shows the view's primary surface. Everything the canvas does
// happens in the view; this widget only stands in for its window.
#include <memory>
#include <vector>

#include <QAbstractScrollArea>

class QKeyEvent;
class QMouseEvent;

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
  void SetDragOutlines(const std::vector<CRect>& arcClient, int nBorder) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // The window's activation reaches the view as its frame's activation did.
  bool event(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateScrollRanges();

  std::unique_ptr<CZelvorView> m_pView;
  CSize m_total;
  bool m_bInitialised = false;
  bool m_bCaptured = false;
  std::vector<CRect> m_arcOutlines;
  int m_nOutlineBorder = 0;
};

}  // namespace tavrin
