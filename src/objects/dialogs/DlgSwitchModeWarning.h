#pragma once
// Shown when a switch is clicked while its device is in neither EXTEST nor INTEST. The opener hands in its setting and takes m_bShowAgain back
// only when the dialog ends with OK.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgSwitchModeWarning : public CDialog {
 public:
  enum : int {
    IDD = 237,
    IDI_WARNING = 215,
    IDC_DO_NOT_SHOW = 1611,
  };
  static constexpr const char* kWarningText = "Switches only take effect when the device is in EXTEST or INTEST Mode.";

  explicit CDlgSwitchModeWarning(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnDoNotShow() { m_bShowAgain = !m_bShowAgain; }

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bShowAgain = 1;
};

}  // namespace tavrin
