// The view's parallel flash entries: the scan primitives every scan of the view
// goes through, the setup's pin tables and check, and the run commands, all done
// by the engine.
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "platform/CmdUI.h"
#include "view/ZelvorView.h"

namespace tavrin {

int CZelvorView::ScanChainCapture() { return m_pFlashEngine->ScanChainCapture(); }

int CZelvorView::ScanChainNoCapture() { return m_pFlashEngine->ScanChainNoCapture(); }

void CZelvorView::BuildFlashPinTables() { m_pFlashEngine->BuildFlashPinTables(); }

int CZelvorView::CheckFlashSetup(int bFromSetup) { return m_pFlashEngine->CheckFlashSetup(bFromSetup); }

namespace {

// The files the options block of the run names.
void NameRunFiles(CFlashEngine& engine, const std::string& strScanFile, const std::string& strSetupFile) {
  engine.m_strRunScanFile = strScanFile;
  engine.m_strRunSetupFile = strSetupFile;
}

}  // namespace

void CZelvorView::OnFlashProgram() {
  NameRunFiles(*m_pFlashEngine, m_doc.GetTitle(), m_strFlashSetupFile);
  m_pFlashEngine->OnFlashProgram();
  m_bRedrawAll = 1;
}

void CZelvorView::OnFlashErase() {
  NameRunFiles(*m_pFlashEngine, m_doc.GetTitle(), m_strFlashSetupFile);
  m_pFlashEngine->OnFlashErase();
  m_bRedrawAll = 1;
}

void CZelvorView::OnFlashPromInfo() {
  NameRunFiles(*m_pFlashEngine, m_doc.GetTitle(), m_strFlashSetupFile);
  m_pFlashEngine->OnFlashPromInfo();
  m_bRedrawAll = 1;
}

void CZelvorView::OnFlashVerify() {
  NameRunFiles(*m_pFlashEngine, m_doc.GetTitle(), m_strFlashSetupFile);
  m_pFlashEngine->OnFlashVerify();
  m_bRedrawAll = 1;
}

void CZelvorView::OnUpdateFlashRun(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_doc.m_flashSetup.m_bFlashSetupChecked && !m_pFlashEngine->IsFlashRunLive());
}

}  // namespace tavrin
