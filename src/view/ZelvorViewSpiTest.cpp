// Flash Test of the SPI tool bar: the canvas objects give way to a panel of
// LEDs and switches on the four SPI pins and the static pins, for checking the
// wiring by hand with scanning on.
#include <string>
#include <vector>

#include "document/ZelvorDoc.h"
#include "flash/engine/DlgFlashTestNotice.h"
#include "flash/spi/SpiFlashEngine.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

constexpr int kSpiColorRed = 2;
constexpr int kSpiColorCyan = 7;
constexpr int kOutputSwitch = 2;
constexpr int kTristateSwitch = 4;
constexpr int kSpiColumnStep = 24;
constexpr int kBandStep = 92;
constexpr int kColumnsPerBand = 32;

struct SignalColumn {
  const char* pszName;
  int nLeft;   // of the heading; the row labels stand 14 further right
  int nFirst;  // of the column, before the grid
};
constexpr SignalColumn kSignalColumns[] = {
    {"SI", 10, 70}, {"SO", 160, 220}, {"SCK", 310, 370}, {"CE", 460, 520}};

// Text boxes sit a little lower on the coarser grids, level with the LEDs.
int TextOffset(const CZelvorDoc& doc) { return doc.m_nGridSize == 8 ? 4 : doc.m_nGridSize == 16 ? 12 : 0; }

void AddSpiRowLabels(CZelvorDoc& doc, int x, int yInput, int yOutput, int yTristate) {
  doc.AddTextBox("Input", x, yInput, 14, FW_NORMAL, 0);
  doc.AddTextBox("Output", x, yOutput, 14, FW_NORMAL, 0);
  doc.AddTextBox("Tristate", x, yTristate, 14, FW_NORMAL, 0);
}

}  // namespace

void CZelvorView::AddSpiTestLabels() {
  const int off = TextOffset(m_doc);
  m_doc.AddTextBox("TEST: Verify JTAG signals you selected in the Setup menu.", 10, off + 10, 20, FW_BOLD, 0);
  for (const SignalColumn& column : kSignalColumns) {
    m_doc.AddTextBox(column.pszName, column.nLeft, off + 50, 16, FW_BOLD, 1);
    AddSpiRowLabels(m_doc, column.nLeft + 14, off + 74, off + 98, off + 122);
  }
  m_doc.AddTextBox("STATICS", 10, off + 160, 16, FW_BOLD, 1);
  AddSpiRowLabels(m_doc, 24, off + 184, off + 208, off + 232);
}

void CZelvorView::AddSpiTestSignalColumn(int nSignal) {
  if (nSignal < 0 || nSignal > 3) return;
  const CSpiFlashEngine& spi = *m_pSpiFlashEngine;
  const CFlashBusSignal* apPins[] = {&spi.m_sigSpiSI, &spi.m_sigSpiSO, &spi.m_sigSpiSCK, &spi.m_sigSpiCE};
  const CFlashBusSignal& pin = *apPins[nSignal];
  const SignalColumn& column = kSignalColumns[nSignal];
  if (!pin.m_pDevice) return;

  int x = column.nFirst;
  int y = 70;
  int s = kSpiColumnStep;
  SnapToGrid(&x);
  SnapToGrid(&y);
  SnapToGrid(&s);
  const int nIn = pin.m_nInputCell;
  const int nOut = pin.m_nOutputCell;
  const int nCtl = pin.m_nControlCell;
  if (nIn >= 0) m_doc.AddLedForPin(pin.m_pDevice, nIn, nOut, nCtl, x, y, "", kSpiColorRed);
  if (nOut >= 0) m_doc.AddToggleForPin(pin.m_pDevice, nIn, nOut, nCtl, x, y + s, "", kOutputSwitch, kSpiColorRed);
  // The name stands under the column either way: as the tristate switch's
  // label, or as a text where that switch would be.
  if (nCtl >= 0)
    m_doc.AddToggleForPin(pin.m_pDevice, nIn, nOut, nCtl, x, y + 2 * s, column.pszName, kTristateSwitch, kSpiColorRed);
  else
    m_doc.AddTextBox(column.pszName, x, y + 3 * s - 1, 12, FW_NORMAL, 0);
}

void CZelvorView::AddSpiTestStaticColumns() {
  struct WorkRow {
    const CScanFlashSetupInfo* pRow;
    bool bUsed;
  };
  std::vector<WorkRow> aRows;
  if (const CSpiFlashSetupRecord::RowList* pStatics = m_pSpiFlashEngine->m_pSpiStatics)
    for (const auto& pRow : *pStatics) aRows.push_back({pRow.get(), false});

  int x = 70;
  int y = 180;
  int s = kSpiColumnStep;
  SnapToGrid(&x);
  SnapToGrid(&y);
  SnapToGrid(&s);
  int nColumns = 0;
  // One column a pin: its output and tristate rows may stand anywhere in the
  // list, in either order.
  for (std::size_t i = 0; i < aRows.size(); ++i) {
    if (aRows[i].bUsed) continue;
    aRows[i].bUsed = true;
    const CScanFlashSetupInfo& row = *aRows[i].pRow;
    const bool bOutputRow = row.m_nCellKind == kOutputSwitch;
    const int nPartnerKind = bOutputRow ? kTristateSwitch : kOutputSwitch;
    const CScanFlashSetupInfo* pPartner = nullptr;
    for (std::size_t j = i + 1; j < aRows.size() && !pPartner; ++j) {
      const CScanFlashSetupInfo& other = *aRows[j].pRow;
      if (other.m_strDevice == row.m_strDevice && other.m_strPin == row.m_strPin &&
          other.m_nCellKind == nPartnerKind) {
        pPartner = &other;
        aRows[j].bUsed = true;
      }
    }
    const CScanFlashSetupInfo* pOutput = bOutputRow ? &row : pPartner;
    const CScanFlashSetupInfo* pTristate = bOutputRow ? pPartner : &row;

    if (row.m_nInputCell >= 0)
      m_doc.AddLedForPin(row.m_pDevice, row.m_nInputCell, row.m_nOutputCell, row.m_nControlCell, x, y, "",
                         kSpiColorCyan);
    if (pOutput)
      m_doc.AddToggleForPin(pOutput->m_pDevice, pOutput->m_nInputCell, pOutput->m_nOutputCell,
                            pOutput->m_nControlCell, x, y + s, "", kOutputSwitch, kSpiColorCyan);
    if (pTristate)
      m_doc.AddToggleForPin(pTristate->m_pDevice, pTristate->m_nInputCell, pTristate->m_nOutputCell,
                            pTristate->m_nControlCell, x, y + 2 * s, "", kTristateSwitch, kSpiColorCyan);
    x += kSpiColumnStep;
    SnapToGrid(&x);

    // A full band opens the next one only when a column is still to come.
    const std::size_t nLast = aRows.size() - 1;
    const bool bMoreToCome = i != nLast && !(i + 1 == nLast && aRows[nLast].bUsed);
    if (++nColumns == kColumnsPerBand && bMoreToCome) {
      nColumns = 0;
      y += kBandStep;
      SnapToGrid(&y);
      x = 70;
      SnapToGrid(&x);
      AddSpiRowLabels(m_doc, 24, y + 4, y + s + 4, y + 2 * s + 4);
    }
  }

  if (m_doc.m_nCanvasWidth < x) m_doc.m_nCanvasWidth = x + 48;
  if (m_doc.m_nCanvasHeight < y) m_doc.m_nCanvasHeight = y + 96;
  OnUpdate();
}

void CZelvorView::OnSpiFlashTest() {
  // The panel would bind its LEDs and switches to a device deleted since the
  // setup was checked.
  if (!m_pSpiFlashEngine->RefindSpiDevices()) return;

  if (!ClearCanvasForFlashTest()) return;

  AddSpiTestLabels();
  for (int nSignal = 0; nSignal < 4; ++nSignal) AddSpiTestSignalColumn(nSignal);
  AddSpiTestStaticColumns();

  m_nZoom = 2;
  m_bRedrawAll = 1;
}

}  // namespace tavrin
