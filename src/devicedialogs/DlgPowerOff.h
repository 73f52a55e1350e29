#pragma once
// Asked by the scan cycle when the board's power is seen off; scanning is already
// stopped. The opener passes its keep-scanning flag in m_bKeepScanning and takes it
// back only when the dialog ended with OK.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgPowerOff : public CDialog {
 public:
  enum : int {
    IDD = 222,
    IDC_RESET_AND_CONTINUE = 1371,
    IDC_STOP_SCANNING = 1358,
  };

  explicit CDlgPowerOff(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  int OnInitDialog() override;
  void OnOK() override;
  void OnResetAndContinue();
  void OnStopScanning();

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // The two boxes are one choice, and one of them is always chosen.
  void Choose(int bStopScanning);

 public:
  int m_bResetAndContinue = 0;
  int m_bStopScanning = 0;
  int m_bKeepScanning = 1;
};

}  // namespace tavrin
