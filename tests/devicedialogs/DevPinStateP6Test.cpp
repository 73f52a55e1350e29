/*
 * Checks that the pin-state view page's INPUT, OUTPUT and TRISTATE boxes act as exclusive choices
 * that may all be cleared. It also checks what OK stores: the chosen view code, or -1 with no box
 * ticked, and whether the user touched the boxes.
 */
#include "devicedialogs/DevPinStateP6.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dev_pin_state_p6_test {

using test::CScriptedUi;
using P6 = CDevPinStateP6;

// Each case starts from m_nCellView 2. The untouched case shows that the page opens with no box
// ticked and stores -1 on OK although nothing changed. OUTPUT stores 2 and TRISTATE stores 4.
TEST(DevPinStateP6, BoxesAreExclusiveAndMayAllBeClear) {
  struct Case {
    const char* szComment;
    std::vector<int> anClicks;
    int nCellView;
    int bChanged;
    std::vector<int> anTicked;  // INPUT, OUTPUT, TRISTATE after the clicks
  };
  const Case aCases[] = {
      {"the last box clicked wins", {P6::IDC_INPUT, P6::IDC_OUTPUT}, 2, 1, {0, 1, 0}},
      {"clicked twice: none, but changed", {P6::IDC_INPUT, P6::IDC_INPUT}, -1, 1, {0, 0, 0}},
      {"tristate alone", {P6::IDC_TRISTATE}, 4, 1, {0, 0, 1}},
      {"untouched: the device's view is not shown", {}, -1, 0, {0, 0, 0}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    P6 page;
    page.m_nCellView = 2;
    CPropertySheet sheet("view");
    sheet.AddPage(&page);
    CScriptedUi ui;
    ui.ExpectSheet("view", [&](CPropertySheet& s) {
      for (int nId : c.anClicks) page.UserClick(nId);
      // The ticks are read before OK, so they show the boxes' state, not what OK stored.
      EXPECT_EQ((std::vector<int>{static_cast<int>(page.IsDlgButtonChecked(P6::IDC_INPUT)),
                                  static_cast<int>(page.IsDlgButtonChecked(P6::IDC_OUTPUT)),
                                  static_cast<int>(page.IsDlgButtonChecked(P6::IDC_TRISTATE))}),
                c.anTicked);
      s.PressOK();
    });
    sheet.DoModal();
    ui.VerifyAllShown();
    EXPECT_EQ(page.m_nCellView, c.nCellView);
    EXPECT_EQ(page.m_bCellViewChanged, c.bChanged);
  }
}

}  // namespace dev_pin_state_p6_test
}  // namespace tavrin
