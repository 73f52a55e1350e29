// Canvas objects: the Modify commands, which rerun an object's dialog on its
// settings and move its binding from the old pin to the one chosen.
#include "document/ZelvorDoc.h"

#include "device/ScanObj.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// A pin that cannot be found leaves the object unbound; the old pin's cells and
// net name would only describe a binding it no longer has.
template <class T>
void ForgetPinCells(T& obj) {
  obj.m_nInputCell = obj.m_nOutputCell = obj.m_nControlCell = -1;
  obj.m_strNetName.clear();
  obj.m_bUndefined = 1;
}

}  // namespace

void CZelvorDoc::ModifyLed(CScanLED& led) {
  CDlgAddLED dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_bModify = 1;
  dlg.m_nLedCount = m_nLedCount;
  dlg.m_bUnbound = led.m_bUndefined;
  dlg.m_strName = led.m_strName;
  dlg.m_strLabel = led.m_strLabel;
  dlg.m_nColor = led.m_nColor;
  dlg.m_strDeviceName = led.m_strDevice;
  dlg.m_strDutName = led.m_strDisplayName;
  dlg.m_strPinNumber = led.m_strPinNumber;
  dlg.m_strPinName = led.m_strPinName;
  dlg.m_nLatching = led.m_nLatching;
  dlg.m_bInvert = led.m_bInvert;
  dlg.m_nCellKind = led.m_nCellKind;
  dlg.m_nInputCell = led.m_nInputCell;
  dlg.m_nOutputCell = led.m_nOutputCell;
  dlg.m_nControlCell = led.m_nControlCell;
  if (dlg.DoModal() != IDOK) return;

  // A changed LED is a change to save, though opening the dialog is not.
  m_bDirty = 1;
  UnbindLed(led);
  if (dlg.m_bUnbound) {
    led.Reset();
  } else {
    led.m_strDevice = dlg.m_strDeviceName;
    led.m_strDisplayName = dlg.m_strDutName;
    led.m_strPinName = dlg.m_strPinName;
    led.m_strPinNumber = dlg.m_strPinNumber;
    led.m_bInvert = dlg.m_bInvert;
  }
  led.m_strName = dlg.m_strName;
  led.m_strLabel = dlg.m_strLabel;
  led.m_nColor = dlg.m_nColor;
  led.m_nLatching = dlg.m_nLatching;
  if (dlg.m_bClearLatch) led.m_nState = 0;
  if (dlg.m_bUnbound) return;

  led.m_nCellKind = dlg.m_nCellKind;
  ForgetPinCells(led);
  if (!BindLed(led) || led.m_nLatching == 1) return;
  // A plain LED shows its new cell at once instead of waiting for it to change.
  const CScanObj* device = FindDevice(led.m_strDevice);
  int nCaptured = 0;
  if (!device || !ReadCell(device->m_pnCapturedCells, led.GetBoundCell(), nCaptured)) return;
  if (nCaptured == 0)
    led.m_nState = led.m_bInvert ? 1 : 0;
  else if (nCaptured == 1)
    led.m_nState = led.m_bInvert ? 0 : 1;
}

void CZelvorDoc::ModifyToggleSwitch(CScanToggle& toggle) {
  // Marked before the dialog, as for every switch: even a cancelled Modify of a
  // switch counts as a change.
  m_bDirty = 1;
  CDlgAddToggleSwitch dlg;
  dlg.OfferDevices(m_listDevices);
  for (const auto& p : m_listToggles) dlg.m_listToggles.push_back(p.get());
  for (const auto& p : m_listThumbWheels) dlg.m_listThumbWheels.push_back(p.get());
  for (const auto& p : m_listDipSwitches) dlg.m_listDipSwitches.push_back(p.get());
  dlg.m_bModify = 1;
  dlg.m_nSwitchCount = m_nToggleCount;
  dlg.m_strDeviceName = toggle.m_strDevice;
  dlg.m_strDutName = toggle.m_strDisplayName;
  dlg.m_strPinNumber = toggle.m_strPinNumber;
  dlg.m_strPinName = toggle.m_strPinName;
  dlg.m_bInvert = toggle.m_bInvert;
  dlg.m_strName = toggle.m_strName;
  dlg.m_strLabel = toggle.m_strLabel;
  dlg.m_nColor = toggle.m_nColor;
  dlg.m_nCellKind = toggle.m_nCellKind;
  dlg.m_nInputCell = toggle.m_nInputCell;
  dlg.m_nOutputCell = toggle.m_nOutputCell;
  dlg.m_nControlCell = toggle.m_nControlCell;
  dlg.m_bMomentary = toggle.m_bMomentary;
  dlg.m_bAutoToggle = toggle.m_bAutoToggle;
  dlg.m_bUnbound = toggle.m_bUndefined;
  if (dlg.DoModal() != IDOK) return;

  UnbindToggle(toggle);
  if (dlg.m_bUnbound) {
    toggle.Reset();
  } else {
    toggle.m_strPinNumber = dlg.m_strPinNumber;
    toggle.m_strPinName = dlg.m_strPinName;
    toggle.m_strDevice = dlg.m_strDeviceName;
    toggle.m_strDisplayName = dlg.m_strDutName;
    toggle.m_nCellKind = dlg.m_nCellKind;
    toggle.m_bInvert = dlg.m_bInvert;
  }
  toggle.m_bMomentary = dlg.m_bMomentary;
  toggle.m_strName = dlg.m_strName;
  toggle.m_strLabel = dlg.m_strLabel;
  toggle.m_bAutoToggle = dlg.m_bAutoToggle;
  toggle.m_nColor = dlg.m_nColor;
  if (!dlg.m_bUnbound) {
    ForgetPinCells(toggle);
    // Unlike Add, the switch keeps its position and drives it into the new cell.
    if (BindToggle(toggle))
      if (CScanObj* device = FindDevice(toggle.m_strDevice)) toggle.DriveCell(device->m_pnDriveCells);
  }
  m_bViewChanged = 1;
}

}  // namespace tavrin
