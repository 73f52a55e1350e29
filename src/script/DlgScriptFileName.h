#pragma once
// The question the script recorder asks when it opens: a new script or an
// existing one. The opener reads the choice after the dialog ends.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgScriptFileName : public CDialog {
 public:
  enum { IDD = 261 };
  enum ControlId { IDC_OPEN_SCRIPT = 1787, IDC_NEW_SCRIPT = 1788 };

  CDlgScriptFileName();
  const DialogLayout& GetLayout() const override;

  void OnNewScript();
  void OnOpenScript();
  void OnCancel() override;

  // "NEW", "OPEN", "CANCEL", or "HELP" after the help command.
  std::string m_strChoice = "NEW";

 protected:
  const MessageMap& GetMessageMap() const override;
  // The template has no Help button; the help command only records itself.
  void OnHelp() override { m_strChoice = "HELP"; }
};

}  // namespace tavrin
