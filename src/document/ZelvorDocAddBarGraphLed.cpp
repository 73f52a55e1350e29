// Canvas objects: adding a bar-graph LED and modifying one, both through its
// dialog, which binds each of the eight bars to a cell of its own.
#include "document/ZelvorDoc.h"

#include <memory>

#include "device/ScanObj.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/dialogs/DlgAddBarGraphLED.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// The bar takes the dialog's choice. Its cells come from the pin the document
// binds it to, never from the dialog or from an earlier binding, so a bar whose
// pin is not found, or that names no device, reads no cell.
void TakeBarFromDialog(CBarGraphBar& bar, const CBarGraphSegmentBinding& rec) {
  bar.m_strPinNumber = rec.m_strPinNumber;
  bar.m_strPinName = rec.m_strPinName;
  bar.m_strNetName = rec.m_strNetName;
  bar.m_strDevice = rec.m_strDevice;
  bar.m_strDisplayName = rec.m_strDisplayName;
  bar.m_nColor = rec.m_nColor;
  bar.m_bInvert = rec.m_bInvert;
  bar.m_nInputCell = bar.m_nOutputCell = bar.m_nControlCell = -1;
  if (bar.m_strDevice.empty()) {
    bar.m_nCellKind = kCellNone;
    bar.m_nState = 0;  // a bar lit before must not stay lit without a cell
    bar.m_strBindingText.clear();
    return;
  }
  bar.m_nCellKind = rec.m_nCellKind;
  bar.m_strBindingText =
      ElementBindingText(bar.m_strDisplayName, bar.m_strPinNumber, bar.m_strPinName, bar.m_nCellKind);
}

void TakeDisplayFromDialog(CScanBarGraphLED& display, const CDlgAddBarGraphLED& dlg) {
  display.m_strName = dlg.m_strName;
  display.m_strLabel = dlg.m_strLabel;
  display.m_bUndefined = dlg.m_bUndefined;
  for (int n = 0; n < CScanBarGraphLED::kBars; ++n)
    TakeBarFromDialog(display.m_aBars[static_cast<std::size_t>(n)], dlg.m_aBars[static_cast<std::size_t>(n)]);
}

}  // namespace

void CZelvorDoc::OnAddBarGraphLed() {
  if (m_bScriptPlaying) return;
  CDlgAddBarGraphLED dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nNameCounter = m_nBarGraphCount;
  if (dlg.DoModal() == IDOK) {
    m_bDirty = 1;
    auto display = std::make_unique<CScanBarGraphLED>();
    ++m_nBarGraphCount;
    TakeDisplayFromDialog(*display, dlg);
    CScanBarGraphLED* p = AddNewObject(std::move(display), m_listBarGraphs, m_listSelBarGraphs);
    BindBarGraphLed(*p);
  }
  EnableEditsFor(m_listSelBarGraphs);
  m_bViewChanged = 1;
}

void CZelvorDoc::ModifyBarGraphLed(CScanBarGraphLED& display) {
  CDlgAddBarGraphLED dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nNameCounter = m_nBarGraphCount;
  dlg.m_bModify = 1;
  dlg.m_strName = display.m_strName;
  dlg.m_strLabel = display.m_strLabel;
  dlg.m_bUndefined = display.m_bUndefined;
  for (int n = 0; n < CScanBarGraphLED::kBars; ++n) {
    const CBarGraphBar& bar = display.m_aBars[static_cast<std::size_t>(n)];
    CBarGraphSegmentBinding& rec = dlg.m_aBars[static_cast<std::size_t>(n)];
    rec.m_strPinNumber = bar.m_strPinNumber;
    rec.m_strPinName = bar.m_strPinName;
    rec.m_strNetName = bar.m_strNetName;
    rec.m_strDevice = bar.m_strDevice;
    rec.m_strDisplayName = bar.m_strDisplayName;
    rec.m_nCellKind = bar.m_nCellKind;
    rec.m_nInputCell = bar.m_nInputCell;
    rec.m_nOutputCell = bar.m_nOutputCell;
    rec.m_nControlCell = bar.m_nControlCell;
    rec.m_nState = bar.m_nState;
    rec.m_nColor = bar.m_nColor;
    rec.m_bInvert = bar.m_bInvert;
  }
  if (dlg.DoModal() != IDOK) return;

  // A changed bar graph is a change to save, though opening the dialog is not.
  m_bDirty = 1;
  UnbindBarGraphLed(display);
  TakeDisplayFromDialog(display, dlg);
  BindBarGraphLed(display);
}

}  // namespace tavrin
