/*
 * Tests the document's zoom, grid and view-switch commands by sending command ids through a
 * CCommandRouter that targets only the document, then reading back what the document holds. SetUp
 * builds one document at zoom 2 with a grid of 1, a port, two devices read from BSDL files, one
 * object of each kind and a power LED, all placed on odd coordinates. Run executes a command and
 * State reads back its enabled and check state. Positions flattens every stored coordinate into a
 * named list, so two snapshots can be compared entry by entry and a failure names the field. Each
 * test starts from a fresh SetUp document.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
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
#include "support/NullPort.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_zoom_test {

using test::CScriptedUi;

// TEST_DATA_DIR must expand to a string literal, because it is joined to "/" by literal
// concatenation; the slash lets file names be appended directly.
const std::string kDataDir = TEST_DATA_DIR "/";

// A port that reads the shipped icon file of its zoom.
class CZoomPort : public test::CNullPort {
 public:
  // The file name follows m_nZoom, so the zoom must be set before ReadPortLocationFile runs; zoom
  // 4 reads PinFiles/LPTz4.port, whose drawing gives the 256 by 128 port checked after ID_ZOOM_4X.
  void GetPortLocationFile(std::string& strPath) override {
    strPath = kDataDir + "PinFiles/LPTz" + std::to_string(m_nZoom) + ".port";
  }
};

// A document at zoom 2 with a port, two devices from the shipped BSDL files with
// their chain lines, one object of every kind, a text box with a font and the
// power LED, all off the grid.
class ZelvorDocZoom : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(kDataDir);
    CZelvorDoc& doc = *m_doc;
    // A one-pixel grid leaves the odd coordinates below unsnapped until a test chooses a coarser
    // grid.
    doc.m_nGridSize = 1;
    auto port = std::make_unique<CZoomPort>();
    // Set before ReadPortLocationFile, since GetPortLocationFile builds the path from it.
    port->m_nZoom = doc.m_nZoom;
    port->ReadPortLocationFile();
    port->m_nX = 33;
    port->m_nY = 51;
    // At zoom 4 the test expects each of these points doubled, for example {500, 403} becomes
    // {1000, 806}.
    port->m_aChainLine = {{500, 403}, {70, 403}, {70, 99}};
    doc.m_pPort = std::move(port);
    doc.m_bPortDefined = 1;

    // The first device sits at x 201, and each later one sits 41 pixels right of the previous
    // device's right edge.
    int x = 201;
    for (const char* file : {"TVX44.bsd", "TVM144.bsd"}) {
      auto device = std::make_unique<CScanObj>(kDataDir + "bsdl/" + file, doc.m_nZoom, doc.m_strWorkDir, 0, "", "", 0,
                                               doc.m_nPkgPinFileCount, doc.m_nPkgTypeCount, doc.m_nCustomPkgCount,
                                               doc.m_aPkgPinFile, doc.m_astrPkgTypes, doc.m_astrPkgTypeDims);
      // A device that failed to load would make every later expectation meaningless, so the test
      // stops here and names the file.
      ASSERT_TRUE(device->m_bValid) << file;
      device->m_nX = x;
      device->m_nY = 75;
      // The first and last points are zero on purpose: the zoom test expects them to be rebuilt
      // from the anchors. The middle point is only scaled, so for the head device {188, 91}
      // becomes {376, 182} at zoom 4.
      device->m_aChainLine = {{0, 0}, {x - 13, 91}, {0, 0}};
      x += device->m_nWidth + 41;
      doc.m_listDevices.push_back(std::move(device));
      ++doc.m_nDeviceNumber;
    }
    doc.m_bHasDevices = 1;

    int n = 0;
    // Each object gets x = 101 + 30n and y = 503 + 7n, and n goes up after y is set. The text box
    // is at (101, 503), the LED at (131, 510), and so on up to the DIP switch at (341, 559).
    auto place = [&n](auto& list) {
      // The generic lambda takes its type from the list: the list's value_type is a unique_ptr,
      // and that pointer's element_type is the object class, so one lambda fills all nine lists.
      list.push_back(std::make_unique<typename std::decay_t<decltype(list)>::value_type::element_type>());
      list.back()->m_nX = 101 + 30 * n;
      list.back()->m_nY = 503 + 7 * n++;
      list.back()->m_nGrid = 1;
    };
    place(doc.m_listTextBoxes);
    place(doc.m_listLeds);
    place(doc.m_listSevenSegs);
    place(doc.m_listHexSevenSegs);
    place(doc.m_listToggles);
    place(doc.m_listMultis);
    place(doc.m_listThumbWheels);
    place(doc.m_listBarGraphs);
    place(doc.m_listDipSwitches);
    // The font size is listed in Positions, so the 1-to-4 test expects it multiplied by 4 like a
    // position.
    doc.m_listTextBoxes.back()->m_lf.lfHeight = -13;
    doc.m_listTextBoxes.back()->m_lf.lfWidth = 7;
    doc.m_pPowerLed = std::make_unique<CScanPowerLED>();
    doc.m_pPowerLed->m_nX = 45;
    doc.m_pPowerLed->m_nY = 17;
    doc.m_bPowerLed = 1;
  }

  // A new router is built for each command, with the document as its only target, and the result
  // of Execute is returned so that tests can assert the command was handled.
  bool Run(unsigned id) {
    CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
    return router.Execute(id);
  }
  // Update fills the CCmdUI's m_bEnabled and m_nCheck, and the test returns it by value.
  CCmdUI State(unsigned id) {
    CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
    CCmdUI ui(id);
    router.Update(ui);
    return ui;
  }

  // Every position the document keeps, named, so that a failure says which.
  struct Value {
    std::string name;
    int n;
    // The defaulted equality lets two whole snapshots be compared with a single EXPECT_EQ.
    friend bool operator==(const Value&, const Value&) = default;
  };
  // The order is fixed: port, devices, document extents, the object lists, font, power LED, grid.
  // Two snapshots line up index by index only while the lists keep their sizes.
  std::vector<Value> Positions() const {
    const CZelvorDoc& doc = *m_doc;
    std::vector<Value> v;
    auto add = [&v](const std::string& name, int n) { v.push_back({name, n}); };
    auto point = [&](const std::string& name, CPoint pt) {
      add(name + ".x", pt.x);
      add(name + ".y", pt.y);
    };
    add("port.x", doc.m_pPort->m_nX);
    add("port.y", doc.m_pPort->m_nY);
    add("port.width", doc.m_pPort->m_nWidth);
    // Each chain-line point gives two entries, lineN.x and lineN.y.
    for (size_t i = 0; i < doc.m_pPort->m_aChainLine.size(); ++i)
      point("port.line" + std::to_string(i), doc.m_pPort->m_aChainLine[i]);
    int d = 0;
    for (const auto& device : doc.m_listDevices) {
      const std::string name = "device" + std::to_string(d++);
      add(name + ".x", device->m_nX);
      add(name + ".y", device->m_nY);
      add(name + ".width", device->m_nWidth);
      add(name + ".height", device->m_nHeight);
      point(name + ".pinOrigin", device->m_ptPinOrigin);
      for (size_t i = 0; i < device->m_aChainLine.size(); ++i)
        point(name + ".line" + std::to_string(i), device->m_aChainLine[i]);
    }
    // These document-wide values follow from the layout, so the 1-to-4 check skips the extents and
    // lastDeviceRight.
    add("canvas.width", doc.m_nCanvasWidth);
    add("canvas.height", doc.m_nCanvasHeight);
    add("extent.right", doc.m_nExtentRight);
    add("extent.bottom", doc.m_nExtentBottom);
    add("extent.left", doc.m_nExtentLeft);
    add("extent.top", doc.m_nExtentTop);
    add("lastDeviceRight", doc.m_nLastDeviceRight);
    auto objects = [&](const std::string& name, const auto& list) {
      for (const auto& p : list) {
        add(name + ".x", p->m_nX);
        add(name + ".y", p->m_nY);
      }
    };
    objects("text", doc.m_listTextBoxes);
    objects("led", doc.m_listLeds);
    objects("7seg", doc.m_listSevenSegs);
    objects("hex", doc.m_listHexSevenSegs);
    objects("toggle", doc.m_listToggles);
    objects("multi", doc.m_listMultis);
    objects("wheel", doc.m_listThumbWheels);
    objects("bar", doc.m_listBarGraphs);
    objects("dip", doc.m_listDipSwitches);
    // Only the front text box has its font set in SetUp.
    add("text.fontHeight", doc.m_listTextBoxes.front()->m_lf.lfHeight);
    add("text.fontWidth", doc.m_listTextBoxes.front()->m_lf.lfWidth);
    add("power.x", doc.m_pPowerLed->m_nX);
    add("power.y", doc.m_pPowerLed->m_nY);
    add("grid", doc.m_nGridSize);
    return v;
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocZoom, OneToFourAndBackGivesEveryPositionBack) {
  // The test first goes to zoom 1 so that the baseline is in one-times units. From zoom 2 the
  // values are halved with truncation, so port x 33 becomes 16, then 64 at zoom 4, then 16 again.
  ASSERT_TRUE(Run(ID_ZOOM_1X));
  const std::vector<Value> atOne = Positions();
  ASSERT_TRUE(Run(ID_ZOOM_4X));
  const std::vector<Value> atFour = Positions();
  ASSERT_EQ(atOne.size(), atFour.size());
  // Positions kept by the document are multiplied; sizes come from the drawings.
  for (size_t i = 0; i < atOne.size(); ++i) {
    const std::string& name = atOne[i].name;
    // Widths and heights come from each zoom's drawing files, and chain lines, pin origins and
    // extents are rebuilt from them, so only stored positions and font sizes are expected to scale
    // exactly.
    if (name.ends_with(".width") || name.ends_with(".height") || name.find("line") != std::string::npos ||
        name.find("pinOrigin") != std::string::npos || name.starts_with("extent") || name == "lastDeviceRight")
      continue;
    if (name == "grid") EXPECT_EQ(1, atFour[i].n) << "a grid of one pixel is one pixel at every zoom";
    else EXPECT_EQ(atOne[i].n * 4, atFour[i].n) << name;
  }
  ASSERT_TRUE(Run(ID_ZOOM_1X));
  // Coming back must restore every value exactly, including the derived ones skipped above.
  EXPECT_EQ(atOne, Positions());
}

TEST_F(ZelvorDocZoom, DrawingsOfTheNewZoomAndChainLinesFromTheirAnchors) {
  ASSERT_TRUE(Run(ID_ZOOM_4X));
  const CJtagPort& port = *m_doc->m_pPort;
  EXPECT_EQ(4, port.m_nZoom);
  EXPECT_EQ(256, port.m_nWidth);
  EXPECT_EQ(128, port.m_nHeight);
  // The port's chain line is scaled from zoom 2 to zoom 4, so every coordinate doubles.
  EXPECT_EQ((std::vector<CPoint>{{1000, 806}, {140, 806}, {140, 198}}), port.m_aChainLine);
  const CScanObj& head = *m_doc->m_listDevices.front();
  const CScanObj& next = *m_doc->m_listDevices.back();
  for (const auto& device : m_doc->m_listDevices) EXPECT_EQ(4, device->m_nZoom);
  // Into the head from the port's right edge, into the next from the head's.
  EXPECT_EQ((CPoint{port.m_nX + port.m_nWidth, port.m_nY + port.m_nHeight / 2}), head.m_aChainLine.front());
  EXPECT_EQ((CPoint{head.m_nX + head.m_nWidth, head.m_nY + head.m_nHeight / 2}), next.m_aChainLine.front());
  EXPECT_EQ((CPoint{(201 - 13) * 2, 182}), head.m_aChainLine[1]);
  for (const CScanObj* device : {&head, &next}) {
    // Each device's chain line ends at the middle of its own left edge. Its pin origin is its
    // position moved by the offset of the package rectangle from the body rectangle.
    EXPECT_EQ((CPoint{device->m_nX, device->m_nY + device->m_nHeight / 2}), device->m_aChainLine.back());
    EXPECT_EQ(device->m_nX + device->m_rcPackage.left - device->m_rcBody.left, device->m_ptPinOrigin.x);
    EXPECT_EQ(device->m_nY + device->m_rcPackage.top - device->m_rcBody.top, device->m_ptPinOrigin.y);
  }
  EXPECT_EQ(port.m_nX, m_doc->m_nExtentLeft);
  EXPECT_EQ(next.m_nX + next.m_nWidth, m_doc->m_nExtentRight);
  EXPECT_EQ(next.m_nX + next.m_nWidth, m_doc->m_nLastDeviceRight);
  // The expected gap value at zoom 4; m_nPrevZoom keeps the zoom the command left, which is 2.
  EXPECT_EQ(80, m_doc->m_nSpace);
  EXPECT_EQ(2, m_doc->m_nPrevZoom);
  EXPECT_TRUE(m_doc->m_bExtentsChanged && m_doc->m_bViewChanged && m_doc->m_bDirty);
}

TEST_F(ZelvorDocZoom, OnePixelGridHalvesAndDoublesWithoutSnapping) {
  CScanLED& led = *m_doc->m_listLeds.front();
  // Going from zoom 2 to zoom 1 truncates 37 to 18, and doubling gives 36, so the odd pixel is
  // lost. With a grid of 1 nothing is snapped, and the grid stays 1 at every zoom.
  led.m_nX = 37;
  ASSERT_TRUE(Run(ID_ZOOM_1X));
  EXPECT_EQ(18, led.m_nX);
  EXPECT_EQ(1, led.m_nGrid);
  ASSERT_TRUE(Run(ID_ZOOM_2X));
  EXPECT_EQ(36, led.m_nX);
  EXPECT_EQ(1, m_doc->m_nGridSize);
  EXPECT_EQ(1, State(ID_VIEW_GRID_1).m_nCheck);
}

TEST_F(ZelvorDocZoom, GridScalesWithTheZoomAndEverythingSnapsToIt) {
  // At zoom 2 the grid is 8, and halving to zoom 1 makes it 4. The check mark stays on the grid-8
  // item, not the grid-4 item.
  ASSERT_TRUE(Run(ID_VIEW_GRID_8));
  ASSERT_EQ(8, m_doc->m_nGridSize);
  ASSERT_TRUE(Run(ID_ZOOM_1X));
  EXPECT_EQ(4, m_doc->m_nGridSize);
  EXPECT_EQ(1, State(ID_VIEW_GRID_8).m_nCheck);
  EXPECT_EQ(0, State(ID_VIEW_GRID_4).m_nCheck);
  for (const Value& v : Positions()) {
    if (v.name.ends_with(".x") || v.name.ends_with(".y")) {
      // Chain lines and pin origins are not snapped. Names without a .x or .y ending, such as the
      // extents and font sizes, are not checked here.
      if (v.name.find("line") != std::string::npos || v.name.find("pinOrigin") != std::string::npos) continue;
      EXPECT_EQ(0, v.n % 4) << v.name << " " << v.n;
    }
  }
  EXPECT_EQ(4, m_doc->m_listDipSwitches.front()->m_nGrid);
  EXPECT_EQ(4, m_doc->m_pPort->m_nGrid);
}

TEST_F(ZelvorDocZoom, GridCommandsSnapEveryObjectAndMoveThePinOriginAlong) {
  CScanObj& device = *m_doc->m_listDevices.front();
  // With a grid of 8 the values are snapped down, not to the nearest: x 13 goes to 8 and y 75 goes
  // to 72. The pin origin moves by the same amounts, -5 and -3, so {23, 90} becomes {18, 87}.
  device.m_nX = 13;
  device.m_ptPinOrigin = CPoint{23, 90};
  device.m_bMoved = 0;
  m_doc->m_pPort->m_nX = 45;
  const auto line = m_doc->m_pPort->m_aChainLine;
  ASSERT_TRUE(Run(ID_VIEW_GRID_8));
  EXPECT_EQ(8, device.m_nX);
  EXPECT_EQ(72, device.m_nY);
  EXPECT_EQ((CPoint{18, 87}), device.m_ptPinOrigin);
  EXPECT_EQ(1, device.m_bMoved);
  EXPECT_EQ(8, device.m_nGrid);
  // The port goes from 45 to 40, the power LED from (45, 17) to (40, 16), and the text box y from
  // 503 to 496.
  EXPECT_EQ(40, m_doc->m_pPort->m_nX);
  EXPECT_EQ(line, m_doc->m_pPort->m_aChainLine) << "the port's chain line stays";
  EXPECT_EQ(40, m_doc->m_pPowerLed->m_nX);
  EXPECT_EQ(16, m_doc->m_pPowerLed->m_nY);
  EXPECT_EQ(496, m_doc->m_listTextBoxes.front()->m_nY);
  EXPECT_TRUE(m_doc->m_bDirty && m_doc->m_bViewChanged);

  // The same grid again changes nothing.
  m_doc->m_listLeds.front()->m_nX = 3;
  // Choosing the grid already in force does no snapping, so x 3 stays put. Changing to 16 snaps it
  // down to 0.
  ASSERT_TRUE(Run(ID_VIEW_GRID_8));
  EXPECT_EQ(3, m_doc->m_listLeds.front()->m_nX);
  ASSERT_TRUE(Run(ID_VIEW_GRID_16));
  EXPECT_EQ(0, m_doc->m_listLeds.front()->m_nX);
  EXPECT_EQ(16, m_doc->m_nGridSize);
}

TEST_F(ZelvorDocZoom, AGridFinerThanTheZoomStepStaysOnePixel) {
  // Only a hand-edited configuration gives 2 at zoom 4; a quarter of it is 0.
  ASSERT_TRUE(Run(ID_ZOOM_4X));
  m_doc->m_nGridSize = 2;
  ASSERT_TRUE(Run(ID_ZOOM_1X));
  // Dividing grid 2 by the zoom step of 4 would give 0, and the result is held at 1.
  EXPECT_EQ(1, m_doc->m_nGridSize);
}

TEST_F(ZelvorDocZoom, ZoomStepsAndCheckMarks) {
  // Per row: the zoom before, the command, the zoom after, whether the document changed.
  const struct {
    int before;
    unsigned id;
    int after;
    bool dirty;
  } rows[] = {
      {4, ID_ZOOM_BIGGER, 4, false},  // at the largest: nothing, not even dirty
      {1, ID_ZOOM_SMALLER, 1, false}, // at the smallest: nothing
      {1, ID_ZOOM_BIGGER, 2, true},
      {2, ID_ZOOM_BIGGER, 4, true},
      {4, ID_ZOOM_SMALLER, 2, true},
      {2, ID_ZOOM_SMALLER, 1, true},
      {2, ID_ZOOM_2X, 2, true},  // the zoom in force: marked changed all the same
  };
  for (const auto& r : rows) {
    // The rows share one document, so each row first sets its starting zoom with an absolute zoom
    // command.
    SCOPED_TRACE(::testing::Message() << r.before << " " << r.id);
    if (m_doc->m_nZoom != r.before) {
      ASSERT_TRUE(Run(r.before == 1 ? ID_ZOOM_1X : r.before == 2 ? ID_ZOOM_2X : ID_ZOOM_4X));
    }
    const int nLedX = m_doc->m_listLeds.front()->m_nX;
    // Cleared before each command, so that the dirty flag reflects only this row's command.
    m_doc->m_bDirty = 0;
    // The bigger and smaller commands stay enabled even at the ends of the range, where they do
    // nothing.
    EXPECT_TRUE(State(r.id).m_bEnabled);
    ASSERT_TRUE(Run(r.id));
    EXPECT_EQ(r.after, m_doc->m_nZoom);
    EXPECT_EQ(r.dirty, m_doc->m_bDirty != 0);
    // Positions scale by the zoom ratio with integer division; at the ends of the range, and for
    // the zoom already in force, the ratio is 1.
    EXPECT_EQ(nLedX * r.after / r.before, m_doc->m_listLeds.front()->m_nX);
    EXPECT_EQ(r.after == 1, State(ID_ZOOM_1X).m_nCheck == 1);
    EXPECT_EQ(r.after == 2, State(ID_ZOOM_2X).m_nCheck == 1);
    EXPECT_EQ(r.after == 4, State(ID_ZOOM_4X).m_nCheck == 1);
  }
}

TEST_F(ZelvorDocZoom, SwitchesFlipTheirFlagsAndCheckMarks) {
  // Per row: the flag, whether the view redraws, whether a playing script refuses it.
  const struct {
    unsigned id;
    // A pointer to an int member of the document, so one loop can read and reset each switch's
    // flag.
    int CZelvorDoc::* flag;
    bool redraws;
    bool refusedWhilePlaying;
  } rows[] = {
      {ID_VIEW_SCAN_CHAIN, &CZelvorDoc::m_bShowScanChain, true, false},
      {ID_VIEW_LEDS, &CZelvorDoc::m_bShowLeds, true, false},
      {ID_VIEW_SWITCHES, &CZelvorDoc::m_bShowSwitches, true, false},
      {ID_VIEW_SHOW_LINES, &CZelvorDoc::m_bShowLines, true, false},
      {ID_VIEW_SHOW_TEXT_BOXES, &CZelvorDoc::m_bShowTextBoxes, true, false},
      {ID_OPTIONS_AUTO_PLACE_PARTS, &CZelvorDoc::m_bAutoPlaceParts, true, true},
      {ID_OPTIONS_HIGHLIGHT_EXTEST, &CZelvorDoc::m_bHighlightDevicesInExtest, true, true},
      {ID_OPTIONS_EXTEST_ENTRY_WARNING, &CZelvorDoc::m_bShowExtestEntryWarning, false, false},
      {ID_OPTIONS_EXTEST_EXIT_WARNING, &CZelvorDoc::m_bShowExtestExitWarning, false, false},
      {ID_OPTIONS_SWITCH_EXTEST_WARNING, &CZelvorDoc::m_bShowSwitchExtestWarning, false, false},
      {ID_OPTIONS_SWITCH_SCAN_WARNING, &CZelvorDoc::m_bShowSwitchScanWarning, false, false},
  };
  CZelvorDoc& doc = *m_doc;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    // Every switch starts at 1, and the restore at the end of each row keeps this true for the
    // next row.
    ASSERT_EQ(1, doc.*r.flag);
    EXPECT_EQ(1, State(r.id).m_nCheck);
    doc.m_bDirty = doc.m_bViewChanged = 0;
    ASSERT_TRUE(Run(r.id));
    EXPECT_EQ(0, doc.*r.flag);
    EXPECT_EQ(0, State(r.id).m_nCheck);
    // Only the display and placement switches mark the document dirty and changed; the warning
    // switches change the flag alone.
    EXPECT_EQ(r.redraws, doc.m_bDirty && doc.m_bViewChanged);
    // While a script plays, auto-place and EXTEST highlighting refuse to change. The other
    // switches flip back to 1, and the check mark follows the flag either way.
    doc.m_bScriptPlaying = 1;
    ASSERT_TRUE(Run(r.id));
    EXPECT_EQ(r.refusedWhilePlaying ? 0 : 1, doc.*r.flag);
    EXPECT_EQ(doc.*r.flag, State(r.id).m_nCheck);
    doc.m_bScriptPlaying = 0;
    doc.*r.flag = 1;
  }
}

}  // namespace zelvor_doc_zoom_test
}  // namespace tavrin
