#pragma once
// Shown when a device's captured instruction register differs from the pattern its
// BSDL file expects. The opener sets the two bit strings (bit 0 first) and the
// device's user name, and on OK reads the two choices: Ignore these Errors turns
// the device's integrity test off, Stop Scanning keeps scanning off.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgChainIntegrityError : public CDialog {
 public:
  enum : int {
    IDD = 214,
    IDC_DUT_NAME = 1355,
    IDC_EXPECTED = 1360,
    IDC_CAPTURED = 1361,
    IDC_IGNORE_ERRORS = 1357,
    IDC_STOP_SCANNING = 1419,
    IDC_DISPLAY_ERROR_COUNTER = 1359,
  };

  explicit CDlgChainIntegrityError(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  int OnInitDialog() override;
  void OnIgnoreErrors();
  void OnStopScanning();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bIgnoreErrors = 0;
  int m_bStopScanning = 0;
  std::string m_strCaptured;
  std::string m_strExpected;
  std::string m_strDutName;
};

}  // namespace tavrin
