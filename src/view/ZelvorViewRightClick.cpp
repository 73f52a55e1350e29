// The right mouse button on the canvas: the editor of whatever lies under the
// cursor, then the bound objects brought in step with what it changed.
#include <algorithm>
#include <memory>
#include <string>

#include "device/ScanObj.h"
#include "objects/CanvasSupport.h"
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
#include "port/JtagPort.h"
#include "view/ViewHitTest.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

template <class T>
T* FirstHit(const OwnedList<T>& list, int x, int y, int nZoom) {
  for (const auto& p : list)
    if (HitAt(*p, x, y, nZoom)) return p.get();
  return nullptr;
}

}  // namespace

void CZelvorView::OnRButtonDown(unsigned /*nFlags*/, CPoint ptClient) {
  if (m_doc.m_bScriptPlaying) return;
  const CPoint scroll = m_host.GetScrollPosition();
  if (!EditObjectAt(ptClient.x + scroll.x, ptClient.y + scroll.y)) return;
  m_bRedrawAll = 1;
  // A new label, or an LED a pin's options placed, may reach past the canvas.
  m_doc.GrowCanvasToPlacedObjects();
}

int CZelvorView::EditObjectAt(int x, int y) {
  CZelvorDoc& d = m_doc;
  const int z = m_nZoom;
  // An object lying over a device takes the click before the device does.
  // Text boxes and the power LED edit themselves and know nothing of the
  // document, so their OK is made a change to save here.
  if (d.m_bShowTextBoxes) {
    if (CScanTextBox* pBox = FirstHit(d.m_listTextBoxes, x, y, z)) {
      if (pBox->EditProperties()) d.m_bDirty = 1;
      return 1;
    }
  }
  if (d.m_bShowLeds) {
    if (d.m_pPowerLed && d.m_pPowerLed->HitTest(x, y, z)) {
      if (d.m_pPowerLed->EditProperties()) d.m_bDirty = 1;
      return 1;
    }
    if (CScanLED* pLed = FirstHit(d.m_listLeds, x, y, z)) {
      d.ModifyLed(*pLed);
      return 1;
    }
    if (CScan7SegLED* pSeg = FirstHit(d.m_listSevenSegs, x, y, z)) {
      d.ModifySevenSegLed(*pSeg);
      return 1;
    }
    if (CScanHex7SegLED* pHex = FirstHit(d.m_listHexSevenSegs, x, y, z)) {
      d.ModifyHexLed(*pHex);
      return 1;
    }
    if (CScanBarGraphLED* pBar = FirstHit(d.m_listBarGraphs, x, y, z)) {
      d.ModifyBarGraphLed(*pBar);
      return 1;
    }
  }
  if (d.m_bShowSwitches) {
    if (CScanToggle* pToggle = FirstHit(d.m_listToggles, x, y, z)) {
      d.ModifyToggleSwitch(*pToggle);
      return 1;
    }
    if (CScanMulti* pMulti = FirstHit(d.m_listMultis, x, y, z)) {
      d.ModifyMultiSwitch(*pMulti);
      return 1;
    }
    if (CScanThumbWheel* pWheel = FirstHit(d.m_listThumbWheels, x, y, z)) {
      d.ModifyThumbWheel(*pWheel);
      return 1;
    }
    if (CScanDIPswitch* pDip = FirstHit(d.m_listDipSwitches, x, y, z)) {
      d.ModifyDipSwitch(*pDip);
      return 1;
    }
  }
  if (!d.m_bShowScanChain) return 0;
  if (m_bPortPresent && d.m_pPort && d.m_pPort->HitTest(x, y)) {
    d.ChangePort();
    return 1;
  }
  for (const auto& pDevice : d.m_listDevices) {
    CScanObj& device = *pDevice;
    if (!device.HitTest(x, y)) continue;
    for (int nPin = 0; nPin < device.m_nPins; ++nPin) {
      if (!device.HitTestPin(nPin, x, y)) continue;
      EditPin(device, nPin);
      return 1;
    }
    EditDevice(device);
    return 1;
  }
  return 0;
}

void CZelvorView::EditPin(CScanObj& device, int nPin) {
  CScanPin* pPin = device.GetPin(nPin);
  if (pPin == nullptr) return;
  const std::string strOldNetName = pPin->m_strNetName;
  if (pPin->m_nViewKind == CScanPin::kViewStatic) {
    if (device.ShowStaticPinProperties(nPin)) m_doc.SetModifiedFlag();
    return;
  }

  const CPoint pt = m_doc.NextNewObjectPosition();
  int bLedAdded = 0;
  int bDriveChanged = 0;
  std::unique_ptr<CScanLED> pNewLed;
  if (device.ShowPinOptions(nPin, bLedAdded, m_doc.m_nLedCount, bDriveChanged, pt.x, pt.y, pNewLed))
    m_doc.SetModifiedFlag();
  if (bLedAdded && pNewLed) {
    m_doc.m_listLeds.push_back(std::move(pNewLed));
    ++m_doc.m_nLedCount;
    m_doc.SetModifiedFlag();
  }
  if (bDriveChanged) {
    if (pPin->m_bTogglesBound) SyncPinToggles(*pPin, device);
    if (pPin->m_bDipSwitchesBound) SyncPinDipSwitches(*pPin, device);
    if (pPin->m_bMultiSwitchesBound) SyncPinMultiSwitches(*pPin, device);
  }
  if (pPin->m_strNetName != strOldNetName) UpdatePinNetInBindings(device, nPin, strOldNetName);
}

void CZelvorView::EditDevice(CScanObj& device) {
  const std::string strOldName = device.m_strDeviceName;
  device.m_listOtherDeviceNames.clear();
  for (const auto& pOther : m_doc.m_listDevices)
    if (pOther->m_strDeviceName != strOldName) device.m_listOtherDeviceNames.push_back(pOther->m_strDeviceName);

  // The Net Names page may choose another folder, which then becomes the default.
  device.m_strNetNameDir = m_doc.m_strDefaultNetDir;
  int bReplaceRequest = 0;
  if (device.ShowDeviceOptions(m_doc.m_bShowExtestEntryWarning, bReplaceRequest, m_doc.m_bFlashProgOpen))
    m_doc.SetModifiedFlag();
  m_doc.m_strDefaultNetDir = device.m_strNetNameDir;
  if (bReplaceRequest) {
    auto pos = std::find_if(m_doc.m_listDevices.begin(), m_doc.m_listDevices.end(),
                            [&](const auto& p) { return p.get() == &device; });
    // The device may be deleted by the replacement: nothing touches it after.
    m_doc.ReplaceDevice(device, pos);
    return;
  }
  if (device.m_strDeviceName != strOldName) UpdateDeviceNameInBindings(device, strOldName);
}

void CZelvorView::SyncPinToggles(CScanPin& pin, CScanObj& device) {
  for (CScanToggle* pToggle : pin.m_aToggles) {
    int nDrive = 0;
    ReadCell(device.m_pnDriveCells, CellOfKind(pToggle->m_nCellKind, pin.m_nInputCell, pin.m_nOutputCell,
                                               pin.m_nControlCell),
             nDrive);
    pToggle->m_nState = (nDrive == 1) != (pToggle->m_bInvert != 0) ? 1 : 0;
    RefreshToggleSwitch(*pToggle);
  }
}

void CZelvorView::SyncPinDipSwitches(CScanPin& pin, CScanObj& /*device*/) {
  // Each position reads its own device's cell, so a DIP switch spread over
  // several devices comes right as a whole.
  for (CScanDIPswitch* pDip : pin.m_aDipSwitches) RefreshDipSwitch(*pDip);
}

void CZelvorView::SyncPinMultiSwitches(CScanPin& pin, CScanObj& /*device*/) {
  for (CScanMulti* pMulti : pin.m_aMultiSwitches) RefreshMultiSwitch(*pMulti);
}

void CZelvorView::UpdatePinNetInBindings(CScanObj& device, int nPin, const std::string& /*strOldNetName*/) {
  CScanPin* pPin = device.GetPin(nPin);
  if (pPin == nullptr) return;
  const CScanPin& pin = *pPin;
  for (CScanLED* pLed : pin.m_aLeds) pLed->m_strNetName = pin.m_strNetName;
  for (CScanToggle* pToggle : pin.m_aToggles) pToggle->m_strNetName = pin.m_strNetName;

  auto update = [&](auto& element) {
    if (element.m_strDevice != device.m_strDutName || element.m_strPinNumber != pin.m_strNumber ||
        element.m_strPinName != pin.m_strName)
      return;
    element.m_strNetName = pin.m_strNetName;
    element.m_strBindingText =
        ElementBindingText(device.m_strDeviceName, pin.m_strNumber, pin.m_strName, element.m_nCellKind);
  };
  for (CScan7SegLED* pDisplay : pin.m_a7Segs)
    for (auto& segment : pDisplay->m_aSegments) update(segment);
  for (CScanBarGraphLED* pDisplay : pin.m_aBarGraphs)
    for (auto& bar : pDisplay->m_aBars) update(bar);
}

void CZelvorView::UpdateDeviceNameInBindings(CScanObj& device, const std::string& strOldName) {
  // Bound records are found by the device's key: the old user name may be
  // shared by an object that was bound to another device of that name.
  const std::string& strKey = device.m_strDutName;
  const std::string& strNewName = device.m_strDeviceName;

  auto renameLabelled = [&](auto& obj) {
    if (obj.m_strDevice != strKey) return;
    obj.m_strDisplayName = strNewName;
    if (obj.m_strLabel == strOldName + ":" + obj.m_strPinNumber) obj.m_strLabel = strNewName + ":" + obj.m_strPinNumber;
  };
  for (const auto& p : m_doc.m_listLeds) renameLabelled(*p);
  for (const auto& p : m_doc.m_listToggles) renameLabelled(*p);

  auto renameElement = [&](auto& element) {
    if (element.m_strDevice != strKey) return;
    element.m_strDisplayName = strNewName;
    element.m_strBindingText = ElementBindingTextWithoutCell(strNewName, element.m_strPinNumber, element.m_strPinName);
  };
  for (const auto& p : m_doc.m_listSevenSegs) {
    for (auto& segment : p->m_aSegments) renameElement(segment);
    if (p->m_strEnableDevice == strKey) p->m_strEnableDisplayName = strNewName;
  }
  for (const auto& p : m_doc.m_listBarGraphs)
    for (auto& bar : p->m_aBars) renameElement(bar);
  for (const auto& p : m_doc.m_listHexSevenSegs) {
    for (auto& bit : p->m_aBits)
      if (bit.m_strDevice == strKey) bit.m_strDisplayName = strNewName;
    if (p->m_strEnableDevice == strKey) p->m_strEnableDisplayName = strNewName;
  }
  for (const auto& p : m_doc.m_listThumbWheels)
    for (auto& bit : p->m_aBits)
      if (bit.m_strDeviceName == strKey) bit.m_strDutName = strNewName;
  for (const auto& p : m_doc.m_listDipSwitches) {
    for (auto& position : p->m_aPositions) {
      if (position.m_strDevice != strKey) continue;
      position.m_strDisplayName = strNewName;
      position.m_strBindingText = DipPositionBindingText(position.m_strDisplayName, position.m_strPinNumber,
                                                         position.m_strPinName, position.m_nCellKind);
    }
  }
  for (const auto& p : m_doc.m_listMultis)
    for (auto& row : p->m_pRows)
      if (row.m_strDeviceName == strKey) row.m_strDutName = strNewName;

  // A flash row shows and saves its device's name, and a setup file is read
  // back by that name: a row left with the old one would save a file this
  // chain refuses.
  for (auto* pRows : {&m_doc.m_flashSetup.m_listFlashSignals, &m_doc.m_flashSetup.m_listFlashBanks,
                      &m_doc.m_flashSetup.m_listFlashStatics, &m_doc.m_spiSetup.m_listSpiSignals,
                      &m_doc.m_spiSetup.m_listSpiStatics})
    for (auto& pRow : *pRows)
      if (pRow->m_strDevice == strKey) pRow->m_strDut = strNewName;
}

}  // namespace tavrin
