// What every canvas object kind shares: the grid-snapped move, the hit test
// and the rubber-band test at each zoom.
#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

#include "objects/BarGraphSegmentBinding.h"
#include "objects/DipSwitchPosition.h"
#include "objects/HexLedBit.h"
#include "objects/MultiSwitchRow.h"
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
#include "objects/ThumbWheelBit.h"

namespace tavrin {
namespace canvas_objects_test {

// An empty fixture that only carries the type: each test body runs once for every kind in
// AllKinds.
template <class T>
class CanvasObjectMove : public ::testing::Test {};
using AllKinds = ::testing::Types<CScanLED, CScanPowerLED, CScanToggle, CScanMulti, CScanTextBox, CScan7SegLED,
                                  CScanHex7SegLED, CScanBarGraphLED, CScanThumbWheel, CScanDIPswitch>;
TYPED_TEST_SUITE(CanvasObjectMove, AllKinds);

TYPED_TEST(CanvasObjectMove, SnapsDownToGridAndClampsNegatives) {
  // The document deletes objects through their own type's pointer only, but
  // duplicates and file readers rely on each class cleaning up for itself.
  static_assert(std::has_virtual_destructor_v<TypeParam>);
  struct Case {
    const char* what;
    int x, y, dx, dy, grid;
    int wantX, wantY;
  };
  // The point taken is x minus dx, snapped down to a multiple of grid and held at zero. For
  // example, 30-5=25 gives 24, and 30-13=17 gives 16; 4-12=-8 and 4-20=-16 both give 0. A grid of
  // zero or below leaves the point as it is. A difference outside int gives 0 below and
  // INT_MAX-INT_MAX%8, which is 2147483640, above.
  const Case cases[] = {
      {"snaps down", 13, 21, 0, 0, 8, 8, 16},
      {"less than one step", 3, 3, 0, 0, 8, 0, 0},
      {"grab offset first", 30, 30, 5, 13, 8, 24, 16},
      {"small negative", -5, 20, 0, 0, 8, 0, 16},
      {"negative beyond a step", -13, 20, 0, 0, 8, 0, 16},
      {"negative through the offset", 4, 4, 12, 20, 8, 0, 0},
      {"grid 1 keeps the point", 13, 21, 0, 0, 1, 13, 21},
      {"grid 0 snaps nothing", 13, 21, 0, 0, 0, 13, 21},
      {"negative grid snaps nothing", 13, 21, 0, 0, -4, 13, 21},
      {"offset would overflow", INT_MIN, 5, INT_MAX, 0, 8, 0, 0},
      {"large point stays on the grid", INT_MAX, 9, -1, 0, 8, INT_MAX - INT_MAX % 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh object so no earlier move or grid carries over.
    TypeParam object;
    // The grid is set before MoveTo because MoveTo snaps with it.
    object.m_nGrid = c.grid;
    object.MoveTo(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(object.m_nX, c.wantX);
    EXPECT_EQ(object.m_nY, c.wantY);
  }
}

// Body size of each kind at a zoom, as the pictures are drawn.
template <class T>
CSize ExpectedBody(int nZoom) {
  // Zooms 1 and 2 have their own rows; any other zoom, 3 and 4 alike, takes the third.
  const int i = nZoom == 1 ? 0 : nZoom == 2 ? 1 : 2;
  if constexpr (std::is_same_v<T, CScan7SegLED> || std::is_same_v<T, CScanHex7SegLED>) {
    const CSize a[] = {{13, 20}, {24, 38}, {42, 68}};
    return a[i];
  } else if constexpr (std::is_same_v<T, CScanBarGraphLED> || std::is_same_v<T, CScanDIPswitch>) {
    const CSize a[] = {{23, 39}, {33, 67}, {61, 123}};
    return a[i];
  } else if constexpr (std::is_same_v<T, CScanThumbWheel>) {
    const CSize a[] = {{11, 28}, {19, 45}, {39, 90}};
    return a[i];
  } else {
    // Every other kind is square, 12, 24 or 48 on a side.
    const int s[] = {12, 24, 48};
    return CSize{s[i], s[i]};
  }
}

// The same kinds as AllKinds except CScanTextBox.
template <class T>
class CanvasObjectHit : public ::testing::Test {};
using PictureKinds = ::testing::Types<CScanLED, CScanPowerLED, CScanToggle, CScanMulti, CScan7SegLED, CScanHex7SegLED,
                                      CScanBarGraphLED, CScanThumbWheel, CScanDIPswitch>;
TYPED_TEST_SUITE(CanvasObjectHit, PictureKinds);

TYPED_TEST(CanvasObjectHit, HitsBothEdgesAndBandNeedsStrictContainment) {
  // Zoom 3 runs after 4 and must give the same body, since ExpectedBody maps both to the third
  // row.
  for (int nZoom : {1, 2, 4, 3}) {
    SCOPED_TRACE(nZoom);
    const CSize size = ExpectedBody<TypeParam>(nZoom);
    TypeParam object;
    object.m_nX = 100;
    object.m_nY = 200;
    // Right and bottom edges count as hits. At zoom 1 an LED at (100,200) is hit up to (112,212)
    // but not at 113.
    const int r = 100 + size.cx;
    const int b = 200 + size.cy;

    EXPECT_EQ(object.HitTest(100, 200, nZoom), 1);
    EXPECT_EQ(object.HitTest(r, b, nZoom), 1);
    EXPECT_EQ(object.HitTest(r + 1, 200, nZoom), 0);
    EXPECT_EQ(object.HitTest(100, b + 1, nZoom), 0);
    EXPECT_EQ(object.HitTest(99, 200, nZoom), 0);
    EXPECT_EQ(object.HitTest(100, 199, nZoom), 0);

    // The band must lie strictly outside the body on all four sides; moving any one edge onto the
    // body makes the result 0.
    EXPECT_EQ(object.IsInsideRect(99, 199, r + 1, b + 1, nZoom), 1);
    EXPECT_EQ(object.IsInsideRect(100, 199, r + 1, b + 1, nZoom), 0);
    EXPECT_EQ(object.IsInsideRect(99, 200, r + 1, b + 1, nZoom), 0);
    EXPECT_EQ(object.IsInsideRect(99, 199, r, b + 1, nZoom), 0);
    EXPECT_EQ(object.IsInsideRect(99, 199, r + 1, b, nZoom), 0);
  }
}

TEST(CanvasObjects, NewObjectsStartUndefinedAtTheirDefaultPlace) {
  // A fresh object takes its place and colour from its constructor and stays undefined until it is
  // bound.
  EXPECT_EQ(CScanLED{}.m_nY, 300);
  EXPECT_EQ(CScanPowerLED{}.m_nY, 300);
  EXPECT_EQ(CScanTextBox{}.m_nY, 300);
  EXPECT_EQ(CScanToggle{}.m_nY, 350);
  EXPECT_EQ(CScanMulti{}.m_nY, 350);
  EXPECT_EQ(CScanThumbWheel{}.m_nY, 350);
  EXPECT_EQ(CScanDIPswitch{}.m_nY, 350);
  EXPECT_EQ(CScan7SegLED{}.m_nX, 32);

  EXPECT_EQ(CScanLED{}.m_bUndefined, 1);
  EXPECT_EQ(CScanToggle{}.m_bUndefined, 1);
  EXPECT_EQ(CScanMulti{}.m_bUndefined, 1);
  EXPECT_EQ(CScan7SegLED{}.m_bUndefined, 1);
  EXPECT_EQ(CScanBarGraphLED{}.m_bUndefined, 1);

  EXPECT_EQ(CScanLED{}.m_nColor, 2);
  EXPECT_EQ(CScanPowerLED{}.m_nColor, 3);
  EXPECT_EQ(CScanPowerLED{}.m_bPowered, 1);
  EXPECT_EQ(CScanMulti{}.m_nColor, 4);
  EXPECT_EQ(CScanTextBox{}.m_lf.lfFaceName, "Arial");
  EXPECT_EQ(CScanTextBox{}.m_rectExtent, CRect{});
}

TEST(CanvasObjects, BindingRecordsStartUnbound) {
  const CThumbWheelBit bit;
  // -1 is the unbound value for a bound cell and for a cell kind alike.
  EXPECT_FALSE(bit.IsBound());
  EXPECT_EQ(bit.GetBoundCell(), -1);
  const CMultiSwitchRow row;
  EXPECT_EQ(row.m_nCellKind, -1);
  EXPECT_EQ(row.GetBoundCell(), -1);
  const CHexLedBit hexBit;
  EXPECT_EQ(hexBit.m_nCellKind, -1);
  EXPECT_EQ(hexBit.m_nControlCell, -1);
  const CBarGraphSegmentBinding binding;
  EXPECT_EQ(binding.m_nColor, 2);
  EXPECT_EQ(binding.m_nCellKind, -1);
  EXPECT_EQ(binding.m_bInvert, 0);
  const CDipSwitchPosition position;
  EXPECT_FALSE(position.IsBound());
  EXPECT_EQ(position.m_strBindingText, "Undefined Switch");
}

}  // namespace canvas_objects_test
}  // namespace tavrin
