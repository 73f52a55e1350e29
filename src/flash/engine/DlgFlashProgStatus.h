#pragma once
// The older modeless Flash Program Status window. The document builds it with
// itself and deletes it with itself; it keeps the view it was given.
#include "platform/Dialog.h"

namespace tavrin {

class CZelvorView;

class CDlgFlashProgStatus : public CDialog {
 public:
  enum { IDD = 7132 };
  enum ControlId {
    IDC_STATUS_LIST = 2000,
    IDC_ERASE_PROGRESS = 2002,
    IDC_PROGRAM_PROGRESS = 2003,
    IDC_VERIFY_PROGRESS = 2004,
    IDC_ERASE_DONE = 2005,
    IDC_PROGRAM_DONE = 2006,
    IDC_VERIFY_DONE = 2007,
    IDC_ERASE_FAILED = 2008,
    IDC_PROGRAM_FAILED = 2009,
    IDC_VERIFY_FAILED = 2010,
    IDC_SAVE_TO_FILE = 10,
    IDC_CLOSE = 2126,
  };

  static constexpr const char* kReportTitle = "Save Flash Program Status";

  explicit CDlgFlashProgStatus(CZelvorView* pView);
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  // Close, OK and the window's close request destroy the window.
  void OnOK() override;
  void OnCancel() override;
  void OnClose();
  void OnSaveToFile();

  void InitStatusList();
  void AddStatusLine(std::string strLine);
  void ShowEraseDone(int bShow);
  void ShowProgramDone(int bShow);
  void ShowVerifyDone(int bShow);
  void ShowEraseFailed(int bShow);
  void ShowProgramFailed(int bShow);
  void ShowVerifyFailed(int bShow);

  CZelvorView* m_pView;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void ShowMark(int nId, int bShow);
};

}  // namespace tavrin
