/*
 * Offers two ways out of the missing data file notice, and both end with IDOK; which button was
 * pressed is left in m_bSelectDataFile.
 */
#include "devicedialogs/DlgSelectFlashDataFile.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgSelectFlashDataFile::CDlgSelectFlashDataFile(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgSelectFlashDataFile::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, kMessage, 0, 0, 1, 1, 3},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 1, 1, 1, CS_DEFAULT},
          {IDC_SELECT_DATA_FILE, ControlKind::PushButton, "Select Data File", 0, 1, 2},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgSelectFlashDataFile::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SELECT_DATA_FILE, BN_CLICKED, &CDlgSelectFlashDataFile::OnSelectDataFile),
  };
  return map;
}

void CDlgSelectFlashDataFile::OnOK() {
  // Cleared on OK so a dialog object shown again does not keep an earlier Select Data File choice.
  m_bSelectDataFile = 0;
  EndDialog(IDOK);
}

// Ends as OK too: the opener reads the member, not the result.
void CDlgSelectFlashDataFile::OnSelectDataFile() {
  // Set before ending so the member is in place when DoModal returns to the opener.
  m_bSelectDataFile = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
