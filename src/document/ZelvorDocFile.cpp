// File New, closing and File Exit, with the questions asked before the document
// is emptied or the program ends.
#include "document/ZelvorDoc.h"

#include "app/MainFrame.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "document/ScanFileCommands.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/Ui.h"
#include "port/JtagPort.h"
#include "script/ScriptPlayer.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

constexpr const char* kSaveQuestion = "Do you want to save current file?";
constexpr const char* kSaveScriptOnCloseQuestion = "Do you want to save current script file?";

}  // namespace

std::string CZelvorDoc::ExtestDeviceList(const char* pszSeparator, bool bTrailing, int* pnLastMode) const {
  std::string strList;
  for (const auto& device : m_listDevices) {
    if (device->m_nMode != CScanObj::kModeExtest && device->m_nMode != CScanObj::kModeIntest) continue;
    if (!bTrailing && !strList.empty()) strList += pszSeparator;
    strList += device->m_strDeviceName;
    if (bTrailing) strList += pszSeparator;
    if (pnLastMode) *pnLastMode = device->m_nMode;
  }
  return strList;
}

int CZelvorDoc::ConfirmExtestExit(bool bTrailingComma) {
  if (!m_bShowExtestExitWarning) return 1;
  int nLastMode = 0;
  const std::string strList = ExtestDeviceList(",", bTrailingComma, &nLastMode);
  if (strList.empty()) return 1;
  CDlgExtestExitWarning dlg;
  dlg.m_strDutNames = strList;
  dlg.m_nMode = nLastMode;
  dlg.m_bShowWarning = m_bShowExtestExitWarning;
  const int nResult = dlg.DoModal();
  m_bShowExtestExitWarning = dlg.m_bShowWarning;
  return nResult == IDOK ? 1 : 0;
}

int CZelvorDoc::AskSaveDocument() {
  if (!m_bDirty) return 1;
  const int nAnswer = AfxMessageBox(kSaveQuestion, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (nAnswer == IDCANCEL) return 0;
  // A Save As that was cancelled or failed must not let the changes go.
  if (nAnswer == IDYES && !DoFileSaveAs()) return 0;
  m_bDirty = 0;
  return 1;
}

int CZelvorDoc::DoFileSaveAs() { return tavrin::DoFileSaveAs(*this); }
void CZelvorDoc::OnFileOpen() { tavrin::OnFileOpen(*this); }
void CZelvorDoc::OnFileSave() { tavrin::DoFileSave(*this); }
void CZelvorDoc::OnFileSaveAs() { tavrin::DoFileSaveAs(*this); }
void CZelvorDoc::OnFileMruFile1() { OnFileMruFile(*this, 0); }
void CZelvorDoc::OnFileMruFile2() { OnFileMruFile(*this, 1); }
void CZelvorDoc::OnFileMruFile3() { OnFileMruFile(*this, 2); }
void CZelvorDoc::OnFileMruFile4() { OnFileMruFile(*this, 3); }

void CZelvorDoc::OnFileNew() {
  CWaitCursor wait;
  if (m_bScriptPlaying) return;
  if (!ConfirmExtestExit(true) || !AskSaveDocument()) {
    m_bNewCancelled = 1;
    return;
  }
  SetTitle("Untitled");
  // The selection lists point into the object lists: empty them first.
  EmptySelectionLists();
  DeleteCanvasObjects();
  DeleteObjectList(m_listDevices, "SCANOBJ");
  m_posInsertAfter = m_posInsertBefore = nullptr;
  m_strSavePath.clear();
  m_bPortDefined = 0;
  if (m_pPort) {
    m_pPort->ClosePort();
    m_pPort.reset();
  }
  if (m_bPowerLed) {
    m_pPowerLed.reset();
    m_bPowerLed = 0;
  }
  m_astrScanLines.clear();
  // What the mouse last pointed at has gone with the document.
  SetStatusPaneText(0, "");
  m_bViewChanged = 1;
  m_bSkipConfigRead = 1;
  OnNewDocument();
  UpdateAllViews(CZelvorView::kHintNewContents);
}

int CZelvorDoc::CanCloseDocument() {
  // A script run ends first; when its call is still on the stack, the program
  // closes once that call has returned, asking the same questions then.
  if (m_pView && m_pView->GetScriptPlayer().EndRunBeforeClose([this] { OnCloseDocument(); })) return 0;
  if (!ConfirmExtestExit(false) || !AskSaveDocument()) return 0;
  // A deletion in the script viewer changed the script as well.
  TakeSvfViewerEdits();
  if (m_bScriptModified) {
    if (AfxMessageBox(kSaveScriptOnCloseQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES && !DoScriptSaveAs()) return 0;
    m_bScriptModified = 0;
  }
  // Only a close that goes through ends the log session: a cancelled one
  // leaves it to be written later.
  SaveLogOnClose();
  return 1;
}

int CZelvorDoc::OnCloseDocument() {
  if (!CanCloseDocument()) return 0;
  if (m_pMainFrame) m_pMainFrame->CloseFrame();
  return 1;
}

void CZelvorDoc::OnAppExit() { OnCloseDocument(); }

}  // namespace tavrin
