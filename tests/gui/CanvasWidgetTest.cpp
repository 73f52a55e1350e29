// The canvas widget hands its window's activation, moves and mouse on to the
// view: a switch carried away by its lever is moved, not operated.
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "CanvasWidget.h"
#include "QtTestEnvironment.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanMulti.h"
#include "objects/ScanToggle.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace canvas_widget_test {

// The document's canvas as the whole of a shown main window of the size given.
CCanvasWidget* ShowCanvas(QMainWindow& window, CZelvorDoc& doc, int nWidth, int nHeight) {
  auto* canvas = new CCanvasWidget(doc);
  window.setCentralWidget(canvas);
  window.resize(nWidth, nHeight);
  window.show();
  return canvas;
}

// A board larger than the window, as the view's update gives it to the scroll bars.
void GrowCanvas(CZelvorDoc& doc, CCanvasWidget& canvas, int nWidth, int nHeight) {
  doc.m_nCanvasWidth = nWidth;
  doc.m_nCanvasHeight = nHeight;
  canvas.View().OnUpdate();
}

// The 256-ball part added by Add > Device, its file chosen in the dialog.
void AddBallGridPart(test::CScriptedUi& ui, CZelvorDoc& doc) {
  ui.ExpectFileDialog(std::string(TEST_DATA_DIR) + "/bsdl/TVF256.bsd");
  doc.OnAddDevice();
  ui.VerifyAllShown();
}

TEST(CanvasWidget, BecomingTheActiveWindowRefreshesTheViewAndMovingRedrawsIt) {
  test::CScriptedUi ui;
  CZelvorDoc doc(std::string(TEST_DATA_DIR) + "/");
  QMainWindow window;
  CCanvasWidget* canvas = ShowCanvas(window, doc, 400, 300);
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

// Scrolled far into a larger board, File New leaves the scroll bars at the
// canvas's top-left corner and within the new canvas.
TEST(CanvasWidget, NewDocumentScrollsBackInsideItsCanvas) {
  test::CScriptedUi ui;
  CZelvorDoc doc(std::string(TEST_DATA_DIR) + "/");
  QMainWindow window;
  CCanvasWidget* canvas = ShowCanvas(window, doc, 400, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  GrowCanvas(doc, *canvas, 5000, 4000);
  canvas->ScrollToPosition(CPoint{4200, 3300});
  ASSERT_EQ(4200, canvas->GetScrollPosition().x);

  doc.OnFileNew();
  EXPECT_EQ(0, canvas->GetScrollPosition().x);
  EXPECT_EQ(0, canvas->GetScrollPosition().y);
  EXPECT_EQ(std::max(0, 1000 - canvas->GetClientSize().cx), canvas->horizontalScrollBar()->maximum());
  EXPECT_EQ(std::max(0, 1000 - canvas->GetClientSize().cy), canvas->verticalScrollBar()->maximum());
}

// At 4X, parts added one after another start a row below the canvas as it was;
// the scroll bar and Page Down reach that row at once.
TEST(CanvasWidget, DeviceAddedBelowTheCanvasIsReachedByPageDown) {
  test::CScriptedUi ui;
  CZelvorDoc doc(std::string(TEST_DATA_DIR) + "/");
  QMainWindow window;
  CCanvasWidget* canvas = ShowCanvas(window, doc, 400, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  doc.OnZoom4x();
  const int nCanvasBottom = doc.m_nCanvasHeight;
  while (doc.m_listDevices.empty() || doc.m_listDevices.back()->m_nY < nCanvasBottom) {
    ASSERT_LT(doc.m_listDevices.size(), 30u);
    AddBallGridPart(ui, doc);
  }
  const CScanObj& last = *doc.m_listDevices.back();
  const int nBottom = last.m_nY + last.m_nHeight;
  QScrollBar* bar = canvas->verticalScrollBar();
  EXPECT_GE(bar->maximum() + canvas->GetClientSize().cy, nBottom);
  for (int n = 0; n < 100 && bar->value() < bar->maximum(); ++n) QTest::keyClick(canvas, Qt::Key_PageDown);
  EXPECT_GE(canvas->GetScrollPosition().y + canvas->GetClientSize().cy, nBottom);
  EXPECT_EQ(doc.m_nCanvasHeight, bar->maximum() + canvas->GetClientSize().cy);
}

// Zoomed out at the bottom-right of a board and back in, the scroll bars keep the
// same place of the board in view; back at 4X that place lies past the range
// the 2X scroll bars had.
TEST(CanvasWidget, ZoomKeepsThePlaceOfTheBoardInView) {
  test::CScriptedUi ui;
  CZelvorDoc doc(std::string(TEST_DATA_DIR) + "/");
  QMainWindow window;
  CCanvasWidget* canvas = ShowCanvas(window, doc, 400, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  doc.OnZoom4x();
  for (int n = 0; n < 8; ++n) AddBallGridPart(ui, doc);
  QScrollBar* bars[] = {canvas->horizontalScrollBar(), canvas->verticalScrollBar()};
  for (QScrollBar* bar : bars) bar->setValue(bar->maximum());
  const CSize canvas4{doc.m_nCanvasWidth, doc.m_nCanvasHeight};

  doc.OnZoom2x();
  EXPECT_EQ(doc.m_nCanvasWidth, canvas4.cx / 2);
  EXPECT_EQ(doc.m_nCanvasHeight, canvas4.cy / 2);
  const CPoint bottomRight2 = canvas->GetScrollPosition();
  EXPECT_EQ(bottomRight2.x, bars[0]->maximum());
  EXPECT_EQ(bottomRight2.y, bars[1]->maximum());
  ASSERT_GT(bottomRight2.y, 0);

  doc.OnZoom4x();
  EXPECT_EQ(doc.m_nCanvasWidth, canvas4.cx);
  EXPECT_EQ(doc.m_nCanvasHeight, canvas4.cy);
  EXPECT_EQ(canvas->GetScrollPosition().x, 2 * bottomRight2.x);
  EXPECT_EQ(canvas->GetScrollPosition().y, 2 * bottomRight2.y);
}

// A wheel notch moves the canvas by the scroll lines the desktop sets, each a
// hundredth of the canvas, not a pixel each.
TEST(CanvasWidget, WheelNotchScrollsLinesOfAHundredthOfTheCanvas) {
  test::CScriptedUi ui;
  CZelvorDoc doc(std::string(TEST_DATA_DIR) + "/");
  QMainWindow window;
  CCanvasWidget* canvas = ShowCanvas(window, doc, 400, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  GrowCanvas(doc, *canvas, 5000, 4000);
  ASSERT_EQ(40, canvas->verticalScrollBar()->singleStep());
  ASSERT_EQ(50, canvas->horizontalScrollBar()->singleStep());

  QWidget* viewport = canvas->viewport();
  const QPointF centre(viewport->width() / 2.0, viewport->height() / 2.0);
  QWheelEvent notch(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &notch);
  EXPECT_EQ(QApplication::wheelScrollLines() * 40, canvas->GetScrollPosition().y);
}

// A point of the object that fnHit takes and fnAvoid does not, near its middle.
CPoint PointWhere(int x, int y, const std::function<bool(int, int)>& fnHit,
                  const std::function<bool(int, int)>& fnAvoid = [](int, int) { return false; }) {
  int nLeft = INT_MAX, nTop = INT_MAX, nRight = INT_MIN, nBottom = INT_MIN;
  for (int py = y; py < y + 200; ++py)
    for (int px = x; px < x + 100; ++px)
      if (fnHit(px, py) && !fnAvoid(px, py)) {
        nLeft = std::min(nLeft, px);
        nRight = std::max(nRight, px);
        nTop = std::min(nTop, py);
        nBottom = std::max(nBottom, py);
      }
  const CPoint middle{(nLeft + nRight) / 2, (nTop + nBottom) / 2};
  if (fnHit(middle.x, middle.y) && !fnAvoid(middle.x, middle.y)) return middle;
  // A frame around a lever has no middle of its own: its top left corner will do.
  for (int py = nTop; py <= nBottom; ++py)
    for (int px = nLeft; px <= nRight; ++px)
      if (fnHit(px, py) && !fnAvoid(px, py)) return CPoint{px, py};
  ADD_FAILURE() << "nothing to hit near " << x << "," << y;
  return CPoint{};
}

// The mouse as the window system hands it to the canvas, in canvas points (the
// canvas is not scrolled).
class CanvasMouse {
 public:
  explicit CanvasMouse(QWidget* pViewport) : m_pViewport(pViewport) {}
  void Press(CPoint pt) { Send(QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton); }
  void Move(CPoint pt) { Send(QEvent::MouseMove, pt, Qt::NoButton, Qt::LeftButton); }
  void Release(CPoint pt) { Send(QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton); }
  void Click(CPoint pt) {
    Press(pt);
    Release(pt);
  }
  // Pressed at pt, carried by (dx, dy) in a few steps, let go there. The drag
  // takes its hold at the first move, which does not leave pt yet.
  void Drag(CPoint pt, int dx, int dy) {
    Press(pt);
    Move(pt);
    for (int step = 1; step <= 4; ++step) Move(CPoint{pt.x + dx * step / 4, pt.y + dy * step / 4});
    Release(CPoint{pt.x + dx, pt.y + dy});
  }

 private:
  void Send(QEvent::Type type, CPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF local(pt.x, pt.y);
    QMouseEvent event(type, local, m_pViewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(m_pViewport, &event);
  }
  QWidget* m_pViewport;
};

TEST(CanvasWidget, SwitchDraggedByItsLeverMovesWithoutBeingOperatedAndAClickStillOperatesIt) {
  test::CScriptedUi ui;
  // Pin 1 of the device drives output cell 1.
  constexpr int kCell = 1;
  const std::string kDevice = "DUT1";
  struct Case {
    const char* szWhat;
    std::function<void(CZelvorDoc&)> add;
    // The switch's position, its lever, any working part and whole hit tests, and its state.
    std::function<CPoint(const CZelvorDoc&)> place;
    std::function<bool(const CZelvorDoc&, int, int)> onLever;
    std::function<bool(const CZelvorDoc&, int, int)> onPart;
    std::function<bool(const CZelvorDoc&, int, int)> onSwitch;
    std::function<int(const CZelvorDoc&)> state;
  };
  auto toggle = [](const CZelvorDoc& d) -> const CScanToggle& { return *d.m_listToggles.front(); };
  auto multi = [](const CZelvorDoc& d) -> const CScanMulti& { return *d.m_listMultis.front(); };
  auto dip = [](const CZelvorDoc& d) -> const CScanDIPswitch& { return *d.m_listDipSwitches.front(); };
  const Case aCases[] = {
      {"toggle switch",
       [&](CZelvorDoc& d) {
         auto p = std::make_unique<CScanToggle>();
         p->m_nX = p->m_nY = 96;
         p->m_bUndefined = 0;
         p->m_nCellKind = kCellOutput;
         p->m_strDevice = kDevice;
         p->m_strPinNumber = "1";
         d.m_listToggles.push_back(std::move(p));
       },
       [&](const CZelvorDoc& d) { return CPoint{toggle(d).m_nX, toggle(d).m_nY}; },
       [&](const CZelvorDoc& d, int x, int y) { return toggle(d).HitTestActuator(x, y, d.m_nZoom) != 0; },
       [&](const CZelvorDoc& d, int x, int y) { return toggle(d).HitTestActuator(x, y, d.m_nZoom) != 0; },
       [&](const CZelvorDoc& d, int x, int y) { return toggle(d).HitTest(x, y, d.m_nZoom) != 0; },
       [&](const CZelvorDoc& d) { return toggle(d).m_nState; }},
      {"multi switch",
       [&](CZelvorDoc& d) {
         auto p = std::make_unique<CScanMulti>();
         p->m_nX = p->m_nY = 96;
         p->m_bUndefined = 0;
         CMultiSwitchRow row;
         row.m_strDeviceName = kDevice;
         row.m_strPinNumber = "1";
         row.m_nCellKind = kCellOutput;
         row.m_nActive = 1;
         p->SetRows({row});
         d.m_listMultis.push_back(std::move(p));
       },
       [&](const CZelvorDoc& d) { return CPoint{multi(d).m_nX, multi(d).m_nY}; },
       [&](const CZelvorDoc& d, int x, int y) { return multi(d).HitTestActuator(x, y, d.m_nZoom) != 0; },
       [&](const CZelvorDoc& d, int x, int y) { return multi(d).HitTestActuator(x, y, d.m_nZoom) != 0; },
       [&](const CZelvorDoc& d, int x, int y) { return multi(d).HitTest(x, y, d.m_nZoom) != 0; },
       [&](const CZelvorDoc& d) { return multi(d).m_nState; }},
      {"DIP switch position",
       [&](CZelvorDoc& d) {
         auto p = std::make_unique<CScanDIPswitch>();
         p->m_nX = p->m_nY = 96;
         CDipSwitchPosition& position = p->m_aPositions[0];
         position.m_strDevice = kDevice;
         position.m_strPinNumber = "1";
         position.m_nCellKind = kCellOutput;
         position.m_strBindingText = "bound";
         d.m_listDipSwitches.push_back(std::move(p));
       },
       [&](const CZelvorDoc& d) { return CPoint{dip(d).m_nX, dip(d).m_nY}; },
       [&](const CZelvorDoc& d, int x, int y) { return dip(d).HitTestPosition(x, y, d.m_nZoom, 0) != 0; },
       [&](const CZelvorDoc& d, int x, int y) {
         for (int n = 0; n < CScanDIPswitch::kPositions; ++n)
           if (dip(d).HitTestPosition(x, y, d.m_nZoom, n)) return true;
         return false;
       },
       [&](const CZelvorDoc& d, int x, int y) { return dip(d).HitTest(x, y, d.m_nZoom) != 0; },
       [&](const CZelvorDoc& d) { return dip(d).m_aPositions[0].m_nState; }},
  };

  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    CZelvorDoc doc(std::string(TEST_DATA_DIR) + "/");
    doc.m_bShowSwitchScanWarning = 0;
    test::AddHandMadeDevices(doc, 1);
    CScanObj& device = *doc.m_listDevices.front();
    device.m_nX = device.m_nY = 600;
    device.m_pnDriveCells[kCell] = 5;
    c.add(doc);
    QMainWindow window;
    CCanvasWidget* canvas = ShowCanvas(window, doc, 800, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CanvasMouse mouse(canvas->viewport());

    const CPoint start = c.place(doc);
    auto onLever = [&](int x, int y) { return c.onLever(doc, x, y); };
    auto onPart = [&](int x, int y) { return c.onPart(doc, x, y); };
    auto onSwitch = [&](int x, int y) { return c.onSwitch(doc, x, y); };
    // Its frame selects it; a press on its lever then grabs the selection.
    const CPoint frame = PointWhere(start.x, start.y, onSwitch, onPart);
    const CPoint lever = PointWhere(start.x, start.y, onLever);
    mouse.Click(frame);
    ASSERT_EQ(c.state(doc), 0);
    mouse.Drag(lever, 80, 80);
    EXPECT_EQ(c.place(doc), (CPoint{start.x + 80, start.y + 80}));
    // Where it was let go, its lever lies under the cursor again.
    ASSERT_TRUE(onLever(lever.x + 80, lever.y + 80));
    EXPECT_EQ(c.state(doc), 0);
    EXPECT_EQ(device.m_pnDriveCells[kCell], 5);

    mouse.Click(CPoint{lever.x + 80, lever.y + 80});
    EXPECT_EQ(c.state(doc), 1);
    EXPECT_EQ(device.m_pnDriveCells[kCell], 1);
  }
}

}  // namespace canvas_widget_test
}  // namespace tavrin
