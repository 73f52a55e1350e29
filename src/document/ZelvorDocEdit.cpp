// The Edit menu's Select All, Delete and Duplicate.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/DlgExtestExitWarning.h"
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
#include "platform/Ui.h"
#include "port/JtagPort.h"

namespace tavrin {

namespace {

// Copies of display and switch objects are offset by this many units on both x and y from their
// source.
constexpr int kDuplicateOffset = 16;
// Device copies use this offset for both the body and the pin origin.
constexpr int kDuplicateDeviceOffset = 10;
constexpr const char* kNoDeleteWhileScanning = "You must turn off scanning before you delete";

// ---- Selection ------------------------------------------------------------------

template <class T>
void SelectEvery(OwnedList<T>& list, SelectionList<T>& selection, int& bCanDuplicate) {
  // bCanDuplicate is set only when the list has at least one entry, and it is never cleared here.
  // OnEditSelectAll empties the selection lists first, so no entry is appended twice.
  for (const auto& p : list) {
    p->m_bSelected = 1;
    bCanDuplicate = 1;
    selection.push_back(p.get());
  }
}

// The selected entries a walk visits, each once, in list order: the list
// itself changes while they are handled.
template <class T>
std::vector<T*> Snapshot(const SelectionList<T>& selection) {
  // The set drops repeats and keeps the first of each. A selection A, B, A gives A, B. The copy
  // lets callers erase entries while they walk it.
  std::vector<T*> entries;
  std::set<const T*> seen;
  for (T* p : selection)
    if (seen.insert(p).second) entries.push_back(p);
  return entries;
}

// ---- Deleting -------------------------------------------------------------------

// Every slot entry of the object goes, wherever it stands: a pin left listing a
// freed object would be read by the next scan.
template <class T>
void PurgeFromPins(OwnedList<CScanObj>& devices, const T* p) {
  // The object may be bound to pins of several devices, so every pin of every device is checked.
  for (auto& device : devices)
    for (CScanPin& pin : device->m_ppPins)
      if (pin.IsBound(p)) pin.Unbind(p);
}

template <class T>
void DeleteSelectedOf(OwnedList<CScanObj>& devices, OwnedList<T>& list, SelectionList<T>& selection) {
  // Pins are purged before the owned entry is erased, so no pin holds the object when it is freed.
  // An entry no longer in the list is skipped. The selection is emptied at the end.
  for (T* p : Snapshot(selection)) {
    PurgeFromPins(devices, p);
    auto it = std::find_if(list.begin(), list.end(), [p](const auto& owned) { return owned.get() == p; });
    if (it != list.end()) list.erase(it);
  }
  selection.clear();
}

// What a deleted device leaves behind on an object bound to its pin: the
// object's records on that pin bind nothing any more.
void ForgetPin(CScanPin& pin, const std::string& strKey) {
  // LEDs and toggles bind a single pin, so they are fully reset and marked undefined. Displays
  // with several elements reset only the elements bound to this pin of this device.
  const std::string& strNumber = pin.m_strNumber;
  for (CScanLED* led : pin.m_aLeds) {
    led->m_strPinName.clear();
    led->m_strPinNumber.clear();
    led->m_strNetName.clear();
    led->m_strDevice.clear();
    led->m_strDisplayName.clear();
    led->m_nCellKind = led->m_nInputCell = led->m_nOutputCell = led->m_nControlCell = -1;
    led->m_bUndefined = 1;
  }
  for (CScanToggle* toggle : pin.m_aToggles) {
    toggle->m_strPinName.clear();
    toggle->m_strPinNumber.clear();
    toggle->m_strNetName.clear();
    toggle->m_strDevice.clear();
    toggle->m_strDisplayName.clear();
    toggle->m_nCellKind = toggle->m_nInputCell = toggle->m_nOutputCell = toggle->m_nControlCell = -1;
    // A toggle that is now unbound also returns to state 0.
    toggle->m_nState = 0;
    toggle->m_bUndefined = 1;
  }
  for (CScan7SegLED* display : pin.m_a7Segs)
    for (int n = 0; n < CScan7SegLED::kSegments; ++n) {
      const C7SegLedSegment& s = display->m_aSegments[static_cast<std::size_t>(n)];
      // A segment bound to another pin or device stays bound. DeleteSelectedDevices marks a
      // display undefined only once every element is reset.
      if (s.m_strPinNumber == strNumber && s.m_strDevice == strKey) display->ResetSegment(n);
    }
  for (CScanHex7SegLED* display : pin.m_aHex7Segs)
    for (int n = 0; n < CScanHex7SegLED::kBits; ++n) {
      const CHex7SegBit& b = display->m_aBits[static_cast<std::size_t>(n)];
      if (b.m_strPinNumber == strNumber && b.m_strDevice == strKey) display->ResetBit(n);
    }
  for (CScanBarGraphLED* display : pin.m_aBarGraphs)
    for (int n = 0; n < CScanBarGraphLED::kBars; ++n) {
      const CBarGraphBar& b = display->m_aBars[static_cast<std::size_t>(n)];
      if (b.m_strPinNumber == strNumber && b.m_strDevice == strKey) display->ResetBar(n);
    }
  // A wheel is listed once per bit on the pin; clearing every such bit at the
  // first entry leaves nothing for the others.
  for (CScanThumbWheel* wheel : pin.m_aThumbWheels)
    for (CThumbWheelBit& bit : wheel->m_aBits) {
      if (bit.m_strPinNumber != strNumber || bit.m_strDeviceName != strKey) continue;
      bit.m_strPinNumber.clear();
      bit.m_strDeviceName.clear();
      bit.m_strDutName.clear();
      bit.m_nCellKind = -1;
    }
  for (CScanDIPswitch* dip : pin.m_aDipSwitches)
    for (CDipSwitchPosition& position : dip->m_aPositions) {
      if (position.m_strPinNumber != strNumber || position.m_strDevice != strKey) continue;
      position.m_strPinNumber.clear();
      position.m_strDevice.clear();
      position.m_strDisplayName.clear();
      position.m_nCellKind = -1;
      // The lever is unbound now, and its hover text must not name the pin.
      position.m_strBindingText = CDipSwitchPosition::kUndefinedText;
    }
  for (CScanMulti* multi : pin.m_aMultiSwitches) {
    // The switch keeps the rows that name another pin or device. If nothing was dropped, the
    // switch is left alone. If no rows are left, it becomes undefined.
    std::vector<CMultiSwitchRow> aRows;
    for (const CMultiSwitchRow& row : multi->m_pRows)
      if (row.m_strPinNumber != strNumber || row.m_strDeviceName != strKey) aRows.push_back(row);
    if (aRows.size() == multi->m_pRows.size()) continue;
    const bool bEmpty = aRows.empty();
    multi->SetRows(std::move(aRows));
    if (bEmpty) multi->m_bUndefined = 1;
  }
  // The pin's own lists are cleared last, because every loop above walks them.
  pin.ClearBindings();
}

template <class T, class IsReset>
void UndefineWhenAllReset(OwnedList<T>& list, int nElements, IsReset isReset) {
  for (const auto& p : list) {
    bool bAllReset = true;
    // The check stops at the first element that is not reset. With nElements 0, every entry is
    // marked undefined.
    for (int n = 0; n < nElements && bAllReset; ++n) bAllReset = isReset(*p, n) != 0;
    if (bAllReset) p->m_bUndefined = 1;
  }
}

// ---- Duplicating ----------------------------------------------------------------

// Walks the selection as it stands at the start: each selected source gives a
// copy that takes over its place in the selection; fnCopy names and binds it.
template <class T, class MakeCopy>
void DuplicateSelectedOf(OwnedList<T>& list, SelectionList<T>& selection, MakeCopy fnCopy) {
  // The sources are copied out first, because the loop erases from the selection and appends to
  // it. The copies appended are not in this vector, so no copy is duplicated again in the same
  // pass.
  const std::vector<T*> sources(selection.begin(), selection.end());
  for (T* source : sources) {
    if (!source->m_bSelected) continue;
    auto copy = std::make_unique<T>(*source);
    // A source at (100, 40) gives a copy at (116, 56).
    copy->m_nX = source->m_nX + kDuplicateOffset;
    copy->m_nY = source->m_nY + kDuplicateOffset;
    T* p = copy.get();
    list.push_back(std::move(copy));
    source->m_bSelected = 0;
    auto it = std::find(selection.begin(), selection.end(), source);
    if (it != selection.end()) selection.erase(it);
    p->m_bSelected = 1;
    selection.push_back(p);
    // fnCopy runs after the copy is in both the list and the selection, so naming and binding see
    // it as placed.
    fnCopy(*p);
  }
}

// Records that name the source device name its copy instead.
template <class R>
bool RepointRecord(R& record, std::string R::*pKey, std::string R::*pShown, const CScanObj& from, const CScanObj& to) {
  // Records are matched by DUT name. The key takes the copy's DUT name and the shown field takes
  // its device name. The result tells whether this record matched.
  if (record.*pKey != from.m_strDutName) return false;
  record.*pKey = to.m_strDutName;
  record.*pShown = to.m_strDeviceName;
  return true;
}

template <class R, std::size_t N>
bool RepointRecords(std::array<R, N>& records, std::string R::*pKey, std::string R::*pShown, const CScanObj& from,
                    const CScanObj& to) {
  bool bAny = false;
  // Using |= rather than || means every record is visited, not only up to the first match.
  for (R& record : records) bAny |= RepointRecord(record, pKey, pShown, from, to);
  return bAny;
}

bool NamesDevice(const std::string& strKey, const CScanObj& device) { return strKey == device.m_strDutName; }

}  // namespace

// ---- Select All -----------------------------------------------------------------

void CZelvorDoc::OnEditSelectAll() {
  // EmptySelectionLists runs before the lists are filled, so selecting all twice does not list an
  // entry twice.
  m_bAllSelected = 1;
  m_bCanDelete = 1;
  // The port and the power LED are selected only when both the flag and the pointer are set.
  if (m_bPortDefined && m_pPort) m_pPort->m_bSelected = 1;
  if (m_bPowerLed && m_pPowerLed) m_pPowerLed->m_bSelected = 1;
  EmptySelectionLists();
  for (const auto& device : m_listDevices) {
    device->m_bSelected = 1;
    m_listSelDevices.push_back(device.get());
  }
  SelectEvery(m_listLeds, m_listSelLeds, m_bCanDuplicate);
  SelectEvery(m_listSevenSegs, m_listSelSevenSegs, m_bCanDuplicate);
  SelectEvery(m_listToggles, m_listSelToggles, m_bCanDuplicate);
  SelectEvery(m_listMultis, m_listSelMultis, m_bCanDuplicate);
  SelectEvery(m_listThumbWheels, m_listSelThumbWheels, m_bCanDuplicate);
  SelectEvery(m_listTextBoxes, m_listSelTextBoxes, m_bCanDuplicate);
  SelectEvery(m_listHexSevenSegs, m_listSelHexSevenSegs, m_bCanDuplicate);
  SelectEvery(m_listBarGraphs, m_listSelBarGraphs, m_bCanDuplicate);
  SelectEvery(m_listDipSwitches, m_listSelDipSwitches, m_bCanDuplicate);
  m_bViewChanged = 1;
}

// ---- Delete ---------------------------------------------------------------------

void CZelvorDoc::DeleteSelection() {
  // The scan cycle reads devices and bindings on every tick.
  if (m_bScanning) {
    AfxMessageBox(kNoDeleteWhileScanning, MB_ICONINFORMATION);
    return;
  }
  // The port is closed before its object is released.
  if (m_bPortDefined && m_pPort && m_pPort->m_bSelected) {
    m_bPortDefined = 0;
    m_pPort->m_bSelected = 0;
    m_pPort->ClosePort();
    m_pPort.reset();
  }
  if (m_bPowerLed && m_pPowerLed && m_pPowerLed->m_bSelected) {
    m_bPowerLed = 0;
    m_pPowerLed.reset();
  }
  // Only a deletion re-lays the chain: deleting an LED must not move devices
  // the user placed.
  if (!m_listSelDevices.empty()) {
    DeleteSelectedDevices();
    if (!m_listDevices.empty()) {
      if (m_bAutoPlaceParts) {
        m_nRowBottom = 0;
        AutoPlaceDevice(m_listDevices.begin());
      }
      m_bExtentsChanged = 1;
      // The extents are rebuilt from the devices that remain rather than grown, because deletion
      // can only shrink them.
      m_nExtentRight = m_nExtentBottom = 0;
      m_nExtentLeft = m_nExtentTop = 1000;
      for (const auto& device : m_listDevices) GrowExtentsToDevice(*device);
      // Laid out again, the chain may run onto a row below the canvas.
      UpdateAllViews();
    }
  }
  if (!m_listSelTextBoxes.empty()) DeleteSelectedTextBoxes();
  if (!m_listSelLeds.empty()) DeleteSelectedLeds();
  if (!m_listSelSevenSegs.empty()) DeleteSelectedSevenSegLeds();
  if (!m_listSelHexSevenSegs.empty()) DeleteSelectedHexLeds();
  if (!m_listSelBarGraphs.empty()) DeleteSelectedBarGraphLeds();
  if (!m_listSelToggles.empty()) DeleteSelectedToggles();
  if (!m_listSelMultis.empty()) DeleteSelectedMultiSwitches();
  if (!m_listSelThumbWheels.empty()) DeleteSelectedThumbWheels();
  if (!m_listSelDipSwitches.empty()) DeleteSelectedDipSwitches();
  // m_bHasDevices is cleared only when the chain is empty after the device deletion.
  if (m_listDevices.empty()) m_bHasDevices = 0;
  m_bCanDelete = m_bCanDuplicate = 0;
  m_bDirty = 1;
  m_bViewChanged = 1;
}

void CZelvorDoc::DeleteSelectedDevices() {
  // An entry no longer in the chain is dropped from the selection and skipped.
  for (CScanObj* pDevice : Snapshot(m_listSelDevices)) {
    auto it = std::find_if(m_listDevices.begin(), m_listDevices.end(),
                           [pDevice](const auto& p) { return p.get() == pDevice; });
    if (it == m_listDevices.end()) {
      m_listSelDevices.remove(pDevice);
      continue;
    }
    CScanObj& device = *pDevice;
    // The warning appears only for devices in EXTEST or INTEST mode while it is turned on. The
    // dialog can turn it off for the devices that follow. A cancel keeps the device, and it stays
    // selected.
    if (m_bShowExtestExitWarning &&
        (device.m_nMode == CScanObj::kModeExtest || device.m_nMode == CScanObj::kModeIntest)) {
      CDlgExtestExitWarning dlg;
      dlg.m_bShowWarning = m_bShowExtestExitWarning;
      dlg.m_nMode = device.m_nMode;
      dlg.m_strDutNames = device.m_strDeviceName;
      const int nResult = dlg.DoModal();
      m_bShowExtestExitWarning = dlg.m_bShowWarning;
      if (nResult != IDOK) continue;
    }
    // Every pin is forgotten while the device and its DUT name still exist.
    for (CScanPin& pin : device.m_ppPins) ForgetPin(pin, device.m_strDutName);
    // Enable pins are stored on the display, in no pin's slot.
    auto releaseEnablePins = [&](const auto& displays) {
      for (const auto& p : displays)
        if (p->m_strEnableDevice == device.m_strDutName) ReleaseEnablePin(*p);
    };
    releaseEnablePins(m_listSevenSegs);
    releaseEnablePins(m_listHexSevenSegs);
    m_listSelDevices.remove(pDevice);
    // The insertion marker closes over the gap the device leaves.
    if (pDevice == m_posInsertAfter || pDevice == m_posInsertBefore) {
      // The neighbours are read before erase invalidates it. In a chain A, B, C with the marker
      // after B, deleting B moves the marker to after A and before C.
      CScanObj* pNext = std::next(it) == m_listDevices.end() ? nullptr : std::next(it)->get();
      if (pDevice == m_posInsertAfter)
        m_posInsertAfter = it == m_listDevices.begin() ? nullptr : std::prev(it)->get();
      m_posInsertBefore = pNext;
    }
    m_listDevices.erase(it);
  }
  // This runs after all the deletions. A display still bound in part to a device that remains
  // stays defined.
  UndefineWhenAllReset(m_listSevenSegs, CScan7SegLED::kSegments,
                       [](const CScan7SegLED& d, int n) { return d.IsSegmentReset(n); });
  UndefineWhenAllReset(m_listHexSevenSegs, CScanHex7SegLED::kBits,
                       [](const CScanHex7SegLED& d, int n) { return d.IsBitReset(n); });
  UndefineWhenAllReset(m_listBarGraphs, CScanBarGraphLED::kBars,
                       [](const CScanBarGraphLED& d, int n) { return d.IsBarReset(n); });
}

void CZelvorDoc::DeleteSelectedTextBoxes() {
  // Text boxes are erased without walking any pins.
  for (CScanTextBox* p : Snapshot(m_listSelTextBoxes)) {
    auto it = std::find_if(m_listTextBoxes.begin(), m_listTextBoxes.end(),
                           [p](const auto& owned) { return owned.get() == p; });
    if (it != m_listTextBoxes.end()) m_listTextBoxes.erase(it);
  }
  m_listSelTextBoxes.clear();
}

// Each object kind passes the device list, so the pins of every device are purged of the deleted
// objects.
void CZelvorDoc::DeleteSelectedLeds() { DeleteSelectedOf(m_listDevices, m_listLeds, m_listSelLeds); }
void CZelvorDoc::DeleteSelectedSevenSegLeds() { DeleteSelectedOf(m_listDevices, m_listSevenSegs, m_listSelSevenSegs); }
void CZelvorDoc::DeleteSelectedHexLeds() { DeleteSelectedOf(m_listDevices, m_listHexSevenSegs, m_listSelHexSevenSegs); }
void CZelvorDoc::DeleteSelectedBarGraphLeds() { DeleteSelectedOf(m_listDevices, m_listBarGraphs, m_listSelBarGraphs); }
void CZelvorDoc::DeleteSelectedToggles() { DeleteSelectedOf(m_listDevices, m_listToggles, m_listSelToggles); }
void CZelvorDoc::DeleteSelectedThumbWheels() {
  DeleteSelectedOf(m_listDevices, m_listThumbWheels, m_listSelThumbWheels);
}
void CZelvorDoc::DeleteSelectedDipSwitches() {
  DeleteSelectedOf(m_listDevices, m_listDipSwitches, m_listSelDipSwitches);
}
void CZelvorDoc::DeleteSelectedMultiSwitches() { DeleteSelectedOf(m_listDevices, m_listMultis, m_listSelMultis); }

// ---- Duplicate ------------------------------------------------------------------

void CZelvorDoc::OnEditDuplicate() {
  // Duplicating marks the document dirty and redraws even when nothing was selected.
  DuplicateSelection();
  m_bViewChanged = 1;
  m_bDirty = 1;
  UpdateAllViews();
}

void CZelvorDoc::DuplicateSelection() {
  if (!m_listSelTextBoxes.empty()) DuplicateSelectedTextBoxes();
  if (!m_listSelLeds.empty()) DuplicateSelectedLeds();
  if (!m_listSelSevenSegs.empty()) DuplicateSelectedSevenSegLeds();
  if (!m_listSelHexSevenSegs.empty()) DuplicateSelectedHexLeds();
  if (!m_listSelBarGraphs.empty()) DuplicateSelectedBarGraphLeds();
  if (!m_listSelToggles.empty()) DuplicateSelectedToggles();
  if (!m_listSelMultis.empty()) DuplicateSelectedMultiSwitches();
  if (!m_listSelThumbWheels.empty()) DuplicateSelectedThumbWheels();
  if (!m_listSelDipSwitches.empty()) DuplicateSelectedDipSwitches();
  // Last: the device copies take over the object copies selected by now.
  if (!m_listDevices.empty()) DuplicateSelectedDevices();
}

void CZelvorDoc::DuplicateSelectedTextBoxes() {
  DuplicateSelectedOf(m_listTextBoxes, m_listSelTextBoxes, [](CScanTextBox&) {});
}

void CZelvorDoc::DuplicateSelectedLeds() {
  DuplicateSelectedOf(m_listLeds, m_listSelLeds, [this](CScanLED& led) {
    // The counter rises with each copy: with 4 LEDs counted, the copy is named "LED_5". Only a
    // defined LED is bound to a pin.
    led.m_strName = "LED_" + std::to_string(++m_nLedCount);
    if (!led.m_bUndefined) BindLed(led);
  });
}

void CZelvorDoc::DuplicateSelectedSevenSegLeds() {
  DuplicateSelectedOf(m_listSevenSegs, m_listSelSevenSegs, [this](CScan7SegLED& display) {
    display.m_strName = "7SegLED_" + std::to_string(++m_nSevenSegCount);
    if (display.m_bUndefined) {
      // An undefined copy has its segments reset, so it carries none of its source's records.
      for (int n = 0; n < CScan7SegLED::kSegments; ++n) display.ResetSegment(n);
      return;
    }
    BindSevenSegLed(display);
  });
}

void CZelvorDoc::DuplicateSelectedHexLeds() {
  DuplicateSelectedOf(m_listHexSevenSegs, m_listSelHexSevenSegs, [this](CScanHex7SegLED& display) {
    display.m_strName = "H7S_" + std::to_string(++m_nHexLedCount);
    if (display.m_bUndefined) {
      // A default-built display supplies the unbound bits and segments for an undefined copy.
      const CScanHex7SegLED fresh;
      display.m_aBits = fresh.m_aBits;
      display.m_anSegments = fresh.m_anSegments;
      return;
    }
    BindHexLed(display);
  });
}

void CZelvorDoc::DuplicateSelectedBarGraphLeds() {
  DuplicateSelectedOf(m_listBarGraphs, m_listSelBarGraphs, [this](CScanBarGraphLED& display) {
    display.m_strName = "BG_" + std::to_string(++m_nBarGraphCount);
    if (display.m_bUndefined) {
      for (int n = 0; n < CScanBarGraphLED::kBars; ++n) display.ResetBar(n);
      return;
    }
    BindBarGraphLed(display);
  });
}

void CZelvorDoc::DuplicateSelectedToggles() {
  DuplicateSelectedOf(m_listToggles, m_listSelToggles, [this](CScanToggle& toggle) {
    toggle.m_strName = "SW_" + std::to_string(++m_nToggleCount);
    if (!toggle.m_bUndefined) BindToggle(toggle);
  });
}

void CZelvorDoc::DuplicateSelectedMultiSwitches() {
  DuplicateSelectedOf(m_listMultis, m_listSelMultis, [this](CScanMulti& multi) {
    multi.m_strName = "MULTI_" + std::to_string(++m_nMultiCount);
    // An undefined switch is listed on no pin, and deleting it unbinds
    // nothing: binding its copy would leave the pins pointing at freed memory.
    if (!multi.m_bUndefined) BindMultiSwitch(multi);
  });
}

void CZelvorDoc::CopyThumbWheelBit(const CThumbWheelBit& source, CThumbWheelBit& target, CScanThumbWheel& wheel) {
  target = source;
  // The index is found by pointer arithmetic, so target must be an element of wheel.m_aBits.
  const auto nIndex = &target - wheel.m_aBits.data();
  // Unbinding covers the bits the type uses only, so only those may be listed.
  if (nIndex >= 0 && nIndex < wheel.GetUsedBitCount()) BindThumbWheelBit(target, wheel);
}

void CZelvorDoc::DuplicateSelectedThumbWheels() {
  DuplicateSelectedOf(m_listThumbWheels, m_listSelThumbWheels, [this](CScanThumbWheel& wheel) {
    wheel.m_strName = "TW_" + std::to_string(++m_nThumbWheelCount);
    // Bits are copied from a snapshot, so each bit is copied from its value before this pass binds
    // anything.
    const auto aSource = wheel.m_aBits;
    for (std::size_t n = 0; n < aSource.size(); ++n) CopyThumbWheelBit(aSource[n], wheel.m_aBits[n], wheel);
  });
}

void CZelvorDoc::DuplicateSelectedDipSwitches() {
  DuplicateSelectedOf(m_listDipSwitches, m_listSelDipSwitches, [this](CScanDIPswitch& dip) {
    dip.m_strName = "DIP_" + std::to_string(++m_nDipSwitchCount);
    // DIP switches are bound whether or not they are undefined.
    BindDipSwitch(dip);
  });
}

void CZelvorDoc::DuplicateSelectedDevices() {
  // The sources are copied out first, because this loop removes each handled source from
  // m_listSelDevices.
  const std::vector<CScanObj*> sources(m_listSelDevices.begin(), m_listSelDevices.end());
  for (CScanObj* pSource : sources) {
    CScanObj& source = *pSource;
    if (!source.m_bSelected) continue;
    // The copy starts as a full copy of the source, then drops the values the chain last read and
    // every pin binding.
    auto device = std::make_unique<CScanObj>(source);
    // What the chain last read belongs to the source alone.
    device->m_pnCapturedIr.assign(source.m_pnCapturedIr.size(), 0);
    device->m_anIdcodeRead = {};
    device->m_idCodeRead = IdCodeEntry{};
    device->m_aChainLine.clear();
    device->m_bSelected = 0;
    for (CScanPin& pin : device->m_ppPins) pin.ClearBindings();
    // The body and the pin origin move by the same offset, so the pins stay aligned. The layout
    // below may still move the copy.
    device->m_nX = source.m_nX + kDuplicateDeviceOffset;
    device->m_nY = source.m_nY + kDuplicateDeviceOffset;
    device->m_ptPinOrigin.x = source.m_ptPinOrigin.x + kDuplicateDeviceOffset;
    device->m_ptPinOrigin.y = source.m_ptPinOrigin.y + kDuplicateDeviceOffset;
    device->m_bMoved = 1;
    // InsertNewDevice gives the copy a new DUT name. RepointRecord uses that name to tell the copy
    // from its source.
    auto pos = InsertNewDevice(std::move(device));
    CScanObj& copy = **pos;
    // A source shown as "DUT1", with no copies made before, gives a copy named "DUT1-1".
    copy.m_strDeviceName = source.m_strDeviceName + "-" + std::to_string(++m_nDuplicateCount);

    // The object copies selected with the device move onto its copy; their
    // records on other devices stay where they are.
    for (CScanLED* led : m_listSelLeds) {
      if (!led->m_bSelected || led->m_bUndefined || !NamesDevice(led->m_strDevice, source)) continue;
      // The LED is unbound while it still names the source, then bound again to the copy's pin.
      UnbindLed(*led);
      RepointRecord(*led, &CScanLED::m_strDevice, &CScanLED::m_strDisplayName, source, copy);
      BindLed(*led);
    }
    for (CScanToggle* toggle : m_listSelToggles) {
      if (!toggle->m_bSelected || toggle->m_bUndefined || !NamesDevice(toggle->m_strDevice, source)) continue;
      UnbindToggle(*toggle);
      RepointRecord(*toggle, &CScanToggle::m_strDevice, &CScanToggle::m_strDisplayName, source, copy);
      BindToggle(*toggle);
    }
    for (CScan7SegLED* display : m_listSelSevenSegs) {
      if (!display->m_bSelected || display->m_bUndefined) continue;
      // The records are repointed on a copy of the array. The display keeps its old records until
      // it is unbound, and it is left untouched when nothing matches.
      auto aSegments = display->m_aSegments;
      if (!RepointRecords(aSegments, &C7SegLedSegment::m_strDevice, &C7SegLedSegment::m_strDisplayName, source, copy))
        continue;
      UnbindSevenSegLed(*display);
      display->m_aSegments = aSegments;
      BindSevenSegLed(*display);
    }
    for (CScanHex7SegLED* display : m_listSelHexSevenSegs) {
      if (!display->m_bSelected || display->m_bUndefined) continue;
      auto aBits = display->m_aBits;
      if (!RepointRecords(aBits, &CHex7SegBit::m_strDevice, &CHex7SegBit::m_strDisplayName, source, copy)) continue;
      UnbindHexLed(*display);
      display->m_aBits = aBits;
      BindHexLed(*display);
    }
    for (CScanBarGraphLED* display : m_listSelBarGraphs) {
      if (!display->m_bSelected || display->m_bUndefined) continue;
      auto aBars = display->m_aBars;
      if (!RepointRecords(aBars, &CBarGraphBar::m_strDevice, &CBarGraphBar::m_strDisplayName, source, copy)) continue;
      UnbindBarGraphLed(*display);
      display->m_aBars = aBars;
      BindBarGraphLed(*display);
    }
    for (CScanThumbWheel* wheel : m_listSelThumbWheels) {
      // Thumb wheels and DIP switches are not skipped when undefined. Only records that name the
      // source change.
      if (!wheel->m_bSelected) continue;
      auto aBits = wheel->m_aBits;
      if (!RepointRecords(aBits, &CThumbWheelBit::m_strDeviceName, &CThumbWheelBit::m_strDutName, source, copy))
        continue;
      UnbindThumbWheel(*wheel);
      wheel->m_aBits = aBits;
      BindThumbWheel(*wheel);
    }
    for (CScanDIPswitch* dip : m_listSelDipSwitches) {
      if (!dip->m_bSelected) continue;
      auto aPositions = dip->m_aPositions;
      if (!RepointRecords(aPositions, &CDipSwitchPosition::m_strDevice, &CDipSwitchPosition::m_strDisplayName, source,
                          copy))
        continue;
      UnbindDipSwitch(*dip);
      dip->m_aPositions = aPositions;
      BindDipSwitch(*dip);
    }
    for (CScanMulti* multi : m_listSelMultis) {
      if (!multi->m_bSelected || multi->m_bUndefined) continue;
      auto aRows = multi->m_pRows;
      bool bAny = false;
      for (CMultiSwitchRow& row : aRows)
        bAny |= RepointRecord(row, &CMultiSwitchRow::m_strDeviceName, &CMultiSwitchRow::m_strDutName, source, copy);
      if (!bAny) continue;
      UnbindMultiSwitch(*multi);
      multi->SetRows(std::move(aRows));
      BindMultiSwitch(*multi);
    }

    // The chain is laid out again from the head after each copy.
    m_nRowBottom = 0;
    AutoPlaceDevice(m_listDevices.begin());
    // Placement clears each device's selection mark, so the devices still selected are marked
    // again.
    for (CScanObj* p : m_listSelDevices) p->m_bSelected = 1;
    GrowExtentsToDevice(copy);
    source.m_bSelected = 0;
    // The source leaves the selection. The copy was never added to it.
    m_listSelDevices.remove(pSource);
  }
}

}  // namespace tavrin
