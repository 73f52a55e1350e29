#pragma once
// The cable tester opened for a port of cable type 48, the one whose TDI
// switch reaches the pod: it writes all three outputs to the pod's pins.
#include "port/DlgCablePodTester.h"

namespace tavrin {

class CDlgUsbPodTester : public CDlgCablePodTester {
 public:
  enum : int {
    IDD = 7169,
    IDC_TCK = 2199,
    IDC_TMS = 2200,
    IDC_TDI = 2201,
    IDC_REFRESH = 2204,
    IDC_XPT_ON = 2202,
    IDC_XPT_OFF = 2203,
  };
  static constexpr int kCableType = 48;
  static const CablePodTesterIds kIds;

  explicit CDlgUsbPodTester(CDialog* parent = nullptr);

  void OnTdi() override;
};

}  // namespace tavrin
