#pragma once
// A statement the player cannot carry out whole: go on after it, or quit the
// play. Closed any other way the answer stays empty, which goes on.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfContinueQuit : public CDialog {
 public:
  enum { IDD = 274 };
  enum ControlId { IDC_MESSAGE = 1832, IDC_CONTINUE = 1831, IDC_QUIT = 1830 };

  CDlgSvfContinueQuit();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnContinue();
  void OnQuit();

  std::string m_strMessage;
  std::string m_strAnswer;

 protected:
  const MessageMap& GetMessageMap() const override;
};

}  // namespace tavrin
