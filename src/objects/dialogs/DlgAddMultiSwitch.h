#pragma once
// Adds a multi switch or changes one: a list of rows, each a cell of one device
// pin and the level it takes while the switch is on. The user composes a row in
// four editing fields and adds it, copies the selected rows with the fields that
// changed, changes or deletes them, and sorts the list by any column. A pin and
// cell may occur only once per device. The opener hands in the devices (and, to
// modify, the switch's rows) and copies the rows, label, hover text and colour
// into the switch after OK.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "objects/MultiSwitchRow.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CDlgAddMultiSwitch : public CDialog {
 public:
  enum : int {
    IDD = 7187,
    IDC_LABEL = 2354,
    IDC_COLORS = 2355,
    IDC_HOVER_TEXT = 1697,
    IDC_DUT = 2356,
    IDC_PIN = 2357,
    IDC_CELL = 2358,
    IDC_ACTIVE = 2359,
    IDC_ADD = 1705,
    IDC_CHANGE = 2360,
    IDC_DELETE = 2361,
    IDC_ROWS = 2362,
    IDC_ROW_FIELDS = 2363,  // the group box round the editing fields
  };
  static constexpr const char* kNamePrefix = "MULTI_";
  static constexpr int kColumns = 4;

  CDlgAddMultiSwitch();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;

  // The opener's preparation: every device that is not a BYPASS_DEVICE joins the
  // DUT list in chain order, and the pin table gets room for the largest pin
  // count of the chain.
  void OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices);

  void FillColorList();
  void FillActiveList();
  void FillDutList();
  // The device's pins that have a cell, never past the table.
  void CollectPins(CScanObj& device);
  void SortPinsNaturally();
  // Selects the pin with the wanted number, else entry 0.
  void FillPinList(const std::string& strWantedNumber);
  // The pin's cells, INPUT, OUTPUT, TRISTATE as it has them; selects the wanted
  // text when offered, else entry 0.
  void FillCellList(const CScanPin* pPin, const std::string& strWanted);
  void OnSelchangeDut();
  void OnSelchangePin();
  void FillRowList() { RefillRowList(); }

  void OnAdd();
  // Both return false when nothing could be tried (the Add failed).
  bool AddRow();
  bool AddCopiesOfSelection();
  void OnChange();
  void OnDelete();
  // The rows list hands its keys here; Delete deletes the selected rows.
  void OnKeyDownRows();
  void OnItemChangedRows();
  void OnColumnClickRows();

  // Ascending by the column; equal keys keep their order.
  void SortRows(int nColumn);
  void SortRowsByPinNumber() { SortRows(1); }
  // Reverses the rows first when the reverse order is shown.
  void RefillRowList();
  void ResortRows();
  void TakeSnapshot();

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // The device DUT entry nEntry (from 1) stands for, or nullptr.
  CScanObj* DeviceOfEntry(int nEntry) const;
  // The DUT entry of the device with the key, 0 when none is offered.
  int EntryOfKey(const std::string& strKey) const;
  std::vector<int> SelectedRows();
  void ShowRow(int nIndex, bool bInsert);
  void LoadRow(int nIndex);
  std::string SelectedText(int nId, bool bEntry0WhenNone);
  int SameRowCount(const CMultiSwitchRow& row, int nSkip) const;
  void EnableButtons(int bAdd, int bChangeDelete);

 public:
  std::vector<CScanObj*> m_listDevices;  // not owned
  std::vector<CMultiSwitchRow> m_listRows;  // in displayed order
  std::vector<CScanPin*> m_apPins;          // sized by OfferDevices; pins are the device's
  int m_nPins = 0;
  int m_nColor = 4;
  std::string m_strLabel;
  std::string m_strHoverText;
  std::string m_strName;
  int m_bReverse = 0;
  std::array<int, kColumns> m_abSorted{};
  int m_nSortColumn = -1;
  // The editing fields when last taken. The DUT entry is kept as well as its
  // text: two devices may show the same name.
  int m_nLastDut = 0;
  std::string m_strLastDut;
  std::string m_strLastPin;
  std::string m_strLastCell;
  std::string m_strLastActive;
  int m_nMultiCount = 0;
  int m_bModify = 0;
};

}  // namespace tavrin
