#pragma once
// A block the Intel algorithm could not erase: the status register's verdict,
// and the user's choice to abort, go on with the next block or try again.
// Shown from the flash worker through the UI thread; the caller fills the
// values before and reads the choice after.
#include <cstdint>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgIntelEraseBlockError : public CDialog {
 public:
  enum : int {
    IDD = 7142,
    IDC_ADDRESS = 2065,
    IDC_ATTEMPTS = 2066,
    IDC_VOLTAGE_STATUS = 2059,
    IDC_ERASE_STATUS = 2060,
    IDC_TIMEOUT_STATUS = 2061,
    IDC_ABORT = 2062,
    IDC_NEXT = 2063,
    IDC_RETRY = 2064,
    IDC_HELP_BUTTON = 2056,
  };

  CDlgIntelEraseBlockError();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnAbort();
  void OnNext();
  void OnRetry();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_nAddress = 0;
  int m_nAttempts = 0;
  std::uint8_t m_bAbort = 0;
  std::uint8_t m_bNext = 0;
  std::uint8_t m_bRetry = 0;
  std::uint8_t m_bLowVoltage = 0;
  std::uint8_t m_bTimeout = 0;
  std::uint8_t m_bEraseError = 0;
};

}  // namespace tavrin
