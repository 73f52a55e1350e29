#include "view/ZelvorView.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "device/CellLock.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgChainIntegrityError.h"
#include "devicedialogs/DlgPowerOff.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "flash/spi/SpiFlashEngine.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanToggle.h"
#include "platform/Bitmap.h"
#include "port/JtagPort.h"
#include "script/ScriptPlayer.h"
#include "view/ViewDrawing.h"
#include "view/ViewHost.h"

namespace tavrin {

namespace {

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
    : m_fontLarge(ObjectLabelFont(4)),
      m_fontMedium(ObjectLabelFont(2)),
      m_fontSmall(ObjectLabelFont(1)),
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

void CZelvorView::OnUpdate(int nHint) {
  m_bRedrawAll = 1;
  const CSize client = m_host.GetClientSize();
  CPoint scroll = m_host.GetScrollPosition();
  if (nHint == kHintNewContents) {
    // The old board's scroll position may lie past the new canvas, and the canvas
    // would grow to it below, keeping the board read out of sight. A new board is
    // shown from its top-left corner, where its chain starts.
    scroll = CPoint{};
    m_host.ScrollToPosition(scroll);
  } else if (nHint == kHintZoom) {
    // The old zoom's scroll position would grow the new canvas to it: a zoom out
    // at the bottom would show a blank view and keep the larger canvas. The place
    // in view is scaled as the board was, and held inside the scaled canvas.
    auto held = [](int n, int nCanvas, int nClient) {
      const std::int64_t nLast = std::max<std::int64_t>(0, std::int64_t{nCanvas} - nClient);
      return static_cast<int>(std::clamp<std::int64_t>(n, 0, nLast));
    };
    const CPoint scaled = m_doc.ScaledForZoom(scroll);
    scroll = CPoint{held(scaled.x, m_doc.m_nCanvasWidth, client.cx), held(scaled.y, m_doc.m_nCanvasHeight, client.cy)};
  }
  m_doc.m_nCanvasWidth = std::max(m_doc.m_nCanvasWidth, scroll.x + client.cx);
  m_doc.m_nCanvasHeight = std::max(m_doc.m_nCanvasHeight, scroll.y + client.cy);
  if (nHint != kHintDragStep) m_doc.GrowCanvasToContents();
  m_host.SetScrollSizes(CSize{m_doc.m_nCanvasWidth, m_doc.m_nCanvasHeight}, CSize{}, CSize{});
  // A zoom in may scroll past the old scroll range, so only once the new one is set.
  if (nHint == kHintZoom) m_host.ScrollToPosition(scroll);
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
  m_ptInsertMarker =
      CPoint{HeldCanvasCoord(std::int64_t{device.m_nX} - m_nSpace / 2), device.m_nY + device.m_nHeight / 2};
}

void CZelvorView::PlaceInsertMarkerRightOf(const CScanObj& device) {
  m_ptInsertMarker = CPoint{HeldCanvasCoord(std::int64_t{device.m_nX} + device.m_nWidth + m_nSpace / 2),
                            device.m_nY + device.m_nHeight / 2};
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
  // The box the canvas's reach of an object counts its label in.
  const CRect rcLabel = LabelBoxUnder(CSize{nWidth, nHeight}, extent);
  const int nLeft = x + rcLabel.left;
  const int nTop = y + rcLabel.top;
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
  m_rcMarkerShown = CRect{};
  if (m_primary.Resize(std::max(cx, 0), std::max(cy, 0), kWhite) || m_bSurfaceLost) return;
  // Nothing can be drawn without the canvas. The message and the close's
  // questions may resize the window again; they are asked once.
  m_bSurfaceLost = true;
  AfxMessageBox("FATAL ERROR: Could not create Direct Draw Surface", MB_OK | MB_ICONERROR);
  CloseDocumentAndExit();
  ExitProgram(1);
}

void CZelvorView::CloseDocumentAndExit() { m_doc.OnCloseDocument(); }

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

}  // namespace tavrin
