/*
 * Lets the user choose one global scan cell view. The three check boxes behave as a single choice
 * through Toggle, which also records that the user clicked at all. OnOK turns the ticked box into
 * a view code: input 1, output 2, tristate 4, or -1 when none is ticked.
 */
#include "devicedialogs/DevPinStateP6.h"

namespace tavrin {

CDevPinStateP6::CDevPinStateP6() : CPropertyPage(IDD) {}

const DialogLayout& CDevPinStateP6::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Global Cell View",
      {
          {IDC_STATIC, ControlKind::Static, "Set Global Pin Scan Cell to View:", 0, 0, 0},
          {IDC_INPUT, ControlKind::CheckBox, "INPUT", 0, 1, 0},
          {IDC_OUTPUT, ControlKind::CheckBox, "OUTPUT", 0, 2, 0},
          {IDC_TRISTATE, ControlKind::CheckBox, "TRISTATE", 0, 3, 0},
      }};
  return layout;
}

const CDialog::MessageMap& CDevPinStateP6::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_INPUT, BN_CLICKED, &CDevPinStateP6::OnInput),
      On(IDC_OUTPUT, BN_CLICKED, &CDevPinStateP6::OnOutput),
      On(IDC_TRISTATE, BN_CLICKED, &CDevPinStateP6::OnTristate),
  };
  return map;
}

int CDevPinStateP6::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The device's current view is deliberately not shown.
  m_nCellView = -1;
  m_bInput = m_bOutput = m_bTristate = 0;
  CheckDlgButton(IDC_INPUT, 0);
  CheckDlgButton(IDC_OUTPUT, 0);
  CheckDlgButton(IDC_TRISTATE, 0);
  return 1;
}

void CDevPinStateP6::Toggle(int& bFlag) {
  // Set on any click, even one that leaves nothing ticked.
  m_bCellViewChanged = 1;
  bFlag = !bFlag;
  if (bFlag) {
    // The address compare keeps only the flag just set: with input ticked, a click on output
    // leaves output 1, input 0 and tristate 0.
    m_bInput = &bFlag == &m_bInput;
    m_bOutput = &bFlag == &m_bOutput;
    m_bTristate = &bFlag == &m_bTristate;
  }
  // All three boxes are rewritten so the screen matches the flags after the others were cleared.
  CheckDlgButton(IDC_INPUT, m_bInput);
  CheckDlgButton(IDC_OUTPUT, m_bOutput);
  CheckDlgButton(IDC_TRISTATE, m_bTristate);
}

void CDevPinStateP6::OnInput() { Toggle(m_bInput); }
void CDevPinStateP6::OnOutput() { Toggle(m_bOutput); }
void CDevPinStateP6::OnTristate() { Toggle(m_bTristate); }

void CDevPinStateP6::OnOK() {
  m_nCellView = m_bInput ? 1 : m_bOutput ? 2 : m_bTristate ? 4 : -1;
}

}  // namespace tavrin
