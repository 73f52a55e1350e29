#pragma once
// The banner that ends a log session in which every check passed.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfPlayPassed : public CDialog {
 public:
  enum { IDD = 268 };

  CDlgSvfPlayPassed();
  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
