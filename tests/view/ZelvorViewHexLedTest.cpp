// A hexadecimal display on the canvas: it follows its captured cells, and a
// right click opens its Modify dialog.
#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/dialogs/DlgAddHexLED.h"
#include "support/BindingChecker.h"

namespace tavrin::test {
namespace zelvor_view_hex_led_test {

using D = CDlgAddHexLED;

class ZelvorViewHexLed : public ViewFixture {
 protected:
  static void ChooseRow(CDialog& d, int nRow, const std::string& strDevice, const std::string& strPin = "") {
    CComboBox dut = d.GetComboBox(D::DutListOf(nRow));
    d.UserSelect(D::DutListOf(nRow), dut.FindStringExact(-1, strDevice));
    if (strDevice.empty()) return;
    d.UserSelect(D::PinListOf(nRow), d.GetComboBox(D::PinListOf(nRow)).FindStringExact(-1, strPin));
  }
};

// Pins 1 to 4 (IO(0) to IO(3)) read 1, 0, 1, 1: the digit 13, "d".
TEST_F(ZelvorViewHexLed, DisplayShowsItsCellsAndRightClickModifiesIt) {
  AddDevice(4, 120, 60);
  OpenBoard("fixed DEV1.IO(0) 1\nfixed DEV1.IO(1) 0\nfixed DEV1.IO(2) 1\nfixed DEV1.IO(3) 1\n");
  m_pDoc->m_ptNewObject = CPoint{300, 300};
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    for (int n = 0; n < 4; ++n) ChooseRow(d, D::RowOfBit(n), "U1", std::to_string(n + 1));
    d.UserClick(IDOK);
  });
  m_pDoc->OnAddHexLed();
  m_ui.VerifyAllShown();
  CScanHex7SegLED& hex = *m_pDoc->m_listHexSevenSegs.back();
  m_pView->OnInitialUpdate();
  m_pView->OnScan();
  Tick();
  Tick();
  EXPECT_EQ(13, hex.GetDisplayedValue());
  EXPECT_EQ(kSevenSegPatterns[13], hex.m_anSegments);

  // Bit 3 left on the empty entry no longer counts: the digit becomes 5.
  m_pDoc->m_bDirty = 0;
  m_pView->m_bRedrawAll = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify Hex 7 Segment LED", d.Title());
    ChooseRow(d, D::RowOfBit(3), "");
    d.UserClick(IDOK);
  });
  m_pView->OnRButtonDown(0, CPoint{hex.m_nX + 4, hex.m_nY + 4});
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_pDoc->m_bDirty);
  EXPECT_EQ(1, m_pView->m_bRedrawAll);
  Tick();
  Tick();
  EXPECT_EQ(5, hex.GetDisplayedValue());
  EXPECT_EQ(kSevenSegPatterns[5], hex.m_anSegments);
  for (const std::string& strProblem : CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;

  // Cancel is no change to save.
  m_pDoc->m_bDirty = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDCANCEL); });
  m_pView->OnRButtonDown(0, CPoint{hex.m_nX + 4, hex.m_nY + 4});
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_pDoc->m_bDirty);
}

}  // namespace zelvor_view_hex_led_test
}  // namespace tavrin::test
