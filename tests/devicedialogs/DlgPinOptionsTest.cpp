/*
 * Exercises the pin-options dialog in all its variants: Bypass, Sample Preload and Extest, each
 * with an Inv form, where the Extest pair also serves INTEST. Fill sets a dialog up as its opener
 * would, pointing it at a CScanPin, a drive-cell vector and a redraw flag owned by the caller. The
 * dialog writes results through those pointers, so each check reads them after DoModal returns.
 * GetVariant supplies the control ids of the current template, so scripts look ids up instead of
 * naming them. The checks cover titles and mode texts, view-box choices, Apply writing through
 * while the dialog stays open, clamped spin boxes, LED requests, and the diagram drawing.
 */
#include "devicedialogs/DlgPinOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/ScanPin.h"
#include "devicedialogs/DlgPinProperties.h"
#include "objects/dialogs/DlgLEDInfo.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_pin_options_test {

using test::CScriptedUi;

// Expectations for one variant: a factory for a fresh dialog, its template id, the mode number
// given to m_nMode, the title suffix, the mode text, and the help entry logged on IDHELP.
struct VariantCase {
  const char* szName;
  std::function<std::unique_ptr<CDlgPinOptions>()> make;
  int nTemplate;
  int nMode;
  const char* szTitleEnd;
  const char* szModeText;
  const char* szHelp;
};

// Built once as a function-local static and returned by reference; its factories still make a new
// dialog on every call.
const std::vector<VariantCase>& Variants() {
  static const std::vector<VariantCase> cases{
      {"Bypass", [] { return std::make_unique<CDlgPinOptBypass>(); }, 179, 0, " in BYPASS Mode",
       "Current Mode: Bypass", "help 0x200B3"},
      {"BypassInv", [] { return std::make_unique<CDlgPinOptBypassInv>(); }, 218, 4, " in BYPASS Mode",
       "Current Mode: Bypass", "help 0x200B3"},
      {"SamplePreload", [] { return std::make_unique<CDlgPinOptSamplePreload>(); }, 178, 1,
       " in SAMPLE PRELOAD Mode", "Current Mode: Sample Preload", "help 0x200B2"},
      {"SamplePreloadInv", [] { return std::make_unique<CDlgPinOptSamplePreloadInv>(); }, 219, 1,
       " in SAMPLE PRELOAD Mode", "Current Mode: Sample Preload", "help 0x200B2"},
      {"Extest", [] { return std::make_unique<CDlgPinOptExtest>(); }, 180, 2, " in EXTEST Mode",
       "Current Mode: Extest", "help 0x200B4"},
      {"ExtestInv", [] { return std::make_unique<CDlgPinOptExtestInv>(); }, 220, 2, " in EXTEST Mode",
       "Current Mode: Extest", "help 0x200B4"},
      // The EXTEST pair also serves INTEST.
      {"Extest in INTEST", [] { return std::make_unique<CDlgPinOptExtest>(); }, 180, 3, " in INTEST Mode",
       "Current Mode: Intest", "help 0x200B4"},
      {"ExtestInv in INTEST", [] { return std::make_unique<CDlgPinOptExtestInv>(); }, 220, 3, " in INTEST Mode",
       "Current Mode: Intest", "help 0x200B4"},
  };
  return cases;
}

// Some templates show the mode in an edit of their own (a nonzero nModeEditId); the rest use the
// shared IDC_MODE_TEXT control.
std::string ModeText(CDlgPinOptions& d) {
  const auto& v = d.GetVariant();
  return v.nModeEditId ? d.GetDlgItemText(v.nModeEditId) : d.GetDlgItemText(CDlgPinOptions::IDC_MODE_TEXT);
}

// Searches the whole log, so the order of entries does not matter.
bool Logged(const CScriptedUi& ui, const std::string& line) {
  return std::find(ui.Log().begin(), ui.Log().end(), line) != ui.Log().end();
}

// Fills a dialog as the opener does for a bidirectional pin 7 of "U2".
void Fill(CDlgPinOptions& d, int nMode, CScanPin& pin, std::vector<int>& anDrive, int& bRedraw) {
  // The dialog keeps the addresses of pin, anDrive and bRedraw, so all three must outlive DoModal.
  // Cells 0, 1 and 2 index the three entries of anDrive.
  d.m_strPinLabel = "Pin 7";
  d.m_strPinNumber = "7";
  d.m_strPinName = "IO";
  d.m_strNetName = "NET";
  d.m_strDutName = "U2";
  d.m_nMode = nMode;
  // Kind 3 is the starting combination in which the input and output view boxes are both ticked,
  // as the view-box cases show.
  d.m_nViewKind = 3;
  d.m_nInputCell = 0;
  d.m_nOutputCell = 1;
  d.m_nControlCell = 2;
  d.m_pDriveCells = &anDrive;
  d.m_pPin = &pin;
  d.m_pbRedrawPins = &bRedraw;
}

// For every variant: the title joins the DUT name, the pin label and the mode suffix. Only the
// Extest family has the note and the first spin box, and every family except Bypass has a mark
// control. Help logs the variant's own context.
TEST(DlgPinOptions, EachVariantShowsItsModeAndFeatures) {
  for (const VariantCase& c : Variants()) {
    SCOPED_TRACE(c.szName);
    CScriptedUi ui;
    auto pDlg = c.make();
    CScanPin pin;
    std::vector<int> anDrive(3, 0);
    int bRedraw = 0;
    Fill(*pDlg, c.nMode, pin, anDrive, bRedraw);
    const auto& v = pDlg->GetVariant();
    ui.ExpectDialog<CDlgPinOptions>(c.nTemplate, [&](CDlgPinOptions& d) {
      EXPECT_EQ(std::string("Options for U2 Pin 7") + c.szTitleEnd, d.Title());
      EXPECT_EQ(c.szModeText, ModeText(d));
      EXPECT_EQ("Pin 7", d.GetDlgItemText(v.nPinLabelId));
      ASSERT_NE(nullptr, d.FindControl(CDlgPinOptions::IDC_DIAGRAM));
      EXPECT_NE(nullptr, d.FindControl(CDlgPinOptions::IDC_DIAGRAM)->picture);
      const bool bExtest = v.eFamily == CDlgPinOptions::Family::Extest;
      EXPECT_EQ(bExtest, d.HasControl(CDlgPinOptions::IDC_NOTE));
      // A zero spin id means the variant has no such spin, and it is tested first so a zero id
      // never counts as a present control.
      EXPECT_EQ(bExtest, v.anSpinIds[0] != 0 && d.HasControl(v.anSpinIds[0]));
      EXPECT_EQ(v.eFamily != CDlgPinOptions::Family::Bypass, v.nMarkId != 0 && d.HasControl(v.nMarkId));
      d.UserClick(IDHELP);
      d.UserClick(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, pDlg->DoModal());
    // Confirms that the queued dialog was actually shown, so the expectations inside the script
    // really ran.
    ui.VerifyAllShown();
    EXPECT_TRUE(Logged(ui, c.szHelp));
  }
}

// The view boxes act as one choice among input, output and control. Starting from kind 3, clicking
// the ticked output box clears every box and yields kind 2. Clicking control yields kind 4 with
// only control ticked. Clicking control again unticks it but keeps kind 4.
TEST(DlgPinOptions, ViewBoxesSelectOneKindAndKeepTheBidirCombination) {
  struct Case {
    const char* szWhat;
    std::vector<int> clicks;  // view boxes: 0 input, 1 output, 2 control
    int nKind;
    std::vector<int> ticks;  // input, output, control after the clicks
  };
  const Case cases[] = {
      {"untouched keeps 3", {}, 3, {1, 1, 0}},
      // The output box was ticked, so the click clears it; output is the choice.
      {"output clicked from bidir", {1}, 2, {0, 0, 0}},
      {"control clears input and output", {2}, 4, {0, 0, 1}},
      {"control then output", {2, 1}, 2, {0, 1, 0}},
      {"the ticked box clicked again keeps its kind unticked", {2, 2}, 4, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    CDlgPinOptSamplePreload dlg;
    CScanPin pin;
    std::vector<int> anDrive(3, 0);
    int bRedraw = 0;
    Fill(dlg, 1, pin, anDrive, bRedraw);
    ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptSamplePreload::IDD, [&](CDlgPinOptions& d) {
      const auto& v = d.GetVariant();
      for (int i : c.clicks) d.UserClick(v.anViewIds[i]);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(c.ticks[i], static_cast<int>(d.IsDlgButtonChecked(v.anViewIds[i])));
      d.UserClick(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(c.nKind, dlg.m_nViewKind);
  }
}

// In Bypass the view boxes are disabled: a click on the control box changes nothing, input stays
// ticked, and the kind stays 3.
TEST(DlgPinOptions, BypassViewBoxesCannotBeChanged) {
  CScriptedUi ui;
  CDlgPinOptBypass dlg;
  CScanPin pin;
  std::vector<int> anDrive(3, 0);
  int bRedraw = 0;
  Fill(dlg, 0, pin, anDrive, bRedraw);
  ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptBypass::IDD, [&](CDlgPinOptions& d) {
    const auto& v = d.GetVariant();
    for (int id : v.anViewIds) EXPECT_FALSE(d.Control(id).enabled);
    d.UserClick(v.anViewIds[2]);
    EXPECT_FALSE(d.IsDlgButtonChecked(v.anViewIds[2]));
    EXPECT_TRUE(d.IsDlgButtonChecked(v.anViewIds[0]));
    d.UserClick(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(3, dlg.m_nViewKind);
}

// Apply writes into the pin and the redraw flag while the dialog stays open, and how much it
// writes grows by family: names and colours for Bypass, plus view kind and mark for Sample
// Preload, plus the drive cells for Extest.
TEST(DlgPinOptions, ApplyWritesThroughAtOnceWithoutClosing) {
  struct Case {
    const char* szWhat;
    std::function<std::unique_ptr<CDlgPinOptions>()> make;
    int nMode;
    bool bViewAndMark;  // Apply also writes view kind and mark
    bool bDrive;        // and the drive cells
  };
  const Case cases[] = {
      {"Bypass writes names, colours and redraw only", [] { return std::make_unique<CDlgPinOptBypassInv>(); }, 0,
       false, false},
      {"Sample Preload adds view kind and mark", [] { return std::make_unique<CDlgPinOptSamplePreload>(); }, 1, true,
       false},
      {"Extest adds the drive cells", [] { return std::make_unique<CDlgPinOptExtestInv>(); }, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    auto pDlg = c.make();
    CScanPin pin;
    pin.m_strNumber = "7";
    pin.m_nViewKind = 3;
    // The pin starts at kind 3 and marked, so the Bypass family, which does not write view and
    // mark, is seen to leave them unchanged.
    pin.m_bMarked = 1;
    std::vector<int> anDrive(3, 0);
    int bRedraw = 0;
    Fill(*pDlg, c.nMode, pin, anDrive, bRedraw);
    pDlg->m_bMarked = 1;
    const auto& v = pDlg->GetVariant();
    ui.ExpectDialog<CDlgPinOptions>(v.nTemplate, [&](CDlgPinOptions& d) {
      // The properties dialog is queued before the click that opens it. Position 2 on the
      // tristate-high picker comes back as colour 4, since the picker's top row plus 2 gives the
      // colour code.
      ui.ExpectDialog(CDlgPinProperties::IDD, [](CDialog& p) {
        p.UserEditText(CDlgPinProperties::IDC_NET_NAME, "clk");
        p.UserSetPos(CDlgPinProperties::IDC_TRISTATE_HIGH, 2);
        p.UserClick(IDOK);
      });
      d.UserClick(v.nPropertiesId);
      if (v.nMarkId) {
        // From kind 3, clicking the ticked output box yields kind 2. The mark click then takes
        // m_bMarked from 1 to 0, and the pin also ends highlighted.
        d.UserClick(v.anViewIds[1]);
        d.UserClick(v.nMarkId);
      }
      // Only Extest variants have this spin box; setting it to 1 is what puts a 1 in anDrive[1].
      if (v.anSpinIds[1]) d.UserSetPos(v.anSpinIds[1], 1);
      d.UserClick(v.nApplyId);
      EXPECT_FALSE(d.IsEnded());
      d.UserClick(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, pDlg->DoModal());
    ui.VerifyAllShown();
    // m_bApplied stays 1 even though the dialog was closed with Cancel after Apply.
    EXPECT_EQ(1, pDlg->m_bApplied);
    EXPECT_EQ(1, bRedraw);
    EXPECT_EQ("IO", pin.m_strName);
    EXPECT_EQ("CLK", pin.m_strNetName);
    EXPECT_EQ("7", pin.m_strNumber);
    EXPECT_EQ(4, pin.m_nTristateHighColor);
    // 9 is the properties dialog's untouched input-low value, carried through to the pin by Apply.
    EXPECT_EQ(9, pin.m_nInputLowColor);
    EXPECT_EQ(c.bViewAndMark ? 2 : 3, pin.m_nViewKind);
    EXPECT_EQ(c.bViewAndMark ? 0 : 1, pin.m_bMarked);
    EXPECT_EQ(c.bViewAndMark ? 1 : 0, pin.m_bHighlighted);
    EXPECT_EQ((std::vector<int>{0, c.bDrive ? 1 : 0, 0}), anDrive);
  }
}

// With m_nInputCell set to -1, the first spin box is disabled and its edit shows 0, although
// anDrive[0] is 1. The other edits show anDrive[1] = 0 and anDrive[2] = 1.
TEST(DlgPinOptions, SpinBoxesStartAtTheDriveValuesAndShowThemInTheirEdits) {
  CScriptedUi ui;
  CDlgPinOptExtest dlg;
  CScanPin pin;
  std::vector<int> anDrive{1, 0, 1};
  int bRedraw = 0;
  Fill(dlg, 2, pin, anDrive, bRedraw);
  dlg.m_nInputCell = -1;
  ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptExtest::IDD, [&](CDlgPinOptions& d) {
    const auto& v = d.GetVariant();
    EXPECT_FALSE(d.Control(v.anSpinIds[0]).enabled);
    EXPECT_EQ("0", d.GetDlgItemText(v.anSpinEditIds[0]));
    EXPECT_EQ("0", d.GetDlgItemText(v.anSpinEditIds[1]));
    EXPECT_EQ("1", d.GetDlgItemText(v.anSpinEditIds[2]));
    // The spin is set to 5, but its value is held to 0..1, so the edit shows 1.
    d.UserSetPos(v.anSpinIds[1], 5);  // held to 0..1
    EXPECT_EQ("1", d.GetDlgItemText(v.anSpinEditIds[1]));
    d.UserClick(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  // OK writes the second drive cell, giving {1, 1, 1}. Unlike Apply, it leaves the redraw flag at
  // 0.
  EXPECT_EQ((std::vector<int>{1, 1, 1}), anDrive);
  EXPECT_EQ(0, bRedraw);
}

// Starting from counter 11, the LED dialog proposes LED_12. Each accepted request overwrites the
// previous one, and a cancelled request leaves the last accepted one in place.
TEST(DlgPinOptions, AddLedKeepsTheLastAcceptedRequest) {
  CScriptedUi ui;
  CDlgPinOptExtest dlg;
  CScanPin pin;
  std::vector<int> anDrive(3, 0);
  int bRedraw = 0;
  Fill(dlg, 2, pin, anDrive, bRedraw);
  dlg.m_nLedCounter = 11;
  ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptExtest::IDD, [&](CDlgPinOptions& d) {
    ui.ExpectDialog(CDlgLEDInfo::IDD, [](CDialog& led) {
      EXPECT_EQ("LED_12", static_cast<CDlgLEDInfo&>(led).m_strName);
      led.UserEditText(CDlgLEDInfo::IDC_LED_LABEL, "FIRST");
      led.UserClick(IDOK);
    });
    ui.ExpectDialog(CDlgLEDInfo::IDD, [](CDialog& led) {
      led.UserEditText(CDlgLEDInfo::IDC_LED_LABEL, "SECOND");
      led.UserClick(CDlgLEDInfo::IDC_TRISTATE);
      led.UserClick(IDOK);
    });
    ui.ExpectDialog(CDlgLEDInfo::IDD, [](CDialog& led) {
      led.UserEditText(CDlgLEDInfo::IDC_LED_LABEL, "DROPPED");
      led.UserClick(IDCANCEL);
    });
    for (int n = 0; n < 3; ++n) d.UserClick(d.GetVariant().nAddLedId);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_EQ(1, dlg.m_bLedRequested);
  EXPECT_EQ("SECOND", dlg.m_strLedLabel);
  // Cell kind 4 comes from the tristate choice made in the second, last accepted request.
  EXPECT_EQ(4, dlg.m_nLedCellKind);
}

// Red pixels of the diagram left of the cells (the core's side) and right of
// them (the pin's side).
std::pair<int, int> RedPixels(const CDrawSurface& s) {
  // A pixel counts as red when R >= 200 and G and B are both <= 40. Columns 140 to 240, the cells
  // themselves, count toward neither side; for example, (250, 0, 0) at x = 100 counts for the
  // core.
  int nCore = 0;
  int nPin = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const COLORREF c = s.GetPixel(x, y);
      if (GetRValue(c) < 200 || GetGValue(c) > 40 || GetBValue(c) > 40) continue;
      if (x < 140) ++nCore;
      if (x > 240) ++nPin;
    }
  }
  return {nCore, nPin};
}

TEST(DlgPinOptions, DiagramDrawsTheModesPathAndTheEnableSense) {
  struct Case {
    int nMode;
    bool bCoreSide;
    bool bPinSide;
  };
  const Case cases[] = {
      {0, true, true},   // BYPASS: the core works the pin
      {1, true, true},   // SAMPLE/PRELOAD: likewise, the cells only look
      {2, false, true},  // EXTEST: the cells drive the pin, the core is cut off
      {3, true, false},  // INTEST: the cells work the core
  };
  std::set<std::vector<Pixel>> pictures;
  for (const Case& c : cases) {
    for (bool bInv : {false, true}) {
      // The trace index runs 0 to 7, one number per mode and enable sense.
      SCOPED_TRACE(c.nMode * 2 + bInv);
      CDrawSurface s;
      CDlgPinOptions::DrawDiagram(s, c.nMode, bInv);
      // Every diagram is drawn at the same fixed width, so the 140 and 240 column limits in
      // RedPixels hold for all of them.
      ASSERT_EQ(CDlgPinOptions::kDiagramWidth, s.Width());
      const auto [nCore, nPin] = RedPixels(s);
      EXPECT_EQ(c.bCoreSide, nCore > 0);
      EXPECT_EQ(c.bPinSide, nPin > 0);
      // Whole pixel buffers go into a set. Four modes times two enable senses must give 8 distinct
      // pictures.
      pictures.insert(std::vector<Pixel>(s.Bits(), s.Bits() + s.Width() * s.Height()));
    }
  }
  // Every mode and enable sense looks different.
  EXPECT_EQ(8u, pictures.size());
}

}  // namespace dlg_pin_options_test
}  // namespace tavrin
