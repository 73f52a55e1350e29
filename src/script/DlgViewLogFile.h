#pragma once
// The modeless log viewer: the lines of the current log session. The document
// builds it with itself; the window is created, without a parent, when shown,
// and the document pushes every new log line into it.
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
  // Close and Esc destroy the window; the object stays with the document.
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;
  // The list and the title follow the copies, tabs shown as three blanks.
  // InitList gives the list its row image first and a wider column, since the
  // window opens on a session that may already hold long lines.
  void InitList();
  void FillList();
  // The last of the copies becomes a new last row, as stored, scrolled into view.
  void AddLastRow();

  std::vector<std::string> m_astrLines;
  int m_nLines = 0;
  std::string m_strFile;

 private:
  void Fill(int nColumnWidth);
};

}  // namespace tavrin
