/*
 * Shows the average and standard deviation of the shifts a correlation needed. The opener sets
 * m_strAverage and m_strStdDev before DoModal, and OnInitDialog joins them into a two-line text,
 * keeps it in m_strStats and shows it in its static.
 */
#include "devicedialogs/DlgDeviceCountStats.h"

#include "platform/Text.h"

namespace tavrin {

CDlgDeviceCountStats::CDlgDeviceCountStats(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgDeviceCountStats::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Device Count Statistics",
      {
          {IDC_STATIC, ControlKind::Static, kExplanation, 0, 0, 0, 1, 1, 0, 50, 4},
          {IDC_STATS, ControlKind::Static, "", 0, 1, 0, 1, 1, 0, 50, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
      }};
  return layout;
}

std::string CDlgDeviceCountStats::FormatFixed2(float fValue) {
  // Format takes a double, so the float is widened first; 0.5f gives "0.50".
  return Format("%.2f", static_cast<double>(fValue));
}

int CDlgDeviceCountStats::OnInitDialog() {
  CDialog::OnInitDialog();
  m_strStats = "On average the correlation occurred after " + m_strAverage + " shifts\n" +
               "with a Standard Deviation of " + m_strStdDev;
  SetDlgItemText(IDC_STATS, m_strStats);
  return 1;
}

}  // namespace tavrin
