// The bulk commands: every LED and switch rebuilt from the rows of its dialog,
// and the net names, marks and colours of every pin edited in place.
#include <algorithm>
#include <memory>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanBulkAdd.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "objects/dialogs/DlgBulkModify.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Fields every row gives its object, LED or switch alike.
template <class T>
void CopyRow(T& obj, const CScanBulkAdd& row, int nGrid) {
  obj.m_strLabel = row.m_strLabel;
  obj.m_strName = row.m_strName;
  obj.m_nX = row.m_nX;
  obj.m_nY = row.m_nY;
  obj.m_nColor = row.m_nColor;
  obj.m_strPinName = row.m_strPinName;
  obj.m_strPinNumber = row.m_strPinNumber;
  obj.m_strNetName = row.m_strNetName;
  obj.m_strDevice = row.m_strDevice;
  obj.m_strDisplayName = row.m_strDisplayName;
  obj.m_bInvert = row.m_bInvert;
  obj.m_nCellKind = row.m_nCellKind;
  obj.m_nInputCell = row.m_nInputCell;
  obj.m_nOutputCell = row.m_nOutputCell;
  obj.m_nControlCell = row.m_nControlCell;
  obj.m_bUndefined = 1;
  obj.m_bSelected = row.m_bSelected;
  obj.m_nGrid = nGrid;
}

// Binds the object at the first device with the row's key, at the pin whose
// name and number are the row's; returns that device or nullptr. A net name
// typed in the dialog goes to the pin; an empty one leaves the pin's in place.
template <class T>
CScanObj* BindRow(CZelvorDoc& doc, T& obj) {
  if (obj.m_strDevice.empty()) return nullptr;
  CScanObj* device = doc.FindDevice(obj.m_strDevice);
  CScanPin* pin = device ? CZelvorDoc::FindPin(*device, obj.m_strPinNumber, &obj.m_strPinName) : nullptr;
  if (!pin || obj.m_nCellKind == kCellNone) return nullptr;
  if (!obj.m_strNetName.empty())
    pin->m_strNetName = obj.m_strNetName;
  else
    obj.m_strNetName = pin->m_strNetName;
  pin->Bind(&obj);
  obj.m_nInputCell = pin->m_nInputCell;
  obj.m_nOutputCell = pin->m_nOutputCell;
  obj.m_nControlCell = pin->m_nControlCell;
  obj.m_bUndefined = 0;
  return device;
}

}  // namespace

void CZelvorDoc::OnAddLedsAndSwitches() {
  if (m_bScriptPlaying) return;
  CDlgAddLEDsAndSwitches dlg;
  int nMostPins = 0;
  for (const auto& device : m_listDevices) {
    nMostPins = std::max(nMostPins, device->m_nPins);
    if (!device->m_bBypassDevice) dlg.m_listDevices.push_back(device.get());
  }
  dlg.m_apPins.assign(static_cast<std::size_t>(nMostPins), nullptr);
  for (const auto& p : m_listLeds) dlg.m_listLeds.push_back(p.get());
  for (const auto& p : m_listToggles) dlg.m_listToggles.push_back(p.get());
  dlg.m_nLedNameCount = m_nLedCount;
  dlg.m_nSwitchNameCount = m_nToggleCount;
  dlg.m_nCascade = m_nNewObjectCascade;
  dlg.m_ptPlaceStart = m_ptNewObject;
  dlg.m_nGrid = m_nGridSize;
  dlg.m_nZoom = m_nZoom;
  dlg.m_nDevicesPerColumn = m_nBulkAddDevicesPerColumn;
  dlg.m_nHorizSpacing = m_nBulkAddHorizSpace;
  dlg.m_nVertSpacing = m_nBulkAddVertSpace;
  // A cancelled dialog changed nothing.
  if (dlg.DoModal() != IDOK) return;
  m_bDirty = 1;

  // Every LED and switch goes, from every pin: a binding left on a BYPASS
  // device's pin would point at a deleted object.
  for (auto& device : m_listDevices) {
    for (CScanPin& pin : device->m_ppPins) {
      pin.m_aLeds.clear();
      pin.m_nLeds = pin.m_bLedsBound = 0;
      pin.m_aToggles.clear();
      pin.m_nToggles = pin.m_bTogglesBound = 0;
    }
  }
  m_listSelLeds.clear();
  m_listSelToggles.clear();
  ClearSelection();
  m_listLeds.clear();
  m_listToggles.clear();

  int nMaxX = 0;
  int nMaxY = 0;
  for (const auto& row : dlg.m_listRows) {
    nMaxX = std::max(nMaxX, row->m_nX);
    nMaxY = std::max(nMaxY, row->m_nY);
    if (row->m_strType == "LED" || row->m_strType == "Latching LED") {
      auto led = std::make_unique<CScanLED>();
      CopyRow(*led, *row, m_nGridSize);
      led->m_nLatching = row->m_strType == "Latching LED" ? 1 : 0;
      // A latching LED keeps what it caught; a new one starts cleared.
      led->m_nState = led->m_nLatching ? row->m_nState : 0;
      BindRow(*this, *led);
      if (led->m_bSelected) m_listSelLeds.push_back(led.get());
      m_listLeds.push_back(std::move(led));
    } else {
      auto toggle = std::make_unique<CScanToggle>();
      CopyRow(*toggle, *row, m_nGridSize);
      toggle->m_bAutoToggle = row->m_bAutoToggle;
      toggle->m_bMomentary = row->m_strType == "Toggle SW" ? 0 : 1;
      toggle->m_nState = 0;
      if (const CScanObj* device = BindRow(*this, *toggle)) {
        // On when its cell already drives the active level: 1, or 0 when inverted.
        const int nCell =
            CellOfKind(toggle->m_nCellKind, toggle->m_nInputCell, toggle->m_nOutputCell, toggle->m_nControlCell);
        int nValue = 0;
        if (ReadCell(device->m_pnDriveCells, nCell, nValue))
          toggle->m_nState = nValue == (toggle->m_bInvert ? 0 : 1) ? 1 : 0;
      }
      if (toggle->m_bSelected) m_listSelToggles.push_back(toggle.get());
      m_listToggles.push_back(std::move(toggle));
    }
  }

  // Displays bound to a pin show its net name too.
  for (auto& device : m_listDevices) {
    for (CScanPin& pin : device->m_ppPins) {
      for (CScan7SegLED* display : pin.m_a7Segs)
        for (C7SegLedSegment& segment : display->m_aSegments)
          if (segment.m_strDevice == device->m_strDutName && segment.m_strPinNumber == pin.m_strNumber)
            segment.m_strNetName = pin.m_strNetName;
      for (CScanBarGraphLED* display : pin.m_aBarGraphs)
        for (CBarGraphBar& bar : display->m_aBars)
          if (bar.m_strDevice == device->m_strDutName && bar.m_strPinNumber == pin.m_strNumber)
            bar.m_strNetName = pin.m_strNetName;
    }
  }

  m_nLedCount = dlg.m_nLedNameCount;
  m_nToggleCount = dlg.m_nSwitchNameCount;
  m_nNewObjectCascade = dlg.m_nCascade;
  m_nBulkAddDevicesPerColumn = dlg.m_nDevicesPerColumn;
  m_nBulkAddHorizSpace = dlg.m_nHorizSpacing;
  m_nBulkAddVertSpace = dlg.m_nVertSpacing;
  m_nCanvasWidth = std::max(m_nCanvasWidth, nMaxX + 58);
  m_nCanvasHeight = std::max(m_nCanvasHeight, nMaxY + 78);
  EnableEditsFor(m_listSelLeds);
  EnableEditsFor(m_listSelToggles);
  m_bViewChanged = 1;
  UpdateAllViews();
}

void CZelvorDoc::OnAddNetNames() {
  if (m_bScriptPlaying) return;
  // The dialog writes into the pins at Apply, which Cancel does not undo.
  m_bDirty = 1;
  if (m_listDevices.empty()) {
    AfxMessageBox(kNoDeviceForNetNames, MB_ICONINFORMATION);
    return;
  }
  CDlgBulkModify dlg;
  for (const auto& device : m_listDevices)
    if (!device->m_bBypassDevice) dlg.m_listDevices.push_back(device.get());
  dlg.m_pbViewChanged = &m_bViewChanged;
  dlg.DoModal();
  m_bViewChanged = 1;
}

}  // namespace tavrin
