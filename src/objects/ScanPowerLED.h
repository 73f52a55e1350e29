#pragma once
// The one power indicator beside the port, lit while the board has power. It
// binds no cell; the document owns it through its power-LED pointer.

#include <string>

#include "platform/Geometry.h"

namespace tavrin {

class CScanPowerLED {
public:
  CScanPowerLED();
  virtual ~CScanPowerLED() = default;
  CScanPowerLED(const CScanPowerLED&) = default;
  CScanPowerLED& operator=(const CScanPowerLED&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;
  // Lit is the first row, dark the second; there is no undefined picture.
  CRect GetOnSpriteRect(int nZoom) const;
  CRect GetOffSpriteRect(int nZoom) const;
  // The label and colour in the power LED dialog; 1 when OK changed them.
  int EditProperties();

  std::string m_strLabel;
  int m_nX;
  int m_nY;
  int m_nColor;
  int m_bSelected = 0;
  int m_bPowered = 1;
  int m_nGrid;
};

}  // namespace tavrin
