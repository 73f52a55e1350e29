#pragma once
// The power LED's label and colour, for adding it and for changing it later.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgAddPowerLED : public CDialog {
 public:
  enum : int {
    IDD = 221,
    IDC_LABEL = 1408,
    IDC_LABEL_TEXT = 1040,
    IDC_COLORS = 1409,
    IDC_COLOR_GROUP = 1096,
  };
  static constexpr const char* kDefaultLabel = "POWER";

  CDlgAddPowerLED() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 public:
  std::vector<COLORREF> m_imlColors;
  std::string m_strLabel;
  int m_nColor = 3;  // the opener always sets it
  int m_bModify = 0;
};

}  // namespace tavrin
