/*
 * Checks a document's pin binding slots against its canvas objects and returns one message per
 * mismatch. A Walker first builds the expected count for each pin, slot and object from each
 * object's own bindings, resolving pins the same way the document does. CheckSlot then reads what
 * each pin's eight slots actually list and tallies those entries. Finally the two tallies are
 * merged, so an entry missing from either side still counts as a mismatch.
 */
#include "support/BindingChecker.h"

#include <map>
#include <set>
#include <tuple>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/Text.h"

namespace tavrin::test {

namespace {

using Key = std::tuple<const CScanPin*, int, const void*>;  // pin, slot, object
using Counts = std::map<Key, int>;

// Indexed by slot number, 0 to 7, so a Key's slot names its slot in messages.
const char* const kSlotNames[] = {"LED", "7-segment", "hex", "toggle", "thumbwheel", "bar graph", "DIP", "multi"};

// Collects the expected counts and, once the device pins are walked, a printable name for each
// pin.
struct Walker {
  const CZelvorDoc& doc;
  Counts expected;
  std::map<const CScanPin*, std::string> pinNames;

  // The pin a binding names, found the way the document binds it.
  const CScanPin* Find(const std::string& key, const std::string& number, const std::string* name) const {
    // An unknown device key gives nullptr, and Expect then ignores the binding.
    CScanObj* device = doc.FindDevice(key);
    return device ? CZelvorDoc::FindPin(*device, number, name) : nullptr;
  }
  // When once is true, the expected count stays 1 however many bindings name the pin. Otherwise
  // each binding adds one, as happens for thumbwheel, DIP and multi bindings.
  void Expect(const CScanPin* pin, int slot, const void* object, bool once) {
    if (!pin) return;
    int& n = expected[{pin, slot, object}];
    n = once ? 1 : n + 1;
  }
};

// T only sets the entry type. Entries are stored as const void* so all eight object kinds share
// one Counts map.
template <class T>
void CheckSlot(std::vector<std::string>& problems, const std::string& where, const char* kind,
               const std::vector<T*>& entries, int count, int bound, int slot, const std::set<const void*>& owned,
               const CScanPin* pin, Counts& actual) {
  // The stored count must match the entries that are really listed.
  if (count != static_cast<int>(entries.size()))
    problems.push_back(Format("%s: %s slot count %d but %zu entries", where.c_str(), kind, count, entries.size()));
  // The bound flag must be 1 exactly when the count is positive. A flag of 1 with count 0 is
  // reported.
  if (bound != (count > 0 ? 1 : 0))
    problems.push_back(Format("%s: %s slot flag %d with count %d", where.c_str(), kind, bound, count));
  for (T* p : entries) {
    // The entry is still counted after this report, so it can also show up later as a count
    // mismatch.
    if (!owned.count(p)) problems.push_back(where + ": " + kind + " slot lists an object the document does not own");
    ++actual[{pin, slot, p}];
  }
}

}  // namespace

// Nothing in the document is changed; an empty result means every check passed.
std::vector<std::string> CheckBindings(const CZelvorDoc& doc) {
  std::vector<std::string> problems;
  Walker w{doc, {}, {}};
  // Holds the address of every object the document owns, so CheckSlot can catch entries that point
  // at something else.
  std::set<const void*> owned;
  for (const auto& p : doc.m_listLeds) owned.insert(p.get());
  for (const auto& p : doc.m_listSevenSegs) owned.insert(p.get());
  for (const auto& p : doc.m_listHexSevenSegs) owned.insert(p.get());
  for (const auto& p : doc.m_listToggles) owned.insert(p.get());
  for (const auto& p : doc.m_listThumbWheels) owned.insert(p.get());
  for (const auto& p : doc.m_listBarGraphs) owned.insert(p.get());
  for (const auto& p : doc.m_listDipSwitches) owned.insert(p.get());
  for (const auto& p : doc.m_listMultis) owned.insert(p.get());

  // What the objects' bindings say the slots must hold.
  for (const auto& led : doc.m_listLeds)
    if (!led->m_bUndefined) w.Expect(w.Find(led->m_strDevice, led->m_strPinNumber, &led->m_strPinName), 0, led.get(), true);
  for (const auto& d : doc.m_listSevenSegs)
    for (const auto& s : d->m_aSegments) w.Expect(w.Find(s.m_strDevice, s.m_strPinNumber, &s.m_strPinName), 1, d.get(), true);
  for (const auto& d : doc.m_listHexSevenSegs)
    for (const auto& b : d->m_aBits) w.Expect(w.Find(b.m_strDevice, b.m_strPinNumber, &b.m_strPinName), 2, d.get(), true);
  for (const auto& t : doc.m_listToggles)
    if (!t->m_bUndefined) w.Expect(w.Find(t->m_strDevice, t->m_strPinNumber, nullptr), 3, t.get(), true);
  // Only the used bits are checked; any bits after GetUsedBitCount are never expected.
  for (const auto& wheel : doc.m_listThumbWheels)
    for (int i = 0; i < wheel->GetUsedBitCount(); ++i) {
      const CThumbWheelBit& b = wheel->m_aBits[static_cast<size_t>(i)];
      w.Expect(w.Find(b.m_strDeviceName, b.m_strPinNumber, nullptr), 4, wheel.get(), false);
    }
  for (const auto& d : doc.m_listBarGraphs)
    for (const auto& b : d->m_aBars) w.Expect(w.Find(b.m_strDevice, b.m_strPinNumber, &b.m_strPinName), 5, d.get(), true);
  for (const auto& dip : doc.m_listDipSwitches)
    for (const auto& pos : dip->m_aPositions) w.Expect(w.Find(pos.m_strDevice, pos.m_strPinNumber, nullptr), 6, dip.get(), false);
  for (const auto& m : doc.m_listMultis)
    if (!m->m_bUndefined)
      for (const auto& row : m->m_pRows)
        w.Expect(w.Find(row.m_strDeviceName, row.m_strPinNumber, &row.m_strPinName), 7, m.get(), false);

  // What the slots hold.
  Counts actual;
  // Only pins of devices in m_listDevices are walked, so only these pins get names.
  for (const auto& device : doc.m_listDevices)
    for (const CScanPin& pin : device->m_ppPins) {
      std::string where = device->m_strDutName + " pin " + pin.m_strNumber;
      w.pinNames[&pin] = where;
      CheckSlot(problems, where, kSlotNames[0], pin.m_aLeds, pin.m_nLeds, pin.m_bLedsBound, 0, owned, &pin, actual);
      CheckSlot(problems, where, kSlotNames[1], pin.m_a7Segs, pin.m_n7Segs, pin.m_b7SegsBound, 1, owned, &pin, actual);
      CheckSlot(problems, where, kSlotNames[2], pin.m_aHex7Segs, pin.m_nHex7Segs, pin.m_bHex7SegsBound, 2, owned, &pin,
                actual);
      CheckSlot(problems, where, kSlotNames[3], pin.m_aToggles, pin.m_nToggles, pin.m_bTogglesBound, 3, owned, &pin,
                actual);
      CheckSlot(problems, where, kSlotNames[4], pin.m_aThumbWheels, pin.m_nThumbWheels, pin.m_bThumbWheelsBound, 4,
                owned, &pin, actual);
      CheckSlot(problems, where, kSlotNames[5], pin.m_aBarGraphs, pin.m_nBarGraphs, pin.m_bBarGraphsBound, 5, owned,
                &pin, actual);
      CheckSlot(problems, where, kSlotNames[6], pin.m_aDipSwitches, pin.m_nDipSwitches, pin.m_bDipSwitchesBound, 6,
                owned, &pin, actual);
      CheckSlot(problems, where, kSlotNames[7], pin.m_aMultiSwitches, pin.m_nMultiSwitches, pin.m_bMultiSwitchesBound,
                7, owned, &pin, actual);
    }

  // Keys come from both tallies, so a binding with no slot entry and a slot entry with no binding
  // are both found.
  std::set<Key> keys;
  for (const auto& [k, n] : w.expected) keys.insert(k);
  for (const auto& [k, n] : actual) keys.insert(k);
  for (const Key& k : keys) {
    auto e = w.expected.find(k);
    auto a = actual.find(k);
    // A key missing from one tally counts as 0 there. For example, an LED bound to pin 3 of DUT1
    // and listed twice in that pin's LED slot gives "DUT1 pin 3: LED slot lists an object 2 times,
    // its bindings name the pin 1 times".
    int nExpected = e == w.expected.end() ? 0 : e->second;
    int nActual = a == actual.end() ? 0 : a->second;
    if (nExpected == nActual) continue;
    // A pin found through a binding but not reached by the device walk has no name and is printed
    // as "?".
    auto name = w.pinNames.find(std::get<0>(k));
    problems.push_back(Format("%s: %s slot lists an object %d times, its bindings name the pin %d times",
                              name == w.pinNames.end() ? "?" : name->second.c_str(), kSlotNames[std::get<1>(k)],
                              nActual, nExpected));
  }
  return problems;
}

}  // namespace tavrin::test
