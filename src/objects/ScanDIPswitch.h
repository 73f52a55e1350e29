#pragma once
// A DIP switch: eight independent levers, each driving one cell. The document's
// DIP switch list owns it; every pin a lever binds lists it in its DIP slot.

#include <array>
#include <string>

#include "objects/CanvasSupport.h"
#include "objects/DipSwitchPosition.h"
#include "platform/Geometry.h"

namespace tavrin {

class CScanDIPswitch {
public:
  static constexpr int kPositions = 8;

  // Defaults; every lever unbound and off.
  CScanDIPswitch();
  virtual ~CScanDIPswitch() = default;
  CScanDIPswitch(const CScanDIPswitch&) = default;
  CScanDIPswitch& operator=(const CScanDIPswitch&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;

  // Lever n counts from 0 at the top; neighbours share a pixel row, so a point
  // there hits both. Lever numbers outside 0..7 hit nothing and give
  // (0, 0, 0, 0).
  int HitTestPosition(int x, int y, int nZoom, int n) const;
  CRect GetPositionRect(int n, int nZoom) const;
  std::array<CRect, kPositions> GetPositionScreenRects(int nZoom, int dx, int dy) const;
  CRect GetBodySpriteRect(int nZoom) const { return TallHousingSprite(nZoom); }
  std::array<CRect, kPositions> GetPositionSpriteRects(int nZoom) const;

  // Flips lever n and drives its cell when it is bound. Returns 1 when a cell
  // was written.
  int TogglePosition(int n, const DriveCellLookup& fnFindCells);
  // Writes every bound lever's drive value. Returns the levers written.
  int DrivePositions(const DriveCellLookup& fnFindCells) const;
  // Takes every bound lever's state back from its drive cell (non-zero reads
  // as 1, inverted when the lever is). Returns the levers read.
  int ReadPositionsFromCells(const DriveCellLookup& fnFindCells);

  int m_nX;
  int m_nY;
  int m_nGrid;
  int m_bSelected = 0;
  std::string m_strName;
  std::string m_strLabel;
  std::array<CDipSwitchPosition, kPositions> m_aPositions;
};

}  // namespace tavrin
