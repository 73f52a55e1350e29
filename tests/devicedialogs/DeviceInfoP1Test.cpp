/*
 * Checks what the device information page shows. Two tests open the whole device property sheet,
 * one on copies built from a demo device and one on copies built by hand. The third test fills the
 * sheet directly to see how a device without the IDCODE flag is stored before any page is shown.
 */
#include "devicedialogs/DeviceInfoP1.h"

#include <gtest/gtest.h>

#include <string>

#include "devicedialogs/DemoDevice.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace device_info_p1_test {

using test::CScriptedUi;
using P1 = CDeviceInfoP1;

TEST(DeviceInfoP1, ShowsTheDemoDeviceAsDeviceOptionsHandsItIn) {
  CScanObj dev = test::ReadDemoDevice("TVM144.bsd", "TQFP144");
  CDeviceSheetCopies copies = test::CopiesOf(dev, "MCU1");
  // The bypass and intest opcodes are set by hand; an empty intest opcode shows as an empty field.
  copies.m_strBypassOpcode = "11111111";
  copies.m_strIntestOpcode = "";
  CScriptedUi ui;
  ui.ExpectSheet("MCU1 Device Properties ", [&](CPropertySheet& s) {
    CDialog& d = *s.GetPage(CDevicePropertySheet::kTabInfo);
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_ENTITY), "TVM144");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_BSDL_FILE), "bsdl/TVM144.bsd");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_PIN_COUNT), std::to_string(dev.m_ppPins.size()));
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_PACKAGE), "TQFP144");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_COMPLIANCE_PATTERNS), "(BOOT0, RESET_N) (01)");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_IR_LENGTH), std::to_string(dev.m_nIrLength));
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_BOUNDARY_LENGTH), "139");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_DEVICE_NAME), "MCU1");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_BYPASS), "11111111");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_INTEST), "");
    EXPECT_EQ(d.GetComboBox(P1::IDC_IDCODE).GetLBText(0), dev.m_aIdCode[0].m_strIdcode);
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_PART_NUMBER), dev.m_aIdCode[0].m_strPartNumber);
    // The sheet's Help button opens the page's own topic; the Net Names page has none.
    ui.ClearLog();
    d.Notify(IDHELP, BN_CLICKED);
    s.GetPage(CDevicePropertySheet::kTabNetNames)->Notify(IDHELP, BN_CLICKED);
    // ClearLog above drops earlier entries, so the log holds exactly one help entry, the one
    // raised from the Info page.
    EXPECT_EQ(ui.Log(), (std::vector<std::string>{"help 0x2006A"}));
    s.PressOK();
  });
  RunDevicePropertySheet(copies);
  ui.VerifyAllShown();
}

TEST(DeviceInfoP1, ListsEveryIdcodeAlternativeAndShowsTheChosenOne) {
  CDeviceSheetCopies copies;
  copies.m_strDutName = "U3";
  copies.m_bHasIdcode = 1;
  copies.m_nIdCodes = 3;
  const char* aszCodes[] = {"00010100101001000100011000101101", "00100100101001010100011000101101",
                            "00110100101001100100011000101101"};
  // Each entry gets its code and a numbered maker name, so the selection below can be checked
  // against entry 1.
  for (int n = 0; n < 3; ++n) {
    copies.m_aIdCodes[static_cast<size_t>(n)].SetIdcode(aszCodes[n]);
    copies.m_aIdCodes[static_cast<size_t>(n)].m_strMfrName = "Maker " + std::to_string(n);
  }
  CScriptedUi ui;
  ui.ExpectSheet("U3 Device Properties ", [&](CPropertySheet& s) {
    CDialog& d = *s.GetPage(CDevicePropertySheet::kTabInfo);
    CComboBox list = d.GetComboBox(P1::IDC_IDCODE);
    ASSERT_EQ(list.GetCount(), 3);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(list.GetLBText(n), aszCodes[n]);
    // Selecting the second code splits it into fields. Its first 4 characters are the version, the
    // next 16 the part number and the next 11 the manufacturer ID. The maker name comes from the
    // same entry.
    d.UserSelect(P1::IDC_IDCODE, 1);
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_VERSION), "0010");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_PART_NUMBER), "0100101001010100");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_MFR_ID), "01100010110");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_MFR), "Maker 1");
    s.PressOK();
  });
  RunDevicePropertySheet(copies);
  ui.VerifyAllShown();
}

TEST(DeviceInfoP1, ADeviceWithoutIdcodeSaysSoAndIgnoresSelection) {
  CDeviceSheetCopies copies;
  copies.m_strDutName = "U4";
  copies.m_nIdCodes = 2;  // ignored without the IDCODE flag
  copies.m_aIdCodes[1].SetIdcode("00010100101001000100011000101101");
  CDevicePropertySheet sheet;
  // FillFrom alone shows the stored form. Without m_bHasIdcode the count becomes -1, the first
  // entry holds the not-available text, and the code set on entry 1 of the copies is dropped.
  sheet.FillFrom(copies);
  EXPECT_EQ(sheet.m_pageInfo.m_nIdCodes, -1);
  EXPECT_EQ(sheet.m_pageInfo.m_aIdCodes[0].m_strIdcode, "IDCODE not available in BSDL file");
  EXPECT_EQ(sheet.m_pageInfo.m_aIdCodes[1].m_strIdcode, "");
  CScriptedUi ui;
  ui.ExpectSheet("U4 Device Properties ", [&](CPropertySheet& s) {
    CDialog& d = *s.GetPage(CDevicePropertySheet::kTabInfo);
    CComboBox list = d.GetComboBox(P1::IDC_IDCODE);
    ASSERT_EQ(list.GetCount(), 1);
    // The combo box shows a sentence different from the stored text, already selected. The version
    // and maker fields stay empty.
    EXPECT_EQ(list.GetLBText(0), "There are no IdCodes available in this bsdl");
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_VERSION), "");
    EXPECT_EQ(d.GetDlgItemText(P1::IDC_MFR), "");
    s.PressCancel();
  });
  sheet.DoModal();
  ui.VerifyAllShown();
}

}  // namespace device_info_p1_test
}  // namespace tavrin
