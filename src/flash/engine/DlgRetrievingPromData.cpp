#include "flash/engine/DlgRetrievingPromData.h"

namespace tavrin {

CDlgRetrievingPromData::CDlgRetrievingPromData() : CDialog(IDD) {}

const DialogLayout& CDlgRetrievingPromData::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_STATIC, ControlKind::Static, "Retrieving Prom Data...", 0, 0, 0},
          {IDC_PROM_PROGRESS, ControlKind::Progress, "", 0, 1, 0, 1, 1, 0, 30},
      },
      DialogFrame::Popup};
  return layout;
}

int CDlgRetrievingPromData::OnInitDialog() {
  CDialog::OnInitDialog();
  GetProgress(IDC_PROM_PROGRESS).SetRange(0, kProgressHigh);
  // The object outlives its windows: a new one starts empty, not where the
  // last read left the bar.
  GetProgress(IDC_PROM_PROGRESS).SetPos(0);
  return 1;
}

}  // namespace tavrin
