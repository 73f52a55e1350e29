#pragma once
// The Static pins page of the Flash Programmer sheet: boundary-scan cells held at
// 0 or 1 for the whole of a flash run. Rows go straight into the setup's Static
// table; a pin may carry several rows when their cells differ.
#include <string>

#include "flash/setup/FlashSetupPage.h"

namespace tavrin {

class CDlgFlashProgSetupStaticP4 : public CFlashSetupPage {
 public:
  enum : int {
    IDD = 7128,
    IDC_SETUP_FILE = 2127,
    IDC_FORCE_GROUP = 1700,
    IDC_DUT = 1697,
    IDC_PIN = 1698,
    IDC_CELL = 1699,
    IDC_VALUE = 1952,
    IDC_NOTE = 1976,
    IDC_ADD = 1978,
    IDC_CHANGE = 1979,
    IDC_DELETE = 1980,
    IDC_STATIC_LIST = 1686,
    IDC_CLEAR_ALL_PAGES = 2101,
    IDC_CLEAR_THIS_PAGE = 2102,
    IDC_LOAD = 1986,
    IDC_SAVE = 1987,
  };
  static constexpr int kColumns = 5;

  CDlgFlashProgSetupStaticP4() : CFlashSetupPage(IDD, IDC_SETUP_FILE) {
    m_pszSignalPinError = "<signal> <invalid DUT, PinNum, or no OUTPUT cell> ";
    m_rowIds = {IDC_DUT, IDC_PIN, IDC_ADD, IDC_CHANGE, IDC_DELETE};
  }

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  void RefreshStaticPage();
  void OnSelchangeDut();
  void OnSelchangePin();
  void OnAdd();
  void OnChange();
  void OnDelete();
  void OnItemchangedStaticList();
  void OnColumnclickStaticList();
  void OnClearThisPage();
  void OnSave() { SaveFlashSetupFile(); }

 protected:
  const MessageMap& GetMessageMap() const override;
  void ShowPage() override { RefreshStaticPage(); }

 private:
  // The field texts Change compares against.
  struct Snapshot {
    std::string strDut, strPin, strCell, strValue, strNote;
  };

  void FillDutCombo();
  // The device's pins that have an output cell, in natural order, as the Pin
  // combo offers them; the Cell combo is filled for the first.
  void FillPinCombo(CScanObj* pDevice);
  void FillCellCombo(const CScanPin* pPin);
  const CScanPin* OfferedPin(int nIndex) const;
  // A drop list reads as its selected item, else its first, else empty.
  std::string ReadCombo(int nId);
  // Selects the item of that whole text, letter case ignored; -1 when none.
  int SelectExact(int nId, const std::string& strText);
  Snapshot ReadFields();
  void SnapshotStaticFields();
  void AppendListItem(const CScanFlashSetupInfo& row);
  void SetItemTexts(int nItem, const CScanFlashSetupInfo& row);
  void RebuildStaticList();

  // The device at the DUT combo's item of that name, else the first listed.
  CScanObj* DeviceAtDutItem(const std::string& strDut);
  // The row's device, cell numbers, safe values and cell kind from its DUT,
  // pin and cell; false, leaving the row alone, when that pin lacks that cell.
  bool TakePinRecord(CScanFlashSetupInfo& row) const;

  Snapshot m_snapshot;
};

}  // namespace tavrin
