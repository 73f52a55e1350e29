#pragma once
// A word read back from the PROM that differs from the data file.
// Shown from the flash worker through the UI thread; the caller fills the
// values before and reads the choice after.
#include <cstdint>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgVerifyMismatch : public CDialog {
 public:
  enum : int {
    IDD = 7154,
    IDC_ADDRESS = 2124,
    IDC_FILE_DATA = 2123,
    IDC_PROM_DATA = 2067,
    IDC_ABORT = 2120,
    IDC_NEXT = 2121,
    IDC_RETRY = 2122,
    IDC_DONT_SHOW_AGAIN = 2119,
    IDC_HELP_BUTTON = 2056,
  };

  CDlgVerifyMismatch();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnAbort();
  void OnNext();
  void OnRetry();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_nAddress = 0;
  int m_nFileData = 0;
  int m_nPromData = 0;
  std::uint8_t m_bAbort = 0;
  std::uint8_t m_bNext = 0;
  std::uint8_t m_bRetry = 0;
};

}  // namespace tavrin
