/*
 * Tests the two read-only text pages, design warning and BSDL view, by hosting each alone in a
 * sheet and reading back its list box rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedialogs/DeviceDesignWarningP7.h"
#include "devicedialogs/DeviceViewFileP4.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace device_text_pages_test {

using test::CScriptedUi;

// Runs the page modally and copies every list box row while it is open; OK then ends it.
std::vector<std::string> Rows(CPropertyPage& page, int nList) {
  CPropertySheet sheet("text");
  sheet.AddPage(&page);
  std::vector<std::string> astr;
  CScriptedUi ui;
  ui.ExpectSheet("text", [&](CPropertySheet& s) {
    CListBox list = page.GetListBox(nList);
    for (int n = 0; n < list.GetCount(); ++n) astr.push_back(list.GetText(n));
    s.PressOK();
  });
  sheet.DoModal();
  ui.VerifyAllShown();
  return astr;
}

TEST(DeviceDesignWarningP7, ShowsOneRowPerLineWithoutEmptyOnes) {
  struct Case {
    const char* szComment;
    std::string strWarning;
    std::vector<std::string> astrRows;
  };
  // Empty lines are dropped and a CR before the LF is not shown; a case with no warning text gives
  // no rows.
  const Case aCases[] = {
      {"no DESIGN_WARNING", "", {}},
      {"an empty line between", "Keep BOOT0 low\n  while scanning\n\nor reset.\n",
       {"Keep BOOT0 low", "while scanning", "or reset."}},
      {"CR LF line ends", " First\r\nSecond\r\n", {" First", "Second"}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    CDeviceDesignWarningP7 page;
    page.m_strDesignWarning = c.strWarning;
    EXPECT_EQ(Rows(page, CDeviceDesignWarningP7::IDC_WARNING_LINES), c.astrRows);
  }
}

TEST(DeviceViewFileP4, ShowsTheCountedLinesWithTabsAsThreeBlanks) {
  CDeviceViewFileP4 page;
  page.m_astrBsdlLines = {"entity X is", "\tport (\tA : in bit);", "end X;"};
  // Only the first m_nBsdlLines lines are shown, and each tab becomes three blanks.
  page.m_nBsdlLines = 2;
  EXPECT_EQ(Rows(page, CDeviceViewFileP4::IDC_BSDL_LINES),
            (std::vector<std::string>{"entity X is", "   port (   A : in bit);"}));
  // A count beyond the lines shows what there is.
  CDeviceViewFileP4 over;
  over.m_astrBsdlLines = {"one"};
  // A count of 5 over one stored line shows that one line only.
  over.m_nBsdlLines = 5;
  EXPECT_EQ(Rows(over, CDeviceViewFileP4::IDC_BSDL_LINES), (std::vector<std::string>{"one"}));
}

}  // namespace device_text_pages_test
}  // namespace tavrin
