#pragma once
// "Design Warning", a page of the device property sheet: the DESIGN_WARNING text
// of the device's BSDL file, one row per line, read-only.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDeviceDesignWarningP7 : public CPropertyPage {
 public:
  enum : int {
    IDD = 224,
    IDC_WARNING_LINES = 1374,
  };

  CDeviceDesignWarningP7();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  std::string m_strDesignWarning;  // lines each ended by a line end; empty: none
};

}  // namespace tavrin
