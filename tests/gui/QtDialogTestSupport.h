#pragma once
// What the gui tests share to run dialogs through the Qt backend: the backend for
// one test, a widget of a dialog on screen, a step run by the modal window's
// event loop, Qt's text service, and what a widget shows on its screen.
#include <chrono>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "DialogBuilder.h"
#include "QtTestEnvironment.h"
#include "QtTextService.h"
#include "QtUi.h"
#include "platform/Dialog.h"

namespace tavrin::test {

// The shipped data folder is current for one test, as the program's working
// folder is at start-up: the main window reads its tables there and the help
// window finds its pages there.
class DataFolderGuard {
 public:
  DataFolderGuard() {
    std::error_code ec;
    m_previous = std::filesystem::current_path(ec);
    std::filesystem::current_path(TEST_DATA_DIR, ec);
    if (ec) ADD_FAILURE() << "cannot enter " << TEST_DATA_DIR << ": " << ec.message();
  }
  ~DataFolderGuard() {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
  }
  DataFolderGuard(const DataFolderGuard&) = delete;
  DataFolderGuard& operator=(const DataFolderGuard&) = delete;

 private:
  std::filesystem::path m_previous;
};

// How long a gui test may run before it is taken to hang: no test's own
// watchdog gives it longer, and a loaded machine stays well within it.
inline constexpr std::chrono::seconds kGuiHangLimit{120};

// Installs the Qt backend for one test and closes whatever a failed step left open,
// so that a broken run fails instead of waiting for ever.
class BackendGuard {
 public:
  BackendGuard() {
    SetUiBackend(&m_ui);
    m_clock.start();
    m_watchdog.setInterval(100);
    QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
      if (m_clock.elapsed() < std::chrono::milliseconds(kGuiHangLimit).count()) return;
      if (!m_bTimedOut)
        ADD_FAILURE() << "the test still ran after " << kGuiHangLimit.count() << " s; its modal window is closed";
      m_bTimedOut = true;
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    m_watchdog.start();
  }
  ~BackendGuard() { SetUiBackend(nullptr); }
  CQtUi& Ui() { return m_ui; }

 private:
  CQtUi m_ui;
  QTimer m_watchdog;
  QElapsedTimer m_clock;
  bool m_bTimedOut = false;
};

template <class W>
W* WidgetOf(CDialog& dialog, int id) {
  auto* builder = dynamic_cast<CDialogBuilder*>(dialog.Window());
  return builder ? qobject_cast<W*>(builder->Widget(id)) : nullptr;
}

// Runs step in the event loop of the modal window that is open by then.
inline void Later(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

// Handles events until done() holds. The half minute only ends a wait for
// something that never comes; a loaded machine is far faster. Steps run inside
// a posted event, and there the glib loop delivers no event posted before that
// one (the builder's first flush) unless a newer one comes: they are sent here.
inline bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 30000) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

// The program measures and draws text with Qt's fonts, as main() sets it up.
class QtTextGuard {
 public:
  QtTextGuard() { SetTextService(&m_text); }
  ~QtTextGuard() { SetTextService(nullptr); }

 private:
  CQtTextService m_text;
};

// What the widget shows on its screen, as the window system has it.
inline QImage OnScreen(QWidget* widget) {
  QWidget* window = widget->window();
  const QPoint at = widget->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace tavrin::test
