#pragma once
// A user prompt for the script: a text the player shows and waits on.
#include "script/DlgSvfText.h"

namespace tavrin {

class CDlgSvfAddPrompt : public CDlgSvfText {
 public:
  enum { IDD = 262 };
  enum ControlId { IDC_TEXT = 1794 };

  CDlgSvfAddPrompt() : CDlgSvfText(IDD, "Add a User Prompt to SVF File", IDC_TEXT) {}
};

}  // namespace tavrin
