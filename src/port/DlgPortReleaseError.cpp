/*
 * Builds the fixed layout of the notice that a parallel port could not be released: the message
 * across three columns on the top row and a default OK button below it.
 */
#include "port/DlgPortReleaseError.h"

namespace tavrin {

CDlgPortReleaseError::CDlgPortReleaseError(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgPortReleaseError::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_STATIC, ControlKind::Static,
           "There was an error releasing your Parallel Port. Contact your vendor for help.", 0, 0, 0, 1, 3},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 1, 1, 1, CS_DEFAULT},
      },
  };
  return layout;
}

}  // namespace tavrin
