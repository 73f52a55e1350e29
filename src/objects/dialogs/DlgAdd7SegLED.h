#pragma once
// Adds a 7-segment display or changes one: a device, pin and cell for each of
// the segments A to G and for an optional enable pin, the label and the invert
// flag. The dialog edits a working copy only; the opener creates or updates the
// display and its bindings from it after OK.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "objects/Scan7SegLED.h"
#include "platform/Dialog.h"
#include "platform/DrawSurface.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CDlgAdd7SegLED : public CDialog {
 public:
  enum : int {
    IDD = 154,
    IDC_LABEL = 1139,
    IDC_INVERT = 1155,
    IDC_SELECT_ENABLE_PIN = 1725,
    IDC_ACTIVE_LOW = 1773,
    IDC_ACTIVE_HIGH = 1774,
    IDC_ENABLE_DUT = 1726,
    IDC_ENABLE_PIN = 1727,
    IDC_ENABLE_CELL = 1586,
    // Frames and the picture have no ids of their own in the template.
    IDC_SEGMENT_FRAME = 1790,
    IDC_ENABLE_FRAME = 1791,
    IDC_LEVEL_FRAME = 1792,
    IDC_SEGMENT_PICTURE = 1793,
  };
  static constexpr int kSegmentRows = CScan7SegLED::kSegments;
  // Row kEnableRow is the enable pin's; rows 0 to 6 are segments A to G.
  static constexpr int kEnableRow = kSegmentRows;
  static constexpr int kRows = kSegmentRows + 1;
  static constexpr std::array<int, kRows> kDutLists{1596, 1597, 1598, 1599, 1600, 1601, 1602, IDC_ENABLE_DUT};
  static constexpr std::array<int, kRows> kPinLists{1603, 1604, 1605, 1606, 1607, 1608, 1609, IDC_ENABLE_PIN};
  // There is no 1612.
  static constexpr std::array<int, kRows> kCellLists{1610, 1611, 1613, 1614, 1615, 1616, 1617, IDC_ENABLE_CELL};
  static constexpr const char* kNamePrefix = "7SegLED_";

  CDlgAdd7SegLED();

  // The opener's preparation: every device that is not a BYPASS_DEVICE joins
  // the DUT lists in chain order, and each row's pin table gets room for the
  // largest pin count of the chain.
  void OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void FillDutLists();
  // Selects the entry of the stored device in Modify: found by its key, else by
  // the name the list shows (the last match); the empty entry when neither.
  void FillDutList(int nRow, const std::string& strKey, const std::string& strDisplayName);
  void FillBoundRows();
  void CollectBindablePins(int nRow, CScanObj& device);
  void SortPinsNatural(int nRow);
  // pStoredNumber: the pin to select (the last match); entry 0 without one.
  void FillPinList(int nRow, const std::string* pStoredNumber);
  // nStoredKind -1 (or Add mode) selects the first cell the pin offers.
  void FillCellList(int nRow, const CScanPin& pin, int nStoredKind);
  void EmptyRow(int nRow);
  void OnSelchangeDut(int nRow);
  void OnSelchangePin(int nRow);
  void OnSelectEnablePin();
  void OnInvert() { m_bInvert = !m_bInvert; }
  void ResetSegment(int n) { m_led.ResetSegment(n); }
  int IsSegmentReset(int n) const { return m_led.IsSegmentReset(n); }

  // The pins collected for a row, and how many of them are in use.
  std::vector<CScanPin*>& RowPins(int nRow);
  int& RowPinCount(int nRow);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // The device, pin and cell kind a row has chosen; nullptr when the row names
  // no pin and cell (the empty entry, or lists left without a choice).
  CScanObj* RowChoice(int nRow, const CScanPin*& pPin, int& nCellKind);

 public:
  int m_bInvert = 0;
  std::string m_strLabel;
  int m_bEnablePin = 0;
  int m_nActiveLevel = 0;  // 0 active low, 1 active high
  std::string m_strName;
  CScan7SegLED m_led;
  std::vector<CScanObj*> m_listDuts;  // not owned
  int m_bUndefined = 1;
  int m_bModify = 0;
  int m_nNameCounter = 0;
  std::array<std::vector<CScanPin*>, kSegmentRows> m_apSegPins;  // pins are the devices'
  std::array<int, kSegmentRows> m_anSegPinCount{};
  std::string m_strEnableDisplayName;
  std::string m_strEnableDevice;  // the device's key
  std::string m_strEnablePinNumber;
  int m_nEnableCellKind = -1;
  int m_nEnableInputCell = -1;
  int m_nEnableOutputCell = -1;
  int m_nEnableControlCell = -1;
  std::vector<CScanPin*> m_apEnablePins;
  int m_nEnablePinCount = 0;
  CDrawSurface m_picture;
};

}  // namespace tavrin
