// The right click on a multi switch: its Modify dialog on the switch's rows.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanMulti.h"
#include "objects/dialogs/DlgAddMultiSwitch.h"
#include "support/BindingChecker.h"

namespace tavrin::test {
namespace zelvor_view_right_click_multi_switch_test {

using D = CDlgAddMultiSwitch;

// Adds nothing to ViewFixture; each test builds its own device and switch on the fixture's
// document and view.
class ZelvorViewRightClickMultiSwitch : public ViewFixture {};

// Binds a one-row switch to pin 0 and right-clicks its picture away from the lever. In Modify, the
// only row is deleted and the label edited, so OK must leave the switch relabelled, undefined,
// unbound from the pin and the document dirty.
TEST_F(ZelvorViewRightClickMultiSwitch, ClickOpensModifyAndOkRebindsTheSwitch) {
  CScanObj& dev = AddDevice(2, 100, 100);
  m_pDoc->m_listMultis.push_back(std::make_unique<CScanMulti>());
  CScanMulti& multi = *m_pDoc->m_listMultis.back();
  multi.m_nX = 300;
  multi.m_nY = 300;
  multi.m_strLabel = "RUN";
  const CScanPin& pin0 = dev.m_ppPins[0];
  CMultiSwitchRow row;
  // The row's m_strDeviceName takes the device's m_strDutName and its m_strDutName takes
  // m_strDeviceName, crossed as the fields stand; BindMultiSwitch below accepts this pairing.
  row.m_strDeviceName = dev.m_strDutName;
  row.m_strDutName = dev.m_strDeviceName;
  row.m_strPinName = pin0.m_strName;
  row.m_strPinNumber = pin0.m_strNumber;
  row.m_nCellKind = kCellOutput;
  row.m_nInputCell = pin0.m_nInputCell;
  row.m_nOutputCell = pin0.m_nOutputCell;
  row.m_nControlCell = pin0.m_nControlCell;
  row.m_nActive = 1;
  multi.SetRows({row});
  multi.m_bUndefined = 0;
  ASSERT_EQ(1, m_pDoc->BindMultiSwitch(multi));
  // The hit tests below pass zoom 2 explicitly, so the view's zoom must match them.
  ASSERT_EQ(2, m_pDoc->m_nZoom);
  const CPoint ptSwitch{302, 302};  // inside the picture, off the lever
  // The point hits the switch but not its actuator, so the right click goes to Modify rather than
  // to the lever.
  ASSERT_EQ(1, multi.HitTest(ptSwitch.x, ptSwitch.y, 2));
  ASSERT_EQ(0, multi.HitTestActuator(ptSwitch.x, ptSwitch.y, 2));

  m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    EXPECT_EQ("RUN", d.GetDlgItemText(D::IDC_LABEL));
    ASSERT_EQ(1, d.GetListCtrl(D::IDC_ROWS).GetItemCount());
    EXPECT_EQ(pin0.m_strNumber, d.GetListCtrl(D::IDC_ROWS).GetItemText(0, 1));
    // Deleting the selected row empties the switch's rows, which is why OK leaves it undefined and
    // no longer bound to pin 0.
    d.UserSelect(D::IDC_ROWS, 0);
    d.UserSelect(D::IDC_DUT, 0);
    d.UserClick(D::IDC_DELETE);
    d.UserEditText(D::IDC_LABEL, "EDITED");
    d.UserClick(IDOK);
  });
  m_pView->OnRButtonDown(0, ptSwitch);
  m_ui.VerifyAllShown();
  EXPECT_EQ("EDITED", multi.m_strLabel);
  EXPECT_EQ(1, multi.m_bUndefined);
  EXPECT_EQ(1, m_pDoc->m_bDirty);
  EXPECT_FALSE(dev.m_ppPins[0].IsBound(&multi));
  for (const std::string& strProblem : CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;

  // Hidden switches take no click.
  m_pDoc->m_bShowSwitches = 0;
  // No dialog is queued for this click, so the hidden switch must not open Modify again.
  m_pView->OnRButtonDown(0, ptSwitch);
  m_ui.VerifyAllShown();
}

}  // namespace zelvor_view_right_click_multi_switch_test
}  // namespace tavrin::test
