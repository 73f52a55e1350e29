// The script recorder's script file: its file dialog, reading (leniently: no
// syntax test until play), the header of a new script, the New, Open, Save and
// Save As commands and closing.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "platform/CommonDialogs.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"

namespace tavrin {

namespace {

constexpr const char* kScriptFilter = "Script Files (*.svf)|*.svf|Text Files (*.txt)|*.txt|AllFiles (*.*)|*.*||";
constexpr const char* kHeaderTemplate = "PinFiles/SVFfileHeader.txt";
constexpr const char* kSaveScriptQuestion = "Do you want to save current script file?";
// Room the arrays get before a script is read, so that reading and recording do
// not reallocate line by line.
constexpr size_t kScriptReserve = 20000;
// Longer lines are read in pieces of these sizes, each piece a line of its own.
constexpr size_t kScriptLinePiece = 999999;
constexpr size_t kTemplateLinePiece = 4999;
constexpr size_t kMaxInitialName = 256;

std::string OpenErrorText(const std::string& strPath) {
  return "There was an error opening SVF file: " + strPath + ".\nContact your vendor for help";
}

bool IsFolder(const std::string& strPath) {
  std::error_code ec;
  return std::filesystem::is_directory(strPath, ec);
}

bool Exists(const std::string& strPath) {
  std::error_code ec;
  return std::filesystem::exists(strPath, ec);
}

// A new script's file is made empty at once; one that exists already is only
// checked, never emptied: it may be someone's script.
bool OpenNewScriptFile(const std::string& strPath) {
  if (strPath.empty() || IsFolder(strPath)) return false;
  if (Exists(strPath)) {
    std::string strUnused;
    return ReadWholeFile(strPath, strUnused, CZelvorDoc::kMaxScriptFileBytes);
  }
  return WriteWholeFile(strPath, "");
}

// A file without write permission is refused, as the message about read-only
// files promises, even though replacing it through its folder would succeed.
bool IsReadOnlyFile(const std::string& strPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(strPath, ec);
  if (ec || !fs::exists(status)) return false;
  return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

void CZelvorDoc::PromptScriptFileName(const std::string& strCaption, const std::string& strMode,
                                      const std::string& strInitialName) {
  const bool bSave = strMode == "SAVE";
  const bool bNew = strMode == "NEW";
  unsigned nFlags = OFN_HIDEREADONLY;
  if (bSave) nFlags |= OFN_OVERWRITEPROMPT;
  else if (!bNew) nFlags |= OFN_FILEMUSTEXIST;
  std::string& strPath = bSave ? m_strScriptSavePath : m_strScriptPath;
  std::string strChosen;
  for (;;) {
    CFileDialog dlg(bSave ? 0 : 1, "SVF", strInitialName.substr(0, kMaxInitialName), nFlags, kScriptFilter);
    dlg.m_strTitle = strCaption;
    dlg.m_strInitialDir = m_strDefaultSvfDir;
    dlg.m_nFilterIndex = 1;
    if (dlg.DoModal() != IDOK) {
      strPath.clear();
      return;
    }
    strChosen = dlg.GetPathName();
    // Save would later replace that file with the new script without asking.
    if (bNew && Exists(strChosen)) {
      AfxMessageBox("The file " + strChosen + " already exists.\nChoose a new name for the new script, or open the "
                    "existing one with Open.",
                    MB_ICONINFORMATION);
      continue;
    }
    break;
  }
  strPath = strChosen;
  const size_t slash = strChosen.find_last_of('/');
  m_strScriptName = slash == std::string::npos ? strChosen : strChosen.substr(slash + 1);
  if (slash != std::string::npos) m_strDefaultSvfDir = strChosen.substr(0, slash);
}

int CZelvorDoc::ReadScriptFile(const std::string& strMode) {
  const bool bNew = strMode == "NEW";
  CLineReader file;
  const bool bOpened =
      bNew ? OpenNewScriptFile(m_strScriptPath) : file.Open(m_strScriptPath, kMaxScriptFileBytes);
  if (!bOpened) {
    const std::string strError = OpenErrorText(m_strScriptPath);
    AfxMessageBox(bNew ? strError : WithReadReason(strError, file.OpenResult()), MB_ICONINFORMATION);
    return 0;
  }
  m_bLogSessionPending = bNew ? 0 : 1;
  ParseScriptFile(strMode, file);
  m_bLogCompleteDue = bNew ? 0 : 1;
  // The previous script's log ends with it, unless it could not be written:
  // then it is kept for the next session to carry.
  if (SaveLogFile()) ClearLog();
  m_nLogFileNumber = 0;
  m_nActiveLoop = -1;
  m_bShowPlayerNote = 1;
  m_nRedoLine = -1;
  m_bRedoArmed = 0;
  m_nSdrMaskLength = -1;
  m_strSdrMask.clear();
  return 1;
}

void CZelvorDoc::ParseScriptFile(const std::string& strMode, CLineReader& file) {
  const bool bNew = strMode == "NEW";
  DropSvfViewerEdits();
  m_nScriptLines = 0;
  m_astrScript.clear();
  m_anLineMark.clear();
  m_astrScript.reserve(kScriptReserve);
  m_anLineMark.reserve(kScriptReserve);
  if (bNew) {
    AddScriptHeader();
    m_nNextStep = 0;
  } else {
    m_nCurrentLine = 0;
    m_nNextStep = 0;
    std::string strLine;
    while (file.ReadLine(strLine, kScriptLinePiece) != CLineReader::Status::End) {
      if (IsStepMarkerLine(strLine)) m_nNextStep = std::max(m_nNextStep, ScriptStepNumber(strLine));
      const size_t start = strLine.find_first_not_of(" \t\r\n");
      if (start == std::string::npos) continue;
      std::string strText = strLine.substr(start);
      if (strText[0] != '!') strText.insert(0, "   ");
      AppendScriptLine(std::move(strText), kMarkPlain);
    }
    ++m_nNextStep;
  }
  if (m_nScriptLines == 0) {
    AppendScriptLine(std::string(kEndMarkerLine), kMarkCurrent);
    m_nCurrentLine = 0;
    return;
  }
  const bool bEnded = m_astrScript[m_nScriptLines - 1].find(kEndOfScript) != std::string::npos;
  if (bNew) {
    if (!bEnded) AppendScriptLine(std::string(kEndMarkerLine), kMarkCurrent);
    m_nCurrentLine = m_nScriptLines - 1;
    return;
  }
  // The appended end marker takes no part in the search for the first step.
  MarkFirstStepCurrent();
  m_nCurrentLine = FindFirstStepLine();
  if (!bEnded) AppendScriptLine(std::string(kEndMarkerLine), kMarkPlain);
}

void CZelvorDoc::AddScriptHeader() {
  CLineReader header;
  if (!header.Open(m_strWorkDir + kHeaderTemplate, kMaxScriptHeaderBytes)) return;
  std::string strDevices = "!   ";
  bool bFirst = true;
  for (const auto& device : m_listDevices) {
    if (!bFirst) strDevices += ", ";
    strDevices += device->m_strBsdlPath;
    bFirst = false;
  }
  AppendScriptLine("!***** Omvyre Script File " + m_strScriptPath + " opened " + CurrentDateLine(), kMarkPlain);
  AppendScriptLine("", kMarkPlain);
  AppendScriptLine("!The following bsdl files were used to make this svf file:", kMarkPlain);
  AppendScriptLine(std::move(strDevices), kMarkPlain);
  AppendScriptLine("", kMarkPlain);
  m_nCurrentLine = 0;
  std::string strLine;
  while (header.ReadLine(strLine, kTemplateLinePiece) != CLineReader::Status::End) {
    if (strLine.empty()) continue;
    const bool bFirstStep = strLine.find(std::string(kStepMarker) + " 0") != std::string::npos;
    if (bFirstStep) m_nCurrentLine = m_nScriptLines;
    AppendScriptLine(strLine, bFirstStep ? kMarkCurrent : kMarkPlain);
  }
}

int CZelvorDoc::WriteScriptFile(const std::string& strPath) {
  TakeSvfViewerEdits();
  CTextWriter out(strPath);
  const int nLines = ScriptLineCount();
  for (int i = 0; i < nLines; ++i) out.WriteLine(m_astrScript[i]);
  if (strPath.empty() || IsReadOnlyFile(strPath) || !out.Close()) {
    AfxMessageBox(WithWriteReason("There was an error opening save file: " + strPath + ".\n" +
                                      "Make sure it is not an existing read-only file.\nContact your vendor for help",
                                  out.Result(), true),
                  MB_ICONINFORMATION);
    return 0;
  }
  m_bScriptModified = 0;
  return 1;
}

void CZelvorDoc::OnScriptSave() {
  if (m_bScriptPlaying) return;
  WriteScriptFile(m_strScriptPath);
}

int CZelvorDoc::DoScriptSaveAs() {
  if (m_bScriptPlaying) return 0;
  const std::string strName = m_strScriptName;
  PromptScriptFileName("Save Script File As", "SAVE", m_strScriptPath);
  if (m_strScriptSavePath.empty()) return 0;
  if (!WriteScriptFile(m_strScriptSavePath)) {
    // The bar goes on naming the file that holds the script.
    m_strScriptName = strName;
    return 0;
  }
  m_strScriptPath = m_strScriptSavePath;
  return 1;
}

int CZelvorDoc::SaveScriptBeforeReplacing(std::string& strPath, std::string& strName) {
  if (!m_bScriptModified) return 1;
  if (AfxMessageBox(kSaveScriptQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return 1;
  m_strScriptPath = strPath;
  m_strScriptName = strName;
  if (!DoScriptSaveAs()) return 0;
  strPath = m_strScriptPath;
  strName = m_strScriptName;
  return 1;
}

// The save question comes before the new script is read: a Save As that was
// cancelled or failed then leaves the script as it was, with its modified flag.
int CZelvorDoc::ReplaceScript(const std::string& strTitle, const std::string& strMode) {
  // A deletion in the viewer changed the script too: the save question must know.
  TakeSvfViewerEdits();
  std::string strPath = m_strScriptPath;
  std::string strName = m_strScriptName;
  PromptScriptFileName(strTitle, strMode, "");
  const std::string strNewPath = m_strScriptPath;
  const std::string strNewName = m_strScriptName;
  if (!strNewPath.empty() && SaveScriptBeforeReplacing(strPath, strName)) {
    m_strScriptPath = strNewPath;
    m_strScriptName = strNewName;
    if (ReadScriptFile(strMode)) return 1;
    if (strMode == "NEW")
      AfxMessageBox("There was an error opening SVF file: " + strNewPath, MB_YESNOCANCEL | MB_ICONQUESTION);
    else
      AfxMessageBox(OpenErrorText(strNewPath), MB_ICONINFORMATION);
  }
  m_strScriptPath = strPath;
  m_strScriptName = strName;
  return 0;
}

void CZelvorDoc::OnScriptNew() {
  if (m_bScriptPlaying || !ReplaceScript("New Script File Name", "NEW")) return;
  FillSvfViewer();
  m_nNextStep = 2;
}

void CZelvorDoc::OnScriptOpen() {
  if (m_bScriptPlaying || !ReplaceScript("Open Script File Name", "OPEN")) return;
  m_bScriptModified = 0;
  FillSvfViewer();
}

int CZelvorDoc::CloseScriptFile() {
  TakeSvfViewerEdits();
  if (m_bScriptModified) {
    const int nAnswer = AfxMessageBox(kSaveScriptQuestion, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (nAnswer == IDCANCEL) return 0;
    // A Save As that was cancelled or failed keeps the script open and changed.
    if (nAnswer == IDYES && !DoScriptSaveAs()) return 0;
    m_bScriptModified = 0;
  }
  m_nScriptLines = 0;
  m_astrScript.clear();
  m_anLineMark.clear();
  m_bScriptRecorderOpen = 0;
  return 1;
}

void CZelvorDoc::EmptyScript() {
  m_nScriptLines = 0;
  m_astrScript.clear();
  m_anLineMark.clear();
  m_nCurrentLine = 0;
  // The log is not the script's: a saved log is already empty, and one that could
  // not be written stays for the next session to carry.
  DropSvfViewerEdits();
}

void CZelvorDoc::DropSvfViewerEdits() {
  m_nDeletionCurrentLine = -1;
  if (!m_pSvfViewer) return;
  CDlgViewSvfFile& viewer = *m_pSvfViewer;
  viewer.m_bDeletePending = viewer.m_bUndoPending = 0;
  viewer.m_astrUndoLines.clear();
  viewer.m_anUndoMarks.clear();
  viewer.m_anUndoDocLines.clear();
  viewer.m_nUndoLines = 0;
}

}  // namespace tavrin
