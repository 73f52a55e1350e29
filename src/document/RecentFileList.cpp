#include "document/RecentFileList.h"

#include <algorithm>

#include "platform/Profile.h"
#include "platform/Text.h"

namespace tavrin {

CRecentFileList::CRecentFileList(unsigned nStart, std::string strSection, std::string strEntryFormat, int nSize,
                                 int nMaxDisplayLength)
    : m_nStart(nStart),
      m_strSection(std::move(strSection)),
      m_strEntryFormat(std::move(strEntryFormat)),
      m_nSize(nSize > 0 ? nSize : 1),
      m_nMaxDisplayLength(nMaxDisplayLength) {}

std::string CRecentFileList::EntryName(int nIndex) const {
  // The format holds one %d, the 1-based entry number.
  std::string name = m_strEntryFormat;
  size_t at = name.find("%d");
  if (at != std::string::npos) name.replace(at, 2, std::to_string(nIndex + 1));
  return name;
}

void CRecentFileList::ReadList() {
  m_arrNames.clear();
  for (int i = 0; i < m_nSize; ++i) {
    std::string path = CProfile::GetProfileString(m_strSection, EntryName(i));
    if (!path.empty()) m_arrNames.push_back(path);
  }
}

bool CRecentFileList::WriteList() const {
  // One write for the whole list: a program stopped half-way through one
  // entry at a time would leave a list that is neither the old nor the new.
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < m_nSize; ++i) entries.emplace_back(EntryName(i), GetEntry(i));
  return CProfile::WriteProfileStrings(m_strSection, entries);
}

void CRecentFileList::Add(const std::string& strPath) {
  if (strPath.empty()) return;
  std::erase(m_arrNames, strPath);
  m_arrNames.insert(m_arrNames.begin(), strPath);
  if (static_cast<int>(m_arrNames.size()) > m_nSize) m_arrNames.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_arrNames.erase(m_arrNames.begin() + nIndex);
}

std::string CRecentFileList::GetEntry(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_arrNames[static_cast<size_t>(nIndex)] : std::string();
}

std::string CRecentFileList::GetDisplayName(int nIndex) const {
  std::string path = GetEntry(nIndex);
  if (path.empty()) return {};
  if (m_nMaxDisplayLength > 0 && static_cast<int>(path.size()) > m_nMaxDisplayLength) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) path = path.substr(slash + 1);
  }
  // The menu takes "&" for the mark before its key letter; "&&" shows one "&".
  // Doubled only now, so that the shortening measures the name as it is.
  std::string text = Format("&%d ", nIndex + 1);
  for (char c : path) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

bool CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) const {
  int index = static_cast<int>(pCmdUI->m_nID) - static_cast<int>(m_nStart);
  if (index < 0 || index >= GetCount()) {
    // An empty list still shows its first item, greyed, as a place holder; the
    // items of entries the list does not hold take no place.
    if (index == 0) pCmdUI->SetText("Recent File");
    else pCmdUI->Show(false);
    pCmdUI->Enable(0);
    return false;
  }
  pCmdUI->SetText(GetDisplayName(index));
  return true;
}

}  // namespace tavrin
