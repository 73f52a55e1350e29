// The canvas widget hands its window's activation and moves on to the view.
#include <string>

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QWidget>

#include "CanvasWidget.h"
#include "QtTestEnvironment.h"
#include "document/ZelvorDoc.h"
#include "support/ScriptedUi.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace canvas_widget_test {

TEST(CanvasWidget, BecomingTheActiveWindowRefreshesTheViewAndMovingRedrawsIt) {
  test::CScriptedUi ui;
  CZelvorDoc doc(std::string(TEST_DATA_DIR) + "/");
  QMainWindow window;
  auto* canvas = new CCanvasWidget(doc);
  window.setCentralWidget(canvas);
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  CZelvorView& view = canvas->View();

  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  doc.m_bViewChanged = 0;
  view.m_bRedrawAll = 0;
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Refresh View: surfaces and bitmaps made again, everything redrawn from the document.
  EXPECT_EQ(doc.m_bViewChanged, 1);
  EXPECT_EQ(view.m_bRedrawAll, 1);
  EXPECT_FALSE(view.GetBitmapSurface(CZelvorView::kBmpLed).IsEmpty());

  // Losing the activation leaves the view alone.
  doc.m_bViewChanged = 0;
  view.m_bRedrawAll = 0;
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(doc.m_bViewChanged, 0);
  EXPECT_EQ(view.m_bRedrawAll, 0);

  canvas->move(canvas->x() + 5, canvas->y() + 5);
  EXPECT_EQ(view.m_bRedrawAll, 1);
  EXPECT_EQ(doc.m_bViewChanged, 0);
}

}  // namespace canvas_widget_test
}  // namespace tavrin
