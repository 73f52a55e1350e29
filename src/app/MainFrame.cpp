#include "app/MainFrame.h"

#include <algorithm>
#include <utility>

#include "app/Resource.h"
#include "app/ToolbarResource.h"
#include "document/ConfigFile.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/DlgFlashProgStatus.h"
#include "flash/engine/DlgRetrievingPromData.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "script/DlgScriptFileName.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"

namespace tavrin {

CMainFrame::CMainFrame(IFrameHost* host)
    : m_wndScriptDlgBar(IDD_SCRIPT_DLGBAR, ID_SCRIPT_DLGBAR),
      m_wndFlashDlgBar(IDD_FLASH_DLGBAR, ID_FLASH_DLGBAR),
      m_wndSpiDlgBar(IDD_SPI_DLGBAR, ID_SPI_DLGBAR),
      m_pHost(host) {}

void CMainFrame::CloseFrame() {
  if (m_pHost) m_pHost->CloseFrame();
}

int CMainFrame::PreCreateWindow(CREATESTRUCT& cs) const { return PreCreateWindow(cs, CurrentWorkDir()); }

int CMainFrame::PreCreateWindow(CREATESTRUCT& cs, const std::string& strWorkDir) const {
  // Before the document exists, so the frame reads the four window tags itself.
  ReadConfigSettings(strWorkDir + kConfigFilePath, [&cs](const std::string& tag, const std::string& value) {
    if (value == "-1") return;
    std::string rest = value;
    int n = ParseLeadingInt(NextConfigWord(rest));
    if (n < 0) return;
    if (tag == "<DefaultWindowWidth>") cs.cx = n;
    else if (tag == "<DefaultWindowHeight>") cs.cy = n;
    else if (tag == "<DefaultWindowX>") cs.x = n;
    else if (tag == "<DefaultWindowY>") cs.y = n;
  });
  return 1;
}

CRect FitToWorkArea(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, const CRect& rcWork) {
  const auto fit = [](std::int64_t pos, std::int64_t size, int low, int high, int& outPos, int& outSize) {
    const std::int64_t room = std::max<std::int64_t>(high - static_cast<std::int64_t>(low), 0);
    size = std::clamp<std::int64_t>(size, 0, room);
    outPos = static_cast<int>(std::clamp<std::int64_t>(pos, low, low + room - size));
    outSize = static_cast<int>(size);
  };
  int left = 0, top = 0, width = 0, height = 0;
  fit(x, cx, rcWork.left, rcWork.right, left, width);
  fit(y, cy, rcWork.top, rcWork.bottom, top, height);
  return CRect{left, top, left + width, top + height};
}

CRect CMainFrame::PlacementOnScreen(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy) const {
  const auto centre = [](std::int64_t pos, std::int64_t size) {
    return SaturatedInt(pos + std::max<std::int64_t>(size, 0) / 2);
  };
  CRect rcWork;
  if (!m_pHost->GetWorkArea(CPoint{centre(x, cx), centre(y, cy)}, rcWork)) {
    // No screen to ask: only keep the rectangle's edges within an int.
    constexpr int kMaxCoordinate = 1 << 20;
    rcWork = CRect{-kMaxCoordinate, -kMaxCoordinate, kMaxCoordinate, kMaxCoordinate};
  }
  return FitToWorkArea(x, y, cx, cy, rcWork);
}

namespace {

// The window without its frame, whose widths rcExtents gives.
CRect InsideOf(const CRect& rcFrame, const CRect& rcExtents) {
  return CRect{rcFrame.left + rcExtents.left, rcFrame.top + rcExtents.top, rcFrame.right - rcExtents.right,
               rcFrame.bottom - rcExtents.bottom};
}

}  // namespace

CRect CMainFrame::NormalExtents() const {
  // While maximized the window system's frame is another; a placement restores
  // the window first, so it is the normal frame that will hold it.
  CRect rcExtents;
  if (m_pHost->GetFrameState() == FrameState::kNormal && m_pHost->GetFrameExtents(rcExtents)) return rcExtents;
  return m_rcNormalExtents;
}

CRect CMainFrame::FittedFrame(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy,
                              const CRect& rcExtents) const {
  // The window system keeps the window at least its least size, so a smaller one
  // is held on the work area at the size it will have.
  const CSize minInside = m_pHost->GetMinInsideSize();
  cx = std::max<std::int64_t>(cx, std::int64_t{minInside.cx} + rcExtents.left + rcExtents.right);
  cy = std::max<std::int64_t>(cy, std::int64_t{minInside.cy} + rcExtents.top + rcExtents.bottom);
  return PlacementOnScreen(x, y, cx, cy);
}

void CMainFrame::SetFrameRect(const CRect& rc, const CRect& rcExtents, bool bActivate) {
  // Full screen shows no frame either, yet the window was framed: its inside goes
  // where the normal frame it gets back will hold it.
  CRect rcExtentsNow;
  if (m_bFrameKnown || m_pHost->GetFrameExtents(rcExtentsNow)) m_pHost->SetInsideRect(InsideOf(rc, rcExtents), bActivate);
  else m_pHost->SetUnframedRect(InsideOf(rc, rcExtents), bActivate);
}

void CMainFrame::PlaceFrame(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, bool bActivate) {
  // Asked before the restore, which the window system answers later.
  const CRect rcExtents = NormalExtents();
  if (m_pHost->GetFrameState() != FrameState::kNormal) m_pHost->RestoreWindow();
  // Until the window system has framed the window its frame is not known: the
  // placement is taken again once it is.
  if (!m_bFrameKnown) m_pending = PendingPlacement{true, x, y, cx, cy};
  SetFrameRect(FittedFrame(x, y, cx, cy, rcExtents), rcExtents, bActivate);
}

void CMainFrame::ApplyCreatePlacement(const CREATESTRUCT& cs) {
  int x = 0, y = 0, cx = 0, cy = 0;
  if (!GetWindowPlacement(x, y, cx, cy)) return;
  if (cs.x != CW_USEDEFAULT) x = cs.x;
  if (cs.y != CW_USEDEFAULT) y = cs.y;
  if (cs.cx != CW_USEDEFAULT) cx = cs.cx;
  if (cs.cy != CW_USEDEFAULT) cy = cs.cy;
  if (cs.x != CW_USEDEFAULT || cs.y != CW_USEDEFAULT || m_bFrameKnown) {
    PlaceFrame(x, y, cx, cy, false);
    return;
  }
  // The window system places the window; its frame is held on the work area once
  // it is known.
  m_pending = PendingPlacement{false, 0, 0, cx, cy};
  const CRect rcExtents = NormalExtents();
  const CRect rcInside = InsideOf(FittedFrame(x, y, cx, cy, rcExtents), rcExtents);
  m_pHost->SetInsideSize(CSize{rcInside.Width(), rcInside.Height()});
}

bool CMainFrame::GetWindowPlacement(int& x, int& y, int& cx, int& cy) const {
  CRect rc;
  if (!m_pHost || !m_pHost->GetWindowRect(rc)) return false;
  x = rc.left;
  y = rc.top;
  cx = rc.Width();
  cy = rc.Height();
  return true;
}

FrameState CMainFrame::GetFrameState() const {
  return m_pHost ? m_pHost->GetFrameState() : FrameState::kNormal;
}

void CMainFrame::SetWindowPlacement(int x, int y, int cx, int cy) {
  if (m_pHost) PlaceFrame(x, y, cx, cy, true);
}

void CMainFrame::OnFrameChanged() {
  CRect rcExtents, rc;
  if (!m_pHost || m_bFrameKnown || m_pHost->GetFrameState() != FrameState::kNormal ||
      !m_pHost->GetFrameExtents(rcExtents) || !m_pHost->GetWindowRect(rc))
    return;
  m_bFrameKnown = true;
  m_rcNormalExtents = rcExtents;
  const std::optional<PendingPlacement> pending = std::exchange(m_pending, std::nullopt);
  std::int64_t x = rc.left, y = rc.top, cx = rc.Width(), cy = rc.Height();
  if (pending) {
    if (pending->bPlace) {
      x = pending->x;
      y = pending->y;
    }
    cx = pending->cx;
    cy = pending->cy;
  }
  // A frame the window system put where it fits, at the size asked, stays put.
  const CRect rcFit = FittedFrame(x, y, cx, cy, rcExtents);
  if (rcFit != rc) SetFrameRect(rcFit, rcExtents, false);
}

void CMainFrame::OnUpdateFrameTitle() {
  if (!m_pHost || !m_pDoc) return;
  const std::string& strTitle = m_pDoc->GetTitle();
  const size_t slash = strTitle.find_last_of('/');
  const std::string strName = slash == std::string::npos ? strTitle : strTitle.substr(slash + 1);
  m_pHost->SetWindowText(strName + " - " + AppTitle());
}

int CMainFrame::OnCreate() {
  if (!m_pHost) return -1;
  const ToolbarResource* main = FindToolbar(IDR_MAINFRAME);
  if (!main || !m_pHost->CreateToolBar(*main)) return -1;
  if (!m_pHost->CreateStatusBar({"", "CAP", "NUM", "SCRL"})) return -1;
  struct Tool {
    int nBar;
    CDialogBar* pDlgBar;
  };
  const Tool tools[] = {
      {IDR_SCRIPT_TOOLBAR, &m_wndScriptDlgBar},
      {IDR_FLASH_TOOLBAR, &m_wndFlashDlgBar},
      {IDR_SPI_TOOLBAR, &m_wndSpiDlgBar},
  };
  for (const Tool& tool : tools) {
    const ToolbarResource* toolbar = FindToolbar(tool.nBar);
    // The bar's model lives as long as the frame; the rebar shows it when opened.
    tool.pDlgBar->PrepareModeless();
    if (!toolbar || !m_pHost->CreateReBar(tool.nBar, *tool.pDlgBar, *toolbar)) return -1;
  }
  return 0;
}

void CMainFrame::ShowControlBar(int nBar, int bShow, int) {
  if (nBar == AFX_IDW_TOOLBAR) m_bToolbarShown = bShow ? 1 : 0;
  else if (nBar == AFX_IDW_STATUS_BAR) m_bStatusBarShown = bShow ? 1 : 0;
  else if (nBar != IDR_SCRIPT_TOOLBAR && nBar != IDR_FLASH_TOOLBAR && nBar != IDR_SPI_TOOLBAR) return;
  if (m_pHost) m_pHost->ShowControlBar(nBar, bShow != 0);
}

void CMainFrame::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_SVF_FILENAME, m_strScriptFile); }

int CMainFrame::UpdateData(int bSaveAndValidate) {
  CDataExchange dx(&m_wndScriptDlgBar, bSaveAndValidate);
  DoDataExchange(&dx);
  return dx.Failed() ? 0 : 1;
}

int CMainFrame::CheckToolOpen(bool bOtherBarOpen) {
  if (bOtherBarOpen) {
    AfxMessageBox("You can only have one toolbar open at a time. Please close current toolbar.", MB_ICONINFORMATION);
    return 0;
  }
  if (!m_pDoc) return 0;
  if (!m_pDoc->m_bPortDefined) {
    AfxMessageBox("You must add a port and at least one device before using this tool.", MB_ICONINFORMATION);
    return 0;
  }
  if (m_pDoc->m_listDevices.empty()) {
    AfxMessageBox("You must define at least one Device before using this tool.", MB_ICONINFORMATION);
    return 0;
  }
  // The view sees this on its next tick and stops scanning.
  m_pDoc->m_bScanning = 0;
  return 1;
}

int CMainFrame::ShowToolReBar(int nBar, const char* pszLoadError) {
  if (m_pHost && !m_pHost->LoadToolBar(nBar)) {
    AfxMessageBox(pszLoadError, MB_ICONINFORMATION);
    return 0;
  }
  ShowControlBar(nBar, 1, 0);
  return 1;
}

void CMainFrame::OnShiftDataTwice() {
  if (m_pDoc) m_pDoc->m_bShiftDataOnce = m_pDoc->m_bShiftDataOnce ? 0 : 1;
}

void CMainFrame::OnUpdateShiftDataTwice(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pDoc != nullptr);
  pCmdUI->SetCheck(m_pDoc && !m_pDoc->m_bShiftDataOnce ? 1 : 0);
}

void CMainFrame::OnScriptRecorder() {
  if (!CheckToolOpen(m_bFlashBarOpen || m_bSpiBarOpen)) return;
  m_pDoc->m_bShiftDataOnce = 0;
  CDlgScriptFileName dlg;
  const int nResult = dlg.DoModal();
  const std::string strMode = dlg.m_strChoice;
  if (nResult != IDOK || (strMode != "NEW" && strMode != "OPEN")) return;
  m_pDoc->m_strScriptPath.clear();
  m_pDoc->PromptScriptFileName(strMode == "NEW" ? "New Script File Name" : "Open Script File Name", strMode, "");
  if (m_pDoc->m_strScriptPath.empty() || !m_pDoc->ReadScriptFile(strMode)) return;
  if (!ShowToolReBar(IDR_SCRIPT_TOOLBAR, "Error loading Script Recorder Tool Bar")) {
    // Without its bar nobody could save or close the script just read.
    m_pDoc->EmptyScript();
    return;
  }
  m_bScriptBarOpen = 1;
  m_pDoc->m_bScriptRecorderOpen = 1;
  m_pDoc->m_strLogPath.clear();
  m_pDoc->m_bBreakOnError = 0;
  // Room for loops nested 25 deep.
  m_pDoc->m_adwLoopCount.assign(25, 0);
  m_pDoc->m_anLoopLine.assign(25, 0);
  m_pDoc->m_anLoopRemaining.assign(25, 0);
}

void CMainFrame::OnCloseScriptRecorder() {
  if (!m_pDoc || !m_pDoc->CloseScriptFile()) return;
  ShowControlBar(IDR_SCRIPT_TOOLBAR, 0, 0);
  m_pDoc->m_bScriptRecorderOpen = 0;
  if (m_pDoc->m_pSvfViewer) m_pDoc->m_pSvfViewer->DestroyWindow();
  if (m_pDoc->m_pLogViewer) m_pDoc->m_pLogViewer->DestroyWindow();
  m_pDoc->SaveLogFile();
  m_pDoc->EmptyScript();
  m_bScriptBarOpen = 0;
}

void CMainFrame::UpdateScriptFileCommand(CCmdUI* pCmdUI) {
  if (!m_pDoc) return;
  // Written only when it changed: the window redraws the bar for every write.
  if (m_wndScriptDlgBar.GetDlgItemText(IDC_SVF_FILENAME) != m_pDoc->m_strScriptName)
    m_wndScriptDlgBar.SetDlgItemText(IDC_SVF_FILENAME, m_pDoc->m_strScriptName);
  pCmdUI->Enable(!m_pDoc->m_bScriptPlaying);
}

void CMainFrame::OnFlashProgrammerParallel() {
  if (!CheckToolOpen(m_bScriptBarOpen || m_bSpiBarOpen)) return;
  if (!ShowToolReBar(IDR_FLASH_TOOLBAR, "Error loading Flash Programmer Tool Bar")) return;
  m_bFlashBarOpen = 1;
  m_pDoc->m_bFlashProgOpen = 1;
  m_pDoc->m_flashSetup.SetToolbarDefaults();
}

void CMainFrame::OnCloseFlashProgrammer() {
  if (m_pDoc) {
    m_pDoc->FreeFlashSetupLists();
    if (m_pDoc->m_pFlashStatusDlg) m_pDoc->m_pFlashStatusDlg->DestroyWindow();
    if (m_pDoc->m_pPromDataDlg) m_pDoc->m_pPromDataDlg->DestroyWindow();
    m_pDoc->m_bFlashProgOpen = 0;
  }
  ShowControlBar(IDR_FLASH_TOOLBAR, 0, 0);
  m_bFlashBarOpen = 0;
}

void CMainFrame::OnFlashProgrammerSpi() {
  if (!CheckToolOpen(m_bScriptBarOpen || m_bFlashBarOpen)) return;
  if (!ShowToolReBar(IDR_SPI_TOOLBAR, "Error loading Flash Programmer SPI Tool Bar")) return;
  m_bSpiBarOpen = 1;
  m_pDoc->m_spiSetup.SetToolbarDefaults();
}

void CMainFrame::OnCloseSpiFlashProgrammer() {
  if (m_pDoc) {
    m_pDoc->FreeSpiSetupLists();
    m_pDoc->m_spiSetup.m_bSpiProgOpen = 0;
  }
  ShowControlBar(IDR_SPI_TOOLBAR, 0, 0);
  m_bSpiBarOpen = 0;
}

void CMainFrame::OnViewToolbar() {
  if (!m_pDoc) return;
  m_pDoc->m_bShowMainToolbar = !m_pDoc->m_bShowMainToolbar;
  ShowControlBar(AFX_IDW_TOOLBAR, m_pDoc->m_bShowMainToolbar, 0);
}

void CMainFrame::OnViewStatusBar() {
  if (!m_pDoc) return;
  m_pDoc->m_bShowStatusBar = !m_pDoc->m_bShowStatusBar;
  ShowControlBar(AFX_IDW_STATUS_BAR, m_pDoc->m_bShowStatusBar, 0);
}

// The help file's contents page.
void CMainFrame::OnHelpFinder() { WinHelp(0); }

void CMainFrame::OnUpdateFlashProgrammerParallel(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pDoc && !m_pDoc->m_bFlashProgOpen);
}

void CMainFrame::OnUpdateFlashCreateSetup(CCmdUI*) {
  if (!m_pDoc || !m_pDoc->m_bFlashSetupValid) return;
  const std::string& strPath = m_pDoc->m_flashSetup.m_strFlashDataFile;
  const std::size_t nSlash = strPath.find_last_of("/\\");
  const std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
  // Written only when it changed: the window redraws the bar for every write.
  if (m_wndFlashDlgBar.GetDlgItemText(IDC_FLASH_DATA_FILE) != strName)
    m_wndFlashDlgBar.SetDlgItemText(IDC_FLASH_DATA_FILE, strName);
}

void CMainFrame::OnUpdateFlashProgrammerSpi(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pDoc && !m_pDoc->m_spiSetup.m_bSpiProgOpen);
}

void CMainFrame::OnUpdateSpiCreateSetup(CCmdUI*) {
  if (!m_pDoc || !m_pDoc->m_spiSetup.m_bSpiSetupChecked) return;
  const std::string& strPath = m_pDoc->m_spiSetup.m_strSpiDataFile;
  const std::size_t nSlash = strPath.find_last_of("/\\");
  const std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
  // Written only when it changed: the window redraws the bar for every write.
  if (m_wndSpiDlgBar.GetDlgItemText(IDC_SPI_DATA_FILE) != strName)
    m_wndSpiDlgBar.SetDlgItemText(IDC_SPI_DATA_FILE, strName);
}

void CMainFrame::OnUpdateSpiRun(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pDoc && m_pDoc->m_spiSetup.m_bSpiSetupReady); }

// Also puts the toolbar in step with the setting, which the configuration may
// have changed since.
void CMainFrame::OnUpdateViewToolbar(CCmdUI* pCmdUI) {
  if (!m_pDoc) return;
  pCmdUI->SetCheck(m_pDoc->m_bShowMainToolbar != 0);
  if ((m_pDoc->m_bShowMainToolbar != 0) != (m_bToolbarShown != 0))
    ShowControlBar(AFX_IDW_TOOLBAR, m_pDoc->m_bShowMainToolbar, 0);
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
  if (m_pDoc) pCmdUI->SetCheck(m_pDoc->m_bShowStatusBar != 0);
}

}  // namespace tavrin
