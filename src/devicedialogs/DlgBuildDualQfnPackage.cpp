/*
 * Builds a dual QFN package from the dialog. The row and corner radio buttons set m_nPadRows and
 * m_bCornerPins, and the shared Create Package run in CDlgBuildPackage then calls CheckDimensions,
 * Design and WriteDrawing, in that order. CheckDimensions is the only place m_nRowAPins gets its
 * value, so Design and the drawing read a count that was checked in the same run. The drawing
 * always passes false for the pin prefix, whatever m_bPinPrefix holds.
 */
#include "devicedialogs/DlgBuildDualQfnPackage.h"

namespace tavrin {

namespace {
// These ids belong only to the group boxes in the layout below; no handler refers to them.
enum : int { IDC_QFN_NAME_GROUP = 0xE001, IDC_QFN_ROWS_GROUP, IDC_QFN_CORNER_GROUP, IDC_QFN_DIMENSIONS_GROUP };
// The pictures of bitmaps 338 to 341 beside their buttons.
enum : int { IDC_PICTURE_TWO = 0xE101, IDC_PICTURE_THREE, IDC_PICTURE_CORNER_PINS, IDC_PICTURE_NO_CORNER_PINS };
}  // namespace

// The layout is static, so every instance returns the same object. Row A's edit is the only
// dimension field, which is why CheckDimensions reads just that one control.
const DialogLayout& CDlgBuildDualQfnPackage::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Build Dual QFN Package",
      {
          {IDC_QFN_NAME_GROUP, ControlKind::GroupBox, "Package Name", 0, 0, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Enter the Package Name without spaces .", IDC_QFN_NAME_GROUP, 0, 0, 1, 2},
          {IDC_PACKAGE_NAME_LABEL, ControlKind::Static, "Package Name:", IDC_QFN_NAME_GROUP, 1, 0},
          {IDC_PACKAGE_NAME, ControlKind::Edit, "", IDC_QFN_NAME_GROUP, 1, 1, 1, 1, 0, 24},
          {IDC_QFN_ROWS_GROUP, ControlKind::GroupBox, "Number of Rows", 0, 1, 0},
          {IDC_TWO_ROWS, ControlKind::Radio, "Two", IDC_QFN_ROWS_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_PICTURE_TWO, ControlKind::Picture, "", IDC_QFN_ROWS_GROUP, 0, 1},
          {IDC_THREE_ROWS, ControlKind::Radio, "Three", IDC_QFN_ROWS_GROUP, 1, 0},
          {IDC_PICTURE_THREE, ControlKind::Picture, "", IDC_QFN_ROWS_GROUP, 1, 1},
          {IDC_QFN_CORNER_GROUP, ControlKind::GroupBox, "Corner Pins", 0, 1, 1},
          {IDC_CORNER_PINS, ControlKind::Radio, "Corner Pins", IDC_QFN_CORNER_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_PICTURE_CORNER_PINS, ControlKind::Picture, "", IDC_QFN_CORNER_GROUP, 0, 1},
          {IDC_NO_CORNER_PINS, ControlKind::Radio, "No Corner Pins", IDC_QFN_CORNER_GROUP, 1, 0},
          {IDC_PICTURE_NO_CORNER_PINS, ControlKind::Picture, "", IDC_QFN_CORNER_GROUP, 1, 1},
          {IDC_QFN_DIMENSIONS_GROUP, ControlKind::GroupBox, "Package Dimensions", 0, 2, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Number of Pins in Row A", IDC_QFN_DIMENSIONS_GROUP, 0, 0},
          {IDC_ROW_A_PINS, ControlKind::Edit, "", IDC_QFN_DIMENSIONS_GROUP, 0, 1, 1, 1, 0, 5},
          {IDC_CREATE_PACKAGE, ControlKind::PushButton, "Create Package", 0, 3, 0, 1, 2},
          {IDC_STATUS, ControlKind::Edit, "", 0, 4, 0, 1, 2, CS_READONLY | CS_CENTER, 46},
          {IDC_RETURN_TO_MAIN_MENU, ControlKind::PushButton, "Return to Main Menu", 0, 5, 0},
          {IDC_EXIT_PACKAGE_BUILDER, ControlKind::PushButton, "Exit Package Builder", 0, 5, 1},
      }};
  return layout;
}

// Row and corner clicks go to this class's handlers. Return and Exit reuse the base handlers,
// which end the dialog with IDOK.
const CDialog::MessageMap& CDlgBuildDualQfnPackage::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_TWO_ROWS, BN_CLICKED, &CDlgBuildDualQfnPackage::OnTwoRows),
      On(IDC_THREE_ROWS, BN_CLICKED, &CDlgBuildDualQfnPackage::OnThreeRows),
      On(IDC_CORNER_PINS, BN_CLICKED, &CDlgBuildDualQfnPackage::OnCornerPins),
      On(IDC_NO_CORNER_PINS, BN_CLICKED, &CDlgBuildDualQfnPackage::OnNoCornerPins),
      On(IDC_CREATE_PACKAGE, BN_CLICKED, &CDlgBuildDualQfnPackage::OnCreatePackage),
      On(IDC_RETURN_TO_MAIN_MENU, BN_CLICKED, &CDlgBuildPackage::OnReturnToMainMenu),
      On(IDC_EXIT_PACKAGE_BUILDER, BN_CLICKED, &CDlgBuildPackage::OnExitPackageBuilder),
  };
  return map;
}

int CDlgBuildDualQfnPackage::OnInitDialog() {
  // The base init runs first, so the custom folder path and the status stars are in place before
  // the pictures load from the work folder.
  CDlgBuildPackage::OnInitDialog();
  ShowPictures({{IDC_PICTURE_TWO, "PkgTwoRows"},
                {IDC_PICTURE_THREE, "PkgThreeRows"},
                {IDC_PICTURE_CORNER_PINS, "PkgCornerPins"},
                {IDC_PICTURE_NO_CORNER_PINS, "PkgNoCornerPins"}});
  // Each member is set together with its check marks, so the defaults (two rows, no corner pins)
  // agree between the fields and the buttons.
  m_nPadRows = 2;
  CheckDlgButton(IDC_TWO_ROWS, 1);
  CheckDlgButton(IDC_THREE_ROWS, 0);
  m_bCornerPins = 0;
  CheckDlgButton(IDC_CORNER_PINS, 0);
  CheckDlgButton(IDC_NO_CORNER_PINS, 1);
  return 1;
}

// The radio buttons keep their own check marks.
void CDlgBuildDualQfnPackage::OnTwoRows() { m_nPadRows = 2; }
void CDlgBuildDualQfnPackage::OnThreeRows() { m_nPadRows = 3; }
// m_bCornerPins stays 0 or 1 and becomes a bool only inside Design.
void CDlgBuildDualQfnPackage::OnCornerPins() { m_bCornerPins = 1; }
void CDlgBuildDualQfnPackage::OnNoCornerPins() { m_bCornerPins = 0; }

void CDlgBuildDualQfnPackage::OnCreatePackage() {
  // The wait cursor lives for the whole base run, including the index checks and all the file
  // writes, and is restored when it goes out of scope.
  CWaitCursor wait;
  CDlgBuildPackage::OnCreatePackage();
}

int CDlgBuildDualQfnPackage::CheckDimensions() {
  // m_nRowAPins is passed for the check to fill, because nothing else in this class sets it. The
  // row count goes along with it. An empty message means the text passed.
  std::string message = CPackageDesign::CheckDualQfnDimensions(GetDlgItemText(IDC_ROW_A_PINS), m_nPadRows, m_nRowAPins);
  if (message.empty()) return 1;
  // The message is shown here, and returning 0 stops the base run before any file is written.
  AfxMessageBox(message, MB_ICONINFORMATION);
  return 0;
}

CPackageDesign CDlgBuildDualQfnPackage::Design() const {
  // The base uses this design for the index entry text and for deciding whether a "_P" set is
  // written, so it must describe the same package as the drawing.
  return CPackageDesign::DualQfn(m_nRowAPins, m_nPadRows, m_bCornerPins != 0);
}

std::string CDlgBuildDualQfnPackage::WriteDualQfnDrawing(int nZoom) {
  // Renders the same design that Design returns, at the zoom the base loop passes: 1, 2 or 4.
  return Design().Drawing(m_strPackageName, nZoom, false).Text();
}

}  // namespace tavrin
