/*
 * Builds a square lamp image in the given fill colour, framed in dark grey.
 */
#include "port/TesterLamp.h"

namespace tavrin {

CDrawSurface MakeTesterLamp(COLORREF fill, int nSize) {
  CDrawSurface lamp(nSize, nSize, fill);
  lamp.FrameRect(lamp.Bounds(), RGB(32, 32, 32));
  return lamp;
}

}  // namespace tavrin
