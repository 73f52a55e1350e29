#pragma once
// The Options page of the SPI Flash Programmer sheet: erase, verify and
// protection-bit options and how the data file's addresses map onto the flash.
// Check boxes and radio buttons write the setup at once; the three value boxes
// are taken when the page is left.
#include <cstdint>
#include <string>

#include "flash/spi/SpiSetupPage.h"

namespace tavrin {

class CDlgFlashSpiProgSetupOptionsP4 : public CSpiSetupPage {
 public:
  enum : int {
    IDD = 7177,
    IDC_SETUP_FILE = 2260,
    IDC_VERBOSE_ERASE = 2261,
    IDC_ERASE_BEFORE = 2263,
    IDC_VERIFY_AFTER = 2264,
    IDC_USE_FILE_ADDRESS = 2265,
    IDC_ADD_OFFSET = 2266,
    IDC_ADD_OFFSET_VALUE = 2267,
    IDC_SUB_OFFSET = 2268,
    IDC_SUB_OFFSET_VALUE = 2269,
    IDC_IGNORE_FILE_ADDRESS = 2270,
    IDC_OVERRIDE_ADDRESS = 2271,
    IDC_VERBOSE_WRITE = 2272,
    IDC_VERBOSE_INFO = 2274,
    IDC_NO_VERIFY_ERROR_DIALOG = 2275,
    IDC_CLEAR_ALL_PAGES = 2276,
    IDC_CLEAR_THIS_PAGE = 2277,
    IDC_LOAD = 2278,
    IDC_SAVE = 2279,
    IDC_ERASE_ENTIRE_DEVICE = 2280,
    IDC_AUTO_CLEAR_PROTECTION = 2281,
    IDC_PROGRAMMING_GROUP = 2400,
    IDC_ERASE_GROUP = 2401,
  };

  CDlgFlashSpiProgSetupOptionsP4() : CSpiSetupPage(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnSetActive() override;
  int OnKillActive() override;

  void RefreshFromSetup();
  // Upper case, at most eight characters, hexadecimal digits only; an empty
  // text is valid. bShow shows the two-line message when it is not.
  static bool ValidateHexAddress(const std::string& strText, int bShow);
  // The value boxes of the address modes that are set into the setup; false,
  // after the message, at the first invalid one, which keeps its old value.
  bool StoreAddressValues();

  void OnEraseBeforeProgramming();
  void OnVerifyAfterProgramming();
  void OnAutoClearProtection();
  void OnNoVerifyErrorDialog();
  void OnVerboseErase();
  void OnVerboseWrite();
  void OnVerboseInfo();
  void OnEraseEntireDevice();
  void OnUseFileAddress() { SelectAddressMode(0); }
  void OnAddOffset() { SelectAddressMode(1); }
  void OnSubtractOffset() { SelectAddressMode(2); }
  void OnIgnoreFileAddress() { SelectAddressMode(3); }
  void OnClearThisPage();
  void OnClearAllPages();

 protected:
  const MessageMap& GetMessageMap() const override;
  // Save first takes the value boxes as leaving the page does.
  bool BeforeSpiSave() override { return StoreAddressValues(); }
  void AfterSpiLoad() override { RefreshFromSetup(); }
  int SetupFileBox() const override { return IDC_SETUP_FILE; }

 private:
  // nMode 0 use file address, 1 add, 2 subtract, 3 ignore: its flag set, the
  // other three cleared, only its own value box enabled.
  void SelectAddressMode(int nMode);
  void ShowAddressMode(int nMode);
  void Toggle(int& bField, int nBox);
};

}  // namespace tavrin
