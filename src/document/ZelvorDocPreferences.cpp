// Configuration Preferences: the sheet filled from the settings, and on OK the
// settings taken back, applied and written to the configuration file.
#include "document/ZelvorDoc.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/ConfigPreferences.h"
#include "app/MainFrame.h"
#include "port/JtagPort.h"
#include "port/jtagio/jtagio.h"

namespace tavrin {

namespace {

// The view and options switches the first page shows, each beside its setting.
struct ViewSwitch {
  int CZelvorDoc::*pDoc;
  int CConfigPrefViewMenuP1::*pPage;
};
constexpr ViewSwitch kViewSwitches[] = {
    {&CZelvorDoc::m_bShowMainToolbar, &CConfigPrefViewMenuP1::m_bShowMainToolbar},
    {&CZelvorDoc::m_bShowStatusBar, &CConfigPrefViewMenuP1::m_bShowStatusBar},
    {&CZelvorDoc::m_bShowScanChain, &CConfigPrefViewMenuP1::m_bShowScanChain},
    {&CZelvorDoc::m_bShowLeds, &CConfigPrefViewMenuP1::m_bShowLeds},
    {&CZelvorDoc::m_bShowSwitches, &CConfigPrefViewMenuP1::m_bShowSwitches},
    {&CZelvorDoc::m_bShowLines, &CConfigPrefViewMenuP1::m_bShowLines},
    {&CZelvorDoc::m_bShowTextBoxes, &CConfigPrefViewMenuP1::m_bShowTextBoxes},
    {&CZelvorDoc::m_bAutoPlaceParts, &CConfigPrefViewMenuP1::m_bAutoPlaceParts},
    {&CZelvorDoc::m_bHighlightDevicesInExtest, &CConfigPrefViewMenuP1::m_bHighlightDevicesInExtest},
    {&CZelvorDoc::m_bShowExtestEntryWarning, &CConfigPrefViewMenuP1::m_bShowExtestEntryWarning},
    {&CZelvorDoc::m_bShowExtestExitWarning, &CConfigPrefViewMenuP1::m_bShowExtestExitWarning},
    {&CZelvorDoc::m_bShowSwitchExtestWarning, &CConfigPrefViewMenuP1::m_bShowSwitchExtestWarning},
    {&CZelvorDoc::m_bShowSwitchScanWarning, &CConfigPrefViewMenuP1::m_bShowSwitchScanWarning},
};

}  // namespace

void CZelvorDoc::OnConfigPreferences(int nLeft, int nTop, int nRight, int nBottom) {
  CConfigPreferences sheet;

  CConfigPrefViewMenuP1& view = sheet.m_pageViewMenu;
  for (const ViewSwitch& s : kViewSwitches) view.*s.pPage = this->*s.pDoc;
  view.m_nGridSize = m_nGridSize;

  CConfigPrefOtherP3& other = sheet.m_pageOther;
  other.m_nZoom = m_nZoom;
  other.m_nBulkAddHorizSpace = m_nBulkAddHorizSpace;
  other.m_nBulkAddVertSpace = m_nBulkAddVertSpace;
  other.m_nBulkAddDevicesPerColumn = m_nBulkAddDevicesPerColumn;
  other.m_strWorkDir = m_strWorkDir;
  other.m_nDefaultPortPod = m_nDefaultPortPod;
  other.m_bUsbPod = CJtagPort::IsUsbCableType(m_nDefaultPortPod);
  other.m_nDefaultPodSpeed = m_nDefaultPodSpeed;
  other.m_nDefaultPortAddr = m_nDefaultPortAddr;
  other.m_strDefaultPortName = m_strDefaultPortName;
  other.m_anParallelPorts.resize(static_cast<size_t>(CJtagPort::GetParallelPortCount(m_nDefaultPortPod)));
  if (m_nDefaultPortAddr >= 0 && other.m_bUsbPod && CJtagPort::CountPods(m_nDefaultPortPod) > 0) {
    // The counting libraries are kept apart from an open port's: closing after a
    // count frees only them, so the port scans on and closes its own library later.
    const std::vector<int> anIds = CJtagPort::ListPodIds(m_nDefaultPortPod);
    jtagio_close_pod_library();
    const auto found = std::find(anIds.begin(), anIds.end(), m_nDefaultPortAddr);
    if (found != anIds.end()) other.m_nPodPosition = static_cast<int>(found - anIds.begin()) + 1;
  }

  CConfigPrefFileP4& file = sheet.m_pageFile;
  file.m_strDefaultBsdlDir = m_strDefaultBsdlDir;
  const std::string strScanDirShown = m_strLastScanDir.empty() ? m_strDefaultScanDir : m_strLastScanDir;
  file.m_strDefaultScanDir = strScanDirShown;
  file.m_strDefaultSvfDir = m_strDefaultSvfDir;
  file.m_strDefaultNetDir = m_strDefaultNetDir;
  file.m_strDefaultFlashDir = m_strDefaultFlashDir;
  file.m_strStartupScnFile = m_strStartupScnFile;
  file.m_bUseStartupScnFile = m_bUseStartupScnFile;

  CConfigPrefWindowP5& window = sheet.m_pageWindow;
  // The page's range starts at 0; a frame edge the window system still puts above
  // or left of the screen shows as 0.
  window.m_nCurrentX = std::max(nLeft, 0);
  window.m_nCurrentY = std::max(nTop, 0);
  window.m_nCurrentWidth = nRight - nLeft;
  window.m_nCurrentHeight = nBottom - nTop;
  const std::array<int, 4> anWindowShown = {window.m_nCurrentX, window.m_nCurrentY, window.m_nCurrentWidth,
                                            window.m_nCurrentHeight};
  window.m_nDefaultWindowX = m_nDefaultWindowX;
  window.m_nDefaultWindowY = m_nDefaultWindowY;
  window.m_nDefaultWindowWidth = m_nDefaultWindowWidth;
  window.m_nDefaultWindowHeight = m_nDefaultWindowHeight;

  const int nGridBefore = m_nGridSize;
  const int nZoomBefore = m_nZoom;
  if (sheet.DoModal() != IDOK) return;

  m_nGridSize = view.m_nGridSize;
  for (const ViewSwitch& s : kViewSwitches) this->*s.pDoc = view.*s.pPage;

  m_nDefaultPortAddr = other.m_nDefaultPortAddr;
  m_nDefaultPortPod = other.m_nDefaultPortPod;
  m_nDefaultPodSpeed = other.m_nDefaultPodSpeed;
  m_strDefaultPortName = other.m_strDefaultPortName;
  // A port on the canvas keeps its own settings.
  if (!m_bPortDefined) {
    m_nPortAddr = m_nDefaultPortAddr;
    m_nPortPod = m_nDefaultPortPod;
    m_nPodSpeed = m_nDefaultPodSpeed;
    m_strPortName = m_strDefaultPortName;
  }

  m_nZoom = other.m_nZoom;
  m_nBulkAddHorizSpace = other.m_nBulkAddHorizSpace;
  m_nBulkAddVertSpace = other.m_nBulkAddVertSpace;
  m_nBulkAddDevicesPerColumn = other.m_nBulkAddDevicesPerColumn;

  m_nDefaultWindowX = window.m_nDefaultWindowX;
  m_nDefaultWindowY = window.m_nDefaultWindowY;
  m_nDefaultWindowWidth = window.m_nDefaultWindowWidth;
  m_nDefaultWindowHeight = window.m_nDefaultWindowHeight;

  // A grid of 0 would divide the snapping; the page offers none, a hand-edited file might.
  if (m_nGridSize < 1) m_nGridSize = nGridBefore;
  if (m_nGridSize != nGridBefore) SnapAllToGrid();

  if (m_nZoom != nZoomBefore) {
    // The zoom command rescales from the zoom in force; one without drawings is not taken.
    const int nNewZoom = m_nZoom;
    m_nZoom = nZoomBefore;
    if (nNewZoom == 1) OnZoom1x();
    else if (nNewZoom == 2) OnZoom2x();
    else if (nNewZoom == 4) OnZoom4x();
  }
  // A kind of object shown now may lie past the canvas, which reaches only the kinds shown.
  GrowCanvasToPlacedObjects();

  m_strDefaultBsdlDir = file.m_strDefaultBsdlDir;
  // The folder shown is the last scan file's when there is one; only a folder the
  // user chose replaces the default.
  if (file.m_strDefaultScanDir != strScanDirShown) m_strDefaultScanDir = file.m_strDefaultScanDir;
  m_strDefaultSvfDir = file.m_strDefaultSvfDir;
  m_strDefaultNetDir = file.m_strDefaultNetDir;
  m_strDefaultFlashDir = file.m_strDefaultFlashDir;
  m_strStartupScnFile = file.m_strStartupScnFile;
  m_bUseStartupScnFile = file.m_bUseStartupScnFile;

  ShowFrameBars();
  // A normal window is always placed, which brings one partly off the screen back
  // to what the page showed. In any other state unchanged values leave it there:
  // placing it would take it out of that state for the geometry it shows there.
  const std::array<int, 4> anWindowAsked = {window.m_nCurrentX, window.m_nCurrentY, window.m_nCurrentWidth,
                                            window.m_nCurrentHeight};
  if (m_pMainFrame &&
      (anWindowAsked != anWindowShown || m_pMainFrame->GetFrameState() == FrameState::kNormal))
    m_pMainFrame->SetWindowPlacement(window.m_nCurrentX, window.m_nCurrentY, window.m_nCurrentWidth,
                                     window.m_nCurrentHeight);
  WriteConfigFile();
}

}  // namespace tavrin
