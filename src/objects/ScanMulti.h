#pragma once
// A multi switch: one switch on the canvas that drives several cells at once,
// one per row. The document's multi-switch list owns it; it owns its rows, and
// frees them with itself whether it is defined or not.

#include <string>
#include <vector>

#include "objects/CanvasSupport.h"
#include "objects/MultiSwitchRow.h"
#include "platform/Geometry.h"

namespace tavrin {

class CScanMulti {
public:
  // Defaults, then Reset.
  CScanMulti();
  virtual ~CScanMulti() = default;
  CScanMulti(const CScanMulti&) = default;
  CScanMulti& operator=(const CScanMulti&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;
  // Off is the first row, on the second.
  CRect GetOnSpriteRect(int nZoom) const;
  CRect GetOffSpriteRect(int nZoom) const;
  int HitTestActuator(int x, int y, int nZoom) const;
  // Empties name and label, switches off and marks the switch undefined; the
  // hover text and the rows stay.
  void Reset();

  // Replaces the rows; the count follows. Binding and the undefined flag are
  // the commands' business.
  void SetRows(std::vector<CMultiSwitchRow> aRows);
  void ClearRows() { SetRows({}); }
  // Drives every row's cell for the current state, each in the cells that
  // fnFindCells gives for the row's device. Returns the rows written.
  int DriveRows(const DriveCellLookup& fnFindCells) const;

  int m_nX;
  int m_nY;
  int m_nGrid;
  int m_bUndefined = 1;
  int m_nColor;
  int m_bSelected = 0;
  std::string m_strName;
  std::string m_strLabel;
  std::string m_strHoverText;
  int m_nState = 0;  // 0 off, non-zero on
  int m_nRowCount = 0;  // always m_pRows.size(); SetRows keeps them equal
  std::vector<CMultiSwitchRow> m_pRows;
};

}  // namespace tavrin
