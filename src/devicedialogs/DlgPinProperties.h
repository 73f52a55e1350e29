#pragma once
// A pin's net name and its six canvas colours (high and low for each of its
// three cell kinds), opened from a pin option dialog. The opener fills the
// members and takes them back when m_bAccepted is set.
#include <array>
#include <string>
#include <utility>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgPinProperties : public CDialog {
 public:
  enum : int {
    IDD = 143,
    IDC_PIN_NUMBER = 1434,
    IDC_INPUT_HIGH = 1435,
    IDC_OUTPUT_HIGH = 1436,
    IDC_TRISTATE_HIGH = 1437,
    IDC_INPUT_LOW = 1438,
    IDC_OUTPUT_LOW = 1439,
    IDC_TRISTATE_LOW = 1440,
    IDC_NET_NAME = 1444,
    IDC_PIN_NAME = 1505,
    IDC_COLOR_GROUP = 1441,
  };
  // Pin colours run from red (2) to black (9): every swatch of the bitmap.
  static constexpr int kColorRows = 8;

  explicit CDlgPinProperties(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Mouse help over the dialog's own client area, by client position.
  void OnClientMouseMove(int x, int y) override;
  void OnClientRButtonDown(int x, int y) override;
  // The status-bar and right-click texts at a client position; empty outside
  // every area.
  static std::string MouseHelpText(int x, int y, bool bRightClick);

 private:
  // The six pickers with the members they choose, high before low per kind.
  std::array<std::pair<int, int*>, 6> Pickers();

 public:
  std::string m_strNetName;
  std::string m_strPinName;
  std::string m_strPinNumber;
  int m_bAccepted = 0;
  int m_nInputHigh = 2;
  int m_nInputLow = 9;
  int m_nOutputHigh = 2;
  int m_nOutputLow = 9;
  int m_nTristateHigh = 6;
  int m_nTristateLow = 7;
};

}  // namespace tavrin
