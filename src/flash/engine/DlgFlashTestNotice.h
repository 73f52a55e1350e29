#pragma once
// The notice before Flash Test replaces the canvas objects with its panel:
// Continue, save the current scan file first, or Cancel.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashTestNotice : public CDialog {
 public:
  enum { IDD = 7138 };
  enum ControlId : int { IDC_SAVE_SCAN_FILE = 2049, IDC_NOTICE_HELP = 2407 };

  CDlgFlashTestNotice();
  const DialogLayout& GetLayout() const override;

  // Ends the dialog as OK with the save flag set.
  void OnSaveScanFile();
  void OnNoticeHelp() { OnHelp(); }

  int m_bSaveScanFile = 0;

 protected:
  const MessageMap& GetMessageMap() const override;
};

}  // namespace tavrin
