/*
 * Turns a package's shape (ball grid, two-row, multi-ring QFN or four-side) into pin drawings, and
 * checks typed dimensions before a shape is built. The factory methods only record the family and
 * its counts. Drawing dispatches on the family to one layout routine, which builds the body and
 * box rectangles and pin groups at the zoom's scale, then stamps the name and zoom. The Check
 * functions parse text fields and return the first complaint, or empty when the values fit what
 * the layouts expect.
 */
#include "devicedialogs/PackageDesign.h"

#include <algorithm>

#include "platform/Text.h"

namespace tavrin {

namespace {

// The builders' field limits; Drawing clamps to them so that no count can make it
// allocate without bound.
constexpr int kMaxDesignGridSide = 250;
// Two-row and four-side counts are clamped to this in the layouts, and the Check functions reject
// more, with the number spelled out in their messages.
constexpr int kMaxPins = 1000;
// The cap on pins per vertical side of a four-side package; QuadDrawing also holds it to half the
// total.
constexpr int kMaxVerticalPins = 500;

// Zoom 1, 2, 4 as 0, 1, 2; other zooms draw as zoom 2, as the file names do.
int ZoomIndex(int nZoom) { return nZoom == 1 ? 0 : nZoom == 4 ? 2 : 1; }
// Gives the same three-way choice as ZoomIndex, so a zoom of 3 is drawn and labelled as zoom 2.
std::string ZoomText(int nZoom) { return nZoom == 1 ? "1" : nZoom == 4 ? "4" : "2"; }

// Arguments run top, left, bottom, right, which is the order every pin and body here is passed in.
CRect FileRect(int top, int left, int bottom, int right) {
  CRect rc;
  rc.top = top;
  rc.left = left;
  rc.bottom = bottom;
  rc.right = right;
  return rc;
}

// The layouts pass an empty name because Drawing overwrites the name and zoom once the layout
// returns.
CPackageDrawing NewDrawing(const std::string& strName, int nZoom) {
  CPackageDrawing drawing;
  drawing.m_strPackageName = strName;
  drawing.m_strZoom = ZoomText(nZoom);
  return drawing;
}

void AddPin(CPinGroup& group, const std::string& number, int top, int left, int bottom, int right) {
  group.m_aPins.push_back(CDrawingPin{number, FileRect(top, left, bottom, right)});
}

// Its 20 letters must stay in step with kRowLetters, since BgaRowLabel takes both single letters
// and two-letter pairs from it.
constexpr const char kRowAlphabet[] = "ABCDEFGHJKLMNPRTUVWY";
constexpr int kRowLetters = 20;

}  // namespace

// Stores the grid unchecked; BallGridDrawing clamps it and CheckBgaDimensions is where typed sizes
// are rejected.
CPackageDesign CPackageDesign::Bga(int nRows, int nColumns, bool bFine) {
  CPackageDesign d;
  d.m_family = bFine ? Family::Fbga : Family::Bga;
  d.m_nRows = nRows;
  d.m_nColumns = nColumns;
  return d;
}

// bSsop picks the narrow-pitch layout, and bVertical puts the two pin rows on the left and right
// rather than the bottom and top.
CPackageDesign CPackageDesign::Dual(int nPins, bool bSsop, bool bVertical) {
  CPackageDesign d;
  d.m_family = bSsop ? Family::Ssop : Family::Dip;
  d.m_nPins = nPins;
  d.m_bVertical = bVertical;
  return d;
}

// nRowAPins counts the outer ring's pads on all four sides; any ring count other than 3 draws two
// rings.
CPackageDesign CPackageDesign::DualQfn(int nRowAPins, int nPadRows, bool bCornerPins) {
  CPackageDesign d;
  d.m_family = Family::DualQfn;
  d.m_nRowAPins = nRowAPins;
  d.m_nPadRows = nPadRows;
  d.m_bCornerPins = bCornerPins;
  return d;
}

// nPinSize is compared with kThinPins and kWidePins in QuadDrawing; any other value draws medium
// pins.
CPackageDesign CPackageDesign::Quad(int nPins, int nVerticalPins, int nPinSize, bool bPlcc) {
  CPackageDesign d;
  d.m_family = bPlcc ? Family::Plcc : Family::Qfp;
  d.m_nPins = nPins;
  d.m_nVerticalPins = nVerticalPins;
  d.m_nPinSize = nPinSize;
  return d;
}

// Rows 1 to 20 take one letter; later rows take a pair, so row 21 is "AA" and row 41 is the second
// letter then "A". Past 420 rows, or below 1, the label is empty, which the clamped grids never
// reach.
std::string CPackageDesign::BgaRowLabel(int nRow) {
  if (nRow < 1) return {};
  if (nRow <= kRowLetters) return std::string(1, kRowAlphabet[nRow - 1]);
  int n = nRow - kRowLetters - 1;
  if (n >= kRowLetters * kRowLetters) return {};
  return {kRowAlphabet[n / kRowLetters], kRowAlphabet[n % kRowLetters]};
}

// These are the families whose layouts apply the "P" prefix, so they have a second numbering set
// worth writing.
bool CPackageDesign::HasPinPrefixSet() const {
  return m_family == Family::Dip || m_family == Family::Ssop || m_family == Family::Qfp ||
         m_family == Family::Plcc;
}

// Ball grids show their size, so an 8 by 8 grid named TFBGA64 reads "TFBGA64 (8 X 8)".
std::string CPackageDesign::DisplayText(const std::string& strName) const {
  if (m_family == Family::Bga || m_family == Family::Fbga)
    return strName + " (" + std::to_string(m_nRows) + " X " + std::to_string(m_nColumns) + ")";
  return strName;
}

int CPackageDesign::PinCount() const {
  switch (m_family) {
    case Family::Bga:
    case Family::Fbga: return m_nRows * m_nColumns;
    case Family::DualQfn: {
      // Ring B has 12 fewer pads than ring A and ring C 16 fewer, matching the per-side counts q -
      // 3 and q - 4 in DualQfnDrawing; 36 outer pads give 36 + 24 = 60.
      int n = m_nRowAPins + (m_nRowAPins - 12) + (m_nPadRows == 3 ? m_nRowAPins - 16 : 0);
      return n + (m_bCornerPins ? 4 * m_nPadRows : 0);
    }
    default: return m_nPins;
  }
}

// Only the two-row and four-side layouts use the prefix; ball grids and multi-ring QFNs number the
// same either way.
CPackageDrawing CPackageDesign::Drawing(const std::string& strName, int nZoom, bool bPinPrefix) const {
  const std::string prefix = bPinPrefix ? "P" : "";
  CPackageDrawing drawing;
  switch (m_family) {
    case Family::Bga:
    case Family::Fbga: drawing = BallGridDrawing(nZoom); break;
    case Family::Dip:
    case Family::Ssop: drawing = DualDrawing(nZoom, prefix); break;
    case Family::DualQfn: drawing = DualQfnDrawing(nZoom); break;
    case Family::Qfp:
    case Family::Plcc: drawing = QuadDrawing(nZoom, prefix); break;
  }
  drawing.m_strPackageName = strName;
  drawing.m_strZoom = ZoomText(nZoom);
  return drawing;
}

// At zoom 2, an 8 by 8 fine grid has balls 4 wide on an 8 pitch from offset 3, so A8 starts at 3 +
// 7 * 8 = 59. The body spans 9 to 11 + 64 = 75 and the box spans 2 to 18 + 64 = 82.
CPackageDrawing CPackageDesign::BallGridDrawing(int nZoom) const {
  struct Scale {
    int offset, size, pitch, bodyOrigin, bodyEnd, boxEnd;
  };
  // Per zoom: ball offset, ball size, pitch; body origin; the constants the body's and
  // the box's bottom and right add to pitch times the count.
  static constexpr Scale kBga[3] = {{2, 3, 5, 6, 8, 12}, {3, 6, 10, 9, 12, 19}, {6, 12, 20, 14, 18, 30}};
  static constexpr Scale kFbga[3] = {{2, 2, 4, 6, 8, 12}, {3, 4, 8, 9, 11, 18}, {6, 8, 16, 14, 18, 30}};
  // Fine grids differ only in ball size and pitch; the origins and end constants are nearly the
  // same.
  const Scale& s = (m_family == Family::Fbga ? kFbga : kBga)[ZoomIndex(nZoom)];
  // The clamp bounds the pin allocation; a zero or negative side yields no rows.
  const int rows = std::clamp(m_nRows, 0, kMaxDesignGridSide);
  const int cols = std::clamp(m_nColumns, 0, kMaxDesignGridSide);

  CPackageDrawing d = NewDrawing("", nZoom);
  // Bottom and right grow with rows and columns respectively, so non-square grids get rectangular
  // bodies.
  d.m_rcBody = FileRect(s.bodyOrigin, s.bodyOrigin, s.bodyEnd + s.pitch * rows, s.bodyEnd + s.pitch * cols);
  d.m_rcBox = FileRect(2, 2, s.boxEnd + s.pitch * rows, s.boxEnd + s.pitch * cols);
  // One group per row; each ball is numbered by row label and column, such as "AA12".
  for (int i = 1; i <= rows; ++i) {
    const std::string label = BgaRowLabel(i);
    CPinGroup group{"//----- row " + label + " -----", {}};
    group.m_aPins.reserve(static_cast<size_t>(cols));
    const int top = s.offset + (i - 1) * s.pitch;
    for (int j = 1; j <= cols; ++j) {
      const int left = s.offset + (j - 1) * s.pitch;
      AddPin(group, label + std::to_string(j), top, left, top + s.size, left + s.size);
    }
    d.m_aGroups.push_back(std::move(group));
  }
  return d;
}

// For an even count, pins 1 to half run down the left (or along the bottom), and the other row
// runs from the pin count back to half + 1, starting opposite pin 1.
CPackageDrawing CPackageDesign::DualDrawing(int nZoom, const std::string& strPrefix) const {
  const int z = ZoomIndex(nZoom);
  static constexpr int kDipGap[3] = {1, 2, 4}, kDipWidth[3] = {2, 4, 8};
  static constexpr int kSsopGap[3] = {1, 2, 4}, kSsopWidth[3] = {1, 2, 4};
  static constexpr int kNear[3] = {-2, -4, -8}, kFar[3] = {10, 20, 40}, kBand[3] = {2, 4, 8};
  // Body origin across and along the rows, the body's across extent, and the
  // room the box leaves past the body's far end along the rows.
  static constexpr int kAcrossOrigin[3] = {4, 7, 12}, kAlongOrigin[3] = {2, 3, 4};
  static constexpr int kAlongEnd[3] = {3, 5, 8}, kAcrossEnd[3] = {14, 27, 52};
  static constexpr int kBoxAcross[3] = {18, 34, 64}, kBoxMargin[3] = {2, 3, 4};

  const bool ssop = m_family == Family::Ssop;
  const int gap = ssop ? kSsopGap[z] : kDipGap[z];
  const int width = ssop ? kSsopWidth[z] : kDipWidth[z];
  // An odd count would leave the second row one pin longer; CheckDipPinCount rejects odd counts.
  const int total = std::clamp(m_nPins, 0, kMaxPins);
  const int half = total / 2;
  // DIP 8 at zoom 2 gives 5 + 4 * (2 + 4) = 29.
  const int alongEnd = kAlongEnd[z] + half * (gap + width);
  // The start of pin p along its row; pins repeat every gap plus width, so at zoom 2 DIP pin 1
  // starts at 2 and pin 2 at 8.
  auto along = [gap, width](int p) { return p * gap + (p - 1) * width; };
  auto number = [&strPrefix](int n) { return strPrefix + std::to_string(n); };

  CPackageDrawing d = NewDrawing("", nZoom);
  if (m_bVertical) {
    d.m_rcBody = FileRect(kAlongOrigin[z], kAcrossOrigin[z], alongEnd, kAcrossEnd[z]);
    d.m_rcBox = FileRect(0, 0, alongEnd + kBoxMargin[z], kBoxAcross[z]);
    CPinGroup left{"//----- Left Vertical Pins -----", {}};
    for (int i = 1; i <= half; ++i) AddPin(left, number(i), along(i), kNear[z], along(i) + width, kNear[z] + kBand[z]);
    CPinGroup right{"//----- Right Vertical Pins -----", {}};
    // p counts from the same end as pin 1, so the highest pin sits beside pin 1.
    for (int k = total; k > half; --k) {
      const int p = total - k + 1;
      AddPin(right, number(k), along(p), kFar[z], along(p) + width, kFar[z] + kBand[z]);
    }
    d.m_aGroups.push_back(std::move(left));
    d.m_aGroups.push_back(std::move(right));
  } else {
    d.m_rcBody = FileRect(kAcrossOrigin[z], kAlongOrigin[z], kAcrossEnd[z], alongEnd);
    d.m_rcBox = FileRect(0, 0, kBoxAcross[z], alongEnd + kBoxMargin[z]);
    CPinGroup bottom{"//----- Bottom Horizontal Pins -----", {}};
    for (int i = 1; i <= half; ++i) AddPin(bottom, number(i), kFar[z], along(i), kFar[z] + kBand[z], along(i) + width);
    CPinGroup top{"//----- Top Horizontal Pins -----", {}};
    for (int k = total; k > half; --k) {
      const int p = total - k + 1;
      AddPin(top, number(k), kNear[z], along(p), kNear[z] + kBand[z], along(p) + width);
    }
    d.m_aGroups.push_back(std::move(bottom));
    d.m_aGroups.push_back(std::move(top));
  }
  return d;
}

// q is the outer ring's pads per side. For 36 pads at zoom 2, q is 9 and the body side is 10 * 12
// + 6 + 6 = 132. The box then extends 7 past the body on every side.
CPackageDrawing CPackageDesign::DualQfnDrawing(int nZoom) const {
  const int z = ZoomIndex(nZoom);
  static constexpr int kMargin[3] = {2, 3, 6}, kPad[3] = {3, 6, 12}, kBodyOrigin[3] = {6, 9, 14};
  static constexpr int kGrowth[3] = {4, 7, 12};
  const int m = kMargin[z], s = kPad[z], p = 2 * s, b = kBodyOrigin[z], g = kGrowth[z];
  // A count that is not a multiple of 4 drops its remainder here; CheckDualQfnDimensions rejects
  // such counts.
  const int q = std::clamp(m_nRowAPins, 0, kMaxPins) / 4;
  const int rings = m_nPadRows == 3 ? 3 : 2;
  const int side = (q + 1) * p + s + 2 * m;

  CPackageDrawing d = NewDrawing("", nZoom);
  d.m_rcBody = FileRect(b, b, b + side, b + side);
  d.m_rcBox = FileRect(b - g, b - g, b + side + g, b + side + g);
  static const char* const kSides[4] = {"Left", "Bottom", "Right", "Top"};
  // Each inner ring moves one pad pitch inward from both edges and loses three (ring B) or four
  // (ring C) pads per side.
  for (int k = 0; k < rings; ++k) {
    const std::string letter(1, static_cast<char>('A' + k));
    const int perSide = k == 0 ? q : k == 1 ? q - 3 : q - 4;
    const int nearLine = m + k * p, farLine = m + (q + 1 - k) * p;
    // Ring B is offset by half a pitch so that its pads sit between ring A's.
    const int o = k == 1 ? s : 0;
    // Numbering restarts per ring and runs down the left, along the bottom, up the right and back
    // along the top.
    int n = 0;
    for (int sideIndex = 0; sideIndex < 4; ++sideIndex) {
      CPinGroup group{"//----- Row " + letter + " " + kSides[sideIndex] + " Side-----", {}};
      for (int i = 1; i <= perSide; ++i) {
        int top = 0, left = 0;
        switch (sideIndex) {
          case 0: top = nearLine + i * p + o, left = nearLine; break;
          case 1: top = farLine, left = nearLine + i * p + o; break;
          case 2: top = farLine - i * p - o, left = farLine; break;
          default: top = nearLine, left = farLine - i * p - o; break;
        }
        AddPin(group, letter + std::to_string(++n), top, left, top + s, left + s);
      }
      d.m_aGroups.push_back(std::move(group));
    }
  }
  // Each ring gets one pad per corner; D1 to D4 are ring A's corners in the order top-left,
  // bottom-left, bottom-right, top-right.
  if (m_bCornerPins) {
    CPinGroup group{"//----- D Corner Pins -----", {}};
    for (int corner = 0; corner < 4; ++corner) {
      for (int k = 0; k < rings; ++k) {
        const int nearLine = m + k * p, farLine = m + (q + 1 - k) * p;
        const int top = corner == 1 || corner == 2 ? farLine : nearLine;
        const int left = corner == 2 || corner == 3 ? farLine : nearLine;
        AddPin(group, "D" + std::to_string(1 + corner + 4 * k), top, left, top + s, left + s);
      }
    }
    d.m_aGroups.push_back(std::move(group));
  }
  return d;
}

// Pins are laid out around a D by E area. For TQFP 44 at zoom 2, pins are 2 wide with gaps of 2
// and 11 pins per side, giving D = E = 11 * 4 + 2 = 46, with pin 11 ending 2 short of D.
CPackageDrawing CPackageDesign::QuadDrawing(int nZoom, const std::string& strPrefix) const {
  const int z = ZoomIndex(nZoom);
  static constexpr int kOrigin[3] = {4, 7, 12}, kLength[3] = {2, 4, 8};
  static constexpr int kThin[3][2] = {{1, 1}, {2, 2}, {4, 4}};
  static constexpr int kMedium[3][2] = {{2, 1}, {4, 2}, {8, 4}};
  static constexpr int kWide[3][2] = {{3, 2}, {6, 4}, {12, 8}};
  const int(&size)[2] = m_nPinSize == kThinPins ? kThin[z] : m_nPinSize == kWidePins ? kWide[z] : kMedium[z];
  const int w = size[0], a = size[1], b = kOrigin[z], L = kLength[z];
  const int total = std::clamp(m_nPins, 0, kMaxPins);
  // Holding the vertical sides to half the total keeps the horizontal count from going negative.
  const int vertical = std::clamp(m_nVerticalPins, 0, std::min(kMaxVerticalPins, total / 2));
  // With an odd remainder, one pin is dropped.
  const int horizontal = (total - 2 * vertical) / 2;
  const int D = vertical * (w + a) + a, E = horizontal * (w + a) + a;
  auto pos = [w, a](int j) { return j * a + (j - 1) * w; };
  auto number = [&strPrefix](int n) { return strPrefix + std::to_string(n); };

  CPackageDrawing d = NewDrawing("", nZoom);
  d.m_rcBody = FileRect(b, b, b + D, b + E);
  d.m_rcBox = FileRect(0, 0, 2 * b + D, 2 * b + E);

  auto leftSide = [&](CPinGroup& g, int n, int j) { AddPin(g, number(n), pos(j), -L, pos(j) + w, 0); };
  auto bottomSide = [&](CPinGroup& g, int n, int j) { AddPin(g, number(n), D, pos(j), D + L, pos(j) + w); };
  auto rightSide = [&](CPinGroup& g, int n, int j) { AddPin(g, number(n), D - pos(j) - w, E, D - pos(j), E + L); };
  // Top side counted from the right.
  auto topSide = [&](CPinGroup& g, int n, int j) { AddPin(g, number(n), -L, E - pos(j) - w, 0, E - pos(j)); };

  const int V = vertical, H = horizontal;
  // PLCC puts pin 1 at the middle of the top side. For 44 pins with 11 per side, T is 5: pins 1 to
  // 6 fill the left half of the top from the middle outward, pins 7 to 39 go round the left,
  // bottom and right, and pins 40 to 44 finish the top, so pin 44 sits beside pin 1.
  if (m_family == Family::Plcc) {
    const int T = H > 0 ? (H - 1) / 2 : 0;
    CPinGroup topLeft{"//----- Top Left Pins -----", {}};
    // Pin i sits at position T + 2 - i counted from the left.
    if (H > 0)
      for (int i = 1; i <= T + 1; ++i) {
        // Pin 1 lands at position T + 1, the middle of an odd side, and later pins step toward the
        // left corner.
        const int fromLeft = T + 2 - i;
        AddPin(topLeft, number(i), -L, pos(fromLeft), 0, pos(fromLeft) + w);
      }
    const int first = H > 0 ? T + 1 : 0;
    CPinGroup left{"//----- Left Vertical Pins -----", {}};
    for (int i = 1; i <= V; ++i) leftSide(left, first + i, i);
    CPinGroup bottom{"//----- Bottom Pins -----", {}};
    for (int i = 1; i <= H; ++i) bottomSide(bottom, first + V + i, i);
    CPinGroup right{"//----- Right Vertical Pins -----", {}};
    for (int i = 1; i <= V; ++i) rightSide(right, first + V + H + i, i);
    CPinGroup top{"//----- Top Pins -----", {}};
    // The top side's remainder is bounded by the total rather than by H, so the top-left and top
    // parts together fill the side.
    for (int i = 1; first + 2 * V + H + i <= total; ++i) topSide(top, first + 2 * V + H + i, i);
    for (CPinGroup* g : {&topLeft, &left, &bottom, &right, &top}) d.m_aGroups.push_back(std::move(*g));
  } else {
    CPinGroup left{"//----- Left Vertical Pins -----", {}};
    for (int i = 1; i <= V; ++i) leftSide(left, i, i);
    CPinGroup bottom{"//----- Bottom Pins -----", {}};
    for (int i = 1; i <= H; ++i) bottomSide(bottom, V + i, i);
    CPinGroup right{"//----- Right Vertical Pins -----", {}};
    for (int i = 1; i <= V; ++i) rightSide(right, V + H + i, i);
    CPinGroup top{"//----- Top Pins -----", {}};
    for (int i = 1; i <= H; ++i) topSide(top, 2 * V + H + i, i);
    for (CPinGroup* g : {&left, &bottom, &right, &top}) d.m_aGroups.push_back(std::move(*g));
  }
  return d;
}

// The outputs are set even when a message is returned; an empty result means both sides are within
// 1 to 250.
std::string CPackageDesign::CheckBgaDimensions(const std::string& strRows, const std::string& strColumns, int& nRows,
                                               int& nColumns) {
  nRows = ParseLeadingInt(strRows);
  if (nRows < 1 || nRows > kMaxDesignGridSide) return "Number of Rows must be a number from 1 to 250.";
  nColumns = ParseLeadingInt(strColumns);
  if (nColumns < 1 || nColumns > kMaxDesignGridSide) return "Number of Columns must be a number from 1 to 250.";
  return {};
}

// The even requirement lets DualDrawing split the pins into two equal rows.
std::string CPackageDesign::CheckDipPinCount(const std::string& strPins, int& nPins) {
  nPins = ParseLeadingInt(strPins);
  if (nPins < 1 || nPins > kMaxPins) return "Total number of Pins must be a number from 1 to 1000.";
  if (nPins % 2 != 0) return "The total number of pins must be an even number";
  return {};
}

// The minimums keep the innermost ring non-empty: 16 pads give q = 4, leaving one ring B pad per
// side, and 20 pads give q = 5, leaving one ring C pad. The multiple-of-4 rule keeps the sides
// equal.
std::string CPackageDesign::CheckDualQfnDimensions(const std::string& strRowAPins, int nPadRows, int& nRowAPins) {
  nRowAPins = ParseLeadingInt(strRowAPins);
  if (nRowAPins < 1 || nRowAPins > kMaxPins) return "Total number of Pins must be a number from 1 to 1000.";
  if (nPadRows != 3 && nRowAPins < 16) return "Total number of First Row Pins for a 2 row QFN must be at least 16.";
  if (nPadRows == 3 && nRowAPins < 20) return "Total number of First Row Pins for a 3 row QFN must be at least 20.";
  if (nRowAPins % 4 != 0) return "The total number of first row pins must be a multiple of 4";
  return {};
}

std::string CPackageDesign::CheckQuadDimensions(const std::string& strPins, const std::string& strVerticalPins,
                                                bool bPlcc, int& nPins, int& nVerticalPins) {
  nPins = ParseLeadingInt(strPins);
  if (nPins < 1 || nPins > kMaxPins) return "Total number of Pins must be a number from 1 to 1000.";
  nVerticalPins = ParseLeadingInt(strVerticalPins);
  if (nVerticalPins < 1 || nVerticalPins > kMaxVerticalPins) return "Number of Columns must be a number from 1 to 500.";
  if (2 * nVerticalPins > nPins)
    return "The total number of vertical pins must be less than the total number of pins.";
  if (nPins % 2 != 0) return "The total number of pins must be an even number";
  // The top side gets (pins - 2 * vertical) / 2 pins, which must be odd so that pin 1 is centred:
  // 44 pins with 11 vertical gives 11 and passes, while 10 vertical gives 12 and fails.
  if (bPlcc && ((nPins - 2 * nVerticalPins) / 2) % 2 == 0)
    return "The number of top pins must be an odd number for a PLCC(Pin 1 on top).";
  return {};
}

}  // namespace tavrin
