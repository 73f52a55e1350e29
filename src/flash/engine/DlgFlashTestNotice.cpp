/*
 * Asks, before Flash Test starts, whether to go on, save the scan file first or cancel. Continue
 * and Cancel carry the standard OK and Cancel ids and have no entry in this map. Save Current Scan
 * File also ends the dialog as OK but raises m_bSaveScanFile, and Help goes to the inherited help.
 */
#include "flash/engine/DlgFlashTestNotice.h"

namespace tavrin {

CDlgFlashTestNotice::CDlgFlashTestNotice() : CDialog(IDD) {}

const DialogLayout& CDlgFlashTestNotice::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_STATIC, ControlKind::Static,
           "TEST will close the current scan file and will create a test panel that lets you quickly verify the "
           "JTAG signals you selected in the SETUP menu.",
           0, 0, 0, 1, 4, 0, 60},
          {IDOK, ControlKind::PushButton, "Continue", 0, 1, 0, 1, 1, CS_DEFAULT},
          {IDC_SAVE_SCAN_FILE, ControlKind::PushButton, "Save Current Scan File", 0, 1, 1},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 1, 2},
          {IDC_NOTICE_HELP, ControlKind::PushButton, "Help", 0, 1, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgFlashTestNotice::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SAVE_SCAN_FILE, BN_CLICKED, &CDlgFlashTestNotice::OnSaveScanFile),
      On(IDC_NOTICE_HELP, BN_CLICKED, &CDlgFlashTestNotice::OnNoticeHelp),
  };
  return map;
}

void CDlgFlashTestNotice::OnSaveScanFile() {
  // IDOK alone cannot tell Save from Continue, so the caller tells them apart by this flag.
  m_bSaveScanFile = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
