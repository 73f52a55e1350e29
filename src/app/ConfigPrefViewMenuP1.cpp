/*
 * Shows the View and Options menu switches and the grid size, held in public int members that the
 * opener loads and stores. Two tables drive it: kCheckBoxes pairs each check box with its member
 * through a pointer to member, and kGridButtons pairs each grid radio with its size in pixels.
 * GetMessageMap binds every entry of both tables to the shared handlers OnCheckBox and
 * OnGridButton. OnInitDialog ticks the controls from the members, and the handlers keep member and
 * control in step on each click.
 */
#include "app/ConfigPrefViewMenuP1.h"

namespace tavrin {

namespace {

// A grid radio and the grid size, in pixels, that it sets.
struct GridButton {
  int id;
  int nGrid;
};
constexpr GridButton kGridButtons[] = {
    {CConfigPrefViewMenuP1::IDC_GRID_1, 1},
    {CConfigPrefViewMenuP1::IDC_GRID_4, 4},
    {CConfigPrefViewMenuP1::IDC_GRID_8, 8},
    {CConfigPrefViewMenuP1::IDC_GRID_16, 16},
};

// Each check box and the setting it shows.
struct CheckBox {
  int id;
  // A pointer to member lets CheckMember, OnInitDialog and the message map reach any setting
  // through one table; a new check box needs a row here as well as a layout entry.
  int CConfigPrefViewMenuP1::*pMember;
};
using P1 = CConfigPrefViewMenuP1;
constexpr CheckBox kCheckBoxes[] = {
    {P1::IDC_SHOW_TOOLBAR, &P1::m_bShowMainToolbar},
    {P1::IDC_SHOW_STATUS_BAR, &P1::m_bShowStatusBar},
    {P1::IDC_SHOW_SCAN_CHAIN, &P1::m_bShowScanChain},
    {P1::IDC_SHOW_LEDS, &P1::m_bShowLeds},
    {P1::IDC_SHOW_SWITCHES, &P1::m_bShowSwitches},
    {P1::IDC_SHOW_LINES, &P1::m_bShowLines},
    {P1::IDC_SHOW_TEXT_BOXES, &P1::m_bShowTextBoxes},
    {P1::IDC_AUTO_PLACE_PARTS, &P1::m_bAutoPlaceParts},
    {P1::IDC_HIGHLIGHT_EXTEST, &P1::m_bHighlightDevicesInExtest},
    {P1::IDC_EXTEST_ENTRY_WARNING, &P1::m_bShowExtestEntryWarning},
    {P1::IDC_EXTEST_EXIT_WARNING, &P1::m_bShowExtestExitWarning},
    {P1::IDC_SWITCH_EXTEST_WARNING, &P1::m_bShowSwitchExtestWarning},
    {P1::IDC_SWITCH_SCAN_WARNING, &P1::m_bShowSwitchScanWarning},
};

}  // namespace

const DialogLayout& CConfigPrefViewMenuP1::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "View and Options Menus",
      {
          {IDC_VIEW_GROUP, ControlKind::GroupBox, "View Menu", 0, 0, 0},
          {IDC_SHOW_TOOLBAR, ControlKind::CheckBox, "Toolbar", IDC_VIEW_GROUP, 0, 0},
          {IDC_SHOW_STATUS_BAR, ControlKind::CheckBox, "Status Bar", IDC_VIEW_GROUP, 1, 0},
          {IDC_SHOW_SCAN_CHAIN, ControlKind::CheckBox, "Scan Chain", IDC_VIEW_GROUP, 2, 0},
          {IDC_SHOW_LEDS, ControlKind::CheckBox, "LEDs", IDC_VIEW_GROUP, 3, 0},
          {IDC_SHOW_SWITCHES, ControlKind::CheckBox, "Switches", IDC_VIEW_GROUP, 4, 0},
          {IDC_SHOW_LINES, ControlKind::CheckBox, "Show Lines", IDC_VIEW_GROUP, 5, 0},
          {IDC_SHOW_TEXT_BOXES, ControlKind::CheckBox, "Show Text Boxes", IDC_VIEW_GROUP, 6, 0},
          {IDC_GRID_GROUP, ControlKind::GroupBox, "Snap To Grid Size", 0, 0, 1},
          {IDC_GRID_1, ControlKind::Radio, "1 Pixel", IDC_GRID_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_GRID_4, ControlKind::Radio, "4 Pixels", IDC_GRID_GROUP, 1, 0},
          {IDC_GRID_8, ControlKind::Radio, "8 Pixels", IDC_GRID_GROUP, 2, 0},
          {IDC_GRID_16, ControlKind::Radio, "16 Pixels", IDC_GRID_GROUP, 3, 0},
          {IDC_OPTIONS_GROUP, ControlKind::GroupBox, "Options Menu", 0, 1, 0, 1, 2},
          {IDC_AUTO_PLACE_PARTS, ControlKind::CheckBox, "Auto Place Parts", IDC_OPTIONS_GROUP, 0, 0},
          {IDC_HIGHLIGHT_EXTEST, ControlKind::CheckBox, "Highlight Devices in Extest Mode", IDC_OPTIONS_GROUP, 1, 0},
          {IDC_EXTEST_ENTRY_WARNING, ControlKind::CheckBox, "Show Extest/Intest Entry Warning Dialog",
           IDC_OPTIONS_GROUP, 2, 0},
          {IDC_EXTEST_EXIT_WARNING, ControlKind::CheckBox, "Show Extest/Intest Exit Warning Dialog",
           IDC_OPTIONS_GROUP, 3, 0},
          {IDC_SWITCH_EXTEST_WARNING, ControlKind::CheckBox, "Show Switch Extest/Intest Warning Dialog",
           IDC_OPTIONS_GROUP, 4, 0},
          {IDC_SWITCH_SCAN_WARNING, ControlKind::CheckBox, "Show Switch Scan Warning Dialog", IDC_OPTIONS_GROUP,
           5, 0},
      },
  };
  return layout;
}

const CDialog::MessageMap& CConfigPrefViewMenuP1::GetMessageMap() const {
  // Built once; each lambda captures its own id by value, so every entry calls the shared handler
  // with the button that was clicked. The cast relies on the map being used only by this page.
  static const MessageMap map = [] {
    MessageMap m;
    for (const CheckBox& c : kCheckBoxes)
      m.push_back(MessageEntry{c.id, BN_CLICKED,
                               [id = c.id](CDialog& d) { static_cast<CConfigPrefViewMenuP1&>(d).OnCheckBox(id); }});
    for (const GridButton& b : kGridButtons)
      m.push_back(MessageEntry{b.id, BN_CLICKED,
                               [id = b.id](CDialog& d) { static_cast<CConfigPrefViewMenuP1&>(d).OnGridButton(id); }});
    return m;
  }();
  return map;
}

int* CConfigPrefViewMenuP1::CheckMember(int nId) {
  // A linear search; an id absent from the table gives nullptr.
  for (const CheckBox& c : kCheckBoxes)
    if (c.id == nId) return &(this->*c.pMember);
  return nullptr;
}

int CConfigPrefViewMenuP1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Any nonzero member ticks its box.
  for (const CheckBox& c : kCheckBoxes) CheckDlgButton(c.id, this->*c.pMember != 0);
  // A grid set through the View menu at another zoom (2, say) ticks no button.
  for (const GridButton& b : kGridButtons) CheckDlgButton(b.id, b.nGrid == m_nGridSize);
  return 1;
}

void CConfigPrefViewMenuP1::OnCheckBox(int nId) {
  int* pMember = CheckMember(nId);
  if (!pMember) return;
  *pMember = !*pMember;
  CheckDlgButton(nId, *pMember);
}

void CConfigPrefViewMenuP1::OnGridButton(int nId) {
  for (const GridButton& b : kGridButtons) {
    // Unticks every other grid button so only the clicked one stays ticked; clicking IDC_GRID_8
    // sets the grid to 8. An id not in the table unticks all of them and keeps the grid.
    CheckDlgButton(b.id, b.id == nId);
    if (b.id == nId) m_nGridSize = b.nGrid;
  }
}

}  // namespace tavrin
