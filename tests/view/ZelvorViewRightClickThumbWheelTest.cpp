// The right click on a thumbwheel opens its Modify dialog.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanThumbWheel.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "support/BindingChecker.h"

namespace tavrin::test {
namespace zelvor_view_right_click_thumb_wheel_test {

using D = CDlgAddThumbWheel;

class ZelvorViewRightClickThumbWheel : public ViewFixture {};

TEST_F(ZelvorViewRightClickThumbWheel, OpensModifyOnTheWheelUnlessSwitchesAreHidden) {
  CScanObj& dev = AddDevice(2, 100, 100);
  auto pWheel = std::make_unique<CScanThumbWheel>();
  CScanThumbWheel& wheel = *pWheel;
  // The point below lies on the device's box beside its pins: the wheel takes
  // the click before the device.
  wheel.m_nX = dev.m_nX + 2 - 10;
  wheel.m_nY = dev.m_nY + 2 - 12;
  wheel.m_strName = "TW_1";
  wheel.m_nValue = 3;
  CThumbWheelBit& bit = wheel.m_aBits[3];
  bit.m_strDeviceName = dev.m_strDutName;
  bit.m_strDutName = dev.m_strDeviceName;
  bit.m_strPinNumber = dev.m_ppPins[0].m_strNumber;
  bit.m_nCellKind = kCellOutput;
  bit.m_nOutputCell = dev.m_ppPins[0].m_nOutputCell;
  m_pDoc->m_listThumbWheels.push_back(std::move(pWheel));
  wheel.SetBitsFromDigit();
  ASSERT_EQ(1, m_pDoc->BindThumbWheel(wheel));
  ASSERT_EQ(m_pDoc->m_nZoom, 2);
  // In the digit window, on neither button.
  const CPoint pt{wheel.m_nX + 10, wheel.m_nY + 12};
  ASSERT_EQ(1, dev.m_pnDriveCells[static_cast<std::size_t>(dev.m_ppPins[0].m_nOutputCell)]);

  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify ThumbWheel", d.Title());
    EXPECT_EQ(1, d.GetComboBox(D::kRowControls[3].nDut).GetCurSel());
    d.UserEditText(D::IDC_LABEL, "EDITED");
    d.UserSetPos(D::IDC_VALUE_SPIN, 0);
    d.UserClick(IDOK);
  });
  m_pView->m_bRedrawAll = 0;
  m_pView->OnRButtonDown(0, pt);
  m_ui.VerifyAllShown();
  EXPECT_EQ("EDITED", wheel.m_strLabel);
  EXPECT_EQ(0, wheel.m_nValue);
  EXPECT_EQ(0, wheel.m_nButton);  // a right click presses no button
  EXPECT_EQ(0, dev.m_pnDriveCells[static_cast<std::size_t>(dev.m_ppPins[0].m_nOutputCell)]);
  EXPECT_TRUE(m_pDoc->IsModified());
  EXPECT_EQ(1, m_pView->m_bRedrawAll);
  for (const std::string& strProblem : CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;

  // Hidden switches leave the click to the device beneath.
  m_pDoc->m_bShowSwitches = 0;
  m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [](CDialog& d) { d.UserClick(IDCANCEL); });
  m_pView->OnRButtonDown(0, pt);
  m_ui.VerifyAllShown();
}

}  // namespace zelvor_view_right_click_thumb_wheel_test
}  // namespace tavrin::test
