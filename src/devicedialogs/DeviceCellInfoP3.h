#pragma once
// "Scan Cell Information", the third page of the device property sheet: one row
// per boundary cell that belongs to a pin, sorted by any column, and the same
// list as a fixed-width text report. The rows are built once, when the page is
// created, from the device's pin records.
#include <array>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CScanPin;

// One row of the cell list.
struct CCellInfoRecord {
  int m_nCellNumber = -1;
  std::string m_strCellType;
  std::string m_strPinName;
  std::string m_strPinNumber;
  std::string m_strPinType;  // "---" when the pin has none
  std::string m_strNetName;  // "---" when the pin has none
  std::string m_strIn;       // "X" for the pin's input cell, else "---"
  std::string m_strOut;
  std::string m_strTriState;
};

class CDeviceCellInfoP3 : public CPropertyPage {
 public:
  static constexpr int kColumns = 9;
  enum : int {
    IDD = 107,
    IDC_CELL_LIST = 1016,
    IDC_SAVE_TO_FILE = 1028,
  };

  CDeviceCellInfoP3();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  int OnSetActive() override;
  void OnColumnClick();
  void OnSaveToFile();

  void BuildCellRecords();
  void SortByColumn(int nColumn);
  void SortPinsNaturally();
  const CCellInfoRecord* RecordInRow(int nRow) const;
  std::vector<std::string> ReportLines() const;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void FillRow(int nRow, const CCellInfoRecord& rec);
  void FillAllRows();
  int PinCount() const;

 public:
  std::vector<CScanPin*> m_apPins;
  int m_nPins = 0;
  std::string m_strBsdlFile;
  std::string m_strReportFile;
  int m_bReverse = 0;
  std::array<int, kColumns> m_abSorted{};
  int m_bFirstActive = 0;
  int m_bRecordsBuilt = 0;
  std::vector<CCellInfoRecord*> m_apCells;
  std::vector<CCellInfoRecord> m_pCellRecords;
  int m_nCells = 0;
};

}  // namespace tavrin
