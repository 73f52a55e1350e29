// Canvas objects: adding and modifying 7-segment displays.
#include <memory>
#include <string>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/Scan7SegLED.h"
#include "objects/dialogs/DlgAdd7SegLED.h"

namespace tavrin {

namespace {

// The hover text of a segment; an unbound segment has none.
std::string SegmentBindingText(const C7SegLedSegment& s) {
  if (s.m_strDevice.empty()) return std::string();
  return ElementBindingText(s.m_strDisplayName, s.m_strPinNumber, s.m_strPinName, s.m_nCellKind);
}

// The segments as the dialog left them. A segment on the empty DUT entry is
// unbound as a whole: cells it kept from an old pin would be read and drawn as
// if it still had one. A bound segment takes its cells from its pin when it is
// bound, so none of the old ones stay behind when that pin cannot be found.
void TakeSegments(CScan7SegLED& display, const CDlgAdd7SegLED& dlg) {
  for (int n = 0; n < CScan7SegLED::kSegments; ++n) {
    const C7SegLedSegment& from = dlg.m_led.m_aSegments[static_cast<std::size_t>(n)];
    C7SegLedSegment& to = display.m_aSegments[static_cast<std::size_t>(n)];
    if (from.m_strDevice.empty()) {
      display.ResetSegment(n);
      continue;
    }
    to.m_strDevice = from.m_strDevice;
    to.m_strDisplayName = from.m_strDisplayName;
    to.m_strPinName = from.m_strPinName;
    to.m_strPinNumber = from.m_strPinNumber;
    to.m_strNetName = from.m_strNetName;
    to.m_nCellKind = from.m_nCellKind;
    to.m_nColor = from.m_nColor;
    to.m_nInputCell = to.m_nOutputCell = to.m_nControlCell = -1;
    to.m_strBindingText = SegmentBindingText(to);
  }
}

// The enable pin is stored, not bound: the view finds it by key and pin number
// when it draws. Switched off, it keeps no binding.
void TakeEnablePin(CScan7SegLED& display, const CDlgAdd7SegLED& dlg) {
  display.m_nActiveLevel = dlg.m_nActiveLevel;
  display.m_bEnablePin = dlg.m_bEnablePin ? 1 : 0;
  display.m_strEnableDisplayName.clear();
  display.m_strEnableDevice.clear();
  display.m_strEnablePinNumber.clear();
  display.m_nEnableCellKind = display.m_nEnableInputCell = display.m_nEnableOutputCell = -1;
  display.m_nEnableControlCell = display.m_nEnableCell = -1;
  if (!display.m_bEnablePin) return;
  display.m_strEnableDisplayName = dlg.m_strEnableDisplayName;
  display.m_strEnableDevice = dlg.m_strEnableDevice;
  display.m_strEnablePinNumber = dlg.m_strEnablePinNumber;
  if (dlg.m_strEnableDisplayName.empty()) return;
  display.m_nEnableCellKind = dlg.m_nEnableCellKind;
  display.m_nEnableInputCell = dlg.m_nEnableInputCell;
  display.m_nEnableOutputCell = dlg.m_nEnableOutputCell;
  display.m_nEnableControlCell = dlg.m_nEnableControlCell;
  display.m_nEnableCell =
      CellOfKind(dlg.m_nEnableCellKind, dlg.m_nEnableInputCell, dlg.m_nEnableOutputCell, dlg.m_nEnableControlCell);
}

}  // namespace

void CZelvorDoc::OnAddSevenSegLed() {
  if (m_bScriptPlaying) return;
  CDlgAdd7SegLED dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nNameCounter = m_nSevenSegCount;
  if (dlg.DoModal() == IDOK) {
    m_bDirty = 1;
    auto display = std::make_unique<CScan7SegLED>();
    ++m_nSevenSegCount;
    display->m_strName = dlg.m_led.m_strName;
    display->m_strLabel = dlg.m_led.m_strLabel;
    display->m_bInvert = dlg.m_bInvert;
    display->m_bUndefined = dlg.m_bUndefined;
    TakeSegments(*display, dlg);
    TakeEnablePin(*display, dlg);
    CScan7SegLED* p = AddNewObject(std::move(display), m_listSevenSegs, m_listSelSevenSegs);
    BindSevenSegLed(*p);
  }
  EnableEditsFor(m_listSelSevenSegs);
  m_bViewChanged = 1;
}

void CZelvorDoc::ModifySevenSegLed(CScan7SegLED& display) {
  CDlgAdd7SegLED dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nNameCounter = m_nSevenSegCount;
  dlg.m_bModify = 1;
  dlg.m_strName = dlg.m_led.m_strName = display.m_strName;
  dlg.m_strLabel = dlg.m_led.m_strLabel = display.m_strLabel;
  dlg.m_led.m_nX = display.m_nX;
  dlg.m_led.m_nY = display.m_nY;
  dlg.m_led.m_bSelected = display.m_bSelected;
  dlg.m_led.m_bInvert = display.m_bInvert;
  dlg.m_bInvert = display.m_bInvert;
  dlg.m_bUndefined = display.m_bUndefined;
  dlg.m_nActiveLevel = display.m_nActiveLevel;
  dlg.m_bEnablePin = display.m_bEnablePin ? 1 : 0;
  if (dlg.m_bEnablePin) {
    dlg.m_strEnableDisplayName = display.m_strEnableDisplayName;
    dlg.m_strEnableDevice = display.m_strEnableDevice;
    dlg.m_strEnablePinNumber = display.m_strEnablePinNumber;
    dlg.m_nEnableCellKind = display.m_nEnableCellKind;
    dlg.m_nEnableInputCell = display.m_nEnableInputCell;
    dlg.m_nEnableOutputCell = display.m_nEnableOutputCell;
    dlg.m_nEnableControlCell = display.m_nEnableControlCell;
  }
  dlg.m_led.m_aSegments = display.m_aSegments;
  if (dlg.DoModal() != IDOK) return;

  // A changed display is a change to save, though opening the dialog is not.
  m_bDirty = 1;
  UnbindSevenSegLed(display);
  display.m_strName = dlg.m_led.m_strName;
  display.m_strLabel = dlg.m_led.m_strLabel;
  display.m_bInvert = dlg.m_bInvert;
  display.m_bUndefined = dlg.m_bUndefined;
  TakeSegments(display, dlg);
  TakeEnablePin(display, dlg);
  BindSevenSegLed(display);
}

}  // namespace tavrin
