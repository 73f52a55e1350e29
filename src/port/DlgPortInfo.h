#pragma once
// Port Information: the name of a port, with a button that opens the Parallel
// Port Tester.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgPortInfo : public CDialog {
 public:
  enum : int {
    IDD = 151,
    IDC_PORT_NAME = 1107,
    IDC_PORT_TESTER = 1173,
  };

  explicit CDlgPortInfo(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPortTester();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::string m_strPortName;
};

}  // namespace tavrin
