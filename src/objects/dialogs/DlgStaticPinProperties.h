#pragma once
// Name, number, net name, colour and mark of a static pin. The opener fills the
// members from the pin and, when m_bEndedWithOk is set, writes them back; an
// empty net name is its to turn into "---".
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgStaticPinProperties : public CDialog {
 public:
  enum : int {
    IDD = 144,
    IDC_PIN_NAME = 1031,
    IDC_PIN_NUMBER = 1032,
    IDC_NET_NAME = 1033,
    IDC_COLORS = 1073,
    IDC_COLOR_GROUP = 1074,
    IDC_MARK_PIN = 1651,
  };
  // Pin colours run from red (2) to black (9): every swatch of the bitmap.
  static constexpr int kFirstColor = 2;
  static constexpr int kColorRows = 8;

  explicit CDlgStaticPinProperties(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnMarkPin() { m_bMarkPin = !m_bMarkPin; }

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::string m_strNetName;
  std::string m_strPinName;
  std::string m_strPinNumber;
  std::vector<COLORREF> m_imageColors;
  int m_bEndedWithOk = 0;
  int m_bMarkPin = 0;
  int m_nColor = kFirstColor;
};

}  // namespace tavrin
