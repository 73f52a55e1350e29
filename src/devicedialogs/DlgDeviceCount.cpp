/*
 * Lays out the fixed no-devices notice and routes the Repeat button to OnRepeat through the
 * message map. OnRepeat sets m_bRepeat and closes with IDOK, the same code OK gives, so an opener
 * tells Repeat from OK only by m_bRepeat.
 */
#include "devicedialogs/DlgDeviceCount.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

CDlgDeviceCount::CDlgDeviceCount(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgDeviceCount::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Device Count",
      {
          {IDC_ERROR_ICON, ControlKind::Picture, kErrorIconFile, 0, 0, 0},
          {IDC_RESULT, ControlKind::Static, "No Devices Found.", 0, 0, 1, 1, 2, 0, 24},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
          {IDC_REPEAT, ControlKind::PushButton, "Repeat", 0, 1, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgDeviceCount::GetMessageMap() const {
  static const MessageMap map{On(IDC_REPEAT, BN_CLICKED, &CDlgDeviceCount::OnRepeat)};
  return map;
}

void CDlgDeviceCount::OnRepeat() {
  m_bRepeat = 1;
  EndDialog(IDOK);
}

// Uses the same help context as the device count result dialog.
void CDlgDeviceCount::OnHelp() { WinHelp(kHelpContext); }

}  // namespace tavrin
