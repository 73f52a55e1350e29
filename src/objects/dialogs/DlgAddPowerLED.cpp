/*
 * Lets the user name the power LED and pick its colour from a swatch list. OnInitDialog fills the
 * fields from m_strLabel and m_nColor, and OK hands the edited label and the chosen colour back in
 * those same members for the opener to apply.
 */
#include "objects/dialogs/DlgAddPowerLED.h"

#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

const DialogLayout& CDlgAddPowerLED::GetLayout() const {
  // The template has no caption of its own; opening gives it one for the mode.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_LABEL_TEXT, ControlKind::Static, "LED Name", 0, 0, 0},
          {IDC_LABEL, ControlKind::Edit, "", 0, 0, 1, 1, 2, 0, 20},
          {IDC_COLOR_GROUP, ControlKind::GroupBox, "LED Color", 0, 1, 0, 1, 3},
          {IDC_COLORS, ControlKind::ListView, "", IDC_COLOR_GROUP, 0, 0, 1, 1, CS_NOHEADER | CS_TOPROW, 4, 1},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 2},
      }};
  return layout;
}

void CDlgAddPowerLED::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_LABEL, m_strLabel); }

int CDlgAddPowerLED::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LABEL});
  CenterWindow();
  m_imlColors = ObjectColorSwatches();
  // Changing keeps the opener's label; adding always starts from kDefaultLabel, so a label set
  // before an Add is replaced.
  if (m_bModify) {
    SetWindowText("Power LED Information");
  } else {
    SetWindowText("Add Power LED");
    m_strLabel = kDefaultLabel;
  }
  SetDlgItemText(IDC_LABEL, m_strLabel);
  FillColorList(*this, IDC_COLORS, m_nColor);
  return 1;
}

void CDlgAddPowerLED::OnOK() {
  // The list selection becomes m_nColor; the label comes back through DoDataExchange.
  m_nColor = ColorFromList(*this, IDC_COLORS);
  CDialog::OnOK();
}

}  // namespace tavrin
