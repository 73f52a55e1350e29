#include "view/ZelvorView.h"

#include <algorithm>
#include <span>

#include "device/CellLock.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DlgChainIntegrityError.h"
#include "devicedialogs/DlgPowerOff.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "flash/spi/SpiFlashEngine.h"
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
#include "platform/Bitmap.h"
#include "port/JtagPort.h"
#include "script/ScriptPlayer.h"
#include "view/ViewHost.h"

namespace tavrin {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The ten canvas colours, by index.
constexpr std::array<COLORREF, 10> kCanvasColors = {
    RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),
};
// 16-bit words as the display drivers of the day wanted them: greys lighter and
// greens one bit short of full 5-6-5.
constexpr std::array<std::uint32_t, 10> kCanvasWords16 = {0xD69A, 0xA514, 0xF800, 0x07C0, 0xFFC0,
                                                          0x001F, 0xF81F, 0x07DF, 0xFFFF, 0x0000};

constexpr int kDefaultMarkerY = 70;

LOGFONT ArialFont(int nHeight) {
  LOGFONT font;
  font.lfHeight = nHeight;
  font.lfWeight = FW_NORMAL;
  font.lfPitchAndFamily = 0x20;  // Swiss family, default pitch
  font.SetFaceName("Arial");
  return font;
}

CRect BoxAt(int x, int y, int nWidth, int nHeight) { return CRect{x, y, x + nWidth, y + nHeight}; }

CRect Inflated(const CRect& rc, int n) { return CRect{rc.left - n, rc.top - n, rc.right + n, rc.bottom + n}; }

CRect UnionSkippingEmpty(const CRect& a, const CRect& b) {
  if (a.IsRectEmpty()) return b;
  if (b.IsRectEmpty()) return a;
  return CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

}  // namespace

const std::array<const char*, CZelvorView::kBitmapCount> CZelvorView::kBitmapFiles = {
    "PORT_LPT1.bmp",       "PORT_USB.bmp",          "PORT_USB_ALTERA.bmp",  "PORT_USB_XILINX.bmp",
    "PORT_USB_AMONTEC.bmp", "PORT_USB_ANALOG_DEV.bmp", "PORT_USB_SPECDIG.bmp", "OMVYRE_PORT_USB.bmp",
    "OMVYRE_PORT_USB2.bmp", "LED.bmp",               "SelLED.bmp",           "LatchLED.bmp",
    "SelLatchLED.bmp",     "7SegLEDBox.bmp",        "7SegLEDSegs.bmp",      "BarGraphLEDbox.bmp",
    "SelBarGraphLEDbox.bmp", "BarGraphLEDsegs.bmp", "DIPswitchBox.bmp",     "SelDIPswitchBox.bmp",
    "DIPswitches.bmp",     "Toggle.bmp",            "SelToggle.bmp",        "Momentary.bmp",
    "SelMomentary.bmp",    "Multi.bmp",             "SelMulti.bmp",         "ThumbWheel.bmp",
    "SelThumbWheel.bmp",
};

CZelvorView::CZelvorView(CZelvorDoc& doc, IViewHost& host)
    : m_fontLarge(ArialFont(24)),
      m_fontMedium(ArialFont(12)),
      m_fontSmall(ArialFont(6)),
      m_doc(doc),
      m_host(host),
      m_pFlashEngine(std::make_unique<CFlashEngine>(doc, &m_bScanActive)),
      m_pSpiFlashEngine(std::make_unique<CSpiFlashEngine>(*m_pFlashEngine, &m_bScanActive)),
      m_pScriptPlayer(std::make_unique<CScriptPlayer>(doc, *this)) {
  m_doc.m_pView = this;
}

CZelvorView::~CZelvorView() {
  KillAllTimers(this);
  if (m_doc.m_pView == this) m_doc.m_pView = nullptr;
}

// ---- Window events --------------------------------------------------------------

void CZelvorView::OnInitialUpdate() {
  OnUpdate();
  // The splash belongs to the main window, which shows it without blocking.
  if (m_doc.m_bUseStartupScnFile) DoFileOpen(m_doc, m_doc.m_strStartupScnFile);
  m_host.SetScrollSizes(CSize{1000, 1000}, CSize{}, CSize{});
  PlaceInsertMarkerDefault();
  m_bRedrawAll = 1;
  RecreateDirectDraw();
  if (SetTimer(this, kTimerId, kTickMs) != 0) m_bTimerArmed = 1;
  else AfxMessageBox("cannot install timer!", MB_OK);
}

void CZelvorView::OnTimer(unsigned /*nIDEvent*/) {
  // Disarmed for the whole tick, so that a dialog the tick opens never lets a
  // second tick in.
  KillTimer(this, kTimerId);
  m_bTimerArmed = 0;

  // m_bScanActive is still the previous tick's here, so a marker lit when
  // scanning starts goes dark at its next turn and then stays dark.
  if (m_nBlinkCount == kBlinkTicks) {
    m_nBlinkCount = 0;
    if (m_bInsertMarkerLit) EraseInsertMarker();
    else if (!m_bScanActive && m_doc.m_bShowScanChain) DrawInsertMarker();
  } else {
    ++m_nBlinkCount;
  }

  m_bScanActive = m_doc.m_bScanning;

  if (m_bScanActive) {
    m_bTargetPowered = m_doc.m_bPortDefined && m_doc.m_pPort ? (m_doc.m_pPort->IsTargetPowered() != 0) : 0;
    if (m_doc.m_bPowerLed && m_doc.m_pPowerLed) {
      // Drawn whatever the View settings say, so that a power change shows at once.
      CScanPowerLED& led = *m_doc.m_pPowerLed;
      if (m_bTargetPowered && !led.m_bPowered) {
        led.m_bPowered = 1;
        DrawPowerLed();
      } else if (!m_bTargetPowered && led.m_bPowered) {
        led.m_bPowered = 0;
        DrawPowerLed();
      }
    }
  }

  // The recorder and player run their own scans while the recorder is open.
  if (!m_doc.m_bScriptRecorderOpen) RunScanCycle();

  if (m_doc.m_bViewChanged) {
    m_bRedrawAll = 1;
    m_doc.m_bViewChanged = 0;
    m_nZoom = m_doc.m_nZoom;
    m_nSpace = m_doc.m_nSpace;
    m_bPortPresent = m_doc.m_bPortDefined;
    m_bDevicePresent = m_doc.m_bHasDevices;
    m_bLayoutChanged = m_doc.m_bExtentsChanged;
    m_doc.m_bExtentsChanged = 0;
  }

  SyncSurfaceSize();

  if (m_pFlashEngine->m_bRedrawRequested.exchange(0)) m_bRedrawAll = 1;
  // A flash worker may be changing modes and cells: the drawing reads them whole.
  std::unique_lock<std::recursive_mutex> cellLock(DeviceCellMutex());
  if (m_bRedrawAll) {
    ClearCanvas();
    if (m_doc.m_bShowScanChain && m_doc.m_bPortDefined) DrawPort();
    DrawCanvasObjects();
  }

  bool bMarkerPlaced = false;
  CScanObj* pPrev = nullptr;
  for (auto it = m_doc.m_listDevices.begin(); it != m_doc.m_listDevices.end(); ++it) {
    CScanObj& device = **it;
    const bool bLast = std::next(it) == m_doc.m_listDevices.end();
    DrawDevice(device, pPrev, pPrev == nullptr, bLast);
    if (!bMarkerPlaced) {
      if (&device == m_doc.m_posInsertBefore) {
        PlaceInsertMarkerLeftOf(device);
        bMarkerPlaced = true;
      } else if (&device == m_doc.m_posInsertAfter) {
        PlaceInsertMarkerRightOf(device);
        bMarkerPlaced = true;
      }
    }
    pPrev = &device;
  }
  if (!bMarkerPlaced) PlaceInsertMarkerDefault();
  cellLock.unlock();

  m_bLayoutChanged = 0;
  m_bRedrawAll = 0;
  PresentDrawn();

  // A tick reached through the events a step lets through leaves the script
  // alone until that step is done.
  if (!m_pScriptPlayer->InRunCall()) {
    if (m_bPlayRunning) RunScriptSteps();
    SyncSvfViewer();
  }

  if (SetTimer(this, kTimerId, kTickMs) != 0) m_bTimerArmed = 1;
  else AfxMessageBox("cannot install timer!", MB_OK);
}

void CZelvorView::OnDraw() {
  m_bRedrawAll = 1;
  bool bPlaced = false;
  for (const auto& pDevice : m_doc.m_listDevices) {
    if (pDevice.get() != m_doc.m_posInsertBefore && pDevice.get() != m_doc.m_posInsertAfter) continue;
    EraseInsertMarker();
    if (pDevice.get() == m_doc.m_posInsertBefore) PlaceInsertMarkerLeftOf(*pDevice);
    else PlaceInsertMarkerRightOf(*pDevice);
    bPlaced = true;
    break;
  }
  if (!bPlaced) PlaceInsertMarkerDefault();
  if (!m_bScanActive && m_doc.m_bShowScanChain) DrawInsertMarker();

  const CSize client = m_host.GetClientSize();
  const CPoint scroll = m_host.GetScrollPosition();
  // A grid of 0 would divide by zero; it snaps like a grid of 1.
  const int nGrid = m_doc.m_nGridSize > 0 ? m_doc.m_nGridSize : 1;
  const int x = scroll.x + client.cx / 2;
  const int y = scroll.y + client.cy / 2;
  m_doc.m_ptNewObject = CPoint{x - x % nGrid, y - y % nGrid};
}

void CZelvorView::OnUpdate() {
  m_bRedrawAll = 1;
  const CSize client = m_host.GetClientSize();
  const CPoint scroll = m_host.GetScrollPosition();
  m_doc.m_nCanvasWidth = std::max(m_doc.m_nCanvasWidth, scroll.x + client.cx);
  m_doc.m_nCanvasHeight = std::max(m_doc.m_nCanvasHeight, scroll.y + client.cy);
  m_host.SetScrollSizes(CSize{m_doc.m_nCanvasWidth, m_doc.m_nCanvasHeight}, CSize{}, CSize{});
}

void CZelvorView::OnHScroll() {
  m_doc.m_nNewObjectCascade = 0;
  m_bRedrawAll = 1;
}

void CZelvorView::OnVScroll() { OnHScroll(); }

void CZelvorView::OnMove() { m_bRedrawAll = 1; }

void CZelvorView::OnSize(int cx, int cy) {
  if (cx != m_primary.Width() || cy != m_primary.Height()) ResizePrimary(cx, cy);
  m_bRedrawAll = 1;
}

void CZelvorView::OnActivateView(int bActivate) {
  if (bActivate) OnRefreshView();
}

void CZelvorView::OnDestroy() {
  m_pSpiFlashEngine->StopSpiFlashRun();
  m_pFlashEngine->StopFlashRun();
  if (m_bTimerArmed) {
    KillTimer(this, kTimerId);
    m_bTimerArmed = 0;
  }
  ReleaseDirectDraw();
  if (m_doc.m_pView == this) m_doc.m_pView = nullptr;
}

// ---- Commands -------------------------------------------------------------------

void CZelvorView::OnScan() {
  if (m_doc.m_bScriptPlaying) return;
  if (m_bScanActive) {
    m_bScanActive = 0;
    m_doc.m_bScanning = 0;
    return;
  }
  m_bRedrawAll = 1;
  // The document's own port and devices decide: the view's copies follow only
  // after the document marks the view changed, and a port deleted since then
  // must not be reset.
  if (m_doc.m_bPortDefined && m_doc.m_pPort && !m_doc.m_listDevices.empty()) {
    m_bScanActive = 1;
    m_doc.m_bScanning = 1;
    m_doc.m_pPort->ResetTap();
  } else {
    AfxMessageBox("You must define a port and add a device before scanning", MB_ICONINFORMATION);
  }
}

void CZelvorView::OnUpdateScan(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!m_doc.m_bScriptRecorderOpen);
  pCmdUI->SetCheck(m_bScanActive ? 1 : 0);
}

void CZelvorView::OnConfigPreferences() {
  const CRect rc = m_host.GetFrameRect();
  m_doc.OnConfigPreferences(rc.left, rc.top, rc.right, rc.bottom);
}

void CZelvorView::OnRefreshView() {
  ReleaseDirectDraw();
  RecreateDirectDraw();
  m_bRedrawAll = 1;
  m_doc.m_bViewChanged = 1;
}

// ---- Heartbeat and scan cycle ---------------------------------------------------

void CZelvorView::StopTimer() {
  KillTimer(this, kTimerId);
  m_bTimerArmed = 0;
}

void CZelvorView::StartTimer() {
  if (SetTimer(this, kTimerId, kTickMs) != 0) m_bTimerArmed = 1;
  else AfxMessageBox("cannot install timer!", MB_OK);
}

void CZelvorView::ResetTap() {
  if (m_doc.m_pPort) m_doc.m_pPort->ResetTap();
}

int CZelvorView::RunScanCycle() {
  m_bScanActive = m_doc.m_bScanning;
  if (m_doc.m_bScriptRecorderOpen) m_bScanActive = 1;

  if (!m_bInScanCycle && m_bScanActive) {
    m_bInScanCycle = 1;

    if (!m_bTargetPowered) {
      int nKeep = 1;
      m_bScanActive = m_doc.m_bScanning = 0;
      ShowPowerOffDialog(nKeep);
      m_bRedrawAll = 1;
      if (!nKeep && m_doc.m_bScriptRecorderOpen) m_bPlayRunning = 0;
      if (nKeep) m_bResetPending = 1;
      m_bScanActive = m_doc.m_bScanning = nKeep;
    }

    if (m_bScanActive) {
      if (m_bResetPending) {
        m_bResetPending = 0;
        if (!m_doc.m_pPort || !m_doc.m_pPort->ResetTap()) {
          m_bInScanCycle = 0;
          return 0;
        }
      }
      if (!ScanChainCapture()) {
        m_bInScanCycle = 0;
        return 0;
      }
      if (m_bScanActive) {
        int bResetAfter = 0;
        for (const auto& pDevice : m_doc.m_listDevices) {
          CScanObj& device = *pDevice;
          if (device.m_nIntegrityTest == CScanObj::kIntegrityOff) continue;
          if (CJtagPort::CheckInstructionCapture(device)) continue;
          int nKeep = 1;
          m_bScanActive = m_doc.m_bScanning = 0;
          ShowIntegrityError(device, nKeep);
          m_bRedrawAll = 1;
          m_bScanActive = m_doc.m_bScanning = nKeep;
          if (!nKeep) {
            if (m_doc.m_bScriptRecorderOpen) m_bPlayRunning = 0;
            break;
          }
          bResetAfter = 1;
        }
        if (bResetAfter) ResetTap();
      }
    }
    m_bInScanCycle = 0;
  }

  if (!m_bPlayLoop) {
    if (!m_doc.m_bScriptRecorderOpen && m_bScanActive) AutoToggleSwitches();
    if (m_doc.m_bScriptRecorderOpen) {
      CScanObj* pPrev = nullptr;
      for (auto it = m_doc.m_listDevices.begin(); it != m_doc.m_listDevices.end(); ++it) {
        DrawDevice(**it, pPrev, pPrev == nullptr, std::next(it) == m_doc.m_listDevices.end());
        pPrev = it->get();
      }
      UpdateSwitchesFromCells();
      PresentDrawn();
    }
  }

  if (m_doc.m_bScriptRecorderOpen) m_bScanActive = 0;
  return 1;
}

void CZelvorView::AutoToggleSwitches() {
  for (const auto& pToggle : m_doc.m_listToggles) {
    CScanToggle& toggle = *pToggle;
    if (!toggle.m_bAutoToggle) continue;
    CScanObj* pDevice = m_doc.FindDevice(toggle.m_strDevice);
    if (!pDevice) continue;
    if (pDevice->m_nMode != CScanObj::kModeExtest && pDevice->m_nMode != CScanObj::kModeIntest) continue;
    if (toggle.m_nCellKind != kCellInput && toggle.m_nCellKind != kCellOutput && toggle.m_nCellKind != kCellTristate)
      continue;
    // The flipped cell goes out with the next scan.
    toggle.Flip(std::span<int>(pDevice->m_pnDriveCells));
    if (m_doc.m_bShowSwitches) RefreshToggleSwitch(toggle);
  }
}

void CZelvorView::ShowPowerOffDialog(int& nKeepScanning) {
  CDlgPowerOff dlg;
  dlg.m_bKeepScanning = nKeepScanning;
  if (dlg.DoModal() == IDOK) nKeepScanning = dlg.m_bKeepScanning;
}

void CZelvorView::ShowIntegrityError(CScanObj& device, int& nKeepScanning) {
  CDlgChainIntegrityError dlg;
  dlg.m_strDutName = device.m_strDeviceName;
  for (int nBit : device.m_pnCapturedIr) dlg.m_strCaptured += nBit ? '1' : '0';
  for (int nBit : device.m_pnExpectedIrCapture) dlg.m_strExpected += nBit == 0 ? '0' : nBit == 1 ? '1' : 'X';
  if (dlg.DoModal() != IDOK) return;
  if (dlg.m_bIgnoreErrors) device.m_nIntegrityTest = CScanObj::kIntegrityOff;
  nKeepScanning = dlg.m_bStopScanning ? 0 : 1;
}

// ---- Insertion marker -----------------------------------------------------------

void CZelvorView::PlaceInsertMarkerLeftOf(const CScanObj& device) {
  m_ptInsertMarker = CPoint{device.m_nX - m_nSpace / 2, device.m_nY + device.m_nHeight / 2};
}

void CZelvorView::PlaceInsertMarkerRightOf(const CScanObj& device) {
  m_ptInsertMarker = CPoint{device.m_nX + device.m_nWidth + m_nSpace / 2, device.m_nY + device.m_nHeight / 2};
}

void CZelvorView::PlaceInsertMarkerDefault() {
  m_ptInsertMarker = CPoint{m_nZoom == 1 ? 75 : m_nZoom == 2 ? 116 : 200, kDefaultMarkerY};
}

void CZelvorView::DrawInsertMarker() {
  m_bInsertMarkerLit = 1;
  // Lit again, or at a new place: the old one goes first.
  TakeMarkerOff();
  CPoint origin;
  ClientToSurface(origin);
  ShowMarkerAt(BoxAt(m_ptInsertMarker.x + origin.x, m_ptInsertMarker.y + origin.y, kMarkerWidth, kMarkerHeight));
}

void CZelvorView::EraseInsertMarker() {
  m_bInsertMarkerLit = 0;
  // Where it was shown, which need not be where it is placed now; a marker a
  // full redraw wiped leaves nothing to take off.
  TakeMarkerOff();
}

void CZelvorView::ShowMarkerAt(const CRect& rcSurface) {
  const CRect rc = CRect::Intersect(rcSurface, m_primary.Bounds());
  if (rc.IsRectEmpty()) return;
  m_markerUnder.Resize(rc.Width(), rc.Height());
  m_markerUnder.BltFast(0, 0, m_primary, rc);
  m_primary.FillRect(rc, ColorIndexToColor(9));
  m_rcMarkerShown = rc;
  m_rcDrawn = UnionSkippingEmpty(m_rcDrawn, rc);
}

void CZelvorView::TakeMarkerOff() {
  if (m_rcMarkerShown.IsRectEmpty()) return;
  const CRect rc = m_rcMarkerShown;
  m_rcMarkerShown = CRect{};
  m_primary.BltFast(rc.left, rc.top, m_markerUnder, m_markerUnder.Bounds());
  m_rcDrawn = UnionSkippingEmpty(m_rcDrawn, rc);
}

CZelvorView::CMarkerLift::CMarkerLift(CZelvorView& view, const CRect& rcSurface) : m_view(view) {
  if (CRect::Intersect(view.m_rcMarkerShown, rcSurface).IsRectEmpty()) return;
  m_rcLifted = view.m_rcMarkerShown;
  view.TakeMarkerOff();
}

CZelvorView::CMarkerLift::~CMarkerLift() {
  if (!m_rcLifted.IsRectEmpty()) m_view.ShowMarkerAt(m_rcLifted);
}

// ---- Surfaces and colours -------------------------------------------------------

void CZelvorView::RecreateDirectDraw() {
  const CSize client = m_host.GetClientSize();
  ResizePrimary(client.cx, client.cy);
  m_nPixelFormat = kFormat32Bit;
  for (int i = 0; i < kBitmapCount; ++i)
    m_aBitmaps[static_cast<std::size_t>(i)] =
        LoadBitmapSurface(m_doc.m_strWorkDir + "Bitmaps/" + kBitmapFiles[static_cast<std::size_t>(i)]);
  m_rcDrawn = CRect{};
}

void CZelvorView::ReleaseDirectDraw() {
  m_primary = CDrawSurface();
  m_rcMarkerShown = CRect{};
  for (CDrawSurface& surface : m_aBitmaps) surface = CDrawSurface();
}

CDrawSurface CZelvorView::LoadBitmapSurface(const std::string& strPath) {
  CDrawSurface surface;
  if (!LoadBitmapFile(strPath, surface)) return CDrawSurface();
  return surface;
}

std::uint32_t CZelvorView::ColorIndexToPixel(int nIndex, int nPixelFormat) {
  const bool bKnown = nIndex >= 0 && nIndex < 10;
  const std::size_t i = bKnown ? static_cast<std::size_t>(nIndex) : 0;
  switch (nPixelFormat) {
    case kFormat8Bit: return bKnown ? static_cast<std::uint32_t>(10 + nIndex) : 18u;
    case kFormat16Bit: return bKnown ? kCanvasWords16[i] : 0u;
    default: {
      if (!bKnown) return 0xFFFFFFu;
      const COLORREF c = kCanvasColors[i];
      return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
             static_cast<std::uint32_t>(GetBValue(c));
    }
  }
}

COLORREF CZelvorView::ColorIndexToColor(int nIndex) {
  return nIndex >= 0 && nIndex < 10 ? kCanvasColors[static_cast<std::size_t>(nIndex)] : kWhite;
}

std::array<CPaletteEntry, 256> CZelvorView::CreateCanvasPalette() {
  std::array<CPaletteEntry, 256> aPalette{};
  // The system's reserved entries at both ends stay the system's own.
  for (int i = 0; i < 10; ++i)
    aPalette[static_cast<std::size_t>(i)] = CPaletteEntry{static_cast<std::uint8_t>(i), 0, 0, kPaletteExplicit};
  for (int i = 246; i < 256; ++i)
    aPalette[static_cast<std::size_t>(i)] = CPaletteEntry{static_cast<std::uint8_t>(i), 0, 0, kPaletteExplicit};
  for (std::size_t i = 0; i < kCanvasColors.size(); ++i) {
    const COLORREF c = kCanvasColors[i];
    aPalette[10 + i] = CPaletteEntry{static_cast<std::uint8_t>(GetRValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
                                     static_cast<std::uint8_t>(GetBValue(c)), kPaletteNoCollapse};
  }
  return aPalette;
}

void CZelvorView::ClientToSurface(CPoint& pt) const {
  const CPoint scroll = m_host.GetScrollPosition();
  pt = CPoint{-scroll.x, -scroll.y};
}

const LOGFONT& CZelvorView::LabelFont() const {
  if (m_nZoom == 4) return m_fontLarge;
  if (m_nZoom == 1) return m_fontSmall;
  return m_fontMedium;
}

void CZelvorView::DrawObjectLabel(const std::string& strText, int x, int y, int nWidth, int nHeight) {
  if (strText.empty() || m_primary.IsEmpty()) return;
  const LOGFONT& font = LabelFont();
  const CSize extent = m_primary.TextExtent(font, strText);
  const int nLeft = x + nWidth / 2 - extent.cx / 2;
  const int nTop = y + nHeight;
  CPoint origin;
  ClientToSurface(origin);
  // Glyphs may reach a little past the measured extent.
  const CMarkerLift lift(*this, Inflated(BoxAt(nLeft + origin.x, nTop + origin.y, extent.cx, extent.cy), extent.cy));
  // Black on an opaque white background, as a plain text output draws it.
  FillCanvasRect(BoxAt(nLeft, nTop, extent.cx, extent.cy), kWhite);
  m_primary.DrawText(nLeft + origin.x, nTop + origin.y, font, kBlack, strText);
}

// ---- Drawing helpers ------------------------------------------------------------

void CZelvorView::SyncSurfaceSize() {
  const CSize client = m_host.GetClientSize();
  if (client.cx != m_primary.Width() || client.cy != m_primary.Height()) {
    ResizePrimary(client.cx, client.cy);
    m_bRedrawAll = 1;
  }
  // A scroll the widget did not report would otherwise leave pins drawn at the
  // old place.
  const CPoint scroll = m_host.GetScrollPosition();
  if (scroll != m_ptSurfaceScroll) {
    m_ptSurfaceScroll = scroll;
    m_bRedrawAll = 1;
  }
}

void CZelvorView::ResizePrimary(int cx, int cy) {
  m_primary.Resize(std::max(cx, 0), std::max(cy, 0), kWhite);
  m_rcMarkerShown = CRect{};
}

void CZelvorView::MarkDrawn(const CRect& rcCanvas) {
  CPoint origin;
  ClientToSurface(origin);
  CRect rc = rcCanvas;
  rc.OffsetRect(origin.x, origin.y);
  rc = CRect::Intersect(rc, m_primary.Bounds());
  m_rcDrawn = UnionSkippingEmpty(m_rcDrawn, rc);
}

void CZelvorView::PresentDrawn() {
  if (m_rcDrawn.IsRectEmpty()) return;
  m_host.InvalidateRect(m_rcDrawn);
  m_host.Present();
  m_rcDrawn = CRect{};
}

void CZelvorView::FillCanvasRect(const CRect& rcCanvas, COLORREF color) {
  CPoint origin;
  ClientToSurface(origin);
  CRect rc = rcCanvas;
  rc.OffsetRect(origin.x, origin.y);
  const CMarkerLift lift(*this, rc);
  m_primary.FillRect(rc, color);
  MarkDrawn(rcCanvas);
}

void CZelvorView::DrawRectangle(const CRect& rcCanvas, const CPen& pen, const COLORREF* pFill) {
  CPoint origin;
  ClientToSurface(origin);
  CRect rc = rcCanvas;
  rc.OffsetRect(origin.x, origin.y);
  CRect rcPen = rc;
  if (!pen.insideFrame && pen.width > 1) {
    // A solid pen is centred on the edge.
    rcPen = Inflated(rc, pen.width / 2);
  }
  const CMarkerLift lift(*this, UnionSkippingEmpty(rc, rcPen));
  if (pFill) m_primary.FillRect(rc, *pFill);
  m_primary.FrameRect(rcPen, pen.color, pen.width);
  rcPen.OffsetRect(-origin.x, -origin.y);
  MarkDrawn(rcPen);
}

int CZelvorView::CapturedValue(const CScanObj& device, int nCell) {
  if (nCell < 0 || static_cast<std::size_t>(nCell) >= device.m_pnCapturedCells.size()) return -1;
  return device.m_pnCapturedCells[static_cast<std::size_t>(nCell)];
}

int CZelvorView::PreviousValue(const CScanObj& device, int nCell) {
  if (nCell < 0 || static_cast<std::size_t>(nCell) >= device.m_pnPrevCapturedCells.size()) return -1;
  return device.m_pnPrevCapturedCells[static_cast<std::size_t>(nCell)];
}

// ---- Drawing the chain ----------------------------------------------------------

void CZelvorView::ClearCanvas() {
  // The whole surface: what lies past the canvas shows the window's white too.
  // The marker goes with it, until the blink lights it again.
  m_primary.FillRect(m_primary.Bounds(), kWhite);
  m_rcMarkerShown = CRect{};
  m_rcDrawn = m_primary.Bounds();
}

void CZelvorView::DrawPort() {
  if (!m_doc.m_bPortDefined || !m_doc.m_pPort) return;
  const CJtagPort& port = *m_doc.m_pPort;
  const CRect rcBox = BoxAt(port.m_nX, port.m_nY, port.m_nWidth, port.m_nHeight);
  const CDrawSurface* pIcon = nullptr;
  if (port.m_nCableType == kCableUsb2Pod) pIcon = &m_aBitmaps[kBmpOmvyrePortUsb2];
  else if (port.m_nCableType == kCableUsbPod) pIcon = &m_aBitmaps[kBmpOmvyrePortUsb];
  // A missing bitmap leaves the icon out; its label still shows.
  if (pIcon && !pIcon->IsEmpty()) {
    CPoint origin;
    ClientToSurface(origin);
    CRect rcDest = rcBox;
    rcDest.OffsetRect(origin.x, origin.y);
    const CMarkerLift lift(*this, rcDest);
    m_primary.Blt(rcDest, *pIcon, port.m_bSelected ? port.m_rcIconSelected : port.m_rcIcon);
    MarkDrawn(rcBox);
  }
  DrawObjectLabel(port.m_strIconText, port.m_nX, port.m_nY, port.m_nWidth, port.m_nHeight);
}

void CZelvorView::DrawDevice(CScanObj& device, CScanObj* pPrevDevice, int bFirst, int bLast) {
  if (m_bRedrawAll || device.m_bRedrawPins) {
    if (m_doc.m_bShowScanChain) {
      DrawDeviceBody(device);
      if (bFirst && bLast) {
        DrawChainLine(device, pPrevDevice, 1, 1);
        DrawChainLine(device, pPrevDevice, 0, 1);
        device.m_bMoved = 0;
        if (m_doc.m_pPort) m_doc.m_pPort->m_bMoved = 0;
      } else if (bLast) {
        DrawChainLine(device, pPrevDevice, 0, 0);
        DrawChainLine(device, pPrevDevice, 0, 1);
        device.m_bMoved = 0;
        if (pPrevDevice) pPrevDevice->m_bMoved = 0;
        if (m_doc.m_pPort) m_doc.m_pPort->m_bMoved = 0;
      } else {
        // The device's own flag stays until the next device's line is routed.
        DrawChainLine(device, pPrevDevice, bFirst, 0);
        if (pPrevDevice) pPrevDevice->m_bMoved = 0;
      }
    }
    DrawDevicePins(device);
    device.m_bRedrawPins = 0;
    // The device may have painted over switches, indicators and text.
    DrawCanvasObjects();
  } else if (m_bScanActive) {
    DrawDevicePins(device);
  }
}

void CZelvorView::DrawDeviceBody(CScanObj& device) {
  const CRect rcOutline = BoxAt(device.m_nX, device.m_nY, device.m_rcBody.Width(), device.m_rcBody.Height());
  if (device.m_bSelected) {
    DrawRectangle(rcOutline, m_penFrameBlue2);
  } else {
    // White first wipes out an earlier selection frame.
    DrawRectangle(rcOutline, m_penFrameWhite2);
    DrawRectangle(rcOutline, m_penBlack1);
  }
  const CRect rcPackage =
      BoxAt(device.m_ptPinOrigin.x, device.m_ptPinOrigin.y, device.m_rcPackage.Width(), device.m_rcPackage.Height());
  const bool bHighlight = device.m_nMode == CScanObj::kModeExtest && m_doc.m_bHighlightDevicesInExtest &&
                          !m_doc.m_bScriptPlaying;
  if (bHighlight) DrawRectangle(rcPackage, m_nZoom == 4 ? m_penFrameRed2 : m_penFrameRed1);
  else DrawRectangle(rcPackage, m_nZoom == 4 ? m_penFrameBlack2 : m_penFrameBlack1);
  DrawObjectLabel(device.m_strDeviceName, device.m_nX, device.m_nY, device.m_nWidth, device.m_nHeight);
}

void CZelvorView::DrawDevicePinsAndBody(CScanObj& device) {
  DrawDevicePins(device);
  DrawDeviceBody(device);
}

void CZelvorView::DrawChainLine(CScanObj& device, CScanObj* pPrevDevice, int bFirst, int bLast) {
  CJtagPort* pPort = m_doc.m_pPort.get();
  if ((bFirst || bLast) && (!m_doc.m_bPortDefined || !pPort)) return;
  if (!bFirst && !bLast && !pPrevDevice) return;

  CPoint ptStart, ptEnd;
  int nStartHeight = 0, nStartWidth = 0, nEndHeight = 0;
  int bStartMoved = 0, bEndMoved = 0;
  const CPoint ptDeviceIn{device.m_nX, device.m_nY + device.m_nHeight / 2};
  if (bFirst) {
    ptStart = CPoint{pPort->m_nX + pPort->m_ptChainStart.x, pPort->m_nY + pPort->m_ptChainStart.y};
    nStartHeight = pPort->m_nHeight;
    nStartWidth = pPort->m_nWidth;
    bStartMoved = pPort->m_bMoved;
    ptEnd = ptDeviceIn;
    nEndHeight = device.m_nHeight;
    bEndMoved = device.m_bMoved;
  } else if (bLast) {
    ptStart = CPoint{device.m_nX + device.m_nWidth, device.m_nY + device.m_nHeight / 2};
    nStartHeight = device.m_nHeight;
    nStartWidth = device.m_nWidth;
    bStartMoved = device.m_bMoved;
    ptEnd = CPoint{pPort->m_nX + pPort->m_ptChainEnd.x, pPort->m_nY + pPort->m_ptChainEnd.y};
    nEndHeight = pPort->m_nHeight;
    bEndMoved = pPort->m_bMoved;
  } else {
    ptStart = CPoint{pPrevDevice->m_nX + pPrevDevice->m_nWidth, pPrevDevice->m_nY + pPrevDevice->m_nHeight / 2};
    nStartHeight = pPrevDevice->m_nHeight;
    nStartWidth = pPrevDevice->m_nWidth;
    bStartMoved = pPrevDevice->m_bMoved;
    ptEnd = ptDeviceIn;
    nEndHeight = device.m_nHeight;
    bEndMoved = device.m_bMoved;
  }

  std::vector<CPoint>& aLine = (bLast && !bFirst) ? pPort->m_aChainLine : device.m_aChainLine;
  if (bStartMoved || bEndMoved || m_bLayoutChanged)
    aLine = RouteChainLine(ptStart, ptEnd, nStartHeight, nStartWidth, nEndHeight, bLast, bFirst, m_nSpace,
                           m_doc.m_nLastDeviceRight, m_doc.m_nExtentBottom);
  if (!m_doc.m_bShowLines) return;
  for (std::size_t i = 1; i < aLine.size(); ++i) DrawLineSegment(aLine[i - 1], aLine[i]);
}

std::vector<CPoint> CZelvorView::RouteChainLine(CPoint ptStart, CPoint ptEnd, int nStartHeight, int nStartWidth,
                                                int nEndHeight, int bLast, int bFirst, int nSpace, int nLastRight,
                                                int nChainBottom) {
  const int x1 = ptStart.x, y1 = ptStart.y, x2 = ptEnd.x, y2 = ptEnd.y;
  const int S = nSpace;
  const int nStartTop = y1 - nStartHeight / 2, nStartBottom = y1 + nStartHeight / 2;
  const int nEndTop = y2 - nEndHeight / 2, nEndBottom = y2 + nEndHeight / 2;
  const bool bSeparated = nStartTop > nEndBottom || nEndTop > nStartBottom;

  if (bLast && !bFirst && x1 >= x2) {
    // Right of the last device, under every device, back up into the port.
    const int R = nLastRight, B = nChainBottom;
    return {{x1, y1}, {R + S, y1}, {R + S, B + S}, {x2 + S / 4, B + S}, {x2 + S / 4, y2}, {x2, y2}};
  }
  if (x1 < x2) {
    const int m = x1 + (x2 - x1) / 2;
    return {{x1, y1}, {m, y1}, {m, y2}, {x2, y2}};
  }
  if (bSeparated) {
    const int v = y2 > y1 ? nEndTop - S / 2 : nEndBottom + (nStartTop - nEndBottom) / 2;
    return {{x1, y1}, {x1 + S / 2, y1}, {x1 + S / 2, v}, {x2 - S / 2, v}, {x2 - S / 2, y2}, {x2, y2}};
  }
  if (x1 > x2) {
    const int v = y2 > y1 ? nStartTop - S / 2 : nStartBottom + S / 2;
    const int d = std::min(x1 - nStartWidth, x2) - S / 2;
    return {{x1, y1}, {x1 + S / 2, y1}, {x1 + S / 2, v}, {d, v}, {d, y2}, {x2, y2}};
  }
  return {};
}

void CZelvorView::DrawLineSegment(CPoint pt1, CPoint pt2) {
  if (pt1.x == pt2.x) {
    FillCanvasRect(CRect{pt1.x, std::min(pt1.y, pt2.y), pt1.x + 2, std::max(pt1.y, pt2.y) + 2}, kBlack);
  } else if (pt1.y == pt2.y) {
    FillCanvasRect(CRect{std::min(pt1.x, pt2.x), pt1.y, std::max(pt1.x, pt2.x), pt1.y + 2}, kBlack);
  }
}

void CZelvorView::DrawDevicePins(CScanObj& device) {
  const bool bFull = m_bRedrawAll || device.m_bRedrawPins;
  const bool bShowChain = m_doc.m_bShowScanChain != 0;
  const bool bBypass = device.m_nMode == CScanObj::kModeBypass;
  const int nMarkMargin = m_nZoom == 4 ? 3 : 2;
  const CPoint ptOrigin = device.m_ptPinOrigin;

  for (const CScanPin& pin : device.m_ppPins) {
    CRect rcPin = pin.m_rcPin;
    rcPin.OffsetRect(ptOrigin.x, ptOrigin.y);

    if (bFull && bShowChain && (pin.m_bMarked || pin.m_bHighlighted)) {
      const CRect rcMark{rcPin.left - nMarkMargin, rcPin.top - nMarkMargin, rcPin.right + nMarkMargin,
                         rcPin.bottom + nMarkMargin};
      DrawRectangle(rcMark, pin.m_bMarked ? m_penBlack1 : m_penWhite1, &kWhite);
    }

    int nHigh = pin.m_nStaticColor, nLow = pin.m_nStaticColor, nCell = -1;
    switch (pin.m_nViewKind) {
      case CScanPin::kViewInput:
        nHigh = pin.m_nInputHighColor;
        nLow = pin.m_nInputLowColor;
        nCell = pin.m_nInputCell;
        break;
      case CScanPin::kViewOutput:
        nHigh = pin.m_nOutputHighColor;
        nLow = pin.m_nOutputLowColor;
        nCell = pin.m_nOutputCell;
        break;
      case CScanPin::kViewBidir: {
        // Without a control cell the output is never disabled, so the pin shows
        // its output; without an output cell, its input.
        const int nControl = CapturedValue(device, pin.m_nControlCell);
        const bool bDisabled = nControl >= 0 && nControl == pin.m_nDisval;
        const bool bHasOutput = CapturedValue(device, pin.m_nOutputCell) >= 0;
        if (bDisabled || !bHasOutput) {
          nHigh = pin.m_nInputHighColor;
          nLow = pin.m_nInputLowColor;
          nCell = pin.m_nInputCell;
        } else {
          nHigh = pin.m_nOutputHighColor;
          nLow = pin.m_nOutputLowColor;
          nCell = pin.m_nOutputCell;
        }
        break;
      }
      case CScanPin::kViewTristate:
        nHigh = pin.m_nTristateHighColor;
        nLow = pin.m_nTristateLowColor;
        nCell = pin.m_nControlCell;
        break;
      default: break;
    }
    if (bBypass) nHigh = nLow = CScanPin::kColorWhite;
    m_bPinsInBypass = bBypass ? 1 : 0;

    // A cell number the buffers do not hold counts as no cell.
    const int nValue = CapturedValue(device, nCell);
    if (nValue < 0) {
      if (bFull && bShowChain) FillCanvasRect(rcPin, ColorIndexToColor(nHigh));
      continue;
    }
    if (nValue != PreviousValue(device, nCell) || bFull) {
      if (bShowChain) FillCanvasRect(rcPin, ColorIndexToColor(nValue != 0 ? nHigh : nLow));
    }
    if (m_doc.m_bShowLeds) {
      UpdateBoundLeds(device, pin);
      UpdateBoundDisplays(device, pin);
    }
  }
  m_bPinsInBypass = 0;
}

void CZelvorView::UpdateBoundLeds(const CScanObj& device, const CScanPin& pin) {
  const bool bFull = m_bRedrawAll || device.m_bRedrawPins;
  for (CScanLED* pLed : pin.m_aLeds) {
    if (!pLed) continue;
    const int nCell = CellOfKind(pLed->m_nCellKind, pin.m_nInputCell, pin.m_nOutputCell, pin.m_nControlCell);
    const int nNow = CapturedValue(device, nCell);
    if (nNow < 0) continue;
    const int nBefore = PreviousValue(device, nCell);
    if (nNow == nBefore && !bFull) continue;
    pLed->UpdateFromCapture(nBefore, nNow);
    DrawLed(*pLed);
  }
}

void CZelvorView::GetPortClientRect(CRect& rect) const {
  rect = CRect{};
  if (!m_doc.m_pPort) return;
  const CPoint scroll = m_host.GetScrollPosition();
  const CJtagPort& port = *m_doc.m_pPort;
  rect = BoxAt(port.m_nX - scroll.x, port.m_nY - scroll.y, port.m_nWidth, port.m_nHeight);
}

void CZelvorView::GetDeviceClientRect(CRect& rect, const CScanObj& device) const {
  const CPoint scroll = m_host.GetScrollPosition();
  rect = BoxAt(device.m_nX - scroll.x, device.m_nY - scroll.y, device.m_nWidth, device.m_nHeight);
}


// ---- Indicators and switches ----------------------------------------------------

std::span<int> CZelvorView::DriveCellsOf(const std::string& strDevice) const {
  CScanObj* pDevice = strDevice.empty() ? nullptr : m_doc.FindDevice(strDevice);
  if (!pDevice) return {};
  return std::span<int>(pDevice->m_pnDriveCells);
}

int CZelvorView::IsDisplayEnabled(int bEnablePin, int nActiveLevel, const std::string& strEnableDevice,
                                  int nEnableCell) const {
  const CaptureLookup fnCaptured = [this](const std::string& strDevice) -> std::span<const int> {
    const CScanObj* pDevice = m_doc.FindDevice(strDevice);
    if (!pDevice) return {};
    return std::span<const int>(pDevice->m_pnCapturedCells);
  };
  return DisplayEnabledByCapture(bEnablePin, nActiveLevel, strEnableDevice, nEnableCell, fnCaptured);
}

void CZelvorView::BlitSprite(const CRect& rcCanvas, int nBitmap, const CRect& rcSource) {
  const CDrawSurface& source = m_aBitmaps[static_cast<std::size_t>(nBitmap)];
  if (source.IsEmpty() || rcSource.IsRectEmpty() || m_primary.IsEmpty()) return;
  CPoint origin;
  ClientToSurface(origin);
  CRect rcDest = rcCanvas;
  rcDest.OffsetRect(origin.x, origin.y);
  const CMarkerLift lift(*this, rcDest);
  m_primary.Blt(rcDest, source, rcSource);
  MarkDrawn(rcCanvas);
}

CSize CZelvorView::ThumbWheelBodySize(int nZoom) {
  switch (NormalizeZoom(nZoom)) {
    case 1: return CSize{11, 28};
    case 2: return CSize{19, 45};
    default: return CSize{39, 90};
  }
}

void CZelvorView::DrawCanvasObjects() {
  if (m_doc.m_bShowSwitches) {
    for (const auto& p : m_doc.m_listToggles) RefreshToggleSwitch(*p);
    for (const auto& p : m_doc.m_listMultis) RefreshMultiSwitch(*p);
    for (const auto& p : m_doc.m_listThumbWheels) RefreshThumbWheel(*p);
    for (const auto& p : m_doc.m_listDipSwitches) RefreshDipSwitch(*p);
  }
  if (m_doc.m_bShowLeds) {
    // Bound LEDs and displays are drawn with their device's pins.
    for (const auto& p : m_doc.m_listLeds)
      if (p->m_bUndefined) DrawLed(*p);
    for (const auto& p : m_doc.m_listBarGraphs)
      if (p->m_bUndefined) DrawBarGraphLed(*p, -1, 0, "", "");
    // A display with an enable pin may be dark, so its pins alone do not draw it.
    for (const auto& p : m_doc.m_listSevenSegs)
      if (p->m_bUndefined || p->m_bEnablePin) Draw7SegLed(*p, -1, 0, "", "");
    for (const auto& p : m_doc.m_listHexSevenSegs)
      if (p->m_bUndefined || p->m_bEnablePin) DrawHex7SegLed(*p, -1, 0, "", "");
    if (m_doc.m_bPowerLed && m_doc.m_pPowerLed) DrawPowerLed();
  }
  if (m_doc.m_bShowTextBoxes)
    for (const auto& p : m_doc.m_listTextBoxes) DrawTextBox(*p);
}

namespace {

// The enable cell as the device has it now: after a replacement a stored cell
// number may belong to another pin, so it is found again by the pin number.
template <class D>
int CurrentEnableCell(const CZelvorDoc& doc, const D& display) {
  CScanObj* pDevice = doc.FindDevice(display.m_strEnableDevice);
  const CScanPin* pPin = pDevice ? CZelvorDoc::FindPin(*pDevice, display.m_strEnablePinNumber) : nullptr;
  if (!pPin) return -1;
  return CellOfKind(display.m_nEnableCellKind, pPin->m_nInputCell, pPin->m_nOutputCell, pPin->m_nControlCell);
}

}  // namespace

void CZelvorView::UpdateBoundDisplays(const CScanObj& device, const CScanPin& pin) {
  const std::string& strKey = device.m_strDutName;
  const std::string& strNumber = pin.m_strNumber;
  // Each record of a display that this pin feeds is drawn from its captured cell.
  auto drawRecords = [&](const auto& records, auto draw) {
    for (std::size_t n = 0; n < records.size(); ++n) {
      const auto& record = records[n];
      if (record.m_strPinNumber != strNumber || record.m_strDevice != strKey) continue;
      const int nValue = CapturedValue(device, record.GetBoundCell());
      if (nValue >= 0) draw(static_cast<int>(n), nValue != 0 ? 1 : 0);
    }
  };
  for (CScanBarGraphLED* pBar : pin.m_aBarGraphs) {
    if (!pBar) continue;
    drawRecords(pBar->m_aBars, [&](int n, int bLit) { DrawBarGraphLed(*pBar, n, bLit, strNumber, strKey); });
  }
  for (CScan7SegLED* pSeg : pin.m_a7Segs) {
    if (!pSeg) continue;
    if (!IsDisplayEnabled(pSeg->m_bEnablePin, pSeg->m_nActiveLevel, pSeg->m_strEnableDevice,
                          CurrentEnableCell(m_doc, *pSeg)))
      continue;
    drawRecords(pSeg->m_aSegments, [&](int n, int bLit) { Draw7SegLed(*pSeg, n, bLit, strNumber, strKey); });
  }
  for (CScanHex7SegLED* pHex : pin.m_aHex7Segs) {
    if (!pHex) continue;
    if (!IsDisplayEnabled(pHex->m_bEnablePin, pHex->m_nActiveLevel, pHex->m_strEnableDevice,
                          CurrentEnableCell(m_doc, *pHex)))
      continue;
    drawRecords(pHex->m_aBits, [&](int n, int bLit) { DrawHex7SegLed(*pHex, n, bLit, strNumber, strKey); });
  }
}

void CZelvorView::DrawLed(const CScanLED& led) {
  if (!m_doc.m_bShowLeds) return;
  const int nSide = SquareSide(m_nZoom);
  CRect rcSource;
  if (m_bPinsInBypass) rcSource = led.GetOffSpriteRect(m_nZoom);
  else if (led.m_nLatching == 1) rcSource = led.m_nState != 0 ? led.GetOnSpriteRect(m_nZoom) : led.GetOffSpriteRect(m_nZoom);
  else if (led.m_bInvert) rcSource = led.m_nState != 0 ? led.GetOffSpriteRect(m_nZoom) : led.GetOnSpriteRect(m_nZoom);
  else rcSource = led.m_nState != 0 ? led.GetOnSpriteRect(m_nZoom) : led.GetOffSpriteRect(m_nZoom);
  // An undefined LED (latching -1) shares the latching bitmaps' grey column.
  int nBitmap = 0;
  if (led.m_nLatching != 0) nBitmap = led.m_bSelected ? kBmpSelLatchLed : kBmpLatchLed;
  else nBitmap = led.m_bSelected ? kBmpSelLed : kBmpLed;
  BlitSprite(BoxAt(led.m_nX, led.m_nY, nSide, nSide), nBitmap, rcSource);
  DrawObjectLabel(led.m_strLabel, led.m_nX, led.m_nY, nSide, nSide);
}

void CZelvorView::DrawPowerLed() {
  if (!m_doc.m_pPowerLed) return;
  const CScanPowerLED& led = *m_doc.m_pPowerLed;
  const int nSide = SquareSide(m_nZoom);
  BlitSprite(BoxAt(led.m_nX, led.m_nY, nSide, nSide), led.m_bSelected ? kBmpSelLed : kBmpLed,
             led.m_bPowered ? led.GetOnSpriteRect(m_nZoom) : led.GetOffSpriteRect(m_nZoom));
  DrawObjectLabel(led.m_strLabel, led.m_nX, led.m_nY, nSide, nSide);
}

void CZelvorView::Draw7SegLed(CScan7SegLED& display, int nPosition, int nValue, const std::string& strPinNumber,
                              const std::string& strDevice) {
  if (!m_doc.m_bShowLeds) return;
  const CSize size = SevenSegBodySize(m_nZoom);
  if (m_bRedrawAll) {
    BlitSprite(BoxAt(display.m_nX, display.m_nY, size.cx, size.cy), kBmp7SegLedBox,
               display.GetBodySpriteRect(m_nZoom, display.m_bSelected != 0));
    DrawObjectLabel(display.m_strLabel, display.m_nX, display.m_nY, size.cx, size.cy);
  }
  if (nPosition >= 0 && nPosition < CScan7SegLED::kSegments) {
    C7SegLedSegment& segment = display.m_aSegments[static_cast<std::size_t>(nPosition)];
    if (segment.m_strPinNumber == strPinNumber && segment.m_strDevice == strDevice) segment.m_nState = nValue;
  }
  const auto arcSource = display.GetSegmentSpriteRects(m_nZoom);
  const auto arcDest = display.GetSegmentScreenRects(m_nZoom, 0, 0);
  for (int n = 0; n < CScan7SegLED::kSegments; ++n) {
    if (!m_bRedrawAll && n != nPosition) continue;
    BlitSprite(arcDest[static_cast<std::size_t>(n)], kBmp7SegLedSegs, arcSource[static_cast<std::size_t>(n)]);
  }
}

void CZelvorView::DrawBarGraphLed(CScanBarGraphLED& display, int nPosition, int nValue,
                                  const std::string& strPinNumber, const std::string& strDevice) {
  if (!m_doc.m_bShowLeds) return;
  const CSize size = TallHousingSize(m_nZoom);
  if (m_bRedrawAll) {
    BlitSprite(BoxAt(display.m_nX, display.m_nY, size.cx, size.cy),
               display.m_bSelected ? kBmpSelBarGraphLedBox : kBmpBarGraphLedBox, display.GetBodySpriteRect(m_nZoom));
    DrawObjectLabel(display.m_strLabel, display.m_nX, display.m_nY, size.cx, size.cy);
  }
  const auto BlitBar = [&](int n) {
    const CRect rcSource = display.GetBarSpriteRect(m_nZoom, display.m_aBars[static_cast<std::size_t>(n)].m_nColor, n);
    BlitSprite(display.GetBarScreenRect(m_nZoom, 0, 0, n), kBmpBarGraphLedSegs, rcSource);
  };
  if (nPosition >= 0 && nPosition < CScanBarGraphLED::kBars) {
    CBarGraphBar& bar = display.m_aBars[static_cast<std::size_t>(nPosition)];
    if (bar.m_strPinNumber == strPinNumber && bar.m_strDevice == strDevice) bar.SetStateFromCell(nValue);
    // Blitted from its stored state even when the names did not match.
    BlitBar(nPosition);
  }
  if (m_bRedrawAll)
    for (int n = 0; n < CScanBarGraphLED::kBars; ++n)
      if (!display.IsBarReset(n)) BlitBar(n);
}

void CZelvorView::DrawHex7SegLed(CScanHex7SegLED& display, int nPosition, int nValue,
                                 const std::string& strPinNumber, const std::string& strDevice) {
  if (!m_doc.m_bShowLeds) return;
  const CSize size = SevenSegBodySize(m_nZoom);
  if (m_bRedrawAll) {
    BlitSprite(BoxAt(display.m_nX, display.m_nY, size.cx, size.cy), kBmp7SegLedBox,
               display.GetBodySpriteRect(m_nZoom, display.m_bSelected != 0));
    DrawObjectLabel(display.m_strLabel, display.m_nX, display.m_nY, size.cx, size.cy);
  }
  if (nPosition >= 0 && nPosition < CScanHex7SegLED::kBits) {
    CHex7SegBit& bit = display.m_aBits[static_cast<std::size_t>(nPosition)];
    if (bit.m_strPinNumber == strPinNumber && bit.m_strDevice == strDevice) bit.m_nState = nValue;
  }
  const std::array<int, CScanHex7SegLED::kSegments> anBefore = display.m_anSegments;
  display.UpdateSegmentsFromBits();
  const auto arcSource = display.GetSegmentSpriteRects(m_nZoom);
  const auto arcDest = display.GetSegmentScreenRects(m_nZoom, 0, 0);
  for (std::size_t n = 0; n < arcDest.size(); ++n) {
    if (!m_bRedrawAll && anBefore[n] == display.m_anSegments[n]) continue;
    BlitSprite(arcDest[n], kBmp7SegLedSegs, arcSource[n]);
  }
}

void CZelvorView::DrawToggleSwitch(const CScanToggle& toggle) {
  if (!m_doc.m_bShowSwitches) return;
  const int nSide = SquareSide(m_nZoom);
  int nBitmap = 0;
  if (toggle.m_bMomentary == 1) nBitmap = toggle.m_bSelected ? kBmpSelMomentary : kBmpMomentary;
  else nBitmap = toggle.m_bSelected ? kBmpSelToggle : kBmpToggle;
  BlitSprite(BoxAt(toggle.m_nX, toggle.m_nY, nSide, nSide), nBitmap,
             toggle.m_nState != 0 ? toggle.GetOnSpriteRect(m_nZoom) : toggle.GetOffSpriteRect(m_nZoom));
  DrawObjectLabel(toggle.m_strLabel, toggle.m_nX, toggle.m_nY, nSide, nSide);
}

void CZelvorView::DrawMultiSwitch(const CScanMulti& multi) {
  if (!m_doc.m_bShowSwitches) return;
  const int nSide = SquareSide(m_nZoom);
  BlitSprite(BoxAt(multi.m_nX, multi.m_nY, nSide, nSide), multi.m_bSelected ? kBmpSelMulti : kBmpMulti,
             multi.m_nState != 0 ? multi.GetOnSpriteRect(m_nZoom) : multi.GetOffSpriteRect(m_nZoom));
  DrawObjectLabel(multi.m_strLabel, multi.m_nX, multi.m_nY, nSide, nSide);
}

void CZelvorView::DrawThumbWheel(const CScanThumbWheel& wheel) {
  if (!m_doc.m_bShowSwitches) return;
  const CSize size = ThumbWheelBodySize(m_nZoom);
  const CRect rcBody = wheel.m_nButton == 0   ? wheel.GetBodySpriteRect(m_nZoom)
                       : wheel.m_nButton == 1 ? wheel.GetBodySpriteRect1(m_nZoom)
                                              : wheel.GetBodySpriteRect2(m_nZoom);
  BlitSprite(BoxAt(wheel.m_nX, wheel.m_nY, size.cx, size.cy), kBmpThumbWheel, rcBody);
  BlitSprite(wheel.GetDigitWindowRect(m_nZoom), wheel.m_bSelected ? kBmpSelThumbWheel : kBmpThumbWheel,
             wheel.GetDigitSpriteRect(m_nZoom));
  DrawObjectLabel(wheel.m_strLabel, wheel.m_nX, wheel.m_nY, size.cx, size.cy);
}

void CZelvorView::DrawDipSwitch(const CScanDIPswitch& dip) {
  if (!m_doc.m_bShowSwitches) return;
  const CSize size = TallHousingSize(m_nZoom);
  BlitSprite(BoxAt(dip.m_nX, dip.m_nY, size.cx, size.cy), dip.m_bSelected ? kBmpSelDipSwitchBox : kBmpDipSwitchBox,
             dip.GetBodySpriteRect(m_nZoom));
  DrawObjectLabel(dip.m_strLabel, dip.m_nX, dip.m_nY, size.cx, size.cy);
  const auto arcSource = dip.GetPositionSpriteRects(m_nZoom);
  const auto arcDest = dip.GetPositionScreenRects(m_nZoom, 0, 0);
  for (std::size_t n = 0; n < arcDest.size(); ++n) BlitSprite(arcDest[n], kBmpDipSwitches, arcSource[n]);
}

void CZelvorView::DrawTextBox(CScanTextBox& box) {
  // Each line of the text stands under the one before, as the text box edit
  // showed them; the extent covers them all.
  const std::vector<std::string_view> lines = CScanTextBox::TextLines(box.m_strText);
  CSize extent{0, 0};
  int nLineHeight = 0;
  for (std::string_view line : lines) {
    const CSize size = m_primary.TextExtent(box.m_lf, line);
    extent.cx = std::max(extent.cx, size.cx);
    extent.cy += size.cy;
    nLineHeight = size.cy;
  }
  box.SetExtentFromText(extent.cx, extent.cy);
  if (m_primary.IsEmpty()) return;
  if (box.m_bSelected) {
    DrawRectangle(box.m_rectExtent, m_penBlue2);
  } else if (box.m_bBorder) {
    // White first wipes out an earlier selection frame.
    DrawRectangle(box.m_rectExtent, m_penWhite2);
    DrawRectangle(box.m_rectExtent, m_penBlack1);
  }
  CPoint origin;
  ClientToSurface(origin);
  CRect rcText = box.m_rectExtent;
  rcText.OffsetRect(origin.x, origin.y);
  const CMarkerLift lift(*this, Inflated(rcText, nLineHeight));
  for (size_t n = 0; n < lines.size(); ++n)
    m_primary.DrawText(box.m_nX + 3 + origin.x, box.m_nY + 1 + origin.y + static_cast<int>(n) * nLineHeight,
                       box.m_lf, box.m_crText, lines[n]);
  MarkDrawn(box.m_rectExtent);
}

void CZelvorView::ReReadToggle(CScanToggle& toggle) {
  if (toggle.m_bUndefined) return;
  const int nBefore = toggle.m_nState;
  if (!toggle.ReadStateFromDriveCell(DriveCellsOf(toggle.m_strDevice))) return;
  if (toggle.m_nState != nBefore) DrawToggleSwitch(toggle);
}

int CZelvorView::ReReadDipPositions(CScanDIPswitch& dip) {
  std::array<int, CScanDIPswitch::kPositions> anBefore{};
  for (std::size_t n = 0; n < anBefore.size(); ++n) anBefore[n] = dip.m_aPositions[n].m_nState;
  dip.ReadPositionsFromCells([this](const std::string& strDevice) { return DriveCellsOf(strDevice); });
  for (std::size_t n = 0; n < anBefore.size(); ++n)
    if (anBefore[n] != dip.m_aPositions[n].m_nState) return 1;
  return 0;
}

void CZelvorView::RefreshToggleSwitch(CScanToggle& toggle) {
  for (const auto& p : m_doc.m_listToggles)
    if (p.get() != &toggle) ReReadToggle(*p);
  DrawToggleSwitch(toggle);
  for (const auto& pDip : m_doc.m_listDipSwitches) {
    bool bMatched = false;
    for (CDipSwitchPosition& position : pDip->m_aPositions) {
      if (position.m_strDevice != toggle.m_strDevice || position.m_nCellKind != toggle.m_nCellKind ||
          position.m_strPinNumber != toggle.m_strPinNumber)
        continue;
      const bool bSameSense = (position.m_bInvert != 0) == (toggle.m_bInvert != 0);
      position.m_nState = bSameSense ? (toggle.m_nState != 0 ? 1 : 0) : (toggle.m_nState != 0 ? 0 : 1);
      bMatched = true;
    }
    if (bMatched) DrawDipSwitch(*pDip);
  }
}

void CZelvorView::RefreshMultiSwitch(CScanMulti& multi) {
  DrawMultiSwitch(multi);
  for (const auto& p : m_doc.m_listToggles) ReReadToggle(*p);
  for (const CMultiSwitchRow& row : multi.m_pRows) {
    const int nDriven = row.GetDriveValue(multi.m_nState);
    for (const auto& pDip : m_doc.m_listDipSwitches) {
      bool bMatched = false;
      for (CDipSwitchPosition& position : pDip->m_aPositions) {
        if (position.m_strDevice != row.m_strDeviceName || position.m_nCellKind != row.m_nCellKind ||
            position.m_strPinNumber != row.m_strPinNumber)
          continue;
        position.m_nState = position.m_bInvert ? 1 - nDriven : nDriven;
        bMatched = true;
      }
      if (bMatched) DrawDipSwitch(*pDip);
    }
  }
}

void CZelvorView::RefreshThumbWheel(CScanThumbWheel& wheel) {
  for (const auto& p : m_doc.m_listToggles) ReReadToggle(*p);
  for (const auto& p : m_doc.m_listDipSwitches)
    if (ReReadDipPositions(*p)) DrawDipSwitch(*p);
  DrawThumbWheel(wheel);
}

void CZelvorView::RefreshDipSwitch(CScanDIPswitch& dip) {
  for (const auto& p : m_doc.m_listDipSwitches)
    if (p.get() != &dip && ReReadDipPositions(*p)) DrawDipSwitch(*p);
  ReReadDipPositions(dip);
  DrawDipSwitch(dip);
  for (const auto& p : m_doc.m_listToggles) ReReadToggle(*p);
}

// ---- Object boxes in client coordinates ----------------------------------------

namespace {

CRect ClientBox(CPoint scroll, int x, int y, CSize size) { return BoxAt(x - scroll.x, y - scroll.y, size.cx, size.cy); }

}  // namespace

void CZelvorView::GetLedClientRect(CRect& rect, const CScanLED& led) const {
  const int n = SquareSide(m_nZoom);
  rect = ClientBox(m_host.GetScrollPosition(), led.m_nX, led.m_nY, CSize{n, n});
}

void CZelvorView::GetPowerLedClientRect(CRect& rect) const {
  rect = CRect{};
  if (!m_doc.m_pPowerLed) return;
  const int n = SquareSide(m_nZoom);
  rect = ClientBox(m_host.GetScrollPosition(), m_doc.m_pPowerLed->m_nX, m_doc.m_pPowerLed->m_nY, CSize{n, n});
}

void CZelvorView::Get7SegLedClientRect(CRect& rect, const CScan7SegLED& display) const {
  rect = ClientBox(m_host.GetScrollPosition(), display.m_nX, display.m_nY, SevenSegBodySize(m_nZoom));
}

void CZelvorView::GetBarGraphClientRect(CRect& rect, const CScanBarGraphLED& display) const {
  rect = ClientBox(m_host.GetScrollPosition(), display.m_nX, display.m_nY, TallHousingSize(m_nZoom));
}

void CZelvorView::GetHex7SegClientRect(CRect& rect, const CScanHex7SegLED& display) const {
  rect = ClientBox(m_host.GetScrollPosition(), display.m_nX, display.m_nY, SevenSegBodySize(m_nZoom));
}

void CZelvorView::GetToggleClientRect(CRect& rect, const CScanToggle& toggle) const {
  const int n = SquareSide(m_nZoom);
  rect = ClientBox(m_host.GetScrollPosition(), toggle.m_nX, toggle.m_nY, CSize{n, n});
}

void CZelvorView::GetMultiClientRect(CRect& rect, const CScanMulti& multi) const {
  const int n = SquareSide(m_nZoom);
  rect = ClientBox(m_host.GetScrollPosition(), multi.m_nX, multi.m_nY, CSize{n, n});
}

void CZelvorView::GetThumbWheelClientRect(CRect& rect, const CScanThumbWheel& wheel) const {
  rect = ClientBox(m_host.GetScrollPosition(), wheel.m_nX, wheel.m_nY, ThumbWheelBodySize(m_nZoom));
}

void CZelvorView::GetDipSwitchClientRect(CRect& rect, const CScanDIPswitch& dip) const {
  rect = ClientBox(m_host.GetScrollPosition(), dip.m_nX, dip.m_nY, TallHousingSize(m_nZoom));
}

void CZelvorView::GetTextBoxClientRect(CRect& rect, const CScanTextBox& box) const {
  const CPoint scroll = m_host.GetScrollPosition();
  rect = box.m_rectExtent;
  rect.OffsetRect(-scroll.x, -scroll.y);
}

}  // namespace tavrin
