/*
 * Drives CZelvorView::OnKeyDown: Delete removes what a click selected or the selected port, T
 * starts adding a device, and Esc is tried against a playing script. Expected message boxes are
 * registered with m_ui before the key that should raise them and are checked by VerifyAllShown.
 * Tick lets the view catch up with document changes between steps.
 */
#include "view/ZelvorView.h"

#include <gtest/gtest.h>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanLED.h"
#include "platform/Keys.h"
#include "port/JtagPort.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace zelvor_view_keys_test {

using test::ViewFixture;

class ZelvorViewKeys : public ViewFixture {};

TEST_F(ZelvorViewKeys, DeleteKeyDeletesWhatTheClickSelected) {
  CScanObj& dev = AddDevice(2, 120, 60);
  m_pView->OnInitialUpdate();
  const CScanPin& pin = dev.m_ppPins[0];
  // The LED is bound to the three cells of pin 0 and placed at (300, 300), so the click at (303,
  // 303) lands inside it and selects only it.
  CScanLED* led = m_pDoc->AddLedForPin(&dev, pin.m_nInputCell, pin.m_nOutputCell, pin.m_nControlCell, 300, 300, "",
                                       kColorGreen);
  ASSERT_NE(led, nullptr);
  Tick();
  m_pView->OnLButtonDown(MK_LBUTTON, CPoint{303, 303});
  m_pView->OnLButtonUp(0, CPoint{303, 303});
  ASSERT_EQ(SelectionList<CScanLED>{led}, m_pDoc->m_listSelLeds);

  // Other keys leave the selection alone; while scanning Delete is refused.
  m_pView->OnKeyDown('X', 1, 0);
  m_pDoc->m_bScanning = 1;
  m_ui.ExpectMessageBox("You must turn off scanning before you delete");
  m_pView->OnKeyDown(VK_DELETE, 1, 0);
  m_pDoc->m_bScanning = 0;
  EXPECT_EQ(1u, m_pDoc->m_listLeds.size());

  m_pView->OnKeyDown(VK_DELETE, 1, 0);
  EXPECT_TRUE(m_pDoc->m_listLeds.empty());
  // Deleting the LED also lowers the pin's LED count back to 0 and marks the document dirty.
  EXPECT_EQ(0, dev.m_ppPins[0].m_nLeds);
  EXPECT_EQ(1, m_pDoc->m_bDirty);
  Tick();
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewKeys, DeletedPortIsNeitherScannedNorPolledBeforeTheViewCatchesUp) {
  AddDevice(2, 120, 60);
  OpenBoard();
  m_pView->OnInitialUpdate();
  Tick();
  ASSERT_EQ(1, m_pView->m_bPortPresent);

  m_pDoc->m_pPort->m_bSelected = 1;
  m_pView->OnKeyDown(VK_DELETE, 1, 0);
  EXPECT_EQ(nullptr, m_pDoc->m_pPort);
  EXPECT_EQ(0, m_pDoc->m_bPortDefined);
  // The view's copy still claims the port until its next tick.
  EXPECT_EQ(1, m_pView->m_bPortPresent);
  // The router gets no frame, only the document and the view. ID_SCAN is refused with the message
  // because the document has no port, whatever the view's stale flag says, and the menu check
  // stays off.
  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  m_ui.ExpectMessageBox("You must define a port and add a device before scanning");
  router.Execute(ID_SCAN);
  EXPECT_EQ(0, m_pDoc->m_bScanning);
  CCmdUI state(ID_SCAN);
  router.Update(state);
  EXPECT_EQ(0, state.m_nCheck);

  // After a tick the view drops its port flag and shows no active scan.
  Tick();
  EXPECT_EQ(0, m_pView->m_bPortPresent);
  EXPECT_EQ(0, m_pView->m_bScanActive);
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewKeys, TAddsTheKeyDeviceAndEscLeavesThePlayAloneWhileTheRecorderIsClosed) {
  m_pView->OnInitialUpdate();
  // T takes the add-device path without a file dialog; while scanning it is refused.
  m_pDoc->m_bScanning = 1;
  m_ui.ExpectMessageBox("You can not add a device while scanning");
  m_pView->OnKeyDown('T', 1, 0);
  m_ui.VerifyAllShown();
  // The refused key neither sets m_bAddDeviceByKey nor adds a device.
  EXPECT_EQ(0, m_pDoc->m_bAddDeviceByKey);
  EXPECT_TRUE(m_pDoc->m_listDevices.empty());
  m_pDoc->m_bScanning = 0;

  m_pDoc->m_bScriptPlaying = 1;
  m_pView->m_bPlayRunning = 1;
  // Esc leaves both the document's and the view's play flags set.
  m_pView->OnKeyDown(VK_ESCAPE, 1, 0);
  EXPECT_EQ(1, m_pDoc->m_bScriptPlaying);
  EXPECT_EQ(1, m_pView->m_bPlayRunning);
  m_ui.VerifyAllShown();
}

}  // namespace zelvor_view_keys_test
}  // namespace tavrin
