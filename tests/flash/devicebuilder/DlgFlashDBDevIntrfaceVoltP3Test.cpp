/*
 * Drives the third page of the builder sheet through CBuilderSheet's simulated UI. On that page
 * Vcc and Vpp are each typed as a units digit and a tenths digit. The tests check three things:
 * leaving the page refuses bad digits behind one message, a Load on the geometry page fills pages
 * that were not yet created, and every page's Clear All button restores the same fresh definition.
 * kEdits fixes the order of the eight edits, and Digits returns the eight definition strings in
 * that same order, so index i of one always pairs with index i of the other.
 */
#include "flash/devicebuilder/DlgFlashDBDevIntrfaceVoltP3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "flash/devicebuilder/BuilderSheet.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace dlg_flash_db_dev_intrface_volt_p3_test {

using test::CBuilderSheet;
using P1 = CDlgFlashDBDevGeometryP1;
using P2 = CDlgFlashDBDevIntrfaceTimingP2;
using P3 = CDlgFlashDBDevIntrfaceVoltP3;

// In the order the page checks them.
const int kEdits[] = {P3::IDC_VCC_MIN_UNITS, P3::IDC_VCC_MIN_TENTHS, P3::IDC_VCC_MAX_UNITS, P3::IDC_VCC_MAX_TENTHS,
                      P3::IDC_VPP_MIN_UNITS, P3::IDC_VPP_MIN_TENTHS, P3::IDC_VPP_MAX_UNITS, P3::IDC_VPP_MAX_TENTHS};

std::vector<std::string> Digits(const CScanFlashDeviceDef& d) {
  return {d.m_strVccMinUnits, d.m_strVccMinTenths, d.m_strVccMaxUnits, d.m_strVccMaxTenths,
          d.m_strVppMinUnits, d.m_strVppMinTenths, d.m_strVppMaxUnits, d.m_strVppMaxTenths};
}

TEST(DlgFlashDBDevIntrfaceVoltP3, BadDigitsAreEmptiedTogetherWithOneMessage) {
  struct Case {
    const char* szComment;
    const char* szTyped;
    const char* szKept;
  };
  const Case aCases[] = {
      {"two digits", "10", ""},
      {"zero", "0", "0"},
      {"the largest digit", "9", "9"},
      {"a letter", "a", ""},
      {"a blank before", " 3", " 3"},
      {"a decimal point", ".5", ""},
      {"empty", "", ""},
      {"a sign", "-1", ""},
  };
  // Ties the case list to kEdits, so adding an edit without a case, or a case without an edit,
  // fails to compile instead of indexing past an array.
  static_assert(std::size(aCases) == std::size(kEdits));
  CBuilderSheet b;
  ASSERT_TRUE(b.m_sheet.SetActivePage(2));
  P3& p = b.Voltages();
  // Case i goes into edit i, so each of the eight edits holds a different kind of text when the
  // page is left once.
  for (size_t i = 0; i < std::size(kEdits); ++i) p.UserEditText(kEdits[i], aCases[i].szTyped);
  b.m_ui.ExpectMessageBox("Each voltage number part must be an integer between 0 and 9.");
  // Leaving for page 0 runs the page's check. It fails, the sheet stays on index 2, and the
  // message is expected once, although several edits are bad.
  EXPECT_FALSE(b.m_sheet.SetActivePage(0));
  EXPECT_EQ(2, b.m_sheet.GetActiveIndex());
  const std::vector<std::string> kept = Digits(b.m_def);
  for (size_t i = 0; i < std::size(kEdits); ++i) {
    SCOPED_TRACE(aCases[i].szComment);
    // Refused texts such as "10" or "-1" are emptied both in the definition and in the edit. An
    // accepted text such as " 3" stays exactly as typed, blank included, because this check
    // failed.
    EXPECT_EQ(aCases[i].szKept, kept[i]);
    EXPECT_EQ(aCases[i].szKept, p.GetDlgItemText(kEdits[i]));
  }
  // No Vpp pin: 0.0 passes in every edit.
  for (int id : kEdits) p.UserEditText(id, "0");
  // With every edit at 0 the check passes, the sheet moves to page 0, and all eight fields read
  // "0".
  EXPECT_TRUE(b.m_sheet.SetActivePage(0));
  EXPECT_EQ(std::vector<std::string>(8, "0"), Digits(b.m_def));
  // A digit typed with a blank or a leading zero is kept as the digit alone, which
  // is what the file can hold and read back.
  ASSERT_TRUE(b.m_sheet.SetActivePage(2));
  // Units edits (even i) get " 5" and tenths edits (odd i) get "05", so both forms are cleaned to
  // "5" on a passing check.
  for (size_t i = 0; i < std::size(kEdits); ++i) p.UserEditText(kEdits[i], i % 2 ? "05" : " 5");
  EXPECT_TRUE(b.m_sheet.SetActivePage(0));
  EXPECT_EQ(std::vector<std::string>(8, "5"), Digits(b.m_def));
  // kEdits[1] is the Vcc minimum tenths edit; the edit itself is rewritten to the stored digit,
  // not just the definition.
  EXPECT_EQ("5", p.GetDlgItemText(kEdits[1]));
}

TEST(DlgFlashDBDevIntrfaceVoltP3, PagesShowWhatTheGeometryPageLoaded) {
  CBuilderSheet b;
  const std::string strPath = b.m_dir.Path() + "loaded.flash";
  // Id BF and code b5 are shown as the manufacturer name and the padded code 00B5. The VppMax line
  // "1.x" has a bad tenths digit, so the load reports one error.
  ASSERT_TRUE(WriteWholeFile(strPath,
                             "<Manufacturer ID>\r\nBF\r\n<Device Code>\r\nb5\r\n<Number Erase Block Regions>\r\n1\r\n"
                             "<Erase Block Region Info>\r\n0 32 1000\r\n<Timeout Chip Erase>\r\n11\r\n"
                             "<VccMin>\r\n4.5\r\n<VppMax>\r\n1.x\r\n"));
  b.m_ui.ExpectFileDialog(strPath);
  // A rejected value still shows its error list after the pages redrew.
  b.m_ui.ExpectDialog(CDlgSyntaxErrors::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  b.Geometry().UserClick(P1::IDC_LOAD);
  EXPECT_EQ("SST", b.Geometry().GetDlgItemText(P1::IDC_MANUFACTURER));
  EXPECT_EQ("00B5", b.Geometry().GetDlgItemText(P1::IDC_DEVICE_CODE));
  EXPECT_EQ(std::vector<std::string>{"0 32 1000"}, b.Rows());

  // Jumping straight from page 0 to page 2 leaves the timing page uncreated, which is the case
  // under test: the voltages page must still show the loaded 4.5.
  ASSERT_TRUE(b.m_sheet.SetActivePage(2));
  EXPECT_FALSE(b.Timing().IsPageCreated());
  EXPECT_EQ("4", b.Voltages().GetDlgItemText(P3::IDC_VCC_MIN_UNITS));
  EXPECT_EQ("5", b.Voltages().GetDlgItemText(P3::IDC_VCC_MIN_TENTHS));
  // The units digit was taken before the tenths failed.
  EXPECT_EQ("1", b.Voltages().GetDlgItemText(P3::IDC_VPP_MAX_UNITS));
  // Created only now, the timing page still shows the chip-erase time-out the earlier load stored
  // in the definition.
  ASSERT_TRUE(b.m_sheet.SetActivePage(1));
  EXPECT_EQ("11", b.Timing().GetDlgItemText(P2::IDC_TIMEOUT_CHIP_ERASE));
}

// For each of the three pages, every page is filled with values that differ from a fresh sheet's,
// and then Clear All is pressed on that page alone. The written file body must equal a fresh
// sheet's.
TEST(DlgFlashDBDevIntrfaceVoltP3, ClearAllPagesLeavesTheSameDefinitionFromEveryPage) {
  for (int nPage = 0; nPage < 3; ++nPage) {
    SCOPED_TRACE(nPage);
    CBuilderSheet b;
    const std::string strCleared = b.FileBody();
    P1& g = b.Geometry();
    g.UserSelect(P1::IDC_MANUFACTURER, 3);
    g.UserSelect(P1::IDC_INTERFACE, 2);
    g.UserSelect(P1::IDC_ALGORITHM, 1);
    g.UserEditText(P1::IDC_DEVICE_CODE, "16");
    g.UserEditText(P1::IDC_DEVICE_SIZE, "21");
    g.UserEditText(P1::IDC_WRITE_BUFFER_SIZE, "5");
    b.AddRegions({{"8", "2000"}, {"31", "10000"}});
    ASSERT_TRUE(b.m_sheet.SetActivePage(1));
    for (int id = P2::IDC_TIMEOUT_SINGLE_BYTE; id <= P2::IDC_MAX_CHIP_ERASE_FACTOR; ++id)
      b.Timing().UserEditText(id, "4");
    ASSERT_TRUE(b.m_sheet.SetActivePage(2));
    for (int id : kEdits) b.Voltages().UserEditText(id, "3");
    ASSERT_TRUE(b.m_sheet.SetActivePage(0));
    // Proves the filling changed the file, so the equality after Clear All is not trivially true.
    ASSERT_NE(strCleared, b.FileBody());

    ASSERT_TRUE(b.m_sheet.SetActivePage(nPage));
    const int aClearAll[] = {P1::IDC_CLEAR_ALL_PAGES, P2::IDC_CLEAR_ALL_PAGES, P3::IDC_CLEAR_ALL_PAGES};
    // Each page has its own Clear All control id, picked by the page index.
    b.m_sheet.GetPage(nPage)->UserClick(aClearAll[nPage]);
    EXPECT_EQ(strCleared, b.FileBody());
    EXPECT_TRUE(b.m_def.m_listEraseBlockRegions.empty());
    // Clearing also empties the region list and resets the manufacturer to AMD.
    EXPECT_EQ("AMD", b.m_def.m_mfr.m_strName);
    // Every page shows the cleared values when it is next in front.
    for (int nShow : {0, 1, 2}) ASSERT_TRUE(b.m_sheet.SetActivePage(nShow));
    EXPECT_TRUE(b.Rows().empty());
    EXPECT_EQ("x8", g.GetDlgItemText(P1::IDC_INTERFACE));
    EXPECT_EQ("0", b.Timing().GetDlgItemText(P2::IDC_TIMEOUT_SINGLE_BYTE));
    EXPECT_EQ("0", b.Voltages().GetDlgItemText(P3::IDC_VPP_MAX_TENTHS));
  }
}

}  // namespace dlg_flash_db_dev_intrface_volt_p3_test
}  // namespace tavrin
