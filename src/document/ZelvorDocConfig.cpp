// The configuration file: its settings, their defaults, reading and writing.
#include "document/ZelvorDoc.h"

#include <iterator>

#include "app/MainFrame.h"
#include "document/ConfigFile.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Used both as the default and when the file holds a grid below 1.
constexpr int kDefaultGridSize = 8;
constexpr int kDefaultZoom = 2;
// The only two pod types ReadConfigFile accepts. Defaults use kPodTypeUsb, but an unknown pod read
// from the file becomes kPodTypeUsb2.
constexpr int kPodTypeUsb = 48;
constexpr int kPodTypeUsb2 = 32;
constexpr int kDefaultPodSpeed = 4;

// The settings of the configuration file in the order the writer puts them.
struct ConfigTag {
  const char* tag;
  int CZelvorDoc::* pInt;
  std::string CZelvorDoc::* pString;
};

// Writing follows this order. Reading looks each tag up, so a file's line order does not matter,
// and an unknown tag is ignored.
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
// Adding or removing a row needs this count changed too.
static_assert(std::size(kConfigTags) == 35);

}  // namespace

std::string CZelvorDoc::ConfigFilePath() const { return m_strWorkDir + kConfigFilePath; }

std::string CZelvorDoc::NextScriptWord(std::string& strText) { return NextConfigWord(strText); }

// Also resets the live port, address and speed along with their defaults, and points every default
// folder at the work folder.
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

// A value of "-1" keeps whatever the setting already holds. Because SetConfigDefaults runs first,
// the default port address of -1, written back as "-1", stays -1 on the next read.
void CZelvorDoc::ApplyConfigSetting(const std::string& strTag, const std::string& strValue) {
  if (strValue == "-1") return;
  for (const ConfigTag& t : kConfigTags) {
    if (strTag != t.tag) continue;
    if (t.pString) this->*t.pString = strValue;
    else this->*t.pInt = ParseLeadingInt(strValue);
    break;
  }
  // After a port default is read, the live copy in use is set to match it.
  if (strTag == "<DefaultPortPod>") m_nPortPod = m_nDefaultPortPod;
  else if (strTag == "<DefaultPortAddr>") m_nPortAddr = m_nDefaultPortAddr;
  else if (strTag == "<DefaultPodSpeed>") m_nPodSpeed = m_nDefaultPodSpeed;
  else if (strTag == "<DefaultPortName>") m_strPortName = m_strDefaultPortName;
}

// Defaults come first, so tags missing from the file keep them. If the read fails, the function
// returns before the checks and before ShowFrameBars.
void CZelvorDoc::ReadConfigFile() {
  SetConfigDefaults();
  const FileReadResult result =
      ReadConfigSettings(ConfigFilePath(), [this](const std::string& tag, const std::string& value) {
        ApplyConfigSetting(tag, value);
      });
  if (result != FileReadResult::Read) return;
  // Any other pod type resets pod, speed and address together, live values and defaults alike.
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
  // Before the main frame exists nothing is shown or hidden.
  if (!m_pMainFrame) return;
  m_pMainFrame->ShowControlBar(AFX_IDW_TOOLBAR, m_bShowMainToolbar != 0, 0);
  m_pMainFrame->ShowControlBar(AFX_IDW_STATUS_BAR, m_bShowStatusBar != 0, 0);
}

void CZelvorDoc::WriteConfigFile() {
  const std::string kCreateError = "There was an error creating Configuration file.\nContact vendor for help.";
  // A file that was there but could not be read held settings the user never saw
  // in force; they are not replaced unasked.
  if (const FileReadResult refusal = ReadRefusal(ConfigFilePath(), kMaxConfigFileBytes);
      refusal != FileReadResult::Read) {
    AfxMessageBox(WithReadReason(kCreateError, refusal), MB_ICONINFORMATION);
    return;
  }
  // Written only once the existing file has passed the check above.
  CTextWriter writer(ConfigFilePath());
  writer.WriteLine(kConfigHeader);
  writer.WriteLine("");
  for (const ConfigTag& t : kConfigTags) {
    // Integers are written in decimal, which ParseLeadingInt reads back on the next start.
    std::string value = t.pString ? this->*t.pString : std::to_string(this->*t.pInt);
    writer.WriteLine(std::string(t.tag) + " " + value);
  }
  // When closing fails the user is told why, and m_strLastScanDir is left unchanged.
  if (!writer.Close()) {
    AfxMessageBox(WithWriteReason(kCreateError, writer.Result()), MB_ICONINFORMATION);
    return;
  }
  // The next scan file dialog starts in the default scan folder.
  m_strLastScanDir.clear();
}

}  // namespace tavrin
