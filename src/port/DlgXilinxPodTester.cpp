/*
 * Hands the shared cable pod tester the resource id, title and control ids of the cable type 1
 * dialog.
 */
#include "port/DlgXilinxPodTester.h"

namespace tavrin {

const CablePodTesterIds CDlgXilinxPodTester::kIds{
    IDD, "XILINX Pod Tester", IDC_TCK, IDC_TMS, IDC_TDI, IDC_REFRESH, IDC_XPT_ON, IDC_XPT_OFF};

CDlgXilinxPodTester::CDlgXilinxPodTester(CDialog*) : CDlgCablePodTester(kIds) {}

}  // namespace tavrin
