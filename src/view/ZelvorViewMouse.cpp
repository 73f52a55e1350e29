// The left mouse button on the canvas: selection, dragging, the rubber band and
// the insertion marker. Switch clicks and hover texts ride on the same handlers.
#include <algorithm>
#include <list>
#include <memory>
#include <type_traits>

#include "device/ScanObj.h"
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
#include "platform/Ui.h"
#include "port/JtagPort.h"
#include "view/ViewHitTest.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

template <class T>
int InsideBand(const T& obj, const CRect& rc, int nZoom) {
  // The requires-expression is true only when IsInsideRect accepts a zoom argument for T, so types
  // whose test takes a zoom get m_nZoom and the rest are tested on the rectangle alone.
  if constexpr (requires { obj.IsInsideRect(rc.left, rc.top, rc.right, rc.bottom, nZoom); })
    return obj.IsInsideRect(rc.left, rc.top, rc.right, rc.bottom, nZoom);
  else return obj.IsInsideRect(rc.left, rc.top, rc.right, rc.bottom);
}

// Selected exactly when listed, and listed once.
template <class T>
bool AddToSelection(T& obj, std::list<T*>& selection) {
  // An object already flagged returns false and is not pushed again; callers redraw it anyway.
  if (obj.m_bSelected) return false;
  obj.m_bSelected = 1;
  selection.push_back(&obj);
  return true;
}

// Offset from the object's origin to the cursor. For example, cursor (130,90) on an object at
// (100,80) gives (30,10), which is passed to MoveTo with every later cursor position of the drag.
CPoint OffsetOf(int x, int y, int nLeft, int nTop) { return CPoint{x - nLeft, y - nTop}; }

// The offset recorded for the member at nIndex; a member the drag start did not
// see stays where the cursor grabs it.
CPoint OffsetAt(const std::vector<CPoint>& aOffsets, std::size_t nIndex) {
  // For example, if StartDrag recorded three offsets and the list now has four members, index 3
  // gets (0,0).
  return nIndex < aOffsets.size() ? aOffsets[nIndex] : CPoint{};
}

// Spare capacity of a long offset list is handed back after every move.
void TrimOffsets(std::vector<CPoint>& aOffsets) {
  // A vector of five or fewer keeps its capacity, and the clear() in StartDrag keeps capacity too,
  // so small selections refill without growing again.
  if (aOffsets.size() > 5) aOffsets.shrink_to_fit();
}

}  // namespace

// Picks the draw routine at compile time from T; a T that matches no branch draws nothing but
// still sets and restores the flag.
template <class T>
void CZelvorView::RedrawObject(T& obj) {
  // Displays and devices draw completely only with the redraw-all flag.
  const int bRedrawAll = m_bRedrawAll;
  // The saved value is put back afterwards, so a single redraw neither leaves full-redraw mode on
  // nor cancels a full redraw already pending.
  m_bRedrawAll = 1;
  if constexpr (std::is_same_v<T, CScanTextBox>) DrawTextBox(obj);
  else if constexpr (std::is_same_v<T, CScanLED>) DrawLed(obj);
  else if constexpr (std::is_same_v<T, CScanPowerLED>) DrawPowerLed();
  else if constexpr (std::is_same_v<T, CScan7SegLED>) Draw7SegLed(obj, -1, 0, {}, {});
  else if constexpr (std::is_same_v<T, CScanHex7SegLED>) DrawHex7SegLed(obj, -1, 0, {}, {});
  else if constexpr (std::is_same_v<T, CScanBarGraphLED>) DrawBarGraphLed(obj, -1, 0, {}, {});
  else if constexpr (std::is_same_v<T, CScanToggle>) DrawToggleSwitch(obj);
  else if constexpr (std::is_same_v<T, CScanMulti>) DrawMultiSwitch(obj);
  else if constexpr (std::is_same_v<T, CScanThumbWheel>) DrawThumbWheel(obj);
  else if constexpr (std::is_same_v<T, CScanDIPswitch>) DrawDipSwitch(obj);
  else if constexpr (std::is_same_v<T, CScanObj>) DrawDevicePinsAndBody(obj);
  else if constexpr (std::is_same_v<T, CJtagPort>) DrawPort();
  m_bRedrawAll = bRedrawAll;
}

// The object's rectangle in client coordinates, chosen at compile time from T like RedrawObject.
template <class T>
CRect CZelvorView::ClientRectOf(const T& obj) const {
  CRect rc;
  if constexpr (std::is_same_v<T, CScanTextBox>) {
    // The extent stays where the box was measured until it is drawn again; it
    // follows the box here.
    const CPoint scroll = m_host.GetScrollPosition();
    rc = obj.m_rectExtent;
    // For example, an extent of (40,20)-(140,50), a box at (200,300) and a scroll of (50,0) shift
    // the extent by (110,280) to (150,300)-(250,330), keeping its 100x30 size.
    rc.OffsetRect(obj.m_nX - rc.left - scroll.x, obj.m_nY - rc.top - scroll.y);
  } else if constexpr (std::is_same_v<T, CScanLED>) GetLedClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CScanPowerLED>) GetPowerLedClientRect(rc);
  else if constexpr (std::is_same_v<T, CScan7SegLED>) Get7SegLedClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CScanHex7SegLED>) GetHex7SegClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CScanBarGraphLED>) GetBarGraphClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CScanToggle>) GetToggleClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CScanMulti>) GetMultiClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CScanThumbWheel>) GetThumbWheelClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CScanDIPswitch>) GetDipSwitchClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CScanObj>) GetDeviceClientRect(rc, obj);
  else if constexpr (std::is_same_v<T, CJtagPort>) GetPortClientRect(rc);
  return rc;
}

// Normalises the corners whichever way the band was pulled, e.g. from (50,80) to (10,20) gives
// left 10, top 20, right 50, bottom 80. These are canvas coordinates, as SelectInsideBand tests
// them.
void CZelvorView::SetBandRect(int x1, int y1, int x2, int y2) {
  m_rectBand = CRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Canvas to client coordinates by subtracting the scroll position, for the outline drawn on
// screen; OnLButtonUp later overwrites this with the canvas rectangle before selecting.
void CZelvorView::SetBandRectClient(int x1, int y1, int x2, int y2) {
  SetBandRect(x1, y1, x2, y2);
  const CPoint scroll = m_host.GetScrollPosition();
  m_rectBand.OffsetRect(-scroll.x, -scroll.y);
}

// Derives the edit command states from the selection lists and the two single objects.
void CZelvorView::UpdateSelectionFlags() {
  CZelvorDoc& d = m_doc;
  const bool bListed = !d.m_listSelTextBoxes.empty() || !d.m_listSelLeds.empty() || !d.m_listSelSevenSegs.empty() ||
                       !d.m_listSelHexSevenSegs.empty() || !d.m_listSelBarGraphs.empty() ||
                       !d.m_listSelToggles.empty() || !d.m_listSelMultis.empty() ||
                       !d.m_listSelThumbWheels.empty() || !d.m_listSelDipSwitches.empty() ||
                       !d.m_listSelDevices.empty();
  // The port and the power LED can be deleted but not duplicated.
  const bool bSingles = (d.m_pPort && d.m_pPort->m_bSelected) || (d.m_pPowerLed && d.m_pPowerLed->m_bSelected);
  // || binds tighter than ?:, so this reads (bListed || bSingles) ? 1 : 0.
  d.m_bCanDelete = bListed || bSingles ? 1 : 0;
  d.m_bCanDuplicate = bListed ? 1 : 0;
}

// ---- Button down ------------------------------------------------------------------

int CZelvorView::IsOnSelectedObject(int x, int y) const {
  // Tests only objects already selected, in visible groups; a hit makes OnLButtonDown keep the
  // selection untouched so the following move can drag it.
  const CZelvorDoc& d = m_doc;
  const int z = m_nZoom;
  auto anySelectedHit = [&](const auto& list) {
    for (const auto& p : list)
      if (p->m_bSelected && HitAt(*p, x, y, z)) return true;
    return false;
  };
  if (d.m_bShowTextBoxes && anySelectedHit(d.m_listTextBoxes)) return 1;
  if (d.m_bShowLeds) {
    // The power LED is a single optional object, flagged but never listed, so it is tested apart
    // from the lists.
    if (d.m_pPowerLed && d.m_pPowerLed->m_bSelected && d.m_pPowerLed->HitTest(x, y, z)) return 1;
    if (anySelectedHit(d.m_listLeds) || anySelectedHit(d.m_listSevenSegs) || anySelectedHit(d.m_listHexSevenSegs) ||
        anySelectedHit(d.m_listBarGraphs))
      return 1;
  }
  if (d.m_bShowSwitches) {
    // For toggles and multis the actuator counts as part of the object, so pressing it keeps the
    // selection.
    for (const auto& p : d.m_listToggles)
      if (p->m_bSelected && (p->HitTestActuator(x, y, z) || p->HitTest(x, y, z))) return 1;
    for (const auto& p : d.m_listMultis)
      if (p->m_bSelected && (p->HitTestActuator(x, y, z) || p->HitTest(x, y, z))) return 1;
    for (const auto& p : d.m_listThumbWheels)
      if (p->m_bSelected && (p->HitTestUpButton(x, y, z) || p->HitTestDownButton(x, y, z) || p->HitTest(x, y, z)))
        return 1;
    if (anySelectedHit(d.m_listDipSwitches)) return 1;
  }
  if (d.m_bShowScanChain) {
    // The port is tested only when present, and its HitTest takes no zoom.
    if (m_bPortPresent && d.m_pPort && d.m_pPort->m_bSelected && d.m_pPort->HitTest(x, y)) return 1;
    if (anySelectedHit(d.m_listDevices)) return 1;
  }
  return 0;
}

// Clears each flag and redraws the object before emptying its list, so flags and lists agree
// afterwards.
void CZelvorView::DeselectAll() {
  CZelvorDoc& d = m_doc;
  if (m_bPortPresent && d.m_pPort && d.m_pPort->m_bSelected) {
    d.m_pPort->m_bSelected = 0;
    RedrawObject(*d.m_pPort);
  }
  if (d.m_pPowerLed && d.m_pPowerLed->m_bSelected) {
    d.m_pPowerLed->m_bSelected = 0;
    RedrawObject(*d.m_pPowerLed);
  }
  auto deselect = [this](auto& selection) {
    for (auto* p : selection) {
      p->m_bSelected = 0;
      RedrawObject(*p);
    }
    selection.clear();
  };
  deselect(d.m_listSelTextBoxes);
  deselect(d.m_listSelLeds);
  deselect(d.m_listSelSevenSegs);
  deselect(d.m_listSelHexSevenSegs);
  deselect(d.m_listSelBarGraphs);
  deselect(d.m_listSelToggles);
  deselect(d.m_listSelMultis);
  deselect(d.m_listSelThumbWheels);
  deselect(d.m_listSelDipSwitches);
  deselect(d.m_listSelDevices);
}

int CZelvorView::SelectAt(int x, int y) {
  CZelvorDoc& d = m_doc;
  const int z = m_nZoom;
  // Redraws even when AddToSelection found the object already selected.
  auto select = [this](auto& obj, auto& selection) {
    AddToSelection(obj, selection);
    RedrawObject(obj);
  };
  // Lists are drawn first to last, so the last one hit lies on top.
  auto selectTopmost = [&](auto& list, auto& selection) {
    // Walks from the back, so the topmost object under the point is the one taken.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (!HitAt(**it, x, y, z)) continue;
      select(**it, selection);
      return true;
    }
    return false;
  };
  // A switch's working part counts as a hit but leaves the selection alone.
  auto switchHit = [&](auto& list, auto& selection, auto partHit, bool bTopFirst) {
    // A hit on the working part returns true before any selection, so the press counts as a hit,
    // no band starts, and ClickSwitches may operate the switch on button up.
    auto visit = [&](auto& obj) {
      if (partHit(obj)) return true;
      if (!obj.HitTest(x, y, z)) return false;
      select(obj, selection);
      return true;
    };
    // Toggles and multis are searched topmost first, thumbwheels and DIP switches first to last,
    // which decides the winner where two overlap.
    if (bTopFirst) {
      for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (visit(**it)) return true;
    } else {
      for (auto& p : list)
        if (visit(*p)) return true;
    }
    return false;
  };

  // Groups are tried in a fixed order and the first hit returns, so a text box wins over an LED,
  // an LED over a switch, and a switch over the scan chain.
  if (d.m_bShowTextBoxes && selectTopmost(d.m_listTextBoxes, d.m_listSelTextBoxes)) return 1;
  if (d.m_bShowLeds) {
    // The power LED is only flagged; UpdateSelectionFlags and DeselectAll find it through its own
    // flag.
    if (d.m_pPowerLed && d.m_pPowerLed->HitTest(x, y, z)) {
      d.m_pPowerLed->m_bSelected = 1;
      RedrawObject(*d.m_pPowerLed);
      return 1;
    }
    if (selectTopmost(d.m_listLeds, d.m_listSelLeds) || selectTopmost(d.m_listSevenSegs, d.m_listSelSevenSegs) ||
        selectTopmost(d.m_listHexSevenSegs, d.m_listSelHexSevenSegs) ||
        selectTopmost(d.m_listBarGraphs, d.m_listSelBarGraphs))
      return 1;
  }
  if (d.m_bShowSwitches) {
    if (switchHit(d.m_listToggles, d.m_listSelToggles,
                  [&](const CScanToggle& o) { return o.HitTestActuator(x, y, z) != 0; }, true))
      return 1;
    if (switchHit(d.m_listMultis, d.m_listSelMultis,
                  [&](const CScanMulti& o) { return o.HitTestActuator(x, y, z) != 0; }, true))
      return 1;
    if (switchHit(d.m_listThumbWheels, d.m_listSelThumbWheels,
                  [&](const CScanThumbWheel& o) { return o.HitTestUpButton(x, y, z) || o.HitTestDownButton(x, y, z); },
                  false))
      return 1;
    if (switchHit(d.m_listDipSwitches, d.m_listSelDipSwitches,
                  [&](const CScanDIPswitch& o) {
                    // Any one of the kPositions switch positions counts as the working part.
                    for (int n = 0; n < CScanDIPswitch::kPositions; ++n)
                      if (o.HitTestPosition(x, y, z, n)) return true;
                    return false;
                  },
                  false))
      return 1;
  }
  if (d.m_bShowScanChain) {
    // The port is tried before the devices, so it wins where both are hit.
    if (m_bPortPresent && d.m_pPort && d.m_pPort->HitTest(x, y)) {
      d.m_pPort->m_bSelected = 1;
      RedrawObject(*d.m_pPort);
      return 1;
    }
    // The first device whose box or gap is hit ends the walk; a gap moves the
    // insertion marker but is not a hit.
    for (auto it = d.m_listDevices.begin(); it != d.m_listDevices.end(); ++it) {
      CScanObj& device = **it;
      if (device.HitTest(x, y)) {
        // An already selected device is redrawn but not listed again.
        if (!device.m_bSelected) {
          device.Select();
          d.m_listSelDevices.push_back(&device);
        }
        RedrawObject(device);
        return 1;
      }
      // Returning 0 lets OnLButtonDown start a rubber band at the press.
      if (MoveMarkerByGap(it, x, y)) return 0;
    }
  }
  return 0;
}

// A hit within m_nSpace of a device's left edge makes the insertion point "before this device,
// after its predecessor"; a hit near the right edge makes it "after this device, before its
// successor". For example, with devices A, B, C, a hit right of B gives after B, before C. The
// first or last device gets nullptr on its open side. The old marker is erased before the new one
// is placed. Returns 1 only when an edge was hit.
int CZelvorView::MoveMarkerByGap(std::list<std::unique_ptr<CScanObj>>::iterator it, int x, int y) {
  CZelvorDoc& d = m_doc;
  CScanObj& device = **it;
  if (device.HitTestLeftEdge(x, y, m_nSpace)) {
    d.m_posInsertBefore = &device;
    d.m_posInsertAfter = it == d.m_listDevices.begin() ? nullptr : std::prev(it)->get();
    EraseInsertMarker();
    PlaceInsertMarkerLeftOf(device);
  } else if (device.HitTestRightEdge(x, y, m_nSpace)) {
    d.m_posInsertAfter = &device;
    d.m_posInsertBefore = std::next(it) == d.m_listDevices.end() ? nullptr : std::next(it)->get();
    EraseInsertMarker();
    PlaceInsertMarkerRightOf(device);
  } else {
    return 0;
  }
  // The marker is placed in either case but drawn only while no scan is active.
  if (!m_bScanActive) DrawInsertMarker();
  return 1;
}

void CZelvorView::OnLButtonDown(unsigned nFlags, CPoint ptClient) {
  // Mouse input is ignored during script playback.
  if (m_doc.m_bScriptPlaying) return;
  const CPoint scroll = m_host.GetScrollPosition();
  // Client to canvas coordinates, e.g. a click at (10,10) with scroll (0,200) becomes (10,210);
  // PressSwitchButtons still gets the client point.
  const int x = ptClient.x + scroll.x, y = ptClient.y + scroll.y;

  PressSwitchButtons(nFlags, ptClient);
  // A press on the selection changes nothing, leaving it for the drag that the next move starts.
  if (IsOnSelectedObject(x, y)) {
    PresentDrawn();
    return;
  }
  // Cleared here and recomputed at the end from whatever the press selected.
  m_doc.m_bCanDelete = m_doc.m_bCanDuplicate = 0;
  // Ctrl or Shift adds to the selection; otherwise it is cleared first.
  if (!(nFlags & (MK_CONTROL | MK_SHIFT)) && !m_bDragging) DeselectAll();
  if (m_doc.m_bAllSelected) {
    m_doc.m_bAllSelected = 0;
    m_bRedrawAll = 1;
  }
  // Cleared after the deselect test, so the next move with the button down goes through StartDrag
  // again.
  m_bDragging = 0;

  // Only a press that hits nothing starts a band, anchored in canvas coordinates; a band already
  // under way keeps its anchor.
  if (!SelectAt(x, y) && !m_bRubberBand) {
    m_bRubberBand = 1;
    m_ptBandStart = CPoint{x, y};
  }
  UpdateSelectionFlags();
  PresentDrawn();
}

// ---- Dragging ----------------------------------------------------------------------

void CZelvorView::StartDrag(int x, int y) {
  // Offsets are stored per kind in selection-list order, and DragSelection reads them back by the
  // same index, so both must walk the lists in the same order.
  CZelvorDoc& d = m_doc;
  m_bDragging = 1;
  m_bDragMoved = 0;
  // The growth flags live for one drag, read by GrowCanvasForChain on each step.
  m_bDragGrewWidth = m_bDragGrewHeight = 0;
  // The port and the power LED are single objects with their own offset fields.
  if (m_bPortPresent && d.m_pPort) m_ptPortDragOffset = OffsetOf(x, y, d.m_pPort->m_nX, d.m_pPort->m_nY);
  if (d.m_pPowerLed) m_ptPowerLedDragOffset = OffsetOf(x, y, d.m_pPowerLed->m_nX, d.m_pPowerLed->m_nY);
  auto record = [&](const auto& selection, DragKind kind) {
    std::vector<CPoint>& aOffsets = m_aDragOffsets[kind];
    aOffsets.clear();
    for (const auto* p : selection) aOffsets.push_back(OffsetOf(x, y, p->m_nX, p->m_nY));
  };
  record(d.m_listSelTextBoxes, kDragTextBox);
  record(d.m_listSelLeds, kDragLed);
  record(d.m_listSelSevenSegs, kDrag7Seg);
  record(d.m_listSelHexSevenSegs, kDragHex);
  record(d.m_listSelBarGraphs, kDragBarGraph);
  record(d.m_listSelToggles, kDragToggle);
  record(d.m_listSelMultis, kDragMulti);
  record(d.m_listSelThumbWheels, kDragThumbWheel);
  record(d.m_listSelDipSwitches, kDragDip);
  record(d.m_listSelDevices, kDragDevice);
}

// Called on every move while dragging: marks the document dirty, moves each selected object in a
// visible group, grows the canvas and shows the moved outlines.
void CZelvorView::DragSelection(int x, int y) {
  CZelvorDoc& d = m_doc;
  d.m_bDirty = 1;
  std::vector<CRect> arcOutlines;
  auto moveOne = [&](auto& obj, CPoint offset) {
    // Returns whether the position changed; the outline is collected either way.
    const CPoint before{obj.m_nX, obj.m_nY};
    obj.MoveTo(x, y, offset.x, offset.y);
    arcOutlines.push_back(ClientRectOf(obj));
    // When MoveTo leaves the position unchanged, m_bDragMoved keeps its value, so a press without
    // motion still counts as a click on button up.
    if (before == CPoint{obj.m_nX, obj.m_nY}) return false;
    m_bDragMoved = 1;
    return true;
  };
  // An object this step moved may now lie past the canvas, and its label
  // further; one it left in place is in reach already, so only what moved is
  // measured, whatever kind lay under the cursor.
  CPoint movedReach;
  auto moveObject = [&](auto& obj, CPoint offset) {
    if (!moveOne(obj, offset)) return;
    const CPoint reach = CanvasReachOf(obj);
    // Component-wise maximum: reaches of (800,300) and (500,900) give (800,900).
    movedReach = CPoint{std::max(movedReach.x, reach.x), std::max(movedReach.y, reach.y)};
  };
  auto moveAll = [&](auto& selection, DragKind kind) {
    std::size_t n = 0;
    for (auto* p : selection) moveObject(*p, OffsetAt(m_aDragOffsets[kind], n++));
  };
  // The port moves through moveOne, so it adds no reach to movedReach.
  if (d.m_bPortDefined && d.m_pPort && d.m_pPort->m_bSelected) moveOne(*d.m_pPort, m_ptPortDragOffset);
  if (d.m_bShowTextBoxes) moveAll(d.m_listSelTextBoxes, kDragTextBox);
  if (d.m_bShowLeds) {
    if (d.m_pPowerLed && d.m_pPowerLed->m_bSelected) moveObject(*d.m_pPowerLed, m_ptPowerLedDragOffset);
    moveAll(d.m_listSelLeds, kDragLed);
    moveAll(d.m_listSelSevenSegs, kDrag7Seg);
    moveAll(d.m_listSelHexSevenSegs, kDragHex);
    moveAll(d.m_listSelBarGraphs, kDragBarGraph);
  }
  if (d.m_bShowSwitches) {
    moveAll(d.m_listSelToggles, kDragToggle);
    moveAll(d.m_listSelMultis, kDragMulti);
    moveAll(d.m_listSelThumbWheels, kDragThumbWheel);
    moveAll(d.m_listSelDipSwitches, kDragDip);
  }
  if (d.m_bShowScanChain) {
    std::size_t n = 0;
    for (CScanObj* p : d.m_listSelDevices) {
      moveOne(*p, OffsetAt(m_aDragOffsets[kDragDevice], n++));
      // Every selected device is flagged as moved on each step, whether or not its position
      // changed.
      p->m_bMoved = 1;
    }
    if (d.m_pPort && d.m_pPort->m_bSelected) d.m_pPort->m_bMoved = 1;
    // Runs on each step while the chain is shown, even with no device selected.
    GrowCanvasForChain();
  }
  // After the chain, whose growth keeps its own margin past the devices.
  GrowCanvasToCorner(movedReach);
  m_host.SetDragOutlines(arcOutlines, 2);
}

// Recomputes the extents over every device and the present port, not only the selected ones. With
// no devices and no port, left and top stay at 1000 and right and bottom at 0.
void CZelvorView::GrowCanvasForChain() {
  CZelvorDoc& d = m_doc;
  d.m_nExtentRight = d.m_nExtentBottom = 0;
  d.m_nExtentLeft = d.m_nExtentTop = 1000;
  for (const auto& p : d.m_listDevices) {
    d.m_nExtentRight = std::max(d.m_nExtentRight, FarEdge(p->m_nX, p->m_nWidth));
    d.m_nExtentBottom = std::max(d.m_nExtentBottom, FarEdge(p->m_nY, p->m_nHeight));
    d.m_nExtentLeft = std::min(d.m_nExtentLeft, p->m_nX);
    d.m_nExtentTop = std::min(d.m_nExtentTop, p->m_nY);
  }
  // Taken from the last device in the list, which need not be the rightmost.
  if (!d.m_listDevices.empty())
    d.m_nLastDeviceRight = FarEdge(d.m_listDevices.back()->m_nX, d.m_listDevices.back()->m_nWidth);
  if (m_bPortPresent && d.m_pPort) {
    const CJtagPort& port = *d.m_pPort;
    d.m_nExtentRight = std::max(d.m_nExtentRight, FarEdge(port.m_nX, port.m_nWidth));
    d.m_nExtentBottom = std::max(d.m_nExtentBottom, FarEdge(port.m_nY, port.m_nHeight));
    d.m_nExtentLeft = std::min(d.m_nExtentLeft, port.m_nX);
    d.m_nExtentTop = std::min(d.m_nExtentTop, port.m_nY);
  }
  // Kept to tell whether GrowCanvasToReach changed either dimension.
  const CSize before{d.m_nCanvasWidth, d.m_nCanvasHeight};
  if (d.GrowCanvasToReach(d.m_nExtentRight, d.m_nExtentBottom)) m_bUpdateScrollSizes = 1;
  // The canvas grows only as the chain passes its edge, so a drag that goes on
  // past the first growth in small steps could end anywhere up to two spacings
  // inside it, leaving a device's name and the chain's return line below it out
  // of reach. Once this drag has pushed an edge out, that edge keeps two
  // spacings past the chain.
  if (d.m_nCanvasWidth != before.cx) m_bDragGrewWidth = 1;
  if (d.m_nCanvasHeight != before.cy) m_bDragGrewHeight = 1;
  // Only raises the dimension, never shrinks it, and asks for new scroll sizes when it does.
  auto keepPast = [&](int& nCanvas, int nEdge) {
    const int nReach = d.CanvasReachPast(nEdge);
    if (nReach <= nCanvas) return;
    nCanvas = nReach;
    m_bUpdateScrollSizes = 1;
  };
  if (m_bDragGrewWidth) keepPast(d.m_nCanvasWidth, d.m_nExtentRight);
  if (m_bDragGrewHeight) keepPast(d.m_nCanvasHeight, d.m_nExtentBottom);
}

// Grows each dimension separately to the reach; a reach inside the canvas leaves it alone.
void CZelvorView::GrowCanvasToCorner(CPoint reach) {
  CZelvorDoc& d = m_doc;
  if (reach.x > d.m_nCanvasWidth) {
    d.m_nCanvasWidth = reach.x;
    m_bUpdateScrollSizes = 1;
  }
  if (reach.y > d.m_nCanvasHeight) {
    d.m_nCanvasHeight = reach.y;
    m_bUpdateScrollSizes = 1;
  }
}

// ---- Rubber band ----------------------------------------------------------------------

void CZelvorView::DrawBand(int x, int y) {
  // Cleared on every band frame and set back by OnMouseMove when no band is active, and on button
  // up.
  m_bBandFirstFrame = 0;
  // The anchor and cursor are canvas points; the stored rectangle is in client coordinates for the
  // outline.
  SetBandRectClient(m_ptBandStart.x, m_ptBandStart.y, x, y);
  m_host.SetDragOutlines({m_rectBand}, 1);
}

// m_rectBand is in canvas coordinates here. The band only adds: objects already selected are
// skipped and nothing is deselected, so with Ctrl or Shift held it extends the selection.
void CZelvorView::SelectInsideBand() {
  CZelvorDoc& d = m_doc;
  const int z = m_nZoom;
  const CRect rc = m_rectBand;
  auto selectInside = [&](auto& list, auto& selection) {
    for (auto& p : list) {
      if (p->m_bSelected || !InsideBand(*p, rc, z)) continue;
      AddToSelection(*p, selection);
      RedrawObject(*p);
    }
  };
  if (d.m_bShowTextBoxes) selectInside(d.m_listTextBoxes, d.m_listSelTextBoxes);
  if (d.m_bShowLeds) {
    // The power LED test takes the zoom; the port test below does not.
    if (d.m_pPowerLed && !d.m_pPowerLed->m_bSelected && d.m_pPowerLed->IsInsideRect(rc.left, rc.top, rc.right, rc.bottom, z)) {
      d.m_pPowerLed->m_bSelected = 1;
      RedrawObject(*d.m_pPowerLed);
    }
    selectInside(d.m_listLeds, d.m_listSelLeds);
    selectInside(d.m_listSevenSegs, d.m_listSelSevenSegs);
    selectInside(d.m_listHexSevenSegs, d.m_listSelHexSevenSegs);
    selectInside(d.m_listBarGraphs, d.m_listSelBarGraphs);
  }
  if (d.m_bShowSwitches) {
    selectInside(d.m_listToggles, d.m_listSelToggles);
    selectInside(d.m_listMultis, d.m_listSelMultis);
    selectInside(d.m_listThumbWheels, d.m_listSelThumbWheels);
    selectInside(d.m_listDipSwitches, d.m_listSelDipSwitches);
  }
  if (d.m_bShowScanChain) {
    if (m_bPortPresent && d.m_pPort && !d.m_pPort->m_bSelected &&
        d.m_pPort->IsInsideRect(rc.left, rc.top, rc.right, rc.bottom)) {
      d.m_pPort->m_bSelected = 1;
      RedrawObject(*d.m_pPort);
    }
    selectInside(d.m_listDevices, d.m_listSelDevices);
  }
}

// ---- Mouse move and button up ------------------------------------------------------------

void CZelvorView::OnMouseMove(unsigned nFlags, CPoint ptClient) {
  if (m_doc.m_bScriptPlaying) return;
  const CPoint scroll = m_host.GetScrollPosition();
  const int x = ptClient.x + scroll.x, y = ptClient.y + scroll.y;

  if (m_bRubberBand) {
    DrawBand(x, y);
    return;
  }
  // Reached only when no band is being pulled.
  m_bBandFirstFrame = 1;
  // Reset on each move, so OnUpdate runs only when this step grew the canvas.
  m_bUpdateScrollSizes = 0;
  if (!m_bDragging) {
    // The hover test also tells a starting drag which kind it grabbed.
    const std::string strText = HoverText(x, y);
    // With the button held, this starts a drag after a press on the selection or on an object that
    // the press selected, since neither starts a band.
    if (nFlags & MK_LBUTTON) StartDrag(x, y);
    else SetStatusPaneText(0, strText);
  }
  // On the first step StartDrag and DragSelection see the same point, so the offsets are applied
  // at the point where they were taken.
  if (m_bDragging) DragSelection(x, y);
  // Every kind is trimmed on every move, dragging or not.
  for (auto& aOffsets : m_aDragOffsets) TrimOffsets(aOffsets);
  if (m_bUpdateScrollSizes) OnUpdate(kHintDragStep);
}

void CZelvorView::OnLButtonUp(unsigned /*nFlags*/, CPoint ptClient) {
  if (m_doc.m_bScriptPlaying) return;
  const CPoint scroll = m_host.GetScrollPosition();
  const int x = ptClient.x + scroll.x, y = ptClient.y + scroll.y;

  // A switch carried to its new place must not be operated where it lands.
  const bool bMovedSomething = m_bDragging && m_bDragMoved;
  if (m_bDragging) {
    m_bRedrawAll = 1;
    m_bDragging = 0;
    m_bDragMoved = 0;
    m_host.SetDragOutlines({}, 0);
  }
  // A band released at its anchor is dropped without selecting. m_bRubberBand is then 0, so the
  // release falls through to ClickSwitches like a plain click.
  if (m_bRubberBand && CPoint{x, y} == m_ptBandStart) {
    m_bRubberBand = 0;
    m_bBandFirstFrame = 1;
    m_bRedrawAll = 1;
    m_host.SetDragOutlines({}, 0);
  }
  if (m_bRubberBand) {
    m_bRubberBand = 0;
    m_bBandFirstFrame = 1;
    m_bRedrawAll = 1;
    m_host.SetDragOutlines({}, 0);
    // The band is rebuilt in canvas coordinates, replacing the client rectangle used for the
    // outline, before objects are tested against it.
    m_ptBandEnd = CPoint{x, y};
    SetBandRect(m_ptBandStart.x, m_ptBandStart.y, m_ptBandEnd.x, m_ptBandEnd.y);
    SelectInsideBand();
    UpdateSelectionFlags();
  } else if (!bMovedSomething) {
    ClickSwitches(x, y);
  }
  // A momentary switch let go anywhere, also after a band or a drag, goes back.
  ReleaseSwitchButtons();
  PresentDrawn();
  // Reset only after OnUpdate has consumed it.
  if (m_bUpdateScrollSizes) {
    OnUpdate(kHintDragStep);
    m_bUpdateScrollSizes = 0;
  }
}

}  // namespace tavrin
