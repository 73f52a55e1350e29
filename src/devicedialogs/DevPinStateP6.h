#pragma once
// "Global Cell View", a page of the device property sheet: which cell every pin
// of the device is to show. Opens with nothing ticked; the choice comes back with
// a flag saying whether the user touched the boxes at all.
#include "platform/Dialog.h"

namespace tavrin {

class CDevPinStateP6 : public CPropertyPage {
 public:
  enum : int {
    IDD = 163,
    IDC_INPUT = 1081,
    IDC_OUTPUT = 1082,
    IDC_TRISTATE = 1083,
  };

  CDevPinStateP6();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void OnInput();
  void OnOutput();
  void OnTristate();

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // Inverts the flag; a flag now set clears the other two.
  void Toggle(int& bFlag);

 public:
  int m_bInput = 0;
  int m_bOutput = 0;
  int m_bTristate = 0;
  int m_nCellView = -1;  // 1 input, 2 output, 4 tristate cell, -1 none
  int m_bCellViewChanged = 0;
};

}  // namespace tavrin
