/*
 * Fills two list boxes from m_astrPackages and maps the user's pick back to a position in that
 * array. OnInitDialog splits the entries by m_nCustomCount, and the two selection-change handlers
 * keep at most one list selected. OnOK turns the selected row into m_nSelected, adding the custom
 * count back for standard rows.
 */
#include "devicedialogs/DlgSelectPackageType.h"

#include <algorithm>

namespace tavrin {

const DialogLayout& CDlgSelectPackageType::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Select Package Type",
      {
          {IDC_LINE1, ControlKind::Edit, "", 0, 0, 0, 1, 3, CS_READONLY, 60},
          {IDC_LINE2, ControlKind::Edit, "", 0, 1, 0, 1, 3, CS_READONLY, 60},
          {IDC_LINE3, ControlKind::Edit, "", 0, 2, 0, 1, 3, CS_READONLY, 60},
          {IDC_STANDARD_GROUP, ControlKind::GroupBox, "Standard Packages", 0, 3, 0, 1, 2},
          {IDC_STANDARD_LIST, ControlKind::ListBox, "", IDC_STANDARD_GROUP, 0, 0, 1, 1, 0, 40, 12},
          {IDC_CUSTOM_GROUP, ControlKind::GroupBox, "Custom Packages", 0, 3, 2},
          {IDC_CUSTOM_LIST, ControlKind::ListBox, "", IDC_CUSTOM_GROUP, 0, 0, 1, 1, 0, 30, 12},
          {IDC_STATIC, ControlKind::Static, "(See Help for suggestions.)", 0, 4, 0},
          {IDHELP, ControlKind::PushButton, "Help", 0, 5, 0},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 5, 1},
          {IDOK, ControlKind::PushButton, "OK", 0, 5, 2, 1, 1, CS_DEFAULT},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgSelectPackageType::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_STANDARD_LIST, LBN_DBLCLK, &CDlgSelectPackageType::OnDblClkStandard),
      On(IDC_CUSTOM_LIST, LBN_DBLCLK, &CDlgSelectPackageType::OnDblClkCustom),
      On(IDC_STANDARD_LIST, LBN_SELCHANGE, &CDlgSelectPackageType::OnSelChangeStandard),
      On(IDC_CUSTOM_LIST, LBN_SELCHANGE, &CDlgSelectPackageType::OnSelChangeCustom),
  };
  return map;
}

int CDlgSelectPackageType::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetDlgItemText(IDC_LINE1, m_strLine1);
  SetDlgItemText(IDC_LINE2, m_strLine2);
  SetDlgItemText(IDC_LINE3, m_strLine3);
  CListBox standard = GetListBox(IDC_STANDARD_LIST);
  CListBox custom = GetListBox(IDC_CUSTOM_LIST);
  standard.SetTabStops(8);
  custom.SetTabStops(8);
  // The count may not exceed the entries given, nor the custom count the count.
  const int nPackages = std::clamp(m_nPackages, 0, static_cast<int>(m_astrPackages.size()));
  const int nCustom = std::clamp(m_nCustomCount, 0, nPackages);
  auto entry = [&](int n) -> const std::string& { return m_astrPackages[static_cast<std::size_t>(n)]; };
  // BSDL package names all go to the standard list, so its rows match entry positions and the
  // custom list stays empty.
  if (m_bBsdlPackages) {
    for (int n = 0; n < nPackages; ++n) standard.AddString(entry(n));
  } else {
    // With 5 entries and 2 custom, entries 2 to 4 fill standard rows 0 to 2, and entries 0 and 1
    // fill the custom list.
    for (int n = nCustom; n < nPackages; ++n) standard.AddString(entry(n));
    for (int n = 0; n < nCustom; ++n) custom.AddString(entry(n));
  }
  return 1;
}

void CDlgSelectPackageType::OnOK() {
  const int nStandard = GetListBox(IDC_STANDARD_LIST).GetCurSel();
  const int nCustom = GetListBox(IDC_CUSTOM_LIST).GetCurSel();
  // Clamped again here from the members, since OnInitDialog's local counts are gone.
  const int nCustomCount = std::clamp(m_nCustomCount, 0, std::max(m_nPackages, 0));
  if (m_bBsdlPackages && nStandard >= 0) {
    m_nSelected = nStandard;
  } else if (nCustom >= 0) {
    m_nSelected = nCustom;
  } else if (nStandard >= 0) {
    // Standard row 1 with 2 custom entries gives m_nSelected 3.
    m_nSelected = nStandard + nCustomCount;
  } else {
    // With no row chosen in either list, the message shows and the dialog stays open.
    AfxMessageBox(kNoSelectionMessage, MB_ICONINFORMATION);
    return;
  }
  EndDialog(IDOK);
}

void CDlgSelectPackageType::OnCancel() {
  m_nSelected = -1;
  EndDialog(IDCANCEL);
}

// Picking in one list clears the other, so OnOK's order of checks meets one selection at most.
void CDlgSelectPackageType::OnSelChangeStandard() {
  if (GetListBox(IDC_STANDARD_LIST).GetCurSel() >= 0) GetListBox(IDC_CUSTOM_LIST).SetCurSel(-1);
}

void CDlgSelectPackageType::OnSelChangeCustom() {
  if (GetListBox(IDC_CUSTOM_LIST).GetCurSel() >= 0) GetListBox(IDC_STANDARD_LIST).SetCurSel(-1);
}

}  // namespace tavrin
