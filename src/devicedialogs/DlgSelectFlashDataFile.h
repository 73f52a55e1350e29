#pragma once
// Shown by the flash setup check when the setup just accepted names no data file.
// Select Data File sets m_bSelectDataFile, and the setup sheet opens again.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgSelectFlashDataFile : public CDialog {
 public:
  enum : int {
    IDD = 7133,
    IDC_SELECT_DATA_FILE = 2018,
  };
  static constexpr const char* kMessage = "You must select a Flash Data File before running Flash Program.";

  explicit CDlgSelectFlashDataFile(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  void OnOK() override;
  void OnSelectDataFile();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bSelectDataFile = 0;
};

}  // namespace tavrin
