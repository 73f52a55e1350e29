#pragma once
// A fixed notice that the program has no port to reach the pod through. The template
// ships with the program, but no command or dialog opens it.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgPortAccessError : public CDialog {
 public:
  enum : int {
    IDD = 240,
    IDC_MESSAGE = 0xE101,
  };
  static constexpr const char* kMessage = "Port access error: Omvyre has no port.\nContact vendor for help.";

  explicit CDlgPortAccessError(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
