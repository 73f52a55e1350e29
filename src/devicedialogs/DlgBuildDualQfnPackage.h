#pragma once
// Build Dual QFN Package: pads in two or three concentric square rings (A outer,
// B inner and half a pitch off, C innermost), optionally with a corner pad at each
// corner of every ring (D1 to D12).
#include "devicedialogs/DlgBuildPackage.h"

namespace tavrin {

class CDlgBuildDualQfnPackage : public CDlgBuildPackage {
 public:
  enum : int {
    IDD = 7543,
    IDC_PACKAGE_NAME_LABEL = 5465,
    IDC_TWO_ROWS = 2435,
    IDC_THREE_ROWS = 2436,
    IDC_CORNER_PINS = 2437,
    IDC_NO_CORNER_PINS = 2438,
    IDC_ROW_A_PINS = 2439,
    IDC_CREATE_PACKAGE = 2440,
    IDC_RETURN_TO_MAIN_MENU = 2441,
    IDC_EXIT_PACKAGE_BUILDER = 2442,
    IDC_PACKAGE_NAME = 2443,
    IDC_STATUS = 2444,
  };

  CDlgBuildDualQfnPackage() : CDlgBuildPackage(IDD, IDC_PACKAGE_NAME, IDC_STATUS) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  void OnTwoRows();
  void OnThreeRows();
  void OnCornerPins();
  void OnNoCornerPins();
  void OnCreatePackage() override;
  int CheckDimensions() override;
  CPackageDesign Design() const override;
  std::string WriteDualQfnDrawing(int nZoom);

  int m_nPadRows = 2;
  int m_nRowAPins = 0;
  int m_bCornerPins = 0;

 protected:
  const MessageMap& GetMessageMap() const override;
  std::string WriteDrawing(int nZoom) override { return WriteDualQfnDrawing(nZoom); }
};

}  // namespace tavrin
