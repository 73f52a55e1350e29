// What a device writes into its drive cells when it enters EXTEST or INTEST,
// from its switches and its pins' safe values, and what it hands its pins.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanMulti.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"

namespace tavrin {
namespace scan_obj_drive_test {

// Pin 0: input 0, output 1, control 2, safe '0', 'X', '1'.
// Pin 1: input 3, output 4, no control cell, safe '1', '0'.
// Pin 2: no cells (static), named VCC.
// Pin 3: input 5 only, safe 'X'.
class ScanObjDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dev.m_strDutName = "DUT1";
    m_dev.m_strDeviceName = "MCU";
    m_dev.m_nBoundaryLength = 6;
    ASSERT_TRUE(m_dev.AllocateCellBuffers());
    m_dev.AllocatePins(4);
    SetPin(0, "PA0", "1", 0, 1, 2, '0', 'X', '1');
    SetPin(1, "PA1", "2", 3, 4, -1, '1', '0', '\0');
    SetPin(2, "VCC", "3", -1, -1, -1, '\0', '\0', '\0');
    SetPin(3, "PA3", "4", 5, -1, -1, 'X', '\0', '\0');
    m_dev.m_pnCapturedCells = {1, 1, 0, 0, 1, 1};
    m_dev.m_pnDriveCells = {0, 0, 0, 0, 0, 0};
  }
  void SetPin(int n, const char* name, const char* number, int in, int out, int ctl, char sIn, char sOut, char sCtl) {
    CScanPin& pin = m_dev.m_ppPins[static_cast<std::size_t>(n)];
    pin.m_strName = name;
    pin.m_strNumber = number;
    pin.m_nInputCell = in;
    pin.m_nOutputCell = out;
    pin.m_nControlCell = ctl;
    pin.m_chInputSafe = sIn;
    pin.m_chOutputSafe = sOut;
    pin.m_chControlSafe = sCtl;
    pin.m_nViewKind = in != -1 ? CScanPin::kViewInput : CScanPin::kViewStatic;
  }
  CScanPin& Pin(int n) { return m_dev.m_ppPins[static_cast<std::size_t>(n)]; }
  // A toggle bound to one of pin 0's cells.
  CScanToggle& AddToggle(int nCellKind, int bInvert, int nState) {
    CScanToggle& t = m_toggles.emplace_back();
    t.m_bUndefined = 0;
    t.m_strDevice = "DUT1";
    t.m_strPinNumber = "1";
    t.m_nCellKind = nCellKind;
    t.m_nInputCell = 0;
    t.m_nOutputCell = 1;
    t.m_nControlCell = 2;
    t.m_bInvert = bInvert;
    t.m_nState = nState;
    return t;
  }

  CScanObj m_dev;
  std::deque<CScanToggle> m_toggles;  // keeps the switches where the pins point
};

TEST_F(ScanObjDrive, ExtestPoliciesLoadTheCaptureThenImposeTheirValues) {
  CScanToggle& toggle = AddToggle(kCellOutput, 0, 0);
  Pin(0).Bind(&toggle);
  struct Case {
    int nPolicy;
    std::vector<int> expected;
    int nToggleState;
    const char* why;
  };
  const Case cases[] = {
      // The capture stays, except the cell the switch drives.
      {0, {1, 0, 0, 0, 1, 1}, 0, "freeze: the switch's 0 on output 1"},
      // '0'/'1' safe values win; X keeps the capture; then the switch.
      {1, {0, 0, 1, 1, 0, 1}, 0, "force others safe, the switch still applied"},
      // Every safe value, and the switch follows the cell (X leaves output 1 at its
      // captured 1, which the switch then shows).
      {2, {0, 1, 1, 1, 0, 1}, 1, "all safe, switches follow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    toggle.m_nState = 0;
    m_dev.m_pnDriveCells.assign(6, 0);
    m_dev.ApplyExtestPolicy(c.nPolicy);
    EXPECT_EQ(m_dev.m_pnDriveCells, c.expected);
    EXPECT_EQ(toggle.m_nState, c.nToggleState);
  }
}

TEST_F(ScanObjDrive, SwitchStatesReachOnlyThisDevicesCells) {
  CScanToggle& inverted = AddToggle(kCellTristate, 1, 1);  // drives control cell 2 with 0
  Pin(0).Bind(&inverted);

  CScanDIPswitch dip;
  // Positions on two pins of this device and one on another device.
  auto bindPosition = [&](int n, const char* device, const char* number, int nCell, int nState) {
    CDipSwitchPosition& p = dip.m_aPositions[static_cast<std::size_t>(n)];
    p.m_strDevice = device;
    p.m_strPinNumber = number;
    p.m_strBindingText = "bound";
    p.m_nCellKind = kCellInput;
    p.m_nInputCell = nCell;
    p.m_nState = nState;
  };
  bindPosition(0, "DUT1", "2", 3, 1);
  bindPosition(1, "DUT1", "4", 5, 1);
  bindPosition(2, "DUT2", "2", 4, 1);
  Pin(1).Bind(&dip);

  CScanMulti multi;
  CMultiSwitchRow row;
  row.m_strDeviceName = "DUT1";
  row.m_strPinNumber = "2";
  row.m_nCellKind = kCellOutput;
  row.m_nOutputCell = 4;
  row.m_nActive = 1;
  multi.SetRows({row});
  multi.m_nState = 0;  // off: the row takes the opposite of its active level
  Pin(1).Bind(&multi);

  CScanThumbWheel wheel;
  CThumbWheelBit& bit = wheel.m_aBits[0];
  bit.m_strDeviceName = "DUT1";
  bit.m_strPinNumber = "1";
  bit.m_nCellKind = kCellInput;
  bit.m_nInputCell = 0;
  bit.m_nState = 1;
  Pin(0).Bind(&wheel);

  m_dev.m_pnDriveCells.assign(6, 7);
  m_dev.ApplySwitchStates();
  EXPECT_EQ(m_dev.m_pnDriveCells, (std::vector<int>{1, 7, 0, 1, 0, 1}));
}

TEST_F(ScanObjDrive, SetDriveCellMovesTheSwitchesOfThatCellKindOnly) {
  CScanToggle& onOutput = AddToggle(kCellOutput, 0, 0);
  CScanToggle& invertedOnOutput = AddToggle(kCellOutput, 1, 0);
  CScanToggle& onInput = AddToggle(kCellInput, 0, 0);
  for (CScanToggle* p : {&onOutput, &invertedOnOutput, &onInput}) Pin(0).Bind(p);

  m_dev.SetDriveCell(kCellOutput, Pin(0), '1', 1);
  EXPECT_EQ(m_dev.m_pnDriveCells[1], 1);
  EXPECT_EQ(onOutput.m_nState, 1);
  EXPECT_EQ(invertedOnOutput.m_nState, 0);
  EXPECT_EQ(onInput.m_nState, 0);

  // An X leaves the cell, and the switches still show it.
  m_dev.m_pnDriveCells[1] = 0;
  m_dev.SetDriveCell(kCellOutput, Pin(0), 'X', 1);
  EXPECT_EQ(m_dev.m_pnDriveCells[1], 0);
  EXPECT_EQ(onOutput.m_nState, 0);
  EXPECT_EQ(invertedOnOutput.m_nState, 1);
}

TEST_F(ScanObjDrive, RenameReachesOnlyTheRowsNamingThisDevice) {
  CScanMulti multi;
  CMultiSwitchRow mine, other;
  mine.m_strDeviceName = "DUT1";
  mine.m_strDutName = "MCU";
  other.m_strDeviceName = "DUT2";
  other.m_strDutName = "MCU";
  multi.SetRows({mine, other});
  Pin(1).Bind(&multi);
  m_dev.RenameDeviceInBindings("BRAIN");
  EXPECT_EQ(multi.m_pRows[0].m_strDutName, "BRAIN");
  EXPECT_EQ(multi.m_pRows[0].m_strDeviceName, "DUT1");
  EXPECT_EQ(multi.m_pRows[1].m_strDutName, "MCU");
}

TEST_F(ScanObjDrive, CellViewAndColoursReachThePinsThatCanTakeThem) {
  m_dev.ApplyViewAllPinsAs(CScanPin::kViewBidir);
  EXPECT_EQ(m_dev.m_nViewAllPinsAs, CScanPin::kViewBidir);
  EXPECT_EQ(Pin(0).m_nViewKind, CScanPin::kViewBidir);
  EXPECT_EQ(Pin(1).m_nViewKind, CScanPin::kViewBidir);
  EXPECT_EQ(Pin(2).m_nViewKind, CScanPin::kViewStatic);
  EXPECT_EQ(Pin(3).m_nViewKind, CScanPin::kViewInput);  // no output cell
  m_dev.ApplyViewAllPinsAs(CScanPin::kViewTristate);
  EXPECT_EQ(Pin(0).m_nViewKind, CScanPin::kViewTristate);
  EXPECT_EQ(Pin(1).m_nViewKind, CScanPin::kViewBidir);  // no control cell

  m_dev.m_nOutputHighColor = CScanPin::kColorCyan;
  m_dev.m_nOutputLowColor = CScanPin::kColorBlue;
  m_dev.ApplyOutputColors();
  EXPECT_EQ(Pin(3).m_nOutputHighColor, CScanPin::kColorCyan);
  EXPECT_EQ(Pin(3).m_nOutputLowColor, CScanPin::kColorBlue);
  EXPECT_EQ(Pin(3).m_nInputHighColor, 0);

  m_dev.m_astrStaticPinNames = {"GND", "VCC", "VCC"};
  m_dev.m_adwStaticPinColors = {CScanPin::kColorBlack, CScanPin::kColorRed, CScanPin::kColorGreen};
  m_dev.m_nStaticPinNames = 3;
  m_dev.ApplyStaticPinColors();
  EXPECT_EQ(Pin(2).m_nStaticColor, CScanPin::kColorRed);  // the first entry of its name
}

}  // namespace scan_obj_drive_test
}  // namespace tavrin
