#pragma once
// The flash engine's side of flash device files: finding the file for a part known
// by its JEDEC ids alone (or the one the setup names) in the FlashDevices folder,
// and reading it, with checks of its own, into every PROM's identification record.
// Runs on the flash worker thread; the engine owns it and the records it fills.
#include <string>
#include <vector>

#include "flash/devicebuilder/FlashMfrEntry.h"
#include "flash/engine/FlashPromInfo.h"

namespace tavrin {

class CFlashDeviceFileLookup {
 public:
  explicit CFlashDeviceFileLookup(PromInfoArray& aPromInfo) : m_aPromInfo(aPromInfo) {}

  // strName is the key "mm_dddd" (lower-case ids), or the file's path when
  // m_bUseNamedDeviceFile is set. 1 when a file was found and read (errors in it
  // are shown, and the accepted values kept); 0 when none matches or it cannot be opened.
  int FindFlashDeviceFile(const std::string& strName);
  // 0 only when the file cannot be opened (a message is shown); 1 after the whole
  // file was read, whatever it held. Rejected values add lines to m_astrDeviceFileErrors.
  int ReadFlashDeviceFile(const std::string& strPath);
  // The file FindFlashDeviceFile takes in folder for the key: among the names that
  // begin with it (case not counting), the first .flash file in name order, or the
  // first of any kind when none is a .flash file; empty when nothing matches.
  static std::string FindDeviceFileIn(const std::string& strFolder, const std::string& strKey);

  // Set by the engine before a lookup.
  std::string m_strWorkDir;  // ends with a separator
  int m_bUseNamedDeviceFile = 0;
  int m_nPromCount = 1;
  const std::vector<CFlashMfrEntry>* m_pFlashMfr = nullptr;  // the document's table
  int m_nFlashMfr = 0;

  std::vector<std::string> m_astrDeviceFileErrors;
  int m_nDeviceFileErrors = 0;

 private:
  void AddError(const std::string& strError);
  bool IsKnownMfr(unsigned nId) const;
  void ReadValue(int nItem, const std::string& strLine);
  void ReadRegionRow(const std::string& strRow);
  // The records a value goes to: the first, and every other PROM in use.
  int PromsInUse() const;
  template <class F>
  void Store(F set) {
    for (int q = 0; q < PromsInUse(); ++q) set(m_aPromInfo[static_cast<size_t>(q)]);
  }

  PromInfoArray& m_aPromInfo;
};

}  // namespace tavrin
