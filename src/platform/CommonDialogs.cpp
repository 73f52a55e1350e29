/*
 * Holds the state of the file, font and colour choosers and hands each one to the Ui() backend in
 * DoModal, turning its yes or no into IDOK or IDCANCEL. Once a file dialog succeeds, the name
 * accessors cut m_strPath at its last '/' and its last '.', and Filters splits the '|'-separated
 * filter string into pairs of description and patterns. ListFolder and OpenDialogFileName let an
 * Open dialog resolve a typed name against a folder's entries without asking the backend.
 */
#include "platform/CommonDialogs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Text.h"

namespace tavrin {

CFileDialog::CFileDialog(int openFileDialog, std::string defaultExt, std::string fileName,
                         unsigned flags, std::string filter)
    : m_bOpenFileDialog(openFileDialog),
      m_strDefExt(std::move(defaultExt)),
      m_strFileName(std::move(fileName)),
      m_nFlags(flags),
      m_strFilter(std::move(filter)) {}

int CFileDialog::DoModal() {
  if (!Ui().RunFileDialog(*this)) return IDCANCEL;
  return IDOK;
}

std::string CFileDialog::GetFileName() const {
  // Only '/' separates folders here: "/boards/a.bsd" gives "a.bsd", and a path with no '/' is
  // returned whole.
  size_t slash = m_strPath.find_last_of('/');
  return slash == std::string::npos ? m_strPath : m_strPath.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const {
  std::string name = GetFileName();
  // The last dot wins, so "pcb.tar.gz" gives "gz". The search runs on the name alone, so a dot in
  // a folder name never counts.
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
  std::string name = GetFileName();
  size_t dot = name.find_last_of('.');
  // "pcb.tar.gz" gives "pcb.tar"; a name without a dot is returned whole.
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFileDialog::GetFolderPath() const {
  size_t slash = m_strPath.find_last_of('/');
  // "/boards/a.bsd" gives "/boards"; "/a.bsd" gives an empty string, the same as a bare name.
  return slash == std::string::npos ? std::string() : m_strPath.substr(0, slash);
}

std::vector<CFileDialog::FilterEntry> CFileDialog::Filters() const {
  std::vector<std::string> parts;
  size_t start = 0;
  // The test is <= so that the piece after the last '|' is kept even when empty: "Text
  // (*.txt)|*.txt||" splits into "Text (*.txt)", "*.txt", "" and "".
  while (start <= m_strFilter.size()) {
    size_t bar = m_strFilter.find('|', start);
    if (bar == std::string::npos) bar = m_strFilter.size();
    parts.push_back(m_strFilter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<FilterEntry> out;
  // Pieces are taken two at a time and an unpaired last piece is dropped; an empty description
  // stops the list, which is how the closing "||" ends it, so the example above yields one entry.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    out.push_back(FilterEntry{parts[i], parts[i + 1]});
  }
  return out;
}

std::vector<FolderEntry> ListFolder(const std::string& strFolder) {
  std::vector<FolderEntry> listing;
  std::error_code ec;
  // The error_code forms never throw: a folder that cannot be opened, or an error partway through,
  // ends the listing with the entries gathered so far.
  std::filesystem::directory_iterator it(strFolder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code ecType;
    // Follows a link, as opening the name would.
    bool bRegular = it->is_regular_file(ecType);
    // An entry whose type cannot be read counts as not a regular file.
    listing.push_back(FolderEntry{it->path().filename().string(), bRegular && !ecType});
  }
  return listing;
}

std::optional<std::string> OpenDialogFileName(const std::vector<FolderEntry>& listing,
                                              const std::string& strTyped, const std::string& strDefExt) {
  // An empty name, or one with a folder part, is never resolved here.
  if (strTyped.empty() || strTyped.find('/') != std::string::npos) return std::nullopt;
  // Leading dots of the default extension are dropped, so ".TXT" and "TXT" both give "TXT"; for an
  // empty or all-dot extension find_first_not_of gives npos, which min turns into the length,
  // leaving an empty extension.
  const std::string strExt = strDefExt.substr(std::min(strDefExt.find_first_not_of('.'), strDefExt.size()));
  const bool bAddExt = !strExt.empty() && strTyped.find('.') == std::string::npos;
  const std::string strName = bAddExt ? strTyped + "." + strExt : strTyped;
  // An exact name wins first, whatever kind of entry it is.
  for (const FolderEntry& entry : listing)
    if (entry.strName == strName) return strName;
  if (!bAddExt) return std::nullopt;
  const std::string strFolded = AsciiLower(strName);
  const std::string* pFound = nullptr;
  for (const FolderEntry& entry : listing) {
    // Only regular files of the same length take part in the case-blind match; with "BOARD.txt"
    // and "board.TXT" both present, "BOARD.txt" is chosen because 'B' sorts before 'b'.
    if (!entry.bRegularFile || entry.strName.size() != strName.size()) continue;
    if (AsciiLower(entry.strName) != strFolded) continue;
    if (!pFound || entry.strName < *pFound) pFound = &entry.strName;
  }
  if (!pFound) return std::nullopt;
  return *pFound;
}

int CFontDialog::DoModal() { return Ui().RunFontDialog(*this) ? IDOK : IDCANCEL; }
int CColorDialog::DoModal() { return Ui().RunColorDialog(*this) ? IDOK : IDCANCEL; }

bool BrowseForFolder(const std::string& title, const std::string& initialDir, std::string& chosen) {
  return Ui().BrowseForFolder(title, initialDir, chosen);
}

}  // namespace tavrin
