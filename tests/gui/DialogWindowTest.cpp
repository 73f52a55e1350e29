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
#include "flash/engine/DlgAmdChipEraseTimeout.h"
#include "flash/engine/DlgAmdEraseInternalTimeout.h"
#include "flash/engine/DlgAmdWriteError.h"
#include "flash/engine/DlgEraseNoToggle.h"
#include "flash/engine/DlgEraseNotStarted.h"
#include "flash/engine/DlgFlashIdentifyError.h"
#include "flash/engine/DlgFlashProgMissingSignals.h"
#include "flash/engine/DlgFlashSpiMissingSignals.h"
#include "flash/engine/DlgFlashSpiWriteTimeout.h"
#include "flash/engine/DlgFlashTestNotice.h"
#include "flash/engine/DlgIntelEraseBlockError.h"
#include "flash/engine/DlgIntelWriteError.h"
#include "flash/engine/DlgLockBitClearError.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/DlgRetrievingPromData.h"
#include "flash/engine/DlgUnlockBlock.h"
#include "flash/engine/DlgVerifyMismatch.h"
#include "flash/spi/DlgFlashSpiEraseTimeout.h"
#include "flash/spi/DlgFlashSpiNoDataFile.h"
#include "flash/spi/DlgFlashSpiProtectionBits.h"
#include "objects/dialogs/DlgSwitchModeWarning.h"
#include "objects/dialogs/DlgSwitchScanWarning.h"
#include "script/DlgSvfContinueQuit.h"
#include "script/DlgSvfPlayFailed.h"
#include "script/DlgSvfPlayPassed.h"
#include "script/DlgSvfPlayPassedRedo.h"
#include "script/DlgSvfPlayerNote.h"
#include "script/DlgSvfPromptError.h"
#include "script/DlgSvfRenumber.h"
#include "script/DlgSvfShowPrompt.h"
#include "script/DlgSvfShowQuery.h"

namespace tavrin {
namespace dialog_window_test {

using test::BackendGuard;
using test::Later;
using test::WidgetOf;

// Each case opens the power-off dialog modally and records its frame centre twice: once as it
// opens, and again after it is dragged to the corner and CenterWindow is called. Both centres must
// land on the owner's middle, or on the screen's middle when there is no owner.
TEST(DialogWindow, CentresOverItsOwnerWhenItsDialogAsks) {
  struct Case {
    const char* name;
    bool bOwner;
  };
  for (const Case& c : {Case{"over the main window", true}, Case{"over the screen without one", false}}) {
    SCOPED_TRACE(c.name);
    // Scoped to one case, so the main window set on its Ui in the owner case does not reach the
    // case without one.
    BackendGuard backend;
    // Off the screen's middle, so that only centring over it puts the dialog there.
    std::unique_ptr<QWidget> owner;
    if (c.bOwner) {
      owner = std::make_unique<QWidget>();
      owner->setGeometry(20, 30, 420, 360);
      owner->show();
      backend.Ui().SetMainWindow(owner.get());
    }
    // This is the target both centres are measured against: the owner's frame centre, or the
    // centre of the primary screen's available area.
    const QPoint middle = owner ? owner->frameGeometry().center()
                                : QGuiApplication::primaryScreen()->availableGeometry().center();
    CDlgPowerOff dlg(nullptr);
    QPoint opened;
    QPoint asked;
    // These checks run inside DoModal, while the dialog is the active modal widget. Clicking OK
    // ends the loop, so DoModal returns and the expectations below can read what was recorded.
    Later([&] {
      auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      opened = window->frameGeometry().center();
      // Moving the window away from the middle first means only CenterWindow can bring it back
      // there.
      window->move(0, 0);
      dlg.CenterWindow();
      asked = window->frameGeometry().center();
      WidgetOf<QPushButton>(dlg, IDOK)->click();
    });
    dlg.DoModal();
    // A tolerance of 2 allows rounding when an odd size is halved: for example, opened at
    // (231,210) against a middle of (230,211) gives a distance of 2 and passes.
    EXPECT_LE((opened - middle).manhattanLength(), 2) << opened.x() << "," << opened.y();
    EXPECT_LE((asked - middle).manhattanLength(), 2) << asked.x() << "," << asked.y();
  }
}

// The frame a window shows: whether it asks for a title bar, and whether its own
// right edge is drawn in the frame's shadow.
struct Frame {
  // This is set when the top-level window asks for Qt::WindowTitleHint.
  bool bTitle = false;
  bool bFrameless = false;
  // This is true when the rightmost pixel halfway down the grab is the palette's Shadow colour,
  // which shows the window paints its own edge.
  bool bDrawnEdge = false;
};

// The top-level window of the builder's host is grabbed and one pixel is sampled on its right
// edge: for a 300x200 grab, that is pixel (299,100). A dialog with no builder window records a
// failure and returns a Frame with every field false.
Frame FrameOf(CDialog& dialog) {
  auto* builder = dynamic_cast<CDialogBuilder*>(dialog.Window());
  if (!builder) {
    ADD_FAILURE() << "the dialog has no window";
    return {};
  }
  QWidget* window = builder->Host()->window();
  const QImage image = window->grab().toImage();
  const QRgb edge = image.pixel(image.width() - 1, image.height() / 2);
  // The edge counts as drawn only if the Shadow colour also differs from Window, since in a
  // palette where the two match, a matching pixel proves nothing.
  return {window->windowFlags().testFlag(Qt::WindowTitleHint), window->windowFlags().testFlag(Qt::FramelessWindowHint),
          edge == window->palette().color(QPalette::Shadow).rgb() && edge != window->palette().color(QPalette::Window).rgb()};
}

// Returns a callable so that the dialog is built only when its case runs. A zero-delay shot fires
// once DoModal's loop is running; it measures the frame and then ends the dialog with IDCANCEL.
// The captured frame outlives the shot because DoModal does not return until EndDialog is called.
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

// A modeless dialog holds no loop, so its frame is measured right after Create, and its window is
// destroyed before the callable returns.
template <class D>
std::function<Frame()> ModelessFrame() {
  return [] {
    D dialog;
    dialog.Create();
    const Frame frame = FrameOf(dialog);
    dialog.DestroyWindow();
    return frame;
  };
}

// Every dialog in the table is a pop-up except programming status, which has a caption. A pop-up
// must drop the title hint, be frameless and paint its own shadowed edge; the captioned dialog
// must do the opposite on all three counts.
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
         // The message window is built by hand: its message is set before it opens, and it opens
         // through CreateModeless, which ModelessFrame does not call.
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
      {"switch scan warning 236", ModalFrame<CDlgSwitchScanWarning>(), true},
      {"switch mode warning 237", ModalFrame<CDlgSwitchModeWarning>(), true},
      {"flash test notice 7138", ModalFrame<CDlgFlashTestNotice>(), true},
      {"flash missing signals 7130", ModalFrame<CDlgFlashProgMissingSignals>(), true},
      {"retrieving PROM data 7137, modeless", ModelessFrame<CDlgRetrievingPromData>(), true},
      {"SPI missing signals 7181", ModalFrame<CDlgFlashSpiMissingSignals>(), true},
      {"SPI write timeout 7185", ModalFrame<CDlgFlashSpiWriteTimeout>(), true},
      {"flash identify error 7143", ModalFrame<CDlgFlashIdentifyError>(), true},
      {"Intel write error 7140", ModalFrame<CDlgIntelWriteError>(), true},
      {"AMD write error 7146", ModalFrame<CDlgAmdWriteError>(), true},
      {"erase not started 7153", ModalFrame<CDlgEraseNotStarted>(), true},
      {"AMD erase internal timeout 7152", ModalFrame<CDlgAmdEraseInternalTimeout>(), true},
      {"erase no toggle 7150", ModalFrame<CDlgEraseNoToggle>(), true},
      {"AMD chip erase timeout 7156", ModalFrame<CDlgAmdChipEraseTimeout>(), true},
      {"Intel erase block error 7142", ModalFrame<CDlgIntelEraseBlockError>(), true},
      {"lock bit clear error 7141", ModalFrame<CDlgLockBitClearError>(), true},
      {"unlock block 7182", ModalFrame<CDlgUnlockBlock>(), true},
      {"verify mismatch 7154", ModalFrame<CDlgVerifyMismatch>(), true},
      {"SPI no data file 7180", ModalFrame<CDlgFlashSpiNoDataFile>(), true},
      {"SPI protection bits 7188", ModalFrame<CDlgFlashSpiProtectionBits>(), true},
      {"SPI erase timeout 7184", ModalFrame<CDlgFlashSpiEraseTimeout>(), true},
      {"player prompt 272", ModalFrame<CDlgSvfShowPrompt>(), true},
      {"player query 267", ModalFrame<CDlgSvfShowQuery>(), true},
      {"player prompt error 275", ModalFrame<CDlgSvfPromptError>(), true},
      {"player continue or quit 274", ModalFrame<CDlgSvfContinueQuit>(), true},
      {"player passed 268", ModalFrame<CDlgSvfPlayPassed>(), true},
      {"player failed 269", ModalFrame<CDlgSvfPlayFailed>(), true},
      {"player passed with redos 277", ModalFrame<CDlgSvfPlayPassedRedo>(), true},
      {"renumber steps 271", ModalFrame<CDlgSvfRenumber>(), true},
      {"player note 273", ModalFrame<CDlgSvfPlayerNote>(), true},
      // A dialog with a caption keeps its title bar, and the window manager's frame.
      {"programming status 7190", ModalFrame<CDlgProgrammingStatus>(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Frame frame = c.open();
    // All three fields follow from bPopup, so a dialog that is frameless but paints no edge of its
    // own fails the third check.
    EXPECT_EQ(frame.bTitle, !c.bPopup);
    EXPECT_EQ(frame.bFrameless, c.bPopup);
    EXPECT_EQ(frame.bDrawnEdge, c.bPopup);
  }
}

}  // namespace dialog_window_test
}  // namespace tavrin
