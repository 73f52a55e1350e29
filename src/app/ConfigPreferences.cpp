/*
 * Registers the four member pages with the sheet; the AddPage order sets their tab order.
 */
#include "app/ConfigPreferences.h"

namespace tavrin {

CConfigPreferences::CConfigPreferences() : CPropertySheet(kCaption) {
  AddPage(&m_pageViewMenu);
  AddPage(&m_pageOther);
  AddPage(&m_pageFile);
  AddPage(&m_pageWindow);
}

}  // namespace tavrin
