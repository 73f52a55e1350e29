// While the script recorder is open the drive cells come from the script or a
// recorded step, not from clicks: the switches follow the cells.
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// The state a binding takes from its device's drive cell; -1 when the binding
// is left alone (no such device, a mode that drives no pins, no such cell).
int StateFromDriveCell(const CZelvorDoc& doc, const std::string& strDevice, int nKind, int nInputCell,
                       int nOutputCell, int nControlCell, int bInvert) {
  const CScanObj* pDevice = doc.FindDevice(strDevice);
  if (!pDevice) return -1;
  if (pDevice->m_nMode != CScanObj::kModeExtest && pDevice->m_nMode != CScanObj::kModeIntest) return -1;
  const int nCell = CellOfKind(nKind, nInputCell, nOutputCell, nControlCell);
  if (nCell < 0 || nCell >= static_cast<int>(pDevice->m_pnDriveCells.size())) return -1;
  const int nState = pDevice->m_pnDriveCells[static_cast<size_t>(nCell)] != 0 ? 1 : 0;
  return bInvert ? 1 - nState : nState;
}

}  // namespace

void CZelvorView::UpdateThumbWheelBit(CThumbWheelBit& bit, const CScanThumbWheel& wheel) {
  const int nState = StateFromDriveCell(m_doc, bit.m_strDeviceName, bit.m_nCellKind, bit.m_nInputCell,
                                        bit.m_nOutputCell, bit.m_nControlCell, wheel.m_bInvert);
  if (nState >= 0) bit.m_nState = nState;
}

void CZelvorView::UpdateSwitchesFromCells() {
  const bool bShow = m_doc.m_bShowSwitches != 0;
  for (const auto& pToggle : m_doc.m_listToggles) {
    CScanToggle& toggle = *pToggle;
    // An auto-toggle switch flips its own cell on every scan.
    if (toggle.m_bAutoToggle) continue;
    const int nState = StateFromDriveCell(m_doc, toggle.m_strDevice, toggle.m_nCellKind, toggle.m_nInputCell,
                                          toggle.m_nOutputCell, toggle.m_nControlCell, toggle.m_bInvert);
    if (nState < 0) continue;
    toggle.m_nState = nState;
    if (bShow) RefreshToggleSwitch(toggle);
  }
  for (const auto& pDip : m_doc.m_listDipSwitches) {
    CScanDIPswitch& dip = *pDip;
    for (CDipSwitchPosition& position : dip.m_aPositions) {
      if (!position.IsBound()) continue;
      const int nState = StateFromDriveCell(m_doc, position.m_strDevice, position.m_nCellKind, position.m_nInputCell,
                                            position.m_nOutputCell, position.m_nControlCell, position.m_bInvert);
      if (nState < 0) continue;
      position.m_nState = nState;
      if (bShow) DrawDipSwitch(dip);
    }
  }
  for (const auto& pWheel : m_doc.m_listThumbWheels) {
    CScanThumbWheel& wheel = *pWheel;
    const int nBits = wheel.m_nType == CScanThumbWheel::kTypeSevenSeg ? CScanThumbWheel::kBits : 4;
    for (int n = 0; n < nBits; ++n) {
      CThumbWheelBit& bit = wheel.m_aBits[static_cast<size_t>(n)];
      if (bit.m_nCellKind < 0) continue;
      UpdateThumbWheelBit(bit, wheel);
    }
    if (!bShow) continue;
    wheel.SetDigitFromBits();
    RefreshThumbWheel(wheel);
  }
}

}  // namespace tavrin
