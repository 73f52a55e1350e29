/*
 * Builds and runs the builder's third page: four voltages, each typed as a units digit and a
 * tenths digit in two edits. kDigits ties the eight edits to the definition's strings, and the
 * base helpers show, store and check them in its order. Leaving the page or saving copies the
 * edits into the definition and checks that each is a single decimal digit. Every part is then
 * rewritten as its plain digit, both in the definition and on screen.
 */
#include "flash/devicebuilder/DlgFlashDBDevIntrfaceVoltP3.h"

#include <string>

namespace tavrin {

namespace {

using VoltPage = CDlgFlashDBDevIntrfaceVoltP3;
using Def = CScanFlashDeviceDef;

// In the order they are checked: Vcc min, Vcc max, Vpp min, Vpp max.
constexpr CFlashBuilderPage::TextField kDigits[] = {
    {VoltPage::IDC_VCC_MIN_UNITS, &Def::m_strVccMinUnits}, {VoltPage::IDC_VCC_MIN_TENTHS, &Def::m_strVccMinTenths},
    {VoltPage::IDC_VCC_MAX_UNITS, &Def::m_strVccMaxUnits}, {VoltPage::IDC_VCC_MAX_TENTHS, &Def::m_strVccMaxTenths},
    {VoltPage::IDC_VPP_MIN_UNITS, &Def::m_strVppMinUnits}, {VoltPage::IDC_VPP_MIN_TENTHS, &Def::m_strVppMinTenths},
    {VoltPage::IDC_VPP_MAX_UNITS, &Def::m_strVppMaxUnits}, {VoltPage::IDC_VPP_MAX_TENTHS, &Def::m_strVppMaxTenths},
};

// One voltage: its label, the units digit, the decimal point and the tenths digit.
void AddVoltageRow(std::vector<ControlLayout>& controls, int nRow, const char* pLabel, const char* pNote, int idUnits,
                   int idTenths) {
  controls.push_back({IDC_STATIC, ControlKind::Static, pLabel, 0, nRow, 0});
  // Only the Vpp rows pass a note, which takes column 1. The Vcc rows leave that column empty, so
  // every row's edits still sit in columns 2 and 4.
  if (pNote) controls.push_back({IDC_STATIC, ControlKind::Static, pNote, 0, nRow, 1});
  controls.push_back({idUnits, ControlKind::Edit, "", 0, nRow, 2, 1, 1, 0, 2});
  controls.push_back({IDC_STATIC, ControlKind::Static, ".", 0, nRow, 3});
  controls.push_back({idTenths, ControlKind::Edit, "", 0, nRow, 4, 1, 1, 0, 2});
  controls.push_back({IDC_STATIC, ControlKind::Static, "Volts", 0, nRow, 5});
}

DialogLayout MakeVoltageLayout() {
  DialogLayout layout{VoltPage::IDD, "Device Interface Voltages (Optional)", {}};
  std::vector<ControlLayout>& c = layout.controls;
  AddVoltageRow(c, 0, "Vcc Logic Supply Min Program/Erase Voltage: ", nullptr, VoltPage::IDC_VCC_MIN_UNITS,
                VoltPage::IDC_VCC_MIN_TENTHS);
  AddVoltageRow(c, 1, "Vcc Logic Supply Max Program/Erase Voltage: ", nullptr, VoltPage::IDC_VCC_MAX_UNITS,
                VoltPage::IDC_VCC_MAX_TENTHS);
  AddVoltageRow(c, 2, "Programming Supply Min Program/Erase Voltage:", "(0 = no Vpp Pin)", VoltPage::IDC_VPP_MIN_UNITS,
                VoltPage::IDC_VPP_MIN_TENTHS);
  AddVoltageRow(c, 3, "Programming Supply Max Program/Erase Voltage:", "(0 = no Vpp Pin)", VoltPage::IDC_VPP_MAX_UNITS,
                VoltPage::IDC_VPP_MAX_TENTHS);
  // The buttons share row 4 of the page grid. Each clear button spans two columns, so together
  // they cover columns 2 to 5 under the edits.
  c.push_back({VoltPage::IDC_LOAD, ControlKind::PushButton, "Load", 0, 4, 0});
  c.push_back({VoltPage::IDC_SAVE, ControlKind::PushButton, "Save", 0, 4, 1});
  c.push_back({VoltPage::IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 4, 2, 1, 2});
  c.push_back({VoltPage::IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 4, 4, 1, 2});
  return layout;
}

}  // namespace

CDlgFlashDBDevIntrfaceVoltP3::CDlgFlashDBDevIntrfaceVoltP3() : CFlashBuilderPage(IDD) {}

const DialogLayout& CDlgFlashDBDevIntrfaceVoltP3::GetLayout() const {
  // Built on the first call as a function-local static and shared by every instance of the page
  // after that.
  static const DialogLayout layout = MakeVoltageLayout();
  return layout;
}

const CDialog::MessageMap& CDlgFlashDBDevIntrfaceVoltP3::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_LOAD, BN_CLICKED, &VoltPage::OnLoadFlashDeviceFile),
      On(IDC_SAVE, BN_CLICKED, &VoltPage::SaveFlashDeviceFile),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &VoltPage::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &VoltPage::OnClearAllPages),
  };
  return map;
}

// Leading zeros and blanks pass, so "05" and " 7" are accepted here and normalized by
// CheckVoltages; "10" fails.
bool CDlgFlashDBDevIntrfaceVoltP3::IsDecimalDigit(const std::string& strText) { return IsTrimmedDecimal(strText, 9); }

void CDlgFlashDBDevIntrfaceVoltP3::ShowVoltages() { ShowTextFields(kDigits); }

void CDlgFlashDBDevIntrfaceVoltP3::SaveVoltageControls() { SaveTextFields(kDigits); }

int CDlgFlashDBDevIntrfaceVoltP3::CheckVoltages() {
  // On failure the failing parts are already emptied and the message shown. The loop below is then
  // skipped, so the parts that passed keep their typed form.
  if (!CheckTextFields(kDigits, &IsDecimalDigit, "Each voltage number part must be an integer between 0 and 9."))
    return 0;
  // The file holds a single digit per part: " 5" or "05" would be written as typed
  // and not read back, so each part is kept as its digit.
  for (const TextField& f : kDigits) {
    std::string& strDigit = Def().*f.field;
    // Every part has passed IsDecimalDigit, so stoi reads a value from 0 to 9: it skips leading
    // blanks and stops at trailing ones, so " 07 " becomes "7".
    strDigit = std::to_string(std::stoi(strDigit));
    // Writes the digit back so that the edit matches what the file will hold.
    SetDlgItemText(f.id, strDigit);
  }
  return 1;
}

int CDlgFlashDBDevIntrfaceVoltP3::OnSetActive() {
  ShowVoltages();
  return CFlashBuilderPage::OnSetActive();
}

int CDlgFlashDBDevIntrfaceVoltP3::OnKillActive() {
  SaveVoltageControls();
  // Returning 0 keeps the sheet on this page.
  if (!CheckVoltages()) return 0;
  return CFlashBuilderPage::OnKillActive();
}

int CDlgFlashDBDevIntrfaceVoltP3::TakeAndCheckForSave() {
  // Store first, then check: the check reads the definition, not the edits.
  SaveVoltageControls();
  return CheckVoltages();
}

void CDlgFlashDBDevIntrfaceVoltP3::OnClearThisPage() {
  // Only the voltage strings are set to "0"; ShowVoltages then copies them into the edits.
  ClearVoltageFields();
  ShowVoltages();
}

void CDlgFlashDBDevIntrfaceVoltP3::OnClearAllPages() {
  // The other two parts are cleared in the definition only; their pages show them on their next
  // OnSetActive.
  OnClearThisPage();
  ClearGeometryFields();
  ClearTimeoutFields();
}

}  // namespace tavrin
