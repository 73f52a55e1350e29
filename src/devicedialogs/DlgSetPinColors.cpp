/*
 * Edits three high/low colour pairs, for input, output and tristate cells. The pickers start
 * disabled, and clicking a kind's check box flips its member and enables or disables that kind's
 * two pickers. OnOK copies the chosen codes back only for kinds left checked, so the rest keep the
 * values the opener put in.
 */
#include "devicedialogs/DlgSetPinColors.h"

#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

CDlgSetPinColors::CDlgSetPinColors(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgSetPinColors::GetLayout() const {
  // Every picker starts disabled, matching the kind flags' default of 0.
  constexpr unsigned kPicker = CS_NOHEADER | CS_TOPROW | CS_DISABLED;
  static const DialogLayout layout{
      IDD,
      "Set Pin colors",
      {
          {IDC_PIN_TYPE, ControlKind::GroupBox, "PIN TYPE", 0, 0, 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "HIGH", IDC_PIN_TYPE, 0, 1},
          {IDC_STATIC, ControlKind::Static, "LOW", IDC_PIN_TYPE, 0, 2},
          {IDC_INPUT, ControlKind::CheckBox, "INPUT", IDC_PIN_TYPE, 1, 0},
          {IDC_INPUT_HIGH, ControlKind::ListView, "", IDC_PIN_TYPE, 1, 1, 1, 1, kPicker, 4, 1},
          {IDC_INPUT_LOW, ControlKind::ListView, "", IDC_PIN_TYPE, 1, 2, 1, 1, kPicker, 4, 1},
          {IDC_OUTPUT, ControlKind::CheckBox, "OUTPUT", IDC_PIN_TYPE, 2, 0},
          {IDC_OUTPUT_HIGH, ControlKind::ListView, "", IDC_PIN_TYPE, 2, 1, 1, 1, kPicker, 4, 1},
          {IDC_OUTPUT_LOW, ControlKind::ListView, "", IDC_PIN_TYPE, 2, 2, 1, 1, kPicker, 4, 1},
          {IDC_TRISTATE, ControlKind::CheckBox, "TRISTATE", IDC_PIN_TYPE, 3, 0},
          {IDC_TRISTATE_HIGH, ControlKind::ListView, "", IDC_PIN_TYPE, 3, 1, 1, 1, kPicker, 4, 1},
          {IDC_TRISTATE_LOW, ControlKind::ListView, "", IDC_PIN_TYPE, 3, 2, 1, 1, kPicker, 4, 1},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 1, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgSetPinColors::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_INPUT, BN_CLICKED, &CDlgSetPinColors::OnInput),
      On(IDC_OUTPUT, BN_CLICKED, &CDlgSetPinColors::OnOutput),
      On(IDC_TRISTATE, BN_CLICKED, &CDlgSetPinColors::OnTristate),
  };
  return map;
}

void CDlgSetPinColors::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_INPUT, m_bInput);
  DDX_Check(pDX, IDC_OUTPUT, m_bOutput);
  DDX_Check(pDX, IDC_TRISTATE, m_bTristate);
}

int CDlgSetPinColors::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // Each picker is given its member's code, so a kind left clear still shows the pair it will
  // keep.
  FillColorList(*this, IDC_INPUT_HIGH, m_nInputHigh, kColorRows);
  FillColorList(*this, IDC_INPUT_LOW, m_nInputLow, kColorRows);
  FillColorList(*this, IDC_OUTPUT_HIGH, m_nOutputHigh, kColorRows);
  FillColorList(*this, IDC_OUTPUT_LOW, m_nOutputLow, kColorRows);
  FillColorList(*this, IDC_TRISTATE_HIGH, m_nTristateHigh, kColorRows);
  FillColorList(*this, IDC_TRISTATE_LOW, m_nTristateLow, kColorRows);
  return 1;
}

// The member is flipped rather than read from the box, so it stays right only while box and member
// start in step. After the flip, 1 enables both pickers and 0 disables them.
void CDlgSetPinColors::ToggleKind(int& bKind, int nHighId, int nLowId) {
  bKind = !bKind;
  GetDlgItem(nHighId)->EnableWindow(bKind);
  GetDlgItem(nLowId)->EnableWindow(bKind);
}

void CDlgSetPinColors::ReadPair(int bKind, int nHighId, int nLowId, int& nHigh, int& nLow) {
  // A kind left clear returns without touching nHigh and nLow, keeping the opener's codes.
  if (!bKind) return;
  // Read with the same kColorRows used when the pickers were filled.
  nHigh = ColorFromList(*this, nHighId, kColorRows);
  nLow = ColorFromList(*this, nLowId, kColorRows);
}

// The pickers are read first, then the base OnOK finishes the dialog.
void CDlgSetPinColors::OnOK() {
  ReadPair(m_bInput, IDC_INPUT_HIGH, IDC_INPUT_LOW, m_nInputHigh, m_nInputLow);
  ReadPair(m_bOutput, IDC_OUTPUT_HIGH, IDC_OUTPUT_LOW, m_nOutputHigh, m_nOutputLow);
  ReadPair(m_bTristate, IDC_TRISTATE_HIGH, IDC_TRISTATE_LOW, m_nTristateHigh, m_nTristateLow);
  CDialog::OnOK();
}

}  // namespace tavrin
