#include "devicedialogs/DeviceViewFileP4.h"

#include <algorithm>

namespace tavrin {

CDeviceViewFileP4::CDeviceViewFileP4() : CPropertyPage(IDD) {}

const DialogLayout& CDeviceViewFileP4::GetLayout() const {
  // Wide enough to scroll sideways through long lines.
  static const DialogLayout layout{
      IDD, "View BSDL File", {{IDC_BSDL_LINES, ControlKind::ListBox, "", 0, 0, 0, 1, 1, 0, 100, 15}}};
  return layout;
}

int CDeviceViewFileP4::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CListBox list = GetListBox(IDC_BSDL_LINES);
  // BSDL lines can be long: they scroll sideways.
  list.SetHorizontalExtent(3000);
  const int nShown = std::clamp(m_nBsdlLines, 0, static_cast<int>(m_astrBsdlLines.size()));
  for (int n = 0; n < nShown; ++n) {
    std::string strLine;
    for (char ch : m_astrBsdlLines[static_cast<size_t>(n)]) {
      if (ch == '\t')
        strLine += "   ";
      else
        strLine += ch;
    }
    list.InsertString(-1, strLine);
  }
  return 1;
}

}  // namespace tavrin
