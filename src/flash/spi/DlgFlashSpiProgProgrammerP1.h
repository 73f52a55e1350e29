#pragma once
// The Device page of the SPI Flash Programmer sheet: the data file, the two
// automatic mode options, the SPI flash part out of the device list and the
// four signal pins SI, SO, SCK and CE with SCK's idle and CE's active level.
// Leaving the page turns the pin choices into the setup's Signal rows and
// copies the chosen part into the view's record.
#include <string>

#include "flash/spi/SpiSetupPage.h"

namespace tavrin {

class CDlgFlashSpiProgProgrammerP1 : public CSpiSetupPage {
 public:
  enum : int {
    IDD = 7174,
    IDC_SETUP_FILE = 2219,
    IDC_DATA_FILE = 2220,
    IDC_BROWSE = 2221,
    IDC_AUTO_EXTEST = 2222,
    IDC_AUTO_BYPASS = 2223,
    IDC_CLEAR_ALL_PAGES = 2224,
    IDC_CLEAR_THIS_PAGE = 2225,
    IDC_LOAD = 2226,
    IDC_SAVE = 2227,
    IDC_DEVICE = 2280,
    IDC_DEVICE_SIZE = 2282,
    IDC_EDIT_DEVICE = 2284,
    IDC_DUT_SI = 2285,
    IDC_DUT_SO = 2286,
    IDC_DUT_SCK = 2287,
    IDC_DUT_CE = 2288,
    IDC_PIN_SI = 2289,
    IDC_PIN_SO = 2290,
    IDC_PIN_SCK = 2291,
    IDC_PIN_CE = 2292,
    IDC_IDLE = 2293,
    IDC_ACTIVE = 2294,
    IDC_SIGNAL_GROUP = 2295,
  };
  // The four signal lines, in the order their rows are made.
  enum Line { kLineSi, kLineSo, kLineSck, kLineCe, kLines };

  CDlgFlashSpiProgProgrammerP1() : CSpiSetupPage(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  int OnSetActive() override;
  int OnKillActive() override;

  // Shows the setup in the controls.
  void RefreshFromSetup();
  void FillDeviceCombo();
  // Appends a Signal row for every line with a device; stops at a pin another
  // row already uses, which sets m_bSignalError after its message. The caller
  // empties the Signal list and clears the flag first.
  void BuildSignalRows();

  void OnSelChangeDutSi() { OnSelChangeDut(kLineSi); }
  void OnSelChangeDutSo() { OnSelChangeDut(kLineSo); }
  void OnSelChangeDutSck() { OnSelChangeDut(kLineSck); }
  void OnSelChangeDutCe() { OnSelChangeDut(kLineCe); }
  void OnSelChangeDevice();
  void OnAutoExtest();
  void OnAutoBypass();
  void OnBrowseDataFile();
  void OnEditViewAddDevice();
  void OnClearThisPage();
  void OnClearAllPages();

  int m_bSignalError = 0;

 protected:
  const MessageMap& GetMessageMap() const override;
  // Save rebuilds the Signal rows from the choices and writes the part of the
  // device box; Load shows its choice there.
  bool BeforeSpiSave() override;
  const CScanFlashSpiInfo* SpiDeviceToSave() override;
  void AfterSpiLoad() override { RefreshFromSetup(); }
  void ChooseSpiDevice(std::size_t nEntry, bool bInserted) override;
  int IsDevicePage() const override { return 1; }
  int SetupFileBox() const override { return IDC_SETUP_FILE; }

 private:
  void OnSelChangeDut(int nLine);
  // The line's pin list filled with the device's candidates, first selected.
  void FillLinePins(int nLine, const CScanObj& device);
  void ShowDeviceSize(std::size_t nEntry);
  // Selects the list entry that is the view's device, when there is one.
  void SelectViewDevice();
  // False without a row when the line names no device, false with
  // m_bSignalError when its pin is taken.
  bool MakeSignalRow(int nLine);
  void ResetSignalControls();
};

}  // namespace tavrin
