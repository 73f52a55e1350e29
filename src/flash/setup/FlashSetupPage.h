#pragma once
// What every page of the Flash Programmer sheet shares: the pointers into the
// document's setup that the sheet hands it, its own device list and pin array,
// the Load, Save and Clear All Pages buttons over the flash setup file, and
// for the pages that list rows, their buttons, DUT and Pin combos and sorting.
// Pages write into the setup at once, so Cancel of the sheet undoes nothing.
#include <array>
#include <string>
#include <vector>

#include "flash/setup/FlashSetupRecord.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CFlashSetupPage : public CPropertyPage {
 public:
  static constexpr int kMaxRowColumns = 6;
  static constexpr const char* kMsgNoDevices = "You must add devices before Setup.";
  static constexpr const char* kMsgChangeFailed =
      "The following selected lines could not be changed because of invalid fields:\n";

  // nSetupFileBox: the read-only box across the top that names the setup file.
  CFlashSetupPage(int nTemplateId, int nSetupFileBox) : CPropertyPage(nTemplateId), m_nSetupFileBox(nSetupFileBox) {}

  // The sheet's hand-over. apDevices holds the chain's devices without the
  // BYPASS-only ones; nMaxPins sizes the page's pin array.
  void Attach(CFlashSetupRecord* pSetup, std::string* pstrFlashSetupFile, std::string* pstrDefaultFlashDir,
              std::vector<CScanObj*> apDevices, int nMaxPins);

  // mode "LOAD" or "SAVE"; a cancelled dialog empties the setup file name.
  void PromptFlashSetupFileName(const std::string& strMode);
  // The page's own first step, the file dialog, then the writer.
  void SaveFlashSetupFile();
  // A named file also forgets the sort.
  void OnLoad();
  void OnClearAllPages();
  // Shows the setup as it stands; the rows' order is kept but no longer sorted.
  int OnSetActive() override;

  // -1 when the rows were not sorted since the page was last shown or loaded.
  int SortColumn() const { return m_nSortColumn; }

  std::vector<std::string> m_astrSyntaxErrors;
  int m_nSyntaxErrors = 0;

  // The sort state: the column last sorted by (-1 for none), which column's
  // order the rows are in, and whether they were reversed since.
  int m_nSortColumn = -1;
  std::array<int, kMaxRowColumns> m_abSorted{};
  int m_bReverse = 0;

 protected:
  // The controls of a page that lists rows; the others leave them 0.
  struct RowControls {
    int nDut = 0, nPin = 0, nAdd = 0, nChange = 0, nDelete = 0;
  };
  // What the page does before a save; false stops it.
  virtual bool BeforeSave() { return true; }
  // Shows the setup as it now stands.
  virtual void ShowPage() = 0;
  void ShowSetupFileName();

  void ClearSortState();
  // A click on a column of nColumns: true when the rows must be sorted by it,
  // false when they are in its order already and the rebuild turns them round.
  bool PickSortColumn(int nColumn, int nColumns);
  void EnableEditButtons(int bChange, int bDelete);
  // Add for none or one selected, Change and Delete for any.
  void EnableRowButtons(int nSelected);
  // The buttons after a Change, and the message of the rows it refused.
  // nSelectedLeft sets Add as for that selection; -1 leaves Add alone.
  void EndChange(const std::string& strFailures, int nSelectedLeft);
  // The DUT combo lists the devices, the first selected with its pins offered.
  void FillRowDuts();
  // The Pin combo offers the device's pins that can drive a line.
  void FillOfferedPins(int nDevice);
  // A new DUT keeps the pin number chosen when the device has it.
  void KeepPinForNewDut();
  // Selects the row's device and pin in the DUT and Pin combos.
  void ShowRowDevice(const CScanFlashSetupInfo& row);
  // Binds a changed copy of the row (item nItem of list) to its pin: on the
  // device of DUT item nDutItem when the DUT changed, else the row's own.
  // Empty, or the reason the change is refused.
  std::string RebindChangedRow(CScanFlashSetupInfo& work, const CScanFlashSetupInfo& row, int nDutItem,
                               const CListCtrl& list, int nItem);

  // How the reader reports a Signal line whose pin is wrong on a known DUT.
  const char* m_pszSignalPinError = "<signal> <PinNum, or no OUTPUT cell> ";
  CFlashSetupRecord* m_pSetup = nullptr;
  std::string* m_pstrFlashSetupFile = nullptr;
  std::string* m_pstrDefaultFlashDir = nullptr;
  std::vector<CScanObj*> m_apDevices;
  std::vector<CScanPin*> m_apPins;
  int m_nOfferedPins = 0;
  RowControls m_rowIds;

 private:
  int m_nSetupFileBox;
};

}  // namespace tavrin
