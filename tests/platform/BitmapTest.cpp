/*
 * Tests the BMP reader and writer. SaveBitmapFile and EncodeBitmap write a surface as a 24-bit
 * file with a 40-byte info header. LoadBitmapFile and DecodeBitmap read 8-bit palette, 24-bit and
 * 32-bit images stored bottom-up or top-down, and refuse malformed or truncated input without
 * changing the output surface. MakeRaw and the little-endian Put16 and Put32 helpers build raw
 * files by hand, so single header fields can be set or spoiled.
 */
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavrin {
namespace bitmap_test {

namespace fs = std::filesystem;

// All temp files go into one subfolder of the system temp directory. A failure to create it is
// ignored here and surfaces when a file is written.
fs::path TempFile(const std::string& strName) {
  const fs::path dir = fs::temp_directory_path() / "tavrin_bitmap_test";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir / strName;
}

// Little-endian: byte i takes bits 8i to 8i+7, so 0x00FF0000 is stored as 00 00 FF 00.
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<std::uint8_t>(n >> (8 * i));
}
void Put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint16_t n) {
  v[at] = static_cast<std::uint8_t>(n);
  v[at + 1] = static_cast<std::uint8_t>(n >> 8);
}

// A file image with a 40-byte header; the caller fills palette and pixels.
struct RawBitmap {
  std::vector<std::uint8_t> bytes;
  std::size_t nPixelOffset = 0;
  std::size_t nStride = 0;
};

RawBitmap MakeRaw(int w, int h, int nBits, int nPaletteEntries = 0) {
  RawBitmap raw;
  // The magnitude is used so that a negative, top-down height still reserves its rows.
  const int nRows = h < 0 ? -h : h;
  // Rows are padded to whole 32-bit words: width 5 at 24 bits is 15 bytes, and (120+31)/32*4 gives
  // 16.
  raw.nStride = ((static_cast<std::size_t>(w) * nBits + 31) / 32) * 4;
  // The 14-byte file header plus the 40-byte info header make 54, and each palette entry adds 4
  // bytes before the pixels.
  raw.nPixelOffset = 54 + static_cast<std::size_t>(nPaletteEntries) * 4;
  raw.bytes.assign(raw.nPixelOffset + raw.nStride * nRows, 0);
  raw.bytes[0] = 'B';
  raw.bytes[1] = 'M';
  // The fields sit at their standard BMP offsets. Compression at 30 stays 0 unless a test sets it.
  Put32(raw.bytes, 2, static_cast<std::uint32_t>(raw.bytes.size()));
  Put32(raw.bytes, 10, static_cast<std::uint32_t>(raw.nPixelOffset));
  Put32(raw.bytes, 14, 40);
  Put32(raw.bytes, 18, static_cast<std::uint32_t>(w));
  Put32(raw.bytes, 22, static_cast<std::uint32_t>(h));
  Put16(raw.bytes, 26, 1);
  Put16(raw.bytes, 28, static_cast<std::uint16_t>(nBits));
  Put32(raw.bytes, 46, static_cast<std::uint32_t>(nPaletteEntries));
  return raw;
}

// Adapts a byte vector to DecodeBitmap's pointer-and-length form.
bool Decode(const std::vector<std::uint8_t>& bytes, CDrawSurface& out) {
  return DecodeBitmap(bytes.data(), bytes.size(), out);
}

TEST(Bitmap, SavedFileLoadsBackPixelForPixel) {
  // Width 5 makes every 24-bit row need padding.
  CDrawSurface image(5, 3, RGB(1, 2, 3));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.SetPixel(x, y, RGB(40 * x, 80 * y, 255 - 10 * x - y));
  const fs::path path = TempFile("roundtrip.bmp");
  ASSERT_TRUE(SaveBitmapFile(path.string(), image));
  std::error_code ec;
  // 54 header bytes plus three rows of 16: 15 pixel bytes each, padded to 16.
  EXPECT_EQ(54u + 16u * 3u, fs::file_size(path, ec));

  CDrawSurface loaded;
  ASSERT_TRUE(LoadBitmapFile(path.string(), loaded));
  ASSERT_EQ(5, loaded.Width());
  ASSERT_EQ(3, loaded.Height());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(image.GetPixel(x, y), loaded.GetPixel(x, y)) << x << "," << y;
  fs::remove(path, ec);
}

TEST(Bitmap, ReadsPalettisedTopDownAndThirtyTwoBitImages) {
  // 8-bit, bottom-up: the first row in the file is the picture's bottom row.
  RawBitmap pal = MakeRaw(3, 2, 8, 2);
  pal.bytes[54] = 0xFF;  // entry 0: blue (stored B, G, R, 0)
  pal.bytes[58 + 2] = 0xFF;  // entry 1: red
  pal.bytes[pal.nPixelOffset + 0] = 1;  // bottom row: red, blue, red
  pal.bytes[pal.nPixelOffset + 2] = 1;
  // nStride skips to the second row in the file, which is the picture's top row.
  pal.bytes[pal.nPixelOffset + pal.nStride + 1] = 1;  // top row: blue, red, blue
  CDrawSurface s;
  ASSERT_TRUE(Decode(pal.bytes, s));
  // y 0 is the top row here, so it reads blue, red from the second file row.
  EXPECT_EQ(RGB(0, 0, 255), s.GetPixel(0, 0));
  EXPECT_EQ(RGB(255, 0, 0), s.GetPixel(1, 0));
  EXPECT_EQ(RGB(255, 0, 0), s.GetPixel(0, 1));
  EXPECT_EQ(RGB(0, 0, 255), s.GetPixel(1, 1));

  // 24-bit, top-down (negative height): the first row in the file is the top row.
  RawBitmap top = MakeRaw(1, -2, 24);
  top.bytes[top.nPixelOffset + 1] = 0xFF;  // green on top
  top.bytes[top.nPixelOffset + top.nStride + 2] = 0xFF;  // red below
  ASSERT_TRUE(Decode(top.bytes, s));
  ASSERT_EQ(2, s.Height());
  EXPECT_EQ(RGB(0, 255, 0), s.GetPixel(0, 0));
  EXPECT_EQ(RGB(255, 0, 0), s.GetPixel(0, 1));

  // 32-bit, also labelled with the plain bit-field masks some writers use.
  for (bool bBitfields : {false, true}) {
    SCOPED_TRACE(bBitfields ? "bit fields" : "plain");
    RawBitmap wide = MakeRaw(2, 1, 32, bBitfields ? 3 : 0);
    if (bBitfields) {
      // Compression 3 with red, green and blue masks in the three words after the header.
      // Colours-used goes back to 0 because those words are not a palette.
      Put32(wide.bytes, 30, 3);
      Put32(wide.bytes, 46, 0);
      Put32(wide.bytes, 54, 0x00FF0000u);
      Put32(wide.bytes, 58, 0x0000FF00u);
      Put32(wide.bytes, 62, 0x000000FFu);
    }
    // Stored little-endian, 0xAA102030 gives blue 0x30, green 0x20, red 0x10, then the 0xAA byte.
    Put32(wide.bytes, wide.nPixelOffset, 0xAA102030u);  // the unused byte is ignored
    Put32(wide.bytes, wide.nPixelOffset + 4, 0x00405060u);
    ASSERT_TRUE(Decode(wide.bytes, s));
    EXPECT_EQ(RGB(0x10, 0x20, 0x30), s.GetPixel(0, 0));
    EXPECT_EQ(RGB(0x40, 0x50, 0x60), s.GetPixel(1, 0));
  }
}

TEST(Bitmap, RefusesEveryTruncationOfAValidFile) {
  CDrawSurface image(7, 4, RGB(9, 8, 7));
  const std::vector<std::uint8_t> full = EncodeBitmap(image);
  CDrawSurface s;
  // The whole encoding must decode before its prefixes mean anything.
  ASSERT_TRUE(Decode(full, s));
  // Every length from 0 up to one byte short of the full file must be refused.
  for (std::size_t n = 0; n < full.size(); ++n) {
    // Each prefix in a buffer of its own size, so a read past the end is caught by the sanitizer.
    const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    CDrawSurface out(1, 1, RGB(1, 1, 1));
    EXPECT_FALSE(Decode(cut, out)) << "length " << n;
    EXPECT_EQ(1, out.Width()) << "a refused file must leave the surface alone";
  }

  const fs::path path = TempFile("truncated.bmp");
  {
    std::ofstream file(path, std::ios::binary);
    // The same check through the file loader, with a file one byte short.
    file.write(reinterpret_cast<const char*>(full.data()), static_cast<std::streamsize>(full.size() - 1));
  }
  EXPECT_FALSE(LoadBitmapFile(path.string(), s));
  std::error_code ec;
  fs::remove(path, ec);
}

TEST(Bitmap, RefusesMalformedHeaders) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::uint8_t>&);
  };
  const Case cases[] = {
      {"not BM", [](std::vector<std::uint8_t>& v) { v[0] = 'X'; }},
      {"huge width and height on a tiny file",
       [](std::vector<std::uint8_t>& v) {
         // 100000 by 100000 would need far more pixel bytes than a 4 by 4 file holds.
         Put32(v, 18, 100000);
         Put32(v, 22, 100000);
       }},
      {"width past the cap", [](std::vector<std::uint8_t>& v) { Put32(v, 18, kMaxBitmapSide + 1); }},
      {"height past the cap, top-down",
       [](std::vector<std::uint8_t>& v) { Put32(v, 22, static_cast<std::uint32_t>(-(kMaxBitmapSide + 1))); }},
      {"most negative height", [](std::vector<std::uint8_t>& v) { Put32(v, 22, static_cast<std::uint32_t>(INT_MIN)); }},
      {"width 0", [](std::vector<std::uint8_t>& v) { Put32(v, 18, 0); }},
      {"negative width", [](std::vector<std::uint8_t>& v) { Put32(v, 18, static_cast<std::uint32_t>(-4)); }},
      {"height 0", [](std::vector<std::uint8_t>& v) { Put32(v, 22, 0); }},
      {"two planes", [](std::vector<std::uint8_t>& v) { Put16(v, 26, 2); }},
      {"16 bits", [](std::vector<std::uint8_t>& v) { Put16(v, 28, 16); }},
      {"run-length compressed", [](std::vector<std::uint8_t>& v) { Put32(v, 30, 1); }},
      {"bit fields on 24 bits", [](std::vector<std::uint8_t>& v) { Put32(v, 30, 3); }},
      {"header size past the file", [](std::vector<std::uint8_t>& v) { Put32(v, 14, 0xFFFFFFF0u); }},
      {"header smaller than the info header", [](std::vector<std::uint8_t>& v) { Put32(v, 14, 12); }},
      {"pixels past the end", [](std::vector<std::uint8_t>& v) { Put32(v, 10, 0xFFFFFFFFu); }},
      {"pixels inside the header", [](std::vector<std::uint8_t>& v) { Put32(v, 10, 20); }},
  };
  // Each case spoils one field of a valid 4 by 4 file, and the refusal must leave out empty.
  const std::vector<std::uint8_t> good = EncodeBitmap(CDrawSurface(4, 4, RGB(5, 6, 7)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bad = good;
    c.spoil(bad);
    CDrawSurface out;
    EXPECT_FALSE(Decode(bad, out));
    EXPECT_TRUE(out.IsEmpty());
  }
}

TEST(Bitmap, RefusesBadPalettes) {
  // An index beyond the colours the file lists.
  RawBitmap raw = MakeRaw(2, 1, 8, 2);
  // Pixel 1 uses index 2 while the palette lists only entries 0 and 1.
  raw.bytes[raw.nPixelOffset + 1] = 2;
  CDrawSurface s;
  EXPECT_FALSE(Decode(raw.bytes, s));
  // More than 256 colours listed.
  raw = MakeRaw(2, 1, 8, 2);
  Put32(raw.bytes, 46, 300);
  EXPECT_FALSE(Decode(raw.bytes, s));
  // A palette that runs into the pixels.
  raw = MakeRaw(2, 1, 8, 2);
  // Three entries need 12 bytes, but MakeRaw left room for only 8 before the pixels.
  Put32(raw.bytes, 46, 3);
  EXPECT_FALSE(Decode(raw.bytes, s));
}

TEST(Bitmap, ReportsFilesItCannotReadOrWrite) {
  CDrawSurface s;
  // A missing file, an empty surface and a folder that does not exist each make load or save
  // report false.
  EXPECT_FALSE(LoadBitmapFile(TempFile("does_not_exist.bmp").string(), s));
  EXPECT_FALSE(SaveBitmapFile(TempFile("empty.bmp").string(), CDrawSurface()));
  EXPECT_FALSE(SaveBitmapFile((TempFile("no_such_folder") / "x.bmp").string(), CDrawSurface(2, 2)));
}

}  // namespace bitmap_test
}  // namespace tavrin
