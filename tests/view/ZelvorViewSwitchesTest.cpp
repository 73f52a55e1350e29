/*
 * Tests how the view turns mouse presses and releases on toggles, momentary toggles, multi
 * switches, thumbwheels and DIP switches into writes to a device's drive cells, and which warning
 * dialogs each click raises. The fixture adds one 8-pin device and scrolls the view slightly. Each
 * object is placed on the canvas with its cells copied from a pin, and a click point is found
 * through that object's own hit test. Presses go through PressSwitchButtons in client coordinates.
 * Releases go through ClickSwitches and then ReleaseSwitchButtons, in that order. Results are
 * judged by which cells moved off the kUntouched marker, and by whether every dialog queued on
 * m_ui showed before VerifyAllShown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/CanvasSupport.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanMulti.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgSwitchModeWarning.h"
#include "objects/dialogs/DlgSwitchScanWarning.h"
#include "view/ViewFixture.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace zelvor_view_switches_test {

using test::ViewFixture;
using ScanWarning = CDlgSwitchScanWarning;
using ModeWarning = CDlgSwitchModeWarning;

// Drive cells start at this so that a write of 0 or 1 shows.
constexpr int kUntouched = 5;
// Nothing lies here.
constexpr CPoint kEmpty{4, 4};

// Dialog handler for an expected warning: it answers with OK, the only button the warning cases
// here need.
void Ok(CDialog& d) { d.UserClick(IDOK); }

// The middle of the points near (x, y) that a part test hits.
CPoint MiddleOf(int x, int y, const std::function<int(int, int)>& fnHit) {
  // The extremes start inverted so the first hit point replaces all four; if nothing hits, left
  // stays above right and the EXPECT_LE below reports it.
  int nLeft = INT_MAX, nTop = INT_MAX, nRight = INT_MIN, nBottom = INT_MIN;
  // Scans a window 80 wide and 160 tall from the object's origin, so any part tested must lie
  // inside it at the current zoom.
  for (int py = y; py < y + 160; ++py)
    for (int px = x; px < x + 80; ++px)
      if (fnHit(px, py)) {
        nLeft = std::min(nLeft, px);
        nRight = std::max(nRight, px);
        nTop = std::min(nTop, py);
        nBottom = std::max(nBottom, py);
      }
  EXPECT_LE(nLeft, nRight) << "nothing hit near " << x << "," << y;
  // Integer middle of the hit box, e.g. hits spanning x 110 to 121 give x 115.
  return CPoint{(nLeft + nRight) / 2, (nTop + nBottom) / 2};
}

class ZelvorViewSwitches : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // The assert pins the device to 24 drive cells, three per pin; the cases show pin k's input,
    // output and control cells as 3k, 3k+1 and 3k+2 (pin 2: 6, 7, 8).
    m_pDev = &AddDevice(8, 400, 300);
    ASSERT_EQ(m_pDev->m_pnDriveCells.size(), 24u);
    m_pView->OnInitialUpdate();
    // Scroll a little, so that a press in client coordinates is converted.
    m_host.m_scroll = CPoint{3, 7};
    // Runs after the initial update, so each test starts with every cell at kUntouched, whatever
    // that update wrote.
    ResetCells();
  }

  void ResetCells() { std::fill(m_pDev->m_pnDriveCells.begin(), m_pDev->m_pnDriveCells.end(), kUntouched); }
  int Cell(int n) const { return m_pDev->m_pnDriveCells[static_cast<std::size_t>(n)]; }
  // Every cell but those listed still holds kUntouched.
  void ExpectOnlyWritten(const std::vector<int>& anWritten) const {
    // Listed cells may hold anything, even kUntouched; only unlisted ones are checked, e.g. {7}
    // fails if cell 8 now holds 1.
    for (int n = 0; n < static_cast<int>(m_pDev->m_pnDriveCells.size()); ++n) {
      const bool bListed = std::find(anWritten.begin(), anWritten.end(), n) != anWritten.end();
      EXPECT_TRUE(bListed || Cell(n) == kUntouched) << "cell " << n << " holds " << Cell(n);
    }
  }
  const CScanPin& Pin(int k) const { return m_pDev->m_ppPins[static_cast<std::size_t>(k)]; }

  // Scanning on with the device in EXTEST: no warning is due.
  void ScanInExtest() {
    // Document and view flags are both set, since the cases here change them together.
    m_pDoc->m_bScanning = 1;
    m_pView->m_bScanActive = 1;
    m_pDev->m_nMode = CScanObj::kModeExtest;
  }

  // The returned reference points into the document's list and stays valid only until that list is
  // cleared or the entry popped.
  CScanToggle& AddToggle(int k, int nKind, int bMomentary, int bInvert, int x, int y) {
    auto p = std::make_unique<CScanToggle>();
    p->m_nX = x;
    p->m_nY = y;
    p->m_bUndefined = 0;
    p->m_bMomentary = bMomentary;
    p->m_bInvert = bInvert;
    p->m_nCellKind = nKind;
    // Copies the pin's cells onto the switch; the first test zeroes these copies to show the view
    // looks the pin up again.
    Bind(*p, k);
    m_pDoc->m_listToggles.push_back(std::move(p));
    return *m_pDoc->m_listToggles.back();
  }
  // Works for any type with these five fields, here toggles and DIP positions.
  template <class T>
  void Bind(T& binding, int k) const {
    binding.m_strDevice = m_pDev->m_strDutName;
    binding.m_strPinNumber = Pin(k).m_strNumber;
    binding.m_nInputCell = Pin(k).m_nInputCell;
    binding.m_nOutputCell = Pin(k).m_nOutputCell;
    binding.m_nControlCell = Pin(k).m_nControlCell;
  }
  // A multi-switch row on pin k's output cell, driven to nActive while the switch is on.
  CMultiSwitchRow Row(int k, int nActive) const {
    CMultiSwitchRow row;
    row.m_strDeviceName = m_pDev->m_strDutName;
    row.m_strPinNumber = Pin(k).m_strNumber;
    row.m_nCellKind = kCellOutput;
    row.m_nInputCell = Pin(k).m_nInputCell;
    row.m_nOutputCell = Pin(k).m_nOutputCell;
    row.m_nControlCell = Pin(k).m_nControlCell;
    row.m_nActive = nActive;
    return row;
  }
  CScanMulti& AddMulti(std::vector<CMultiSwitchRow> aRows, int x, int y) {
    auto p = std::make_unique<CScanMulti>();
    p->m_nX = x;
    p->m_nY = y;
    p->m_bUndefined = 0;
    // Rows are handed over by move through SetRows, not pushed one by one.
    p->SetRows(std::move(aRows));
    m_pDoc->m_listMultis.push_back(std::move(p));
    return *m_pDoc->m_listMultis.back();
  }
  // Bit n on the output cell of pin n.
  CScanThumbWheel& AddWheel(int nType, int nValue, int bInvert, int x, int y) {
    auto p = std::make_unique<CScanThumbWheel>();
    p->m_nX = x;
    p->m_nY = y;
    p->m_nType = nType;
    p->m_nValue = nValue;
    p->m_bInvert = bInvert;
    // Binds all kBits bits to pins 0 upward, so the device needs at least kBits pins.
    for (int n = 0; n < CScanThumbWheel::kBits; ++n) {
      CThumbWheelBit& bit = p->m_aBits[static_cast<std::size_t>(n)];
      bit.m_strDeviceName = m_pDev->m_strDutName;
      bit.m_strPinNumber = Pin(n).m_strNumber;
      bit.m_nCellKind = kCellOutput;
      bit.m_nInputCell = Pin(n).m_nInputCell;
      bit.m_nOutputCell = Pin(n).m_nOutputCell;
      bit.m_nControlCell = Pin(n).m_nControlCell;
    }
    // Derives the bit states from m_nValue before the wheel joins the document.
    p->SetBitsFromDigit();
    m_pDoc->m_listThumbWheels.push_back(std::move(p));
    return *m_pDoc->m_listThumbWheels.back();
  }
  // Every position starts unbound; only BindPosition gives one a binding and binding text.
  CScanDIPswitch& AddDip(int x, int y) {
    auto p = std::make_unique<CScanDIPswitch>();
    p->m_nX = x;
    p->m_nY = y;
    m_pDoc->m_listDipSwitches.push_back(std::move(p));
    return *m_pDoc->m_listDipSwitches.back();
  }
  void BindPosition(CDipSwitchPosition& position, int k, int nKind, int bInvert) const {
    Bind(position, k);
    position.m_nCellKind = nKind;
    position.m_bInvert = bInvert;
    position.m_strBindingText = "bound";
  }

  // Uses the view's current zoom, so the middle found is a point the view itself will hit.
  CPoint ActuatorOf(const CScanToggle& t) const {
    return MiddleOf(t.m_nX, t.m_nY, [&](int x, int y) { return t.HitTestActuator(x, y, m_pView->m_nZoom); });
  }
  CPoint ActuatorOf(const CScanMulti& m) const {
    return MiddleOf(m.m_nX, m.m_nY, [&](int x, int y) { return m.HitTestActuator(x, y, m_pView->m_nZoom); });
  }
  CPoint UpOf(const CScanThumbWheel& w) const {
    return MiddleOf(w.m_nX, w.m_nY, [&](int x, int y) { return w.HitTestUpButton(x, y, m_pView->m_nZoom); });
  }
  CPoint DownOf(const CScanThumbWheel& w) const {
    return MiddleOf(w.m_nX, w.m_nY, [&](int x, int y) { return w.HitTestDownButton(x, y, m_pView->m_nZoom); });
  }
  CPoint PositionOf(const CScanDIPswitch& d, int n) const {
    return MiddleOf(d.m_nX, d.m_nY, [&](int x, int y) { return d.HitTestPosition(x, y, m_pView->m_nZoom, n); });
  }

  // The switch part of the button handlers, at canvas points.
  void Press(CPoint pt) {
    // Converts a canvas point to client coordinates by subtracting the scroll, e.g. (120, 130)
    // with scroll (3, 7) becomes (117, 123); the view must add it back to hit.
    m_pView->PressSwitchButtons(MK_LBUTTON, CPoint{pt.x - m_host.m_scroll.x, pt.y - m_host.m_scroll.y});
  }
  // A button up without a rubber band.
  void Release(CPoint pt) {
    // ClickSwitches takes canvas coordinates directly, and runs before the button state is
    // released.
    m_pView->ClickSwitches(pt.x, pt.y);
    m_pView->ReleaseSwitchButtons();
  }
  void Click(CPoint pt) {
    Press(pt);
    Release(pt);
  }

  CScanObj* m_pDev = nullptr;
};

TEST_F(ZelvorViewSwitches, ToggleDrivesItsStateOrItsInverseIntoTheCellOfItsKind) {
  ScanInExtest();
  struct Case {
    int nKind;
    int bInvert;
    int nCell;  // of pin 2
  };
  // Each kind maps to one cell of pin 2 (input 6, output 7, tristate 8); an inverted switch writes
  // 1 minus its state.
  const Case aCases[] = {
      {kCellInput, 0, 6}, {kCellOutput, 0, 7}, {kCellTristate, 0, 8}, {kCellOutput, 1, 7}, {kCellTristate, 1, 8}};
  for (const Case& c : aCases) {
    SCOPED_TRACE("kind " + std::to_string(c.nKind) + " invert " + std::to_string(c.bInvert));
    m_pDoc->m_listToggles.clear();
    ResetCells();
    CScanToggle& toggle = AddToggle(2, c.nKind, 0, c.bInvert, 100, 100);
    // The cell is the pin's, whatever the switch copied when it was bound.
    toggle.m_nInputCell = toggle.m_nOutputCell = toggle.m_nControlCell = 0;
    const CPoint pt = ActuatorOf(toggle);
    // Counts presents before the click, so the later check proves the click redrew the view.
    const int nPresents = m_host.m_nPresents;
    Click(pt);
    EXPECT_EQ(toggle.m_nState, 1);
    EXPECT_EQ(Cell(c.nCell), c.bInvert ? 0 : 1);
    ExpectOnlyWritten({c.nCell});
    EXPECT_GT(m_host.m_nPresents, nPresents);
    Click(pt);
    EXPECT_EQ(toggle.m_nState, 0);
    EXPECT_EQ(Cell(c.nCell), c.bInvert ? 1 : 0);
    // A click beside the lever changes nothing.
    Click(CPoint{toggle.m_nX + 1, toggle.m_nY + 1});
    EXPECT_EQ(toggle.m_nState, 0);
  }
}

TEST_F(ZelvorViewSwitches, BindingsThatFindNoCellOnlyChangeTheSwitch) {
  ScanInExtest();
  struct Case {
    const char* szWhat;
    std::function<void(CScanToggle&)> unbind;
  };
  // Each case breaks one part of the lookup; the switch state still flips, but no cell is written.
  const Case aCases[] = {
      {"unknown cell kind", [](CScanToggle& t) { t.m_nCellKind = 3; }},
      {"pin not on the device", [](CScanToggle& t) { t.m_strPinNumber = "99"; }},
      {"device gone", [](CScanToggle& t) { t.m_strDevice = "DUT9"; }},
      // Pin 9 is the clock, which has no cells.
      {"pin without that cell", [](CScanToggle& t) { t.m_strPinNumber = "9"; }},
  };
  // Confirms pin 9 really lacks an output cell, so the last case cannot pass by accident.
  const CScanPin* pClock = CZelvorDoc::FindPin(*m_pDev, "9");
  ASSERT_NE(pClock, nullptr);
  ASSERT_EQ(pClock->m_nOutputCell, -1);
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    m_pDoc->m_listToggles.clear();
    CScanToggle& toggle = AddToggle(1, kCellOutput, 0, 0, 100, 100);
    c.unbind(toggle);
    Click(ActuatorOf(toggle));
    EXPECT_EQ(toggle.m_nState, 1);
    ExpectOnlyWritten({});
  }
}

TEST_F(ZelvorViewSwitches, MomentarySwitchIsOnOnlyWhileTheButtonIsHeld) {
  // Scanning off: the release on the lever warns, the press and a release
  // elsewhere do not.
  struct Case {
    const char* szWhat;
    bool bReleaseOnLever;
    std::function<void()> release;
  };
  // Momentary switch on pin 3, whose output cell is 10.
  CScanToggle& momentary = AddToggle(3, kCellOutput, 1, 0, 100, 100);
  const CPoint pt = ActuatorOf(momentary);
  // Four ways the button can come up; each must turn the switch off, drive cell 10 low and forget
  // the pressed switch.
  const Case aCases[] = {
      {"released on its lever", true, [&] { Release(pt); }},
      {"dragged off and released elsewhere", false, [this] { Release(kEmpty); }},
      {"released during a rubber band", false, [this] { m_pView->ReleaseSwitchButtons(); }},
      {"button up lost, next press elsewhere", false, [this] { Press(kEmpty); }},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    Press(pt);
    EXPECT_EQ(momentary.m_nState, 1);
    EXPECT_EQ(Cell(10), 1);
    // The view remembers the held momentary switch, so any later release path can turn it off.
    EXPECT_EQ(m_pView->m_pPressedMomentary, &momentary);
    // Queued only for the release on the lever, the only path that warns here.
    if (c.bReleaseOnLever) m_ui.ExpectDialog(ScanWarning::IDD, Ok);
    c.release();
    m_ui.VerifyAllShown();
    EXPECT_EQ(momentary.m_nState, 0);
    EXPECT_EQ(Cell(10), 0);
    EXPECT_EQ(m_pView->m_pPressedMomentary, nullptr);
  }
  ExpectOnlyWritten({10});
}

TEST_F(ZelvorViewSwitches, PressLeavesToggleSwitchesAndMomentarySwitchesDeletedSinceAlone) {
  ScanInExtest();
  CScanToggle& toggle = AddToggle(0, kCellOutput, 0, 0, 100, 100);
  // A plain toggle does nothing on press; it flips only on release.
  Press(ActuatorOf(toggle));
  EXPECT_EQ(toggle.m_nState, 0);
  EXPECT_EQ(m_pView->m_pPressedMomentary, nullptr);

  CScanToggle& momentary = AddToggle(1, kCellOutput, 1, 0, 200, 100);
  Press(ActuatorOf(momentary));
  ASSERT_EQ(m_pView->m_pPressedMomentary, &momentary);
  // Destroys the pressed momentary switch after the assert showed the view holding its address;
  // the release must then clear that address without writing a cell.
  m_pDoc->m_listToggles.pop_back();
  ResetCells();
  Release(kEmpty);
  EXPECT_EQ(m_pView->m_pPressedMomentary, nullptr);
  ExpectOnlyWritten({});
}

TEST_F(ZelvorViewSwitches, MultiSwitchDrivesEachRowsActiveLevelWhileOnAndTheOtherWhileOff) {
  ScanInExtest();
  // Row 0 on cell 1 is active high and row 1 on cell 4 is active low, so on gives 1/0 and off
  // gives 0/1.
  CScanMulti& multi = AddMulti({Row(0, 1), Row(1, 0)}, 100, 100);
  const CPoint pt = ActuatorOf(multi);
  struct Step {
    int nState;
    int nRow0, nRow1;  // output cells 1 and 4
  };
  // Three clicks in a row: on, off and on again, each checked against both rows.
  for (const Step& s : {Step{1, 1, 0}, Step{0, 0, 1}, Step{1, 1, 0}}) {
    SCOPED_TRACE(s.nState);
    Click(pt);
    EXPECT_EQ(multi.m_nState, s.nState);
    EXPECT_EQ(Cell(1), s.nRow0);
    EXPECT_EQ(Cell(4), s.nRow1);
  }
  ExpectOnlyWritten({1, 4});
}

TEST_F(ZelvorViewSwitches, ClickBesideMultiSwitchesLeavesTheLeversSharingTheirCells) {
  ScanInExtest();
  // The DIP position and the multi row share pin 0's output cell 1.
  CScanMulti& multi = AddMulti({Row(0, 1)}, 100, 100);
  CScanDIPswitch& dip = AddDip(200, 100);
  BindPosition(dip.m_aPositions[0], 0, kCellOutput, 0);
  Click(PositionOf(dip, 0));
  ASSERT_EQ(dip.m_aPositions[0].m_nState, 1);
  ASSERT_EQ(Cell(1), 1);
  // The multi switch is off, but was not clicked: the lever keeps what the cell holds.
  Click(kEmpty);
  EXPECT_EQ(multi.m_nState, 0);
  EXPECT_EQ(dip.m_aPositions[0].m_nState, 1);
  EXPECT_EQ(Cell(1), 1);
}

TEST_F(ZelvorViewSwitches, ThumbWheelCountsOnReleaseAndDrivesTheBitsItsTypeUses) {
  ScanInExtest();
  struct Case {
    const char* szWhat;
    int nType, nValue, bInvert;
    bool bUp;
    int nValueAfter;
    std::vector<int> anBits;  // the output cells of pins 0.. in order; the rest untouched
  };
  const Case aCases[] = {
      {"seven-segment up from 9", CScanThumbWheel::kTypeSevenSeg, 9, 0, true, 10, {1, 1, 1, 0, 1, 1, 1}},
      {"decimal up from 9", CScanThumbWheel::kTypeDecimal, 9, 0, true, 0, {0, 0, 0, 0}},
      {"hexadecimal down from 0", CScanThumbWheel::kTypeHex, 0, 0, false, 15, {1, 1, 1, 1}},
      {"hexadecimal inverted up from 0", CScanThumbWheel::kTypeHex, 0, 1, true, 1, {1, 1, 1, 0}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    m_pDoc->m_listThumbWheels.clear();
    ResetCells();
    CScanThumbWheel& wheel = AddWheel(c.nType, c.nValue, c.bInvert, 100, 100);
    const CPoint pt = c.bUp ? UpOf(wheel) : DownOf(wheel);
    Press(pt);
    // Pressing only marks the button (1 up, 2 down); the value and cells wait for the release.
    EXPECT_EQ(wheel.m_nButton, c.bUp ? 1 : 2);
    EXPECT_EQ(wheel.m_nValue, c.nValue);
    ExpectOnlyWritten({});
    Release(pt);
    EXPECT_EQ(wheel.m_nButton, 0);
    EXPECT_EQ(wheel.m_nValue, c.nValueAfter);
    std::vector<int> anWritten, anCells;
    for (int n = 0; n < static_cast<int>(c.anBits.size()); ++n) {
      // Bit n sits on output cell 3n+1, so a four-bit wheel writes cells 1, 4, 7 and 10.
      anWritten.push_back(3 * n + 1);
      anCells.push_back(Cell(3 * n + 1));
    }
    EXPECT_EQ(anCells, c.anBits);
    ExpectOnlyWritten(anWritten);
  }
}

TEST_F(ZelvorViewSwitches, ThumbWheelButtonReleasedElsewhereStopsShowingPressedWithoutCounting) {
  ScanInExtest();
  CScanThumbWheel& wheel = AddWheel(CScanThumbWheel::kTypeHex, 4, 0, 100, 100);
  Press(DownOf(wheel));
  ASSERT_EQ(wheel.m_nButton, 2);
  // A release off the buttons clears the pressed look without counting or writing.
  Release(kEmpty);
  EXPECT_EQ(wheel.m_nButton, 0);
  EXPECT_EQ(wheel.m_nValue, 4);
  ExpectOnlyWritten({});
  // A release on a button counts even when the press began elsewhere.
  Press(kEmpty);
  Release(UpOf(wheel));
  EXPECT_EQ(wheel.m_nValue, 5);
}

TEST_F(ZelvorViewSwitches, WarningsFollowScanningAndTheDevicesMode) {
  struct Case {
    const char* szWhat;
    int bScanning, bRecorderOpen, nMode;
    std::vector<int> anDialogs;
  };
  // Scanning off warns about scanning unless the script recorder is open; scanning on warns about
  // the mode only in SAMPLE/PRELOAD or BYPASS.
  const Case aCases[] = {
      {"scanning off", 0, 0, CScanObj::kModeExtest, {ScanWarning::IDD}},
      {"scanning off, device in SAMPLE/PRELOAD", 0, 0, CScanObj::kModeSamplePreload, {ScanWarning::IDD}},
      {"scanning off, recorder open", 0, 1, CScanObj::kModeSamplePreload, {}},
      {"scanning, SAMPLE/PRELOAD", 1, 0, CScanObj::kModeSamplePreload, {ModeWarning::IDD}},
      {"scanning, BYPASS", 1, 0, CScanObj::kModeBypass, {ModeWarning::IDD}},
      {"scanning, EXTEST", 1, 0, CScanObj::kModeExtest, {}},
      {"scanning, INTEST", 1, 0, CScanObj::kModeIntest, {}},
  };
  CScanToggle& toggle = AddToggle(0, kCellOutput, 0, 0, 100, 100);
  CScanDIPswitch& dip = AddDip(200, 100);
  BindPosition(dip.m_aPositions[2], 1, kCellOutput, 0);
  CScanMulti& multi = AddMulti({Row(2, 1)}, 300, 100);
  const CPoint aPoints[] = {ActuatorOf(toggle), PositionOf(dip, 2), ActuatorOf(multi)};
  // Output cells of pins 0, 1 and 2, the pins the three switches are bound to.
  const int anCells[] = {1, 4, 7};
  for (const Case& c : aCases) {
    m_pDoc->m_bScanning = m_pView->m_bScanActive = c.bScanning;
    m_pDoc->m_bScriptRecorderOpen = c.bRecorderOpen;
    m_pDev->m_nMode = c.nMode;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string(c.szWhat) + ", switch " + std::to_string(i));
      ResetCells();
      // Queued before the click; VerifyAllShown then checks each queued dialog actually showed.
      for (int nId : c.anDialogs) m_ui.ExpectDialog(nId, Ok);
      Click(aPoints[i]);
      m_ui.VerifyAllShown();
      // Whatever the warnings say, the cell follows the click.
      EXPECT_NE(Cell(anCells[i]), kUntouched);
    }
  }
}

TEST_F(ZelvorViewSwitches, OneModeWarningPerClickOverManyBitsAndRows) {
  m_pDoc->m_bScanning = m_pView->m_bScanActive = 1;
  // A second, four-pin device; both are taken to start in SAMPLE/PRELOAD, as the comment below
  // says.
  CScanObj& second = AddDevice(4, 400, 500);
  // Bits 0 and 1 on the first device, bits 2 and 3 on the second; both in SAMPLE/PRELOAD.
  CScanThumbWheel& wheel = AddWheel(CScanThumbWheel::kTypeHex, 0, 0, 100, 100);
  for (std::size_t n : {2u, 3u}) wheel.m_aBits[n].m_strDeviceName = second.m_strDutName;
  // Two clicks up from 0 reach 2, each raising one warning although the bits span two devices.
  for (int nClick = 0; nClick < 2; ++nClick) {
    SCOPED_TRACE(nClick);
    m_ui.ExpectDialog(ModeWarning::IDD, Ok);
    Click(UpOf(wheel));
    m_ui.VerifyAllShown();
  }
  // 2: bits 0 and 1 low on the first device, bit 2 high on the second.
  EXPECT_EQ(wheel.m_nValue, 2);
  EXPECT_EQ(Cell(1), 0);
  EXPECT_EQ(Cell(4), 0);
  // Output cell 7 of the second device is its pin 2, which carries bit 2.
  EXPECT_EQ(second.m_pnDriveCells[7], 1);
  // With the first device in EXTEST the second one warns, once.
  m_pDev->m_nMode = CScanObj::kModeExtest;
  m_ui.ExpectDialog(ModeWarning::IDD, Ok);
  Click(UpOf(wheel));
  m_ui.VerifyAllShown();

  // A multi switch over both devices warns once too, and still drives every row.
  m_pDev->m_nMode = CScanObj::kModeSamplePreload;
  // Row on the second device's pin 1, whose output cell is 4.
  CMultiSwitchRow onSecond = Row(1, 1);
  onSecond.m_strDeviceName = second.m_strDutName;
  CScanMulti& multi = AddMulti({Row(0, 1), onSecond}, 100, 300);
  m_ui.ExpectDialog(ModeWarning::IDD, Ok);
  Click(ActuatorOf(multi));
  m_ui.VerifyAllShown();
  EXPECT_EQ(Cell(1), 1);
  EXPECT_EQ(second.m_pnDriveCells[4], 1);
}

TEST_F(ZelvorViewSwitches, DoNotShowAgainTakesEffectOnlyWithOk) {
  struct Case {
    const char* szWhat;
    int nDialog;
    int nCheckBox;
    bool bCheck;
    bool bOk;
    int bSettingAfter;
  };
  // Only the box checked and then OK turns the setting off; closing, or OK alone, leaves it at 1.
  const Case aCases[] = {
      {"scan warning, checked, OK", ScanWarning::IDD, ScanWarning::IDC_DO_NOT_SHOW, true, true, 0},
      {"scan warning, checked, closed", ScanWarning::IDD, ScanWarning::IDC_DO_NOT_SHOW, true, false, 1},
      {"scan warning, OK", ScanWarning::IDD, ScanWarning::IDC_DO_NOT_SHOW, false, true, 1},
      {"mode warning, checked, OK", ModeWarning::IDD, ModeWarning::IDC_DO_NOT_SHOW, true, true, 0},
      {"mode warning, checked, closed", ModeWarning::IDD, ModeWarning::IDC_DO_NOT_SHOW, true, false, 1},
  };
  CScanToggle& toggle = AddToggle(0, kCellOutput, 0, 0, 100, 100);
  const CPoint pt = ActuatorOf(toggle);
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    const bool bScan = c.nDialog == ScanWarning::IDD;
    m_pDoc->m_bScanning = m_pView->m_bScanActive = bScan ? 0 : 1;
    // Both settings are reset each case, so a 0 left by an earlier case cannot hide the warning.
    m_pDoc->m_bShowSwitchScanWarning = m_pDoc->m_bShowSwitchExtestWarning = 1;
    // Captures c by reference, which is safe because the handler runs inside this iteration's
    // Click.
    m_ui.ExpectDialog(c.nDialog, [&](CDialog& d) {
      if (c.bCheck) d.UserClick(c.nCheckBox);
      if (c.bOk) d.UserClick(IDOK);
      else d.OnCancel();
    });
    Click(pt);
    m_ui.VerifyAllShown();
    EXPECT_EQ(bScan ? m_pDoc->m_bShowSwitchScanWarning : m_pDoc->m_bShowSwitchExtestWarning, c.bSettingAfter);
    // Turned off, it stays quiet.
    if (!c.bSettingAfter) Click(pt);
  }
}

TEST_F(ZelvorViewSwitches, DipLeverFlipsAndOnlyABoundOneWritesItsCell) {
  ScanInExtest();
  CScanDIPswitch& dip = AddDip(100, 100);
  // Position 1 drives pin 4's input cell 12; position 6 drives pin 5's control cell 17, inverted.
  BindPosition(dip.m_aPositions[1], 4, kCellInput, 0);
  BindPosition(dip.m_aPositions[6], 5, kCellTristate, 1);
  struct Case {
    int n;
    int nCell;  // -1: unbound
  };
  // Positions 0 and 7 are unbound: they flip, but cells 12 and 17 keep their presets.
  for (const Case& c : {Case{0, -1}, Case{7, -1}, Case{1, 12}, Case{6, 17}}) {
    SCOPED_TRACE(c.n);
    ResetCells();
    // The bound levers' cells hold their off positions, as the levers read them back.
    m_pDev->m_pnDriveCells[12] = 0;
    m_pDev->m_pnDriveCells[17] = 1;
    const CPoint pt = PositionOf(dip, c.n);
    // The first click turns the position on, the second turns it off again.
    for (int nState : {1, 0}) {
      Click(pt);
      for (int n = 0; n < CScanDIPswitch::kPositions; ++n)
        EXPECT_EQ(dip.m_aPositions[static_cast<std::size_t>(n)].m_nState, n == c.n ? nState : 0) << n;
      EXPECT_EQ(Cell(12), c.nCell == 12 ? nState : 0);
      // Cell 17 is inverted, so it holds 1 minus the state, or 1 when another position is clicked.
      EXPECT_EQ(Cell(17), c.nCell == 17 ? 1 - nState : 1);
    }
    // Cells 12 and 17 are listed because they were preset to 0 and 1, not kUntouched.
    ExpectOnlyWritten({12, 17});
  }
}

TEST_F(ZelvorViewSwitches, NothingHappensWithSwitchesHidden) {
  // Scanning off: a warning would show if anything were clicked.
  m_pDoc->m_bShowSwitches = 0;
  CScanToggle& toggle = AddToggle(0, kCellOutput, 0, 0, 100, 100);
  CScanToggle& momentary = AddToggle(1, kCellOutput, 1, 0, 200, 100);
  CScanMulti& multi = AddMulti({Row(2, 1)}, 300, 100);
  CScanThumbWheel& wheel = AddWheel(CScanThumbWheel::kTypeHex, 3, 0, 100, 200);
  CScanDIPswitch& dip = AddDip(200, 200);
  BindPosition(dip.m_aPositions[0], 3, kCellOutput, 0);
  for (const CPoint& pt :
       {ActuatorOf(toggle), ActuatorOf(momentary), ActuatorOf(multi), UpOf(wheel), PositionOf(dip, 0)}) {
    // With switches hidden, a press neither marks a wheel button nor remembers a momentary switch.
    Press(pt);
    EXPECT_EQ(wheel.m_nButton, 0);
    EXPECT_EQ(m_pView->m_pPressedMomentary, nullptr);
    Release(pt);
  }
  EXPECT_EQ(toggle.m_nState, 0);
  EXPECT_EQ(momentary.m_nState, 0);
  EXPECT_EQ(multi.m_nState, 0);
  EXPECT_EQ(wheel.m_nValue, 3);
  EXPECT_EQ(dip.m_aPositions[0].m_nState, 0);
  ExpectOnlyWritten({});
}

}  // namespace zelvor_view_switches_test
}  // namespace tavrin
