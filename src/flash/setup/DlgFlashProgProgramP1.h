#pragma once
// The Program page of the Flash Programmer sheet: the data file, the three bus
// widths, the PROM's base address and the two automatic device-mode options.
#include "flash/setup/FlashSetupPage.h"

namespace tavrin {

class CDlgFlashProgProgramP1 : public CFlashSetupPage {
 public:
  enum : int {
    IDD = 7124,
    IDC_SETUP_FILE = 2125,
    IDC_DATA_FILE = 1949,
    IDC_BROWSE = 1966,
    IDC_DATA_BUS_WIDTH = 2020,
    IDC_PROM_MAX_WIDTH = 2022,
    IDC_PROM_DATA_WIDTH = 2019,
    IDC_BASE_ADDRESS = 2021,
    IDC_AUTO_EXTEST = 2119,
    IDC_AUTO_BYPASS = 2120,
    IDC_CLEAR_ALL_PAGES = 2095,
    IDC_CLEAR_THIS_PAGE = 2096,
    IDC_LOAD = 2016,
    IDC_SAVE = 2017,
  };

  CDlgFlashProgProgramP1() : CFlashSetupPage(IDD, IDC_SETUP_FILE) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  int OnSetActive() override;
  int OnKillActive() override;

  void ShowProgramPage();
  void OnSelchangeDataBusWidth();
  void OnSelchangePromMaxWidth();
  void OnSelchangePromDataWidth();
  void OnAutoExtest();
  void OnAutoBypass();
  void OnBrowse();
  void OnSave() { SaveFlashSetupFile(); }
  void OnClearThisPage();

 protected:
  const MessageMap& GetMessageMap() const override;
  bool BeforeSave() override { return StoreBaseAddress(); }
  void ShowPage() override { ShowProgramPage(); }

 private:
  // The base address box into the setup; false, after its message, when the
  // text is not a 32-bit hexadecimal number.
  bool StoreBaseAddress();
  void StoreWidth(int nList, int& nField);
};

}  // namespace tavrin
