#include "app/MenuResource.h"

#include "app/Resource.h"

namespace tavrin {

const std::vector<MenuItem>& MainMenu() {
  static const std::vector<MenuItem> menu{
      {0, "&File", {{ID_FILE_NEW, "New\tCtrl+N", {}, false}, {ID_APP_EXIT, "E&xit", {}, false}}, false},
      {0, "&Edit", {{ID_EDIT_REFRESH_PARTS, "Refresh Parts", {}, false}}, false},
      {0, "&View", {{ID_VIEW_CLEAR_MARKED_PINS, "Clear Marked Pins", {}, false}}, false},
      {0, "&Add", {{ID_ADD_PORT, "Port", {}, false}, {ID_ADD_DEVICE, "Device", {}, false}}, false},
      {0, "&Tools", {{ID_TOOLS_PACKAGE_BUILDER, "Package Builder", {}, false}}, false},
      {0, "&Help", {{ID_APP_ABOUT, "About Omvyre", {}, false}}, false},
  };
  return menu;
}

}  // namespace tavrin
