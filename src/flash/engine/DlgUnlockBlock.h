#pragma once
// A locked block met by the Intel erase: unlock it, unlock every block from now
// on, skip it, or abort the erase. Shown from the flash worker through the UI
// thread; the caller fills the message before and reads the choice after.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgUnlockBlock : public CDialog {
 public:
  enum : int {
    IDD = 7182,
    IDC_MESSAGE = 2331,
    IDC_UNLOCK_ALL = 2332,
    IDC_UNLOCK_BLOCK = 2333,
    IDC_SKIP_BLOCK = 2334,
    IDC_ABORT_ERASE = 2335,
    IDC_HELP_BUTTON = 2336,
  };

  CDlgUnlockBlock();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  // Its topic is the one of the erase's lock-bit help.
  void OnHelp() override;
  void OnUnlockAll();
  void OnUnlockBlock();
  void OnSkipBlock();
  void OnAbortErase();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bUnlockAll = 0;
  int m_bUnlockBlock = 0;
  int m_bSkipBlock = 0;
  int m_bAbortErase = 0;
  std::string m_strMessage;
};

}  // namespace tavrin
