/*
 * Tests the view's display objects after device changes. A seven-segment display must be enabled
 * by reading its enable pin as the device maps that pin now, not from a stale cell number.
 * Replacing a device's BSDL through the right-click Device Options must rebind an LED to the pin
 * of the same number in the new file.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedialogs/DlgDeviceOptions.h"
#include "devicedialogs/DlgUpdateBsdl.h"
#include "devicedialogs/PinBsdl.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanLED.h"
#include "support/BindingChecker.h"
#include "view/ViewFixture.h"

namespace tavrin::test {
namespace zelvor_view_replace_test {

// An empty subclass, so these tests get their own suite name.
class ZelvorViewReplace : public ViewFixture {};

// Device pins IO(k) are numbered k + 1 with input cell 3k. The segment shows
// IO(0), which reads 1; the enable pin is pin 2, IO(1), which reads 0; a stale
// enable cell 6 (IO(2)) reads 1 and must not decide.
TEST_F(ZelvorViewReplace, DisplayIsEnabledByItsEnablePinAsTheDeviceHasItNow) {
  CScanObj& dev = AddDevice(3, 120, 60);
  // The board holds the three pins at fixed values: IO(0)=1, IO(1)=0, IO(2)=1.
  OpenBoard("fixed DEV1.IO(0) 1\nfixed DEV1.IO(1) 0\nfixed DEV1.IO(2) 1\n");
  CScan7SegLED& seg = *m_pDoc->m_listSevenSegs.emplace_back(std::make_unique<CScan7SegLED>());
  C7SegLedSegment& a = seg.m_aSegments[0];
  a.m_strDevice = "DUT1";
  a.m_strPinNumber = "1";
  a.m_strPinName = dev.m_ppPins[0].m_strName;
  a.m_nCellKind = kCellInput;
  seg.m_bUndefined = 0;
  seg.m_bEnablePin = 1;
  seg.m_strEnableDevice = "DUT1";
  seg.m_strEnablePinNumber = "2";
  seg.m_nEnableCellKind = kCellInput;
  // Cell 6 is set on purpose: it belongs to IO(2), which reads 1, so a display that used it would
  // decide wrongly.
  seg.m_nEnableInputCell = seg.m_nEnableCell = 6;
  ASSERT_EQ(1, m_pDoc->BindSevenSegLed(seg));
  m_pView->OnInitialUpdate();
  m_pView->OnScan();

  // With active level 1, pin 2 reads 0 and the display stays held: the segment is still 0 after
  // two ticks.
  seg.m_nActiveLevel = 1;  // pin 2 reads 0: held, though cell 6 reads 1
  Tick();
  Tick();
  EXPECT_EQ(0, a.m_nState);
  seg.m_nActiveLevel = 0;  // pin 2 reads 0: enabled, though cell 6 reads 1
  // The segment is cleared first, so a 1 after this tick can only come from the display being
  // enabled.
  a.m_nState = 0;
  Tick();
  EXPECT_EQ(1, a.m_nState);
}

TEST_F(ZelvorViewReplace, DeviceOptionsReplaceRequestReplacesTheDevice) {
  CScanObj& dev = AddDevice(3, 120, 60);
  dev.m_strBsdlPath = File("DEV1.bsd");
  CScanLED& led = *m_pDoc->m_listLeds.emplace_back(std::make_unique<CScanLED>());
  led.m_strDevice = "DUT1";
  led.m_strPinNumber = "1";
  led.m_strPinName = dev.m_ppPins[0].m_strName;
  led.m_nCellKind = kCellOutput;
  led.m_nLatching = 0;
  ASSERT_EQ(1, m_pDoc->BindLed(led));
  // The new file has one pin Q, numbered "1", matching the LED's pin number; the LED's output cell
  // must become 5.
  const std::string strNew = WritePinBsdl(File("NEWDEV.bsd"), "NEWDEV", {{"Q", "1", 4, 5, 6}}, {});

  m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [](CDialog& d) { d.UserClick(CDlgDeviceOptions::IDC_REPLACE_BSDL); });
  m_ui.ExpectDialog(CDlgUpdateBsdl::IDD, [](CDialog& d) {
    d.UserClick(CDlgUpdateBsdl::IDC_SELECT_NEW_BSDL);
    d.UserClick(IDOK);
  });
  // Queued after both dialogs; it answers the Select New BSDL click with strNew.
  m_ui.ExpectFileDialog(strNew);
  m_pView->OnRButtonDown(0, CPoint{dev.m_nX + 2, dev.m_nY + 2});
  m_ui.VerifyAllShown();

  const CScanObj& now = *m_pDoc->m_listDevices.front();
  EXPECT_EQ(strNew, now.m_strBsdlPath);
  // The device keeps its name across the replace.
  EXPECT_EQ("U1", now.m_strDeviceName);
  EXPECT_EQ("Q", led.m_strPinName);
  EXPECT_EQ(5, led.m_nOutputCell);
  EXPECT_EQ(1, m_pView->m_bRedrawAll);
  // Each problem that CheckBindings reports becomes its own failure.
  for (const std::string& strProblem : CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;
}

}  // namespace zelvor_view_replace_test
}  // namespace tavrin::test
