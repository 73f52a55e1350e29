// Binding canvas objects to the device pins whose cells they show or drive.
#include "document/ZelvorDoc.h"

#include "device/ScanObj.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"

namespace tavrin {

namespace {

// Appends the object to the slot of its kind unless the slot lists it already.
template <class T>
void BindOnce(CScanPin& pin, T* p) {
  // Several elements of one display can sit on the same pin; this check leaves the display listed
  // there once, not once per element.
  if (!pin.IsBound(p)) pin.Bind(p);
}

}  // namespace

// Linear scan of the document's device list for the first device whose m_strDutName equals the
// key; the list keeps ownership of the returned pointer. An empty key returns nullptr at once, so
// a device with an empty name is never found.
CScanObj* CZelvorDoc::FindDevice(const std::string& strKey) const {
  if (strKey.empty()) return nullptr;
  for (const auto& device : m_listDevices)
    if (device->m_strDutName == strKey) return device.get();
  return nullptr;
}

// Returns the first pin of the device with this number; when pName is given, the pin's name must
// match too. Toggles, thumb wheel bits and DIP positions pass no name and match by number alone,
// while LEDs, display elements and multi-switch rows also need the stored name to match.
CScanPin* CZelvorDoc::FindPin(CScanObj& device, const std::string& strNumber, const std::string* pName) {
  for (CScanPin& pin : device.m_ppPins)
    if (pin.m_strNumber == strNumber && (!pName || pin.m_strName == *pName)) return &pin;
  return nullptr;
}

namespace {

// The first pin of the device with the number whose slot lists the object: the
// pin an unbind takes the object out of.
template <class T>
CScanPin* FindListingPin(CScanObj& device, const std::string& strNumber, const T* p) {
  // Matches by number and by the pin's listing, not by name, so an object bound under a pin name
  // is still found after that name changes.
  for (CScanPin& pin : device.m_ppPins)
    if (pin.m_strNumber == strNumber && pin.IsBound(p)) return &pin;
  return nullptr;
}

// Returns 1 when one listing was removed. Returns 0 when the device is missing or no pin with the
// number lists the object. The per-element unbinders add these up.
template <class T>
int UnbindFrom(CZelvorDoc& doc, const std::string& strKey, const std::string& strNumber, const T* p) {
  // An empty or unknown key gives nullptr here, and the object counts as not unbound.
  CScanObj* device = doc.FindDevice(strKey);
  CScanPin* pin = device ? FindListingPin(*device, strNumber, p) : nullptr;
  if (!pin) return 0;
  // Unbind is called once, on the first listing pin found.
  pin->Unbind(p);
  return 1;
}

// One element of a display: takes its pin's cells and lists the display once.
template <class E, class T>
int BindElement(CZelvorDoc& doc, E& element, const std::string& strKey, T* display) {
  // Returns 1 for each element whose pin is found, even when the display was already listed there.
  // A display with 7 segments, 2 of them on a missing device, therefore binds with a count of 5.
  // Net names are not copied here.
  CScanObj* device = doc.FindDevice(strKey);
  CScanPin* pin = device ? CZelvorDoc::FindPin(*device, element.m_strPinNumber, &element.m_strPinName) : nullptr;
  if (!pin) return 0;
  element.m_nInputCell = pin->m_nInputCell;
  element.m_nOutputCell = pin->m_nOutputCell;
  element.m_nControlCell = pin->m_nControlCell;
  // This comes after the cell copy, so every found element gets its cells even if the display is
  // listed already.
  BindOnce(*pin, display);
  return 1;
}

}  // namespace

// On success the LED takes the pin's cells and net name, and m_bUndefined is set to 0. On failure
// it returns 0 and leaves every field of the LED as it was.
int CZelvorDoc::BindLed(CScanLED& led) {
  CScanObj* device = FindDevice(led.m_strDevice);
  CScanPin* pin = device ? FindPin(*device, led.m_strPinNumber, &led.m_strPinName) : nullptr;
  if (!pin) return 0;
  pin->Bind(&led);
  led.m_nInputCell = pin->m_nInputCell;
  led.m_nOutputCell = pin->m_nOutputCell;
  led.m_nControlCell = pin->m_nControlCell;
  led.m_strNetName = pin->m_strNetName;
  // Marks the LED as bound, which lets UnbindLed look for its pin.
  led.m_bUndefined = 0;
  return 1;
}

int CZelvorDoc::UnbindLed(CScanLED& led) {
  // An LED still marked undefined returns 0 without searching the devices.
  if (led.m_bUndefined) return 0;
  return UnbindFrom(*this, led.m_strDevice, led.m_strPinNumber, &led);
}

int CZelvorDoc::BindToggle(CScanToggle& toggle) {
  CScanObj* device = FindDevice(toggle.m_strDevice);
  CScanPin* pin = device ? FindPin(*device, toggle.m_strPinNumber) : nullptr;
  if (!pin) return 0;
  pin->Bind(&toggle);
  toggle.m_strPinName = pin->m_strName;
  toggle.m_nInputCell = pin->m_nInputCell;
  toggle.m_nOutputCell = pin->m_nOutputCell;
  toggle.m_nControlCell = pin->m_nControlCell;
  toggle.m_strNetName = pin->m_strNetName;
  // Clears the flag that UnbindToggle tests before it searches.
  toggle.m_bUndefined = 0;
  return 1;
}

int CZelvorDoc::UnbindToggle(CScanToggle& toggle) {
  if (toggle.m_bUndefined) return 0;
  return UnbindFrom(*this, toggle.m_strDevice, toggle.m_strPinNumber, &toggle);
}

// The sum counts each segment whose pin was found; 0 means no segment is on a known device and
// pin.
int CZelvorDoc::BindSevenSegLed(CScan7SegLED& display) {
  int n = 0;
  for (C7SegLedSegment& segment : display.m_aSegments) n += BindElement(*this, segment, segment.m_strDevice, &display);
  return n;
}

// Searches by each segment's device and number for a pin listing the display; the sum is the
// number of listings removed.
int CZelvorDoc::UnbindSevenSegLed(CScan7SegLED& display) {
  int n = 0;
  for (const C7SegLedSegment& segment : display.m_aSegments)
    n += UnbindFrom(*this, segment.m_strDevice, segment.m_strPinNumber, &display);
  return n;
}

// Same per-element scheme as the seven-segment display, over the hex display's bits.
int CZelvorDoc::BindHexLed(CScanHex7SegLED& display) {
  int n = 0;
  for (CHex7SegBit& bit : display.m_aBits) n += BindElement(*this, bit, bit.m_strDevice, &display);
  return n;
}

int CZelvorDoc::UnbindHexLed(CScanHex7SegLED& display) {
  int n = 0;
  for (const CHex7SegBit& bit : display.m_aBits) n += UnbindFrom(*this, bit.m_strDevice, bit.m_strPinNumber, &display);
  return n;
}

// Same per-element scheme, over the bar graph's bars.
int CZelvorDoc::BindBarGraphLed(CScanBarGraphLED& display) {
  int n = 0;
  for (CBarGraphBar& bar : display.m_aBars) n += BindElement(*this, bar, bar.m_strDevice, &display);
  return n;
}

int CZelvorDoc::UnbindBarGraphLed(CScanBarGraphLED& display) {
  int n = 0;
  for (const CBarGraphBar& bar : display.m_aBars) n += UnbindFrom(*this, bar.m_strDevice, bar.m_strPinNumber, &display);
  return n;
}

// Binds one bit and at once drives its boundary cell to the bit's level. device is non-null past
// the early return, because a pin was found on it.
int CZelvorDoc::BindThumbWheelBit(CThumbWheelBit& bit, CScanThumbWheel& wheel) {
  CScanObj* device = FindDevice(bit.m_strDeviceName);
  CScanPin* pin = device ? FindPin(*device, bit.m_strPinNumber) : nullptr;
  if (!pin) return 0;
  // Two bits on one pin list the wheel twice, one entry per bit.
  pin->Bind(&wheel);
  // State XOR invert. State 1 with invert 1 gives 0; state 0 with invert 1 gives 1; with invert 0
  // the state passes through.
  int nValue = (bit.m_nState != 0) != (wheel.m_bInvert != 0) ? 1 : 0;
  // Writes into the device's drive-cell array at the cell the bit reports as bound.
  WriteCell(device->m_pnDriveCells, bit.GetBoundCell(), nValue);
  return 1;
}

int CZelvorDoc::UnbindThumbWheelBit(const CThumbWheelBit& bit, CScanThumbWheel& wheel) {
  return UnbindFrom(*this, bit.m_strDeviceName, bit.m_strPinNumber, &wheel);
}

// Like a thumb wheel bit: binds the DIP switch at the position's pin, then drives that cell with
// the position's own drive value.
int CZelvorDoc::BindDipSwitchPosition(CDipSwitchPosition& position, CScanDIPswitch& dip) {
  CScanObj* device = FindDevice(position.m_strDevice);
  CScanPin* pin = device ? FindPin(*device, position.m_strPinNumber) : nullptr;
  if (!pin) return 0;
  pin->Bind(&dip);
  WriteCell(device->m_pnDriveCells, position.GetBoundCell(), position.GetDriveValue());
  return 1;
}

int CZelvorDoc::UnbindDipSwitchPosition(const CDipSwitchPosition& position, CScanDIPswitch& dip) {
  return UnbindFrom(*this, position.m_strDevice, position.m_strPinNumber, &dip);
}

// Only the first GetUsedBitCount() bits are bound. UnbindThumbWheel uses the same count, so
// changing it between a bind and an unbind leaves listings behind.
int CZelvorDoc::BindThumbWheel(CScanThumbWheel& wheel) {
  int n = 0;
  for (int i = 0; i < wheel.GetUsedBitCount(); ++i) n += BindThumbWheelBit(wheel.m_aBits[static_cast<size_t>(i)], wheel);
  return n;
}

int CZelvorDoc::UnbindThumbWheel(CScanThumbWheel& wheel) {
  int n = 0;
  for (int i = 0; i < wheel.GetUsedBitCount(); ++i)
    n += UnbindThumbWheelBit(wheel.m_aBits[static_cast<size_t>(i)], wheel);
  return n;
}

// Every position of the DIP switch is bound, and each one found writes its drive cell.
int CZelvorDoc::BindDipSwitch(CScanDIPswitch& dip) {
  int n = 0;
  for (CDipSwitchPosition& position : dip.m_aPositions) n += BindDipSwitchPosition(position, dip);
  return n;
}

int CZelvorDoc::UnbindDipSwitch(CScanDIPswitch& dip) {
  int n = 0;
  for (const CDipSwitchPosition& position : dip.m_aPositions) n += UnbindDipSwitchPosition(position, dip);
  return n;
}

// Each row found lists the multi switch and drives its cell from the switch's current state. A
// missing device or pin skips only that row. m_bUndefined is not changed here. Returns the number
// of rows bound.
int CZelvorDoc::BindMultiSwitch(CScanMulti& multi) {
  int n = 0;
  for (CMultiSwitchRow& row : multi.m_pRows) {
    CScanObj* device = FindDevice(row.m_strDeviceName);
    CScanPin* pin = device ? FindPin(*device, row.m_strPinNumber, &row.m_strPinName) : nullptr;
    if (!pin) continue;
    pin->Bind(&multi);
    row.Drive(device->m_pnDriveCells, multi.m_nState);
    ++n;
  }
  return n;
}

int CZelvorDoc::UnbindMultiSwitch(CScanMulti& multi) {
  // A multi switch marked undefined returns 0 without searching.
  if (multi.m_bUndefined) return 0;
  int n = 0;
  for (const CMultiSwitchRow& row : multi.m_pRows) n += UnbindFrom(*this, row.m_strDeviceName, row.m_strPinNumber, &multi);
  return n;
}

}  // namespace tavrin
