#pragma once
// The Options page of the Flash Programmer sheet: turbo programming, erase and
// verify, the retry counts, the verbose switches and where the data file's
// bytes go in the PROM. Clicks go straight into the setup.
#include "flash/setup/FlashSetupPage.h"

namespace tavrin {

class CDlgFlashProgSetupOptionP5 : public CFlashSetupPage {
 public:
  enum : int {
    IDD = 7134,
    IDC_SETUP_FILE = 2126,
    IDC_ERASE_GROUP = 2041,
    IDC_PROGRAM_GROUP = 2042,
    IDC_INFO_GROUP = 2043,
    IDC_VERIFY_GROUP = 2044,
    IDC_VERBOSE_ERASE = 2073,
    IDC_ERASE_RETRY_COUNT = 2029,
    IDC_TURBO_PROGRAMMING = 2040,
    IDC_ERASE_BEFORE_PROGRAMMING = 2035,
    IDC_VERIFY_AFTER_PROGRAMMING = 2028,
    IDC_USE_FILE_ADDRESS = 2024,
    IDC_ADD_OFFSET = 2025,
    IDC_ADD_OFFSET_VALUE = 2026,
    IDC_SUBTRACT_OFFSET = 2036,
    IDC_SUBTRACT_OFFSET_VALUE = 2037,
    IDC_IGNORE_FILE_ADDRESS = 2038,
    IDC_OVERRIDE_ADDRESS = 2039,
    IDC_VERBOSE_WRITE = 2072,
    IDC_WRITE_RETRY_COUNT = 2027,
    IDC_VERBOSE_INFO = 2074,
    IDC_NO_VERIFY_ERROR_DIALOG = 2034,
    IDC_LOAD = 2030,
    IDC_SAVE = 2031,
    IDC_CLEAR_THIS_PAGE = 2033,
    IDC_CLEAR_ALL_PAGES = 2032,
  };
  // Both retry lists offer the counts 0 to this.
  static constexpr int kMaxRetryCount = 255;

  CDlgFlashProgSetupOptionP5() : CFlashSetupPage(IDD, IDC_SETUP_FILE) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  int OnKillActive() override;

  void RefreshOptionPage();
  void OnTurboProgramming();
  void OnEraseBeforeProgramming();
  void OnVerifyAfterProgramming();
  void OnNoVerifyErrorDialog();
  void OnVerboseErase();
  void OnVerboseWrite();
  void OnVerboseInfo();
  void OnSelchangeEraseRetryCount();
  void OnSelchangeWriteRetryCount();
  void OnUseFileAddress();
  void OnAddOffset();
  void OnSubtractOffset();
  void OnIgnoreFileAddress();
  void OnClearThisPage();
  void OnSave() { SaveFlashSetupFile(); }

 protected:
  const MessageMap& GetMessageMap() const override;
  bool BeforeSave() override { return StoreAddressValues(); }
  void ShowPage() override { RefreshOptionPage(); }

 private:
  // Inverts the field and shows it in the check box, inverted when bShowClear.
  void Toggle(int& bField, int nCheckBox, bool bShowClear = false);
  // The four mode flags from the one chosen (0 use, 1 add, 2 subtract, 3 ignore).
  void ChooseAddressMode(int nMode);
  void ShowAddressMode(int nMode);
  // The box of every selected mode but "use" into its value; false, after the
  // message, at the first text that is not a 32-bit hexadecimal number.
  bool StoreAddressValues();
};

}  // namespace tavrin
