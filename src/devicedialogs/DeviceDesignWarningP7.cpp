/*
 * Fills the design-warning list box from m_strDesignWarning when the page opens, with one row per
 * line of that text.
 */
#include "devicedialogs/DeviceDesignWarningP7.h"

#include "platform/Text.h"

namespace tavrin {

CDeviceDesignWarningP7::CDeviceDesignWarningP7() : CPropertyPage(IDD) {}

const DialogLayout& CDeviceDesignWarningP7::GetLayout() const {
  static const DialogLayout layout{
      IDD, "Design Warning", {{IDC_WARNING_LINES, ControlKind::ListBox, "", 0, 0, 0, 1, 1, 0, 100, 15}}};
  return layout;
}

int CDeviceDesignWarningP7::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CListBox list = GetListBox(IDC_WARNING_LINES);
  list.SetHorizontalExtent(800);
  std::size_t nStart = 0;
  bool bFirst = true;
  // Splits on '\n' and drops a trailing '\r', so both line-end styles give the same rows. Each
  // line after the first loses its leading blanks, and a line left empty adds no row. For example,
  // "A\r\n  B\n\nC" gives the rows "A", "B" and "C", and a final '\n' adds no row because the loop
  // stops at the end.
  while (nStart < m_strDesignWarning.size()) {
    std::size_t nEnd = m_strDesignWarning.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = m_strDesignWarning.size();
    std::string strLine = m_strDesignWarning.substr(nStart, nEnd - nStart);
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    if (!bFirst) strLine = TrimLeft(strLine);
    if (!strLine.empty()) list.InsertString(-1, strLine);
    bFirst = false;
    nStart = nEnd + 1;
  }
  return 1;
}

}  // namespace tavrin
