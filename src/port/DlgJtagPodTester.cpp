/*
 * Gives the JTAG pod tester its template id and a fixed control grid; the class adds no handlers
 * of its own.
 */
#include "port/DlgJtagPodTester.h"

namespace tavrin {

CDlgJtagPodTester::CDlgJtagPodTester(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgJtagPodTester::GetLayout() const {
  // Built once on first call and shared by every instance.
  static const DialogLayout layout{
      IDD,
      "JTAG Pod Tester",
      {
          {IDC_STATIC, ControlKind::Static, "Press switch to drive signal at pod output.", 0, 0, 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "Pod Outputs", 0, 1, 0},
          {IDC_TCK, ControlKind::CheckBox, "TCK", 0, 2, 0},
          {IDC_TMS, ControlKind::CheckBox, "TMS", 0, 3, 0},
          {IDC_TDI, ControlKind::CheckBox, "TDI", 0, 4, 0},
          {IDC_STATIC, ControlKind::Static, "Pod Inputs", 0, 1, 2},
          {IDC_STATIC, ControlKind::Picture, "TDO", 0, 2, 2},
          {IDC_STATIC, ControlKind::Picture, "TDO", 0, 3, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 5, 2, 1, 1, CS_DEFAULT},
      },
  };
  return layout;
}

}  // namespace tavrin
