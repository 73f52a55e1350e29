/*
 * Checks the document's Duplicate, Delete and Select All edits on a chain of three four-pin
 * devices, and how every kind of display and switch stays bound to pins. The Listed overloads
 * count how often a pin's list for one object kind holds an object. ExpectConsistent reports every
 * mismatch CheckBindings finds between objects and pin lists. Helpers add objects to the
 * document's owned lists and bind them through the document's Bind methods. Select sets an
 * object's flag and appends it to the matching selection list, which tests do before calling
 * OnEditDuplicate or OnEditDelete. TearDown checks that every scripted dialog or message box
 * appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/TextFile.h"
#include "support/BindingChecker.h"
#include "support/MinimalWorkFolder.h"
#include "support/NullPort.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_edit_test {

using test::CheckBindings;
using test::CScriptedUi;
using test::CTempFolder;

// How often a pin's slot of the object's kind lists the object.
template <class T>
int CountIn(const std::vector<T*>& slot, const T* p) {
  // Counts pointers, so an object listed twice on one pin counts 2.
  return static_cast<int>(std::count(slot.begin(), slot.end(), p));
}
// One overload per object kind, each reading that kind's list on the pin.
int Listed(const CScanPin& pin, const CScanLED* p) { return CountIn(pin.m_aLeds, p); }
int Listed(const CScanPin& pin, const CScanToggle* p) { return CountIn(pin.m_aToggles, p); }
int Listed(const CScanPin& pin, const CScan7SegLED* p) { return CountIn(pin.m_a7Segs, p); }
int Listed(const CScanPin& pin, const CScanHex7SegLED* p) { return CountIn(pin.m_aHex7Segs, p); }
int Listed(const CScanPin& pin, const CScanBarGraphLED* p) { return CountIn(pin.m_aBarGraphs, p); }
int Listed(const CScanPin& pin, const CScanMulti* p) { return CountIn(pin.m_aMultiSwitches, p); }
int Listed(const CScanPin& pin, const CScanThumbWheel* p) { return CountIn(pin.m_aThumbWheels, p); }
int Listed(const CScanPin& pin, const CScanDIPswitch* p) { return CountIn(pin.m_aDipSwitches, p); }

// Three devices DUT1..DUT3 (shown as U1..U3) of four pins each: pin n has input
// cell 3n - 3, output cell 3n - 2 and control cell 3n - 1.
class ZelvorDocEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here stops SetUp, and the test body does not run.
    ASSERT_TRUE(test::WriteMinimalTables(m_dir.Path()));
    m_doc = std::make_unique<CZelvorDoc>(m_dir.Path());
    for (int d = 1; d <= 3; ++d) {
      auto device = std::make_unique<CScanObj>();
      device->m_strDutName = "DUT" + std::to_string(d);
      device->m_strDeviceName = "U" + std::to_string(d);
      device->m_nWidth = 100;
      device->m_nHeight = 60;
      device->AllocatePins(4);
      for (int n = 0; n < 4; ++n) {
        CScanPin& pin = device->m_ppPins[static_cast<size_t>(n)];
        // Pin names run IO0 to IO3 while numbers run 1 to 4; the helpers below give number n the
        // name IO(n - 1).
        pin.m_strName = "IO" + std::to_string(n);
        pin.m_strNumber = std::to_string(n + 1);
        pin.m_nInputCell = 3 * n;
        pin.m_nOutputCell = 3 * n + 1;
        pin.m_nControlCell = 3 * n + 2;
      }
      // Twelve cells, three per pin, set before AllocateCellBuffers.
      device->m_nBoundaryLength = 12;
      device->AllocateCellBuffers();
      m_doc->m_listDevices.push_back(std::move(device));
    }
    // Three devices so far; the duplicate tests expect the next copy to be DUT4.
    m_doc->m_nDeviceNumber = 3;
    m_doc->m_bHasDevices = 1;
    // Deleting a device in extest asks first; the warning test depends on this.
    m_doc->m_bShowExtestExitWarning = 1;
  }
  // Every dialog or message box a test scripted must have appeared by the end.
  void TearDown() override { m_ui.VerifyAllShown(); }

  // 1-based position in the chain, which deleting and duplicating devices shift.
  CScanObj& Device(int n) { return **std::next(m_doc->m_listDevices.begin(), n - 1); }
  CScanPin& Pin(CScanObj& device, int number) { return device.m_ppPins[static_cast<size_t>(number - 1)]; }
  CScanPin& Pin(int device, int number) { return Pin(Device(device), number); }
  void ExpectConsistent() {
    for (const std::string& problem : CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }
  template <class T>
  T& Add(OwnedList<T>& list) {
    list.push_back(std::make_unique<T>());
    return *list.back();
  }
  template <class T>
  void Select(T& object, SelectionList<T>& selection) {
    // Both the flag and the selection list are set, and the edits below are expected to clear
    // both.
    object.m_bSelected = 1;
    selection.push_back(&object);
  }
  void SelectDevice(int n) { Select(Device(n), m_doc->m_listSelDevices); }

  CScanLED& AddLed(int device, int pin) {
    CScanLED& led = Add(m_doc->m_listLeds);
    led.m_strName = "LED_x";
    led.m_strDevice = "DUT" + std::to_string(device);
    led.m_strDisplayName = "U" + std::to_string(device);
    led.m_strPinName = "IO" + std::to_string(pin - 1);
    led.m_strPinNumber = std::to_string(pin);
    // Tied to the pin's input cell.
    led.m_nCellKind = kCellInput;
    // The LED must bind, reporting 1.
    EXPECT_EQ(1, m_doc->BindLed(led));
    return led;
  }
  CScanToggle& AddToggle(int device, int pin) {
    CScanToggle& toggle = Add(m_doc->m_listToggles);
    toggle.m_strDevice = "DUT" + std::to_string(device);
    toggle.m_strDisplayName = "U" + std::to_string(device);
    // The toggle gets no pin name; the DUT name and pin number alone must bind it to the output
    // cell.
    toggle.m_strPinNumber = std::to_string(pin);
    toggle.m_nCellKind = kCellOutput;
    EXPECT_EQ(1, m_doc->BindToggle(toggle));
    return toggle;
  }
  // Element i of a display or switch on (device, pin) of the list; a device 0
  // leaves the element unbound.
  template <class E>
  static void Name(E& e, std::string E::*pKey, std::string E::*pShown, int device, int pin) {
    if (device == 0) return;
    e.*pKey = "DUT" + std::to_string(device);
    e.*pShown = "U" + std::to_string(device);
    e.m_strPinNumber = std::to_string(pin);
    e.m_nCellKind = kCellInput;
  }
  // Segment i takes pair i as (device, pin); the display is marked defined before binding.
  CScan7SegLED& AddSevenSeg(const std::vector<std::pair<int, int>>& segments) {
    CScan7SegLED& display = Add(m_doc->m_listSevenSegs);
    for (size_t i = 0; i < segments.size(); ++i) {
      C7SegLedSegment& s = display.m_aSegments[i];
      Name(s, &C7SegLedSegment::m_strDevice, &C7SegLedSegment::m_strDisplayName, segments[i].first,
           segments[i].second);
      s.m_strPinName = "IO" + std::to_string(segments[i].second - 1);
      s.m_strBindingText = "segment";
    }
    display.m_bUndefined = 0;
    m_doc->BindSevenSegLed(display);
    return display;
  }
  // The rows are built in a vector and handed over with SetRows before binding.
  CScanMulti& AddMulti(const std::vector<std::pair<int, int>>& rows) {
    CScanMulti& multi = Add(m_doc->m_listMultis);
    std::vector<CMultiSwitchRow> aRows(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      Name(aRows[i], &CMultiSwitchRow::m_strDeviceName, &CMultiSwitchRow::m_strDutName, rows[i].first, rows[i].second);
      aRows[i].m_strPinName = "IO" + std::to_string(rows[i].second - 1);
    }
    multi.SetRows(aRows);
    multi.m_bUndefined = 0;
    m_doc->BindMultiSwitch(multi);
    return multi;
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocEdit, DuplicatedLedTakesNextNameAndPlaceAndTheSelection) {
  CScanLED& source = AddLed(1, 2);
  source.m_nX = 100;
  source.m_nY = 40;
  source.m_strLabel = "ready";
  source.m_bInvert = 1;
  // Only the LED is selected, so only it is duplicated.
  Select(source, m_doc->m_listSelLeds);
  // The copy's name number continues this counter: LED_8.
  m_doc->m_nLedCount = 7;

  m_doc->OnEditDuplicate();
  ASSERT_EQ(2u, m_doc->m_listLeds.size());
  CScanLED& copy = *m_doc->m_listLeds.back();
  EXPECT_EQ("LED_8", copy.m_strName);
  EXPECT_EQ("ready", copy.m_strLabel);
  EXPECT_EQ(1, copy.m_bInvert);
  // Each copy stands 16 to the right of and 16 below what it copied: 100 + 16 = 116 and 40 + 16 =
  // 56.
  EXPECT_EQ(116, copy.m_nX);
  EXPECT_EQ(56, copy.m_nY);
  EXPECT_EQ(1, Listed(Pin(1, 2), &source));
  EXPECT_EQ(1, Listed(Pin(1, 2), &copy));
  // The selection moves from the source to the copy.
  EXPECT_EQ(0, source.m_bSelected);
  EXPECT_EQ(1, copy.m_bSelected);
  EXPECT_EQ(SelectionList<CScanLED>{&copy}, m_doc->m_listSelLeds);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  ExpectConsistent();

  // The copy duplicated again goes on counting and cascading.
  m_doc->OnEditDuplicate();
  CScanLED& second = *m_doc->m_listLeds.back();
  EXPECT_EQ("LED_9", second.m_strName);
  EXPECT_EQ(132, second.m_nX);
  EXPECT_EQ(72, second.m_nY);
  // The pin now lists the source and both copies.
  EXPECT_EQ(3, Pin(1, 2).m_nLeds);
  ExpectConsistent();
}

TEST_F(ZelvorDocEdit, EveryKindIsCopiedOntoTheSamePins) {
  CScanTextBox& box = Add(m_doc->m_listTextBoxes);
  box.m_strText = "Reset";
  box.m_bBorder = 1;
  box.m_crText = RGB(0, 0, 255);
  CScanToggle& toggle = AddToggle(2, 4);
  // Two segments on one pin: the display is listed there once, as every display.
  CScan7SegLED& sevenSeg = AddSevenSeg({{1, 1}, {1, 1}, {2, 3}});
  CScanHex7SegLED& hex = Add(m_doc->m_listHexSevenSegs);
  // The hexadecimal display's four bits sit on DUT1 pins 1 to 4.
  for (int i = 0; i < 4; ++i) {
    Name(hex.m_aBits[static_cast<size_t>(i)], &CHex7SegBit::m_strDevice, &CHex7SegBit::m_strDisplayName, 1, i + 1);
    hex.m_aBits[static_cast<size_t>(i)].m_strPinName = "IO" + std::to_string(i);
  }
  hex.m_bUndefined = 0;
  m_doc->BindHexLed(hex);
  CScanBarGraphLED& bar = Add(m_doc->m_listBarGraphs);
  Name(bar.m_aBars[0], &CBarGraphBar::m_strDevice, &CBarGraphBar::m_strDisplayName, 2, 2);
  bar.m_aBars[0].m_strPinName = "IO1";
  bar.m_bUndefined = 0;
  m_doc->BindBarGraphLed(bar);
  // A row and a bit naming a device the chain does not hold are copied unbound.
  CScanMulti& multi = AddMulti({{1, 3}, {2, 3}});
  {
    // A third row, copied from the first but naming DUT9, binds nowhere.
    auto rows = multi.m_pRows;
    rows.push_back(rows[0]);
    rows.back().m_strDeviceName = "DUT9";
    multi.SetRows(rows);
  }
  CScanThumbWheel& wheel = Add(m_doc->m_listThumbWheels);
  for (int i = 0; i < 3; ++i)
    Name(wheel.m_aBits[static_cast<size_t>(i)], &CThumbWheelBit::m_strDeviceName, &CThumbWheelBit::m_strDutName, 3,
         i + 1);
  // Bit 3 first names DUT3 pin 1, then its key becomes DUT9, which no device has.
  Name(wheel.m_aBits[3], &CThumbWheelBit::m_strDeviceName, &CThumbWheelBit::m_strDutName, 3, 1);
  wheel.m_aBits[3].m_strDeviceName = "DUT9";
  m_doc->BindThumbWheel(wheel);
  CScanDIPswitch& dip = Add(m_doc->m_listDipSwitches);
  // Positions 0 and 5 both sit on DUT3 pin 4, so that pin lists the DIP switch twice.
  Name(dip.m_aPositions[0], &CDipSwitchPosition::m_strDevice, &CDipSwitchPosition::m_strDisplayName, 3, 4);
  Name(dip.m_aPositions[5], &CDipSwitchPosition::m_strDevice, &CDipSwitchPosition::m_strDisplayName, 3, 4);
  dip.m_aPositions[0].m_strBindingText = dip.m_aPositions[5].m_strBindingText = "U3 pin 4";
  m_doc->BindDipSwitch(dip);
  ExpectConsistent();

  Select(box, m_doc->m_listSelTextBoxes);
  Select(toggle, m_doc->m_listSelToggles);
  Select(sevenSeg, m_doc->m_listSelSevenSegs);
  Select(hex, m_doc->m_listSelHexSevenSegs);
  Select(bar, m_doc->m_listSelBarGraphs);
  Select(multi, m_doc->m_listSelMultis);
  Select(wheel, m_doc->m_listSelThumbWheels);
  Select(dip, m_doc->m_listSelDipSwitches);
  // Each copy's name takes its own counter plus one, and distinct counters show which one was
  // used.
  m_doc->m_nToggleCount = 1;
  m_doc->m_nSevenSegCount = 2;
  m_doc->m_nHexLedCount = 3;
  m_doc->m_nBarGraphCount = 4;
  m_doc->m_nMultiCount = 5;
  m_doc->m_nThumbWheelCount = 6;
  m_doc->m_nDipSwitchCount = 7;
  m_doc->OnEditDuplicate();
  ExpectConsistent();

  EXPECT_EQ("Reset", m_doc->m_listTextBoxes.back()->m_strText);
  EXPECT_EQ(1, m_doc->m_listTextBoxes.back()->m_bBorder);
  EXPECT_EQ(RGB(0, 0, 255), m_doc->m_listTextBoxes.back()->m_crText);
  EXPECT_EQ("SW_2", m_doc->m_listToggles.back()->m_strName);
  EXPECT_EQ("7SegLED_3", m_doc->m_listSevenSegs.back()->m_strName);
  EXPECT_EQ("H7S_4", m_doc->m_listHexSevenSegs.back()->m_strName);
  EXPECT_EQ("BG_5", m_doc->m_listBarGraphs.back()->m_strName);
  EXPECT_EQ("MULTI_6", m_doc->m_listMultis.back()->m_strName);
  EXPECT_EQ("TW_7", m_doc->m_listThumbWheels.back()->m_strName);
  EXPECT_EQ("DIP_8", m_doc->m_listDipSwitches.back()->m_strName);
  // Unbound rows and bits are copied with their keys as they stand.
  EXPECT_EQ("DUT9", m_doc->m_listMultis.back()->m_pRows[2].m_strDeviceName);
  EXPECT_EQ("DUT9", m_doc->m_listThumbWheels.back()->m_aBits[3].m_strDeviceName);

  // Each copy is listed wherever, and as often as, its source is.
  const auto expectSamePins = [this](const auto* source, const auto* copy) {
    int nListed = 0;
    for (const auto& device : m_doc->m_listDevices)
      for (const CScanPin& pin : device->m_ppPins) {
        EXPECT_EQ(Listed(pin, source), Listed(pin, copy)) << copy->m_strName << " on " << device->m_strDutName
                                                         << " pin " << pin.m_strNumber;
        nListed += Listed(pin, copy);
      }
    // At least one listing, so a copy bound nowhere cannot pass by matching an unbound source.
    EXPECT_GT(nListed, 0) << copy->m_strName;
    EXPECT_EQ(0, source->m_bSelected);
    EXPECT_EQ(1, copy->m_bSelected);
  };
  expectSamePins(&toggle, m_doc->m_listToggles.back().get());
  expectSamePins(&sevenSeg, m_doc->m_listSevenSegs.back().get());
  expectSamePins(&hex, m_doc->m_listHexSevenSegs.back().get());
  expectSamePins(&bar, m_doc->m_listBarGraphs.back().get());
  expectSamePins(&multi, m_doc->m_listMultis.back().get());
  expectSamePins(&wheel, m_doc->m_listThumbWheels.back().get());
  expectSamePins(&dip, m_doc->m_listDipSwitches.back().get());
  EXPECT_EQ(4, Pin(3, 4).m_nDipSwitches);  // two levers on one pin, source and copy
}

TEST_F(ZelvorDocEdit, UndefinedObjectsAreCopiedUndefinedAndUnbound) {
  // What deleting a device leaves: no binding texts, and a display's records
  // still naming what they used to.
  CScanLED& led = Add(m_doc->m_listLeds);
  // A display that names DUT1 pin 1 but is marked undefined, as deleting a device leaves it.
  CScan7SegLED& display = Add(m_doc->m_listSevenSegs);
  display.m_aSegments[0].m_strDevice = "DUT1";
  display.m_aSegments[0].m_strPinNumber = "1";
  display.m_aSegments[0].m_strBindingText = "gone";
  display.m_bUndefined = 1;
  display.m_bEnablePin = 1;
  display.m_strEnablePinNumber = "2";
  Select(led, m_doc->m_listSelLeds);
  Select(display, m_doc->m_listSelSevenSegs);

  m_doc->OnEditDuplicate();
  const CScanLED& ledCopy = *m_doc->m_listLeds.back();
  const CScan7SegLED& copy = *m_doc->m_listSevenSegs.back();
  EXPECT_EQ(1, ledCopy.m_bUndefined);
  EXPECT_EQ(1, copy.m_bUndefined);
  // Every segment of the copy is reset.
  for (int n = 0; n < CScan7SegLED::kSegments; ++n) EXPECT_EQ(1, copy.IsSegmentReset(n)) << n;
  // The enable pin number is copied as it stands.
  EXPECT_EQ("2", copy.m_strEnablePinNumber);
  // Neither source nor copy is listed on any pin.
  for (const auto& device : m_doc->m_listDevices)
    for (const CScanPin& pin : device->m_ppPins) {
      EXPECT_EQ(0, pin.m_nLeds);
      EXPECT_EQ(0, pin.m_n7Segs);
    }
  ExpectConsistent();
}

TEST_F(ZelvorDocEdit, DeviceDuplicatedWithItsObjectsGivesAnIndependentSet) {
  CScanLED& led = AddLed(1, 1);
  CScanToggle& toggle = AddToggle(1, 2);
  CScan7SegLED& display = AddSevenSeg({{1, 3}, {2, 3}});
  CScanMulti& multi = AddMulti({{1, 4}, {2, 4}});
  // The device and the objects on it are all selected, so they are duplicated together.
  SelectDevice(1);
  Select(led, m_doc->m_listSelLeds);
  Select(toggle, m_doc->m_listSelToggles);
  Select(display, m_doc->m_listSelSevenSegs);
  Select(multi, m_doc->m_listSelMultis);
  // The marker between DUT1 and DUT2 decides where the copy goes.
  m_doc->m_posInsertAfter = &Device(1);
  m_doc->m_posInsertBefore = &Device(2);
  // Cell 4 is pin 2's output cell, the one the toggle on DUT1 pin 2 drives.
  Device(1).m_pnDriveCells[4] = 1;

  m_doc->OnEditDuplicate();
  ExpectConsistent();
  ASSERT_EQ(4u, m_doc->m_listDevices.size());
  CScanObj& copy = Device(2);  // inserted at the marker, after DUT1
  EXPECT_EQ("DUT4", copy.m_strDutName);
  // The first copy of U1 is shown as U1-1.
  EXPECT_EQ("U1-1", copy.m_strDeviceName);
  // The marker now stands after the copy.
  EXPECT_EQ(&copy, m_doc->m_posInsertAfter);
  EXPECT_EQ(1, copy.m_pnDriveCells[4]);  // the drive cells come along
  EXPECT_EQ(0, copy.m_bSelected);
  EXPECT_EQ(0, Device(1).m_bSelected);
  // Duplicating a device clears the device selection.
  EXPECT_TRUE(m_doc->m_listSelDevices.empty());

  // The copies name the device copy and sit on its same-numbered pins.
  const CScanLED& ledCopy = *m_doc->m_listLeds.back();
  EXPECT_EQ("DUT4", ledCopy.m_strDevice);
  EXPECT_EQ("U1-1", ledCopy.m_strDisplayName);
  EXPECT_EQ(1, Listed(Pin(copy, 1), &ledCopy));
  // The source LED stays alone on DUT1 pin 1 and keeps its key.
  EXPECT_EQ(std::vector<CScanLED*>{&led}, Pin(1, 1).m_aLeds);
  EXPECT_EQ("DUT1", led.m_strDevice);
  // The display's segment on DUT1 moves to the copy, its DUT2 segment stays.
  const CScan7SegLED& displayCopy = *m_doc->m_listSevenSegs.back();
  EXPECT_EQ("DUT4", displayCopy.m_aSegments[0].m_strDevice);
  EXPECT_EQ("DUT2", displayCopy.m_aSegments[1].m_strDevice);
  EXPECT_EQ(1, Listed(Pin(copy, 3), &displayCopy));
  EXPECT_EQ(0, Listed(Pin(1, 3), &displayCopy));
  EXPECT_EQ(1, Listed(Pin(3, 3), &displayCopy));  // DUT2 is third in the chain now
  const CScanMulti& multiCopy = *m_doc->m_listMultis.back();
  EXPECT_EQ("DUT4", multiCopy.m_pRows[0].m_strDeviceName);
  EXPECT_EQ("U1-1", multiCopy.m_pRows[0].m_strDutName);
  EXPECT_EQ("DUT2", multiCopy.m_pRows[1].m_strDeviceName);

  // The toggle copy drives the copy's cell, and the source the source's.
  CScanToggle& toggleCopy = *m_doc->m_listToggles.back();
  EXPECT_EQ("DUT4", toggleCopy.m_strDevice);
  // Source and copy get opposite states, and each device applies its own switches, so only the
  // copy's cell 4 ends at 1.
  toggle.m_nState = 0;
  toggleCopy.m_nState = 1;
  Device(1).ApplySwitchStates();
  copy.ApplySwitchStates();
  EXPECT_EQ(0, Device(1).m_pnDriveCells[4]);
  EXPECT_EQ(1, copy.m_pnDriveCells[4]);
}

TEST_F(ZelvorDocEdit, DeviceDuplicatedAloneHasNoObjectsAndCountsItsDuplicates) {
  // The LED on DUT2 is not selected, so its device is copied without it.
  AddLed(2, 1);
  SelectDevice(2);
  // No marker: the copy heads the chain, and the marker then stands after it
  // with nothing named beyond, so the next copy ends the chain.
  m_doc->OnEditDuplicate();
  // Device 3 is DUT2 again, since the first copy now heads the chain.
  SelectDevice(3);
  m_doc->OnEditDuplicate();
  ExpectConsistent();
  ASSERT_EQ(5u, m_doc->m_listDevices.size());
  // The chain is now DUT4, DUT1, DUT2, DUT3, DUT5, and the second copy of U2 is shown as U2-2.
  EXPECT_EQ("DUT4", Device(1).m_strDutName);
  EXPECT_EQ("U2-1", Device(1).m_strDeviceName);
  EXPECT_EQ("DUT5", Device(5).m_strDutName);
  EXPECT_EQ("U2-2", Device(5).m_strDeviceName);
  for (int d : {1, 5})
    for (const CScanPin& pin : Device(d).m_ppPins) EXPECT_EQ(0, pin.m_nLeds);
  // The LED stays on DUT2, now third in the chain.
  EXPECT_EQ(1, Pin(3, 1).m_nLeds);
  EXPECT_TRUE(m_doc->m_listSelDevices.empty());
}

TEST_F(ZelvorDocEdit, DeletedLedLeavesItsPin) {
  CScanLED& led = AddLed(1, 2);
  CScanLED& other = AddLed(1, 3);
  Select(led, m_doc->m_listSelLeds);
  // Both edit flags are set, to show that deleting clears them.
  m_doc->m_bCanDelete = m_doc->m_bCanDuplicate = 1;
  m_doc->OnEditDelete();
  ASSERT_EQ(1u, m_doc->m_listLeds.size());
  EXPECT_EQ(&other, m_doc->m_listLeds.front().get());
  EXPECT_EQ(0, Pin(1, 2).m_nLeds);
  EXPECT_EQ(0, Pin(1, 2).m_bLedsBound);
  EXPECT_TRUE(m_doc->m_listSelLeds.empty());
  EXPECT_EQ(0, m_doc->m_bCanDelete);
  EXPECT_EQ(0, m_doc->m_bCanDuplicate);
  EXPECT_EQ(1, m_doc->m_bDirty);
  ExpectConsistent();
}

TEST_F(ZelvorDocEdit, DeletedDeviceLeavesItsObjectsUndefinedWhereNothingElseBindsThem) {
  CScanLED& led = AddLed(1, 2);
  CScanToggle& toggle = AddToggle(1, 3);
  // On, to show that losing its device turns it off.
  toggle.m_nState = 1;
  // Segment 0 sits on DUT1 pin 1 and segment 1 on DUT2 pin 1.
  CScan7SegLED& display = AddSevenSeg({{1, 1}, {2, 1}});
  // The shared multi-switch has a row on DUT1 and one on DUT2; the other has only its DUT1 row.
  CScanMulti& shared = AddMulti({{1, 4}, {2, 4}});
  CScanMulti& alone = AddMulti({{1, 4}});
  CScanDIPswitch& dip = Add(m_doc->m_listDipSwitches);
  Name(dip.m_aPositions[2], &CDipSwitchPosition::m_strDevice, &CDipSwitchPosition::m_strDisplayName, 1, 2);
  dip.m_aPositions[2].m_strBindingText = "U1 pin 2";
  m_doc->BindDipSwitch(dip);
  CScanThumbWheel& wheel = Add(m_doc->m_listThumbWheels);
  // Bits 0 and 1 sit on DUT1 pin 1 and bit 2 on DUT3 pin 1.
  Name(wheel.m_aBits[0], &CThumbWheelBit::m_strDeviceName, &CThumbWheelBit::m_strDutName, 1, 1);
  Name(wheel.m_aBits[1], &CThumbWheelBit::m_strDeviceName, &CThumbWheelBit::m_strDutName, 1, 1);
  Name(wheel.m_aBits[2], &CThumbWheelBit::m_strDeviceName, &CThumbWheelBit::m_strDutName, 3, 1);
  m_doc->BindThumbWheel(wheel);
  ExpectConsistent();

  SelectDevice(1);
  m_doc->OnEditDelete();
  ExpectConsistent();
  ASSERT_EQ(2u, m_doc->m_listDevices.size());
  EXPECT_EQ(&led, m_doc->m_listLeds.front().get());
  EXPECT_EQ(1, led.m_bUndefined);
  // Every name field of the LED is emptied.
  EXPECT_EQ("", led.m_strDevice + led.m_strDisplayName + led.m_strPinName + led.m_strPinNumber + led.m_strNetName);
  EXPECT_EQ(-1, led.m_nCellKind);
  EXPECT_EQ(-1, led.m_nInputCell);
  EXPECT_EQ(1, toggle.m_bUndefined);
  EXPECT_EQ(0, toggle.m_nState);
  EXPECT_EQ(0, display.m_bUndefined);  // its DUT2 segment still binds it
  EXPECT_EQ(1, display.IsSegmentReset(0));
  EXPECT_EQ("DUT2", display.m_aSegments[1].m_strDevice);
  // The DUT1 row is removed, leaving the DUT2 row as row 0.
  ASSERT_EQ(1u, shared.m_pRows.size());
  EXPECT_EQ("DUT2", shared.m_pRows[0].m_strDeviceName);
  EXPECT_EQ(0, shared.m_bUndefined);
  // With its only row gone, the switch has no rows and is undefined.
  EXPECT_EQ(0, alone.m_nRowCount);
  EXPECT_EQ(1, alone.m_bUndefined);
  EXPECT_FALSE(dip.m_aPositions[2].IsBound());
  EXPECT_EQ(-1, dip.m_aPositions[2].m_nCellKind);
  EXPECT_EQ("", wheel.m_aBits[0].m_strDeviceName + wheel.m_aBits[1].m_strDeviceName);
  EXPECT_EQ("DUT3", wheel.m_aBits[2].m_strDeviceName);
  // Two devices remain.
  EXPECT_EQ(1, m_doc->m_bHasDevices);

  SelectDevice(1);  // DUT2 now heads the chain
  m_doc->OnEditDelete();
  // With DUT2 gone, the display's last segment is unbound too.
  EXPECT_EQ(1, display.m_bUndefined);
  ExpectConsistent();
  SelectDevice(1);
  m_doc->OnEditDelete();
  EXPECT_TRUE(m_doc->m_listDevices.empty());
  EXPECT_EQ(0, m_doc->m_bHasDevices);
  ExpectConsistent();
}

TEST_F(ZelvorDocEdit, DeletedDeviceReleasesTheEnablePinsItCarried) {
  // Both display kinds show DUT2's cells; their enable pins sit on DUT1 or DUT3.
  CScan7SegLED& seven = AddSevenSeg({{2, 1}, {2, 2}});
  CScanHex7SegLED& hex = Add(m_doc->m_listHexSevenSegs);
  for (int b = 0; b < CScanHex7SegLED::kBits; ++b) {
    CHex7SegBit& bit = hex.m_aBits[static_cast<size_t>(b)];
    Name(bit, &CHex7SegBit::m_strDevice, &CHex7SegBit::m_strDisplayName, 2, b + 1);
    bit.m_strPinName = "IO" + std::to_string(b);
  }
  hex.m_bUndefined = 0;
  m_doc->BindHexLed(hex);
  // A third display on DUT2 pin 3, whose enable pin sits on DUT3.
  CScan7SegLED& elsewhere = AddSevenSeg({{2, 3}});
  auto enableOn = [](auto& display, int device, int pin) {
    display.m_bEnablePin = 1;
    display.m_nActiveLevel = 1;
    display.m_strEnableDevice = "DUT" + std::to_string(device);
    display.m_strEnableDisplayName = "U" + std::to_string(device);
    display.m_strEnablePinNumber = std::to_string(pin);
    display.m_nEnableCellKind = kCellOutput;
    // The pin's output cell per the fixture, 3 * pin - 2: pin 3 gives 7, pin 4 gives 10 and pin 1
    // gives 1.
    display.m_nEnableOutputCell = display.m_nEnableCell = 3 * pin - 2;
    display.m_nEnableInputCell = 3 * pin - 3;
    display.m_nEnableControlCell = 3 * pin - 1;
  };
  enableOn(seven, 1, 3);
  enableOn(hex, 1, 4);
  enableOn(elsewhere, 3, 1);
  // The enable cells read the inactive level; DUT2's input cells all read 1.
  std::fill(Device(2).m_pnCapturedCells.begin(), Device(2).m_pnCapturedCells.end(), 1);
  // Looks the key up with FindDevice and hands out that device's captured cells, or an empty span
  // when no device has the key.
  const CaptureLookup fnFind = [this](const std::string& strKey) -> std::span<const int> {
    const CScanObj* pDevice = m_doc->FindDevice(strKey);
    return pDevice ? std::span<const int>(pDevice->m_pnCapturedCells) : std::span<const int>();
  };
  // While the enable pins read the inactive level, both displays report 0.
  EXPECT_EQ(0, seven.UpdateFromCapture(fnFind));
  EXPECT_EQ(0, hex.UpdateFromCapture(fnFind));

  SelectDevice(1);
  m_doc->OnEditDelete();
  ExpectConsistent();
  auto expectReleased = [](const auto& display) {
    EXPECT_EQ(0, display.m_bEnablePin);
    EXPECT_EQ("", display.m_strEnableDevice + display.m_strEnableDisplayName + display.m_strEnablePinNumber);
    EXPECT_EQ(-1, display.m_nEnableCellKind);
    EXPECT_EQ(-1, display.m_nEnableCell);
    EXPECT_EQ(-1, display.m_nEnableInputCell);
    EXPECT_EQ(-1, display.m_nEnableOutputCell);
    EXPECT_EQ(-1, display.m_nEnableControlCell);
    EXPECT_EQ(0, display.m_bUndefined);
  };
  {
    SCOPED_TRACE("7-segment display");
    expectReleased(seven);
    // Without an enable pin the display follows DUT2's inputs, which all read 1.
    EXPECT_EQ(1, seven.UpdateFromCapture(fnFind));
    EXPECT_EQ(1, seven.m_aSegments[0].m_nState);
  }
  {
    SCOPED_TRACE("hexadecimal display");
    expectReleased(hex);
    EXPECT_EQ(1, hex.UpdateFromCapture(fnFind));
    // Four bits, each reading 1, give 0xF.
    EXPECT_EQ(0xF, hex.GetDisplayedValue());
  }
  // A display enabled through another device keeps its enable pin.
  EXPECT_EQ(1, elsewhere.m_bEnablePin);
  EXPECT_EQ("DUT3", elsewhere.m_strEnableDevice);
  // Cell 1 is DUT3 pin 1's output cell, still in place.
  EXPECT_EQ(1, elsewhere.m_nEnableCell);
}

TEST_F(ZelvorDocEdit, ExtestExitWarningMayKeepADeviceOrBeSwitchedOff) {
  struct Case {
    const char* what;
    std::vector<int> answers;  // per dialog shown: IDOK, IDCANCEL, or 0 for OK with "Do not show"
    size_t nLeft;              // devices left in the chain of three
    int bWarningAfter;
  };
  const Case cases[] = {
      // Cancel keeps the first, the second is still warned about and goes.
      {"cancel then OK", {IDCANCEL, IDOK}, 2, 1},
      // "Do not show" at the first: the second goes without a warning.
      {"do not show", {0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Calling SetUp again gives each case a fresh document and chain, while m_ui carries on.
    SetUp();
    // DUT1 is in extest and DUT2 in intest, and both are selected; deleting each one asks first
    // unless the warning is switched off.
    Device(1).m_nMode = CScanObj::kModeExtest;
    Device(2).m_nMode = CScanObj::kModeIntest;
    SelectDevice(1);
    SelectDevice(2);
    for (int nAnswer : c.answers)
      m_ui.ExpectDialog(CDlgExtestExitWarning::IDD, [nAnswer](CDialog& d) {
        auto& dlg = static_cast<CDlgExtestExitWarning&>(d);
        // The warning names the device by its display name.
        EXPECT_NE(std::string::npos, dlg.GetDlgItemText(CDlgExtestExitWarning::IDC_WARNING_TEXT).find("Device U"));
        if (nAnswer == 0) d.UserClick(CDlgExtestExitWarning::IDC_DO_NOT_SHOW);
        d.UserClick(nAnswer == IDCANCEL ? IDCANCEL : IDOK);
      });
    m_doc->OnEditDelete();
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.nLeft, m_doc->m_listDevices.size());
    EXPECT_EQ(c.bWarningAfter, m_doc->m_bShowExtestExitWarning);
    if (c.nLeft == 2) {
      EXPECT_EQ("DUT1", Device(1).m_strDutName);
      // The kept device stays selected.
      EXPECT_EQ(SelectionList<CScanObj>{&Device(1)}, m_doc->m_listSelDevices);
    }
    ExpectConsistent();
  }
}

TEST_F(ZelvorDocEdit, InsertionMarkerClosesOverADeletedDevice) {
  struct Case {
    const char* what;
    int after, before, deleted;  // device numbers, 0 for none
    int afterThen, beforeThen;   // numbers in the original chain
  };
  const Case cases[] = {
      {"marker right of the deleted device", 2, 3, 2, 1, 3},
      {"deleted device heads the chain", 1, 2, 1, 0, 2},
      {"deleted device ends the chain", 3, 0, 3, 2, 0},
      {"deleted device right of the marker", 1, 2, 2, 1, 3},
      {"marker elsewhere", 1, 2, 3, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<CScanObj*> original;
    for (auto& p : m_doc->m_listDevices) original.push_back(p.get());
    // Maps a case's device number to the pointer taken before the delete, and 0 to none.
    const auto at = [&](int n) { return n == 0 ? nullptr : original[static_cast<size_t>(n - 1)]; };
    m_doc->m_posInsertAfter = at(c.after);
    m_doc->m_posInsertBefore = at(c.before);
    SelectDevice(c.deleted);
    // For example, with the marker after DUT2 and before DUT3, deleting DUT2 leaves the marker
    // after DUT1 and before DUT3.
    m_doc->OnEditDelete();
    EXPECT_EQ(at(c.afterThen), m_doc->m_posInsertAfter);
    EXPECT_EQ(at(c.beforeThen), m_doc->m_posInsertBefore);
  }
}

TEST_F(ZelvorDocEdit, DeleteIsRefusedWhileScanning) {
  CScanLED& led = AddLed(1, 1);
  Select(led, m_doc->m_listSelLeds);
  SelectDevice(2);
  m_doc->m_bScanning = 1;
  m_doc->m_bCanDelete = 1;
  m_ui.ExpectMessageBox("You must turn off scanning before you delete");
  // Called directly rather than through the command.
  m_doc->DeleteSelection();
  EXPECT_EQ(1u, m_doc->m_listLeds.size());
  EXPECT_EQ(3u, m_doc->m_listDevices.size());
  // Nothing is deleted, and the flag stays as it was.
  EXPECT_EQ(1, m_doc->m_bCanDelete);
  EXPECT_EQ(0, m_doc->m_bDirty);
}

TEST_F(ZelvorDocEdit, SelectAllThenDeleteEmptiesTheCanvas) {
  // Devices alone: Delete is offered, Duplicate is not.
  m_doc->OnEditSelectAll();
  EXPECT_EQ(1, m_doc->m_bAllSelected);
  EXPECT_EQ(1, m_doc->m_bCanDelete);
  EXPECT_EQ(0, m_doc->m_bCanDuplicate);
  EXPECT_EQ(3u, m_doc->m_listSelDevices.size());
  // The selection is cleared before objects are added.
  m_doc->ClearSelection();

  AddLed(1, 1);
  AddSevenSeg({{2, 2}});
  AddMulti({{3, 3}});
  Add(m_doc->m_listTextBoxes).m_strText = "note";
  // A port and a power LED take part in Select All as well.
  m_doc->m_pPort = std::make_unique<test::CNullPort>();
  m_doc->m_bPortDefined = 1;
  m_doc->m_pPowerLed = std::make_unique<CScanPowerLED>();
  m_doc->m_bPowerLed = 1;
  m_doc->OnEditSelectAll();
  EXPECT_EQ(1, m_doc->m_bCanDuplicate);
  EXPECT_EQ(1, m_doc->m_pPort->m_bSelected);
  EXPECT_EQ(1, m_doc->m_pPowerLed->m_bSelected);
  EXPECT_EQ(1u, m_doc->m_listSelSevenSegs.size());
  EXPECT_EQ(1, m_doc->m_listLeds.front()->m_bSelected);

  // With everything selected, Delete removes the port and the power LED as well as every list's
  // objects.
  m_doc->OnEditDelete();
  ExpectConsistent();
  EXPECT_EQ(nullptr, m_doc->m_pPort);
  EXPECT_EQ(0, m_doc->m_bPortDefined);
  EXPECT_EQ(nullptr, m_doc->m_pPowerLed);
  EXPECT_EQ(0, m_doc->m_bPowerLed);
  EXPECT_TRUE(m_doc->m_listDevices.empty());
  EXPECT_TRUE(m_doc->m_listLeds.empty());
  EXPECT_TRUE(m_doc->m_listSevenSegs.empty());
  EXPECT_TRUE(m_doc->m_listMultis.empty());
  EXPECT_TRUE(m_doc->m_listTextBoxes.empty());
  EXPECT_EQ(0, m_doc->m_bHasDevices);
  // The insertion marker is cleared once no device is left.
  EXPECT_EQ(nullptr, m_doc->m_posInsertAfter);
}

}  // namespace zelvor_doc_edit_test
}  // namespace tavrin
