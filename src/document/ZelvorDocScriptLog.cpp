// The log of play runs: one numbered file per session beside the script,
// written out when the session ends, or dropped.
#include <algorithm>

#include "document/ZelvorDoc.h"
#include "platform/DateLine.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "script/DlgViewLogFile.h"

namespace tavrin {

namespace {

// Log numbers run from 0 to this and then start again at 0.
constexpr int kHighestLogNumber = 99999;
constexpr size_t kLogReserve = 20000;

std::string LogTitleStart(const std::string& strPath) { return "***** Log File " + strPath + " opened "; }

std::string NotSavedMessage(const std::string& strPath, FileWriteResult reason) {
  return WithWriteReason("There was an error saving LogFile: " + strPath + ".\nFile was not saved.", reason);
}

}  // namespace

CFileClaim::Result CZelvorDoc::ClaimLogFileName(const std::string& strPath) { return m_logClaim.Claim(strPath); }

// The base is the script's own folder and file name without ".svf": a folder
// whose name holds ".svf" must not cut the path, and a script named otherwise
// keeps its logs beside it all the same.
void CZelvorDoc::MakeLogFileName() {
  const size_t slash = m_strScriptPath.find_last_of('/');
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  std::string strBase = m_strScriptPath;
  if (strBase.size() >= nameAt + 4 && AsciiUpper(std::string_view(strBase).substr(strBase.size() - 4)) == ".SVF")
    strBase.resize(strBase.size() - 4);
  for (int nTried = 0; nTried <= kHighestLogNumber; ++nTried) {
    if (m_nLogFileNumber < 0 || m_nLogFileNumber > kHighestLogNumber) m_nLogFileNumber = 0;
    const std::string strPath = strBase + "_" + Format("%04d", m_nLogFileNumber) + ".log";
    ++m_nLogFileNumber;
    // A name that could not be claimed (no such folder yet, no right to write)
    // is kept all the same: the save claims it again or says what failed.
    if (ClaimLogFileName(strPath) != CFileClaim::Result::Taken) {
      m_strLogPath = strPath;
      return;
    }
  }
  m_logClaim.Release();
  m_strLogPath.clear();
  AfxMessageBox("Every log file name from " + strBase + "_0000.log to " + strBase + "_99999.log is taken.\n" +
                    "This log is kept in memory only and will not be saved.",
                MB_ICONINFORMATION);
}

void CZelvorDoc::StartLogSession() {
  // A path still set means the last session could not be written; its lines
  // stay at the head of the new log, so that the next save keeps them.
  const bool bKeepUnsaved = !m_strLogPath.empty();
  MakeLogFileName();
  if (bKeepUnsaved) {
    m_astrLog.resize(static_cast<size_t>(std::clamp(m_nLogLines, 0, static_cast<int>(m_astrLog.size()))));
  } else {
    m_astrLog.clear();
    m_astrLog.reserve(kLogReserve);
  }
  m_nLogLines = static_cast<int>(m_astrLog.size());
  m_bAnyCheckFailed = 0;
  m_bRunFailed = 0;
  m_nRedoCount = 0;
  m_bLogCompleteDue = 1;
  AppendLogLine(LogTitleStart(m_strLogPath) + CurrentDateLine() + " *****");
  if (!m_pLogViewer || !m_pLogViewer->IsOpen()) return;
  m_pLogViewer->m_astrLines = m_astrLog;
  m_pLogViewer->m_nLines = m_nLogLines;
  m_pLogViewer->m_strFile = m_strLogPath;
  m_pLogViewer->FillList();
  m_pLogViewer->ShowWindow(SW_SHOW);
}

void CZelvorDoc::AppendLogLine(const std::string& strLine) {
  const int nLines = std::clamp(m_nLogLines, 0, static_cast<int>(m_astrLog.size()));
  m_astrLog.resize(static_cast<size_t>(nLines));
  m_astrLog.push_back(strLine);
  m_nLogLines = nLines + 1;
  if (!m_pLogViewer || !m_pLogViewer->IsOpen()) return;
  // The viewer's copy holds the lines before this one: the new line alone goes
  // over, so that a line costs the same however long the log has grown.
  CDlgViewLogFile& viewer = *m_pLogViewer;
  viewer.m_astrLines.resize(static_cast<size_t>(nLines));
  viewer.m_astrLines.push_back(strLine);
  viewer.m_nLines = m_nLogLines;
  viewer.m_strFile = m_strLogPath;
  viewer.AddLastRow();
}

int CZelvorDoc::SaveLogFile() {
  std::string strFailure;
  if (WriteLogFile(strFailure)) return 1;
  AfxMessageBox(strFailure, MB_ICONINFORMATION);
  return 0;
}

int CZelvorDoc::WriteLogFile(std::string& strFailure) {
  if (m_strLogPath.empty()) return 1;
  const int nLines = std::min(m_nLogLines, static_cast<int>(m_astrLog.size()));
  // A name the session could not claim when it began may have been taken since;
  // the log then goes to the next free name, which its title line names.
  if (!m_logClaim.Holds(m_strLogPath) && ClaimLogFileName(m_strLogPath) == CFileClaim::Result::Taken) {
    const std::string strTaken = LogTitleStart(m_strLogPath);
    MakeLogFileName();
    if (m_strLogPath.empty()) return 1;
    for (int i = nLines - 1; i >= 0; --i) {
      if (m_astrLog[i].compare(0, strTaken.size(), strTaken) != 0) continue;
      m_astrLog[i] = LogTitleStart(m_strLogPath) + m_astrLog[i].substr(strTaken.size());
      break;
    }
  }
  // Only a name this session holds is written: a file standing at a name the
  // system would not let the claim make (a path past its limit) is another's.
  if (!m_logClaim.Holds(m_strLogPath)) {
    strFailure = NotSavedMessage(m_strLogPath, m_logClaim.FailureReason());
    return 0;
  }
  CTextWriter out(m_strLogPath);
  for (int i = 0; i < nLines; ++i) out.WriteLine(m_astrLog[i]);
  // The lines and the path stay, so that a later save tries the same file again.
  if (!out.Close()) {
    strFailure = NotSavedMessage(m_strLogPath, out.Result());
    return 0;
  }
  m_logClaim.Keep();
  m_astrLog.clear();
  m_nLogLines = 0;
  m_strLogPath.clear();
  return 1;
}

bool CZelvorDoc::SaveLogOnClose(std::string* pstrFailure) {
  if (m_strLogPath.empty()) return true;
  const bool bWritten = pstrFailure ? WriteLogFile(*pstrFailure) != 0 : SaveLogFile() != 0;
  // Should the program go on after all, its next run opens a log of its own.
  if (bWritten) m_bLogSessionPending = 1;
  return bWritten;
}

void CZelvorDoc::ClearLog() {
  m_logClaim.Release();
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
