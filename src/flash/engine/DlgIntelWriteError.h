#pragma once
// A word the Intel algorithm could not write: the status register's verdict,
// and the user's choice to abort, skip the word or try it again.
// Shown from the flash worker through the UI thread; the caller fills the
// values before and reads the choice after.
#include <cstdint>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgIntelWriteError : public CDialog {
 public:
  enum : int {
    IDD = 7140,
    IDC_ADDRESS = 2067,
    IDC_ATTEMPTS = 2068,
    IDC_WRITE_STATUS = 2071,
    IDC_LOCKED_STATUS = 2070,
    IDC_VOLTAGE_STATUS = 2069,
    IDC_ABORT = 2050,
    IDC_IGNORE = 2049,
    IDC_RETRY = 2051,
  };

  CDlgIntelWriteError();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnAbort();
  void OnIgnore();
  void OnRetry();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::uint8_t m_bAbort = 0;
  std::uint8_t m_bIgnore = 0;
  std::uint8_t m_bRetry = 0;
  int m_nAddress = 0;
  int m_nAttempts = 0;
  std::uint8_t m_bProgramError = 0;
  std::uint8_t m_bBlockLocked = 0;
  std::uint8_t m_bLowVoltage = 0;
};

}  // namespace tavrin
