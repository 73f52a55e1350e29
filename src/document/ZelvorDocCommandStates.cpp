// The update handlers that enable and check the document's commands.
#include "document/ZelvorDoc.h"

namespace tavrin {

// Adding a device is blocked only while the script recorder is open.
void CZelvorDoc::OnUpdateAddDevice(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bScriptRecorderOpen); }
// Disabled once a port is defined, so the document holds at most one port.
void CZelvorDoc::OnUpdateAddPort(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bScriptRecorderOpen && !m_bPortDefined); }
// Most add and bulk commands share one rule: enabled unless a script is playing.
void CZelvorDoc::OnUpdateAddLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
// Also disabled once the power LED exists, since the document keeps a single m_pPowerLed.
void CZelvorDoc::OnUpdateAddPowerLed(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bScriptPlaying && !m_bPowerLed); }
void CZelvorDoc::OnUpdateAddLatchingLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddSevenSegLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddHexLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddBarGraphLed(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddLedsAndSwitches(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddNetNames(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddToggleSwitch(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddMomentarySwitch(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddDipSwitch(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddHexThumbWheel(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddDecThumbWheel(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddSevenSegThumbWheel(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateAddTextBox(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateBulkLedsAndSwitches(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateBulkNetNames(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateBulkMarkPins(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateBulkAutoToggle(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateClearLatchingLeds(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateEditRefreshParts(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateResetScanChain(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateDeviceCount(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdateValidateBsdl(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
void CZelvorDoc::OnUpdatePackageBuilder(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }
// Delete and Duplicate follow flags the document keeps, not the script state.
void CZelvorDoc::OnUpdateEditDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanDelete); }
void CZelvorDoc::OnUpdateEditDuplicate(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanDuplicate); }

// Blocked while the script recorder, the flash programmer or the SPI programmer is open. Unlike
// Open and the Saves, it does not use FileCommandsAllowed.
void CZelvorDoc::OnUpdateFileNew(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!m_bScriptRecorderOpen && !m_bFlashProgOpen && !m_spiSetup.m_bSpiProgOpen);
}
void CZelvorDoc::OnUpdateFileOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FileCommandsAllowed()); }
void CZelvorDoc::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FileCommandsAllowed()); }
void CZelvorDoc::OnUpdateFileSaveAs(CCmdUI* pCmdUI) { pCmdUI->Enable(FileCommandsAllowed()); }

// With no recent-file list the entry is disabled. When UpdateMenu returns nonzero, the enable
// state follows FileCommandsAllowed; otherwise it stays as UpdateMenu left it.
void CZelvorDoc::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (!m_pRecentFileList) {
    pCmdUI->Enable(0);
    return;
  }
  if (m_pRecentFileList->UpdateMenu(pCmdUI)) pCmdUI->Enable(FileCommandsAllowed());
}

// The view and warning entries are check marks that mirror their show flags.
void CZelvorDoc::OnUpdateViewScanChain(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowScanChain != 0); }
void CZelvorDoc::OnUpdateViewLeds(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowLeds != 0); }
void CZelvorDoc::OnUpdateViewSwitches(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowSwitches != 0); }
void CZelvorDoc::OnUpdateViewShowLines(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowLines != 0); }
void CZelvorDoc::OnUpdateViewShowTextBoxes(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowTextBoxes != 0); }
void CZelvorDoc::OnUpdateAutoPlaceParts(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bAutoPlaceParts != 0); }
void CZelvorDoc::OnUpdateHighlightDevicesInExtest(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bHighlightDevicesInExtest != 0); }
void CZelvorDoc::OnUpdateShowExtestEntryWarning(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowExtestEntryWarning != 0); }
void CZelvorDoc::OnUpdateShowExtestExitWarning(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowExtestExitWarning != 0); }
void CZelvorDoc::OnUpdateShowSwitchExtestWarning(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowSwitchExtestWarning != 0); }
void CZelvorDoc::OnUpdateShowSwitchScanWarning(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowSwitchScanWarning != 0); }
// At a zoom of 1, 2 or 4 exactly one of these three entries is ticked.
void CZelvorDoc::OnUpdateZoom1x(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoom == 1); }
void CZelvorDoc::OnUpdateZoom2x(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoom == 2); }
void CZelvorDoc::OnUpdateZoom4x(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoom == 4); }
// The 1-pixel grid is ticked by size alone, whatever the zoom.
void CZelvorDoc::OnUpdateGrid1Pixel(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nGridSize == 1); }

// Ticks when the grid equals the per-zoom-1 size times the zoom. For the "8 pixels" entry (4 at
// zoom 1), grid 8 at zoom 2 ticks, and so does grid 16 at zoom 4. At an unknown zoom no grid entry
// here is ticked.
void CZelvorDoc::TickGrid(CCmdUI* pCmdUI, int nPixelsAtZoom1) const {
  pCmdUI->SetCheck(IsKnownZoom(m_nZoom) && m_nGridSize == nPixelsAtZoom1 * m_nZoom);
}

// The entries name the grid at zoom 2; at zoom 1 and 4 the same entry stands for
// half and twice as many canvas pixels.
void CZelvorDoc::OnUpdateGrid4Pixels(CCmdUI* pCmdUI) { TickGrid(pCmdUI, 2); }
void CZelvorDoc::OnUpdateGrid8Pixels(CCmdUI* pCmdUI) { TickGrid(pCmdUI, 4); }
void CZelvorDoc::OnUpdateGrid16Pixels(CCmdUI* pCmdUI) { TickGrid(pCmdUI, 8); }
// Printing and print preview are always disabled.
void CZelvorDoc::OnUpdateFilePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(0); }
void CZelvorDoc::OnUpdateFilePrintPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(0); }
void CZelvorDoc::OnUpdateParallelPortTester(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }

}  // namespace tavrin
