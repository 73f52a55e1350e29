// What the device's switches and its EXTEST drive policy write into the drive
// cells, and the device-wide settings Device Options hands down to the pins.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "device/ScanObj.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanMulti.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"

namespace tavrin {

namespace {

// The state a switch shows for a drive value.
int StateForDrive(int nDrive, int bInvert) { return (nDrive == 1) != (bInvert != 0) ? 1 : 0; }

}  // namespace

// Writes the positions of this device's bound switches into m_pnDriveCells. Toggles write straight
// to their bound cell. Multi-switch rows are filtered here by device key and pin number. DIP
// switches and thumb wheels get fnOwnCells, which hands back an empty span for any other device,
// so they can write only this device's cells.
void CScanObj::ApplySwitchStates() {
  // Bindings to another device's pins are applied when that device's turn comes.
  const DriveCellLookup fnOwnCells = [this](const std::string& strDevice) -> std::span<int> {
    // The key compared is m_strDutName, the name that bindings store, not the user's display name.
    if (strDevice != m_strDutName) return {};
    return m_pnDriveCells;
  };
  for (CScanPin& pin : m_ppPins) {
    // The bound flags are 1 exactly while their slot has entries, as Bind and Unbind keep them, so
    // a 0 flag means there is nothing to walk.
    if (pin.m_bTogglesBound)
      for (const CScanToggle* pToggle : pin.m_aToggles) WriteCell(m_pnDriveCells, pToggle->GetBoundCell(), pToggle->GetDriveValue());
    if (pin.m_bDipSwitchesBound)
      for (const CScanDIPswitch* pDip : pin.m_aDipSwitches) pDip->DrivePositions(fnOwnCells);
    if (pin.m_bMultiSwitchesBound) {
      for (const CScanMulti* pMulti : pin.m_aMultiSwitches)
        for (const CMultiSwitchRow& row : pMulti->m_pRows)
          if (row.m_strDeviceName == m_strDutName && row.m_strPinNumber == pin.m_strNumber)
            row.Drive(m_pnDriveCells, pMulti->m_nState);
    }
    if (pin.m_bThumbWheelsBound)
      for (const CScanThumbWheel* pWheel : pin.m_aThumbWheels) pWheel->DriveBits(fnOwnCells);
  }
}

// A '1' or '0' is written to the cell; 'X' or NUL leaves the cell's current value. Whatever the
// cell then holds is shown by this pin's switches of that cell kind. If ReadCell gives no value,
// no switch is touched.
void CScanObj::SetDriveCell(int nCellKind, CScanPin& pin, char chValue, int nCell) {
  if (chValue == '1' || chValue == '0') WriteCell(m_pnDriveCells, nCell, chValue == '1' ? 1 : 0);
  int nDrive = 0;
  if (!ReadCell(m_pnDriveCells, nCell, nDrive)) return;

  // StateForDrive(1, 0) is 1, StateForDrive(1, 1) is 0 and StateForDrive(0, 1) is 1: invert flips
  // the shown state.
  for (CScanToggle* pToggle : pin.m_aToggles)
    if (pToggle->m_nCellKind == nCellKind) pToggle->m_nState = StateForDrive(nDrive, pToggle->m_bInvert);

  // A DIP switch or thumb wheel on this pin may hold entries bound to other pins, devices or cell
  // kinds; only entries matching all three follow this cell.
  const auto bindsHere = [&](const std::string& strDevice, const std::string& strPinNumber, int nKind) {
    return strDevice == m_strDutName && strPinNumber == pin.m_strNumber && nKind == nCellKind;
  };
  for (CScanDIPswitch* pDip : pin.m_aDipSwitches)
    for (CDipSwitchPosition& position : pDip->m_aPositions)
      if (!position.m_strPinNumber.empty() && bindsHere(position.m_strDevice, position.m_strPinNumber, position.m_nCellKind))
        position.m_nState = StateForDrive(nDrive, position.m_bInvert);
  for (CScanThumbWheel* pWheel : pin.m_aThumbWheels) {
    bool bChanged = false;
    // Bits past GetUsedBitCount are never read or changed.
    for (int n = 0; n < pWheel->GetUsedBitCount(); ++n) {
      CThumbWheelBit& bit = pWheel->m_aBits[static_cast<std::size_t>(n)];
      if (bit.m_strPinNumber.empty() || !bindsHere(bit.m_strDeviceName, bit.m_strPinNumber, bit.m_nCellKind)) continue;
      bit.m_nState = StateForDrive(nDrive, pWheel->m_bInvert);
      bChanged = true;
    }
    // The digit follows its bits.
    if (bChanged) pWheel->SetDigitFromBits();
  }
}

// Drive cells first take the captured values, over the shorter of the two arrays. Policy 2 writes
// each pin's safe values and makes the switches follow the cells. Policy 1 forces safe values,
// then ApplySwitchStates writes over them, so a bound switch wins on its own cell. Any other value
// keeps the captured values plus the switches.
void CScanObj::ApplyExtestPolicy(int nExtestApply) {
  // The pins go on driving what they showed before anything else is imposed.
  const std::size_t nCells = std::min(m_pnDriveCells.size(), m_pnCapturedCells.size());
  for (std::size_t n = 0; n < nCells; ++n) m_pnDriveCells[n] = m_pnCapturedCells[n];

  if (nExtestApply == 2) {
    for (CScanPin& pin : m_ppPins) {
      if (pin.m_nInputCell != -1) SetDriveCell(kCellInput, pin, pin.m_chInputSafe, pin.m_nInputCell);
      if (pin.m_nOutputCell != -1) SetDriveCell(kCellOutput, pin, pin.m_chOutputSafe, pin.m_nOutputCell);
      if (pin.m_nControlCell != -1) SetDriveCell(kCellTristate, pin, pin.m_chControlSafe, pin.m_nControlCell);
    }
    // Returning here skips ApplySwitchStates: under policy 2 the switches were set from the cells,
    // and writing them back would change nothing.
    return;
  }
  if (nExtestApply == 1) {
    const auto forceSafe = [this](int nCell, char chSafe) {
      if (chSafe == '1' || chSafe == '0') WriteCell(m_pnDriveCells, nCell, chSafe == '1' ? 1 : 0);
    };
    for (const CScanPin& pin : m_ppPins) {
      forceSafe(pin.m_nInputCell, pin.m_chInputSafe);
      forceSafe(pin.m_nOutputCell, pin.m_chOutputSafe);
      forceSafe(pin.m_nControlCell, pin.m_chControlSafe);
    }
  }
  ApplySwitchStates();
}

// The kind is stored even when no pin takes it. A pin without the needed cell keeps its own view;
// kViewBidir needs both an input and an output cell. kViewStatic falls to the default case, so it
// changes no pin, and -1 stops before the loop.
void CScanObj::ApplyViewAllPinsAs(int nViewKind) {
  m_nViewAllPinsAs = nViewKind;
  if (nViewKind == -1) return;
  for (CScanPin& pin : m_ppPins) {
    bool bHasCells = false;
    switch (nViewKind) {
      case CScanPin::kViewInput: bHasCells = pin.m_nInputCell != -1; break;
      case CScanPin::kViewOutput: bHasCells = pin.m_nOutputCell != -1; break;
      case CScanPin::kViewTristate: bHasCells = pin.m_nControlCell != -1; break;
      case CScanPin::kViewBidir: bHasCells = pin.m_nInputCell != -1 && pin.m_nOutputCell != -1; break;
      default: break;
    }
    if (bHasCells) pin.m_nViewKind = nViewKind;
  }
}

void CScanObj::RenameDeviceInBindings(const std::string& strNewName) {
  for (CScanPin& pin : m_ppPins) {
    // Only rows of multi switches are visited; a pin whose multi-switch flag is 0 is skipped.
    if (!pin.m_bMultiSwitchesBound) continue;
    for (CScanMulti* pMulti : pin.m_aMultiSwitches)
      for (CMultiSwitchRow& row : pMulti->m_pRows)
        if (row.m_strDeviceName == m_strDutName) row.m_strDutName = strNewName;
  }
}

// This copy and the two that follow overwrite every pin's own colours, including those set in Pin
// Options.
void CScanObj::ApplyInputColors() {
  for (CScanPin& pin : m_ppPins) {
    pin.m_nInputHighColor = m_nInputHighColor;
    pin.m_nInputLowColor = m_nInputLowColor;
  }
}

void CScanObj::ApplyOutputColors() {
  for (CScanPin& pin : m_ppPins) {
    pin.m_nOutputHighColor = m_nOutputHighColor;
    pin.m_nOutputLowColor = m_nOutputLowColor;
  }
}

void CScanObj::ApplyTristateColors() {
  for (CScanPin& pin : m_ppPins) {
    pin.m_nTristateHighColor = m_nTristateHighColor;
    pin.m_nTristateLowColor = m_nTristateLowColor;
  }
}

void CScanObj::ApplyStaticPinColors() {
  // A negative count counts as 0. With m_nStaticPinNames 5, four names and three colours, only the
  // first three names are searched.
  const std::size_t nNames = std::min({static_cast<std::size_t>(std::max(m_nStaticPinNames, 0)),
                                       m_astrStaticPinNames.size(), m_adwStaticPinColors.size()});
  for (CScanPin& pin : m_ppPins) {
    // Only pins that show static take a colour; the first name that matches wins, and a pin with
    // no match keeps its colour.
    if (pin.m_nViewKind != CScanPin::kViewStatic) continue;
    for (std::size_t n = 0; n < nNames; ++n) {
      if (m_astrStaticPinNames[n] != pin.m_strName) continue;
      pin.m_nStaticColor = static_cast<int>(m_adwStaticPinColors[n]);
      break;
    }
  }
}

}  // namespace tavrin
