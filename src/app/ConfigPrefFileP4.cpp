/*
 * Shows and edits the default folders and the start-up scan file, all held in the page's public
 * members. The kFolders table drives the folder rows: GetLayout lays out one row per entry,
 * OnInitDialog copies each member into its edit, and BrowseFolder takes its chooser title from it,
 * while FolderMember maps an edit id to the member it shows. A folder member changes only when
 * Browse returns a folder, and the member and its edit are written together. The start-up file is
 * read from its edit again in OnOK, because that edit can be typed into.
 */
#include "app/ConfigPrefFileP4.h"

#include "platform/CommonDialogs.h"

namespace tavrin {

namespace {

// One folder row: its read-only edit, its Browse button, the label to its left and the title of
// the folder chooser.
struct FolderRow {
  int nEdit;
  int nBrowse;
  const char* pszLabel;
  const char* pszTitle;
};
// The order of entries here is the order on the page: the first entry lands in row 0 of the folder
// group.
constexpr FolderRow kFolders[] = {
    {CConfigPrefFileP4::IDC_BSDL_DIR, CConfigPrefFileP4::IDC_BROWSE_BSDL, "BSDL files: ",
     "Choose a folder for BSDL files"},
    {CConfigPrefFileP4::IDC_SCAN_DIR, CConfigPrefFileP4::IDC_BROWSE_SCAN, "Scan files (.scn):",
     "Choose a folder for Scan files"},
    {CConfigPrefFileP4::IDC_SVF_DIR, CConfigPrefFileP4::IDC_BROWSE_SVF, "Script files (.svf):",
     "Choose a folder for SVF files"},
    {CConfigPrefFileP4::IDC_NET_DIR, CConfigPrefFileP4::IDC_BROWSE_NET, "Net Names files:",
     "Choose a folder for Net Names files"},
    {CConfigPrefFileP4::IDC_FLASH_DIR, CConfigPrefFileP4::IDC_BROWSE_FLASH, "Flash Prog Data File:",
     "Choose a folder for Flash Programmer Data files"},
};

}  // namespace

const DialogLayout& CConfigPrefFileP4::GetLayout() const {
  // Built on the first call and shared by every instance of the page.
  static const DialogLayout layout = [] {
    DialogLayout l{IDD, "File Options", {}};
    l.controls.push_back({IDC_FOLDERS_GROUP, ControlKind::GroupBox, "Select default file directories", 0, 0, 0});
    int nRow = 0;
    for (const FolderRow& f : kFolders) {
      l.controls.push_back({IDC_STATIC, ControlKind::Static, f.pszLabel, IDC_FOLDERS_GROUP, nRow, 0});
      // Typing would change nothing: a folder changes through its Browse button.
      l.controls.push_back({f.nEdit, ControlKind::Edit, "", IDC_FOLDERS_GROUP, nRow, 1, 1, 1, CS_READONLY, 40});
      l.controls.push_back({f.nBrowse, ControlKind::PushButton, "Browse...", IDC_FOLDERS_GROUP, nRow, 2});
      ++nRow;
    }
    // The start-up group follows the folder group; its edit has no read-only flag, unlike the
    // folder edits.
    const std::vector<ControlLayout> rest = {
        {IDC_STARTUP_GROUP, ControlKind::GroupBox, "Select .scn file to load on startup", 0, 1, 0},
        {IDC_STATIC, ControlKind::Static, "Startup .scn file:", IDC_STARTUP_GROUP, 0, 0},
        {IDC_STARTUP_FILE, ControlKind::Edit, "", IDC_STARTUP_GROUP, 0, 1, 1, 1, 0, 40},
        {IDC_BROWSE_STARTUP, ControlKind::PushButton, "Browse...", IDC_STARTUP_GROUP, 0, 2},
        {IDC_USE_STARTUP_FILE, ControlKind::CheckBox, "Load .scn file on startup", IDC_STARTUP_GROUP, 1, 0, 1, 3},
    };
    l.controls.insert(l.controls.end(), rest.begin(), rest.end());
    return l;
  }();
  return layout;
}

const CDialog::MessageMap& CConfigPrefFileP4::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_BROWSE_BSDL, BN_CLICKED, &CConfigPrefFileP4::OnBrowseBsdl),
      On(IDC_BROWSE_SCAN, BN_CLICKED, &CConfigPrefFileP4::OnBrowseScan),
      On(IDC_BROWSE_SVF, BN_CLICKED, &CConfigPrefFileP4::OnBrowseSvf),
      On(IDC_BROWSE_NET, BN_CLICKED, &CConfigPrefFileP4::OnBrowseNet),
      On(IDC_BROWSE_FLASH, BN_CLICKED, &CConfigPrefFileP4::OnBrowseFlash),
      On(IDC_BROWSE_STARTUP, BN_CLICKED, &CConfigPrefFileP4::OnBrowseStartupFile),
      On(IDC_USE_STARTUP_FILE, BN_CLICKED, &CConfigPrefFileP4::OnUseStartupFile),
  };
  return map;
}

// Each edit id in kFolders has a case here, so OnInitDialog can dereference the result; a new row
// needs a new case. Any other id gives nullptr.
std::string* CConfigPrefFileP4::FolderMember(int nEditId) {
  switch (nEditId) {
    case IDC_BSDL_DIR: return &m_strDefaultBsdlDir;
    case IDC_SCAN_DIR: return &m_strDefaultScanDir;
    case IDC_SVF_DIR: return &m_strDefaultSvfDir;
    case IDC_NET_DIR: return &m_strDefaultNetDir;
    case IDC_FLASH_DIR: return &m_strDefaultFlashDir;
    default: return nullptr;
  }
}

int CConfigPrefFileP4::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (const FolderRow& f : kFolders) SetDlgItemText(f.nEdit, *FolderMember(f.nEdit));
  SetDlgItemText(IDC_STARTUP_FILE, m_strStartupScnFile);
  CheckDlgButton(IDC_USE_STARTUP_FILE, m_bUseStartupScnFile != 0);
  return 1;
}

void CConfigPrefFileP4::BrowseFolder(int nEditId) {
  std::string* pMember = FolderMember(nEditId);
  if (!pMember) return;
  const char* pszTitle = "";
  // Falls back to an empty title when no row matches.
  for (const FolderRow& f : kFolders)
    if (f.nEdit == nEditId) pszTitle = f.pszTitle;
  std::string strChosen;
  // The current member is handed in with the title; a cancelled or empty choice leaves both the
  // member and the edit as they were.
  if (!BrowseForFolder(pszTitle, *pMember, strChosen) || strChosen.empty()) return;
  *pMember = strChosen;
  SetDlgItemText(nEditId, strChosen);
}

void CConfigPrefFileP4::OnBrowseStartupFile() {
  CFileDialog dlg(1, "SCN", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  "Scan Files (*.scn)|*.scn|Text Files (*.txt)|*.txt|AllFiles (*.*)|*.*||");
  dlg.m_strTitle = "Load Scan File";
  // Opens in the default scan folder as the page holds it now, so a scan folder just browsed
  // applies at once.
  dlg.m_strInitialDir = m_strDefaultScanDir;
  dlg.m_nFilterIndex = 1;
  // A cancelled choice keeps the start-up file the user had.
  if (dlg.DoModal() != IDOK) return;
  const std::string strPath = dlg.GetPathName();
  // A path over kMaxPath characters, say 300, is dropped like an empty one, and the old file
  // stays.
  if (strPath.empty() || strPath.size() > kMaxPath) return;
  m_strStartupScnFile = strPath;
  SetDlgItemText(IDC_STARTUP_FILE, strPath);
}

void CConfigPrefFileP4::OnUseStartupFile() {
  // Flips the member rather than reading the box, so member and box stay in step; a loaded 2 shows
  // as ticked, and the first click turns it to 0.
  m_bUseStartupScnFile = !m_bUseStartupScnFile;
  CheckDlgButton(IDC_USE_STARTUP_FILE, m_bUseStartupScnFile);
}

void CConfigPrefFileP4::OnOK() {
  // Text typed here replaces a browsed path. The folder edits are not read, since Browse has
  // already written their members.
  m_strStartupScnFile = GetDlgItemText(IDC_STARTUP_FILE);
  CPropertyPage::OnOK();
}

}  // namespace tavrin
