#pragma once
// The Configuration Preferences sheet and its four pages, in tab order. It lives on
// the opener's stack for one run; the opener fills the pages' members before
// DoModal and reads them back after OK.
#include "app/ConfigPrefFileP4.h"
#include "app/ConfigPrefOtherP3.h"
#include "app/ConfigPrefViewMenuP1.h"
#include "app/ConfigPrefWindowP5.h"
#include "platform/Dialog.h"

namespace tavrin {

class CConfigPreferences : public CPropertySheet {
 public:
  static constexpr const char* kCaption = "Configuration Preferences";

  CConfigPreferences();

  CConfigPrefViewMenuP1 m_pageViewMenu;
  CConfigPrefOtherP3 m_pageOther;
  CConfigPrefFileP4 m_pageFile;
  CConfigPrefWindowP5 m_pageWindow;
};

}  // namespace tavrin
