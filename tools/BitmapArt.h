#pragma once
// The artwork that GenerateBitmaps writes into data/Bitmaps.
#include <string>
#include <vector>

#include "platform/DrawSurface.h"
#include "platform/Geometry.h"

namespace tavrin {

// One picture of a canvas sheet: the zoom it is drawn for and the rectangle the
// view blits it from.
struct CanvasPicture {
  int nZoom;
  CRect rc;
};

// A canvas sheet: its file name without ".bmp", its pixels and its pictures.
struct CanvasSheet {
  std::string strName;
  CDrawSurface surface;
  std::vector<CanvasPicture> pictures;
};

// Every canvas sheet the view loads; with nOnlyZoom 1, 2 or 4 only that zoom's
// pictures are drawn, on white.
std::vector<CanvasSheet> DrawCanvasSheets(int nOnlyZoom = 0);

// The main toolbar's glyph strip, and the strip of a further toolbar resource.
CDrawSurface ToolbarStrip();
CDrawSurface ToolStrip(int nResource);

}  // namespace tavrin
