/*
 * Checks how the document ties canvas objects to device pins. Each Bind call finds the device by
 * DUT name and the pin by number, and checks the pin name where one is given. It copies the pin's
 * cells and net name into the object and lists the object in that pin's slot for its kind, which
 * keeps entries, a count and a bound flag. Thumbwheels, DIP switches and multi switches also write
 * their state into the device's drive cells. Unbind calls take objects out of the slots, and
 * CheckBindings reports each place where slots and objects disagree.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/TextFile.h"
#include "support/BindingChecker.h"
#include "support/MinimalWorkFolder.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_binding_test {

using test::CheckBindings;
using test::CScriptedUi;
using test::CTempFolder;

// A document with two devices of four pins each: pin n has input cell 3n,
// output cell 3n + 1 and control cell 3n + 2.
class ZelvorDocBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    // The document is built on the temp folder, so the tables must be written there first.
    ASSERT_TRUE(test::WriteMinimalTables(m_dir.Path()));
    m_doc = std::make_unique<CZelvorDoc>(m_dir.Path());
    for (int d = 1; d <= 2; ++d) {
      auto device = std::make_unique<CScanObj>();
      device->m_strDutName = "DUT" + std::to_string(d);
      device->m_strDeviceName = "U" + std::to_string(d);
      // Pins must be allocated before they are filled below.
      device->AllocatePins(4);
      for (int n = 0; n < 4; ++n) {
        CScanPin& pin = device->m_ppPins[static_cast<size_t>(n)];
        pin.m_strName = "IO" + std::to_string(n);
        pin.m_strNumber = std::to_string(n + 1);
        pin.m_strNetName = "NET" + std::to_string(n);
        // With n counting from 0, pin number 3 (n = 2) gets input cell 6, output 7 and control 8.
        pin.m_nInputCell = 3 * n;
        pin.m_nOutputCell = 3 * n + 1;
        pin.m_nControlCell = 3 * n + 2;
      }
      // Four pins of three cells each make twelve, and the tests use drive cells up to index 11.
      device->m_nBoundaryLength = 12;
      device->AllocateCellBuffers();
      m_doc->m_listDevices.push_back(std::move(device));
    }
  }
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  void ExpectConsistent() {
    for (const std::string& problem : CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }
  template <class T>
  T& Add(OwnedList<T>& list) {
    // The document's list owns the object behind a unique_ptr, so the returned reference stays
    // valid as the list grows.
    list.push_back(std::make_unique<T>());
    return *list.back();
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocBinding, CheckerFindsSlotsOutOfStep) {
  CScanLED& led = Add(m_doc->m_listLeds);
  led.m_strDevice = "DUT1";
  led.m_strPinName = "IO0";
  led.m_strPinNumber = "1";
  // BindLed returns how many bindings it made, here one.
  ASSERT_EQ(1, m_doc->BindLed(led));
  EXPECT_TRUE(CheckBindings(*m_doc).empty());

  Pin(1, 1).m_nLeds = 2;  // count out of step with the entries
  EXPECT_EQ(1u, CheckBindings(*m_doc).size());
  Pin(1, 1).m_bLedsBound = 0;  // and the flag too
  // Each disagreement is its own problem, so two are reported.
  EXPECT_EQ(2u, CheckBindings(*m_doc).size());
  Pin(1, 1).m_bLedsBound = 1;
  Pin(1, 1).m_nLeds = 1;
  Pin(1, 2).m_aLeds.push_back(&led);  // a slot that the LED's binding does not name
  Pin(1, 2).m_nLeds = 1;
  Pin(1, 2).m_bLedsBound = 1;
  // An entry the object does not claim is reported once, even with count and flag in step.
  EXPECT_EQ(1u, CheckBindings(*m_doc).size());
  Pin(1, 2).ClearBindings();
  Pin(1, 1).ClearBindings();  // the LED says bound, no slot lists it
  EXPECT_EQ(1u, CheckBindings(*m_doc).size());
  CScanLED stray;
  Pin(1, 1).Bind(&stray);  // an object the document does not own
  // Binding the LED again leaves only the stray entry out of step.
  m_doc->BindLed(led);
  EXPECT_FALSE(CheckBindings(*m_doc).empty());
  // Removing the stray entry restores full agreement.
  Pin(1, 1).Unbind(&stray);
  EXPECT_TRUE(CheckBindings(*m_doc).empty());
}

TEST_F(ZelvorDocBinding, SinglePinObjectsBindUnbindAndRebind) {
  CScanLED& led = Add(m_doc->m_listLeds);
  led.m_strDevice = "DUT2";
  led.m_strPinName = "IO2";
  led.m_strPinNumber = "3";
  CScanToggle& toggle = Add(m_doc->m_listToggles);
  toggle.m_strDevice = "DUT2";
  toggle.m_strPinNumber = "3";
  // Both objects aim at DUT2 pin 3. The toggle gives no pin name and gets one from the pin.
  ASSERT_EQ(1, m_doc->BindLed(led));
  ASSERT_EQ(1, m_doc->BindToggle(toggle));
  // Pin 3 of this fixture has input cell 6.
  EXPECT_EQ(6, led.m_nInputCell);
  EXPECT_EQ("NET2", led.m_strNetName);
  EXPECT_EQ("IO2", toggle.m_strPinName);
  EXPECT_EQ(0, toggle.m_bUndefined);
  // LEDs and toggles keep separate slots on the same pin.
  EXPECT_EQ(1, Pin(2, 3).m_nLeds);
  EXPECT_EQ(1, Pin(2, 3).m_bTogglesBound);
  ExpectConsistent();

  // Rebind, as Modify does: out of the old pin, into the new one.
  m_doc->UnbindLed(led);
  led.m_strDevice = "DUT1";
  led.m_strPinName = "IO0";
  led.m_strPinNumber = "1";
  m_doc->BindLed(led);
  // The old pin's flag drops once its only LED has left.
  EXPECT_EQ(0, Pin(2, 3).m_bLedsBound);
  EXPECT_EQ(1, Pin(1, 1).m_bLedsBound);
  ExpectConsistent();

  // A pin whose name does not match leaves an LED unbound.
  CScanLED& wrong = Add(m_doc->m_listLeds);
  wrong.m_strDevice = "DUT1";
  wrong.m_strPinName = "IO9";
  wrong.m_strPinNumber = "1";
  // The name does not match pin 1's, so BindLed returns 0 and pin 1 still lists only the first
  // LED.
  EXPECT_EQ(0, m_doc->BindLed(wrong));
  EXPECT_EQ(1, Pin(1, 1).m_nLeds);
  m_doc->UnbindToggle(toggle);
  EXPECT_EQ(0, Pin(2, 3).m_nToggles);
  EXPECT_FALSE(CheckBindings(*m_doc).empty());  // still says it is bound
  // Reset clears the toggle's own binding, after which the checker finds nothing.
  toggle.Reset();
  ExpectConsistent();
}

TEST_F(ZelvorDocBinding, DisplayIsListedOncePerPin) {
  CScan7SegLED& display = Add(m_doc->m_listSevenSegs);
  for (int s = 0; s < 7; ++s) {
    C7SegLedSegment& seg = display.m_aSegments[static_cast<size_t>(s)];
    if (s == 6) continue;  // segment g unbound
    int number = s < 3 ? 1 : 2;  // three segments on pin 1, three on pin 2
    seg.m_strDevice = "DUT1";
    seg.m_strPinName = "IO" + std::to_string(number - 1);
    seg.m_strPinNumber = std::to_string(number);
  }
  // Six segments are bound, counted per segment.
  EXPECT_EQ(6, m_doc->BindSevenSegLed(display));
  // Three segments on one pin still give one entry.
  EXPECT_EQ(1, Pin(1, 1).m_n7Segs);
  EXPECT_EQ(1, Pin(1, 2).m_n7Segs);
  // Segment index 3 is on pin 2, whose output cell is 3 * 1 + 1 = 4.
  EXPECT_EQ(4, display.m_aSegments[3].m_nOutputCell);
  ExpectConsistent();
  m_doc->BindSevenSegLed(display);  // binding again adds nothing
  EXPECT_EQ(1, Pin(1, 1).m_n7Segs);
  m_doc->UnbindSevenSegLed(display);
  // Both flags are cleared, so the sum is zero.
  EXPECT_EQ(0, Pin(1, 1).m_b7SegsBound + Pin(1, 2).m_b7SegsBound);
  // Unbound but still in the list with its records: the checker expects it
  // listed, so bind it back before checking.
  m_doc->BindSevenSegLed(display);
  ExpectConsistent();
}

TEST_F(ZelvorDocBinding, SwitchesListedPerRecordAndDriveTheirCells) {
  CScanThumbWheel& wheel = Add(m_doc->m_listThumbWheels);
  wheel.m_nValue = 5;  // bits 3..0 = 0101
  // The bits take their states from m_nValue.
  wheel.SetBitsFromDigit();
  for (int b = 0; b < 4; ++b) {
    CThumbWheelBit& bit = wheel.m_aBits[static_cast<size_t>(b)];
    bit.m_strDeviceName = "DUT1";
    bit.m_strPinNumber = b < 2 ? "1" : std::to_string(b);  // bits 0 and 1 share pin 1
    bit.m_nCellKind = 2;
    // Each bit gets its pin's output cell. FindPin's result is used unchecked, so the pin must
    // exist.
    bit.m_nOutputCell = CZelvorDoc::FindPin(Device(1), bit.m_strPinNumber)->m_nOutputCell;
  }
  // All four bits are bound, and pin 1 lists the wheel once per bit on it.
  EXPECT_EQ(4, m_doc->BindThumbWheel(wheel));
  EXPECT_EQ(2, Pin(1, 1).m_nThumbWheels);
  // Bit 3 sits on pin 3, output cell 7, and binding writes its state there.
  EXPECT_EQ(wheel.m_aBits[3].m_nState, Device(1).m_pnDriveCells[7]);
  ExpectConsistent();

  CScanDIPswitch& dip = Add(m_doc->m_listDipSwitches);
  CDipSwitchPosition& pos = dip.m_aPositions[0];
  pos.m_strDevice = "DUT2";
  pos.m_strPinNumber = "4";
  pos.m_nCellKind = 4;
  pos.m_nControlCell = 11;
  pos.m_nState = 1;
  // State 1 inverted writes 0 to control cell 11, replacing the preset 1.
  pos.m_bInvert = 1;
  Device(2).m_pnDriveCells[11] = 1;
  EXPECT_EQ(1, m_doc->BindDipSwitch(dip));
  EXPECT_EQ(0, Device(2).m_pnDriveCells[11]);

  CScanMulti& multi = Add(m_doc->m_listMultis);
  CMultiSwitchRow row;
  row.m_strDeviceName = "DUT2";
  row.m_strPinName = "IO3";
  row.m_strPinNumber = "4";
  row.m_nCellKind = 2;
  row.m_nOutputCell = 10;
  row.m_nActive = 1;
  // Two identical rows give two entries on DUT2 pin 4, and the active state 1 lands in its output
  // cell 10.
  multi.SetRows({row, row});
  multi.m_bUndefined = 0;
  multi.m_nState = 1;
  EXPECT_EQ(2, m_doc->BindMultiSwitch(multi));
  EXPECT_EQ(2, Pin(2, 4).m_nMultiSwitches);
  EXPECT_EQ(1, Device(2).m_pnDriveCells[10]);
  ExpectConsistent();

  // Rebinding the wheel's bit 1 to pin 2 keeps every slot in step.
  m_doc->UnbindThumbWheel(wheel);
  // Unbinding empties pin 1 before bit 1 is moved.
  EXPECT_EQ(0, Pin(1, 1).m_bThumbWheelsBound);
  wheel.m_aBits[1].m_strPinNumber = "2";
  m_doc->BindThumbWheel(wheel);
  // Pin 1 keeps bit 0 only; pin 2 now holds bits 1 and 2.
  EXPECT_EQ(1, Pin(1, 1).m_nThumbWheels);
  EXPECT_EQ(2, Pin(1, 2).m_nThumbWheels);
  ExpectConsistent();

  m_doc->UnbindMultiSwitch(multi);
  EXPECT_EQ(0, Pin(2, 4).m_bMultiSwitchesBound);
  // After unbinding, the rows and the DIP position are cleared too, so neither object still names
  // a pin when checked.
  multi.ClearRows();
  multi.m_bUndefined = 1;
  m_doc->UnbindDipSwitch(dip);
  dip.m_aPositions[0] = CDipSwitchPosition{};
  ExpectConsistent();
}

TEST_F(ZelvorDocBinding, AddLedAndToggleForPinBindByCells) {
  // The counter is at 3, so the next two LEDs are LED_4 and LED_5.
  m_doc->m_nLedCount = 3;
  m_doc->m_nGridSize = 4;
  // Cells 3, 4 and 5 are pin 2's, so this LED binds there. No pin has cell 99, so the next one
  // stays unbound.
  CScanLED* a = m_doc->AddLedForPin(&Device(2), 3, 4, 5, 100, 200, "A0", 3);
  CScanLED* b = m_doc->AddLedForPin(&Device(2), 3, 4, 99, 100, 220, "none", 3);
  EXPECT_EQ("LED_4", a->m_strName);
  EXPECT_EQ("LED_5", b->m_strName);
  EXPECT_EQ("IO1", a->m_strPinName);
  EXPECT_EQ("DUT2", a->m_strDevice);
  EXPECT_EQ("U2", a->m_strDisplayName);
  // New objects take the document's grid size.
  EXPECT_EQ(4, a->m_nGrid);
  EXPECT_EQ(1, Pin(2, 2).m_nLeds);
  EXPECT_EQ("", b->m_strPinNumber);  // no pin has these cells

  // Cell 8 is pin 3's control cell, and the toggle reads its state from it.
  Device(1).m_pnDriveCells[8] = 1;
  CScanToggle* t = m_doc->AddToggleForPin(&Device(1), 6, 7, 8, 0, 0, "OE", 4, 2);
  EXPECT_EQ("SW_1", t->m_strName);
  EXPECT_EQ(1, t->m_nState);
  EXPECT_EQ(4, t->m_nCellKind);
  EXPECT_EQ(1, Pin(1, 3).m_nToggles);
  // Cell 77 matches no pin, giving state 0 and cell kind -1.
  CScanToggle* u = m_doc->AddToggleForPin(&Device(1), 0, 1, 77, 0, 0, "none", 2, 2);
  EXPECT_EQ(0, u->m_nState);
  EXPECT_EQ(-1, u->m_nCellKind);
  ExpectConsistent();

  // The text box uses Arial with the given height, weight and italic flag, plus the document grid.
  CScanTextBox* box = m_doc->AddTextBox("Flash Test", 16, 24, -20, 700, 1);
  EXPECT_EQ("Arial", box->m_lf.lfFaceName);
  EXPECT_EQ(-20, box->m_lf.lfHeight);
  EXPECT_EQ(700, box->m_lf.lfWeight);
  EXPECT_EQ(1, box->m_lf.lfItalic);
  EXPECT_EQ(4, box->m_nGrid);
}

TEST_F(ZelvorDocBinding, RemoveAllCanvasObjectsKeepsDevicesAndEmptiesSlots) {
  CScanLED* led = m_doc->AddLedForPin(&Device(1), 0, 1, 2, 0, 0, "L", 2);
  m_doc->AddToggleForPin(&Device(2), 9, 10, 11, 0, 0, "T", 2, 2);
  m_doc->m_listSelLeds.push_back(led);
  // Insert position, scan flag and save path are set so the reset has something to clear.
  m_doc->m_posInsertAfter = &Device(1);
  m_doc->m_bScanning = 1;
  m_doc->m_strSavePath = "/boards/a.scn";
  m_doc->RemoveAllCanvasObjects();
  EXPECT_EQ(2u, m_doc->m_listDevices.size());
  EXPECT_EQ(4u, Device(1).m_ppPins.size());
  // The slots on both devices are emptied while the devices and their pins stay.
  EXPECT_EQ(0, Pin(1, 1).m_nLeds + Pin(2, 4).m_nToggles + Pin(1, 1).m_bLedsBound);
  EXPECT_TRUE(m_doc->m_listLeds.empty() && m_doc->m_listToggles.empty() && m_doc->m_listSelLeds.empty());
  EXPECT_EQ(nullptr, m_doc->m_posInsertAfter);
  EXPECT_EQ(0, m_doc->m_nLedCount + m_doc->m_nToggleCount + m_doc->m_bScanning);
  EXPECT_EQ(0, m_doc->m_bShowScanChain + m_doc->m_bShowLines);
  // The product is 1 only if LEDs, switches and text boxes are all shown again.
  EXPECT_EQ(1, m_doc->m_bShowLeds * m_doc->m_bShowSwitches * m_doc->m_bShowTextBoxes);
  EXPECT_EQ("", m_doc->m_strSavePath);
  // With no save path, the title falls back to Untitled.
  EXPECT_EQ("Untitled", m_doc->GetTitle());
  ExpectConsistent();
}

}  // namespace zelvor_doc_binding_test
}  // namespace tavrin
