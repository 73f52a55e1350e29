/*
 * A package-builder dialog for ball grids: the user names the package, picks BGA or FBGA and
 * enters the rows and columns. The shared CDlgBuildPackage handlers then create the package.
 * CheckDimensions parses the two edit boxes into m_nRows and m_nColumns, which start at 0. Design
 * and the drawing writers build only from those stored numbers, m_nPackageKind and the package
 * name, so they use whatever the last check stored.
 */
#include "devicedialogs/DlgBuildBgaPackage.h"

namespace tavrin {

namespace {
// Group boxes are not named by the template; these ids only hold the layout.
enum : int { IDC_BGA_NAME_GROUP = 0xE001, IDC_BGA_TYPE_GROUP, IDC_BGA_DIMENSIONS_GROUP };
// The pictures beside the two kinds.
enum : int { IDC_PICTURE_BGA = 0xE101, IDC_PICTURE_FBGA };
}  // namespace

const DialogLayout& CDlgBuildBgaPackage::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Build BGA/FBGA Package",
      {
          {IDC_BGA_NAME_GROUP, ControlKind::GroupBox, "Package Name", 0, 0, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static,
           "Enter the Package Name (no spaces) without dimensions, these will be added by the tool.",
           IDC_BGA_NAME_GROUP, 0, 0, 1, 2},
          {IDC_PACKAGE_NAME_LABEL, ControlKind::Static, "Package Name:", IDC_BGA_NAME_GROUP, 1, 0},
          {IDC_PACKAGE_NAME, ControlKind::Edit, "", IDC_BGA_NAME_GROUP, 1, 1, 1, 1, 0, 24},
          {IDC_BGA_TYPE_GROUP, ControlKind::GroupBox, "Package Type", 0, 1, 0},
          {IDC_BGA, ControlKind::Radio, "BGA", IDC_BGA_TYPE_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_PICTURE_BGA, ControlKind::Picture, "", IDC_BGA_TYPE_GROUP, 0, 1},
          {IDC_FBGA, ControlKind::Radio, "FBGA", IDC_BGA_TYPE_GROUP, 1, 0},
          {IDC_PICTURE_FBGA, ControlKind::Picture, "", IDC_BGA_TYPE_GROUP, 1, 1},
          {IDC_BGA_DIMENSIONS_GROUP, ControlKind::GroupBox, "Package Dimensions", 0, 1, 1},
          {IDC_STATIC, ControlKind::Static, "Number of Rows:", IDC_BGA_DIMENSIONS_GROUP, 0, 0},
          {IDC_ROWS, ControlKind::Edit, "", IDC_BGA_DIMENSIONS_GROUP, 0, 1, 1, 1, 0, 5},
          {IDC_STATIC, ControlKind::Static, "Number of Columns:", IDC_BGA_DIMENSIONS_GROUP, 1, 0},
          {IDC_COLUMNS, ControlKind::Edit, "", IDC_BGA_DIMENSIONS_GROUP, 1, 1, 1, 1, 0, 5},
          {IDC_CREATE_PACKAGE, ControlKind::PushButton, "Create Package", 0, 2, 0, 1, 2},
          {IDC_STATUS, ControlKind::Edit, "", 0, 3, 0, 1, 2, CS_READONLY | CS_CENTER, 46},
          {IDC_RETURN_TO_MAIN_MENU, ControlKind::PushButton, "Return to Main Menu", 0, 4, 0},
          {IDC_EXIT_PACKAGE_BUILDER, ControlKind::PushButton, "Exit Package Builder", 0, 4, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgBuildBgaPackage::GetMessageMap() const {
  // Create, return and exit go to the base class's handlers; only the two kind buttons are handled
  // here.
  static const MessageMap map{
      On(IDC_BGA, BN_CLICKED, &CDlgBuildBgaPackage::OnBga),
      On(IDC_FBGA, BN_CLICKED, &CDlgBuildBgaPackage::OnFbga),
      On(IDC_CREATE_PACKAGE, BN_CLICKED, &CDlgBuildPackage::OnCreatePackage),
      On(IDC_RETURN_TO_MAIN_MENU, BN_CLICKED, &CDlgBuildPackage::OnReturnToMainMenu),
      On(IDC_EXIT_PACKAGE_BUILDER, BN_CLICKED, &CDlgBuildPackage::OnExitPackageBuilder),
  };
  return map;
}

int CDlgBuildBgaPackage::OnInitDialog() {
  CDlgBuildPackage::OnInitDialog();
  // The pictures are shown after the base init, and OnBga then sets the starting choice, so kind 1
  // and the checked BGA button agree from the start.
  ShowPictures({{IDC_PICTURE_BGA, "PkgBGA"}, {IDC_PICTURE_FBGA, "PkgFBGA"}});
  OnBga();
  return 1;
}

void CDlgBuildBgaPackage::OnBga() {
  // Both buttons are set here, so the pair stays exclusive even when this is called from code
  // rather than by a click.
  m_nPackageKind = 1;
  CheckDlgButton(IDC_BGA, 1);
  CheckDlgButton(IDC_FBGA, 0);
}

void CDlgBuildBgaPackage::OnFbga() {
  m_nPackageKind = 2;
  CheckDlgButton(IDC_FBGA, 1);
  CheckDlgButton(IDC_BGA, 0);
}

int CDlgBuildBgaPackage::CheckDimensions() {
  // Both edit texts are read, and the parsed numbers go into m_nRows and m_nColumns by reference.
  // An empty message means success and returns 1; otherwise the message is shown and 0 is
  // returned.
  std::string message = CPackageDesign::CheckBgaDimensions(GetDlgItemText(IDC_ROWS), GetDlgItemText(IDC_COLUMNS),
                                                           m_nRows, m_nColumns);
  if (message.empty()) return 1;
  AfxMessageBox(message, MB_ICONINFORMATION);
  return 0;
}

CPackageDesign CDlgBuildBgaPackage::Design() const {
  // Kind 2 passes true and builds FBGA; any other value builds BGA.
  return CPackageDesign::Bga(m_nRows, m_nColumns, m_nPackageKind == 2);
}

std::string CDlgBuildBgaPackage::WriteBgaDrawing(int nZoom) {
  // This draws from the stored rows, columns and name at the given zoom, whatever m_nPackageKind
  // holds.
  return CPackageDesign::Bga(m_nRows, m_nColumns, false).Drawing(m_strPackageName, nZoom, false).Text();
}

std::string CDlgBuildBgaPackage::WriteFbgaDrawing(int nZoom) {
  return CPackageDesign::Bga(m_nRows, m_nColumns, true).Drawing(m_strPackageName, nZoom, false).Text();
}

std::string CDlgBuildBgaPackage::WriteDrawing(int nZoom) {
  // Kind 2 draws FBGA and anything else BGA, the same test Design uses.
  return m_nPackageKind == 2 ? WriteFbgaDrawing(nZoom) : WriteBgaDrawing(nZoom);
}

}  // namespace tavrin
