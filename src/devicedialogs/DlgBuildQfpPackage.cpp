/*
 * Builds a QFP or PLCC package. The pin-size and pin-1 radio handlers set m_nPinSize and
 * m_nPin1Placement and also set the check marks themselves. The base Create Package run then calls
 * CheckDimensions, Design and WriteDrawing. CheckDimensions leaves the checked counts in m_nPins
 * and m_nVerticalPins, so Design and both drawings read values from the same run. WriteDrawing
 * picks the QFP or PLCC drawing from m_nPin1Placement and passes m_bPinPrefix through, so the base
 * loop gets both the plain and the "_P" set from the same code.
 */
#include "devicedialogs/DlgBuildQfpPackage.h"

namespace tavrin {

namespace {
// These group ids exist only in the layout; no message map entry handles them.
enum : int { IDC_QFP_NAME_GROUP = 0xE001, IDC_QFP_PLACEMENT_GROUP, IDC_QFP_SIZE_GROUP, IDC_QFP_DIMENSIONS_GROUP };
// The pictures of bitmaps 293, 290, 294, 291 and 292 beside their buttons.
enum : int {
  IDC_PICTURE_PIN1_TOP_CENTER = 0xE101,
  IDC_PICTURE_PIN1_CORNER,
  IDC_PICTURE_WIDE,
  IDC_PICTURE_MEDIUM,
  IDC_PICTURE_THIN,
};
}  // namespace

const DialogLayout& CDlgBuildQfpPackage::GetLayout() const {
  // The layout is static, so every dialog shares one layout object. The two dimension edits are
  // what CheckDimensions reads.
  static const DialogLayout layout{
      IDD,
      "Build QFP/PLCC Package",
      {
          {IDC_QFP_NAME_GROUP, ControlKind::GroupBox, "Package Name", 0, 0, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Enter the Package Name without spaces .", IDC_QFP_NAME_GROUP, 0, 0, 1, 2},
          {IDC_PACKAGE_NAME_LABEL, ControlKind::Static, "Package Name:", IDC_QFP_NAME_GROUP, 1, 0},
          {IDC_PACKAGE_NAME, ControlKind::Edit, "", IDC_QFP_NAME_GROUP, 1, 1, 1, 1, 0, 24},
          {IDC_QFP_PLACEMENT_GROUP, ControlKind::GroupBox, "Pin 1 Placement", 0, 1, 0},
          {IDC_PIN1_TOP_CENTER, ControlKind::Radio, "Top Center(PLCC)", IDC_QFP_PLACEMENT_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_PICTURE_PIN1_TOP_CENTER, ControlKind::Picture, "", IDC_QFP_PLACEMENT_GROUP, 0, 1},
          {IDC_PIN1_CORNER, ControlKind::Radio, "Corner (QFP)", IDC_QFP_PLACEMENT_GROUP, 1, 0},
          {IDC_PICTURE_PIN1_CORNER, ControlKind::Picture, "", IDC_QFP_PLACEMENT_GROUP, 1, 1},
          {IDC_QFP_SIZE_GROUP, ControlKind::GroupBox, "Package Pin Size", 0, 1, 1},
          {IDC_WIDE_PINS, ControlKind::Radio, "Wide Pins", IDC_QFP_SIZE_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_PICTURE_WIDE, ControlKind::Picture, "", IDC_QFP_SIZE_GROUP, 0, 1},
          {IDC_MEDIUM_PINS, ControlKind::Radio, "Medium Pins", IDC_QFP_SIZE_GROUP, 1, 0},
          {IDC_PICTURE_MEDIUM, ControlKind::Picture, "", IDC_QFP_SIZE_GROUP, 1, 1},
          {IDC_THIN_PINS, ControlKind::Radio, "Thin Pins", IDC_QFP_SIZE_GROUP, 2, 0},
          {IDC_PICTURE_THIN, ControlKind::Picture, "", IDC_QFP_SIZE_GROUP, 2, 1},
          {IDC_QFP_DIMENSIONS_GROUP, ControlKind::GroupBox, "Package Dimensions", 0, 2, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Total number of Pins:", IDC_QFP_DIMENSIONS_GROUP, 0, 0},
          {IDC_TOTAL_PINS, ControlKind::Edit, "", IDC_QFP_DIMENSIONS_GROUP, 0, 1, 1, 1, 0, 5},
          {IDC_STATIC, ControlKind::Static, "# Vertical Pins on 1 side:", IDC_QFP_DIMENSIONS_GROUP, 1, 0},
          {IDC_VERTICAL_PINS, ControlKind::Edit, "", IDC_QFP_DIMENSIONS_GROUP, 1, 1, 1, 1, 0, 5},
          {IDC_CREATE_PACKAGE, ControlKind::PushButton, "Create Package", 0, 3, 0, 1, 2},
          {IDC_STATUS, ControlKind::Edit, "", 0, 4, 0, 1, 2, CS_READONLY | CS_CENTER, 46},
          {IDC_RETURN_TO_MAIN_MENU, ControlKind::PushButton, "Return to Main Menu", 0, 5, 0},
          {IDC_EXIT_PACKAGE_BUILDER, ControlKind::PushButton, "Exit Package Builder", 0, 5, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgBuildQfpPackage::GetMessageMap() const {
  // Unlike the dual QFN builder, these handlers set the check marks as well as the members.
  static const MessageMap map{
      On(IDC_WIDE_PINS, BN_CLICKED, &CDlgBuildQfpPackage::OnWidePins),
      On(IDC_MEDIUM_PINS, BN_CLICKED, &CDlgBuildQfpPackage::OnMediumPins),
      On(IDC_THIN_PINS, BN_CLICKED, &CDlgBuildQfpPackage::OnThinPins),
      On(IDC_PIN1_CORNER, BN_CLICKED, &CDlgBuildQfpPackage::OnPin1Corner),
      On(IDC_PIN1_TOP_CENTER, BN_CLICKED, &CDlgBuildQfpPackage::OnPin1TopCenter),
      On(IDC_CREATE_PACKAGE, BN_CLICKED, &CDlgBuildQfpPackage::OnCreatePackage),
      On(IDC_RETURN_TO_MAIN_MENU, BN_CLICKED, &CDlgBuildPackage::OnReturnToMainMenu),
      On(IDC_EXIT_PACKAGE_BUILDER, BN_CLICKED, &CDlgBuildPackage::OnExitPackageBuilder),
  };
  return map;
}

int CDlgBuildQfpPackage::OnInitDialog() {
  CDlgBuildPackage::OnInitDialog();
  ShowPictures({{IDC_PICTURE_PIN1_TOP_CENTER, "PkgPin1TopCenter"},
                {IDC_PICTURE_PIN1_CORNER, "PkgPin1Corner"},
                {IDC_PICTURE_WIDE, "PkgWidePins"},
                {IDC_PICTURE_MEDIUM, "PkgMediumPins"},
                {IDC_PICTURE_THIN, "PkgThinPins"}});
  // The defaults are set by calling the handlers, so medium pins and corner pin 1 are stored and
  // checked together from the start.
  OnMediumPins();
  OnPin1Corner();
  return 1;
}

void CDlgBuildQfpPackage::SetPinSize(int nPinSize) {
  // Each button is checked exactly when its value matches. Example: SetPinSize(7) checks Wide and
  // clears Medium and Thin, and a size other than 5, 6 or 7 would clear all three.
  m_nPinSize = nPinSize;
  CheckDlgButton(IDC_WIDE_PINS, nPinSize == 7);
  CheckDlgButton(IDC_MEDIUM_PINS, nPinSize == 6);
  CheckDlgButton(IDC_THIN_PINS, nPinSize == 5);
}

void CDlgBuildQfpPackage::OnWidePins() { SetPinSize(7); }
void CDlgBuildQfpPackage::OnMediumPins() { SetPinSize(6); }
void CDlgBuildQfpPackage::OnThinPins() { SetPinSize(5); }

void CDlgBuildQfpPackage::OnPin1Corner() {
  // 2 stands for the corner (QFP) placement. The two CheckDlgButton calls leave just one of the
  // pair checked.
  m_nPin1Placement = 2;
  CheckDlgButton(IDC_PIN1_CORNER, 1);
  CheckDlgButton(IDC_PIN1_TOP_CENTER, 0);
}

void CDlgBuildQfpPackage::OnPin1TopCenter() {
  m_nPin1Placement = 1;
  CheckDlgButton(IDC_PIN1_TOP_CENTER, 1);
  CheckDlgButton(IDC_PIN1_CORNER, 0);
}

void CDlgBuildQfpPackage::OnCreatePackage() {
  // The wait cursor covers the whole base run, including the file writes.
  CWaitCursor wait;
  CDlgBuildPackage::OnCreatePackage();
}

int CDlgBuildQfpPackage::CheckDimensions() {
  // The check is told whether PLCC is chosen, and it gets m_nPins and m_nVerticalPins to fill with
  // the parsed counts. An empty message means the counts passed.
  std::string message =
      CPackageDesign::CheckQuadDimensions(GetDlgItemText(IDC_TOTAL_PINS), GetDlgItemText(IDC_VERTICAL_PINS),
                                          m_nPin1Placement == 1, m_nPins, m_nVerticalPins);
  if (message.empty()) return 1;
  AfxMessageBox(message, MB_ICONINFORMATION);
  return 0;
}

CPackageDesign CDlgBuildQfpPackage::Design() const {
  // These are the same arguments WriteDrawing ends up using, so the index text describes the
  // drawings that get written.
  return CPackageDesign::Quad(m_nPins, m_nVerticalPins, m_nPinSize, m_nPin1Placement == 1);
}

std::string CDlgBuildQfpPackage::WriteQfpDrawing(int nZoom) {
  // The placement is fixed to QFP here, whatever m_nPin1Placement holds. Only WriteDrawing chooses
  // between this drawing and the PLCC one.
  return CPackageDesign::Quad(m_nPins, m_nVerticalPins, m_nPinSize, false)
      .Drawing(m_strPackageName, nZoom, m_bPinPrefix != 0)
      .Text();
}

std::string CDlgBuildQfpPackage::WritePlccDrawing(int nZoom) {
  // The placement is fixed to PLCC, with the same counts and pin size as the QFP drawing.
  return CPackageDesign::Quad(m_nPins, m_nVerticalPins, m_nPinSize, true)
      .Drawing(m_strPackageName, nZoom, m_bPinPrefix != 0)
      .Text();
}

std::string CDlgBuildQfpPackage::WriteDrawing(int nZoom) {
  // The handlers set only 1 or 2, so this test for 2 and Design's test for 1 always pick the same
  // layout.
  return m_nPin1Placement == 2 ? WriteQfpDrawing(nZoom) : WritePlccDrawing(nZoom);
}

}  // namespace tavrin
