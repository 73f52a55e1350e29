// Selecting, dragging and banding on the canvas with the left mouse button, and
// the insertion marker moved by a click beside a device.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "platform/DrawSurface.h"

namespace tavrin::test {
namespace zelvor_view_mouse_test {

// At zoom 2 an LED or a switch is a 24-pixel square; a switch's lever covers
// its inside from 4 to 20.
constexpr int kSide = 24;

class ZelvorViewMouse : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    m_pView->OnInitialUpdate();
  }
  CScanLED& AddLed(int x, int y) {
    auto p = std::make_unique<CScanLED>();
    p->m_nX = x;
    p->m_nY = y;
    m_pDoc->m_listLeds.push_back(std::move(p));
    return *m_pDoc->m_listLeds.back();
  }
  CScanToggle& AddToggle(int x, int y) {
    auto p = std::make_unique<CScanToggle>();
    p->m_nX = x;
    p->m_nY = y;
    p->m_bMomentary = 0;
    m_pDoc->m_listToggles.push_back(std::move(p));
    return *m_pDoc->m_listToggles.back();
  }
  // Canvas points; the tests keep the canvas unscrolled, so they are client points too.
  void Down(int x, int y, unsigned nFlags = MK_LBUTTON) { m_pView->OnLButtonDown(nFlags, CPoint{x, y}); }
  void Move(int x, int y, unsigned nFlags = MK_LBUTTON) { m_pView->OnMouseMove(nFlags, CPoint{x, y}); }
  void Up(int x, int y) { m_pView->OnLButtonUp(0, CPoint{x, y}); }
  void Click(int x, int y, unsigned nFlags = MK_LBUTTON) {
    Down(x, y, nFlags);
    Up(x, y);
  }
  // A four-pin device on the document's grid, on a 1000 x 1000 canvas the view has taken over.
  CScanObj& AddDeviceOnTheCanvas(int x, int y) {
    m_pDoc->m_nCanvasWidth = m_pDoc->m_nCanvasHeight = 1000;
    CScanObj& device = AddDevice(4, x, y);
    device.m_nGrid = m_pDoc->m_nGridSize;
    m_pDoc->m_bViewChanged = 1;
    Tick();
    return device;
  }
  std::vector<CScanLED*> SelectedLeds() const {
    return {m_pDoc->m_listSelLeds.begin(), m_pDoc->m_listSelLeds.end()};
  }
};

TEST_F(ZelvorViewMouse, ClicksSelectReplaceAndAddToTheSelection) {
  CScanLED& a = AddLed(96, 96);
  CScanLED& b = AddLed(296, 96);
  CScanLED& top = AddLed(104, 104);  // drawn over a

  Click(300, 100);
  EXPECT_EQ(SelectedLeds(), std::vector<CScanLED*>{&b});
  EXPECT_TRUE(m_pDoc->m_bCanDelete);
  EXPECT_TRUE(m_pDoc->m_bCanDuplicate);

  // Where two overlap, the one drawn last is taken, and a plain click drops the rest.
  Click(110, 110);
  EXPECT_EQ(SelectedLeds(), std::vector<CScanLED*>{&top});
  EXPECT_FALSE(b.m_bSelected);

  // Ctrl and Shift add; a click on something selected, even under an unselected
  // object, leaves the selection as it is.
  Click(300, 100, MK_LBUTTON | MK_CONTROL);
  Click(98, 98, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(SelectedLeds(), (std::vector<CScanLED*>{&top, &b, &a}));
  Click(106, 106, MK_LBUTTON | MK_CONTROL);
  Click(110, 110);
  EXPECT_EQ(SelectedLeds(), (std::vector<CScanLED*>{&top, &b, &a}));

  // Empty canvas released where it was pressed: nothing is selected any more.
  Click(500, 400);
  EXPECT_TRUE(SelectedLeds().empty());
  EXPECT_FALSE(a.m_bSelected || b.m_bSelected || top.m_bSelected);
  EXPECT_FALSE(m_pDoc->m_bCanDelete);
  EXPECT_FALSE(m_pDoc->m_bCanDuplicate);
}

TEST_F(ZelvorViewMouse, BandSelectsWhatLiesStrictlyInsideAndCtrlKeepsTheSelection) {
  CScanLED& kept = AddLed(400, 400);
  CScanLED& inside = AddLed(64, 64);
  CScanLED& touching = AddLed(176, 64);  // its right edge is the band's
  CScanLED& alsoInside = AddLed(120, 120);
  Click(410, 410);
  ASSERT_TRUE(kept.m_bSelected);

  Down(40, 40, MK_LBUTTON | MK_CONTROL);
  Move(120, 90);
  Move(200, 200);
  ASSERT_EQ(m_host.m_arcOutlines.size(), 1u);
  EXPECT_EQ(m_host.m_arcOutlines[0], (CRect{40, 40, 200, 200}));
  EXPECT_EQ(m_host.m_nOutlineBorder, 1);
  Up(200, 200);

  EXPECT_TRUE(m_host.m_arcOutlines.empty());
  EXPECT_EQ(SelectedLeds(), (std::vector<CScanLED*>{&kept, &inside, &alsoInside}));
  EXPECT_FALSE(touching.m_bSelected);
  EXPECT_TRUE(m_pDoc->m_bCanDelete);

  // A second band over the same LEDs lists none of them twice.
  Down(30, 30, MK_LBUTTON | MK_CONTROL);
  Move(210, 210);
  Up(210, 210);
  EXPECT_EQ(m_pDoc->m_listSelLeds.size(), 4u);
  EXPECT_TRUE(touching.m_bSelected);
}

TEST_F(ZelvorViewMouse, PressOnALeverDropsTheSelectionButSelectsAndMovesNothing) {
  CScanLED& led = AddLed(200, 200);
  CScanToggle& toggle = AddToggle(96, 96);
  Click(205, 205);
  ASSERT_TRUE(led.m_bSelected);

  Down(96 + 10, 96 + 10);
  Move(150, 150);
  Move(170, 180);
  Up(170, 180);
  EXPECT_FALSE(led.m_bSelected);
  EXPECT_FALSE(toggle.m_bSelected);
  EXPECT_EQ(toggle.m_nX, 96);
  EXPECT_EQ(led.m_nX, 200);

  // The rim of the switch outside its lever selects it.
  Click(96 + 1, 96 + 1);
  EXPECT_TRUE(toggle.m_bSelected);
}

TEST_F(ZelvorViewMouse, DragMovesTheSelectionOnItsGridAndNeverBelowZero) {
  CScanLED& led = AddLed(43, 43);  // off its grid of 8
  CScanLED& other = AddLed(200, 40);
  Click(50, 50);
  Click(205, 45, MK_LBUTTON | MK_CONTROL);
  m_pDoc->m_bDirty = 0;

  // The first move takes the offsets (7, 7) and (5, 5): nothing follows the
  // cursor yet, but the LED off its grid snaps down at once.
  Down(50, 50);
  Move(50, 50);
  EXPECT_EQ(CPoint(led.m_nX, led.m_nY), CPoint(40, 40));
  EXPECT_EQ(CPoint(other.m_nX, other.m_nY), CPoint(200, 40));
  EXPECT_TRUE(m_pDoc->m_bDirty);

  // x - dx = 37 lands on 32; the other LED moves by the same cursor step.
  Move(44, 51);
  EXPECT_EQ(CPoint(led.m_nX, led.m_nY), CPoint(32, 40));
  EXPECT_EQ(CPoint(other.m_nX, other.m_nY), CPoint(192, 40));
  ASSERT_EQ(m_host.m_arcOutlines.size(), 2u);
  EXPECT_EQ(m_host.m_arcOutlines[0], (CRect{32, 40, 32 + kSide, 40 + kSide}));
  EXPECT_EQ(m_host.m_nOutlineBorder, 2);

  // Left of the canvas: x - dx = -5 stays at 0.
  Move(2, 5);
  EXPECT_EQ(CPoint(led.m_nX, led.m_nY), CPoint(0, 0));
  Up(2, 5);
  EXPECT_TRUE(m_host.m_arcOutlines.empty());
  EXPECT_TRUE(m_pView->m_bRedrawAll);
  EXPECT_FALSE(m_pView->m_bDragging);
  EXPECT_TRUE(led.m_bSelected && other.m_bSelected);
}

TEST_F(ZelvorViewMouse, DraggingPastTheEdgeGrowsTheCanvas) {
  CScanObj& device = AddDeviceOnTheCanvas(100, 100);
  ASSERT_EQ(m_pView->m_nSpace, 40);

  // A device: the canvas reaches the chain's right edge plus two spacings.
  Click(device.m_nX + 2, device.m_nY + 2);
  ASSERT_TRUE(device.m_bSelected);
  Down(device.m_nX + 2, device.m_nY + 2);
  Move(device.m_nX + 2, device.m_nY + 2);
  Move(1000, 300);
  EXPECT_EQ(device.m_nX, 992);
  EXPECT_EQ(m_pDoc->m_nExtentRight, 992 + device.m_nWidth);
  EXPECT_EQ(m_pDoc->m_nCanvasWidth, 992 + device.m_nWidth + 2 * 40);
  EXPECT_EQ(m_host.m_total.cx, m_pDoc->m_nCanvasWidth);
  Up(1000, 300);

  // An LED, here an unbound one: the canvas reaches the LED it moved plus the
  // LED margin of 48.
  CScanLED& led = AddLed(96, 600);
  ASSERT_TRUE(led.m_bUndefined);
  Click(100, 604);
  Down(100, 604);
  Move(100, 604);
  Move(100, 1204);
  EXPECT_EQ(led.m_nY, 1200);
  EXPECT_EQ(m_pDoc->m_nCanvasHeight, 1248);
  EXPECT_EQ(m_host.m_total.cy, 1248);
  Up(100, 1204);
}

// A device and an LED beside it, dragged together by the device past the right
// edge: the chain's two spacings past the device hold, with the LED's margin
// inside them.
TEST_F(ZelvorViewMouse, DeviceDraggedWithAnObjectKeepsTwoSpacingsPastTheChain) {
  CScanObj& device = AddDeviceOnTheCanvas(96, 96);
  CScanLED& led = AddLed(device.m_nX + device.m_nWidth + 8, 96);
  Click(device.m_nX + 2, device.m_nY + 2);
  Click(led.m_nX + 2, led.m_nY + 2, MK_LBUTTON | MK_CONTROL);
  ASSERT_TRUE(device.m_bSelected && led.m_bSelected);
  Down(device.m_nX + 2, device.m_nY + 2);
  Move(device.m_nX + 2, device.m_nY + 2);
  Move(device.m_nX + 2 + 904, device.m_nY + 2);
  Up(device.m_nX + 2, device.m_nY + 2);
  const int nDeviceRight = device.m_nX + device.m_nWidth;
  ASSERT_GT(nDeviceRight, 1000);
  ASSERT_LT(led.m_nX + 48, nDeviceRight + 2 * m_pView->m_nSpace);
  EXPECT_EQ(m_pDoc->m_nCanvasWidth, nDeviceRight + 2 * m_pView->m_nSpace);
  EXPECT_EQ(m_host.m_total.cx, m_pDoc->m_nCanvasWidth);
}

// A device dragged up and down in steps of three pixels, as a hand moves the
// mouse. A drag that never passes the canvas's edge leaves the canvas as it is;
// once a drag has pushed the bottom out, every later step keeps two spacings
// under the chain, so that the name under the device and the chain's return line
// can still be scrolled to.
TEST_F(ZelvorViewMouse, DragInSmallStepsPastTheBottomKeepsTwoSpacingsUnderTheChain) {
  CScanObj& device = AddDeviceOnTheCanvas(96, 800);
  ASSERT_EQ(m_host.m_total, (CSize{1000, 1000}));
  const int nMargin = 2 * m_pView->m_nSpace;
  auto bottom = [&] { return device.m_nY + device.m_nHeight; };
  // Grabs the device two pixels inside its corner and moves the cursor through
  // each y in turn, three pixels a move, checking the canvas after every move.
  auto drag = [&](std::initializer_list<int> aTo, auto&& check) {
    const int x = device.m_nX + 2;
    int y = device.m_nY + 2;
    Click(x, y);
    Down(x, y);
    Move(x, y);
    for (int nTo : aTo) {
      while (y != nTo) {
        y += std::clamp(nTo - y, -3, 3);
        Move(x, y);
        SCOPED_TRACE("cursor y " + std::to_string(y) + ", device bottom " + std::to_string(bottom()));
        check();
        EXPECT_EQ(m_host.m_total, (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
      }
    }
    Up(x, y);
    EXPECT_EQ(m_host.m_total, (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
  };

  {
    SCOPED_TRACE("down to within a spacing of the bottom edge");
    drag({968}, [&] { EXPECT_EQ((CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}), (CSize{1000, 1000})); });
    ASSERT_EQ(bottom(), 994);
  }
  {
    SCOPED_TRACE("down past the bottom edge");
    drag({1400}, [&] {
      EXPECT_EQ(m_pDoc->m_nCanvasHeight, bottom() > 1000 ? bottom() + nMargin : 1000);
      EXPECT_EQ(m_pDoc->m_nCanvasWidth, 1000);  // only the edge it passed
    });
    ASSERT_GT(bottom(), 1300);
  }
  {
    // Inside the grown canvas, within two spacings of its edge: a new drag that
    // passes no edge leaves it as it is.
    SCOPED_TRACE("up, then down to a spacing above where it was");
    const CSize grown{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight};
    const int nFrom = device.m_nY + 2;
    drag({nFrom - 40, nFrom + 40},
         [&] { EXPECT_EQ((CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}), grown); });
    ASSERT_GT(bottom() + nMargin, grown.cy);
  }
}

// The tests' text service, counting the extents asked of it while it is installed.
class CCountingTextService : public CFixedTextService {
 public:
  CCountingTextService() { SetTextService(this); }
  ~CCountingTextService() override { SetTextService(nullptr); }
  CCountingTextService(const CCountingTextService&) = delete;
  CCountingTextService& operator=(const CCountingTextService&) = delete;
  CSize TextExtent(const LOGFONT& font, std::string_view text) override {
    ++m_nExtents;
    return CFixedTextService::TextExtent(font, text);
  }
  int m_nExtents = 0;
};

// A labelled LED carried past the canvas's right edge among 200 other labelled
// LEDs: the canvas grows with it, and no step measures more than the one label
// it moved, whatever lies on the canvas.
TEST_F(ZelvorViewMouse, DragMeasuresOnlyTheLabelsItMoves) {
  for (int n = 0; n < 200; ++n) AddLed(8 * (n % 20), 8 * (n / 20)).m_strLabel = "LED " + std::to_string(n);
  CScanLED& led = AddLed(904, 400);
  led.m_strLabel = "Carried";
  m_pView->OnUpdate();
  ASSERT_EQ(m_host.m_total, (CSize{1000, 1000}));
  Click(908, 404);
  ASSERT_TRUE(led.m_bSelected);

  CCountingTextService counter;
  Down(908, 404);
  Move(908, 404);
  int nMovingSteps = 0;
  for (int x = 912; x <= 1300; x += 4) {
    const int nBefore = led.m_nX;
    Move(x, 404);
    if (led.m_nX != nBefore) ++nMovingSteps;
  }
  Up(1300, 404);
  ASSERT_GT(led.m_nX, 1000);
  EXPECT_GT(m_pDoc->m_nCanvasWidth, led.m_nX + kSide);
  EXPECT_EQ(m_host.m_total.cx, m_pDoc->m_nCanvasWidth);
  EXPECT_LE(counter.m_nExtents, nMovingSteps);
}

TEST_F(ZelvorViewMouse, ClickBesideADeviceMovesTheInsertionMarker) {
  CScanObj& first = AddDevice(2, 100, 100);
  CScanObj& second = AddDevice(2, 300, 100);
  m_pDoc->m_bViewChanged = 1;
  Tick();
  const int nSpace = m_pView->m_nSpace;
  const int y = second.m_nY + second.m_nHeight / 2;
  struct Case {
    const char* what;
    int x;
    CScanObj* pAfter;
    CScanObj* pBefore;
  };
  const Case cases[] = {
      {"left of the second, a whole spacing away", second.m_nX - nSpace, &first, &second},
      {"right of the second, a whole spacing away", second.m_nX + second.m_nWidth + nSpace, &second, nullptr},
      {"left of the first, one pixel away", first.m_nX - 1, nullptr, &first},
      {"right of the first", first.m_nX + first.m_nWidth + 1, &first, &second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_pDoc->m_posInsertAfter = m_pDoc->m_posInsertBefore = nullptr;
    Click(c.x, y);
    EXPECT_EQ(m_pDoc->m_posInsertAfter, c.pAfter);
    EXPECT_EQ(m_pDoc->m_posInsertBefore, c.pBefore);
  }
  // One pixel further than the spacing, or level with the box's top edge, is no gap.
  m_pDoc->m_posInsertAfter = m_pDoc->m_posInsertBefore = &first;
  Click(second.m_nX - nSpace - 1, y);
  Click(second.m_nX - 1, second.m_nY);
  EXPECT_EQ(m_pDoc->m_posInsertAfter, &first);
  EXPECT_EQ(m_pDoc->m_posInsertBefore, &first);
}

TEST_F(ZelvorViewMouse, HiddenChainAndPlayingScriptsIgnoreTheMouse) {
  CScanObj& device = AddDevice(2, 100, 100);
  CScanLED& led = AddLed(400, 100);
  m_pDoc->m_bViewChanged = 1;
  Tick();

  m_pDoc->m_bShowScanChain = 0;
  Click(device.m_nX - 1, device.m_nY + 10);
  EXPECT_EQ(m_pDoc->m_posInsertBefore, nullptr);
  Click(device.m_nX + 2, device.m_nY + 2);
  Down(10, 10);
  Move(600, 600);
  Up(600, 600);
  EXPECT_FALSE(device.m_bSelected);
  EXPECT_TRUE(m_pDoc->m_listSelDevices.empty());
  EXPECT_TRUE(led.m_bSelected);  // the band still takes what is shown

  m_pDoc->m_bShowScanChain = 1;
  m_pDoc->m_bScriptPlaying = 1;
  Click(device.m_nX + 2, device.m_nY + 2);
  Down(410, 110);
  Move(500, 300);
  Up(500, 300);
  EXPECT_FALSE(device.m_bSelected);
  EXPECT_TRUE(led.m_bSelected);
  EXPECT_EQ(led.m_nX, 400);
}

}  // namespace zelvor_view_mouse_test
}  // namespace tavrin::test
