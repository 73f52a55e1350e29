#pragma once
// JTAG Pod Tester: the pod signal panel with nothing behind it; the cable
// testers are the working form.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgJtagPodTester : public CDialog {
 public:
  enum : int {
    IDD = 7162,
    IDC_TCK = 2154,
    IDC_TMS = 2155,
    IDC_TDI = 2156,
  };

  explicit CDlgJtagPodTester(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
