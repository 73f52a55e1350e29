#pragma once
// Names the address, data and enable signals the flash setup lacks. Right after
// the setup sheet it can offer "Add More Signals", which sends the user back to
// the sheet; the opener reads m_bAddMore.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashProgMissingSignals : public CDialog {
 public:
  enum : int {
    IDD = 7130,
    IDC_MISSING_ADDRESS = 1995,
    IDC_MISSING_DATA = 1996,
    IDC_MISSING_ENABLE = 1997,
    IDC_ADD_MORE_SIGNALS = 1998,
    IDC_CONTIGUOUS_NOTE = 1999,
  };

  explicit CDlgFlashProgMissingSignals(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnAddMoreSignals();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  std::string m_strMissingAddress;
  std::string m_strMissingData;
  std::string m_strMissingEnable;
  int m_bAddMore = 0;
  int m_bShowNote = 0;
  int m_bShowAddMore = 0;
};

}  // namespace tavrin
