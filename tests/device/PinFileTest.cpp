#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <iterator>
#include <system_error>
#include <vector>

#include "device/ScanObj.h"

namespace tavrin {
namespace pin_file_test {

// The device fixtures folder stands in for the program folder: PinFiles/ and
// PinFiles/CustomPackages/ below it.
const std::string kProgramDir = TEST_FIXTURES_DIR "/device/";

// A device as the BSDL reader leaves it, with pins of the given numbers and
// the package table given (custom entries first).
CScanObj Device(const std::string& strPackage, const std::vector<std::string>& astrNumbers, int nZoom = 2,
                const std::vector<CPackageEntry>& aTable = {{"TST4", "TST4"}}, int nCustom = 0) {
  CScanObj dev;
  dev.InitBsdlConstruction("", nZoom, kProgramDir, 0, strPackage, "", 0, static_cast<int>(aTable.size()), 0,
                           nCustom, aTable, {}, {});
  dev.AllocatePins(static_cast<int>(astrNumbers.size()));
  for (std::size_t n = 0; n < astrNumbers.size(); ++n) dev.m_ppPins[n].m_strNumber = astrNumbers[n];
  return dev;
}

// Drawings write top, left, bottom, right.
CRect TopLeftBottomRight(int nTop, int nLeft, int nBottom, int nRight) { return CRect{nLeft, nTop, nRight, nBottom}; }

TEST(ScanObj, LoadsPinDrawingAndHitsPinsAtEachZoom) {
  struct Case {
    int nZoom;
    int nScale;  // the drawing read: its numbers are the zoom-1 ones times this
  };
  const Case aCases[] = {
      {1, 1},  // bare data lines, LF
      {2, 2},  // the package builders' layout with comments, CR LF
      {4, 4},  // indented comments, tabs, blank lines of blanks
      {3, 2},  // any other zoom reads the zoom-2 drawing
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE("zoom " + std::to_string(c.nZoom));
    const int s = c.nScale;
    CScanObj dev = Device("TST4", {"1", "2", "3", "4"}, c.nZoom);

    ASSERT_EQ(dev.LoadPinFile(), 1);
    EXPECT_EQ(dev.m_bValid, 1);
    EXPECT_EQ(dev.m_strPinDrawingFile, kProgramDir + "Bitmaps\\NotUsed.bmp");
    EXPECT_EQ(dev.m_rcPackage, TopLeftBottomRight(4 * s, 4 * s, 24 * s, 34 * s));
    EXPECT_EQ(dev.m_rcBody, TopLeftBottomRight(0, 0, 28 * s, 38 * s));
    EXPECT_EQ(dev.m_rcAux, CRect{});
    EXPECT_EQ(dev.m_nWidth, 38 * s);
    EXPECT_EQ(dev.m_nHeight, 28 * s);
    EXPECT_EQ(dev.m_ppPins[0].m_rcPin, TopLeftBottomRight(-4 * s, 2 * s, 0, 6 * s));
    EXPECT_EQ(dev.m_ppPins[1].m_rcPin, TopLeftBottomRight(-4 * s, 24 * s, 0, 28 * s));
    EXPECT_EQ(dev.m_ppPins[2].m_rcPin, TopLeftBottomRight(20 * s, 24 * s, 24 * s, 28 * s));
    EXPECT_EQ(dev.m_ppPins[3].m_rcPin, TopLeftBottomRight(20 * s, 2 * s, 24 * s, 6 * s));

    // Pins sit on the package outline, which the box holds at (4, 4) zoomed.
    dev.MoveTo(100, 60, 0, 0);
    ASSERT_EQ(dev.m_ptPinOrigin, (CPoint{96 + 4 * s, 56 + 4 * s}));
    const CPoint o = dev.m_ptPinOrigin;
    EXPECT_EQ(dev.HitTestPin(0, o.x + 2 * s, o.y - 4 * s), 1);  // corners included
    EXPECT_EQ(dev.HitTestPin(0, o.x + 6 * s, o.y), 1);
    EXPECT_EQ(dev.HitTestPin(0, o.x + 6 * s + 1, o.y), 0);
    EXPECT_EQ(dev.HitTestPin(0, o.x + 2 * s, o.y - 4 * s - 1), 0);
    EXPECT_EQ(dev.HitTestPin(2, o.x + 26 * s, o.y + 22 * s), 1);
    EXPECT_EQ(dev.HitTestPin(3, o.x + 26 * s, o.y + 22 * s), 0);
    EXPECT_EQ(dev.HitTestPin(4, o.x + 2 * s, o.y - 4 * s), 0);  // no such pin
    EXPECT_EQ(dev.HitTestPin(-1, o.x + 2 * s, o.y - 4 * s), 0);
  }
}

TEST(ScanObj, PinFileNameFollowsZoomPinNumbersAndTable) {
  const std::string strStd = kProgramDir + "PinFiles/";
  struct Case {
    const char* szPackage;
    std::vector<std::string> astrNumbers;
    int nZoom;
    int bBypass;
    std::string strExpected;
  };
  const Case aCases[] = {
      {"TST4", {"1", "2"}, 1, 0, strStd + "TQ4z1.pin"},
      {"TST4", {"1", "2"}, 4, 0, strStd + "TQ4z4.pin"},
      {"TST4", {"1", "2"}, 0, 0, strStd + "TQ4z2.pin"},
      {"TST4", {"1", "2"}, -1, 0, strStd + "TQ4z2.pin"},
      {"TST4", {"P1", "P2"}, 1, 0, strStd + "TQ4_Pz1.pin"},
      {"TST4", {"P1", "AP"}, 2, 0, strStd + "TQ4_Pz2.pin"},  // a P anywhere
      {"TST4", {"P1", "1"}, 2, 0, strStd + "TQ4z2.pin"},     // one pin without P
      {"TST4", {"p1", "p2"}, 2, 0, strStd + "TQ4z2.pin"},    // only the capital
      {"TST4", {}, 2, 0, strStd + "TQ4_Pz2.pin"},            // no pins: every pin has a P
      {"TST4", {"P1", "P2"}, 2, 1, strStd + "TQ4z2.pin"},    // never for a bypass device
      {"SHARED", {"1"}, 2, 0, strStd + "SHAREDz2.pin"},      // first entry of the name
      {"tst4", {"1"}, 2, 0, ""},                             // case counts
      {"NONE", {"1"}, 2, 0, ""},
      {"", {"1"}, 2, 0, ""},  // an index line without blank has an empty name; it matches nothing
  };
  const std::vector<CPackageEntry> aTable{{"TST4", "TQ4"}, {"SHARED", "SHARED"}, {"SHARED", "OTHER"}, {"", "EMPTY"}};
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::string(c.szPackage) + " zoom " + std::to_string(c.nZoom) + (c.bBypass ? " bypass" : ""));
    CScanObj dev = Device(c.szPackage, c.astrNumbers, c.nZoom, aTable);
    dev.m_bBypassDevice = c.bBypass;
    EXPECT_EQ(dev.GetPinFileName(CScanObj::kStandardPinFolder), c.strExpected);
  }
}

TEST(ScanObj, PinsNamedWithPReadTheirOwnDrawing) {
  CScanObj dev = Device("TST4", {"P1", "P2", "P3", "P4"});
  ASSERT_EQ(dev.LoadPinFile(), 1);
  EXPECT_EQ(dev.m_nWidth, 80);
  EXPECT_EQ(dev.m_ppPins[3].m_rcPin, TopLeftBottomRight(40, 4, 48, 12));

  // The same pins on a bypass device read the numbered drawing.
  CScanObj bypass = Device("TST4", {"P1", "P2", "P3", "P4"});
  bypass.m_bBypassDevice = 1;
  ASSERT_EQ(bypass.LoadPinFile(), 1);
  EXPECT_EQ(bypass.m_nWidth, 76);
  EXPECT_EQ(bypass.m_ppPins[3].m_rcPin, CRect{});  // that drawing numbers its pins 1 to 4
}

TEST(ScanObj, MissingPinFileIsAnErrorNamingThePackage) {
  // A folder bearing the drawing's name is no drawing.
  std::error_code ec;
  const std::filesystem::path dirProgram = std::filesystem::temp_directory_path() / ("tavrin_pinfile_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dirProgram / "PinFiles" / "TST4z2.pin", ec);
  ASSERT_FALSE(ec);

  struct Case {
    const char* szCase;
    std::string strPackage;
    std::string strProgramDir;
    std::vector<CPackageEntry> aTable;
  };
  const Case aCases[] = {
      {"no file in either folder", "TST4", kProgramDir, {{"TST4", "NOFILE"}}},
      {"package not in the table", "TST4", kProgramDir, {{"OTHER", "TST4"}}},
      {"a folder of the drawing's name", "TST4", dirProgram.string() + "/", {{"TST4", "TST4"}}},
      {"cancelled package choice", "", kProgramDir, {{"TST4", "TST4"}, {"", "TST4"}}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szCase);
    CScanObj dev = Device(c.strPackage, {"1"}, 2, c.aTable);
    dev.m_strProgramDir = c.strProgramDir;
    dev.m_rcBody = CRect{1, 2, 3, 4};
    dev.m_nWidth = 2;
    dev.m_ppPins[0].m_rcPin = CRect{5, 6, 7, 8};

    EXPECT_EQ(dev.LoadPinFile(), 0);

    EXPECT_EQ(dev.m_bValid, 0);
    ASSERT_EQ(dev.m_nErrors, 1);
    EXPECT_EQ(dev.m_astrErrors[0],
              "Scan does not have a pin file for Package Type: " + c.strPackage + ".   Contact vendor for Help.\n");
    EXPECT_EQ(dev.m_strLastError, dev.m_astrErrors[0]);
    // A zoom change that finds no drawing leaves the old geometry.
    EXPECT_EQ(dev.m_rcBody, (CRect{1, 2, 3, 4}));
    EXPECT_EQ(dev.m_nWidth, 2);
    EXPECT_EQ(dev.m_ppPins[0].m_rcPin, (CRect{5, 6, 7, 8}));
  }
  std::filesystem::remove_all(dirProgram, ec);
}

TEST(ScanObj, CustomPackageReadsItsOwnDrawing) {
  struct Case {
    const char* szCase;
    const char* szPackage;
    std::vector<CPackageEntry> aTable;
    int nCustom;
    int nWidth;  // tells which drawing was read
  };
  const Case aCases[] = {
      // A custom package named like a standard one: both folders hold its drawing.
      {"custom entry", "SHARED", {{"SHARED", "SHARED"}, {"SHARED", "SHARED"}}, 1, 20},
      {"standard entry", "SHARED", {{"SHARED", "SHARED"}}, 0, 10},
      // Either kind of entry still finds a drawing that only the other folder has.
      {"standard entry, custom drawing only", "CUSTONLY", {{"CUSTONLY", "CUSTONLY"}}, 0, 30},
      {"custom entry, standard drawing only", "TST4", {{"TST4", "TST4"}}, 1, 76},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szCase);
    CScanObj dev = Device(c.szPackage, {"1"}, 2, c.aTable, c.nCustom);
    ASSERT_EQ(dev.LoadPinFile(), 1);
    EXPECT_EQ(dev.m_nWidth, c.nWidth);
  }
}

TEST(ScanObj, ReadsLastPinLineWithoutLineEnd) {
  CScanObj dev = Device("NOEOL", {"1", "2"}, 2, {{"NOEOL", "NOEOL"}});
  ASSERT_EQ(dev.LoadPinFile(), 1);
  EXPECT_EQ(dev.m_ppPins[0].m_rcPin, TopLeftBottomRight(1, 1, 2, 2));
  EXPECT_EQ(dev.m_ppPins[1].m_rcPin, TopLeftBottomRight(5, 6, 7, 8));
}

TEST(ScanObj, ReadPinFileLinesKeepsOnlyDataLines) {
  std::vector<std::string> astrLines{"left over"};
  int nCount = -1;
  ASSERT_EQ(CScanObj::ReadPinFileLines(kProgramDir + "PinFiles/BADz2.pin", astrLines, nCount), 1);
  const std::vector<std::string> astrExpected{
      "Bitmaps\\NotUsed.bmp", "99999999999 -99999999999 abc x7", "0 0 28", "5 +6 -7 8z", "9 1 2 3 4", "1",
      "2 +5 -6 7.9 8e3",
      "/",  // a single slash is no comment
      "3 1 2 3 4 5 6"};
  EXPECT_EQ(astrLines, astrExpected);
  EXPECT_EQ(nCount, 9);

  // Indents, tabs and blank lines of blanks are gone; CR LF leaves no CR behind.
  ASSERT_EQ(CScanObj::ReadPinFileLines(kProgramDir + "PinFiles/TST4z4.pin", astrLines, nCount), 1);
  ASSERT_EQ(nCount, 8);
  EXPECT_EQ(astrLines[1], "16  16 96 136");
  EXPECT_EQ(astrLines[7], "4  80 8 96 24");

  EXPECT_EQ(CScanObj::ReadPinFileLines(kProgramDir + "PinFiles/NOSUCHz2.pin", astrLines, nCount), 0);
  EXPECT_EQ(nCount, 8);  // untouched
  EXPECT_EQ(astrLines.size(), 8u);
}

TEST(ScanObj, MalformedPinFileReadsAsZerosWithinLimits) {
  const int kMax = CScanObj::kMaxPinFileValue;
  // Rectangles the drawing leaves out must not stay from an earlier zoom.
  auto stale = [](CScanObj& dev) {
    for (CScanPin& pin : dev.m_ppPins) pin.m_rcPin = CRect{9, 9, 9, 9};
  };

  CScanObj bad = Device("BAD", {"1", "2", "3", "4"}, 2, {{"BAD", "BAD"}});
  stale(bad);
  ASSERT_EQ(bad.LoadPinFile(), 1);
  EXPECT_EQ(bad.m_bValid, 1);
  EXPECT_EQ(bad.m_rcPackage, TopLeftBottomRight(kMax, -kMax, 0, 0));  // huge values clamped, words give 0
  EXPECT_EQ(bad.m_rcBody, TopLeftBottomRight(0, 0, 28, 0));            // a missing value is 0
  EXPECT_EQ(bad.m_rcAux, TopLeftBottomRight(5, 6, -7, 8));             // signs; digits up to a non-digit
  EXPECT_EQ(bad.m_nWidth, 0);
  EXPECT_EQ(bad.m_nHeight, 28);
  EXPECT_EQ(bad.m_ppPins[0].m_rcPin, CRect{});                           // number only
  EXPECT_EQ(bad.m_ppPins[1].m_rcPin, TopLeftBottomRight(5, -6, 7, 8));  // 7.9 and 8e3 read as 7 and 8
  EXPECT_EQ(bad.m_ppPins[2].m_rcPin, TopLeftBottomRight(1, 2, 3, 4));   // extra values ignored
  EXPECT_EQ(bad.m_ppPins[3].m_rcPin, CRect{});                           // named by no line

  // Geometry at the extremes stays in range.
  bad.m_nGrid = 8;
  bad.MoveTo(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  EXPECT_EQ(bad.m_nX, INT_MAX - INT_MAX % 8);
  EXPECT_EQ(bad.m_ptPinOrigin, (CPoint{bad.m_nX - kMax, INT_MAX}));
  EXPECT_EQ(bad.HitTest(INT_MAX, INT_MAX), 0);
  EXPECT_EQ(bad.HitTestPin(1, INT_MIN, INT_MIN), 0);

  CScanObj shortFile = Device("SHORT", {"1"}, 2, {{"SHORT", "SHORT"}});
  stale(shortFile);
  shortFile.m_rcBody = CRect{1, 1, 5, 5};
  ASSERT_EQ(shortFile.LoadPinFile(), 1);
  EXPECT_EQ(shortFile.m_bValid, 1);
  EXPECT_EQ(shortFile.m_rcPackage, TopLeftBottomRight(1, 2, 3, 4));
  EXPECT_EQ(shortFile.m_rcBody, CRect{});  // missing lines read as zeros
  EXPECT_EQ(shortFile.m_rcAux, CRect{});
  EXPECT_EQ(shortFile.m_nWidth, 0);
  EXPECT_EQ(shortFile.m_ppPins[0].m_rcPin, CRect{});
}

TEST(ScanObj, DefaultColoursAndViewKindsFollowTheCells) {
  struct PinCase {
    const char* szName;
    int nInput, nOutput, nControl;
    int nKind;
  };
  const PinCase aPins[] = {
      {"VCC", -1, -1, -1, CScanPin::kViewStatic},
      {"A0", 0, -1, -1, CScanPin::kViewInput},
      {"D0", 1, 2, 3, CScanPin::kViewInput},  // input wins
      {"Q0", -1, 4, 5, CScanPin::kViewOutput},
      {"OE", -1, -1, 6, CScanPin::kViewTristate},
      {"GND", -1, -1, -1, CScanPin::kViewStatic},
      {"VCC", -1, -1, -1, CScanPin::kViewStatic},  // a second VCC adds no name
  };
  CScanObj dev = Device("TST4", std::vector<std::string>(std::size(aPins), "1"));
  dev.m_nViewAllPinsAs = 3;
  for (std::size_t n = 0; n < std::size(aPins); ++n) {
    CScanPin& pin = dev.m_ppPins[n];
    pin.m_strName = aPins[n].szName;
    pin.m_nInputCell = aPins[n].nInput;
    pin.m_nOutputCell = aPins[n].nOutput;
    pin.m_nControlCell = aPins[n].nControl;
    pin.m_nViewKind = CScanPin::kViewBidir;
  }

  dev.SetDefaultPinColors();
  dev.ClassifyPins();

  const int anDevice[] = {dev.m_nStaticColor,       dev.m_nInputHighColor,    dev.m_nInputLowColor,
                          dev.m_nOutputHighColor,   dev.m_nOutputLowColor,    dev.m_nTristateHighColor,
                          dev.m_nTristateLowColor};
  const int anExpected[] = {5, 2, 9, 2, 9, 6, 7};  // blue, red, black, red, black, purple, cyan
  EXPECT_TRUE(std::equal(std::begin(anDevice), std::end(anDevice), std::begin(anExpected)));
  for (std::size_t n = 0; n < std::size(aPins); ++n) {
    SCOPED_TRACE(n);
    const CScanPin& pin = dev.m_ppPins[n];
    EXPECT_EQ(pin.m_nViewKind, aPins[n].nKind);
    const int anPin[] = {pin.m_nStaticColor,     pin.m_nInputHighColor,    pin.m_nInputLowColor,
                         pin.m_nOutputHighColor, pin.m_nOutputLowColor,    pin.m_nTristateHighColor,
                         pin.m_nTristateLowColor};
    EXPECT_TRUE(std::equal(std::begin(anPin), std::end(anPin), std::begin(anExpected)));
  }
  EXPECT_EQ(dev.m_nViewAllPinsAs, -1);
  EXPECT_EQ(dev.m_astrStaticPinNames, (std::vector<std::string>{"VCC", "GND"}));
  EXPECT_EQ(dev.m_adwStaticPinColors, (std::vector<std::uint32_t>{5, 5}));
  EXPECT_EQ(dev.m_nStaticPinNames, 2);
}

TEST(ScanObj, MoveToSnapsDownToTheGridAndStopsAtZero) {
  struct Case {
    int x, y, dx, dy, nGrid;
    CPoint ptExpected;
  };
  const Case aCases[] = {
      {13, 21, 0, 0, 8, {8, 16}},
      {3, 5, 10, 10, 8, {0, 0}},      // negative becomes 0
      {-13, 40, 0, 3, 8, {0, 32}},    // -13 snaps towards 0, then is 0
      {-8, -16, 0, 0, 8, {0, 0}},
      {100, 50, 3, 2, 8, {96, 48}},
      {100, 50, 3, 2, 5, {95, 45}},
      {13, 21, 0, 0, 0, {13, 21}},    // a record without a grid moves without snapping
      {13, 21, 0, 0, -4, {13, 21}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " grid " + std::to_string(c.nGrid));
    CScanObj dev;
    dev.m_rcPackage = TopLeftBottomRight(6, 4, 20, 30);
    dev.m_rcBody = TopLeftBottomRight(2, 1, 24, 34);
    dev.m_nGrid = c.nGrid;
    dev.MoveTo(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(dev.m_nX, c.ptExpected.x);
    EXPECT_EQ(dev.m_nY, c.ptExpected.y);
    EXPECT_EQ(dev.m_ptPinOrigin, (CPoint{c.ptExpected.x + 3, c.ptExpected.y + 4}));
    EXPECT_EQ(dev.m_bMoved, 1);
  }
}

TEST(ScanObj, BoxHitTestsIncludeEdgesRubberBandExcludesThem) {
  CScanObj dev;
  dev.m_nX = 100;
  dev.m_nY = 50;
  dev.m_nWidth = 40;
  dev.m_nHeight = 20;
  struct Case {
    const char* szCase;
    int nResult;
    int nExpected;
  };
  const Case aCases[] = {
      {"box corner", dev.HitTest(100, 50), 1},
      {"box far corner", dev.HitTest(140, 70), 1},
      {"beside the box", dev.HitTest(141, 60), 0},
      {"above the box", dev.HitTest(120, 49), 0},
      {"band around the box", dev.IsInsideRect(99, 49, 141, 71), 1},
      {"band touching the left edge", dev.IsInsideRect(100, 49, 141, 71), 0},
      {"band touching the bottom edge", dev.IsInsideRect(99, 49, 141, 70), 0},
      {"left gap, far end", dev.HitTestLeftEdge(90, 60, 10), 1},
      {"left gap, on the box edge", dev.HitTestLeftEdge(100, 60, 10), 0},
      {"left gap, too far", dev.HitTestLeftEdge(89, 60, 10), 0},
      {"left gap, level with the top", dev.HitTestLeftEdge(95, 50, 10), 0},
      {"right gap, far end", dev.HitTestRightEdge(150, 69, 10), 1},
      {"right gap, on the box edge", dev.HitTestRightEdge(140, 60, 10), 0},
      {"right gap, too far", dev.HitTestRightEdge(151, 60, 10), 0},
      {"right gap, level with the bottom", dev.HitTestRightEdge(145, 70, 10), 0},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szCase);
    EXPECT_EQ(c.nResult, c.nExpected);
  }
}

TEST(ScanObj, ChainLineHitTests) {
  CScanObj dev;
  // horizontal, shallow slant, vertical, steep slant (right to left)
  dev.m_aChainLine = {{0, 0}, {20, 0}, {40, 10}, {40, 30}, {30, 50}};
  struct Case {
    int x, y;
    int nSegment;  // end point of the segment hit, 0 none
    int nVertex;   // vertex hit, -1 none
  };
  const Case aCases[] = {
      {10, 0, 1, -1},
      {10, 1, 0, -1},   // one pixel beside a horizontal segment misses
      {30, 5, 2, -1},   // on the slant y = x/2 - 10
      {30, 6, 2, -1},   // one pixel beside a slant hits
      {30, 7, 0, -1},
      {41, 20, 0, -1},  // beside the vertical segment
      {40, 20, 3, -1},
      {35, 40, 4, -1},  // steep: x = 60 - y/2
      {36, 40, 4, -1},
      {37, 40, 0, -1},
      {20, 0, 1, 1},    // a vertex is the end of the first segment through it
      {18, 2, 0, 1},    // two pixels off a vertex
      {17, 2, 0, -1},   // three pixels off
      {-2, -2, 0, 0},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    int nSegment = -7;
    EXPECT_EQ(dev.HitTestChainSegment(c.x, c.y, nSegment), c.nSegment != 0 ? 1 : 0);
    if (c.nSegment != 0) {
      EXPECT_EQ(nSegment, c.nSegment);
    }
    int nVertex = -7;
    EXPECT_EQ(dev.HitTestChainVertex(c.x, c.y, nVertex), c.nVertex >= 0 ? 1 : 0);
    if (c.nVertex >= 0) {
      EXPECT_EQ(nVertex, c.nVertex);
    }
  }

  int nIndex = -7;
  dev.m_aChainLine = {{5, 5}};
  EXPECT_EQ(dev.HitTestChainSegment(5, 5, nIndex), 0);  // one point has no segment
  EXPECT_EQ(dev.HitTestChainVertex(5, 5, nIndex), 1);
  dev.m_aChainLine.clear();
  EXPECT_EQ(dev.HitTestChainVertex(5, 5, nIndex), 0);
}

}  // namespace pin_file_test
}  // namespace tavrin
