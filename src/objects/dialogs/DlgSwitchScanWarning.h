#pragma once
// Shown when a switch is clicked while scanning is off.
#include "objects/dialogs/DlgSwitchWarning.h"

namespace tavrin {

class CDlgSwitchScanWarning : public CDlgSwitchWarning {
 public:
  enum : int {
    IDD = 236,
    IDC_DO_NOT_SHOW = 1610,
  };
  static constexpr const char* kWarningText = "Switches only work when the devices are being scanned.";

  explicit CDlgSwitchScanWarning(CDialog* = nullptr) : CDlgSwitchWarning(IDD, IDC_DO_NOT_SHOW, kWarningText) {}
};

}  // namespace tavrin
