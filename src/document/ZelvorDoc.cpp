/*
 * Builds, resets and tears down the document. Construction reads the recent file list, fixes the
 * work folder, loads the package and manufacturer tables and creates the script, log and flash
 * dialogs before any view exists. OnNewDocument puts the canvas, chain, counters and flags back to
 * their starting values and reads the configuration unless that read is to be skipped. The
 * destructor frees canvas objects before devices and closes the port before releasing it. The
 * selection helpers either clear each pointed-to object's selected flag and empty the list, or
 * only empty the lists.
 */
#include "document/ZelvorDoc.h"

#include <memory>

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgAbout.h"
#include "document/ConfigFile.h"
#include "flash/engine/DlgFlashProgStatus.h"
#include "flash/engine/DlgRetrievingPromData.h"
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
#include "platform/Ui.h"
#include "port/JtagPort.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"

namespace tavrin {

// Delegates with the current folder, so the folder current at start-up becomes the work folder.
CZelvorDoc::CZelvorDoc() : CZelvorDoc(CurrentWorkDir()) {}

CZelvorDoc::CZelvorDoc(const std::string& strWorkDir) {
  m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                        kRecentFiles, kRecentFileDisplayLength);
  m_pRecentFileList->ReadList();
  m_strWorkDir = strWorkDir;
  // An empty path becomes "/", and "C:/work" becomes "C:/work/", so file names can be appended
  // directly.
  if (m_strWorkDir.empty() || m_strWorkDir.back() != '/') m_strWorkDir += '/';
  // Every dialog's pictures come from the work folder, as the canvas's do.
  CDialog::SetBitmapFolder(m_strWorkDir);
  // The chained assignment zeroes all four counts before the table loaders run.
  m_nPkgPinFileCount = m_nPkgTypeCount = m_nCustomPkgCount = m_nPodIndex = 0;
  LoadPackagePinFiles();
  // LoadPackageTypeDims pairs with the custom entries LoadPackageTypes read, so these two calls
  // must stay in this order.
  LoadPackageTypes();
  LoadPackageTypeDims();
  LoadJedecMfrTable();
  LoadFlashMfrTable();
  // Built now, shown later without a parent by whoever needs them; there is no view yet.
  m_pSvfViewer = std::make_unique<CDlgViewSvfFile>();
  // The lambda captures this; the viewer is owned by the document and reset in its destructor.
  m_pSvfViewer->m_fnCheckDeletion = [this](const std::vector<int>& anLines) { return SvfDeletionRefusal(anLines); };
  m_pLogViewer = std::make_unique<CDlgViewLogFile>();
  m_pFlashStatusDlg = std::make_unique<CDlgFlashProgStatus>(nullptr);
  m_pPromDataDlg = std::make_unique<CDlgRetrievingPromData>();
  // Chained assignment: all three flags become 0.
  m_bScriptRecorderOpen = m_bScriptModified = m_bFlashProgOpen = 0;
  m_spiSetup.m_bSpiProgOpen = 0;
  m_bSkipConfigRead = 0;
  m_strLastScanDir.clear();
  m_bStartupPending = 1;
}

CZelvorDoc::~CZelvorDoc() {
  m_pRecentFileList.reset();
  // Objects first: pins list them, and the devices go with the chain.
  DeleteCanvasObjects();
  DeleteObjectList(m_listDevices, "SCANOBJ");
  m_astrScanLines.clear();
  // ClosePort runs on the live port before the object is destroyed.
  if (m_pPort) {
    m_pPort->ClosePort();
    m_pPort.reset();
  }
  m_pPowerLed.reset();
  m_pSvfViewer.reset();
  m_pLogViewer.reset();
  m_pFlashStatusDlg.reset();
  m_pPromDataDlg.reset();
}

void CZelvorDoc::SetTitle(const std::string& strTitle) {
  m_strTitle = strTitle;
  if (m_pMainFrame) m_pMainFrame->OnUpdateFrameTitle();
}

int CZelvorDoc::OnNewDocument() {
  m_nCanvasWidth = m_nCanvasHeight = m_nCanvasMaxWidth = m_nCanvasMaxHeight = 1000;
  m_bScriptPlaying = 0;
  m_nNewObjectCascade = 0;
  m_bHasDevices = 0;
  m_bPortDefined = 0;
  m_strPodName.clear();
  m_bAutoSelectPod = 0;
  // A later File, New keeps the settings read at start-up, the TCK rate among them.
  m_nPodSpeed = m_bSkipConfigRead ? m_nDefaultPodSpeed : 1;
  m_bExtentsChanged = 1;
  m_bDirty = m_bAllSelected = m_bCanDelete = m_bCanDuplicate = 0;
  m_nDeviceNumber = 0;
  m_nExtentRight = m_nExtentBottom = 0;
  // Left and top start at 1000 while right and bottom start at 0, an inverted box with no area.
  m_nExtentLeft = m_nExtentTop = 1000;
  m_nRowBottom = m_nLastDeviceRight = m_nDuplicateCount = 0;
  m_posInsertAfter = m_posInsertBefore = nullptr;
  m_nThumbWheelCount = m_nSevenSegCount = m_nLedCount = m_nToggleCount = 0;
  m_nMultiCount = m_nHexLedCount = m_nBarGraphCount = m_nDipSwitchCount = 0;
  m_bAddDeviceByKey = 0;
  m_bScanning = 0;
  m_bPowerLed = 0;
  // Runs after the resets above, so any of those fields the configuration sets keeps the file's
  // value.
  if (!m_bSkipConfigRead) ReadConfigFile();
  m_strScanDeviceText.clear();
  m_nScanDeviceValue = 0;
  m_bFlashSetupValid = 0;
  m_spiSetup.m_bSpiSetupChecked = 0;
  m_spiSetup.m_bSpiSetupReady = 0;
  m_nEmu0State = m_nEmu1State = 0;
  m_bViewChanged = 1;
  // The result is always 1.
  return 1;
}

// Only the nine canvas object kinds go; devices, the port and the power LED stay.
void CZelvorDoc::DeleteCanvasObjects() {
  DeleteObjectList(m_listTextBoxes, "TEXTBOX");
  DeleteObjectList(m_listLeds, "LED");
  DeleteObjectList(m_listToggles, "TOGGLE");
  DeleteObjectList(m_listMultis, "MULTI");
  DeleteObjectList(m_listSevenSegs, "7SEGLED");
  DeleteObjectList(m_listHexSevenSegs, "HEX7SEGLED");
  DeleteObjectList(m_listThumbWheels, "THUMBWHEEL");
  DeleteObjectList(m_listBarGraphs, "BARGRAPH");
  DeleteObjectList(m_listDipSwitches, "DIPSWITCH");
}

// Objects keep their m_bSelected flags; use ClearSelection to reset those too.
void CZelvorDoc::EmptySelectionLists() {
  m_listSelDevices.clear();
  m_listSelTextBoxes.clear();
  m_listSelLeds.clear();
  m_listSelSevenSegs.clear();
  m_listSelHexSevenSegs.clear();
  m_listSelToggles.clear();
  m_listSelMultis.clear();
  m_listSelThumbWheels.clear();
  m_listSelBarGraphs.clear();
  m_listSelDipSwitches.clear();
}

// Canvas objects, the port and the power LED are left in place.
void CZelvorDoc::AbortCleanup() {
  m_pRecentFileList.reset();
  m_listDevices.clear();
  EmptySelectionLists();
  m_astrScanLines.clear();
}

void CZelvorDoc::FreeFlashSetupLists() { m_flashSetup.FreeRows(); }

void CZelvorDoc::FreeSpiSetupLists() { m_spiSetup.FreeRows(); }

void CZelvorDoc::ShowScriptRecorderHelp() { WinHelp(kScriptRecorderHelp); }
void CZelvorDoc::OnFlashProgrammerHelp() { WinHelp(kFlashProgrammerHelp); }
void CZelvorDoc::OnSpiProgrammerHelp() { WinHelp(kSpiProgrammerHelp); }

void CZelvorDoc::OnAppAbout() {
  CDlgAbout dlg;
  dlg.DoModal();
}

// ---- Selection and marks ----

namespace {

// Clears the flag on each object the list points to, then empties the list; the objects stay in
// their owning lists.
template <class T>
void Deselect(SelectionList<T>& list) {
  for (T* p : list) p->m_bSelected = 0;
  list.clear();
}

}  // namespace

void CZelvorDoc::ClearSelection() {
  if (m_pPort) m_pPort->m_bSelected = 0;
  if (m_pPowerLed) m_pPowerLed->m_bSelected = 0;
  Deselect(m_listSelTextBoxes);
  Deselect(m_listSelLeds);
  Deselect(m_listSelSevenSegs);
  Deselect(m_listSelHexSevenSegs);
  Deselect(m_listSelBarGraphs);
  Deselect(m_listSelToggles);
  Deselect(m_listSelMultis);
  Deselect(m_listSelThumbWheels);
  Deselect(m_listSelDipSwitches);
  Deselect(m_listSelDevices);
  // The three edit flags are cleared only when everything was selected; otherwise m_bCanDelete and
  // m_bCanDuplicate keep their values.
  if (m_bAllSelected) m_bAllSelected = m_bCanDelete = m_bCanDuplicate = 0;
  m_bViewChanged = 1;
}

void CZelvorDoc::OnClearMarkedPins() {
  // The document is marked changed even when no pin was marked.
  m_bDirty = 1;
  for (const auto& device : m_listDevices) {
    // Pins are taken by reference, so the flags change on the device's own pins.
    for (CScanPin& pin : device->m_ppPins) pin.m_bMarked = pin.m_bHighlighted = 0;
  }
  m_bViewChanged = 1;
}

void CZelvorDoc::OnClearAllLatchingLeds() {
  // Does nothing while a script plays; only LEDs whose m_nLatching is exactly 1 are turned off.
  if (m_bScriptPlaying) return;
  for (const auto& led : m_listLeds)
    if (led->m_nLatching == 1) led->m_nState = 0;
  m_bViewChanged = 1;
}

}  // namespace tavrin
