#pragma once
// Tells the user which of the four SPI signal pins the setup lacks, and whether
// no SPI device is chosen. The opener reads m_bReturnToSetup: right after the
// setup sheet it sends the user back to the sheet.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashSpiMissingSignals : public CDialog {
 public:
  enum : int {
    IDD = 7181,
    IDC_MISSING_SIGNALS = 2328,
    IDC_NO_DEVICE = 2329,
    IDC_RETURN_TO_SETUP = 2330,
  };

  CDlgFlashSpiMissingSignals() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnReturnToSetup();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bReturnToSetup = 0;
  // The missing names, CE first, separated by commas.
  std::string m_strMissingSignals;
  int m_bNoDevice = 0;
};

}  // namespace tavrin
