#pragma once
// A block whose lock bit would not clear, so it cannot be erased.
// Shown from the flash worker through the UI thread; the caller fills the
// values before and reads the choice after.
#include <cstdint>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgLockBitClearError : public CDialog {
 public:
  enum : int {
    IDD = 7141,
    IDC_ADDRESS = 2058,
    IDC_ATTEMPTS = 2057,
    IDC_ABORT = 2054,
    IDC_NEXT = 2053,
    IDC_RETRY = 2055,
    IDC_HELP_BUTTON = 2056,
  };

  CDlgLockBitClearError();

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
};

}  // namespace tavrin
