// Switch clicks: the cells a click on a switch drives, and the two warnings.
// A click always changes the switch and its cell; the warnings only tell the
// user that the board will not see it yet.
#include <algorithm>
#include <utility>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanMulti.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgSwitchModeWarning.h"
#include "objects/dialogs/DlgSwitchScanWarning.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// Bindings are followed through the pin rather than through the cell numbers
// they copied, so that a device read again with other cells gets the right one.
// A missing device or pin, or a cell the buffer does not hold, writes nothing.
int WritePinCell(CScanObj* pDevice, const std::string& strPinNumber, int nCellKind, int nValue) {
  const CScanPin* pPin = pDevice ? CZelvorDoc::FindPin(*pDevice, strPinNumber) : nullptr;
  if (!pPin) return 0;
  return WriteCell(pDevice->m_pnDriveCells,
                   CellOfKind(nCellKind, pPin->m_nInputCell, pPin->m_nOutputCell, pPin->m_nControlCell), nValue);
}

}  // namespace

void CZelvorView::PressSwitchButtons(unsigned /*nFlags*/, CPoint ptClient) {
  // A button up that never came (released outside the window) must not leave
  // the previous momentary switch on for good.
  if (m_pPressedMomentary) ReleaseSwitchButtons();
  if (!m_doc.m_bShowSwitches) return;
  const CPoint scroll = m_host.GetScrollPosition();
  const int x = ptClient.x + scroll.x;
  const int y = ptClient.y + scroll.y;

  // Last to first: the switch drawn on top wins. No warning on press; the
  // release gives them.
  for (auto it = m_doc.m_listToggles.rbegin(); it != m_doc.m_listToggles.rend(); ++it) {
    CScanToggle& toggle = **it;
    if (toggle.m_bMomentary != 1 || !toggle.HitTestActuator(x, y, m_nZoom)) continue;
    toggle.m_nState = toggle.m_nState ? 0 : 1;
    WritePinCell(m_doc.FindDevice(toggle.m_strDevice), toggle.m_strPinNumber, toggle.m_nCellKind,
                 toggle.GetDriveValue());
    RefreshToggleSwitch(toggle);
    m_pPressedMomentary = &toggle;
    PresentDrawn();
    return;
  }

  // Only the picture changes on press; the digit counts on release.
  for (const auto& pWheel : m_doc.m_listThumbWheels) {
    CScanThumbWheel& wheel = *pWheel;
    if (wheel.HitTestUpButton(x, y, m_nZoom)) wheel.m_nButton = 1;
    else if (wheel.HitTestDownButton(x, y, m_nZoom)) wheel.m_nButton = 2;
    else continue;
    RefreshThumbWheel(wheel);
    PresentDrawn();
    return;
  }
}

void CZelvorView::ClickSwitches(int x, int y) {
  if (!m_doc.m_bShowSwitches) return;

  for (auto it = m_doc.m_listToggles.rbegin(); it != m_doc.m_listToggles.rend(); ++it) {
    CScanToggle& toggle = **it;
    if (!toggle.HitTestActuator(x, y, m_nZoom)) continue;
    WarnSwitchScanOff();
    toggle.m_nState = toggle.m_nState ? 0 : 1;
    CScanObj* pDevice = m_doc.FindDevice(toggle.m_strDevice);
    if (pDevice) WarnSwitchDeviceMode(*pDevice);
    WritePinCell(pDevice, toggle.m_strPinNumber, toggle.m_nCellKind, toggle.GetDriveValue());
    // A pressed momentary switch released on its lever has just gone back.
    if (&toggle == m_pPressedMomentary) m_pPressedMomentary = nullptr;
    RefreshToggleSwitch(toggle);
    PresentDrawn();
    return;
  }

  for (const auto& pWheel : m_doc.m_listThumbWheels) {
    CScanThumbWheel& wheel = *pWheel;
    const bool bUp = wheel.HitTestUpButton(x, y, m_nZoom) != 0;
    if (!bUp && !wheel.HitTestDownButton(x, y, m_nZoom)) continue;
    WarnSwitchScanOff();
    if (bUp) wheel.IncrementDigit();
    else wheel.DecrementDigit();
    wheel.m_nButton = 0;
    m_strWarnedDevices.clear();
    m_bModeWarningArmed = 1;
    for (int n = 0; n < wheel.GetUsedBitCount(); ++n)
      DriveThumbWheelBit(wheel.m_aBits[static_cast<std::size_t>(n)], wheel.m_bInvert);
    RefreshThumbWheel(wheel);
    PresentDrawn();
    return;
  }

  for (auto it = m_doc.m_listDipSwitches.rbegin(); it != m_doc.m_listDipSwitches.rend(); ++it) {
    CScanDIPswitch& dip = **it;
    for (int n = 0; n < CScanDIPswitch::kPositions; ++n) {
      if (!dip.HitTestPosition(x, y, m_nZoom, n)) continue;
      WarnSwitchScanOff();
      CDipSwitchPosition& position = dip.m_aPositions[static_cast<std::size_t>(n)];
      position.m_nState = position.m_nState ? 0 : 1;
      if (!position.m_strDevice.empty()) {
        CScanObj* pDevice = m_doc.FindDevice(position.m_strDevice);
        if (pDevice) WarnSwitchDeviceMode(*pDevice);
        WritePinCell(pDevice, position.m_strPinNumber, position.m_nCellKind,
                     position.GetDriveValue());
      }
      RefreshDipSwitch(dip);
      PresentDrawn();
      return;
    }
  }

  // Only the multi switch hit is redrawn: a refresh also sets the DIP levers
  // sharing its cells from the switch, which must not happen on a click that
  // did not change it.
  for (auto it = m_doc.m_listMultis.rbegin(); it != m_doc.m_listMultis.rend(); ++it) {
    CScanMulti& multi = **it;
    if (!multi.HitTestActuator(x, y, m_nZoom)) continue;
    m_bModeWarningArmed = 1;
    multi.m_nState = multi.m_nState ? 0 : 1;
    bool bFirstRow = true;
    for (const CMultiSwitchRow& row : multi.m_pRows) {
      if (bFirstRow) WarnSwitchScanOff();
      bFirstRow = false;
      CScanObj* pDevice = m_doc.FindDevice(row.m_strDeviceName);
      if (pDevice && m_bModeWarningArmed) WarnSwitchDeviceMode(*pDevice);
      WritePinCell(pDevice, row.m_strPinNumber, row.m_nCellKind, row.GetDriveValue(multi.m_nState));
    }
    RefreshMultiSwitch(multi);
    PresentDrawn();
    return;
  }
}

void CZelvorView::ReleaseSwitchButtons() {
  CScanToggle* pPressed = std::exchange(m_pPressedMomentary, nullptr);
  // The switch may have gone from the canvas since the press.
  const auto itPressed = std::find_if(m_doc.m_listToggles.begin(), m_doc.m_listToggles.end(),
                                      [pPressed](const auto& p) { return pPressed && p.get() == pPressed; });
  if (itPressed != m_doc.m_listToggles.end()) {
    CScanToggle& toggle = **itPressed;
    toggle.m_nState = toggle.m_nState ? 0 : 1;
    WritePinCell(m_doc.FindDevice(toggle.m_strDevice), toggle.m_strPinNumber, toggle.m_nCellKind,
                 toggle.GetDriveValue());
    if (m_doc.m_bShowSwitches) RefreshToggleSwitch(toggle);
  }
  if (m_doc.m_bShowSwitches) {
    for (const auto& pWheel : m_doc.m_listThumbWheels) {
      if (pWheel->m_nButton == 0) continue;
      pWheel->m_nButton = 0;
      DrawThumbWheel(*pWheel);
    }
  }
  PresentDrawn();
}

void CZelvorView::WarnSwitchScanOff() {
  if (m_doc.m_bScriptRecorderOpen || m_bScanActive || !m_doc.m_bShowSwitchScanWarning) return;
  CDlgSwitchScanWarning dlg;
  dlg.m_bShowAgain = m_doc.m_bShowSwitchScanWarning;
  if (dlg.DoModal() == IDOK) m_doc.m_bShowSwitchScanWarning = dlg.m_bShowAgain;
}

void CZelvorView::WarnSwitchDeviceMode(const CScanObj& device) {
  if (!m_doc.m_bScanning || !m_doc.m_bShowSwitchExtestWarning) return;
  if (device.m_nMode == CScanObj::kModeExtest || device.m_nMode == CScanObj::kModeIntest) return;
  // One mode warning per click is enough.
  m_bModeWarningArmed = 0;
  CDlgSwitchModeWarning dlg;
  dlg.m_bShowAgain = m_doc.m_bShowSwitchExtestWarning;
  if (dlg.DoModal() == IDOK) m_doc.m_bShowSwitchExtestWarning = dlg.m_bShowAgain;
}

void CZelvorView::DriveThumbWheelBit(const CThumbWheelBit& bit, int bInvert) {
  CScanObj* pDevice = m_doc.FindDevice(bit.m_strDeviceName);
  if (!pDevice) return;
  if (m_bModeWarningArmed && m_bScanActive &&
      std::find(m_strWarnedDevices.begin(), m_strWarnedDevices.end(), pDevice->m_strDutName) ==
          m_strWarnedDevices.end()) {
    WarnSwitchDeviceMode(*pDevice);
    m_strWarnedDevices.push_back(pDevice->m_strDutName);
  }
  // The pin must still be there, but a bit drives the cells it copied.
  if (!CZelvorDoc::FindPin(*pDevice, bit.m_strPinNumber)) return;
  const int nCell = bit.m_nCellKind == kCellInput    ? bit.m_nInputCell
                    : bit.m_nCellKind == kCellOutput ? bit.m_nOutputCell
                                                     : bit.m_nControlCell;
  const int nValue = bInvert ? (bit.m_nState == 0 ? 1 : 0) : (bit.m_nState != 0 ? 1 : 0);
  WriteCell(pDevice->m_pnDriveCells, nCell, nValue);
}

}  // namespace tavrin
