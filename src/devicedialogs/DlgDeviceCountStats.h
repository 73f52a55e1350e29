#pragma once
// The average and spread of repeated chain-length measurements. Nothing fills it
// yet: the result dialog that opens it keeps its button hidden.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgDeviceCountStats : public CDialog {
 public:
  enum : int {
    IDD = 245,
    IDC_STATS = 1659,
  };
  static constexpr const char* kExplanation =
      "To calculate Chain Integrity, all parts are placed in Bypass Mode and then 100 low side lobe correlation "
      "patterns are entered. The number of shifts required to get a correlation tells us the chain length.";

  explicit CDlgDeviceCountStats(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  // Two decimals, with a "0" before the point below 1 and a "-" when negative.
  static std::string FormatFixed2(float fValue);

  std::string m_strAverage;
  std::string m_strStdDev;
  std::string m_strStats;
};

}  // namespace tavrin
