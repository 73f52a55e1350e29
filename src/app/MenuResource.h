#pragma once
// The main window's menu as data: the window builds its menu bar from it and sends
// every item's command id to the command router.
#include <string>
#include <vector>

namespace tavrin {

struct MenuItem {
  unsigned id = 0;  // 0 with no popup: a separator
  std::string text;  // "&" marks the mnemonic, "\t" starts the accelerator text
  std::vector<MenuItem> popup;
  // The states the item starts with; the update handlers set the real ones.
  bool checked = false;
  bool grayed = false;
};

const std::vector<MenuItem>& MainMenu();

}  // namespace tavrin
