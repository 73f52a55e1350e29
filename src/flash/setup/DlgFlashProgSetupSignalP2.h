#pragma once
// The Signal pins page of the Flash Programmer sheet: which device pin carries
// each address, data and enable line of the flash bus, and which enable groups
// and ALE the bus needs. Rows go into the document's setup at once.
#include <string>

#include "flash/setup/FlashSetupPage.h"

namespace tavrin {

class CDlgFlashProgSetupSignalP2 : public CFlashSetupPage {
 public:
  enum : int {
    IDD = 7126,
    IDC_SETUP_FILE = 2128,
    IDC_SYSTEM = 1969,
    IDC_DUT = 1980,
    IDC_PIN = 1981,
    IDC_ACTIVE = 1983,
    IDC_NOTE = 1968,
    IDC_ADD = 1970,
    IDC_CHANGE = 1971,
    IDC_DELETE = 1972,
    IDC_CE_REQUIRED = 2126,
    IDC_OE_REQUIRED = 2127,
    IDC_WE_REQUIRED = 2129,
    IDC_ALE_REQUIRED = 2130,
    IDC_SIGNAL_LIST = 1984,
    IDC_CLEAR_ALL_PAGES = 2097,
    IDC_CLEAR_THIS_PAGE = 2098,
    IDC_LOAD = 1985,
    IDC_SAVE = 1967,
  };
  static constexpr int kColumns = 5;

  CDlgFlashProgSetupSignalP2();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  void RefreshSignalPage();
  void OnSelchangeSystem();
  void OnSelchangeDut() { KeepPinForNewDut(); }
  void OnSelchangePin() {}
  void OnAdd();
  void OnChange();
  void OnDelete();
  void OnItemchangedSignalList();
  void OnColumnclickSignalList();
  void OnCeRequired() { ToggleRequired(IDC_CE_REQUIRED, m_pSetup->m_bCeRequired); }
  void OnOeRequired() { ToggleRequired(IDC_OE_REQUIRED, m_pSetup->m_bOeRequired); }
  void OnWeRequired() { ToggleRequired(IDC_WE_REQUIRED, m_pSetup->m_bWeRequired); }
  void OnAleRequired() { ToggleRequired(IDC_ALE_REQUIRED, m_pSetup->m_bAleRequired); }
  void OnClearThisPage();
  void OnSave() { SaveFlashSetupFile(); }

 protected:
  const MessageMap& GetMessageMap() const override;
  void ShowPage() override { RefreshSignalPage(); }

 private:
  void SnapshotSignalFields();
  void ShowRowInFields(const CScanFlashSetupInfo& row);
  void EnableActiveFor(const std::string& strSignal);
  std::string ActiveReading();
  void InsertRowItem(int nIndex, const CScanFlashSetupInfo& row);
  void ResortSignalRows();
  void SortSignalRows(int nColumn);
  void RebuildSignalList();
  void ToggleRequired(int nBox, int& bFlag);
  // The collision texts of a Change for the row's new values; empty when none.
  std::string ChangeCollisions(const CScanFlashSetupInfo& row, const CScanFlashSetupInfo* pSelf) const;

  // The fields as last remembered: DUT, Pin, System, Active, Note.
  std::string m_strSnapDut;
  std::string m_strSnapPin;
  std::string m_strSnapSystem;
  std::string m_strSnapActive;
  std::string m_strSnapNote;
};

}  // namespace tavrin
