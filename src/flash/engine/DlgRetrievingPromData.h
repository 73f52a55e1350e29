#pragma once
// The modeless "Retrieving Prom Data..." window. The document builds the object
// with itself; its window is created and destroyed around every PROM read, so the
// object outlives many windows.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgRetrievingPromData : public CDialog {
 public:
  enum { IDD = 7137 };
  enum ControlId { IDC_PROM_PROGRESS = 2048 };
  // A byte's worth of steps: the bar counts the bytes of one 256-byte page.
  static constexpr int kProgressHigh = 255;

  CDlgRetrievingPromData();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
};

}  // namespace tavrin
