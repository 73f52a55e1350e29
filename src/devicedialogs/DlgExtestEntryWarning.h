#pragma once
// Shown by Device Options when a device is switched into EXTEST or INTEST. Device
// Options takes m_bShowWarning back whatever button ended the dialog.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgExtestEntryWarning : public CDialog {
 public:
  enum : int {
    IDD = 228,
    IDC_WARNING_TEXT = 1759,
    IDC_DO_NOT_SHOW = 1509,
  };
  static constexpr const char* kWarningText =
      "BEWARE:  in EXTEST/INTEST Mode it is possible for you to drive pins "
      "that are already being driven by other parts. Please use caution "
      "when enabling any output buffers!";

  explicit CDlgExtestEntryWarning(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnDoNotShow();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bShowWarning = 1;
};

}  // namespace tavrin
