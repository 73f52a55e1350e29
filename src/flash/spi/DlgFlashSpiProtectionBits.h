#pragma once
// Asked by the SPI worker when the flash's protection bits are set at the start
// of a run. Esc sets no flag, which the run takes as going on quietly.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashSpiProtectionBits : public CDialog {
 public:
  enum : int {
    IDD = 7188,
    IDC_ABORT = 2338,
    IDC_DISABLE_PROTECTION = 2340,
    IDC_IGNORE = 2366,
  };

  CDlgFlashSpiProtectionBits() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override;
  void OnAbort();
  void OnDisableProtection();
  void OnIgnore();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bAbort = 0;
  int m_bIgnore = 0;
  int m_bDisableProtection = 0;
};

}  // namespace tavrin
