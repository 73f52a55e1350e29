#pragma once
// The six pin colours for many pins at once (Bulk Modify): one check box per
// cell kind enables its high and low pickers; a kind left clear keeps its
// starting pair. The opener reads the six codes after OK.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSetPinColors : public CDialog {
 public:
  enum : int {
    IDD = 251,
    IDC_INPUT = 1716,
    IDC_OUTPUT = 1717,
    IDC_TRISTATE = 1718,
    IDC_INPUT_HIGH = 1719,
    IDC_OUTPUT_HIGH = 1720,
    IDC_TRISTATE_HIGH = 1721,
    IDC_INPUT_LOW = 1722,
    IDC_OUTPUT_LOW = 1723,
    IDC_TRISTATE_LOW = 1724,
    IDC_PIN_TYPE = 1725,
  };
  static constexpr int kColorRows = 8;

  explicit CDlgSetPinColors(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInput() { ToggleKind(m_bInput, IDC_INPUT_HIGH, IDC_INPUT_LOW); }
  void OnOutput() { ToggleKind(m_bOutput, IDC_OUTPUT_HIGH, IDC_OUTPUT_LOW); }
  void OnTristate() { ToggleKind(m_bTristate, IDC_TRISTATE_HIGH, IDC_TRISTATE_LOW); }

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void ToggleKind(int& bKind, int nHighId, int nLowId);
  void ReadPair(int bKind, int nHighId, int nLowId, int& nHigh, int& nLow);

 public:
  int m_bInput = 0;
  int m_bOutput = 0;
  int m_bTristate = 0;
  int m_nInputHigh = 2;
  int m_nInputLow = 9;
  int m_nOutputHigh = 2;
  int m_nOutputLow = 9;
  int m_nTristateHigh = 6;
  int m_nTristateLow = 7;
};

}  // namespace tavrin
