#pragma once
// "Device Interface Timing", the Flash Device Builder's second page: the eight
// time-out exponents of the definition, each a decimal N from 0 to 255.
#include <string>

#include "flash/devicebuilder/FlashBuilderPage.h"

namespace tavrin {

class CDlgFlashDBDevIntrfaceTimingP2 : public CFlashBuilderPage {
 public:
  enum : int {
    IDD = 7148,
    IDC_LOAD = 2121,
    IDC_SAVE = 2122,
    IDC_CLEAR_THIS_PAGE = 2123,
    IDC_CLEAR_ALL_PAGES = 2124,
    IDC_TIMEOUT_SINGLE_BYTE = 2125,
    IDC_TIMEOUT_MAX_BUFFER = 2126,
    IDC_TIMEOUT_BLOCK_ERASE = 2127,
    IDC_TIMEOUT_CHIP_ERASE = 2128,
    IDC_MAX_SINGLE_BYTE_FACTOR = 2129,
    IDC_MAX_BUFFER_WRITE_FACTOR = 2130,
    IDC_MAX_BLOCK_ERASE_FACTOR = 2131,
    IDC_MAX_CHIP_ERASE_FACTOR = 2132,
  };

  CDlgFlashDBDevIntrfaceTimingP2();

  const DialogLayout& GetLayout() const override;
  int OnSetActive() override;
  int OnKillActive() override;
  void OnClearThisPage();
  void OnClearAllPages();

  void ShowTimeouts();
  void SaveTimeoutControls();
  int CheckTimeouts();
  // Blanks at either end aside, only digits, worth 0 to 255.
  static bool IsDecimalByte(const std::string& strText);

 protected:
  const MessageMap& GetMessageMap() const override;
  int TakeAndCheckForSave() override;
  void ShowDefinition() override { ShowTimeouts(); }
};

}  // namespace tavrin
