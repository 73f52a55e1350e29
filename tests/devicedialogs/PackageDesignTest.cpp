/*
 * Pins down the drawings CPackageDesign builds for dual in-line, ball grid, ringed QFN and quad
 * packages, along with its field checks and display text. A design comes from one of the factories
 * Dual, Bga, DualQfn and Quad, and Drawing(name, zoom, prefixed) turns it into a CPackageDrawing.
 * The helpers flatten that drawing into group headings and "number top left bottom right" lines,
 * so a whole layout compares as one vector. Rectangles are written top, left, bottom, right, and
 * pin rectangles are relative to the body's top left, so pins outside the body have negative or
 * past-the-edge coordinates.
 */
#include "devicedialogs/PackageDesign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace package_design_test {

using Design = CPackageDesign;

// Every pin as "number top left bottom right", in file order.
std::vector<std::string> PinLines(const CPackageDrawing& d) {
  // Groups and their pins are walked in order, so the lines come out in the order the drawing file
  // lists them.
  std::vector<std::string> lines;
  for (const CPinGroup& g : d.m_aGroups)
    for (const CDrawingPin& p : g.m_aPins) lines.push_back(p.m_strNumber + " " + FormatDrawingRect(p.m_rc));
  return lines;
}

std::vector<std::string> Headings(const CPackageDrawing& d) {
  std::vector<std::string> headings;
  for (const CPinGroup& g : d.m_aGroups) headings.push_back(g.m_strHeading);
  return headings;
}

std::string PinRect(const CPackageDrawing& d, const std::string& number) {
  const CDrawingPin* pin = d.FindPin(number);
  // An absent pin gives the text "missing", so it fails as an ordinary string compare rather than
  // a null dereference.
  return pin ? FormatDrawingRect(pin->m_rc) : "missing";
}

TEST(PackageDesign, DualInLineDrawingFollowsTheEightPinExample) {
  CPackageDrawing d = Design::Dual(8, false, true).Drawing("DIP8", 1, false);
  EXPECT_EQ("DIP8", d.m_strPackageName);
  EXPECT_EQ("2 4 15 14", FormatDrawingRect(d.m_rcBody));
  EXPECT_EQ("0 0 17 18", FormatDrawingRect(d.m_rcBox));
  EXPECT_EQ((std::vector<std::string>{"//----- Left Vertical Pins -----", "//----- Right Vertical Pins -----"}),
            Headings(d));
  // Pins 1 to 4 sit just left of the body at left -2 to 0, with tops 1, 4, 7 and 10 at pitch 3.
  // Pins 8 down to 5 face them at left 10 to 12, the body being 10 wide (14 − 4). The box adds 2
  // above and below the body and 4 at each side.
  EXPECT_EQ((std::vector<std::string>{"1 1 -2 3 0", "2 4 -2 6 0", "3 7 -2 9 0", "4 10 -2 12 0", "8 1 10 3 12",
                                      "7 4 10 6 12", "6 7 10 9 12", "5 10 10 12 12"}),
            PinLines(d));

  // The second set differs only in its pin numbers.
  CPackageDrawing p = Design::Dual(8, false, true).Drawing("DIP8", 1, true);
  EXPECT_EQ("DIP8", p.m_strPackageName);
  // The prefixed set moves no pin: P1 has the rectangle of 1, and the plain number no longer
  // exists.
  EXPECT_EQ(PinRect(d, "1"), PinRect(p, "P1"));
  EXPECT_EQ(nullptr, p.FindPin("1"));
}

TEST(PackageDesign, DualPackagesScaleWithKindPlacementAndZoom) {
  struct Case {
    const char* what;
    Design design;
    int zoom;
    const char* body;
    const char* box;
    std::vector<std::pair<const char*, const char*>> pins;
  };
  // In the lying SSOP the pins run along the bottom and back along the top: pin 1 is at top 20
  // under a body 20 tall, and pins 8 to 5 are at top -4, at pitch 4 at zoom 2. The upright DIP 28
  // at zoom 4 keeps the DIP 8 layout with pitch 12 and a body 40 wide, four times the zoom 1
  // figures. The zoom 3 case lists no pins, so only its body and box are compared with zoom 2.
  const Case cases[] = {
      {"SSOP 8 lying, zoom 2", Design::Dual(8, true, false), 2, "7 3 27 21", "0 0 34 24",
       {{"1", "20 2 24 4"}, {"8", "-4 2 0 4"}, {"5", "-4 14 0 16"}}},
      {"DIP 28 upright, zoom 4", Design::Dual(28, false, true), 4, "4 12 176 52", "0 0 180 64",
       {{"1", "4 -8 12 0"}, {"28", "4 40 12 48"}}},
      {"2 pins, one a side", Design::Dual(2, true, true), 1, "2 4 5 14", "0 0 7 18",
       {{"1", "1 -2 2 0"}, {"2", "1 10 2 12"}}},
      {"zoom 3 draws as zoom 2", Design::Dual(8, true, false), 3, "7 3 27 21", "0 0 34 24", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPackageDrawing d = c.design.Drawing("X", c.zoom, false);
    EXPECT_EQ(c.body, FormatDrawingRect(d.m_rcBody));
    EXPECT_EQ(c.box, FormatDrawingRect(d.m_rcBox));
    for (const auto& [number, rect] : c.pins) EXPECT_EQ(rect, PinRect(d, number)) << "pin " << number;
  }
}

TEST(PackageDesign, BallGridDrawingFollowsTheTwoByThreeExample) {
  // Balls 3 wide at pitch 5 from offset 2 give a body 2 + 2×5 + 3 + 2 = 17 wide for three columns
  // and 2 + 5 + 3 + 2 = 12 tall for two rows; the box adds 4 all round. Rows are letters, columns
  // numbers, listed row by row.
  CPackageDrawing d = Design::Bga(2, 3, false).Drawing("BGA6", 1, false);
  EXPECT_EQ("6 6 18 23", FormatDrawingRect(d.m_rcBody));
  EXPECT_EQ("2 2 22 27", FormatDrawingRect(d.m_rcBox));
  EXPECT_EQ((std::vector<std::string>{"//----- row A -----", "//----- row B -----"}), Headings(d));
  EXPECT_EQ((std::vector<std::string>{"A1 2 2 5 5", "A2 2 7 5 10", "A3 2 12 5 15", "B1 7 2 10 5", "B2 7 7 10 10",
                                      "B3 7 12 10 15"}),
            PinLines(d));

  // At zoom 4 the single ball is 12 wide at offset 6, so the body is 6 + 12 + 6 = 24 and the box
  // adds 12 round it.
  CPackageDrawing one = Design::Bga(1, 1, false).Drawing("BGA1", 4, false);
  EXPECT_EQ("14 14 38 38", FormatDrawingRect(one.m_rcBody));
  EXPECT_EQ("2 2 50 50", FormatDrawingRect(one.m_rcBox));
  EXPECT_EQ((std::vector<std::string>{"A1 6 6 18 18"}), PinLines(one));

  // The fine pitch: zoom 2 has offset 3, ball 4, pitch 8.
  CPackageDrawing fine = Design::Bga(2, 2, true).Drawing("FBGA4", 2, false);
  EXPECT_EQ("9 9 27 27", FormatDrawingRect(fine.m_rcBody));
  EXPECT_EQ("2 2 34 34", FormatDrawingRect(fine.m_rcBox));
  // B2 is one pitch from the offset on both axes: 3 + 8 = 11, and adding the ball's 4 gives 15.
  EXPECT_EQ("11 11 15 15", PinRect(fine, "B2"));
}

TEST(PackageDesign, RowLabelsSkipConfusableLettersAndGoPastY) {
  // Labels use twenty letters, A to Y without I, O, Q, S or X: 20 is Y, and 21 starts the
  // two-letter labels at AA. Row 250 is 230 past Y, which is 11 full runs of twenty plus 10, so it
  // takes the twelfth letter M and then the tenth, K. The last label is YY at 20 + 20 × 20 = 420;
  // 0 and anything past 420 give an empty label.
  const std::pair<int, const char*> cases[] = {
      {1, "A"},    {8, "H"},    {9, "J"},    {13, "N"},   {14, "P"},   {20, "Y"},   {21, "AA"},
      {40, "AY"},  {41, "BA"},  {100, "DY"}, {101, "EA"}, {240, "LY"}, {241, "MA"}, {250, "MK"},
      {420, "YY"}, {0, ""},     {421, ""},
  };
  for (auto [row, label] : cases) EXPECT_EQ(label, Design::BgaRowLabel(row)) << "row " << row;

  // Rows 21 and 22 are AA and AB, and pins are listed row by row, so the last two of the 44 lines
  // are AB1 and AB2.
  std::vector<std::string> lines = PinLines(Design::Bga(22, 2, false).Drawing("X", 1, false));
  ASSERT_EQ(44u, lines.size());
  EXPECT_EQ("AB1", lines[42].substr(0, 3));
  EXPECT_EQ("AB2", lines[43].substr(0, 3));
}

TEST(PackageDesign, DualQfnDrawingFollowsTheSixteenPadExample) {
  // Sixteen first-ring pads give four a side, and the second ring has one pad a side; the true
  // flag adds the corner group. As the headings show, each ring is listed left, bottom, right and
  // then top.
  CPackageDrawing d = Design::DualQfn(16, 2, true).Drawing("Q", 1, false);
  EXPECT_EQ("6 6 43 43", FormatDrawingRect(d.m_rcBody));
  EXPECT_EQ("2 2 47 47", FormatDrawingRect(d.m_rcBox));
  EXPECT_EQ((std::vector<std::string>{"//----- Row A Left Side-----", "//----- Row A Bottom Side-----",
                                      "//----- Row A Right Side-----", "//----- Row A Top Side-----",
                                      "//----- Row B Left Side-----", "//----- Row B Bottom Side-----",
                                      "//----- Row B Right Side-----", "//----- Row B Top Side-----",
                                      "//----- D Corner Pins -----"}),
            Headings(d));
  // Row A runs down the left at left 2, along the bottom at top 32, up the right and back along
  // the top, at pitch 6. The corner group pairs each outer corner pad with the pad diagonally
  // inside it: D1 at 2 2 with D5 at 8 8, then D2 with D6, and so on.
  const char* expected[] = {"A1 8 2",  "A2 14 2",  "A3 20 2",  "A4 26 2",  "A5 32 8",  "A6 32 14", "A7 32 20",
                            "A8 32 26", "A9 26 32", "A10 20 32", "A11 14 32", "A12 8 32", "A13 2 26", "A14 2 20",
                            "A15 2 14", "A16 2 8",  "B1 17 8",  "B2 26 17", "B3 17 26", "B4 8 17",  "D1 2 2",
                            "D5 8 8",   "D2 32 2",  "D6 26 8",  "D3 32 32", "D7 26 26", "D4 2 32",  "D8 8 26"};
  std::vector<std::string> lines = PinLines(d);
  ASSERT_EQ(std::size(expected), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Every pad is 3 by 3: the line is its top-left corner and that plus 3.
    std::string e = expected[i];
    size_t blank = e.rfind(' ');
    int top = std::stoi(e.substr(e.find(' ') + 1)), left = std::stoi(e.substr(blank + 1));
    EXPECT_EQ(e + " " + std::to_string(top + 3) + " " + std::to_string(left + 3), lines[i]);
  }
  // One full line is spelled out, so an error in the rebuilding above cannot hide.
  EXPECT_EQ("A1 8 2 11 5", lines[0]);
}

TEST(PackageDesign, DualQfnRingsScaleWithZoom) {
  // With three rings and corners there are 44 pads, among them D1 to D12; the corner group reaches
  // the third ring, with D9 at 14 14 level with C1's left edge.
  CPackageDrawing three = Design::DualQfn(20, 3, true).Drawing("Q", 1, false);
  EXPECT_EQ("6 6 49 49", FormatDrawingRect(three.m_rcBody));
  EXPECT_EQ("2 2 53 53", FormatDrawingRect(three.m_rcBox));
  const std::pair<const char*, const char*> pads[] = {{"B1", "17 8 20 11"},  {"C1", "20 14 23 17"},
                                                       {"C4", "14 20 17 23"}, {"D9", "14 14 17 17"},
                                                       {"D10", "26 14 29 17"}, {"D12", "14 26 17 29"}};
  for (auto [number, rect] : pads) EXPECT_EQ(rect, PinRect(three, number)) << number;
  EXPECT_EQ(44, three.PinCount());

  // Pads and pitch double at zoom 2: A1 is 6 square, and B1 sits 18 below it, three pitches of 6.
  CPackageDrawing zoom2 = Design::DualQfn(20, 3, false).Drawing("Q", 2, false);
  EXPECT_EQ("9 9 93 93", FormatDrawingRect(zoom2.m_rcBody));
  EXPECT_EQ("2 2 100 100", FormatDrawingRect(zoom2.m_rcBox));
  EXPECT_EQ("15 3 21 9", PinRect(zoom2, "A1"));
  EXPECT_EQ("33 15 39 21", PinRect(zoom2, "B1"));
  EXPECT_EQ("39 27 45 33", PinRect(zoom2, "C1"));

  // At zoom 4 the zoom 1 pad of 3 and pitch of 6 become 12 and 24: A1 is at top 30, and A5 at 126
  // = 30 + 4 × 24.
  CPackageDrawing zoom4 = Design::DualQfn(16, 2, false).Drawing("Q", 4, false);
  EXPECT_EQ("14 14 158 158", FormatDrawingRect(zoom4.m_rcBody));
  EXPECT_EQ("2 2 170 170", FormatDrawingRect(zoom4.m_rcBox));
  const std::pair<const char*, const char*> pads4[] = {{"A1", "30 6 42 18"},    {"A5", "126 30 138 42"},
                                                        {"A9", "102 126 114 138"}, {"A13", "6 102 18 114"},
                                                        {"B1", "66 30 78 42"},    {"B4", "30 66 42 78"}};
  for (auto [number, rect] : pads4) EXPECT_EQ(rect, PinRect(zoom4, number)) << number;
  EXPECT_EQ(8u, zoom4.m_aGroups.size());  // no corner group
}

TEST(PackageDesign, QuadDrawingsFollowTheQfpAndPlccExamples) {
  // Twenty pins with four on each vertical side leave (20 − 2 × 4) / 2 = 6 for the bottom and 6
  // for the top. Pins go down the left, along the bottom, up the right and back along the top,
  // each 2 square at pitch 3.
  CPackageDrawing qfp = Design::Quad(20, 4, Design::kMediumPins, false).Drawing("Q", 1, false);
  EXPECT_EQ("4 4 17 23", FormatDrawingRect(qfp.m_rcBody));
  EXPECT_EQ("0 0 21 27", FormatDrawingRect(qfp.m_rcBox));
  EXPECT_EQ((std::vector<std::string>{"//----- Left Vertical Pins -----", "//----- Bottom Pins -----",
                                      "//----- Right Vertical Pins -----", "//----- Top Pins -----"}),
            Headings(qfp));
  EXPECT_EQ((std::vector<std::string>{"1 1 -2 3 0",    "2 4 -2 6 0",    "3 7 -2 9 0",    "4 10 -2 12 0",
                                      "5 13 1 15 3",   "6 13 4 15 6",   "7 13 7 15 9",   "8 13 10 15 12",
                                      "9 13 13 15 15", "10 13 16 15 18", "11 10 19 12 21", "12 7 19 9 21",
                                      "13 4 19 6 21",  "14 1 19 3 21",  "15 -2 16 0 18", "16 -2 13 0 15",
                                      "17 -2 10 0 12", "18 -2 7 0 9",   "19 -2 4 0 6",   "20 -2 1 0 3"}),
            PinLines(qfp));

  // In the PLCC the same split leaves 7 on the top, and pin 1 is the middle one at left 10.
  // Numbering goes left from there to pin 4, runs down the left side from pin 5, and ends with
  // pins 20 to 22 on the right part of the top. The body is one pitch wider: 22 against 19.
  CPackageDrawing plcc = Design::Quad(22, 4, Design::kMediumPins, true).Drawing("P", 1, false);
  EXPECT_EQ("4 4 17 26", FormatDrawingRect(plcc.m_rcBody));
  EXPECT_EQ("0 0 21 30", FormatDrawingRect(plcc.m_rcBox));
  EXPECT_EQ("//----- Top Left Pins -----", plcc.m_aGroups.front().m_strHeading);
  EXPECT_EQ((std::vector<std::string>{"1 -2 10 0 12",   "2 -2 7 0 9",     "3 -2 4 0 6",     "4 -2 1 0 3",
                                      "5 1 -2 3 0",     "6 4 -2 6 0",     "7 7 -2 9 0",     "8 10 -2 12 0",
                                      "9 13 1 15 3",    "10 13 4 15 6",   "11 13 7 15 9",   "12 13 10 15 12",
                                      "13 13 13 15 15", "14 13 16 15 18", "15 13 19 15 21", "16 10 22 12 24",
                                      "17 7 22 9 24",   "18 4 22 6 24",   "19 1 22 3 24",   "20 -2 19 0 21",
                                      "21 -2 16 0 18",  "22 -2 13 0 15"}),
            PinLines(plcc));
}

TEST(PackageDesign, QuadDrawingsAtTheEdges) {
  struct Case {
    const char* what;
    Design design;
    int zoom;
    bool prefix;
    const char* body;
    const char* box;
    std::vector<std::pair<const char*, const char*>> pins;
  };
  // Quad(8, 4) leaves nothing for top and bottom, so its body is only 1 wide. The PLCC with 4 pins
  // and 1 vertical puts one pin on each side.
  const Case cases[] = {
      {"QFP without top and bottom pins", Design::Quad(8, 4, Design::kMediumPins, false), 1, false, "4 4 17 5",
       "0 0 21 9", {{"5", "10 1 12 3"}, {"8", "1 1 3 3"}}},
      {"PLCC with one top pin", Design::Quad(4, 1, Design::kMediumPins, true), 1, false, "4 4 8 8", "0 0 12 12",
       {{"1", "-2 1 0 3"}, {"2", "1 -2 3 0"}, {"3", "4 1 6 3"}, {"4", "1 4 3 6"}}},
      {"thin QFP at zoom 2", Design::Quad(8, 2, Design::kThinPins, false), 2, false, "7 7 17 17", "0 0 24 24",
       {{"1", "2 -4 4 0"},
        {"2", "6 -4 8 0"},
        {"3", "10 2 14 4"},
        {"4", "10 6 14 8"},
        {"5", "6 10 8 14"},
        {"6", "2 10 4 14"},
        {"7", "-4 6 0 8"},
        {"8", "-4 2 0 4"}}},
      {"wide QFP at zoom 4", Design::Quad(12, 3, Design::kWidePins, false), 4, false, "12 12 80 80", "0 0 92 92",
       {{"1", "8 -8 20 0"}, {"4", "68 8 76 20"}, {"12", "-8 8 0 20"}}},
      {"wide PLCC, P set, zoom 2", Design::Quad(22, 4, Design::kWidePins, true), 2, true, "7 7 51 81", "0 0 58 88",
       {{"P1", "-4 34 0 40"}, {"P5", "4 -4 10 0"}, {"P22", "-4 44 0 50"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPackageDrawing d = c.design.Drawing("X", c.zoom, c.prefix);
    EXPECT_EQ(c.body, FormatDrawingRect(d.m_rcBody));
    EXPECT_EQ(c.box, FormatDrawingRect(d.m_rcBox));
    // Each case must also draw exactly the number of pins its design holds.
    EXPECT_EQ(static_cast<int>(c.design.m_nPins), d.PinCount());
    for (const auto& [number, rect] : c.pins) EXPECT_EQ(rect, PinRect(d, number)) << "pin " << number;
  }
  // A group without pins keeps its heading.
  CPackageDrawing plcc = Design::Quad(4, 1, Design::kMediumPins, true).Drawing("X", 1, false);
  // The PLCC splits its top pins into a group before the left side and one after the right; with a
  // single top pin the second group is empty but still listed.
  ASSERT_EQ(5u, plcc.m_aGroups.size());
  EXPECT_EQ("//----- Top Pins -----", plcc.m_aGroups[4].m_strHeading);
  EXPECT_TRUE(plcc.m_aGroups[4].m_aPins.empty());
}

TEST(PackageDesign, ChecksRefuseFieldsWithTheFirstFailingMessage) {
  // Each check returns the first failing message, or an empty string when every field passes, and
  // writes the parsed values to its int references.
  const char* rows = "Number of Rows must be a number from 1 to 250.";
  const char* columns = "Number of Columns must be a number from 1 to 250.";
  const char* pins = "Total number of Pins must be a number from 1 to 1000.";
  const char* even = "The total number of pins must be an even number";
  int a = 0, b = 0;
  struct Grid {
    const char *r, *c, *message;
  };
  // Rows are checked before columns, so 0 by 0 names rows. Leading zeros are accepted, while 2500
  // is refused whole rather than read in part.
  for (const Grid& g : {Grid{"250", "250", ""}, Grid{"0250", "1", ""}, Grid{"0", "1", rows},
                        Grid{"251", "1", rows}, Grid{"", "1", rows}, Grid{"abc", "1", rows},
                        Grid{"2500", "1", rows}, Grid{"16", "251", columns}, Grid{"0", "0", rows}}) {
    SCOPED_TRACE(std::string(g.r) + " x " + g.c);
    EXPECT_EQ(g.message, Design::CheckBgaDimensions(g.r, g.c, a, b));
  }
  // Trailing non-digits are ignored: "16x" reads as 16, written to b.
  EXPECT_EQ("", Design::CheckBgaDimensions("0250", "16x", a, b));
  EXPECT_EQ(250, a);
  EXPECT_EQ(16, b);

  // The range is checked before evenness: 1 is in range but odd.
  for (auto [text, message] : {std::pair{"2", ""}, {"1000", ""}, {"0", pins}, {"1001", pins}, {"", pins},
                               {"7", even}, {"1", even}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(message, Design::CheckDipPinCount(text, a));
  }

  const char* two = "Total number of First Row Pins for a 2 row QFN must be at least 16.";
  const char* three = "Total number of First Row Pins for a 3 row QFN must be at least 20.";
  const char* four = "The total number of first row pins must be a multiple of 4";
  struct Qfn {
    const char* text;
    int rings;
    const char* message;
  };
  // The QFN minimum depends on the rings, 16 for two and 20 for three, and is checked before the
  // multiple of 4. So 18 with three rings names the minimum, while 22 names the multiple. Counts
  // past 1000, or text that is not a number, get the pin range message.
  for (const Qfn& q : {Qfn{"16", 2, ""}, Qfn{"15", 2, two}, Qfn{"20", 2, ""}, Qfn{"20", 3, ""}, Qfn{"16", 3, three},
                       Qfn{"18", 3, three}, Qfn{"22", 3, four}, Qfn{"1000", 2, ""}, Qfn{"1004", 2, pins},
                       Qfn{"abc", 3, pins}}) {
    SCOPED_TRACE(std::string(q.text) + " rings " + std::to_string(q.rings));
    EXPECT_EQ(q.message, Design::CheckDualQfnDimensions(q.text, q.rings, a));
  }

  struct Quad {
    const char *total, *vertical;
    bool plcc;
    const char* message;
  };
  // The vertical count is per side, and both sides must fit in the total: 6 a side needs 12, which
  // is over 10, while 4 a side fits 8 exactly with none left for top or bottom. A PLCC's top pins
  // are (total − 2 × vertical) / 2 and must be odd: 22 with 4 gives 7, 20 with 4 gives 6, and 8
  // with 4 gives 0.
  for (const Quad& q :
       {Quad{"1000", "250", false, ""}, Quad{"0", "1", false, pins}, Quad{"abc", "1", false, pins},
        Quad{"40", "501", false, "Number of Columns must be a number from 1 to 500."},
        Quad{"10", "6", false, "The total number of vertical pins must be less than the total number of pins."},
        Quad{"8", "4", false, ""}, Quad{"9", "2", false, even},
        Quad{"20", "4", true, "The number of top pins must be an odd number for a PLCC(Pin 1 on top)."},
        Quad{"20", "4", false, ""}, Quad{"22", "4", true, ""}, Quad{"8", "4", true,
                                                                    "The number of top pins must be an odd number "
                                                                    "for a PLCC(Pin 1 on top)."}}) {
    SCOPED_TRACE(std::string(q.total) + "/" + q.vertical + (q.plcc ? " PLCC" : " QFP"));
    EXPECT_EQ(q.message, Design::CheckQuadDimensions(q.total, q.vertical, q.plcc, a, b));
  }
}

TEST(PackageDesign, DisplayTextAddsTheGridOnlyToBallGrids) {
  // Only a ball grid adds "(rows X columns)", so Bga(3, 7) shows 3 X 7.
  EXPECT_EQ("BGA256 (16 X 16)", Design::Bga(16, 16, false).DisplayText("BGA256"));
  EXPECT_EQ("F (3 X 7)", Design::Bga(3, 7, true).DisplayText("F"));
  EXPECT_EQ("SO8", Design::Dual(8, true, true).DisplayText("SO8"));
  EXPECT_EQ("Q44", Design::Quad(44, 11, Design::kThinPins, false).DisplayText("Q44"));
  // Only the dual in-line and quad designs have a prefixed pin set.
  EXPECT_FALSE(Design::Bga(2, 2, false).HasPinPrefixSet());
  EXPECT_FALSE(Design::DualQfn(16, 2, false).HasPinPrefixSet());
  EXPECT_TRUE(Design::Dual(8, false, true).HasPinPrefixSet());
  EXPECT_TRUE(Design::Quad(22, 4, Design::kWidePins, true).HasPinPrefixSet());
}

}  // namespace package_design_test
}  // namespace tavrin
