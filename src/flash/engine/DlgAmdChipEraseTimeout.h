#pragma once
// An AMD chip erase still busy when its time limit ran out.
// Shown from the flash worker through the UI thread; OK closes it.

#include "platform/Dialog.h"

namespace tavrin {

class CDlgAmdChipEraseTimeout : public CDialog {
 public:
  enum : int {
    IDD = 7156,
    IDC_HELP_BUTTON = 2056,
  };

  CDlgAmdChipEraseTimeout();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

 protected:
  const MessageMap& GetMessageMap() const override;
};

}  // namespace tavrin
