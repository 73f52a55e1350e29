#pragma once
// The file, font and colour choosers. Each holds what the caller sets before
// DoModal and what the user chose after it.
#include <optional>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Ui.h"

namespace tavrin {

enum : unsigned {
  OFN_HIDEREADONLY = 0x4,
  OFN_OVERWRITEPROMPT = 0x2,
  OFN_FILEMUSTEXIST = 0x1000,
  OFN_PATHMUSTEXIST = 0x800,
};

class CFileDialog {
 public:
  // filter: "Name (*.ext)|*.ext|Other (*.*)|*.*||", as the system's classes write it.
  CFileDialog(int openFileDialog, std::string defaultExt = "", std::string fileName = "",
              unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::string filter = "");

  int DoModal();  // IDOK or IDCANCEL

  std::string GetPathName() const { return m_strPath; }
  std::string GetFileName() const;   // without the folder
  std::string GetFileExt() const;    // without the dot
  std::string GetFileTitle() const;  // without folder and extension
  std::string GetFolderPath() const;

  // The filter as (description, patterns) pairs.
  struct FilterEntry {
    std::string description;
    std::string patterns;  // "*.bsd;*.txt"
  };
  std::vector<FilterEntry> Filters() const;

  int m_bOpenFileDialog;
  std::string m_strDefExt;
  std::string m_strFileName;   // proposed name
  unsigned m_nFlags;
  std::string m_strFilter;
  std::string m_strTitle;      // empty: the backend's own title
  std::string m_strInitialDir;
  int m_nFilterIndex = 1;      // 1-based, as chosen
  std::string m_strPath;       // the chosen path after IDOK
};

// One entry of a folder, as an Open dialog matches names against it.
struct FolderEntry {
  std::string strName;
  bool bRegularFile = false;
};

// The folder's entries, in no particular order; none when it cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& strFolder);

// The name an Open dialog opens in a folder for the name typed into it (no folder
// part). A typed name without a dot gets "." and the default extension, as the
// dialog adds them; when no entry has that name, the folder's regular file whose
// name equals it in any ASCII case is opened instead, the first in byte order,
// since the system's default extensions are upper case and most files' are not.
// A typed name with an extension of its own must be exact. Nothing: no file
// answers, and the dialog refuses the name.
std::optional<std::string> OpenDialogFileName(const std::vector<FolderEntry>& listing,
                                              const std::string& strTyped, const std::string& strDefExt);

enum : unsigned {
  CF_SCREENFONTS = 0x1,
  CF_INITTOLOGFONTSTRUCT = 0x40,
  CF_EFFECTS = 0x100,
  CF_SCALABLEONLY = 0x20000,  // only fonts that scale to any size
  CF_TTONLY = 0x40000,        // only outline fonts, which scale too
};

class CFontDialog {
 public:
  explicit CFontDialog(const LOGFONT& font, unsigned flags = CF_EFFECTS | CF_SCREENFONTS,
                       COLORREF color = 0)
      : m_lf(font), m_nFlags(flags), m_color(color) {}
  int DoModal();
  COLORREF GetColor() const { return m_color; }
  void GetCurrentFont(LOGFONT& font) const { font = m_lf; }

  LOGFONT m_lf;
  unsigned m_nFlags;
  COLORREF m_color;  // chosen with the font when CF_EFFECTS is set
};

class CColorDialog {
 public:
  explicit CColorDialog(COLORREF color = 0) : m_color(color) {}
  int DoModal();
  COLORREF GetColor() const { return m_color; }

  COLORREF m_color;
};

// The folder chooser; false when the user cancelled.
bool BrowseForFolder(const std::string& title, const std::string& initialDir, std::string& chosen);

}  // namespace tavrin
