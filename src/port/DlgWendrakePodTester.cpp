/*
 * Hands the shared cable pod tester this dialog's resource id, title and control ids; all
 * behaviour comes from the base.
 */
#include "port/DlgWendrakePodTester.h"

namespace tavrin {

const CablePodTesterIds CDlgWendrakePodTester::kIds{
    IDD, "Brolvane Wendrake Pod Tester", IDC_TCK, IDC_TMS, IDC_TDI, IDC_REFRESH, IDC_XPT_ON, IDC_XPT_OFF};

CDlgWendrakePodTester::CDlgWendrakePodTester(CDialog*) : CDlgCablePodTester(kIds) {}

}  // namespace tavrin
