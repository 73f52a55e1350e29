#pragma once
// What the three pages of the SPI Flash Programmer sheet share: the pointers
// into the document's SPI setup and the view that the setup command hands
// them, each page's own list of chain devices, pin array and SPI device list,
// and the pin, hexadecimal and duplicate helpers they all use. Pages edit the
// setup in place, so Cancel of the sheet undoes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "flash/spi/ScanFlashSpiInfo.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiFlashSetupRecord.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CSpiSetupPage : public CPropertyPage {
 public:
  using CPropertyPage::CPropertyPage;

  // The setup command's hand-over. apChainDevices holds the chain's devices
  // without the BYPASS-only ones; nMaxPins sizes the pin array.
  void Attach(CSpiFlashSetupRecord* pSetup, std::string* pstrDefaultFlashDir, std::string* pstrSetupFile,
              CScanFlashSpiInfo* pSpiDevice, const std::string* pstrDeviceFolder,
              std::vector<CScanObj*> apChainDevices, int nMaxPins);

  // Upper case, and a leading "0X" dropped when the text is longer than one
  // character.
  static std::string StripHexPrefix(const std::string& strText);
  // Only the last eight digits count; characters that are not hexadecimal
  // digits count as 0, and an empty text gives 0.
  static std::uint32_t HexTextToUInt(const std::string& strText);
  // True when no character comes before the first digit; an empty text too.
  static bool StartsWithDigit(const std::string& strText);
  static void CopySpiDevice(CScanFlashSpiInfo& target, const CScanFlashSpiInfo& source) { target = source; }

  // The device's pins that have boundary cells and an output cell, in the
  // device's order.
  void CollectDrivePins(const CScanObj& device);
  // The pins SO may use: the flash drives SO, so only a pin whose input cell
  // captures it can be read.
  void CollectSensePins(const CScanObj& device);
  // Natural pin-number order of the collected pins; equal keys keep their order.
  void SortPinsNatural();
  // Natural order of two pin numbers when some number of the set does not
  // start with a digit.
  static bool PinNameAfter(const std::string& strA, const std::string& strB);

  // 1 when a Signal row (or a Static row) has the row's device and pin; the
  // third also needs the same cell. bShow shows the message first.
  int FindSignalDuplicate(const CScanFlashSetupInfo& row, int bShow) const;
  int FindStaticDuplicate(const CScanFlashSetupInfo& row, int bShow) const;
  int FindStaticCellDuplicate(const CScanFlashSetupInfo& row, int bShow) const;

  // The first chain device of the page with that display name, or null.
  CScanObj* FindChainDevice(const std::string& strDut) const;

  // Load and Save of the SPI setup file (SpiSetupPageFile.cpp): the same on
  // every page but for the hooks below.
  void OnLoadSpiSetup();
  void SaveSpiSetupFile();
  // mode "LOAD" or "SAVE"; the setup file name is emptied when cancelled.
  void PromptSpiSetupFileName(const std::string& strMode);

  CSpiDeviceList m_listSpiDevices;
  std::vector<CScanPin*> m_apPins;
  int m_nPinCount = 0;
  std::vector<std::string> m_astrSetupErrors;
  int m_nSetupErrors = 0;

 protected:
  // The option values that opening the SPI tool bar gives the setup.
  void ResetOptions();
  // Clear All Pages: no Signal or Static row, no data file, both automatic
  // modes on, the options reset. Device, setup file and erase ranges stay.
  void ClearWholeSetup();
  // The device list file read again into the page's own list.
  void ReloadSpiDevices() { m_listSpiDevices.LoadSpiDeviceFile(); }
  // The page's own steps before a Save; false stops it.
  virtual bool BeforeSpiSave() { return true; }
  // The part a Save writes; null when none is chosen.
  virtual const CScanFlashSpiInfo* SpiDeviceToSave() { return m_pSpiDevice; }
  // The page shown again after a Load that read the file.
  virtual void AfterSpiLoad() {}
  // The list entry a Load matched or added becomes the chosen part.
  virtual void ChooseSpiDevice(std::size_t nEntry, bool bInserted);
  virtual int IsDevicePage() const { return 0; }
  // The top line that shows the setup file; 0 for none.
  virtual int SetupFileBox() const { return 0; }
  void ShowSetupFile(int nBox) { SetDlgItemText(nBox, " Setup File: " + *m_pstrSetupFile); }
  // Binds the row to the first pin of the device numbered as the row's pin:
  // cells, safe values, disable value; false when no pin has that number.
  static bool CopyPinCells(CScanFlashSetupInfo& row, const CScanObj& device);

  CSpiFlashSetupRecord* m_pSetup = nullptr;
  std::string* m_pstrDefaultFlashDir = nullptr;
  std::string* m_pstrSetupFile = nullptr;
  CScanFlashSpiInfo* m_pSpiDevice = nullptr;
  const std::string* m_pstrDeviceFolder = nullptr;
  std::vector<CScanObj*> m_listChainDevices;
};

}  // namespace tavrin
