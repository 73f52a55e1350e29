#pragma once
// The cable tester opened for a port of cable type 96.
#include "port/DlgCablePodTester.h"

namespace tavrin {

class CDlgVorrelPodTester : public CDlgCablePodTester {
 public:
  enum : int {
    IDD = 7168,
    IDC_TCK = 2193,
    IDC_TMS = 2194,
    IDC_TDI = 2195,
    IDC_REFRESH = 2198,
    IDC_XPT_ON = 2196,
    IDC_XPT_OFF = 2197,
  };
  static constexpr int kCableType = 96;
  static const CablePodTesterIds kIds;

  explicit CDlgVorrelPodTester(CDialog* parent = nullptr);
};

}  // namespace tavrin
