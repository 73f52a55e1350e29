#pragma once
// The toolbars as data: each button's command id and tool tip in order, with
// separators, and the size of the buttons. The window builds its bars from them;
// each toolbar's button images are one strip of glyphs in button order.
#include <string>
#include <vector>

namespace tavrin {

struct ToolbarButton {
  unsigned id = 0;  // 0: a separator
  std::string tip;
};

struct ToolbarResource {
  int resourceId = 0;
  int buttonWidth = 16;
  int buttonHeight = 15;
  std::vector<ToolbarButton> buttons;
};

// The toolbar of a resource number (128, 239, 241 or 242), or nullptr.
const ToolbarResource* FindToolbar(int resourceId);
const std::vector<ToolbarResource>& AllToolbars();
// The glyph strip of a toolbar, relative to the work folder: "Bitmaps/Toolbar.bmp"
// for the main toolbar, "Bitmaps/Toolbar<resource>.bmp" for the tool bars.
std::string ToolbarBitmapFile(int resourceId);

}  // namespace tavrin
