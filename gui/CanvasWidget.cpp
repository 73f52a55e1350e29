/*
 * Adapts a Qt scroll area to the host interface the core's view expects. The widget owns the view
 * and turns Qt's mouse, key, resize, move, show, activation and scroll events into the view's
 * handlers. It also answers the view's calls for sizes, scrolling, capture, cursor and repaint.
 * Painting copies the view's primary surface onto the viewport and overlays the hatched outline
 * frames that SetDragOutlines stores. Input, size, move, scroll and activation events reach the
 * view only after the first show event has run its initial update. Scroll ranges are the total
 * from SetScrollSizes minus the viewport, recomputed on each resize.
 */
#include "CanvasWidget.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include "PictureWidget.h"
#include "QtKeys.h"
#include "view/ZelvorView.h"

namespace tavrin {

CCanvasWidget::CCanvasWidget(CZelvorDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_pView(std::make_unique<CZelvorView>(doc, *this)) {
  // The viewport is marked opaque because paintEvent covers each exposed rect, with the surface or
  // with white. Mouse tracking lets OnMouseMove see moves with no button held, and strong focus
  // lets keys reach keyPressEvent.
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

// OnDestroy pairs with the OnInitialUpdate of the first show, so a widget never shown never tells
// its view it is going.
CCanvasWidget::~CCanvasWidget() {
  if (m_bInitialised) m_pView->OnDestroy();
}

CSize CCanvasWidget::GetClientSize() const { return CSize{viewport()->width(), viewport()->height()}; }

CPoint CCanvasWidget::GetScrollPosition() const {
  return CPoint{horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// A page size that is not positive keeps the step UpdateScrollRanges set. A line size that is not
// positive becomes a hundredth of the total, never below 1: a canvas 2,000 wide steps 20 pixels.
void CCanvasWidget::SetScrollSizes(CSize total, CSize page, CSize line) {
  m_total = total;
  UpdateScrollRanges();
  if (page.cx > 0) horizontalScrollBar()->setPageStep(page.cx);
  if (page.cy > 0) verticalScrollBar()->setPageStep(page.cy);
  // The default line is a hundredth of the canvas, as a tenth of the default
  // page: Qt's own step of one pixel takes a wheel notch three pixels.
  horizontalScrollBar()->setSingleStep(line.cx > 0 ? line.cx : std::max(1, total.cx / 100));
  verticalScrollBar()->setSingleStep(line.cy > 0 ? line.cy : std::max(1, total.cy / 100));
}

// The range ends where the last viewport-sized piece of the canvas begins: a canvas 1,000 high in
// a 400-high viewport scrolls from 0 to 600, and one smaller than the viewport gets 0 to 0. A page
// step under half the viewport is raised to the whole viewport.
void CCanvasWidget::UpdateScrollRanges() {
  horizontalScrollBar()->setRange(0, std::max(0, m_total.cx - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, m_total.cy - viewport()->height()));
  if (horizontalScrollBar()->pageStep() < viewport()->width() / 2)
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
  if (verticalScrollBar()->pageStep() < viewport()->height() / 2)
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
}

// setValue clamps to the range, and any change reaches the view through scrollContentsBy.
void CCanvasWidget::ScrollToPosition(CPoint pt) {
  horizontalScrollBar()->setValue(pt.x);
  verticalScrollBar()->setValue(pt.y);
}

void CCanvasWidget::Invalidate() { viewport()->update(); }

void CCanvasWidget::InvalidateRect(const CRect& rc) {
  viewport()->update(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
}

// The next paint reads the surface as it is then, so presenting only schedules a repaint.
void CCanvasWidget::Present() { viewport()->update(); }

// HasCapture answers from the flag, and ReleaseCapture lets go only of a grab this widget made.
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

// This is the top-level window's frame, not this widget's, with right and bottom one past the
// edge.
CRect CCanvasWidget::GetFrameRect() const {
  QRect r = window()->frameGeometry();
  return CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

CPoint CCanvasWidget::ClientToScreen(CPoint pt) const {
  QPoint p = viewport()->mapToGlobal(QPoint(pt.x, pt.y));
  return CPoint{p.x(), p.y()};
}

// Only Shift, Control and Alt can be asked for, read as the modifier state now rather than at the
// event; any other key reads as up.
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
  painter.drawImage(event->rect(), SurfaceImage(surface), event->rect());
  if (m_arcOutlines.empty()) return;
  // The drag and band outlines: a frame of the border width in grey hatching.
  const QBrush hatch(QColor(128, 128, 128), Qt::FDiagPattern);
  // A border under 1 still draws one pixel. Each side is clipped to the rectangle's size, so a
  // rectangle 3 wide with border 5 becomes solid hatching.
  const int b = std::max(1, m_nOutlineBorder);
  for (const CRect& rc : m_arcOutlines) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0) continue;
    painter.fillRect(QRect(rc.left, rc.top, w, std::min(b, h)), hatch);
    painter.fillRect(QRect(rc.left, rc.bottom - std::min(b, h), w, std::min(b, h)), hatch);
    painter.fillRect(QRect(rc.left, rc.top, std::min(b, w), h), hatch);
    painter.fillRect(QRect(rc.right - std::min(b, w), rc.top, std::min(b, w), h), hatch);
  }
}

void CCanvasWidget::SetDragOutlines(const std::vector<CRect>& arcClient, int nBorder) {
  // Clearing outlines that are already clear costs no repaint, as on each mouse move with no drag.
  if (arcClient.empty() && m_arcOutlines.empty()) return;
  m_arcOutlines = arcClient;
  m_nOutlineBorder = nBorder;
  viewport()->update();
}

namespace {

// The key-state flags a mouse message carries.
unsigned KeyStateOf(const QMouseEvent* event) {
  // Every button held during the event is flagged, not only the one that changed; Alt has no flag.
  unsigned nFlags = 0;
  if (event->buttons() & Qt::LeftButton) nFlags |= MK_LBUTTON;
  if (event->buttons() & Qt::RightButton) nFlags |= MK_RBUTTON;
  if (event->buttons() & Qt::MiddleButton) nFlags |= MK_MBUTTON;
  if (event->modifiers() & Qt::ShiftModifier) nFlags |= MK_SHIFT;
  if (event->modifiers() & Qt::ControlModifier) nFlags |= MK_CONTROL;
  return nFlags;
}

CPoint ClientPointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return CPoint{p.x(), p.y()};
}

}  // namespace

void CCanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (!m_bInitialised) return;
  // Presses of other buttons, such as the middle one, are not passed on.
  if (event->button() == Qt::LeftButton) m_pView->OnLButtonDown(KeyStateOf(event), ClientPointOf(event));
  else if (event->button() == Qt::RightButton) m_pView->OnRButtonDown(KeyStateOf(event), ClientPointOf(event));
}

void CCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_bInitialised) return;
  m_pView->OnMouseMove(KeyStateOf(event), ClientPointOf(event));
}

void CCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  // The right button has no release handler on the view, so only the left button's release goes
  // through.
  if (!m_bInitialised || event->button() != Qt::LeftButton) return;
  m_pView->OnLButtonUp(KeyStateOf(event), ClientPointOf(event));
}

void CCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!m_bInitialised || event->button() != Qt::LeftButton) return;
  // The second press of a double click is a press too, so that a quick second
  // click on a switch works it again and a momentary switch lets go on release.
  m_pView->OnLButtonDown(KeyStateOf(event), ClientPointOf(event));
  m_pView->OnLButtonDblClk(KeyStateOf(event), ClientPointOf(event));
}

void CCanvasWidget::keyPressEvent(QKeyEvent* event) {
  const unsigned nChar = VirtualKeyOf(event->key());
  // VirtualKeyOf gives 0 for a key without a virtual-key code, and such a key skips the view.
  if (m_bInitialised && nChar != 0) {
    m_pView->OnKeyDown(nChar, 1, 0);
    Present();
  }
  // The key goes on to the default handling whatever the view did with it.
  QAbstractScrollArea::keyPressEvent(event);
}

void CCanvasWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // setRange clamps the scroll values, so the view hears the new size with positions already
  // inside the new ranges.
  UpdateScrollRanges();
  if (m_bInitialised) m_pView->OnSize(viewport()->width(), viewport()->height());
}

void CCanvasWidget::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // The first show initialises the view and gives it its size; every show, the first included,
  // asks it to draw.
  if (!m_bInitialised) {
    m_bInitialised = true;
    m_pView->OnInitialUpdate();
    m_pView->OnSize(viewport()->width(), viewport()->height());
  }
  m_pView->OnDraw();
}

void CCanvasWidget::moveEvent(QMoveEvent* event) {
  QAbstractScrollArea::moveEvent(event);
  if (m_bInitialised) m_pView->OnMove();
}

bool CCanvasWidget::event(QEvent* event) {
  const bool bHandled = QAbstractScrollArea::event(event);
  // Only becoming active counts; losing the activation leaves the view alone.
  // Refresh View makes the surfaces again; the next tick draws and shows them,
  // so the picture on screen stays until then.
  if (event->type() == QEvent::WindowActivate && m_bInitialised) m_pView->OnActivateView(1);
  return bHandled;
}

void CCanvasWidget::scrollContentsBy(int dx, int dy) {
  if (!m_bInitialised) return;
  // Only which axis moved is passed; the view can read the position through GetScrollPosition.
  if (dx != 0) m_pView->OnHScroll();
  if (dy != 0) m_pView->OnVScroll();
}

}  // namespace tavrin
