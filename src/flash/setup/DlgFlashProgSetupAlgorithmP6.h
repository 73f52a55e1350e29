#pragma once
// The Algorithm options page of the Flash Programmer sheet: how a run finds and
// drives the PROMs (chain reset, CFI, a named device file, the AMD delay and
// unlock bypass, Intel lock bits, the address set-up bypass).
#include <cstdint>
#include <optional>
#include <string>

#include "flash/setup/FlashSetupPage.h"

namespace tavrin {

class CDlgFlashProgSetupAlgorithmP6 : public CFlashSetupPage {
 public:
  enum : int {
    IDD = 7155,
    IDC_SETUP_FILE = 2135,
    IDC_FLOW_GROUP = 2136,
    IDC_AMD_GROUP = 2137,
    IDC_INTEL_GROUP = 2138,
    IDC_ALGORITHM_GROUP = 2139,
    IDC_RESET_JTAG_CHAIN = 2120,
    IDC_USE_EMBEDDED_CFI = 2121,
    IDC_AUTO_DETECT_DEVICES = 2122,
    IDC_DEVICE_FILE_LABEL = 2133,
    IDC_DEVICE_FILE = 2123,
    IDC_BROWSE_DEVICE_FILE = 2124,
    IDC_ID_CODE_DELAY = 2125,
    IDC_ID_CODE_DELAY_MS = 2132,
    IDC_UNLOCK_BYPASS = 2126,
    IDC_SUPPORTS_LOCK_BIT = 2215,
    IDC_AUTO_UNLOCK_BLOCKS = 2216,
    IDC_ADDRESS_SETUP_BYPASS = 2127,
    IDC_LOAD = 2130,
    IDC_SAVE = 2131,
    IDC_CLEAR_THIS_PAGE = 2129,
    IDC_CLEAR_ALL_PAGES = 2128,
  };
  static constexpr const char* kMsgBadDelay = "Amd Idcode delay must be between 0 and 4,294,967,295.";

  CDlgFlashProgSetupAlgorithmP6() : CFlashSetupPage(IDD, IDC_SETUP_FILE) {}

  const DialogLayout& GetLayout() const override;
  int OnKillActive() override;

  // The delay box's text as a count of milliseconds: blanks, a sign, then the
  // digits up to the first other character (none read as 0); empty when the
  // number is negative or does not fit 32 bits.
  static std::optional<std::uint32_t> ParseDelay(const std::string& strText);

  void RefreshAlgorithmPage();
  void OnResetJtagChain();
  void OnUseEmbeddedCfi();
  void OnAutoDetectDevices();
  void OnIdCodeDelay();
  void OnUnlockBypass();
  void OnSupportsLockBit();
  void OnAutoUnlockBlocks();
  void OnAddressSetupBypass();
  void OnBrowseDeviceFile();
  void OnClearThisPage();
  void OnSave() { SaveFlashSetupFile(); }

 protected:
  const MessageMap& GetMessageMap() const override;
  bool BeforeSave() override;
  void ShowPage() override { RefreshAlgorithmPage(); }

 private:
  void Toggle(int& bField, int nCheckBox);
  void EnableDeviceFileLine(int bEnable);
  // The delay box into the setup; false, after the message and with the delay
  // set to 0, when it is out of range.
  bool StoreDelay();
};

}  // namespace tavrin
