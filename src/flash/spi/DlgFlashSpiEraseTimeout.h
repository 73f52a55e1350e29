#pragma once
// Reports an erase that did not finish in time; the SPI worker only waits for
// it to close.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashSpiEraseTimeout : public CDialog {
 public:
  enum : int { IDD = 7184 };

  CDlgFlashSpiEraseTimeout() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
