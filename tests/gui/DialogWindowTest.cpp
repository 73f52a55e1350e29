// A dialog window placed where its dialog asks: centred over its owner when it
// opens, and again when a handler asks after the user has moved it; and framed as
// its dialog asks, with a title bar or as a pop-up without one.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "QtDialogTestSupport.h"
#include "devicedialogs/DlgChainIntegrityError.h"
#include "devicedialogs/DlgExtestEntryWarning.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "devicedialogs/DlgMessageWindow.h"
#include "devicedialogs/DlgPowerOff.h"
#include "devicedialogs/DlgSelectFlashDataFile.h"
#include "devicedialogs/DlgSelectPort.h"
#include "flash/engine/DlgProgrammingStatus.h"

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

// The frame a window shows: whether it asks for a title bar, and whether its own
// right edge is drawn in the frame's shadow.
struct Frame {
  bool bTitle = false;
  bool bFrameless = false;
  bool bDrawnEdge = false;
};

Frame FrameOf(CDialog& dialog) {
  auto* builder = dynamic_cast<CDialogBuilder*>(dialog.Window());
  if (!builder) {
    ADD_FAILURE() << "the dialog has no window";
    return {};
  }
  QWidget* window = builder->Host()->window();
  const QImage image = window->grab().toImage();
  const QRgb edge = image.pixel(image.width() - 1, image.height() / 2);
  return {window->windowFlags().testFlag(Qt::WindowTitleHint), window->windowFlags().testFlag(Qt::FramelessWindowHint),
          edge == window->palette().color(QPalette::Shadow).rgb() && edge != window->palette().color(QPalette::Window).rgb()};
}

template <class D>
std::function<Frame()> ModalFrame() {
  return [] {
    D dialog;
    Frame frame;
    QTimer::singleShot(0, [&] {
      frame = FrameOf(dialog);
      dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    return frame;
  };
}

TEST(DialogWindow, PopUpsHaveNoTitleBarAndDrawTheirOwnFrame) {
  BackendGuard backend;
  struct Case {
    const char* name;
    std::function<Frame()> open;
    bool bPopup;
  };
  const Case cases[] = {
      {"chain integrity error 214", ModalFrame<CDlgChainIntegrityError>(), true},
      {"power off 222", ModalFrame<CDlgPowerOff>(), true},
      {"EXTEST entry warning 228", ModalFrame<CDlgExtestEntryWarning>(), true},
      {"EXTEST exit warning 229", ModalFrame<CDlgExtestExitWarning>(), true},
      {"message window 232, modeless",
       [] {
         CDlgMessageWindow message;
         message.m_strMessage = CDlgMessageWindow::kSearchingForPods;
         message.CreateModeless();
         const Frame frame = FrameOf(message);
         message.DestroyWindow();
         return frame;
       },
       true},
      {"select port 252", ModalFrame<CDlgSelectPort>(), true},
      {"select flash data file 7133", ModalFrame<CDlgSelectFlashDataFile>(), true},
      // A dialog with a caption keeps its title bar, and the window manager's frame.
      {"programming status 7190", ModalFrame<CDlgProgrammingStatus>(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Frame frame = c.open();
    EXPECT_EQ(frame.bTitle, !c.bPopup);
    EXPECT_EQ(frame.bFrameless, c.bPopup);
    EXPECT_EQ(frame.bDrawnEdge, c.bPopup);
  }
}

}  // namespace dialog_window_test
}  // namespace tavrin
