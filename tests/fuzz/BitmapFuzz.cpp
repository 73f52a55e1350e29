// Feeds mutated bitmap files to the bitmap decoder, and blits what it decodes
// the way the view draws artwork, stretched and clipped.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Bitmap.h"
#include "platform/DrawSurface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  CDrawSurface image;
  if (!DecodeBitmap(data, size, image)) return 0;
  CDrawSurface target(64, 48);
  target.Blt(CRect{-5, -5, 70, 30}, image, image.Bounds());
  target.BltFast(10, 10, image, CRect{1, 1, image.Width() - 1, image.Height() - 1});
  const auto encoded = EncodeBitmap(image);
  CDrawSurface again;
  // What the encoder writes the decoder must read back to the same size.
  if (!DecodeBitmap(encoded.data(), encoded.size(), again) || again.Width() != image.Width() ||
      again.Height() != image.Height())
    __builtin_trap();
  return 0;
}
