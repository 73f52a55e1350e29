#pragma once
// Reading and writing Windows bitmap (.bmp) files, the format the canvas artwork
// ships in. Reads uncompressed 8-bit palettised, 24-bit and 32-bit images, rows
// bottom-up or top-down; writes 24-bit bottom-up images. Anything else, and any
// file whose headers do not fit its length, is refused rather than guessed at.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DrawSurface.h"

namespace tavrin {

// Larger images are refused: no canvas picture comes near it, and it bounds the
// memory a damaged header can ask for.
constexpr int kMaxBitmapSide = 8192;
// Headers, a full palette and the largest 32-bit image, with room to spare; a
// larger file is refused unread.
constexpr std::uintmax_t kMaxBitmapFileBytes =
    static_cast<std::uintmax_t>(kMaxBitmapSide) * kMaxBitmapSide * 4 + 65536;

// On success out holds the image (opaque pixels); on failure out is unchanged.
bool DecodeBitmap(const std::uint8_t* pData, std::size_t nSize, CDrawSurface& out);
bool LoadBitmapFile(const std::string& path, CDrawSurface& out);

// The surface as a 24-bit file image; empty for an empty surface.
std::vector<std::uint8_t> EncodeBitmap(const CDrawSurface& surface);
// False for an empty surface or when the file cannot be written completely.
bool SaveBitmapFile(const std::string& path, const CDrawSurface& surface);

}  // namespace tavrin
