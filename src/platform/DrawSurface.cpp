#include "platform/DrawSurface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/Text.h"

namespace tavrin {

namespace {

CFixedTextService g_fixedTextService;
ITextService* g_pTextService = nullptr;

// Below this, products of two coordinates and a small factor fit in 64 bits.
constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 30;

// Rectangles arrive from canvas coordinates minus a scroll origin, and frames and
// pens widen them; 64-bit sums keep any int input from overflowing on the way to
// the clip.
struct WideRect {
  std::int64_t left, top, right, bottom;
};

// Fills r limited to clip, which the caller has already kept within the surface.
void FillClipped(Pixel* bits, int stride, const CRect& clip, const WideRect& r, Pixel pixel) {
  const std::int64_t left = std::max<std::int64_t>(r.left, clip.left);
  const std::int64_t right = std::min<std::int64_t>(r.right, clip.right);
  const std::int64_t top = std::max<std::int64_t>(r.top, clip.top);
  const std::int64_t bottom = std::min<std::int64_t>(r.bottom, clip.bottom);
  if (left >= right || top >= bottom) return;
  const auto width = static_cast<std::size_t>(right - left);
  if (left == 0 && width == static_cast<std::size_t>(stride)) {
    // Whole rows lie back to back: one run for the lot.
    Pixel* first = bits + static_cast<std::size_t>(top) * static_cast<std::size_t>(stride);
    std::fill(first, first + width * static_cast<std::size_t>(bottom - top), pixel);
    return;
  }
  for (std::int64_t y = top; y < bottom; ++y) {
    Pixel* row = bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                 static_cast<std::size_t>(left);
    std::fill(row, row + width, pixel);
  }
}

// Nearest-neighbour sampling at pixel centres: destination offset i of dstLen maps
// to source offset floor((i + 1/2) * srcLen / dstLen). Equal lengths map 1:1.
std::int64_t SampleOffset(std::int64_t i, std::int64_t srcLen, std::int64_t dstLen) {
  if (i < kNarrowLimit && srcLen < kNarrowLimit && dstLen < kNarrowLimit)
    return ((2 * i + 1) * srcLen) / (2 * dstLen);
  // Rectangles far apart in the int range overflow 64 bits here.
  __extension__ using Wide = __int128;
  return static_cast<std::int64_t>((Wide{2} * i + 1) * srcLen / (Wide{2} * dstLen));
}

// For the destination span [clipFrom, clipTo) of a stretch from [srcFrom, srcFrom +
// srcLen) onto [dstFrom, dstFrom + dstLen), narrows the span to the positions whose
// source lies inside [0, srcLimit) and fills map with their source positions. The
// mapping only grows, so the positions that sample inside form one run.
void MapSpan(std::int64_t dstFrom, std::int64_t dstLen, std::int64_t srcFrom,
             std::int64_t srcLen, std::int64_t srcLimit, std::int64_t& clipFrom,
             std::int64_t& clipTo, std::vector<int>& map) {
  map.clear();
  while (clipFrom < clipTo &&
         srcFrom + SampleOffset(clipFrom - dstFrom, srcLen, dstLen) < 0)
    ++clipFrom;
  while (clipTo > clipFrom &&
         srcFrom + SampleOffset(clipTo - 1 - dstFrom, srcLen, dstLen) >= srcLimit)
    --clipTo;
  map.reserve(static_cast<std::size_t>(clipTo - clipFrom));
  for (std::int64_t d = clipFrom; d < clipTo; ++d)
    map.push_back(static_cast<int>(srcFrom + SampleOffset(d - dstFrom, srcLen, dstLen)));
}

// The centres of a line's pixels by step: step i lies i pixels along the major axis
// and round(i * minor / steps) along the minor one, the pixels Bresenham's error
// term walks through. The closed form lets drawing start where the line enters the
// clip. Canvas lines may span the whole int range, whose products need 128 bits.
struct CLineSteps {
  CLineSteps(int x0, int y0, int x1, int y1) : x0(x0), y0(y0) {
    const std::int64_t dx = static_cast<std::int64_t>(x1) - x0;
    const std::int64_t dy = static_cast<std::int64_t>(y1) - y0;
    sx = dx < 0 ? -1 : 1;
    sy = dy < 0 ? -1 : 1;
    const std::int64_t adx = dx * sx;
    const std::int64_t ady = dy * sy;
    xMajor = adx >= ady;
    steps = xMajor ? adx : ady;
    minor = xMajor ? ady : adx;
  }
  std::int64_t MinorOffset(std::int64_t i) const {
    if (steps == 0) return 0;
    if (steps < kNarrowLimit) return (2 * i * minor + steps) / (2 * steps);
    __extension__ using Wide = __int128;
    return static_cast<std::int64_t>((Wide{2} * i * minor + steps) / (Wide{2} * steps));
  }
  std::int64_t X(std::int64_t i) const { return x0 + sx * (xMajor ? i : MinorOffset(i)); }
  // Distance from y0 along the line's own y direction; never decreases with i.
  std::int64_t Dy(std::int64_t i) const { return xMajor ? MinorOffset(i) : i; }
  std::int64_t Y(std::int64_t i) const { return y0 + sy * Dy(i); }
  // The first step in [0, steps] whose Dy reaches value, or steps + 1 if none does.
  std::int64_t FirstStepWithDyAtLeast(std::int64_t value) const {
    std::int64_t lo = 0;
    std::int64_t hi = steps + 1;
    while (lo < hi) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (Dy(mid) >= value)
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  }

  std::int64_t x0;
  std::int64_t y0;
  std::int64_t sx = 1;
  std::int64_t sy = 1;
  std::int64_t steps = 0;
  std::int64_t minor = 0;
  bool xMajor = true;
};

}  // namespace

void SetTextService(ITextService* service) { g_pTextService = service; }

ITextService& TextService() {
  return g_pTextService ? *g_pTextService : static_cast<ITextService&>(g_fixedTextService);
}

CSize CFixedTextService::TextExtent(const LOGFONT& font, std::string_view text) {
  const int height = FontPixelHeight(font);
  const int cell = std::max(1, height / 2);
  const std::int64_t width = static_cast<std::int64_t>(cell) * static_cast<std::int64_t>(text.size());
  return CSize{static_cast<int>(std::min<std::int64_t>(width, INT32_MAX)), height};
}

void CFixedTextService::DrawText(CDrawSurface& surface, int x, int y, const LOGFONT& font,
                                 COLORREF color, std::string_view text, const CRect& clip) {
  const CRect limit = CRect::Intersect(clip, surface.Bounds());
  if (limit.IsRectEmpty() || text.empty()) return;
  const std::int64_t height = FontPixelHeight(font);
  const std::int64_t cell = std::max<std::int64_t>(1, height / 2);
  if (static_cast<std::int64_t>(y) + height <= limit.top || y >= limit.bottom) return;
  const Pixel pixel = ToPixel(color);
  // Only the characters whose cells reach into the clip cost anything.
  std::int64_t first = 0;
  if (x < limit.left) first = (static_cast<std::int64_t>(limit.left) - x) / cell;
  for (std::size_t i = static_cast<std::size_t>(first); i < text.size(); ++i) {
    const std::int64_t left = x + static_cast<std::int64_t>(i) * cell;
    if (left >= limit.right) break;
    if (IsBlank(text[i])) continue;
    FillClipped(surface.Bits(), surface.Stride(), limit,
                WideRect{left + 1, static_cast<std::int64_t>(y) + 1, left + cell - 1,
                         static_cast<std::int64_t>(y) + height - 1},
                pixel);
  }
}

CDrawSurface::CDrawSurface(int width, int height, COLORREF fill) { Resize(width, height, fill); }

bool CDrawSurface::Resize(int width, int height, COLORREF fill) {
  const std::size_t count = static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height));
  m_nWidth = 0;
  m_nHeight = 0;
  m_pixels.clear();
  m_rcClip = Bounds();
  if (count > kMaxPixels) return false;
  try {
    m_pixels.assign(count, ToPixel(fill));
  } catch (const std::bad_alloc&) {
    // The standard container reports exhaustion only this way.
    m_pixels = std::vector<Pixel>();
    return false;
  }
  m_nWidth = std::max(0, width);
  m_nHeight = std::max(0, height);
  m_rcClip = Bounds();
  return true;
}

void CDrawSurface::SetClip(const CRect& clip) { m_rcClip = CRect::Intersect(clip, Bounds()); }

void CDrawSurface::ResetClip() { m_rcClip = Bounds(); }

void CDrawSurface::FillRect(const CRect& rect, COLORREF color) {
  FillClipped(Bits(), Stride(), m_rcClip, WideRect{rect.left, rect.top, rect.right, rect.bottom},
              ToPixel(color));
}

void CDrawSurface::FrameRect(const CRect& rect, COLORREF color, int thickness) {
  if (thickness <= 0 || rect.IsRectEmpty()) return;
  const WideRect r{rect.left, rect.top, rect.right, rect.bottom};
  const std::int64_t tx = std::min<std::int64_t>(thickness, r.right - r.left);
  const std::int64_t ty = std::min<std::int64_t>(thickness, r.bottom - r.top);
  const Pixel pixel = ToPixel(color);
  // Top and bottom bands span the full width; the sides fill what lies between.
  FillClipped(Bits(), Stride(), m_rcClip, WideRect{r.left, r.top, r.right, r.top + ty}, pixel);
  FillClipped(Bits(), Stride(), m_rcClip,
              WideRect{r.left, std::max(r.top + ty, r.bottom - ty), r.right, r.bottom}, pixel);
  const std::int64_t innerTop = r.top + ty;
  const std::int64_t innerBottom = r.bottom - ty;
  if (innerTop >= innerBottom) return;
  FillClipped(Bits(), Stride(), m_rcClip, WideRect{r.left, innerTop, r.left + tx, innerBottom},
              pixel);
  FillClipped(Bits(), Stride(), m_rcClip,
              WideRect{std::max(r.left + tx, r.right - tx), innerTop, r.right, innerBottom}, pixel);
}

// Both end points are drawn, so polyline segments meet without a gap. A pen wider
// than one pixel is a square of that size, centred on the pixel for odd widths and
// reaching one further right and down for even ones.
void CDrawSurface::Line(int x0, int y0, int x1, int y1, COLORREF color, int width) {
  if (m_rcClip.IsRectEmpty()) return;
  const CLineSteps line(x0, y0, x1, y1);
  const Pixel pixel = ToPixel(color);
  const std::int64_t pen = std::max(1, width);

  if (pen == 1) {
    // Walk only the steps that fall inside the clip along the major axis, so a long
    // line far outside costs nothing.
    const std::int64_t lo = line.xMajor ? m_rcClip.left : m_rcClip.top;
    const std::int64_t hi = (line.xMajor ? m_rcClip.right : m_rcClip.bottom) - 1;
    std::int64_t iFrom = 0;
    std::int64_t iTo = line.steps;
    const std::int64_t start = line.xMajor ? x0 : y0;
    if ((line.xMajor ? line.sx : line.sy) > 0) {
      iFrom = std::max(iFrom, lo - start);
      iTo = std::min(iTo, hi - start);
    } else {
      iFrom = std::max(iFrom, start - hi);
      iTo = std::min(iTo, start - lo);
    }
    for (std::int64_t i = iFrom; i <= iTo; ++i) {
      const std::int64_t px = line.X(i);
      const std::int64_t py = line.Y(i);
      if (px >= m_rcClip.left && px < m_rcClip.right && py >= m_rcClip.top &&
          py < m_rcClip.bottom)
        m_pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(m_nWidth) +
                 static_cast<std::size_t>(px)] = pixel;
    }
    return;
  }

  // A wide pen covers, on each row, the squares of one run of consecutive steps;
  // their centres move by at most a pixel a step, so the squares overlap into a
  // single span. Filling row by row costs the same whatever the pen size.
  const std::int64_t before = (pen - 1) / 2;
  const std::int64_t rowFrom =
      std::max<std::int64_t>(std::min(y0, y1) - before, m_rcClip.top);
  const std::int64_t rowTo =
      std::min<std::int64_t>(std::max(y0, y1) - before + pen, m_rcClip.bottom);
  for (std::int64_t y = rowFrom; y < rowTo; ++y) {
    // Centres whose square covers row y lie in [y + before - pen + 1, y + before].
    std::int64_t lo = y + before - pen + 1 - y0;
    std::int64_t hi = y + before - y0;
    if (line.sy < 0) {
      const std::int64_t t = -lo;
      lo = -hi;
      hi = t;
    }
    // Steps run along the line's y direction, so Dy(i) never decreases.
    const std::int64_t a = line.FirstStepWithDyAtLeast(lo);
    const std::int64_t b = line.FirstStepWithDyAtLeast(hi + 1) - 1;
    if (a > b) continue;
    const std::int64_t xa = line.X(a);
    const std::int64_t xb = line.X(b);
    const std::int64_t left = std::min(xa, xb) - before;
    const std::int64_t right = std::max(xa, xb) - before + pen;
    FillClipped(Bits(), Stride(), m_rcClip, WideRect{left, y, right, y + 1}, pixel);
  }
}

void CDrawSurface::Polyline(const std::vector<CPoint>& points, COLORREF color, int width) {
  for (std::size_t i = 1; i < points.size(); ++i)
    Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, color, width);
}

void CDrawSurface::SetPixel(int x, int y, COLORREF color) {
  if (!m_rcClip.PtInRect(CPoint{x, y})) return;
  m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
           static_cast<std::size_t>(x)] = ToPixel(color);
}

COLORREF CDrawSurface::GetPixel(int x, int y) const {
  if (!Bounds().PtInRect(CPoint{x, y})) return 0;
  return ToColorRef(m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
                             static_cast<std::size_t>(x)]);
}

void CDrawSurface::Blt(const CRect& dst, const CDrawSurface& src, const CRect& srcRect) {
  if (dst.IsRectEmpty() || srcRect.IsRectEmpty() || src.IsEmpty() || m_rcClip.IsRectEmpty())
    return;
  // Copying within one surface (scrolling) would read pixels already overwritten.
  if (&src == this) {
    const CDrawSurface copy = *this;
    Blt(dst, copy, srcRect);
    return;
  }

  const std::int64_t dw = static_cast<std::int64_t>(dst.right) - dst.left;
  const std::int64_t dh = static_cast<std::int64_t>(dst.bottom) - dst.top;
  const std::int64_t sw = static_cast<std::int64_t>(srcRect.right) - srcRect.left;
  const std::int64_t sh = static_cast<std::int64_t>(srcRect.bottom) - srcRect.top;

  std::int64_t x0 = std::max<std::int64_t>(dst.left, m_rcClip.left);
  std::int64_t x1 = std::min<std::int64_t>(dst.right, m_rcClip.right);
  std::int64_t y0 = std::max<std::int64_t>(dst.top, m_rcClip.top);
  std::int64_t y1 = std::min<std::int64_t>(dst.bottom, m_rcClip.bottom);
  if (x0 >= x1 || y0 >= y1) return;

  std::vector<int> cols;
  std::vector<int> rows;
  MapSpan(dst.left, dw, srcRect.left, sw, src.Width(), x0, x1, cols);
  MapSpan(dst.top, dh, srcRect.top, sh, src.Height(), y0, y1, rows);
  if (cols.empty() || rows.empty()) return;

  const auto count = cols.size();
  const Pixel* srcBits = src.Bits();
  const auto srcStride = static_cast<std::size_t>(src.Stride());
  const auto stride = static_cast<std::size_t>(m_nWidth);
  const bool sameWidth = sw == dw;
  const Pixel* prevSrcRow = nullptr;
  Pixel* prevDstRow = nullptr;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Pixel* dstRow = m_pixels.data() + static_cast<std::size_t>(y0 + static_cast<std::int64_t>(r)) * stride +
                    static_cast<std::size_t>(x0);
    const Pixel* srcRow = srcBits + static_cast<std::size_t>(rows[r]) * srcStride;
    if (srcRow == prevSrcRow) {
      // A row stretched taller repeats the row just written.
      std::memcpy(dstRow, prevDstRow, count * sizeof(Pixel));
    } else if (sameWidth) {
      std::memcpy(dstRow, srcRow + cols.front(), count * sizeof(Pixel));
    } else {
      for (std::size_t c = 0; c < count; ++c) dstRow[c] = srcRow[cols[c]];
    }
    prevSrcRow = srcRow;
    prevDstRow = dstRow;
  }
}

void CDrawSurface::BltFast(int x, int y, const CDrawSurface& src, const CRect& srcRect) {
  if (srcRect.IsRectEmpty()) return;
  // Trim the source to the source surface first, moving the destination with it, so
  // that the rectangle handed on cannot overflow whatever srcRect held.
  const CRect part = CRect::Intersect(srcRect, src.Bounds());
  if (part.IsRectEmpty()) return;
  const std::int64_t left = static_cast<std::int64_t>(x) + (part.left - static_cast<std::int64_t>(srcRect.left));
  const std::int64_t top = static_cast<std::int64_t>(y) + (part.top - static_cast<std::int64_t>(srcRect.top));
  if (left >= m_nWidth || top >= m_nHeight) return;
  if (left + part.Width() <= 0 || top + part.Height() <= 0) return;
  const auto l = static_cast<int>(left);
  const auto t = static_cast<int>(top);
  Blt(CRect{l, t, l + part.Width(), t + part.Height()}, src, part);
}

void CDrawSurface::DrawText(int x, int y, const LOGFONT& font, COLORREF color,
                            std::string_view text) {
  TextService().DrawText(*this, x, y, font, color, text, m_rcClip);
}

CSize CDrawSurface::TextExtent(const LOGFONT& font, std::string_view text) const {
  return TextService().TextExtent(font, text);
}

}  // namespace tavrin
