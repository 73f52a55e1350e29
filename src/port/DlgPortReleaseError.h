#pragma once
// The notice that a parallel port could not be released.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgPortReleaseError : public CDialog {
 public:
  enum : int { IDD = 241 };

  explicit CDlgPortReleaseError(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
