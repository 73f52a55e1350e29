#pragma once
// The LED a pin option dialog adds to the pin the user right-clicked: label,
// kind, colour, the pin's cell it shows and the invert flag. The pin is fixed
// by the opener, so there is no device or pin choice; the opener keeps the
// results and creates the LED itself when its own dialog ends with OK.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgLEDInfo : public CDialog {
 public:
  enum : int {
    IDD = 153,
    IDC_LED_NAME_TEXT = 1040,
    IDC_LED_LABEL = 1404,
    IDC_LED_TYPE = 1369,
    IDC_LED_BOX = 1405,
    IDC_LATCHING_BOX = 1406,
    IDC_LED_COLOR = 1096,
    IDC_COLORS = 1407,
    IDC_SCAN_CELL = 1201,
    IDC_INPUT = 1655,
    IDC_OUTPUT = 1656,
    IDC_TRISTATE = 1657,
    IDC_INVERT = 1154,
  };
  static constexpr const char* kNamePrefix = "LED_";

  explicit CDlgLEDInfo(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnLedBox();
  void OnLatchingBox();
  void OnInvert() { m_bInvert = !m_bInvert; }
  void OnInputCell() { m_nCellKind = 1; }
  void OnOutputCell() { m_nCellKind = 2; }
  void OnTristateCell() { m_nCellKind = 4; }

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // Shows the buttons of the cells the pin has and preselects one, INPUT first.
  void OfferCellKinds();

 public:
  std::string m_strLabel;
  std::vector<COLORREF> m_imlColors;
  int m_bInvert = 0;
  int m_bLatchingBox = 0;
  int m_bLedBox = 0;
  int m_nCellRadio = -1;
  std::string m_strName;
  int m_nLedCount = 0;
  int m_nColor = 2;
  int m_nLatching = 0;
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_bAccepted = 0;
};

}  // namespace tavrin
