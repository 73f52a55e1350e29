/*
 * Defines a modal warning dialog about a chip erase that ran past its time limit: GetLayout
 * supplies one table of an icon, four texts and two buttons, and GetMessageMap sends the Help
 * button's click to OnHelp.
 */
#include "flash/engine/DlgAmdChipEraseTimeout.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgAmdChipEraseTimeout::CDlgAmdChipEraseTimeout() : CDialog(IDD) {}

const DialogLayout& CDlgAmdChipEraseTimeout::GetLayout() const {
  // Built on the first call and returned by reference every time after, so the reference stays
  // valid.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "AMD CHIP ERASE ERROR", 0, 0, 1, 1, 3},
          {IDC_STATIC, ControlKind::Static,
           "Chip erase time limit expired before Erase completed. ", 0, 1, 0, 1, 4, 0, 60},
          {IDC_STATIC, ControlKind::Static,
           "Try disabling the automatic CFI option (if enabled) and creating a custom device file with a longer Erase timeout (sometimes older devices take a little longer to Erase).", 0, 2, 0, 1, 4, 0, 60},
          {IDC_STATIC, ControlKind::Static,
           "The \"Typical Full Chip Erase Timeout\" plus 25% is used to set this timeout limit.", 0, 3, 0, 1, 4, 0, 60},
          {IDOK, ControlKind::PushButton, "OK", 0, 4, 0, 1, 1, CS_DEFAULT},
          {IDC_HELP_BUTTON, ControlKind::PushButton, "Help", 0, 4, 1},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgAmdChipEraseTimeout::GetMessageMap() const {
  // Only the Help click is routed here; OK is not in the map.
  static const MessageMap map{
      On(IDC_HELP_BUTTON, BN_CLICKED, &CDlgAmdChipEraseTimeout::OnHelp),
  };
  return map;
}

int CDlgAmdChipEraseTimeout::OnInitDialog() {
  CDialog::OnInitDialog();
  // Returns 1 after the base set-up; the base call's result is not used.
  return 1;
}

}  // namespace tavrin
