/*
 * Shows and edits the Program page's share of the setup record. The three width combo boxes hold
 * 8, 16 and 32 in that order, so a selection index maps to kWidths and back through WidthIndex.
 * Clicks, selections and Browse write the setup at once. The data file box and the base address
 * are taken back from the page on leaving it, and the address also before a save. Leaving is
 * refused when the address text is rejected or WidthRelationMessage finds fault with the three
 * widths.
 */
#include "flash/setup/DlgFlashProgProgramP1.h"

#include "flash/setup/FlashSetupFile.h"
#include "platform/CommonDialogs.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

// Same order as the strings each combo box is filled with in OnInitDialog, so a selection index is
// an index into this table.
constexpr int kWidths[] = {8, 16, 32};

// 16 gives 1; a width that is not in the table gives -1, and the caller then leaves the box as it
// was.
int WidthIndex(int nWidth) {
  for (int i = 0; i < 3; ++i)
    if (kWidths[i] == nWidth) return i;
  return -1;
}

}  // namespace

const DialogLayout& CDlgFlashProgProgramP1::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Program",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {IDC_STATIC, ControlKind::Static, "Data File: ", 0, 1, 0},
          {IDC_DATA_FILE, ControlKind::Edit, "", 0, 1, 1, 1, 2, CS_READONLY, 40},
          {IDC_BROWSE, ControlKind::PushButton, "Browse", 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "Data Bus Width:", 0, 2, 0},
          {IDC_DATA_BUS_WIDTH, ControlKind::ComboBox, "", 0, 2, 1},
          {IDC_STATIC, ControlKind::Static, "Prom Max Width:", 0, 3, 0},
          {IDC_PROM_MAX_WIDTH, ControlKind::ComboBox, "", 0, 3, 1},
          {IDC_STATIC, ControlKind::Static, "Prom Data Width:", 0, 4, 0},
          {IDC_PROM_DATA_WIDTH, ControlKind::ComboBox, "", 0, 4, 1},
          {IDC_STATIC, ControlKind::Static, "Base address of Prom: 0x", 0, 5, 0},
          {IDC_BASE_ADDRESS, ControlKind::Edit, "", 0, 5, 1, 1, 1, 0, 10},
          {IDC_STATIC, ControlKind::Static,
           "(This is relative to the address specified, may not be the actual address on your board. See Help for "
           "info.)",
           0, 6, 0, 1, 4},
          {IDC_AUTO_EXTEST, ControlKind::CheckBox, "Auto Extest Required Devices", 0, 7, 0, 1, 2},
          {IDC_AUTO_BYPASS, ControlKind::CheckBox, "Auto Bypass Unused Devices", 0, 7, 2, 1, 2},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 8, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 8, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 8, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 8, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgFlashProgProgramP1::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_DATA_BUS_WIDTH, CBN_SELCHANGE, &CDlgFlashProgProgramP1::OnSelchangeDataBusWidth),
      On(IDC_PROM_MAX_WIDTH, CBN_SELCHANGE, &CDlgFlashProgProgramP1::OnSelchangePromMaxWidth),
      On(IDC_PROM_DATA_WIDTH, CBN_SELCHANGE, &CDlgFlashProgProgramP1::OnSelchangePromDataWidth),
      On(IDC_AUTO_EXTEST, BN_CLICKED, &CDlgFlashProgProgramP1::OnAutoExtest),
      On(IDC_AUTO_BYPASS, BN_CLICKED, &CDlgFlashProgProgramP1::OnAutoBypass),
      On(IDC_BROWSE, BN_CLICKED, &CDlgFlashProgProgramP1::OnBrowse),
      On(IDC_LOAD, BN_CLICKED, &CDlgFlashProgProgramP1::OnLoad),
      On(IDC_SAVE, BN_CLICKED, &CDlgFlashProgProgramP1::OnSave),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &CDlgFlashProgProgramP1::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &CDlgFlashProgProgramP1::OnClearAllPages),
  };
  return map;
}

int CDlgFlashProgProgramP1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (int nList : {IDC_DATA_BUS_WIDTH, IDC_PROM_MAX_WIDTH, IDC_PROM_DATA_WIDTH}) {
    CComboBox list = GetComboBox(nList);
    list.ResetContent();
    for (const char* psz : {"8", "16", "32"}) list.AddString(psz);
    // Each box starts at 8 until ShowProgramPage selects the setup's widths.
    list.SetCurSel(0);
  }
  CheckDlgButton(IDC_AUTO_EXTEST, m_pSetup->m_bAutoExtestRequired);
  CheckDlgButton(IDC_AUTO_BYPASS, m_pSetup->m_bAutoBypassUnused);
  return 1;
}

int CDlgFlashProgProgramP1::OnSetActive() {
  ShowProgramPage();
  return CPropertyPage::OnSetActive();
}

void CDlgFlashProgProgramP1::ShowProgramPage() {
  ShowSetupFileName();
  SetDlgItemText(IDC_DATA_FILE, m_pSetup->m_strFlashDataFile);
  // Lower-case hex with no prefix, since the label before the box already ends with "0x".
  SetDlgItemText(IDC_BASE_ADDRESS, Format("%x", m_pSetup->m_nPromBaseAddress));
  const std::pair<int, int> lists[] = {{IDC_DATA_BUS_WIDTH, m_pSetup->m_nPromDataBusWidth},
                                       {IDC_PROM_MAX_WIDTH, m_pSetup->m_nPromMaxDataWidth},
                                       {IDC_PROM_DATA_WIDTH, m_pSetup->m_nPromDataWidth}};
  for (const auto& [nList, nWidth] : lists)
    if (const int n = WidthIndex(nWidth); n >= 0) GetComboBox(nList).SetCurSel(n);
  CheckDlgButton(IDC_AUTO_EXTEST, m_pSetup->m_bAutoExtestRequired);
  CheckDlgButton(IDC_AUTO_BYPASS, m_pSetup->m_bAutoBypassUnused);
}

void CDlgFlashProgProgramP1::StoreWidth(int nList, int& nField) {
  const int n = GetComboBox(nList).GetCurSel();
  // When nothing is selected the index is -1, and the field keeps its value.
  if (n >= 0 && n < 3) nField = kWidths[n];
}

void CDlgFlashProgProgramP1::OnSelchangeDataBusWidth() { StoreWidth(IDC_DATA_BUS_WIDTH, m_pSetup->m_nPromDataBusWidth); }
void CDlgFlashProgProgramP1::OnSelchangePromMaxWidth() { StoreWidth(IDC_PROM_MAX_WIDTH, m_pSetup->m_nPromMaxDataWidth); }
void CDlgFlashProgProgramP1::OnSelchangePromDataWidth() { StoreWidth(IDC_PROM_DATA_WIDTH, m_pSetup->m_nPromDataWidth); }

void CDlgFlashProgProgramP1::OnAutoExtest() {
  // Flips the setup field and then redraws the box from it, so the box always shows the setup's
  // value and not only its own click state.
  m_pSetup->m_bAutoExtestRequired = !m_pSetup->m_bAutoExtestRequired;
  CheckDlgButton(IDC_AUTO_EXTEST, m_pSetup->m_bAutoExtestRequired);
}

void CDlgFlashProgProgramP1::OnAutoBypass() {
  m_pSetup->m_bAutoBypassUnused = !m_pSetup->m_bAutoBypassUnused;
  CheckDlgButton(IDC_AUTO_BYPASS, m_pSetup->m_bAutoBypassUnused);
}

void CDlgFlashProgProgramP1::OnBrowse() {
  CFileDialog dlg(1, "TXT", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "AllFiles (*.*)|*.*|Text Files (*.txt)|*.txt||");
  dlg.m_strTitle = "Open Flash Program Data File";
  dlg.m_strInitialDir = *m_pstrDefaultFlashDir;
  dlg.m_nFilterIndex = 1;
  if (dlg.DoModal() == IDOK) {
    m_pSetup->m_strFlashDataFile = dlg.GetPathName();
    // Only '/' is searched for. The default directory changes only when the path contains one.
    const std::size_t nSlash = m_pSetup->m_strFlashDataFile.find_last_of('/');
    if (nSlash != std::string::npos) *m_pstrDefaultFlashDir = m_pSetup->m_strFlashDataFile.substr(0, nSlash);
  } else {
    // Cancelling the dialog empties the file name already chosen, not only the new one.
    m_pSetup->m_strFlashDataFile.clear();
  }
  SetDlgItemText(IDC_DATA_FILE, m_pSetup->m_strFlashDataFile);
}

bool CDlgFlashProgProgramP1::StoreBaseAddress() {
  // The field is left unchanged whenever the text is rejected.
  const std::string strText = CFlashSetupFile::StripHexPrefix(GetDlgItemText(IDC_BASE_ADDRESS));
  if (!CFlashSetupFile::IsValidHexAddress(strText, 1)) return false;
  m_pSetup->m_nPromBaseAddress = CFlashSetupFile::HexAddressToUInt(strText);
  return true;
}

int CDlgFlashProgProgramP1::OnKillActive() {
  // The box is read-only, so this takes back the text that ShowProgramPage or OnBrowse put there.
  m_pSetup->m_strFlashDataFile = GetDlgItemText(IDC_DATA_FILE);
  // Returning 0 keeps the page open until the address is fixed.
  if (!StoreBaseAddress()) return 0;
  const CFlashSetupRecord& s = *m_pSetup;
  if (const char* pszMessage =
          CFlashSetupRecord::WidthRelationMessage(s.m_nPromDataWidth, s.m_nPromDataBusWidth, s.m_nPromMaxDataWidth)) {
    AfxMessageBox(pszMessage, MB_OK);
    return 0;
  }
  return CPropertyPage::OnKillActive();
}

void CDlgFlashProgProgramP1::OnClearThisPage() {
  m_pSetup->m_strFlashDataFile.clear();
  // Four fields are reset here; the max width and the two automatic options keep their values.
  m_pSetup->m_nPromDataBusWidth = 8;
  m_pSetup->m_nPromDataWidth = 8;
  m_pSetup->m_nPromBaseAddress = 0;
  ShowProgramPage();
}

}  // namespace tavrin
