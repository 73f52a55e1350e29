// The package, manufacturer and flash manufacturer tables the document reads at
// start-up and again after the package builder made a package.
#include "document/ZelvorDoc.h"

#include <algorithm>
#include <utility>

#include "devicedialogs/PackageDrawing.h"
#include "devicedialogs/PackageIndex.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

void CZelvorDoc::ReportMissingTable(const std::string& strPath) const {
  AfxMessageBox("Could not open file " + strPath + ". Contact vendor for Help", MB_ICONINFORMATION);
}

void CZelvorDoc::ReportFullTable(const std::string& strPath, int nCapacity) const {
  AfxMessageBox(Format("The table can hold at most %d entries; the rest of ", nCapacity) + strPath +
                    " was not read.",
                MB_ICONINFORMATION);
}

void CZelvorDoc::LoadPackagePinFiles() {
  m_aPkgPinFile.resize(static_cast<size_t>(std::clamp(m_nPkgPinFileCount, 0, kMaxPackageEntries)));
  m_nCustomPkgCount = 0;
  const std::string custom = m_strWorkDir + kCustomPackagesFolder + kPkgsPinFilesFile;
  size_t before = m_aPkgPinFile.size();
  PackageIndexCode code = AppendPackagePinFiles(custom, m_aPkgPinFile, kMaxPackageEntries);
  m_nCustomPkgCount = static_cast<int>(m_aPkgPinFile.size() - before);
  m_nPkgPinFileCount = static_cast<int>(m_aPkgPinFile.size());
  if (code == PackageIndexCode::TableFull)
    AfxMessageBox(PackageIndexMessage({code, kPkgsPinFilesFile}), MB_ICONINFORMATION);

  const std::string standard = m_strWorkDir + kPinFilesFolder + kPkgsPinFilesFile;
  code = AppendPackagePinFiles(standard, m_aPkgPinFile, kMaxPackageEntries);
  m_nPkgPinFileCount = static_cast<int>(m_aPkgPinFile.size());
  if (code == PackageIndexCode::CannotRead) {
    // Without the package list no device can be drawn: the program cannot run.
    ReportMissingTable(standard);
    // Reached again after the package builder: work not yet saved is offered
    // for saving, and the script's log written, before the program ends,
    // whatever the answer.
    if (m_bDirty && !m_listDevices.empty()) AskSaveDocument();
    SaveLogOnClose();
    AbortCleanup();
    ExitProgram(1);
  }
  if (code == PackageIndexCode::TableFull)
    AfxMessageBox(PackageIndexMessage({code, kPkgsPinFilesFile}), MB_ICONINFORMATION);
}

void CZelvorDoc::ReadCustomTypeLists(std::vector<std::string>& astrTypes, std::vector<std::string>& astrDims) {
  const std::string dir = m_strWorkDir + kCustomPackagesFolder;
  // A custom file that cannot be read adds nothing, as when there is none.
  if (!ReadPackageIndexEntries(dir + kPkgTypesFile, astrTypes) ||
      !ReadPackageIndexEntries(dir + kPkgTypeDimsFile, astrDims)) {
    astrTypes.clear();
    astrDims.clear();
    return;
  }
  const size_t n = static_cast<size_t>(m_nCustomPkgCount);
  if (astrTypes.size() == n && astrDims.size() == n) return;
  // Out of step, as an update cut short between its files leaves them: the
  // chooser shows a display text and takes the type at its position, so only
  // packages all three name are kept, each type with the text naming it.
  std::vector<std::string> names;
  for (size_t i = 0; i < n; ++i) names.push_back(m_aPkgPinFile[i].m_strPackageName);
  CCustomPackageMatch match = MatchCustomPackages(names, astrTypes, astrDims);
  AfxMessageBox(CustomIndexMismatchMessage(n, astrTypes.size(), astrDims.size(), match.m_astrLeftOut),
                MB_ICONINFORMATION);
  astrTypes = std::move(match.m_astrTypes);
  astrDims = std::move(match.m_astrDims);
}

void CZelvorDoc::LoadPackageTypes() {
  m_astrPkgTypes.resize(static_cast<size_t>(std::clamp(m_nPkgTypeCount, 0, kMaxPackageEntries)));
  std::vector<std::string> astrTypes, astrDims;
  if (m_nCustomPkgCount > 0) ReadCustomTypeLists(astrTypes, astrDims);
  // The package list caps the custom count, and the custom types are at most
  // that many, so they always fit.
  m_astrPkgTypes.insert(m_astrPkgTypes.end(), astrTypes.begin(), astrTypes.end());
  m_nCustomPkgTypeCount = static_cast<int>(astrTypes.size());
  // The custom display texts paired with the types head their list, which
  // LoadPackageTypeDims completes.
  m_astrPkgTypeDims = std::move(astrDims);
  const std::string standard = m_strWorkDir + kPinFilesFolder + kPkgTypesFile;
  PackageIndexCode code = AppendPackageTypes(standard, m_astrPkgTypes, kMaxPackageEntries);
  if (code == PackageIndexCode::CannotRead) ReportMissingTable(standard);
  m_nPkgTypeCount = static_cast<int>(m_astrPkgTypes.size());
  if (code == PackageIndexCode::TableFull)
    AfxMessageBox(PackageIndexMessage({code, kPkgTypesFile}), MB_ICONINFORMATION);
}

void CZelvorDoc::LoadPackageTypeDims() {
  // Only the custom texts LoadPackageTypes read and paired with the types stay.
  m_astrPkgTypeDims.resize(static_cast<size_t>(m_nCustomPkgTypeCount));
  const std::string standard = m_strWorkDir + kPinFilesFolder + kPkgTypeDimsFile;
  PackageIndexCode code = AppendPackageTypes(standard, m_astrPkgTypeDims, kMaxPackageEntries);
  if (code == PackageIndexCode::CannotRead) ReportMissingTable(standard);
  if (code == PackageIndexCode::TableFull)
    AfxMessageBox(PackageIndexMessage({code, kPkgTypeDimsFile}), MB_ICONINFORMATION);
}

namespace {

// Calls onLine for every entry line of a table file (trimmed, neither empty nor a
// comment) until it returns false. False when the file cannot be opened.
template <class F>
bool ReadTableLines(const std::string& path, bool bTabsAsBlanks, F onLine) {
  CLineReader reader;
  if (!reader.Open(path, CZelvorDoc::kMaxMfrTableBytes)) return false;
  std::string line;
  while (reader.ReadLineCut(line, kMaxPackageFileLine)) {
    if (bTabsAsBlanks) std::replace(line.begin(), line.end(), '\t', ' ');
    std::string entry = Trim(line);
    if (entry.empty() || entry[0] == '/') continue;
    if (!onLine(entry)) break;
  }
  return true;
}

}  // namespace

void CZelvorDoc::LoadJedecMfrTable() {
  const std::string path = m_strWorkDir + kPinFilesFolder + "MfrId.codes";
  std::vector<CJedecMfrEntry> table;
  bool bFull = false;
  bool bOpened = ReadTableLines(path, true, [&](const std::string& entry) {
    if (static_cast<int>(table.size()) >= kMaxJedecMfrEntries) {
      bFull = true;
      return false;
    }
    CPackageEntry split = SplitPackagePinFileEntry(entry);
    table.push_back({split.m_strPackageName, split.m_strPinFileBase});
    return true;
  });
  if (!bOpened) {
    ReportMissingTable(path);
    return;
  }
  m_aJedecMfr = std::move(table);
  m_nJedecMfr = static_cast<int>(m_aJedecMfr.size());
  if (bFull) ReportFullTable(path, kMaxJedecMfrEntries);
}

int CZelvorDoc::ParseFlashMfrId(const std::string& strWord) {
  int nId = 0;
  for (size_t k = 0; k < 8 && k < strWord.size(); ++k) {
    char c = strWord[k];
    int digit = c >= '0' && c <= '9' ? c - '0' : 0;
    nId += digit << (7 - k);
  }
  return nId;
}

void CZelvorDoc::LoadFlashMfrTable() {
  const std::string path = m_strWorkDir + kPinFilesFolder + "Flash_Mfr_ID.codes";
  std::vector<CFlashMfrEntry> table;
  bool bFull = false;
  bool bOpened = ReadTableLines(path, false, [&](const std::string& entry) {
    size_t blank = entry.find(' ');
    std::string word = entry.substr(0, blank);
    // A shorter word has no id; the line is left out rather than guessed at.
    if (word.size() < 8) return true;
    if (static_cast<int>(table.size()) >= kMaxFlashMfrEntries) {
      bFull = true;
      return false;
    }
    CFlashMfrEntry item;
    item.m_nId = ParseFlashMfrId(word);
    if (blank != std::string::npos) item.m_strName = TrimLeft(std::string_view(entry).substr(blank));
    table.push_back(std::move(item));
    return true;
  });
  if (!bOpened) {
    ReportMissingTable(path);
    return;
  }
  m_aFlashMfr = std::move(table);
  m_nFlashMfr = static_cast<int>(m_aFlashMfr.size());
  if (bFull) ReportFullTable(path, kMaxFlashMfrEntries);
}

}  // namespace tavrin
