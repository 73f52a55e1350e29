#pragma once
// "Pin Information", the second page of the device property sheet: every pin of
// the device with what its BSDL file says of it, sorted by any column, and the
// same list written as a fixed-width text report. The page sorts its own array
// of pointers to the device's pin records; the records stay the device's.
#include <array>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CScanPin;

class CDevicePinInfoP2 : public CPropertyPage {
 public:
  static constexpr int kColumns = 15;
  enum : int {
    IDD = 135,
    IDC_PIN_LIST = 1019,
    IDC_SAVE_TO_FILE = 1026,
  };

  CDevicePinInfoP2();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  int OnSetActive() override;
  void OnColumnClick();
  void OnSaveToFile();

  void SortByColumn(int nColumn);
  void SortPinsNaturally();
  void FillRow(int nRow, const CScanPin& pin);
  // The pin shown in row nRow: the array reversed while m_bReverse is set.
  CScanPin* PinInRow(int nRow) const;
  // The report's lines after its four head lines.
  std::vector<std::string> ReportLines() const;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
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
};

}  // namespace tavrin
