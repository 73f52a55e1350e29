/*
 * Runs the SPI setup file Load and Save shared by every page. Both go through
 * PromptSpiSetupFileName, which leaves the chosen path in the shared setup file name or empties it
 * on cancel. Each caller therefore checks for an empty name before going on. Load hands the setup,
 * chain devices and device list to CSpiSetupFile and collects its errors; Save checks device
 * names, prompts for a file, then writes.
 */
#include <memory>
#include <string>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "flash/spi/SpiSetupFile.h"
#include "flash/spi/SpiSetupPage.h"
#include "platform/CommonDialogs.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

constexpr const char* kSpiSetupFilter = "Flash Setup Files (*.spi)|*.spi|Text Files (*.txt)|*.txt||";
// The file dialogs' name buffers hold 255 characters.
constexpr std::size_t kMaxSpiFileName = 255;

bool HasBlank(const std::string& str) { return str.find_first_of(" \t") != std::string::npos; }

}  // namespace

void CSpiSetupPage::PromptSpiSetupFileName(const std::string& strMode) {
  const bool bLoad = strMode == "LOAD";
  const unsigned nFlags = OFN_HIDEREADONLY | (bLoad ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  // The current name is offered as the starting name, cut to the dialog's buffer length.
  CFileDialog dlg(bLoad ? 1 : 0, "TXT", m_pstrSetupFile->substr(0, kMaxSpiFileName), nFlags, kSpiSetupFilter);
  dlg.m_strTitle = bLoad ? "Load Flash Program Setup File" : "Save Flash Program Setup File";
  dlg.m_strInitialDir = *m_pstrDefaultFlashDir;
  dlg.m_nFilterIndex = 1;
  if (dlg.DoModal() != IDOK) {
    // A cancel forgets the file's name; the top box says so at once.
    m_pstrSetupFile->clear();
    if (const int nBox = SetupFileBox()) ShowSetupFile(nBox);
    return;
  }
  *m_pstrSetupFile = dlg.GetPathName();
  const std::size_t nSlash = m_pstrSetupFile->find_last_of('/');
  // Only a forward slash splits off the folder; a path without one leaves the default folder as it
  // was.
  if (nSlash != std::string::npos) *m_pstrDefaultFlashDir = m_pstrSetupFile->substr(0, nSlash);
}

void CSpiSetupPage::ChooseSpiDevice(std::size_t nEntry, bool) {
  CopySpiDevice(*m_pSpiDevice, m_listSpiDevices.At(nEntry));
}

void CSpiSetupPage::OnLoadSpiSetup() {
  PromptSpiSetupFileName("LOAD");
  if (m_pstrSetupFile->empty()) return;
  m_astrSetupErrors.clear();
  m_nSetupErrors = 0;
  CSpiSetupFile file(*m_pSetup, m_listChainDevices, m_listSpiDevices);
  file.m_bDevicePage = IsDevicePage();
  // The callback goes through the virtual ChooseSpiDevice, so a page's override decides how the
  // matched list entry becomes the chosen part.
  file.m_chooseDevice = [this](std::size_t nEntry, bool bInserted) { ChooseSpiDevice(nEntry, bInserted); };
  const int bRead = file.LoadSpiSetupFile(*m_pstrSetupFile);
  m_astrSetupErrors = std::move(file.m_astrSetupErrors);
  m_nSetupErrors = file.m_nSetupErrors;
  // Only AfterSpiLoad waits on a successful read. The error dialog below appears whenever errors
  // were counted, even when the file was not read.
  if (bRead) AfterSpiLoad();
  if (m_nSetupErrors >= 1) {
    CDlgSyntaxErrors dlg;
    dlg.m_astrErrors = m_astrSetupErrors;
    dlg.m_nErrors = m_nSetupErrors;
    dlg.m_strFileName = *m_pstrSetupFile;
    dlg.m_strFileKind = "FLASH";
    dlg.DoModal();
  }
}

void CSpiSetupPage::SaveSpiSetupFile() {
  if (!BeforeSpiSave()) return;
  // The file separates its columns with blanks: such a name would not read back.
  for (const auto* pList : {&m_pSetup->m_listSpiSignals, &m_pSetup->m_listSpiStatics})
    for (const auto& pRow : *pList)
      if (HasBlank(pRow->m_strDut)) {
        AfxMessageBox("The Device Name " + pRow->m_strDut +
                          " contains spaces and could not be read back from a setup file.\n"
                          "Rename the device before saving the setup.",
                      MB_ICONINFORMATION);
        return;
      }
  // The name check runs before the prompt, so a setup that cannot be saved never asks for a file
  // name.
  PromptSpiSetupFileName("SAVE");
  if (m_pstrSetupFile->empty()) return;
  // A failed write returns before the top box is refreshed.
  if (!CSpiSetupFile::WriteSpiSetupFile(*m_pstrSetupFile, *m_pSetup, SpiDeviceToSave())) return;
  if (const int nBox = SetupFileBox()) ShowSetupFile(nBox);
}

}  // namespace tavrin
