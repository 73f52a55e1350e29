#pragma once
// "Device Interface Voltages (Optional)", the Flash Device Builder's third page:
// the program/erase supply limits of the definition, each typed as a units digit
// and a tenths digit.
#include <string>

#include "flash/devicebuilder/FlashBuilderPage.h"

namespace tavrin {

class CDlgFlashDBDevIntrfaceVoltP3 : public CFlashBuilderPage {
 public:
  enum : int {
    IDD = 7149,
    IDC_LOAD = 2116,
    IDC_SAVE = 2117,
    IDC_CLEAR_THIS_PAGE = 2118,
    IDC_CLEAR_ALL_PAGES = 2119,
    IDC_VPP_MIN_UNITS = 2122,
    IDC_VPP_MIN_TENTHS = 2123,
    IDC_VCC_MIN_UNITS = 2124,
    IDC_VCC_MIN_TENTHS = 2125,
    IDC_VPP_MAX_UNITS = 2126,
    IDC_VPP_MAX_TENTHS = 2127,
    IDC_VCC_MAX_UNITS = 2132,
    IDC_VCC_MAX_TENTHS = 2133,
  };

  CDlgFlashDBDevIntrfaceVoltP3();

  const DialogLayout& GetLayout() const override;
  int OnSetActive() override;
  int OnKillActive() override;
  void OnClearThisPage();
  void OnClearAllPages();

  void ShowVoltages();
  void SaveVoltageControls();
  int CheckVoltages();
  // Blanks at either end aside, one decimal digit (leading zeros allowed).
  static bool IsDecimalDigit(const std::string& strText);

 protected:
  const MessageMap& GetMessageMap() const override;
  int TakeAndCheckForSave() override;
  void ShowDefinition() override { ShowVoltages(); }
};

}  // namespace tavrin
