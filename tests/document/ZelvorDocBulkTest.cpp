/*
 * Checks the document's command that adds LEDs and switches in bulk through its dialog, with a
 * scripted UI answering the dialog click by click. SetUp builds a chain of three devices, two of
 * them sharing the display name "U1" and the middle one a bypass device without pins. Each test
 * first registers a dialog script with m_ui, then calls the document or the command router, then
 * checks that every scripted dialog appeared. ExpectConsistent then checks that pins and objects
 * agree on their bindings. The cases cover building 64 rows, confirming an untouched list, editing
 * a net name under Cancel and OK, and routing the three bulk command ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "support/BindingChecker.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_bulk_test {

using test::CScriptedUi;
using D = CDlgAddLEDsAndSwitches;

// Indexed by i % 4 in the first test: entries 0 and 1 make LEDs whose m_nLatching equals the
// index, and entries 2 and 3 make switches, momentary for entry 3.
const char* const kTypes[] = {"LED", "Latching LED", "Toggle SW", "Momentary SW"};
// Indexed by i % 3; the first test expects the built object's cell kind to be 1 << (i % 3), so
// INPUT gives 1, OUTPUT 2 and TRISTATE 4.
const char* const kCells[] = {"INPUT", "OUTPUT", "TRISTATE"};

// DUT1 and DUT3 are both named "U1" by the user; DUT2 is a bypass device, so DUT
// entry 2 is DUT3. Pin n (number "n", name "IOn") of each has input cell 3(n-1),
// output cell 3(n-1)+1 and control cell 3(n-1)+2, and net name "NET" + n.
class ZelvorDocBulk : public ::testing::Test {
 protected:
  // Pins per device with pins; at three cells each the boundary holds 3 * 16 = 48 cells.
  static constexpr int kPins = 16;

  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(TEST_DATA_DIR "/");
    // The first test's expected places start from (96, 96), with this new-object point, zoom and
    // grid in force.
    m_doc->m_ptNewObject = CPoint{100, 100};
    m_doc->m_nZoom = 2;
    m_doc->m_nGridSize = 8;
    for (int d = 1; d <= 3; ++d) {
      auto device = std::make_unique<CScanObj>();
      device->m_strDutName = "DUT" + std::to_string(d);
      device->m_strDeviceName = d == 2 ? "BYP" : "U1";
      // Only DUT2 is a bypass device, and its own display name "BYP" leaves DUT1 and DUT3 as the
      // two devices sharing "U1".
      device->m_bBypassDevice = d == 2 ? 1 : 0;
      // The bypass device gets no pins and no cell buffers.
      if (d != 2) {
        device->AllocatePins(kPins);
        for (int n = 0; n < kPins; ++n) {
          // m_ppPins is indexed from 0, while pin numbers start at 1.
          CScanPin& pin = device->m_ppPins[static_cast<size_t>(n)];
          pin.m_strName = "IO" + std::to_string(n + 1);
          pin.m_strNumber = std::to_string(n + 1);
          pin.m_strNetName = "NET" + std::to_string(n + 1);
          pin.m_nInputCell = 3 * n;
          pin.m_nOutputCell = 3 * n + 1;
          pin.m_nControlCell = 3 * n + 2;
          pin.m_nViewKind = CScanPin::kViewBidir;
        }
        // The length is set before AllocateCellBuffers; the first test indexes m_pnDriveCells up
        // to cell 46, inside these 48.
        device->m_nBoundaryLength = 3 * kPins;
        device->AllocateCellBuffers();
      }
      // List order is chain order, which Device(n) relies on.
      m_doc->m_listDevices.push_back(std::move(device));
    }
  }
  // Walks n - 1 steps into the device list, so Device(3) is DUT3 and Device(2) is the bypass
  // device.
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  // Turns the 1-based pin number into the 0-based index; only devices 1 and 3 have pins.
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  void ExpectConsistent() {
    // Each problem CheckBindings returns becomes a non-fatal failure, so one run lists them all.
    for (const std::string& problem : test::CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }
  static void Pick(CDialog& d, int id, const std::string& text) {
    // FindStringExact with -1 searches the whole list for the exact text, not for a prefix.
    const int n = d.GetComboBox(id).FindStringExact(-1, text);
    // A failed ASSERT returns from Pick only; the calling script goes on with its next step.
    ASSERT_GE(n, 0) << text;
    d.UserSelect(id, n);
  }
  // An LED of the document bound to the pin, as a loaded file leaves it.
  CScanLED& BoundLed(int device, int number, int nLatching, int nState) {
    auto led = std::make_unique<CScanLED>();
    // Named and stacked by how many LEDs already exist, so the three LEDs of the second test lie
    // at y = 0, 16 and 32.
    led->m_strName = "LED_" + std::to_string(m_doc->m_listLeds.size() + 1);
    led->m_nX = 400;
    led->m_nY = 16 * static_cast<int>(m_doc->m_listLeds.size());
    led->m_nGrid = 8;
    led->m_nColor = 3;
    // Keyed by the DUT name; the display name alone could not tell DUT1 from DUT3.
    led->m_strDevice = Device(device).m_strDutName;
    led->m_strDisplayName = Device(device).m_strDeviceName;
    led->m_strPinNumber = std::to_string(number);
    led->m_strPinName = "IO" + std::to_string(number);
    // Kind 1 is the input cell, as INPUT maps to 1 in the first test.
    led->m_nCellKind = 1;
    led->m_nLatching = nLatching;
    led->m_nState = nState;
    // The LED must bind, reporting 1; a failure is only recorded, and the LED is still added.
    EXPECT_EQ(1, m_doc->BindLed(*led));
    m_doc->m_listLeds.push_back(std::move(led));
    // The reference stays valid while the list owns the LED, so tests can change it after it is
    // bound.
    return *m_doc->m_listLeds.back();
  }

  std::unique_ptr<CZelvorDoc> m_doc;
  CScriptedUi m_ui;
};

TEST_F(ZelvorDocBulk, SixtyFourRowsAreBuiltInColumnsAndBoundByKey) {
  // Some drive cells of DUT3 stand at 1, so the switches there start on.
  for (int cell = 0; cell < 3 * kPins; cell += 2) Device(3).m_pnDriveCells[static_cast<size_t>(cell)] = 1;
  const std::vector<int> drive = Device(3).m_pnDriveCells;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    for (int i = 0; i < 64; ++i) {
      // Entry 1 picks DUT1 for rows 0 to 31 and entry 2 picks DUT3 for rows 32 to 63, since the
      // bypass DUT2 is not offered.
      d.UserSelect(D::IDC_DUT, i < 32 ? 1 : 2);
      Pick(d, D::IDC_PIN, std::to_string(i % kPins + 1));
      Pick(d, D::IDC_CELL, kCells[i % 3]);
      Pick(d, D::IDC_TYPE, kTypes[i % 4]);
      // The check box keeps its state from row to row, so it is clicked only when it differs from
      // the wanted state; this leaves it checked exactly on rows 0, 5, 10 and so on.
      if ((i % 5 == 0) != (d.IsDlgButtonChecked(D::IDC_INVERT) != 0)) d.UserClick(D::IDC_INVERT);
      d.UserClick(D::IDC_ADD);
    }
    d.UserClick(IDOK);
  });
  m_doc->OnAddLedsAndSwitches();
  m_ui.VerifyAllShown();
  ExpectConsistent();
  // Rows with i % 4 below 2 become LEDs, so the 64 rows split into 32 LEDs and 32 switches.
  ASSERT_EQ(32u, m_doc->m_listLeds.size());
  ASSERT_EQ(32u, m_doc->m_listToggles.size());
  // Every newly built object ends up selected.
  EXPECT_EQ(32u, m_doc->m_listSelLeds.size());
  EXPECT_EQ(32u, m_doc->m_listSelToggles.size());
  EXPECT_EQ(32, m_doc->m_nLedCount);
  EXPECT_EQ(32, m_doc->m_nToggleCount);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(drive, Device(3).m_pnDriveCells);  // rebuilding drives nothing

  // The lists hold objects in row order, so each iterator advances only on rows of its own kind.
  auto led = m_doc->m_listLeds.begin();
  auto toggle = m_doc->m_listToggles.begin();
  for (int i = 0; i < 64; ++i) {
    SCOPED_TRACE(i);
    const int nDevice = i < 32 ? 1 : 3;
    const int nPin = i % kPins + 1;
    // The cell kind bit: row 5 picks OUTPUT (5 % 3 = 1) and expects kind 2.
    const int nKind = 1 << (i % 3);
    // Columns of eight at zoom 2: 40 down, 32 across, from (96, 96).
    const CPoint place{96 + (i / 8) * 32, 96 + (i % 8) * 40};
    CScanPin& pin = Pin(nDevice, nPin);
    EXPECT_EQ("NET" + std::to_string(nPin), pin.m_strNetName);
    if (i % 4 < 2) {
      CScanLED& p = **led++;
      // Places follow the row index across both kinds: row 9 stands in column 1, row 1, which is
      // (128, 136).
      EXPECT_EQ(place, (CPoint{p.m_nX, p.m_nY}));
      EXPECT_EQ(Device(nDevice).m_strDutName, p.m_strDevice);
      EXPECT_EQ(nKind, p.m_nCellKind);
      // Type index 0 gives a plain LED (0) and index 1 a latching one (1).
      EXPECT_EQ(i % 4, p.m_nLatching);
      EXPECT_EQ(0, p.m_bUndefined);
      EXPECT_TRUE(pin.IsBound(&p));
    } else {
      CScanToggle& p = **toggle++;
      EXPECT_EQ(place, (CPoint{p.m_nX, p.m_nY}));
      EXPECT_EQ(Device(nDevice).m_strDutName, p.m_strDevice);
      EXPECT_EQ(i % 4 == 3 ? 1 : 0, p.m_bMomentary);
      EXPECT_EQ(i % 5 == 0 ? 1 : 0, p.m_bInvert);
      EXPECT_TRUE(pin.IsBound(&p));
      // CellOfKind picks the pin's input, output or control cell by the kind bit.
      const int nCell = CellOfKind(nKind, pin.m_nInputCell, pin.m_nOutputCell, pin.m_nControlCell);
      const int nValue = Device(nDevice).m_pnDriveCells[static_cast<size_t>(nCell)];
      // A switch starts on when its drive cell reads 1, or 0 when inverted. Row 35 is DUT3 pin 4,
      // kind 4, control cell 11, which holds 0. Since 35 % 5 == 0 the row is inverted, so its
      // state is 1.
      EXPECT_EQ(nValue == (p.m_bInvert ? 0 : 1) ? 1 : 0, p.m_nState);
    }
  }
  // The same pin of the other device named "U1" got none of them.
  EXPECT_EQ(2, Pin(1, 1).m_nLeds + Pin(1, 1).m_nToggles);
  EXPECT_EQ(2, Pin(3, 1).m_nLeds + Pin(3, 1).m_nToggles);
  // The eighth column starts at 96 + 7 * 32 = 320, and the canvas must reach at least 58 past it.
  EXPECT_GE(m_doc->m_nCanvasWidth, 96 + 7 * 32 + 58);
}

TEST_F(ZelvorDocBulk, UntouchedRebuildKeepsLatchesNetNamesAndPlaces) {
  // Latching and on: confirming the dialog must keep its state at 1.
  CScanLED& latched = BoundLed(3, 5, 1, 1);
  BoundLed(3, 6, 1, 0);
  // DUT1 pin 5 shares the display name "U1" and the pin number with DUT3 pin 5.
  BoundLed(1, 5, 0, 0);
  latched.m_bSelected = 1;
  // Selected before the dialog; afterwards no selection is left.
  m_doc->m_listSelLeds.push_back(&latched);
  Pin(3, 5).m_strNetName = "CLK";
  // The LED's own net name is stale: the row shows it, the pin keeps its own.
  latched.m_strNetName.clear();
  // The user changes nothing and confirms.
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  m_doc->OnAddLedsAndSwitches();
  m_ui.VerifyAllShown();
  ExpectConsistent();
  ASSERT_EQ(3u, m_doc->m_listLeds.size());
  std::vector<int> states;
  std::vector<int> ys;
  for (const auto& p : m_doc->m_listLeds) {
    states.push_back(p->m_nState);
    ys.push_back(p->m_nY);
  }
  // Only the latched LED was on and still is; the list order is kept as well.
  EXPECT_EQ((std::vector<int>{1, 0, 0}), states);
  // The places BoundLed gave, y = 0, 16 and 32, are kept.
  EXPECT_EQ((std::vector<int>{0, 16, 32}), ys);
  EXPECT_EQ("CLK", Pin(3, 5).m_strNetName);
  // The LED takes the pin's net name in place of its own emptied one.
  EXPECT_EQ("CLK", m_doc->m_listLeds.front()->m_strNetName);
  EXPECT_TRUE(m_doc->m_listSelLeds.empty());
  // Each pin 5 still lists one LED, because the two U1 devices are told apart by their DUT names.
  EXPECT_EQ(1, Pin(3, 5).m_nLeds);
  EXPECT_EQ(1, Pin(1, 5).m_nLeds);
}

TEST_F(ZelvorDocBulk, TypedNetNameReachesThePinAndCancelChangesNothing) {
  // The only LED, so it is row 0 of the dialog's list.
  CScanLED& led = BoundLed(1, 2, 0, 0);
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserSetSelected(D::IDC_ROWS, 0, true);
    d.UserEditText(D::IDC_NET_NAME, "RESET_N");
    d.UserClick(D::IDC_CHANGE);
    // Cancel must discard the net name typed and changed in the dialog.
    d.UserClick(IDCANCEL);
  });
  m_doc->OnAddLedsAndSwitches();
  // After Cancel the document still holds the very same LED object.
  EXPECT_EQ(&led, m_doc->m_listLeds.front().get());
  EXPECT_EQ("NET2", Pin(1, 2).m_strNetName);
  // Cancel also leaves the document unmodified.
  EXPECT_EQ(0, m_doc->m_bDirty);

  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserSetSelected(D::IDC_ROWS, 0, true);
    d.UserEditText(D::IDC_NET_NAME, "RESET_N");
    d.UserClick(D::IDC_CHANGE);
    // The same edit, now confirmed with OK.
    d.UserClick(IDOK);
  });
  m_doc->OnAddLedsAndSwitches();
  m_ui.VerifyAllShown();
  ExpectConsistent();
  // The typed name reaches the pin and the LED bound to it.
  EXPECT_EQ("RESET_N", Pin(1, 2).m_strNetName);
  EXPECT_EQ("RESET_N", m_doc->m_listLeds.front()->m_strNetName);
}

TEST_F(ZelvorDocBulk, RouterRunsTheBulkCommandsUnlessAScriptPlays) {
  // A router whose only target is the document; the other two targets are null.
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  // All three command ids open the same dialog.
  for (unsigned id : {ID_ADD_LEDS_AND_SWITCHES, ID_BULK_LEDS_AND_SWITCHES, ID_BULK_AUTO_TOGGLE}) {
    SCOPED_TRACE(id);
    // Each id must have a route, or Execute could not reach the document.
    ASSERT_TRUE(CCommandRouter::HasRoute(id));
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
      Pick(d, D::IDC_TYPE, "Toggle SW");
      // Each run adds one "Toggle SW" row before confirming.
      d.UserClick(D::IDC_ADD);
      d.UserClick(IDOK);
    });
    EXPECT_TRUE(router.Execute(id));
    m_ui.VerifyAllShown();
  }
  // Each run kept the switches before it and added one.
  EXPECT_EQ(3u, m_doc->m_listToggles.size());
  ExpectConsistent();

  // While a script plays, the update handlers must disable all three commands.
  m_doc->m_bScriptPlaying = 1;
  for (unsigned id : {ID_ADD_LEDS_AND_SWITCHES, ID_BULK_LEDS_AND_SWITCHES, ID_BULK_AUTO_TOGGLE}) {
    CCmdUI ui(id);
    router.Update(ui);
    EXPECT_FALSE(ui.m_bEnabled) << id;
  }
}

}  // namespace zelvor_doc_bulk_test
}  // namespace tavrin
