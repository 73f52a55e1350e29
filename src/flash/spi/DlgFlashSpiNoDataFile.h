#pragma once
// Asked when the SPI setup sheet closed without a data file: Select Data File
// sends the user back to the sheet, OK goes on without one.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashSpiNoDataFile : public CDialog {
 public:
  enum : int {
    IDD = 7180,
    IDC_SELECT_DATA_FILE = 2327,
  };

  CDlgFlashSpiNoDataFile() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override;
  void OnSelectDataFile();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bSelectDataFile = 0;
};

}  // namespace tavrin
