#pragma once
// Asked when the document's port could not be opened again. OK (Select Another
// Port) runs the Port command again; Cancel (No Port) leaves the document without a
// port.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSelectPort : public CDialog {
 public:
  enum : int {
    IDD = 252,
    IDC_MESSAGE = 1740,
    IDC_NO_PORT = 2150,
    // Select Another Port carries the Cancel id, so Escape chooses it too.
    IDC_SELECT_ANOTHER_PORT = IDCANCEL,
  };
  static std::string NoLongerAvailableMessage(const std::string& portName) {
    return portName + " is no longer available.";
  }

  explicit CDlgSelectPort(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnCancel() override;
  void OnNoPort();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::string m_strMessage;
};

}  // namespace tavrin
