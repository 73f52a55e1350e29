/*
 * Tests the geometry page of the flash device builder through CBuilderSheet, which opens the sheet
 * over a definition owned by the test, with four manufacturers and a temporary folder. Each test
 * drives controls as a user would, with UserSelect, UserEditText, UserClick and list selection. It
 * then compares the definition's regions (Regions) with the list control's rows (Rows) and checks
 * which controls are enabled. A message box is declared with ExpectMessageBox before the action
 * that must show it, and the sheet's destructor checks that every declared box appeared. Combo
 * choices reach the definition at once; the edit texts are checked and stored when the sheet
 * leaves the page.
 */
#include "flash/devicebuilder/DlgFlashDBDevGeometryP1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/devicebuilder/BuilderSheet.h"

namespace tavrin {
namespace dlg_flash_db_dev_geometry_p1_test {

using test::CBuilderSheet;
using P1 = CDlgFlashDBDevGeometryP1;
using Rows = std::vector<std::string>;

// Add and Change share this message; the cases cover 0x80, 0x100, non-multiples, more than six
// digits and non-hex input.
const char* const kBlockSizeMessage =
    "Block Size must be a hex number, 0x80, 0x100, \nor multiple of 0x100 to 0xFFFF00";

// A new sheet opens on page 0 with the first manufacturer (0x01, AMD), interface x8, the Intel
// algorithm and a region count of 0. The region controls stay disabled until a count is chosen.
TEST(DlgFlashDBDevGeometryP1, OpensOnTheFirstManufacturerAndTheStartValues) {
  CBuilderSheet b;
  P1& p = b.Geometry();
  EXPECT_EQ(0, b.m_sheet.GetActiveIndex());
  EXPECT_EQ(0x01, b.m_def.m_mfr.m_nId);
  EXPECT_EQ("AMD", b.m_def.m_mfr.m_strName);
  EXPECT_EQ(4, p.GetComboBox(P1::IDC_MANUFACTURER).GetCount());
  EXPECT_EQ("AMD", p.GetDlgItemText(P1::IDC_MANUFACTURER));
  EXPECT_EQ("x8", p.GetDlgItemText(P1::IDC_INTERFACE));
  EXPECT_EQ("Intel", p.GetDlgItemText(P1::IDC_ALGORITHM));
  EXPECT_EQ(256, p.GetComboBox(P1::IDC_REGION_COUNT).GetCount());
  EXPECT_EQ("0", p.GetDlgItemText(P1::IDC_REGION_COUNT));
  EXPECT_EQ("0", p.GetDlgItemText(P1::IDC_DEVICE_SIZE));
  EXPECT_EQ("", p.GetDlgItemText(P1::IDC_DEVICE_CODE));
  // The unary plus makes each entry a plain integer value, so the braced list deduces one element
  // type.
  for (int id : {+P1::IDC_REGION, +P1::IDC_NUM_BLOCKS, +P1::IDC_BLOCK_SIZE, +P1::IDC_ADD_REGION,
                 +P1::IDC_CHANGE_REGION, +P1::IDC_DELETE_REGION}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(p.GetDlgItem(id)->IsWindowEnabled());
  }
  const std::vector<std::string> headings{"Region", "Num Blocks", "Block Size (Hex)"};
  EXPECT_EQ(headings, p.Control(P1::IDC_REGION_LIST).columns);
}

TEST(DlgFlashDBDevGeometryP1, CombosReachTheDefinitionAtOnce) {
  CBuilderSheet b;
  P1& p = b.Geometry();
  p.UserSelect(P1::IDC_MANUFACTURER, 2);
  EXPECT_EQ(0xBF, b.m_def.m_mfr.m_nId);
  EXPECT_EQ("SST", b.m_def.m_mfr.m_strName);
  // Interface combo index i is stored as this code, so index 4 is stored as 5.
  const int anCodes[] = {0, 1, 2, 3, 5};  // there is no interface code 4
  for (int i = 0; i < 5; ++i) {
    p.UserSelect(P1::IDC_INTERFACE, i);
    EXPECT_EQ(anCodes[i], b.m_def.m_nDeviceInterface);
  }
  p.UserSelect(P1::IDC_ALGORITHM, 1);
  EXPECT_EQ(CScanFlashDeviceDef::kAlgorithmAmd, b.m_def.m_nAlgorithm);
  p.UserSelect(P1::IDC_ALGORITHM, 0);
  EXPECT_EQ(CScanFlashDeviceDef::kAlgorithmIntel, b.m_def.m_nAlgorithm);

  // The region count opens the region controls and offers 0 to count - 1.
  p.UserSelect(P1::IDC_REGION_COUNT, 3);
  EXPECT_EQ(3, b.m_def.m_nNumEraseBlockRegions);
  EXPECT_EQ(3, p.GetComboBox(P1::IDC_REGION).GetCount());
  EXPECT_EQ("0", p.GetDlgItemText(P1::IDC_REGION));
  EXPECT_TRUE(p.GetDlgItem(P1::IDC_ADD_REGION)->IsWindowEnabled());
  EXPECT_TRUE(p.GetDlgItem(P1::IDC_NUM_BLOCKS)->IsWindowEnabled());
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_CHANGE_REGION)->IsWindowEnabled());
  p.UserEditText(P1::IDC_NUM_BLOCKS, "4");
  p.UserSelect(P1::IDC_REGION_COUNT, 0);
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_ADD_REGION)->IsWindowEnabled());
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_REGION)->IsWindowEnabled());
  EXPECT_EQ("", p.GetDlgItemText(P1::IDC_NUM_BLOCKS));
}

TEST(DlgFlashDBDevGeometryP1, AddChecksTheRowAndAppendsIt) {
  struct Case {
    const char* szComment;
    int nRegion;
    const char* szBlocks;
    const char* szSize;
    const char* szMessage;  // nullptr: the row is added
    const char* szRow;      // as added
  };
  // Block counts run from 1 to 65536. Block sizes are hex: any 0x prefix is dropped and letters
  // are raised, and the value must be 0x80, 0x100 or a multiple of 0x100 up to 0xFFFF00. For
  // example, 0x180 fails because it is not a multiple of 0x100.
  const Case aCases[] = {
      {"the largest block count", 0, "65536", "80", nullptr, "0 65536 80"},
      {"no blocks", 0, "0", "80", "Number of Blocks must be an integer from 1 to 65,536.", nullptr},
      {"one block too many", 0, "65537", "80", "Number of Blocks must be an integer from 1 to 65,536.", nullptr},
      {"a count without digits", 0, "X", "80", "Number of Blocks must be an integer from 1 to 65,536.", nullptr},
      {"the prefix is dropped", 2, "4", "0x80", nullptr, "2 4 80"},
      {"lower case is raised", 0, "4", "0xff00", nullptr, "0 4 FF00"},
      {"one page", 0, "4", "100", nullptr, "0 4 100"},
      {"the largest block", 0, "4", "FFFF00", nullptr, "0 4 FFFF00"},
      {"below 0x80", 0, "4", "7F", kBlockSizeMessage, nullptr},
      {"not a multiple of 0x100", 0, "4", "180", kBlockSizeMessage, nullptr},
      {"seven digits", 0, "4", "1000000", kBlockSizeMessage, nullptr},
      {"not hexadecimal", 0, "4", "G00", kBlockSizeMessage, nullptr},
      {"a region already there", 1, "4", "100", "Region 1 already exists.", nullptr},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    // Each case gets a fresh sheet with a count of 3 and one row for region 1. This is why adding
    // region 1 again is refused.
    CBuilderSheet b;
    P1& p = b.Geometry();
    p.UserSelect(P1::IDC_REGION_COUNT, 3);
    p.UserSelect(P1::IDC_REGION, 1);
    p.UserEditText(P1::IDC_NUM_BLOCKS, "7");
    p.UserEditText(P1::IDC_BLOCK_SIZE, "1000");
    p.UserClick(P1::IDC_ADD_REGION);
    const Rows before = b.Regions();
    ASSERT_EQ(Rows{"1 7 1000"}, before);

    p.UserSelect(P1::IDC_REGION, c.nRegion);
    p.UserEditText(P1::IDC_NUM_BLOCKS, c.szBlocks);
    p.UserEditText(P1::IDC_BLOCK_SIZE, c.szSize);
    if (c.szMessage) b.m_ui.ExpectMessageBox(c.szMessage);
    p.UserClick(P1::IDC_ADD_REGION);
    Rows expected = before;
    if (c.szRow) expected.push_back(c.szRow);
    // A refused Add leaves both the definition and the list unchanged; an accepted one appends the
    // row to both.
    EXPECT_EQ(expected, b.Regions());
    EXPECT_EQ(expected, b.Rows());
  }
}

TEST(DlgFlashDBDevGeometryP1, SelectionDrivesButtonsAndChangeKeepsTheRowsPlace) {
  CBuilderSheet b;
  P1& p = b.Geometry();
  b.AddRegions({{"8", "2000"}, {"31", "10000"}, {"2", "80"}});

  // Selecting a row copies its region, block count and size into the edits, and turns on Change
  // and Delete.
  p.UserSetSelected(P1::IDC_REGION_LIST, 1, true);
  EXPECT_EQ("1", p.GetDlgItemText(P1::IDC_REGION));
  EXPECT_EQ("31", p.GetDlgItemText(P1::IDC_NUM_BLOCKS));
  EXPECT_EQ("10000", p.GetDlgItemText(P1::IDC_BLOCK_SIZE));
  EXPECT_TRUE(p.GetDlgItem(P1::IDC_CHANGE_REGION)->IsWindowEnabled());
  EXPECT_TRUE(p.GetDlgItem(P1::IDC_DELETE_REGION)->IsWindowEnabled());
  EXPECT_TRUE(p.GetDlgItem(P1::IDC_ADD_REGION)->IsWindowEnabled());

  // Another row's region is refused; the row's own is not.
  p.UserSelect(P1::IDC_REGION, 2);
  b.m_ui.ExpectMessageBox("Region 2 already exists.");
  p.UserClick(P1::IDC_CHANGE_REGION);
  p.UserSelect(P1::IDC_REGION, 1);
  p.UserEditText(P1::IDC_NUM_BLOCKS, "0");
  b.m_ui.ExpectMessageBox("Number of Blocks must be an integer from 1 to 65,536");
  p.UserClick(P1::IDC_CHANGE_REGION);
  p.UserEditText(P1::IDC_NUM_BLOCKS, "30");
  p.UserEditText(P1::IDC_BLOCK_SIZE, "0x180");
  b.m_ui.ExpectMessageBox(kBlockSizeMessage);
  p.UserClick(P1::IDC_CHANGE_REGION);
  EXPECT_EQ((Rows{"0 8 2000", "1 31 10000", "2 2 80"}), b.Regions());

  // The row is replaced in place and stored as 8000 without the prefix. Afterwards Change and
  // Delete are both off again.
  p.UserEditText(P1::IDC_BLOCK_SIZE, "0x8000");
  p.UserClick(P1::IDC_CHANGE_REGION);
  EXPECT_EQ((Rows{"0 8 2000", "1 30 8000", "2 2 80"}), b.Regions());
  EXPECT_EQ(b.Regions(), b.Rows());
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_CHANGE_REGION)->IsWindowEnabled());
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_DELETE_REGION)->IsWindowEnabled());

  // Two rows: only Delete.
  p.UserSetSelected(P1::IDC_REGION_LIST, 2, true);
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_ADD_REGION)->IsWindowEnabled());
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_CHANGE_REGION)->IsWindowEnabled());
  EXPECT_TRUE(p.GetDlgItem(P1::IDC_DELETE_REGION)->IsWindowEnabled());
  p.UserSetSelected(P1::IDC_REGION_LIST, 1, false);
  p.UserSetSelected(P1::IDC_REGION_LIST, 2, false);
  EXPECT_TRUE(p.GetDlgItem(P1::IDC_ADD_REGION)->IsWindowEnabled());
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_DELETE_REGION)->IsWindowEnabled());
}

TEST(DlgFlashDBDevGeometryP1, DeleteRemovesEverySelectedRow) {
  CBuilderSheet b;
  P1& p = b.Geometry();
  b.AddRegions({{"1", "100"}, {"2", "200"}, {"3", "300"}, {"4", "400"}});
  // One Delete removes all three selected rows, leaving region 1.
  for (int n : {0, 2, 3}) p.UserSetSelected(P1::IDC_REGION_LIST, n, true);
  p.UserClick(P1::IDC_DELETE_REGION);
  EXPECT_EQ(Rows{"1 2 200"}, b.Regions());
  EXPECT_EQ(Rows{"1 2 200"}, b.Rows());
  EXPECT_FALSE(p.GetDlgItem(P1::IDC_DELETE_REGION)->IsWindowEnabled());
}

TEST(DlgFlashDBDevGeometryP1, ColumnClicksSortThenTurnTheRowsRound) {
  CBuilderSheet b;
  P1& p = b.Geometry();
  b.AddRegions({{"8", "2000"}, {"31", "100"}, {"2", "FF00"}, {"8", "80"}});
  p.UserSetSelected(P1::IDC_REGION_LIST, 0, true);
  struct Click {
    const char* szComment;
    int nColumn;
    Rows rows;
  };
  // A first click on a column sorts largest first, keeping equal values in their order, and a
  // second click reverses the order. Sizes compare as hex values, FF00 > 2000 > 100 > 80. Every
  // sort clears the selection.
  const Click aClicks[] = {
      {"largest count first, equal counts keep their order", 1,
       {"1 31 100", "0 8 2000", "3 8 80", "2 2 FF00"}},
      {"second click: smallest first", 1, {"2 2 FF00", "3 8 80", "0 8 2000", "1 31 100"}},
      {"third click: largest first again", 1, {"1 31 100", "0 8 2000", "3 8 80", "2 2 FF00"}},
      {"block sizes compare as hexadecimal", 2, {"2 2 FF00", "0 8 2000", "1 31 100", "3 8 80"}},
      {"regions", 0, {"3 8 80", "2 2 FF00", "1 31 100", "0 8 2000"}},
      {"regions again", 0, {"0 8 2000", "1 31 100", "2 2 FF00", "3 8 80"}},
  };
  for (const Click& c : aClicks) {
    SCOPED_TRACE(c.szComment);
    p.UserClickColumn(P1::IDC_REGION_LIST, c.nColumn);
    EXPECT_EQ(c.rows, b.Regions());
    EXPECT_EQ(c.rows, b.Rows());
    EXPECT_EQ(c.nColumn, p.m_nSortColumn);
    EXPECT_EQ(0, p.GetListCtrl(P1::IDC_REGION_LIST).GetSelectedCount());
  }
  // Coming back to the page forgets the sorted column: the next click sorts anew.
  ASSERT_TRUE(b.m_sheet.SetActivePage(1));
  ASSERT_TRUE(b.m_sheet.SetActivePage(0));
  EXPECT_EQ(-1, p.m_nSortColumn);
  p.UserClickColumn(P1::IDC_REGION_LIST, 0);
  EXPECT_EQ((Rows{"3 8 80", "2 2 FF00", "1 31 100", "0 8 2000"}), b.Regions());
}

TEST(DlgFlashDBDevGeometryP1, LeavingThePageChecksAndStoresTheTexts) {
  struct Case {
    const char* szComment;
    const char* szCode;
    const char* szSize;
    const char* szBuffer;
    int nCount;
    std::vector<int> anRegions;  // rows added for these region numbers
    const char* szMessage;       // nullptr: the page can be left
    const char* szStoredCode;
  };
  const char* const kCodeMessage = "Device code must be a hex number between 0x0 and 0xFFFF.";
  // Codes of up to four hex digits are padded to four and raised, so 0xb5 becomes 00B5. The code
  // is stored even when the size or buffer check fails afterwards. A size without digits counts as
  // 0 and is stored as typed. Every region from 0 to count - 1 needs a row, and the missing ones
  // are listed with commas.
  const Case aCases[] = {
      {"an empty code passes", "", "0", "0", 0, {}, nullptr, ""},
      {"a short code is padded", "5", "17", "5", 0, {}, nullptr, "0005"},
      {"the prefix is dropped", "0xb5", "17", "5", 0, {}, nullptr, "00B5"},
      {"five digits", "12345", "0", "0", 0, {}, kCodeMessage, ""},
      {"not hexadecimal", "G1", "0", "0", 0, {}, kCodeMessage, ""},
      {"a size without digits counts as 0", "", "A", "A", 0, {}, nullptr, ""},
      {"size too large", "89", "256", "0", 0, {}, "Device size must be an integer from 0 to 255", "0089"},
      {"size below 0", "89", "-1", "0", 0, {}, "Device size must be an integer from 0 to 255", "0089"},
      {"buffer too large", "89", "20", "65536", 0, {},
       "Write Buffer Size must be an integer from 0 to 65,535.", "0089"},
      {"a missing region", "", "0", "0", 3, {0, 2},
       "Erase Regions must be contiguous from 1 to Number of Regions.\nThe following Regions are missing:\n1", ""},
      {"every missing region", "", "0", "0", 4, {1},
       "Erase Regions must be contiguous from 1 to Number of Regions.\nThe following Regions are missing:\n0,2,3", ""},
      {"a region beyond the count stays", "", "0", "0", 2, {0, 1, 2}, nullptr, ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    CBuilderSheet b;
    P1& p = b.Geometry();
    const int nRows = static_cast<int>(c.anRegions.size());
    // The count is at least 3 so that rows for regions 0 to 2 can be added. The case's own count
    // is set afterwards, which leaves rows beyond it in place.
    p.UserSelect(P1::IDC_REGION_COUNT, std::max(c.nCount, 3));
    for (int nRegion : c.anRegions) {
      p.UserSelect(P1::IDC_REGION, nRegion);
      p.UserEditText(P1::IDC_NUM_BLOCKS, "1");
      p.UserEditText(P1::IDC_BLOCK_SIZE, "100");
      p.UserClick(P1::IDC_ADD_REGION);
    }
    p.UserSelect(P1::IDC_REGION_COUNT, c.nCount);
    p.UserEditText(P1::IDC_DEVICE_CODE, c.szCode);
    p.UserEditText(P1::IDC_DEVICE_SIZE, c.szSize);
    p.UserEditText(P1::IDC_WRITE_BUFFER_SIZE, c.szBuffer);
    if (c.szMessage) b.m_ui.ExpectMessageBox(c.szMessage);
    // A refused page keeps page 0 active and leaves the rows as they were.
    EXPECT_EQ(c.szMessage == nullptr, b.m_sheet.SetActivePage(2));
    EXPECT_EQ(c.szMessage ? 0 : 2, b.m_sheet.GetActiveIndex());
    EXPECT_EQ(c.szStoredCode, b.m_def.m_strDeviceCode);
    EXPECT_EQ(nRows, static_cast<int>(b.m_def.m_listEraseBlockRegions.size()));
    if (!c.szMessage) {
      EXPECT_EQ(c.szSize, b.m_def.m_strDeviceSize);
      EXPECT_EQ(c.szBuffer, b.m_def.m_strWriteBufferSize);
    }
  }
}

TEST(DlgFlashDBDevGeometryP1, ClearThisPageResetsTheGeometryOnly) {
  CBuilderSheet b;
  P1& p = b.Geometry();
  p.UserSelect(P1::IDC_MANUFACTURER, 3);
  p.UserSelect(P1::IDC_ALGORITHM, 1);
  p.UserSelect(P1::IDC_INTERFACE, 4);
  b.AddRegions({{"8", "2000"}});
  p.UserEditText(P1::IDC_DEVICE_CODE, "16");
  ASSERT_TRUE(b.m_sheet.SetActivePage(1));
  b.Timing().UserEditText(CDlgFlashDBDevIntrfaceTimingP2::IDC_TIMEOUT_CHIP_ERASE, "9");
  ASSERT_TRUE(b.m_sheet.SetActivePage(0));

  // Clearing resets the manufacturer to the first one, the code, interface, algorithm, count and
  // rows. The chip-erase value typed on the timing page is kept.
  p.UserClick(P1::IDC_CLEAR_THIS_PAGE);
  EXPECT_EQ("AMD", b.m_def.m_mfr.m_strName);
  EXPECT_EQ("", b.m_def.m_strDeviceCode);
  EXPECT_EQ(0, b.m_def.m_nDeviceInterface);
  EXPECT_EQ(CScanFlashDeviceDef::kAlgorithmIntel, b.m_def.m_nAlgorithm);
  EXPECT_EQ(0, b.m_def.m_nNumEraseBlockRegions);
  EXPECT_TRUE(b.m_def.m_listEraseBlockRegions.empty());
  EXPECT_TRUE(b.Rows().empty());
  EXPECT_EQ("AMD", p.GetDlgItemText(P1::IDC_MANUFACTURER));
  EXPECT_EQ("", p.GetDlgItemText(P1::IDC_DEVICE_CODE));
  EXPECT_EQ("9", b.m_def.m_strTimeoutChipErase);
}

}  // namespace dlg_flash_db_dev_geometry_p1_test
}  // namespace tavrin
