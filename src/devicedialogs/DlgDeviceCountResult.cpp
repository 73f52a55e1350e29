/*
 * Reports a measured device count. The opener fills m_nResultKind, m_nDevices and m_nPercent
 * before DoModal, and OnInitDialog turns them into text through ResultText and shows it in one
 * static. Repeat sets m_bRepeat and ends with IDOK, so it differs from OK only by that flag. View
 * Stats formats m_fAverage and m_fStdDev to two decimals and opens the statistics dialog modally
 * over this one.
 */
#include "devicedialogs/DlgDeviceCountResult.h"

#include "devicedialogs/DlgDeviceCountStats.h"

namespace tavrin {

CDlgDeviceCountResult::CDlgDeviceCountResult(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgDeviceCountResult::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Device Count",
      {
          {IDC_RESULT, ControlKind::Static, "", 0, 0, 0, 1, 4, 0, 40, 5},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
          {IDC_REPEAT, ControlKind::PushButton, "Repeat", 0, 1, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 2},
          // Id 2 is also the framework's Cancel; hidden and disabled it takes
          // neither role.
          {IDC_VIEW_STATS, ControlKind::PushButton, "View Stats", 0, 1, 3, 1, 1, CS_HIDDEN | CS_DISABLED},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgDeviceCountResult::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_REPEAT, BN_CLICKED, &CDlgDeviceCountResult::OnRepeat),
      On(IDC_VIEW_STATS, BN_CLICKED, &CDlgDeviceCountResult::OnViewStats),
  };
  return map;
}

std::string CDlgDeviceCountResult::ResultText(int nResultKind, int nDevices, int nPercent) {
  const std::string strDevices = std::to_string(nDevices);
  // For kExactCount with 3 devices the text is "There are 3 devices in the chain."; a count of
  // exactly 1 switches to the singular form.
  if (nResultKind == kExactCount) {
    if (nDevices == 1) return "\n\n\n   There is " + strDevices + " device in the chain.";
    return "\n\n\n   There are " + strDevices + " devices in the chain.";
  }
  // For kStatisticalCount with 4 devices and 80 percent, the text says 4 devices appear in the
  // chain and that this result came 80% of the time.
  if (nResultKind == kStatisticalCount) {
    const std::string strStart = nDevices == 1 ? "\n\n  There appears to be " + strDevices + " device in\n"
                                               : "\n\n  There appear to be " + strDevices + " devices in\n";
    return strStart + "  the JTAG chain, although we only \n" + "  get that result  " + std::to_string(nPercent) +
           "%  of the time.";
  }
  // Any other kind gives an empty text, so the static stays blank.
  return "";
}

int CDlgDeviceCountResult::OnInitDialog() {
  CDialog::OnInitDialog();
  // m_strResult keeps the shown text after the dialog closes.
  m_strResult = ResultText(m_nResultKind, m_nDevices, m_nPercent);
  SetDlgItemText(IDC_RESULT, m_strResult);
  return 1;
}

void CDlgDeviceCountResult::OnRepeat() {
  m_bRepeat = 1;
  EndDialog(IDOK);
}

void CDlgDeviceCountResult::OnViewStats() {
  CDlgDeviceCountStats dlg(this);
  dlg.m_strAverage = CDlgDeviceCountStats::FormatFixed2(m_fAverage);
  dlg.m_strStdDev = CDlgDeviceCountStats::FormatFixed2(m_fStdDev);
  dlg.DoModal();
}

void CDlgDeviceCountResult::OnHelp() { WinHelp(kHelpContext); }

}  // namespace tavrin
