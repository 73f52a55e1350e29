#pragma once
// The player's user query: the question and its two answers. Closed any other
// way the answer stays empty, which the player counts as FAIL.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfShowQuery : public CDialog {
 public:
  enum { IDD = 267 };
  enum ControlId { IDC_TEXT = 1850, IDC_PASS = 1808, IDC_FAIL = 1809 };

  CDlgSvfShowQuery();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPass();
  void OnFail();

  std::string m_strAnswer;
  std::string m_strText;

 protected:
  const MessageMap& GetMessageMap() const override;
};

}  // namespace tavrin
