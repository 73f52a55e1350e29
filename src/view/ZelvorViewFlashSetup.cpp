// Create a Setup File: the Flash Programmer sheet over the document's parallel
// flash setup, and what its OK takes into the run settings.
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "flash/setup/DlgFlashProgrammer.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnFlashCreateSetupFile() {
  CZelvorDoc* pDoc = GetDocument();
  CFlashEngine& engine = *m_pFlashEngine;
  CFlashSetupRecord& setup = pDoc->m_flashSetup;
  // A check that sends the user back opens the sheet again over the same setup.
  for (;;) {
    // These stay cleared when the sheet is cancelled.
    engine.m_bTurboProgram = 0;
    engine.m_bSkipErase = 0;
    engine.m_bSkipProgram = 0;
    engine.m_bSkipVerify = 0;
    engine.AttachSetupRows();
    CDlgFlashProgrammer sheet;
    sheet.HandToPages(*pDoc, m_strFlashSetupFile);
    pDoc->m_bFlashSetupValid = 0;
    if (sheet.DoModal() != IDOK) return;

    BuildFlashPinTables();
    // A setup with no address mode set keeps the address settings of the
    // previous OK.
    const bool bAnyAddressMode = setup.m_bUseFileAddress || setup.m_bUseFileAddressAddOffset ||
                                 setup.m_bUseFileAddressSubOffset || setup.m_bIgnoreFileAddress;
    const int nOffset = engine.m_nFileAddressOffset;
    const int bOffsetAdd = engine.m_bFileAddressOffsetAdd;
    const int bIgnore = engine.m_bIgnoreFileAddress;
    const std::uint32_t nOverride = engine.m_nFileOverrideAddress;
    engine.TakeRunSettings(setup);
    if (!bAnyAddressMode) {
      engine.m_nFileAddressOffset = nOffset;
      engine.m_bFileAddressOffsetAdd = bOffsetAdd;
      engine.m_bIgnoreFileAddress = bIgnore;
      engine.m_nFileOverrideAddress = nOverride;
    }
    setup.m_bFlashSetupAccepted = 1;
    if (CheckFlashSetup(1)) {
      pDoc->m_bFlashSetupValid = 1;
      return;
    }
  }
}

}  // namespace tavrin
