/*
 * Binds the shared cable-tester dialog to this tester's own template, caption and control ids.
 */
#include "port/DlgLatticePodTester.h"

namespace tavrin {

const CablePodTesterIds CDlgLatticePodTester::kIds{
    IDD, "Lattice Pod Tester", IDC_TCK, IDC_TMS, IDC_TDI, IDC_REFRESH, IDC_XPT_ON, IDC_XPT_OFF};

CDlgLatticePodTester::CDlgLatticePodTester(CDialog*) : CDlgCablePodTester(kIds) {}

}  // namespace tavrin
