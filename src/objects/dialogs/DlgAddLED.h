#pragma once
// Adds an LED or a latching LED, or changes one: its label, colour, kind, invert
// flag and the cell it shows. The opener creates or updates the LED from the
// members after OK.
#include <string>
#include <vector>

#include "objects/dialogs/DlgObjectBinding.h"

namespace tavrin {

class CDlgAddLED : public CDlgObjectBinding {
 public:
  enum : int {
    IDD = 147,
    IDC_LED_LABEL = 1508,
    IDC_LED_NAME_TEXT = 1507,
    IDC_DUT = 1584,
    IDC_PIN = 1585,
    IDC_COLORS = 1402,
    IDC_LED_BOX = 1400,
    IDC_LATCHING_BOX = 1401,
    IDC_LED_TYPE = 1403,
    IDC_INPUT = 1652,
    IDC_OUTPUT = 1653,
    IDC_TRISTATE = 1654,
    IDC_SCAN_CELL = 1201,
    IDC_INVERT = 1153,
    IDC_CLEAR_LATCH = 1586,
    IDC_DUT_TEXT = 1188,
    IDC_PIN_TEXT = 1187,
  };
  static constexpr const char* kNamePrefix = "LED_";

  CDlgAddLED();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void FillColorList();
  void OnLedBox();
  void OnLatchingBox();
  void OnInvert() { m_bInvert = !m_bInvert; }
  void OnClearLatch() { m_bClearLatch = !m_bClearLatch; }

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::vector<COLORREF> m_imlColors;
  std::string m_strLabel;
  int m_bInvert = 0;
  int m_bLatchingBox = 0;
  int m_bLedBox = 0;
  int m_bClearLatch = 0;
  int m_nCellRadio = -1;
  int m_nLedCount = 0;
  int m_nLatching = 0;
};

}  // namespace tavrin
