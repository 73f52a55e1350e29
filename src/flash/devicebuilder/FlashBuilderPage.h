#pragma once
// What the three pages of the Flash Device Builder share: the definition they all
// edit in place (the launcher owns it), each page's own copy of the flash
// manufacturer table, the work folder, and Save and Load of the flash device file.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "flash/devicebuilder/FlashDeviceFile.h"
#include "flash/devicebuilder/FlashMfrEntry.h"
#include "flash/devicebuilder/ScanFlashDeviceDef.h"
#include "platform/Dialog.h"

namespace tavrin {

class CFlashBuilderPage : public CPropertyPage {
 public:
  // A page copies at most this many manufacturers, as the document holds.
  static constexpr int kMaxFlashMfr = 1100;

  // An edit that shows one text field of the definition.
  struct TextField {
    int id;
    std::string CScanFlashDeviceDef::*field;
  };

  explicit CFlashBuilderPage(int templateId);

  // Points the page at the launcher's definition and copies the first nFlashMfr
  // entries of the table; strWorkDir ends with a separator.
  void Attach(CScanFlashDeviceDef* pDef, const std::vector<CFlashMfrEntry>& aFlashMfr, int nFlashMfr,
              const std::string& strWorkDir);

  CScanFlashDeviceDef& Def() const { return *m_pDef; }
  CFlashDeviceFile& File() { return *m_pFile; }
  const CFlashDeviceFile& File() const { return *m_pFile; }
  const std::vector<CFlashMfrEntry>& FlashMfrTable() const { return m_pFile->m_aFlashMfr; }
  int FlashMfrCount() const { return m_pFile->m_nFlashMfr; }

  void FreeRegionList() { m_pDef->FreeRegionList(); }

  // Blanks at either end aside, a non-empty run of digits worth 0 to nMax.
  static bool IsTrimmedDecimal(const std::string& strText, int nMax);

  // The Load and Save buttons of every page.
  void OnLoadFlashDeviceFile();
  void SaveFlashDeviceFile();

 protected:
  // Each page stores and checks its own fields before a save; 0 stops it after
  // the page has shown why.
  virtual int TakeAndCheckForSave() = 0;
  // Shows the definition again after a load.
  virtual void ShowDefinition() = 0;

  void ShowTextFields(std::span<const TextField> fields);
  // Copies the edits' texts, as typed, into the definition.
  void SaveTextFields(std::span<const TextField> fields);
  // Every text that fails isValid is emptied in the definition and its edit; then
  // strMessage once. 1 when all passed.
  int CheckTextFields(std::span<const TextField> fields, bool (*isValid)(const std::string&),
                      const char* strMessage);

  // The cleared state of each part of the definition; Clear All Pages is all three
  // from whichever page, so that every page leaves the same definition.
  void ClearGeometryFields();
  void ClearTimeoutFields();
  void ClearVoltageFields();

 private:
  // Until Attach, the page works on a definition of its own, so it never reaches
  // a null one.
  CScanFlashDeviceDef m_ownDef;
  CScanFlashDeviceDef* m_pDef = &m_ownDef;
  std::unique_ptr<CFlashDeviceFile> m_pFile;
};

}  // namespace tavrin
