#pragma once
// What an Erase Prom run erases: the whole part with its chip erase, or a list
// of address ranges by page, block or sector. The list is edited here, loaded
// from and saved to an erase-range file; the opener hands in the document's
// ranges and takes the edited ones back after OK.
#include <cstdint>
#include <string>
#include <vector>

#include "flash/spi/SpiFlashSetupRecord.h"
#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashSpiEraseOptions : public CDialog {
 public:
  enum : int {
    IDD = 7189,
    IDC_ERASE_ENTIRE = 2367,
    IDC_ERASE_PART = 2368,
    IDC_ERASE = 2369,
    IDC_START_ADDRESS = 2370,
    IDC_END_ADDRESS = 2371,
    IDC_DEVICE_SIZE = 2372,
    IDC_PAGE_ERASE = 2374,
    IDC_BLOCK_ERASE = 2375,
    IDC_SECTOR_ERASE = 2376,
    IDC_LOAD = 2377,
    IDC_SAVE = 2378,
    IDC_AUTO_CLEAR = 2379,
    IDC_ADD = 2380,
    IDC_CHANGE = 2381,
    IDC_DELETE = 2382,
    IDC_RANGE_LIST = 2383,
    IDC_BLOCK_SIZE = 2384,
    IDC_SECTOR_SIZE = 2385,
    IDC_PAGE_SIZE = 2386,
  };
  static constexpr const char* kFileHeader = "//SPI Flash Erase Addresses file";
  // Characters of a file line the reader takes.
  static constexpr std::size_t kMaxLineChars = 4999;
  // A larger file is refused as one that cannot be opened. A range takes a
  // 41-character line as written: this lists every 4 KB sector of a 64 MB part
  // one by one, and each range read becomes a row of the list.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  CDlgFlashSpiEraseOptions();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnEraseEntireDevice();
  void OnErasePartOfDevice();
  void OnAutoClearProtection();
  void OnErase();
  void OnPageErase();
  void OnBlockErase();
  void OnSectorErase();
  void OnAdd();
  void OnChange();
  void OnDelete();
  // The range list hands its keys here; Delete deletes the selected ranges.
  void OnRangeKeyDown();
  void OnRangeItemChanged();
  void OnColumnClick();
  void LoadEraseFile();
  void SaveEraseFile();

  void EnableRangeControls(int bEnable);
  static bool IsHexDigits(const std::string& strText);
  static std::uint32_t HexTextToUInt(const std::string& strText);
  static std::string StripHexPrefix(const std::string& strText);
  void SortRanges(int nColumn);
  void FillRangeList();
  void ResortRanges();
  void ReadShownRange();
  bool IsValidRange(std::uint32_t nStart, std::uint32_t nEnd) const;
  // A path from the file dialog ("LOAD" or "SAVE"), empty when cancelled.
  std::string PromptEraseFileName(const std::string& strMode);

  // The erase-range file's text for the ranges.
  static std::string EraseFileText(const std::vector<SpiEraseRange>& aRanges);
  // The valid ranges of a file's text, in file order; bDropped tells whether
  // a line was left out.
  std::vector<SpiEraseRange> ParseEraseFileText(const std::string& strText, bool& bDropped) const;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // The unit-button rules: a unit erase needs ranges, an opcode and a size.
  void ApplyUnitButtonRules();
  void AddRangeRow(int nIndex, const SpiEraseRange& range);
  // Checks 1 to 7 of Add and Change; false after their message.
  bool ReadTypedRange(std::uint32_t& nStart, std::uint32_t& nEnd);
  // The message of the first check a range's values fail, or null.
  const char* RangeError(std::uint32_t nStart, std::uint32_t nEnd) const;
  void EndWith(int& bRequest);

 public:
  int m_bEraseEntireDevice = 1;
  int m_bEraseRequested = 0;
  int m_bPageEraseRequested = 0;
  int m_bBlockEraseRequested = 0;
  int m_bSectorEraseRequested = 0;
  int m_bAutoClearProtection = 1;
  std::uint32_t m_nDeviceSize = 0;
  std::uint32_t m_nCmdPageErase = 0;
  std::uint32_t m_nCmdBlockErase = 0;
  std::uint32_t m_nCmdSectorErase = 0;
  std::uint32_t m_nPageSize = 0;
  std::uint32_t m_nBlockSize = 0;
  std::uint32_t m_nSectorSize = 0;
  std::uint32_t m_nCmdBulkErase = 0;
  std::uint32_t m_nShownStart = 0;
  std::uint32_t m_nShownEnd = 0;
  int m_bReverseOrder = 0;
  int m_bSortedByStart = 0;
  int m_bSortedByEnd = 0;
  int m_nSortColumn = -1;
  std::vector<SpiEraseRange> m_listRanges;
  std::string* m_pstrDefaultFlashDir = nullptr;
};

}  // namespace tavrin
