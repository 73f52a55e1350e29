/*
 * Runs Create Package for every builder. It reads and checks the name, makes the custom folder,
 * calls the builder's CheckDimensions, checks the index, writes the drawing at zooms 1, 2 and 4
 * for each set, and then updates the index. The order matters: Design is only valid after
 * CheckDimensions, and the index is checked before any file is written, so an unreadable or full
 * index stops the run early. m_bPinPrefix is state shared with the builder's WriteDrawing, which
 * reads it while each set is written.
 */
#include "devicedialogs/DlgBuildPackage.h"

#include <filesystem>

#include "devicedialogs/PackageIndex.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace fs = std::filesystem;

CDlgBuildPackage::CDlgBuildPackage(int templateId, int nameId, int statusId)
    : CDialog(templateId), m_nNameId(nameId), m_nStatusId(statusId) {}

std::string CDlgBuildPackage::WorkDir() const {
  std::string dir = m_strWorkDir;
  // A separator is added only when missing, so WorkDir() plus a folder name forms a path. An empty
  // work folder stays empty, which leaves the paths relative.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

int CDlgBuildPackage::OnInitDialog() {
  CDialog::OnInitDialog();
  m_strCustomDir = WorkDir() + kCustomPackagesFolder;
  SetDlgItemText(m_nStatusId, kStatusStars);
  return 1;
}

void CDlgBuildPackage::OnOK() { EndDialog(IDOK); }
// Cancel also ends with IDOK, so the opener can only tell Exit from the other closings through
// m_bExitBuilder.
void CDlgBuildPackage::OnCancel() { EndDialog(IDOK); }
void CDlgBuildPackage::OnReturnToMainMenu() { EndDialog(IDOK); }

void CDlgBuildPackage::OnExitPackageBuilder() {
  m_bExitBuilder = 1;
  EndDialog(IDOK);
}

int CDlgBuildPackage::CheckPackageName() {
  // The name is trimmed in place, so the file names and the index entries both use the trimmed
  // form.
  m_strPackageName = Trim(m_strPackageName);
  if (m_strPackageName.find_first_of(" \t") != std::string::npos) {
    AfxMessageBox("The Package Name can not contain spaces.", MB_ICONINFORMATION);
    return 0;
  }
  // The name becomes a file name in the custom folder and the first word of
  // index lines: a separator or ".." would write outside the folder, and a
  // leading "/" would turn the index lines into comments.
  if (m_strPackageName.find_first_of("/\\") != std::string::npos ||
      m_strPackageName.find("..") != std::string::npos) {
    AfxMessageBox("The Package Name can not contain \"/\", \"\\\" or \"..\".", MB_ICONINFORMATION);
    return 0;
  }
  return 1;
}

int CDlgBuildPackage::CheckCustomIndex() {
  bool bListed = false;
  CPackageIndexResult result = CheckCustomPackageIndexAccess(WorkDir(), m_strPackageName, bListed);
  m_bListedInIndex = bListed;
  // A package all three files list keeps its entries; any other run writes
  // them, which must fit.
  if (result.Ok() && !bListed)
    result = CheckCustomPackageIndexRoom(WorkDir(), m_strPackageName, Design().DisplayText(m_strPackageName));
  if (result.Ok()) return 1;
  AfxMessageBox(PackageIndexMessage(result), MB_ICONINFORMATION);
  return 0;
}

int CDlgBuildPackage::WriteCustomPackageFiles(const std::string& strZoom) {
  // For example, name SO8 at zoom "2" in the prefix set gives m_strCustomDir + "SO8_Pz2.pin".
  const std::string path = m_strCustomDir + m_strPackageName + (m_bPinPrefix ? "_P" : "") + "z" + strZoom + ".pin";
  // Only the first plain file asks. After a yes, zooms 2 and 4 and the "_P" set overwrite without
  // asking.
  if (strZoom == "1" && !m_bPinPrefix) {
    std::error_code ec;
    if (fs::exists(path, ec) && AfxMessageBox(kOverwriteQuestion, MB_YESNO | MB_ICONINFORMATION) != IDYES) return 0;
  }
  if (!WriteWholeFile(path, WriteDrawing(ParseLeadingInt(strZoom)))) {
    AfxMessageBox(PackageAccessMessage(path), MB_ICONINFORMATION);
    return 0;
  }
  return 1;
}

int CDlgBuildPackage::UpdateCustomPackageIndex() {
  CPackageIndexResult result =
      tavrin::UpdateCustomPackageIndex(WorkDir(), m_strPackageName, Design().DisplayText(m_strPackageName));
  if (result.Ok()) return 1;
  AfxMessageBox(PackageIndexMessage(result), MB_ICONINFORMATION);
  return 0;
}

void CDlgBuildPackage::OnCreatePackage() {
  SetDlgItemText(m_nStatusId, kStatusStars);
  m_strPackageName = GetDlgItemText(m_nNameId);
  if (Trim(m_strPackageName).empty()) {
    AfxMessageBox("You must enter a Package Name!", MB_ICONINFORMATION);
    return;
  }
  // The path is rebuilt on every run from m_strWorkDir.
  m_strCustomDir = WorkDir() + kCustomPackagesFolder;
  std::error_code ec;
  // Any error here is ignored; the is_directory test below decides whether the run goes on.
  fs::create_directories(m_strCustomDir, ec);
  if (!fs::is_directory(m_strCustomDir, ec)) {
    AfxMessageBox("There was an error creating Directory " + m_strCustomDir, MB_ICONINFORMATION);
    SetDlgItemText(m_nStatusId, "Package " + m_strPackageName + " was NOT created!!");
    return;
  }

  // The && chain short-circuits: each check shows its own message, and Design is reached only
  // after CheckDimensions has filled the fields.
  bool ok = CheckPackageName() && CheckDimensions() && CheckCustomIndex();
  if (ok) {
    const int sets = Design().HasPinPrefixSet() ? 2 : 1;
    // With a prefix set, set 0 writes zooms 1, 2 and 4, then set 1 writes the same three: six
    // files in all. The first failure skips the rest, and files already written stay on disk.
    for (int set = 0; ok && set < sets; ++set) {
      m_bPinPrefix = set;
      for (const char* zoom : {"1", "2", "4"})
        if (ok && !WriteCustomPackageFiles(zoom)) ok = false;
    }
    // m_bPinPrefix is reset so that a later WriteDrawing call draws the plain set.
    m_bPinPrefix = 0;
  }
  // The index is changed only after every file has been written.
  if (ok && !m_bListedInIndex) ok = UpdateCustomPackageIndex() != 0;

  if (ok) {
    SetDlgItemText(m_nStatusId, "Package " + m_strPackageName + " was created!!");
    m_bPackageCreated = 1;
  } else {
    SetDlgItemText(m_nStatusId, "Package " + m_strPackageName + " was NOT created!!");
  }
}

}  // namespace tavrin
