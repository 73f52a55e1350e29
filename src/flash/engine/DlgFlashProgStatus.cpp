/*
 * A modeless window that tracks the erase, program and verify stages of a flash run. Each stage
 * has a 0-to-100 progress bar plus a done picture and a failed picture that start hidden. The
 * owner drives it through AddStatusLine and the Show calls, and Save To File writes every list
 * line out through CDlgProgrammingStatus. Close, OK and cancel destroy the window instead of
 * ending a modal loop.
 */
#include "flash/engine/DlgFlashProgStatus.h"

#include <string>
#include <vector>

#include "app/DialogBitmaps.h"
#include "flash/engine/DlgProgrammingStatus.h"

namespace tavrin {

CDlgFlashProgStatus::CDlgFlashProgStatus(CZelvorView* pView) : CDialog(IDD), m_pView(pView) {}

const DialogLayout& CDlgFlashProgStatus::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Flash Program Status",
      {
          {IDC_STATIC, ControlKind::Static, "Erase", 0, 0, 0},
          {IDC_ERASE_PROGRESS, ControlKind::Progress, "", 0, 0, 1, 1, 2},
          {IDC_ERASE_DONE, ControlKind::Picture, kFlashDoneFile, 0, 0, 3, 1, 1, CS_HIDDEN},
          {IDC_ERASE_FAILED, ControlKind::Picture, kFlashFailedFile, 0, 0, 3, 1, 1, CS_HIDDEN},
          {IDC_STATIC, ControlKind::Static, "Program", 0, 1, 0},
          {IDC_PROGRAM_PROGRESS, ControlKind::Progress, "", 0, 1, 1, 1, 2},
          {IDC_PROGRAM_DONE, ControlKind::Picture, kFlashDoneFile, 0, 1, 3, 1, 1, CS_HIDDEN},
          {IDC_PROGRAM_FAILED, ControlKind::Picture, kFlashFailedFile, 0, 1, 3, 1, 1, CS_HIDDEN},
          {IDC_STATIC, ControlKind::Static, "Verify", 0, 2, 0},
          {IDC_VERIFY_PROGRESS, ControlKind::Progress, "", 0, 2, 1, 1, 2},
          {IDC_VERIFY_DONE, ControlKind::Picture, kFlashDoneFile, 0, 2, 3, 1, 1, CS_HIDDEN},
          {IDC_VERIFY_FAILED, ControlKind::Picture, kFlashFailedFile, 0, 2, 3, 1, 1, CS_HIDDEN},
          {IDC_STATUS_LIST, ControlKind::ListBox, "", 0, 3, 0, 1, 5, 0, 60, 12},
          {IDC_CLOSE, ControlKind::PushButton, "Close", 0, 4, 2},
          {IDC_SAVE_TO_FILE, ControlKind::PushButton, "Save To File", 0, 4, 3},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 4},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgFlashProgStatus::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_CLOSE, BN_CLICKED, &CDlgFlashProgStatus::OnClose),
      On(IDC_SAVE_TO_FILE, BN_CLICKED, &CDlgFlashProgStatus::OnSaveToFile),
  };
  return map;
}

int CDlgFlashProgStatus::OnInitDialog() {
  CDialog::OnInitDialog();
  // The bars are set to 0 to 100, so the positions the owner gives them read as percentages: 50
  // fills half a bar.
  for (int nId : {IDC_ERASE_PROGRESS, IDC_PROGRAM_PROGRESS, IDC_VERIFY_PROGRESS}) GetProgress(nId).SetRange(0, 100);
  InitStatusList();
  return 1;
}

void CDlgFlashProgStatus::OnOK() { DestroyWindow(); }
void CDlgFlashProgStatus::OnCancel() { DestroyWindow(); }
void CDlgFlashProgStatus::OnClose() { DestroyWindow(); }

// Removes every line; OnInitDialog calls it so the list starts empty.
void CDlgFlashProgStatus::InitStatusList() { GetListBox(IDC_STATUS_LIST).ResetContent(); }

void CDlgFlashProgStatus::AddStatusLine(std::string strLine) {
  CListBox list = GetListBox(IDC_STATUS_LIST);
  // Selecting the index that AddString returns makes the newest line the selected one, so the
  // latest status stands out as lines are added.
  list.SetCurSel(list.AddString(strLine));
}

// A stage's done and failed pictures share one grid cell, column 3 of the stage's row. Each call
// changes only one picture, so showing both leaves them overlapping.
void CDlgFlashProgStatus::ShowMark(int nId, int bShow) { GetDlgItem(nId)->ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
void CDlgFlashProgStatus::ShowEraseDone(int bShow) { ShowMark(IDC_ERASE_DONE, bShow); }
void CDlgFlashProgStatus::ShowProgramDone(int bShow) { ShowMark(IDC_PROGRAM_DONE, bShow); }
void CDlgFlashProgStatus::ShowVerifyDone(int bShow) { ShowMark(IDC_VERIFY_DONE, bShow); }
void CDlgFlashProgStatus::ShowEraseFailed(int bShow) { ShowMark(IDC_ERASE_FAILED, bShow); }
void CDlgFlashProgStatus::ShowProgramFailed(int bShow) { ShowMark(IDC_PROGRAM_FAILED, bShow); }
void CDlgFlashProgStatus::ShowVerifyFailed(int bShow) { ShowMark(IDC_VERIFY_FAILED, bShow); }

void CDlgFlashProgStatus::OnSaveToFile() {
  const std::string strPath = CDlgProgrammingStatus::PromptStatusReportName(kReportTitle);
  // An empty path returns before the list is read, so nothing is written.
  if (strPath.empty()) return;
  std::vector<std::string> astrLines;
  CListBox list = GetListBox(IDC_STATUS_LIST);
  // Copies the lines in list order, top to bottom, as the report's lines.
  for (int i = 0; i < list.GetCount(); ++i) astrLines.push_back(list.GetText(i));
  CDlgProgrammingStatus::WriteStatusReport(strPath, astrLines);
}

}  // namespace tavrin
