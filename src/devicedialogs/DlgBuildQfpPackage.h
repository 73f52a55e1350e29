#pragma once
// Build QFP/PLCC Package: leads on all four sides, numbered counter-clockwise from
// pin 1 at the top of the left side (QFP) or in the middle of the top side (PLCC),
// with thin, medium or wide pins. Writes the "_P" set of drawings as well.
#include "devicedialogs/DlgBuildPackage.h"

namespace tavrin {

class CDlgBuildQfpPackage : public CDlgBuildPackage {
 public:
  enum : int {
    IDD = 7104,
    IDC_PACKAGE_NAME_LABEL = 5465,
    IDC_VERTICAL_PINS = 5482,
    IDC_TOTAL_PINS = 5483,
    IDC_PACKAGE_NAME = 5484,
    IDC_CREATE_PACKAGE = 5485,
    IDC_STATUS = 5486,
    IDC_RETURN_TO_MAIN_MENU = 5487,
    IDC_EXIT_PACKAGE_BUILDER = 5488,
    IDC_WIDE_PINS = 5498,
    IDC_THIN_PINS = 5499,
    IDC_PIN1_TOP_CENTER = 5500,
    IDC_PIN1_CORNER = 5501,
    IDC_MEDIUM_PINS = 5502,
  };

  CDlgBuildQfpPackage() : CDlgBuildPackage(IDD, IDC_PACKAGE_NAME, IDC_STATUS) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  void OnWidePins();
  void OnMediumPins();
  void OnThinPins();
  void OnPin1Corner();
  void OnPin1TopCenter();
  void OnCreatePackage() override;
  int CheckDimensions() override;
  CPackageDesign Design() const override;
  std::string WriteQfpDrawing(int nZoom);
  std::string WritePlccDrawing(int nZoom);

  int m_nPinSize = 6;        // 5 thin, 6 medium, 7 wide
  int m_nPin1Placement = 2;  // 1 middle of the top side (PLCC), 2 top of the left side (QFP)
  int m_nPins = 0;
  int m_nVerticalPins = 0;

 protected:
  const MessageMap& GetMessageMap() const override;
  std::string WriteDrawing(int nZoom) override;

 private:
  void SetPinSize(int nPinSize);
};

}  // namespace tavrin
