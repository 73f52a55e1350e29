// Drawing the chain: the port, each device's body and pins, and the lines between them.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanLED.h"
#include "port/JtagPort.h"
#include "view/ViewDrawing.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {

// Paints the whole primary surface white and resets the view's record of what is on it, so the
// next draw starts from a blank surface.
void CZelvorView::ClearCanvas() {
  // The whole surface: what lies past the canvas shows the window's white too.
  // The marker goes with it, until the blink lights it again.
  m_primary.FillRect(m_primary.Bounds(), kWhite);
  m_rcMarkerShown = CRect{};
  // Every pixel was just painted, so the drawn area is set to the full bounds at once rather than
  // built up through MarkDrawn.
  m_rcDrawn = m_primary.Bounds();
}

// Draws the port's icon and label at its canvas position; nothing is drawn until the document has
// both a defined port and a port object.
void CZelvorView::DrawPort() {
  if (!m_doc.m_bPortDefined || !m_doc.m_pPort) return;
  const CJtagPort& port = *m_doc.m_pPort;
  const CRect rcBox = BoxAt(port.m_nX, port.m_nY, port.m_nWidth, port.m_nHeight);
  const CDrawSurface* pIcon = nullptr;
  // Only the two pod cable types have an icon; any other cable type leaves pIcon null and only the
  // label is drawn.
  if (port.m_nCableType == kCableUsb2Pod) pIcon = &m_aBitmaps[kBmpOmvyrePortUsb2];
  else if (port.m_nCableType == kCableUsbPod) pIcon = &m_aBitmaps[kBmpOmvyrePortUsb];
  // A missing bitmap leaves the icon out; its label still shows.
  if (pIcon && !pIcon->IsEmpty()) {
    // The box is in canvas coordinates, but the blit needs surface coordinates, so it is shifted
    // by the origin that ClientToSurface yields; MarkDrawn below still takes the canvas box.
    CPoint origin;
    ClientToSurface(origin);
    CRect rcDest = rcBox;
    rcDest.OffsetRect(origin.x, origin.y);
    // The lift object lives until the end of this block, so it spans the blit over the destination
    // rectangle.
    const CMarkerLift lift(*this, rcDest);
    m_primary.Blt(rcDest, *pIcon, port.m_bSelected ? port.m_rcIconSelected : port.m_rcIcon);
    MarkDrawn(rcBox);
  }
  DrawObjectLabel(port.m_strIconText, port.m_nX, port.m_nY, port.m_nWidth, port.m_nHeight);
}

// Draws one device and the chain lines into it; bFirst and bLast give its place in the chain.
// Body, lines and the full pin picture come only on a full redraw or when the device's flag asks
// for them; otherwise, while a scan runs, DrawDevicePins repaints just the pins whose values
// changed.
void CZelvorView::DrawDevice(CScanObj& device, CScanObj* pPrevDevice, int bFirst, int bLast) {
  if (m_bRedrawAll || device.m_bRedrawPins) {
    if (m_doc.m_bShowScanChain) {
      DrawDeviceBody(device);
      // A lone device is both ends: one call routes port to device, the other routes device back
      // to the port, so both moved flags can be cleared afterwards.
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
        // This was the last line that reads the previous device's flag; the port's flag stays
        // until the line back to the port has been routed.
        if (pPrevDevice) pPrevDevice->m_bMoved = 0;
      }
    }
    // Pins are drawn even while the chain is hidden, because DrawDevicePins also updates the LEDs
    // and displays bound to them.
    DrawDevicePins(device);
    // Cleared only after the pins, since DrawDevicePins reads this flag to decide on a full
    // repaint.
    device.m_bRedrawPins = 0;
    // The device may have painted over switches, indicators and text.
    DrawCanvasObjects();
  } else if (m_bScanActive) {
    DrawDevicePins(device);
  }
}

// Draws the outline (body size at the device position), the package frame at the pin origin, and
// the device name.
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
  // The red package frame marks EXTEST devices only when the option is on and no script is
  // playing; zoom 4 takes the thicker pens.
  const bool bHighlight = device.m_nMode == CScanObj::kModeExtest && m_doc.m_bHighlightDevicesInExtest &&
                          !m_doc.m_bScriptPlaying;
  if (bHighlight) DrawRectangle(rcPackage, m_nZoom == 4 ? m_penFrameRed2 : m_penFrameRed1);
  else DrawRectangle(rcPackage, m_nZoom == 4 ? m_penFrameBlack2 : m_penFrameBlack1);
  DrawObjectLabel(device.m_strDeviceName, device.m_nX, device.m_nY, device.m_nWidth, device.m_nHeight);
}

// Pins go first, so the body's frames and label are painted over them.
void CZelvorView::DrawDevicePinsAndBody(CScanObj& device) {
  DrawDevicePins(device);
  DrawDeviceBody(device);
}

// Routes and draws one line: with bFirst from the port's chain start to the device's left middle,
// with bLast alone from the device's right middle to the port's chain end, otherwise from the
// previous device's right middle to this device.
void CZelvorView::DrawChainLine(CScanObj& device, CScanObj* pPrevDevice, int bFirst, int bLast) {
  CJtagPort* pPort = m_doc.m_pPort.get();
  // Lines at either end need the port; a middle line needs the device before it.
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

  // Each line is cached on the object it enters: the line back to the port on the port, every
  // other line on the device.
  std::vector<CPoint>& aLine = (bLast && !bFirst) ? pPort->m_aChainLine : device.m_aChainLine;
  // Routing is redone only when an end moved or the layout changed; otherwise the cached points
  // are drawn again.
  if (bStartMoved || bEndMoved || m_bLayoutChanged)
    aLine = RouteChainLine(ptStart, ptEnd, nStartHeight, nStartWidth, nEndHeight, bLast, bFirst, m_nSpace,
                           m_doc.m_nLastDeviceRight, m_doc.m_nExtentBottom);
  // The route is kept current even while lines are hidden, so showing them again needs no
  // rerouting.
  if (!m_doc.m_bShowLines) return;
  for (std::size_t i = 1; i < aLine.size(); ++i) DrawLineSegment(aLine[i - 1], aLine[i]);
}

// Builds the corner points of an orthogonal path from ptStart to ptEnd, each pair of neighbours
// sharing an x or a y; nSpace is the clearance, nLastRight the right edge of the last device,
// nChainBottom the bottom of the layout.
std::vector<CPoint> CZelvorView::RouteChainLine(CPoint ptStart, CPoint ptEnd, int nStartHeight, int nStartWidth,
                                                int nEndHeight, int bLast, int bFirst, int nSpace, int nLastRight,
                                                int nChainBottom) {
  // In 64 bits: the spacing may be any int a file holds.
  const std::int64_t x1 = ptStart.x, y1 = ptStart.y, x2 = ptEnd.x, y2 = ptEnd.y;
  const std::int64_t S = nSpace;
  const std::int64_t nStartTop = y1 - nStartHeight / 2, nStartBottom = y1 + nStartHeight / 2;
  const std::int64_t nEndTop = y2 - nEndHeight / 2, nEndBottom = y2 + nEndHeight / 2;
  const bool bSeparated = nStartTop > nEndBottom || nEndTop > nStartBottom;
  // Each coordinate goes through HeldCanvasCoord on its way back to the point's int fields.
  const auto at = [](std::int64_t x, std::int64_t y) { return CPoint{HeldCanvasCoord(x), HeldCanvasCoord(y)}; };

  if (bLast && !bFirst && x1 >= x2) {
    // Right of the last device, under every device, back up into the port.
    const std::int64_t R = nLastRight, B = nChainBottom;
    // Example: S = 20, R = 500, B = 300, start (480, 60), port end (40, 70) gives (480,60),
    // (520,60), (520,320), (45,320), (45,70), (40,70).
    return {at(x1, y1), at(R + S, y1), at(R + S, B + S), at(x2 + S / 4, B + S), at(x2 + S / 4, y2), at(x2, y2)};
  }
  // End to the right: across to the midpoint, vertical, across. Example: (100,50) to (200,80)
  // gives m = 150 and points (100,50), (150,50), (150,80), (200,80).
  if (x1 < x2) {
    const std::int64_t m = x1 + (x2 - x1) / 2;
    return {at(x1, y1), at(m, y1), at(m, y2), at(x2, y2)};
  }
  // End at or left of the start, with the two boxes' vertical spans apart: out S/2 to the right,
  // along a row v between them, down or up at S/2 left of the end, then in.
  if (bSeparated) {
    // Going down, v lies S/2 above the end box; going up, halfway between the end's bottom and the
    // start's top.
    const std::int64_t v = y2 > y1 ? nEndTop - S / 2 : nEndBottom + (nStartTop - nEndBottom) / 2;
    return {at(x1, y1), at(x1 + S / 2, y1), at(x1 + S / 2, v), at(x2 - S / 2, v), at(x2 - S / 2, y2), at(x2, y2)};
  }
  if (x1 > x2) {
    const std::int64_t v = y2 > y1 ? nStartTop - S / 2 : nStartBottom + S / 2;
    // Boxes overlapping vertically: the path passes above or below the start box, and its return
    // column d lies S/2 left of both the start box's left edge and the end point.
    const std::int64_t d = std::min(x1 - nStartWidth, x2) - S / 2;
    return {at(x1, y1), at(x1 + S / 2, y1), at(x1 + S / 2, v), at(d, v), at(d, y2), at(x2, y2)};
  }
  // Equal x with overlapping spans yields no points, so no line is drawn.
  return {};
}

// Draws a 2-pixel-wide black segment; the vertical one reaches 2 past its lower end to fill the
// corner square where a horizontal one meets it. A segment with neither x nor y equal is not
// drawn.
void CZelvorView::DrawLineSegment(CPoint pt1, CPoint pt2) {
  if (pt1.x == pt2.x) {
    FillCanvasRect(CRect{pt1.x, std::min(pt1.y, pt2.y), pt1.x + 2, std::max(pt1.y, pt2.y) + 2}, kBlack);
  } else if (pt1.y == pt2.y) {
    FillCanvasRect(CRect{std::min(pt1.x, pt2.x), pt1.y, std::max(pt1.x, pt2.x), pt1.y + 2}, kBlack);
  }
}

// Repaints each pin's fill, and on a full redraw its mark frame, then updates the LEDs and
// displays bound to it when LEDs are shown.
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
      // Marked pins get the black pen, pins that are only highlighted the white one.
      DrawRectangle(rcMark, pin.m_bMarked ? m_penBlack1 : m_penWhite1, &kWhite);
    }

    // Pins of other view kinds keep their static colour and cell -1, so they are painted only on a
    // full redraw.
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
        // A bidirectional pin counts as disabled when its control cell holds its disable value.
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
    // DrawLed reads this during the LED updates below and then shows the off sprite.
    m_bPinsInBypass = bBypass ? 1 : 0;

    // A cell number the buffers do not hold counts as no cell.
    const int nValue = CapturedValue(device, nCell);
    // With no value the pin shows its high colour, and only on a full redraw; its bound LEDs and
    // displays are not touched.
    if (nValue < 0) {
      if (bFull && bShowChain) FillCanvasRect(rcPin, ColorIndexToColor(nHigh));
      continue;
    }
    // Repainted only when the captured value differs from the previous one, or on a full redraw.
    if (nValue != PreviousValue(device, nCell) || bFull) {
      if (bShowChain) FillCanvasRect(rcPin, ColorIndexToColor(nValue != 0 ? nHigh : nLow));
    }
    if (m_doc.m_bShowLeds) {
      UpdateBoundLeds(device, pin);
      UpdateBoundDisplays(device, pin);
    }
  }
  // Reset so LEDs drawn outside the pin loop show their own state.
  m_bPinsInBypass = 0;
}

// Each LED reads the cell its cell kind picks from the pin; it is skipped when that cell has no
// capture, or when the value is unchanged and no full redraw is under way.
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

// Port box shifted by the scroll position into client coordinates; an empty rectangle when there
// is no port.
void CZelvorView::GetPortClientRect(CRect& rect) const {
  rect = CRect{};
  if (!m_doc.m_pPort) return;
  const CPoint scroll = m_host.GetScrollPosition();
  const CJtagPort& port = *m_doc.m_pPort;
  rect = BoxAt(port.m_nX - scroll.x, port.m_nY - scroll.y, port.m_nWidth, port.m_nHeight);
}

// Same shift for a device, from its position and size.
void CZelvorView::GetDeviceClientRect(CRect& rect, const CScanObj& device) const {
  const CPoint scroll = m_host.GetScrollPosition();
  rect = BoxAt(device.m_nX - scroll.x, device.m_nY - scroll.y, device.m_nWidth, device.m_nHeight);
}

}  // namespace tavrin
