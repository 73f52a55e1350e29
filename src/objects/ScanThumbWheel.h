#pragma once
// A thumbwheel switch: one digit stepped with two buttons and driven onto four
// cells as a binary number (hexadecimal and decimal types) or onto seven cells
// as a seven-segment pattern. The document's thumbwheel list owns it.

#include <array>
#include <string>

#include "objects/CanvasSupport.h"
#include "objects/ThumbWheelBit.h"
#include "platform/Geometry.h"

namespace tavrin {

class CScanThumbWheel {
public:
  enum Type { kTypeHex = 0, kTypeDecimal = 1, kTypeSevenSeg = 2 };
  static constexpr int kBits = 7;
  static constexpr int kMaxValue = 15;

  CScanThumbWheel();
  virtual ~CScanThumbWheel() = default;
  CScanThumbWheel(const CScanThumbWheel&) = default;
  CScanThumbWheel& operator=(const CScanThumbWheel&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;
  int HitTestUpButton(int x, int y, int nZoom) const;
  int HitTestDownButton(int x, int y, int nZoom) const;

  // The highest digit of the type: 9 for decimal, 15 otherwise.
  int GetTopValue() const { return m_nType == kTypeDecimal ? 9 : kMaxValue; }
  // Step the digit with wrap-around, then set the bits. A decimal wheel that
  // read 10 to 15 from its cells steps up to 0 and down by one.
  void IncrementDigit();
  void DecrementDigit();
  // Hexadecimal and decimal: records 0..3 get bits 3..0 of the value (0..3
  // cleared for a value outside 0..15). Seven-segment: records 0..6 get the
  // digit's pattern (all lit for a value outside 0..15).
  void SetBitsFromDigit();
  // The reverse; a pattern or bit that is no digit leaves the value as it is.
  void SetDigitFromBits();
  // Records the type uses: 4, or 7 for the seven-segment type.
  int GetUsedBitCount() const { return m_nType == kTypeSevenSeg ? kBits : 4; }

  CRect GetBodySpriteRect(int nZoom) const;   // no button pressed
  CRect GetBodySpriteRect1(int nZoom) const;  // up pressed
  CRect GetBodySpriteRect2(int nZoom) const;  // down pressed
  // The digit picture of m_nValue; empty outside 0..15.
  CRect GetDigitSpriteRect(int nZoom) const;
  // Where the digit is drawn on the canvas.
  CRect GetDigitWindowRect(int nZoom) const;

  // The value bit n's cell takes: its state, or the opposite when inverted.
  int GetDriveValue(int n) const;
  // Writes every bound bit the type uses into its device's drive cells.
  // Returns the bits written.
  int DriveBits(const DriveCellLookup& fnFindCells) const;
  // Takes every bound bit the type uses back from its drive cell (non-zero
  // reads as 1, inverted when the wheel is) and then the digit from the bits.
  // Returns the bits read.
  int ReadBitsFromCells(const DriveCellLookup& fnFindCells);

  int m_nX;
  int m_nY;
  int m_nGrid;
  int m_bSelected = 0;
  int m_nType = kTypeHex;
  std::string m_strName;
  std::string m_strLabel;
  int m_nButton = 0;  // 0 none, 1 up, 2 down: only the picture depends on it
  int m_bInvert = 0;
  int m_nValue = 0;
  std::array<CThumbWheelBit, kBits> m_aBits;
};

}  // namespace tavrin
