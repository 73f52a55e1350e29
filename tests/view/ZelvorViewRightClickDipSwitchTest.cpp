// The right click on a DIP switch: its Modify dialog, never a lever flip.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanDIPswitch.h"
#include "objects/dialogs/DlgAddDIPSwitch.h"
#include "support/BindingChecker.h"

namespace tavrin::test {
namespace zelvor_view_right_click_dip_switch_test {

using D = CDlgAddDIPSwitch;

// An empty subclass, so these tests get their own suite name.
class ZelvorViewRightClickDipSwitch : public ViewFixture {};

TEST_F(ZelvorViewRightClickDipSwitch, ClickOnALeverOpensModifyAndOkRebindsTheSwitch) {
  CScanObj& dev = AddDevice(2, 100, 100);
  m_pDoc->m_listDipSwitches.push_back(std::make_unique<CScanDIPswitch>());
  CScanDIPswitch& dip = *m_pDoc->m_listDipSwitches.back();
  dip.m_nX = 300;
  dip.m_nY = 300;
  CDipSwitchPosition& first = dip.m_aPositions[0];
  const CScanPin& pin0 = dev.m_ppPins[0];
  first.m_strDevice = dev.m_strDutName;
  first.m_strDisplayName = dev.m_strDeviceName;
  first.m_strPinName = pin0.m_strName;
  first.m_strPinNumber = pin0.m_strNumber;
  first.m_nCellKind = kCellOutput;
  first.m_nInputCell = pin0.m_nInputCell;
  first.m_nOutputCell = pin0.m_nOutputCell;
  first.m_nControlCell = pin0.m_nControlCell;
  first.m_strBindingText = "bound";
  // The first position is bound to pin 0 before the click, so the Modify dialog opens with it
  // filled in.
  ASSERT_EQ(1, m_pDoc->BindDipSwitchPosition(first, dip));
  // The lever point below is worked out for zoom 2, so the test stops if the zoom differs.
  ASSERT_EQ(2, m_pDoc->m_nZoom);
  const CPoint ptLever{310, 308};  // on lever 1 at zoom 2
  // This confirms that (310, 308) falls on lever 1, so the right click below hits a lever and not
  // empty canvas.
  ASSERT_EQ(1, dip.HitTestPosition(ptLever.x, ptLever.y, 2, 0));

  const std::string strPin1 = dev.m_ppPins[1].m_strNumber;
  m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    EXPECT_EQ("Modify DIP Switch", d.Title());
    // The first DUT combo opens with entry 1 selected.
    EXPECT_EQ(1, d.GetComboBox(D::kDutIds[0]).GetCurSel());
    d.UserSelect(D::kDutIds[1], 1);
    // The second position is set to device entry 1 and to pin 1, found by its exact number text.
    d.UserSelect(D::kPinIds[1], d.GetComboBox(D::kPinIds[1]).FindStringExact(-1, strPin1));
    d.UserEditText(D::IDC_NAME, "EDITED");
    d.UserClick(IDOK);
  });
  m_pView->OnRButtonDown(0, ptLever);
  m_ui.VerifyAllShown();
  EXPECT_EQ("EDITED", dip.m_strLabel);
  // The lever's state is still 0: the right click opens Modify and never flips the lever.
  EXPECT_EQ(0, first.m_nState);
  EXPECT_EQ(1, m_pDoc->m_bDirty);
  EXPECT_EQ(1, m_pView->m_bRedrawAll);
  EXPECT_TRUE(dev.m_ppPins[0].IsBound(&dip));
  // After OK, pins 0 and 1 are both bound to the switch.
  EXPECT_TRUE(dev.m_ppPins[1].IsBound(&dip));
  for (const std::string& strProblem : CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;

  // Hidden switches take no click.
  m_pDoc->m_bShowSwitches = 0;
  // No dialog is queued, so this click must show nothing.
  m_pView->OnRButtonDown(0, ptLever);
  m_ui.VerifyAllShown();
}

}  // namespace zelvor_view_right_click_dip_switch_test
}  // namespace tavrin::test
