#pragma once
// The player's user prompt: the text the script asks the user to act on,
// shown until OK.
#include <string>

#include "platform/Dialog.h"
#include "platform/Font.h"

namespace tavrin {

// The large bold face in which the prompt and the query show their text.
LOGFONT PlayerTextFont();

class CDlgSvfShowPrompt : public CDialog {
 public:
  enum { IDD = 272 };
  enum ControlId { IDC_TEXT = 1849 };

  CDlgSvfShowPrompt();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  std::string m_strText;
};

}  // namespace tavrin
