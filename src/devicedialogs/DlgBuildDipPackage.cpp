/*
 * A package-builder dialog for dual-row packages: the user names the package, picks DIP or SSOP
 * and vertical or horizontal placement, and enters the total pin count. CheckPinCount parses the
 * count into m_nPins. Design and WriteDrawing then read m_nPins, m_nPackageKind (3 DIP, 4 SSOP)
 * and m_nPlacement (2 vertical, 1 horizontal), so they use whatever the last check stored. The
 * four fixed writers bypass the current choice and share DrawingText.
 */
#include "devicedialogs/DlgBuildDipPackage.h"

namespace tavrin {

namespace {
// These ids exist only so each control can name the group box it sits in; the template gives the
// group boxes no id.
enum : int { IDC_DIP_NAME_GROUP = 0xE001, IDC_DIP_TYPE_GROUP, IDC_DIP_PLACEMENT_GROUP, IDC_DIP_DIMENSIONS_GROUP };
// The pictures beside the kind and placement buttons.
enum : int { IDC_PICTURE_DIP = 0xE101, IDC_PICTURE_SSOP, IDC_PICTURE_VERTICAL, IDC_PICTURE_HORIZONTAL };
}  // namespace

const DialogLayout& CDlgBuildDipPackage::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Build DIP/SSOP Package",
      {
          {IDC_DIP_NAME_GROUP, ControlKind::GroupBox, "Package Name", 0, 0, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Enter the Package Name without spaces .", IDC_DIP_NAME_GROUP, 0, 0, 1, 2},
          {IDC_PACKAGE_NAME_LABEL, ControlKind::Static, "Package Name:", IDC_DIP_NAME_GROUP, 1, 0},
          {IDC_PACKAGE_NAME, ControlKind::Edit, "", IDC_DIP_NAME_GROUP, 1, 1, 1, 1, 0, 24},
          {IDC_DIP_TYPE_GROUP, ControlKind::GroupBox, "Package Type", 0, 1, 0},
          {IDC_DIP, ControlKind::Radio, "DIP", IDC_DIP_TYPE_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_PICTURE_DIP, ControlKind::Picture, "", IDC_DIP_TYPE_GROUP, 0, 1},
          {IDC_SSOP, ControlKind::Radio, "SSOP", IDC_DIP_TYPE_GROUP, 1, 0},
          {IDC_PICTURE_SSOP, ControlKind::Picture, "", IDC_DIP_TYPE_GROUP, 1, 1},
          {IDC_DIP_PLACEMENT_GROUP, ControlKind::GroupBox, "Package Placement", 0, 1, 1},
          {IDC_VERTICAL, ControlKind::Radio, "Vertical", IDC_DIP_PLACEMENT_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_PICTURE_VERTICAL, ControlKind::Picture, "", IDC_DIP_PLACEMENT_GROUP, 0, 1},
          {IDC_HORIZONTAL, ControlKind::Radio, "Horizontal", IDC_DIP_PLACEMENT_GROUP, 1, 0},
          {IDC_PICTURE_HORIZONTAL, ControlKind::Picture, "", IDC_DIP_PLACEMENT_GROUP, 1, 1},
          {IDC_DIP_DIMENSIONS_GROUP, ControlKind::GroupBox, "Package Dimensions", 0, 2, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Total number of Pins:", IDC_DIP_DIMENSIONS_GROUP, 0, 0},
          {IDC_TOTAL_PINS, ControlKind::Edit, "", IDC_DIP_DIMENSIONS_GROUP, 0, 1, 1, 1, 0, 5},
          {IDC_CREATE_PACKAGE, ControlKind::PushButton, "Create Package", 0, 3, 0, 1, 2},
          {IDC_STATUS, ControlKind::Edit, "", 0, 4, 0, 1, 2, CS_READONLY | CS_CENTER, 46},
          {IDC_RETURN_TO_MAIN_MENU, ControlKind::PushButton, "Return to Main Menu", 0, 5, 0},
          {IDC_EXIT_PACKAGE_BUILDER, ControlKind::PushButton, "Exit Package Builder", 0, 5, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgBuildDipPackage::GetMessageMap() const {
  // Create, return and exit go to the base class's handlers; the four kind and placement buttons
  // are handled here.
  static const MessageMap map{
      On(IDC_DIP, BN_CLICKED, &CDlgBuildDipPackage::OnDip),
      On(IDC_SSOP, BN_CLICKED, &CDlgBuildDipPackage::OnSsop),
      On(IDC_VERTICAL, BN_CLICKED, &CDlgBuildDipPackage::OnVertical),
      On(IDC_HORIZONTAL, BN_CLICKED, &CDlgBuildDipPackage::OnHorizontal),
      On(IDC_CREATE_PACKAGE, BN_CLICKED, &CDlgBuildPackage::OnCreatePackage),
      On(IDC_RETURN_TO_MAIN_MENU, BN_CLICKED, &CDlgBuildPackage::OnReturnToMainMenu),
      On(IDC_EXIT_PACKAGE_BUILDER, BN_CLICKED, &CDlgBuildPackage::OnExitPackageBuilder),
  };
  return map;
}

int CDlgBuildDipPackage::OnInitDialog() {
  CDlgBuildPackage::OnInitDialog();
  ShowPictures({{IDC_PICTURE_DIP, "PkgDIP"},
                {IDC_PICTURE_SSOP, "PkgSSOP"},
                {IDC_PICTURE_VERTICAL, "PkgVertical"},
                {IDC_PICTURE_HORIZONTAL, "PkgHorizontal"}});
  // OnDip and then OnVertical set the starting state, kind 3 placed vertically (placement 2), and
  // check the matching buttons.
  OnDip();
  OnVertical();
  return 1;
}

void CDlgBuildDipPackage::OnDip() {
  // Both buttons are set by hand, so the DIP and SSOP pair stays exclusive even when this is
  // called from code.
  m_nPackageKind = 3;
  CheckDlgButton(IDC_DIP, 1);
  CheckDlgButton(IDC_SSOP, 0);
}

void CDlgBuildDipPackage::OnSsop() {
  m_nPackageKind = 4;
  CheckDlgButton(IDC_SSOP, 1);
  CheckDlgButton(IDC_DIP, 0);
}

void CDlgBuildDipPackage::OnVertical() {
  // Vertical is 2 and horizontal is 1. Design and WriteDrawing test only for 1, so any other value
  // counts as vertical.
  m_nPlacement = 2;
  CheckDlgButton(IDC_VERTICAL, 1);
  CheckDlgButton(IDC_HORIZONTAL, 0);
}

void CDlgBuildDipPackage::OnHorizontal() {
  m_nPlacement = 1;
  CheckDlgButton(IDC_HORIZONTAL, 1);
  CheckDlgButton(IDC_VERTICAL, 0);
}

int CDlgBuildDipPackage::CheckPinCount() {
  // The edit text is parsed and the count goes into m_nPins by reference. An empty message means
  // success and returns 1; otherwise the message is shown and 0 is returned.
  std::string message = CPackageDesign::CheckDipPinCount(GetDlgItemText(IDC_TOTAL_PINS), m_nPins);
  if (message.empty()) return 1;
  AfxMessageBox(message, MB_ICONINFORMATION);
  return 0;
}

CPackageDesign CDlgBuildDipPackage::Design() const {
  // Kind 4 sets the SSOP flag and any placement other than 1 sets vertical. For example, kind 4
  // with placement 1 gives a horizontal SSOP.
  return CPackageDesign::Dual(m_nPins, m_nPackageKind == 4, m_nPlacement != 1);
}

std::string CDlgBuildDipPackage::DrawingText(bool bSsop, bool bVertical, int nZoom) const {
  // Kind and placement come from the arguments, and the last Drawing argument is true when
  // m_bPinPrefix is nonzero.
  return CPackageDesign::Dual(m_nPins, bSsop, bVertical).Drawing(m_strPackageName, nZoom, m_bPinPrefix != 0).Text();
}

// Each of these four writers fixes its own kind and placement and ignores the page's current
// choice.
std::string CDlgBuildDipPackage::WriteDipVerticalDrawing(int nZoom) { return DrawingText(false, true, nZoom); }
std::string CDlgBuildDipPackage::WriteSsopVerticalDrawing(int nZoom) { return DrawingText(true, true, nZoom); }
std::string CDlgBuildDipPackage::WriteDipHorizontalDrawing(int nZoom) { return DrawingText(false, false, nZoom); }
std::string CDlgBuildDipPackage::WriteSsopHorizontalDrawing(int nZoom) { return DrawingText(true, false, nZoom); }

std::string CDlgBuildDipPackage::WriteDrawing(int nZoom) {
  // Placement 1 picks the horizontal pair and anything else the vertical pair; within each pair,
  // kind 4 picks SSOP, matching the tests Design makes.
  if (m_nPlacement == 1) return m_nPackageKind == 4 ? WriteSsopHorizontalDrawing(nZoom) : WriteDipHorizontalDrawing(nZoom);
  return m_nPackageKind == 4 ? WriteSsopVerticalDrawing(nZoom) : WriteDipVerticalDrawing(nZoom);
}

}  // namespace tavrin
