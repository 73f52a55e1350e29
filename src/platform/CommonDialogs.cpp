#include "platform/CommonDialogs.h"

#include <vector>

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
  size_t slash = m_strPath.find_last_of('/');
  return slash == std::string::npos ? m_strPath : m_strPath.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const {
  std::string name = GetFileName();
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
  std::string name = GetFileName();
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFileDialog::GetFolderPath() const {
  size_t slash = m_strPath.find_last_of('/');
  return slash == std::string::npos ? std::string() : m_strPath.substr(0, slash);
}

std::vector<CFileDialog::FilterEntry> CFileDialog::Filters() const {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= m_strFilter.size()) {
    size_t bar = m_strFilter.find('|', start);
    if (bar == std::string::npos) bar = m_strFilter.size();
    parts.push_back(m_strFilter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<FilterEntry> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    out.push_back(FilterEntry{parts[i], parts[i + 1]});
  }
  return out;
}

int CFontDialog::DoModal() { return Ui().RunFontDialog(*this) ? IDOK : IDCANCEL; }
int CColorDialog::DoModal() { return Ui().RunColorDialog(*this) ? IDOK : IDCANCEL; }

bool BrowseForFolder(const std::string& title, const std::string& initialDir, std::string& chosen) {
  return Ui().BrowseForFolder(title, initialDir, chosen);
}

}  // namespace tavrin
