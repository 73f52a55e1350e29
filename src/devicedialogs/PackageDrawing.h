#pragma once
// One pin drawing of a package at one zoom: the body and box rectangles and every
// pin's rectangle, in the text form the package builders write and the device
// reads. Pin rectangles are relative to the body's top-left corner.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace tavrin {

// Longest drawing or index line the readers take; the rest of a longer line is dropped.
constexpr size_t kMaxPackageFileLine = 4999;
// A larger drawing is refused as one that cannot be opened: the drawing of a
// 1225-ball package is under 30 KB, and every kept line is held.
constexpr std::uintmax_t kMaxPinDrawingBytes = 1u << 20;

struct CDrawingPin {
  std::string m_strNumber;
  CRect m_rc;
};

struct CPinGroup {
  std::string m_strHeading;  // a "//" comment line naming the group
  std::vector<CDrawingPin> m_aPins;
};

class CPackageDrawing {
 public:
  // The file's text, every line ended by CR LF.
  std::string Text() const;

  // Reads a drawing file: bitmap name, the three rectangles and the pin lines in
  // file order (all in one group without heading). False when it cannot be opened.
  static bool Read(const std::string& path, CPackageDrawing& drawing);
  // The same from the data lines (ReadPinDrawingLines).
  static CPackageDrawing FromDataLines(const std::vector<std::string>& lines);

  int PinCount() const;
  const CDrawingPin* FindPin(const std::string& number) const;

  std::string m_strPackageName;  // named in the first comment line
  std::string m_strZoom = "1";   // "1", "2" or "4"
  std::string m_strBitmap = "Bitmaps\\NotUsed.bmp";
  CRect m_rcBody;
  CRect m_rcBox;
  CRect m_rcSelected;  // kept in the format, never used
  std::vector<CPinGroup> m_aGroups;
};

// The data lines of a drawing: leading blanks and tabs removed, empty lines and
// lines beginning with "//" dropped. A last line without a line end is kept too,
// so a drawing saved by an editor that leaves it off still has its last pin.
bool ReadPinDrawingLines(const std::string& path, std::vector<std::string>& lines);

// Four numbers in file order (top, left, bottom, right), each read from its leading
// digits; missing numbers count as 0.
CRect ParseDrawingRect(const std::string& text);
// A pin line: the pin number (text before the first blank) and its rectangle.
CDrawingPin ParseDrawingPinLine(const std::string& line);
// "top left bottom right" with single blanks.
std::string FormatDrawingRect(const CRect& rc);

}  // namespace tavrin
