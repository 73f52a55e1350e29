#pragma once
// The SPI Flash Programmer sheet over the document's SPI setup and the view's
// SPI part: the Device, Setup Static Pins and Options pages, which edit both in
// place.
#include <string>

#include "flash/spi/DlgFlashSpiProgProgrammerP1.h"
#include "flash/spi/DlgFlashSpiProgSetupOptionsP4.h"
#include "flash/spi/DlgFlashSpiProgSetupStaticP3.h"
#include "platform/Dialog.h"

namespace tavrin {

class CZelvorDoc;

class CDlgFlashSpiProgrammer : public CPropertySheet {
 public:
  CDlgFlashSpiProgrammer();

  int OnInitDialog() override;
  // Hands every page the document's SPI setup and default flash folder, the
  // view's part and setup file name, its own list of the chain's devices (no
  // BYPASS-only ones) and the device list folder under the start-up folder.
  void HandToPages(CZelvorDoc& doc, CScanFlashSpiInfo& spiDevice, std::string& strSetupFile);

  CDlgFlashSpiProgProgrammerP1 m_pageDevice;
  CDlgFlashSpiProgSetupStaticP3 m_pageStatic;
  CDlgFlashSpiProgSetupOptionsP4 m_pageOptions;
  // The pages point at it: it lives as long as they do.
  std::string m_strDeviceFolder;
};

}  // namespace tavrin
