/*
 * Holds the main window's keyboard shortcuts as a static table of flag, key and command id. The
 * window reads it through MainAccelerators.
 */
#include "app/AcceleratorResource.h"

#include "app/Resource.h"

namespace tavrin {

// Built once, on the first call; the reference stays valid for the rest of the program.
const std::vector<Accelerator>& MainAccelerators() {
  // A virtual key pressed with Ctrl held.
  constexpr unsigned kCtrl = FVIRTKEY | FCONTROL;
  // The letters of the script recorder are typed characters, so that each case
  // counts and no modifier is asked for.
  static const std::vector<Accelerator> table{
      {0, 'C', ID_SCRIPT_COMMENT},
      {0, 'c', ID_SCRIPT_COMMENT},
      {kCtrl, 'F', ID_SHIFT_IN_ZERO},
      {kCtrl, 'G', ID_SHIFT_IN_ONE},
      {kCtrl, 'H', ID_SET_SELECTED_SWITCHES_HIGH},
      {kCtrl, 'L', ID_SET_SELECTED_SWITCHES_LOW},
      {kCtrl, 'N', ID_FILE_NEW},
      {kCtrl, 'O', ID_FILE_OPEN},
      {0, 'P', ID_SCRIPT_PROMPT},
      {0, 'p', ID_SCRIPT_PROMPT},
      {0, 'Q', ID_SCRIPT_QUERY},
      {0, 'q', ID_SCRIPT_QUERY},
      {0, 'R', ID_SCRIPT_RECORD},
      {0, 'r', ID_SCRIPT_RECORD},
      {0, 'S', ID_SCRIPT_SCAN},
      {0, 's', ID_SCRIPT_SCAN},
      {kCtrl, 'S', ID_FILE_SAVE},
      {kCtrl, 'T', ID_TOGGLE_SELECTED_SWITCHES},
      {FVIRTKEY, VK_DOWN, ID_SHIFT_SWITCHES_DOWN},
      {FVIRTKEY, VK_F5, ID_SCRIPT_PLAY},
      {FVIRTKEY, VK_F6, ID_SCRIPT_PLAY_DELAY},
      {FVIRTKEY, VK_F7, ID_SCRIPT_STEP},
      {FVIRTKEY, VK_F8, ID_SCRIPT_REWIND},
      {FVIRTKEY, VK_LEFT, ID_SHIFT_SWITCHES_LEFT},
      {FVIRTKEY, VK_RIGHT, ID_SHIFT_SWITCHES_RIGHT},
      {FVIRTKEY, VK_UP, ID_SHIFT_SWITCHES_UP},
      {kCtrl, 'W', ID_SHIFT_WRAP},
  };
  return table;
}

}  // namespace tavrin
