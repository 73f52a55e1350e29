/*
 * Tests the timing page of the flash device builder. Its eight edits each take an exponent that
 * must be a whole number from 0 to 255. When the page is left or saved, invalid edits are emptied
 * in both the edit and the definition, one message is shown, and the page stays. Save writes a
 * file named after the manufacturer into a FlashDevices folder. Clear This Page sets only these
 * eight values to "0".
 */
#include "flash/devicebuilder/DlgFlashDBDevIntrfaceTimingP2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flash/devicebuilder/BuilderSheet.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace dlg_flash_db_dev_intrface_timing_p2_test {

using test::CBuilderSheet;
using P2 = CDlgFlashDBDevIntrfaceTimingP2;

// The order matches Timeouts, so index i pairs an edit with its field in the definition.
const int kEdits[] = {P2::IDC_TIMEOUT_SINGLE_BYTE,    P2::IDC_TIMEOUT_MAX_BUFFER,      P2::IDC_TIMEOUT_BLOCK_ERASE,
                      P2::IDC_TIMEOUT_CHIP_ERASE,     P2::IDC_MAX_SINGLE_BYTE_FACTOR,  P2::IDC_MAX_BUFFER_WRITE_FACTOR,
                      P2::IDC_MAX_BLOCK_ERASE_FACTOR, P2::IDC_MAX_CHIP_ERASE_FACTOR};

// The definition's eight exponents in the order of the edits.
std::vector<std::string> Timeouts(const CScanFlashDeviceDef& d) {
  return {d.m_strTimeoutSingleByte,           d.m_strTimeoutMaxBuffer,           d.m_strTimeoutBlockErase,
          d.m_strTimeoutChipErase,            d.m_strMaxTimeoutSingleByteFactor, d.m_strMaxTimeoutBufferWriteFactor,
          d.m_strMaxTimeoutBlockEraseFactor, d.m_strMaxTimeoutChipEraseFactor};
}

TEST(DlgFlashDBDevIntrfaceTimingP2, BadExponentsAreEmptiedTogetherWithOneMessage) {
  struct Case {
    const char* szComment;
    const char* szTyped;
    const char* szKept;  // in the definition and the edit
  };
  // Each case goes into its own edit, and all of them are checked by one leave attempt, so one
  // message covers every bad value. Surrounding blanks and leading zeros are accepted and kept as
  // typed.
  const Case aCases[] = {
      {"blanks around a number pass and stay", " 7 ", " 7 "},
      {"one past a byte", "256", ""},
      {"a sign", "-1", ""},
      {"a fraction", "1.5", ""},
      {"empty", "", ""},
      {"the largest", "255", "255"},
      {"leading zeros", "007", "007"},
      {"blanks only", "   ", ""},
  };
  static_assert(std::size(aCases) == std::size(kEdits));
  CBuilderSheet b;
  ASSERT_TRUE(b.m_sheet.SetActivePage(1));
  P2& p = b.Timing();
  for (size_t i = 0; i < std::size(kEdits); ++i) p.UserEditText(kEdits[i], aCases[i].szTyped);
  b.m_ui.ExpectMessageBox("All Values of N must be an integer between 0 and 255.");
  EXPECT_FALSE(b.m_sheet.SetActivePage(2));
  EXPECT_EQ(1, b.m_sheet.GetActiveIndex());
  const std::vector<std::string> kept = Timeouts(b.m_def);
  for (size_t i = 0; i < std::size(kEdits); ++i) {
    SCOPED_TRACE(aCases[i].szComment);
    EXPECT_EQ(aCases[i].szKept, kept[i]);
    EXPECT_EQ(aCases[i].szKept, p.GetDlgItemText(kEdits[i]));
  }
  for (int id : kEdits)
    if (p.GetDlgItemText(id).empty()) p.UserEditText(id, "1");
  EXPECT_TRUE(b.m_sheet.SetActivePage(2));
  // The five emptied edits, filled with 1, now pass, and the accepted texts are unchanged.
  EXPECT_EQ((std::vector<std::string>{" 7 ", "1", "1", "1", "1", "255", "007", "1"}), Timeouts(b.m_def));
}

TEST(DlgFlashDBDevIntrfaceTimingP2, SaveChecksThePageFirst) {
  CBuilderSheet b;
  ASSERT_TRUE(b.m_sheet.SetActivePage(1));
  P2& p = b.Timing();
  p.UserEditText(P2::IDC_TIMEOUT_BLOCK_ERASE, "300");
  b.m_ui.ExpectMessageBox("All Values of N must be an integer between 0 and 255.");
  // A refused Save empties the bad value and creates no FlashDevices folder.
  p.UserClick(P2::IDC_SAVE);
  EXPECT_EQ("", b.m_def.m_strTimeoutBlockErase);
  EXPECT_FALSE(std::filesystem::exists(b.m_dir.Path() + "FlashDevices"));

  p.UserEditText(P2::IDC_TIMEOUT_BLOCK_ERASE, "10");
  // The offered name joins the manufacturer id 0x01 and name AMD. The read limit 16u << 20 is 16
  // MiB.
  const std::string strPath = b.m_dir.Path() + "FlashDevices/01__AMD.flash";
  b.m_ui.ExpectFileDialog(strPath, [&](CFileDialog& dlg) { EXPECT_EQ(strPath, dlg.m_strFileName); });
  p.UserClick(P2::IDC_SAVE);
  EXPECT_EQ("10", b.m_def.m_strTimeoutBlockErase);
  std::string text;
  ASSERT_TRUE(ReadWholeFile(strPath, text, 16u << 20));
  EXPECT_NE(std::string::npos, text.find("<Timeout Block Erase>\r\n// 0-255\r\n10\r\n"));
}

TEST(DlgFlashDBDevIntrfaceTimingP2, ClearButtons) {
  CBuilderSheet b;
  b.Geometry().UserSelect(CDlgFlashDBDevGeometryP1::IDC_MANUFACTURER, 2);
  b.AddRegions({{"32", "1000"}});
  ASSERT_TRUE(b.m_sheet.SetActivePage(1));
  P2& p = b.Timing();
  for (int id : kEdits) p.UserEditText(id, "12");
  ASSERT_TRUE(b.m_sheet.SetActivePage(2));
  b.Voltages().UserEditText(CDlgFlashDBDevIntrfaceVoltP3::IDC_VCC_MIN_UNITS, "3");
  ASSERT_TRUE(b.m_sheet.SetActivePage(1));

  // This page only: the exponents and the edits, nothing else.
  p.UserClick(P2::IDC_CLEAR_THIS_PAGE);
  // Only the exponents are reset; the manufacturer, the voltage and the region row set on other
  // pages remain.
  EXPECT_EQ(std::vector<std::string>(8, "0"), Timeouts(b.m_def));
  for (int id : kEdits) EXPECT_EQ("0", p.GetDlgItemText(id));
  EXPECT_EQ("SST", b.m_def.m_mfr.m_strName);
  EXPECT_EQ("3", b.m_def.m_strVccMinUnits);
  EXPECT_EQ(1u, b.m_def.m_listEraseBlockRegions.size());
}

}  // namespace dlg_flash_db_dev_intrface_timing_p2_test
}  // namespace tavrin
