#pragma once
// Shown when a switch is clicked while scanning is off. The opener hands in its setting and takes m_bShowAgain back
// only when the dialog ends with OK.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgSwitchScanWarning : public CDialog {
 public:
  enum : int {
    IDD = 236,
    IDI_WARNING = 215,
    IDC_DO_NOT_SHOW = 1610,
  };
  static constexpr const char* kWarningText = "Switches only work when the devices are being scanned.";

  explicit CDlgSwitchScanWarning(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnDoNotShow() { m_bShowAgain = !m_bShowAgain; }

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bShowAgain = 1;
};

}  // namespace tavrin
