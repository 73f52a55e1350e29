/*
 * Lays out the break-on-error prompt and records which button closed it. OK and Continue both end
 * with IDOK and differ only in m_strResult. The check box toggles m_bBreakOnError and redraws
 * itself from it, so the member holds the answer the opener reads back.
 */
#include "script/DlgBreakOnError.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgBreakOnError::CDlgBreakOnError() : CDialog(IDD) {}

const DialogLayout& CDlgBreakOnError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Break On Error",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_ERROR_TEXT, ControlKind::Static, "Error Found.\nScript Stopped.\n\nSee log file for details.", 0, 0,
           1, 1, 2, 0, 30},
          {IDC_BREAK_ON_ERROR, ControlKind::CheckBox, "Enable Break On Error", 0, 1, 1, 1, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT},
          {IDC_CONTINUE, ControlKind::PushButton, "Continue", 0, 2, 2},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgBreakOnError::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_CONTINUE, BN_CLICKED, &CDlgBreakOnError::OnContinue),
      On(IDC_BREAK_ON_ERROR, BN_CLICKED, &CDlgBreakOnError::OnBreakOnError),
  };
  return map;
}

int CDlgBreakOnError::OnInitDialog() {
  CDialog::OnInitDialog();
  // The opener's m_bBreakOnError sets the box's initial check.
  CheckDlgButton(IDC_BREAK_ON_ERROR, m_bBreakOnError);
  return 1;
}

void CDlgBreakOnError::OnOK() {
  m_strResult = "OK";
  EndDialog(IDOK);
}

void CDlgBreakOnError::OnContinue() {
  m_strResult = "CONTINUE";
  EndDialog(IDOK);
}

void CDlgBreakOnError::OnBreakOnError() {
  // The member is toggled rather than read from the control, so the two stay equal only through
  // this handler.
  m_bBreakOnError = !m_bBreakOnError;
  CheckDlgButton(IDC_BREAK_ON_ERROR, m_bBreakOnError);
}

}  // namespace tavrin
