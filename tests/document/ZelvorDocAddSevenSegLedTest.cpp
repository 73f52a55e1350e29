/*
 * Exercises adding and modifying a seven-segment LED display on a hand-made two-device chain. Each
 * segment row picks a device, a pin and a cell, and an optional enable pin has its own row. Tests
 * queue each dialog on m_ui before running the command. They then check the segments' stored cells
 * and binding text, which pins list the display, the selection and the dirty flags. The modify
 * test ends by feeding captured cells through UpdateFromCapture, to show that only bound segments
 * read from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/dialogs/DlgAdd7SegLED.h"
#include "support/BindingChecker.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_add_seven_seg_led_test {

using test::CheckBindings;
using test::CScriptedUi;
using D = CDlgAdd7SegLED;

// Two devices of four pins each, key "DUTd", user name "Ud": pin n (number
// "n", name "IOn-1", net "NETn-1") has input cell 3(n-1), output cell 3(n-1)+1
// and control cell 3(n-1)+2.
class ZelvorDocAddSevenSegLed : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(TEST_DATA_DIR "/");
    m_doc->m_ptNewObject = CPoint{100, 100};
    test::AddHandMadeDevices(*m_doc, 2, {}, 4, true);
  }
  // Devices and pins count from 1, matching the names U1 and U2 and the pin numbers shown in the
  // dialog.
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  void ExpectConsistent() {
    for (const std::string& problem : CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }

  // The user picks, in a row, DUT entry nDut (0 for the empty one) and, for a
  // device, the pin with the number and the cell.
  static void Choose(CDialog& d, int nRow, int nDut, const std::string& strPin = "", const std::string& strCell = "") {
    // The row index picks that row's three combo boxes, and D::kEnableRow picks the enable row the
    // same way.
    const std::size_t i = static_cast<std::size_t>(nRow);
    d.UserSelect(D::kDutLists[i], nDut);
    // The empty entry offers no pins, so nothing more is chosen.
    if (nDut == 0) return;
    d.UserSelect(D::kPinLists[i], d.GetComboBox(D::kPinLists[i]).FindStringExact(-1, strPin));
    d.UserSelect(D::kCellLists[i], d.GetComboBox(D::kCellLists[i]).FindStringExact(-1, strCell));
  }

  // Segments A and B on U1's pin 1, C on U2's pin 3, enabled by U2's pin 4.
  CScan7SegLED& AddDisplay() {
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
      Choose(d, 0, 1, "1", "OUTPUT");
      Choose(d, 1, 1, "1", "INPUT");
      Choose(d, 2, 2, "3", "TRISTATE");
      // The enable row takes effect only after this button is clicked; clicking it again in the
      // modify test removes the enable pin.
      d.UserClick(D::IDC_SELECT_ENABLE_PIN);
      Choose(d, D::kEnableRow, 2, "4", "INPUT");
      // Active high makes the stored active level 1.
      d.UserClick(D::IDC_ACTIVE_HIGH);
      d.UserEditText(D::IDC_LABEL, "DIGIT");
      d.UserClick(IDOK);
    });
    m_doc->OnAddSevenSegLed();
    m_ui.VerifyAllShown();
    return *m_doc->m_listSevenSegs.back();
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocAddSevenSegLed, AddedDisplayIsPlacedSelectedAndBoundOncePerPin) {
  // An LED already selected beforehand shows that adding the display clears the selection of other
  // object kinds too.
  m_doc->m_listLeds.push_back(std::make_unique<CScanLED>());
  m_doc->m_listLeds.back()->m_bSelected = 1;
  m_doc->m_listSelLeds.push_back(m_doc->m_listLeds.back().get());

  CScan7SegLED& display = AddDisplay();
  ASSERT_EQ(1u, m_doc->m_listSevenSegs.size());
  EXPECT_EQ("7SegLED_1", display.m_strName);
  EXPECT_EQ(1, m_doc->m_nSevenSegCount);
  EXPECT_EQ("DIGIT", display.m_strLabel);
  EXPECT_EQ(100, display.m_nX);
  EXPECT_EQ(100, display.m_nY);
  // The display takes the document's grid size when it is created.
  EXPECT_EQ(m_doc->m_nGridSize, display.m_nGrid);
  EXPECT_EQ(0, display.m_bUndefined);
  EXPECT_EQ(1, display.m_bSelected);
  EXPECT_EQ(0, m_doc->m_listLeds.back()->m_bSelected);
  EXPECT_TRUE(m_doc->m_listSelLeds.empty());
  ASSERT_EQ(1u, m_doc->m_listSelSevenSegs.size());
  EXPECT_EQ(1, m_doc->m_bCanDelete);
  EXPECT_EQ(1, m_doc->m_bCanDuplicate);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bViewChanged);

  EXPECT_EQ(1, Pin(1, 1).m_n7Segs);  // two segments, one entry
  EXPECT_TRUE(Pin(2, 3).IsBound(&display));
  EXPECT_FALSE(Pin(2, 4).IsBound(&display));  // the enable pin is stored, not bound
  const C7SegLedSegment& a = display.m_aSegments[0];
  EXPECT_EQ("DUT1", a.m_strDevice);
  EXPECT_EQ("U1", a.m_strDisplayName);
  EXPECT_EQ("NET0", a.m_strNetName);
  // Pin 1's output cell is 3*(1-1)+1 = 1.
  EXPECT_EQ(1, a.m_nOutputCell);
  EXPECT_EQ("Device: U1;    Pin: 1;    PinName: IO0;   viewing OUTPUT cell", a.m_strBindingText);
  EXPECT_EQ("Device: U2;    Pin: 3;    PinName: IO2;   viewing TRISTATE cell", display.m_aSegments[2].m_strBindingText);
  // The segment at index 3 got no row, and IsSegmentReset reports it as reset.
  EXPECT_EQ(1, display.IsSegmentReset(3));

  EXPECT_EQ(1, display.m_bEnablePin);
  EXPECT_EQ(1, display.m_nActiveLevel);
  EXPECT_EQ("DUT2", display.m_strEnableDevice);
  EXPECT_EQ("U2", display.m_strEnableDisplayName);
  EXPECT_EQ("4", display.m_strEnablePinNumber);
  EXPECT_EQ(kCellInput, display.m_nEnableCellKind);
  // Pin 4's input cell is 3*(4-1) = 9.
  EXPECT_EQ(9, display.m_nEnableCell);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddSevenSegLed, CancelledAddKeepsTheNameAndUnboundAddIsUndefined) {
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  std::string strProposed;
  m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    // Reads the name from the dialog object before cancelling, to capture what the command
    // proposed.
    strProposed = static_cast<D&>(d).m_strName;
    d.UserClick(IDCANCEL);
  });
  ASSERT_TRUE(router.Execute(ID_ADD_7SEG_LED));
  m_ui.VerifyAllShown();
  // Cancelling does not use up the number: the count stays 0, and the next dialog proposes the
  // same name.
  EXPECT_EQ("7SegLED_1", strProposed);
  EXPECT_TRUE(m_doc->m_listSevenSegs.empty());
  EXPECT_EQ(0, m_doc->m_nSevenSegCount);
  EXPECT_EQ(0, m_doc->m_bDirty);
  EXPECT_EQ(0, m_doc->m_nNewObjectCascade);

  m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    strProposed = static_cast<D&>(d).m_strName;
    d.UserClick(IDOK);
  });
  ASSERT_TRUE(router.Execute(ID_ADD_7SEG_LED));
  m_ui.VerifyAllShown();
  EXPECT_EQ("7SegLED_1", strProposed);
  ASSERT_EQ(1u, m_doc->m_listSevenSegs.size());
  // Pressing OK with no rows still adds the display, flagged undefined.
  EXPECT_EQ(1, m_doc->m_listSevenSegs.back()->m_bUndefined);
  ExpectConsistent();

  // While a script plays the command is disabled and shows nothing.
  m_doc->m_bScriptPlaying = 1;
  CCmdUI state(ID_ADD_7SEG_LED);
  router.Update(state);
  EXPECT_FALSE(state.m_bEnabled);
  // Even when called directly, bypassing the router, the command adds nothing while a script
  // plays.
  m_doc->OnAddSevenSegLed();
  EXPECT_EQ(1u, m_doc->m_listSevenSegs.size());
}

TEST_F(ZelvorDocAddSevenSegLed, ModifyMovesSegmentsAndForgetsTheOnesLeftOnTheEmptyEntry) {
  CScan7SegLED& display = AddDisplay();
  // Gives segment B a lit state, to show that leaving it on the empty entry resets the state to 0.
  display.m_aSegments[1].m_nState = 1;
  m_doc->m_bDirty = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify 7 Segment LED", d.Title());
    Choose(d, 0, 1, "3", "OUTPUT");                 // A moves to U1's pin 3
    Choose(d, 1, 0);                                // B is left unbound
    d.UserClick(D::IDC_SELECT_ENABLE_PIN);          // the enable pin goes
    d.UserEditText(D::IDC_LABEL, "NEW");
    d.UserClick(IDOK);
  });
  m_doc->ModifySevenSegLed(display);
  m_ui.VerifyAllShown();

  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ("7SegLED_1", display.m_strName);
  EXPECT_EQ("NEW", display.m_strLabel);
  EXPECT_EQ(1, m_doc->m_nSevenSegCount);
  EXPECT_FALSE(Pin(1, 1).IsBound(&display));
  EXPECT_TRUE(Pin(1, 3).IsBound(&display));
  EXPECT_TRUE(Pin(2, 3).IsBound(&display));
  // Pin 3's output cell is 3*(3-1)+1 = 7.
  EXPECT_EQ(7, display.m_aSegments[0].m_nOutputCell);
  EXPECT_EQ("Device: U1;    Pin: 3;    PinName: IO2;   viewing OUTPUT cell", display.m_aSegments[0].m_strBindingText);

  const C7SegLedSegment& b = display.m_aSegments[1];
  EXPECT_EQ("", b.m_strDevice);
  EXPECT_EQ("", b.m_strBindingText);
  EXPECT_EQ(-1, b.m_nCellKind);
  EXPECT_EQ(-1, b.m_nInputCell);
  EXPECT_EQ(-1, b.m_nOutputCell);
  EXPECT_EQ(-1, b.m_nControlCell);
  EXPECT_EQ(0, b.m_nState);

  EXPECT_EQ(0, display.m_bEnablePin);
  EXPECT_EQ("", display.m_strEnableDevice);
  EXPECT_EQ(-1, display.m_nEnableCell);
  // Segment C is still bound, so the display stays defined.
  EXPECT_EQ(0, display.m_bUndefined);
  ExpectConsistent();

  // Drawing reads the bound segments only: B stays dark though the cell it
  // once showed reads 1.
  for (int n = 0; n < 12; ++n) Device(1).m_pnCapturedCells[n] = 1;
  // The lookup maps a device key to its captured cells, or to an empty span when no device has
  // that key.
  display.UpdateFromCapture([&](const std::string& strKey) -> std::span<const int> {
    CScanObj* device = m_doc->FindDevice(strKey);
    if (!device) return {};
    return std::span<const int>(device->m_pnCapturedCells.data(), device->m_pnCapturedCells.size());
  });
  // Segment A reads 1 from cell 7.
  EXPECT_EQ(1, display.m_aSegments[0].m_nState);
  EXPECT_EQ(0, display.m_aSegments[1].m_nState);
}

TEST_F(ZelvorDocAddSevenSegLed, CancelledModifyChangesNothing) {
  CScan7SegLED& display = AddDisplay();
  // Copies the segments before the dialog, so the cancelled edit can be compared against them.
  const auto segments = display.m_aSegments;
  m_doc->m_bDirty = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Moving A to the empty entry must be undone by the cancel.
    Choose(d, 0, 0);
    d.UserClick(IDCANCEL);
  });
  m_doc->ModifySevenSegLed(display);
  m_ui.VerifyAllShown();
  // A cancelled modify leaves the document clean.
  EXPECT_EQ(0, m_doc->m_bDirty);
  EXPECT_EQ(segments[0].m_strDevice, display.m_aSegments[0].m_strDevice);
  EXPECT_EQ(segments[0].m_nOutputCell, display.m_aSegments[0].m_nOutputCell);
  EXPECT_TRUE(Pin(1, 1).IsBound(&display));
  EXPECT_EQ(1, display.m_bEnablePin);
  ExpectConsistent();
}

}  // namespace zelvor_doc_add_seven_seg_led_test
}  // namespace tavrin
