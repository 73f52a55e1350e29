#pragma once
// Asked by the check before play when the step numbers do not ascend: renumber
// them now, or give up playing. The caller looks only at the cancel flag, so Esc
// counts as renumbering.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfRenumber : public CDialog {
 public:
  enum { IDD = 271 };
  enum ControlId { IDC_CANCEL_PLAY = 1818, IDC_RENUMBER = 1819 };

  CDlgSvfRenumber();
  const DialogLayout& GetLayout() const override;

  void OnRenumber();
  void OnCancelPlay();

  int m_bRenumber = 0;
  int m_bCancelPlay = 0;

 protected:
  const MessageMap& GetMessageMap() const override;
};

}  // namespace tavrin
