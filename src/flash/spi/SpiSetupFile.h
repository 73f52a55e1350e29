#pragma once
// The SPI setup file (.spi): the document's SPI setup and the chosen SPI flash
// part as tagged items and two tables. The reader is forgiving: a bad value is
// reported and takes 0, a bad row is reported and dropped, and reading always
// goes on to the end. Rows are bound to the page's chain devices; the part's
// line is matched against the page's device list, which may grow by it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flash/spi/ScanFlashSpiInfo.h"
#include "flash/spi/SpiFlashSetupRecord.h"

namespace tavrin {

class CScanObj;
class CSpiDeviceList;

class CSpiSetupFile {
 public:
  static constexpr const char* kHeader = "//Omvyre SPI Flash Programming Setup File    ";
  // A larger file is refused as one that cannot be opened: the items, one part's
  // line and a row for each of some thousands of pins fill a few hundred KB, and
  // every row that fails its check adds an error line.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // Everything is the caller's and outlives the reader.
  CSpiSetupFile(CSpiFlashSetupRecord& setup, const std::vector<CScanObj*>& apChainDevices,
                CSpiDeviceList& listSpiDevices)
      : m_setup(setup), m_apChainDevices(apChainDevices), m_listSpiDevices(listSpiDevices) {}

  // 1 when the file opened (whatever it held), 0 with a message when it did not;
  // the record is then unchanged. Appends to the setup errors.
  int LoadSpiSetupFile(const std::string& strPath);
  // 1 when written; 0 with a message when the file could not be created.
  // pDevice null (no part chosen) leaves the part's line out.
  static int WriteSpiSetupFile(const std::string& strPath, const CSpiFlashSetupRecord& setup,
                               const CScanFlashSpiInfo* pDevice);
  // The file as the writer writes it, lines ended by CR LF.
  static std::string SetupFileText(const CSpiFlashSetupRecord& setup, const CScanFlashSpiInfo* pDevice);
  // The 30 values of the part, each followed by one blank.
  static std::string DeviceInfoLine(const CScanFlashSpiInfo& device);

  void ParseSpiSignalRow(const std::string& strLine);
  void ParseSpiStaticRow(const std::string& strLine);
  // Reads, checks and matches one part line; see ChooseDevice.
  void ParseSpiDeviceInfoLine(const std::string& strLine);

  // The first blank-separated word; strLine keeps the rest, leading blanks gone.
  static std::string NextSetupWord(std::string& strLine);
  // At most two hexadecimal digits once a leading "0X" is gone (so "0x" is 0).
  static bool IsHexByte(const std::string& strWord);
  // 16, 32, ... up to 2^31.
  static bool IsDeviceSizePowerOfTwo(std::uint32_t nValue);
  // Names compare without regard to case, as the reader upper-cases them.
  static bool SameNames(const CScanFlashSpiInfo& a, const CScanFlashSpiInfo& b);
  static bool SameNumbers(const CScanFlashSpiInfo& a, const CScanFlashSpiInfo& b);

  // The first pin of a chain device named strDut that can carry the signal;
  // nKind is 1 (SO read through an input cell) or 2 (driven output).
  bool FindSignalPin(const std::string& strDut, const std::string& strPin, const std::string& strSignal,
                     int& nKind) const;
  bool FindStaticPinCell(const std::string& strDut, const std::string& strPin, const std::string& strCell) const;

  std::vector<std::string> m_astrSetupErrors;
  int m_nSetupErrors = 0;
  // The Device page words its part errors differently and shows the choice in
  // its device box instead of the view's part.
  int m_bDevicePage = 0;
  // Called with the index of the device list entry that becomes the chosen
  // part; bInserted when the reader has just added it to the list.
  std::function<void(std::size_t nEntry, bool bInserted)> m_chooseDevice;

 private:
  void AddError(const std::string& strText);
  // Binds the row to the first chain device of its DUT name and that device's
  // first pin of its number.
  void BindRow(CScanFlashSetupInfo& row) const;
  bool IsPinInSignals(const CScanFlashSetupInfo& row) const;
  bool IsPinInStatics(const CScanFlashSetupInfo& row, bool bSameCell) const;
  void MatchDevice(std::unique_ptr<CScanFlashSpiInfo> pRecord);
  void InsertSpiDevice(std::unique_ptr<CScanFlashSpiInfo> pRecord);

  CSpiFlashSetupRecord& m_setup;
  const std::vector<CScanObj*>& m_apChainDevices;
  CSpiDeviceList& m_listSpiDevices;
};

}  // namespace tavrin
