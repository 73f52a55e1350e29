/*
 * Builds the three-page SPI Flash Programmer sheet and gives every page the same pointers into the
 * document and the view. An edit on any page therefore lands in the one shared setup, and the
 * other pages see it.
 */
#include "flash/spi/DlgFlashSpiProgrammer.h"

#include <algorithm>
#include <vector>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"

namespace tavrin {

CDlgFlashSpiProgrammer::CDlgFlashSpiProgrammer() : CPropertySheet("") {
  AddPage(&m_pageDevice);
  AddPage(&m_pageStatic);
  AddPage(&m_pageOptions);
}

int CDlgFlashSpiProgrammer::OnInitDialog() {
  const int nResult = CPropertySheet::OnInitDialog();
  SetWindowText("SPI Flash Programmer");
  return nResult;
}

void CDlgFlashSpiProgrammer::HandToPages(CZelvorDoc& doc, CScanFlashSpiInfo& spiDevice, std::string& strSetupFile) {
  m_strDeviceFolder = doc.m_strWorkDir + "FlashDevices/";
  std::vector<CScanObj*> apDevices;
  int nMaxPins = 0;
  // nMaxPins is taken over every device, bypass ones included, while the list handed to the pages
  // keeps only devices without m_bBypassDevice.
  for (const auto& pDevice : doc.m_listDevices) {
    nMaxPins = std::max(nMaxPins, pDevice->m_nPins);
    if (!pDevice->m_bBypassDevice) apDevices.push_back(pDevice.get());
  }
  for (CSpiSetupPage* pPage : std::initializer_list<CSpiSetupPage*>{&m_pageDevice, &m_pageStatic, &m_pageOptions})
    pPage->Attach(&doc.m_spiSetup, &doc.m_strDefaultFlashDir, &strSetupFile, &spiDevice, &m_strDeviceFolder,
                  apDevices, nMaxPins);
}

}  // namespace tavrin
