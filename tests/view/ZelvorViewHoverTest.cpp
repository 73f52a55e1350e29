/*
 * Checks the text CZelvorView::HoverText returns for a canvas point and the m_hoverKind that the
 * same call leaves on the view. Each test builds objects straight into the document's lists with
 * Place and Bind, then walks a table of cases. ClearObjects empties the object lists between
 * cases, so only the case's own objects lie under the point, while devices added by the fixture
 * stay. The tables cover single-cell objects, the parts and bodies of multi-cell objects, thumb
 * wheels by type, device pins and modes, the port, and which kind answers when objects overlap or
 * are hidden.
 */
#include "view/ZelvorView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/CanvasSupport.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace zelvor_view_hover_test {

using test::ViewFixture;
using Kind = CZelvorView::HoverKind;

// Integer midpoint of a rectangle, used to aim inside a segment, bar or lever; for {10, 20, 30,
// 40} it gives (20, 30).
CPoint Centre(const CRect& rc) { return CPoint{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// Objects are placed here unless a case says otherwise; the zoom is the view's
// default of 2, so the square pictures are 24 pixels wide.
constexpr int kX = 400;
constexpr int kY = 300;

// Appends a default-built object to an owned list at (x, y) and returns a reference to it. The
// reference lives only until the list is cleared, so each table case uses it inside its own setup.
template <class T>
T& Place(OwnedList<T>& list, int x = kX, int y = kY) {
  list.push_back(std::make_unique<T>());
  list.back()->m_nX = x;
  list.back()->m_nY = y;
  return *list.back();
}

// Fills the fields the hover texts read. The texts show strDisplay as the device, never the fixed
// m_strDevice of DUT1, so a binding reads as U1 in the expected strings.
template <class T>
void Bind(T& obj, const std::string& strDisplay, const std::string& strNumber, const std::string& strName,
          int nCellKind) {
  obj.m_strDevice = "DUT1";
  obj.m_strDisplayName = strDisplay;
  obj.m_strPinNumber = strNumber;
  obj.m_strPinName = strName;
  obj.m_nCellKind = nCellKind;
}

class ZelvorViewHover : public ViewFixture {
 protected:
  // The device list is not cleared, so a device added by a test stays under every case.
  // m_bPowerLed is zeroed along with the pointer because the power LED case sets both.
  void ClearObjects() {
    m_pDoc->m_listTextBoxes.clear();
    m_pDoc->m_listLeds.clear();
    m_pDoc->m_listSevenSegs.clear();
    m_pDoc->m_listHexSevenSegs.clear();
    m_pDoc->m_listBarGraphs.clear();
    m_pDoc->m_listToggles.clear();
    m_pDoc->m_listMultis.clear();
    m_pDoc->m_listThumbWheels.clear();
    m_pDoc->m_listDipSwitches.clear();
    m_pDoc->m_pPowerLed.reset();
    m_pDoc->m_bPowerLed = 0;
  }
  // HoverText runs in the first check and sets m_hoverKind, so the kind must be read after it; the
  // kind is compared as an int, which gtest can print.
  void ExpectHover(CPoint pt, const std::string& strText, Kind kind) {
    EXPECT_EQ(m_pView->HoverText(pt.x, pt.y), strText);
    EXPECT_EQ(static_cast<int>(m_pView->m_hoverKind), static_cast<int>(kind));
  }
};

TEST_F(ZelvorViewHover, SingleCellObjectsShowTheirBindingAndKind) {
  // (405, 305) lies inside the 24-pixel square of any object placed at kX, kY, and inside the 40
  // by 12 text box extent set below.
  const CPoint pt{kX + 5, kY + 5};
  auto led = [this](int bUndefined, int nCellKind) {
    CScanLED& l = Place(m_pDoc->m_listLeds);
    Bind(l, "U1", "7", "IO(3)", nCellKind);
    l.m_strNetName = "CLK";
    l.m_bUndefined = bUndefined;
  };
  auto toggle = [this](int bUndefined, int bMomentary, int nCellKind) {
    CScanToggle& t = Place(m_pDoc->m_listToggles);
    Bind(t, "U1", "7", "IO(3)", nCellKind);
    t.m_strNetName = "CLK";
    t.m_bUndefined = bUndefined;
    t.m_bMomentary = bMomentary;
  };
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string text;
    Kind kind;
  };
  // Texts are matched exactly. LED texts put four spaces after each semicolon and toggle texts
  // two, while the momentary text has four after the first two semicolons and two after the rest.
  // A cell kind of 3, neither input nor tristate, still reads as a TRISTATE cell, and an undefined
  // object shows only its type name.
  const std::vector<Case> cases = {
      {"led tristate", [&] { led(0, kCellTristate); },
       "LED for Device: U1;    Pin: 7;    PinName: IO(3);    NetName: CLK;    Viewing TRISTATE cell", Kind::Led},
      {"led input", [&] { led(0, kCellInput); },
       "LED for Device: U1;    Pin: 7;    PinName: IO(3);    NetName: CLK;    Viewing INPUT cell", Kind::Led},
      {"led other kind", [&] { led(0, 3); },
       "LED for Device: U1;    Pin: 7;    PinName: IO(3);    NetName: CLK;    Viewing TRISTATE cell", Kind::Led},
      {"led undefined", [&] { led(1, kCellOutput); }, "Undefined LED", Kind::Led},
      {"momentary", [&] { toggle(0, 1, kCellOutput); },
       "Momentary Switch for Device: U1;    Pin: 7;    PinName: IO(3);  NetName: CLK;  Controlling OUTPUT cell",
       Kind::Toggle},
      {"toggle", [&] { toggle(0, 0, kCellInput); },
       "Toggle Switch for Device: U1;  Pin: 7;  PinName: IO(3);  NetName: CLK;  Controlling INPUT cell", Kind::Toggle},
      {"undefined momentary", [&] { toggle(1, 1, kCellOutput); }, "Undefined Momentary Switch", Kind::Toggle},
      {"undefined toggle", [&] { toggle(1, 0, kCellOutput); }, "Undefined Toggle Switch", Kind::Toggle},
      {"multi", [&] { Place(m_pDoc->m_listMultis).m_strHoverText = "Bus reset lines"; }, "Bus reset lines",
       Kind::Multi},
      {"multi without hover text", [&] { Place(m_pDoc->m_listMultis); }, "", Kind::Multi},
      {"text box",
       [&] { Place(m_pDoc->m_listTextBoxes).m_rectExtent = CRect{kX, kY, kX + 40, kY + 12}; }, "Text Box",
       Kind::TextBox},
      {"power led",
       [&] {
         // The power LED is a single owned pointer, not a list entry, so the case sets it and the
         // m_bPowerLed flag directly.
         m_pDoc->m_pPowerLed = std::make_unique<CScanPowerLED>();
         m_pDoc->m_pPowerLed->m_nX = kX;
         m_pDoc->m_pPowerLed->m_nY = kY;
         m_pDoc->m_bPowerLed = 1;
       },
       "Power LED", Kind::PowerLed},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE names the failing case. ClearObjects runs before each setup so that objects
    // from earlier cases cannot answer at the same point.
    SCOPED_TRACE(c.name);
    ClearObjects();
    c.setup();
    ExpectHover(pt, c.text, c.kind);
  }
}

TEST_F(ZelvorViewHover, MultiCellObjectsShowThePartOrTheWholeBinding) {
  // Part rectangles depend on the zoom, so the view's own zoom is used to aim at the places
  // HoverText tests.
  const int nZoom = m_pView->m_nZoom;

  // The four objects sit at x 100, 200, 300 and 400 and stay on the canvas for every case; no
  // ClearObjects runs in this test.
  CScan7SegLED& seg = Place(m_pDoc->m_listSevenSegs, 100, 300);
  Bind(seg.m_aSegments[0], "U1", "3", "IO(2)", kCellOutput);
  // A part under the cursor shows its own m_strBindingText. Segment 6 is bound but its text stays
  // empty, so it reads as Undefined segment. The body text lists every segment as
  // display:pin:kind, with empty fields for unbound ones.
  seg.m_aSegments[0].m_strBindingText = "Segment A of U1 pin 3";
  Bind(seg.m_aSegments[6], "U2", "9", "IO(8)", kCellTristate);

  CScanBarGraphLED& bar = Place(m_pDoc->m_listBarGraphs, 200, 300);
  Bind(bar.m_aBars[1], "U1", "4", "IO(3)", kCellInput);
  bar.m_aBars[1].m_strBindingText = "Bar 2 of U1 pin 4";

  CScanDIPswitch& dip = Place(m_pDoc->m_listDipSwitches, 300, 300);
  Bind(dip.m_aPositions[0], "U1", "5", "IO(4)", kCellOutput);
  // An empty text on a bound lever gives Undefined switch, while an unbound lever gives Undefined
  // Switch with a capital S; both spellings are matched exactly.
  dip.m_aPositions[0].m_strBindingText = "";
  Bind(dip.m_aPositions[7], "U3", "12", "IO(11)", kCellInput);
  dip.m_aPositions[7].m_strBindingText = "Lever 8 of U3 pin 12";

  CScanHex7SegLED& hex = Place(m_pDoc->m_listHexSevenSegs, 400, 300);
  // Bits are bound out of order and bit 2 is left unbound. The hex text lists pin3 down to pin0
  // with four fields each, pin name included, and a point on segment 0 still gives the
  // whole-object text.
  Bind(hex.m_aBits[3], "U1", "10", "D3", kCellInput);
  Bind(hex.m_aBits[1], "U1", "12", "D1", kCellOutput);
  Bind(hex.m_aBits[0], "U2", "13", "D0", kCellTristate);

  // The body points must miss every part for the whole-object texts.
  const CPoint ptSegBody{seg.m_nX + 1, seg.m_nY + 1};
  const CPoint ptBarBody{bar.m_nX + 1, bar.m_nY + 1};
  const CPoint ptDipBody{dip.m_nX + 1, dip.m_nY + 1};
  for (int n = 0; n < 8; ++n) {
    // ASSERT stops the test if a body point lands on any of the eight parts, since the body cases
    // below would then read a part's text.
    ASSERT_FALSE(seg.HitTestSegment(ptSegBody.x, ptSegBody.y, nZoom, n));
    ASSERT_FALSE(bar.HitTestBar(ptBarBody.x, ptBarBody.y, nZoom, n));
    ASSERT_FALSE(dip.HitTestPosition(ptDipBody.x, ptDipBody.y, nZoom, n));
  }

  struct Case {
    const char* name;
    CPoint pt;
    std::string text;
    Kind kind;
  };
  const std::vector<Case> cases = {
      {"bound segment", Centre(seg.GetSegmentRect(0, nZoom)), "Segment A of U1 pin 3", Kind::SevenSeg},
      {"segment with empty text", Centre(seg.GetSegmentRect(6, nZoom)), "Undefined segment", Kind::SevenSeg},
      {"7-segment body", ptSegBody, "7Seg LED: A(U1:3:OUT) ,B(::) ,C(::) ,D(::) ,E(::) ,F(::) ,G(U2:9:TRI)",
       Kind::SevenSeg},
      {"bound bar", Centre(bar.GetBarRect(1, nZoom)), "Bar 2 of U1 pin 4", Kind::BarGraph},
      {"unbound bar", Centre(bar.GetBarRect(7, nZoom)), "Undefined segment", Kind::BarGraph},
      {"bar graph body", ptBarBody,
       "Bar Graph LED: 1(::) ,2(U1:4:IN) ,3(::) ,4(::) ,5(::) ,6(::) ,7(::) ,8(::)", Kind::BarGraph},
      {"position with empty text", Centre(dip.GetPositionRect(0, nZoom)), "Undefined switch", Kind::DipSwitch},
      {"unbound position", Centre(dip.GetPositionRect(3, nZoom)), "Undefined Switch", Kind::DipSwitch},
      {"bound position", Centre(dip.GetPositionRect(7, nZoom)), "Lever 8 of U3 pin 12", Kind::DipSwitch},
      {"dip body", ptDipBody, "DIP SW: 1(U1:5:OUT) ,2(::) ,3(::) ,4(::) ,5(::) ,6(::) ,7(::) ,8(U3:12:IN)",
       Kind::DipSwitch},
      {"hex with bit 2 unbound", Centre(hex.GetSegmentRect(0, nZoom)),
       "Hex LED for pin3 (U1:10:D3:IN), pin2 (:::), pin1 (U1:12:D1:OUT), pin0 (U2:13:D0:TRI)", Kind::HexLed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectHover(c.pt, c.text, c.kind);
  }
}

TEST_F(ZelvorViewHover, ThumbWheelListsTheBindingsOfItsType) {
  CScanThumbWheel& wheel = Place(m_pDoc->m_listThumbWheels);
  auto bind = [&wheel](int n, const std::string& strNumber, int nCellKind) {
    // Fills the DUT name, device name, pin number and cell kind of one bit; the wheel's texts show
    // m_strDutName.
    CThumbWheelBit& bit = wheel.m_aBits[static_cast<std::size_t>(n)];
    bit.m_strDeviceName = "DUT1";
    bit.m_strDutName = "U1";
    bit.m_strPinNumber = strNumber;
    bit.m_nCellKind = nCellKind;
  };
  bind(0, "1", kCellInput);
  bind(3, "4", kCellOutput);
  bind(6, "7", kCellTristate);
  // A bit without a pin number shows no kind, whatever kind it holds.
  wheel.m_aBits[2].m_strDutName = "U9";
  wheel.m_aBits[2].m_nCellKind = kCellInput;

  struct Case {
    int nType;
    std::string text;
  };
  const std::vector<Case> cases = {
      {CScanThumbWheel::kTypeHex, "Hex TW: Bit3(U1:1:IN) ,Bit2(::) ,Bit1(U9::) ,Bit0(U1:4:OUT)"},
      {CScanThumbWheel::kTypeDecimal, "Dec TW: Bit3(U1:1:IN) ,Bit2(::) ,Bit1(U9::) ,Bit0(U1:4:OUT)"},
      {CScanThumbWheel::kTypeSevenSeg, "7Seg TW: A(U1:1:IN) ,B(::) ,C(U9::) ,D(U1:4:OUT) ,E(::) ,F(::) ,G(U1:7:TRI)"},
      {5, "7Seg TW: A(U1:1:IN) ,B(::) ,C(U9::) ,D(U1:4:OUT) ,E(::) ,F(::) ,G(U1:7:TRI)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    // Only the type changes between cases. Type 5, not a named type, falls back to the
    // seven-segment text.
    wheel.m_nType = c.nType;
    ExpectHover(CPoint{kX + 2, kY + 2}, c.text, Kind::ThumbWheel);
  }
}

TEST_F(ZelvorViewHover, DeviceShowsItsModeOrThePinUnderTheCursor) {
  CScanObj& dev = AddDevice(4, 120, 60);
  ASSERT_GE(dev.m_nPins, 2);
  // Pin 1 is rewritten with known fields so that the expected prefix strPin holds for every view
  // kind.
  CScanPin& pin = dev.m_ppPins[1];
  pin.m_strNumber = "A3";
  pin.m_strName = "IO(1)";
  pin.m_strNetName = "DATA1";
  // With a disable value of 0, a bidirectional pin whose captured control cell reads 0 shows its
  // input side, and one reading 1 shows its output side.
  pin.m_nDisval = 0;
  const int nControl = 5;
  // Cell 5 must lie inside the captured cells for the cases that write to it.
  ASSERT_GT(dev.m_pnCapturedCells.size(), static_cast<std::size_t>(nControl));
  const CRect& rcPin = pin.m_rcPin;
  // Pin rectangles are relative to m_ptPinOrigin, so the origin is added to reach the pin's centre
  // on the canvas.
  const CPoint ptPin{dev.m_ptPinOrigin.x + (rcPin.left + rcPin.right) / 2,
                     dev.m_ptPinOrigin.y + (rcPin.top + rcPin.bottom) / 2};
  // One pixel inside the device's corner, where no pin lies, so the device's own mode text
  // answers.
  const CPoint ptBody{dev.m_nX + 1, dev.m_nY + 1};
  const std::string strPin = "Pin: A3;    PinName: IO(1);    NetName: DATA1;    Viewing ";

  struct PinCase {
    int nViewKind;
    int nControlCell;
    int nCaptured;
    std::string suffix;
  };
  const std::vector<PinCase> pins = {
      {CScanPin::kViewStatic, nControl, 0, "STATIC Cell"},
      {CScanPin::kViewInput, nControl, 0, "INPUT Cell"},
      {CScanPin::kViewOutput, nControl, 0, "OUTPUT Cell"},
      {CScanPin::kViewBidir, nControl, 0, "BIDIR:Input Cell"},
      {CScanPin::kViewBidir, nControl, 1, "BIDIR:Output Cell"},
      // A control cell the capture does not hold cannot disable the output.
      {CScanPin::kViewBidir, 100000, 0, "BIDIR:Output Cell"},
      {CScanPin::kViewBidir, -1, 0, "BIDIR:Output Cell"},
      {CScanPin::kViewTristate, nControl, 0, "TRI-STATE Cell"},
      {7, nControl, 0, ""},
  };
  for (const PinCase& c : pins) {
    SCOPED_TRACE(c.suffix + " view kind " + std::to_string(c.nViewKind) + " cell " + std::to_string(c.nControlCell));
    pin.m_nViewKind = c.nViewKind;
    pin.m_nControlCell = c.nControlCell;
    dev.m_pnCapturedCells[nControl] = c.nCaptured;
    // Pins and devices leave the kind at None. View kind 7, not a named kind, leaves nothing after
    // Viewing.
    ExpectHover(ptPin, strPin + c.suffix, Kind::None);
    std::string strText = "stale";
    // GetPinStatusText overwrites the stale string with the same text the hover shows for pin 1.
    dev.GetPinStatusText(1, strText);
    EXPECT_EQ(strText, strPin + c.suffix);
  }
  std::string strText = "stale";
  // Index m_nPins is one past the last pin, and the string is emptied rather than left stale.
  dev.GetPinStatusText(dev.m_nPins, strText);
  EXPECT_EQ(strText, "");

  // Modes outside the five named ones, such as 5 and -1, drop the Mode part and show only the
  // device.
  const std::vector<std::pair<int, std::string>> modes = {
      {CScanObj::kModeBypass, "Device: U1;    Mode: BYPASS"},
      {CScanObj::kModeSamplePreload, "Device: U1;    Mode: SAMPLE_PRELOAD"},
      {CScanObj::kModeExtest, "Device: U1;    Mode: EXTEST"},
      {CScanObj::kModeIntest, "Device: U1;    Mode: INTEST"},
      {CScanObj::kModeIdcode, "Device: U1;    Mode: IDCODE"},
      {5, "Device: U1"},
      {-1, "Device: U1"},
  };
  for (const auto& [nMode, strExpected] : modes) {
    SCOPED_TRACE(nMode);
    dev.m_nMode = nMode;
    ExpectHover(ptBody, strExpected, Kind::None);
  }
}

TEST_F(ZelvorViewHover, PortShowsThePodNameAndItsCable) {
  // OpenBoard returns the port it defines. The hover text is the pod name followed by the cable's
  // name in brackets, chosen by m_nCableType.
  auto& port = OpenBoard();
  m_pDoc->m_strPodName = "usbMyrtak: 1234";
  const CPoint pt{port.m_nX + port.m_nWidth / 2, port.m_nY + port.m_nHeight / 2};

  m_pView->m_bPortPresent = 1;
  port.m_nCableType = kCableUsbPod;
  ExpectHover(pt, "usbMyrtak: 1234 (Brolvane USB)", Kind::Port);
  port.m_nCableType = kCableUsb2Pod;
  ExpectHover(pt, "usbMyrtak: 1234 (Brolvane USB 2.0)", Kind::Port);

  // The view's own copy says whether there is a port to find.
  m_pView->m_bPortPresent = 0;
  ExpectHover(pt, "", Kind::None);
  m_pView->m_bPortPresent = 1;
  // Hiding the scan chain hides the port too, even while the view's flag is set.
  m_pDoc->m_bShowScanChain = 0;
  ExpectHover(pt, "", Kind::None);
}

TEST_F(ZelvorViewHover, EarlierKindsWinAndHiddenOrUndefinedOnesLetLaterKindsAnswer) {
  CScanObj& dev = AddDevice(4, 120, 60);
  // EXTEST mode gives the device a text that tells it apart from the empty string of a miss.
  dev.m_nMode = CScanObj::kModeExtest;
  const std::string strDevice = "Device: U1;    Mode: EXTEST";
  const CPoint pt{dev.m_nX + 1, dev.m_nY + 1};
  auto led = [this](int bUndefined, const std::string& strDisplay) {
    // LEDs and toggles go at (120, 60), the position passed to AddDevice, so the point one pixel
    // inside the device's corner lies on them all.
    CScanLED& l = Place(m_pDoc->m_listLeds, 120, 60);
    Bind(l, strDisplay, "1", "IO(0)", kCellOutput);
    l.m_bUndefined = bUndefined;
  };
  auto toggle = [this](int bUndefined) {
    CScanToggle& t = Place(m_pDoc->m_listToggles, 120, 60);
    Bind(t, "U1", "2", "IO(1)", kCellOutput);
    t.m_bMomentary = 0;
    t.m_bUndefined = bUndefined;
  };
  const std::string strLedU7 = "LED for Device: U7;    Pin: 1;    PinName: IO(0);    NetName: ;    Viewing OUTPUT cell";
  const std::string strToggle = "Toggle Switch for Device: U1;  Pin: 2;  PinName: IO(1);  NetName: ;  Controlling OUTPUT cell";

  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string text;
    Kind kind;
  };
  // An undefined toggle leaves the text to the device yet still sets the kind to Toggle, while an
  // undefined LED lets a defined toggle under it answer. Among overlapping objects of one list,
  // the first in the list wins. A text box answers before an LED and an LED before a toggle, and a
  // hidden kind or a hidden scan chain is passed over.
  const std::vector<Case> cases = {
      {"device alone", [] {}, strDevice, Kind::None},
      {"undefined toggle on the device", [&] { toggle(1); }, strDevice, Kind::Toggle},
      {"defined toggle on the device", [&] { toggle(0); }, strToggle, Kind::Toggle},
      {"undefined led over a toggle", [&] { led(1, "U1"); toggle(0); }, strToggle, Kind::Toggle},
      {"first led of the list wins", [&] { led(0, "U7"); led(0, "U8"); }, strLedU7, Kind::Led},
      {"led hidden", [&] { led(0, "U7"); m_pDoc->m_bShowLeds = 0; }, strDevice, Kind::None},
      {"toggle hidden", [&] { toggle(0); m_pDoc->m_bShowSwitches = 0; }, strDevice, Kind::None},
      {"led over a toggle", [&] { led(0, "U7"); toggle(0); }, strLedU7, Kind::Led},
      {"text box over a led",
       [&] {
         led(0, "U7");
         Place(m_pDoc->m_listTextBoxes).m_rectExtent = CRect{110, 50, 140, 70};
       },
       "Text Box", Kind::TextBox},
      {"text boxes hidden",
       [&] {
         Place(m_pDoc->m_listTextBoxes).m_rectExtent = CRect{110, 50, 140, 70};
         m_pDoc->m_bShowTextBoxes = 0;
       },
       strDevice, Kind::None},
      {"scan chain hidden", [&] { m_pDoc->m_bShowScanChain = 0; }, "", Kind::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjects();
    // Setups switch show flags off, so all four are turned back on before each case.
    m_pDoc->m_bShowLeds = m_pDoc->m_bShowSwitches = m_pDoc->m_bShowTextBoxes = m_pDoc->m_bShowScanChain = 1;
    c.setup();
    ExpectHover(pt, c.text, c.kind);
  }

  // Moving onto empty canvas clears both the text and the kind found before.
  ClearObjects();
  // Hovering over the LED and then over empty canvas at (600, 450) checks that a miss resets the
  // kind rather than keeping the LED's.
  m_pDoc->m_bShowLeds = m_pDoc->m_bShowScanChain = 1;
  led(0, "U7");
  ExpectHover(pt, strLedU7, Kind::Led);
  ExpectHover(CPoint{600, 450}, "", Kind::None);
}

}  // namespace zelvor_view_hover_test
}  // namespace tavrin
