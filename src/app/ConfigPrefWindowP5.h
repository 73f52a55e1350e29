#pragma once
// "Window Size/Position" page of the Configuration Preferences sheet: the main
// window's current place and size, applied on OK, and the defaults of the next start.
#include "platform/Dialog.h"

namespace tavrin {

class CConfigPrefWindowP5 : public CPropertyPage {
 public:
  enum : int {
    IDD = 7158,
    IDC_CURRENT_WIDTH = 2137,
    IDC_CURRENT_HEIGHT = 2138,
    IDC_DEFAULT_WIDTH = 2139,
    IDC_DEFAULT_HEIGHT = 2140,
    IDC_CURRENT_X = 2141,
    IDC_CURRENT_Y = 2142,
    IDC_DEFAULT_X = 2143,
    IDC_DEFAULT_Y = 2144,
    IDC_SET_AS_DEFAULT = 2145,
    IDC_SIZE_GROUP = 1960,
    IDC_POSITION_GROUP = 1961,
  };
  static constexpr int kMaxValue = 10000;

  CConfigPrefWindowP5() : CPropertyPage(IDD) {}

  const DialogLayout& GetLayout() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The current values as the edits hold them become the defaults; a value out of
  // range is reported and nothing is copied.
  void OnSetAsDefault();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_nCurrentHeight = 0;
  int m_nCurrentWidth = 0;
  int m_nDefaultWindowHeight = 0;
  int m_nDefaultWindowWidth = 0;
  int m_nCurrentX = 0;
  int m_nCurrentY = 0;
  int m_nDefaultWindowX = 0;
  int m_nDefaultWindowY = 0;
};

}  // namespace tavrin
