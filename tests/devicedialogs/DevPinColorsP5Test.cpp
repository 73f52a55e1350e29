#include "devicedialogs/DevPinColorsP5.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dev_pin_colors_p5_test {

using test::CScriptedUi;
using P5 = CDevPinColorsP5;

void RunPage(P5& page, const std::function<void(CDialog&)>& action, bool bOk = true) {
  CPropertySheet sheet("colors");
  sheet.AddPage(&page);
  CScriptedUi ui;
  ui.ExpectSheet("colors", [&](CPropertySheet& s) {
    action(page);
    if (bOk)
      s.PressOK();
    else
      s.PressCancel();
  });
  sheet.DoModal();
  ui.VerifyAllShown();
}

// The static pins as the sheet hands them over, and the picker's starting colour.
void GiveStaticPins(P5& page, std::vector<std::string> astrNames, std::vector<int> anColors, int nStaticColor) {
  page.m_nStaticPins = static_cast<int>(astrNames.size());
  page.m_astrStaticPinNames = std::move(astrNames);
  page.m_anStaticPinColors = std::move(anColors);
  page.m_nStaticColor = nStaticColor;
}

TEST(DevPinColorsP5, CodesMapToRowsAndBackWithStrayValuesShownAsRed) {
  struct Case {
    int nCode;
    int nRow;
    int nBackToCode;
  };
  const Case aCases[] = {
      {2, 0, 2}, {3, 1, 3}, {9, 7, 9},
      {0, 0, 2},   // out of range: red
      {10, 0, 2},  // out of range: red
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nCode);
    EXPECT_EQ(P5::ColorToRow(c.nCode), c.nRow);
    EXPECT_EQ(P5::RowToColor(c.nRow), c.nBackToCode);
  }
  EXPECT_EQ(P5::RowToColor(-1), 9);
  EXPECT_EQ(P5::RowToColor(8), 9);
}

TEST(DevPinColorsP5, OnlyTickedGroupsReadTheirPickers) {
  P5 page;
  page.m_nInputHigh = 2;
  page.m_nInputLow = 9;
  page.m_nOutputHigh = 0;
  page.m_nOutputLow = 5;
  RunPage(page, [](CDialog& d) {
    EXPECT_EQ(d.Control(P5::IDC_INPUT_HIGH).pos, 0);
    EXPECT_EQ(d.Control(P5::IDC_INPUT_LOW).pos, 7);
    EXPECT_EQ(d.Control(P5::IDC_OUTPUT_HIGH).pos, 0);  // out of range opens as red
    EXPECT_EQ(d.Control(P5::IDC_INPUT_HIGH).items.size(), 8u);
    EXPECT_FALSE(d.Control(P5::IDC_INPUT_HIGH).enabled);
    d.UserClick(P5::IDC_INPUT);
    EXPECT_TRUE(d.Control(P5::IDC_INPUT_HIGH).enabled);
    EXPECT_TRUE(d.Control(P5::IDC_INPUT_LOW).enabled);
    EXPECT_FALSE(d.Control(P5::IDC_OUTPUT_HIGH).enabled);
    d.UserSetPos(P5::IDC_INPUT_HIGH, 1);
  });
  EXPECT_EQ(page.m_bInput, 1);
  EXPECT_EQ(page.m_nInputHigh, 3);
  EXPECT_EQ(page.m_nInputLow, 9);
  EXPECT_EQ(page.m_bOutput, 0);
  EXPECT_EQ(page.m_nOutputHigh, 0);
  EXPECT_EQ(page.m_nOutputLow, 5);
}

TEST(DevPinColorsP5, StaticPinsTakeTheShownColourWhenTheSelectionChanges) {
  for (bool bTickStatic : {true, false}) {
    SCOPED_TRACE(bTickStatic ? "STATIC ticked" : "STATIC clear");
    P5 page;
    GiveStaticPins(page, {"VCC", "GND", "NC"}, {2, 9, 8}, 4);
    RunPage(page, [&](CDialog& d) {
      CListBox list = d.GetListBox(P5::IDC_STATIC_PINS);
      ASSERT_EQ(list.GetCount(), 3);
      EXPECT_EQ(list.GetText(0), "GND");  // the list sorts
      EXPECT_EQ(d.Control(P5::IDC_STATIC_COLOR).pos, 2);
      d.UserClick(P5::IDC_STATIC_PINS_CHECK);
      const int nVcc = list.FindStringExact(-1, "VCC");
      const int nGnd = list.FindStringExact(-1, "GND");
      d.UserSetSelected(P5::IDC_STATIC_PINS, nVcc, true);
      d.UserSetSelected(P5::IDC_STATIC_PINS, nGnd, true);
      d.UserSetPos(P5::IDC_STATIC_COLOR, 3);  // blue
      d.UserSetSelected(P5::IDC_STATIC_PINS, nVcc, false);
      EXPECT_EQ(d.Control(P5::IDC_STATIC_COLOR).pos, 3);  // GND's colour, blue by now
      d.UserSetPos(P5::IDC_STATIC_COLOR, 1);                // green, given on OK only when ticked
      if (!bTickStatic) d.UserClick(P5::IDC_STATIC_PINS_CHECK);
    });
    EXPECT_EQ(page.m_bStatic, bTickStatic ? 1 : 0);
    EXPECT_EQ(page.m_anStaticPinColors, (std::vector<int>{5, bTickStatic ? 3 : 5, 8}));
  }
}

// A list reports a click from one name to another row by row, as two selection
// changes; a colour chosen for a name stays with it through both.
TEST(DevPinColorsP5, AChosenStaticColourStaysWithTheNamesSelectedWhenItWasChosen) {
  struct Step {
    const char* name;  // a name whose selection changes; null: the picker scrolls
    int value;         // selected or not; the picker's row
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int nShownRow;              // the picker's row at the end
    std::vector<int> anColors;  // VDD, VSS, TCK after OK
  };
  const Case aCases[] = {
      {"red for VDD, a click on VSS and back on VDD",
       {{"VDD", 1}, {nullptr, 0}, {"VDD", 0}, {"VSS", 1}, {"VDD", 1}, {"VSS", 0}},
       0,
       {2, 5, 8}},
      {"red for VDD, then VSS added to the selection",
       {{"VDD", 1}, {nullptr, 0}, {"VSS", 1}},
       3,
       {2, 5, 8}},
      {"green chosen with two names selected, then one of them left",
       {{"VDD", 1}, {"TCK", 1}, {nullptr, 1}, {"TCK", 0}},
       1,
       {3, 5, 3}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.what);
    P5 page;
    GiveStaticPins(page, {"VDD", "VSS", "TCK"}, {5, 5, 8}, 5);
    RunPage(page, [&](CDialog& d) {
      CListBox list = d.GetListBox(P5::IDC_STATIC_PINS);
      d.UserClick(P5::IDC_STATIC_PINS_CHECK);
      for (const Step& step : c.steps) {
        if (step.name)
          d.UserSetSelected(P5::IDC_STATIC_PINS, list.FindStringExact(-1, step.name), step.value != 0);
        else
          d.UserSetPos(P5::IDC_STATIC_COLOR, step.value);
      }
      EXPECT_EQ(d.Control(P5::IDC_STATIC_COLOR).pos, c.nShownRow);
    });
    EXPECT_EQ(page.m_anStaticPinColors, c.anColors);
  }
}

}  // namespace dev_pin_colors_p5_test
}  // namespace tavrin
