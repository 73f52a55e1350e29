#pragma once
// What every page of the Flash Programmer sheet shares: the pointers into the
// document's setup that the sheet hands it, its own device list and pin array,
// and the Load, Save and Clear All Pages buttons over the flash setup file.
// Pages write into the setup at once, so Cancel of the sheet undoes nothing.
#include <string>
#include <vector>

#include "flash/setup/FlashSetupRecord.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CFlashSetupPage : public CPropertyPage {
 public:
  // nSetupFileBox: the read-only box across the top that names the setup file.
  CFlashSetupPage(int nTemplateId, int nSetupFileBox) : CPropertyPage(nTemplateId), m_nSetupFileBox(nSetupFileBox) {}

  // The sheet's hand-over. apDevices holds the chain's devices without the
  // BYPASS-only ones; nMaxPins sizes the page's pin array.
  void Attach(CFlashSetupRecord* pSetup, std::string* pstrFlashSetupFile, std::string* pstrDefaultFlashDir,
              std::vector<CScanObj*> apDevices, int nMaxPins);

  // mode "LOAD" or "SAVE"; a cancelled dialog empties the setup file name.
  void PromptFlashSetupFileName(const std::string& strMode);
  // The page's own first step, the file dialog, then the writer.
  void SaveFlashSetupFile();
  void OnLoad();
  void OnClearAllPages();

  std::vector<std::string> m_astrSyntaxErrors;
  int m_nSyntaxErrors = 0;

 protected:
  // What the page does before a save; false stops it.
  virtual bool BeforeSave() { return true; }
  // Shows the setup as it now stands.
  virtual void ShowPage() = 0;
  void ShowSetupFileName();

  // How the reader reports a Signal line whose pin is wrong on a known DUT.
  const char* m_pszSignalPinError = "<signal> <PinNum, or no OUTPUT cell> ";
  CFlashSetupRecord* m_pSetup = nullptr;
  std::string* m_pstrFlashSetupFile = nullptr;
  std::string* m_pstrDefaultFlashDir = nullptr;
  std::vector<CScanObj*> m_apDevices;
  std::vector<CScanPin*> m_apPins;

 private:
  int m_nSetupFileBox;
};

}  // namespace tavrin
