/*
 * Shows global pin colours in picker lists and hands back the choices. At initialisation each
 * stored code is placed in its picker and every group starts unticked with its pickers disabled;
 * ticking toggles a flag and enables the pickers. OnOK reads pickers back only for ticked groups,
 * so an unticked group keeps the codes it came in with. Static pins keep one code per name: the
 * picker shows the code of the last selected name, and a colour the user scrolled to is written to
 * every name that was selected, when the selection changes or at OK.
 */
#include "devicedialogs/DevPinColorsP5.h"

#include <algorithm>

#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

namespace {
// Group box ids serve only as parents for the controls inside them; the second follows the first.
enum : int { IDC_PIN_COLORS_GROUP = 0xE001, IDC_STATIC_COLORS_GROUP };
// Pickers start disabled because every group starts unticked.
constexpr unsigned kPicker = CS_TOPROW | CS_NOHEADER | CS_DISABLED;
}  // namespace

CDevPinColorsP5::CDevPinColorsP5() : CPropertyPage(IDD) {}

const DialogLayout& CDevPinColorsP5::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Global Pin Colors",
      {
          {IDC_PIN_COLORS_GROUP, ControlKind::GroupBox, "Select Global Pin Colors", 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "PIN TYPE", IDC_PIN_COLORS_GROUP, 0, 0},
          {IDC_STATIC, ControlKind::Static, "HIGH", IDC_PIN_COLORS_GROUP, 0, 1},
          {IDC_STATIC, ControlKind::Static, "LOW", IDC_PIN_COLORS_GROUP, 0, 2},
          {IDC_INPUT, ControlKind::CheckBox, "INPUT", IDC_PIN_COLORS_GROUP, 1, 0},
          {IDC_INPUT_HIGH, ControlKind::ListView, "", IDC_PIN_COLORS_GROUP, 1, 1, 1, 1, kPicker, 4, 1},
          {IDC_INPUT_LOW, ControlKind::ListView, "", IDC_PIN_COLORS_GROUP, 1, 2, 1, 1, kPicker, 4, 1},
          {IDC_OUTPUT, ControlKind::CheckBox, "OUTPUT", IDC_PIN_COLORS_GROUP, 2, 0},
          {IDC_OUTPUT_HIGH, ControlKind::ListView, "", IDC_PIN_COLORS_GROUP, 2, 1, 1, 1, kPicker, 4, 1},
          {IDC_OUTPUT_LOW, ControlKind::ListView, "", IDC_PIN_COLORS_GROUP, 2, 2, 1, 1, kPicker, 4, 1},
          {IDC_TRISTATE, ControlKind::CheckBox, "TRISTATE", IDC_PIN_COLORS_GROUP, 3, 0},
          {IDC_TRISTATE_HIGH, ControlKind::ListView, "", IDC_PIN_COLORS_GROUP, 3, 1, 1, 1, kPicker, 4, 1},
          {IDC_TRISTATE_LOW, ControlKind::ListView, "", IDC_PIN_COLORS_GROUP, 3, 2, 1, 1, kPicker, 4, 1},
          {IDC_STATIC_COLORS_GROUP, ControlKind::GroupBox, "Select Global Static Pin Colors", 0, 0, 1},
          {IDC_STATIC_PINS_CHECK, ControlKind::CheckBox, "STATIC", IDC_STATIC_COLORS_GROUP, 0, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Static Pin Names", IDC_STATIC_COLORS_GROUP, 1, 0},
          {IDC_STATIC_PINS, ControlKind::ListBox, "", IDC_STATIC_COLORS_GROUP, 2, 0, 1, 1,
           CS_SORT | CS_MULTISELECT | CS_DISABLED, 16, 8},
          {IDC_STATIC, ControlKind::Static, "Static Pin Color", IDC_STATIC_COLORS_GROUP, 1, 1},
          {IDC_STATIC_COLOR, ControlKind::ListView, "", IDC_STATIC_COLORS_GROUP, 2, 1, 1, 1, kPicker, 4, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDevPinColorsP5::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_INPUT, BN_CLICKED, &CDevPinColorsP5::OnInput),
      On(IDC_OUTPUT, BN_CLICKED, &CDevPinColorsP5::OnOutput),
      On(IDC_TRISTATE, BN_CLICKED, &CDevPinColorsP5::OnTristate),
      On(IDC_STATIC_PINS_CHECK, BN_CLICKED, &CDevPinColorsP5::OnStatic),
      On(IDC_STATIC_PINS, LBN_SELCHANGE, &CDevPinColorsP5::OnSelchangeStaticPins),
      On(IDC_STATIC_COLOR, UDN_DELTAPOS, &CDevPinColorsP5::OnStaticColorScrolled),
  };
  return map;
}

// Codes 3 to 9 go to rows 1 to 7; any other code, 2 included, goes to row 0, so an unset 0 shows
// and reads back as 2.
int CDevPinColorsP5::ColorToRow(int nColor) { return nColor >= 3 && nColor <= 9 ? nColor - 2 : 0; }

// Rows 0 to 6 give codes 2 to 8; row 7 and any other row give 9, so codes 2 to 9 survive the round
// trip through ColorToRow.
int CDevPinColorsP5::RowToColor(int nRow) { return nRow >= 0 && nRow <= 6 ? nRow + 2 : 9; }

int CDevPinColorsP5::ShownColor(int nList) { return RowToColor(Control(nList).pos); }

void CDevPinColorsP5::ShowColor(int nList, int nColor) {
  Control(nList).pos = ColorToRow(nColor);
  ControlChanged(nList);
}

int CDevPinColorsP5::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // All groups start unticked each time, matching the unchecked boxes and disabled pickers, so
  // only groups the user ticks are applied.
  m_bInput = m_bOutput = m_bTristate = m_bStatic = 0;
  m_nSelectedStatic = 0;
  m_bStaticColorChosen = 0;
  m_anSelectedStatic.clear();
  m_anSelectedStatic.reserve(static_cast<size_t>(std::max(m_nStaticPins, 0)));
  SetupColorLists();
  CListBox list = GetListBox(IDC_STATIC_PINS);
  // The names listed are bounded by both m_nStaticPins and the names held.
  const int nNames = std::clamp(m_nStaticPins, 0, static_cast<int>(m_astrStaticPinNames.size()));
  // The list sorts its rows, so a row number is not a name index; OnSelchangeStaticPins matches by
  // text instead.
  for (int n = 0; n < nNames; ++n) list.AddString(m_astrStaticPinNames[static_cast<size_t>(n)]);
  return 1;
}

void CDevPinColorsP5::SetupColorLists() {
  const std::pair<int, int> aLists[] = {
      {IDC_INPUT_HIGH, m_nInputHigh},       {IDC_INPUT_LOW, m_nInputLow},       {IDC_OUTPUT_HIGH, m_nOutputHigh},
      {IDC_OUTPUT_LOW, m_nOutputLow},       {IDC_TRISTATE_HIGH, m_nTristateHigh}, {IDC_TRISTATE_LOW, m_nTristateLow},
      {IDC_STATIC_COLOR, m_nStaticColor},
  };
  for (const auto& [nList, nColor] : aLists) {
    FillColorList(*this, nList, nColor, kColorRows);
    ShowColor(nList, nColor);
  }
}

void CDevPinColorsP5::ReadColorLists(int nHighList, int nLowList, int& nHigh, int& nLow) {
  nHigh = ShownColor(nHighList);
  nLow = ShownColor(nLowList);
}

void CDevPinColorsP5::OnInput() {
  // The flag is toggled, not read from the box; it stays in step only because both start unticked.
  m_bInput = !m_bInput;
  GetDlgItem(IDC_INPUT_HIGH)->EnableWindow(m_bInput);
  GetDlgItem(IDC_INPUT_LOW)->EnableWindow(m_bInput);
}

void CDevPinColorsP5::OnOutput() {
  m_bOutput = !m_bOutput;
  GetDlgItem(IDC_OUTPUT_HIGH)->EnableWindow(m_bOutput);
  GetDlgItem(IDC_OUTPUT_LOW)->EnableWindow(m_bOutput);
}

void CDevPinColorsP5::OnTristate() {
  m_bTristate = !m_bTristate;
  GetDlgItem(IDC_TRISTATE_HIGH)->EnableWindow(m_bTristate);
  GetDlgItem(IDC_TRISTATE_LOW)->EnableWindow(m_bTristate);
}

void CDevPinColorsP5::OnStatic() {
  m_bStatic = !m_bStatic;
  GetDlgItem(IDC_STATIC_PINS)->EnableWindow(m_bStatic);
  GetDlgItem(IDC_STATIC_COLOR)->EnableWindow(m_bStatic);
}

void CDevPinColorsP5::OnStaticColorScrolled() { m_bStaticColorChosen = 1; }

void CDevPinColorsP5::GiveShownColorToSelected() {
  // The picker otherwise shows the colour of the last name selected; given to the
  // others selected with it, one click from name to name would pass that colour on
  // to the name being left.
  if (!m_bStaticColorChosen) return;
  // Cleared first, so the same scroll is given away only once.
  m_bStaticColorChosen = 0;
  const int nColor = ShownColor(IDC_STATIC_COLOR);
  // Indices past the colours held are skipped.
  for (int nIndex : m_anSelectedStatic)
    if (nIndex >= 0 && nIndex < static_cast<int>(m_anStaticPinColors.size()))
      m_anStaticPinColors[static_cast<size_t>(nIndex)] = nColor;
}

void CDevPinColorsP5::OnSelchangeStaticPins() {
  // Runs before the selection is replaced, so a chosen colour goes to the names selected before
  // this change.
  GiveShownColorToSelected();
  m_anSelectedStatic.clear();
  CListBox list = GetListBox(IDC_STATIC_PINS);
  const int nNames = std::clamp(m_nStaticPins, 0, static_cast<int>(m_astrStaticPinNames.size()));
  for (int nRow : list.GetSelItems()) {
    const std::string strName = list.GetText(nRow);
    for (int j = 0; j < nNames; ++j) {
      // Matching by text selects every index with that name, so a duplicated name picks up all its
      // copies.
      if (m_astrStaticPinNames[static_cast<size_t>(j)] != strName) continue;
      m_anSelectedStatic.push_back(j);
      if (j < static_cast<int>(m_anStaticPinColors.size()))
        ShowColor(IDC_STATIC_COLOR, m_anStaticPinColors[static_cast<size_t>(j)]);
    }
  }
  m_nSelectedStatic = static_cast<int>(m_anSelectedStatic.size());
}

void CDevPinColorsP5::OnOK() {
  // Unticked groups are not read, so their codes stay as they came in.
  if (m_bInput) ReadColorLists(IDC_INPUT_HIGH, IDC_INPUT_LOW, m_nInputHigh, m_nInputLow);
  if (m_bOutput) ReadColorLists(IDC_OUTPUT_HIGH, IDC_OUTPUT_LOW, m_nOutputHigh, m_nOutputLow);
  if (m_bTristate) ReadColorLists(IDC_TRISTATE_HIGH, IDC_TRISTATE_LOW, m_nTristateHigh, m_nTristateLow);
  // Passes a colour chosen for the current selection, which no later selection change will give
  // away.
  if (m_bStatic) GiveShownColorToSelected();
}

void CDevPinColorsP5::OnDestroy() {
  m_anSelectedStatic.clear();
  m_nSelectedStatic = 0;
}

}  // namespace tavrin
