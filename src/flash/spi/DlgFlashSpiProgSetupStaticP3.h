#pragma once
// The Setup Static Pins page of the SPI Flash Programmer sheet: the cells held
// at a fixed level while the SPI engine works. Add, Change, Delete and the
// clears reach the document's setup at once.
#include <string>

#include "flash/spi/SpiSetupPage.h"

namespace tavrin {

class CDlgFlashSpiProgSetupStaticP3 : public CSpiSetupPage {
 public:
  enum : int {
    IDD = 7176,
    IDC_SETUP_FILE = 2250,
    IDC_DUT = 2251,
    IDC_PIN = 2252,
    IDC_CELL = 2253,
    IDC_VALUE = 2254,
    IDC_NOTE = 2255,
    IDC_ADD = 2256,
    IDC_CHANGE = 2257,
    IDC_DELETE = 2258,
    IDC_STATIC_LIST = 2259,
    IDC_CLEAR_ALL_PAGES = 2290,
    IDC_CLEAR_THIS_PAGE = 2291,
    IDC_LOAD = 2292,
    IDC_SAVE = 2293,
    IDC_FORCE_GROUP = 2294,
  };
  static constexpr int kColumns = 5;

  CDlgFlashSpiProgSetupStaticP3() : CSpiSetupPage(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  int OnSetActive() override;

  // One line per Static row, in list order, under the setup file's name.
  void FillStaticList();

  void OnSelChangeDut();
  void OnSelChangePin();
  void OnAddStatic();
  void OnChangeStatic();
  void OnDeleteStatic();
  void OnItemchangedStaticList();
  void OnColumnclickStaticList();
  void OnClearThisPage();
  void OnClearAllPages();

  // Change's baseline: what the five editors showed when the selection last
  // changed.
  std::string m_strPrevDut;
  std::string m_strPrevPin;
  std::string m_strPrevCell;
  std::string m_strPrevValue;
  std::string m_strPrevNote;
  int m_bReverseRows = 0;
  int m_bSortedByDut = 0;
  int m_bSortedByPin = 0;
  int m_bSortedByCell = 0;
  int m_bSortedByValue = 0;
  int m_bSortedByNote = 0;
  int m_nSortColumn = -1;

 protected:
  const MessageMap& GetMessageMap() const override;
  void AfterSpiLoad() override { FillStaticList(); }
  int SetupFileBox() const override { return IDC_SETUP_FILE; }

 private:
  struct Editors {
    std::string strDut, strPin, strCell, strValue, strNote;
  };
  Editors ReadEditors();
  void SaveEditBaseline();
  void FillPinCombo();
  void FillCellCombo(const CScanPin* pPin);
  void InsertRowLine(int nIndex, const CScanFlashSetupInfo& row);
  // Binds the row to its device (by display name) and its pin and cell; the
  // error text, empty when the row meets the page's invariant.
  std::string BindRow(CScanFlashSetupInfo& row, const std::string& strLinePin, const std::string& strLineCell);
  int* SortedFlag(int nColumn);
};

}  // namespace tavrin
