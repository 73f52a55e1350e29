#pragma once
// What the Qt list benchmarks share: telling that a list is on its screen,
// counting its paints, waiting for the event loop to show something, and what
// the program holds in memory.
#include <unistd.h>

#include <fstream>
#include <functional>

#include <QApplication>
#include <QElapsedTimer>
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

// Waits until fnShown, as the event loop brings it about; false after two minutes.
inline bool WaitUntil(const std::function<bool()>& fnShown) {
  QElapsedTimer clock;
  clock.start();
  while (!fnShown() && clock.elapsed() < 120000) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return fnShown();
}

// The program's resident memory, in MB.
inline double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long nPages = 0;
  long nResident = 0;
  statm >> nPages >> nResident;
  return static_cast<double>(nResident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace list_bench_support
