#pragma once
// The chooser shown when several pods of the chosen type are attached. The opener
// hands in one entry per pod in pod-index order; m_nSelected is the chosen pod's
// 1-based number after OK.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSelectUsbPod : public CDialog {
 public:
  enum : int {
    IDD = 7536,
    IDC_POD_LIST = 2430,
    IDC_OK_BUTTON = 2431,
  };

  explicit CDlgSelectUsbPod(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOkButton();
  void OnDestroy() override { m_astrEntries.clear(); }

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::vector<std::string> m_astrEntries;
  int m_nEntries = 0;
  int m_nSelected = 0;
};

}  // namespace tavrin
