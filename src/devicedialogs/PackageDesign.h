#pragma once
// The shape of one package as a builder describes it: the family and its counts.
// From it come the pin drawing at each zoom, the display text of the index and
// the dimension checks. The builder dialogs and the shipped-library generator both
// draw through this class, so a custom package and a shipped one of the same shape
// have the same drawing.
#include <string>

#include "devicedialogs/PackageDrawing.h"

namespace tavrin {

class CPackageDesign {
 public:
  enum class Family {
    Bga,      // ball grid, coarse pitch
    Fbga,     // ball grid, fine pitch
    Dip,      // two rows, wide pin pitch
    Ssop,     // two rows, narrow pin pitch
    DualQfn,  // two or three concentric pad rings
    Qfp,      // four sides, pin 1 at the top of the left side
    Plcc,     // four sides, pin 1 in the middle of the top side
  };
  enum PinSize : int { kThinPins = 5, kMediumPins = 6, kWidePins = 7 };

  // Rows and columns 1 to 250.
  static CPackageDesign Bga(int nRows, int nColumns, bool bFine);
  // nPins even, 2 to 1000; vertical: pins left and right, else bottom and top.
  static CPackageDesign Dual(int nPins, bool bSsop, bool bVertical);
  // nRowAPins a multiple of 4, nPadRows 2 or 3.
  static CPackageDesign DualQfn(int nRowAPins, int nPadRows, bool bCornerPins);
  // nPins even, nVerticalPins per left and right side; nPinSize a PinSize.
  static CPackageDesign Quad(int nPins, int nVerticalPins, int nPinSize, bool bPlcc);

  // The drawing at zoom 1, 2 or 4 (any other zoom draws as 2). bPinPrefix gives
  // the "_P" set: pin numbers P1, P2, ... Counts out of range give fewer pins,
  // never a fault.
  CPackageDrawing Drawing(const std::string& strName, int nZoom, bool bPinPrefix) const;
  // DIP/SSOP and QFP/PLCC packages also have the "_P" set of drawings.
  bool HasPinPrefixSet() const;
  // What PkgTypesDims.pkg shows: ball grids add "(rows X columns)".
  std::string DisplayText(const std::string& strName) const;
  int PinCount() const;

  // The builders' checks of their fields' texts; each returns the message of the
  // first failed step, empty when the text passes, and stores the numbers read.
  static std::string CheckBgaDimensions(const std::string& strRows, const std::string& strColumns, int& nRows,
                                        int& nColumns);
  static std::string CheckDipPinCount(const std::string& strPins, int& nPins);
  static std::string CheckDualQfnDimensions(const std::string& strRowAPins, int nPadRows, int& nRowAPins);
  static std::string CheckQuadDimensions(const std::string& strPins, const std::string& strVerticalPins, bool bPlcc,
                                         int& nPins, int& nVerticalPins);

  // Ball row label: A to Y without I, O, Q, S, X and Z for rows 1 to 20, then two
  // letters (AA, AB, ... MK for row 250); empty outside 1 to 420.
  static std::string BgaRowLabel(int nRow);

  Family m_family = Family::Bga;
  int m_nRows = 0;          // ball grids
  int m_nColumns = 0;       // ball grids
  int m_nPins = 0;          // dual and quad packages: all pins
  bool m_bVertical = true;  // dual packages
  int m_nVerticalPins = 0;  // quad packages: each of left and right
  int m_nPinSize = kMediumPins;
  int m_nRowAPins = 0;  // dual QFN: pads of the outer ring
  int m_nPadRows = 2;   // dual QFN
  bool m_bCornerPins = false;

 private:
  CPackageDrawing BallGridDrawing(int nZoom) const;
  CPackageDrawing DualDrawing(int nZoom, const std::string& strPrefix) const;
  CPackageDrawing DualQfnDrawing(int nZoom) const;
  CPackageDrawing QuadDrawing(int nZoom, const std::string& strPrefix) const;
};

}  // namespace tavrin
