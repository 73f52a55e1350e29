#pragma once
// Whether two surfaces hold the same picture, pixel for pixel.
#include "platform/DrawSurface.h"

namespace tavrin::test {

inline bool SamePixels(const CDrawSurface& a, const CDrawSurface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

}  // namespace tavrin::test
