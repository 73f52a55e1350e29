/*
 * Tests a switch bound to one cell of a device's drive buffer. The cell kind picks whether the
 * input, output or control cell index is used. SetState and Flip change the position and write
 * that cell, inverted when m_bInvert is set, and ReadStateFromDriveCell recovers the position from
 * it. Reset drops the binding but keeps the display options.
 */
#include "objects/ScanToggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "objects/CanvasSupport.h"

namespace tavrin {
namespace scan_toggle_test {

// Binds to DUT1 with input, output and control cells 0, 1 and 2, so a buffer of three holds all of
// them.
CScanToggle BoundToggle(int nKind) {
  CScanToggle toggle;
  toggle.m_bUndefined = 0;
  toggle.m_strDevice = "DUT1";
  toggle.m_nCellKind = nKind;
  toggle.m_nInputCell = 0;
  toggle.m_nOutputCell = 1;
  toggle.m_nControlCell = 2;
  return toggle;
}

TEST(ScanToggle, OffIsTheFirstSpriteRowOnTheSecond) {
  CScanToggle toggle;
  toggle.m_bUndefined = 0;
  toggle.m_nColor = 4;
  // At zoom 1 the on picture is the 12-pixel row directly below the off picture. Zoom 3 yields
  // (0,0,20,20), and an undefined switch draws from a different place.
  EXPECT_EQ(toggle.GetOffSpriteRect(1), (CRect{24, 144, 36, 156}));
  EXPECT_EQ(toggle.GetOnSpriteRect(1), (CRect{24, 156, 36, 168}));
  EXPECT_EQ(toggle.GetOnSpriteRect(3), (CRect{0, 0, 20, 20}));
  toggle.m_bUndefined = 1;
  EXPECT_EQ(toggle.GetOffSpriteRect(2), (CRect{144, 96, 168, 120}));
}

TEST(ScanToggle, ActuatorIsTheInnerSquare) {
  struct Case {
    int zoom, x, y, want;
  };
  // The actuator leaves out a border. At zoom 4, x from 5 to 43 hits while 4 and 44 miss; at zoom
  // 1 the range is 3 to 9, and at zoom 2 it is 4 to 20.
  const Case cases[] = {
      {4, 5, 5, 1}, {4, 43, 43, 1}, {4, 4, 20, 0}, {4, 44, 20, 0},
      {1, 3, 3, 1}, {1, 9, 9, 1},   {1, 10, 5, 0}, {1, 2, 5, 0},
      {2, 4, 4, 1}, {2, 20, 20, 1}, {2, 21, 10, 0}, {2, 10, 3, 0},
  };
  CScanToggle toggle;
  toggle.m_nX = 0;
  toggle.m_nY = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " at " << c.x << "," << c.y);
    EXPECT_EQ(toggle.HitTestActuator(c.x, c.y, c.zoom), c.want);
  }
}

TEST(ScanToggle, DrivesTheCellOfItsKindInvertedWhenAsked) {
  struct Case {
    int kind, invert, state, cell, want;
  };
  // Kinds 1, 2 and 4 write cells 0, 1 and 2 of the helper's binding. With invert set, state 1
  // writes 0 and state 0 writes 1.
  const Case cases[] = {
      {1, 0, 1, 0, 1}, {2, 0, 1, 1, 1}, {4, 0, 1, 2, 1}, {2, 1, 1, 1, 0}, {2, 1, 0, 1, 1}, {2, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " invert " << c.invert << " state " << c.state);
    CScanToggle toggle = BoundToggle(c.kind);
    toggle.m_bInvert = c.invert;
    std::vector<int> anCells(3, 7);
    EXPECT_EQ(toggle.SetState(c.state, anCells), 1);
    EXPECT_EQ(anCells[static_cast<std::size_t>(c.cell)], c.want);

    // Reading the cell back gives the position that drove it.
    toggle.m_nState = 1 - c.state;
    EXPECT_EQ(toggle.ReadStateFromDriveCell(anCells), 1);
    EXPECT_EQ(toggle.m_nState, c.state);
  }
}

TEST(ScanToggle, WritesNothingWithoutABindingOrOutsideTheBuffer) {
  std::vector<int> anCells(2, 7);
  CScanToggle undefined;
  undefined.m_nCellKind = 1;
  undefined.m_nInputCell = 0;
  // An undefined toggle still takes the new position, but writes nothing and returns 0.
  EXPECT_EQ(undefined.SetState(1, anCells), 0);
  EXPECT_EQ(undefined.m_nState, 1);

  CScanToggle shortBuffer = BoundToggle(4);  // control cell 2, buffer of 2
  EXPECT_EQ(shortBuffer.SetState(1, anCells), 0);
  // An empty span and a control cell 2 beyond a two-cell buffer both return 0 and leave the cells
  // as they were.
  EXPECT_EQ(shortBuffer.DriveCell({}), 0);
  EXPECT_EQ(shortBuffer.ReadStateFromDriveCell(anCells), 0);
  EXPECT_EQ(anCells, (std::vector<int>{7, 7}));

  CScanToggle noKind = BoundToggle(-1);
  EXPECT_EQ(noKind.SetState(1, anCells), 0);
  EXPECT_EQ(anCells, (std::vector<int>{7, 7}));
}

TEST(ScanToggle, AutoToggleFlipsPositionAndCellTogether) {
  CScanToggle toggle = BoundToggle(2);
  toggle.m_bInvert = 1;
  std::vector<int> anCells(3, 0);
  toggle.SetState(0, anCells);
  for (int nExpectedState : {1, 0, 1}) {
    // Each Flip changes the position and, with invert on, writes its complement into output cell
    // 1.
    EXPECT_EQ(toggle.Flip(anCells), 1);
    EXPECT_EQ(toggle.m_nState, nExpectedState);
    EXPECT_EQ(anCells[1], 1 - nExpectedState);
  }
}

TEST(ScanToggle, AutoToggleFlipsTheCellsOwnValueNotTheStatesDriveValue) {
  struct Case {
    const char* what;
    int nKind, bInvert, nState, nCell;
    int nWantState, nWantCell, nWantResult;
  };
  // Output cell 1 of a buffer of three; the other cells stay 7.
  const Case cases[] = {
      {"plain switch whose cell disagrees with its state", kCellOutput, 0, 0, 1, 1, 0, 1},
      {"inverted switch whose cell disagrees with its state", kCellOutput, 1, 0, 0, 1, 1, 1},
      {"a cell value other than 0 or 1 becomes 0", kCellOutput, 0, 1, 5, 0, 0, 1},
      {"a state other than 0 or 1 becomes 0", kCellOutput, 0, 3, 0, 0, 1, 1},
      {"no cell kind: only the state flips", -1, 0, 0, 1, 1, 1, 0},
  };
  // Flip works from the value found in the cell, not from m_nState. A result of 1 means the cell
  // was written; with no cell kind only the position changes and Flip returns 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanToggle toggle = BoundToggle(c.nKind);
    toggle.m_bInvert = c.bInvert;
    toggle.m_nState = c.nState;
    std::vector<int> anCells{7, c.nCell, 7};
    EXPECT_EQ(toggle.Flip(anCells), c.nWantResult);
    EXPECT_EQ(toggle.m_nState, c.nWantState);
    EXPECT_EQ(anCells, (std::vector<int>{7, c.nWantCell, 7}));
  }
  // A cell the buffer does not hold is left alone; the position still flips.
  CScanToggle shortBuffer = BoundToggle(kCellTristate);
  std::vector<int> anTwo{0, 0};
  EXPECT_EQ(shortBuffer.Flip(anTwo), 0);
  EXPECT_EQ(shortBuffer.m_nState, 1);
  EXPECT_EQ(anTwo, (std::vector<int>{0, 0}));
}

TEST(ScanToggle, ResetSwitchesOffButKeepsInvertAndAutoToggle) {
  CScanToggle toggle = BoundToggle(2);
  toggle.m_strName = "SW_1";
  toggle.m_nState = 1;
  toggle.m_bMomentary = 1;
  toggle.m_bInvert = 1;
  toggle.m_bAutoToggle = 1;
  toggle.m_nColor = 6;
  // Reset restores undefined, off, momentary -1, no cell kind and empty names. Invert, auto-toggle
  // and colour survive it.
  toggle.Reset();
  EXPECT_EQ(toggle.m_bUndefined, 1);
  EXPECT_EQ(toggle.m_nState, 0);
  EXPECT_EQ(toggle.m_bMomentary, -1);
  EXPECT_EQ(toggle.m_nCellKind, -1);
  EXPECT_TRUE(toggle.m_strName.empty() && toggle.m_strDevice.empty());
  EXPECT_EQ(toggle.m_bInvert, 1);
  EXPECT_EQ(toggle.m_bAutoToggle, 1);
  EXPECT_EQ(toggle.m_nColor, 6);
}

}  // namespace scan_toggle_test
}  // namespace tavrin
