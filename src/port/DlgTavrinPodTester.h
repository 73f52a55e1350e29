#pragma once
// The cable tester opened for a port of cable type 4.
#include "port/DlgCablePodTester.h"

namespace tavrin {

class CDlgTavrinPodTester : public CDlgCablePodTester {
 public:
  enum : int {
    IDD = 7166,
    IDC_TCK = 2181,
    IDC_TMS = 2182,
    IDC_TDI = 2183,
    IDC_REFRESH = 2186,
    IDC_XPT_ON = 2184,
    IDC_XPT_OFF = 2185,
  };
  static constexpr int kCableType = 4;
  static const CablePodTesterIds kIds;

  explicit CDlgTavrinPodTester(CDialog* parent = nullptr);
};

}  // namespace tavrin
