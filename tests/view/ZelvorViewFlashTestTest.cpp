// The Flash Test panel: columns of LEDs and switches bound to the flash pins,
// laid out on the grid, and a notice whose Cancel leaves the picture alone.
#include <gtest/gtest.h>

#include <string>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "flash/engine/DlgFlashTestNotice.h"
#include "flash/engine/FlashEngine.h"
#include "objects/ScanLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanToggle.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace zelvor_view_flash_test_test {

using D = CDlgFlashTestNotice;

class ZelvorViewFlashTest : public test::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    m_pDev = &AddDevice(40, 400, 1200);
    m_pView->GetFlashEngine().AttachSetupRows();
    m_pDoc->m_flashSetup.m_bFlashSetupAccepted = 1;
  }
  CScanFlashSetupInfo& AddRow(CFlashSetupRecord::RowList& list, const std::string& strSignal, int nPin,
                              int nKind = 2) {
    const CScanPin& pin = m_pDev->m_ppPins[static_cast<std::size_t>(nPin)];
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_strSignal = strSignal;
    pRow->m_strDevice = m_pDev->m_strDutName;
    pRow->m_strDut = m_pDev->m_strDeviceName;
    pRow->m_strPin = pin.m_strNumber;
    pRow->m_nCellKind = nKind;
    pRow->m_strCell = nKind == 2 ? "OUT" : "CTL";
    pRow->m_nInputCell = pin.m_nInputCell;
    pRow->m_nOutputCell = pin.m_nOutputCell;
    pRow->m_nControlCell = pin.m_nControlCell;
    pRow->m_nDisableValue = 0;
    pRow->m_pDevice = m_pDev;
    list.push_back(std::move(pRow));
    return *list.back();
  }
  CScanFlashSetupInfo& AddSignal(const std::string& strSignal, int nPin) {
    return AddRow(m_pDoc->m_flashSetup.m_listFlashSignals, strSignal, nPin);
  }
  // A0-A19 but A5 on pins 0-19, D0-D7 on pins 20-27 (D3's pin has no control
  // cell), the strobes on 28-30 and ALE on 31.
  void AddBus() {
    for (int n = 0; n < 20; ++n)
      if (n != 5) AddSignal("A" + std::to_string(n), n);
    m_pDev->m_ppPins[23].m_nControlCell = -1;
    for (int n = 0; n < 8; ++n) AddSignal("D" + std::to_string(n), 20 + n);
    AddSignal("CE0", 28).m_strActive = "0";
    AddSignal("OE0", 29).m_strActive = "0";
    AddSignal("WE0", 30).m_strActive = "0";
    AddSignal("ALE", 31).m_strActive = "1";
    m_pView->BuildFlashPinTables();
  }
  // Flash Test with the notice answered by the button.
  void RunFlashTest(int nButton) {
    m_ui.ExpectDialog(D::IDD, [nButton](CDialog& d) { d.UserClick(nButton); });
    m_pView->OnFlashTest();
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
  const CScanTextBox* TextAt(int x, int y) const { return At(m_pDoc->m_listTextBoxes, x, y); }
  int LedsInRow(int y) const {
    int n = 0;
    for (const auto& p : m_pDoc->m_listLeds) n += p->m_nY == y;
    return n;
  }

  CScanObj* m_pDev = nullptr;
};

TEST_F(ZelvorViewFlashTest, ColumnsAreBoundToTheFlashPins) {
  AddBus();
  m_pDoc->m_listTextBoxes.push_back(std::make_unique<CScanTextBox>());
  m_pDoc->m_nGridSize = 8;
  RunFlashTest(IDOK);

  // The old objects are gone; the picture is a new, modified one at zoom 2.
  EXPECT_EQ(m_pDoc->m_bDirty, 1);
  EXPECT_EQ(m_pDoc->m_nZoom, 2);
  EXPECT_EQ(m_pView->m_nZoom, 2);
  ASSERT_NE(TextAt(10, 4 + 10), nullptr);
  EXPECT_EQ(TextAt(10, 4 + 10)->m_strText, "TEST: Verify JTAG signals you selected in the Setup menu.");
  ASSERT_NE(TextAt(10, 4 + 50), nullptr);
  EXPECT_EQ(TextAt(10, 4 + 50)->m_strText, "ADDRESS");
  ASSERT_NE(TextAt(24, 4 + 50 + 72), nullptr);
  EXPECT_EQ(TextAt(24, 4 + 50 + 72)->m_strText, "Tristate");

  // Grid 8: the address group at y 72, A19 leftmost at x 72, its switches at
  // 96 and 120; nineteen columns, as the absent A5 leaves no gap.
  EXPECT_EQ(LedsInRow(72), 19);
  const CScanLED* pA19 = LedAt(72, 72);
  ASSERT_NE(pA19, nullptr);
  EXPECT_EQ(pA19->m_strPinNumber, "20");
  EXPECT_EQ(pA19->m_nColor, 2);
  EXPECT_EQ(pA19->m_nInputCell, 3 * 19);
  const CScanToggle* pOut = ToggleAt(72, 96);
  const CScanToggle* pCtl = ToggleAt(72, 120);
  ASSERT_NE(pOut, nullptr);
  ASSERT_NE(pCtl, nullptr);
  EXPECT_EQ(pOut->m_nCellKind, 2);
  EXPECT_EQ(pOut->m_strLabel, "");
  EXPECT_EQ(pCtl->m_nCellKind, 4);
  EXPECT_EQ(pCtl->m_strLabel, "A19");
  EXPECT_EQ(pCtl->m_strPinNumber, "20");
  // A6 is the fourteenth column, A4 the fifteenth.
  ASSERT_NE(ToggleAt(72 + 13 * 24, 120), nullptr);
  EXPECT_EQ(ToggleAt(72 + 13 * 24, 120)->m_strLabel, "A6");
  ASSERT_NE(ToggleAt(72 + 14 * 24, 120), nullptr);
  EXPECT_EQ(ToggleAt(72 + 14 * 24, 120)->m_strLabel, "A4");

  // Data from D7 down, green; D3 has no control cell and gets its name as text.
  EXPECT_EQ(LedsInRow(184), 8);
  ASSERT_NE(LedAt(72, 184), nullptr);
  EXPECT_EQ(LedAt(72, 184)->m_nColor, 3);
  EXPECT_EQ(ToggleAt(72 + 4 * 24, 184 + 48), nullptr);
  ASSERT_NE(TextAt(72 + 4 * 24, 184 + 72 - 1), nullptr);
  EXPECT_EQ(TextAt(72 + 4 * 24, 184 + 72 - 1)->m_strText, "D3");

  // One column each for OE, CE, WE and ALE.
  for (auto [y, pszName] : {std::pair{304, "OE0"}, std::pair{416, "CE0"}, std::pair{520, "WE0"},
                            std::pair{632, "ALE"}}) {
    SCOPED_TRACE(pszName);
    EXPECT_EQ(LedsInRow(y), 1);
    ASSERT_NE(ToggleAt(72, y + 48), nullptr);
    EXPECT_EQ(ToggleAt(72, y + 48)->m_strLabel, pszName);
  }
}

TEST_F(ZelvorViewFlashTest, StaticsPairByPinAndBankSelectsWrapAfter32) {
  AddSignal("A0", 0);
  AddSignal("D0", 1);
  CFlashSetupRecord& setup = m_pDoc->m_flashSetup;
  // Pin 33's output and control rows make one column; 34 and 35 one each.
  AddRow(setup.m_listFlashStatics, "", 33, 2);
  AddRow(setup.m_listFlashStatics, "", 34, 2);
  AddRow(setup.m_listFlashStatics, "", 33, 4);
  AddRow(setup.m_listFlashStatics, "", 35, 2);
  for (int n = 0; n < 33; ++n) AddRow(setup.m_listFlashBanks, "", n % 40);
  m_pView->BuildFlashPinTables();
  m_pDoc->m_nGridSize = 8;
  RunFlashTest(IDOK);

  EXPECT_EQ(LedsInRow(744), 3);
  ASSERT_NE(LedAt(72, 744), nullptr);
  EXPECT_EQ(LedAt(72, 744)->m_nColor, 7);
  ASSERT_NE(ToggleAt(72, 768), nullptr);
  ASSERT_NE(ToggleAt(72, 792), nullptr);
  EXPECT_EQ(ToggleAt(72, 792)->m_strPinNumber, "34");
  EXPECT_EQ(ToggleAt(72, 792)->m_nCellKind, 4);
  EXPECT_EQ(ToggleAt(96, 768)->m_strPinNumber, "35");
  EXPECT_EQ(ToggleAt(96, 792), nullptr);
  EXPECT_EQ(ToggleAt(120, 768)->m_strPinNumber, "36");

  // Bank selects: heading, then 32 purple columns and the 33rd on a new line
  // with its own row labels.
  ASSERT_NE(TextAt(10, 840 + 4), nullptr);
  EXPECT_EQ(TextAt(10, 840 + 4)->m_strText, "BANK SELECTS");
  EXPECT_EQ(LedsInRow(864), 32);
  EXPECT_EQ(LedAt(72, 864)->m_nColor, 6);
  EXPECT_EQ(LedsInRow(960), 1);
  ASSERT_NE(LedAt(72, 960), nullptr);
  ASSERT_NE(TextAt(24, 960 + 4 + 4), nullptr);
  EXPECT_EQ(TextAt(24, 960 + 4 + 4)->m_strText, "Input");
  ASSERT_NE(TextAt(24, 960 + 24 + 4), nullptr);
  EXPECT_EQ(TextAt(24, 960 + 24 + 4)->m_strText, "Output");
  EXPECT_EQ(TextAt(24, 960 + 48 + 4)->m_strText, "Tristate");
}

TEST_F(ZelvorViewFlashTest, SnapsUpToTheGrid) {
  struct Case {
    int nGrid;
    int nIn;
    int nOut;
  };
  for (const Case& c : {Case{8, 70, 72}, Case{8, 72, 72}, Case{8, -5, 0}, Case{16, 70, 80}, Case{1, 70, 70},
                        Case{0, 70, 70}}) {  // a grid of 0 from a file snaps nothing
    SCOPED_TRACE(c.nGrid);
    m_pDoc->m_nGridSize = c.nGrid;
    int v = c.nIn;
    m_pView->SnapToGrid(&v);
    EXPECT_EQ(v, c.nOut);
  }
  // Grid 1: no offset, columns at 70, 94, 118.
  AddSignal("A0", 0);
  AddSignal("A1", 1);
  AddSignal("A2", 2);
  AddSignal("D0", 3);
  m_pView->BuildFlashPinTables();
  m_pDoc->m_nGridSize = 1;
  RunFlashTest(IDOK);
  EXPECT_NE(LedAt(70, 70), nullptr);
  EXPECT_NE(LedAt(94, 70), nullptr);
  EXPECT_NE(LedAt(118, 70), nullptr);
  EXPECT_NE(TextAt(10, 50), nullptr);
}

TEST_F(ZelvorViewFlashTest, CancelAndSaveLeaveThePictureAlone) {
  AddBus();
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
  m_pView->OnFlashTest();
  m_ui.VerifyAllShown();
  EXPECT_EQ(m_pDoc->m_listTextBoxes.size(), 1u);
  EXPECT_TRUE(m_pDoc->m_listLeds.empty());

  // With Continue a 16-pixel grid becomes 8.
  RunFlashTest(IDOK);
  EXPECT_EQ(m_pDoc->m_nGridSize, 8);
  EXPECT_FALSE(m_pDoc->m_listLeds.empty());
}

TEST_F(ZelvorViewFlashTest, CommandsRunThroughTheRouterOnceTheSetupIsChecked) {
  AddBus();
  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  for (unsigned id : {unsigned{ID_FLASH_TEST}, unsigned{ID_FLASH_VIEW_PROM}}) {
    CCmdUI state(id);
    router.Update(state);
    EXPECT_FALSE(state.m_bEnabled) << id;
  }
  m_pDoc->m_flashSetup.m_bFlashSetupChecked = 1;
  CCmdUI state(ID_FLASH_TEST);
  router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  EXPECT_TRUE(router.Execute(ID_FLASH_TEST));
  m_ui.VerifyAllShown();
  EXPECT_EQ(LedsInRow(72), 19);
}

}  // namespace zelvor_view_flash_test_test
}  // namespace tavrin
