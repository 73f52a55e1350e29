/*
 * Builds the main window's menu bar as a tree of MenuItem values, made once and then shared by
 * reference. Small helpers in an unnamed namespace fill the five MenuItem fields in order (id,
 * text, popup, checked, grayed), so each entry reads as one call. MainMenu nests these entries
 * into popups, one for each menu bar entry from left to right. A separator and a popup both carry
 * id 0, and only an empty or non-empty popup list tells them apart.
 */
#include "app/MenuResource.h"

#include "app/Resource.h"

namespace tavrin {

namespace {

// A plain command: enabled, unchecked, and with no submenu.
MenuItem Item(unsigned id, const char* text) { return MenuItem{id, text, {}, false, false}; }
// Starts checked; the update handlers may change this once the menu is shown.
MenuItem Checked(unsigned id, const char* text) { return MenuItem{id, text, {}, true, false}; }
// Starts grayed; in this menu only Open, Save and Save As begin this way.
MenuItem Grayed(unsigned id, const char* text) { return MenuItem{id, text, {}, false, true}; }
// All defaults: id 0 and an empty popup, which the header's rule reads as a separator.
MenuItem Separator() { return MenuItem{}; }
// Id 0 with a list of items; an empty list here would make the entry look the same as a separator.
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return MenuItem{0, text, std::move(items), false, false}; }

}  // namespace

// Returns the same vector on every call; the menu is a function-local static, so the reference
// stays valid for the rest of the program.
const std::vector<MenuItem>& MainMenu() {
  // Built on the first call only, and C++ runs this initialization once even if several threads
  // call at the same time. Items within a popup appear in list order. "Snap to Grid" is itself a
  // popup nested in View, so its four grid sizes form a submenu. Among the grid sizes only 8
  // Pixels starts checked, and among the zooms only 4X.
  static const std::vector<MenuItem> menu{
      Popup("File", {Item(ID_FILE_NEW, "New\tCtrl+N"), Grayed(ID_FILE_OPEN, "&Open...\tCtrl+O"),
                      Grayed(ID_FILE_SAVE, "&Save\tCtrl+S"), Grayed(ID_FILE_SAVE_AS, "Save &As..."), Separator(),
                      Item(ID_FILE_CONFIG_PREFERENCES, "Config Preferences..."), Separator(),
                      // The recent-file list shows its entries in this item's place.
                      Item(ID_FILE_MRU_FILE1, "Recent File"), Separator(), Item(ID_APP_EXIT, "E&xit")}),
      Popup("Edit", {Item(ID_EDIT_SELECT_ALL, "Select All"), Separator(), Item(ID_EDIT_DELETE, "Delete"),
                      Item(ID_EDIT_DUPLICATE, "Duplicate"), Separator(),
                      Item(ID_EDIT_REFRESH_PARTS, "Refresh Parts")}),
      Popup("View", {Item(ID_VIEW_TOOLBAR, "Toolbar"), Item(ID_VIEW_STATUS_BAR, "Status Bar"), Separator(),
                      Checked(ID_VIEW_SCAN_CHAIN, "Scan &Chain"), Checked(ID_VIEW_LEDS, "LEDs"),
                      Checked(ID_VIEW_SWITCHES, "Switches"), Separator(),
                      Popup("Snap to Grid", {Item(ID_VIEW_GRID_1, "1 Pixel"), Item(ID_VIEW_GRID_4, "4 Pixels"),
                                             Checked(ID_VIEW_GRID_8, "8 Pixels"), Item(ID_VIEW_GRID_16, "16 Pixels")}),
                      Checked(ID_VIEW_SHOW_LINES, "Show Lines"), Checked(ID_VIEW_SHOW_TEXT_BOXES, "Show Text Boxes"),
                      Separator(), Item(ID_VIEW_CLEAR_MARKED_PINS, "Clear Marked Pins"),
                      Item(ID_VIEW_REFRESH, "Refresh View")}),
      Popup("Add", {Item(ID_ADD_PORT, "Port"), Item(ID_ADD_DEVICE, "Device"), Separator(),
                     Item(ID_ADD_POWER_LED, "Power LED"), Item(ID_ADD_LED, "LED"),
                     Item(ID_ADD_LATCHING_LED, "Latching LED"), Item(ID_ADD_7SEG_LED, "7Segment LED"),
                     Item(ID_ADD_HEX_LED, "Hex LED"), Item(ID_ADD_BAR_GRAPH_LED, "Bar Graph LED"), Separator(),
                     Item(ID_ADD_LEDS_AND_SWITCHES, "LEDs and Switches"), Item(ID_ADD_NET_NAMES, "Net Names"),
                     Separator(), Item(ID_ADD_TOGGLE_SWITCH, "Toggle Switch"),
                     Item(ID_ADD_MOMENTARY_SWITCH, "Momentary Switch"), Item(ID_ADD_MULTI_SWITCH, "Multi Switch"),
                     Item(ID_ADD_DIP_SWITCH, "DIP Switch"), Item(ID_ADD_HEX_THUMBWHEEL, "Hex Thumbwheel"),
                     Item(ID_ADD_DEC_THUMBWHEEL, "Dec Thumbwheel"), Item(ID_ADD_7SEG_THUMBWHEEL, "7 Seg Thumbwheel"),
                     Separator(), Item(ID_ADD_TEXT_BOX, "Text Box")}),
      Popup("Bulk", {Item(ID_BULK_LEDS_AND_SWITCHES, "LEDs and Switches"), Item(ID_BULK_NET_NAMES, "Net Names"),
                      Item(ID_BULK_MARK_PINS, "Mark Pins"), Item(ID_BULK_AUTO_TOGGLE, "Auto Toggle")}),
      Popup("Scan", {Item(ID_SCAN, "Scan")}),
      Popup("Reset", {Item(ID_RESET_SCAN_CHAIN, "Reset Scan Chain")}),
      Popup("Zoom", {Item(ID_ZOOM_1X, "1X"), Item(ID_ZOOM_2X, "2X"), Checked(ID_ZOOM_4X, "4X")}),
      Popup("Options", {Checked(ID_OPTIONS_AUTO_PLACE_PARTS, "Auto Place Parts"),
                         Checked(ID_OPTIONS_HIGHLIGHT_EXTEST, "Highlight Devices in Extest Mode"),
                         Checked(ID_OPTIONS_EXTEST_ENTRY_WARNING, "Show Extest/Intest Entry Warning Dialog"),
                         Checked(ID_OPTIONS_EXTEST_EXIT_WARNING, "Show Extest/Intest Exit Warning Dialog"),
                         Checked(ID_OPTIONS_SWITCH_EXTEST_WARNING, "Show Switch Extest/Intest Warning Dialog"),
                         Checked(ID_OPTIONS_SWITCH_SCAN_WARNING, "Show Switch Scan Warning Dialog")}),
      Popup("Tools", {Item(ID_TOOLS_DEVICE_COUNT, "Device Count"), Item(ID_TOOLS_VALIDATE_BSDL, "Validate BSDL"),
                       Separator(), Item(ID_TOOLS_SCRIPT_RECORDER, "Script Recorder/Player"), Separator(),
                       Item(ID_TOOLS_FLASH_PARALLEL, "Flash Programmer, Parallel"),
                       Item(ID_TOOLS_FLASH_SPI, "Flash Programmer, SPI"),
                       Item(ID_TOOLS_FLASH_DEVICE_BUILDER, "Flash Device Builder, Parallel"), Separator(),
                       Item(ID_TOOLS_PACKAGE_BUILDER, "Package Builder")}),
      Popup("Help", {Item(ID_HELP_FINDER, "Help Topics"), Separator(), Item(ID_APP_ABOUT, "About Omvyre")}),
  };
  return menu;
}

}  // namespace tavrin
