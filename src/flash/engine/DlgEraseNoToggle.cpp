/*
 * Reports a chip erase in which DQ6 did not toggle, with one cell for each of PROMs 0 to 3 inside
 * a group box, and offers only ABORT and Help. The caller fills m_anDq6Toggling before running it.
 * OnInitDialog writes each entry through FlashPromCellText into its PROM box and clears m_bAbort.
 * OnAbort sets the flag and ends the dialog as IDOK.
 */
#include "flash/engine/DlgEraseNoToggle.h"

#include "app/DialogBitmaps.h"
#include "flash/engine/FlashErrorText.h"

namespace tavrin {

namespace {
constexpr int IDC_NO_TOGGLE_SUMMARY = 2200;  // the group box: no control of the template has its id
}  // namespace

CDlgEraseNoToggle::CDlgEraseNoToggle() : CDialog(IDD) {}

const DialogLayout& CDlgEraseNoToggle::GetLayout() const {
  // The summary header, the PROM numbers, the DQ6 label and the four PROM boxes name
  // IDC_NO_TOGGLE_SUMMARY in the field where the other controls have 0, which ties them to the
  // group box.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "CHIP ERASE ERROR:  NO ACTIVITY ON TOGGLE BIT", 0, 0, 1, 1, 3},
          {IDC_STATIC, ControlKind::Static,
           "Once an Erase command is issued, we expect to see DQ6 on the status word toggle on each read of the PROMs. That did not occur here. See Help for suggestions.", 0, 1, 0, 1, 4, 0, 60},
          {IDC_NO_TOGGLE_SUMMARY, ControlKind::GroupBox, "Error Summary:", 0, 2, 0, 1, 4},
          {IDC_STATIC, ControlKind::Static, "-----------------PROM--------------", IDC_NO_TOGGLE_SUMMARY, 0, 1, 1, 4},
          {IDC_STATIC, ControlKind::Static, "0", IDC_NO_TOGGLE_SUMMARY, 1, 1},
          {IDC_STATIC, ControlKind::Static, "1", IDC_NO_TOGGLE_SUMMARY, 1, 2},
          {IDC_STATIC, ControlKind::Static, "2", IDC_NO_TOGGLE_SUMMARY, 1, 3},
          {IDC_STATIC, ControlKind::Static, "3", IDC_NO_TOGGLE_SUMMARY, 1, 4},
          {IDC_STATIC, ControlKind::Static, "DQ6 Toggling?", IDC_NO_TOGGLE_SUMMARY, 2, 0},
          {IDC_PROM0, ControlKind::Edit, "", IDC_NO_TOGGLE_SUMMARY, 2, 1, 1, 1, CS_READONLY, 4},
          {IDC_PROM1, ControlKind::Edit, "", IDC_NO_TOGGLE_SUMMARY, 2, 2, 1, 1, CS_READONLY, 4},
          {IDC_PROM2, ControlKind::Edit, "", IDC_NO_TOGGLE_SUMMARY, 2, 3, 1, 1, CS_READONLY, 4},
          {IDC_PROM3, ControlKind::Edit, "", IDC_NO_TOGGLE_SUMMARY, 2, 4, 1, 1, CS_READONLY, 4},
          {IDC_ABORT, ControlKind::PushButton, "ABORT", 0, 3, 0, 1, 1, CS_DEFAULT},
          {IDC_HELP_BUTTON, ControlKind::PushButton, "Help", 0, 3, 1},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgEraseNoToggle::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ABORT, BN_CLICKED, &CDlgEraseNoToggle::OnAbort),
      On(IDC_HELP_BUTTON, BN_CLICKED, &CDlgEraseNoToggle::OnHelp),
  };
  return map;
}

int CDlgEraseNoToggle::OnInitDialog() {
  CDialog::OnInitDialog();
  // Array position q is PROM q, so anIds and m_anDq6Toggling must stay in the same order: entry 2
  // goes to IDC_PROM2. An entry the caller left alone still holds its default of -1.
  const int anIds[] = {IDC_PROM0, IDC_PROM1, IDC_PROM2, IDC_PROM3};
  for (int q = 0; q < 4; ++q) SetDlgItemText(anIds[q], FlashPromCellText(m_anDq6Toggling[static_cast<std::size_t>(q)]));
  m_bAbort = 0;
  return 1;
}

void CDlgEraseNoToggle::OnAbort() {
  m_bAbort = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
