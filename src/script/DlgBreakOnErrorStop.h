#pragma once
// Shown at the end of a single step in which a check failed while Break On
// Error is on.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgBreakOnErrorStop : public CDialog {
 public:
  enum { IDD = 282 };
  enum ControlId { IDC_ERROR_TEXT = 1854 };

  CDlgBreakOnErrorStop();
  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
