#pragma once
// A font record with the fields the data files keep (scan files store every one of
// them). Face names such as "Arial" stay as written; the text service maps them.
#include <string>

namespace tavrin {

constexpr int LF_FACESIZE = 32;  // the face name holds at most 31 characters

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
// The pitch in the low bits of lfPitchAndFamily.
enum : int { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2, PITCH_MASK = 3 };

struct LOGFONT {
  int lfHeight = 0;  // < 0: character height in pixels; > 0: cell height
  int lfWidth = 0;
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = FW_NORMAL;
  int lfItalic = 0;
  int lfUnderline = 0;
  int lfStrikeOut = 0;
  int lfCharSet = 0;
  int lfOutPrecision = 0;
  int lfClipPrecision = 0;
  int lfQuality = 0;
  int lfPitchAndFamily = 0;
  std::string lfFaceName;

  // Keeps the face name within what the record holds.
  void SetFaceName(const std::string& name) { lfFaceName = name.substr(0, LF_FACESIZE - 1); }
};

// The one place where a font record's height becomes a pixel size.
// Heights come from files, so they are held to what a canvas can show.
inline int FontPixelHeight(const LOGFONT& font) {
  constexpr int kMaxPixels = 4096;
  long long h = font.lfHeight;
  if (h < 0) return static_cast<int>(-h < kMaxPixels ? -h : kMaxPixels);
  if (h > 0) {
    long long px = h * 3 / 4 > 0 ? h * 3 / 4 : 1;
    return static_cast<int>(px < kMaxPixels ? px : kMaxPixels);
  }
  return 13;
}

}  // namespace tavrin
