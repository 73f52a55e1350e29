#pragma once
// The demo generators' stand-in for a user, who is asked nothing: each message
// box and dialog is shown on stderr, prefixed with the tool's name, so that a
// question the demo did not expect is seen.
#include <cstdio>
#include <string>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "platform/QuietUi.h"

namespace demo {

class CDemoUi : public tavrin::CQuietUi {
 public:
  explicit CDemoUi(const char* pszTool) : m_pszTool(pszTool) {}

  int MessageBox(const std::string& text, const std::string&, unsigned type) override {
    std::fprintf(stderr, "%s: message: %s\n", m_pszTool, text.c_str());
    m_bAsked = true;
    const unsigned nButtons = type & tavrin::MB_TYPEMASK;
    return nButtons == tavrin::MB_YESNO || nButtons == tavrin::MB_YESNOCANCEL ? tavrin::IDYES : tavrin::IDOK;
  }
  // Cancel, as a user who has not what it asks for: the port's dialog asks
  // again after a pod that does not open until it is cancelled.
  int RunModal(tavrin::CDialog& dialog) override {
    std::fprintf(stderr, "%s: a dialog was opened\n", m_pszTool);
    m_bAsked = true;
    if (auto* pErrors = dynamic_cast<tavrin::CDlgSyntaxErrors*>(&dialog))
      for (const std::string& strError : pErrors->m_astrErrors) std::fprintf(stderr, "  %s\n", strError.c_str());
    return tavrin::IDCANCEL;
  }

  bool m_bAsked = false;

 private:
  const char* m_pszTool;
};

}  // namespace demo
