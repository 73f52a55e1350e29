#pragma once
// A dialog embedded in a rebar of the main window: the label and read-only file
// name of the script recorder (template 103) or of a flash programmer (7129, 7173).
// The frame owns its three bars; the window shows each inside its tool rebar.
#include "platform/Dialog.h"

namespace tavrin {

class CDialogBar : public CDialog {
 public:
  // nTemplateId is 103, 7129 or 7173; nControlId the bar's own id.
  CDialogBar(int nTemplateId, int nControlId) : CDialog(nTemplateId), m_nControlId(nControlId) {}

  const DialogLayout& GetLayout() const override;
  int GetDlgCtrlID() const { return m_nControlId; }
  // The read-only edit that shows the bar's file name.
  int FileNameControl() const;

 private:
  int m_nControlId;
};

}  // namespace tavrin
