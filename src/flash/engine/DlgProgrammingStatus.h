#pragma once
// The modal Programming Status window of a flash run: its tick empties the
// status ring into the list and shows the run words as bars and marks. It ends
// only once the worker has set the done flag, so that no second run and no
// write-back of the run's settings meets a live worker.
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgProgrammingStatus : public CDialog {
 public:
  enum { IDD = 7190 };
  enum ControlId {
    IDC_ERASE_DONE = 2384,
    IDC_PROGRAM_DONE = 2385,
    IDC_VERIFY_DONE = 2386,
    IDC_ERASE_PROGRESS = 2387,
    IDC_PROGRAM_PROGRESS = 2388,
    IDC_VERIFY_PROGRESS = 2389,
    IDC_STATUS_LIST = 2390,
    IDC_SAVE_TO_FILE = 2391,
    IDC_ABORT = 2392,
    IDC_CLOSE = 2393,
    IDC_ERASE_FAILED = 2394,
    IDC_PROGRAM_FAILED = 2395,
    IDC_VERIFY_FAILED = 2396,
  };
  static constexpr unsigned kTimerId = 1;
  static constexpr unsigned kTickMs = 250;
  static constexpr const char* kReportTitle = "Save SPI Flash Program Status";

  explicit CDlgProgrammingStatus(CDialog* pParent = nullptr);
  const DialogLayout& GetLayout() const override;

  int OnInitDialog() override;
  void OnTimer(unsigned nIDEvent) override;
  void OnOK() override;
  // Escape and the close box: nothing while the run lives, Close after it.
  void OnCancel() override;
  void OnAbort();
  void OnClose();
  void OnSaveToFile();

  void InitStatusList();
  void AddStatusLine(const std::string& strLine);
  void ShowEraseDone(int bShow);
  void ShowProgramDone(int bShow);
  void ShowVerifyDone(int bShow);
  void ShowEraseFailed(int bShow);
  void ShowProgramFailed(int bShow);
  void ShowVerifyFailed(int bShow);
  // The report's path from a save-file dialog; empty when cancelled.
  std::string PromptReportFileName();
  // The report of the list's lines; false, and a message that says why, when
  // the file cannot be written.
  bool WriteReport(const std::string& strPath);
  // Both status windows' report: title, date line, two empty lines, the lines.
  static bool WriteStatusReport(const std::string& strPath, const std::vector<std::string>& astrLines);
  // Both status windows' save-file dialog, under its title; empty when cancelled.
  static std::string PromptStatusReportName(const std::string& strTitle);

  // Called once, from the first tick that sees the run done: the run's owner
  // joins its worker there.
  std::function<void()> m_onRunDone;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void ShowMark(int nId, int bShow);
  bool m_bDoneSeen = false;
};

}  // namespace tavrin
