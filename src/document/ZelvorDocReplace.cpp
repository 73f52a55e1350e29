// Replacing a device of the chain by one read from another BSDL file: the new
// device takes the old one's names, place and settings, and every object bound
// to an old pin moves to the matching new pin or, without one, is unbound.
#include <algorithm>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/DlgUpdateBsdl.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

bool HasCellOfKind(const CScanPin& pin, int nKind) {
  switch (nKind) {
    case kCellInput: return pin.m_nInputCell != -1;
    case kCellOutput: return pin.m_nOutputCell != -1;
    case kCellTristate: return pin.m_nControlCell != -1;
    default: return false;
  }
}

// An element of a display or switch bound to the new pin's counterpart: it names
// the device (which already carries the old device's key) and the pin by the
// match mode's key.
bool Matches(const std::string& strDevice, const std::string& strNumber, const std::string& strName,
             const CScanObj& newDevice, const CScanPin& newPin, int nMode) {
  if (strDevice != newDevice.m_strDutName) return false;
  return nMode == CDlgUpdateBsdl::kRebindByName ? strName == newPin.m_strName : strNumber == newPin.m_strNumber;
}

template <class E>
void TakeCells(E& element, const CScanPin& pin) {
  element.m_strPinName = pin.m_strName;
  element.m_strPinNumber = pin.m_strNumber;
  element.m_nInputCell = pin.m_nInputCell;
  element.m_nOutputCell = pin.m_nOutputCell;
  element.m_nControlCell = pin.m_nControlCell;
}

// Lists the object in the pin's slot of its kind nEntries times, whatever it
// listed before, so that the slot always agrees with the object's bindings
// (also when two old pins with the same key fed the same new pin).
template <class T>
void Relist(CScanPin& pin, T* p, int nEntries) {
  pin.Unbind(p);
  for (int i = 0; i < nEntries; ++i) pin.Bind(p);
}

// Elements naming the pin of the device, by number and (for the kinds whose
// binding finds its pin by name as well) by name.
template <class E>
int CountNaming(const E& element, const std::string& strDevice, const std::string& strKey, const CScanPin& pin,
                bool bByName) {
  return strDevice == strKey && element.m_strPinNumber == pin.m_strNumber &&
                 (!bByName || element.m_strPinName == pin.m_strName)
             ? 1
             : 0;
}

void ClearThumbWheelBit(CThumbWheelBit& bit) {
  bit.m_strPinName.clear();
  bit.m_strPinNumber.clear();
  bit.m_strDeviceName.clear();
  bit.m_strDutName.clear();
  bit.m_nState = 0;
  bit.m_nCellKind = bit.m_nInputCell = bit.m_nOutputCell = bit.m_nControlCell = -1;
}

void ClearDipPosition(CDipSwitchPosition& position) {
  position.m_strDevice.clear();
  position.m_strDisplayName.clear();
  position.m_strPinName.clear();
  position.m_strPinNumber.clear();
  position.m_bInvert = 0;
  position.m_nState = 0;
  position.m_strBindingText = CDipSwitchPosition::kUndefinedText;
  position.m_nCellKind = position.m_nInputCell = position.m_nOutputCell = position.m_nControlCell = -1;
}

// Removes every row the predicate picks; a switch left without rows is undefined.
template <class Pred>
void RemoveRows(CScanMulti& multi, Pred pick) {
  std::vector<CMultiSwitchRow> aRows = multi.m_pRows;
  std::erase_if(aRows, pick);
  if (aRows.size() == multi.m_pRows.size()) return;
  multi.SetRows(std::move(aRows));
  if (multi.m_pRows.empty()) {
    multi.m_bUndefined = 1;
    multi.m_nState = 0;
  }
}

// A display none of whose records is bound any more is drawn and saved as undefined.
void MarkUndefinedWhenUnbound(CScan7SegLED& display) {
  for (int n = 0; n < CScan7SegLED::kSegments; ++n)
    if (!display.IsSegmentReset(n)) return;
  display.m_bUndefined = 1;
}
void MarkUndefinedWhenUnbound(CScanHex7SegLED& display) {
  for (int n = 0; n < CScanHex7SegLED::kBits; ++n)
    if (!display.IsBitReset(n)) return;
  display.m_bUndefined = 1;
}
void MarkUndefinedWhenUnbound(CScanBarGraphLED& display) {
  for (int n = 0; n < CScanBarGraphLED::kBars; ++n)
    if (!display.IsBarReset(n)) return;
  display.m_bUndefined = 1;
}

// Segments and bars: an element naming the new pin moves to it with its net
// name and hover text, or is reset when the pin lacks its cell.
template <class D, class E, std::size_t N>
void RebindTextElements(const std::vector<D*>& aSlot, std::array<E, N> D::*paElements, void (D::*pfnReset)(int),
                        CScanPin& newPin, const CScanObj& newDevice, int nMode) {
  const std::string& strKey = newDevice.m_strDutName;
  for (D* p : aSlot) {
    if (!p) continue;
    int nNaming = 0;
    for (int n = 0; n < static_cast<int>(N); ++n) {
      E& e = ((*p).*paElements)[static_cast<size_t>(n)];
      if (Matches(e.m_strDevice, e.m_strPinNumber, e.m_strPinName, newDevice, newPin, nMode)) {
        if (HasCellOfKind(newPin, e.m_nCellKind)) {
          TakeCells(e, newPin);
          e.m_strNetName = newPin.m_strNetName;
          e.m_strDisplayName = newDevice.m_strDeviceName;
          e.m_strBindingText = ElementBindingText(e.m_strDisplayName, newPin.m_strNumber, newPin.m_strName, e.m_nCellKind);
        } else {
          ((*p).*pfnReset)(n);
        }
      }
      nNaming += CountNaming(e, e.m_strDevice, strKey, newPin, true);
    }
    Relist(newPin, p, std::min(nNaming, 1));
    MarkUndefinedWhenUnbound(*p);
  }
}

// The enable pin of a display on the replaced device takes the cells of the
// new device's pin with its number; without such a pin (or without the cell of
// its kind) the display loses its enable pin and follows its segments.
template <class D>
void RefreshEnablePin(D& display, const CScanObj& newDevice) {
  if (!display.m_bEnablePin || display.m_strEnableDevice != newDevice.m_strDutName) return;
  const CScanPin* pPin = nullptr;
  for (const CScanPin& pin : newDevice.m_ppPins) {
    if (pin.m_strNumber == display.m_strEnablePinNumber) {
      pPin = &pin;
      break;
    }
  }
  if (pPin && HasCellOfKind(*pPin, display.m_nEnableCellKind)) {
    display.m_strEnableDisplayName = newDevice.m_strDeviceName;
    display.m_nEnableInputCell = pPin->m_nInputCell;
    display.m_nEnableOutputCell = pPin->m_nOutputCell;
    display.m_nEnableControlCell = pPin->m_nControlCell;
    display.m_nEnableCell = CellOfKind(display.m_nEnableCellKind, pPin->m_nInputCell, pPin->m_nOutputCell,
                                       pPin->m_nControlCell);
    return;
  }
  ReleaseEnablePin(display);
}

}  // namespace

void CZelvorDoc::ReplaceDevice(CScanObj& device, OwnedList<CScanObj>::iterator pos) {
  if (m_bScanning) {
    AfxMessageBox("You can not update/replace a device while scanning", MB_ICONINFORMATION);
    return;
  }
  if (pos == m_listDevices.end() || pos->get() != &device) {
    pos = std::find_if(m_listDevices.begin(), m_listDevices.end(), [&](const auto& p) { return p.get() == &device; });
    if (pos == m_listDevices.end()) return;
  }

  CDlgUpdateBsdl dlg;
  dlg.m_pOldDevice = &device;
  dlg.m_nZoom = m_nZoom;
  dlg.m_strProgramDir = m_strWorkDir;
  dlg.m_strBsdlDir = m_strDefaultBsdlDir;
  dlg.m_nPkgPinFileCount = m_nPkgPinFileCount;
  dlg.m_nPkgTypeCount = m_nPkgTypeCount;
  dlg.m_nCustomPkgCount = m_nCustomPkgTypeCount;
  dlg.m_aPkgPinFile = m_aPkgPinFile;
  dlg.m_astrPkgTypes = m_astrPkgTypes;
  dlg.m_astrPkgTypeDims = m_astrPkgTypeDims;
  dlg.m_aJedecMfr = m_aJedecMfr;
  dlg.m_nJedecMfr = m_nJedecMfr;
  const int nResult = dlg.DoModal();
  // Whatever the dialog still holds on Cancel goes with this pointer.
  std::unique_ptr<CScanObj> pNew = std::move(dlg.m_pNewDevice);
  if (nResult != IDOK || !dlg.m_bNewDeviceHeld || !pNew) return;

  m_strDefaultBsdlDir = dlg.m_strBsdlDir;
  TransferDeviceBindings(device, *pNew, dlg.m_nRebindOption);
  m_listSelDevices.remove(&device);
  pNew->m_bSelected = 0;

  CScanObj* pNewDevice = pNew.get();
  if (m_posInsertAfter == &device) m_posInsertAfter = pNewDevice;
  if (m_posInsertBefore == &device) m_posInsertBefore = pNewDevice;
  for (auto* pRows : {&m_flashSetup.m_listFlashSignals, &m_flashSetup.m_listFlashBanks,
                      &m_flashSetup.m_listFlashStatics, &m_spiSetup.m_listSpiSignals, &m_spiSetup.m_listSpiStatics})
    for (auto& pRow : *pRows)
      if (pRow->m_pDevice == &device) pRow->m_pDevice = pNewDevice;
  *pos = std::move(pNew);  // the old device goes with its pins

  GrowExtentsToDevice(*pNewDevice);
  m_bExtentsChanged = 1;
  m_bViewChanged = 1;
  m_bDirty = 1;
  SetModifiedFlag();
  UpdateAllViews();
}

void CZelvorDoc::TransferDeviceBindings(CScanObj& oldDevice, CScanObj& newDevice, int nMode) {
  newDevice.m_strDutName = oldDevice.m_strDutName;
  newDevice.m_strDeviceName = oldDevice.m_strDeviceName;
  newDevice.m_nDeviceNumber = oldDevice.m_nDeviceNumber;
  newDevice.m_nGrid = oldDevice.m_nGrid;
  newDevice.m_nX = oldDevice.m_nX;
  newDevice.m_nY = oldDevice.m_nY;
  newDevice.m_nStaticColor = oldDevice.m_nStaticColor;
  newDevice.m_nInputHighColor = oldDevice.m_nInputHighColor;
  newDevice.m_nInputLowColor = oldDevice.m_nInputLowColor;
  newDevice.m_nOutputHighColor = oldDevice.m_nOutputHighColor;
  newDevice.m_nOutputLowColor = oldDevice.m_nOutputLowColor;
  newDevice.m_nTristateHighColor = oldDevice.m_nTristateHighColor;
  newDevice.m_nTristateLowColor = oldDevice.m_nTristateLowColor;
  newDevice.m_nViewAllPinsAs = oldDevice.m_nViewAllPinsAs;
  // Mode, EXTEST drive policy and integrity test stay as the new device was
  // built: its drive cells hold nothing the old device drove. The dialog's
  // discrepancy list has told the user which of them this resets.
  newDevice.m_ptPinOrigin.x = newDevice.m_rcPackage.left + newDevice.m_nX - newDevice.m_rcBody.left;
  newDevice.m_ptPinOrigin.y = newDevice.m_rcPackage.top + newDevice.m_nY - newDevice.m_rcBody.top;
  newDevice.m_bMoved = 1;

  const bool bByName = nMode == CDlgUpdateBsdl::kRebindByName;
  auto key = [bByName](const CScanPin& pin) -> const std::string& { return bByName ? pin.m_strName : pin.m_strNumber; };

  // Net names are the board's, not the file's: a new revision of the file must
  // not lose the names the user typed or loaded. Each old pin names the first
  // new pin with its key that no earlier old pin named, before the objects
  // move and take their new pins' net names.
  std::vector<bool> abNamed(newDevice.m_ppPins.size(), false);
  for (const CScanPin& oldPin : oldDevice.m_ppPins) {
    for (size_t j = 0; j < newDevice.m_ppPins.size(); ++j) {
      CScanPin& newPin = newDevice.m_ppPins[j];
      if (abNamed[j] || key(newPin) != key(oldPin)) continue;
      newPin.m_strNetName = oldPin.m_strNetName;
      abNamed[j] = true;
      break;
    }
  }

  // Each old pin's counterpart: the first non-static new pin with its key.
  std::vector<CScanPin*> apCounterparts(oldDevice.m_ppPins.size(), nullptr);
  for (size_t i = 0; i < oldDevice.m_ppPins.size(); ++i) {
    for (CScanPin& newPin : newDevice.m_ppPins) {
      if (key(newPin) != key(oldDevice.m_ppPins[i])) continue;
      if (newPin.m_nViewKind == CScanPin::kViewStatic) continue;
      apCounterparts[i] = &newPin;
      break;
    }
  }
  // Unbinding goes first: it finds elements by pin number, and by name an
  // element already moved may carry the number of a vanished pin.
  for (size_t i = 0; i < oldDevice.m_ppPins.size(); ++i)
    if (!apCounterparts[i]) UndefinePinObjects(oldDevice.m_ppPins[i], oldDevice);
  for (size_t i = 0; i < oldDevice.m_ppPins.size(); ++i)
    if (apCounterparts[i]) RebindPinObjects(oldDevice.m_ppPins[i], *apCounterparts[i], newDevice, nMode);

  for (const auto& p : m_listSevenSegs) RefreshEnablePin(*p, newDevice);
  for (const auto& p : m_listHexSevenSegs) RefreshEnablePin(*p, newDevice);
}

void CZelvorDoc::RebindPinObjects(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode) {
  if (oldPin.m_nLeds > 0) RebindPinLeds(oldPin, newPin, newDevice);
  if (oldPin.m_n7Segs > 0) RebindPinSevenSegLeds(oldPin, newPin, newDevice, nMode);
  if (oldPin.m_nHex7Segs > 0) RebindPinHexLeds(oldPin, newPin, newDevice, nMode);
  if (oldPin.m_nToggles > 0) RebindPinToggles(oldPin, newPin, newDevice);
  if (oldPin.m_nThumbWheels > 0) RebindPinThumbWheels(oldPin, newPin, newDevice, nMode);
  if (oldPin.m_nBarGraphs > 0) RebindPinBarGraphLeds(oldPin, newPin, newDevice, nMode);
  if (oldPin.m_nDipSwitches > 0) RebindPinDipSwitches(oldPin, newPin, newDevice, nMode);
  if (oldPin.m_nMultiSwitches > 0) RebindPinMultiSwitches(oldPin, newPin, newDevice, nMode);
}

void CZelvorDoc::RebindPinLeds(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice) {
  for (CScanLED* p : oldPin.m_aLeds) {
    if (!p) continue;
    if (!HasCellOfKind(newPin, p->m_nCellKind)) {
      const int nLatching = p->m_nLatching;
      p->Reset();
      p->m_nLatching = nLatching;
      newPin.Unbind(p);
      continue;
    }
    TakeCells(*p, newPin);
    p->m_strNetName = newPin.m_strNetName;
    p->m_strDevice = newDevice.m_strDutName;
    p->m_strDisplayName = newDevice.m_strDeviceName;
    Relist(newPin, p, 1);
  }
}

void CZelvorDoc::RebindPinToggles(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice) {
  for (CScanToggle* p : oldPin.m_aToggles) {
    if (!p) continue;
    if (!HasCellOfKind(newPin, p->m_nCellKind)) {
      const int bMomentary = p->m_bMomentary;
      p->Reset();
      p->m_bMomentary = bMomentary;
      newPin.Unbind(p);
      continue;
    }
    TakeCells(*p, newPin);
    p->m_strNetName = newPin.m_strNetName;
    p->m_strDevice = newDevice.m_strDutName;
    p->m_strDisplayName = newDevice.m_strDeviceName;
    Relist(newPin, p, 1);
  }
}

void CZelvorDoc::RebindPinSevenSegLeds(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode) {
  RebindTextElements(oldPin.m_a7Segs, &CScan7SegLED::m_aSegments, &CScan7SegLED::ResetSegment, newPin, newDevice,
                     nMode);
}

void CZelvorDoc::RebindPinHexLeds(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode) {
  const std::string& strKey = newDevice.m_strDutName;
  for (CScanHex7SegLED* p : oldPin.m_aHex7Segs) {
    if (!p) continue;
    int nNaming = 0;
    for (int n = 0; n < CScanHex7SegLED::kBits; ++n) {
      CHex7SegBit& b = p->m_aBits[static_cast<size_t>(n)];
      if (Matches(b.m_strDevice, b.m_strPinNumber, b.m_strPinName, newDevice, newPin, nMode)) {
        if (HasCellOfKind(newPin, b.m_nCellKind)) {
          TakeCells(b, newPin);
          b.m_strDisplayName = newDevice.m_strDeviceName;
        } else {
          p->ResetBit(n);
        }
      }
      nNaming += CountNaming(b, b.m_strDevice, strKey, newPin, true);
    }
    Relist(newPin, p, std::min(nNaming, 1));
    MarkUndefinedWhenUnbound(*p);
  }
}

void CZelvorDoc::RebindPinBarGraphLeds(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode) {
  RebindTextElements(oldPin.m_aBarGraphs, &CScanBarGraphLED::m_aBars, &CScanBarGraphLED::ResetBar, newPin, newDevice,
                     nMode);
}

void CZelvorDoc::RebindPinThumbWheels(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode) {
  const std::string& strKey = newDevice.m_strDutName;
  for (CScanThumbWheel* p : oldPin.m_aThumbWheels) {
    if (!p) continue;
    int nNaming = 0;
    for (int n = 0; n < p->GetUsedBitCount(); ++n) {
      CThumbWheelBit& b = p->m_aBits[static_cast<size_t>(n)];
      if (Matches(b.m_strDeviceName, b.m_strPinNumber, b.m_strPinName, newDevice, newPin, nMode)) {
        if (HasCellOfKind(newPin, b.m_nCellKind)) {
          TakeCells(b, newPin);
          b.m_strDutName = newDevice.m_strDeviceName;
        } else {
          ClearThumbWheelBit(b);
        }
      }
      nNaming += CountNaming(b, b.m_strDeviceName, strKey, newPin, false);
    }
    Relist(newPin, p, nNaming);
  }
}

void CZelvorDoc::RebindPinDipSwitches(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode) {
  const std::string& strKey = newDevice.m_strDutName;
  for (CScanDIPswitch* p : oldPin.m_aDipSwitches) {
    if (!p) continue;
    int nNaming = 0;
    for (CDipSwitchPosition& pos : p->m_aPositions) {
      if (Matches(pos.m_strDevice, pos.m_strPinNumber, pos.m_strPinName, newDevice, newPin, nMode)) {
        if (HasCellOfKind(newPin, pos.m_nCellKind)) {
          TakeCells(pos, newPin);
          pos.m_strDisplayName = newDevice.m_strDeviceName;
          pos.m_strBindingText =
              DipPositionBindingText(pos.m_strDisplayName, pos.m_strPinNumber, pos.m_strPinName, pos.m_nCellKind);
        } else {
          ClearDipPosition(pos);
        }
      }
      nNaming += CountNaming(pos, pos.m_strDevice, strKey, newPin, false);
    }
    Relist(newPin, p, nNaming);
  }
}

void CZelvorDoc::RebindPinMultiSwitches(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode) {
  const std::string& strKey = newDevice.m_strDutName;
  for (CScanMulti* p : oldPin.m_aMultiSwitches) {
    if (!p) continue;
    auto matches = [&](const CMultiSwitchRow& row) {
      return Matches(row.m_strDeviceName, row.m_strPinNumber, row.m_strPinName, newDevice, newPin, nMode);
    };
    RemoveRows(*p, [&](const CMultiSwitchRow& row) { return matches(row) && !HasCellOfKind(newPin, row.m_nCellKind); });
    int nNaming = 0;
    for (CMultiSwitchRow& row : p->m_pRows) {
      if (matches(row)) {
        TakeCells(row, newPin);
        row.m_strDutName = newDevice.m_strDeviceName;
      }
      nNaming += CountNaming(row, row.m_strDeviceName, strKey, newPin, true);
    }
    Relist(newPin, p, p->m_bUndefined ? 0 : nNaming);
  }
}

void CZelvorDoc::UndefinePinObjects(CScanPin& oldPin, CScanObj& oldDevice) {
  if (oldPin.m_nLeds > 0) UndefinePinLeds(oldPin, oldDevice);
  if (oldPin.m_n7Segs > 0) UndefinePinSevenSegLeds(oldPin, oldDevice);
  if (oldPin.m_nHex7Segs > 0) UndefinePinHexLeds(oldPin, oldDevice);
  if (oldPin.m_nToggles > 0) UndefinePinToggles(oldPin, oldDevice);
  if (oldPin.m_nThumbWheels > 0) UndefinePinThumbWheels(oldPin, oldDevice);
  if (oldPin.m_nBarGraphs > 0) UndefinePinBarGraphLeds(oldPin, oldDevice);
  if (oldPin.m_nDipSwitches > 0) UndefinePinDipSwitches(oldPin, oldDevice);
  if (oldPin.m_nMultiSwitches > 0) UndefinePinMultiSwitches(oldPin, oldDevice);
}

namespace {

bool OnOldPin(const std::string& strDevice, const std::string& strNumber, const CScanPin& oldPin,
              const CScanObj& oldDevice) {
  return strDevice == oldDevice.m_strDutName && strNumber == oldPin.m_strNumber;
}

// Segments, hex bits and bars on a pin that has no counterpart are reset; a
// display left with nothing bound becomes undefined.
template <class D, class E, std::size_t N>
void ResetElementsOnPin(const std::vector<D*>& aSlot, std::array<E, N> D::*paElements, void (D::*pfnReset)(int),
                        const CScanPin& oldPin, const CScanObj& oldDevice) {
  for (D* p : aSlot) {
    if (!p) continue;
    for (int n = 0; n < static_cast<int>(N); ++n) {
      const E& e = ((*p).*paElements)[static_cast<size_t>(n)];
      if (OnOldPin(e.m_strDevice, e.m_strPinNumber, oldPin, oldDevice)) ((*p).*pfnReset)(n);
    }
    MarkUndefinedWhenUnbound(*p);
  }
}

}  // namespace

void CZelvorDoc::UndefinePinLeds(CScanPin& oldPin, CScanObj& /*oldDevice*/) {
  for (CScanLED* p : oldPin.m_aLeds) {
    if (!p) continue;
    const int nLatching = p->m_nLatching;
    p->Reset();
    p->m_nLatching = nLatching;
  }
}

void CZelvorDoc::UndefinePinToggles(CScanPin& oldPin, CScanObj& /*oldDevice*/) {
  for (CScanToggle* p : oldPin.m_aToggles) {
    if (!p) continue;
    const int bMomentary = p->m_bMomentary;
    p->Reset();
    p->m_bMomentary = bMomentary;
  }
}

void CZelvorDoc::UndefinePinSevenSegLeds(CScanPin& oldPin, CScanObj& oldDevice) {
  ResetElementsOnPin(oldPin.m_a7Segs, &CScan7SegLED::m_aSegments, &CScan7SegLED::ResetSegment, oldPin, oldDevice);
}

void CZelvorDoc::UndefinePinHexLeds(CScanPin& oldPin, CScanObj& oldDevice) {
  ResetElementsOnPin(oldPin.m_aHex7Segs, &CScanHex7SegLED::m_aBits, &CScanHex7SegLED::ResetBit, oldPin, oldDevice);
}

void CZelvorDoc::UndefinePinBarGraphLeds(CScanPin& oldPin, CScanObj& oldDevice) {
  ResetElementsOnPin(oldPin.m_aBarGraphs, &CScanBarGraphLED::m_aBars, &CScanBarGraphLED::ResetBar, oldPin, oldDevice);
}

void CZelvorDoc::UndefinePinThumbWheels(CScanPin& oldPin, CScanObj& oldDevice) {
  for (CScanThumbWheel* p : oldPin.m_aThumbWheels) {
    if (!p) continue;
    for (int n = 0; n < p->GetUsedBitCount(); ++n) {
      CThumbWheelBit& b = p->m_aBits[static_cast<size_t>(n)];
      if (OnOldPin(b.m_strDeviceName, b.m_strPinNumber, oldPin, oldDevice)) ClearThumbWheelBit(b);
    }
  }
}

void CZelvorDoc::UndefinePinDipSwitches(CScanPin& oldPin, CScanObj& oldDevice) {
  for (CScanDIPswitch* p : oldPin.m_aDipSwitches) {
    if (!p) continue;
    for (CDipSwitchPosition& pos : p->m_aPositions)
      if (OnOldPin(pos.m_strDevice, pos.m_strPinNumber, oldPin, oldDevice)) ClearDipPosition(pos);
  }
}

void CZelvorDoc::UndefinePinMultiSwitches(CScanPin& oldPin, CScanObj& oldDevice) {
  for (CScanMulti* p : oldPin.m_aMultiSwitches) {
    if (!p) continue;
    RemoveRows(*p, [&](const CMultiSwitchRow& row) {
      return OnOldPin(row.m_strDeviceName, row.m_strPinNumber, oldPin, oldDevice);
    });
  }
}

}  // namespace tavrin
