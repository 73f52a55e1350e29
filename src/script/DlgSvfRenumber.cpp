/*
 * Asks, when step numbers are out of order, whether to renumber them or to cancel play. Each
 * button sets its own flag and ends with its own code: Renumber with IDOK, Cancel PLAY with
 * IDCANCEL. Closing the dialog any other way sets neither flag, and both flags start at 0.
 */
#include "script/DlgSvfRenumber.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSvfRenumber::CDlgSvfRenumber() : CDialog(IDD) {}

const DialogLayout& CDlgSvfRenumber::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "To play, STEP numbers must be in ascending order.", 0, 0, 1, 1, 2, 0, 45},
          {IDC_RENUMBER, ControlKind::PushButton, "Renumber STEPS", 0, 1, 1, 1, 1, CS_DEFAULT},
          {IDC_CANCEL_PLAY, ControlKind::PushButton, "Cancel PLAY", 0, 1, 2},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgSvfRenumber::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_RENUMBER, BN_CLICKED, &CDlgSvfRenumber::OnRenumber),
      On(IDC_CANCEL_PLAY, BN_CLICKED, &CDlgSvfRenumber::OnCancelPlay),
  };
  return map;
}

void CDlgSvfRenumber::OnRenumber() {
  m_bRenumber = 1;
  EndDialog(IDOK);
}

// Esc also ends with IDCANCEL, so only m_bCancelPlay distinguishes this button from Esc.
void CDlgSvfRenumber::OnCancelPlay() {
  m_bCancelPlay = 1;
  EndDialog(IDCANCEL);
}

}  // namespace tavrin
