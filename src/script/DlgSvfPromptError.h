#pragma once
// A check failed in the step after a user prompt: go on, or redo the prompt's
// step. m_bRedo is 1 only after Redo.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfPromptError : public CDialog {
 public:
  enum { IDD = 275 };
  enum ControlId { IDC_TEXT = 1834, IDC_CONTINUE = 1835, IDC_REDO = 1836 };

  CDlgSvfPromptError();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnContinue();
  void OnRedo();

  std::string m_strText;
  int m_bRedo = 0;

 protected:
  const MessageMap& GetMessageMap() const override;
};

}  // namespace tavrin
