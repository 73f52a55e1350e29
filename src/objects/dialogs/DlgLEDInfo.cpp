/*
 * Collects a new LED's label, kind (plain or latching), colour, invert flag and scan cell. The
 * opener hands in the pin's input, output and control cell numbers, with -1 for none.
 * OfferCellKinds then shows only the radios for cells that exist. The LED and Latching boxes are
 * kept from both being checked. OnOK sets m_bAccepted, reads the colour and turns the boxes into
 * m_nLatching.
 */
#include "objects/dialogs/DlgLEDInfo.h"

#include "objects/CanvasSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

CDlgLEDInfo::CDlgLEDInfo(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgLEDInfo::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Add LED Information",
      {
          {IDC_LED_NAME_TEXT, ControlKind::Static, "LED Name", 0, 0, 0},
          {IDC_LED_LABEL, ControlKind::Edit, "", 0, 0, 1, 1, 2, 0, 20},
          {IDC_LED_TYPE, ControlKind::GroupBox, "LED Type", 0, 1, 0, 1, 3},
          {IDC_LED_BOX, ControlKind::CheckBox, "LED", IDC_LED_TYPE, 0, 0},
          {IDC_LATCHING_BOX, ControlKind::CheckBox, "Latching LED", IDC_LED_TYPE, 0, 1},
          {IDC_LED_COLOR, ControlKind::GroupBox, "LED Color", 0, 2, 0, 1, 3},
          {IDC_COLORS, ControlKind::ListView, "", IDC_LED_COLOR, 0, 0, 1, 1, CS_NOHEADER | CS_TOPROW, 4, 1},
          {IDC_SCAN_CELL, ControlKind::GroupBox, "Scan Cell", 0, 3, 0, 1, 3},
          {IDC_INPUT, ControlKind::Radio, "INPUT", IDC_SCAN_CELL, 0, 0, 1, 1, CS_GROUP},
          {IDC_OUTPUT, ControlKind::Radio, "OUTPUT", IDC_SCAN_CELL, 0, 1},
          {IDC_TRISTATE, ControlKind::Radio, "TRISTATE", IDC_SCAN_CELL, 0, 2},
          {IDC_INVERT, ControlKind::CheckBox, "Invert Displayed Result", 0, 4, 0, 1, 3},
          {IDOK, ControlKind::PushButton, "OK", 0, 5, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 5, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 5, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgLEDInfo::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_LED_BOX, BN_CLICKED, &CDlgLEDInfo::OnLedBox),
      On(IDC_LATCHING_BOX, BN_CLICKED, &CDlgLEDInfo::OnLatchingBox),
      On(IDC_INVERT, BN_CLICKED, &CDlgLEDInfo::OnInvert),
      On(IDC_INPUT, BN_CLICKED, &CDlgLEDInfo::OnInputCell),
      On(IDC_OUTPUT, BN_CLICKED, &CDlgLEDInfo::OnOutputCell),
      On(IDC_TRISTATE, BN_CLICKED, &CDlgLEDInfo::OnTristateCell),
  };
  return map;
}

void CDlgLEDInfo::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_LED_LABEL, m_strLabel);
  DDX_Check(pDX, IDC_INVERT, m_bInvert);
  DDX_Check(pDX, IDC_LATCHING_BOX, m_bLatchingBox);
  DDX_Check(pDX, IDC_LED_BOX, m_bLedBox);
  DDX_Radio(pDX, IDC_INPUT, m_nCellRadio);
}

int CDlgLEDInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LED_LABEL});
  CenterWindow();
  // The name is always a fresh default built from the prefix and the LED count; there is no modify
  // path here.
  m_strName = DefaultObjectName(kNamePrefix, m_nLedCount);
  SetDlgItemText(IDC_LED_LABEL, m_strLabel);
  m_imlColors = ObjectColorSwatches();
  // Red on top: the list opens unscrolled whatever colour the last LED had.
  FillColorList(*this, IDC_COLORS, kColorRed);
  OfferCellKinds();
  // Every open starts as a plain, non-latching LED, whatever the members held before.
  m_nLatching = 0;
  CheckDlgButton(IDC_LED_BOX, 1);
  m_bLedBox = 1;
  return 1;
}

void CDlgLEDInfo::OfferCellKinds() {
  const int anRadios[] = {IDC_INPUT, IDC_OUTPUT, IDC_TRISTATE};
  // The control cell backs the TRISTATE radio. Kind codes 1, 2 and 4 follow the radio order.
  const int anCells[] = {m_nInputCell, m_nOutputCell, m_nControlCell};
  static constexpr int kKinds[] = {1, 2, 4};
  int nChoice = -1;
  for (int i = 0; i < 3; ++i) {
    GetDlgItem(anRadios[i])->ShowWindow(anCells[i] != -1 ? SW_SHOW : SW_HIDE);
    // All three radios are cleared first, so at most one ends up checked.
    CheckDlgButton(anRadios[i], 0);
    // Example: input -1, output 12 and control 30 hide INPUT, check OUTPUT and set kind 2, the
    // first existing cell in radio order.
    if (nChoice < 0 && anCells[i] != -1) nChoice = i;
  }
  // A pin without cells keeps the kind the opener handed in.
  if (nChoice < 0) return;
  CheckDlgButton(anRadios[nChoice], 1);
  m_nCellKind = kKinds[nChoice];
}

void CDlgLEDInfo::OnLedBox() {
  // The handler keeps both boxes in step by hand: checking LED clears Latching, and unchecking it
  // leaves both boxes clear.
  m_bLedBox = !m_bLedBox;
  if (m_bLedBox) {
    m_bLatchingBox = 0;
    CheckDlgButton(IDC_LED_BOX, 1);
    CheckDlgButton(IDC_LATCHING_BOX, 0);
  } else {
    CheckDlgButton(IDC_LED_BOX, 0);
    CheckDlgButton(IDC_LATCHING_BOX, 0);
  }
}

void CDlgLEDInfo::OnLatchingBox() {
  m_bLatchingBox = !m_bLatchingBox;
  // Checking Latching clears LED; unchecking it leaves both boxes clear.
  if (m_bLatchingBox) {
    m_bLedBox = 0;
    CheckDlgButton(IDC_LED_BOX, 0);
    CheckDlgButton(IDC_LATCHING_BOX, 1);
  } else {
    CheckDlgButton(IDC_LATCHING_BOX, 0);
  }
}

void CDlgLEDInfo::OnOK() {
  m_bAccepted = 1;
  // The colour is read from the list's selected row, not from a member.
  m_nColor = ColorFromList(*this, IDC_COLORS);
  // Only the "LED" box decides, so two cleared boxes give a latching LED.
  m_nLatching = m_bLedBox == 0 ? 1 : 0;
  CDialog::OnOK();
}

}  // namespace tavrin
