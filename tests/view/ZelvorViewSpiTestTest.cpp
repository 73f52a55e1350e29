// The SPI Flash Test panel: a column on each SPI pin, the static pins paired
// by pin in bands of 32, and a notice whose Cancel leaves the picture alone.
#include <gtest/gtest.h>

#include <string>

#include "flash/engine/DlgFlashTestNotice.h"
#include "flash/spi/SpiFlashEngine.h"
#include "objects/ScanLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanToggle.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace zelvor_view_spi_test_test {

using D = CDlgFlashTestNotice;

class ZelvorViewSpiTest : public test::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Inside the smallest canvas a test starts from, so that only the panel grows it.
    m_pDev = &AddDevice(40, 0, 0);
    CSpiFlashEngine& spi = m_pView->GetSpiFlashEngine();
    spi.m_pSpiSignals = &m_pDoc->m_spiSetup.m_listSpiSignals;
    spi.m_pSpiStatics = &m_pDoc->m_spiSetup.m_listSpiStatics;
  }
  void AddRow(CSpiFlashSetupRecord::RowList& list, const std::string& strSignal, int nPin, int nKind = 2) {
    const CScanPin& pin = m_pDev->m_ppPins[static_cast<std::size_t>(nPin)];
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_strSignal = strSignal;
    pRow->m_strDevice = m_pDev->m_strDutName;
    pRow->m_strDut = m_pDev->m_strDeviceName;
    pRow->m_strPin = pin.m_strNumber;
    pRow->m_nCellKind = nKind;
    pRow->m_nInputCell = pin.m_nInputCell;
    pRow->m_nOutputCell = pin.m_nOutputCell;
    pRow->m_nControlCell = pin.m_nControlCell;
    pRow->m_nDisableValue = 0;
    pRow->m_pDevice = m_pDev;
    list.push_back(std::move(pRow));
  }
  void AddStatic(int nPin, int nKind) { AddRow(m_pDoc->m_spiSetup.m_listSpiStatics, "", nPin, nKind); }
  // SI, SO, SCK and CE on pins 0 to 3; SO's pin has no control cell.
  void AddSignals() {
    m_pDev->m_ppPins[1].m_nControlCell = -1;
    int nPin = 0;
    for (const char* psz : {"SI", "SO", "SCK", "CE"}) AddRow(m_pDoc->m_spiSetup.m_listSpiSignals, psz, nPin++);
    m_pView->GetSpiFlashEngine().BuildSpiSignalTable();
  }
  void RunFlashTest(int nButton) {
    m_ui.ExpectDialog(D::IDD, [nButton](CDialog& d) { d.UserClick(nButton); });
    m_pView->OnSpiFlashTest();
    m_ui.VerifyAllShown();
  }
  template <class T>
  static const T* At(const OwnedList<T>& list, int x, int y) {
    for (const auto& p : list)
      if (p->m_nX == x && p->m_nY == y) return p.get();
    return nullptr;
  }
  const CScanLED* LedAt(int x, int y) const { return At(m_pDoc->m_listLeds, x, y); }
  const CScanToggle* ToggleAt(int x, int y) const { return At(m_pDoc->m_listToggles, x, y); }
  std::string TextAt(int x, int y) const {
    const CScanTextBox* p = At(m_pDoc->m_listTextBoxes, x, y);
    return p ? p->m_strText : "<none>";
  }
  int CountAtY(int y) const {
    int n = 0;
    for (const auto& p : m_pDoc->m_listLeds) n += p->m_nY == y;
    return n;
  }

  CScanObj* m_pDev = nullptr;
};

TEST_F(ZelvorViewSpiTest, SignalColumnsStandUnderTheirHeadings) {
  AddSignals();
  m_pDoc->m_listTextBoxes.push_back(std::make_unique<CScanTextBox>());
  m_pDoc->m_nGridSize = 16;
  m_pDoc->m_nCanvasWidth = 1000;
  m_pDoc->m_nCanvasHeight = 1000;
  RunFlashTest(IDOK);

  EXPECT_EQ(m_pDoc->m_nGridSize, 8);
  EXPECT_EQ(m_pDoc->m_bDirty, 1);
  EXPECT_EQ(m_pDoc->m_nZoom, 2);
  EXPECT_EQ(m_pView->m_nZoom, 2);
  // Headings and row labels, 4 lower on grid 8.
  EXPECT_EQ(TextAt(10, 14), "TEST: Verify JTAG signals you selected in the Setup menu.");
  for (auto [x, pszName] : {std::pair{10, "SI"}, std::pair{160, "SO"}, std::pair{310, "SCK"}, std::pair{460, "CE"}}) {
    SCOPED_TRACE(pszName);
    EXPECT_EQ(TextAt(x, 54), pszName);
    EXPECT_EQ(TextAt(x + 14, 78), "Input");
    EXPECT_EQ(TextAt(x + 14, 126), "Tristate");
  }
  EXPECT_EQ(TextAt(10, 164), "STATICS");
  EXPECT_EQ(TextAt(24, 236), "Tristate");

  // The columns at x 72, 224, 376, 520; SI's LED is the panel's first.
  ASSERT_NE(LedAt(72, 72), nullptr);
  EXPECT_EQ(LedAt(72, 72)->m_strName, "LED_1");
  EXPECT_EQ(LedAt(72, 72)->m_nColor, 2);
  EXPECT_EQ(LedAt(72, 72)->m_strPinNumber, m_pDev->m_ppPins[0].m_strNumber);
  for (auto [x, pszName] : {std::pair{72, "SI"}, std::pair{376, "SCK"}, std::pair{520, "CE"}}) {
    SCOPED_TRACE(pszName);
    EXPECT_NE(LedAt(x, 72), nullptr);
    ASSERT_NE(ToggleAt(x, 96), nullptr);
    EXPECT_EQ(ToggleAt(x, 96)->m_nCellKind, 2);
    ASSERT_NE(ToggleAt(x, 120), nullptr);
    EXPECT_EQ(ToggleAt(x, 120)->m_nCellKind, 4);
    EXPECT_EQ(ToggleAt(x, 120)->m_strLabel, pszName);
  }
  // SO has no control cell: its name as a small text instead of the switch.
  EXPECT_NE(LedAt(224, 72), nullptr);
  EXPECT_NE(ToggleAt(224, 96), nullptr);
  EXPECT_EQ(ToggleAt(224, 120), nullptr);
  EXPECT_EQ(TextAt(224, 143), "SO");

  // No static rows: the old object is gone and the extent stays.
  EXPECT_EQ(m_pDoc->m_listLeds.size(), 4u);
  EXPECT_EQ(m_pDoc->m_listTextBoxes.size(), 1u + 4 * 4 + 1 + 3 + 1);
  EXPECT_EQ(m_pDoc->m_nCanvasWidth, 1000);
  EXPECT_EQ(m_pDoc->m_nCanvasHeight, 1000);
}

TEST_F(ZelvorViewSpiTest, StaticRowsOfOnePinShareAColumn) {
  m_pDoc->m_nGridSize = 8;
  // Pin 10: tristate row first, output row later; pin 11 output only; pin 12
  // tristate only, without an input cell.
  AddStatic(10, 4);
  AddStatic(11, 2);
  AddStatic(10, 2);
  m_pDev->m_ppPins[12].m_nInputCell = -1;
  AddStatic(12, 4);
  RunFlashTest(IDOK);

  EXPECT_EQ(CountAtY(184), 2);
  ASSERT_NE(LedAt(72, 184), nullptr);
  EXPECT_EQ(LedAt(72, 184)->m_nColor, 7);
  ASSERT_NE(ToggleAt(72, 208), nullptr);
  ASSERT_NE(ToggleAt(72, 232), nullptr);
  EXPECT_EQ(ToggleAt(72, 208)->m_strPinNumber, m_pDev->m_ppPins[10].m_strNumber);
  EXPECT_EQ(ToggleAt(72, 208)->m_nCellKind, 2);
  EXPECT_EQ(ToggleAt(72, 232)->m_nCellKind, 4);
  EXPECT_EQ(ToggleAt(96, 208)->m_strPinNumber, m_pDev->m_ppPins[11].m_strNumber);
  EXPECT_EQ(ToggleAt(96, 232), nullptr);
  EXPECT_EQ(LedAt(120, 184), nullptr);
  EXPECT_EQ(ToggleAt(120, 208), nullptr);
  ASSERT_NE(ToggleAt(120, 232), nullptr);
  EXPECT_EQ(ToggleAt(120, 232)->m_strPinNumber, m_pDev->m_ppPins[12].m_strNumber);
  EXPECT_EQ(m_pDoc->m_listToggles.size(), 4u);
}

TEST_F(ZelvorViewSpiTest, ThirtyTwoPinsFillABandAndTheNextStartsAnother) {
  struct Case {
    int nPins;
    int nFirstBand;
    int nSecondBand;
  };
  for (const Case& c : {Case{32, 32, 0}, Case{33, 32, 1}}) {
    SCOPED_TRACE(c.nPins);
    m_pDoc->m_spiSetup.m_listSpiStatics.clear();
    for (int n = 0; n < c.nPins; ++n) AddStatic(n, 2);
    m_pDoc->m_nGridSize = 8;
    // A client area smaller than the panel, which the extent is first grown to.
    m_host.m_size = CSize{100, 100};
    m_pDoc->m_nCanvasWidth = 500;
    m_pDoc->m_nCanvasHeight = 100;
    RunFlashTest(IDOK);
    EXPECT_EQ(CountAtY(184), c.nFirstBand);
    // The second band 92 lower, snapped, with its own row labels.
    EXPECT_EQ(CountAtY(280), c.nSecondBand);
    EXPECT_EQ(TextAt(24, 284), c.nSecondBand ? "Input" : "<none>");
    EXPECT_EQ(TextAt(24, 284 + 24), c.nSecondBand ? "Output" : "<none>");
    EXPECT_EQ(TextAt(24, 284 + 48), c.nSecondBand ? "Tristate" : "<none>");
    // The extent grows to take the last column and band. A second band leaves
    // the width alone, and the first band's last column, 24 left of where the
    // next would go, is then reached by its LED's margin.
    EXPECT_EQ(m_pDoc->m_nCanvasWidth, 72 + 32 * 24 + 48 - (c.nSecondBand ? 24 : 0));
    EXPECT_EQ(m_pDoc->m_nCanvasHeight, c.nSecondBand ? 280 + 96 : 184 + 96);
  }
}

TEST_F(ZelvorViewSpiTest, CancelAndSaveLeaveThePictureAndGridAlone) {
  AddSignals();
  m_pDoc->m_listTextBoxes.push_back(std::make_unique<CScanTextBox>());
  m_pDoc->m_nGridSize = 16;
  m_pDoc->m_bDirty = 0;
  RunFlashTest(IDCANCEL);
  EXPECT_EQ(m_pDoc->m_nGridSize, 16);
  EXPECT_EQ(m_pDoc->m_bDirty, 0);
  EXPECT_EQ(m_pDoc->m_listTextBoxes.size(), 1u);
  EXPECT_TRUE(m_pDoc->m_listLeds.empty());

  // Save Current Scan File runs Save As (cancelled here) and builds nothing.
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(D::IDC_SAVE_SCAN_FILE); });
  m_ui.ExpectFileDialog("");
  m_pView->OnSpiFlashTest();
  m_ui.VerifyAllShown();
  EXPECT_EQ(m_pDoc->m_nGridSize, 16);
  EXPECT_EQ(m_pDoc->m_listTextBoxes.size(), 1u);
  EXPECT_TRUE(m_pDoc->m_listLeds.empty());
}

}  // namespace zelvor_view_spi_test_test
}  // namespace tavrin
