#pragma once
// Adds a toggle or momentary switch, or changes one: label, kind, colour, invert
// and auto toggle, and the cell it drives. The opener creates or updates the
// switch and its drive cell from the members after OK.
#include <string>
#include <vector>

#include "objects/dialogs/DlgObjectBinding.h"

namespace tavrin {

class CScanToggle;
class CScanThumbWheel;
class CScanDIPswitch;

class CDlgAddToggleSwitch : public CDlgObjectBinding {
 public:
  enum : int {
    IDD = 160,
    IDC_LABEL = 1411,
    IDC_TOGGLE = 1413,
    IDC_MOMENTARY = 1414,
    IDC_DUT = 1203,
    IDC_PIN = 1202,
    IDC_COLORS = 1588,
    IDC_INPUT = 1415,
    IDC_OUTPUT = 1416,
    IDC_TRISTATE = 1417,
    IDC_INVERT = 1412,
    IDC_AUTO_TOGGLE = 1743,
  };
  static constexpr const char* kNamePrefix = "SW_";

  CDlgAddToggleSwitch();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void ShowSwitchType();
  void FillColorList();
  void OnToggle() { m_bMomentary = 0; }
  void OnMomentary() { m_bMomentary = 1; }
  void OnInvert() { m_bInvert = !m_bInvert; }
  void OnAutoToggle() { m_bAutoToggle = !m_bAutoToggle; }

  // Another switch already driving the cell the dialog names (device key, pin
  // number and cell kind), or nullptr; nothing is found while no cell is named.
  // The toggle named m_strName is the one being modified and does not count.
  const CScanToggle* FindToggleOnPin(int& bMomentary) const;
  // strCellText gets "Input Cell", "Output Cell" or "Tristate Cell" for a find.
  // Only the bits a thumbwheel's type uses drive a cell.
  const CScanThumbWheel* FindThumbWheelOnPin(std::string& strCellText) const;
  const CScanDIPswitch* FindDipSwitchOnPin(std::string& strCellText) const;

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::vector<COLORREF> m_imlColors;
  int m_nCellRadio = -1;
  int m_bInvert = 0;
  std::string m_strLabel;
  int m_bAutoToggle = 0;
  // Copies of the document's switch lists, handed in by the opener; not owned.
  std::vector<const CScanToggle*> m_listToggles;
  std::vector<const CScanThumbWheel*> m_listThumbWheels;
  std::vector<const CScanDIPswitch*> m_listDipSwitches;
  int m_nSwitchCount = 0;
  int m_bMomentary = 0;
};

}  // namespace tavrin
