#include "app/MenuResource.h"

#include "app/Resource.h"

namespace tavrin {

const std::vector<MenuItem>& MainMenu() {
  static const std::vector<MenuItem> menu{
      {0, "&File", {{ID_APP_EXIT, "E&xit", {}, false}}, false},
  };
  return menu;
}

}  // namespace tavrin
