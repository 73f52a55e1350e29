#include "flash/setup/FlashSetupPage.h"

#include <utility>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "flash/setup/FlashSetupFile.h"
#include "platform/CommonDialogs.h"

namespace tavrin {

namespace {

constexpr const char* kSetupFilter = "Flash Setup Files (*.fls)|*.fls|Text Files (*.txt)|*.txt||";
// The file dialogs' name buffers hold 255 characters.
constexpr std::size_t kMaxFileName = 255;

}  // namespace

void CFlashSetupPage::Attach(CFlashSetupRecord* pSetup, std::string* pstrFlashSetupFile,
                             std::string* pstrDefaultFlashDir, std::vector<CScanObj*> apDevices, int nMaxPins) {
  m_pSetup = pSetup;
  m_pstrFlashSetupFile = pstrFlashSetupFile;
  m_pstrDefaultFlashDir = pstrDefaultFlashDir;
  m_apDevices = std::move(apDevices);
  m_apPins.assign(static_cast<std::size_t>(nMaxPins > 0 ? nMaxPins : 0), nullptr);
}

void CFlashSetupPage::ShowSetupFileName() { SetDlgItemText(m_nSetupFileBox, " Setup File: " + *m_pstrFlashSetupFile); }

void CFlashSetupPage::PromptFlashSetupFileName(const std::string& strMode) {
  const bool bLoad = strMode == "LOAD";
  const unsigned nFlags = OFN_HIDEREADONLY | (bLoad ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  CFileDialog dlg(bLoad ? 1 : 0, "TXT", m_pstrFlashSetupFile->substr(0, kMaxFileName), nFlags, kSetupFilter);
  dlg.m_strTitle = bLoad ? "Load Flash Program Setup File" : "Save Flash Program Setup File";
  dlg.m_strInitialDir = *m_pstrDefaultFlashDir;
  dlg.m_nFilterIndex = 1;
  if (dlg.DoModal() != IDOK) {
    m_pstrFlashSetupFile->clear();
    return;
  }
  *m_pstrFlashSetupFile = dlg.GetPathName();
  const std::size_t nSlash = m_pstrFlashSetupFile->find_last_of('/');
  if (nSlash != std::string::npos) *m_pstrDefaultFlashDir = m_pstrFlashSetupFile->substr(0, nSlash);
}

void CFlashSetupPage::SaveFlashSetupFile() {
  if (!BeforeSave()) return;
  PromptFlashSetupFileName("SAVE");
  if (m_pstrFlashSetupFile->empty()) return;
  CFlashSetupFile file(*m_pSetup, m_apDevices);
  if (file.WriteFlashSetupFile(*m_pstrFlashSetupFile)) ShowSetupFileName();
}

void CFlashSetupPage::OnLoad() {
  PromptFlashSetupFileName("LOAD");
  if (m_pstrFlashSetupFile->empty()) return;
  m_astrSyntaxErrors.clear();
  m_nSyntaxErrors = 0;
  CFlashSetupFile file(*m_pSetup, m_apDevices);
  file.m_pszSignalPinError = m_pszSignalPinError;
  const int bOpened = file.LoadFlashSetupFile(*m_pstrFlashSetupFile);
  m_astrSyntaxErrors = std::move(file.m_astrSyntaxErrors);
  m_nSyntaxErrors = file.m_nSyntaxErrors;
  if (bOpened) ShowPage();
  if (m_nSyntaxErrors >= 1) {
    CDlgSyntaxErrors dlg(this);
    dlg.m_astrErrors = m_astrSyntaxErrors;
    dlg.m_nErrors = m_nSyntaxErrors;
    dlg.m_strFileName = *m_pstrFlashSetupFile;
    dlg.m_strFileKind = "FLASH";
    dlg.DoModal();
  }
}

void CFlashSetupPage::OnClearAllPages() {
  m_pSetup->SetClearAllDefaults();
  ShowPage();
}

}  // namespace tavrin
