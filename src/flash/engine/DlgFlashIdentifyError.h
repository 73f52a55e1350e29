#pragma once
// Tells the user that identification found no CFI or JEDEC answer it could use;
// the run ends after it.
// Shown from the flash worker through the UI thread; OK closes it.

#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashIdentifyError : public CDialog {
 public:
  enum : int {
    IDD = 7143,
  };

  CDlgFlashIdentifyError();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
};

}  // namespace tavrin
