// A bar graph on the canvas: the right click modifies it, and a bar unbound there
// is drawn as an unbound bar.
#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/dialogs/DlgAddBarGraphLED.h"
#include "support/BindingChecker.h"

namespace tavrin::test {
namespace zelvor_view_bar_graph_led_test {

using D = CDlgAddBarGraphLED;

class ZelvorViewBarGraphLed : public ViewFixture {
 protected:
  static void BindBar(CBarGraphBar& bar, const CScanObj& dev, int nPin, int bInvert) {
    const CScanPin& pin = dev.m_ppPins[static_cast<std::size_t>(nPin)];
    bar.m_strDevice = dev.m_strDutName;
    bar.m_strDisplayName = dev.m_strDeviceName;
    bar.m_strPinNumber = pin.m_strNumber;
    bar.m_strPinName = pin.m_strName;
    bar.m_nCellKind = kCellInput;
    bar.m_nColor = kColorGreen;
    bar.m_bInvert = bInvert;
  }
  COLORREF BarPixel(const CScanBarGraphLED& display, int n) const {
    const CRect rc = display.GetBarRect(n, m_pDoc->m_nZoom);
    return CanvasPixel((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
};

TEST_F(ZelvorViewBarGraphLed, RightClickModifiesAndAnUnboundBarIsDrawnDark) {
  CScanObj& dev = AddDevice(2, 100, 100);
  OpenBoard();
  m_pDoc->m_listBarGraphs.push_back(std::make_unique<CScanBarGraphLED>());
  CScanBarGraphLED& display = *m_pDoc->m_listBarGraphs.back();
  display.m_nX = 300;
  display.m_nY = 300;
  display.m_bUndefined = 0;
  // Both cells read 0: bar 1 shows it dark, the inverted bar 2 lit.
  BindBar(display.m_aBars[0], dev, 0, 0);
  BindBar(display.m_aBars[1], dev, 1, 1);
  ASSERT_EQ(2, m_pDoc->BindBarGraphLed(display));
  m_pView->OnInitialUpdate();
  Tick();
  ASSERT_NE(BarPixel(display, 0), BarPixel(display, 1));

  const CPoint ptBody{display.m_nX + 2, display.m_nY + 2};
  m_pDoc->m_bDirty = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDCANCEL); });
  m_pView->OnRButtonDown(0, ptBody);
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_pDoc->m_bDirty);

  m_pView->m_bRedrawAll = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ(1u, d.IsDlgButtonChecked(D::kBarControls[1].nInvert));
    d.UserSelect(D::kBarControls[1].nDut, 0);
    d.UserClick(IDOK);
  });
  m_pView->OnRButtonDown(0, ptBody);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_pDoc->m_bDirty);
  EXPECT_EQ(1, m_pView->m_bRedrawAll);
  EXPECT_EQ("", display.m_aBars[1].m_strDevice);
  EXPECT_FALSE(dev.m_ppPins[1].IsBound(&display));
  for (const std::string& strProblem : CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;

  // Its colour and invert flag stay; without a cell it no longer shows one lit.
  Tick();
  EXPECT_EQ(BarPixel(display, 0), BarPixel(display, 1));
}

}  // namespace zelvor_view_bar_graph_led_test
}  // namespace tavrin::test
