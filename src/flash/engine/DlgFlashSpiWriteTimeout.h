#pragma once
// A page write whose status never reported completion in time. Run by the SPI
// worker while the status dialog is up; the worker reads the two flags.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashSpiWriteTimeout : public CDialog {
 public:
  enum : int {
    IDD = 7185,
    IDC_TIMEOUT_TEXT = 2337,
    IDC_ABORT = 2338,
    IDC_NEXT = 2339,
  };

  CDlgFlashSpiWriteTimeout() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnNext();
  void OnAbort();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bAbortWrite = 0;
  int m_bNextWrite = 0;
  // "0x" and the address, set by the opener.
  std::string m_strTimeoutAddress;
};

}  // namespace tavrin
