// Drawing the canvas objects: indicators, displays, switches and text boxes.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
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
#include "view/ViewDrawing.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {

// Drive cells of the named device as a writable span; an empty name, or a name FindDevice does not
// know, gives an empty span.
std::span<int> CZelvorView::DriveCellsOf(const std::string& strDevice) const {
  CScanObj* pDevice = strDevice.empty() ? nullptr : m_doc.FindDevice(strDevice);
  if (!pDevice) return {};
  return std::span<int>(pDevice->m_pnDriveCells);
}

// Supplies a lookup of captured cells by device name and leaves the decision to
// DisplayEnabledByCapture; an unknown device gives it an empty span.
int CZelvorView::IsDisplayEnabled(int bEnablePin, int nActiveLevel, const std::string& strEnableDevice,
                                  int nEnableCell) const {
  const CaptureLookup fnCaptured = [this](const std::string& strDevice) -> std::span<const int> {
    const CScanObj* pDevice = m_doc.FindDevice(strDevice);
    if (!pDevice) return {};
    return std::span<const int>(pDevice->m_pnCapturedCells);
  };
  return DisplayEnabledByCapture(bEnablePin, nActiveLevel, strEnableDevice, nEnableCell, fnCaptured);
}

// Copies a source rectangle of one of the view's bitmaps to a canvas box; nothing happens when
// that bitmap, the source rectangle or the primary surface is empty. nBitmap must be a valid index
// into m_aBitmaps.
void CZelvorView::BlitSprite(const CRect& rcCanvas, int nBitmap, const CRect& rcSource) {
  const CDrawSurface& source = m_aBitmaps[static_cast<std::size_t>(nBitmap)];
  if (source.IsEmpty() || rcSource.IsRectEmpty() || m_primary.IsEmpty()) return;
  // As for the port icon: surface coordinates for the blit, canvas coordinates for MarkDrawn.
  CPoint origin;
  ClientToSurface(origin);
  CRect rcDest = rcCanvas;
  rcDest.OffsetRect(origin.x, origin.y);
  const CMarkerLift lift(*this, rcDest);
  m_primary.Blt(rcDest, source, rcSource);
  MarkDrawn(rcCanvas);
}

// Redraws every canvas object the show flags allow: switches first, then LEDs and displays, then
// text boxes, so text boxes end up on top.
void CZelvorView::DrawCanvasObjects() {
  if (m_doc.m_bShowSwitches) {
    // Each refresh also re-reads and redraws the toggles and DIP switches that share cells with
    // it.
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
    // Needs both the option and the power LED object.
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
  // Gives -1 when the enable device or its pin is not found, and DisplayEnabledByCapture then gets
  // -1 as the cell.
  CScanObj* pDevice = doc.FindDevice(display.m_strEnableDevice);
  const CScanPin* pPin = pDevice ? CZelvorDoc::FindPin(*pDevice, display.m_strEnablePinNumber) : nullptr;
  if (!pPin) return -1;
  return CellOfKind(display.m_nEnableCellKind, pPin->m_nInputCell, pPin->m_nOutputCell, pPin->m_nControlCell);
}

}  // namespace

// Redraws the bar graphs, 7-segment and hex displays bound to this pin. Records are matched by
// this pin's number and the device's m_strDutName.
void CZelvorView::UpdateBoundDisplays(const CScanObj& device, const CScanPin& pin) {
  const std::string& strKey = device.m_strDutName;
  const std::string& strNumber = pin.m_strNumber;
  // Each record of a display that this pin feeds is drawn from its captured cell.
  auto drawRecords = [&](const auto& records, auto draw) {
    for (std::size_t n = 0; n < records.size(); ++n) {
      const auto& record = records[n];
      if (record.m_strPinNumber != strNumber || record.m_strDevice != strKey) continue;
      const int nValue = CapturedValue(device, record.GetBoundCell());
      // A record's index in its array is the display position passed on; any non-zero captured
      // value lights it.
      if (nValue >= 0) draw(static_cast<int>(n), nValue != 0 ? 1 : 0);
    }
  };
  for (CScanBarGraphLED* pBar : pin.m_aBarGraphs) {
    if (!pBar) continue;
    drawRecords(pBar->m_aBars, [&](int n, int bLit) { DrawBarGraphLed(*pBar, n, bLit, strNumber, strKey); });
  }
  for (CScan7SegLED* pSeg : pin.m_a7Segs) {
    if (!pSeg) continue;
    // A disabled display is skipped entirely, so its segments keep their last state until it is
    // enabled.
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

// Picks the sprite: off in bypass; latching 1 follows the state; inverted shows the opposite;
// otherwise the state. Latching -1 goes on to the invert and plain checks.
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
  // Any non-zero latching value, -1 included, takes the latching bitmaps.
  if (led.m_nLatching != 0) nBitmap = led.m_bSelected ? kBmpSelLatchLed : kBmpLatchLed;
  else nBitmap = led.m_bSelected ? kBmpSelLed : kBmpLed;
  BlitSprite(BoxAt(led.m_nX, led.m_nY, nSide, nSide), nBitmap, rcSource);
  DrawObjectLabel(led.m_strLabel, led.m_nX, led.m_nY, nSide, nSide);
}

// Shows the on sprite while powered, from the plain LED bitmaps.
void CZelvorView::DrawPowerLed() {
  if (!m_doc.m_pPowerLed) return;
  const CScanPowerLED& led = *m_doc.m_pPowerLed;
  const int nSide = SquareSide(m_nZoom);
  BlitSprite(BoxAt(led.m_nX, led.m_nY, nSide, nSide), led.m_bSelected ? kBmpSelLed : kBmpLed,
             led.m_bPowered ? led.GetOnSpriteRect(m_nZoom) : led.GetOffSpriteRect(m_nZoom));
  DrawObjectLabel(led.m_strLabel, led.m_nX, led.m_nY, nSide, nSide);
}

// nPosition picks the segment to update; -1 updates none.
void CZelvorView::Draw7SegLed(CScan7SegLED& display, int nPosition, int nValue, const std::string& strPinNumber,
                              const std::string& strDevice) {
  if (!m_doc.m_bShowLeds) return;
  const CSize size = SevenSegBodySize(m_nZoom);
  // Body and label only on a full redraw; other calls touch only segments.
  if (m_bRedrawAll) {
    BlitSprite(BoxAt(display.m_nX, display.m_nY, size.cx, size.cy), kBmp7SegLedBox,
               display.GetBodySpriteRect(m_nZoom, display.m_bSelected != 0));
    DrawObjectLabel(display.m_strLabel, display.m_nX, display.m_nY, size.cx, size.cy);
  }
  if (nPosition >= 0 && nPosition < CScan7SegLED::kSegments) {
    C7SegLedSegment& segment = display.m_aSegments[static_cast<std::size_t>(nPosition)];
    // The state is set only when the segment is bound to this pin and device; a mismatched call
    // leaves it as it was.
    if (segment.m_strPinNumber == strPinNumber && segment.m_strDevice == strDevice) segment.m_nState = nValue;
  }
  // Sprite rectangles are taken after the update, so they can follow the new state.
  const auto arcSource = display.GetSegmentSpriteRects(m_nZoom);
  const auto arcDest = display.GetSegmentScreenRects(m_nZoom, 0, 0);
  for (int n = 0; n < CScan7SegLED::kSegments; ++n) {
    // Outside a full redraw only the given segment is blitted, and with -1 none.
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
  // Example: with bar 3 bound to pin "12" of "U1", a call with that pair, position 3 and value 1
  // sets bar 3 from the cell and blits it.
  if (nPosition >= 0 && nPosition < CScanBarGraphLED::kBars) {
    CBarGraphBar& bar = display.m_aBars[static_cast<std::size_t>(nPosition)];
    if (bar.m_strPinNumber == strPinNumber && bar.m_strDevice == strDevice) bar.SetStateFromCell(nValue);
    // Blitted from its stored state even when the names did not match.
    BlitBar(nPosition);
  }
  // On a full redraw every bar not in reset state is blitted over the body just drawn.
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
  // The snapshot is taken before the bits are decoded into segments, so outside a full redraw only
  // segments whose decoded value changed are blitted.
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
  // Only m_bMomentary exactly 1 selects the momentary bitmaps.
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
  // Buttons 0 and 1 have their own body sprites; any other value takes the third.
  const CRect rcBody = wheel.m_nButton == 0   ? wheel.GetBodySpriteRect(m_nZoom)
                       : wheel.m_nButton == 1 ? wheel.GetBodySpriteRect1(m_nZoom)
                                              : wheel.GetBodySpriteRect2(m_nZoom);
  BlitSprite(BoxAt(wheel.m_nX, wheel.m_nY, size.cx, size.cy), kBmpThumbWheel, rcBody);
  // The digit goes into the window rectangle the wheel gives, over the body.
  BlitSprite(wheel.GetDigitWindowRect(m_nZoom), wheel.m_bSelected ? kBmpSelThumbWheel : kBmpThumbWheel,
             wheel.GetDigitSpriteRect(m_nZoom));
  DrawObjectLabel(wheel.m_strLabel, wheel.m_nX, wheel.m_nY, size.cx, size.cy);
}

void CZelvorView::DrawDipSwitch(const CScanDIPswitch& dip) {
  if (!m_doc.m_bShowSwitches) return;
  const CSize size = TallHousingSize(m_nZoom);
  // Housing and label, then every position sprite, on each call.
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
  int nLineHeight = 0;
  const CSize extent = box.MeasureText(&nLineHeight);
  // The extent is stored before the empty-surface check, so GetTextBoxClientRect sees the measured
  // extent even when nothing can be painted.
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
  // The lift covers the text box grown by one line height.
  const CMarkerLift lift(*this, Inflated(rcText, nLineHeight));
  // Text starts 3 pixels right of and 1 below the box position, one line height per line.
  for (size_t n = 0; n < lines.size(); ++n)
    m_primary.DrawText(box.m_nX + 3 + origin.x, box.m_nY + 1 + origin.y + static_cast<int>(n) * nLineHeight,
                       box.m_lf, box.m_crText, lines[n]);
  MarkDrawn(box.m_rectExtent);
}

// Re-reads a defined toggle from its device's drive cells; it is redrawn only when the read
// reports success and the state changed.
void CZelvorView::ReReadToggle(CScanToggle& toggle) {
  if (toggle.m_bUndefined) return;
  const int nBefore = toggle.m_nState;
  if (!toggle.ReadStateFromDriveCell(DriveCellsOf(toggle.m_strDevice))) return;
  if (toggle.m_nState != nBefore) DrawToggleSwitch(toggle);
}

// Returns 1 when any position changed on re-reading the drive cells, else 0.
int CZelvorView::ReReadDipPositions(CScanDIPswitch& dip) {
  std::array<int, CScanDIPswitch::kPositions> anBefore{};
  for (std::size_t n = 0; n < anBefore.size(); ++n) anBefore[n] = dip.m_aPositions[n].m_nState;
  dip.ReadPositionsFromCells([this](const std::string& strDevice) { return DriveCellsOf(strDevice); });
  for (std::size_t n = 0; n < anBefore.size(); ++n)
    if (anBefore[n] != dip.m_aPositions[n].m_nState) return 1;
  return 0;
}

// Re-reads every other toggle, draws this one, then copies its state into DIP positions with the
// same device, cell kind and pin number; only DIP switches with a match are redrawn.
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
      // Example: toggle on with invert 0, position with invert 1: the position gets 0.
      position.m_nState = bSameSense ? (toggle.m_nState != 0 ? 1 : 0) : (toggle.m_nState != 0 ? 0 : 1);
      bMatched = true;
    }
    if (bMatched) DrawDipSwitch(*pDip);
  }
}

// Draws the multi switch and re-reads all toggles, then each row's drive value for the current
// state goes into the DIP positions matching the row.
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
        // Example: nDriven 1 into an inverted position gives 0.
        position.m_nState = position.m_bInvert ? 1 - nDriven : nDriven;
        bMatched = true;
      }
      if (bMatched) DrawDipSwitch(*pDip);
    }
  }
}

// Toggles and DIP switches are re-read, DIP switches that changed are redrawn, and the wheel is
// drawn last.
void CZelvorView::RefreshThumbWheel(CScanThumbWheel& wheel) {
  for (const auto& p : m_doc.m_listToggles) ReReadToggle(*p);
  for (const auto& p : m_doc.m_listDipSwitches)
    if (ReReadDipPositions(*p)) DrawDipSwitch(*p);
  DrawThumbWheel(wheel);
}

// Other DIP switches first, redrawn if changed; this one is re-read and drawn in every case;
// toggles last.
void CZelvorView::RefreshDipSwitch(CScanDIPswitch& dip) {
  for (const auto& p : m_doc.m_listDipSwitches)
    if (p.get() != &dip && ReReadDipPositions(*p)) DrawDipSwitch(*p);
  ReReadDipPositions(dip);
  DrawDipSwitch(dip);
  for (const auto& p : m_doc.m_listToggles) ReReadToggle(*p);
}

// ---- Object boxes in client coordinates ----------------------------------------

namespace {

// Canvas position minus the scroll position gives client coordinates.
CRect ClientBox(CPoint scroll, int x, int y, CSize size) { return BoxAt(x - scroll.x, y - scroll.y, size.cx, size.cy); }

}  // namespace

void CZelvorView::GetLedClientRect(CRect& rect, const CScanLED& led) const {
  const int n = SquareSide(m_nZoom);
  rect = ClientBox(m_host.GetScrollPosition(), led.m_nX, led.m_nY, CSize{n, n});
}

// Empty rectangle when there is no power LED.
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

// Uses the extent DrawTextBox last stored, shifted by the scroll.
void CZelvorView::GetTextBoxClientRect(CRect& rect, const CScanTextBox& box) const {
  const CPoint scroll = m_host.GetScrollPosition();
  rect = box.m_rectExtent;
  rect.OffsetRect(-scroll.x, -scroll.y);
}

}  // namespace tavrin
