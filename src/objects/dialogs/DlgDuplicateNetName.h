#pragma once
// Asked by the net-name loader when a file gives a pin another net name. The
// opener sets the three lines and reads m_strAnswer: "No", "Yes", "YesToAll", or
// empty when the dialog was closed any other way.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgDuplicateNetName : public CDialog {
 public:
  enum : int {
    IDD = 235,
    IDC_YES_TO_ALL = 1764,
    IDC_YES = 1765,
    IDC_NO = 1766,
    IDC_LINE1 = 1767,
    IDC_LINE2 = 1768,
    IDC_LINE3 = 1769,
  };

  explicit CDlgDuplicateNetName(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnNo() { Answer("No"); }
  void OnYes() { Answer("Yes"); }
  void OnYesToAll() { Answer("YesToAll"); }

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void Answer(const char* pszAnswer);

 public:
  std::string m_strLine1;
  std::string m_strLine2;
  std::string m_strLine3;
  std::string m_strAnswer;
};

}  // namespace tavrin
