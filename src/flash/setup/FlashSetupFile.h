#pragma once
// The flash setup file (.fls): the whole parallel flash setup as tagged items
// and three tables. The reader is forgiving: a bad value is reported and most
// take their default, a bad row is reported and dropped, and reading always
// goes on to the end. Rows are resolved against the setup pages' device list.
// The address, name and duplicate tests are the ones the setup pages use too.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "flash/setup/FlashSetupRecord.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CFlashSetupFile {
 public:
  static constexpr const char* kHeader = "//Omvyre Flash Programming Setup File    ";
  static constexpr const char* kMsgBadAddress = "All Addresses must be a\nHex number from 0x0 to 0xFFFFFFFF";
  // A larger file is refused as one that cannot be opened: forty items and a row
  // for each of some thousands of pins fill a few hundred KB, and every row that
  // fails its check adds an error line.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // The setup and the device list are the caller's and outlive the reader.
  CFlashSetupFile(CFlashSetupRecord& setup, const std::vector<CScanObj*>& apDevices)
      : m_setup(setup), m_apDevices(apDevices) {}

  // 1 when the file opened (whatever it held), 0 with a message when it did not;
  // the record is then unchanged. Appends to the syntax errors.
  int LoadFlashSetupFile(const std::string& strPath);
  // 1 when written; 0 with a message when the file could not be.
  int WriteFlashSetupFile(const std::string& strPath) const;
  // The file as the writer writes it, lines ended by CR LF.
  static std::string SetupFileText(const CFlashSetupRecord& setup);

  // ---- Shared routines ------------------------------------------------------------

  // Fields padded to their widths (0: unpadded), two blanks between.
  static std::string SetupColumns(std::initializer_list<std::pair<std::string, std::size_t>> fields);
  // The first word of strLine (blanks and tabs separate); strLine keeps the rest.
  static std::string TakeNextToken(std::string& strLine);
  static std::string StripHexPrefix(const std::string& strText);
  static int IsValidHexAddress(const std::string& strText, int bShowMessage);
  static std::uint32_t HexAddressToUInt(const std::string& strText);
  static int IsEndAfterStart(const std::string& strStart, const std::string& strEnd);
  static int IsFlashSignalName(const std::string& strName);
  // The device of the list whose user name is strDut, or null.
  CScanObj* IsDutName(const std::string& strDut) const;
  static CScanPin* FindPin(CScanObj& device, const std::string& strPin);
  int IsDutPinWithOutputCell(const std::string& strDut, const std::string& strPin) const;
  int IsDutPinCell(const std::string& strDut, const std::string& strPin, const std::string& strCell) const;
  static int IsSignalRowTaken(const CFlashSetupRecord& setup, const CScanFlashSetupInfo& row, int bShowMessage);
  static int IsPinInBankRows(const CFlashSetupRecord& setup, const CScanFlashSetupInfo& row, int bShowMessage);
  static int IsPinInStaticRows(const CFlashSetupRecord& setup, const CScanFlashSetupInfo& row, int bShowMessage);
  static int IsPinCellInStaticRows(const CFlashSetupRecord& setup, const CScanFlashSetupInfo& row, int bShowMessage);

  // The item a value line belongs to.
  enum class Item;

  std::vector<std::string> m_astrSyntaxErrors;
  int m_nSyntaxErrors = 0;
  // The report for a Signal line on a known DUT whose pin is missing or has no
  // output cell; the pages after the Program page word it with the DUT.
  const char* m_pszSignalPinError = "<signal> <PinNum, or no OUTPUT cell> ";

 private:
  void ReadValueLine(Item item, const std::string& strLine);
  void ParseSignalRow(const std::string& strLine);
  void ParseBankRow(const std::string& strLine);
  void ParseStaticRow(const std::string& strLine);
  void AddError(const std::string& strPrefix, const std::string& strText);
  // Reports an unknown DUT once per table.
  void ReportUnknownDut(const std::string& strPrefix, const std::string& strDut);
  // Fills the row's device and cell fields from its DUT and pin.
  void ResolveRow(CScanFlashSetupInfo& row) const;

  CFlashSetupRecord& m_setup;
  const std::vector<CScanObj*>& m_apDevices;
  std::string m_strUnknownDuts;
  int m_bUnknownDuts = 0;
};

}  // namespace tavrin
