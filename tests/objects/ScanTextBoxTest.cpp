/*
 * Tests a text box's extent, its hit testing and its property editing. SetExtentFromText builds
 * the rectangle that HitTest and IsInsideRect both use afterwards. EditProperties drives a
 * scripted text dialog and a font dialog, and takes text, border, font and colour back only on OK.
 */
#include "objects/ScanTextBox.h"

#include <gtest/gtest.h>

#include "objects/dialogs/DlgAddTextBox.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace scan_text_box_test {

TEST(ScanTextBox, ExtentAllowsForItalicOverhang) {
  struct Case {
    const char* what;
    int italic, height;
    CRect want;
  };
  // For text 50 wide and 14 high at (10,10), the upright extent ends at (65,27). Italic widens
  // only the right edge: to 70 for height -21 and to 67 for height 15. Left, top and bottom stay
  // put.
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
  // The extent's right and bottom edges count as inside, so for an undrawn box only the single
  // point (0,0) hits.
  EXPECT_EQ(box.HitTest(0, 0), 1) << "a box never drawn sits at the origin";
  EXPECT_EQ(box.HitTest(1, 0), 0);

  box.m_nX = 10;
  box.m_nY = 10;
  box.SetExtentFromText(50, 14);  // (10, 10, 65, 27)
  // Both far edges are inclusive: the corner (65,27) hits, and one pixel past it misses.
  EXPECT_EQ(box.HitTest(65, 27), 1);
  EXPECT_EQ(box.HitTest(66, 27), 0);
  EXPECT_EQ(box.HitTest(9, 10), 0);
  // IsInsideRect needs the extent strictly within the given rectangle. Moving the left edge onto
  // 10, or the right edge onto 65, makes it fail.
  EXPECT_EQ(box.IsInsideRect(9, 9, 66, 28), 1);
  EXPECT_EQ(box.IsInsideRect(10, 9, 66, 28), 0);
  EXPECT_EQ(box.IsInsideRect(9, 9, 65, 28), 0);
}

TEST(ScanTextBox, EditPropertiesTakesBackTextFontColourAndBorderOnlyOnOk) {
  struct Case {
    const char* what;
    int button;
    int result;
    const char* text;
    int border;
    int weight;
    COLORREF color;
  };
  const Case cases[] = {
      {"ok takes all four, an empty text too", IDOK, 1, "", 0, 400, RGB(0, 0, 255)},
      {"cancel keeps all four", IDCANCEL, 0, "TP1\r\nTP2", 1, 700, RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::CScriptedUi ui;
    // Clears the text, toggles the border off and opens the font picker, then presses the case's
    // button. The font picker is answered by the script registered next.
    ui.ExpectDialog(CDlgAddTextBox::IDD, [&](CDialog& d) {
      EXPECT_EQ("Modify Text Box Text", d.Title());
      EXPECT_EQ("TP1\r\nTP2", d.GetDlgItemText(CDlgAddTextBox::IDC_TEXT));
      EXPECT_TRUE(d.IsDlgButtonChecked(CDlgAddTextBox::IDC_SHOW_BORDER));
      d.UserEditText(CDlgAddTextBox::IDC_TEXT, "");
      d.UserClick(CDlgAddTextBox::IDC_SHOW_BORDER);
      d.UserClick(CDlgAddTextBox::IDC_SELECT_FONT);
      d.UserClick(c.button);
    });
    // The font dialog starts from the box's own weight of 700 and hands back weight 400 and blue.
    // EditProperties keeps these only when OK follows.
    ui.ExpectFont([](CFontDialog& f) {
      EXPECT_EQ(700, f.m_lf.lfWeight);  // the box's own font
      f.m_lf.lfWeight = 400;
      f.m_color = RGB(0, 0, 255);
      return true;
    });
    CScanTextBox box;
    box.m_nX = 40;
    box.m_strText = "TP1\r\nTP2";
    box.m_bBorder = 1;
    box.m_lf.lfWeight = 700;
    box.m_crText = RGB(255, 0, 0);
    EXPECT_EQ(c.result, box.EditProperties());
    ui.VerifyAllShown();
    EXPECT_EQ(c.text, box.m_strText);
    EXPECT_EQ(c.border, box.m_bBorder);
    EXPECT_EQ(c.weight, box.m_lf.lfWeight);
    // Neither the test nor the font script sets a face name, yet Arial is expected after both
    // buttons.
    EXPECT_EQ("Arial", box.m_lf.lfFaceName);
    EXPECT_EQ(c.color, box.m_crText);
    EXPECT_EQ(40, box.m_nX);
  }
}

}  // namespace scan_text_box_test
}  // namespace tavrin
