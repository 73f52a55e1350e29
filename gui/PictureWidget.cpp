/*
 * Shows a borrowed draw surface: SetSurface stores the pointer and its size, each paint wraps the
 * current pixels in an image without copying, and a left-button release inside the widget emits
 * clicked.
 */
#include "PictureWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "platform/DrawSurface.h"

namespace tavrin {

QImage SurfaceImage(const CDrawSurface& surface) {
  // Stride counts 4-byte pixels, so times 4 gives each line's bytes.
  return QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                static_cast<qsizetype>(surface.Stride()) * 4, QImage::Format_RGB32);
}

CPictureWidget::CPictureWidget(QWidget* parent) : QWidget(parent) {}

void CPictureWidget::SetSurface(const CDrawSurface* surface) {
  m_pSurface = surface;
  QSize size = surface ? QSize(surface->Width(), surface->Height()) : QSize();
  // Only a new size makes the layout ask sizeHint again; a same-size surface just repaints.
  if (size != m_size) {
    m_size = size;
    updateGeometry();
  }
  update();
}

QSize CPictureWidget::sizeHint() const { return m_size.isEmpty() ? QSize(16, 16) : m_size; }
QSize CPictureWidget::minimumSizeHint() const { return sizeHint(); }

void CPictureWidget::paintEvent(QPaintEvent*) {
  if (!m_pSurface || m_pSurface->IsEmpty()) return;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), SurfaceImage(*m_pSurface));
}

void CPictureWidget::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the widget, after dragging away, is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tavrin
