// Configuration Preferences from the File menu: with a port open on the simulated
// pod the sheet finds the default pod among the attached ones, and counting the
// pods leaves the port's own library in place; the settings it applies reach the
// view.
#include <filesystem>
#include <memory>

#include "ViewFixture.h"
#include "app/CommandRouter.h"
#include "app/ConfigPreferences.h"
#include "app/Resource.h"
#include "objects/ScanLED.h"

namespace tavrin::test {
namespace zelvor_view_preferences_test {

using ZelvorViewPreferences = ViewFixture;

TEST_F(ZelvorViewPreferences, CountingPodsKeepsTheOpenPortsLibrary) {
  AddDevice(2, 100, 100);
  CTestPort& port = OpenBoard();
  // The configuration file goes to the test's folder, not the shipped data.
  std::filesystem::create_directories(m_folder / "PinFiles");
  m_pDoc->m_strWorkDir = m_folder.string() + "/";
  m_pDoc->m_nDefaultPortPod = kCableUsbPod;
  m_pDoc->m_nDefaultPortAddr = 0x1234;
  const int nFamily = jtagio_get_pod_family();
  ASSERT_NE(0, nFamily);
  const int nChain = port.MeasureChainLength();
  ASSERT_GT(nChain, 0);

  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  CCmdUI state(ID_FILE_CONFIG_PREFERENCES);
  router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
  m_ui.ExpectSheet(CConfigPreferences::kCaption, [](CPropertySheet& s) {
    auto& sheet = static_cast<CConfigPreferences&>(s);
    EXPECT_EQ(1, sheet.m_pageOther.m_nPodPosition);
    EXPECT_EQ(1, sheet.m_pageOther.m_bUsbPod);
    // The frame's rectangle, as the view host gives it.
    EXPECT_EQ(88, sheet.m_pageWindow.m_nCurrentX);
    EXPECT_EQ(768, sheet.m_pageWindow.m_nCurrentWidth);
    EXPECT_TRUE(s.PressOK());
  });
  ASSERT_TRUE(router.Execute(ID_FILE_CONFIG_PREFERENCES));

  EXPECT_EQ(nFamily, jtagio_get_pod_family());
  EXPECT_EQ(nChain, port.MeasureChainLength());
  EXPECT_TRUE(std::filesystem::exists(m_folder / "PinFiles" / "Omvyre.cfg"));
  // No counting library is left behind to outlive the port.
  port.ClosePort();
  EXPECT_EQ(0, jtagio_is_open());
}

TEST_F(ZelvorViewPreferences, ZoomTellsTheViewTheNewCanvasSize) {
  m_host.m_size = CSize{300, 200};
  m_pDoc->m_nDeviceNumber = 1;
  AddDevice(2, 100, 100);
  m_pDoc->m_nCanvasWidth = m_pDoc->m_nCanvasHeight = 1000;
  m_pView->OnInitialUpdate();
  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  ASSERT_TRUE(router.Execute(ID_ZOOM_4X));
  EXPECT_EQ((CSize{2000, 2000}), m_host.m_total);
  Tick();
  EXPECT_EQ(4, m_pView->m_nZoom);
  EXPECT_EQ(80, m_pView->m_nSpace);
}

// LEDs shown from the sheet reach as the View command does: one past the canvas
// can be scrolled to at once, and hiding them again keeps the canvas.
TEST_F(ZelvorViewPreferences, LedsShownFromTheSheetCanBeScrolledTo) {
  // The configuration file goes to the test's folder, not the shipped data.
  std::filesystem::create_directories(m_folder / "PinFiles");
  m_pDoc->m_strWorkDir = m_folder.string() + "/";
  m_pDoc->m_bShowLeds = 0;
  m_pDoc->m_listLeds.push_back(std::make_unique<CScanLED>());
  m_pDoc->m_listLeds.back()->m_nX = 300;
  m_pDoc->m_listLeds.back()->m_nY = 1400;
  m_pView->OnInitialUpdate();
  ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);
  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  auto clickLeds = [](CPropertySheet& s) {
    static_cast<CConfigPreferences&>(s).m_pageViewMenu.UserClick(CConfigPrefViewMenuP1::IDC_SHOW_LEDS);
    EXPECT_TRUE(s.PressOK());
  };
  // The LED's place and the largest LED drawn.
  const CSize reached{1000, 1400 + 48};
  for (const int bShown : {1, 0}) {
    SCOPED_TRACE(bShown ? "shown" : "hidden");
    m_ui.ExpectSheet(CConfigPreferences::kCaption, clickLeds);
    ASSERT_TRUE(router.Execute(ID_FILE_CONFIG_PREFERENCES));
    m_ui.VerifyAllShown();
    ASSERT_EQ(bShown, m_pDoc->m_bShowLeds);
    EXPECT_EQ(reached, (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
    EXPECT_EQ(reached, m_host.m_total);
  }
}

}  // namespace zelvor_view_preferences_test
}  // namespace tavrin::test
