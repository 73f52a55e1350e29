#pragma once
// Adds a hexadecimal display or changes one: its label, invert flag, the four
// cells that form its digit and an optional enable pin with its active level.
// Every row chooses a DUT, a pin and a cell of its own. The opener creates or
// updates the display from the members after OK; the dialog never changes a
// device or a pin.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "objects/HexLedBit.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CDlgAddHexLED : public CDialog {
 public:
  enum : int {
    IDD = 227,
    IDC_LABEL_TEXT = 1487,
    IDC_LABEL = 1488,
    IDC_INVERT = 1489,
    IDC_PROPERTIES = 1224,
    IDC_DUT_HEADING = 1188,
    IDC_PIN_HEADING = 1035,
    IDC_CELL_HEADING = 1201,
    IDC_BIT3_TEXT = 1242,
    IDC_BIT2_TEXT = 1246,
    IDC_BIT1_TEXT = 1260,
    IDC_BIT0_TEXT = 1259,
    IDC_BIT3_DUT = 1490,
    IDC_BIT2_DUT = 1491,
    IDC_BIT1_DUT = 1492,
    IDC_BIT0_DUT = 1493,
    IDC_BIT3_PIN = 1494,
    IDC_BIT2_PIN = 1495,
    IDC_BIT1_PIN = 1496,
    IDC_BIT0_PIN = 1497,
    IDC_BIT3_CELL = 1498,
    IDC_BIT2_CELL = 1499,
    IDC_BIT1_CELL = 1500,
    IDC_BIT0_CELL = 1501,
    IDC_SELECT_ENABLE = 1730,
    IDC_ENABLE_DUT = 1733,
    IDC_ENABLE_PIN = 1734,
    IDC_ENABLE_CELL = 1735,
    IDC_ACTIVE_LOW = 1775,
    IDC_ACTIVE_HIGH = 1776,
  };
  static constexpr const char* kNamePrefix = "H7S_";
  // Rows 0 to 3 are Bit 3 down to Bit 0; the enable pin is row 4.
  static constexpr int kBitRows = 4;
  static constexpr int kEnableRow = 4;
  static constexpr int kRows = 5;

  CDlgAddHexLED();

  // The row that holds bit n of the digit (bit 0 weighs 1).
  static constexpr int RowOfBit(int nBit) { return kBitRows - 1 - nBit; }
  CHexLedBit& BitRow(int nBit) { return m_aBits[static_cast<std::size_t>(RowOfBit(nBit))]; }
  // The combo boxes of a row.
  static int DutListOf(int nRow);
  static int PinListOf(int nRow);
  static int CellListOf(int nRow);

  // The opener's preparation: every device that is not a BYPASS_DEVICE joins the
  // DUT lists in chain order, and each of the five pin tables gets room for the
  // largest pin count of the chain, bypass devices included.
  void OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Fills a row's DUT list; Modify selects the row's stored device.
  void FillDutList(int nRow);
  void ShowStoredBits();
  // Fills a row's pin table with the device's pins that have a cell, never past
  // its size, in natural pin order.
  void CollectPins(int nRow, CScanObj& device);
  void SortPinsNaturally(int nRow);
  // Lists the table's pin numbers and selects the last one equal to
  // strSelect, else entry 0.
  void FillPinList(int nRow, const std::string& strSelect);
  // The pin's cells in the order INPUT, OUTPUT, TRISTATE; the stored kind is
  // selected when one is given (none when the pin lacks it), else entry 0.
  void FillCellList(int nRow, const CScanPin* pPin, int nStoredKind = -1);
  void OnSelchangeDut(int nRow);
  void OnSelchangePin(int nRow);
  void OnSelectEnablePin();
  void OnInvert() { m_bInvert = !m_bInvert; }

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  std::vector<CScanPin*>& PinTable(int nRow);
  int& PinCount(int nRow);
  // The DUT entry of a stored device, found by its key and else by the name
  // the list shows (the last match); 0 when no listed device is it.
  int StoredDutEntry(const std::string& strKey, const std::string& strName) const;
  CScanObj* DeviceOfEntry(int nEntry) const;
  // The row's chosen pin, or nullptr for the empty entry or a device without
  // a pin that has a cell.
  const CScanPin* ChosenPin(int nRow, CScanObj** ppDevice);
  // "INPUT" 1, "OUTPUT" 2, any other text 4; -1 while no cell is chosen.
  int ChosenCellKind(int nRow);
  void EnableEnableControls(int bEnable);
  void ClearEnablePin();

 public:
  std::vector<CScanObj*> m_listDevices;  // not owned
  int m_bModify = 0;
  int m_nHexLedCount = 0;
  std::string m_strName;
  std::array<std::vector<CScanPin*>, kBitRows> m_aapRowPins;  // pins are the devices'
  std::array<int, kBitRows> m_anRowPins{};
  std::array<CHexLedBit, kBitRows> m_aBits;  // rows Bit 3, Bit 2, Bit 1, Bit 0
  std::string m_strEnableDutName;
  std::string m_strEnableDeviceName;  // the device's key
  std::string m_strEnablePinNumber;
  int m_nEnableCellKind = -1;
  int m_nEnableInputCell = -1;
  int m_nEnableOutputCell = -1;
  int m_nEnableControlCell = -1;
  std::vector<CScanPin*> m_ppEnablePins;
  int m_nEnablePins = 0;
  int m_bInvert = 0;
  std::string m_strLabel;
  int m_bEnable = 0;
  int m_nActiveLevel = 0;
};

}  // namespace tavrin
