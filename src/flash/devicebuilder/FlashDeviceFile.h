#pragma once
// Save and Load of a flash device file for the Flash Device Builder's pages: the
// writer, the reader with its value checks and error lines, and the geometry check
// run before a save. Every page holds one over the same definition; the definition
// and the table copy belong to the builder's launcher and page.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flash/devicebuilder/FlashMfrEntry.h"
#include "flash/devicebuilder/ScanFlashDeviceDef.h"

namespace tavrin {

class CDialog;

class CFlashDeviceFile {
 public:
  // The tags in file order; the reader looks for them in this order too.
  static constexpr int kTagCount = 21;
  static const char* const kTags[kTagCount];
  // A line longer than this is read as several lines.
  static constexpr size_t kMaxLineChars = 239;
  // A larger file is refused as one that cannot be opened: twenty-one tags and
  // at most 256 erase-region rows fill a few KB, and every rejected line costs an
  // error line.
  static constexpr std::uintmax_t kMaxFileBytes = 256u << 10;

  explicit CFlashDeviceFile(CScanFlashDeviceDef& def) : m_def(def) {}

  // The Save button: the page's take-and-check step (it shows its own message and
  // returns 0 to stop), then the default name, the folder, the save dialog and the file.
  void SaveFlashDeviceFile(const std::function<int()>& takeAndCheck);
  // The Load button: the open dialog, the reader, the page's redraw when the file
  // was read, then the error lines shown over parent when there are any.
  void OnLoadFlashDeviceFile(const std::function<void()>& redraw, CDialog* pParent = nullptr);
  // Reads m_strLoadPath into the definition: 1 when read to its end, 0 when it cannot
  // be opened (a message was shown; the definition is untouched).
  int LoadFlashDeviceFile();
  // Writes the whole definition; false when the file could not be created.
  bool WriteFlashDeviceFile(const std::string& strPath) const;
  // The whole file text as WriteFlashDeviceFile writes it, lines ended by CR LF.
  std::string FileText() const;

  // The Device Geometry page's take-and-check step over its three edit texts.
  int CheckGeometryForSave(const std::string& strDeviceCode, const std::string& strDeviceSize,
                           const std::string& strWriteBufferSize);
  // Every region number below the region count has a row; otherwise shows which do not.
  static int CheckRegionsContiguous(const CScanFlashDeviceDef& def);
  // "89_0016_Intel.flash": the id, the device code and the manufacturer's name.
  std::string DefaultFileName() const;
  // The folder the device files live in.
  std::string FlashDeviceFolder() const { return m_strWorkDir + "FlashDevices/"; }

  // The page's copy of the flash manufacturer table, at most 1100 entries.
  std::vector<CFlashMfrEntry> m_aFlashMfr;
  int m_nFlashMfr = 0;
  std::string m_strWorkDir;  // ends with a separator
  std::string m_strSavePath;
  std::string m_strLoadPath;
  std::vector<std::string> m_astrErrors;
  int m_nErrors = 0;
  int m_bMfrIdFound = 0;

 private:
  const CFlashMfrEntry* FindMfrById(unsigned nId) const;
  const CFlashMfrEntry* FindMfrByName(const std::string& strName) const;
  void AddError(const std::string& strError);
  void ReadValue(int nTag, const std::string& strLine);
  void ReadRegionRow(const std::string& strRow);
  void ReadVoltage(const char* pTag, const std::string& strValue, std::string& strUnits,
                   std::string& strTenths);
  int TableSize() const;

  CScanFlashDeviceDef& m_def;
};

}  // namespace tavrin
