/*
 * Reads and writes Windows BMP files to and from CDrawSurface. DecodeBitmap checks the file header
 * and an info header of at least 40 bytes. It accepts only uncompressed 8-, 24- and 32-bit images,
 * with 32-bit bitfields allowed only when the masks are the plain ones, and turns each pixel into
 * an opaque 0xAARRGGBB Pixel. Each offset and size is checked against the buffer before it is
 * read. EncodeBitmap writes a 24-bit bottom-up file behind a 54-byte header; the file functions
 * wrap these two with whole-file reading and writing.
 */
#include "platform/Bitmap.h"

#include <string_view>
#include <utility>

#include "platform/TextFile.h"

namespace tavrin {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionBitfields = 3;

// Little-endian, as in every BMP field.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// This reinterprets the bits, so a stored 0xFFFFFFFF reads as -1; the height's sign is read this
// way.
std::int32_t ReadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(ReadU32(p)); }

void PutU32(std::vector<std::uint8_t>& v, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& v, std::uint16_t n) {
  v.push_back(static_cast<std::uint8_t>(n));
  v.push_back(static_cast<std::uint8_t>(n >> 8));
}

Pixel MakePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Alpha is forced to 0xFF, then come red, green and blue from the high byte to the low.
  return 0xFF000000u | static_cast<Pixel>(r) << 16 | static_cast<Pixel>(g) << 8 | b;
}

}  // namespace

bool DecodeBitmap(const std::uint8_t* pData, std::size_t nSize, CDrawSurface& out) {
  // A file too short to hold both fixed headers is rejected before any field is read.
  if (pData == nullptr || nSize < kFileHeaderSize + kInfoHeaderSize) return false;
  if (pData[0] != 'B' || pData[1] != 'M') return false;
  const std::uint64_t nPixelOffset = ReadU32(pData + 10);
  const std::uint64_t nHeaderSize = ReadU32(pData + 14);
  // The 12-byte core header has 16-bit sizes and is not written by anything we read.
  if (nHeaderSize < kInfoHeaderSize || kFileHeaderSize + nHeaderSize > nSize) return false;
  const std::uint8_t* pInfo = pData + kFileHeaderSize;
  const std::int64_t nWidth = ReadI32(pInfo + 4);
  const std::int64_t nRawHeight = ReadI32(pInfo + 8);
  const std::uint16_t nPlanes = ReadU16(pInfo + 12);
  const std::uint16_t nBits = ReadU16(pInfo + 14);
  const std::uint32_t nCompression = ReadU32(pInfo + 16);
  const std::uint32_t nColorsUsed = ReadU32(pInfo + 32);

  const bool bTopDown = nRawHeight < 0;
  // The 64-bit type lets INT32_MIN be negated without overflow.
  const std::int64_t nHeight = bTopDown ? -nRawHeight : nRawHeight;
  if (nPlanes != 1 || nWidth <= 0 || nHeight <= 0) return false;
  if (nWidth > kMaxBitmapSide || nHeight > kMaxBitmapSide) return false;
  if (nBits != 8 && nBits != 24 && nBits != 32) return false;

  if (nCompression == kCompressionBitfields) {
    // Only the masks of the plain 32-bit layout, which some writers label this way.
    if (nBits != 32) return false;
    // The masks follow a 40-byte header, and sit at the same place inside a longer one.
    const std::uint64_t nMasks = kFileHeaderSize + kInfoHeaderSize;
    if (nMasks + 12 > nSize) return false;
    if (ReadU32(pData + nMasks) != 0x00FF0000u || ReadU32(pData + nMasks + 4) != 0x0000FF00u ||
        ReadU32(pData + nMasks + 8) != 0x000000FFu)
      return false;
  } else if (nCompression != kCompressionRgb) {
    return false;
  }

  std::vector<Pixel> palette;
  if (nBits == 8) {
    // A colours-used count of 0 means a full 256-entry palette.
    const std::uint64_t nEntries = nColorsUsed == 0 ? 256 : nColorsUsed;
    if (nEntries > 256) return false;
    const std::uint64_t nPaletteStart = kFileHeaderSize + nHeaderSize;
    // The palette must fit in the file and must end before the pixel data starts.
    if (nPaletteStart + nEntries * 4 > nSize || nPaletteStart + nEntries * 4 > nPixelOffset) return false;
    for (std::uint64_t i = 0; i < nEntries; ++i) {
      const std::uint8_t* p = pData + nPaletteStart + i * 4;
      // Each entry is stored as blue, green, red, then an unused byte.
      palette.push_back(MakePixel(p[2], p[1], p[0]));
    }
  }

  // Rows are padded to whole 32-bit words.
  const std::uint64_t nStride = ((static_cast<std::uint64_t>(nWidth) * nBits + 31) / 32) * 4;
  // Pixel data may not start inside the headers.
  if (nPixelOffset < kFileHeaderSize + nHeaderSize) return false;
  // For example, width 5 at 24 bits is 120 bits, which rounds up to 4 words, a 16-byte stride.
  // Stride times height must fit after nPixelOffset, and the check uses subtraction so no sum is
  // formed that could pass the file size.
  if (nPixelOffset > nSize || nStride * static_cast<std::uint64_t>(nHeight) > nSize - nPixelOffset) return false;

  const int w = static_cast<int>(nWidth);
  const int h = static_cast<int>(nHeight);
  CDrawSurface image(w, h);
  Pixel* pOut = image.Bits();
  for (int y = 0; y < h; ++y) {
    // Bottom-up files store the bottom row first, so surface row y reads file row h - 1 - y.
    const int nFileRow = bTopDown ? y : h - 1 - y;
    const std::uint8_t* pRow = pData + nPixelOffset + nStride * static_cast<std::uint64_t>(nFileRow);
    Pixel* pDst = pOut + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      switch (nBits) {
        case 8: {
          const std::uint8_t nIndex = pRow[x];
          // With fewer than 256 palette entries, an index past the last fails the whole decode;
          // out is untouched because it is only assigned at the end.
          if (nIndex >= palette.size()) return false;
          pDst[x] = palette[nIndex];
          break;
        }
        case 24: {
          const std::uint8_t* p = pRow + static_cast<std::size_t>(x) * 3;
          pDst[x] = MakePixel(p[2], p[1], p[0]);
          break;
        }
        default: {
          // The fourth byte is unused in a plain bitmap; the canvas has no transparency.
          const std::uint8_t* p = pRow + static_cast<std::size_t>(x) * 4;
          pDst[x] = MakePixel(p[2], p[1], p[0]);
          break;
        }
      }
    }
  }
  out = std::move(image);
  return true;
}

bool LoadBitmapFile(const std::string& path, CDrawSurface& out) {
  std::string data;
  // kMaxBitmapFileBytes is passed to the read as its limit.
  if (!ReadWholeFile(path, data, kMaxBitmapFileBytes)) return false;
  return DecodeBitmap(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), out);
}

std::vector<std::uint8_t> EncodeBitmap(const CDrawSurface& surface) {
  std::vector<std::uint8_t> v;
  // An empty surface gives an empty vector, which SaveBitmapFile reports as failure.
  if (surface.IsEmpty()) return v;
  const int w = surface.Width();
  const int h = surface.Height();
  // For example, width 5 gives 15 bytes of pixels plus 1 byte of padding, a 16-byte stride.
  const std::uint32_t nStride = ((static_cast<std::uint32_t>(w) * 24 + 31) / 32) * 4;
  const std::uint32_t nImageSize = nStride * static_cast<std::uint32_t>(h);
  const std::uint32_t nOffset = kFileHeaderSize + kInfoHeaderSize;
  v.reserve(nOffset + nImageSize);
  v.push_back('B');
  v.push_back('M');
  // The file size comes first, then both reserved 16-bit fields written as one zero, then the
  // pixel offset of 54.
  PutU32(v, nOffset + nImageSize);
  PutU32(v, 0);
  PutU32(v, nOffset);
  PutU32(v, kInfoHeaderSize);
  PutU32(v, static_cast<std::uint32_t>(w));
  PutU32(v, static_cast<std::uint32_t>(h));  // positive: bottom-up, as most readers expect
  PutU16(v, 1);
  PutU16(v, 24);
  PutU32(v, kCompressionRgb);
  PutU32(v, nImageSize);
  PutU32(v, 2835);  // 72 dots per inch, in dots per metre
  PutU32(v, 2835);
  // Colours used and colours important are both 0, since there is no palette.
  PutU32(v, 0);
  PutU32(v, 0);
  const Pixel* pBits = surface.Bits();
  for (int y = h - 1; y >= 0; --y) {
    // The step between rows is the surface's stride, not its width.
    const Pixel* pRow = pBits + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.Stride());
    for (int x = 0; x < w; ++x) {
      // Blue, green and red are taken from the low byte up; alpha is dropped.
      v.push_back(static_cast<std::uint8_t>(pRow[x]));
      v.push_back(static_cast<std::uint8_t>(pRow[x] >> 8));
      v.push_back(static_cast<std::uint8_t>(pRow[x] >> 16));
    }
    // Zero bytes pad the row out to the 4-byte stride.
    for (std::uint32_t n = static_cast<std::uint32_t>(w) * 3; n < nStride; ++n) v.push_back(0);
  }
  return v;
}

bool SaveBitmapFile(const std::string& path, const CDrawSurface& surface) {
  const std::vector<std::uint8_t> data = EncodeBitmap(surface);
  if (data.empty()) return false;
  return WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

}  // namespace tavrin
