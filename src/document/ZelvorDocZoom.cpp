// Zoom and grid: rescaling every position for a new zoom and snapping every
// object to the grid.
#include "document/ZelvorDoc.h"

#include <algorithm>
#include <cstdint>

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
#include "platform/Ui.h"
#include "port/JtagPort.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// The point at the middle of a box's right or left edge.
CPoint RightMiddle(int x, int y, int nWidth, int nHeight) {
  // The y is the box top plus half its height, rounded down. For example, y 100 and height 41 give
  // 120. Chain lines begin at this point, the one RescaleDevices gives them.
  return CPoint{FarEdge(x, nWidth), SaturatedInt(std::int64_t{y} + nHeight / 2)};
}

// Rounds toward zero. For example, 47 on a 10-pixel grid gives 40 and −25 gives −20. nGrid must
// not be 0, which is why SnapAllToGrid passes at least 1.
int Snapped(int n, int nGrid) { return n - n % nGrid; }

template <class T>
void SnapObject(T& obj, int nGrid) {
  // The grid is stored on the object as well; only its position is snapped, never its size.
  obj.m_nGrid = nGrid;
  obj.m_nX = Snapped(obj.m_nX, nGrid);
  obj.m_nY = Snapped(obj.m_nY, nGrid);
}

template <class T>
void SnapList(OwnedList<T>& list, int nGrid) {
  for (const auto& p : list) SnapObject(*p, nGrid);
}

// Zoom 1 gives 20 and zoom 2 gives 40; every other value, 4 included, gives 80.
int SpaceForZoom(int nZoom) { return nZoom == 1 ? 20 : nZoom == 2 ? 40 : 80; }

}  // namespace

// ---- Zoom commands -------------------------------------------------------------

void CZelvorDoc::SetZoom(int nZoom) {
  // The document is marked changed even when the zoom stays the same; the views are then updated
  // with kHintNone.
  m_bDirty = 1;
  int nHint = CZelvorView::kHintNone;
  if (nZoom != m_nZoom) {
    m_nSpace = SpaceForZoom(nZoom);
    // The old zoom must be saved before it is overwritten, because each rescale divides by it.
    m_nPrevZoom = m_nZoom;
    m_nZoom = nZoom;
    {
      CWaitCursor wait;
      RescaleForZoom();
    }
    m_bExtentsChanged = m_bViewChanged = 1;
    nHint = CZelvorView::kHintZoom;
  }
  UpdateAllViews(nHint);
}

void CZelvorDoc::OnZoomSmaller() {
  // Steps 4 → 2 → 1; at zoom 1, or at an unknown zoom, nothing happens.
  if (m_nZoom == 4) OnZoom2x();
  else if (m_nZoom == 2) OnZoom1x();
}

// Steps 1 → 2 → 4; at zoom 4 nothing happens.
void CZelvorDoc::OnZoomBigger() {
  if (m_nZoom == 1) OnZoom2x();
  else if (m_nZoom == 2) OnZoom4x();
}

void CZelvorDoc::UpdateAllViews(int nHint) {
  // Only the one view held in m_pView is told; with none, nothing is redrawn.
  if (m_pView) m_pView->OnUpdate(nHint);
}

// ---- Rescaling -----------------------------------------------------------------

namespace {

// Multiplies by nNew / nOld, truncated toward zero; the ratio of two zooms is
// exact, so this is the product with the factor.
struct ZoomScale {
  int nNew;
  int nOld;
  // The 64-bit product cannot overflow before the division. For example, from zoom 1 to 4, 37
  // gives 148; from 4 to 2, 75 gives 37.
  int operator()(int n) const { return SaturatedInt(std::int64_t{n} * nNew / nOld); }
  CPoint operator()(CPoint pt) const { return CPoint{(*this)(pt.x), (*this)(pt.y)}; }
};

template <class T>
void RescaleList(OwnedList<T>& list, const ZoomScale& scale) {
  for (const auto& p : list) {
    // Only the top-left corner moves; widths and heights are left as they are.
    p->m_nX = scale(p->m_nX);
    p->m_nY = scale(p->m_nY);
  }
}

}  // namespace

CPoint CZelvorDoc::ScaledForZoom(CPoint pt) const {
  // Uses the same old-to-new ratio as the last SetZoom. If either zoom is unknown, the point comes
  // back unchanged.
  if (!IsKnownZoom(m_nZoom) || !IsKnownZoom(m_nPrevZoom)) return pt;
  return ZoomScale{m_nZoom, m_nPrevZoom}(pt);
}

void CZelvorDoc::RescaleForZoom() {
  // Only zooms that have drawings reach here; any other pair would divide by nothing.
  if (!IsKnownZoom(m_nZoom) || !IsKnownZoom(m_nPrevZoom)) return;
  // The port goes first: RescaleDevices reads its rescaled position and size for the extents and
  // for the first device's chain line.
  if (m_bPortDefined && m_pPort) RescalePort();
  if (m_nDeviceNumber > 0) RescaleDevices();
  if (!m_listTextBoxes.empty()) RescaleTextBoxes();
  if (!m_listLeds.empty()) RescaleLeds();
  if (!m_listSevenSegs.empty()) RescaleSevenSegLeds();
  if (!m_listHexSevenSegs.empty()) RescaleHexLeds();
  if (!m_listToggles.empty()) RescaleToggles();
  if (!m_listMultis.empty()) RescaleMultiSwitches();
  if (!m_listThumbWheels.empty()) RescaleThumbWheels();
  if (!m_listBarGraphs.empty()) RescaleBarGraphs();
  if (!m_listDipSwitches.empty()) RescaleDipSwitches();
  if (m_bPowerLed && m_pPowerLed) RescalePowerLed();
  // A 1-pixel grid is left alone. Otherwise, for example, a 10-pixel grid going from zoom 2 to 1
  // becomes 5, and everything is snapped to it.
  if (m_nGridSize != 1) {
    // A grid finer than the zoom step would become 0 pixels, and snapping divides by it.
    m_nGridSize = std::max(1, ZoomScale{m_nZoom, m_nPrevZoom}(m_nGridSize));
    SnapAllToGrid();
  }
}

void CZelvorDoc::RescalePort() {
  if (!m_pPort) return;
  const ZoomScale scale{m_nZoom, m_nPrevZoom};
  CJtagPort& port = *m_pPort;
  // The new zoom is stored on the port before ReadPortLocationFile is called, and the position is
  // scaled after that call.
  port.m_nZoom = m_nZoom;
  port.ReadPortLocationFile();
  port.m_nX = scale(port.m_nX);
  port.m_nY = scale(port.m_nY);
  // Every point of the port's chain line is scaled, the ends included, unlike a device's line.
  for (CPoint& pt : port.m_aChainLine) pt = scale(pt);
}

void CZelvorDoc::RescaleDevices() {
  const ZoomScale scale{m_nZoom, m_nPrevZoom};
  for (const auto& device : m_listDevices) {
    // Each device gets the new zoom and reloads its pin file before any position is scaled.
    device->m_nZoom = m_nZoom;
    device->LoadPinFile();
  }
  m_nCanvasWidth = scale(m_nCanvasWidth);
  m_nCanvasHeight = scale(m_nCanvasHeight);
  const CJtagPort* pPort = m_bPortDefined ? m_pPort.get() : nullptr;
  // With a port, the extents start as the port's box. Without one they start inverted, left at the
  // canvas width and right at 0, so the first device sets them.
  if (pPort) {
    m_nExtentRight = SaturatedInt(std::int64_t{pPort->m_nX} + pPort->m_nWidth);
    m_nExtentBottom = SaturatedInt(std::int64_t{pPort->m_nY} + pPort->m_nHeight);
    m_nExtentLeft = pPort->m_nX;
    m_nExtentTop = pPort->m_nY;
  } else {
    m_nExtentRight = m_nExtentBottom = 0;
    m_nExtentLeft = m_nCanvasWidth;
    m_nExtentTop = m_nCanvasHeight;
  }
  // Devices are walked in list order, and each device's chain line starts at the one before it.
  const CScanObj* pPrev = nullptr;
  for (const auto& pDevice : m_listDevices) {
    CScanObj& device = *pDevice;
    device.m_nX = scale(device.m_nX);
    device.m_nY = scale(device.m_nY);
    std::vector<CPoint>& line = device.m_aChainLine;
    if (!line.empty()) {
      // Only the inner points are scaled; the two ends are placed anew from the boxes they join.
      for (size_t i = 1; i + 1 < line.size(); ++i) line[i] = scale(line[i]);
      if (line.size() > 1) {
        if (pPrev) line.front() = RightMiddle(pPrev->m_nX, pPrev->m_nY, pPrev->m_nWidth, pPrev->m_nHeight);
        else if (pPort) line.front() = RightMiddle(pPort->m_nX, pPort->m_nY, pPort->m_nWidth, pPort->m_nHeight);
        // The port that anchored the head's line is gone: the point scales like the others.
        else line.front() = scale(line.front());
      }
      // The line ends at the middle of the device's left edge. For example, a device at (200, 100)
      // with height 60 gives (200, 130).
      line.back() = CPoint{device.m_nX, SaturatedInt(std::int64_t{device.m_nY} + device.m_nHeight / 2)};
    }
    const int nRight = FarEdge(device.m_nX, device.m_nWidth);
    const int nBottom = FarEdge(device.m_nY, device.m_nHeight);
    m_nExtentRight = std::max(m_nExtentRight, nRight);
    m_nExtentBottom = std::max(m_nExtentBottom, nBottom);
    m_nExtentLeft = std::min(m_nExtentLeft, device.m_nX);
    m_nExtentTop = std::min(m_nExtentTop, device.m_nY);
    // The pin origin is the position plus the package's offset within the body. For example, x 200
    // with package left 12 and body left 4 gives 208.
    device.m_ptPinOrigin.x = SaturatedInt(std::int64_t{device.m_nX} + device.m_rcPackage.left - device.m_rcBody.left);
    device.m_ptPinOrigin.y = SaturatedInt(std::int64_t{device.m_nY} + device.m_rcPackage.top - device.m_rcBody.top);
    m_nLastDeviceRight = nRight;
    // m_nLastDeviceRight ends as the last device's right edge, while m_nRowBottom keeps the
    // largest bottom, including its value from before the call.
    m_nRowBottom = std::max(m_nRowBottom, nBottom);
    pPrev = &device;
  }
}

void CZelvorDoc::RescalePowerLed() {
  if (!m_pPowerLed) return;
  const ZoomScale scale{m_nZoom, m_nPrevZoom};
  m_pPowerLed->m_nX = scale(m_pPowerLed->m_nX);
  m_pPowerLed->m_nY = scale(m_pPowerLed->m_nY);
}

void CZelvorDoc::RescaleTextBoxes() {
  const ZoomScale scale{m_nZoom, m_nPrevZoom};
  RescaleList(m_listTextBoxes, scale);
  for (const auto& box : m_listTextBoxes) {
    // The font is scaled by the same ratio as the positions.
    box->m_lf.lfHeight = scale(box->m_lf.lfHeight);
    box->m_lf.lfWidth = scale(box->m_lf.lfWidth);
    // Text does not scale exactly with its font: the extent is measured again,
    // at the new place, before the canvas is made to reach it.
    box->SetExtentFromText();
  }
}

void CZelvorDoc::RescaleLeds() { RescaleList(m_listLeds, ZoomScale{m_nZoom, m_nPrevZoom}); }
void CZelvorDoc::RescaleSevenSegLeds() { RescaleList(m_listSevenSegs, ZoomScale{m_nZoom, m_nPrevZoom}); }
void CZelvorDoc::RescaleHexLeds() { RescaleList(m_listHexSevenSegs, ZoomScale{m_nZoom, m_nPrevZoom}); }
void CZelvorDoc::RescaleToggles() { RescaleList(m_listToggles, ZoomScale{m_nZoom, m_nPrevZoom}); }
void CZelvorDoc::RescaleMultiSwitches() { RescaleList(m_listMultis, ZoomScale{m_nZoom, m_nPrevZoom}); }
void CZelvorDoc::RescaleThumbWheels() { RescaleList(m_listThumbWheels, ZoomScale{m_nZoom, m_nPrevZoom}); }
void CZelvorDoc::RescaleBarGraphs() { RescaleList(m_listBarGraphs, ZoomScale{m_nZoom, m_nPrevZoom}); }
void CZelvorDoc::RescaleDipSwitches() { RescaleList(m_listDipSwitches, ZoomScale{m_nZoom, m_nPrevZoom}); }

// ---- Grid ------------------------------------------------------------------------

void CZelvorDoc::SnapAllToGrid() {
  m_bDirty = 1;
  // At least 1, so Snapped never divides by 0.
  const int g = std::max(1, m_nGridSize);
  if (m_bPortDefined && m_pPort) SnapObject(*m_pPort, g);
  if (m_bHasDevices) {
    for (const auto& device : m_listDevices) {
      const int nX = device->m_nX;
      const int nY = device->m_nY;
      SnapObject(*device, g);
      // The pin origin moves by the same amount as the device. For example, x 47 → 40 moves an
      // origin of 55 to 48.
      device->m_ptPinOrigin.x -= nX - device->m_nX;
      device->m_ptPinOrigin.y -= nY - device->m_nY;
      // Every device is flagged as moved, even one the grid left in place.
      device->m_bMoved = 1;
    }
  }
  if (m_bPowerLed && m_pPowerLed) SnapObject(*m_pPowerLed, g);
  SnapList(m_listTextBoxes, g);
  SnapList(m_listLeds, g);
  SnapList(m_listSevenSegs, g);
  SnapList(m_listHexSevenSegs, g);
  SnapList(m_listBarGraphs, g);
  SnapList(m_listToggles, g);
  SnapList(m_listMultis, g);
  SnapList(m_listDipSwitches, g);
  SnapList(m_listThumbWheels, g);
  m_bViewChanged = 1;
}

void CZelvorDoc::OnGrid1Pixel() {
  // Already at 1 pixel: nothing is snapped and the document is not marked changed.
  if (m_nGridSize == 1) return;
  m_nGridSize = 1;
  SnapAllToGrid();
}

void CZelvorDoc::SetGridForZoom(int nPixelsAtZoom1) {
  if (!IsKnownZoom(m_nZoom)) return;
  // The grid is given in zoom-1 pixels: 5 at zoom 4 gives 20. An unknown zoom, or the grid already
  // in use, changes nothing.
  const int nGrid = nPixelsAtZoom1 * m_nZoom;
  if (nGrid == m_nGridSize) return;
  m_nGridSize = nGrid;
  SnapAllToGrid();
}

// ---- Switches --------------------------------------------------------------------

void CZelvorDoc::OnAutoPlaceParts() {
  // Ignored while a script is playing.
  if (!m_bScriptPlaying) FlipAndRedraw(m_bAutoPlaceParts);
}

void CZelvorDoc::OnHighlightDevicesInExtest() {
  if (!m_bScriptPlaying) FlipAndRedraw(m_bHighlightDevicesInExtest);
}

}  // namespace tavrin
