#pragma once
// Points, sizes and rectangles in canvas or surface pixels. A rectangle holds
// left, top, right and bottom; right and bottom lie just outside it.
#include <algorithm>
#include <climits>
#include <cstdint>

namespace tavrin {

// Positions come from files, so sums and products are taken in 64 bits and held
// to what an int holds.
constexpr int SaturatedInt(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX)); }

// The right or bottom edge of what starts at n and spans nSize.
constexpr int FarEdge(int n, int nSize) { return SaturatedInt(std::int64_t{n} + nSize); }

// The farthest from the origin a layout sum places anything: far beyond any canvas
// a screen can show, yet near enough that an object's right and bottom edges
// still fit an int.
inline constexpr int kMaxCanvasCoord = 1 << 30;

// A coordinate from a layout sum taken in 64 bits (a margin from a file may be
// any int), held within kMaxCanvasCoord of the origin.
constexpr int HeldCanvasCoord(std::int64_t n) {
  return static_cast<int>(std::clamp<std::int64_t>(n, -kMaxCanvasCoord, kMaxCanvasCoord));
}

// A canvas size reaching nMargin past the edge nEdge: held at the limit, yet never
// short of the edge, so that what was held at the limit can still be scrolled to.
constexpr int CanvasReach(int nEdge, std::int64_t nMargin) {
  return std::max(nEdge, HeldCanvasCoord(nEdge + nMargin));
}

struct CPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool PtInRect(CPoint pt) const {
    return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
  }
  void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void NormalizeRect() {
    if (left > right) {
      int t = left;
      left = right;
      right = t;
    }
    if (top > bottom) {
      int t = top;
      top = bottom;
      bottom = t;
    }
  }
  // The common part of a and b; empty (all zero) when they do not meet.
  static CRect Intersect(const CRect& a, const CRect& b) {
    CRect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.IsRectEmpty()) return CRect{};
    return r;
  }
  friend bool operator==(const CRect&, const CRect&) = default;
};

}  // namespace tavrin
