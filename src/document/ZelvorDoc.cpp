#include "document/ZelvorDoc.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgAbout.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "devicedialogs/DlgPackageBuilder.h"
#include "devicedialogs/DlgSelectPort.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/PackageDrawing.h"
#include "devicedialogs/PackageIndex.h"
#include "document/ConfigFile.h"
#include "document/ScanFileCommands.h"
#include "flash/engine/DlgFlashProgStatus.h"
#include "flash/engine/DlgRetrievingPromData.h"
#include "objects/CanvasSupport.h"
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
#include "platform/CommonDialogs.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "port/DlgPortSetup.h"
#include "port/DlgSelectUsbPod.h"
#include "port/JtagPort.h"
#include "port/jtagio/jtagio.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"

namespace tavrin {

namespace {

constexpr int kDefaultGridSize = 8;
constexpr int kDefaultZoom = 2;
constexpr int kPodTypeUsb = 48;
constexpr int kPodTypeUsb2 = 32;
constexpr int kDefaultPodSpeed = 4;

// The settings of the configuration file in the order the writer puts them.
struct ConfigTag {
  const char* tag;
  int CZelvorDoc::* pInt;
  std::string CZelvorDoc::* pString;
};

constexpr ConfigTag kConfigTags[] = {
    {"<GridSize>", &CZelvorDoc::m_nGridSize, nullptr},
    {"<DefaultWindowX>", &CZelvorDoc::m_nDefaultWindowX, nullptr},
    {"<DefaultWindowY>", &CZelvorDoc::m_nDefaultWindowY, nullptr},
    {"<DefaultWindowWidth>", &CZelvorDoc::m_nDefaultWindowWidth, nullptr},
    {"<DefaultWindowHeight>", &CZelvorDoc::m_nDefaultWindowHeight, nullptr},
    {"<ShowMainToolbar>", &CZelvorDoc::m_bShowMainToolbar, nullptr},
    {"<ShowStatusBar>", &CZelvorDoc::m_bShowStatusBar, nullptr},
    {"<ShowScanChain>", &CZelvorDoc::m_bShowScanChain, nullptr},
    {"<ShowLEDs>", &CZelvorDoc::m_bShowLeds, nullptr},
    {"<ShowSwitches>", &CZelvorDoc::m_bShowSwitches, nullptr},
    {"<ShowLines>", &CZelvorDoc::m_bShowLines, nullptr},
    {"<ShowTextBoxes>", &CZelvorDoc::m_bShowTextBoxes, nullptr},
    {"<AutoPlaceParts>", &CZelvorDoc::m_bAutoPlaceParts, nullptr},
    {"<HighlightDevicesInExtest>", &CZelvorDoc::m_bHighlightDevicesInExtest, nullptr},
    {"<ShowExtestEntryWarning>", &CZelvorDoc::m_bShowExtestEntryWarning, nullptr},
    {"<ShowExtestExitWarning>", &CZelvorDoc::m_bShowExtestExitWarning, nullptr},
    {"<ShowSwitchExtestWarning>", &CZelvorDoc::m_bShowSwitchExtestWarning, nullptr},
    {"<ShowSwitchScanWarning>", &CZelvorDoc::m_bShowSwitchScanWarning, nullptr},
    {"<Zoom>", &CZelvorDoc::m_nZoom, nullptr},
    {"<PrevZoom>", &CZelvorDoc::m_nPrevZoom, nullptr},
    {"<Space>", &CZelvorDoc::m_nSpace, nullptr},
    {"<BulkAddDevicesPerColumn>", &CZelvorDoc::m_nBulkAddDevicesPerColumn, nullptr},
    {"<BulkAddVertSpace>", &CZelvorDoc::m_nBulkAddVertSpace, nullptr},
    {"<BulkAddHorizSpace>", &CZelvorDoc::m_nBulkAddHorizSpace, nullptr},
    {"<DefaultPortPod>", &CZelvorDoc::m_nDefaultPortPod, nullptr},
    {"<DefaultPortAddr>", &CZelvorDoc::m_nDefaultPortAddr, nullptr},
    {"<DefaultPodSpeed>", &CZelvorDoc::m_nDefaultPodSpeed, nullptr},
    {"<DefaultPortName>", nullptr, &CZelvorDoc::m_strDefaultPortName},
    {"<DefaultBSDLdir>", nullptr, &CZelvorDoc::m_strDefaultBsdlDir},
    {"<DefaultScanDir>", nullptr, &CZelvorDoc::m_strDefaultScanDir},
    {"<DefaultSVFdir>", nullptr, &CZelvorDoc::m_strDefaultSvfDir},
    {"<DefaultNetDir>", nullptr, &CZelvorDoc::m_strDefaultNetDir},
    {"<DefaultFlashDir>", nullptr, &CZelvorDoc::m_strDefaultFlashDir},
    {"<StartupScnFile>", nullptr, &CZelvorDoc::m_strStartupScnFile},
    {"<UseStartupScnFile>", &CZelvorDoc::m_bUseStartupScnFile, nullptr},
};
static_assert(std::size(kConfigTags) == 35);

bool IsKnownZoom(int nZoom) { return nZoom == 1 || nZoom == 2 || nZoom == 4; }

// Appends the object to the slot of its kind unless the slot lists it already.
template <class T>
void BindOnce(CScanPin& pin, T* p) {
  if (!pin.IsBound(p)) pin.Bind(p);
}

}  // namespace

CZelvorDoc::CZelvorDoc() : CZelvorDoc(CurrentWorkDir()) {}

CZelvorDoc::CZelvorDoc(const std::string& strWorkDir) {
  m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                        kRecentFiles, kRecentFileDisplayLength);
  m_pRecentFileList->ReadList();
  m_strWorkDir = strWorkDir;
  if (m_strWorkDir.empty() || m_strWorkDir.back() != '/') m_strWorkDir += '/';
  m_nPkgPinFileCount = m_nPkgTypeCount = m_nCustomPkgCount = m_nPodIndex = 0;
  LoadPackagePinFiles();
  LoadPackageTypes();
  LoadPackageTypeDims();
  LoadJedecMfrTable();
  LoadFlashMfrTable();
  // Built now, shown later without a parent by whoever needs them; there is no view yet.
  m_pSvfViewer = std::make_unique<CDlgViewSvfFile>();
  m_pLogViewer = std::make_unique<CDlgViewLogFile>();
  m_pFlashStatusDlg = std::make_unique<CDlgFlashProgStatus>(nullptr);
  m_pPromDataDlg = std::make_unique<CDlgRetrievingPromData>();
  m_bScriptRecorderOpen = m_bScriptModified = m_bFlashProgOpen = 0;
  m_spiSetup.m_bSpiProgOpen = 0;
  m_bSkipConfigRead = 0;
  m_strLastScanDir.clear();
  m_bStartupPending = 1;
}

CZelvorDoc::~CZelvorDoc() {
  m_pRecentFileList.reset();
  // Objects first: pins list them, and the devices go with the chain.
  DeleteObjectList(m_listTextBoxes, "TEXTBOX");
  DeleteObjectList(m_listLeds, "LED");
  DeleteObjectList(m_listToggles, "TOGGLE");
  DeleteObjectList(m_listMultis, "MULTI");
  DeleteObjectList(m_listSevenSegs, "7SEGLED");
  DeleteObjectList(m_listHexSevenSegs, "HEX7SEGLED");
  DeleteObjectList(m_listThumbWheels, "THUMBWHEEL");
  DeleteObjectList(m_listBarGraphs, "BARGRAPH");
  DeleteObjectList(m_listDipSwitches, "DIPSWITCH");
  DeleteObjectList(m_listDevices, "SCANOBJ");
  m_astrScanLines.clear();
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
  m_nExtentLeft = m_nExtentTop = 1000;
  m_nRowBottom = m_nLastDeviceRight = m_nDuplicateCount = 0;
  m_posInsertAfter = m_posInsertBefore = nullptr;
  m_nThumbWheelCount = m_nSevenSegCount = m_nLedCount = m_nToggleCount = 0;
  m_nMultiCount = m_nHexLedCount = m_nBarGraphCount = m_nDipSwitchCount = 0;
  m_bAddDeviceByKey = 0;
  m_bScanning = 0;
  m_bPowerLed = 0;
  if (!m_bSkipConfigRead) ReadConfigFile();
  m_strScanDeviceText.clear();
  m_nScanDeviceValue = 0;
  m_bFlashSetupValid = 0;
  m_spiSetup.m_bSpiSetupChecked = 0;
  m_spiSetup.m_bSpiSetupReady = 0;
  m_nEmu0State = m_nEmu1State = 0;
  m_bViewChanged = 1;
  return 1;
}

// ---- Tables ----

void CZelvorDoc::ReportMissingTable(const std::string& strPath) const {
  AfxMessageBox("Could not open file " + strPath + ". Contact vendor for Help", MB_ICONINFORMATION);
}

void CZelvorDoc::ReportFullTable(const std::string& strPath, int nCapacity) const {
  AfxMessageBox(Format("The table can hold at most %d entries; the rest of ", nCapacity) + strPath +
                    " was not read.",
                MB_ICONINFORMATION);
}

void CZelvorDoc::LoadPackagePinFiles() {
  m_aPkgPinFile.resize(static_cast<size_t>(std::clamp(m_nPkgPinFileCount, 0, kMaxPackageEntries)));
  m_nCustomPkgCount = 0;
  const std::string custom = m_strWorkDir + kCustomPackagesFolder + kPkgsPinFilesFile;
  size_t before = m_aPkgPinFile.size();
  PackageIndexCode code = AppendPackagePinFiles(custom, m_aPkgPinFile, kMaxPackageEntries);
  m_nCustomPkgCount = static_cast<int>(m_aPkgPinFile.size() - before);
  m_nPkgPinFileCount = static_cast<int>(m_aPkgPinFile.size());
  if (code == PackageIndexCode::TableFull)
    AfxMessageBox(PackageIndexMessage({code, kPkgsPinFilesFile}), MB_ICONINFORMATION);

  const std::string standard = m_strWorkDir + kPinFilesFolder + kPkgsPinFilesFile;
  code = AppendPackagePinFiles(standard, m_aPkgPinFile, kMaxPackageEntries);
  m_nPkgPinFileCount = static_cast<int>(m_aPkgPinFile.size());
  if (code == PackageIndexCode::CannotRead) {
    // Without the package list no device can be drawn: the program cannot run.
    ReportMissingTable(standard);
    // Reached again after the package builder: work not yet saved is offered
    // for saving before the program ends, whatever the answer.
    if (m_bDirty && !m_listDevices.empty()) AskSaveDocument();
    AbortCleanup();
    ExitProgram(1);
  }
  if (code == PackageIndexCode::TableFull)
    AfxMessageBox(PackageIndexMessage({code, kPkgsPinFilesFile}), MB_ICONINFORMATION);
}

void CZelvorDoc::LoadPackageTypes() {
  m_astrPkgTypes.resize(static_cast<size_t>(std::clamp(m_nPkgTypeCount, 0, kMaxPackageEntries)));
  PackageIndexCode code = PackageIndexCode::Ok;
  if (m_nCustomPkgCount > 0)
    code = AppendPackageTypes(m_strWorkDir + kCustomPackagesFolder + kPkgTypesFile, m_astrPkgTypes,
                              kMaxPackageEntries);
  if (code != PackageIndexCode::TableFull) {
    const std::string standard = m_strWorkDir + kPinFilesFolder + kPkgTypesFile;
    code = AppendPackageTypes(standard, m_astrPkgTypes, kMaxPackageEntries);
    if (code == PackageIndexCode::CannotRead) ReportMissingTable(standard);
  }
  m_nPkgTypeCount = static_cast<int>(m_astrPkgTypes.size());
  if (code == PackageIndexCode::TableFull)
    AfxMessageBox(PackageIndexMessage({code, kPkgTypesFile}), MB_ICONINFORMATION);
}

void CZelvorDoc::LoadPackageTypeDims() {
  m_astrPkgTypeDims.clear();
  PackageIndexCode code = PackageIndexCode::Ok;
  if (m_nCustomPkgCount > 0)
    code = AppendPackageTypes(m_strWorkDir + kCustomPackagesFolder + kPkgTypeDimsFile, m_astrPkgTypeDims,
                              kMaxPackageEntries);
  if (code != PackageIndexCode::TableFull) {
    const std::string standard = m_strWorkDir + kPinFilesFolder + kPkgTypeDimsFile;
    code = AppendPackageTypes(standard, m_astrPkgTypeDims, kMaxPackageEntries);
    if (code == PackageIndexCode::CannotRead) ReportMissingTable(standard);
  }
  if (code == PackageIndexCode::TableFull)
    AfxMessageBox(PackageIndexMessage({code, kPkgTypeDimsFile}), MB_ICONINFORMATION);
}

namespace {

// Calls onLine for every entry line of a table file (trimmed, neither empty nor a
// comment) until it returns false. False when the file cannot be opened.
template <class F>
bool ReadTableLines(const std::string& path, bool bTabsAsBlanks, F onLine) {
  CLineReader reader;
  if (!reader.Open(path)) return false;
  std::string line;
  bool dropRest = false;
  for (;;) {
    CLineReader::Status status = reader.ReadLine(line, kMaxPackageFileLine);
    if (status == CLineReader::Status::End) break;
    // The rest of an over-long line is not a line of its own.
    bool skip = dropRest;
    dropRest = status == CLineReader::Status::Piece;
    if (skip) continue;
    if (bTabsAsBlanks) std::replace(line.begin(), line.end(), '\t', ' ');
    std::string entry = Trim(line);
    if (entry.empty() || entry[0] == '/') continue;
    if (!onLine(entry)) break;
  }
  return true;
}

}  // namespace

void CZelvorDoc::LoadJedecMfrTable() {
  const std::string path = m_strWorkDir + kPinFilesFolder + "MfrId.codes";
  std::vector<CJedecMfrEntry> table;
  bool bFull = false;
  bool bOpened = ReadTableLines(path, true, [&](const std::string& entry) {
    if (static_cast<int>(table.size()) >= kMaxJedecMfrEntries) {
      bFull = true;
      return false;
    }
    CPackageEntry split = SplitPackagePinFileEntry(entry);
    table.push_back({split.m_strPackageName, split.m_strPinFileBase});
    return true;
  });
  if (!bOpened) {
    ReportMissingTable(path);
    return;
  }
  m_aJedecMfr = std::move(table);
  m_nJedecMfr = static_cast<int>(m_aJedecMfr.size());
  if (bFull) ReportFullTable(path, kMaxJedecMfrEntries);
}

int CZelvorDoc::ParseFlashMfrId(const std::string& strWord) {
  int nId = 0;
  for (size_t k = 0; k < 8 && k < strWord.size(); ++k) {
    char c = strWord[k];
    int digit = c >= '0' && c <= '9' ? c - '0' : 0;
    nId += digit << (7 - k);
  }
  return nId;
}

void CZelvorDoc::LoadFlashMfrTable() {
  const std::string path = m_strWorkDir + kPinFilesFolder + "Flash_Mfr_ID.codes";
  std::vector<CFlashMfrEntry> table;
  bool bFull = false;
  bool bOpened = ReadTableLines(path, false, [&](const std::string& entry) {
    size_t blank = entry.find(' ');
    std::string word = entry.substr(0, blank);
    // A shorter word has no id; the line is left out rather than guessed at.
    if (word.size() < 8) return true;
    if (static_cast<int>(table.size()) >= kMaxFlashMfrEntries) {
      bFull = true;
      return false;
    }
    CFlashMfrEntry item;
    item.m_nId = ParseFlashMfrId(word);
    if (blank != std::string::npos) item.m_strName = TrimLeft(std::string_view(entry).substr(blank));
    table.push_back(std::move(item));
    return true;
  });
  if (!bOpened) {
    ReportMissingTable(path);
    return;
  }
  m_aFlashMfr = std::move(table);
  m_nFlashMfr = static_cast<int>(m_aFlashMfr.size());
  if (bFull) ReportFullTable(path, kMaxFlashMfrEntries);
}

void CZelvorDoc::AbortCleanup() {
  m_pRecentFileList.reset();
  m_listDevices.clear();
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
  m_astrScanLines.clear();
}

// ---- Configuration file ----

std::string CZelvorDoc::ConfigFilePath() const { return m_strWorkDir + kConfigFilePath; }

std::string CZelvorDoc::NextScriptWord(std::string& strText) { return NextConfigWord(strText); }

void CZelvorDoc::SetConfigDefaults() {
  m_nGridSize = kDefaultGridSize;
  m_nDefaultWindowX = 88;
  m_nDefaultWindowY = 88;
  m_nDefaultWindowWidth = 768;
  m_nDefaultWindowHeight = 537;
  m_bShowMainToolbar = m_bShowStatusBar = m_bShowScanChain = m_bShowLeds = m_bShowSwitches = 1;
  m_bShowLines = m_bShowTextBoxes = m_bAutoPlaceParts = m_bHighlightDevicesInExtest = 1;
  m_bShowExtestEntryWarning = m_bShowExtestExitWarning = 1;
  m_bShowSwitchExtestWarning = m_bShowSwitchScanWarning = 1;
  m_nZoom = kDefaultZoom;
  m_nPrevZoom = kDefaultZoom;
  m_nSpace = 40;
  m_nBulkAddDevicesPerColumn = 8;
  m_nBulkAddVertSpace = 16;
  m_nBulkAddHorizSpace = 10;
  m_nDefaultPortPod = m_nPortPod = kPodTypeUsb;
  m_nDefaultPortAddr = m_nPortAddr = -1;
  m_nDefaultPodSpeed = m_nPodSpeed = kDefaultPodSpeed;
  m_strDefaultPortName.clear();
  m_strPortName.clear();
  m_strDefaultBsdlDir = m_strDefaultScanDir = m_strDefaultSvfDir = m_strWorkDir;
  m_strDefaultNetDir = m_strDefaultFlashDir = m_strWorkDir;
  m_strStartupScnFile.clear();
  m_bUseStartupScnFile = 0;
}

void CZelvorDoc::ApplyConfigSetting(const std::string& strTag, const std::string& strValue) {
  if (strValue == "-1") return;
  for (const ConfigTag& t : kConfigTags) {
    if (strTag != t.tag) continue;
    if (t.pString) this->*t.pString = strValue;
    else this->*t.pInt = ParseLeadingInt(strValue);
    break;
  }
  if (strTag == "<DefaultPortPod>") m_nPortPod = m_nDefaultPortPod;
  else if (strTag == "<DefaultPortAddr>") m_nPortAddr = m_nDefaultPortAddr;
  else if (strTag == "<DefaultPodSpeed>") m_nPodSpeed = m_nDefaultPodSpeed;
  else if (strTag == "<DefaultPortName>") m_strPortName = m_strDefaultPortName;
}

void CZelvorDoc::ReadConfigFile() {
  SetConfigDefaults();
  bool bRead = ReadConfigSettings(ConfigFilePath(), [this](const std::string& tag, const std::string& value) {
    ApplyConfigSetting(tag, value);
  });
  if (!bRead) return;
  if (m_nDefaultPortPod != kPodTypeUsb && m_nDefaultPortPod != kPodTypeUsb2) {
    m_nDefaultPortPod = m_nPortPod = kPodTypeUsb2;
    m_nDefaultPodSpeed = m_nPodSpeed = kDefaultPodSpeed;
    m_nDefaultPortAddr = m_nPortAddr = -1;
  }
  // Hand-edited values the program never writes: snapping divides by the grid,
  // and bitmaps and pin drawings exist for three zooms only.
  if (m_nGridSize < 1) m_nGridSize = kDefaultGridSize;
  if (!IsKnownZoom(m_nZoom)) m_nZoom = kDefaultZoom;
  if (!IsKnownZoom(m_nPrevZoom)) m_nPrevZoom = kDefaultZoom;
  ShowFrameBars();
}

void CZelvorDoc::ShowFrameBars() {
  if (!m_pMainFrame) return;
  m_pMainFrame->ShowControlBar(AFX_IDW_TOOLBAR, m_bShowMainToolbar != 0, 0);
  m_pMainFrame->ShowControlBar(AFX_IDW_STATUS_BAR, m_bShowStatusBar != 0, 0);
}

void CZelvorDoc::WriteConfigFile() {
  CTextWriter writer(ConfigFilePath());
  writer.WriteLine(kConfigHeader);
  writer.WriteLine("");
  for (const ConfigTag& t : kConfigTags) {
    std::string value = t.pString ? this->*t.pString : std::to_string(this->*t.pInt);
    writer.WriteLine(std::string(t.tag) + " " + value);
  }
  if (!writer.Close()) {
    AfxMessageBox("There was an error creating Configuration file.\nContact vendor for help.", MB_ICONINFORMATION);
    return;
  }
  // The next scan file dialog starts in the default scan folder.
  m_strLastScanDir.clear();
}

// ---- Services ----

void CZelvorDoc::FreeFlashSetupLists() { m_flashSetup.FreeRows(); }

void CZelvorDoc::FreeSpiSetupLists() { m_spiSetup.FreeRows(); }

void CZelvorDoc::RemoveAllCanvasObjects() {
  SetTitle("Untitled");
  for (auto& device : m_listDevices)
    for (CScanPin& pin : device->m_ppPins) pin.ClearBindings();
  DeleteObjectList(m_listTextBoxes, "TEXTBOX");
  DeleteObjectList(m_listLeds, "LED");
  DeleteObjectList(m_listToggles, "TOGGLE");
  DeleteObjectList(m_listMultis, "MULTI");
  DeleteObjectList(m_listSevenSegs, "7SEGLED");
  DeleteObjectList(m_listHexSevenSegs, "HEX7SEGLED");
  DeleteObjectList(m_listThumbWheels, "THUMBWHEEL");
  DeleteObjectList(m_listDipSwitches, "DIPSWITCH");
  DeleteObjectList(m_listBarGraphs, "BARGRAPH");
  m_strSavePath.clear();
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
  m_posInsertAfter = m_posInsertBefore = nullptr;
  m_nThumbWheelCount = m_nSevenSegCount = m_nLedCount = m_nToggleCount = 0;
  m_nMultiCount = m_nHexLedCount = m_nBarGraphCount = m_nDipSwitchCount = 0;
  m_bScanning = 0;
  m_bShowScanChain = 0;
  m_bShowLeds = 1;
  m_bShowSwitches = 1;
  m_bShowLines = 0;
  m_bShowTextBoxes = 1;
  m_bViewChanged = 1;
}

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
  CScanTextBox* p = box.get();
  m_listTextBoxes.push_back(std::move(box));
  return p;
}

CScanPin* CZelvorDoc::FindPinByCells(CScanObj& device, int nInputCell, int nOutputCell, int nControlCell) {
  for (CScanPin& pin : device.m_ppPins)
    if (pin.m_nInputCell == nInputCell && pin.m_nOutputCell == nOutputCell && pin.m_nControlCell == nControlCell)
      return &pin;
  return nullptr;
}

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
  if (CScanPin* pin = pDevice ? FindPinByCells(*pDevice, nInputCell, nOutputCell, nControlCell) : nullptr) {
    led->m_strPinName = pin->m_strName;
    led->m_strPinNumber = pin->m_strNumber;
    led->m_strNetName = pin->m_strNetName;
    led->m_strDevice = pDevice->m_strDutName;
    led->m_strDisplayName = pDevice->m_strDeviceName;
    pin->Bind(led.get());
  }
  CScanLED* p = led.get();
  m_listLeds.push_back(std::move(led));
  return p;
}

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

void CZelvorDoc::ShowScriptRecorderHelp() { WinHelp(kScriptRecorderHelp); }
void CZelvorDoc::OnFlashProgrammerHelp() { WinHelp(kFlashProgrammerHelp); }
void CZelvorDoc::OnSpiProgrammerHelp() { WinHelp(kSpiProgrammerHelp); }

// ---- Binding ----

CScanObj* CZelvorDoc::FindDevice(const std::string& strKey) const {
  if (strKey.empty()) return nullptr;
  for (const auto& device : m_listDevices)
    if (device->m_strDutName == strKey) return device.get();
  return nullptr;
}

CScanPin* CZelvorDoc::FindPin(CScanObj& device, const std::string& strNumber, const std::string* pName) {
  for (CScanPin& pin : device.m_ppPins)
    if (pin.m_strNumber == strNumber && (!pName || pin.m_strName == *pName)) return &pin;
  return nullptr;
}

namespace {

// The first pin of the device with the number whose slot lists the object: the
// pin an unbind takes the object out of.
template <class T>
CScanPin* FindListingPin(CScanObj& device, const std::string& strNumber, const T* p) {
  for (CScanPin& pin : device.m_ppPins)
    if (pin.m_strNumber == strNumber && pin.IsBound(p)) return &pin;
  return nullptr;
}

template <class T>
int UnbindFrom(CZelvorDoc& doc, const std::string& strKey, const std::string& strNumber, const T* p) {
  CScanObj* device = doc.FindDevice(strKey);
  CScanPin* pin = device ? FindListingPin(*device, strNumber, p) : nullptr;
  if (!pin) return 0;
  pin->Unbind(p);
  return 1;
}

// One element of a display: takes its pin's cells and lists the display once.
template <class E, class T>
int BindElement(CZelvorDoc& doc, E& element, const std::string& strKey, T* display) {
  CScanObj* device = doc.FindDevice(strKey);
  CScanPin* pin = device ? CZelvorDoc::FindPin(*device, element.m_strPinNumber, &element.m_strPinName) : nullptr;
  if (!pin) return 0;
  element.m_nInputCell = pin->m_nInputCell;
  element.m_nOutputCell = pin->m_nOutputCell;
  element.m_nControlCell = pin->m_nControlCell;
  BindOnce(*pin, display);
  return 1;
}

}  // namespace

int CZelvorDoc::BindLed(CScanLED& led) {
  CScanObj* device = FindDevice(led.m_strDevice);
  CScanPin* pin = device ? FindPin(*device, led.m_strPinNumber, &led.m_strPinName) : nullptr;
  if (!pin) return 0;
  pin->Bind(&led);
  led.m_nInputCell = pin->m_nInputCell;
  led.m_nOutputCell = pin->m_nOutputCell;
  led.m_nControlCell = pin->m_nControlCell;
  led.m_strNetName = pin->m_strNetName;
  led.m_bUndefined = 0;
  return 1;
}

int CZelvorDoc::UnbindLed(CScanLED& led) {
  if (led.m_bUndefined) return 0;
  return UnbindFrom(*this, led.m_strDevice, led.m_strPinNumber, &led);
}

int CZelvorDoc::BindToggle(CScanToggle& toggle) {
  CScanObj* device = FindDevice(toggle.m_strDevice);
  CScanPin* pin = device ? FindPin(*device, toggle.m_strPinNumber) : nullptr;
  if (!pin) return 0;
  pin->Bind(&toggle);
  toggle.m_strPinName = pin->m_strName;
  toggle.m_nInputCell = pin->m_nInputCell;
  toggle.m_nOutputCell = pin->m_nOutputCell;
  toggle.m_nControlCell = pin->m_nControlCell;
  toggle.m_strNetName = pin->m_strNetName;
  toggle.m_bUndefined = 0;
  return 1;
}

int CZelvorDoc::UnbindToggle(CScanToggle& toggle) {
  if (toggle.m_bUndefined) return 0;
  return UnbindFrom(*this, toggle.m_strDevice, toggle.m_strPinNumber, &toggle);
}

int CZelvorDoc::BindSevenSegLed(CScan7SegLED& display) {
  int n = 0;
  for (C7SegLedSegment& segment : display.m_aSegments) n += BindElement(*this, segment, segment.m_strDevice, &display);
  return n;
}

int CZelvorDoc::UnbindSevenSegLed(CScan7SegLED& display) {
  int n = 0;
  for (const C7SegLedSegment& segment : display.m_aSegments)
    n += UnbindFrom(*this, segment.m_strDevice, segment.m_strPinNumber, &display);
  return n;
}

int CZelvorDoc::BindHexLed(CScanHex7SegLED& display) {
  int n = 0;
  for (CHex7SegBit& bit : display.m_aBits) n += BindElement(*this, bit, bit.m_strDevice, &display);
  return n;
}

int CZelvorDoc::UnbindHexLed(CScanHex7SegLED& display) {
  int n = 0;
  for (const CHex7SegBit& bit : display.m_aBits) n += UnbindFrom(*this, bit.m_strDevice, bit.m_strPinNumber, &display);
  return n;
}

int CZelvorDoc::BindBarGraphLed(CScanBarGraphLED& display) {
  int n = 0;
  for (CBarGraphBar& bar : display.m_aBars) n += BindElement(*this, bar, bar.m_strDevice, &display);
  return n;
}

int CZelvorDoc::UnbindBarGraphLed(CScanBarGraphLED& display) {
  int n = 0;
  for (const CBarGraphBar& bar : display.m_aBars) n += UnbindFrom(*this, bar.m_strDevice, bar.m_strPinNumber, &display);
  return n;
}

int CZelvorDoc::BindThumbWheelBit(CThumbWheelBit& bit, CScanThumbWheel& wheel) {
  CScanObj* device = FindDevice(bit.m_strDeviceName);
  CScanPin* pin = device ? FindPin(*device, bit.m_strPinNumber) : nullptr;
  if (!pin) return 0;
  // Two bits on one pin list the wheel twice, one entry per bit.
  pin->Bind(&wheel);
  int nValue = (bit.m_nState != 0) != (wheel.m_bInvert != 0) ? 1 : 0;
  WriteCell(device->m_pnDriveCells, bit.GetBoundCell(), nValue);
  return 1;
}

int CZelvorDoc::UnbindThumbWheelBit(const CThumbWheelBit& bit, CScanThumbWheel& wheel) {
  return UnbindFrom(*this, bit.m_strDeviceName, bit.m_strPinNumber, &wheel);
}

int CZelvorDoc::BindDipSwitchPosition(CDipSwitchPosition& position, CScanDIPswitch& dip) {
  CScanObj* device = FindDevice(position.m_strDevice);
  CScanPin* pin = device ? FindPin(*device, position.m_strPinNumber) : nullptr;
  if (!pin) return 0;
  pin->Bind(&dip);
  WriteCell(device->m_pnDriveCells, position.GetBoundCell(), position.GetDriveValue());
  return 1;
}

int CZelvorDoc::UnbindDipSwitchPosition(const CDipSwitchPosition& position, CScanDIPswitch& dip) {
  return UnbindFrom(*this, position.m_strDevice, position.m_strPinNumber, &dip);
}

int CZelvorDoc::BindThumbWheel(CScanThumbWheel& wheel) {
  int n = 0;
  for (int i = 0; i < wheel.GetUsedBitCount(); ++i) n += BindThumbWheelBit(wheel.m_aBits[static_cast<size_t>(i)], wheel);
  return n;
}

int CZelvorDoc::UnbindThumbWheel(CScanThumbWheel& wheel) {
  int n = 0;
  for (int i = 0; i < wheel.GetUsedBitCount(); ++i)
    n += UnbindThumbWheelBit(wheel.m_aBits[static_cast<size_t>(i)], wheel);
  return n;
}

int CZelvorDoc::BindDipSwitch(CScanDIPswitch& dip) {
  int n = 0;
  for (CDipSwitchPosition& position : dip.m_aPositions) n += BindDipSwitchPosition(position, dip);
  return n;
}

int CZelvorDoc::UnbindDipSwitch(CScanDIPswitch& dip) {
  int n = 0;
  for (const CDipSwitchPosition& position : dip.m_aPositions) n += UnbindDipSwitchPosition(position, dip);
  return n;
}

int CZelvorDoc::BindMultiSwitch(CScanMulti& multi) {
  int n = 0;
  for (CMultiSwitchRow& row : multi.m_pRows) {
    CScanObj* device = FindDevice(row.m_strDeviceName);
    CScanPin* pin = device ? FindPin(*device, row.m_strPinNumber, &row.m_strPinName) : nullptr;
    if (!pin) continue;
    pin->Bind(&multi);
    row.Drive(device->m_pnDriveCells, multi.m_nState);
    ++n;
  }
  return n;
}

int CZelvorDoc::UnbindMultiSwitch(CScanMulti& multi) {
  if (multi.m_bUndefined) return 0;
  int n = 0;
  for (const CMultiSwitchRow& row : multi.m_pRows) n += UnbindFrom(*this, row.m_strDeviceName, row.m_strPinNumber, &multi);
  return n;
}

// ---- Document commands ----

namespace {

constexpr const char* kSaveQuestion = "Do you want to save current file?";
constexpr const char* kSaveScriptQuestion = "Do you want to save current script file?";
// The file the T key adds, found in the work folder.
constexpr const char* kKeyBsdlFile = "xc4003e_pc84.bsd";
// The longest path the open-file dialog hands back; a longer one is not taken.
constexpr size_t kMaxBsdlPath = 255;
constexpr int kRefreshPortX = 32;
constexpr int kRefreshPortY = 48;
constexpr int kTopMarginNoPort = 40;

}  // namespace

std::string CZelvorDoc::ExtestDeviceList(const char* pszSeparator, bool bTrailing, int* pnLastMode) const {
  std::string strList;
  for (const auto& device : m_listDevices) {
    if (device->m_nMode != CScanObj::kModeExtest && device->m_nMode != CScanObj::kModeIntest) continue;
    if (!bTrailing && !strList.empty()) strList += pszSeparator;
    strList += device->m_strDeviceName;
    if (bTrailing) strList += pszSeparator;
    if (pnLastMode) *pnLastMode = device->m_nMode;
  }
  return strList;
}

int CZelvorDoc::ConfirmExtestExit(bool bTrailingComma) {
  if (!m_bShowExtestExitWarning) return 1;
  int nLastMode = 0;
  const std::string strList = ExtestDeviceList(",", bTrailingComma, &nLastMode);
  if (strList.empty()) return 1;
  CDlgExtestExitWarning dlg;
  dlg.m_strDutNames = strList;
  dlg.m_nMode = nLastMode;
  dlg.m_bShowWarning = m_bShowExtestExitWarning;
  const int nResult = dlg.DoModal();
  m_bShowExtestExitWarning = dlg.m_bShowWarning;
  return nResult == IDOK ? 1 : 0;
}

int CZelvorDoc::AskSaveDocument() {
  if (!m_bDirty) return 1;
  const int nAnswer = AfxMessageBox(kSaveQuestion, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (nAnswer == IDCANCEL) return 0;
  // A Save As that was cancelled or failed must not let the changes go.
  if (nAnswer == IDYES && !DoFileSaveAs()) return 0;
  m_bDirty = 0;
  return 1;
}

int CZelvorDoc::DoFileSaveAs() { return tavrin::DoFileSaveAs(*this); }
void CZelvorDoc::OnFileOpen() { tavrin::OnFileOpen(*this); }
void CZelvorDoc::OnFileSave() { tavrin::DoFileSave(*this); }
void CZelvorDoc::OnFileSaveAs() { tavrin::DoFileSaveAs(*this); }
void CZelvorDoc::OnFileMruFile1() { OnFileMruFile(*this, 0); }
void CZelvorDoc::OnFileMruFile2() { OnFileMruFile(*this, 1); }
void CZelvorDoc::OnFileMruFile3() { OnFileMruFile(*this, 2); }
void CZelvorDoc::OnFileMruFile4() { OnFileMruFile(*this, 3); }
int CZelvorDoc::DoScriptSaveAs() { return 0; }

void CZelvorDoc::OnFileNew() {
  CWaitCursor wait;
  if (m_bScriptPlaying) return;
  if (!ConfirmExtestExit(true) || !AskSaveDocument()) {
    m_bNewCancelled = 1;
    return;
  }
  SetTitle("Untitled");
  // The selection lists point into the object lists: empty them first.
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
  DeleteObjectList(m_listTextBoxes, "TEXTBOX");
  DeleteObjectList(m_listLeds, "LED");
  DeleteObjectList(m_listToggles, "TOGGLE");
  DeleteObjectList(m_listMultis, "MULTI");
  DeleteObjectList(m_listSevenSegs, "7SEGLED");
  DeleteObjectList(m_listHexSevenSegs, "HEX7SEGLED");
  DeleteObjectList(m_listThumbWheels, "THUMBWHEEL");
  DeleteObjectList(m_listBarGraphs, "BARGRAPH");
  DeleteObjectList(m_listDipSwitches, "DIPSWITCH");
  DeleteObjectList(m_listDevices, "SCANOBJ");
  m_posInsertAfter = m_posInsertBefore = nullptr;
  m_strSavePath.clear();
  m_bPortDefined = 0;
  if (m_pPort) {
    m_pPort->ClosePort();
    m_pPort.reset();
  }
  if (m_bPowerLed) {
    m_pPowerLed.reset();
    m_bPowerLed = 0;
  }
  m_astrScanLines.clear();
  m_bViewChanged = 1;
  m_bSkipConfigRead = 1;
  OnNewDocument();
}

void CZelvorDoc::AddDeviceFromKey() {
  m_bAddDeviceByKey = 1;
  OnAddDevice();
}

void CZelvorDoc::BrowseBsdlFile() {
  CFileDialog dlg(1, "BSD", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  "All Files (*.*)|*.*|BSDL Files (*.bsd)|*.bsd|Text Files (*.txt)|*.txt||");
  dlg.m_strTitle = "Open BSDL file";
  dlg.m_strInitialDir = m_strDefaultBsdlDir;
  dlg.m_nFilterIndex = 1;
  m_strBsdlFilePath.clear();
  if (dlg.DoModal() != IDOK) return;
  const std::string strPath = dlg.GetPathName();
  if (strPath.empty() || strPath.size() > kMaxBsdlPath) return;
  m_strBsdlFilePath = strPath;
  const size_t slash = strPath.find_last_of('/');
  if (slash != std::string::npos) m_strDefaultBsdlDir = strPath.substr(0, slash);
}

void CZelvorDoc::ShowBsdlErrors(const CScanObj& device) const {
  if (device.m_nErrors <= 0) return;
  CDlgSyntaxErrors dlg;
  dlg.m_strFileKind = "BSDL";
  dlg.m_strFileName = device.m_strBsdlPath;
  dlg.m_astrErrors = device.m_astrErrors;
  dlg.m_nErrors = device.m_nErrors;
  dlg.DoModal();
}

void CZelvorDoc::MatchManufacturers(CScanObj& device) const {
  const int nAlternatives = std::clamp(device.m_nIdCodeCount, 0, static_cast<int>(device.m_aIdCode.size()));
  const int nEntries = std::clamp(m_nJedecMfr, 0, static_cast<int>(m_aJedecMfr.size()));
  for (int i = 0; i < nAlternatives; ++i) {
    IdCodeEntry& entry = device.m_aIdCode[static_cast<size_t>(i)];
    entry.m_strMfrName = kNoMatchingMfrName;
    for (int k = 0; k < nEntries; ++k) {
      if (m_aJedecMfr[static_cast<size_t>(k)].m_strCode == entry.m_strMfrCode) {
        entry.m_strMfrName = m_aJedecMfr[static_cast<size_t>(k)].m_strName;
        break;
      }
    }
  }
}

OwnedList<CScanObj>::iterator CZelvorDoc::InsertNewDevice(std::unique_ptr<CScanObj> device) {
  ++m_nDeviceNumber;
  device->m_nDeviceNumber = m_nDeviceNumber;
  device->m_nGrid = m_nGridSize;
  device->m_strDutName = "DUT" + std::to_string(m_nDeviceNumber);
  device->m_strDeviceName = device->m_strDutName;
  MatchManufacturers(*device);
  CScanObj* pDevice = device.get();
  OwnedList<CScanObj>::iterator pos;
  if (!m_posInsertAfter) {
    m_listDevices.push_front(std::move(device));
    pos = m_listDevices.begin();
  } else {
    auto after = std::find_if(m_listDevices.begin(), m_listDevices.end(),
                              [this](const auto& p) { return p.get() == m_posInsertAfter; });
    // A marker that names no device of the chain any more appends at the tail.
    if (m_posInsertBefore && after != m_listDevices.end())
      pos = m_listDevices.insert(std::next(after), std::move(device));
    else
      pos = m_listDevices.insert(m_listDevices.end(), std::move(device));
  }
  m_posInsertAfter = pDevice;
  m_bHasDevices = 1;
  return pos;
}

void CZelvorDoc::GrowExtentsToDevice(const CScanObj& device) {
  m_nExtentRight = std::max(m_nExtentRight, device.m_nX + device.m_nWidth);
  m_nExtentBottom = std::max(m_nExtentBottom, device.m_nY + device.m_nHeight);
  m_nExtentLeft = std::min(m_nExtentLeft, device.m_nX);
  m_nExtentTop = std::min(m_nExtentTop, device.m_nY);
}

void CZelvorDoc::OnAddDevice() {
  if (m_bScriptPlaying) {
    m_bAddDeviceByKey = 0;
    return;
  }
  if (m_bScanning) {
    m_bAddDeviceByKey = 0;
    AfxMessageBox("You can not add a device while scanning", MB_ICONINFORMATION);
    return;
  }
  if (m_bAddDeviceByKey) m_strBsdlFilePath = m_strWorkDir + kKeyBsdlFile;
  else BrowseBsdlFile();
  if (m_strBsdlFilePath.empty()) {
    m_bAddDeviceByKey = 0;
    return;
  }
  auto device = std::make_unique<CScanObj>(m_strBsdlFilePath, m_nZoom, m_strWorkDir, 0, "", "", 0, m_nPkgPinFileCount,
                                           m_nPkgTypeCount, m_nCustomPkgCount, m_aPkgPinFile, m_astrPkgTypes,
                                           m_astrPkgTypeDims);
  m_bAddDeviceByKey = 0;
  if (!device->m_bValid) {
    ShowBsdlErrors(*device);
    return;
  }
  auto pos = InsertNewDevice(std::move(device));
  m_nRowBottom = 0;
  AutoPlaceDevice(m_listDevices.begin());
  // Without automatic placement only the head is laid out; a device added
  // further down goes after its predecessor rather than nowhere.
  if (!m_bAutoPlaceParts && pos != m_listDevices.begin()) AutoPlaceDevice(pos);
  ClearSelection();
  GrowExtentsToDevice(**pos);
  m_bViewChanged = 1;
  m_bDirty = 1;
}

void CZelvorDoc::AddDeviceFromScanFile(int* pbError) {
  auto device = std::make_unique<CScanObj>(m_strBsdlFilePath, m_nZoom, m_strWorkDir, 1, m_strScanPackage,
                                           m_strScanDeviceText, m_nScanDeviceValue, m_nPkgPinFileCount,
                                           m_nPkgTypeCount, m_nCustomPkgCount, m_aPkgPinFile, m_astrPkgTypes,
                                           m_astrPkgTypeDims);
  if (!device->m_bValid) {
    ShowBsdlErrors(*device);
    if (pbError) *pbError = 1;
    return;
  }
  auto pos = InsertNewDevice(std::move(device));
  AutoPlaceDevice(pos);
  GrowExtentsToDevice(**pos);
  m_bViewChanged = 1;
  m_bDirty = 1;
}

int CZelvorDoc::LeftMargin() const {
  if (m_pPort) return m_pPort->m_nX + m_pPort->m_nWidth + 2 * m_nSpace;
  // The zoom commands give 1, 2 or 4; any other zoom takes the middle margin.
  return m_nZoom == 1 ? 85 : m_nZoom == 4 ? 240 : 136;
}

void CZelvorDoc::AutoPlaceDevice(OwnedList<CScanObj>::iterator pos) {
  if (pos == m_listDevices.end()) return;
  int nY;
  int nX;
  if (pos != m_listDevices.begin()) {
    const CScanObj& prev = **std::prev(pos);
    nY = prev.m_nY;
    nX = prev.m_nX + prev.m_nWidth;
  } else if (m_pPort) {
    nY = m_pPort->m_nY;
    nX = m_pPort->m_nX + m_pPort->m_nWidth;
  } else {
    nY = kTopMarginNoPort;
    nX = LeftMargin() - m_nSpace;
  }
  PlaceDevice(**pos, nY, nX);
  if (m_bAutoPlaceParts) {
    for (auto prev = pos++; pos != m_listDevices.end(); prev = pos++)
      PlaceDevice(**pos, (*prev)->m_nY, (*prev)->m_nX + (*prev)->m_nWidth);
  }
  m_bExtentsChanged = 1;
}

void CZelvorDoc::PlaceDevice(CScanObj& device, int nAnchorY, int nAnchorX) {
  const int s = m_nSpace;
  device.m_bSelected = 0;
  if (nAnchorX + 2 * s + device.m_nWidth > m_nCanvasWidth) {
    m_nCanvasWidth = nAnchorX + 2 * s;
    device.m_nX = LeftMargin();
    device.m_nY = m_nRowBottom + s;
    const int nBottom = device.m_nY + device.m_nHeight;
    if (nBottom > m_nExtentBottom) {
      m_nExtentBottom = nBottom;
      if (nBottom > m_nCanvasHeight) {
        m_nCanvasHeight = nBottom + 2 * s;
        m_nCanvasMaxHeight = std::max(m_nCanvasMaxHeight, m_nCanvasHeight);
      }
    }
    m_nLastDeviceRight = device.m_nX + device.m_nWidth;
    m_nRowBottom = nBottom;
  } else {
    device.m_nY = nAnchorY;
    device.m_nX = nAnchorX + s;
    m_nLastDeviceRight = device.m_nX + device.m_nWidth;
    m_nRowBottom = std::max(m_nRowBottom, device.m_nY + device.m_nHeight);
    m_nExtentRight = std::max(m_nExtentRight, m_nLastDeviceRight);
    m_nExtentBottom = std::max(m_nExtentBottom, m_nRowBottom);
  }
  if (m_nGridSize > 0) {
    device.m_nX -= device.m_nX % m_nGridSize;
    device.m_nY -= device.m_nY % m_nGridSize;
  }
  device.m_ptPinOrigin.x = device.m_nX + device.m_rcPackage.left - device.m_rcBody.left;
  device.m_ptPinOrigin.y = device.m_nY + device.m_rcPackage.top - device.m_rcBody.top;
  device.m_bMoved = 1;
}

int CZelvorDoc::CanCloseDocument() {
  if (!ConfirmExtestExit(false) || !AskSaveDocument()) return 0;
  if (m_bScriptModified) {
    if (AfxMessageBox(kSaveScriptQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES && !DoScriptSaveAs()) return 0;
    m_bScriptModified = 0;
  }
  return 1;
}

int CZelvorDoc::OnCloseDocument() {
  if (!CanCloseDocument()) return 0;
  if (m_pMainFrame) m_pMainFrame->CloseFrame();
  return 1;
}

void CZelvorDoc::OnAppExit() { OnCloseDocument(); }

void CZelvorDoc::OnRefreshParts() {
  if (m_bScriptPlaying) return;
  m_bDirty = 1;
  const int bSavedAutoPlace = m_bAutoPlaceParts;
  m_bAutoPlaceParts = 1;
  m_nRowBottom = 0;
  if (m_pPort) {
    m_pPort->m_nX = kRefreshPortX;
    m_pPort->m_nY = kRefreshPortY;
    m_pPort->m_bMoved = 1;
    m_nLastDeviceRight = m_pPort->m_nWidth + kRefreshPortX;
  }
  if (!m_listDevices.empty()) {
    m_nExtentLeft = m_nExtentTop = 1000;
    if (m_pPort) {
      m_nExtentBottom = m_pPort->m_nHeight + kRefreshPortY;
      m_nExtentRight = m_pPort->m_nWidth + kRefreshPortX;
    }
    AutoPlaceDevice(m_listDevices.begin());
    for (const auto& device : m_listDevices) {
      m_nExtentBottom = std::max(m_nExtentBottom, device->m_nY + device->m_nHeight);
      m_nExtentLeft = std::min(m_nExtentLeft, device->m_nX);
      m_nExtentTop = std::min(m_nExtentTop, device->m_nY);
    }
    m_nExtentRight = m_listDevices.back()->m_nX + m_listDevices.back()->m_nWidth;
  }
  m_bExtentsChanged = 1;
  m_bViewChanged = 1;
  m_bAutoPlaceParts = bSavedAutoPlace;
}

void CZelvorDoc::OnPackageBuilder() {
  if (m_bScriptPlaying) return;
  CDlgPackageBuilder dlg;
  dlg.m_strWorkDir = m_strWorkDir;
  dlg.DoModal();
  if (!dlg.m_bPackageCreated) return;
  // Devices already built keep the tables they copied.
  m_nPkgPinFileCount = m_nPkgTypeCount = 0;
  LoadPackagePinFiles();
  LoadPackageTypes();
  LoadPackageTypeDims();
}

void CZelvorDoc::OnAppAbout() {
  CDlgAbout dlg;
  dlg.DoModal();
}

// ---- Selection and marks ----

namespace {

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
  if (m_bAllSelected) m_bAllSelected = m_bCanDelete = m_bCanDuplicate = 0;
  m_bViewChanged = 1;
}

void CZelvorDoc::OnClearMarkedPins() {
  m_bDirty = 1;
  for (const auto& device : m_listDevices) {
    for (CScanPin& pin : device->m_ppPins) pin.m_bMarked = pin.m_bHighlighted = 0;
  }
  m_bViewChanged = 1;
}

void CZelvorDoc::OnClearAllLatchingLeds() {
  if (m_bScriptPlaying) return;
  for (const auto& led : m_listLeds)
    if (led->m_nLatching == 1) led->m_nState = 0;
  m_bViewChanged = 1;
}

// ---- Port ----

void CZelvorDoc::ShowPodUnavailable() {
  AfxMessageBox(std::string("The selected USB Pod is unavailable.\n") + "Please make sure:\n" +
                    "- Pod is connected\n" + "- Pod has power\n" + "- Target has power\n" + "- TRST is not active",
                MB_OK);
}

void CZelvorDoc::ReleasePodSearch() {
  if (!m_pPort) jtagio_close_pod_library();
}

int CZelvorDoc::CreateDocumentPort(int nCableType, int nPodId, int nPodIndex, int nTckIndex) {
  // A rate index the pod does not know never reaches it.
  if (!CDlgPortSetup::IsTckIndexValid(nTckIndex)) nTckIndex = CDlgPortSetup::kDefaultTckIndex;
  std::unique_ptr<CJtagPort> pNew;
  const int nResult = CJtagPort::CreatePort(pNew, nCableType, static_cast<std::uint32_t>(nPodId), nPodIndex, m_nZoom,
                                            m_strWorkDir, nTckIndex, m_nEmu0State, m_nEmu1State);
  if (nResult != 1) {
    if (pNew) pNew->ClosePort();
    return 0;
  }
  m_pPort = std::move(pNew);
  return 1;
}

void CZelvorDoc::OnAddPort() {
  // The pod-unavailable answer starts the command over; only the user's Cancel
  // (or a pod that opens) ends the loop.
  for (;;) {
    if (m_bScriptPlaying) return;
    m_bPortChosen = 0;
    if (m_bAutoSelectPod) {
      m_bPortChosen = AutoSelectUsbPod();
      if (m_bPortChosen) return;
    }
    CDlgPortSetup dlg;
    dlg.m_nCableType = m_nPortPod;
    dlg.m_bUsb = CJtagPort::IsUsbCableType(m_nPortPod);
    dlg.m_nTckIndex = m_nPodSpeed;
    dlg.m_nStoredPodId = m_nPortAddr;
    dlg.m_strProgramDir = m_strWorkDir;
    dlg.m_nEmu0State = m_nEmu0State;
    dlg.m_nEmu1State = m_nEmu1State;
    if (dlg.DoModal() != IDOK) return;

    dlg.FindPods();
    if (dlg.m_nPodCount <= 0) {
      ReleasePodSearch();
      ShowPodUnavailable();
      continue;
    }
    int nPodIndex = std::clamp(dlg.m_nPodIndex, 1, dlg.m_nPodCount);
    if (dlg.m_nPodCount >= 2) {
      CDlgSelectUsbPod chooser;
      for (int i = 0; i < dlg.m_nPodCount; ++i) chooser.m_astrEntries.push_back(dlg.FormatPodEntry(i));
      chooser.m_nEntries = dlg.m_nPodCount;
      if (chooser.DoModal() != IDOK || chooser.m_nSelected < 1 || chooser.m_nSelected > dlg.m_nPodCount) {
        ReleasePodSearch();
        return;
      }
      nPodIndex = chooser.m_nSelected;
    }
    const int nPodId = dlg.m_anPodIds[static_cast<size_t>(nPodIndex - 1)];
    dlg.SetPodName(nPodId);
    const int nPrevEmu0 = m_nEmu0State;
    const int nPrevEmu1 = m_nEmu1State;
    m_nEmu0State = dlg.m_nEmu0State;
    m_nEmu1State = dlg.m_nEmu1State;
    if (CreateDocumentPort(dlg.m_nCableType, nPodId, nPodIndex, dlg.m_nTckIndex)) {
      m_nPortType = dlg.m_nCableType;
      m_nPodIndex = nPodIndex;
      m_nPodId = nPodId;
      m_strPodName = dlg.m_strPodName;
      m_bPortChosen = 1;
      m_nPodSpeed = CDlgPortSetup::IsTckIndexValid(dlg.m_nTckIndex) ? dlg.m_nTckIndex : CDlgPortSetup::kDefaultTckIndex;
      ApplyPortSettings();
      return;
    }
    m_nEmu0State = nPrevEmu0;
    m_nEmu1State = nPrevEmu1;
    ReleasePodSearch();
    ShowPodUnavailable();
  }
}

int CZelvorDoc::AutoSelectUsbPod() {
  std::vector<int> anIds;
  if (CJtagPort::CountPods(m_nPortType) > 0) anIds = CJtagPort::ListPodIds(m_nPortType);
  m_bPortChosen = m_bAutoSelectPod = 0;
  if (m_bPodById != 1) {
    ReleasePodSearch();
    return 0;
  }
  const bool bPodType = CDlgPortSetup::IsPodCableType(m_nPortType);
  for (size_t i = 0; i < anIds.size(); ++i) {
    if (!((bPodType && anIds[i] == m_nPodId) || m_strPodName.empty())) continue;
    m_nPodIndex = static_cast<int>(i) + 1;
    if (CreateDocumentPort(m_nPortType, m_nPodId, m_nPodIndex, m_nPodSpeed)) {
      m_bPortChosen = 1;
      ApplyPortSettings();
      return 1;
    }
  }
  for (size_t i = 0; i < anIds.size(); ++i) {
    m_nPodIndex = static_cast<int>(i) + 1;
    if (CreateDocumentPort(m_nPortType, m_nPodId, m_nPodIndex, m_nPodSpeed)) {
      if (m_nPodId == 0 && bPodType)
        m_strPodName = CDlgPortSetup::PodDisplayName(static_cast<int>(m_pPort->m_nPodId));
      m_bPortChosen = 1;
      ApplyPortSettings();
      return 1;
    }
  }
  ReleasePodSearch();
  return 0;
}

void CZelvorDoc::ApplyPortSettings() {
  m_bDirty = 1;
  m_pPort->m_strPodName = m_strPodName;
  m_pPort->m_nGrid = m_nGridSize;
  m_bPortDefined = 1;
  ClearSelection();
  m_bViewChanged = 1;
  m_nExtentRight = std::max(m_nExtentRight, m_pPort->m_nX + m_pPort->m_nWidth);
  m_nExtentLeft = std::min(m_nExtentLeft, m_pPort->m_nX);
  m_nExtentTop = std::min(m_nExtentTop, m_pPort->m_nY);
}

void CZelvorDoc::ChangePort() {
  if (m_bScanning) {
    AfxMessageBox("You must turn off scanning before changing Port.", MB_ICONINFORMATION);
    return;
  }
  if (!m_pPort) return;
  CWaitCursor wait;
  const std::string strName = m_pPort->m_strPodName;
  const int nPodId = static_cast<int>(m_pPort->m_nPodId);
  const int nCableType = m_pPort->m_nCableType;
  const int nTckIndex = m_pPort->GetTckRateIndex();
  const int nPodIndex = m_nPodIndex;
  m_nPortPod = nCableType;
  m_nPortAddr = nPodId;
  m_nPodSpeed = nTckIndex;
  m_strPortName = strName;
  m_bPortDefined = 0;
  m_pPort->ClosePort();
  m_pPort.reset();
  OnAddPort();
  if (m_bPortChosen) return;
  // The factory opens a pod index whether or not a pod answers there, so the old
  // pod is looked for first; it is reopened where it is attached now.
  std::vector<int> anIds;
  if (CJtagPort::CountPods(nCableType) > 0) anIds = CJtagPort::ListPodIds(nCableType);
  auto found = std::find(anIds.begin(), anIds.end(), nPodId);
  const int nNowIndex = found != anIds.end() ? static_cast<int>(found - anIds.begin()) + 1 : nPodIndex;
  if (found != anIds.end() && CreateDocumentPort(nCableType, nPodId, nNowIndex, nTckIndex)) {
    m_nPodIndex = nNowIndex;
    m_bPortChosen = 1;
    ApplyPortSettings();
    return;
  }
  ReleasePodSearch();
  CDlgSelectPort dlg;
  dlg.m_strMessage = CDlgSelectPort::NoLongerAvailableMessage(strName);
  if (dlg.DoModal() == IDOK) OnAddPort();
  // The view keeps its own copy of the port's presence; it must learn the port is gone.
  if (!m_bPortChosen) m_bViewChanged = 1;
}

// ---- Adding objects ----
// The document counts as changed only when an Add ends with OK: a cancelled Add
// changed nothing and must not make closing ask to save.

CPoint CZelvorDoc::NextNewObjectPosition() {
  const CPoint pt{m_ptNewObject.x + m_nNewObjectCascade, m_ptNewObject.y + m_nNewObjectCascade};
  m_nNewObjectCascade += kNewObjectCascadeStep;
  if (m_nNewObjectCascade > kNewObjectCascadeLast) m_nNewObjectCascade = 0;
  return pt;
}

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
    CScanLED* p = AddNewObject(std::move(led), m_listLeds, m_listSelLeds);
    if (!dlg.m_bUnbound) {
      p->m_strDevice = dlg.m_strDeviceName;
      p->m_strDisplayName = dlg.m_strDutName;
      p->m_strPinName = dlg.m_strPinName;
      p->m_strPinNumber = dlg.m_strPinNumber;
      p->m_nCellKind = dlg.m_nCellKind;
      // An LED whose pin is gone keeps the dialog's choice but stays unbound.
      if (BindLed(*p)) p->m_nState = p->m_nLatching == 1 ? 0 : (p->m_bInvert ? 1 : 0);
    }
  }
  EnableEditsFor(m_listSelLeds);
  m_bViewChanged = 1;
}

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
  m_pPowerLed = std::make_unique<CScanPowerLED>();
  m_pPowerLed->m_nColor = dlg.m_nColor;
  m_pPowerLed->m_strLabel = dlg.m_strLabel;
  PlaceNewObject(*m_pPowerLed);
  ClearSelection();
  m_pPowerLed->m_bSelected = 1;
  m_bCanDelete = 1;
  m_bViewChanged = 1;
}

void CZelvorDoc::AddToggleSwitch(int nMomentary) {
  CDlgAddToggleSwitch dlg;
  dlg.OfferDevices(m_listDevices);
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
        const int nCell = CellOfKind(p->m_nCellKind, p->m_nInputCell, p->m_nOutputCell, p->m_nControlCell);
        int nValue = 0;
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

// ---- Command states ----

void CZelvorDoc::OnUpdateAddDevice(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bScriptRecorderOpen); }
void CZelvorDoc::OnUpdateAddPort(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bScriptRecorderOpen && !m_bPortDefined); }
void CZelvorDoc::OnUpdateAddLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddPowerLed(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bScriptPlaying && !m_bPowerLed); }
void CZelvorDoc::OnUpdateAddLatchingLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddSevenSegLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddHexLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddBarGraphLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddLedsAndSwitches(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddNetNames(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddToggleSwitch(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddMomentarySwitch(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddDipSwitch(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddHexThumbWheel(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddDecThumbWheel(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddSevenSegThumbWheel(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddTextBox(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateBulkLedsAndSwitches(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateBulkNetNames(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateBulkMarkPins(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateBulkAutoToggle(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateClearLatchingLeds(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateEditRefreshParts(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateResetScanChain(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateDeviceCount(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateValidateBsdl(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdatePackageBuilder(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateEditDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanDelete); }
void CZelvorDoc::OnUpdateEditDuplicate(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanDuplicate); }

void CZelvorDoc::OnUpdateFileNew(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!m_bScriptRecorderOpen && !m_bFlashProgOpen && !m_spiSetup.m_bSpiProgOpen);
}
void CZelvorDoc::OnUpdateFileOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FileCommandsAllowed()); }
void CZelvorDoc::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FileCommandsAllowed()); }
void CZelvorDoc::OnUpdateFileSaveAs(CCmdUI* pCmdUI) { pCmdUI->Enable(FileCommandsAllowed()); }

void CZelvorDoc::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (!m_pRecentFileList) {
    pCmdUI->Enable(0);
    return;
  }
  if (m_pRecentFileList->UpdateMenu(pCmdUI)) pCmdUI->Enable(FileCommandsAllowed());
}

void CZelvorDoc::OnUpdateViewScanChain(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowScanChain != 0); }
void CZelvorDoc::OnUpdateViewLeds(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowLeds != 0); }
void CZelvorDoc::OnUpdateViewSwitches(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowSwitches != 0); }
void CZelvorDoc::OnUpdateViewShowLines(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowLines != 0); }
void CZelvorDoc::OnUpdateViewShowTextBoxes(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowTextBoxes != 0); }
void CZelvorDoc::OnUpdateAutoPlaceParts(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bAutoPlaceParts != 0); }
void CZelvorDoc::OnUpdateHighlightDevicesInExtest(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bHighlightDevicesInExtest != 0); }
void CZelvorDoc::OnUpdateShowExtestEntryWarning(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowExtestEntryWarning != 0); }
void CZelvorDoc::OnUpdateShowExtestExitWarning(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowExtestExitWarning != 0); }
void CZelvorDoc::OnUpdateShowSwitchExtestWarning(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowSwitchExtestWarning != 0); }
void CZelvorDoc::OnUpdateShowSwitchScanWarning(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowSwitchScanWarning != 0); }
void CZelvorDoc::OnUpdateZoom1x(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoom == 1); }
void CZelvorDoc::OnUpdateZoom2x(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoom == 2); }
void CZelvorDoc::OnUpdateZoom4x(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoom == 4); }
void CZelvorDoc::OnUpdateGrid1Pixel(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nGridSize == 1); }

void CZelvorDoc::TickGrid(CCmdUI* pCmdUI, int nPixelsAtZoom1) const {
  pCmdUI->SetCheck(IsKnownZoom(m_nZoom) && m_nGridSize == nPixelsAtZoom1 * m_nZoom);
}

// The entries name the grid at zoom 2; at zoom 1 and 4 the same entry stands for
// half and twice as many canvas pixels.
void CZelvorDoc::OnUpdateGrid4Pixels(CCmdUI* pCmdUI) { TickGrid(pCmdUI, 2); }
void CZelvorDoc::OnUpdateGrid8Pixels(CCmdUI* pCmdUI) { TickGrid(pCmdUI, 4); }
void CZelvorDoc::OnUpdateGrid16Pixels(CCmdUI* pCmdUI) { TickGrid(pCmdUI, 8); }
void CZelvorDoc::OnUpdateFilePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(0); }
void CZelvorDoc::OnUpdateFilePrintPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(0); }
void CZelvorDoc::OnUpdateParallelPortTester(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }

}  // namespace tavrin
