#include "objects/ScanTextBox.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ScanTextBox, ExtentAllowsForItalicOverhang) {
  struct Case {
    const char* what;
    int italic, height;
    CRect want;
  };
  const Case cases[] = {
      {"upright", 0, -21, {10, 10, 65, 27}},
      {"italic uses half the height", 1, -21, {10, 10, 70, 27}},
      {"italic with a positive height", 1, 15, {10, 10, 67, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanTextBox box;
    box.m_nX = 10;
    box.m_nY = 10;
    box.m_lf.lfItalic = c.italic;
    box.m_lf.lfHeight = c.height;
    box.SetExtentFromText(50, 14);
    EXPECT_EQ(box.m_rectExtent, c.want);
  }
}

TEST(ScanTextBox, HitAndBandUseTheDrawnExtent) {
  CScanTextBox box;
  EXPECT_EQ(box.HitTest(0, 0), 1) << "a box never drawn sits at the origin";
  EXPECT_EQ(box.HitTest(1, 0), 0);

  box.m_nX = 10;
  box.m_nY = 10;
  box.SetExtentFromText(50, 14);  // (10, 10, 65, 27)
  EXPECT_EQ(box.HitTest(65, 27), 1);
  EXPECT_EQ(box.HitTest(66, 27), 0);
  EXPECT_EQ(box.HitTest(9, 10), 0);
  EXPECT_EQ(box.IsInsideRect(9, 9, 66, 28), 1);
  EXPECT_EQ(box.IsInsideRect(10, 9, 66, 28), 0);
  EXPECT_EQ(box.IsInsideRect(9, 9, 65, 28), 0);
}

}  // namespace
}  // namespace tavrin
