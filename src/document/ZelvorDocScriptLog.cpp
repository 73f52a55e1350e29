// The end of a script's log: written out when the script is left, or dropped.
#include <algorithm>

#include "document/ZelvorDoc.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "script/DlgViewLogFile.h"

namespace tavrin {

void CZelvorDoc::SaveLogFile() {
  if (m_strLogPath.empty()) return;
  CTextWriter out(m_strLogPath);
  const int nLines = std::min(m_nLogLines, static_cast<int>(m_astrLog.size()));
  for (int i = 0; i < nLines; ++i) out.WriteLine(m_astrLog[i]);
  // The lines and the path stay, so that a later save tries the same file again.
  if (!out.Close()) {
    AfxMessageBox("There was an error saving LogFile: " + m_strLogPath + ".\nFile was not saved.",
                  MB_ICONINFORMATION);
    return;
  }
  m_astrLog.clear();
  m_nLogLines = 0;
  m_strLogPath.clear();
}

void CZelvorDoc::ClearLog() {
  m_astrLog.clear();
  m_strLogPath.clear();
  m_nLogLines = 0;
  if (!m_pLogViewer || !m_pLogViewer->IsOpen()) return;
  m_pLogViewer->m_astrLines.clear();
  m_pLogViewer->m_nLines = 0;
  m_pLogViewer->m_strFile.clear();
  m_pLogViewer->FillList();
  m_pLogViewer->ShowWindow(SW_SHOW);
}

}  // namespace tavrin
