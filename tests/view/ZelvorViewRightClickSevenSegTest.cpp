// The right click on a 7-segment display: its Modify dialog, over whatever
// lies beneath it.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "objects/CanvasSupport.h"
#include "objects/Scan7SegLED.h"
#include "objects/dialogs/DlgAdd7SegLED.h"
#include "support/BindingChecker.h"

namespace tavrin::test {
namespace zelvor_view_right_click_seven_seg_test {

using D = CDlgAdd7SegLED;

class ZelvorViewRightClickSevenSeg : public ViewFixture {};

// The display sits on the device's box, so the click must open the display's Modify rather than
// Device Options. OK must move segment 0 from pin 0 to pin 1.
TEST_F(ZelvorViewRightClickSevenSeg, ClickOnTheDisplayOpensModifyEvenOverADevice) {
  CScanObj& dev = AddDevice(2, 100, 100);
  m_pDoc->m_listSevenSegs.push_back(std::make_unique<CScan7SegLED>());
  CScan7SegLED& display = *m_pDoc->m_listSevenSegs.back();
  display.m_nX = dev.m_nX + 2;  // on the device's box, off its pins
  display.m_nY = dev.m_nY + 2;
  // Segment 0 is bound to pin 0's input cell through the device and pin names.
  C7SegLedSegment& a = display.m_aSegments[0];
  a.m_strDevice = dev.m_strDutName;
  a.m_strDisplayName = dev.m_strDeviceName;
  a.m_strPinName = dev.m_ppPins[0].m_strName;
  a.m_strPinNumber = dev.m_ppPins[0].m_strNumber;
  a.m_nCellKind = kCellInput;
  display.m_bUndefined = 0;
  ASSERT_EQ(1, m_pDoc->BindSevenSegLed(display));
  const CPoint ptDisplay{display.m_nX + 1, display.m_nY + 1};
  // The point lies one unit inside the display's origin and is confirmed as a hit at the
  // document's current zoom.
  ASSERT_EQ(1, display.HitTest(ptDisplay.x, ptDisplay.y, m_pDoc->m_nZoom));

  const std::string strPin1 = dev.m_ppPins[1].m_strNumber;
  m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    EXPECT_EQ("Modify 7 Segment LED", d.Title());
    // Modify preselects entry 1 of segment 0's DUT list for the bound device.
    EXPECT_EQ(1, d.GetComboBox(D::kDutLists[0]).GetCurSel());
    // Rebinds segment 0 by picking pin 1's number in its pin list.
    d.UserSelect(D::kPinLists[0], d.GetComboBox(D::kPinLists[0]).FindStringExact(-1, strPin1));
    d.UserEditText(D::IDC_LABEL, "EDITED");
    d.UserClick(IDOK);
  });
  // Cleared first, so the check after the click proves OK requested a full redraw.
  m_pView->m_bRedrawAll = 0;
  m_pView->OnRButtonDown(0, ptDisplay);
  m_ui.VerifyAllShown();
  EXPECT_EQ("EDITED", display.m_strLabel);
  EXPECT_EQ(1, m_pDoc->m_bDirty);
  EXPECT_EQ(1, m_pView->m_bRedrawAll);
  // The binding must have moved to pin 1, with the pins' bindings still consistent with the
  // objects.
  EXPECT_FALSE(dev.m_ppPins[0].IsBound(&display));
  EXPECT_TRUE(dev.m_ppPins[1].IsBound(&display));
  for (const std::string& strProblem : CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;
}

}  // namespace zelvor_view_right_click_seven_seg_test
}  // namespace tavrin::test
