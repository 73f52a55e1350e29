/*
 * Edits one LED through the binding base class, which takes the DUT list, the pin list and the
 * three cell radios; this file adds the label, the colour swatches, the LED or latching kind, and
 * the invert and clear-latch flags. OnInitDialog fills the controls from the members the opener
 * set, and OnOK writes the colour, the binding and the kind back into them before closing.
 */
#include "objects/dialogs/DlgAddLED.h"

#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

// The base class receives the DUT and pin combo IDs and the three cell radios in INPUT, OUTPUT,
// TRISTATE order, with the input cell preferred.
CDlgAddLED::CDlgAddLED()
    : CDlgObjectBinding(IDD, {IDC_DUT, IDC_PIN, IDC_INPUT, IDC_OUTPUT, IDC_TRISTATE}, CellPreference::InputFirst) {}

const DialogLayout& CDlgAddLED::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Add LED Information",
      {
          {IDC_LED_NAME_TEXT, ControlKind::Static, "LED Name", 0, 0, 0},
          {IDC_LED_LABEL, ControlKind::Edit, "", 0, 0, 1, 1, 2, 0, 20},
          {IDC_DUT_TEXT, ControlKind::Static, "DUT:", 0, 1, 0},
          {IDC_DUT, ControlKind::ComboBox, "", 0, 1, 1, 1, 2, 0, 20, 8},
          {IDC_PIN_TEXT, ControlKind::Static, "Pin:", 0, 2, 0},
          {IDC_PIN, ControlKind::ComboBox, "", 0, 2, 1, 1, 2, 0, 10, 8},
          {IDC_STATIC, ControlKind::Static, "Color:", 0, 3, 0},
          {IDC_COLORS, ControlKind::ListView, "", 0, 3, 1, 1, 1, CS_NOHEADER | CS_TOPROW, 4, 1},
          {IDC_LED_TYPE, ControlKind::GroupBox, "LED Type", 0, 4, 0, 1, 3},
          {IDC_LED_BOX, ControlKind::CheckBox, "LED", IDC_LED_TYPE, 0, 0},
          {IDC_LATCHING_BOX, ControlKind::CheckBox, "Latching LED", IDC_LED_TYPE, 0, 1},
          {IDC_SCAN_CELL, ControlKind::GroupBox, "Scan Cell", 0, 5, 0, 1, 3},
          {IDC_INPUT, ControlKind::Radio, "INPUT", IDC_SCAN_CELL, 0, 0, 1, 1, CS_GROUP | CS_HIDDEN},
          {IDC_OUTPUT, ControlKind::Radio, "OUTPUT", IDC_SCAN_CELL, 0, 1, 1, 1, CS_HIDDEN},
          {IDC_TRISTATE, ControlKind::Radio, "TRISTATE", IDC_SCAN_CELL, 0, 2, 1, 1, CS_HIDDEN},
          {IDC_INVERT, ControlKind::CheckBox, "Invert Displayed Result", 0, 6, 0, 1, 3},
          {IDC_CLEAR_LATCH, ControlKind::CheckBox, "Clear Latching LED", 0, 7, 0, 1, 3, CS_HIDDEN},
          {IDOK, ControlKind::PushButton, "OK", 0, 8, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 8, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 8, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgAddLED::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_LED_BOX, BN_CLICKED, &CDlgAddLED::OnLedBox),
      On(IDC_LATCHING_BOX, BN_CLICKED, &CDlgAddLED::OnLatchingBox),
      On(IDC_INVERT, BN_CLICKED, &CDlgAddLED::OnInvert),
      On(IDC_CLEAR_LATCH, BN_CLICKED, &CDlgAddLED::OnClearLatch),
      On(IDC_INPUT, BN_CLICKED, &CDlgObjectBinding::OnInputCell),
      On(IDC_OUTPUT, BN_CLICKED, &CDlgObjectBinding::OnOutputCell),
      On(IDC_TRISTATE, BN_CLICKED, &CDlgObjectBinding::OnTristateCell),
      On(IDC_DUT, CBN_SELCHANGE, &CDlgObjectBinding::OnSelchangeDut),
      On(IDC_PIN, CBN_SELCHANGE, &CDlgObjectBinding::OnSelchangePin),
  };
  return map;
}

void CDlgAddLED::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_LED_LABEL, m_strLabel);
  DDX_Check(pDX, IDC_INVERT, m_bInvert);
  DDX_Check(pDX, IDC_LATCHING_BOX, m_bLatchingBox);
  DDX_Check(pDX, IDC_LED_BOX, m_bLedBox);
  DDX_Check(pDX, IDC_CLEAR_LATCH, m_bClearLatch);
  // The radio index counts from IDC_INPUT, so 0, 1 and 2 are INPUT, OUTPUT and TRISTATE in the
  // order the layout lists them.
  DDX_Radio(pDX, IDC_INPUT, m_nCellRadio);
}

void CDlgAddLED::FillColorList() { tavrin::FillColorList(*this, IDC_COLORS, m_nColor); }

int CDlgAddLED::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LED_LABEL});
  CenterWindow();
  m_imlColors = ObjectColorSwatches();
  // The clear-latch box appears only in Modify, and it can be ticked only while the stored LED is
  // latching, that is, while m_nLatching is 1.
  if (m_bModify) {
    SetWindowText("Modify LED");
    GetDlgItem(IDC_CLEAR_LATCH)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_CLEAR_LATCH)->EnableWindow(m_nLatching == 1);
  } else {
    // A new LED gets a default name built from the LED_ prefix and the current LED count.
    m_strName = DefaultObjectName(kNamePrefix, m_nLedCount);
  }
  SetDlgItemText(IDC_LED_LABEL, m_strLabel);
  FillDutList();
  // The stored binding is shown only for a bound LED that is being modified, and
  // ShowStoredCellKinds is skipped when the chain offers no devices.
  if (m_bModify && !m_bUnbound) ShowStoredBinding();
  FillColorList();
  // Any nonzero m_nLatching ticks the latching box, so exactly one of the two kind boxes starts
  // ticked.
  if (m_nLatching == 0) {
    CheckDlgButton(IDC_LED_BOX, 1);
    m_bLedBox = 1;
  } else {
    CheckDlgButton(IDC_LATCHING_BOX, 1);
    m_bLatchingBox = 1;
  }
  if (m_bModify && !m_listDevices.empty()) ShowStoredCellKinds();
  return 1;
}

// The two kind boxes are kept exclusive by hand, and choosing a plain LED also greys the
// clear-latch box in Modify.
void CDlgAddLED::OnLedBox() {
  m_bLedBox = 1;
  m_bLatchingBox = 0;
  CheckDlgButton(IDC_LED_BOX, 1);
  CheckDlgButton(IDC_LATCHING_BOX, 0);
  if (m_bModify) GetDlgItem(IDC_CLEAR_LATCH)->EnableWindow(0);
}

void CDlgAddLED::OnLatchingBox() {
  m_bLatchingBox = 1;
  m_bLedBox = 0;
  CheckDlgButton(IDC_LATCHING_BOX, 1);
  CheckDlgButton(IDC_LED_BOX, 0);
  if (m_bModify) GetDlgItem(IDC_CLEAR_LATCH)->EnableWindow(1);
}

void CDlgAddLED::OnOK() {
  // The colour is read from the list before closing. m_nLatching is then derived from the LED box
  // alone, so it becomes 1 whenever that box is unticked.
  m_nColor = ColorFromList(*this, IDC_COLORS);
  TakeBindingResult();
  m_nLatching = m_bLedBox == 0 ? 1 : 0;
  CDialog::OnOK();
}

}  // namespace tavrin
