#pragma once
// Adds a DIP switch or changes one: for each of its eight levers a device, a pin,
// the cell the lever drives and an invert flag, and a label for the whole switch.
// The opener hands in the devices and copies the eight position records into the
// switch after OK. The dialog checks nothing: several levers, or other switches,
// may drive the same cell.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "objects/DipSwitchPosition.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CDlgAddDIPSwitch : public CDialog {
 public:
  static constexpr int kPositions = 8;
  enum : int {
    IDD = 231,
    IDC_NAME = 1550,
    IDC_PROPERTIES = 1582,
  };
  // The controls of each lever's row, lever 1 first.
  static constexpr std::array<int, kPositions> kDutIds{1581, 1580, 1579, 1578, 1577, 1576, 1575, 1574};
  static constexpr std::array<int, kPositions> kPinIds{1566, 1567, 1568, 1569, 1570, 1571, 1572, 1573};
  static constexpr std::array<int, kPositions> kCellIds{1551, 1552, 1553, 1554, 1561, 1563, 1564, 1565};
  static constexpr std::array<int, kPositions> kInvertIds{1583, 1584, 1585, 1586, 1587, 1588, 1589, 1590};
  static constexpr const char* kNamePrefix = "DIP_";

  CDlgAddDIPSwitch();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The opener's preparation: every device that is not a BYPASS_DEVICE joins the
  // DUT lists in chain order, and each lever's pin table gets room for the
  // largest pin count of the chain.
  void OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices);

  // Levers count from 0 here; the dialog shows them as 1 to 8.
  void FillDutList(int n);
  // The device's pins that have a cell, in its pin order, never past the table.
  void CollectBindablePins(CScanObj& device, int n);
  void SortPinsNatural(int n);
  // Selects the last pin with the wanted number, else the first pin.
  void FillPinList(int n, const std::string& strWantedNumber);
  // The pin's cells; a negative kind (or Add) preselects OUTPUT where there is
  // one, a stored kind selects that cell or nothing when the pin lacks it.
  void FillCellList(int n, const CScanPin* pPin, int nWantedKind);
  void OnSelchangeDut(int n);
  void OnSelchangePin(int n);
  void OnInvert(int n);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // Modify: the DUT entry of the device the lever names by its key; 0 for none.
  int StoredDutEntry(int n) const;
  void RestorePosition(int n);
  // The device that DUT entry nEntry (from 1) stands for, or nullptr.
  CScanObj* DeviceOfEntry(int nEntry) const;
  void TakePosition(int n);

 public:
  std::vector<CScanObj*> m_listDuts;  // not owned
  int m_bModify = 0;
  // Pins are the devices'; the tables are sized by OfferDevices.
  std::array<std::vector<CScanPin*>, kPositions> m_apPositionPins;
  std::array<int, kPositions> m_anPositionPinCount{};
  int m_nNameCounter = 0;
  std::array<CDipSwitchPosition, kPositions> m_aPositions;
  std::string m_strName;
  std::string m_strLabel;
};

}  // namespace tavrin
