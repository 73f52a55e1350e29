// The main window builds its menus, toolbars and rebars from the core's resources.
#include <climits>
#include <filesystem>

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "MainWindow.h"
#include "QtStrings.h"
#include "QtDialogTestSupport.h"
#include "QtTestEnvironment.h"
#include "QtUi.h"
#include "app/DialogBitmaps.h"
#include "app/MenuResource.h"
#include "app/Resource.h"
#include "app/ToolbarResource.h"
#include "document/ZelvorDoc.h"
#include "platform/Ui.h"

namespace tavrin {
namespace main_window_test {

std::vector<unsigned> ButtonIds(QToolBar* bar) {
  std::vector<unsigned> ids;
  for (QAction* action : bar->actions())
    if (!action->isSeparator() && action->data().toUInt() != 0) ids.push_back(action->data().toUInt());
  return ids;
}

// Buttons whose glyph did not load show their text instead of an image.
int ButtonsWithoutIcon(QToolBar* bar) {
  int n = 0;
  for (QAction* action : bar->actions())
    if (!action->isSeparator() && action->data().toUInt() != 0 && action->icon().isNull()) ++n;
  return n;
}

std::vector<unsigned> ResourceIds(int resource) {
  std::vector<unsigned> ids;
  for (const ToolbarButton& button : FindToolbar(resource)->buttons)
    if (button.id != 0) ids.push_back(button.id);
  return ids;
}

TEST(MainWindow, BuildsItsMenusToolbarsAndRebars) {
  // The document reads its tables from the folder current at start-up; a missing
  // one would end the program behind a message box.
  test::DataFolderGuard folder;
  test::BackendGuard backend;
  CQtUi& ui = backend.Ui();
  {
    CMainWindow window(ui);
    window.show();

    QList<QAction*> popups = window.menuBar()->actions();
    ASSERT_EQ(static_cast<qsizetype>(MainMenu().size()), popups.size());
    EXPECT_EQ(QStringLiteral("File"), popups[0]->text());
    EXPECT_EQ(QStringLiteral("Help"), popups.back()->text());
    QMenu* view = popups[2]->menu();
    ASSERT_NE(nullptr, view);
    bool hasSnap = false;
    for (QAction* action : view->actions()) hasSnap |= action->menu() && action->text() == QStringLiteral("Snap to Grid");
    EXPECT_TRUE(hasSnap);

    QToolBar* main = window.Bar(IDR_MAINFRAME);
    ASSERT_NE(nullptr, main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(ResourceIds(IDR_MAINFRAME), ButtonIds(main));
    EXPECT_EQ(0, ButtonsWithoutIcon(main));
    for (QAction* action : main->actions()) {
      if (action->data().toUInt() == ID_ADD_PORT) {
        EXPECT_EQ(QStringLiteral("Add Port"), action->toolTip());
      }
    }

    // The tool rebars start hidden, each with its dialog bar and its buttons.
    for (int bar : {IDR_SCRIPT_TOOLBAR, IDR_FLASH_TOOLBAR, IDR_SPI_TOOLBAR}) {
      SCOPED_TRACE(bar);
      QToolBar* rebar = window.Bar(bar);
      ASSERT_NE(nullptr, rebar);
      EXPECT_FALSE(rebar->isVisible());
      EXPECT_EQ(ResourceIds(bar), ButtonIds(rebar));
      EXPECT_EQ(0, ButtonsWithoutIcon(rebar));
      EXPECT_EQ(1, rebar->findChildren<QLineEdit*>().size());
    }
    QLineEdit* svf = window.Bar(IDR_SCRIPT_TOOLBAR)->findChild<QLineEdit*>();
    ASSERT_NE(nullptr, svf);
    EXPECT_TRUE(svf->isReadOnly());

    // The View menu's Toolbar command hides the toolbar through the frame.
    EXPECT_TRUE(window.Router().Execute(ID_VIEW_TOOLBAR));
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(window.Router().Execute(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(window.statusBar()->isVisible());
    window.Frame().ShowControlBar(IDR_FLASH_TOOLBAR, 1, 0);
    EXPECT_TRUE(window.Bar(IDR_FLASH_TOOLBAR)->isVisible());

    EXPECT_EQ(QStringLiteral("CAP"), window.PaneText(1));
    EXPECT_EQ(QStringLiteral("SCRL"), window.PaneText(3));
    // Restore the settings the window reads from the configuration file.
    window.Document().m_bShowMainToolbar = 1;
    window.Document().m_bShowStatusBar = 1;
  }
}

// Icon 128 as drawn by the generator, its face colour see-through.
TEST(MainWindow, WearsTheProgramIconAsItsWindowIcon) {
  test::DataFolderGuard folder;
  test::BackendGuard backend;
  CQtUi& ui = backend.Ui();
  {
    CMainWindow window(ui);
    const DialogBitmap* bitmap = FindDialogBitmap(kAppIconFile);
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(IDR_MAINFRAME, bitmap->resourceId);
    const CDrawSurface drawn = DrawDialogBitmap(*bitmap);
    ASSERT_FALSE(window.windowIcon().isNull());
    const QImage shown = window.windowIcon().pixmap(drawn.Width(), drawn.Height()).toImage();
    ASSERT_EQ(QSize(drawn.Width(), drawn.Height()), shown.size());
    const COLORREF face = drawn.GetPixel(0, 0);
    int nWrong = 0, nClear = 0;
    for (int y = 0; y < drawn.Height(); ++y)
      for (int x = 0; x < drawn.Width(); ++x) {
        const COLORREF want = drawn.GetPixel(x, y);
        const QColor got = shown.pixelColor(x, y);
        if (want == face) {
          nClear += got.alpha() == 0;
          nWrong += got.alpha() != 0;
        } else {
          nWrong += got != QColor(GetRValue(want), GetGValue(want), GetBValue(want));
        }
      }
    EXPECT_EQ(0, nWrong) << "pixels that differ from the generated icon";
    EXPECT_GT(nClear, 0);
  }
}

// The configured placement is the window's frame, which the window system adds
// only once the window shows: placed at 0, 0 it stays there, frame included.
TEST(MainWindow, ConfiguredPlacementHoldsTheFrameOnceItIsKnown) {
  test::DataFolderGuard folder;
  test::BackendGuard backend;
  CMainWindow window(backend.Ui());
  CREATESTRUCT cs;
  cs.x = 0;
  cs.y = 0;
  cs.cx = 700;
  cs.cy = 500;
  window.Frame().ApplyCreatePlacement(cs);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_NE(window.frameGeometry().size(), window.geometry().size());
  EXPECT_EQ(QRect(0, 0, 700, 500), window.frameGeometry());
}

// The window's Maximize and Restore reach the frame's code, which leaves them
// alone: the frame comes back where it was. A placement while maximized or full
// screen restores the window and puts the frame exactly there.
TEST(MainWindow, RestoreGivesTheFrameBackAndAPlacementRestores) {
  test::DataFolderGuard folder;
  test::BackendGuard backend;
  CMainWindow window(backend.Ui());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect work = window.screen()->availableGeometry();
  const QRect placed(work.left() + 100, work.top() + 80, 500, 400);
  window.Frame().SetWindowPlacement(placed.left(), placed.top(), placed.width(), placed.height());
  ASSERT_EQ(placed, window.frameGeometry());
  window.showMaximized();
  QTRY_VERIFY(window.isMaximized());
  window.showNormal();
  QTRY_VERIFY(!window.isMaximized());
  EXPECT_EQ(placed, window.frameGeometry());

  window.showMaximized();
  QTRY_VERIFY(window.isMaximized());
  const QRect again(work.left() + 40, work.top() + 30, 600, 450);
  window.Frame().SetWindowPlacement(again.left(), again.top(), again.width(), again.height());
  QTRY_VERIFY(!window.isMaximized());
  EXPECT_EQ(again, window.frameGeometry());

  // Full screen has no frame, yet the window was framed: the frame, not the
  // inside, goes where the placement asks.
  window.showFullScreen();
  QTRY_VERIFY(window.isFullScreen());
  EXPECT_EQ(FrameState::kFullScreen, window.GetFrameState());
  window.Frame().SetWindowPlacement(placed.left(), placed.top(), placed.width(), placed.height());
  QTRY_VERIFY(!window.isFullScreen());
  EXPECT_EQ(FrameState::kNormal, window.GetFrameState());
  EXPECT_EQ(placed, window.frameGeometry());
}

TEST(MainWindow, ShowsTheTitleTheRecentFilesAndTheSavedPlacement) {
  test::DataFolderGuard folder;
  test::BackendGuard backend;
  CQtUi& ui = backend.Ui();
  {
    CMainWindow window(ui);
    window.show();
    EXPECT_EQ(ToQString("Untitled - " + AppTitle()), window.windowTitle());
    window.Document().SetTitle("/boards/board.scn");
    EXPECT_EQ(ToQString("board.scn - " + AppTitle()), window.windowTitle());

    // The File menu has a place for each of the four recent files; those the list
    // does not hold stay out of sight.
    CRecentFileList& recent = *window.Document().m_pRecentFileList;
    while (recent.GetCount() > 0) recent.Remove(0);
    recent.Add("/boards/a.scn");
    recent.Add("/boards/b.scn");
    QMenu* file = window.menuBar()->actions()[0]->menu();
    ASSERT_NE(nullptr, file);
    emit file->aboutToShow();
    QStringList shown;
    int nPlaces = 0;
    for (QAction* action : file->actions()) {
      const unsigned id = action->data().toUInt();
      if (id < ID_FILE_MRU_FILE1 || id > ID_FILE_MRU_FILE4) continue;
      ++nPlaces;
      if (action->isVisible()) shown << action->text();
    }
    EXPECT_EQ(4, nPlaces);
    EXPECT_EQ((QStringList{QStringLiteral("&1 /boards/b.scn"), QStringLiteral("&2 /boards/a.scn")}), shown);

    // A scan file's placement moves the window, frame included, and reads back.
    window.Frame().SetWindowPlacement(100, 80, 700, 500);
    CRect rc;
    ASSERT_TRUE(window.GetWindowRect(rc));
    EXPECT_EQ((CRect{100, 80, 800, 580}), rc);

    // A placement past the screen: the frame stays on the screen's work area,
    // and so does the canvas it holds.
    const QRect work = window.screen()->availableGeometry();
    window.Frame().SetWindowPlacement(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    ASSERT_TRUE(window.GetWindowRect(rc));
    EXPECT_TRUE(work.contains(QRect(rc.left, rc.top, rc.Width(), rc.Height()))) << rc.left << "," << rc.top << " "
                                                                                 << rc.Width() << "x" << rc.Height();
    EXPECT_LE(window.centralWidget()->width(), work.width());
    EXPECT_LE(window.centralWidget()->height(), work.height());
  }
}

}  // namespace main_window_test
}  // namespace tavrin
