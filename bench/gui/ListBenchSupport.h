#pragma once
// What the Qt list benchmarks share: telling that a list is on its screen, and
// counting its paints.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace list_bench_support {

// Counts the paints a widget has had, so that a run whose repaints were put
// off (a window not yet on its screen draws nothing) is not taken for a fast one.
class CPaintCounter : public QObject {
 public:
  explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int m_nPaints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++m_nPaints;
    return QObject::eventFilter(watched, event);
  }
};

inline bool IsOnScreen(const QWidget* list) {
  const QWindow* window = list->window()->windowHandle();
  return list->isVisible() && window && window->isExposed();
}

}  // namespace list_bench_support
