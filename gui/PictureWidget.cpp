#include "PictureWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "platform/DrawSurface.h"

namespace tavrin {

CPictureWidget::CPictureWidget(QWidget* parent) : QWidget(parent) {}

void CPictureWidget::SetSurface(const CDrawSurface* surface) {
  m_pSurface = surface;
  QSize size = surface ? QSize(surface->Width(), surface->Height()) : QSize();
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
  // The pixels are 0xFFRRGGBB, which is what RGB32 holds; wrapping avoids a copy.
  QImage image(reinterpret_cast<const uchar*>(m_pSurface->Bits()), m_pSurface->Width(),
               m_pSurface->Height(), static_cast<qsizetype>(m_pSurface->Stride()) * 4,
               QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image);
}

void CPictureWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tavrin
