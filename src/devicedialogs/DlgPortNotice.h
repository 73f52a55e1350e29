#pragma once
// The two fixed port notices: no port is free (with what usually holds one), and
// the program has no port at all. Their templates ship with the program, but no
// command or dialog opens them.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgPortNotice : public CDialog {
 public:
  enum : int {
    IDD_NO_PORT_AVAILABLE = 239,
    IDD_PORT_ACCESS_ERROR = 240,
    IDC_MESSAGE = 0xE101,
  };
  static constexpr const char* kNoPortAvailable =
      "No port is available.\nCheck that:\n   - no other copy of Omvyre is running\n"
      "   - no other program is using the port";
  static constexpr const char* kPortAccessError = "Port access error: Omvyre has no port.\nContact vendor for help.";

  // templateId is IDD_NO_PORT_AVAILABLE or IDD_PORT_ACCESS_ERROR.
  explicit CDlgPortNotice(int templateId, CDialog* parent = nullptr);

  // The notice the template shows.
  static const char* MessageOf(int templateId);

  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
