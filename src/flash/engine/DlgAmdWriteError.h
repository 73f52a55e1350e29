#pragma once
// A word the AMD algorithm could not write: what was written and read back,
// and the user's choice to abort, skip the word or try it again.
// Shown from the flash worker through the UI thread; the caller fills the
// values before and reads the choice after.
#include <cstdint>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgAmdWriteError : public CDialog {
 public:
  enum : int {
    IDD = 7146,
    IDC_ADDRESS = 2088,
    IDC_ATTEMPTS = 2089,
    IDC_DATA_WRITTEN = 2090,
    IDC_DATA_READ = 2091,
    IDC_ABORT = 2092,
    IDC_IGNORE = 2093,
    IDC_RETRY = 2094,
  };

  CDlgAmdWriteError();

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
  int m_nAttempts = 0;
  int m_nAddress = 0;
  int m_nDataWritten = 0;
  int m_nDataRead = 0;
};

}  // namespace tavrin
