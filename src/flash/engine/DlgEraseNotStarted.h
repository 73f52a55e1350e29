#pragma once
// An erase command that no PROM acted on: DQ7 of each PROM's status word.
// Shown from the flash worker through the UI thread; the caller fills the
// values before and reads the choice after.
#include <array>
#include <cstdint>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgEraseNotStarted : public CDialog {
 public:
  enum : int {
    IDD = 7153,
    IDC_PROM0 = 2114,
    IDC_PROM1 = 2115,
    IDC_PROM2 = 2116,
    IDC_PROM3 = 2117,
    IDC_ABORT = 2118,
    IDC_HELP_BUTTON = 2056,
  };

  CDlgEraseNotStarted();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnAbort();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::uint8_t m_bAbort = 0;
  std::array<int, 4> m_anDq7Dropped{-1, -1, -1, -1};
};

}  // namespace tavrin
