// Canvas objects: the Add commands, and the services that create objects bound to
// pins or remove every object.
#include "document/ZelvorDoc.h"

#include <memory>

#include "device/ScanObj.h"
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
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddPowerLED.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "platform/Ui.h"

namespace tavrin {

// Bindings are cleared on every device's pin before the objects are deleted, so no pin keeps a
// binding to an object that no longer exists. The devices themselves stay in m_listDevices.
void CZelvorDoc::RemoveAllCanvasObjects() {
  SetTitle("Untitled");
  for (auto& device : m_listDevices)
    for (CScanPin& pin : device->m_ppPins) pin.ClearBindings();
  DeleteCanvasObjects();
  m_strSavePath.clear();
  EmptySelectionLists();
  m_posInsertAfter = m_posInsertBefore = nullptr;
  // With the counters back at 0, the next AddLedForPin names its LED "LED_1" and the next
  // AddToggleForPin names its switch "SW_1".
  m_nThumbWheelCount = m_nSevenSegCount = m_nLedCount = m_nToggleCount = 0;
  m_nMultiCount = m_nHexLedCount = m_nBarGraphCount = m_nDipSwitchCount = 0;
  // Scanning stops, and the show switches go back to their starting values: LEDs, switches and
  // text boxes are shown, while the scan chain and lines are hidden.
  m_bScanning = 0;
  m_bShowScanChain = 0;
  m_bShowLeds = 1;
  m_bShowSwitches = 1;
  m_bShowLines = 0;
  m_bShowTextBoxes = 1;
  m_bViewChanged = 1;
}

// The box has black text, no border and an Arial font of the given height, weight and italic
// setting. It goes straight into m_listTextBoxes, skipping AddNewObject, so it is not selected and
// m_bDirty is left as it was. The returned pointer stays valid while the list owns the box.
CScanTextBox* CZelvorDoc::AddTextBox(const std::string& strText, int x, int y, int nFontHeight, int nFontWeight,
                                     unsigned char bItalic) {
  auto box = std::make_unique<CScanTextBox>();
  box->m_nX = x;
  box->m_nY = y;
  box->m_strText = strText;
  box->m_nGrid = m_nGridSize;
  box->m_crText = RGB(0, 0, 0);
  box->m_bBorder = 0;
  LOGFONT lf;
  lf.lfHeight = nFontHeight;
  lf.lfWidth = 0;
  lf.lfWeight = nFontWeight;
  lf.lfItalic = bItalic;
  lf.lfUnderline = 0;
  lf.lfStrikeOut = 0;
  lf.lfCharSet = 0;          // ANSI
  lf.lfPitchAndFamily = 32;  // Swiss family, default pitch
  lf.SetFaceName("Arial");
  box->m_lf = lf;
  // The extent is measured only after m_lf is set, so it follows the font just chosen.
  box->SetExtentFromText();
  CScanTextBox* p = box.get();
  m_listTextBoxes.push_back(std::move(box));
  return p;
}

// Only a pin whose input, output and control cells all equal the arguments matches, and the first
// such pin in m_ppPins is returned. A cell of -1 matches only a pin that also holds -1 there.
CScanPin* CZelvorDoc::FindPinByCells(CScanObj& device, int nInputCell, int nOutputCell, int nControlCell) {
  for (CScanPin& pin : device.m_ppPins)
    if (pin.m_nInputCell == nInputCell && pin.m_nOutputCell == nOutputCell && pin.m_nControlCell == nControlCell)
      return &pin;
  return nullptr;
}

// The counter is raised before the name is built, so a count of 3 gives "LED_4". The cells and
// m_bUndefined = 0 are stored even when no pin matches; in that case only the names and the
// binding are skipped.
CScanLED* CZelvorDoc::AddLedForPin(CScanObj* pDevice, int nInputCell, int nOutputCell, int nControlCell, int x,
                                   int y, const std::string& strLabel, int nColor) {
  auto led = std::make_unique<CScanLED>();
  ++m_nLedCount;
  led->m_strName = "LED_" + std::to_string(m_nLedCount);
  led->m_strLabel = strLabel;
  led->m_nX = x;
  led->m_nY = y;
  led->m_nColor = nColor;
  led->m_nGrid = m_nGridSize;
  led->m_bSelected = 0;
  led->m_bInvert = 0;
  led->m_nLatching = 0;
  led->m_nCellKind = kCellInput;
  led->m_nInputCell = nInputCell;
  led->m_nOutputCell = nOutputCell;
  led->m_nControlCell = nControlCell;
  led->m_bUndefined = 0;
  // A null device, or one with no matching pin, leaves the pin, net and device names empty.
  if (CScanPin* pin = pDevice ? FindPinByCells(*pDevice, nInputCell, nOutputCell, nControlCell) : nullptr) {
    led->m_strPinName = pin->m_strName;
    led->m_strPinNumber = pin->m_strNumber;
    led->m_strNetName = pin->m_strNetName;
    led->m_strDevice = pDevice->m_strDutName;
    led->m_strDisplayName = pDevice->m_strDeviceName;
    pin->Bind(led.get());
  }
  CScanLED* p = led.get();
  // Like AddTextBox, this selects nothing and leaves m_bDirty unchanged.
  m_listLeds.push_back(std::move(led));
  return p;
}

// Unlike AddLedForPin, the cell kind and cell numbers are stored only when a pin matches.
CScanToggle* CZelvorDoc::AddToggleForPin(CScanObj* pDevice, int nInputCell, int nOutputCell, int nControlCell,
                                         int x, int y, const std::string& strLabel, int nCellKind, int nColor) {
  auto toggle = std::make_unique<CScanToggle>();
  ++m_nToggleCount;
  toggle->m_strName = "SW_" + std::to_string(m_nToggleCount);
  toggle->m_strLabel = strLabel;
  toggle->m_nX = x;
  toggle->m_nY = y;
  toggle->m_nGrid = m_nGridSize;
  toggle->m_nColor = nColor;
  toggle->m_bAutoToggle = 0;
  toggle->m_bInvert = 0;
  toggle->m_bMomentary = 0;
  toggle->m_bUndefined = 0;
  if (CScanPin* pin = pDevice ? FindPinByCells(*pDevice, nInputCell, nOutputCell, nControlCell) : nullptr) {
    pin->Bind(toggle.get());
    toggle->m_nCellKind = nCellKind;
    toggle->m_nInputCell = nInputCell;
    toggle->m_nOutputCell = nOutputCell;
    toggle->m_nControlCell = nControlCell;
    // The switch starts where its cell stands; only kinds 2 and 4 name a cell.
    int nCell = nCellKind == kCellOutput ? nOutputCell : nCellKind == kCellTristate ? nControlCell : -1;
    int nValue = 0;
    // No inversion is applied here. For an output-kind switch whose drive cell reads 1, the state
    // is 1. A read of any other value, or a failed read, gives 0.
    toggle->m_nState = ReadCell(pDevice->m_pnDriveCells, nCell, nValue) && nValue == 1 ? 1 : 0;
    toggle->m_strDevice = pDevice->m_strDutName;
    toggle->m_strDisplayName = pDevice->m_strDeviceName;
    toggle->m_strPinName = pin->m_strName;
    toggle->m_strPinNumber = pin->m_strNumber;
    toggle->m_strNetName = pin->m_strNetName;
  }
  CScanToggle* p = toggle.get();
  m_listToggles.push_back(std::move(toggle));
  return p;
}

// The document counts as changed only when an Add ends with OK: a cancelled Add
// changed nothing and must not make closing ask to save.
CPoint CZelvorDoc::NextNewObjectPosition() {
  // The cascade offset used is the one before this call's step. The offset wraps to 0 once it
  // passes kNewObjectCascadeLast. For example, with a step of 10 and a last value of 30,
  // successive calls add 0, 10, 20, 30 and then 0 again.
  const CPoint pt{m_ptNewObject.x + m_nNewObjectCascade, m_ptNewObject.y + m_nNewObjectCascade};
  m_nNewObjectCascade += kNewObjectCascadeStep;
  if (m_nNewObjectCascade > kNewObjectCascadeLast) m_nNewObjectCascade = 0;
  return pt;
}

// nLatching presets the dialog's latching choice. The dialog gets the current count, which only an
// OK raises.
void CZelvorDoc::AddLed(int nLatching) {
  CDlgAddLED dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nLatching = nLatching;
  dlg.m_nLedCount = m_nLedCount;
  dlg.m_strName.clear();
  dlg.m_nPins = 0;
  if (dlg.DoModal() == IDOK) {
    m_bDirty = 1;
    auto led = std::make_unique<CScanLED>();
    ++m_nLedCount;
    led->m_strName = dlg.m_strName;
    led->m_strLabel = dlg.m_strLabel;
    led->m_nColor = dlg.m_nColor;
    led->m_bInvert = dlg.m_bInvert;
    led->m_nLatching = dlg.m_nLatching;
    // AddNewObject takes ownership, puts the LED into both m_listLeds and m_listSelLeds, and
    // returns it. The LED is bound only after that.
    CScanLED* p = AddNewObject(std::move(led), m_listLeds, m_listSelLeds);
    if (!dlg.m_bUnbound) {
      p->m_strDevice = dlg.m_strDeviceName;
      p->m_strDisplayName = dlg.m_strDutName;
      p->m_strPinName = dlg.m_strPinName;
      p->m_strPinNumber = dlg.m_strPinNumber;
      // Once bound, a latching LED (1) starts at 0. Any other LED starts at 1 when inverted and 0
      // otherwise.
      p->m_nCellKind = dlg.m_nCellKind;
      // An LED whose pin is gone keeps the dialog's choice but stays unbound.
      if (BindLed(*p)) p->m_nState = p->m_nLatching == 1 ? 0 : (p->m_bInvert ? 1 : 0);
    }
  }
  // This runs after Cancel as well, so the edit commands follow whatever the selection list now
  // holds.
  EnableEditsFor(m_listSelLeds);
  m_bViewChanged = 1;
}

// The power LED needs a port on the canvas; without one, a message is shown and nothing is added.
void CZelvorDoc::OnAddPowerLed() {
  // There is one power LED; the command is disabled while it exists.
  if (m_bScriptPlaying || m_bPowerLed) return;
  if (!m_bPortDefined) {
    AfxMessageBox(kNoPortForPowerLed, MB_ICONINFORMATION);
    return;
  }
  CDlgAddPowerLED dlg;
  dlg.m_nColor = kColorGreen;
  if (dlg.DoModal() != IDOK) return;
  m_bDirty = 1;
  m_bPowerLed = 1;
  // m_bPowerLed is kept in step with m_pPowerLed. OnFileNew clears both together.
  m_pPowerLed = std::make_unique<CScanPowerLED>();
  m_pPowerLed->m_nColor = dlg.m_nColor;
  m_pPowerLed->m_strLabel = dlg.m_strLabel;
  PlaceNewObject(*m_pPowerLed);
  GrowCanvasToPlacedObjects();
  // The new power LED becomes the only selected object, and deleting it is enabled at once.
  ClearSelection();
  m_pPowerLed->m_bSelected = 1;
  m_bCanDelete = 1;
  m_bViewChanged = 1;
}

void CZelvorDoc::AddToggleSwitch(int nMomentary) {
  CDlgAddToggleSwitch dlg;
  dlg.OfferDevices(m_listDevices);
  // The dialog is lent raw pointers to every existing switch, thumb wheel and DIP switch. These
  // stay valid while it is open, because the document's lists still own the objects.
  for (const auto& p : m_listToggles) dlg.m_listToggles.push_back(p.get());
  for (const auto& p : m_listThumbWheels) dlg.m_listThumbWheels.push_back(p.get());
  for (const auto& p : m_listDipSwitches) dlg.m_listDipSwitches.push_back(p.get());
  dlg.m_bMomentary = nMomentary;
  dlg.m_nSwitchCount = m_nToggleCount;
  if (dlg.DoModal() == IDOK) {
    m_bDirty = 1;
    auto toggle = std::make_unique<CScanToggle>();
    ++m_nToggleCount;
    toggle->m_bMomentary = dlg.m_bMomentary;
    toggle->m_nColor = dlg.m_nColor;
    toggle->m_strName = dlg.m_strName;
    toggle->m_strLabel = dlg.m_strLabel;
    toggle->m_bInvert = dlg.m_bInvert;
    toggle->m_bAutoToggle = dlg.m_bAutoToggle;
    CScanToggle* p = AddNewObject(std::move(toggle), m_listToggles, m_listSelToggles);
    if (!dlg.m_bUnbound) {
      p->m_strDevice = dlg.m_strDeviceName;
      p->m_strDisplayName = dlg.m_strDutName;
      p->m_strPinNumber = dlg.m_strPinNumber;
      p->m_strPinName = dlg.m_strPinName;
      p->m_nCellKind = dlg.m_nCellKind;
      if (BindToggle(*p)) {
        // The switch shows what its cell already drives; adding it writes nothing.
        const CScanObj* device = FindDevice(p->m_strDevice);
        // CellOfKind picks the input, output or control cell that the chosen kind names.
        const int nCell = CellOfKind(p->m_nCellKind, p->m_nInputCell, p->m_nOutputCell, p->m_nControlCell);
        int nValue = 0;
        // The read value is XORed with the invert flag. A value of 1 without invert gives 1; 1
        // with invert gives 0; 0 with invert gives 1. No device, or a failed read, gives 0.
        p->m_nState = device && ReadCell(device->m_pnDriveCells, nCell, nValue)
                          ? ((nValue == 1) != (p->m_bInvert != 0) ? 1 : 0)
                          : 0;
      }
    }
  }
  EnableEditsFor(m_listSelToggles);
  m_bViewChanged = 1;
}

void CZelvorDoc::OnAddTextBox() {
  if (m_bScriptPlaying) return;
  CDlgAddTextBox dlg;
  // Empty text is treated like Cancel: nothing is added and m_bDirty is left alone.
  if (dlg.DoModal() == IDOK && !dlg.m_strText.empty()) {
    m_bDirty = 1;
    auto box = std::make_unique<CScanTextBox>();
    box->m_bBorder = dlg.m_bShowBorder;
    box->m_strText = dlg.m_strText;
    box->m_lf = dlg.m_lfFont;
    box->m_crText = dlg.m_crColor;
    AddNewObject(std::move(box), m_listTextBoxes, m_listSelTextBoxes);
  }
  EnableEditsFor(m_listSelTextBoxes);
  m_bViewChanged = 1;
}

}  // namespace tavrin
