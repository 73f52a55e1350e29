// A dialog window placed where its dialog asks: centred over its owner when it
// opens, and again when a handler asks after the user has moved it.
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "QtDialogTestSupport.h"
#include "devicedialogs/DlgPowerOff.h"

namespace tavrin {
namespace dialog_window_test {

using test::BackendGuard;
using test::Later;
using test::WidgetOf;

TEST(DialogWindow, CentresOverItsOwnerWhenItsDialogAsks) {
  struct Case {
    const char* name;
    bool bOwner;
  };
  for (const Case& c : {Case{"over the main window", true}, Case{"over the screen without one", false}}) {
    SCOPED_TRACE(c.name);
    BackendGuard backend;
    // Off the screen's middle, so that only centring over it puts the dialog there.
    std::unique_ptr<QWidget> owner;
    if (c.bOwner) {
      owner = std::make_unique<QWidget>();
      owner->setGeometry(20, 30, 420, 360);
      owner->show();
      backend.Ui().SetMainWindow(owner.get());
    }
    const QPoint middle = owner ? owner->frameGeometry().center()
                                : QGuiApplication::primaryScreen()->availableGeometry().center();
    CDlgPowerOff dlg(nullptr);
    QPoint opened;
    QPoint asked;
    Later([&] {
      auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      opened = window->frameGeometry().center();
      window->move(0, 0);
      dlg.CenterWindow();
      asked = window->frameGeometry().center();
      WidgetOf<QPushButton>(dlg, IDOK)->click();
    });
    dlg.DoModal();
    EXPECT_LE((opened - middle).manhattanLength(), 2) << opened.x() << "," << opened.y();
    EXPECT_LE((asked - middle).manhattanLength(), 2) << asked.x() << "," << asked.y();
  }
}

}  // namespace dialog_window_test
}  // namespace tavrin
