#pragma once
// Shows a draw surface the core paints on (pin diagrams, colour swatches, marks).
// The surface belongs to the dialog; the widget reads it at every paint.
#include <QImage>
#include <QWidget>

namespace tavrin {

class CDrawSurface;

// The surface's pixels (0xFFRRGGBB, which RGB32 holds) as an image that borrows
// them: valid while the surface lives and keeps its size.
QImage SurfaceImage(const CDrawSurface& surface);

class CPictureWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CPictureWidget(QWidget* parent = nullptr);

  void SetSurface(const CDrawSurface* surface);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const CDrawSurface* m_pSurface = nullptr;
  QSize m_size;
};

}  // namespace tavrin
