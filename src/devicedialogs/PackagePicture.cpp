/*
 * Builds a fixed table of package pictures, each pairing a bitmap name and resource id with a
 * package design, a zoom and a frame flag, and renders any of them as a bitmap. FindPackagePicture
 * looks a picture up in that table by name. DrawPackagePicture asks the design for its drawing,
 * gathers the pins around the body, and paints both onto a surface sized to fit them.
 * CPackagePictures works separately: it loads the shipped bitmaps into surfaces it keeps in a map
 * keyed by control id, and hands the dialog pointers into that map.
 */
#include "devicedialogs/PackagePicture.h"

#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/Dialog.h"

namespace tavrin {

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kBody = RGB(56, 56, 62);
constexpr COLORREF kBodyEdge = RGB(20, 20, 24);
constexpr COLORREF kMetal = RGB(196, 196, 200);
constexpr COLORREF kPin1 = RGB(224, 32, 32);
constexpr COLORREF kFrame = RGB(128, 128, 128);
constexpr int kMargin = 4;

CRect Union(const CRect& a, const CRect& b) {
  return CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

// A ball filling the square rc.
void Ball(CDrawSurface& s, const CRect& rc, COLORREF c) {
  // Doubled coordinates keep the test in whole numbers: dx and dy are twice the pixel centre's
  // offset from the rectangle's centre, compared with the doubled radius. In a 4x4 square the
  // corner pixel has dx = dy = -3, and 18 > 16 leaves it out; the edge pixel (0,1) has dx = -3, dy
  // = -1, and 10 <= 16 draws it.
  const int twiceR = std::min(rc.Width(), rc.Height());
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) {
      const int dx = 2 * (x - rc.left) + 1 - rc.Width(), dy = 2 * (y - rc.top) + 1 - rc.Height();
      if (dx * dx + dy * dy <= twiceR * twiceR) s.SetPixel(x, y, c);
    }
}

}  // namespace

const std::vector<PackagePicture>& PackagePictures() {
  using D = CPackageDesign;
  // A function-local static is built once, on the first call, so the reference returned below and
  // the pointers FindPackagePicture gives out stay valid for the whole run.
  static const std::vector<PackagePicture> pictures{
      // The chooser's families.
      {"PkgFamilyBGA", 0, D::Bga(6, 6, false), 2, true},
      {"PkgFamilyQFP", 0, D::Quad(32, 8, D::kMediumPins, false), 2, true},
      {"PkgFamilyDIP", 0, D::Dual(8, false, true), 4, true},
      {"PkgFamilyDualQFN", 0, D::DualQfn(16, 2, true), 2, true},
      // BGA/FBGA: one grid at both pitches.
      {"PkgBGA", 0, D::Bga(4, 4, false), 2, false},
      {"PkgFBGA", 0, D::Bga(4, 4, true), 2, false},
      // DIP/SSOP: one count at both pitches, then one package in both placements.
      {"PkgDIP", 0, D::Dual(8, false, true), 2, false},
      {"PkgSSOP", 0, D::Dual(8, true, true), 2, false},
      {"PkgVertical", 0, D::Dual(12, false, true), 2, false},
      {"PkgHorizontal", 0, D::Dual(12, false, false), 2, false},
      // QFP/PLCC: where pin 1 sits, then one package with each pin size.
      {"PkgPin1Corner", 290, D::Quad(20, 4, D::kMediumPins, false), 2, false},
      {"PkgMediumPins", 291, D::Quad(16, 4, D::kMediumPins, false), 2, false},
      {"PkgThinPins", 292, D::Quad(16, 4, D::kThinPins, false), 2, false},
      {"PkgPin1TopCenter", 293, D::Quad(22, 4, D::kMediumPins, true), 2, false},
      {"PkgWidePins", 294, D::Quad(16, 4, D::kWidePins, false), 2, false},
      // Dual QFN: two and three rings, with and without corner pads.
      {"PkgTwoRows", 338, D::DualQfn(20, 2, false), 2, false},
      {"PkgThreeRows", 339, D::DualQfn(20, 3, false), 2, false},
      {"PkgCornerPins", 340, D::DualQfn(16, 2, true), 2, false},
      {"PkgNoCornerPins", 341, D::DualQfn(16, 2, false), 2, false},
  };
  return pictures;
}

const PackagePicture* FindPackagePicture(const std::string& strName) {
  for (const PackagePicture& picture : PackagePictures())
    if (strName == picture.name) return &picture;
  return nullptr;
}

CDrawSurface DrawPackagePicture(const PackagePicture& picture) {
  const CPackageDrawing drawing = picture.design.Drawing(picture.name, picture.zoom, false);
  const CRect& body = drawing.m_rcBody;
  // Pins are relative to the body's corner; leads stand out of it.
  std::vector<CRect> pins;
  // Extent starts as the body and grows by each pin, so leads standing out of the body enlarge the
  // surface.
  CRect extent = body;
  for (const CPinGroup& group : drawing.m_aGroups)
    for (const CDrawingPin& pin : group.m_aPins) {
      CRect rc = pin.m_rc;
      rc.OffsetRect(body.left, body.top);
      pins.push_back(rc);
      extent = Union(extent, rc);
    }

  CDrawSurface s(extent.Width() + 2 * kMargin, extent.Height() + 2 * kMargin, kBackground);
  // These shifts move the extent's top-left corner to (kMargin, kMargin). For example, extent.left
  // = -3 gives dx = 7.
  const int dx = kMargin - extent.left, dy = kMargin - extent.top;
  CRect rcBody = body;
  rcBody.OffsetRect(dx, dy);
  s.FillRect(rcBody, kBody);
  s.FrameRect(rcBody, kBodyEdge);
  const bool bBalls =
      picture.design.m_family == CPackageDesign::Family::Bga || picture.design.m_family == CPackageDesign::Family::Fbga;
  for (std::size_t n = 0; n < pins.size(); ++n) {
    CRect rc = pins[n];
    rc.OffsetRect(dx, dy);
    // Pin 1 is the first pin of every family's drawing.
    const COLORREF c = n == 0 ? kPin1 : kMetal;
    // Only the BGA and FBGA families are drawn as round balls; every other family gets filled
    // rectangles.
    if (bBalls) Ball(s, rc, c);
    else s.FillRect(rc, c);
  }
  // The frame is drawn last, on the surface's outer edge, so the margin keeps it clear of the
  // package.
  if (picture.framed) s.FrameRect(s.Bounds(), kFrame);
  return s;
}

void CPackagePictures::Show(CDialog& dialog, const std::string& strWorkDir,
                            const std::vector<std::pair<int, const char*>>& controls) {
  std::string strDir = strWorkDir;
  // An empty work folder is left empty, so the path becomes the relative "Bitmaps/<name>.bmp".
  if (!strDir.empty() && strDir.back() != '/') strDir += '/';
  for (const auto& [id, pszName] : controls) {
    // operator[] creates the surface on first use. The map node keeps its address, so the pointer
    // given to the dialog stays valid while this object lives, and a repeated id reuses the same
    // surface.
    CDrawSurface& surface = m_pictures[id];
    // A failed load resets the surface to a default one, so no earlier picture stays shown.
    if (!LoadBitmapFile(strDir + "Bitmaps/" + pszName + ".bmp", surface)) surface = CDrawSurface();
    dialog.SetPicture(id, &surface);
  }
}

}  // namespace tavrin
