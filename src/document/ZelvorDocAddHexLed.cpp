// Hexadecimal displays: the Add command and Modify, both through the hex LED
// dialog, binding each data bit to the pin its row names.
#include <memory>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/dialogs/DlgAddHexLED.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Takes the dialog's invert flag, bits and enable pin into the display. Cell
// numbers come only from the pin a bit binds to, so they start at -1.
void TakeHexLedResult(const CDlgAddHexLED& dlg, CScanHex7SegLED& display) {
  display.m_strName = dlg.m_strName;
  display.m_strLabel = dlg.m_strLabel;
  display.m_bInvert = dlg.m_bInvert;
  display.m_bUndefined = 1;
  for (int n = 0; n < CScanHex7SegLED::kBits; ++n) {
    const CHexLedBit& row = dlg.m_aBits[static_cast<std::size_t>(CDlgAddHexLED::RowOfBit(n))];
    CHex7SegBit& bit = display.m_aBits[static_cast<std::size_t>(n)];
    bit.m_strPinName = row.m_strPinName;
    bit.m_strPinNumber = row.m_strPinNumber;
    bit.m_strDevice = row.m_strDeviceName;
    bit.m_strDisplayName = row.m_strDutName;
    bit.m_nCellKind = row.m_strDeviceName.empty() ? kCellNone : row.m_nCellKind;
    bit.m_nInputCell = bit.m_nOutputCell = bit.m_nControlCell = -1;
    // Nothing updates an unbound bit again, so its last captured value would
    // stay in the digit for good.
    if (row.m_strDeviceName.empty()) bit.m_nState = 0;
    if (!row.m_strDeviceName.empty() || !row.m_strPinName.empty() || !row.m_strPinNumber.empty())
      display.m_bUndefined = 0;
  }
  display.m_bEnablePin = dlg.m_bEnable;
  display.m_nActiveLevel = dlg.m_nActiveLevel;
  const bool bEnablePin = dlg.m_bEnable && !dlg.m_strEnableDeviceName.empty();
  display.m_strEnableDisplayName = bEnablePin ? dlg.m_strEnableDutName : std::string();
  display.m_strEnableDevice = bEnablePin ? dlg.m_strEnableDeviceName : std::string();
  display.m_strEnablePinNumber = bEnablePin ? dlg.m_strEnablePinNumber : std::string();
  display.m_nEnableCellKind = bEnablePin ? dlg.m_nEnableCellKind : kCellNone;
  display.m_nEnableInputCell = bEnablePin ? dlg.m_nEnableInputCell : -1;
  display.m_nEnableOutputCell = bEnablePin ? dlg.m_nEnableOutputCell : -1;
  display.m_nEnableControlCell = bEnablePin ? dlg.m_nEnableControlCell : -1;
  display.m_nEnableCell = CellOfKind(display.m_nEnableCellKind, display.m_nEnableInputCell,
                                     display.m_nEnableOutputCell, display.m_nEnableControlCell);
}

}  // namespace

void CZelvorDoc::OnAddHexLed() {
  if (m_bScriptPlaying) return;
  CDlgAddHexLED dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nHexLedCount = m_nHexLedCount;
  if (dlg.DoModal() == IDOK) {
    m_bDirty = 1;
    ++m_nHexLedCount;
    CScanHex7SegLED* p =
        AddNewObject(std::make_unique<CScanHex7SegLED>(), m_listHexSevenSegs, m_listSelHexSevenSegs);
    TakeHexLedResult(dlg, *p);
    BindHexLed(*p);
  }
  EnableEditsFor(m_listSelHexSevenSegs);
  m_bViewChanged = 1;
}

void CZelvorDoc::ModifyHexLed(CScanHex7SegLED& display) {
  CDlgAddHexLED dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_bModify = 1;
  dlg.m_nHexLedCount = m_nHexLedCount;
  dlg.m_strName = display.m_strName;
  dlg.m_strLabel = display.m_strLabel;
  dlg.m_bInvert = display.m_bInvert;
  for (int n = 0; n < CScanHex7SegLED::kBits; ++n) {
    const CHex7SegBit& bit = display.m_aBits[static_cast<std::size_t>(n)];
    CHexLedBit& row = dlg.BitRow(n);
    row.m_strPinName = bit.m_strPinName;
    row.m_strPinNumber = bit.m_strPinNumber;
    row.m_strDeviceName = bit.m_strDevice;
    row.m_strDutName = bit.m_strDisplayName;
    row.m_nCellKind = bit.m_nCellKind;
  }
  dlg.m_nActiveLevel = display.m_nActiveLevel;
  if (display.m_bEnablePin) {
    dlg.m_bEnable = 1;
    dlg.m_strEnableDutName = display.m_strEnableDisplayName;
    dlg.m_strEnableDeviceName = display.m_strEnableDevice;
    dlg.m_strEnablePinNumber = display.m_strEnablePinNumber;
    dlg.m_nEnableCellKind = display.m_nEnableCellKind;
    dlg.m_nEnableInputCell = display.m_nEnableInputCell;
    dlg.m_nEnableOutputCell = display.m_nEnableOutputCell;
    dlg.m_nEnableControlCell = display.m_nEnableControlCell;
  }
  if (dlg.DoModal() != IDOK) return;

  // A changed display is a change to save, though opening the dialog is not.
  m_bDirty = 1;
  UnbindHexLed(display);
  TakeHexLedResult(dlg, display);
  BindHexLed(display);
  m_bViewChanged = 1;
}

}  // namespace tavrin
