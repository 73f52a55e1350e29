#pragma once
// The one-text dialogs of the script authoring commands (comment, user prompt,
// user query): a text of at most 80 characters, refused by the data exchange
// when longer. The opener reads m_strText after OK.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSvfText : public CDialog {
 public:
  static constexpr int kMaxText = 80;

  const DialogLayout& GetLayout() const override { return m_layout; }
  void DoDataExchange(CDataExchange* pDX) override;

  std::string m_strText;

 protected:
  CDlgSvfText(int nTemplateId, const char* szCaption, int nEditId);

 private:
  int m_nEditId;
  DialogLayout m_layout;
};

}  // namespace tavrin
