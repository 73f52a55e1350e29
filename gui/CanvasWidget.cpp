#include "CanvasWidget.h"

#include <algorithm>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include "view/ZelvorView.h"

namespace tavrin {

CCanvasWidget::CCanvasWidget(CZelvorDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_pView(std::make_unique<CZelvorView>(doc, *this)) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

CCanvasWidget::~CCanvasWidget() {
  if (m_bInitialised) m_pView->OnDestroy();
}

CSize CCanvasWidget::GetClientSize() const { return CSize{viewport()->width(), viewport()->height()}; }

CPoint CCanvasWidget::GetScrollPosition() const {
  return CPoint{horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CCanvasWidget::SetScrollSizes(CSize total, CSize page, CSize line) {
  m_total = total;
  UpdateScrollRanges();
  if (page.cx > 0) horizontalScrollBar()->setPageStep(page.cx);
  if (page.cy > 0) verticalScrollBar()->setPageStep(page.cy);
  if (line.cx > 0) horizontalScrollBar()->setSingleStep(line.cx);
  if (line.cy > 0) verticalScrollBar()->setSingleStep(line.cy);
}

void CCanvasWidget::UpdateScrollRanges() {
  horizontalScrollBar()->setRange(0, std::max(0, m_total.cx - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, m_total.cy - viewport()->height()));
  if (horizontalScrollBar()->pageStep() < viewport()->width() / 2)
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
  if (verticalScrollBar()->pageStep() < viewport()->height() / 2)
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
}

void CCanvasWidget::ScrollToPosition(CPoint pt) {
  horizontalScrollBar()->setValue(pt.x);
  verticalScrollBar()->setValue(pt.y);
}

void CCanvasWidget::Invalidate() { viewport()->update(); }

void CCanvasWidget::InvalidateRect(const CRect& rc) {
  viewport()->update(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
}

void CCanvasWidget::Present() { viewport()->update(); }

void CCanvasWidget::SetCapture() {
  m_bCaptured = true;
  viewport()->grabMouse();
}

void CCanvasWidget::ReleaseCapture() {
  if (m_bCaptured) viewport()->releaseMouse();
  m_bCaptured = false;
}

bool CCanvasWidget::HasCapture() const { return m_bCaptured; }

void CCanvasWidget::SetCursor(ViewCursor cursor) {
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (cursor) {
    case ViewCursor::Arrow: shape = Qt::ArrowCursor; break;
    case ViewCursor::Cross: shape = Qt::CrossCursor; break;
    case ViewCursor::SizeAll: shape = Qt::SizeAllCursor; break;
    case ViewCursor::Hand: shape = Qt::PointingHandCursor; break;
    case ViewCursor::Wait: shape = Qt::WaitCursor; break;
  }
  viewport()->setCursor(shape);
}

CRect CCanvasWidget::GetFrameRect() const {
  QRect r = window()->frameGeometry();
  return CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

CPoint CCanvasWidget::ClientToScreen(CPoint pt) const {
  QPoint p = viewport()->mapToGlobal(QPoint(pt.x, pt.y));
  return CPoint{p.x(), p.y()};
}

bool CCanvasWidget::IsKeyDown(unsigned nVirtKey) const {
  Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  switch (nVirtKey) {
    case VK_SHIFT: return mods & Qt::ShiftModifier;
    case VK_CONTROL: return mods & Qt::ControlModifier;
    case VK_MENU: return mods & Qt::AltModifier;
    default: return false;
  }
}

void CCanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const CDrawSurface& surface = m_pView->GetPrimarySurface();
  if (surface.IsEmpty()) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  // The surface keeps its pixels between ticks; the image only borrows them.
  QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
               surface.Stride() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
  painter.drawImage(event->rect(), image, event->rect());
}

void CCanvasWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
  if (m_bInitialised) m_pView->OnSize(viewport()->width(), viewport()->height());
}

void CCanvasWidget::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (!m_bInitialised) {
    m_bInitialised = true;
    m_pView->OnInitialUpdate();
    m_pView->OnSize(viewport()->width(), viewport()->height());
  }
  m_pView->OnDraw();
}

void CCanvasWidget::scrollContentsBy(int dx, int dy) {
  if (!m_bInitialised) return;
  if (dx != 0) m_pView->OnHScroll();
  if (dy != 0) m_pView->OnVScroll();
}

}  // namespace tavrin
