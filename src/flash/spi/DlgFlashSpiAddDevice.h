#pragma once
// The editor of one SPI flash part. It opens filled from a source device, checks
// every value and, when left through Add or Modify, hands back a filled working
// record. It never touches a device list: its openers do.
#include <cstdint>
#include <string>

#include "flash/spi/ScanFlashSpiInfo.h"
#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashSpiAddDevice : public CDialog {
 public:
  enum : int {
    IDD = 7178,
    IDC_MFR = 2294,
    IDC_DEVICE = 2295,
    IDC_PAGE_SIZE = 2297,
    IDC_WRITE_ENABLE = 2298,
    IDC_WRITE_DISABLE = 2299,
    IDC_READ_ID = 2300,
    IDC_READ_STATUS = 2301,
    IDC_WRITE_STATUS = 2302,
    IDC_READ_DATA = 2303,
    IDC_FAST_READ = 2304,
    IDC_PAGE_PROGRAM = 2305,
    IDC_SECTOR_ERASE = 2306,
    IDC_BULK_ERASE = 2307,
    IDC_DEEP_POWER_DOWN = 2308,
    IDC_POWER_RELEASE = 2309,
    IDC_ADD = 2310,
    IDC_MFR_ID = 2311,
    IDC_ID2 = 2312,
    IDC_MODIFY = 2313,
    IDC_ID3 = 2314,
    IDC_BLOCK_SIZE = 2315,
    IDC_SECTOR_SIZE = 2316,
    IDC_PROTECTION_MASK = 2317,
    IDC_ENABLE_WRITE_STATUS = 2318,
    IDC_BLOCK_ERASE = 2319,
    IDC_PAGE_ERASE = 2320,
    IDC_READ_CONFIG = 2321,
    IDC_WRITE_CONFIG = 2322,
    IDC_DEVICE_SIZE = 2363,
    IDC_SPI_FLASH = 2365,
    IDC_DATA_FLASH = 2366,
    IDC_ERASE_TIMEOUT = 2405,
    IDC_WRITE_TIMEOUT = 2406,
  };

  // Sizes offered: entry i is 2^(kFirstSizeExp + i) bits.
  static constexpr int kFirstSizeExp = 19;
  static constexpr int kSizeCount = 10;

  explicit CDlgFlashSpiAddDevice(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnAdd();
  void OnModify();
  void OnSpiFlash();
  void OnDataFlash();
  // 1 when every check passed and m_device holds every value; 0 after the
  // first failure's message, with the values before it already stored.
  int ValidateFields();

  CScanFlashSpiInfo m_device;
  const CScanFlashSpiInfo* m_pSourceDevice = nullptr;
  int m_bAddChosen = 0;
  int m_bModifyChosen = 0;
  int m_bAddOnly = 0;
  int m_bDataFlashChoice = 0;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // The edits take upper case: what they hold is what the user sees.
  std::string EditText(int id) const;
  void ShowHex(int id, std::uint32_t nValue);
  // Empty or not a hex byte: shows the message and returns false.
  bool TakeHexByte(int id, const char* pszInvalid, std::uint32_t& nValue);
  bool TakeName(int id, const char* pszField, std::string& strName);
  // A size of at least 1; an empty field shows pszEmpty.
  bool TakeSize(int id, const char* pszEmpty, const char* pszField, std::uint32_t& nValue);
  bool TakeTimeout(int id, const char* pszMissing, std::uint32_t& nValue);
  void Fail(const std::string& strMessage);
  // A part past 128 Mbit is taken, with a word on the part of it in reach.
  void NoteAddressReach();
};

}  // namespace tavrin
