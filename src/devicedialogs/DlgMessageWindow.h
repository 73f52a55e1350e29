#pragma once
// The one-line window shown while a long operation runs. Its user builds it on the
// stack, sets m_strMessage, calls CreateModeless, does the work and destroys it;
// the window takes no input and never ends by itself.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgMessageWindow : public CDialog {
 public:
  enum : int {
    IDD = 232,
    IDC_MESSAGE = 1760,
    IDC_BUTTON1 = 1761,
  };
  // The texts its users show.
  static constexpr const char* kSearchingForPods = "Searching for available pods....";
  static std::string LoadingScanFileMessage(const std::string& fileName) {
    return "Loading Scan file  " + fileName + " ....";
  }
  static std::string LoadingNetNamesFileMessage(const std::string& fileName) {
    return "Loading Net Names file  " + fileName + " ....";
  }

  explicit CDlgMessageWindow(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  // Shown at once, without a parent.
  int CreateModeless() { return Create(nullptr); }

  std::string m_strMessage;
};

}  // namespace tavrin
