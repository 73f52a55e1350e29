/*
 * Hands the shared cable pod tester this dialog's resource id, title and control ids.
 */
#include "port/DlgVorrelPodTester.h"

namespace tavrin {

const CablePodTesterIds CDlgVorrelPodTester::kIds{
    IDD, "Brolvane Vorrel Pod Tester", IDC_TCK, IDC_TMS, IDC_TDI, IDC_REFRESH, IDC_XPT_ON, IDC_XPT_OFF};

CDlgVorrelPodTester::CDlgVorrelPodTester(CDialog*) : CDlgCablePodTester(kIds) {}

}  // namespace tavrin
