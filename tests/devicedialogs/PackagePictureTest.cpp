/*
 * Checks each entry of the package picture list against its shipped bitmap and against its own pin
 * layout. The first test requires every name to be unique, name lookup to return that very entry,
 * and the drawn picture to match the bitmap under the test data folder pixel for pixel. The second
 * test finds pin 1 by its red pixels and derives the offset between drawing and bitmap
 * coordinates. Through that offset, the centre of every other pin must be metal-coloured.
 */
#include "devicedialogs/PackagePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/Bitmap.h"
#include "support/SamePixels.h"

namespace tavrin {
namespace package_picture_test {

using test::SamePixels;

TEST(PackagePicture, ShippedBitmapsAreWhatTheGeneratorDraws) {
  std::set<std::string> names;
  for (const PackagePicture& picture : PackagePictures()) {
    SCOPED_TRACE(picture.name);
    EXPECT_TRUE(names.insert(picture.name).second) << "listed twice";
    // Lookup must return the address of the listed entry itself, not another object carrying the
    // same name.
    EXPECT_EQ(&picture, FindPackagePicture(picture.name));
    CDrawSurface shipped;
    ASSERT_TRUE(LoadBitmapFile(std::string(TEST_DATA_DIR) + "/Bitmaps/" + picture.name + ".bmp", shipped));
    EXPECT_TRUE(SamePixels(DrawPackagePicture(picture), shipped)) << "rerun tools/GenerateBitmaps";
  }
  // A name missing from the list yields nullptr.
  EXPECT_EQ(nullptr, FindPackagePicture("PkgNoSuchPicture"));
}

TEST(PackagePicture, EveryPinIsDrawnInPlaceAndOnlyPinOneIsRed) {
  constexpr COLORREF kRed = RGB(224, 32, 32);
  constexpr COLORREF kMetal = RGB(196, 196, 200);
  for (const PackagePicture& picture : PackagePictures()) {
    SCOPED_TRACE(picture.name);
    const CDrawSurface s = DrawPackagePicture(picture);
    const CPackageDrawing drawing = picture.design.Drawing(picture.name, picture.zoom, false);
    ASSERT_FALSE(drawing.m_aGroups.empty());
    ASSERT_FALSE(drawing.m_aGroups.front().m_aPins.empty());
    // Pin 1 is the red patch; every other pin lies where the drawing puts it from there.
    CRect red{s.Width(), s.Height(), 0, 0};
    // red starts inverted (left at the width, right at 0), so the first red pixel sets all four
    // edges. With no red pixel it stays inverted, its width is negative, and the size check below
    // fails.
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (s.GetPixel(x, y) == kRed) red = CRect{std::min(red.left, x), std::min(red.top, y),
                                                  std::max(red.right, x + 1), std::max(red.bottom, y + 1)};
    const CRect& pin1 = drawing.m_aGroups.front().m_aPins.front().m_rc;
    ASSERT_EQ(pin1.Width(), red.Width());
    ASSERT_EQ(pin1.Height(), red.Height());
    // The offset maps drawing coordinates onto the bitmap, e.g. pin 1 left at 10 and red left at
    // 14 give dx 4.
    const int dx = red.left - pin1.left, dy = red.top - pin1.top;
    int nPins = 0;
    for (const CPinGroup& group : drawing.m_aGroups)
      for (const CDrawingPin& pin : group.m_aPins) {
        // nPins counts pin 1 too, but it is skipped because it is red, not metal.
        if (nPins++ == 0) continue;
        // The centre uses integer halves, e.g. left 10 and right 15 give 12, plus the offset.
        const int x = (pin.m_rc.left + pin.m_rc.right) / 2 + dx, y = (pin.m_rc.top + pin.m_rc.bottom) / 2 + dy;
        EXPECT_EQ(kMetal, s.GetPixel(x, y)) << "pin " << pin.m_strNumber;
      }
    // The pins counted over all groups, pin 1 included, must equal the design's pin count.
    EXPECT_EQ(picture.design.PinCount(), nPins);
  }
}

}  // namespace package_picture_test
}  // namespace tavrin
