/*
 * Binds a toggle or momentary switch to one cell. The base class runs the DUT, pin and cell
 * controls; this class adds the label, switch type, colour, invert and auto-toggle settings.
 * OnInitDialog fills the controls from the members, and shows a stored binding only when a bound
 * switch is being modified. The Find methods tell the opener whether another toggle, a thumbwheel
 * bit or a DIP switch position already drives the cell the dialog names. OnOK copies the colour,
 * binding and label back into the members.
 */
#include "objects/dialogs/DlgAddToggleSwitch.h"

#include "objects/ScanDIPswitch.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

namespace {

// The template's group boxes have no id; these only let the layout put the
// radio buttons inside them.
enum : int { IDC_TOGGLE_TYPE_GROUP = 0xE001, IDC_TOGGLE_CELL_GROUP };

}  // namespace

// The base gets the DUT list, the pin list and the three cell radios in that order, with
// OutputFirst as its cell preference.
CDlgAddToggleSwitch::CDlgAddToggleSwitch()
    : CDlgObjectBinding(IDD, {IDC_DUT, IDC_PIN, IDC_INPUT, IDC_OUTPUT, IDC_TRISTATE}, CellPreference::OutputFirst) {}

const DialogLayout& CDlgAddToggleSwitch::GetLayout() const {
  // Built once, on the first call. The three cell radios start hidden (CS_HIDDEN).
  static const DialogLayout layout{
      IDD,
      "Add Toggle/Momentary Switch",
      {
          {IDC_STATIC, ControlKind::Static, "Switch Name:", 0, 0, 0},
          {IDC_LABEL, ControlKind::Edit, "", 0, 0, 1, 1, 2, 0, 20},
          {IDC_TOGGLE_TYPE_GROUP, ControlKind::GroupBox, "Switch Type", 0, 1, 0, 1, 3},
          {IDC_TOGGLE, ControlKind::Radio, "Toggle", IDC_TOGGLE_TYPE_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_MOMENTARY, ControlKind::Radio, "Momentary", IDC_TOGGLE_TYPE_GROUP, 0, 1},
          {IDC_STATIC, ControlKind::Static, "DUT:", 0, 2, 0},
          {IDC_DUT, ControlKind::ComboBox, "", 0, 2, 1, 1, 2, 0, 20, 8},
          {IDC_STATIC, ControlKind::Static, "Pin:", 0, 3, 0},
          {IDC_PIN, ControlKind::ComboBox, "", 0, 3, 1, 1, 2, 0, 10, 8},
          {IDC_STATIC, ControlKind::Static, "Color:", 0, 4, 0},
          {IDC_COLORS, ControlKind::ListView, "", 0, 4, 1, 1, 1, CS_NOHEADER | CS_TOPROW, 4, 1},
          {IDC_TOGGLE_CELL_GROUP, ControlKind::GroupBox, "Scan Cell", 0, 5, 0, 1, 3},
          {IDC_INPUT, ControlKind::Radio, "INPUT", IDC_TOGGLE_CELL_GROUP, 0, 0, 1, 1, CS_GROUP | CS_HIDDEN},
          {IDC_OUTPUT, ControlKind::Radio, "OUTPUT", IDC_TOGGLE_CELL_GROUP, 0, 1, 1, 1, CS_HIDDEN},
          {IDC_TRISTATE, ControlKind::Radio, "TRISTATE", IDC_TOGGLE_CELL_GROUP, 0, 2, 1, 1, CS_HIDDEN},
          {IDC_INVERT, ControlKind::CheckBox, "Invert Applied Value", 0, 6, 0, 1, 3},
          {IDC_AUTO_TOGGLE, ControlKind::CheckBox, "Auto Toggle", 0, 7, 0, 1, 3},
          {IDOK, ControlKind::PushButton, "OK", 0, 8, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 8, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 8, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgAddToggleSwitch::GetMessageMap() const {
  // DUT, pin and cell events go to the base's handlers; only the type, invert and auto-toggle
  // buttons are handled by this class.
  static const MessageMap map{
      On(IDC_DUT, CBN_SELCHANGE, &CDlgObjectBinding::OnSelchangeDut),
      On(IDC_PIN, CBN_SELCHANGE, &CDlgObjectBinding::OnSelchangePin),
      On(IDC_INPUT, BN_CLICKED, &CDlgObjectBinding::OnInputCell),
      On(IDC_OUTPUT, BN_CLICKED, &CDlgObjectBinding::OnOutputCell),
      On(IDC_TRISTATE, BN_CLICKED, &CDlgObjectBinding::OnTristateCell),
      On(IDC_TOGGLE, BN_CLICKED, &CDlgAddToggleSwitch::OnToggle),
      On(IDC_MOMENTARY, BN_CLICKED, &CDlgAddToggleSwitch::OnMomentary),
      On(IDC_INVERT, BN_CLICKED, &CDlgAddToggleSwitch::OnInvert),
      On(IDC_AUTO_TOGGLE, BN_CLICKED, &CDlgAddToggleSwitch::OnAutoToggle),
  };
  return map;
}

void CDlgAddToggleSwitch::DoDataExchange(CDataExchange* pDX) {
  // The radio index counts from IDC_INPUT: 0 is input, 1 output, 2 tristate, and -1 means none is
  // checked, as at start.
  DDX_Radio(pDX, IDC_INPUT, m_nCellRadio);
  DDX_Check(pDX, IDC_INVERT, m_bInvert);
  DDX_Text(pDX, IDC_LABEL, m_strLabel);
  DDX_Check(pDX, IDC_AUTO_TOGGLE, m_bAutoToggle);
}

void CDlgAddToggleSwitch::FillColorList() { tavrin::FillColorList(*this, IDC_COLORS, m_nColor); }

void CDlgAddToggleSwitch::ShowSwitchType() {
  // Checks one type radio and clears the other. m_bMomentary, set by OnToggle and OnMomentary, is
  // the only input.
  CheckRadioButton(IDC_TOGGLE, IDC_MOMENTARY, m_bMomentary ? IDC_MOMENTARY : IDC_TOGGLE);
}

int CDlgAddToggleSwitch::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LABEL});
  CenterWindow();
  m_imlColors = ObjectColorSwatches();
  // Only a new switch gets a default name from the prefix and the switch count. A modified one
  // keeps the name the opener set, which FindToggleOnPin uses to skip it.
  if (m_bModify)
    SetWindowText("Modify Toggle/Momentary Switch");
  else
    m_strName = DefaultObjectName(kNamePrefix, m_nSwitchCount);
  SetDlgItemText(IDC_LABEL, m_strLabel);
  FillDutList();
  // An unbound record has no device to reselect, so no stored binding is shown.
  if (m_bModify && !m_bUnbound) ShowStoredBinding();
  ShowSwitchType();
  // Without a device the DUT list offers only the empty entry; cells of a pin
  // that cannot be chosen would only mislead.
  if (m_bModify && !m_bUnbound && !m_listDevices.empty()) ShowStoredCellKinds();
  FillColorList();
  return 1;
}

const CScanToggle* CDlgAddToggleSwitch::FindToggleOnPin(int& bMomentary) const {
  // An empty device key, or a kind with no label, means no cell is named, so nothing can clash.
  if (m_strDeviceName.empty() || !CellKindLabel(m_nCellKind)) return nullptr;
  for (const CScanToggle* p : m_listToggles) {
    // Undefined toggles and the toggle being modified (same name) are skipped. The first match in
    // list order wins.
    if (!p || p->m_bUndefined || p->m_strName == m_strName) continue;
    if (p->m_strDevice == m_strDeviceName && p->m_strPinNumber == m_strPinNumber && p->m_nCellKind == m_nCellKind) {
      bMomentary = p->m_bMomentary;
      return p;
    }
  }
  return nullptr;
}

const CScanThumbWheel* CDlgAddToggleSwitch::FindThumbWheelOnPin(std::string& strCellText) const {
  const char* pszCell = m_strDeviceName.empty() ? nullptr : CellKindLabel(m_nCellKind);
  if (!pszCell) return nullptr;
  for (const CScanThumbWheel* p : m_listThumbWheels) {
    if (!p) continue;
    // Bits past GetUsedBitCount are not compared, and neither are unbound bits. No thumbwheel is
    // skipped by name, since this dialog edits a toggle.
    for (int n = 0; n < p->GetUsedBitCount(); ++n) {
      const CThumbWheelBit& bit = p->m_aBits[static_cast<std::size_t>(n)];
      if (bit.IsBound() && bit.m_strDeviceName == m_strDeviceName && bit.m_strPinNumber == m_strPinNumber &&
          bit.m_nCellKind == m_nCellKind) {
        // strCellText is written only on a find; otherwise the caller's text stays as it was.
        strCellText = pszCell;
        return p;
      }
    }
  }
  return nullptr;
}

const CScanDIPswitch* CDlgAddToggleSwitch::FindDipSwitchOnPin(std::string& strCellText) const {
  const char* pszCell = m_strDeviceName.empty() ? nullptr : CellKindLabel(m_nCellKind);
  if (!pszCell) return nullptr;
  for (const CScanDIPswitch* p : m_listDipSwitches) {
    if (!p) continue;
    // Every position of each DIP switch is checked, but only bound positions can match.
    for (const CDipSwitchPosition& pos : p->m_aPositions) {
      if (pos.IsBound() && pos.m_strDevice == m_strDeviceName && pos.m_strPinNumber == m_strPinNumber &&
          pos.m_nCellKind == m_nCellKind) {
        strCellText = pszCell;
        return p;
      }
    }
  }
  return nullptr;
}

void CDlgAddToggleSwitch::OnOK() {
  // The colour, the binding and the label are all read from the controls before the base closes
  // the dialog.
  m_nColor = ColorFromList(*this, IDC_COLORS);
  TakeBindingResult();
  m_strLabel = GetDlgItemText(IDC_LABEL);
  CDialog::OnOK();
}

}  // namespace tavrin
