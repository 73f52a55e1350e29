/*
 * Fills the Details page from the devices after a chain validation. Repeat runs on every
 * activation and from the button: it revalidates through ValidateBsdlChain, refills the device
 * combo in chain order and shows the remembered device again. ShowDevice lists the device's BSDL
 * IDCODE entries in the IDCODE combo and fills the four split IDCODE rows through
 * kIdcodeFieldRows, then the boundary length and instruction capture rows. Every result goes
 * through SetResult, so a failed port run marks each of them FAIL. m_nDevice holds the device on
 * show, and the IDCODE combo's handler uses it to show another entry of that same device.
 */
#include "device/ValidateBsdlP2.h"

#include <algorithm>
#include <span>

#include "device/BsdlValidation.h"
#include "device/ScanObj.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// The BSDL side, the device side and the result of the four split IDCODE rows.
struct IdcodeFieldRow {
  // Control that shows this field as the BSDL file gives it, for the chosen IDCODE entry.
  int nBsdl;
  // Control that shows the same field taken from the IDCODE the chain returned.
  int nRead;
  int nResult;
  // Member of IdCodeEntry that the row shows; the same pointer reads both sides, so one loop fills
  // all four rows.
  std::string IdCodeEntry::*pField;
};
// Order matches grid rows 3 to 6 of the layout; ClearIdcodeRows and ShowIdcodeEntry both walk it,
// so a new split row needs only an entry here and its controls.
constexpr IdcodeFieldRow kIdcodeFieldRows[] = {
    {CValidateBsdlP2::IDC_BSDL_VERSION, CValidateBsdlP2::IDC_READ_VERSION, CValidateBsdlP2::IDC_VERSION_RESULT,
     &IdCodeEntry::m_strVersion},
    {CValidateBsdlP2::IDC_BSDL_PART_NUMBER, CValidateBsdlP2::IDC_READ_PART_NUMBER,
     CValidateBsdlP2::IDC_PART_NUMBER_RESULT, &IdCodeEntry::m_strPartNumber},
    {CValidateBsdlP2::IDC_BSDL_MFR_CODE, CValidateBsdlP2::IDC_READ_MFR_CODE, CValidateBsdlP2::IDC_MFR_CODE_RESULT,
     &IdCodeEntry::m_strMfrCode},
    {CValidateBsdlP2::IDC_BSDL_MFR_NAME, CValidateBsdlP2::IDC_READ_MFR_NAME, CValidateBsdlP2::IDC_MFR_NAME_RESULT,
     &IdCodeEntry::m_strMfrName},
};

}  // namespace

CValidateBsdlP2::CValidateBsdlP2() : CPropertyPage(IDD) {}

const DialogLayout& CValidateBsdlP2::GetLayout() const {
  constexpr unsigned kRo = CS_READONLY;
  // Both columns hold a 32-bit IDCODE pattern, whose digits are wider than the
  // average letter, and a maker's name from the JEDEC list whole.
  constexpr int kWide = 48;
  // Grid: row 0 device choice, row 1 column headings, rows 2 to 8 one compared field each, row 9
  // Repeat; column 1 is the BSDL side, column 2 the device side, column 3 PASS/FAIL. The IDCODE
  // row's BSDL side is the entry combo itself.
  static const DialogLayout layout{
      IDD,
      "Details",
      {
          {IDC_STATIC, ControlKind::Static, "Device", 0, 0, 0},
          {IDC_DEVICE_COMBO, ControlKind::ComboBox, "", 0, 0, 1, 1, 2, 0, 32, 8},
          {IDC_STATIC, ControlKind::Static, "From BSDL File", 0, 1, 1},
          {IDC_STATIC, ControlKind::Static, "From Device", 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "PASS/FAIL", 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "IDCODE", 0, 2, 0},
          {IDC_IDCODE_COMBO, ControlKind::ComboBox, "", 0, 2, 1, 1, 1, 0, 44, 8},
          {IDC_READ_IDCODE, ControlKind::Edit, "", 0, 2, 2, 1, 1, kRo, kWide},
          {IDC_IDCODE_RESULT, ControlKind::Static, "", 0, 2, 3, 1, 1, 0, 4},
          {IDC_STATIC, ControlKind::Static, "Version", 0, 3, 0},
          {IDC_BSDL_VERSION, ControlKind::Edit, "", 0, 3, 1, 1, 1, kRo, 32},
          {IDC_READ_VERSION, ControlKind::Edit, "", 0, 3, 2, 1, 1, kRo, 32},
          {IDC_VERSION_RESULT, ControlKind::Static, "", 0, 3, 3, 1, 1, 0, 4},
          {IDC_STATIC, ControlKind::Static, "Part No.", 0, 4, 0},
          {IDC_BSDL_PART_NUMBER, ControlKind::Edit, "", 0, 4, 1, 1, 1, kRo, 32},
          {IDC_READ_PART_NUMBER, ControlKind::Edit, "", 0, 4, 2, 1, 1, kRo, 32},
          {IDC_PART_NUMBER_RESULT, ControlKind::Static, "", 0, 4, 3, 1, 1, 0, 4},
          {IDC_STATIC, ControlKind::Static, "Mfr ID", 0, 5, 0},
          {IDC_BSDL_MFR_CODE, ControlKind::Edit, "", 0, 5, 1, 1, 1, kRo, 32},
          {IDC_READ_MFR_CODE, ControlKind::Edit, "", 0, 5, 2, 1, 1, kRo, 32},
          {IDC_MFR_CODE_RESULT, ControlKind::Static, "", 0, 5, 3, 1, 1, 0, 4},
          {IDC_STATIC, ControlKind::Static, "Mfr", 0, 6, 0},
          {IDC_BSDL_MFR_NAME, ControlKind::Edit, "", 0, 6, 1, 1, 1, kRo, kWide},
          {IDC_READ_MFR_NAME, ControlKind::Edit, "", 0, 6, 2, 1, 1, kRo, kWide},
          {IDC_MFR_NAME_RESULT, ControlKind::Static, "", 0, 6, 3, 1, 1, 0, 4},
          {IDC_STATIC, ControlKind::Static, "Boundary Length", 0, 7, 0},
          {IDC_BSDL_BOUNDARY_LENGTH, ControlKind::Edit, "", 0, 7, 1, 1, 1, kRo, 32},
          {IDC_READ_BOUNDARY_LENGTH, ControlKind::Edit, "", 0, 7, 2, 1, 1, kRo, 32},
          {IDC_BOUNDARY_LENGTH_RESULT, ControlKind::Static, "", 0, 7, 3, 1, 1, 0, 4},
          {IDC_STATIC, ControlKind::Static, "Instruction Capture", 0, 8, 0},
          {IDC_BSDL_IR_CAPTURE, ControlKind::Edit, "", 0, 8, 1, 1, 1, kRo, 32},
          {IDC_READ_IR_CAPTURE, ControlKind::Edit, "", 0, 8, 2, 1, 1, kRo, 32},
          {IDC_IR_CAPTURE_RESULT, ControlKind::Static, "", 0, 8, 3, 1, 1, 0, 4},
          {IDC_REPEAT, ControlKind::PushButton, "Repeat", 0, 9, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CValidateBsdlP2::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_DEVICE_COMBO, CBN_SELCHANGE, &CValidateBsdlP2::OnSelchangeDevice),
      On(IDC_IDCODE_COMBO, CBN_SELCHANGE, &CValidateBsdlP2::OnSelchangeIdcode),
      On(IDC_REPEAT, BN_CLICKED, &CValidateBsdlP2::OnRepeat),
  };
  return map;
}

// The wait cursor covers the base initialisation, which may take time.
int CValidateBsdlP2::OnInitDialog() {
  CWaitCursor wait;
  return CPropertyPage::OnInitDialog();
}

int CValidateBsdlP2::OnSetActive() {
  // Activation always revalidates, so switching back from Summary shows fresh results rather than
  // those of the last run.
  Repeat();
  return 1;
}

void CValidateBsdlP2::OnRepeat() { Repeat(); }

void CValidateBsdlP2::RunValidation() {
  // With no port nothing is validated and m_bPortFailed keeps its last value, so the page shows
  // what the devices already hold.
  if (!m_pPort) return;
  // Only the first m_nJedecMfr entries are passed, clamped to the table: 500 with 300 entries
  // passes 300, a negative count passes none.
  const std::span<const CJedecMfrEntry> aMfr(m_aJedecMfr.data(),
                                             static_cast<std::size_t>(std::clamp(m_nJedecMfr, 0,
                                                                                 static_cast<int>(m_aJedecMfr.size()))));
  // A false return sets m_bPortFailed to 1, which turns every result on the page into FAIL.
  m_bPortFailed = ValidateBsdlChain(m_apDevices, *m_pPort, aMfr, ValidationPage::Details) ? 0 : 1;
}

void CValidateBsdlP2::Repeat() {
  CComboBox combo = GetComboBox(IDC_DEVICE_COMBO);
  m_bRepeating = 1;
  // GetCurSel gives a negative value when nothing is chosen; clamping to 0 falls back to the first
  // device.
  m_nRepeatDevice = std::max(combo.GetCurSel(), 0);
  RunValidation();
  // The combo is refilled from m_apDevices in order, so combo index n always means Device(n).
  combo.ResetContent();
  for (const CScanObj* pDevice : m_apDevices) combo.AddString(pDevice->m_strDeviceName);
  combo.SetCurSel(m_nRepeatDevice);
  // If the remembered index is past the end of the list, Device returns null and ShowDevice leaves
  // the page as it was.
  ShowDevice(m_nRepeatDevice);
  m_bRepeating = 0;
}

// A negative selection makes Device return null, so ShowDevice does nothing.
void CValidateBsdlP2::OnSelchangeDevice() { ShowDevice(GetComboBox(IDC_DEVICE_COMBO).GetCurSel()); }

void CValidateBsdlP2::OnSelchangeIdcode() {
  const CScanObj* pDevice = Device(m_nDevice);
  // Devices whose combo holds only kNoIdcodes have no entry to show, so a change there is ignored.
  if (!pDevice || !pDevice->m_bHasIdcode || pDevice->m_nIdCodeCount <= 0) return;
  const int nEntry = GetComboBox(IDC_IDCODE_COMBO).GetCurSel();
  // The same limit ShowDevice used when filling the combo, so nEntry always names a filled entry.
  if (nEntry >= 0 && nEntry < std::min(pDevice->m_nIdCodeCount, CScanObj::kMaxIdCodes))
    ShowIdcodeEntry(*pDevice, nEntry);
}

CScanObj* CValidateBsdlP2::Device(int nDevice) const {
  if (nDevice < 0 || nDevice >= static_cast<int>(m_apDevices.size())) return nullptr;
  return m_apDevices[static_cast<std::size_t>(nDevice)];
}

void CValidateBsdlP2::SetResult(int nId, bool bPass) {
  // A failed port run overrides the comparison: even equal values read FAIL.
  SetDlgItemText(nId, bPass && !m_bPortFailed ? "PASS" : "FAIL");
}

// Blanks the four split rows and the device-side IDCODE; used for a device without an IDCODE.
void CValidateBsdlP2::ClearIdcodeRows() {
  for (const IdcodeFieldRow& row : kIdcodeFieldRows) {
    SetDlgItemText(row.nBsdl, "");
    SetDlgItemText(row.nRead, "");
    SetDlgItemText(row.nResult, "");
  }
  SetDlgItemText(IDC_READ_IDCODE, "");
  SetDlgItemText(IDC_IDCODE_RESULT, "");
}

void CValidateBsdlP2::ShowIdcodeEntry(const CScanObj& device, int nEntry) {
  static const IdCodeEntry empty;
  // Entry -1 compares against a default IdCodeEntry, so the device side is still shown with an
  // empty BSDL side beside it.
  const IdCodeEntry& bsdl = nEntry >= 0 ? device.m_aIdCode[static_cast<std::size_t>(nEntry)] : empty;
  // The device side is the same IDCODE read from the chain whichever BSDL entry is chosen.
  const IdCodeEntry& read = device.m_idCodeRead;
  SetDlgItemText(IDC_READ_IDCODE, read.m_strIdcode);
  // The BSDL IDCODE is matched as a pattern against the read one through TextRuleMatches.
  SetResult(IDC_IDCODE_RESULT, TextRuleMatches(bsdl.m_strIdcode, read.m_strIdcode));
  for (const IdcodeFieldRow& row : kIdcodeFieldRows) {
    SetDlgItemText(row.nBsdl, bsdl.*row.pField);
    SetDlgItemText(row.nRead, read.*row.pField);
    // The maker's names are whole texts, not patterns.
    const bool bPass = row.pField == &IdCodeEntry::m_strMfrName ? bsdl.m_strMfrName == read.m_strMfrName
                                                                 : TextRuleMatches(bsdl.*row.pField, read.*row.pField);
    SetResult(row.nResult, bPass);
  }
}

void CValidateBsdlP2::ShowDevice(int nDevice) {
  const CScanObj* pDevice = Device(nDevice);
  if (!pDevice) return;
  // Set only for a valid device, so OnSelchangeIdcode always reads entries of the device shown.
  m_nDevice = nDevice;
  const CScanObj& device = *pDevice;

  CComboBox idcodes = GetComboBox(IDC_IDCODE_COMBO);
  idcodes.ResetContent();
  // At most kMaxIdCodes entries are listed even when the count is larger.
  const int nEntries = std::min(device.m_nIdCodeCount, CScanObj::kMaxIdCodes);
  if (device.m_bHasIdcode && nEntries > 0) {
    for (int n = 0; n < nEntries; ++n) idcodes.AddString(device.m_aIdCode[static_cast<std::size_t>(n)].m_strIdcode);
    // The first entry is chosen and shown, matching the combo selection.
    idcodes.SetCurSel(0);
    ShowIdcodeEntry(device, 0);
  } else {
    idcodes.AddString(kNoIdcodes);
    idcodes.SetCurSel(0);
    // A device with an IDCODE but no BSDL entries still shows its read value, compared against an
    // empty BSDL side.
    if (device.m_bHasIdcode) ShowIdcodeEntry(device, -1);
    else ClearIdcodeRows();
  }

  SetDlgItemText(IDC_BSDL_BOUNDARY_LENGTH, std::to_string(device.m_nBoundaryLength));
  SetDlgItemText(IDC_READ_BOUNDARY_LENGTH, std::to_string(device.m_nMeasuredBoundaryLength));
  // Boundary lengths are compared as whole numbers, not patterns.
  SetResult(IDC_BOUNDARY_LENGTH_RESULT, device.m_nBoundaryLength == device.m_nMeasuredBoundaryLength);
  // A bypass device has no instruction capture to compare, so its row is blanked, result included.
  if (device.m_bBypassDevice) {
    SetDlgItemText(IDC_BSDL_IR_CAPTURE, "");
    SetDlgItemText(IDC_READ_IR_CAPTURE, "");
    SetDlgItemText(IDC_IR_CAPTURE_RESULT, "");
  } else {
    SetDlgItemText(IDC_BSDL_IR_CAPTURE, device.m_strInstructionCapture);
    SetDlgItemText(IDC_READ_IR_CAPTURE, CapturedIrText(device));
    SetResult(IDC_IR_CAPTURE_RESULT, InstructionCaptureMatches(device));
  }
}

}  // namespace tavrin
