#pragma once
// A 32-bit pixel surface: the canvas's primary surface, the bitmaps blitted onto
// it, and the pictures dialogs show. Every drawing call clips to the surface and to
// the clip rectangle. Text goes through the text service, so the program draws
// with real fonts and tests with fixed metrics.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Ui.h"

namespace tavrin {

class CDrawSurface;

// Pixels are 0xFFRRGGBB; colours come in as COLORREF.
using Pixel = std::uint32_t;
constexpr Pixel ToPixel(COLORREF c) {
  return 0xFF000000u | (static_cast<Pixel>(GetRValue(c)) << 16) |
         (static_cast<Pixel>(GetGValue(c)) << 8) | static_cast<Pixel>(GetBValue(c));
}
constexpr COLORREF ToColorRef(Pixel p) {
  return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}

class ITextService {
 public:
  virtual ~ITextService() = default;
  virtual CSize TextExtent(const LOGFONT& font, std::string_view text) = 0;
  // Draws text with its top-left corner at (x, y), clipped to clip.
  virtual void DrawText(CDrawSurface& surface, int x, int y, const LOGFONT& font, COLORREF color,
                        std::string_view text, const CRect& clip) = 0;
};

// Fixed metrics: every character is a cell of half the pixel height in width; a
// character other than a blank fills a box inside its cell. Used by tests and
// wherever no real font service was installed.
class CFixedTextService : public ITextService {
 public:
  CSize TextExtent(const LOGFONT& font, std::string_view text) override;
  void DrawText(CDrawSurface& surface, int x, int y, const LOGFONT& font, COLORREF color,
                std::string_view text, const CRect& clip) override;
};

void SetTextService(ITextService* service);
ITextService& TextService();

class CDrawSurface {
 public:
  CDrawSurface() = default;
  CDrawSurface(int width, int height, COLORREF fill = RGB(0, 0, 0));

  // Drops the content; the new surface is filled with fill. Returns false, and
  // leaves the surface empty, when its pixels cannot be had: more than
  // kMaxPixels, or more than the memory there is.
  bool Resize(int width, int height, COLORREF fill = RGB(0, 0, 0));
  // Far above any screen's area (an 8K screen is 2^25 pixels), and 512 MB.
  static constexpr std::size_t kMaxPixels = std::size_t{1} << 27;
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  bool IsEmpty() const { return m_nWidth == 0 || m_nHeight == 0; }
  CRect Bounds() const { return CRect{0, 0, m_nWidth, m_nHeight}; }
  const Pixel* Bits() const { return m_pixels.data(); }
  Pixel* Bits() { return m_pixels.data(); }
  int Stride() const { return m_nWidth; }  // pixels per row

  // Every drawing call is limited to this rectangle (and the surface).
  void SetClip(const CRect& clip);
  void ResetClip();
  const CRect& Clip() const { return m_rcClip; }

  void FillRect(const CRect& rect, COLORREF color);
  // A frame of the given thickness just inside rect.
  void FrameRect(const CRect& rect, COLORREF color, int thickness = 1);
  void Line(int x0, int y0, int x1, int y1, COLORREF color, int width = 1);
  void Polyline(const std::vector<CPoint>& points, COLORREF color, int width = 1);
  void SetPixel(int x, int y, COLORREF color);
  COLORREF GetPixel(int x, int y) const;  // 0 outside the surface

  // Opaque copy of srcRect of src into dst, stretched when the sizes differ.
  void Blt(const CRect& dst, const CDrawSurface& src, const CRect& srcRect);
  // Copy at (x, y) without stretching.
  void BltFast(int x, int y, const CDrawSurface& src, const CRect& srcRect);

  void DrawText(int x, int y, const LOGFONT& font, COLORREF color, std::string_view text);
  CSize TextExtent(const LOGFONT& font, std::string_view text) const;

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  CRect m_rcClip;
  std::vector<Pixel> m_pixels;
};

}  // namespace tavrin
