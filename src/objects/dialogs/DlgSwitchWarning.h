#pragma once
// The two warnings a switch click can give (device not in EXTEST or INTEST,
// scanning off): one text, "Do not show this warning again." and OK. The opener
// hands in its setting and takes m_bShowAgain back only when the dialog ends with OK.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgSwitchWarning : public CDialog {
 public:
  const DialogLayout& GetLayout() const override { return m_layout; }
  int OnInitDialog() override;
  void OnDoNotShow() { m_bShowAgain = !m_bShowAgain; }

 protected:
  CDlgSwitchWarning(int nTemplateId, int nDoNotShowId, const char* szText);
  const MessageMap& GetMessageMap() const override { return m_map; }

 public:
  int m_bShowAgain = 1;

 private:
  int m_nDoNotShowId;
  DialogLayout m_layout;
  MessageMap m_map;
};

}  // namespace tavrin
