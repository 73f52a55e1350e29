#pragma once
// First page of the Configuration Preferences sheet: what the View menu shows, the
// Options menu switches and the snap-to-grid size. It works on its own members;
// the opener loads them from the settings and stores them back after OK.
#include "platform/Dialog.h"

namespace tavrin {

class CConfigPrefViewMenuP1 : public CPropertyPage {
 public:
  enum : int {
    IDD = 7120,
    IDC_AUTO_PLACE_PARTS = 1931,
    IDC_EXTEST_ENTRY_WARNING = 1932,
    IDC_EXTEST_EXIT_WARNING = 1933,
    IDC_SWITCH_EXTEST_WARNING = 1934,
    IDC_SWITCH_SCAN_WARNING = 1935,
    IDC_HIGHLIGHT_EXTEST = 1936,
    IDC_SHOW_SCAN_CHAIN = 1938,
    IDC_SHOW_LEDS = 1939,
    IDC_SHOW_SWITCHES = 1940,
    IDC_SHOW_LINES = 1941,
    IDC_SHOW_TEXT_BOXES = 1942,
    IDC_GRID_1 = 1943,
    IDC_GRID_4 = 1944,
    IDC_GRID_8 = 1945,
    IDC_GRID_16 = 1946,
    IDC_SHOW_TOOLBAR = 1947,
    IDC_SHOW_STATUS_BAR = 1948,
    IDC_VIEW_GROUP = 1960,
    IDC_GRID_GROUP = 1961,
    IDC_OPTIONS_GROUP = 1962,
  };

  CConfigPrefViewMenuP1() : CPropertyPage(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  // A check box flips its member; a grid button sets the grid.
  void OnCheckBox(int nId);
  void OnGridButton(int nId);

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bShowMainToolbar = 0;
  int m_bShowStatusBar = 0;
  int m_bShowScanChain = 0;
  int m_bShowLeds = 0;
  int m_bShowSwitches = 0;
  int m_bShowLines = 0;
  int m_bShowTextBoxes = 0;
  int m_bAutoPlaceParts = 0;
  int m_bHighlightDevicesInExtest = 0;
  int m_bShowExtestEntryWarning = 0;
  int m_bShowExtestExitWarning = 0;
  int m_bShowSwitchExtestWarning = 0;
  int m_bShowSwitchScanWarning = 0;
  // The document's grid as stored, in pixels; 1, 4, 8 or 16 tick a button.
  int m_nGridSize = 0;

 private:
  // The member a check box shows, or nullptr.
  int* CheckMember(int nId);
};

}  // namespace tavrin
