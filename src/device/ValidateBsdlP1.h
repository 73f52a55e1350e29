#pragma once
// "Summary", the first page of Validate BSDL: one row per chain device with its
// place, its name and PASS or FAIL, sortable by any column, and Repeat. Every
// showing of the page validates the chain again. The devices and the port
// belong to the document; the page keeps its own copy of the JEDEC table.
#include <array>
#include <string>
#include <vector>

#include "document/JedecMfrEntry.h"
#include "platform/Dialog.h"

namespace tavrin {

class CJtagPort;
class CScanObj;

class CValidateBsdlP1 : public CPropertyPage {
 public:
  static constexpr int kColumns = 3;
  enum : int {
    IDD = 248,
    IDC_RESULT_LIST = 1661,
    IDC_REPEAT = 1866,
  };

  CValidateBsdlP1();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  int OnSetActive() override;
  void OnRepeat();
  void OnColumnClick();

  // Validates the chain; the results are in the devices.
  void RunValidation();
  // Validates and rebuilds the rows in chain order.
  void FillList();
  // Sorts the rows by the column (0 place, 1 name, 2 result), or reverses
  // them when it is already the sorted one, and rewrites the list.
  void SortByColumn(int nColumn);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void WriteRows();
  int RowCount() const { return static_cast<int>(m_anRowDevice.size()); }

 public:
  std::vector<CScanObj*> m_apDevices;
  // Column 0 is marked sorted until another is clicked.
  std::array<int, kColumns> m_abSorted{1, 0, 0};
  int m_bDescending = 0;
  std::vector<int> m_anRowDevice;
  std::vector<std::string> m_astrRowName;
  std::vector<std::string> m_astrRowResult;
  CJtagPort* m_pPort = nullptr;
  std::vector<CJedecMfrEntry> m_aJedecMfr;
  int m_nJedecMfr = 0;
};

}  // namespace tavrin
