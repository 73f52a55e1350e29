/*
 * Collects which region of the PROM to save, in what format and to which file. The caller sets the
 * on-screen range, the format and the file name. The region radios switch between that range and
 * two hex address boxes, whose values are carried in m_nStartAddress and m_nEndAddress while the
 * boxes are disabled. OnOK requires a file, settles the final range and sets m_bSaved, which
 * OnCancel clears.
 */
#include "flash/engine/DlgSaveProm.h"

#include <cstdio>

#include "platform/CommonDialogs.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

// Gives lower-case hex digits with no prefix or leading zeros; for example, 7936 gives "1f00". The
// 16-byte buffer holds the longest 32-bit result of 8 digits.
std::string LowerHexDigits(std::uint32_t nValue) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%x", nValue);
  return sz;
}

}  // namespace

CDlgSaveProm::CDlgSaveProm() : CDialog(IDD) {}

const DialogLayout& CDlgSaveProm::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Save Prom To File",
      {
          {IDC_REGION_GROUP, ControlKind::GroupBox, "Prom Region To Save", 0, 0, 0, 1, 3},
          {IDC_CURRENT_VIEW, ControlKind::Radio, "Current View", IDC_REGION_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_ADDRESS_RANGE, ControlKind::Radio, "Address Range", IDC_REGION_GROUP, 1, 0},
          {IDC_STATIC, ControlKind::Static, "Start Address: 0x", IDC_REGION_GROUP, 0, 1},
          {IDC_START_ADDRESS, ControlKind::Edit, "", IDC_REGION_GROUP, 0, 2, 1, 1, CS_DISABLED, 10},
          {IDC_STATIC, ControlKind::Static, "End Address: 0x", IDC_REGION_GROUP, 1, 1},
          {IDC_END_ADDRESS, ControlKind::Edit, "", IDC_REGION_GROUP, 1, 2, 1, 1, CS_DISABLED, 10},
          {IDC_FORMAT_GROUP, ControlKind::GroupBox, "File Format", 0, 1, 0, 1, 3},
          {IDC_INTEL_HEX, ControlKind::Radio, "Intel Hex", IDC_FORMAT_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_SRECORD, ControlKind::Radio, "Motorola S-Record", IDC_FORMAT_GROUP, 0, 1},
          {IDC_STATIC, ControlKind::Static, "File Name:", 0, 2, 0},
          {IDC_FILE_NAME, ControlKind::Edit, "", 0, 2, 1, 1, 1, CS_READONLY, 40},
          {IDC_BROWSE, ControlKind::PushButton, "Browse", 0, 2, 2},
          {IDOK, ControlKind::PushButton, "Save", 0, 3, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 3, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 3, 2},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgSaveProm::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_CURRENT_VIEW, BN_CLICKED, &CDlgSaveProm::OnCurrentView),
      On(IDC_ADDRESS_RANGE, BN_CLICKED, &CDlgSaveProm::OnAddressRange),
      On(IDC_BROWSE, BN_CLICKED, &CDlgSaveProm::OnBrowse),
      On(IDC_INTEL_HEX, BN_CLICKED, &CDlgSaveProm::OnIntelHex),
      On(IDC_SRECORD, BN_CLICKED, &CDlgSaveProm::OnSrecord),
      On(IDC_START_ADDRESS, EN_CHANGE, &CDlgSaveProm::OnChangeStartAddress),
      On(IDC_END_ADDRESS, EN_CHANGE, &CDlgSaveProm::OnChangeEndAddress),
  };
  return map;
}

int CDlgSaveProm::OnInitDialog() {
  CDialog::OnInitDialog();
  // The region always opens on Current View, while the format radios follow whatever m_bSrecord
  // the caller left.
  m_bAddressRange = 0;
  SetRegionRadios();
  SetFormatRadios();
  // Seeds the carried range with the view range, so the first switch to Address Range fills the
  // boxes with it.
  m_nStartAddress = m_nViewStartAddress;
  m_nEndAddress = m_nViewEndAddress;
  SetDlgItemText(IDC_FILE_NAME, m_strFileName);
  return 1;
}

void CDlgSaveProm::SetRegionRadios() {
  CheckDlgButton(IDC_CURRENT_VIEW, !m_bAddressRange);
  CheckDlgButton(IDC_ADDRESS_RANGE, m_bAddressRange);
}

void CDlgSaveProm::SetFormatRadios() {
  CheckDlgButton(IDC_INTEL_HEX, !m_bSrecord);
  CheckDlgButton(IDC_SRECORD, m_bSrecord);
}

void CDlgSaveProm::UpperCaseBox(int nId) {
  const std::string strText = GetDlgItemText(nId);
  const std::string strUpper = AsciiUpper(strText);
  // Writes back only when the case changed, so if the write raises another change notice, the next
  // call finds nothing to do and the loop stops.
  if (strUpper != strText) SetDlgItemText(nId, strUpper);
}

void CDlgSaveProm::OnCurrentView() {
  m_bAddressRange = 0;
  SetRegionRadios();
  GetDlgItem(IDC_START_ADDRESS)->EnableWindow(0);
  GetDlgItem(IDC_END_ADDRESS)->EnableWindow(0);
  // Keeps the typed boxes in the carried range so that switching back restores them; empty boxes
  // parse to 0.
  m_nStartAddress = ParseHex(GetDlgItemText(IDC_START_ADDRESS));
  m_nEndAddress = ParseHex(GetDlgItemText(IDC_END_ADDRESS));
}

void CDlgSaveProm::OnAddressRange() {
  m_bAddressRange = 1;
  SetRegionRadios();
  GetDlgItem(IDC_START_ADDRESS)->EnableWindow(1);
  GetDlgItem(IDC_END_ADDRESS)->EnableWindow(1);
  // The boxes get lower-case digits here even though typing upper-cases them; ParseHex reads
  // either case.
  SetDlgItemText(IDC_START_ADDRESS, LowerHexDigits(m_nStartAddress));
  SetDlgItemText(IDC_END_ADDRESS, LowerHexDigits(m_nEndAddress));
}

void CDlgSaveProm::OnIntelHex() {
  m_bSrecord = 0;
  SetFormatRadios();
}

void CDlgSaveProm::OnSrecord() {
  m_bSrecord = 1;
  SetFormatRadios();
}

void CDlgSaveProm::OnBrowse() {
  CFileDialog dlg(0, "PROM", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Prom Files (*.prom)|*.prom|AllFiles (*.*)|*.*||");
  dlg.m_strTitle = "Save Prom to file";
  // A cancelled browse clears any earlier name, and Save then refuses until a file is chosen.
  if (dlg.DoModal() == IDOK)
    m_strFileName = dlg.GetPathName();
  else
    m_strFileName.clear();
  SetDlgItemText(IDC_FILE_NAME, m_strFileName);
}

void CDlgSaveProm::OnOK() {
  if (m_strFileName.empty()) {
    MessageBox(kMsgNoFile, "", MB_OK);
    return;
  }
  m_bSaved = 1;
  // Range mode reads the boxes fresh at Save; view mode ignores them and uses the caller's view
  // range.
  if (m_bAddressRange) {
    m_nStartAddress = ParseHex(GetDlgItemText(IDC_START_ADDRESS));
    m_nEndAddress = ParseHex(GetDlgItemText(IDC_END_ADDRESS));
  } else {
    m_nStartAddress = m_nViewStartAddress;
    m_nEndAddress = m_nViewEndAddress;
  }
  EndDialog(IDOK);
}

void CDlgSaveProm::OnCancel() {
  // m_bSaved is the caller's sign of a save, so it is cleared whenever the dialog ends as Cancel.
  m_bSaved = 0;
  EndDialog(IDCANCEL);
}

std::uint32_t CDlgSaveProm::ParseHex(const std::string& strText) {
  std::uint32_t nValue = 0;
  // Upper-casing first makes a and A count the same.
  for (char c : AsciiUpper(strText)) {
    std::uint32_t nDigit = 0;
    if (c >= '0' && c <= '9') nDigit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F') nDigit = static_cast<std::uint32_t>(c - 'A' + 10);
    // Example: "1f0g" builds 1, 31, 496, then G counts as 0 to give 7936. "0x10" gives 16, because
    // the leading 0 and the X add nothing. A space inside the text shifts the value like a zero
    // digit.
    nValue = nValue * 16 + nDigit;
  }
  return nValue;
}

}  // namespace tavrin
