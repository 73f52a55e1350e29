// The user's work on one pin: the pin option dialog of the device's mode and the
// static pin properties of a pin without cells.
#include <memory>

#include "device/ScanObj.h"
#include "devicedialogs/DlgPinOptions.h"
#include "objects/ScanLED.h"
#include "objects/dialogs/DlgStaticPinProperties.h"

namespace tavrin {

namespace {

// The dialog of the device's mode; a control cell that disables the output at 1
// takes the Inv variant.
std::unique_ptr<CDlgPinOptions> CreatePinOptionsDialog(int nMode, int nDisval) {
  const bool bInv = nDisval == 1;
  switch (nMode) {
    case CScanObj::kModeSamplePreload:
      if (bInv) return std::make_unique<CDlgPinOptSamplePreloadInv>();
      return std::make_unique<CDlgPinOptSamplePreload>();
    case CScanObj::kModeExtest:
    case CScanObj::kModeIntest:
      if (bInv) return std::make_unique<CDlgPinOptExtestInv>();
      return std::make_unique<CDlgPinOptExtest>();
    default:
      if (bInv) return std::make_unique<CDlgPinOptBypassInv>();
      return std::make_unique<CDlgPinOptBypass>();
  }
}

}  // namespace

int CScanObj::ShowPinOptions(int nPin, int& bLedAdded, int nLedNumber, int& bDriveChanged, int x, int y,
                             std::unique_ptr<CScanLED>& pNewLed) {
  bLedAdded = 0;
  bDriveChanged = 0;
  CScanPin* pPin = GetPin(nPin);
  if (!pPin) return 0;
  CScanPin& pin = *pPin;
  std::unique_ptr<CDlgPinOptions> pDlg = CreatePinOptionsDialog(m_nMode, pin.m_nDisval);
  CDlgPinOptions& dlg = *pDlg;
  const CDlgPinOptions::Family eFamily = dlg.GetVariant().eFamily;

  dlg.m_strPinLabel = "Pin " + pin.m_strNumber;
  dlg.m_strPinNumber = pin.m_strNumber;
  dlg.m_strPinName = pin.m_strName;
  dlg.m_strNetName = pin.m_strNetName;
  dlg.m_strDutName = m_strDeviceName;
  dlg.m_nLedCounter = nLedNumber;
  dlg.m_nViewKind = pin.m_nViewKind;
  dlg.m_nLedCellKind = -1;
  dlg.m_nInputCell = pin.m_nInputCell;
  dlg.m_nOutputCell = pin.m_nOutputCell;
  dlg.m_nControlCell = pin.m_nControlCell;
  dlg.m_nInputHigh = pin.m_nInputHighColor;
  dlg.m_nInputLow = pin.m_nInputLowColor;
  dlg.m_nOutputHigh = pin.m_nOutputHighColor;
  dlg.m_nOutputLow = pin.m_nOutputLowColor;
  dlg.m_nTristateHigh = pin.m_nTristateHighColor;
  dlg.m_nTristateLow = pin.m_nTristateLowColor;
  dlg.m_bMarked = pin.m_bMarked;
  dlg.m_bUnmarkPending = pin.m_bHighlighted;
  dlg.m_nMode = m_nMode;
  dlg.m_pDriveCells = &m_pnDriveCells;
  dlg.m_pPin = &pin;
  dlg.m_pbRedrawPins = &m_bRedrawPins;

  const int nResult = dlg.DoModal();
  if (nResult != IDOK) return dlg.m_bApplied ? 1 : 0;

  if (eFamily != CDlgPinOptions::Family::Bypass) {
    pin.m_nViewKind = dlg.m_nViewKind;
    pin.m_bMarked = dlg.m_bMarked;
    pin.m_bHighlighted = dlg.m_bUnmarkPending;
    // The mark is taken off the canvas by one redraw of the pins.
    if (pin.m_bHighlighted) {
      m_bRedrawPins = 1;
      pin.m_bHighlighted = 0;
    }
  }
  // OK wrote the drive cells whichever cell the pin shows, so its switches must
  // follow them in every case.
  if (eFamily == CDlgPinOptions::Family::Extest) bDriveChanged = 1;
  if (dlg.m_bPropertiesChanged) {
    // Not the number: bindings find the pin by it.
    pin.m_strName = dlg.m_strPinName;
    pin.m_strNetName = dlg.m_strNetName;
    pin.m_nInputHighColor = dlg.m_nInputHigh;
    pin.m_nInputLowColor = dlg.m_nInputLow;
    pin.m_nOutputHighColor = dlg.m_nOutputHigh;
    pin.m_nOutputLowColor = dlg.m_nOutputLow;
    pin.m_nTristateHighColor = dlg.m_nTristateHigh;
    pin.m_nTristateLowColor = dlg.m_nTristateLow;
  }
  if (dlg.m_bLedRequested) {
    auto pLed = std::make_unique<CScanLED>();
    pLed->m_strName = dlg.m_strLedName;
    pLed->m_strLabel = dlg.m_strLedLabel;
    pLed->m_nColor = dlg.m_nLedColor;
    pLed->m_bInvert = dlg.m_bLedInvert;
    pLed->m_nLatching = dlg.m_nLedLatching;
    pLed->m_nX = x;
    pLed->m_nY = y;
    pLed->m_nGrid = m_nGrid;
    pLed->m_strDevice = m_strDutName;
    pLed->m_strDisplayName = m_strDeviceName;
    pLed->m_strPinName = pin.m_strName;
    pLed->m_strPinNumber = pin.m_strNumber;
    pLed->m_strNetName = pin.m_strNetName;
    pLed->m_nCellKind = dlg.m_nLedCellKind;
    pLed->m_nInputCell = pin.m_nInputCell;
    pLed->m_nOutputCell = pin.m_nOutputCell;
    pLed->m_nControlCell = pin.m_nControlCell;
    // A latching LED waits for its edge; a plain inverted one shows lit until
    // the first scan.
    pLed->m_nState = pLed->m_nLatching == 1 ? 0 : (pLed->m_bInvert ? 1 : 0);
    pLed->m_bUndefined = 0;
    pin.Bind(pLed.get());
    pNewLed = std::move(pLed);
    bLedAdded = 1;
  }
  return 1;
}

int CScanObj::ShowStaticPinProperties(int nPin) {
  CScanPin* pPin = GetPin(nPin);
  if (!pPin) return 0;
  CScanPin& pin = *pPin;
  CDlgStaticPinProperties dlg;
  dlg.m_nColor = pin.m_nStaticColor;
  dlg.m_strPinName = pin.m_strName;
  dlg.m_strPinNumber = pin.m_strNumber;
  dlg.m_bMarkPin = pin.m_bMarked;
  dlg.m_strNetName = pin.m_strNetName;
  dlg.DoModal();
  if (!dlg.m_bEndedWithOk) return 0;
  pin.m_strName = dlg.m_strPinName;
  pin.m_strNumber = dlg.m_strPinNumber;
  pin.m_bMarked = dlg.m_bMarkPin;
  pin.m_nStaticColor = dlg.m_nColor;
  pin.m_strNetName = dlg.m_strNetName.empty() ? "---" : dlg.m_strNetName;
  return 1;
}

}  // namespace tavrin
