/*
 * Tests CScanPin. A new pin has no boundary cells and a static view. Each of its eight binding
 * slots, one per kind of canvas object, keeps a pointer list, a count and a bound flag, and these
 * must stay in step through Bind, Unbind and ClearBindings. CheckSlot runs one script against a
 * slot chosen by member pointers, and TwoObjects supplies distinct addresses.
 */
#include "device/ScanPin.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tavrin {
namespace scan_pin_test {

TEST(ScanPin, NewPinIsStaticWithoutCells) {
  const CScanPin pin("TDI", "12");

  EXPECT_EQ(pin.m_strName, "TDI");
  EXPECT_EQ(pin.m_strNumber, "12");
  // The three cell numbers and the control-cell, disable-value and vector indexes all start at -1.
  EXPECT_EQ(pin.m_nInputCell, -1);
  EXPECT_EQ(pin.m_nOutputCell, -1);
  EXPECT_EQ(pin.m_nControlCell, -1);
  EXPECT_FALSE(pin.HasAnyCell());
  EXPECT_EQ(pin.m_chInputSafe, '\0');
  EXPECT_EQ(pin.m_chOutputSafe, '\0');
  EXPECT_EQ(pin.m_chControlSafe, '\0');
  EXPECT_EQ(pin.m_nCCell, -1);
  EXPECT_EQ(pin.m_nDisval, -1);
  EXPECT_EQ(pin.m_nVectorIndex, -1);
  EXPECT_EQ(pin.m_bScanPin, 1);
  EXPECT_EQ(pin.m_nViewKind, CScanPin::kViewStatic);
  EXPECT_EQ(pin.m_rcPin, CRect{});
}

// Canvas objects are only listed by the pin, never used through it, so any
// distinct addresses stand in for them.
template <class T>
std::array<T*, 2> TwoObjects() {
  // Each instantiation of the template has its own static array, so each type gets its own pair of
  // addresses, and they stay valid for the whole run.
  static char aStorage[2];
  return {reinterpret_cast<T*>(&aStorage[0]), reinterpret_cast<T*>(&aStorage[1])};
}

// Binds and unbinds two objects of one kind and checks the slot the test
// names, so that a Bind overload wired to the wrong slot shows.
template <class T>
void CheckSlot(std::vector<T*> CScanPin::*pArray, int CScanPin::*pCount, int CScanPin::*pBound) {
  CScanPin pin;
  const auto [pA, pB] = TwoObjects<T>();

  // Bind returns the slot's count after adding.
  EXPECT_EQ(pin.Bind(pA), 1);
  EXPECT_EQ(pin.Bind(pB), 2);
  EXPECT_EQ(pin.*pCount, 2);
  EXPECT_EQ(pin.*pBound, 1);
  EXPECT_EQ(pin.*pArray, (std::vector<T*>{pA, pB}));
  EXPECT_TRUE(pin.IsBound(pA));

  // Unbind returns the count that remains, and the flag stays 1 while any object remains.
  EXPECT_EQ(pin.Unbind(pA), 1);
  EXPECT_EQ(pin.*pBound, 1);
  EXPECT_FALSE(pin.IsBound(pA));
  EXPECT_EQ(pin.Unbind(pA), 1);  // not bound: nothing changes
  EXPECT_EQ(pin.Unbind(pB), 0);
  EXPECT_EQ(pin.*pCount, 0);
  EXPECT_EQ(pin.*pBound, 0);
  EXPECT_TRUE((pin.*pArray).empty());

  // An object bound twice (two segments on one pin) goes out with one unbind.
  pin.Bind(pA);
  pin.Bind(pB);
  pin.Bind(pA);
  // One Unbind removes both copies of pA, leaving only pB.
  EXPECT_EQ(pin.Unbind(pA), 1);
  EXPECT_EQ(pin.*pArray, (std::vector<T*>{pB}));
  // Binding a null pointer adds nothing, so the count stays at 1.
  EXPECT_EQ(pin.Bind(static_cast<T*>(nullptr)), 1);
}

TEST(ScanPin, BindingSlotsKeepCountAndFlagInStep) {
  {
    SCOPED_TRACE("LEDs");
    CheckSlot<CScanLED>(&CScanPin::m_aLeds, &CScanPin::m_nLeds, &CScanPin::m_bLedsBound);
  }
  {
    SCOPED_TRACE("7-segment displays");
    CheckSlot<CScan7SegLED>(&CScanPin::m_a7Segs, &CScanPin::m_n7Segs, &CScanPin::m_b7SegsBound);
  }
  {
    SCOPED_TRACE("hex displays");
    CheckSlot<CScanHex7SegLED>(&CScanPin::m_aHex7Segs, &CScanPin::m_nHex7Segs, &CScanPin::m_bHex7SegsBound);
  }
  {
    SCOPED_TRACE("toggles");
    CheckSlot<CScanToggle>(&CScanPin::m_aToggles, &CScanPin::m_nToggles, &CScanPin::m_bTogglesBound);
  }
  {
    SCOPED_TRACE("thumbwheels");
    CheckSlot<CScanThumbWheel>(&CScanPin::m_aThumbWheels, &CScanPin::m_nThumbWheels,
                               &CScanPin::m_bThumbWheelsBound);
  }
  {
    SCOPED_TRACE("bar graphs");
    CheckSlot<CScanBarGraphLED>(&CScanPin::m_aBarGraphs, &CScanPin::m_nBarGraphs, &CScanPin::m_bBarGraphsBound);
  }
  {
    SCOPED_TRACE("DIP switches");
    CheckSlot<CScanDIPswitch>(&CScanPin::m_aDipSwitches, &CScanPin::m_nDipSwitches,
                              &CScanPin::m_bDipSwitchesBound);
  }
  {
    SCOPED_TRACE("multi switches");
    CheckSlot<CScanMulti>(&CScanPin::m_aMultiSwitches, &CScanPin::m_nMultiSwitches,
                          &CScanPin::m_bMultiSwitchesBound);
  }
}

TEST(ScanPin, BindingOneKindLeavesTheOtherSlotsEmpty) {
  CScanPin pin;
  // Only the toggle slot grows; the other seven counts stay 0.
  pin.Bind(TwoObjects<CScanToggle>()[0]);

  EXPECT_EQ(pin.m_nToggles, 1);
  EXPECT_EQ(pin.m_nLeds + pin.m_n7Segs + pin.m_nHex7Segs + pin.m_nThumbWheels + pin.m_nBarGraphs +
                pin.m_nDipSwitches + pin.m_nMultiSwitches,
            0);
}

TEST(ScanPin, ClearBindingsEmptiesEverySlot) {
  CScanPin pin;
  pin.Bind(TwoObjects<CScanLED>()[0]);
  pin.Bind(TwoObjects<CScan7SegLED>()[0]);
  pin.Bind(TwoObjects<CScanHex7SegLED>()[0]);
  pin.Bind(TwoObjects<CScanToggle>()[0]);
  pin.Bind(TwoObjects<CScanThumbWheel>()[0]);
  pin.Bind(TwoObjects<CScanBarGraphLED>()[0]);
  pin.Bind(TwoObjects<CScanDIPswitch>()[0]);
  pin.Bind(TwoObjects<CScanMulti>()[0]);

  // ClearBindings resets the lists, counts and flags of all eight slots at once.
  pin.ClearBindings();

  EXPECT_EQ(pin.m_nLeds + pin.m_n7Segs + pin.m_nHex7Segs + pin.m_nToggles + pin.m_nThumbWheels +
                pin.m_nBarGraphs + pin.m_nDipSwitches + pin.m_nMultiSwitches,
            0);
  EXPECT_EQ(pin.m_bLedsBound + pin.m_b7SegsBound + pin.m_bHex7SegsBound + pin.m_bTogglesBound +
                pin.m_bThumbWheelsBound + pin.m_bBarGraphsBound + pin.m_bDipSwitchesBound +
                pin.m_bMultiSwitchesBound,
            0);
  EXPECT_TRUE(pin.m_aLeds.empty() && pin.m_a7Segs.empty() && pin.m_aHex7Segs.empty() && pin.m_aToggles.empty() &&
              pin.m_aThumbWheels.empty() && pin.m_aBarGraphs.empty() && pin.m_aDipSwitches.empty() &&
              pin.m_aMultiSwitches.empty());
}

}  // namespace scan_pin_test
}  // namespace tavrin
