/*
 * Tests CScanDIPswitch levers. New levers are unbound and off. Each lever has a rectangle and a
 * sprite chosen by zoom and state. DrivePositions and TogglePosition write each bound lever's
 * state, XOR its invert flag, into its control cell through a DriveCellLookup, and
 * ReadPositionsFromCells reads the cells back the same way. A lever counts as bound by its binding
 * text, not by having a device.
 */
#include "objects/ScanDIPswitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace scan_di_pswitch_test {

TEST(ScanDIPswitch, NewLeversAreUnboundAndOff) {
  const CScanDIPswitch dip;
  for (const CDipSwitchPosition& position : dip.m_aPositions) {
    EXPECT_EQ(position.m_strBindingText, "Undefined Switch");
    // The default binding text "Undefined Switch" marks a lever as unbound.
    EXPECT_FALSE(position.IsBound());
    EXPECT_EQ(position.m_nState, 0);
    EXPECT_EQ(position.m_nCellKind, -1);
    EXPECT_EQ(position.m_nInputCell, -1);
    EXPECT_EQ(position.m_bInvert, 0);
  }
}

TEST(ScanDIPswitch, NeighbouringLeversShareARow) {
  CScanDIPswitch dip;
  dip.m_nX = 0;
  dip.m_nY = 0;
  // At zoom 1 the point (10,7) lies in both lever 0 and lever 1, which share a row, but not in
  // lever 2. Index 8 is out of range.
  EXPECT_EQ(dip.HitTestPosition(10, 7, 1, 0), 1);
  EXPECT_EQ(dip.HitTestPosition(10, 7, 1, 1), 1);
  EXPECT_EQ(dip.HitTestPosition(10, 7, 1, 2), 0);
  EXPECT_EQ(dip.HitTestPosition(10, 7, 1, 8), 0);
  EXPECT_EQ(dip.GetPositionRect(7, 1), (CRect{6, 31, 17, 36}));
  EXPECT_EQ(dip.GetPositionRect(1, 2), (CRect{7, 12, 26, 20}));
  EXPECT_EQ(dip.GetPositionRect(0, 4), (CRect{13, 9, 48, 23}));
  // Lever 0's zoom-1 rectangle is {6,3,17,8}, moved here by the (5,5) offset.
  EXPECT_EQ(dip.GetPositionScreenRects(1, 5, 5)[0], (CRect{11, 8, 22, 13}));
}

TEST(ScanDIPswitch, LeverSpritesFollowEachState) {
  CScanDIPswitch dip;
  dip.m_aPositions[2].m_nState = 1;
  // At zoom 2, lever 2 in state 1 uses the sprite 10 pixels below the state-0 sprite that lever 0
  // uses.
  auto arc = dip.GetPositionSpriteRects(2);
  EXPECT_EQ(arc[0], (CRect{38, 1, 57, 9}));
  EXPECT_EQ(arc[2], (CRect{38, 11, 57, 19}));
  arc = dip.GetPositionSpriteRects(4);
  EXPECT_EQ(arc[2], (CRect{1, 17, 36, 31}));
  EXPECT_EQ(dip.GetBodySpriteRect(1), (CRect{63, 69, 86, 108}));
}

TEST(ScanDIPswitch, BoundLeversDriveAndReadBackInvertedUnboundOnesAreSkipped) {
  // Every cell starts at 5, so any cell no lever writes stays visibly 5.
  std::vector<int> anDrive(4, 5);
  const DriveCellLookup fnFind = [&anDrive](const std::string& strDevice) -> std::span<int> {
    return strDevice == "DUT1" ? std::span<int>(anDrive) : std::span<int>{};
  };
  CScanDIPswitch dip;
  for (int n = 0; n < 3; ++n) {
    CDipSwitchPosition& position = dip.m_aPositions[static_cast<std::size_t>(n)];
    position.m_strDevice = "DUT1";
    position.m_strBindingText = "Device: cpu";
    position.m_nCellKind = 4;
    position.m_nControlCell = n;
  }
  dip.m_aPositions[1].m_bInvert = 1;
  // Lever 3 names a device but is unbound by its text: never touched.
  dip.m_aPositions[3].m_strDevice = "DUT1";
  dip.m_aPositions[3].m_nCellKind = 4;
  dip.m_aPositions[3].m_nControlCell = 3;

  // The return value is 3, the number of bound levers that were driven. Each writes state XOR
  // invert, so lever 1 writes 1 and the others write 0.
  EXPECT_EQ(dip.DrivePositions(fnFind), 3);
  EXPECT_EQ(anDrive, (std::vector<int>{0, 1, 0, 5}));  // inverted lever 1 with state 0 drives 1

  // Toggling lever 2 sets its state to 1 and drives cell 2, and the return of 1 reports that a
  // cell was written.
  EXPECT_EQ(dip.TogglePosition(2, fnFind), 1);
  EXPECT_EQ(anDrive[2], 1);
  // Unbound lever 3 returns 0 and its cell stays 5, yet its state still flips to 1.
  EXPECT_EQ(dip.TogglePosition(3, fnFind), 0);
  EXPECT_EQ(dip.m_aPositions[3].m_nState, 1);
  EXPECT_EQ(anDrive[3], 5);

  anDrive = {1, 0, 0, 0};
  // Three bound levers are read back through their invert flags, so lever 1 reads cell 0 as state
  // 1. Unbound lever 3 keeps the state 1 it got from the toggle.
  EXPECT_EQ(dip.ReadPositionsFromCells(fnFind), 3);
  EXPECT_EQ(dip.m_aPositions[0].m_nState, 1);
  EXPECT_EQ(dip.m_aPositions[1].m_nState, 1);
  EXPECT_EQ(dip.m_aPositions[2].m_nState, 0);
  EXPECT_EQ(dip.m_aPositions[3].m_nState, 1);
}

}  // namespace scan_di_pswitch_test
}  // namespace tavrin
