#pragma once
// Build DIP/SSOP Package: two rows of pins numbered counter-clockwise from pin 1,
// at the DIP or the narrower SSOP pitch, upright or lying. Writes the "_P" set of
// drawings as well, for devices whose pin numbers read P1, P2, ...
#include "devicedialogs/DlgBuildPackage.h"

namespace tavrin {

class CDlgBuildDipPackage : public CDlgBuildPackage {
 public:
  enum : int {
    IDD = 7105,
    IDC_PACKAGE_NAME_LABEL = 5465,
    IDC_PACKAGE_NAME = 5490,
    IDC_TOTAL_PINS = 5491,
    IDC_CREATE_PACKAGE = 5492,
    IDC_STATUS = 5493,
    IDC_RETURN_TO_MAIN_MENU = 5494,
    IDC_EXIT_PACKAGE_BUILDER = 5495,
    IDC_DIP = 5496,
    IDC_SSOP = 5497,
    IDC_VERTICAL = 5503,
    IDC_HORIZONTAL = 5504,
  };

  CDlgBuildDipPackage() : CDlgBuildPackage(IDD, IDC_PACKAGE_NAME, IDC_STATUS) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  void OnDip();
  void OnSsop();
  void OnVertical();
  void OnHorizontal();
  int CheckPinCount();
  int CheckDimensions() override { return CheckPinCount(); }
  CPackageDesign Design() const override;
  std::string WriteDipVerticalDrawing(int nZoom);
  std::string WriteSsopVerticalDrawing(int nZoom);
  std::string WriteDipHorizontalDrawing(int nZoom);
  std::string WriteSsopHorizontalDrawing(int nZoom);

  int m_nPackageKind = 3;  // 3 DIP, 4 SSOP
  int m_nPins = 0;
  int m_nPlacement = 2;  // 2 vertical (pins left and right), 1 horizontal

 protected:
  const MessageMap& GetMessageMap() const override;
  std::string WriteDrawing(int nZoom) override;

 private:
  std::string DrawingText(bool bSsop, bool bVertical, int nZoom) const;
};

}  // namespace tavrin
