#pragma once
// The hit test every canvas kind answers, whether or not it depends on the zoom.

namespace tavrin {

// Text boxes, devices and the port are tested without a zoom.
template <class T>
int HitAt(const T& obj, int x, int y, int nZoom) {
  if constexpr (requires { obj.HitTest(x, y, nZoom); }) return obj.HitTest(x, y, nZoom);
  else return obj.HitTest(x, y);
}

}  // namespace tavrin
