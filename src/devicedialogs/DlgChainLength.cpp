/*
 * Shows one line giving m_nChainLength, which the opener sets before DoModal; OnInitDialog writes
 * it into the static after the base call has built the controls.
 */
#include "devicedialogs/DlgChainLength.h"

#include <string>

namespace tavrin {

CDlgChainLength::CDlgChainLength(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgChainLength::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Chain Length",
      {
          {IDC_CHAIN_LENGTH, ControlKind::Static, "", 0, 0, 0, 1, 2, 0, 28},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 1},
      }};
  return layout;
}

int CDlgChainLength::OnInitDialog() {
  CDialog::OnInitDialog();
  // With m_nChainLength 12 the static reads "The chain length is 12".
  SetDlgItemText(IDC_CHAIN_LENGTH, "The chain length is " + std::to_string(m_nChainLength));
  return 1;
}

}  // namespace tavrin
