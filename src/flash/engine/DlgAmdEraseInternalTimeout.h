#pragma once
// An AMD chip erase that a PROM's own timer ended (DQ5): which PROMs timed out.
// Shown from the flash worker through the UI thread; the caller fills the
// values before and reads the choice after.
#include <array>
#include <cstdint>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgAmdEraseInternalTimeout : public CDialog {
 public:
  enum : int {
    IDD = 7152,
    IDC_PROM0 = 2109,
    IDC_PROM1 = 2110,
    IDC_PROM2 = 2111,
    IDC_PROM3 = 2112,
    IDC_ABORT = 2113,
    IDC_HELP_BUTTON = 2056,
  };

  CDlgAmdEraseInternalTimeout();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnAbort();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::uint8_t m_bAbort = 0;
  std::array<int, 4> m_anDq5Timeout{-1, -1, -1, -1};
};

}  // namespace tavrin
