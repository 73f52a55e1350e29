#pragma once
// The text, border, font and colour of a text box, for adding one and for
// changing it later. The opener creates or updates the text box after OK.
#include <string>

#include "platform/Dialog.h"
#include "platform/Font.h"

namespace tavrin {

class CDlgAddTextBox : public CDialog {
 public:
  enum : int {
    IDD = 226,
    IDC_TEXT = 1484,
    IDC_SHOW_BORDER = 1485,
    IDC_SELECT_FONT = 4,
  };

  CDlgAddTextBox() : CDialog(IDD) {}

  // Arial 16, bold, Swiss family: what a new text box is drawn in.
  static LOGFONT DefaultFont();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSelectFont();
  void OnShowBorder() { m_bShowBorder = !m_bShowBorder; }

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bShowBorder = 0;
  std::string m_strText;
  LOGFONT m_lfFont = DefaultFont();
  COLORREF m_crColor = 0;
  int m_bModify = 0;
};

}  // namespace tavrin
