/*
 * Shows the note that the player carries out only SIR, SDR and STATE, with a box for not showing
 * it again. The texts are fixed in the layout, so nothing is filled at initialisation. The only
 * link between the dialog and its caller is the data exchange, which ties the box to m_bDoNotShow.
 */
#include "script/DlgSvfPlayerNote.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

namespace {
// The template's group box has no id; this one only lets the layout put the texts inside it.
enum : int { IDC_NOTE_GROUP = 0xE001 };
}  // namespace

CDlgSvfPlayerNote::CDlgSvfPlayerNote() : CDialog(IDD) {}

const DialogLayout& CDlgSvfPlayerNote::GetLayout() const {
  // The three static texts give IDC_NOTE_GROUP as their parent, so the layout nests them inside
  // the group box rather than placing them on the dialog's own grid.
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_NOTE_GROUP, ControlKind::GroupBox, "", 0, 0, 1, 1, 2},
          {IDC_STATIC, ControlKind::Static, "NOTE:  The SVF player only processes the following SVF commands:",
           IDC_NOTE_GROUP, 0, 0},
          {IDC_STATIC, ControlKind::Static, "SIR SDR STATE", IDC_NOTE_GROUP, 1, 0},
          {IDC_STATIC, ControlKind::Static, "This file contains other SVF commands which will be ignored.",
           IDC_NOTE_GROUP, 2, 0},
          {IDC_DO_NOT_SHOW, ControlKind::CheckBox, "Do not show this warning again.", 0, 1, 1},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 2, 1, 1, CS_DEFAULT},
      },
      DialogFrame::Popup};
  return layout;
}

// Only the check box takes part in the exchange; m_bDoNotShow holds its tick as an int, 0 for
// unticked.
void CDlgSvfPlayerNote::DoDataExchange(CDataExchange* pDX) { DDX_Check(pDX, IDC_DO_NOT_SHOW, m_bDoNotShow); }

}  // namespace tavrin
