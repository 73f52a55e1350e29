#pragma once
// A user comment for the script, written at the current line after "! ".
#include "script/DlgSvfText.h"

namespace tavrin {

class CDlgSvfAddComment : public CDlgSvfText {
 public:
  enum { IDD = 265 };
  enum ControlId { IDC_TEXT = 1794 };

  CDlgSvfAddComment() : CDlgSvfText(IDD, "Add a User Comment to SVF File", IDC_TEXT) {}
};

}  // namespace tavrin
