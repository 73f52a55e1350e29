#pragma once
// The cable tester opened for a port of cable type 1.
#include "port/DlgCablePodTester.h"

namespace tavrin {

class CDlgXilinxPodTester : public CDlgCablePodTester {
 public:
  enum : int {
    IDD = 7163,
    IDC_TCK = 2159,
    IDC_TMS = 2160,
    IDC_TDI = 2161,
    IDC_REFRESH = 2164,
    IDC_XPT_ON = 2167,
    IDC_XPT_OFF = 2168,
  };
  static constexpr int kCableType = 1;
  static const CablePodTesterIds kIds;

  explicit CDlgXilinxPodTester(CDialog* parent = nullptr);
};

}  // namespace tavrin
