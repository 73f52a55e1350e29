#pragma once
// TAP Exerciser: the IEEE 1149.1 TAP state diagram with one push-like radio per
// state. Choosing a state only marks it; neither the chain's TAP nor the port
// is touched.
#include <array>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgTapExerciser : public CDialog {
 public:
  enum : int { IDD = 7161 };
  static constexpr int kStateCount = 16;
  // Radio of TAP state n (Test-Logic-Reset 0 to Update-IR 15).
  static constexpr std::array<int, kStateCount> kStateRadios = {2152, 2182, 2183, 2184, 2185, 2186, 2187, 2188,
                                                                2189, 2191, 2192, 2193, 2194, 2190, 2195, 2196};

  explicit CDlgTapExerciser(CDialog* parent = nullptr);

  static const char* StateName(int nState);

  const DialogLayout& GetLayout() const override;
  void OnState(int nState);

 protected:
  const MessageMap& GetMessageMap() const override;
  // The Help button has no topic here.
  void OnHelp() override {}
};

}  // namespace tavrin
