/*
 * Serves both port notices from one class. The template id chosen at construction picks the
 * message, and it picks which of two layouts, each built once, is returned.
 */
#include "devicedialogs/DlgPortNotice.h"

namespace tavrin {

namespace {

DialogLayout NoticeLayout(int templateId) {
  return DialogLayout{templateId,
                      "",
                      {
                          {CDlgPortNotice::IDC_MESSAGE, ControlKind::Static, CDlgPortNotice::MessageOf(templateId), 0,
                           0, 0},
                          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
                      }};
}

}  // namespace

// Any id other than IDD_PORT_ACCESS_ERROR falls back to the no-port template.
CDlgPortNotice::CDlgPortNotice(int templateId, CDialog*)
    : CDialog(templateId == IDD_PORT_ACCESS_ERROR ? IDD_PORT_ACCESS_ERROR : IDD_NO_PORT_AVAILABLE) {}

// Same rule as the constructor: an unknown id gets the no-port text.
const char* CDlgPortNotice::MessageOf(int templateId) {
  return templateId == IDD_PORT_ACCESS_ERROR ? kPortAccessError : kNoPortAvailable;
}

const DialogLayout& CDlgPortNotice::GetLayout() const {
  static const DialogLayout noPort = NoticeLayout(IDD_NO_PORT_AVAILABLE);
  static const DialogLayout accessError = NoticeLayout(IDD_PORT_ACCESS_ERROR);
  return m_nTemplateId == IDD_PORT_ACCESS_ERROR ? accessError : noPort;
}

}  // namespace tavrin
