// The pictures dialog templates name, as the user sees them: each dialog of the
// script player, the pop-up warnings and the programming status window runs through
// the Qt backend,
// reads its pictures from the shipped Bitmaps folder, and every picture control
// shows, pixel for pixel, what tools/GenerateBitmaps draws for it.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>

#include "DialogBuilder.h"
#include "PictureWidget.h"
#include "QtDialogTestSupport.h"
#include "QtTestEnvironment.h"
#include "app/DialogBitmaps.h"
#include "devicedialogs/DlgAbout.h"
#include "devicedialogs/DlgChainIntegrityError.h"
#include "devicedialogs/DlgDeviceCount.h"
#include "devicedialogs/DlgExtestEntryWarning.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "devicedialogs/DlgMessageWindow.h"
#include "devicedialogs/DlgPowerOff.h"
#include "devicedialogs/DlgSelectFlashDataFile.h"
#include "devicedialogs/DlgSelectPort.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "platform/Dialog.h"
#include "script/DlgBreakOnError.h"
#include "script/DlgBreakOnErrorStop.h"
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
namespace picture_widget_test {

using test::BackendGuard;

// One row of a picture test: a label for the trace, a factory that builds a fresh dialog for each
// run, and an optional step that runs once the window shows.
struct Case {
  const char* what;
  std::function<std::unique_ptr<CDialog>()> make;
  // Run once the window is up: brings out pictures the dialog keeps hidden at first.
  std::function<void(CDialog&)> reveal;
};

template <class D>
Case Dlg(const char* what, std::function<void(CDialog&)> reveal = {}) {
  // Default-constructs D and hands it back as a CDialog; with no reveal given, the test skips that
  // step.
  return {what, [] { return std::unique_ptr<CDialog>(std::make_unique<D>()); }, std::move(reveal)};
}

// Checks every picture control the layout names a bitmap for; returns how many.
int CheckPictures(CDialog& dialog) {
  // The pictures are reached through the builder that made the dialog's Qt window; without one the
  // check counts nothing, so the caller's count comparison fails as well.
  auto* builder = dynamic_cast<CDialogBuilder*>(dialog.Window());
  if (!builder) {
    ADD_FAILURE() << "the dialog has no window";
    return 0;
  }
  int nChecked = 0;
  for (const ControlLayout& c : dialog.GetLayout().controls) {
    if (c.kind != ControlKind::Picture) continue;
    SCOPED_TRACE("picture " + std::to_string(c.id) + " " + c.caption);
    // A picture control's caption names its bitmap, so the lookup goes by caption and not by
    // control id.
    const DialogBitmap* bitmap = FindDialogBitmap(c.caption);
    if (!bitmap) {
      ADD_FAILURE() << "the layout names no generated picture";
      continue;
    }
    auto* widget = qobject_cast<CPictureWidget*>(builder->Widget(c.id));
    if (!widget) {
      ADD_FAILURE() << "no picture widget";
      continue;
    }
    // The count rises once the bitmap and the widget are both found, before any pixel is compared,
    // so a picture that shows the wrong pixels still counts and fails only through the checks
    // below.
    ++nChecked;
    EXPECT_TRUE(widget->isVisible());
    const CDrawSurface expected = DrawDialogBitmap(*bitmap);
    // The whole picture fits: the widget is at least as large as the bitmap.
    EXPECT_GE(widget->width(), expected.Width());
    EXPECT_GE(widget->height(), expected.Height());
    // Pixels are compared only when the widget covers the whole bitmap: a smaller grab would be
    // read outside its image, and the size failure is already reported above.
    if (expected.IsEmpty() || widget->width() < expected.Width() || widget->height() < expected.Height()) continue;
    // Only the top-left Width by Height area of the grab is compared; any widget area beyond the
    // bitmap is left unchecked.
    const QImage shown = widget->grab().toImage();
    int nWrong = 0;
    for (int y = 0; y < expected.Height(); ++y)
      for (int x = 0; x < expected.Width(); ++x) {
        const COLORREF want = expected.GetPixel(x, y);
        const QColor got = shown.pixelColor(x, y);
        // The COLORREF is split into red, green and blue, and each mismatch adds one; a 16 by 16
        // bitmap compares 256 pixels, so nWrong runs from 0 to 256.
        nWrong += got != QColor(GetRValue(want), GetGValue(want), GetBValue(want));
      }
    EXPECT_EQ(0, nWrong) << "pixels that differ from the generated picture";
  }
  return nChecked;
}

TEST(PictureWidget, ResultPicturesShowTheBitmapsTheGeneratorDraws) {
  BackendGuard backend;
  // The status window keeps its done and failed marks hidden at first; showing all six for step 1
  // makes them visible, so the visibility check can pass.
  const auto showMarks = [](CDialog& d) {
    auto& status = static_cast<CDlgProgrammingStatus&>(d);
    status.ShowEraseDone(1);
    status.ShowProgramDone(1);
    status.ShowVerifyDone(1);
    status.ShowEraseFailed(1);
    status.ShowProgramFailed(1);
    status.ShowVerifyFailed(1);
  };
  const Case cases[] = {
      Dlg<CDlgSvfShowQuery>("query 267"),
      Dlg<CDlgSvfPlayPassed>("passed 268"),
      Dlg<CDlgSvfPlayFailed>("failed 269"),
      Dlg<CDlgSvfRenumber>("renumber 271"),
      Dlg<CDlgSvfShowPrompt>("prompt 272"),
      Dlg<CDlgSvfPlayerNote>("player note 273"),
      Dlg<CDlgSvfContinueQuit>("continue or quit 274"),
      Dlg<CDlgSvfPromptError>("prompt error 275"),
      Dlg<CDlgSvfPlayPassedRedo>("passed with redos 277"),
      Dlg<CDlgBreakOnError>("break on error 281"),
      Dlg<CDlgBreakOnErrorStop>("break on error stop 282"),
      Dlg<CDlgProgrammingStatus>("programming status 7190", showMarks),
  };
  // Set before any dialog is built, so every window reads its pictures from the test data folder.
  CDialog::SetBitmapFolder(TEST_DATA_DIR "/");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh dialog for each case, so each run starts from a window that has not yet been shown.
    std::unique_ptr<CDialog> dialog = c.make();
    // Stays -1 when the check never ran, so the count comparison fails instead of passing on a
    // zero.
    int nChecked = -1;
    // Queued before DoModal, this runs inside the modal window's own loop once the window is up;
    // ending the dialog there is what lets DoModal return.
    QTimer::singleShot(0, [&] {
      if (c.reveal) c.reveal(*dialog);
      // The window takes the model's changes at the next turn of the event loop.
      QTimer::singleShot(0, [&] {
        nChecked = CheckPictures(*dialog);
        dialog->EndDialog(IDCANCEL);
      });
    });
    dialog->DoModal();
    // The layout's own count of picture controls, made without the window; it must be above zero
    // so that no case passes by having nothing to check.
    const int nPictures = static_cast<int>(std::count_if(dialog->GetLayout().controls.begin(),
                                                         dialog->GetLayout().controls.end(), [](const ControlLayout& l) {
                                                           return l.kind == ControlKind::Picture;
                                                         }));
    EXPECT_GT(nPictures, 0);
    // Equal counts mean that every picture control found both its bitmap and its widget.
    EXPECT_EQ(nPictures, nChecked);
  }
}

// The pop-up warnings show the warning icon in the window's top left corner, where
// no other control stands above or before it; the message window shows none.
TEST(PictureWidget, PopUpWarningsShowTheWarningIconAtTheirTopLeft) {
  BackendGuard backend;
  const Case cases[] = {
      Dlg<CDlgChainIntegrityError>("chain integrity error 214"),
      Dlg<CDlgPowerOff>("power off 222"),
      Dlg<CDlgExtestEntryWarning>("EXTEST entry warning 228"),
      Dlg<CDlgExtestExitWarning>("EXTEST exit warning 229"),
      Dlg<CDlgSelectPort>("select port 252"),
      Dlg<CDlgSelectFlashDataFile>("select flash data file 7133"),
  };
  CDialog::SetBitmapFolder(TEST_DATA_DIR "/");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CDialog> dialog = c.make();
    int nChecked = -1;
    QTimer::singleShot(0, [&] {
      nChecked = CheckPictures(*dialog);
      auto* builder = dynamic_cast<CDialogBuilder*>(dialog->Window());
      // With no icon widget the placement check is skipped; the count of one below still catches
      // its absence.
      QWidget* icon = builder ? builder->Widget(IDC_WARNING_ICON) : nullptr;
      if (icon) {
        const QPoint corner = icon->mapTo(icon->window(), QPoint(0, 0));
        // Each visible direct child of the window must start no further left and no higher than
        // the icon, which puts the icon at the top left.
        for (QWidget* other : icon->window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (other == icon || !other->isVisible()) continue;
          const QPoint place = other->mapTo(other->window(), QPoint(0, 0));
          EXPECT_LE(corner.x(), place.x()) << other->objectName().toStdString();
          EXPECT_LE(corner.y(), place.y()) << other->objectName().toStdString();
        }
      }
      dialog->EndDialog(IDCANCEL);
    });
    dialog->DoModal();
    // Each warning has exactly one picture, the warning icon.
    EXPECT_EQ(1, nChecked);
  }
  CDlgMessageWindow message;
  // The message window's layout is read without showing it: it must name no picture control.
  for (const ControlLayout& c : message.GetLayout().controls) EXPECT_NE(ControlKind::Picture, c.kind);
}

// An icon stands beside its window's texts, to their left: the program's icon in
// both About boxes, the error icon beside "No Devices Found.".
TEST(PictureWidget, IconsStandBesideTheirWindowsTexts) {
  BackendGuard backend;
  CDialog::SetBitmapFolder(TEST_DATA_DIR "/");
  // An icon's control id and the ids of the texts it must stand beside.
  struct IconCase {
    const char* what;
    std::function<std::unique_ptr<CDialog>()> make;
    int nIcon;
    std::vector<int> anTexts;
  };
  const IconCase cases[] = {
      {"About", [] { return std::make_unique<CDlgAbout>(nullptr, CDlgAbout::IDD); }, IDC_APP_ICON,
       {CDlgAbout::IDC_PRODUCT, CDlgAbout::IDC_NOTICE}},
      {"second About", [] { return std::make_unique<CDlgAbout>(nullptr, CDlgAbout::IDD_SECOND); }, IDC_APP_ICON,
       {CDlgAbout::IDC_PRODUCT, CDlgAbout::IDC_NOTICE}},
      {"Device Count 246", [] { return std::make_unique<CDlgDeviceCount>(); }, IDC_ERROR_ICON,
       {CDlgDeviceCount::IDC_RESULT}},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CDialog> dialog = c.make();
    int nChecked = -1;
    QTimer::singleShot(0, [&] {
      nChecked = CheckPictures(*dialog);
      auto* builder = dynamic_cast<CDialogBuilder*>(dialog->Window());
      QWidget* icon = builder ? builder->Widget(c.nIcon) : nullptr;
      ASSERT_NE(nullptr, icon);
      const QRect iconRect(icon->mapTo(icon->window(), QPoint(0, 0)), icon->size());
      for (int id : c.anTexts) {
        QWidget* text = builder->Widget(id);
        ASSERT_NE(nullptr, text);
        const QRect textRect(text->mapTo(text->window(), QPoint(0, 0)), text->size());
        // The icon ends left of where the text begins.
        EXPECT_LT(iconRect.right(), textRect.left()) << id;
        // Together with the next check this asks for vertical overlap: an icon from 10 to 42 and a
        // text from 20 to 34 pass, since 10 < 34 and 42 > 20.
        EXPECT_LT(iconRect.top(), textRect.bottom()) << id;
        EXPECT_GT(iconRect.bottom(), textRect.top()) << id;
      }
      // Any result ends the modal loop; the test reads only what was checked before it.
      dialog->EndDialog(IDOK);
    });
    dialog->DoModal();
    EXPECT_EQ(1, nChecked);
  }
}

}  // namespace picture_widget_test
}  // namespace tavrin
