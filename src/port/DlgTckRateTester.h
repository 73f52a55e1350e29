#pragma once
// TCK Rate Tester: the pod, its TCK rates and the current one. No error test
// is run at any rate, so the errors field stays empty rather than show a
// figure nobody measured.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgTckRateTester : public CDialog {
 public:
  enum : int {
    IDD = 7170,
    IDC_RUN_TEST = 2205,
    IDC_ERRORS = 2206,
    IDC_CURRENT_POD = 2207,
    IDC_RATE_COUNT = 2208,
    IDC_RATE_LIST = 2210,
  };

  explicit CDlgTckRateTester(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnRunTest();

 protected:
  const MessageMap& GetMessageMap() const override;
  // The Help button has no topic here.
  void OnHelp() override {}

 public:
  int m_nPodType = 0;
  int m_nRateCount = 0;
  int m_nTckIndex = 1;  // 1-based
  std::vector<std::string> m_astrRateNames;
};

}  // namespace tavrin
