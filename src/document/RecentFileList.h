#pragma once
// The document's list of recently used scan files, newest first, kept in the
// user's profile under one section with one numbered entry per file.
#include <string>
#include <vector>

#include "platform/CmdUI.h"

namespace tavrin {

class CRecentFileList {
 public:
  // nStart is the command id of the first entry's menu item.
  CRecentFileList(unsigned nStart, std::string strSection, std::string strEntryFormat, int nSize,
                  int nMaxDisplayLength);

  void ReadList();
  // The whole list in one write; false when the profile could not be written,
  // and CProfile::LastFailure says why.
  bool WriteList() const;
  // Puts the path first, dropping an older entry of the same path and the oldest
  // one beyond the list's size.
  void Add(const std::string& strPath);
  void Remove(int nIndex);
  int GetSize() const { return m_nSize; }
  int GetCount() const { return static_cast<int>(m_arrNames.size()); }
  // Empty for an index with no file.
  std::string GetEntry(int nIndex) const;
  // The menu text of entry nIndex: "&n " and the path, shortened to the display
  // length by dropping its folders, with each "&" of it doubled for the menu.
  std::string GetDisplayName(int nIndex) const;
  // Fills the menu item of entry cmdUI.m_nID - nStart; returns false when the
  // item has no file (the item is then disabled, and hidden unless it is the first).
  bool UpdateMenu(CCmdUI* pCmdUI) const;

 private:
  std::string EntryName(int nIndex) const;

  unsigned m_nStart;
  std::string m_strSection;
  std::string m_strEntryFormat;
  int m_nSize;
  int m_nMaxDisplayLength;
  std::vector<std::string> m_arrNames;
};

}  // namespace tavrin
