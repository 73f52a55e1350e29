#pragma once
// Build BGA/FBGA Package: a custom ball grid of R rows and N columns, balls named
// by row label and column number, at the coarse (BGA) or fine (FBGA) pitch.
#include "devicedialogs/DlgBuildPackage.h"

namespace tavrin {

class CDlgBuildBgaPackage : public CDlgBuildPackage {
 public:
  enum : int {
    IDD = 7103,
    IDC_PACKAGE_NAME_LABEL = 5465,
    IDC_PACKAGE_NAME = 5472,
    IDC_ROWS = 5473,
    IDC_COLUMNS = 5474,
    IDC_BGA = 5475,
    IDC_FBGA = 5476,
    IDC_CREATE_PACKAGE = 5477,
    IDC_STATUS = 5478,
    IDC_RETURN_TO_MAIN_MENU = 5479,
    IDC_EXIT_PACKAGE_BUILDER = 5481,
  };

  CDlgBuildBgaPackage() : CDlgBuildPackage(IDD, IDC_PACKAGE_NAME, IDC_STATUS) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  void OnBga();
  void OnFbga();
  int CheckDimensions() override;
  CPackageDesign Design() const override;
  std::string WriteBgaDrawing(int nZoom);
  std::string WriteFbgaDrawing(int nZoom);

  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nPackageKind = 1;  // 1 BGA, 2 FBGA

 protected:
  const MessageMap& GetMessageMap() const override;
  std::string WriteDrawing(int nZoom) override;
};

}  // namespace tavrin
