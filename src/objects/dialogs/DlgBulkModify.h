#pragma once
// Net names, marks and pin colours of many pins at once: one row per pin with a
// boundary cell, of every device the opener hands in. Row edits change the rows
// only; Apply and OK write every row back into its pin and hand the net name on
// to the LEDs, toggles, 7-segment segments and bar graph bars bound to it.
#include <array>
#include <string>
#include <vector>

#include "device/ScanNetNames.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;

class CDlgBulkModify : public CDialog {
 public:
  enum : int {
    IDD = 250,
    IDC_NET_NAME = 1699,
    IDC_SET_COLORS = 1705,
    IDC_APPLY_NET_NAME = 1710,
    IDC_MARK = 1711,
    IDC_UNMARK = 1712,
    IDC_ROWS = 1714,
    IDC_APPLY = 1715,
    IDC_NET_NAME_GROUP = 1726,
    IDC_MARK_GROUP = 1727,
  };
  static constexpr int kColumns = 11;

  CDlgBulkModify();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnApplyNetName();
  void OnMark() { MarkSelected(1); }
  void OnUnmark() { MarkSelected(0); }
  void OnSetColors();
  void OnColumnClick();
  void OnApply();

  static std::string ColorName(int nColor);
  static std::string ColumnText(const CScanNetNames& row, int nColumn);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void BuildRows();
  void RefillList();
  void SortRows(int nColumn);
  std::vector<int> SelectedRows();
  void ShowRow(int nIndex);
  void MarkSelected(int bMarked);
  void WriteBack();

 public:
  // The chain's devices without BYPASS devices, in chain order; not owned. The
  // bound objects are reached through their pins.
  std::vector<CScanObj*> m_listDevices;
  int* m_pbViewChanged = nullptr;

  std::string m_strNetName;
  int m_bReverse = 0;
  std::array<int, kColumns> m_abSorted{};
  // The rows in display order.
  std::vector<CScanNetNames> m_listRows;
};

}  // namespace tavrin
