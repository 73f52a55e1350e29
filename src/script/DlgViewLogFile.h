#pragma once
// The modeless log viewer: the lines of the current log session. The document
// builds it with itself; the window is created, without a parent, when shown.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgViewLogFile : public CDialog {
 public:
  enum { IDD = 266 };
  enum ControlId { IDC_LOG_LINES = 1806, IDC_LOG_FILE = 1812 };

  CDlgViewLogFile();
  const DialogLayout& GetLayout() const override;
  // The list and the title follow the copies.
  void FillList();
  // The last of the copies becomes a new last row, scrolled into view.
  void AddLastRow();

  std::vector<std::string> m_astrLines;
  int m_nLines = 0;
  std::string m_strFile;
};

}  // namespace tavrin
