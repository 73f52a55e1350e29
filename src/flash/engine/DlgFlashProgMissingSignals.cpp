/*
 * Lists the address, data and enable signals the flash setup lacks, plus two optional parts. The
 * caller fills the three strings and the m_bShowNote and m_bShowAddMore flags before running it.
 * OnInitDialog copies the strings into read-only multi-line boxes and shows or hides the
 * contiguity note and the Add More Signals button according to those flags.
 */
#include "flash/engine/DlgFlashProgMissingSignals.h"

namespace tavrin {

CDlgFlashProgMissingSignals::CDlgFlashProgMissingSignals(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgFlashProgMissingSignals::GetLayout() const {
  // The note and the Add More Signals button start hidden here; OnInitDialog alone decides whether
  // they appear.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_STATIC, ControlKind::Static,
           "Address and Data Signals must be contiguous. All Enable signals must be set.", 0, 0, 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "The following Address signals are missing:", 0, 1, 0, 1, 3},
          {IDC_MISSING_ADDRESS, ControlKind::Edit, "", 0, 2, 0, 1, 3, CS_READONLY | CS_MULTILINE, 48, 3},
          {IDC_STATIC, ControlKind::Static, "The following Data signals are missing:", 0, 3, 0, 1, 3},
          {IDC_MISSING_DATA, ControlKind::Edit, "", 0, 4, 0, 1, 3, CS_READONLY | CS_MULTILINE, 48, 3},
          {IDC_CONTIGUOUS_NOTE, ControlKind::Static,
           "Data Signals must be contiguous thru: D0-D7,D0-D15, D0-D23, D0-D31, or D0-D63.", 0, 5, 0, 1, 3,
           CS_HIDDEN},
          {IDC_STATIC, ControlKind::Static, "The following Enable signals are missing:", 0, 6, 0, 1, 3},
          {IDC_MISSING_ENABLE, ControlKind::Edit, "", 0, 7, 0, 1, 3, CS_READONLY | CS_MULTILINE, 48, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 8, 0, 1, 1, CS_DEFAULT},
          {IDC_ADD_MORE_SIGNALS, ControlKind::PushButton, "Add More Signals", 0, 8, 1, 1, 1, CS_HIDDEN},
          {IDHELP, ControlKind::PushButton, "Help", 0, 8, 2},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgFlashProgMissingSignals::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ADD_MORE_SIGNALS, BN_CLICKED, &CDlgFlashProgMissingSignals::OnAddMoreSignals),
  };
  return map;
}

int CDlgFlashProgMissingSignals::OnInitDialog() {
  CDialog::OnInitDialog();
  // The strings go in as given; the three boxes are three, three and two lines tall.
  SetDlgItemText(IDC_MISSING_ADDRESS, m_strMissingAddress);
  SetDlgItemText(IDC_MISSING_DATA, m_strMissingData);
  SetDlgItemText(IDC_MISSING_ENABLE, m_strMissingEnable);
  // Both visibility calls depend on flags read only here, so changing m_bShowNote or
  // m_bShowAddMore after the dialog is open does not affect it.
  GetDlgItem(IDC_CONTIGUOUS_NOTE)->ShowWindow(m_bShowNote ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_ADD_MORE_SIGNALS)->ShowWindow(m_bShowAddMore ? SW_SHOW : SW_HIDE);
  return 1;
}

// Ends as OK: the opener tells the two apart by m_bAddMore.
void CDlgFlashProgMissingSignals::OnAddMoreSignals() {
  m_bAddMore = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
