/*
 * Builds the About box's layout for either template id: both hold the same icon, product line,
 * notice and OK button. GetLayout returns the one that matches the template.
 */
#include "devicedialogs/DlgAbout.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

namespace {

DialogLayout AboutLayout(int templateId) {
  return DialogLayout{
      templateId,
      "About Omvyre",
      {
          {IDC_APP_ICON, ControlKind::Picture, kAppIconFile, 0, 0, 0, 2, 1},
          {CDlgAbout::IDC_PRODUCT, ControlKind::Static, CDlgAbout::kProduct, 0, 0, 1},
          {CDlgAbout::IDC_NOTICE, ControlKind::Static, CDlgAbout::kNotice, 0, 1, 1},
          {IDOK, ControlKind::PushButton, "OK", 0, 0, 2, 1, 1, CS_DEFAULT},
      }};
}

}  // namespace

// Any id other than IDD_SECOND falls back to IDD, so the dialog always uses one of the two
// templates that have a layout.
CDlgAbout::CDlgAbout(CDialog*, int templateId) : CDialog(templateId == IDD_SECOND ? IDD_SECOND : IDD) {}

const DialogLayout& CDlgAbout::GetLayout() const {
  static const DialogLayout first = AboutLayout(IDD);
  static const DialogLayout second = AboutLayout(IDD_SECOND);
  return m_nTemplateId == IDD_SECOND ? second : first;
}

}  // namespace tavrin
