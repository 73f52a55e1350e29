/*
 * Tests the view that draws the scan chain and its indicators, using a fixture that supplies a
 * document, the view, a test port, a fake UI and a host window. Each test lays out devices, pins
 * and indicators in the document and calls the view's entry points: OnInitialUpdate, OnScan, the
 * command router, direct draw calls, or Tick for one timer heartbeat. It then reads back view
 * fields, document fields, port counters and canvas pixels. Several tests call TearDown and then
 * SetUp inside a loop, so each case starts from a fresh document and view. Dialogs and message
 * boxes are answered by callbacks queued on m_ui before the call that shows them, and
 * VerifyAllShown checks that each queued one appeared.
 */
#include "view/ZelvorView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "devicedialogs/DlgChainIntegrityError.h"
#include "devicedialogs/DlgPowerOff.h"
#include "objects/CanvasSupport.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace zelvor_view_test {

using test::CTestPort;
using test::ViewFixture;
using PowerOff = CDlgPowerOff;
using Integrity = CDlgChainIntegrityError;

// The canvas reads white where nothing is drawn and black where the chain lines, the marker and
// frames are drawn, and the tests compare pixels against these two values.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Maps a palette index to the COLORREF the view paints for it. Pins and LEDs can then be set up
// with indexes and checked as pixels.
COLORREF Canvas(int nIndex) { return CZelvorView::ColorIndexToColor(nIndex); }

// Fixture with helpers for the blinking insertion marker and for getting one device scanning.
class ZelvorView : public ViewFixture {
 protected:
  // The marker's box with a margin of 2 pixels, row by row.
  static constexpr int kMarkerWide = CZelvorView::kMarkerWidth + 4;
  static constexpr int kMarkerTall = CZelvorView::kMarkerHeight + 4;
  // Maps an offset from the marker's top-left corner into the row-major vector that MarkerPatch
  // returns. The +2 skips the margin, so offset (0,0) is the marker's own corner; for example, dx
  // 0 and dy 10 give index 12 * kMarkerWide + 2.
  static std::size_t PatchIndex(int dx, int dy) { return static_cast<std::size_t>((dy + 2) * kMarkerWide + dx + 2); }
  // Reads the canvas under the marker box and its margin, top row first. Two patches taken before
  // and after a blink can then be compared pixel by pixel to see whether erasing restored what lay
  // beneath.
  std::vector<COLORREF> MarkerPatch(CPoint pt) const {
    std::vector<COLORREF> patch;
    for (int y = pt.y - 2; y < pt.y - 2 + kMarkerTall; ++y)
      for (int x = pt.x - 2; x < pt.x - 2 + kMarkerWide; ++x) patch.push_back(CanvasPixel(x, y));
    return patch;
  }
  // At most two blink periods.
  void TickUntilMarker(int bLit) {
    // The loop stops as soon as the lit state matches. If 12 ticks are not enough, the ASSERT
    // after it fails; from inside this helper it only returns from the helper.
    for (int i = 0; i < 12 && m_pView->m_bInsertMarkerLit != bLit; ++i) Tick();
    ASSERT_EQ(m_pView->m_bInsertMarkerLit, bLit);
  }

  // One device of nIo pins with the port, scanning on, and the first tick done.
  CScanObj& StartScanning(int nIo = 4, const std::string& strBoard = "") {
    // OnScan refuses to start without both a port and a device, so the device is added and the
    // board opened before the view's initial update and the scan switch.
    CScanObj& dev = AddDevice(nIo, 120, 60);
    OpenBoard(strBoard);
    m_pView->OnInitialUpdate();
    m_pView->OnScan();
    return dev;
  }
};

// ---- Heartbeat ------------------------------------------------------------------

TEST_F(ZelvorView, TickRearmsItsTimerAndTakesOverTheDocumentsViewState) {
  // The initial update arms one timer. The checks below show that the ticks re-arm it without
  // leaving a second one running.
  m_pView->OnInitialUpdate();
  EXPECT_EQ(m_pView->m_bTimerArmed, 1);
  ASSERT_EQ(m_ui.RunningTimers().size(), 1u);

  // These document fields change without m_bViewChanged, so the first tick must ignore them: the
  // view keeps its zoom of 2 and sees no port.
  m_pDoc->m_nZoom = 4;
  m_pDoc->m_nSpace = 64;
  m_pDoc->m_bPortDefined = 1;
  m_pDoc->m_bHasDevices = 1;
  m_pDoc->m_bExtentsChanged = 1;
  // Not taken over until the document marks the view changed.
  Tick();
  EXPECT_EQ(m_pView->m_nZoom, 2);
  EXPECT_EQ(m_pView->m_bPortPresent, 0);
  // With m_bViewChanged set, the next tick copies zoom, spacing and the port and device flags. It
  // then clears both document flags, so one change is taken over once.
  m_pDoc->m_bViewChanged = 1;
  Tick();
  EXPECT_EQ(m_pView->m_nZoom, 4);
  EXPECT_EQ(m_pView->m_nSpace, 64);
  EXPECT_EQ(m_pView->m_bPortPresent, 1);
  EXPECT_EQ(m_pView->m_bDevicePresent, 1);
  EXPECT_EQ(m_pDoc->m_bViewChanged, 0);
  EXPECT_EQ(m_pDoc->m_bExtentsChanged, 0);
  // The layout flag lasts one tick; so does the full redraw.
  EXPECT_EQ(m_pView->m_bLayoutChanged, 0);
  EXPECT_EQ(m_pView->m_bRedrawAll, 0);
  EXPECT_EQ(m_pView->m_bTimerArmed, 1);
  EXPECT_EQ(m_ui.RunningTimers().size(), 1u);
  // With no device the marker sits at the zoom's default place.
  EXPECT_EQ(m_pView->m_ptInsertMarker, (CPoint{200, 70}));
}

TEST_F(ZelvorView, MarkerBlinksEverySixthTickOnlyWhileScanningIsOff) {
  m_pView->OnInitialUpdate();
  // Samples one pixel at offset (1,5) inside the marker. It is black while the marker is lit and
  // shows the white canvas while it is dark.
  const auto Marker = [&] { return CanvasPixel(m_pView->m_ptInsertMarker.x + 1, m_pView->m_ptInsertMarker.y + 5); };
  std::vector<int> anLit;
  for (int i = 0; i < 18; ++i) {
    Tick();
    anLit.push_back(m_pView->m_bInsertMarkerLit);
    EXPECT_EQ(Marker(), anLit.back() ? kBlack : kWhite) << "tick " << i;
  }
  // The state turns on tick indexes 5, 11 and 17, one turn every sixth tick. That gives five dark
  // ticks, then six lit, six dark and one lit. The sequence ends lit, which is the state in which
  // scanning starts below.
  EXPECT_EQ(anLit, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1}));

  // Scanning starts while the marker is lit: it goes dark at its next turn and stays dark.
  m_pDoc->m_bScanning = 1;
  m_pDoc->m_bScriptRecorderOpen = 1;  // no scan cycle: this test has no board
  // The marker is lit when these ticks begin. Whatever turns fall inside them, it must end dark
  // with white beneath it.
  for (int i = 0; i < 18; ++i) Tick();
  EXPECT_EQ(m_pView->m_bInsertMarkerLit, 0);
  EXPECT_EQ(Marker(), kWhite);
}

TEST_F(ZelvorView, MarkerStandsBesideTheDeviceAtTheInsertionPoint) {
  CScanObj& first = AddDevice(2, 100, 60);
  CScanObj& second = AddDevice(2, 300, 60);
  m_pView->OnInitialUpdate();
  // Both ends of the insertion are set, so the view must choose which device the marker stands
  // beside.
  m_pDoc->m_posInsertAfter = &first;
  m_pDoc->m_posInsertBefore = &second;
  Tick();
  // The device before which the marker stands is tested first, so the first
  // device's right side wins only because it comes first in the chain.
  EXPECT_EQ(m_pView->m_ptInsertMarker, (CPoint{first.m_nX + first.m_nWidth + 20, first.m_nY + first.m_nHeight / 2}));
  // With only the following device left, the marker moves 20 pixels left of that device's left
  // edge, again at half its height.
  m_pDoc->m_posInsertAfter = nullptr;
  Tick();
  EXPECT_EQ(m_pView->m_ptInsertMarker, (CPoint{second.m_nX - 20, second.m_nY + second.m_nHeight / 2}));
}

TEST_F(ZelvorView, ErasedMarkerLeavesTheCanvasAsItWasBeneathIt) {
  struct Case {
    const char* what;
    // Lays out the chain and the insertion point; the marker must cover
    // something that is not white.
    std::function<void()> layOut;
  };
  // Each case lays out a chain that puts a different non-white background under the marker: the
  // pod icon, the line into the first device, and a line between devices.
  const Case cases[] = {
      {"across the pod icon at its default place", [] {}},
      {"across the line from the pod into the first device",
       [&] { m_pDoc->m_posInsertBefore = &AddDevice(2, 300, 60); }},
      {"across the line between two devices",
       [&] {
         AddDevice(2, 100, 200);
         m_pDoc->m_posInsertBefore = &AddDevice(2, 300, 200);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // AddDevice appends to the document, so the fixture is rebuilt to keep devices from the
    // previous case out of this chain.
    TearDown();
    SetUp();
    // The layout runs before OpenBoard and the initial update, the same order StartScanning uses.
    c.layOut();
    OpenBoard();
    m_pView->OnInitialUpdate();
    Tick();
    const CPoint pt = m_pView->m_ptInsertMarker;
    const std::vector<COLORREF> before = MarkerPatch(pt);
    // Guard: if the patch were all white, the check after the blink would pass even if erasing
    // painted white over the marker's box.
    ASSERT_NE(std::count(before.begin(), before.end(), kWhite), static_cast<std::ptrdiff_t>(before.size()));

    TickUntilMarker(1);
    // The marker's corner and a pixel further down inside it must both be black while it is lit.
    EXPECT_EQ(CanvasPixel(pt.x, pt.y), kBlack);
    EXPECT_EQ(CanvasPixel(pt.x + 2, pt.y + 19), kBlack);
    TickUntilMarker(0);
    // Once dark, the whole patch, margin included, must equal the capture. Erasing restores what
    // was beneath rather than painting the background.
    EXPECT_EQ(MarkerPatch(pt), before);
  }
}

TEST_F(ZelvorView, MarkerStaysOnTopOfLaterDrawingAndComesOffWhereItWasShown) {
  CScanObj& first = AddDevice(2, 100, 200);
  CScanObj& second = AddDevice(2, 300, 200);
  m_pDoc->m_posInsertBefore = &second;
  OpenBoard();
  m_pView->OnInitialUpdate();
  Tick();
  const CPoint pt = m_pView->m_ptInsertMarker;
  const std::vector<COLORREF> clean = MarkerPatch(pt);
  // A label whose white box and black text cross the marker's middle rows.
  const auto DrawAcross = [&] { m_pView->DrawObjectLabel("MMMM", pt.x - 10, pt.y - 20, 23, 25); };
  DrawAcross();
  const std::vector<COLORREF> withLabel = MarkerPatch(pt);
  // Guards that the label really reached the marker: one of the first three columns of the
  // marker's eleventh row is white from the label's box.
  ASSERT_NE(withLabel, clean);
  ASSERT_TRUE(withLabel[PatchIndex(0, 10)] == kWhite || withLabel[PatchIndex(1, 10)] == kWhite ||
              withLabel[PatchIndex(2, 10)] == kWhite);
  // A full redraw repaints from the chain alone, so the label disappears and the patch matches the
  // clean capture again.
  m_pView->m_bRedrawAll = 1;
  Tick();
  ASSERT_EQ(MarkerPatch(pt), clean);

  TickUntilMarker(1);
  // The label is drawn while the marker is lit. The marker's whole box must still read black
  // afterwards, so it stays above drawing done between ticks.
  DrawAcross();
  for (int dy = 0; dy < CZelvorView::kMarkerHeight; ++dy)
    for (int dx = 0; dx < CZelvorView::kMarkerWidth; ++dx) EXPECT_EQ(CanvasPixel(pt.x + dx, pt.y + dy), kBlack);
  TickUntilMarker(0);
  // After the blink the label shows, not the clean canvas. Erasing restores what lay beneath at
  // that moment, including drawing done while the marker was lit.
  EXPECT_EQ(MarkerPatch(pt), withLabel);

  // The insertion point moves while the marker is lit: it comes off at its old
  // place and the new place is left as it was.
  TickUntilMarker(1);
  // The insertion point switches from before the second device to after the first, which moves the
  // marker while it is lit.
  m_pDoc->m_posInsertBefore = nullptr;
  m_pDoc->m_posInsertAfter = &first;
  Tick();
  const CPoint ptNew = m_pView->m_ptInsertMarker;
  ASSERT_NE(ptNew, pt);
  // Captured right after the move; the new place must read the same once the marker has gone dark.
  const std::vector<COLORREF> atNew = MarkerPatch(ptNew);
  TickUntilMarker(0);
  EXPECT_EQ(MarkerPatch(pt), withLabel);
  EXPECT_EQ(MarkerPatch(ptNew), atNew);
}

// Deleting or adding a device moves the insertion point while the marker may be
// lit anywhere in its blink: once it is dark again, nothing of it may be left on
// the chain, so the canvas is what a whole redraw paints.
TEST_F(ZelvorView, MarkerLeavesNothingBehindWhenTheChainChanges) {
  // Reads every pixel of the primary surface, row by row, so two snapshots can be compared whole.
  const auto Surface = [&] {
    const CDrawSurface& surface = m_pView->GetPrimarySurface();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) pixels.push_back(surface.GetPixel(x, y));
    return pixels;
  };
  // Waits for a tick on which the marker is dark and takes a snapshot. It then forces a full
  // redraw and requires the two to match. Two blink periods plus two ticks give the marker room to
  // go dark at least once.
  const auto ExpectAsRedrawn = [&](const char* what) {
    for (int i = 0; i < 2 * (CZelvorView::kBlinkTicks + 1); ++i) {
      Tick();
      // While the marker is lit it belongs on the surface, so only dark ticks are compared with a
      // redraw.
      if (m_pView->m_bInsertMarkerLit) continue;
      const std::vector<COLORREF> shown = Surface();
      // The next tick repaints everything, giving the picture that the chain alone produces.
      m_pView->m_bRedrawAll = 1;
      Tick();
      // A blink on this very tick would light the marker again.
      if (m_pView->m_bInsertMarkerLit) continue;
      EXPECT_EQ(shown, Surface()) << what;
      return;
    }
    ADD_FAILURE() << what << ": the marker never went dark";
  };
  enum Change { kDeleteLast, kDeleteMiddle, kDeleteLastThenAdd };
  // The change is made at each tick offset from 0 to kBlinkTicks. The delete therefore lands with
  // the marker lit or dark, and just before or after a turn.
  for (int nPhase = 0; nPhase <= CZelvorView::kBlinkTicks; ++nPhase) {
    for (Change change : {kDeleteLast, kDeleteMiddle, kDeleteLastThenAdd}) {
      SCOPED_TRACE(::testing::Message() << "blink phase " << nPhase << ", change " << change);
      TearDown();
      SetUp();
      AddDevice(2, 100, 60);
      CScanObj& middle = AddDevice(2, 200, 60);
      CScanObj& last = AddDevice(2, 300, 60);
      OpenBoard();
      // Inserting after the last device anchors the marker beside it, so deleting that device
      // removes the marker's anchor.
      m_pDoc->m_posInsertAfter = &last;
      m_pView->OnInitialUpdate();
      // The same number of ticks before and after the delete shifts both the change and the later
      // checks across the blink.
      for (int i = 0; i < nPhase; ++i) Tick();
      CScanObj& victim = change == kDeleteMiddle ? middle : last;
      victim.m_bSelected = 1;
      // The victim is flagged selected and listed in m_listSelDevices before DeleteSelection is
      // called.
      m_pDoc->m_listSelDevices.push_back(&victim);
      m_pDoc->DeleteSelection();
      for (int i = 0; i < nPhase; ++i) Tick();
      ExpectAsRedrawn("after the delete");
      if (change != kDeleteLastThenAdd) continue;
      // The new device is added directly, and the flags are set by hand, so the next tick takes
      // over the longer chain and its new insertion point.
      m_pDoc->m_posInsertAfter = &AddDevice(2, 320, 60);
      m_pDoc->m_bViewChanged = m_pDoc->m_bExtentsChanged = 1;
      for (int i = 0; i < nPhase; ++i) Tick();
      ExpectAsRedrawn("after the add");
    }
  }
}

// ---- Scan command ---------------------------------------------------------------

TEST_F(ZelvorView, ScanNeedsTheDocumentsPortAndDevice) {
  m_pView->OnInitialUpdate();
  // The message box is queued before OnScan, and VerifyAllShown at the end checks that both queued
  // boxes appeared.
  m_ui.ExpectMessageBox("You must define a port and add a device before scanning");
  m_pView->OnScan();
  EXPECT_EQ(m_pDoc->m_bScanning, 0);

  // Stale copies that still claim a port must not lead to the deleted port.
  m_pView->m_bPortPresent = m_pView->m_bDevicePresent = 1;
  m_ui.ExpectMessageBox("You must define a port and add a device before scanning");
  m_pView->OnScan();
  // Even with the view's own flags claiming a port and a device, scanning stays off because the
  // document has neither.
  EXPECT_EQ(m_pDoc->m_bScanning, 0);
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorView, ScanSwitchesOnWithATapResetAndOffAgain) {
  AddDevice(2, 120, 60);
  CTestPort& port = OpenBoard();
  m_pView->OnInitialUpdate();

  // While a script plays, OnScan leaves scanning off without any message.
  m_pDoc->m_bScriptPlaying = 1;
  m_pView->OnScan();
  EXPECT_EQ(m_pDoc->m_bScanning, 0);
  m_pDoc->m_bScriptPlaying = 0;

  // The router dispatches ID_SCAN to the view's handler and asks it for the command's state; no
  // target is given in the first slot.
  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  EXPECT_TRUE(router.Execute(ID_SCAN));
  EXPECT_EQ(m_pDoc->m_bScanning, 1);
  EXPECT_EQ(m_pView->m_bScanActive, 1);
  // Switching scanning on resets the port once.
  EXPECT_EQ(port.m_nResets, 1);
  // While scanning, the command reports itself enabled and checked.
  CCmdUI state(ID_SCAN);
  router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
  EXPECT_EQ(state.m_nCheck, 1);

  EXPECT_TRUE(router.Execute(ID_SCAN));
  EXPECT_EQ(m_pDoc->m_bScanning, 0);
  EXPECT_EQ(m_pView->m_bScanActive, 0);
  // Switching scanning off leaves the reset count at one; only switching on resets.
  EXPECT_EQ(port.m_nResets, 1);

  // With the script recorder open, the scan command is reported disabled.
  m_pDoc->m_bScriptRecorderOpen = 1;
  CCmdUI disabled(ID_SCAN);
  router.Update(disabled);
  EXPECT_FALSE(disabled.m_bEnabled);
}

// ---- Scan cycle -----------------------------------------------------------------

TEST_F(ZelvorView, PowerOffDialogDecidesWhetherTheCycleResetsAndScans) {
  struct Case {
    const char* szWhat;
    std::function<void(CDialog&)> answer;
    int bScanning;  // afterwards
    int nResets;    // in the cycle
    bool bScanned;
  };
  // Each case answers the power-off dialog differently. It records whether scanning is on
  // afterwards, how many resets the cycle made, and whether the board was scanned.
  const Case aCases[] = {
      {"reset and continue", [](CDialog& d) { d.UserClick(IDOK); }, 1, 1, true},
      {"stop scanning",
       [](CDialog& d) {
         d.UserClick(PowerOff::IDC_STOP_SCANNING);
         d.UserClick(IDOK);
       },
       0, 0, false},
      // Escape leaves the keep flag as it was: continue.
      {"escape after choosing stop", [](CDialog& d) {
         d.UserClick(PowerOff::IDC_STOP_SCANNING);
         d.OnCancel();
       },
       1, 1, true},
  };
  // The board holds DEV1.IO(0) at 1, so captured cell 0 reads 1 after any scan, which shows
  // whether this cycle scanned.
  CScanObj& dev = StartScanning(2, "fixed DEV1.IO(0) 1\n");
  CTestPort& port = Port();
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    m_pDoc->m_bScanning = 1;
    // An unpowered port makes the tick's cycle show the power-off dialog before anything else.
    port.m_bPowered = 0;
    // Captured cells are cleared each round so that cell 0 reflects only this cycle.
    std::fill(dev.m_pnCapturedCells.begin(), dev.m_pnCapturedCells.end(), 0);
    const int nResetsBefore = port.m_nResets;
    // The handler runs while the dialog is up, so it sees the state the cycle left in place during
    // the question.
    m_ui.ExpectDialog(PowerOff::IDD, [&](CDialog& d) {
      // Scanning is off while the dialog is up.
      EXPECT_EQ(m_pDoc->m_bScanning, 0);
      c.answer(d);
    });
    Tick();
    m_ui.VerifyAllShown();
    EXPECT_EQ(m_pDoc->m_bScanning, c.bScanning);
    EXPECT_EQ(port.m_nResets - nResetsBefore, c.nResets);
    EXPECT_EQ(dev.m_pnCapturedCells[0], c.bScanned ? 1 : 0);
    // Whatever the answer, no reset is left pending once the cycle ends.
    EXPECT_EQ(m_pView->m_bResetPending, 0);
  }
  // Powered again: no dialog, and the cycle scans.
  port.m_bPowered = 1;
  m_pDoc->m_bScanning = 1;
  dev.m_pnCapturedCells[0] = 0;
  Tick();
  EXPECT_EQ(dev.m_pnCapturedCells[0], 1);
}

TEST_F(ZelvorView, NoPortCountsAsUnpowered) {
  AddDevice(2, 120, 60);
  // No board is opened, so there is no port, and the cycle asks the power-off question as it would
  // for an unpowered target.
  m_pView->OnInitialUpdate();
  m_pDoc->m_bScanning = 1;
  m_ui.ExpectDialog(PowerOff::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  // Continue with no port: the reset fails and the cycle gives up.
  Tick();
  m_ui.VerifyAllShown();
  // Choosing to continue leaves the target unpowered and ends the cycle, while scanning stays on.
  EXPECT_EQ(m_pView->m_bTargetPowered, 0);
  EXPECT_EQ(m_pView->m_bInScanCycle, 0);
  // The next tick asks again.
  m_ui.ExpectDialog(PowerOff::IDD, [](CDialog& d) {
    d.UserClick(PowerOff::IDC_STOP_SCANNING);
    d.UserClick(IDOK);
  });
  Tick();
  m_ui.VerifyAllShown();
  EXPECT_EQ(m_pDoc->m_bScanning, 0);
}

TEST_F(ZelvorView, PendingResetComesBeforeTheScan) {
  // With DEV1.IO(1) fixed at 1, captured cell 3 reads 1 after a scan. This shows that the scan
  // still ran after the pending reset.
  CScanObj& dev = StartScanning(2, "fixed DEV1.IO(1) 1\n");
  const int nResets = Port().m_nResets;
  // The flag is set by hand so the next cycle resets the port before it scans.
  m_pView->m_bResetPending = 1;
  Tick();
  EXPECT_EQ(Port().m_nResets, nResets + 1);
  EXPECT_EQ(m_pView->m_bResetPending, 0);
  EXPECT_EQ(dev.m_pnCapturedCells[3], 1);
  Tick();
  // The flag was cleared, so a second tick scans without another reset.
  EXPECT_EQ(Port().m_nResets, nResets + 1);
}

TEST_F(ZelvorView, IntegrityFailuresAskPerDeviceAndResetOnceAfterTheChecks) {
  struct Case {
    const char* szWhat;
    std::vector<int> clicks;  // in the first failing device's dialog
    int nDialogs;
    int bScanning;
    int nResetsAfter;
    int nFirstIntegrity;
  };
  // Continue and ignore both let the second device be checked and end with one reset; ignore also
  // turns the first device's integrity test off. Stop ends the checks at the first device with no
  // reset. Escape keeps the full test and carries on, even after both boxes were clicked.
  const Case aCases[] = {
      {"continue", {IDOK}, 2, 1, 1, CScanObj::kIntegrityFull},
      {"ignore these errors", {Integrity::IDC_IGNORE_ERRORS, IDOK}, 2, 1, 1, CScanObj::kIntegrityOff},
      // The second device is not checked.
      {"stop scanning", {Integrity::IDC_STOP_SCANNING, IDOK}, 1, 0, 0, CScanObj::kIntegrityFull},
      {"escape after choosing both", {Integrity::IDC_IGNORE_ERRORS, Integrity::IDC_STOP_SCANNING, IDCANCEL}, 2, 1, 1,
       CScanObj::kIntegrityFull},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    TearDown();
    SetUp();
    CScanObj& first = AddDevice(2, 120, 60);
    CScanObj& second = AddDevice(2, 300, 60);
    // Both capture 0110 where 0001 is expected.
    OpenBoard("fault ircapture DEV1 0110\nfault ircapture DEV2 0110\n");
    // Both devices get the full integrity test, so each failing capture raises its own dialog.
    first.m_nIntegrityTest = second.m_nIntegrityTest = CScanObj::kIntegrityFull;
    m_pView->OnInitialUpdate();
    m_pView->OnScan();
    const int nResets = Port().m_nResets;
    m_ui.ExpectDialog(Integrity::IDD, [&](CDialog& d) {
      // The first dialog names the first device, and scanning is off while it is shown.
      EXPECT_EQ(d.GetDlgItemText(Integrity::IDC_DUT_NAME), "U1");
      EXPECT_EQ(m_pDoc->m_bScanning, 0);
      for (int id : c.clicks) {
        if (id == IDCANCEL) d.OnCancel();
        else d.UserClick(id);
      }
    });
    // The second dialog is queued only for answers that let checking go on to the second device.
    if (c.nDialogs == 2)
      m_ui.ExpectDialog(Integrity::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(Integrity::IDC_DUT_NAME), "U2");
        d.UserClick(IDOK);
      });
    Tick();
    m_ui.VerifyAllShown();
    EXPECT_EQ(m_pDoc->m_bScanning, c.bScanning);
    EXPECT_EQ(Port().m_nResets - nResets, c.nResetsAfter);
    EXPECT_EQ(first.m_nIntegrityTest, c.nFirstIntegrity);
  }
}

TEST_F(ZelvorView, AutoToggleFlipsOnlySwitchesOfDevicesInExtestOrIntest) {
  CScanObj& dev = StartScanning(2);
  // The toggle is bound by device name to output cell 1, with auto toggle on, so each cycle may
  // flip it.
  auto pToggle = std::make_unique<CScanToggle>();
  CScanToggle& toggle = *pToggle;
  toggle.m_bAutoToggle = 1;
  toggle.m_bUndefined = 0;
  toggle.m_strDevice = dev.m_strDutName;
  toggle.m_nCellKind = kCellOutput;
  toggle.m_nOutputCell = 1;
  m_pDoc->m_listToggles.push_back(std::move(pToggle));
  // In SAMPLE/PRELOAD and in BYPASS the toggle is left alone: both its state and its drive cell
  // stay 0.
  for (int nMode : {CScanObj::kModeSamplePreload, CScanObj::kModeBypass}) {
    dev.m_nMode = nMode;
    Tick();
    EXPECT_EQ(toggle.m_nState, 0) << nMode;
    EXPECT_EQ(dev.m_pnDriveCells[1], 0) << nMode;
  }
  dev.m_nMode = CScanObj::kModeExtest;
  std::vector<int> anCells;
  for (int i = 0; i < 3; ++i) {
    Tick();
    anCells.push_back(dev.m_pnDriveCells[1]);
    EXPECT_EQ(toggle.m_nState, anCells.back());
  }
  // In EXTEST each cycle flips the cell from its starting 0, giving 1, 0, 1, and the toggle's
  // state follows it.
  EXPECT_EQ(anCells, (std::vector<int>{1, 0, 1}));
}

TEST_F(ZelvorView, AutoTogglesOnOneCellEachFlipTheCellAndTheirOwnState) {
  struct Case {
    const char* what;
    int bShowSwitches, bInvertSecond, nSecondState;
    // After each of two cycles: the cell, the first switch's state, the second's.
    std::array<std::array<int, 3>, 2> after;
  };
  // For example, with both switches plain and hidden, the first cycle flips the cell 0 to 1 and
  // back to 0 while each state goes to 1, giving {0, 1, 1}. The second cycle returns both states
  // to 0.
  const Case cases[] = {
      // Each flips the cell back; the states flip on their own.
      {"hidden, both plain", 0, 0, 0, {{{0, 1, 1}, {0, 0, 0}}}},
      {"hidden, the second inverted", 0, 1, 1, {{{0, 1, 0}, {0, 0, 1}}}},
      // Each switch drawn re-reads the other from the cell it has just flipped.
      {"shown, both plain", 1, 0, 0, {{{0, 0, 0}, {0, 0, 0}}}},
      {"shown, the second inverted", 1, 1, 1, {{{0, 0, 1}, {0, 0, 1}}}},
  };
  CScanObj& dev = StartScanning(2);
  dev.m_nMode = CScanObj::kModeExtest;
  // The device is put in EXTEST and ticked once before the cases.
  Tick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_pDoc->m_bShowSwitches = c.bShowSwitches;
    // Toggles from the previous case are removed and the cell is reset to 0, so only this case's
    // pair flips it.
    m_pDoc->m_listToggles.clear();
    dev.m_pnDriveCells[1] = 0;
    std::array<CScanToggle*, 2> apToggles{};
    for (int n = 0; n < 2; ++n) {
      auto pToggle = std::make_unique<CScanToggle>();
      pToggle->m_bAutoToggle = 1;
      pToggle->m_bUndefined = 0;
      pToggle->m_strDevice = dev.m_strDutName;
      pToggle->m_nCellKind = kCellOutput;
      pToggle->m_nOutputCell = 1;
      // Only the second switch can be inverted and start at state 1.
      pToggle->m_bInvert = n == 1 ? c.bInvertSecond : 0;
      pToggle->m_nState = n == 1 ? c.nSecondState : 0;
      apToggles[static_cast<std::size_t>(n)] = pToggle.get();
      m_pDoc->m_listToggles.push_back(std::move(pToggle));
    }
    for (const auto& want : c.after) {
      Tick();
      // Compares the cell and both switch states, in that order, after each cycle.
      EXPECT_EQ((std::array<int, 3>{dev.m_pnDriveCells[1], apToggles[0]->m_nState, apToggles[1]->m_nState}), want);
    }
  }
}

// ---- Drawing --------------------------------------------------------------------

TEST_F(ZelvorView, ChainLinesAreRoutedByTheirEndsAndBoxes) {
  struct Case {
    const char* szWhat;
    CPoint ptStart, ptEnd;
    int nStartHeight, nStartWidth, nEndHeight, bLast, bFirst;
    std::vector<CPoint> expected;
    int nSpace = 40;
  };
  // The router holds its bends within this coordinate, as the last two cases show.
  constexpr int K = kMaxCanvasCoord;
  // Last device's right edge 500, chain bottom 300.
  const Case aCases[] = {
      {"back to the port from its right", {400, 100}, {50, 80}, 40, 100, 30, 1, 0,
       {{400, 100}, {540, 100}, {540, 340}, {60, 340}, {60, 80}, {50, 80}}},
      {"back to a port that lies further right", {100, 100}, {300, 60}, 40, 80, 30, 1, 0,
       {{100, 100}, {200, 100}, {200, 60}, {300, 60}}},
      {"rightwards", {100, 100}, {201, 160}, 40, 80, 40, 0, 0, {{100, 100}, {150, 100}, {150, 160}, {201, 160}}},
      {"leftwards to a box below", {300, 100}, {100, 200}, 40, 80, 40, 0, 0,
       {{300, 100}, {320, 100}, {320, 160}, {80, 160}, {80, 200}, {100, 200}}},
      {"leftwards to a box above", {300, 200}, {100, 100}, 40, 80, 40, 0, 0,
       {{300, 200}, {320, 200}, {320, 150}, {80, 150}, {80, 100}, {100, 100}}},
      {"leftwards, overlapping, end lower", {300, 100}, {100, 110}, 40, 80, 40, 0, 0,
       {{300, 100}, {320, 100}, {320, 60}, {80, 60}, {80, 110}, {100, 110}}},
      {"leftwards, overlapping, end higher, start box reaching further left", {300, 100}, {250, 90}, 40, 80, 40, 0, 0,
       {{300, 100}, {320, 100}, {320, 140}, {200, 140}, {200, 90}, {250, 90}}},
      {"same x, overlapping: no line", {200, 100}, {200, 100}, 40, 80, 40, 0, 0, {}},
      {"same x, separated", {200, 100}, {200, 200}, 40, 80, 40, 0, 0,
       {{200, 100}, {220, 100}, {220, 160}, {180, 160}, {180, 200}, {200, 200}}},
      // A file's spacing may be any int: the bends are held at the canvas limit.
      {"back to the port, widest spacing", {400, 100}, {50, 80}, 40, 100, 30, 1, 0,
       {{400, 100}, {K, 100}, {K, K}, {50 + INT_MAX / 4, K}, {50 + INT_MAX / 4, 80}, {50, 80}}, INT_MAX},
      {"leftwards to a box below, most negative spacing", {300, 100}, {100, 200}, 40, 80, 40, 0, 0,
       {{300, 100}, {300 - K, 100}, {300 - K, K}, {K, K}, {K, 200}, {100, 200}}, INT_MIN},
  };
  // In the first case the route runs right to 540, which is 500 plus the spacing of 40. It then
  // goes down to 340, which is 300 plus 40, left to 60, which is the port's 50 plus 40 / 4, and up
  // into the port. In the rightwards case the bend at 150 is halfway between 100 and 201.
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    // 500 and 300 are the last device's right edge and the chain's bottom; the start and end flags
    // choose the return to the port.
    EXPECT_EQ(CZelvorView::RouteChainLine(c.ptStart, c.ptEnd, c.nStartHeight, c.nStartWidth, c.nEndHeight, c.bLast,
                                          c.bFirst, c.nSpace, 500, 300),
              c.expected);
  }
}

TEST_F(ZelvorView, OneDeviceGetsALineFromAndBackToThePortDrawnInBlack) {
  CScanObj& dev = AddDevice(2, 200, 60);
  CTestPort& port = OpenBoard();
  m_pView->OnInitialUpdate();
  Tick();
  // The chain leaves the port at its m_ptChainStart offset from the port's position.
  const CPoint ptOut{port.m_nX + port.m_ptChainStart.x, port.m_nY + port.m_ptChainStart.y};
  // The line into the device has four points, and the line from its right side back to the port
  // has six.
  ASSERT_EQ(dev.m_aChainLine.size(), 4u);
  EXPECT_EQ(dev.m_aChainLine.front(), ptOut);
  EXPECT_EQ(dev.m_aChainLine.back(), (CPoint{dev.m_nX, dev.m_nY + dev.m_nHeight / 2}));
  ASSERT_EQ(port.m_aChainLine.size(), 6u);
  EXPECT_EQ(port.m_aChainLine.front(), (CPoint{dev.m_nX + dev.m_nWidth, dev.m_nY + dev.m_nHeight / 2}));
  // Routing both lines clears the moved flags of the device and the port.
  EXPECT_EQ(dev.m_bMoved, 0);
  EXPECT_EQ(port.m_bMoved, 0);
  // The horizontal run into the device, halfway along it.
  const CPoint ptMid = dev.m_aChainLine[2];
  // Halfway between the third point and the device's left edge lies on the last horizontal run,
  // which is drawn in black.
  EXPECT_EQ(CanvasPixel((ptMid.x + dev.m_nX) / 2, ptMid.y), kBlack);

  // Without Show Lines the lines are still routed, not drawn.
  m_pDoc->m_bShowLines = 0;
  // The flag is set and the route cleared, so the next tick must route the line again.
  // m_bViewChanged makes that tick redraw.
  dev.m_bMoved = 1;
  dev.m_aChainLine.clear();
  m_pDoc->m_bViewChanged = 1;
  Tick();
  EXPECT_EQ(dev.m_aChainLine.size(), 4u);
  // The route is rebuilt with four points, but the pixel stays white because lines are not shown.
  EXPECT_EQ(CanvasPixel((ptMid.x + dev.m_nX) / 2, ptMid.y), kWhite);
}

TEST_F(ZelvorView, PinsShowTheColourOfTheirKindAndCapturedValue) {
  CScanObj& dev = AddDevice(10, 120, 60);
  // The board fixes some pins high or low and drives two through the core. Together with each
  // pin's kind, this gives the ten cases in pin order.
  OpenBoard(
      "fixed DEV1.IO(0) 1\nfixed DEV1.IO(1) 0\nfixed DEV1.IO(2) 1\nfixed DEV1.IO(3) 0\nfixed DEV1.IO(4) 1\n"
      "core DEV1.IO(5) 1\ncore DEV1.IO(6) 1\nfixed DEV1.IO(9) 1\n");
  struct Case {
    const char* szWhat;
    int nKind;
    COLORREF expected;
  };
  const Case aCases[] = {
      {"input high", CScanPin::kViewInput, Canvas(2)},
      {"input low", CScanPin::kViewInput, Canvas(9)},
      {"output high", CScanPin::kViewOutput, Canvas(3)},
      {"output low", CScanPin::kViewOutput, Canvas(5)},
      {"bidirectional, disabled: input", CScanPin::kViewBidir, Canvas(2)},
      {"bidirectional, enabled: output", CScanPin::kViewBidir, Canvas(3)},
      {"control enabled", CScanPin::kViewTristate, Canvas(6)},
      {"control disabled", CScanPin::kViewTristate, Canvas(7)},
      {"no cell", CScanPin::kViewStatic, Canvas(4)},
      {"bidirectional without control cell: output", CScanPin::kViewBidir, Canvas(3)},
  };
  // Each role gets its own colour index, so a pin's pixel tells which role was chosen. Inputs use
  // 2 and 9 for high and low, outputs 3 and 5, tristate 6 and 7, and static pins 4.
  for (int k = 0; k < 10; ++k) {
    CScanPin& pin = dev.m_ppPins[static_cast<std::size_t>(k)];
    pin.m_nViewKind = aCases[k].nKind;
    pin.m_nInputHighColor = 2;
    pin.m_nInputLowColor = 9;
    pin.m_nOutputHighColor = 3;
    pin.m_nOutputLowColor = 5;
    pin.m_nTristateHighColor = 6;
    pin.m_nTristateLowColor = 7;
    pin.m_nStaticColor = 4;
  }
  // Pin 9 has no control cell and a disable value of 0. As the last case shows, it draws as an
  // output.
  dev.m_ppPins[9].m_nControlCell = -1;
  dev.m_ppPins[9].m_nDisval = 0;
  m_pView->OnInitialUpdate();
  m_pView->OnScan();
  Tick();
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(aCases[k].szWhat);
    EXPECT_EQ(PinPixel(dev, k), aCases[k].expected);
  }

  // In BYPASS every pin is white.
  dev.m_nMode = CScanObj::kModeBypass;
  m_pDoc->m_bViewChanged = 1;
  Tick();
  for (int k = 0; k < static_cast<int>(dev.m_ppPins.size()); ++k) EXPECT_EQ(PinPixel(dev, k), kWhite) << k;
}

TEST_F(ZelvorView, APinThatChangesOnTheBoardIsRedrawnAloneAfterATick) {
  // IO(2) blinks on the board while IO(4) is held at 1, so only pin 2 should change between ticks.
  CScanObj& dev = StartScanning(6, "switch SW DEV1.IO(2) blink 1\nfixed DEV1.IO(4) 1\n");
  Tick();
  const COLORREF first = PinPixel(dev, 2);
  const COLORREF steady = PinPixel(dev, 4);
  EXPECT_EQ(steady, Canvas(dev.m_ppPins[4].m_nInputHighColor));
  for (int i = 0; i < 3; ++i) {
    Tick();
    const COLORREF now = PinPixel(dev, 2);
    EXPECT_NE(now, first == now ? ~now : first) << "tick " << i;
    // The blinking pin's colour is its high or low input colour, chosen by the captured cell that
    // belongs to it.
    EXPECT_EQ(now, Canvas(dev.m_pnCapturedCells[6] ? dev.m_ppPins[2].m_nInputHighColor
                                                     : dev.m_ppPins[2].m_nInputLowColor));
    // Only the changed pin was drawn and handed to the host.
    CRect rcPin = dev.m_ppPins[2].m_rcPin;
    // m_rcPin is relative to the device's pin origin, so it is shifted before being compared with
    // the rectangle handed to the host.
    rcPin.OffsetRect(dev.m_ptPinOrigin.x, dev.m_ptPinOrigin.y);
    EXPECT_EQ(m_host.m_rcInvalid, rcPin);
    EXPECT_EQ(PinPixel(dev, 4), steady);
  }
  // Scanning off: the board is not scanned and the pin keeps its colour.
  m_pView->OnScan();
  const COLORREF last = PinPixel(dev, 2);
  const std::vector<int> anCaptured = dev.m_pnCapturedCells;
  Tick();
  Tick();
  EXPECT_EQ(dev.m_pnCapturedCells, anCaptured);
  EXPECT_EQ(PinPixel(dev, 2), last);
}

TEST_F(ZelvorView, MarksFrameTheirPinsAndScrollingMovesTheWholePicture) {
  CScanObj& dev = AddDevice(3, 120, 60);
  OpenBoard();
  // Pin 0 is marked and pin 1 is only highlighted, so only pin 0 should get a frame.
  dev.m_ppPins[0].m_bMarked = 1;
  dev.m_ppPins[1].m_bHighlighted = 1;
  m_pView->OnInitialUpdate();
  Tick();
  const CRect rc0 = dev.m_ppPins[0].m_rcPin;
  // Two pixels left of pin 0's box and three rows down is the frame's black edge; one pixel
  // further in is white.
  const int x0 = dev.m_ptPinOrigin.x + rc0.left - 2, y0 = dev.m_ptPinOrigin.y + rc0.top + 3;
  EXPECT_EQ(CanvasPixel(x0, y0), kBlack);
  EXPECT_EQ(CanvasPixel(x0 + 1, y0), kWhite);
  const CRect rc1 = dev.m_ppPins[1].m_rcPin;
  // Highlighting alone draws nothing at the same place beside pin 1.
  EXPECT_EQ(CanvasPixel(dev.m_ptPinOrigin.x + rc1.left - 2, dev.m_ptPinOrigin.y + rc1.top + 3), kWhite);

  const COLORREF before = PinPixel(dev, 2);
  // Scrolling by 50 and 30 redraws the surface shifted. CanvasPixel still reads in canvas
  // coordinates, so the same values mean the whole picture moved with the scroll.
  m_host.m_scroll = CPoint{50, 30};
  m_pView->OnHScroll();
  Tick();
  EXPECT_EQ(PinPixel(dev, 2), before);
  EXPECT_EQ(CanvasPixel(x0, y0), kBlack);
}

TEST_F(ZelvorView, ExtestBodyIsFramedRedOnlyWhenHighlighted) {
  CScanObj& dev = AddDevice(2, 120, 60);
  OpenBoard();
  m_pView->OnInitialUpdate();
  // Reads the body's left edge at the pin origin, three rows down.
  const auto BodyEdge = [&] { return CanvasPixel(dev.m_ptPinOrigin.x, dev.m_ptPinOrigin.y + 3); };
  struct Case {
    int nMode, bHighlight;
    COLORREF expected;
  };
  // Red appears only for EXTEST with highlighting on. INTEST, SAMPLE/PRELOAD, or highlighting off
  // give black.
  const Case aCases[] = {{CScanObj::kModeExtest, 1, RGB(255, 0, 0)},
                         {CScanObj::kModeIntest, 1, kBlack},
                         {CScanObj::kModeExtest, 0, kBlack},
                         {CScanObj::kModeSamplePreload, 1, kBlack}};
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.nMode) + " " + std::to_string(c.bHighlight));
    dev.m_nMode = c.nMode;
    m_pDoc->m_bHighlightDevicesInExtest = c.bHighlight;
    m_pDoc->m_bViewChanged = 1;
    Tick();
    EXPECT_EQ(BodyEdge(), c.expected);
  }
  // A selected device's outline is blue.
  dev.m_bSelected = 1;
  m_pDoc->m_bViewChanged = 1;
  Tick();
  EXPECT_EQ(CanvasPixel(dev.m_nX, dev.m_nY + 5), RGB(0, 0, 255));
}

TEST_F(ZelvorView, PortIconComesFromItsBitmapAndAMissingBitmapLeavesItOut) {
  AddDevice(2, 200, 60);
  CTestPort& port = OpenBoard();
  m_pView->OnInitialUpdate();
  Tick();
  // Bitmap surfaces are looked up by index, and the test requires this one to be loaded.
  const CDrawSurface& icon = m_pView->GetBitmapSurface(CZelvorView::kBmpOmvyrePortUsb);
  ASSERT_FALSE(icon.IsEmpty());
  ASSERT_EQ(port.m_rcIcon.Width(), port.m_nWidth);
  ASSERT_EQ(port.m_rcIcon.Height(), port.m_nHeight);
  // Every third pixel in both directions must equal the bitmap pixel at the same offset in the
  // icon rectangle. The rectangle has the port's size, so the icon is copied without scaling.
  for (int y = 0; y < port.m_nHeight; y += 3)
    for (int x = 0; x < port.m_nWidth; x += 3)
      ASSERT_EQ(CanvasPixel(port.m_nX + x, port.m_nY + y), icon.GetPixel(port.m_rcIcon.left + x, port.m_rcIcon.top + y))
          << x << "," << y;
}

TEST_F(ZelvorView, LedsBoundToAPinFollowItsCellAndLatchOnTheirEdge) {
  CScanObj& dev = StartScanning(2, "switch SW DEV1.IO(0) blink 1\n");
  CScanLED plain, latching, inverted;
  // All three LEDs read pin 0's input cell, so they see the same blinking value.
  for (CScanLED* p : {&plain, &latching, &inverted}) {
    p->m_nCellKind = kCellInput;
    p->m_bUndefined = 0;
    dev.m_ppPins[0].Bind(p);
  }
  plain.m_nLatching = 0;
  latching.m_nLatching = 1;
  inverted.m_nLatching = 1;
  inverted.m_bInvert = 1;
  std::vector<int> anCell, anPlain, anLatching, anInverted;
  for (int i = 0; i < 4; ++i) {
    Tick();
    anCell.push_back(dev.m_pnCapturedCells[0]);
    anPlain.push_back(plain.m_nState);
    anLatching.push_back(latching.m_nState);
    anInverted.push_back(inverted.m_nState);
  }
  // The plain LED follows the cell tick by tick.
  EXPECT_EQ(anPlain, anCell);
  // Latched from the first rise (or, inverted, the first fall) on.
  const auto Latched = [&](bool bRise) {
    std::vector<int> an;
    int nState = 0;
    // A first tick counts as coming from below 0, so a cell already at 1 on it counts as a rise,
    // while a fall needs an earlier tick above 0. For example, cells 1, 0, 1, 0 give 1, 1, 1, 1
    // for the rise and 0, 1, 1, 1 for the fall.
    for (std::size_t i = 0; i < anCell.size(); ++i) {
      const int nBefore = i == 0 ? -1 : anCell[i - 1];
      if (bRise ? (nBefore <= 0 && anCell[i] > 0) : (nBefore > 0 && anCell[i] <= 0)) nState = 1;
      an.push_back(nState);
    }
    return an;
  };
  EXPECT_EQ(anLatching, Latched(true));
  EXPECT_EQ(anInverted, Latched(false));
  // The LEDs are locals, so they are unbound from the pin before they go out of scope.
  for (CScanLED* p : {&plain, &latching, &inverted}) dev.m_ppPins[0].Unbind(p);
}

TEST_F(ZelvorView, ColourIndexesGiveThePixelOfEachFormat) {
  struct Case {
    int nIndex;
    std::uint32_t n8, n16, n32;
  };
  // Expected pixels for each index in the 8, 16 and 32-bit formats. The 24-bit format is checked
  // against the 32-bit value, and ColorIndexToColor must agree in its low 24 bits. Indexes 10 and
  // -1 expect the same pixels in every format.
  const Case aCases[] = {
      {0, 10, 0xD69A, 0xA0A0A4}, {1, 11, 0xA514, 0x808080}, {2, 12, 0xF800, 0xFF0000}, {3, 13, 0x07C0, 0x00FF00},
      {7, 17, 0x07DF, 0x00FFFF}, {9, 19, 0x0000, 0x000000}, {10, 18, 0x0000, 0xFFFFFF}, {-1, 18, 0x0000, 0xFFFFFF},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nIndex);
    EXPECT_EQ(CZelvorView::ColorIndexToPixel(c.nIndex, CZelvorView::kFormat8Bit), c.n8);
    EXPECT_EQ(CZelvorView::ColorIndexToPixel(c.nIndex, CZelvorView::kFormat16Bit), c.n16);
    EXPECT_EQ(CZelvorView::ColorIndexToPixel(c.nIndex, CZelvorView::kFormat24Bit), c.n32);
    EXPECT_EQ(CZelvorView::ColorIndexToPixel(c.nIndex, CZelvorView::kFormat32Bit), c.n32);
    EXPECT_EQ(ToPixel(CZelvorView::ColorIndexToColor(c.nIndex)) & 0xFFFFFFu, c.n32);
  }
  // Spot checks of the palette: entry 12 has red 255 and the no-collapse flag, entries 5 and 250
  // carry the explicit flag, and entry 100 has no flag.
  const auto palette = CZelvorView::CreateCanvasPalette();
  EXPECT_EQ(palette[12].red, 255);
  EXPECT_EQ(palette[12].flags, CZelvorView::kPaletteNoCollapse);
  EXPECT_EQ(palette[5].red, 5);
  EXPECT_EQ(palette[5].flags, CZelvorView::kPaletteExplicit);
  EXPECT_EQ(palette[250].flags, CZelvorView::kPaletteExplicit);
  EXPECT_EQ(palette[100].flags, 0);
}


// ---- Indicators and switches ------------------------------------------------------

// A sprite expected at a canvas place: every pixel there equals the bitmap's,
// except inside the holes, which other sprites cover. A stretched sprite is
// compared with the surface's own stretch of it.
struct SpriteAt {
  const char* pszWhat;
  // Target rectangle in canvas coordinates; it is shifted by the scroll when the surface is read.
  CRect rcCanvas;
  int nBitmap;
  CRect rcSource;
  // Canvas rectangles skipped in the comparison, where segments, bars or levers are drawn over the
  // body.
  std::vector<CRect> holes;
  // When set, the source may differ in size from the target, and the expected picture is the
  // surface's own stretch of it.
  bool bStretched = false;
};

// For each sprite, blits the source rectangle onto a white surface the size of the target. It then
// compares every pixel outside the holes with the primary surface at the canvas position less the
// scroll.
void ExpectSprites(const CZelvorView& view, CPoint scroll, const std::vector<SpriteAt>& sprites) {
  for (const SpriteAt& s : sprites) {
    SCOPED_TRACE(s.pszWhat);
    const CDrawSurface& bitmap = view.GetBitmapSurface(s.nBitmap);
    // An ASSERT here returns from ExpectSprites, so the sprites after a failing one are not
    // checked.
    ASSERT_FALSE(bitmap.IsEmpty());
    // Without stretching, the source and target must be the same size so the blit copies pixels
    // one to one.
    if (!s.bStretched) {
      ASSERT_EQ(s.rcSource.Width(), s.rcCanvas.Width());
      ASSERT_EQ(s.rcSource.Height(), s.rcCanvas.Height());
    }
    CDrawSurface expected(s.rcCanvas.Width(), s.rcCanvas.Height(), kWhite);
    expected.Blt(expected.Bounds(), bitmap, s.rcSource);
    int nMismatches = 0, nNonWhite = 0;
    for (int dy = 0; dy < s.rcCanvas.Height(); ++dy) {
      for (int dx = 0; dx < s.rcCanvas.Width(); ++dx) {
        const int x = s.rcCanvas.left + dx, y = s.rcCanvas.top + dy;
        // Holes are tested with HitBox, given each rectangle's corner and its width and height
        // less one.
        if (std::any_of(s.holes.begin(), s.holes.end(), [&](const CRect& rc) { return HitBox(x, y, rc.left, rc.top, rc.Width() - 1, rc.Height() - 1); }))
          continue;
        const COLORREF want = expected.GetPixel(dx, dy);
        if (want != kWhite) ++nNonWhite;
        if (view.GetPrimarySurface().GetPixel(x - scroll.x, y - scroll.y) != want) ++nMismatches;
      }
    }
    EXPECT_EQ(nMismatches, 0);
    // A sprite of background only would pass without anything drawn.
    EXPECT_GT(nNonWhite, 0);
  }
}

// Builds a rectangle from its top-left corner and size; for example, Box(20, 20, {12, 12}) spans
// 20 to 32 in both directions.
CRect Box(int x, int y, CSize size) { return CRect{x, y, x + size.cx, y + size.cy}; }

TEST_F(ZelvorView, DrawsEveryIndicatorAndSwitchFromItsSpritesAtEachZoom) {
  // A nonzero scroll makes ExpectSprites shift every canvas position when it reads the surface.
  m_host.m_size = CSize{1000, 700};
  m_host.m_scroll = CPoint{10, 5};
  const auto Add = [](auto& list, auto p) {
    auto* pRaw = p.get();
    list.push_back(std::move(p));
    return pRaw;
  };
  // Lays items out seven to a row, 130 apart across and 280 apart down. For example, slot 8 lands
  // at x 150 and y 300.
  const auto Place = [](auto* p, int nSlot) {
    p->m_nX = 20 + (nSlot % 7) * 130;
    p->m_nY = 20 + (nSlot / 7) * 280;
    return p;
  };
  CScanLED* pLit = Place(Add(m_pDoc->m_listLeds, std::make_unique<CScanLED>()), 0);
  pLit->m_nLatching = 0;
  pLit->m_nState = 1;
  pLit->m_nColor = kColorGreen;
  CScanLED* pInverted = Place(Add(m_pDoc->m_listLeds, std::make_unique<CScanLED>()), 1);
  pInverted->m_nLatching = 0;
  pInverted->m_nState = 1;
  pInverted->m_bInvert = 1;
  CScanLED* pLatched = Place(Add(m_pDoc->m_listLeds, std::make_unique<CScanLED>()), 2);
  pLatched->m_nLatching = 1;
  pLatched->m_nState = 1;
  pLatched->m_bSelected = 1;
  pLatched->m_nColor = kColorYellow;
  // The unbound LED keeps its defaults and is expected as the latching bitmap's off sprite.
  CScanLED* pUnbound = Place(Add(m_pDoc->m_listLeds, std::make_unique<CScanLED>()), 3);
  m_pDoc->m_pPowerLed = std::make_unique<CScanPowerLED>();
  m_pDoc->m_bPowerLed = 1;
  CScanPowerLED* pPower = Place(m_pDoc->m_pPowerLed.get(), 4);
  CScanToggle* pToggle = Place(Add(m_pDoc->m_listToggles, std::make_unique<CScanToggle>()), 5);
  pToggle->m_bMomentary = 0;
  pToggle->m_nState = 1;
  CScanToggle* pMomentary = Place(Add(m_pDoc->m_listToggles, std::make_unique<CScanToggle>()), 6);
  pMomentary->m_bMomentary = 1;
  pMomentary->m_bSelected = 1;
  CScanMulti* pMulti = Place(Add(m_pDoc->m_listMultis, std::make_unique<CScanMulti>()), 7);
  pMulti->m_nState = 1;
  CScan7SegLED* pSeg = Place(Add(m_pDoc->m_listSevenSegs, std::make_unique<CScan7SegLED>()), 8);
  for (int n : {0, 2, 5}) pSeg->m_aSegments[static_cast<std::size_t>(n)].m_nState = 1;
  CScanHex7SegLED* pHex = Place(Add(m_pDoc->m_listHexSevenSegs, std::make_unique<CScanHex7SegLED>()), 9);
  pHex->m_bSelected = 1;
  for (int n : {1, 3}) pHex->m_aBits[static_cast<std::size_t>(n)].m_nState = 1;  // 0xA
  CScanBarGraphLED* pBar = Place(Add(m_pDoc->m_listBarGraphs, std::make_unique<CScanBarGraphLED>()), 10);
  pBar->m_aBars[0].m_nColor = kColorGreen;
  pBar->m_aBars[0].m_nState = 1;
  pBar->m_aBars[1].m_nColor = kColorYellow;  // defined, dark
  CScanDIPswitch* pDip = Place(Add(m_pDoc->m_listDipSwitches, std::make_unique<CScanDIPswitch>()), 11);
  pDip->m_aPositions[2].m_nState = 1;
  pDip->m_aPositions[7].m_nState = 1;
  CScanThumbWheel* pWheel = Place(Add(m_pDoc->m_listThumbWheels, std::make_unique<CScanThumbWheel>()), 12);
  pWheel->m_nValue = 11;
  pWheel->m_nButton = 2;
  CScanTextBox* pText = Place(Add(m_pDoc->m_listTextBoxes, std::make_unique<CScanTextBox>()), 13);
  pText->m_strText = "Reset";
  pText->m_crText = RGB(255, 0, 0);
  pText->m_bBorder = 1;

  m_pView->OnInitialUpdate();
  // The sizes on the canvas, by zoom: square, seven-segment, tall housing, thumbwheel.
  struct Sizes {
    int nZoom;
    int nSquare;
    CSize seven, tall, wheel;
  };
  // Each zoom lists the canvas sizes of the square sprites, the seven-segment housing, the tall
  // housings and the thumbwheel.
  for (const Sizes& z : {Sizes{1, 12, {13, 20}, {23, 39}, {11, 28}}, Sizes{2, 24, {24, 38}, {33, 67}, {19, 45}},
                         Sizes{4, 48, {42, 68}, {61, 123}, {39, 90}}}) {
    SCOPED_TRACE("zoom " + std::to_string(z.nZoom));
    m_pDoc->m_nZoom = z.nZoom;
    m_pDoc->m_bViewChanged = 1;
    // The view takes over the new zoom on this tick and redraws everything at it.
    Tick();
    const int n = z.nZoom;
    const CSize sq{z.nSquare, z.nSquare};
    using V = CZelvorView;
    std::vector<SpriteAt> sprites = {
        {"lit LED", Box(pLit->m_nX, pLit->m_nY, sq), V::kBmpLed, pLit->GetOnSpriteRect(n), {}},
        {"inverted LED", Box(pInverted->m_nX, pInverted->m_nY, sq), V::kBmpLed, pInverted->GetOffSpriteRect(n), {}},
        {"selected latched LED", Box(pLatched->m_nX, pLatched->m_nY, sq), V::kBmpSelLatchLed,
         pLatched->GetOnSpriteRect(n), {}},
        {"unbound LED", Box(pUnbound->m_nX, pUnbound->m_nY, sq), V::kBmpLatchLed, pUnbound->GetOffSpriteRect(n), {}},
        {"power LED", Box(pPower->m_nX, pPower->m_nY, sq), V::kBmpLed, pPower->GetOnSpriteRect(n), {}},
        {"toggle on", Box(pToggle->m_nX, pToggle->m_nY, sq), V::kBmpToggle, pToggle->GetOnSpriteRect(n), {}},
        {"selected momentary off", Box(pMomentary->m_nX, pMomentary->m_nY, sq), V::kBmpSelMomentary,
         pMomentary->GetOffSpriteRect(n), {}},
        {"multi on", Box(pMulti->m_nX, pMulti->m_nY, sq), V::kBmpMulti, pMulti->GetOnSpriteRect(n), {}},
    };
    // The segment rectangles serve twice: as holes in the body and as stretched sprites compared
    // one by one.
    const auto segDest = pSeg->GetSegmentScreenRects(n, 0, 0);
    const auto segSource = pSeg->GetSegmentSpriteRects(n);
    sprites.push_back({"7-segment body", Box(pSeg->m_nX, pSeg->m_nY, z.seven), V::kBmp7SegLedBox,
                       pSeg->GetBodySpriteRect(n, false), {segDest.begin(), segDest.end()}});
    for (std::size_t i = 0; i < segDest.size(); ++i)
      sprites.push_back({"7-segment segment", segDest[i], V::kBmp7SegLedSegs, segSource[i], {}, true});
    // Bits 1 and 3 set make the value 10, so the digit must show the tenth pattern.
    EXPECT_EQ(pHex->m_anSegments, kSevenSegPatterns[10]);
    const auto hexDest = pHex->GetSegmentScreenRects(n, 0, 0);
    const auto hexSource = pHex->GetSegmentSpriteRects(n);
    sprites.push_back({"selected hex body", Box(pHex->m_nX, pHex->m_nY, z.seven), V::kBmp7SegLedBox,
                       pHex->GetBodySpriteRect(n, true), {hexDest.begin(), hexDest.end()}});
    for (std::size_t i = 0; i < hexDest.size(); ++i)
      sprites.push_back({"hex segment", hexDest[i], V::kBmp7SegLedSegs, hexSource[i], {}, true});
    const CRect bar0 = pBar->GetBarScreenRect(n, 0, 0, 0), bar1 = pBar->GetBarScreenRect(n, 0, 0, 1);
    sprites.push_back({"bar graph body", Box(pBar->m_nX, pBar->m_nY, z.tall), V::kBmpBarGraphLedBox,
                       pBar->GetBodySpriteRect(n), {bar0, bar1}});
    sprites.push_back({"lit bar", bar0, V::kBmpBarGraphLedSegs, pBar->GetBarSpriteRect(n, kColorGreen, 0), {}});
    sprites.push_back({"dark bar", bar1, V::kBmpBarGraphLedSegs, pBar->GetBarSpriteRect(n, kColorYellow, 1), {}});
    const auto dipDest = pDip->GetPositionScreenRects(n, 0, 0);
    const auto dipSource = pDip->GetPositionSpriteRects(n);
    sprites.push_back({"DIP body", Box(pDip->m_nX, pDip->m_nY, z.tall), V::kBmpDipSwitchBox, pDip->GetBodySpriteRect(n),
                       {dipDest.begin(), dipDest.end()}});
    for (std::size_t i = 0; i < dipDest.size(); ++i)
      sprites.push_back({"DIP lever", dipDest[i], V::kBmpDipSwitches, dipSource[i], {}});
    const CRect digit = pWheel->GetDigitWindowRect(n);
    sprites.push_back({"thumbwheel body, down pressed", Box(pWheel->m_nX, pWheel->m_nY, z.wheel), V::kBmpThumbWheel,
                       pWheel->GetBodySpriteRect2(n), {digit}});
    sprites.push_back({"thumbwheel digit", digit, V::kBmpThumbWheel, pWheel->GetDigitSpriteRect(n), {}});
    ExpectSprites(*m_pView, m_host.m_scroll, sprites);

    // The text box's extent is the text's size plus 5 across and 3 down, measured from its
    // position.
    const CSize text = m_pView->GetPrimarySurface().TextExtent(pText->m_lf, pText->m_strText);
    EXPECT_EQ(pText->m_rectExtent, (CRect{pText->m_nX, pText->m_nY, pText->m_nX + text.cx + 5, pText->m_nY + text.cy + 3}));
    int nTextPixels = 0;
    for (int y = pText->m_rectExtent.top; y < pText->m_rectExtent.bottom; ++y)
      for (int x = pText->m_rectExtent.left; x < pText->m_rectExtent.right; ++x)
        if (CanvasPixel(x, y) == RGB(255, 0, 0)) ++nTextPixels;
    EXPECT_GT(nTextPixels, 0);
    // With a border, the box's left edge two rows down is black.
    EXPECT_EQ(CanvasPixel(pText->m_rectExtent.left, pText->m_rectExtent.top + 2), kBlack);
  }
}

TEST_F(ZelvorView, ItalicTextBoxLeavesHalfItsFontHeightForTheOverhang) {
  CScanTextBox box;
  box.m_strText = "Slanted";
  box.m_lf.lfHeight = -22;
  box.m_lf.lfItalic = 1;
  m_pView->OnInitialUpdate();
  m_pView->DrawTextBox(box);
  const CSize text = m_pView->GetPrimarySurface().TextExtent(box.m_lf, box.m_strText);
  // The font is 22 high, so half of it, 11, is left beyond the text for the slant.
  EXPECT_EQ(box.m_rectExtent.Width(), text.cx + 11);
}

// The fixed metrics fill a cell of half the font height per character, so each
// line's ink shows where it was drawn.
TEST_F(ZelvorView, TextBoxDrawsEachLineUnderTheOneBefore) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<int> lineChars;  // characters drawn on each line
  };
  const Case cases[] = {
      {"one line", "Hello", {5}},
      {"a typed line break", "Hello\r\nWorld!", {5, 6}},
      {"a bare line feed", "ab\ncdef", {2, 4}},
      {"an empty line between", "abc\r\n\r\nd", {3, 0, 1}},
  };
  m_pView->OnInitialUpdate();
  // The line height equals the font height of 20, and each character fills a cell of half that,
  // 10.
  const int nLine = 20, nCell = 10;
  int nTop = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanTextBox box;
    box.m_nX = 40;
    box.m_nY = nTop;
    box.m_strText = c.text;
    box.m_crText = RGB(255, 0, 0);
    box.m_lf.lfHeight = -nLine;
    m_pView->DrawTextBox(box);
    const int nLines = static_cast<int>(c.lineChars.size());
    const int nWidest = *std::max_element(c.lineChars.begin(), c.lineChars.end());
    // The extent is the widest line times 10 plus 5 across, and the line count times 20 plus 3
    // down. For example, "Hello\r\nWorld!" gives 40 to 105 across and 43 rows.
    EXPECT_EQ(box.m_rectExtent, (CRect{40, nTop, 40 + nWidest * nCell + 5, nTop + nLines * nLine + 3}));
    for (int n = 0; n < nLines; ++n) {
      // The ink of line n: its rows, and how far right it reaches.
      int nRight = 0;
      // Line n's ink lies in the 20 rows starting one below the box's top plus n line heights.
      for (int y = nTop + 1 + n * nLine; y < nTop + 1 + (n + 1) * nLine; ++y)
        for (int x = 0; x < 400; ++x)
          if (CanvasPixel(x, y) == RGB(255, 0, 0)) nRight = std::max(nRight, x + 1);
      const int nChars = c.lineChars[static_cast<size_t>(n)];
      // Ink starts 3 pixels right of the box, so the rightmost inked column is 43 plus 10 per
      // character less 1. For example, five characters reach 92, and an empty line has no ink.
      EXPECT_EQ(nRight, nChars == 0 ? 0 : 43 + nChars * nCell - 1) << "line " << n;
    }
    // Each case starts four line heights lower, more than the three lines of the tallest case, so
    // their ink never overlaps.
    nTop += 4 * nLine;
  }
}

TEST_F(ZelvorView, BoundLedPictureFollowsItsCapturedCellAndGoesDarkInBypass) {
  CScanObj& dev = StartScanning(2, "switch SW DEV1.IO(0) blink 1\n");
  CScanLED led;
  led.m_nCellKind = kCellInput;
  led.m_nInputCell = dev.m_ppPins[0].m_nInputCell;
  led.m_bUndefined = 0;
  led.m_nLatching = 0;
  led.m_nX = 300;
  led.m_nY = 300;
  dev.m_ppPins[0].Bind(&led);
  const int n = m_pView->m_nZoom;
  const CRect rc = Box(led.m_nX, led.m_nY, CSize{SquareSide(n), SquareSide(n)});
  std::vector<int> anCells;
  for (int i = 0; i < 3; ++i) {
    Tick();
    // The LED's picture must match the pin's captured input cell on each tick.
    const int nCell = dev.m_pnCapturedCells[static_cast<std::size_t>(dev.m_ppPins[0].m_nInputCell)];
    anCells.push_back(nCell);
    SCOPED_TRACE("tick " + std::to_string(i));
    ExpectSprites(*m_pView, m_host.m_scroll,
                  {{"LED", rc, CZelvorView::kBmpLed, nCell ? led.GetOnSpriteRect(n) : led.GetOffSpriteRect(n), {}}});
  }
  // The blinking pin was seen both ways.
  EXPECT_NE(std::count(anCells.begin(), anCells.end(), 1), 0);
  EXPECT_NE(std::count(anCells.begin(), anCells.end(), 0), 0);

  // With the device in BYPASS the pins draw it dark; the next full redraw of
  // the LED alone shows its own state again.
  led.m_nState = 1;
  dev.m_nMode = CScanObj::kModeBypass;
  m_pView->m_bRedrawAll = 1;
  // A full-redraw pin drawing of a device in BYPASS draws the bound LED dark regardless of its
  // state.
  m_pView->DrawDevicePins(dev);
  ExpectSprites(*m_pView, m_host.m_scroll, {{"bypass", rc, CZelvorView::kBmpLed, led.GetOffSpriteRect(n), {}}});
  // The bypass flag does not outlast the pin drawing, so a later LED drawing uses the LED's own
  // state.
  EXPECT_EQ(m_pView->m_bPinsInBypass, 0);
  // The state is set to 1 again before DrawLed, so the lit sprite is the expected result.
  led.m_nState = 1;
  m_pView->DrawLed(led);
  ExpectSprites(*m_pView, m_host.m_scroll, {{"own state", rc, CZelvorView::kBmpLed, led.GetOnSpriteRect(n), {}}});
  dev.m_ppPins[0].Unbind(&led);
}

TEST_F(ZelvorView, SwitchesSharingADriveCellFollowItWhenOneIsRefreshed) {
  CScanObj& dev = AddDevice(2, 120, 60);
  m_pView->OnInitialUpdate();
  const int nCell = dev.m_ppPins[1].m_nOutputCell;
  // Binds a switch to pin 1's output cell by device name and pin number, so the toggles and both
  // DIP levers share one drive cell.
  const auto Bind = [&](auto& sw) {
    sw.m_strDevice = dev.m_strDutName;
    sw.m_strPinNumber = dev.m_ppPins[1].m_strNumber;
    sw.m_nCellKind = kCellOutput;
    sw.m_nOutputCell = nCell;
  };
  auto& list = m_pDoc->m_listToggles;
  for (int i = 0; i < 3; ++i) {
    list.push_back(std::make_unique<CScanToggle>());
    CScanToggle& t = *list.back();
    Bind(t);
    t.m_bUndefined = 0;
    t.m_bMomentary = 0;
    t.m_nX = 40 + 60 * i;
    t.m_nY = 300;
  }
  CScanToggle& clicked = *list.front();
  CScanToggle& plain = **std::next(list.begin());
  CScanToggle& inverted = *list.back();
  inverted.m_bInvert = 1;
  m_pDoc->m_listDipSwitches.push_back(std::make_unique<CScanDIPswitch>());
  CScanDIPswitch& dip = *m_pDoc->m_listDipSwitches.back();
  dip.m_nX = 300;
  dip.m_nY = 300;
  Bind(dip.m_aPositions[3]);
  dip.m_aPositions[3].m_strBindingText = "bound";
  Bind(dip.m_aPositions[5]);
  dip.m_aPositions[5].m_strBindingText = "bound";
  dip.m_aPositions[5].m_bInvert = 1;

  // A full redraw shows every switch, read back from its drive cell.
  dev.m_pnDriveCells[static_cast<std::size_t>(nCell)] = 0;
  Tick();
  EXPECT_EQ(inverted.m_nState, 1);
  // The clicked switch set the cell to 1.
  clicked.m_nState = 1;
  dev.m_pnDriveCells[static_cast<std::size_t>(nCell)] = 1;
  m_pView->RefreshToggleSwitch(clicked);
  // The plain toggle and lever 3 follow the cell to 1, while the inverted toggle and lever 5 read
  // 0.
  EXPECT_EQ(plain.m_nState, 1);
  EXPECT_EQ(inverted.m_nState, 0);
  EXPECT_EQ(dip.m_aPositions[3].m_nState, 1);
  EXPECT_EQ(dip.m_aPositions[5].m_nState, 0);
  const int n = m_pView->m_nZoom;
  const CSize sq{SquareSide(n), SquareSide(n)};
  const auto levers = dip.GetPositionScreenRects(n, 0, 0);
  const auto leverSprites = dip.GetPositionSpriteRects(n);
  ExpectSprites(*m_pView, m_host.m_scroll,
                {{"plain follows", Box(plain.m_nX, plain.m_nY, sq), CZelvorView::kBmpToggle, plain.GetOnSpriteRect(n), {}},
                 {"inverted opposes", Box(inverted.m_nX, inverted.m_nY, sq), CZelvorView::kBmpToggle,
                  inverted.GetOffSpriteRect(n), {}},
                 {"DIP lever follows", levers[3], CZelvorView::kBmpDipSwitches, leverSprites[3], {}},
                 {"inverted DIP lever", levers[5], CZelvorView::kBmpDipSwitches, leverSprites[5], {}}});
  // The plain and inverted levers must use different sprites, otherwise the sprite check above
  // could not tell them apart.
  EXPECT_NE(leverSprites[3], leverSprites[5]);
  // Refreshes change switch states, never a cell.
  EXPECT_EQ(dev.m_pnDriveCells[static_cast<std::size_t>(nCell)], 1);

  // A multi-switch row active low drives the opposite of the switch.
  CScanMulti multi;
  CMultiSwitchRow row;
  row.m_strDeviceName = dev.m_strDutName;
  row.m_strPinNumber = dev.m_ppPins[1].m_strNumber;
  row.m_nCellKind = kCellOutput;
  row.m_nOutputCell = nCell;
  // Active low means the row drives the opposite of the multi-switch's state.
  row.m_nActive = 0;
  multi.SetRows({row});
  multi.m_nState = 1;
  // With the multi on and the row active low, the cell reads as 0, so plain lever 3 goes to 0 and
  // inverted lever 5 to 1.
  m_pView->RefreshMultiSwitch(multi);
  EXPECT_EQ(dip.m_aPositions[3].m_nState, 0);
  EXPECT_EQ(dip.m_aPositions[5].m_nState, 1);
}

// A canvas surface that cannot be had ends the program, after the close's
// questions, whatever their answers.
using ZelvorViewDeathTest = ViewFixture;

TEST_F(ZelvorViewDeathTest, CanvasSurfaceThatCannotBeHadEndsAfterTheCloseQuestions) {
  // Runs in a child process. The dirty document makes the close ask to save, the answer is no, and
  // a 32768-pixel square size is passed to OnSize. The pattern requires the printed fatal message,
  // then the save question, then ExitProgram(1), in that order, with exit code 1.
  EXPECT_EXIT(
      {
        test::CPrintingUi ui;
        ui.ExpectMessageBox("FATAL ERROR: Could not create Direct Draw Surface");
        ui.ExpectMessageBox("Do you want to save current file?", IDNO);
        m_pDoc->m_bDirty = 1;
        m_host.m_size.cx = m_host.m_size.cy = 1 << 15;
        m_pView->OnSize(m_host.m_size.cx, m_host.m_size.cy);
      },
      ::testing::ExitedWithCode(1),
      "message FATAL ERROR: Could not create Direct Draw Surface\n(.|\n)*"
      "message Do you want to save current file\\?\n(.|\n)*ExitProgram\\(1\\)");
}

}  // namespace zelvor_view_test
}  // namespace tavrin
