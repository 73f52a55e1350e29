// The accelerators on the selected toggle and momentary switches: toggle, set
// high or low, and shift them as rows or columns of a shift register.
#include <cstddef>
#include <utility>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanToggle.h"
#include "platform/Ui.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// A switch without a cell kind is left alone by all of these.
bool HasCellKind(const CScanToggle& toggle) {
  return !toggle.m_bUndefined && (toggle.m_nCellKind == kCellInput || toggle.m_nCellKind == kCellOutput ||
                                  toggle.m_nCellKind == kCellTristate);
}

// The drive cell a switch is bound to, or null when it has no cell kind, its
// device or pin is gone or the device's buffer does not hold the cell. As for a
// click, the cell is found through the pin, so that a device read again with
// other cells gets the right one.
int* BoundDriveCell(const CZelvorDoc& doc, const CScanToggle& toggle) {
  if (!HasCellKind(toggle)) return nullptr;
  CScanObj* pDevice = doc.FindDevice(toggle.m_strDevice);
  const CScanPin* pPin = pDevice ? CZelvorDoc::FindPin(*pDevice, toggle.m_strPinNumber) : nullptr;
  if (!pPin) return nullptr;
  const int nCell = CellOfKind(toggle.m_nCellKind, pPin->m_nInputCell, pPin->m_nOutputCell, pPin->m_nControlCell);
  if (nCell < 0 || static_cast<std::size_t>(nCell) >= pDevice->m_pnDriveCells.size()) return nullptr;
  return &pDevice->m_pnDriveCells[static_cast<std::size_t>(nCell)];
}

int StateForCell(int nValue, int bInvert) { return (nValue != 0) != (bInvert != 0) ? 1 : 0; }

struct ShiftEntry {
  CScanToggle* pToggle;
  int* pCell;
};

// The exchange ordering of [first, last): an entry moves forward whenever a
// later one comes before it. Kept as it is (rather than a library sort) so that
// switches sharing a place line up the same way every time.
template <class Before>
void ExchangeOrder(std::vector<ShiftEntry>& entries, std::size_t first, std::size_t last, Before before) {
  for (std::size_t i = first; i + 1 < last; ++i)
    for (std::size_t j = i; j < last; ++j)
      if (before(entries[j], entries[i])) std::swap(entries[i], entries[j]);
}

}  // namespace

void CZelvorView::OnToggleSelectedSwitches() {
  for (CScanToggle* pToggle : m_doc.m_listSelToggles) {
    WarnSwitchScanOff();
    if (!HasCellKind(*pToggle)) continue;
    pToggle->m_nState = pToggle->m_nState == 1 ? 0 : 1;
    if (int* pCell = BoundDriveCell(m_doc, *pToggle)) *pCell = *pCell == 1 ? 0 : 1;
  }
  m_bRedrawAll = 1;
}

void CZelvorView::OnSetSelectedSwitchesHigh() {
  for (CScanToggle* pToggle : m_doc.m_listSelToggles) {
    WarnSwitchScanOff();
    if (!HasCellKind(*pToggle)) continue;
    pToggle->m_nState = 1;
    if (int* pCell = BoundDriveCell(m_doc, *pToggle)) *pCell = pToggle->m_bInvert ? 0 : 1;
  }
  m_bRedrawAll = 1;
}

void CZelvorView::OnSetSelectedSwitchesLow() {
  for (CScanToggle* pToggle : m_doc.m_listSelToggles) {
    WarnSwitchScanOff();
    if (!HasCellKind(*pToggle)) continue;
    pToggle->m_nState = 0;
    if (int* pCell = BoundDriveCell(m_doc, *pToggle)) *pCell = pToggle->m_bInvert ? 1 : 0;
  }
  m_bRedrawAll = 1;
}

void CZelvorView::OnShiftInZero() {
  m_bShiftInZero = !m_bShiftInZero;
  m_bShiftInOne = 0;
  m_bShiftWrap = 0;
  m_nShiftFill = 0;
  SetStatusPaneText(2, m_bShiftInZero ? "SH 0" : "");
}

void CZelvorView::OnShiftInOne() {
  m_bShiftInOne = !m_bShiftInOne;
  m_bShiftInZero = 0;
  m_bShiftWrap = 0;
  m_nShiftFill = 1;
  SetStatusPaneText(2, m_bShiftInOne ? "SH 1" : "");
}

void CZelvorView::OnShiftWrap() {
  m_bShiftWrap = !m_bShiftWrap;
  m_bShiftInZero = 0;
  m_bShiftInOne = 0;
  SetStatusPaneText(2, m_bShiftWrap ? "WRP" : "");
}

void CZelvorView::OnShiftSwitchesRight() {
  if ((m_bShiftInZero || m_bShiftInOne || m_bShiftWrap) && !m_doc.m_listSelToggles.empty())
    ShiftSwitchGroups(ShiftDirection::Right);
}

void CZelvorView::OnShiftSwitchesLeft() {
  if ((m_bShiftInZero || m_bShiftInOne || m_bShiftWrap) && !m_doc.m_listSelToggles.empty())
    ShiftSwitchGroups(ShiftDirection::Left);
}

void CZelvorView::OnShiftSwitchesUp() {
  if ((m_bShiftInZero || m_bShiftInOne || m_bShiftWrap) && !m_doc.m_listSelToggles.empty())
    ShiftSwitchGroups(ShiftDirection::Up);
}

void CZelvorView::OnShiftSwitchesDown() {
  if ((m_bShiftInZero || m_bShiftInOne || m_bShiftWrap) && !m_doc.m_listSelToggles.empty())
    ShiftSwitchGroups(ShiftDirection::Down);
}

void CZelvorView::ShiftSwitchGroups(ShiftDirection direction) {
  std::vector<ShiftEntry> entries;
  for (CScanToggle* pToggle : m_doc.m_listSelToggles)
    if (int* pCell = BoundDriveCell(m_doc, *pToggle)) entries.push_back({pToggle, pCell});

  // Right and left shift along rows, up and down along columns.
  const bool bRows = direction == ShiftDirection::Right || direction == ShiftDirection::Left;
  const auto primary = [bRows](const ShiftEntry& e) { return bRows ? e.pToggle->m_nY : e.pToggle->m_nX; };
  const auto secondary = [bRows](const ShiftEntry& e) { return bRows ? e.pToggle->m_nX : e.pToggle->m_nY; };
  // The first entry of a group is the one the values move towards.
  const bool bDescending = direction == ShiftDirection::Right || direction == ShiftDirection::Down;

  ExchangeOrder(entries, 0, entries.size(),
                [&](const ShiftEntry& a, const ShiftEntry& b) { return primary(a) < primary(b); });

  for (std::size_t nFirst = 0; nFirst < entries.size();) {
    std::size_t nEnd = nFirst + 1;
    while (nEnd < entries.size() && primary(entries[nEnd]) == primary(entries[nFirst])) ++nEnd;
    ExchangeOrder(entries, nFirst, nEnd, [&](const ShiftEntry& a, const ShiftEntry& b) {
      return bDescending ? secondary(a) > secondary(b) : secondary(a) < secondary(b);
    });

    const int nFirstValue = *entries[nFirst].pCell;
    for (std::size_t k = nFirst; k + 1 < nEnd; ++k) {
      *entries[k].pCell = *entries[k + 1].pCell;
      entries[k].pToggle->m_nState = StateForCell(*entries[k].pCell, entries[k].pToggle->m_bInvert);
    }
    ShiftEntry& last = entries[nEnd - 1];
    // Wrapping a switch alone in its row or column is no change at all.
    if (!m_bShiftWrap || nEnd - nFirst > 1) {
      *last.pCell = m_bShiftWrap ? nFirstValue : m_nShiftFill;
      last.pToggle->m_nState = StateForCell(*last.pCell, last.pToggle->m_bInvert);
    }
    nFirst = nEnd;
  }
  m_bRedrawAll = 1;
}

}  // namespace tavrin
