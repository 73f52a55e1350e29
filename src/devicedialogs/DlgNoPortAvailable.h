#pragma once
// A fixed notice that no port is free, with what usually holds it. The template
// ships with the program, but no command or dialog opens it.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgNoPortAvailable : public CDialog {
 public:
  enum : int {
    IDD = 239,
    IDC_MESSAGE = 0xE101,
  };
  static constexpr const char* kMessage =
      "No port is available.\nCheck that:\n   - no other copy of Omvyre is running\n"
      "   - no other program is using the port";

  explicit CDlgNoPortAvailable(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
