#pragma once
// The cable tester opened for a port of cable type 3.
#include "port/DlgCablePodTester.h"

namespace tavrin {

class CDlgAlteraPodTester : public CDlgCablePodTester {
 public:
  enum : int {
    IDD = 7165,
    IDC_TCK = 2169,
    IDC_TMS = 2170,
    IDC_TDI = 2171,
    IDC_REFRESH = 2174,
    IDC_XPT_ON = 2172,
    IDC_XPT_OFF = 2173,
  };
  static constexpr int kCableType = 3;
  static const CablePodTesterIds kIds;

  explicit CDlgAlteraPodTester(CDialog* parent = nullptr);
};

}  // namespace tavrin
