#include "app/ConfigPrefViewMenuP1.h"

#include <iterator>

namespace tavrin {

namespace {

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
  static const MessageMap map = [] {
    MessageMap m;
    for (int id : {IDC_SHOW_TOOLBAR, IDC_SHOW_STATUS_BAR, IDC_SHOW_SCAN_CHAIN, IDC_SHOW_LEDS, IDC_SHOW_SWITCHES,
                   IDC_SHOW_LINES, IDC_SHOW_TEXT_BOXES, IDC_AUTO_PLACE_PARTS, IDC_HIGHLIGHT_EXTEST,
                   IDC_EXTEST_ENTRY_WARNING, IDC_EXTEST_EXIT_WARNING, IDC_SWITCH_EXTEST_WARNING,
                   IDC_SWITCH_SCAN_WARNING})
      m.push_back(MessageEntry{id, BN_CLICKED,
                               [id](CDialog& d) { static_cast<CConfigPrefViewMenuP1&>(d).OnCheckBox(id); }});
    for (const GridButton& b : kGridButtons)
      m.push_back(MessageEntry{b.id, BN_CLICKED,
                               [id = b.id](CDialog& d) { static_cast<CConfigPrefViewMenuP1&>(d).OnGridButton(id); }});
    return m;
  }();
  return map;
}

int* CConfigPrefViewMenuP1::CheckMember(int nId) {
  switch (nId) {
    case IDC_SHOW_TOOLBAR: return &m_bShowMainToolbar;
    case IDC_SHOW_STATUS_BAR: return &m_bShowStatusBar;
    case IDC_SHOW_SCAN_CHAIN: return &m_bShowScanChain;
    case IDC_SHOW_LEDS: return &m_bShowLeds;
    case IDC_SHOW_SWITCHES: return &m_bShowSwitches;
    case IDC_SHOW_LINES: return &m_bShowLines;
    case IDC_SHOW_TEXT_BOXES: return &m_bShowTextBoxes;
    case IDC_AUTO_PLACE_PARTS: return &m_bAutoPlaceParts;
    case IDC_HIGHLIGHT_EXTEST: return &m_bHighlightDevicesInExtest;
    case IDC_EXTEST_ENTRY_WARNING: return &m_bShowExtestEntryWarning;
    case IDC_EXTEST_EXIT_WARNING: return &m_bShowExtestExitWarning;
    case IDC_SWITCH_EXTEST_WARNING: return &m_bShowSwitchExtestWarning;
    case IDC_SWITCH_SCAN_WARNING: return &m_bShowSwitchScanWarning;
    default: return nullptr;
  }
}

int CConfigPrefViewMenuP1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (int id : {IDC_SHOW_TOOLBAR, IDC_SHOW_STATUS_BAR, IDC_SHOW_SCAN_CHAIN, IDC_SHOW_LEDS, IDC_SHOW_SWITCHES,
                 IDC_SHOW_LINES, IDC_SHOW_TEXT_BOXES, IDC_AUTO_PLACE_PARTS, IDC_HIGHLIGHT_EXTEST,
                 IDC_EXTEST_ENTRY_WARNING, IDC_EXTEST_EXIT_WARNING, IDC_SWITCH_EXTEST_WARNING,
                 IDC_SWITCH_SCAN_WARNING})
    CheckDlgButton(id, *CheckMember(id) != 0);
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
    CheckDlgButton(b.id, b.id == nId);
    if (b.id == nId) m_nGridSize = b.nGrid;
  }
}

}  // namespace tavrin
