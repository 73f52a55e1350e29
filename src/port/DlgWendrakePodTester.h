#pragma once
// The cable tester opened for a port of cable type 0.
#include "port/DlgCablePodTester.h"

namespace tavrin {

class CDlgWendrakePodTester : public CDlgCablePodTester {
 public:
  enum : int {
    IDD = 7167,
    IDC_TCK = 2187,
    IDC_TMS = 2188,
    IDC_TDI = 2189,
    IDC_REFRESH = 2192,
    IDC_XPT_ON = 2190,
    IDC_XPT_OFF = 2191,
  };
  static constexpr int kCableType = 0;
  static const CablePodTesterIds kIds;

  explicit CDlgWendrakePodTester(CDialog* parent = nullptr);
};

}  // namespace tavrin
