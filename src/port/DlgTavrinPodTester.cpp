/*
 * Hands the shared cable pod tester this dialog's resource id, title and control ids.
 */
#include "port/DlgTavrinPodTester.h"

namespace tavrin {

const CablePodTesterIds CDlgTavrinPodTester::kIds{
    IDD, "Tavrin Pod Tester", IDC_TCK, IDC_TMS, IDC_TDI, IDC_REFRESH, IDC_XPT_ON, IDC_XPT_OFF};

CDlgTavrinPodTester::CDlgTavrinPodTester(CDialog*) : CDlgCablePodTester(kIds) {}

}  // namespace tavrin
