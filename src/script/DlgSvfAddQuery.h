#pragma once
// A user query for the script: a question the player asks, answered PASS or FAIL.
#include "script/DlgSvfText.h"

namespace tavrin {

class CDlgSvfAddQuery : public CDlgSvfText {
 public:
  enum { IDD = 263 };
  enum ControlId { IDC_TEXT = 1795 };

  CDlgSvfAddQuery() : CDlgSvfText(IDD, "Add a User Query to SVF File", IDC_TEXT) {}
};

}  // namespace tavrin
