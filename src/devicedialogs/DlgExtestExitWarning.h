#pragma once
// Asked before devices still in EXTEST or INTEST are left that way (New, close,
// delete). The opener passes its show-warning setting, the mode of the last device
// concerned (2 EXTEST, otherwise INTEST) and the devices' names joined with commas;
// it stores m_bShowWarning back whatever the result, and goes on only after OK.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgExtestExitWarning : public CDialog {
 public:
  enum : int {
    IDD = 229,
    IDC_WARNING_TEXT = 1758,
    IDC_DO_NOT_SHOW = 1511,
  };

  explicit CDlgExtestExitWarning(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnDoNotShow();
  std::string WarningText() const;

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bShowWarning = 1;
  int m_nMode = 0;
  std::string m_strDutNames;
};

}  // namespace tavrin
