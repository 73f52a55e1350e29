#pragma once
// A chip erase during which a PROM's DQ6 did not toggle: which PROMs were busy.
// Shown from the flash worker through the UI thread; the caller fills the
// values before and reads the choice after.
#include <array>
#include <cstdint>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgEraseNoToggle : public CDialog {
 public:
  enum : int {
    IDD = 7150,
    IDC_PROM0 = 2103,
    IDC_PROM1 = 2104,
    IDC_PROM2 = 2105,
    IDC_PROM3 = 2106,
    IDC_ABORT = 2108,
    IDC_HELP_BUTTON = 2056,
  };

  CDlgEraseNoToggle();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnAbort();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::uint8_t m_bAbort = 0;
  std::array<int, 4> m_anDq6Toggling{-1, -1, -1, -1};
};

}  // namespace tavrin
