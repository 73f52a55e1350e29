/*
 * Holds every toolbar the program shows as data. AllToolbars keeps one entry per toolbar: a
 * resource number, two numbers, and its buttons with their labels. FindToolbar looks an entry up
 * by that resource number, and ToolbarBitmapFile names the image file that goes with it.
 */
#include "app/ToolbarResource.h"

#include "app/Resource.h"

namespace tavrin {

const std::vector<ToolbarResource>& AllToolbars() {
  // A default ToolbarButton stands for a separator between button groups; it is built on every
  // call, but only the first call uses it, while the static below is initialized.
  const ToolbarButton sep{};
  // Built on the first call only. The flash and SPI entries give 42 where the others give 16 as
  // the first of their two numbers, which matches the wide buttons noted below.
  static const std::vector<ToolbarResource> toolbars{
      {IDR_MAINFRAME, 16, 15,
       {{ID_FILE_NEW, "New"}, {ID_FILE_OPEN, "Open"}, {ID_FILE_SAVE, "Save"}, sep,
        {ID_ADD_PORT, "Add Port"}, {ID_ADD_DEVICE, "Add Device"}, sep,
        {ID_ADD_POWER_LED, "Add Power LED"}, {ID_ADD_LED, "Add LED"}, {ID_ADD_LATCHING_LED, "Add Latching LED"},
        {ID_ADD_BAR_GRAPH_LED, "Add Bar Graph LED"}, {ID_ADD_7SEG_LED, "Add 7 Segment LED"},
        {ID_ADD_HEX_LED, "Add Hex LED"}, {ID_ADD_LEDS_AND_SWITCHES, "Add LEDs and Switches"},
        {ID_ADD_TOGGLE_SWITCH, "Add Toggle Switch"}, {ID_ADD_MOMENTARY_SWITCH, "Add Momentary Switch"},
        {ID_ADD_MULTI_SWITCH, "Add Multi Switch"}, {ID_ADD_DIP_SWITCH, "Add DIP Switch"},
        {ID_ADD_HEX_THUMBWHEEL, "Add Hex Thumbwheel"}, {ID_ADD_DEC_THUMBWHEEL, "Add Dec Thumbwheel"},
        {ID_ADD_7SEG_THUMBWHEEL, "Add 7Seg Thumbwheel"}, {ID_ADD_TEXT_BOX, "Add Text Box"}, sep,
        {ID_SCAN, "Scan Chain"}, {ID_RESET_SCAN_CHAIN, "Reset Scan Chain"},
        {ID_CLEAR_LATCHING_LEDS, "Clear All Latching LEDs"}, sep,
        {ID_EDIT_REFRESH_PARTS, "Refresh Parts"}, {ID_ZOOM_BIGGER, "Zoom Bigger"},
        {ID_ZOOM_SMALLER, "Zoom Smaller"}}},
      {IDR_SCRIPT_TOOLBAR, 16, 15,
       {{ID_SCRIPT_NEW, "New SVF file"}, {ID_SCRIPT_OPEN, "Open SVF file"}, {ID_SCRIPT_SAVE, "Save SVF file"},
        {ID_SCRIPT_SAVE_AS, "Save SVF file as"}, sep,
        {ID_SCRIPT_SCAN, "Scan (S or s)"}, {ID_SCRIPT_RECORD, "Record (R or r)"},
        {ID_SCRIPT_PROMPT, "User Prompt (P or p)"}, {ID_SCRIPT_QUERY, "User Query (Q or q)"},
        {ID_SCRIPT_COMMENT, "User Comment (C or c)"}, {ID_SCRIPT_ADD_LOOP, "Add Loop to SVF file"},
        {ID_SCRIPT_VIEW, "View SVF file"}, sep,
        {ID_SCRIPT_PLAY, "Play SVF file to end (F5)"}, {ID_SCRIPT_PLAY_DELAY, "Play SVF file to end with delay (F6)"},
        {ID_SCRIPT_STEP, "Play SVF file Step (F7)"}, {ID_SCRIPT_REWIND, "Rewind SVF file (F8)"},
        {ID_SCRIPT_VIEW_LOG, "View Log"}, sep,
        {ID_SCRIPT_HELP, "Help"}, {ID_SCRIPT_CLOSE, "Close"}}},
      // The flash bars' buttons are wide enough for a word of text each.
      {IDR_FLASH_TOOLBAR, 42, 15,
       {{ID_FLASH_CREATE_SETUP, "Create Setup file"}, {ID_FLASH_PROM_INFO, "Prom Info"},
        {ID_FLASH_VIEW_PROM, "View Prom"}, {ID_FLASH_ERASE, "Erase Prom"}, {ID_FLASH_PROGRAM, "Program PROM"},
        {ID_FLASH_VERIFY, "Verify"}, {ID_FLASH_TEST, "Flash Test"}, {ID_FLASH_PROGRAMMER_HELP, "Help"},
        {ID_FLASH_CLOSE, "Close Flash Programmer"}}},
      {IDR_SPI_TOOLBAR, 42, 15,
       {{ID_SPI_CREATE_SETUP, "Create Setup file"}, {ID_SPI_VIEW_PROM, "View Prom"}, {ID_SPI_ERASE, "Erase Prom"},
        {ID_SPI_PROGRAM, "Program PROM"}, {ID_SPI_VERIFY, "Verify"}, {ID_SPI_UTILITIES, "SPI Flash Utilities"},
        {ID_SPI_TEST, "Flash Test"}, {ID_SPI_PROGRAMMER_HELP, "Help"}, {ID_SPI_CLOSE, "Close Flash Programmer"}}},
  };
  return toolbars;
}

std::string ToolbarBitmapFile(int resourceId) {
  // The main toolbar keeps the bare file name, with no number.
  if (resourceId == IDR_MAINFRAME) return "Bitmaps/Toolbar.bmp";
  // Every other toolbar gets its resource number added in decimal, so 239 gives
  // Bitmaps/Toolbar239.bmp. The path is relative, and this function does not check that the file
  // exists.
  return "Bitmaps/Toolbar" + std::to_string(resourceId) + ".bmp";
}

// Searches the list in order and returns the first entry whose number matches; the pointer refers
// to the static list and stays valid for the program's life.
const ToolbarResource* FindToolbar(int resourceId) {
  for (const ToolbarResource& toolbar : AllToolbars())
    if (toolbar.resourceId == resourceId) return &toolbar;
  // No toolbar has that number, so the caller gets null.
  return nullptr;
}

}  // namespace tavrin
