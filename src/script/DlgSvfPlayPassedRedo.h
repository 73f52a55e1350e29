#pragma once
// The banner of a log session that passed only after redone steps.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfPlayPassedRedo : public CDialog {
 public:
  enum { IDD = 277 };
  enum ControlId { IDC_TEXT = 1844 };

  CDlgSvfPlayPassedRedo();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  int m_nRedoCount = 0;
};

}  // namespace tavrin
