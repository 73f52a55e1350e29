/*
 * Tests CScanMulti. SetRows gives the switch its rows. DriveRows writes each row's m_nActive level
 * into its device's cells while m_nState is 1, and the opposite level while it is 0. Reset keeps
 * the rows and hover text. Copies own their rows separately.
 */
#include "objects/ScanMulti.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavrin {
namespace scan_multi_test {

// Row puts nCell in the input, output or control cell field for kind 1, 2 or 4, and sets the other
// two fields to -1.
CMultiSwitchRow Row(const std::string& strDevice, int nKind, int nCell, int nActive) {
  CMultiSwitchRow row;
  row.m_strDeviceName = strDevice;
  row.m_strDutName = "shown " + strDevice;
  row.m_nCellKind = nKind;
  row.m_nInputCell = nKind == 1 ? nCell : -1;
  row.m_nOutputCell = nKind == 2 ? nCell : -1;
  row.m_nControlCell = nKind == 4 ? nCell : -1;
  row.m_nActive = nActive;
  return row;
}

TEST(ScanMulti, DrivesEachRowToItsActiveLevelWhenOnAndTheOtherWhenOff) {
  std::map<std::string, std::vector<int>> cells{{"DUT1", std::vector<int>(4, 9)}, {"DUT2", std::vector<int>(4, 9)}};
  const DriveCellLookup fnFind = [&](const std::string& strDevice) -> std::span<int> {
    auto it = cells.find(strDevice);
    return it == cells.end() ? std::span<int>{} : std::span<int>(it->second);
  };
  CScanMulti multi;
  // Rows 0-2 are drivable. DUT9 is missing from the map, and output cell 17 is past DUT2's 4-cell
  // buffer.
  multi.SetRows({Row("DUT1", 2, 0, 1), Row("DUT1", 4, 3, 0), Row("DUT2", 1, 1, 1), Row("DUT9", 2, 0, 1),
                 Row("DUT2", 2, 17, 1)});
  EXPECT_EQ(multi.m_nRowCount, 5);

  multi.m_nState = 1;
  EXPECT_EQ(multi.DriveRows(fnFind), 3) << "a missing device and a cell past the buffer are skipped";
  // With state 1, DUT1 cell 0 gets active level 1 and cell 3 gets active level 0. DUT2 cell 1 gets
  // 1 even though it is an input-kind row.
  EXPECT_EQ(cells["DUT1"], (std::vector<int>{1, 9, 9, 0}));
  EXPECT_EQ(cells["DUT2"], (std::vector<int>{9, 1, 9, 9}));

  multi.m_nState = 0;
  EXPECT_EQ(multi.DriveRows(fnFind), 3);
  // With state 0, each of the same three cells gets the inverse of its row's active level.
  EXPECT_EQ(cells["DUT1"], (std::vector<int>{0, 9, 9, 1}));
  EXPECT_EQ(cells["DUT2"], (std::vector<int>{9, 0, 9, 9}));
}

TEST(ScanMulti, ResetKeepsHoverTextAndRows) {
  CScanMulti multi;
  multi.m_strName = "MULTI_2";
  multi.m_strLabel = "reset";
  multi.m_strHoverText = "drives the resets";
  multi.m_bUndefined = 0;
  multi.m_nState = 1;
  multi.SetRows({Row("DUT1", 2, 0, 1)});
  // Reset clears the name and label, sets m_bUndefined and m_nState to 0, but leaves the hover
  // text and rows.
  multi.Reset();
  EXPECT_TRUE(multi.m_strName.empty());
  EXPECT_TRUE(multi.m_strLabel.empty());
  EXPECT_EQ(multi.m_strHoverText, "drives the resets");
  EXPECT_EQ(multi.m_bUndefined, 1);
  EXPECT_EQ(multi.m_nState, 0);
  ASSERT_EQ(multi.m_nRowCount, 1);
  EXPECT_EQ(multi.m_pRows[0].m_strDeviceName, "DUT1");
}

TEST(ScanMulti, CopiesOwnTheirRows) {
  // Duplicate copies a switch; the copy must not share rows with the original,
  // whether the original is defined or not.
  CScanMulti original;
  original.SetRows({Row("DUT1", 2, 0, 1), Row("DUT2", 1, 3, 0)});
  original.m_bUndefined = 1;
  // Clearing the original's rows leaves the copy's two rows and their fields intact.
  CScanMulti copy = original;
  original.ClearRows();
  EXPECT_EQ(original.m_nRowCount, 0);
  ASSERT_EQ(copy.m_nRowCount, 2);
  EXPECT_EQ(copy.m_pRows[1].m_strDeviceName, "DUT2");
  EXPECT_EQ(copy.m_pRows[1].m_nInputCell, 3);
}

}  // namespace scan_multi_test
}  // namespace tavrin
