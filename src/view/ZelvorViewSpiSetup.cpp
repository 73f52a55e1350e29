// Create a Setup File of the SPI programmer: the SPI Flash Programmer sheet
// over the document's SPI setup, and what its OK takes into the SPI engine.
#include "document/ZelvorDoc.h"
#include "flash/spi/DlgFlashSpiProgrammer.h"
#include "flash/spi/SpiFlashEngine.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::BuildSpiSignalTable() { m_pSpiFlashEngine->BuildSpiSignalTable(); }

int CZelvorView::CheckSpiSetup(int bFromSetup) {
  return m_pSpiFlashEngine->CheckSpiSetup(m_doc.m_spiSetup, bFromSetup);
}

void CZelvorView::OnSpiFlashSetup() {
  CSpiFlashEngine& engine = *m_pSpiFlashEngine;
  CSpiFlashSetupRecord& setup = m_doc.m_spiSetup;
  // A check that sends the user back opens the sheet again over the same setup.
  for (;;) {
    engine.m_bSpiRunSkipProgram = 0;
    engine.m_bSpiRunSkipErase = 0;
    engine.m_bSpiRunSkipVerify = 0;
    CDlgFlashSpiProgrammer sheet;
    engine.m_pSpiSignals = &setup.m_listSpiSignals;
    engine.m_pSpiStatics = &setup.m_listSpiStatics;
    sheet.HandToPages(m_doc, engine.m_spiDevice, m_strSpiSetupFile);
    setup.m_bSpiSetupChecked = 0;
    if (sheet.DoModal() != IDOK) break;
    BuildSpiSignalTable();
    engine.TakeSpiRunSettings(setup);
    setup.m_bSpiSetupAccepted = 1;
    if (CheckSpiSetup(1)) {
      setup.m_bSpiSetupChecked = 1;
      break;
    }
  }
  // The check a run would make, whatever the sheet's end: it decides whether
  // the run commands come on.
  if (!CheckSpiSetup(0)) setup.m_bSpiSetupChecked = 0;
}

}  // namespace tavrin
