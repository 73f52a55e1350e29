#include "objects/dialogs/DlgSwitchWarning.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

// No Cancel button: Esc or the close box end it without the setting being stored.
CDlgSwitchWarning::CDlgSwitchWarning(int nTemplateId, int nDoNotShowId, const char* szText)
    : CDialog(nTemplateId),
      m_nDoNotShowId(nDoNotShowId),
      m_layout{nTemplateId,
               "",
               {
                   {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
                   {IDC_STATIC, ControlKind::Static, szText, 0, 0, 1, 1, 2, 0, 40},
                   {nDoNotShowId, ControlKind::CheckBox, "Do not show this warning again.", 0, 1, 0, 1, 3},
                   {IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT},
                   {IDHELP, ControlKind::PushButton, "Help", 0, 2, 2},
               },
               DialogFrame::Popup},
      m_map{On(nDoNotShowId, BN_CLICKED, &CDlgSwitchWarning::OnDoNotShow)} {}

int CDlgSwitchWarning::OnInitDialog() {
  CDialog::OnInitDialog();
  // The short high tone asked for is not available on every platform; the
  // standard beep draws the same attention.
  MessageBeep();
  CheckDlgButton(m_nDoNotShowId, 0);
  return 1;
}

}  // namespace tavrin
