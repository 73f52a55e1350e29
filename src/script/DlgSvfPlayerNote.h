#pragma once
// The note, after the check before play, that the player skips every SVF
// command but SIR, SDR and STATE. The caller shows it again until the box is
// ticked.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfPlayerNote : public CDialog {
 public:
  enum { IDD = 273 };
  enum ControlId { IDC_DO_NOT_SHOW = 1829 };

  CDlgSvfPlayerNote();
  const DialogLayout& GetLayout() const override;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_bDoNotShow = 0;
};

}  // namespace tavrin
