#pragma once
// Tells the user a chain length in bits. The template ships with the program, but no
// command or dialog opens it.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgChainLength : public CDialog {
 public:
  enum : int {
    IDD = 243,
    IDC_CHAIN_LENGTH = 1617,
  };

  explicit CDlgChainLength(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

 protected:
  // The template has a Help button without a topic behind it.
  void OnHelp() override {}

 public:
  int m_nChainLength = 0;
};

}  // namespace tavrin
