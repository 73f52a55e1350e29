/*
 * Shows a pin's name, number and net name with six colour pickers, and returns the edited net name
 * and colours. OnInitDialog fills each picker from its member through Pickers. OnOK checks the
 * text through DoDataExchange, marks the result accepted, reads the pickers back and upper-cases
 * the net name. Mouse moves and right clicks look up help text for the pointer's client position
 * in a fixed table of rectangles.
 */
#include "devicedialogs/DlgPinProperties.h"

#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Text.h"

namespace tavrin {

CDlgPinProperties::CDlgPinProperties(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgPinProperties::GetLayout() const {
  // Each picker is a list view without a header. Its heading comes from the HIGH and LOW statics
  // placed above it in the colour group.
  constexpr unsigned kPicker = CS_NOHEADER | CS_TOPROW;
  // Built on the first call and shared by every instance, since the layout depends on nothing in
  // the object.
  static const DialogLayout layout{
      IDD,
      "Pin Properties",
      {
          {IDC_STATIC, ControlKind::Static, "Pin Name", 0, 0, 0},
          {IDC_PIN_NAME, ControlKind::Edit, "", 0, 0, 1, 1, 2, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Pin Number", 0, 1, 0},
          {IDC_PIN_NUMBER, ControlKind::Edit, "", 0, 1, 1, 1, 2, CS_READONLY, 10},
          {IDC_STATIC, ControlKind::Static, "Net Name", 0, 2, 0},
          {IDC_NET_NAME, ControlKind::Edit, "", 0, 2, 1, 1, 2, 0, 20},
          {IDC_COLOR_GROUP, ControlKind::GroupBox, "Select Pin Color", 0, 3, 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "HIGH", IDC_COLOR_GROUP, 0, 1},
          {IDC_STATIC, ControlKind::Static, "LOW", IDC_COLOR_GROUP, 0, 2},
          {IDC_STATIC, ControlKind::Static, "INPUT", IDC_COLOR_GROUP, 1, 0},
          {IDC_INPUT_HIGH, ControlKind::ListView, "", IDC_COLOR_GROUP, 1, 1, 1, 1, kPicker, 4, 1},
          {IDC_INPUT_LOW, ControlKind::ListView, "", IDC_COLOR_GROUP, 1, 2, 1, 1, kPicker, 4, 1},
          {IDC_STATIC, ControlKind::Static, "OUTPUT", IDC_COLOR_GROUP, 2, 0},
          {IDC_OUTPUT_HIGH, ControlKind::ListView, "", IDC_COLOR_GROUP, 2, 1, 1, 1, kPicker, 4, 1},
          {IDC_OUTPUT_LOW, ControlKind::ListView, "", IDC_COLOR_GROUP, 2, 2, 1, 1, kPicker, 4, 1},
          {IDC_STATIC, ControlKind::Static, "TRISTATE", IDC_COLOR_GROUP, 3, 0},
          {IDC_TRISTATE_HIGH, ControlKind::ListView, "", IDC_COLOR_GROUP, 3, 1, 1, 1, kPicker, 4, 1},
          {IDC_TRISTATE_LOW, ControlKind::ListView, "", IDC_COLOR_GROUP, 3, 2, 1, 1, kPicker, 4, 1},
          {IDOK, ControlKind::PushButton, "OK", 0, 4, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 4, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 2},
      }};
  return layout;
}

// The net name is exchanged and checked first. The pin name and number edits are read only in the
// layout, so their text is the opener's.
void CDlgPinProperties::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_NET_NAME, m_strNetName);
  DDV_NetName(pDX, m_strNetName);
  DDX_Text(pDX, IDC_PIN_NAME, m_strPinName);
  DDX_Text(pDX, IDC_PIN_NUMBER, m_strPinNumber);
}

// The pairs point into this object's members, so the array is only good while this dialog lives.
// Init and OK walk it in the same order.
std::array<std::pair<int, int*>, 6> CDlgPinProperties::Pickers() {
  return {{{IDC_INPUT_HIGH, &m_nInputHigh},
           {IDC_INPUT_LOW, &m_nInputLow},
           {IDC_OUTPUT_HIGH, &m_nOutputHigh},
           {IDC_OUTPUT_LOW, &m_nOutputLow},
           {IDC_TRISTATE_HIGH, &m_nTristateHigh},
           {IDC_TRISTATE_LOW, &m_nTristateLow}}};
}

int CDlgPinProperties::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  for (auto [nId, pnColor] : Pickers()) FillColorList(*this, nId, *pnColor, kColorRows);
  return 1;
}

void CDlgPinProperties::OnOK() {
  // A refused net name keeps the dialog open, with nothing accepted.
  if (!UpdateData(1)) return;
  m_bAccepted = 1;
  EndDialog(IDOK);
  // Each picker's choice overwrites its member, and these are the values the opener takes back.
  for (auto [nId, pnColor] : Pickers()) *pnColor = ColorFromList(*this, nId, kColorRows);
  // Net names are matched in upper case. The pin number is the key bindings
  // find the pin by, so it stays as the device file spells it.
  m_strNetName = AsciiUpper(m_strNetName);
}

// The first matching area wins, with edges included. Example: (240, 160) lies both in the ON
// heading (232..272, 152..168) and in the whole picker area (204..376, 136..256). The heading
// comes first, so it gives the ON text, or the longer text on a right click.
std::string CDlgPinProperties::MouseHelpText(int x, int y, bool bRightClick) {
  struct Area {
    int nLeft, nTop, nRight, nBottom;  // both bounds included
    const char* pszStatus;
    const char* pszRightClick;  // nullptr: the status text
  };
  // The colour pickers' column headings come before the whole picker area,
  // which holds them.
  static const Area kAreas[] = {
      {8, 16, 64, 32, "Pin name , may be changed", nullptr},
      {8, 48, 72, 64, "Pin number , may be changed", nullptr},
      {8, 80, 64, 96, "Net name , may be changed", nullptr},
      {8, 136, 64, 152, "Pin State , may be changed", nullptr},
      {232, 152, 272, 168, "Select pin color for ON value", "Select pin color for ON value of selected pin state"},
      {312, 152, 360, 168, "Select pin color for OFF value", "Select pin color for OFF value of selected pin state"},
      {256, 232, 344, 250, "Make pin color global for all pins of selected state", nullptr},
      {204, 136, 376, 256, "Select pin color for the selected pin state", nullptr},
  };
  for (const Area& a : kAreas) {
    if (x < a.nLeft || x > a.nRight || y < a.nTop || y > a.nBottom) continue;
    // An area with no right-click text falls back to its status text on a right click.
    return bRightClick && a.pszRightClick ? a.pszRightClick : a.pszStatus;
  }
  // Outside every area the text is empty, so a mouse move there clears status pane 0.
  return {};
}

void CDlgPinProperties::OnClientMouseMove(int x, int y) { SetStatusPaneText(0, MouseHelpText(x, y, false)); }

void CDlgPinProperties::OnClientRButtonDown(int x, int y) {
  std::string strText = MouseHelpText(x, y, true);
  // A right click outside every area still opens a message box, with this fixed text.
  if (strText.empty()) strText = "This is a test help msg";
  AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
}

}  // namespace tavrin
