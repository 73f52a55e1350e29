#include "document/ScanFileCommands.h"

#include "device/ScanObj.h"
#include "devicedialogs/DlgMessageWindow.h"
#include "document/ScanFileLines.h"
#include "document/ScanFileReader.h"
#include "document/ScanFileWriter.h"
#include "document/ZelvorDoc.h"
#include "platform/CommonDialogs.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "port/JtagPort.h"
#include "view/ZelvorView.h"

namespace tavrin {

void EmptyDocumentAfterFailedRead(CZelvorDoc& doc) {
  doc.m_bDirty = 0;
  doc.m_listSelDevices.clear();
  doc.m_posInsertAfter = doc.m_posInsertBefore = nullptr;
  doc.m_listDevices.clear();
  doc.OnFileNew();
}

void ReportScanFileOpenError(CZelvorDoc& doc, const std::string& strText) {
  AfxMessageBox("Error opening .scn file: \n" + strText, MB_ICONINFORMATION);
  EmptyDocumentAfterFailedRead(doc);
}

void PromptScanFileName(CZelvorDoc& doc, const std::string& strTitle, const std::string& strMode) {
  const bool bSave = strMode == "SAVE";
  CFileDialog dlg(bSave ? 0 : 1, "SCN", "",
                  OFN_HIDEREADONLY | (bSave ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST),
                  "Scan Files (*.scn)|*.scn|Text Files (*.txt)|*.txt|AllFiles (*.*)|*.*||");
  dlg.m_strTitle = strTitle;
  dlg.m_strInitialDir = doc.m_strLastScanDir.empty() ? doc.m_strDefaultScanDir : doc.m_strLastScanDir;
  dlg.m_nFilterIndex = 1;
  std::string& strPath = bSave ? doc.m_strSavePath : doc.m_strOpenPath;
  if (dlg.DoModal() != IDOK) {
    strPath.clear();
    return;
  }
  strPath = dlg.GetPathName();
  const size_t slash = strPath.find_last_of('/');
  if (slash != std::string::npos) doc.m_strDefaultScanDir = doc.m_strLastScanDir = strPath.substr(0, slash);
}

void UpdateDeviceNumberFromNames(CZelvorDoc& doc) {
  for (const auto& device : doc.m_listDevices) {
    const std::string& strName = device->m_strDutName;
    if (strName.find("DUT") == std::string::npos) continue;
    const int n = ParseLeadingInt(std::string_view(strName).substr(strName.rfind('T') + 1));
    if (n > doc.m_nDeviceNumber) doc.m_nDeviceNumber = n;
  }
}

namespace {

// Reads the tested lines with the reader of their revision; the scanning flag.
int ReadLines(CZelvorDoc& doc, const CScanFileLines& lines) {
  doc.m_strScanFileRev = lines.m_strScanFileRev;
  doc.m_bScanFileRev21 = lines.m_bScanRev21;
  CScanFileReader reader(doc, lines);
  const int bScanning = reader.ReadByRevision();
  UpdateDeviceNumberFromNames(doc);
  return bScanning;
}

// The profile gets the list at once, so that it is there at the next start.
void RememberRecentFile(CZelvorDoc& doc, const std::string& strPath) {
  if (!doc.m_pRecentFileList) return;
  doc.m_pRecentFileList->Add(strPath);
  // The list in the menu is right for this run; only the next start would miss it.
  if (!doc.m_pRecentFileList->WriteList())
    AfxMessageBox("Could not save the recent file list in " + CProfile::FilePath() + "\n" + CProfile::LastFailure(),
                  MB_ICONINFORMATION);
}

void ResumeScanning(CZelvorDoc& doc, int bScanning) {
  doc.m_bScanning = bScanning && doc.m_pPort ? 1 : 0;
  if (doc.m_bScanning) doc.m_pPort->ResetTap();
}

}  // namespace

int ReadScanFileText(CZelvorDoc& doc, std::string strText, int* pbScanning) {
  CScanFileLines lines;
  int bInvalid = 0;
  lines.LoadScanFileText(std::move(strText), bInvalid);
  if (pbScanning) *pbScanning = 0;
  if (bInvalid) return 0;
  const int bScanning = ReadLines(doc, lines);
  if (pbScanning) *pbScanning = bScanning;
  return 1;
}

std::string WriteScanFileText(CZelvorDoc& doc) {
  CTextWriter out("");
  CScanFileWriter(doc).WriteScanFile(out);
  return out.Text();
}

void DoFileOpen(CZelvorDoc& doc, const std::string& strPath) {
  doc.m_strOpenPath = strPath;
  OnFileOpen(doc);
}

void OnFileOpen(CZelvorDoc& doc) {
  if (doc.m_bScriptPlaying) return;
  CWaitCursor wait;
  if (doc.m_bStartupPending && doc.m_bUseStartupScnFile) {
    doc.m_strOpenPath = doc.m_strStartupScnFile;
    doc.m_bStartupPending = 0;
  }
  if (doc.m_strOpenPath.empty()) {
    PromptScanFileName(doc, "Open Scan File", "OPEN");
    if (doc.m_strOpenPath.empty()) return;
  }
  const std::string strPath = doc.m_strOpenPath;
  doc.m_bNewCancelled = 0;
  doc.OnFileNew();
  if (doc.m_bNewCancelled) {
    doc.m_strOpenPath.clear();
    return;
  }
  CLineReader reader;
  if (!reader.Open(strPath, CScanFileLines::kMaxFileBytes)) {
    AfxMessageBox(WithReadReason("Could not open file " + strPath, reader.OpenResult()), MB_ICONINFORMATION);
    doc.m_strOpenPath.clear();
    return;
  }
  CDlgMessageWindow message;
  message.m_strMessage = "Loading Scan file  " + strPath + " ....";
  message.CreateModeless();
  CScanFileLines lines;
  int bInvalid = 0;
  lines.LoadScanFileLines(reader, bInvalid);
  int bScanning = 0;
  if (bInvalid) {
    AfxMessageBox(strPath + " is not a valid scan file", MB_ICONINFORMATION);
    doc.m_bDirty = 1;
  } else {
    CWaitCursor readWait;
    doc.SetTitle(strPath);
    RememberRecentFile(doc, strPath);
    doc.m_strSavePath = strPath;
    bScanning = ReadLines(doc, lines);
  }
  doc.m_strOpenPath.clear();
  doc.m_astrScanLines.clear();
  message.DestroyWindow();
  ResumeScanning(doc, bScanning);
  // The canvas read from the file: its size, and a scroll position inside it.
  doc.UpdateAllViews(CZelvorView::kHintNewContents);
}

void OnFileMruFile(CZelvorDoc& doc, int nEntry) {
  if (!doc.m_pRecentFileList) return;
  doc.m_strOpenPath = doc.m_pRecentFileList->GetEntry(nEntry);
  OnFileOpen(doc);
}

int DoFileSave(CZelvorDoc& doc) {
  if (doc.m_bScriptPlaying) return 0;
  if (doc.m_strSavePath.empty()) {
    // The user cancelled: nothing to report, and the document stays changed.
    PromptScanFileName(doc, "Save Scan File As", "SAVE");
    if (doc.m_strSavePath.empty()) return 0;
  }
  const std::string strPath = doc.m_strSavePath;
  CTextWriter out(strPath);
  CScanFileWriter writer(doc);
  {
    CWaitCursor wait;
    writer.WriteScanFile(out);
  }
  // A file that would not open again is not written: the one on disk stays.
  if (!writer.Refusal().empty()) {
    AfxMessageBox("Could not save " + strPath + "\n" + writer.Refusal(), MB_ICONINFORMATION);
    return 0;
  }
  // The document stays changed until its file is really written.
  if (!out.Close()) {
    // A read-only file is what the message names; any other cause is named instead.
    const std::string strWhy = out.Result() == FileWriteResult::ReadOnly ? "Check if file is Read-only."
                                                                          : FileWriteReasonText(out.Result());
    AfxMessageBox("Could not open file " + strPath + "\n" + strWhy, MB_ICONINFORMATION);
    return 0;
  }
  doc.m_bDirty = 0;
  doc.SetTitle(strPath);
  RememberRecentFile(doc, strPath);
  doc.m_bViewChanged = 1;
  return 1;
}

int DoFileSaveAs(CZelvorDoc& doc) {
  if (doc.m_bScriptPlaying) return 0;
  const std::string strPrevious = doc.m_strSavePath;
  PromptScanFileName(doc, "Save Scan File As", "SAVE");
  // Cancel ends the Save As there: no second dialog, no message, and the
  // document keeps its file and its changes.
  if (doc.m_strSavePath.empty()) {
    doc.m_strSavePath = strPrevious;
    return 0;
  }
  return DoFileSave(doc);
}

}  // namespace tavrin
