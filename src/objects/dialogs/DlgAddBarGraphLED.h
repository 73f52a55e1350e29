#pragma once
// Adds a bar-graph LED or changes one: for each of its eight bars a device, a pin,
// one of the pin's cells, a colour and an invert flag, and a label for the whole.
// The dialog works on its own records; the opener creates or updates the bar
// graph from them after OK. It never changes a device or a pin.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "objects/BarGraphSegmentBinding.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CDlgAddBarGraphLED : public CDialog {
 public:
  static constexpr int kBars = 8;
  enum : int {
    IDD = 230,
    IDC_LABEL = 1513,
    IDC_PROPERTIES = 1514,
  };
  // The controls of one bar's row.
  struct BarControls {
    int nDut;
    int nPin;
    int nCell;
    int nColor;
    int nInvert;
  };
  static constexpr std::array<BarControls, kBars> kBarControls{{
      {1541, 1533, 1542, 1525, 1515},
      {1543, 1534, 1550, 1526, 1516},
      {1545, 1535, 1551, 1527, 1517},
      {1544, 1536, 1552, 1528, 1518},
      {1546, 1537, 1553, 1529, 1519},
      {1548, 1538, 1554, 1530, 1520},
      {1547, 1539, 1561, 1531, 1521},
      {1549, 1540, 1563, 1532, 1522},
  }};
  static constexpr const char* kNamePrefix = "BG_";

  CDlgAddBarGraphLED();

  // The opener's preparation: every device that is not a BYPASS_DEVICE joins the
  // DUT lists in chain order, and each bar's pin table gets room for the largest
  // pin count of the chain.
  void OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Bar n counts from 0; numbers outside 0..7 do nothing.
  void FillDutList(int n);
  void CollectBindablePins(CScanObj& device, int n);
  void SortPinsNatural(int n);
  // Selects the last pin with the wanted number, else the first pin.
  void FillPinList(int n, const std::string& strWanted);
  // The pin's cells; a negative kind, or Add, selects the first. nullptr empties it.
  void FillCellList(int n, const CScanPin* pPin, int nWantedKind);
  void InitColorList(int n);
  void OnSelchangeDut(int n);
  void OnSelchangePin(int n);
  void OnInvert(int n);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  static bool IsBar(int n) { return n >= 0 && n < kBars; }
  // The device DUT entry nEntry (from 1) stands for, or nullptr.
  CScanObj* DeviceOfEntry(int nEntry) const;
  // Modify: the bar's stored pin and cell shown again.
  void RestoreBar(int n);
  // OK: the bar's record from its row.
  void TakeBar(int n);

 public:
  std::array<CBarGraphSegmentBinding, kBars> m_aBars;
  std::vector<CScanObj*> m_listDuts;  // not owned
  int m_bUndefined = 0;
  int m_bModify = 0;
  int m_nNameCounter = 0;
  // Pointers into the devices' own pin tables, sized by the opener.
  std::array<std::vector<CScanPin*>, kBars> m_apBarPins;
  std::array<int, kBars> m_anBarPinCount{};
  std::string m_strName;
  std::string m_strLabel;
};

}  // namespace tavrin
