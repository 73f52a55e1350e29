#pragma once
// Command ids of the menus, toolbars and accelerators, and the template numbers of
// the program's own windows.

namespace tavrin {

enum CommandId : unsigned {
  ID_APP_EXIT = 57665,
};

enum TemplateId : int {
  IDR_MAINFRAME = 128,
};

}  // namespace tavrin
