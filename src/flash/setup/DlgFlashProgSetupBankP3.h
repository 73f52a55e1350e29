#pragma once
// The Bank selects page of the Flash Programmer sheet: device pins driven to a
// level while the flash address lies in a range, such as the upper address
// lines of a paged bus or the chip selects of several banks. Rows go into the
// document's setup at once.
#include <array>
#include <cstdint>
#include <string>

#include "flash/setup/FlashSetupPage.h"

namespace tavrin {

class CDlgFlashProgSetupBankP3 : public CFlashSetupPage {
 public:
  enum : int {
    IDD = 7127,
    IDC_DUT = 1693,
    IDC_PIN = 1694,
    IDC_START = 1973,
    IDC_END = 1977,
    IDC_VALUE = 1951,
    IDC_NOTE = 1972,
    IDC_ADD = 1974,
    IDC_CHANGE = 1975,
    IDC_DELETE = 1976,
    IDC_LOAD = 1988,
    IDC_SAVE = 1989,
    IDC_BANK_LIST = 1685,
    IDC_CLEAR_ALL_PAGES = 2099,
    IDC_CLEAR_THIS_PAGE = 2100,
    IDC_SETUP_FILE = 2129,
  };
  static constexpr int kColumns = 6;
  static constexpr const char* kMsgEndNotAfterStart = "The end address must be greater than the start address.";

  CDlgFlashProgSetupBankP3();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  void RefreshBankPage();
  void OnSelchangeDut() { KeepPinForNewDut(); }
  void OnSelchangePin() {}
  void OnAdd();
  void OnChange();
  void OnDelete();
  void OnItemchangedBankList();
  void OnColumnclickBankList();
  void OnClearThisPage();
  void OnSave() { SaveFlashSetupFile(); }

  // Start and end as typed: each 0 to 8 hex digits after an optional 0x, and
  // the end above the start. With bReport, a failure shows its message.
  static int CheckAddressRange(const std::string& strStart, const std::string& strEnd, int bReport);

 protected:
  const MessageMap& GetMessageMap() const override;
  void ShowPage() override { RefreshBankPage(); }

 private:
  void SnapshotBankFields();
  void InsertRowItem(int nIndex, const CScanFlashSetupInfo& row, bool bUpperAddresses);
  void SortBankRowsByColumn(int nColumn);
  void RebuildBankList();

  // The fields as last remembered: DUT, Pin, Start, End, Value, Note.
  std::array<std::string, 6> m_astrSnapshot;
};

}  // namespace tavrin
