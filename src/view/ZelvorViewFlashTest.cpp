// The view's View Prom command and the Flash Test panel: a column of an LED and
// two switches for every pin of the flash setup, laid out on the grid at zoom 2.
#include <string>
#include <vector>

#include "document/ZelvorDoc.h"
#include "flash/engine/DlgFlashTestNotice.h"
#include "flash/engine/FlashEngine.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

constexpr int kFlashColorRed = 2;
constexpr int kFlashColorGreen = 3;
constexpr int kFlashColorPurple = 6;
constexpr int kFlashColorCyan = 7;
constexpr int kCellOutputKind = 2;
constexpr int kCellControlKind = 4;

constexpr int kPanelLeft = 70;
constexpr int kLabelLeft = 24;
constexpr int kHeadingLeft = 10;
constexpr int kFlashColumnStep = 24;
constexpr int kLineStep = 92;
constexpr int kColumnsPerLine = 32;

// Cells of one column; -1 where the pin has none.
struct ColumnCells {
  CScanObj* pDevice = nullptr;
  int nInput = -1;
  int nOutput = -1;
  int nControl = -1;
};

ColumnCells CellsOf(const CFlashBusSignal& pin) {
  return {pin.m_pDevice, pin.m_nInputCell, pin.m_nOutputCell, pin.m_nControlCell};
}

ColumnCells CellsOf(const CScanFlashSetupInfo& row) {
  return {row.m_pDevice, row.m_nInputCell, row.m_nOutputCell, row.m_nControlCell};
}

void AddFlashRowLabels(CZelvorDoc& doc, int yInput, int yOutput, int yTristate) {
  doc.AddTextBox("Input", kLabelLeft, yInput, 14, FW_NORMAL, 0);
  doc.AddTextBox("Output", kLabelLeft, yOutput, 14, FW_NORMAL, 0);
  doc.AddTextBox("Tristate", kLabelLeft, yTristate, 14, FW_NORMAL, 0);
}

}  // namespace

void CZelvorView::OnFlashViewProm() {
  m_pFlashEngine->OnFlashViewProm();
  m_bRedrawAll = 1;
}

void CZelvorView::SnapToGrid(int* pnValue) const {
  // A grid read from a scan file may be 0; such a grid snaps nothing.
  const int nGrid = m_doc.m_nGridSize > 0 ? m_doc.m_nGridSize : 1;
  const int r = *pnValue % nGrid;
  if (r > 0) *pnValue += nGrid - r;
  if (*pnValue < 0) *pnValue = 0;
}

namespace {

// The layout terms of the panel on the view's grid.
struct PanelGeometry {
  int off;
  int dy;
};

PanelGeometry Geometry(const CZelvorView& view, const CZelvorDoc& doc) {
  PanelGeometry g{doc.m_nGridSize == 8 ? 4 : doc.m_nGridSize == 16 ? 12 : 0, kFlashColumnStep};
  view.SnapToGrid(&g.dy);
  return g;
}

// One column at (x, y): an LED on the input cell, switches on the output and
// control cells; a pin without a control cell gets its name as text instead.
void PlaceColumn(CZelvorDoc& doc, const PanelGeometry& g, const ColumnCells& c, int x, int y, int nColor,
                 const std::string& strName, bool bNameText) {
  if (c.nInput != -1) doc.AddLedForPin(c.pDevice, c.nInput, c.nOutput, c.nControl, x, y, "", nColor);
  if (c.nOutput != -1)
    doc.AddToggleForPin(c.pDevice, c.nInput, c.nOutput, c.nControl, x, y + g.dy, "", kCellOutputKind, nColor);
  if (c.nControl != -1)
    doc.AddToggleForPin(c.pDevice, c.nInput, c.nOutput, c.nControl, x, y + 2 * g.dy, bNameText ? strName : "",
                        kCellControlKind, nColor);
  else if (bNameText)
    doc.AddTextBox(strName, x, y + 3 * g.dy - 1, 12, FW_NORMAL, 0);
}

}  // namespace

void CZelvorView::BuildFlashTestLabels() {
  const PanelGeometry g = Geometry(*this, m_doc);
  m_doc.AddTextBox("TEST: Verify JTAG signals you selected in the Setup menu.", kHeadingLeft, g.off + 10, 20,
                   FW_BOLD, 0);
  static const struct {
    const char* pszText;
    int y;
  } kHeadings[] = {{"ADDRESS", 50}, {"DATA", 160}, {"OE", 280},      {"CE", 390},
                   {"WE", 500},     {"ALE", 610}, {"STATICS", 720}};
  for (const auto& heading : kHeadings) {
    const int y = g.off + heading.y;
    m_doc.AddTextBox(heading.pszText, kHeadingLeft, y, 16, FW_BOLD, 1);
    AddFlashRowLabels(m_doc, y + 24, y + 48, y + 72);
  }
}

namespace {

// Columns for the present pins of a table, from index nHigh down to 0, so that
// the highest bit stands at the left.
void PlaceTableColumns(CZelvorView& view, CZelvorDoc& doc, const CFlashEngine::PinTable& table, int nHigh,
                       int nStartY, int nColor, const char* pszName) {
  const PanelGeometry g = Geometry(view, doc);
  int x = kPanelLeft;
  int y = nStartY;
  view.SnapToGrid(&x);
  view.SnapToGrid(&y);
  if (nHigh >= CFlashEngine::kMaxSignals) nHigh = CFlashEngine::kMaxSignals - 1;
  for (int n = nHigh; n >= 0; --n) {
    const CFlashBusSignal& pin = table[static_cast<std::size_t>(n)];
    if (!pin.m_pDevice) continue;
    PlaceColumn(doc, g, CellsOf(pin), x, y, nColor, pszName + std::to_string(n), true);
    x += kFlashColumnStep;
    view.SnapToGrid(&x);
  }
}

}  // namespace

void CZelvorView::BuildFlashTestAddressPanel() {
  const CFlashEngine& e = *m_pFlashEngine;
  PlaceTableColumns(*this, m_doc, e.m_aFlashAddrPins, e.m_nFlashAddrPinMax, 70, kFlashColorRed, "A");
}

void CZelvorView::BuildFlashTestDataPanel() {
  const CFlashEngine& e = *m_pFlashEngine;
  PlaceTableColumns(*this, m_doc, e.m_aFlashDataPins, e.m_nFlashDataPinCount - 1, 180, kFlashColorGreen, "D");
}

void CZelvorView::BuildFlashTestOePanel() {
  PlaceTableColumns(*this, m_doc, m_pFlashEngine->m_aFlashOePins, 31, 300, kFlashColorGreen, "OE");
}

void CZelvorView::BuildFlashTestCePanel() {
  PlaceTableColumns(*this, m_doc, m_pFlashEngine->m_aFlashCePins, 31, 410, kFlashColorGreen, "CE");
}

void CZelvorView::BuildFlashTestWePanel() {
  PlaceTableColumns(*this, m_doc, m_pFlashEngine->m_aFlashWePins, 31, 520, kFlashColorGreen, "WE");
}

void CZelvorView::BuildFlashTestAlePanel() {
  const CFlashBusSignal& pin = m_pFlashEngine->m_flashAlePin;
  if (!pin.m_pDevice) return;
  const PanelGeometry g = Geometry(*this, m_doc);
  int x = kPanelLeft;
  int y = 630;
  SnapToGrid(&x);
  SnapToGrid(&y);
  PlaceColumn(m_doc, g, CellsOf(pin), x, y, kFlashColorGreen, "ALE", true);
}

void CZelvorView::BuildFlashTestStaticBankPanel() {
  const PanelGeometry g = Geometry(*this, m_doc);
  int x = kPanelLeft;
  int y = 740;
  SnapToGrid(&x);
  SnapToGrid(&y);
  auto nextColumn = [&] {
    x += kFlashColumnStep;
    SnapToGrid(&x);
  };
  auto newLine = [&] {
    y += kLineStep;
    SnapToGrid(&y);
    x = kPanelLeft;
    SnapToGrid(&x);
  };

  // A pin's output and control rows share one column.
  struct WorkRow {
    CScanFlashSetupInfo* pRow;
    bool bPlaced;
  };
  std::vector<WorkRow> aRows;
  if (CFlashSetupRecord::RowList* pStatics = m_pFlashEngine->m_pFlashStaticRows)
    for (auto& pRow : *pStatics) aRows.push_back({pRow.get(), false});
  int nColumns = 0;
  for (std::size_t i = 0; i < aRows.size(); ++i) {
    if (aRows[i].bPlaced) continue;
    CScanFlashSetupInfo& row = *aRows[i].pRow;
    aRows[i].bPlaced = true;
    const bool bOutputRow = row.m_nCellKind == kCellOutputKind;
    const int nPartnerKind = bOutputRow ? kCellControlKind : kCellOutputKind;
    CScanFlashSetupInfo* pPartner = nullptr;
    for (std::size_t j = i + 1; j < aRows.size() && !pPartner; ++j) {
      CScanFlashSetupInfo& other = *aRows[j].pRow;
      if (other.m_strDevice == row.m_strDevice && other.m_strPin == row.m_strPin &&
          other.m_nCellKind == nPartnerKind) {
        pPartner = &other;
        aRows[j].bPlaced = true;
      }
    }
    const CScanFlashSetupInfo* pOutput = bOutputRow ? &row : pPartner;
    const CScanFlashSetupInfo* pControl = bOutputRow ? pPartner : &row;
    const ColumnCells c = CellsOf(row);
    if (c.nInput != -1) m_doc.AddLedForPin(c.pDevice, c.nInput, c.nOutput, c.nControl, x, y, "", kFlashColorCyan);
    if (pOutput && pOutput->m_nOutputCell != -1)
      m_doc.AddToggleForPin(pOutput->m_pDevice, pOutput->m_nInputCell, pOutput->m_nOutputCell,
                            pOutput->m_nControlCell, x, y + g.dy, "", kCellOutputKind, kFlashColorCyan);
    if (pControl && pControl->m_nControlCell != -1)
      m_doc.AddToggleForPin(pControl->m_pDevice, pControl->m_nInputCell, pControl->m_nOutputCell,
                            pControl->m_nControlCell, x, y + 2 * g.dy, "", kCellControlKind, kFlashColorCyan);
    nextColumn();
    const std::size_t nLast = aRows.size() - 1;
    const bool bMayFollow = i != nLast && !(i + 1 == nLast && aRows[nLast].bPlaced);
    if (++nColumns == kColumnsPerLine && bMayFollow) {
      nColumns = 0;
      newLine();
      AddFlashRowLabels(m_doc, y + g.off + 4, y + g.dy + 4, y + 2 * g.dy + 4);
    }
  }

  newLine();
  m_doc.AddTextBox("BANK SELECTS", kHeadingLeft, y + g.off, 16, FW_BOLD, 1);
  y += 20;
  SnapToGrid(&y);
  AddFlashRowLabels(m_doc, y + g.off + 4, y + g.dy + g.off + 4, y + 2 * g.dy + g.off + 4);

  nColumns = 0;
  if (CFlashSetupRecord::RowList* pBanks = m_pFlashEngine->m_pFlashBankRows) {
    std::size_t nLeft = pBanks->size();
    for (auto& pRow : *pBanks) {
      --nLeft;
      PlaceColumn(m_doc, g, CellsOf(*pRow), x, y, kFlashColorPurple, "", false);
      nextColumn();
      if (++nColumns == kColumnsPerLine && nLeft != 0) {
        nColumns = 0;
        newLine();
        AddFlashRowLabels(m_doc, y + g.off + 4, y + g.dy + 4, y + 2 * g.dy + 4);
      }
    }
  }

  if (x > m_doc.m_nCanvasWidth) m_doc.m_nCanvasWidth = x + 48;
  if (y > m_doc.m_nCanvasHeight) m_doc.m_nCanvasHeight = y + 96;
  OnUpdate();
}

bool CZelvorView::ClearCanvasForFlashTest() {
  CDlgFlashTestNotice dlg;
  if (dlg.DoModal() != IDOK) return false;
  if (dlg.m_bSaveScanFile) {
    m_doc.DoFileSaveAs();
    return false;
  }

  m_doc.SetModifiedFlag(1);
  m_doc.RemoveAllCanvasObjects();
  // The panel is laid out at zoom 2; the devices that stay are rescaled to it
  // before the panel is placed. The grid changes only now that the user chose
  // the panel: a 16-unit grid would spread it too far.
  m_doc.OnZoom2x();
  if (m_doc.m_nGridSize == 16) m_doc.m_nGridSize = 8;
  return true;
}

void CZelvorView::OnFlashTest() {
  CFlashEngine& engine = *m_pFlashEngine;
  // The pin tables point at devices that may have left the chain since the
  // setup was checked; the panel would bind to nothing.
  if (!engine.RefindFlashDevices()) return;

  if (!ClearCanvasForFlashTest()) return;

  BuildFlashTestLabels();
  BuildFlashTestAddressPanel();
  BuildFlashTestDataPanel();
  BuildFlashTestOePanel();
  BuildFlashTestCePanel();
  BuildFlashTestWePanel();
  BuildFlashTestAlePanel();
  BuildFlashTestStaticBankPanel();

  m_nZoom = 2;
  m_bRedrawAll = 1;
}

}  // namespace tavrin
