#pragma once
// Shown when a switch is clicked while its device is in neither EXTEST nor INTEST.
#include "objects/dialogs/DlgSwitchWarning.h"

namespace tavrin {

class CDlgSwitchModeWarning : public CDlgSwitchWarning {
 public:
  enum : int {
    IDD = 237,
    IDC_DO_NOT_SHOW = 1611,
  };
  static constexpr const char* kWarningText = "Switches only take effect when the device is in EXTEST or INTEST Mode.";

  explicit CDlgSwitchModeWarning(CDialog* = nullptr) : CDlgSwitchWarning(IDD, IDC_DO_NOT_SHOW, kWarningText) {}
};

}  // namespace tavrin
