#pragma once
// "View BSDL File", the last page of the device property sheet: the device's
// BSDL file, line by line, read-only.
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/TextLines.h"

namespace tavrin {

class CDeviceViewFileP4 : public CPropertyPage {
 public:
  enum : int {
    IDD = 136,
    IDC_BSDL_LINES = 1017,
  };

  CDeviceViewFileP4();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnDestroy() override { m_astrBsdlLines.clear(); }

  CTextLines m_astrBsdlLines;
  int m_nBsdlLines = 0;  // how many of the lines to show
};

}  // namespace tavrin
