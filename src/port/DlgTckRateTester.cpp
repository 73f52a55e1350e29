/*
 * Fills the rate display from what the opener sets. OnInitDialog names the pod from m_nPodType,
 * prints m_nRateCount, lists the rate names and selects the 1-based m_nTckIndex. The Run Test
 * button only clears the errors field.
 */
#include "port/DlgTckRateTester.h"

#include <algorithm>

namespace tavrin {

namespace {

// The pod type shown under the Vorrel name; every other type gets the USB name.
constexpr int kVorrelPodType = 96;

}  // namespace

CDlgTckRateTester::CDlgTckRateTester(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgTckRateTester::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "TCK Rate Tester",
      {
          {IDC_STATIC, ControlKind::Static, "Current Pod:", 0, 0, 0},
          {IDC_CURRENT_POD, ControlKind::Edit, "", 0, 0, 1, 1, 2, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Number of TCK Rates:", 0, 1, 0},
          {IDC_RATE_COUNT, ControlKind::Edit, "", 0, 1, 1, 1, 1, CS_READONLY, 4},
          {IDC_STATIC, ControlKind::Static, "TCK Rate (approx.):", 0, 2, 0},
          {IDC_RATE_LIST, ControlKind::ComboBox, "", 0, 2, 1, 1, 2, 0, 16},
          {IDC_RUN_TEST, ControlKind::PushButton, "Run Test", 0, 3, 0, 1, 1, CS_DISABLED},
          {IDC_STATIC, ControlKind::Static, "Errors:", 0, 4, 0},
          {IDC_ERRORS, ControlKind::Edit, "", 0, 4, 1, 1, 1, CS_READONLY, 6},
          {IDC_STATIC, ControlKind::Static, "%", 0, 4, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 5, 1, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 5, 2},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgTckRateTester::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_RUN_TEST, BN_CLICKED, &CDlgTckRateTester::OnRunTest),
  };
  return map;
}

int CDlgTckRateTester::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_CURRENT_POD, m_nPodType == kVorrelPodType ? "Brolvane Vorrel" : "Brolvane USB");
  // The count is shown as given, even when fewer names end up listed.
  SetDlgItemInt(IDC_RATE_COUNT, m_nRateCount);
  CComboBox list = GetComboBox(IDC_RATE_LIST);
  list.ResetContent();
  // The number of names listed is the rate count, taken as 0 when negative, cut to the names
  // supplied. For example, a count of 8 with 6 names lists 6, and index 7 then selects nothing.
  const int nNames = std::min(std::max(m_nRateCount, 0), static_cast<int>(m_astrRateNames.size()));
  for (int n = 0; n < nNames; ++n) list.AddString(m_astrRateNames[static_cast<size_t>(n)]);
  // An index outside the list leaves it without a selection.
  list.SetCurSel(m_nTckIndex >= 1 && m_nTckIndex <= nNames ? m_nTckIndex - 1 : -1);
  return 1;
}

void CDlgTckRateTester::OnRunTest() {
  // There is no test behind the button; the errors field keeps saying nothing.
  SetDlgItemText(IDC_ERRORS, "");
}

}  // namespace tavrin
