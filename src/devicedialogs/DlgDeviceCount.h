#pragma once
// Device Count's answer when the correlation pattern never came back through the
// chain. Repeat asks the opener to measure again.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgDeviceCount : public CDialog {
 public:
  enum : int {
    IDD = 246,
    IDC_RESULT = 1616,
    IDC_REPEAT = 1861,
  };
  static constexpr unsigned kHelpContext = 0x21C20;

  explicit CDlgDeviceCount(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  void OnRepeat();

 protected:
  const MessageMap& GetMessageMap() const override;
  void OnHelp() override;

 public:
  int m_bRepeat = 0;
};

}  // namespace tavrin
