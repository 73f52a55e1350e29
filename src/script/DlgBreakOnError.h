#pragma once
// Shown by the player when a check failed while Break On Error is on: stop
// here or go on, and the chance to turn Break On Error off. The opener sets
// m_bBreakOnError before and copies it back after.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgBreakOnError : public CDialog {
 public:
  enum { IDD = 281 };
  enum ControlId { IDC_CONTINUE = 1852, IDC_BREAK_ON_ERROR = 1853, IDC_ERROR_TEXT = 1854 };

  CDlgBreakOnError();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void OnContinue();
  void OnBreakOnError();

  int m_bBreakOnError = 0;
  // "OK", "CONTINUE", or empty when the dialog was closed otherwise.
  std::string m_strResult;

 protected:
  const MessageMap& GetMessageMap() const override;
};

}  // namespace tavrin
