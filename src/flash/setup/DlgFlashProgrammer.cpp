#include "flash/setup/DlgFlashProgrammer.h"

#include <algorithm>
#include <vector>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"

namespace tavrin {

CDlgFlashProgrammer::CDlgFlashProgrammer() : CPropertySheet("") {
  AddPage(&m_pageProgram);
  AddPage(&m_pageSignal);
  AddPage(&m_pageBank);
  AddPage(&m_pageStatic);
  AddPage(&m_pageOption);
  AddPage(&m_pageAlgorithm);
}

int CDlgFlashProgrammer::OnInitDialog() {
  const int nResult = CPropertySheet::OnInitDialog();
  SetWindowText("Flash Programmer");
  return nResult;
}

void CDlgFlashProgrammer::HandToPages(CZelvorDoc& doc, std::string& strFlashSetupFile) {
  std::vector<CScanObj*> apDevices;
  int nMaxPins = 0;
  for (const auto& pDevice : doc.m_listDevices) {
    // A BYPASS-only device has no pins a setup row could use, but still counts
    // for the size of the pin arrays.
    nMaxPins = std::max(nMaxPins, pDevice->m_nPins);
    if (!pDevice->m_bBypassDevice) apDevices.push_back(pDevice.get());
  }
  for (int i = 0; i < GetPageCount(); ++i)
    static_cast<CFlashSetupPage*>(GetPage(i))
        ->Attach(&doc.m_flashSetup, &strFlashSetupFile, &doc.m_strDefaultFlashDir, apDevices, nMaxPins);
}

}  // namespace tavrin
