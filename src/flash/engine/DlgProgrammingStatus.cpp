/*
 * Shows a flash run's progress while a worker thread does the work, reading the run's state from
 * globals the worker sets and from the status message ring. A 250 ms timer drives it all: it
 * answers the worker's pending UI requests, drains the ring into the list, copies the percent
 * globals into the three bars and shows the done or failed marks. Once the worker's done flag is
 * seen, Close, Save and Help are enabled, ABORT is disabled and m_onRunDone runs once. The window
 * can end only after that flag, and Save To File writes the list's lines into a text report.
 */
#include "flash/engine/DlgProgrammingStatus.h"

#include "app/DialogBitmaps.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/CommonDialogs.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "platform/UiRequest.h"

namespace tavrin {

// The parent pointer is accepted but not kept.
CDlgProgrammingStatus::CDlgProgrammingStatus(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgProgrammingStatus::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Programming Status",
      {
          {IDC_STATIC, ControlKind::Static, "Erasing:", 0, 0, 0},
          {IDC_ERASE_PROGRESS, ControlKind::Progress, "", 0, 0, 1, 1, 2},
          {IDC_ERASE_DONE, ControlKind::Picture, kFlashDoneFile, 0, 0, 3, 1, 1, CS_HIDDEN},
          {IDC_ERASE_FAILED, ControlKind::Picture, kFlashFailedFile, 0, 0, 3, 1, 1, CS_HIDDEN},
          {IDC_STATIC, ControlKind::Static, "Program:", 0, 1, 0},
          {IDC_PROGRAM_PROGRESS, ControlKind::Progress, "", 0, 1, 1, 1, 2},
          {IDC_PROGRAM_DONE, ControlKind::Picture, kFlashDoneFile, 0, 1, 3, 1, 1, CS_HIDDEN},
          {IDC_PROGRAM_FAILED, ControlKind::Picture, kFlashFailedFile, 0, 1, 3, 1, 1, CS_HIDDEN},
          {IDC_STATIC, ControlKind::Static, "Verify:", 0, 2, 0},
          {IDC_VERIFY_PROGRESS, ControlKind::Progress, "", 0, 2, 1, 1, 2},
          {IDC_VERIFY_DONE, ControlKind::Picture, kFlashDoneFile, 0, 2, 3, 1, 1, CS_HIDDEN},
          {IDC_VERIFY_FAILED, ControlKind::Picture, kFlashFailedFile, 0, 2, 3, 1, 1, CS_HIDDEN},
          {IDC_STATUS_LIST, ControlKind::ListView, "", 0, 3, 0, 1, 5, CS_NOHEADER | CS_TEXTROWS, 90, 16},
          {IDC_ABORT, ControlKind::PushButton, "ABORT", 0, 4, 0},
          {IDC_CLOSE, ControlKind::PushButton, "Close", 0, 4, 2},
          {IDC_SAVE_TO_FILE, ControlKind::PushButton, "Save To File", 0, 4, 3},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 4},
          {IDOK, ControlKind::PushButton, "Button1", 0, 4, 1, 1, 1, CS_DEFAULT | CS_HIDDEN},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgProgrammingStatus::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ABORT, BN_CLICKED, &CDlgProgrammingStatus::OnAbort),
      On(IDC_CLOSE, BN_CLICKED, &CDlgProgrammingStatus::OnClose),
      On(IDC_SAVE_TO_FILE, BN_CLICKED, &CDlgProgrammingStatus::OnSaveToFile),
  };
  return map;
}

int CDlgProgrammingStatus::OnInitDialog() {
  CDialog::OnInitDialog();
  // Save, Help and Close stay disabled until a tick sees the run done, so no button can end or
  // save the window while the run is still going.
  GetDlgItem(IDC_SAVE_TO_FILE)->EnableWindow(0);
  GetDlgItem(IDHELP)->EnableWindow(0);
  GetDlgItem(IDC_CLOSE)->EnableWindow(0);
  for (int nId : {IDC_VERIFY_PROGRESS, IDC_PROGRAM_PROGRESS, IDC_ERASE_PROGRESS}) {
    CProgressCtrl bar = GetProgress(nId);
    // A range of 0 to 100 means the g_n*Percent values the timer copies in are read as
    // percentages.
    bar.SetRange(0, 100);
    bar.SetPos(0);
  }
  // All six marks start hidden; after this, the timer only ever shows them.
  for (int nId : {IDC_ERASE_DONE, IDC_PROGRAM_DONE, IDC_VERIFY_DONE, IDC_ERASE_FAILED, IDC_PROGRAM_FAILED,
                  IDC_VERIFY_FAILED})
    ShowMark(nId, 0);
  InitStatusList();
  CenterWindow();
  // The timer starts last, once the list and the controls it writes to are ready.
  SetTimer(kTimerId, kTickMs);
  return 1;
}

void CDlgProgrammingStatus::InitStatusList() {
  CListCtrl list = GetListCtrl(IDC_STATUS_LIST);
  list.DeleteAllItems();
  list.InsertColumn(0, "", LVCFMT_LEFT, 1000);
}

void CDlgProgrammingStatus::AddStatusLine(const std::string& strLine) {
  CListCtrl list = GetListCtrl(IDC_STATUS_LIST);
  const int nItem = list.InsertItem(list.GetItemCount(), strLine);
  // Scrolls so the newest line stays in view.
  list.EnsureVisible(nItem, 0);
}

void CDlgProgrammingStatus::OnTimer(unsigned nIDEvent) {
  // Ticks from any other timer id are ignored.
  if (nIDEvent != kTimerId) return;
  // A worker waiting for a message box or dialog is answered on this thread.
  ServiceUiRequests();
  // Read before the ring and the flags: the worker sets it last, so a run seen
  // done has every line and mark in place, and none is left out of the window.
  const bool bDone = g_bFlashRunDone != 0;
  while (!IsStatusRingEmpty()) AddStatusLine(PopStatusMessage());
  // The bars are set from the globals on every tick, so they follow the worker without any message
  // from it.
  GetProgress(IDC_VERIFY_PROGRESS).SetPos(g_nVerifyPercent);
  GetProgress(IDC_PROGRAM_PROGRESS).SetPos(g_nProgramPercent);
  GetProgress(IDC_ERASE_PROGRESS).SetPos(g_nErasePercent);
  // Marks are only ever shown here; a mark once set stays for the dialog's life.
  if (g_bEraseOk) ShowEraseDone(1);
  if (g_bProgramOk) ShowProgramDone(1);
  if (g_bVerifyOk) ShowVerifyDone(1);
  if (g_bEraseFailed) ShowEraseFailed(1);
  if (g_bProgramFailed) ShowProgramFailed(1);
  if (g_bVerifyFailed) ShowVerifyFailed(1);
  // This block runs on every tick after the run ends; only the callback is guarded so that it
  // fires once.
  if (bDone) {
    GetDlgItem(IDC_SAVE_TO_FILE)->EnableWindow(1);
    GetDlgItem(IDHELP)->EnableWindow(1);
    GetDlgItem(IDC_CLOSE)->EnableWindow(1);
    GetDlgItem(IDC_ABORT)->EnableWindow(0);
    if (!m_bDoneSeen) {
      m_bDoneSeen = true;
      // An empty callback is skipped, but m_bDoneSeen is still set, so the check is not repeated.
      if (m_onRunDone) m_onRunDone();
    }
  }
}

// Only raises the abort flag for the worker; the window stays up until the worker reports done.
void CDlgProgrammingStatus::OnAbort() { g_bFlashAbort = 1; }

void CDlgProgrammingStatus::OnOK() {
  // The hidden default button takes Enter. Before the run ends, Enter acts as ABORT; after it,
  // Enter closes the dialog as IDOK.
  if (g_bFlashRunDone) EndDialog(IDOK);
  else OnAbort();
}

void CDlgProgrammingStatus::OnCancel() {
  if (g_bFlashRunDone) OnClose();
}

void CDlgProgrammingStatus::OnClose() {
  g_bFlashAbort = 1;
  // The button is disabled while the run lives; a click that still comes
  // through must not end the dialog under a live worker.
  if (!g_bFlashRunDone) return;
  // The timer is stopped before the dialog ends, so no tick runs against a closed window.
  KillTimer(kTimerId);
  EndDialog(IDCANCEL);
}

void CDlgProgrammingStatus::ShowMark(int nId, int bShow) { GetDlgItem(nId)->ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
void CDlgProgrammingStatus::ShowEraseDone(int bShow) { ShowMark(IDC_ERASE_DONE, bShow); }
void CDlgProgrammingStatus::ShowProgramDone(int bShow) { ShowMark(IDC_PROGRAM_DONE, bShow); }
void CDlgProgrammingStatus::ShowVerifyDone(int bShow) { ShowMark(IDC_VERIFY_DONE, bShow); }
void CDlgProgrammingStatus::ShowEraseFailed(int bShow) { ShowMark(IDC_ERASE_FAILED, bShow); }
void CDlgProgrammingStatus::ShowProgramFailed(int bShow) { ShowMark(IDC_PROGRAM_FAILED, bShow); }
void CDlgProgrammingStatus::ShowVerifyFailed(int bShow) { ShowMark(IDC_VERIFY_FAILED, bShow); }

std::string CDlgProgrammingStatus::PromptStatusReportName(const std::string& strTitle) {
  // Sets the default extension ERR and the overwrite prompt; filter index 1 selects the text-file
  // filter first.
  CFileDialog dlg(0, "ERR", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Text Files (*.txt)|*.txt|AllFiles (*.*)|*.*||");
  dlg.m_strTitle = strTitle;
  dlg.m_nFilterIndex = 1;
  // Any result other than IDOK, cancel included, gives an empty path, which OnSaveToFile treats as
  // nothing to do.
  if (dlg.DoModal() != IDOK) return "";
  return dlg.GetPathName();
}

std::string CDlgProgrammingStatus::PromptReportFileName() { return PromptStatusReportName(kReportTitle); }

bool CDlgProgrammingStatus::WriteStatusReport(const std::string& strPath, const std::vector<std::string>& astrLines) {
  CTextWriter writer(strPath);
  writer.WriteLine("Prom Program Status ");
  writer.WriteLine(CurrentAsctimeLine());
  writer.WriteLine("");
  writer.WriteLine("");
  for (const std::string& strLine : astrLines) writer.WriteLine(strLine);
  return CloseSavedFile(writer);
}

bool CDlgProgrammingStatus::WriteReport(const std::string& strPath) {
  std::vector<std::string> astrLines;
  CListCtrl list = GetListCtrl(IDC_STATUS_LIST);
  // Reads column 0, the list's only column, top to bottom in display order.
  for (int i = 0; i < list.GetItemCount(); ++i) astrLines.push_back(list.GetItemText(i, 0));
  return WriteStatusReport(strPath, astrLines);
}

void CDlgProgrammingStatus::OnSaveToFile() {
  const std::string strPath = PromptReportFileName();
  // An empty path means the file dialog was cancelled, so nothing is written.
  if (strPath.empty()) return;
  WriteReport(strPath);
}

}  // namespace tavrin
