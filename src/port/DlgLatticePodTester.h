#pragma once
// The cable tester opened for a port of cable type 2.
#include "port/DlgCablePodTester.h"

namespace tavrin {

class CDlgLatticePodTester : public CDlgCablePodTester {
 public:
  enum : int {
    IDD = 7164,
    IDC_TCK = 2175,
    IDC_TMS = 2176,
    IDC_TDI = 2177,
    IDC_REFRESH = 2180,
    IDC_XPT_ON = 2178,
    IDC_XPT_OFF = 2179,
  };
  static constexpr int kCableType = 2;
  static const CablePodTesterIds kIds;

  explicit CDlgLatticePodTester(CDialog* parent = nullptr);
};

}  // namespace tavrin
