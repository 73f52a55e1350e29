#pragma once
// The banner that ends a failed log session, naming the log to read.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfPlayFailed : public CDialog {
 public:
  enum { IDD = 269 };
  enum ControlId { IDC_TEXT = 1833 };

  CDlgSvfPlayFailed();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  std::string m_strLogPath;
};

}  // namespace tavrin
