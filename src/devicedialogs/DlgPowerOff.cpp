/*
 * Runs the power-off choice as two check boxes that act as one either/or pair: reset and continue,
 * or stop scanning. OnInitDialog starts on reset and continue, and the click handlers keep exactly
 * one box checked through Choose. OnOK reads the boxes back and clears m_bKeepScanning only when
 * stopping was chosen.
 */
#include "devicedialogs/DlgPowerOff.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgPowerOff::CDlgPowerOff(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgPowerOff::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0, 2, 1},
          {IDC_STATIC, ControlKind::Static, "Power to board is OFF", 0, 0, 1, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Check Power to board then:", 0, 1, 1, 1, 2},
          {IDC_RESET_AND_CONTINUE, ControlKind::CheckBox, "Reset Chain && Continue", 0, 2, 1, 1, 2},
          {IDC_STOP_SCANNING, ControlKind::CheckBox, "Stop Scanning", 0, 3, 1, 1, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 4, 1, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 2},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgPowerOff::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_RESET_AND_CONTINUE, BN_CLICKED, &CDlgPowerOff::OnResetAndContinue),
      On(IDC_STOP_SCANNING, BN_CLICKED, &CDlgPowerOff::OnStopScanning),
  };
  return map;
}

void CDlgPowerOff::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_RESET_AND_CONTINUE, m_bResetAndContinue);
  DDX_Check(pDX, IDC_STOP_SCANNING, m_bStopScanning);
}

int CDlgPowerOff::OnInitDialog() {
  // Every opening starts on reset and continue, whatever the members held before.
  m_bResetAndContinue = 1;
  m_bStopScanning = 0;
  CDialog::OnInitDialog();
  CenterWindow();
  MessageBeep();
  return 1;
}

// Choose(1) gives stop 1 and reset 0, Choose(0) the reverse, and both boxes are redrawn to match.
void CDlgPowerOff::Choose(int bStopScanning) {
  m_bStopScanning = bStopScanning;
  m_bResetAndContinue = !bStopScanning;
  CheckDlgButton(IDC_STOP_SCANNING, m_bStopScanning);
  CheckDlgButton(IDC_RESET_AND_CONTINUE, m_bResetAndContinue);
}

void CDlgPowerOff::OnResetAndContinue() { Choose(0); }
void CDlgPowerOff::OnStopScanning() { Choose(1); }

void CDlgPowerOff::OnOK() {
  if (!UpdateData(1)) return;
  // The flag is only ever cleared here, so an opener that passed 0 gets 0 back.
  if (m_bStopScanning) m_bKeepScanning = 0;
  EndDialog(IDOK);
}

}  // namespace tavrin
