/*
 * Binds the shared cable-tester dialog to this tester's own template, caption and control ids.
 */
#include "port/DlgAlteraPodTester.h"

namespace tavrin {

const CablePodTesterIds CDlgAlteraPodTester::kIds{
    IDD, "Altera Pod Tester", IDC_TCK, IDC_TMS, IDC_TDI, IDC_REFRESH, IDC_XPT_ON, IDC_XPT_OFF};

CDlgAlteraPodTester::CDlgAlteraPodTester(CDialog*) : CDlgCablePodTester(kIds) {}

}  // namespace tavrin
