/*
 * Runs the text box dialog through a scripted UI. Add mode must replace any handed-in font, colour
 * and border with fixed defaults, and modify mode must show and keep the stored values. The Select
 * Font button must pass its result back only when the font chooser is accepted. CourierItalic
 * gives a font unlike the add defaults so that any change shows, and ExpectSameFont compares the
 * fields these tests set.
 */
#include "objects/dialogs/DlgAddTextBox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_add_text_box_test {

using test::CScriptedUi;
using D = CDlgAddTextBox;

// Face, negative height and italic all differ from the add defaults of bold Arial at height 16.
// That way, whether the dialog overwrote or kept a field can be told apart.
LOGFONT CourierItalic() {
  LOGFONT lf;
  lf.SetFaceName("Courier New");
  lf.lfHeight = -12;
  lf.lfItalic = 1;
  return lf;
}

// Only face name, height, weight and italic are compared; other LOGFONT fields are not checked.
void ExpectSameFont(const LOGFONT& want, const LOGFONT& got) {
  EXPECT_EQ(want.lfFaceName, got.lfFaceName);
  EXPECT_EQ(want.lfHeight, got.lfHeight);
  EXPECT_EQ(want.lfWeight, got.lfWeight);
  EXPECT_EQ(want.lfItalic, got.lfItalic);
}

TEST(DlgAddTextBox, AddStartsOnBoldArialWithoutBorderWhateverWasHandedIn) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Add a Text Box", d.Title());
    EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_SHOW_BORDER));
    d.UserEditText(D::IDC_TEXT, "TP1\r\nTP2");
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  // m_bModify is not set here, so on OK the handed-in Courier italic and border flag must be
  // discarded for the add defaults.
  D dlg;
  dlg.m_lfFont = CourierItalic();
  dlg.m_bShowBorder = 1;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ("TP1\r\nTP2", dlg.m_strText);
  EXPECT_EQ(0, dlg.m_bShowBorder);
  EXPECT_EQ(0u, dlg.m_crColor);
  const LOGFONT& lf = dlg.m_lfFont;
  EXPECT_EQ("Arial", lf.lfFaceName);
  EXPECT_EQ(16, lf.lfHeight);
  EXPECT_EQ(0, lf.lfWidth);
  EXPECT_EQ(0, lf.lfEscapement);
  EXPECT_EQ(0, lf.lfOrientation);
  EXPECT_EQ(700, lf.lfWeight);
  EXPECT_EQ(0, lf.lfItalic);
  EXPECT_EQ(0, lf.lfUnderline);
  EXPECT_EQ(0, lf.lfStrikeOut);
  EXPECT_EQ(0, lf.lfCharSet);         // ANSI
  EXPECT_EQ(0x20, lf.lfPitchAndFamily);  // Swiss family, default pitch
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200E2"), ui.Log().end());
}

TEST(DlgAddTextBox, ModifyOpensOnTheStoredTextBoxAndOkKeepsWhatWasNotChanged) {
  struct Case {
    const char* szWhat;
    bool bClearText;
    bool bClickBorder;
    const char* szText;
    int bBorder;
  };
  const Case cases[] = {
      {"untouched", false, false, "Line 1\nLine 2", 1},
      {"text cleared", true, false, "", 1},
      {"border cleared", false, true, "Line 1\nLine 2", 0},
  };
  // The border checkbox starts checked, so one click clears it. Clearing the text must return an
  // empty string rather than keep the stored text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Modify Text Box Text", d.Title());
      EXPECT_EQ("Line 1\nLine 2", d.GetDlgItemText(D::IDC_TEXT));
      EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_SHOW_BORDER));
      if (c.bClearText) d.UserEditText(D::IDC_TEXT, "");
      if (c.bClickBorder) d.UserClick(D::IDC_SHOW_BORDER);
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.m_bModify = 1;
    dlg.m_strText = "Line 1\nLine 2";
    dlg.m_bShowBorder = 1;
    dlg.m_lfFont = CourierItalic();
    dlg.m_crColor = RGB(255, 0, 0);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(c.szText, dlg.m_strText);
    EXPECT_EQ(c.bBorder, dlg.m_bShowBorder);
    ExpectSameFont(CourierItalic(), dlg.m_lfFont);
    EXPECT_EQ(RGB(255, 0, 0), dlg.m_crColor);
  }
}

TEST(DlgAddTextBox, SelectFontTakesFontAndColourOnlyWhenChosen) {
  struct Case {
    const char* szWhat;
    bool bAccept;
    COLORREF crPicked;  // colour left in the chooser; it opens on black
    COLORREF crResult;
    int nResultWeight;
  };
  const Case cases[] = {
      {"ok without touching the colour gives black", true, 0, 0, 700},
      {"ok with a colour", true, RGB(0, 0, 255), RGB(0, 0, 255), 700},
      {"cancel keeps font and colour", false, RGB(0, 0, 255), RGB(255, 0, 0), 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [](CDialog& d) {
      d.UserClick(D::IDC_SELECT_FONT);
      d.UserClick(IDOK);
    });
    // The chooser opens on the stored face but with colour 0 rather than the stored red, so
    // accepting without touching the colour returns black. The script writes weight 700 and a
    // colour before it returns bAccept. On cancel the dialog still ends with weight 400 and red,
    // so nothing written into the chooser leaks back.
    ui.ExpectFont([&](CFontDialog& f) {
      EXPECT_EQ("Courier New", f.m_lf.lfFaceName);
      EXPECT_EQ(0u, f.m_color);
      EXPECT_TRUE(f.m_nFlags & CF_EFFECTS);
      EXPECT_TRUE(f.m_nFlags & CF_SCREENFONTS);
      EXPECT_TRUE(f.m_nFlags & CF_SCALABLEONLY);
      EXPECT_TRUE(f.m_nFlags & CF_TTONLY);
      f.m_lf.lfWeight = 700;
      f.m_color = c.crPicked;
      return c.bAccept;
    });
    D dlg;
    dlg.m_bModify = 1;
    dlg.m_strText = "x";
    dlg.m_lfFont = CourierItalic();
    dlg.m_crColor = RGB(255, 0, 0);
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.crResult, dlg.m_crColor);
    EXPECT_EQ(c.nResultWeight, dlg.m_lfFont.lfWeight);
    // The face stays Courier New in every case because the script never changes it.
    EXPECT_EQ("Courier New", dlg.m_lfFont.lfFaceName);
  }
}

}  // namespace dlg_add_text_box_test
}  // namespace tavrin
