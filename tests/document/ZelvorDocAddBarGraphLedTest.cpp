/*
 * Tests the document's Add and Modify Bar Graph LED commands: the user's choices in a scripted
 * dialog bind each bar to a device pin and one of its cells, and the pins record which graphs they
 * serve. The fixture builds a document holding two four-pin devices. Each test queues the dialog's
 * user actions on the scripted UI before the command runs, and VerifyAllShown then checks that
 * every queued dialog appeared. CheckBindings compares the bars with the pins that list them, and
 * each problem it reports fails the test.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanLED.h"
#include "objects/dialogs/DlgAddBarGraphLED.h"
#include "support/BindingChecker.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_add_bar_graph_led_test {

using test::CheckBindings;
using test::CScriptedUi;
using D = CDlgAddBarGraphLED;

// Two devices of four pins each: pin n (number "n", name "IOn-1", net "NETn-1")
// has input cell 3(n-1), output cell 3(n-1)+1 and control cell 3(n-1)+2.
class ZelvorDocBarGraphLed : public ::testing::Test {
 protected:
  void SetUp() override {
    // New objects go at this point plus the document's cascade offset, so a first graph with the
    // cascade at 0 lands at 100, 100.
    m_doc = std::make_unique<CZelvorDoc>(TEST_DATA_DIR "/");
    m_doc->m_ptNewObject = CPoint{100, 100};
    for (int d = 1; d <= 2; ++d) {
      auto device = std::make_unique<CScanObj>();
      device->m_strDutName = "DUT" + std::to_string(d);
      device->m_strDeviceName = "U" + std::to_string(d);
      device->AllocatePins(4);
      for (int n = 0; n < 4; ++n) {
        // Pins are stored from index 0, while the helpers below take pin numbers starting at 1.
        CScanPin& pin = device->m_ppPins[static_cast<size_t>(n)];
        pin.m_strName = "IO" + std::to_string(n);
        pin.m_strNumber = std::to_string(n + 1);
        pin.m_strNetName = "NET" + std::to_string(n);
        pin.m_nInputCell = 3 * n;
        pin.m_nOutputCell = 3 * n + 1;
        pin.m_nControlCell = 3 * n + 2;
        pin.m_nViewKind = CScanPin::kViewBidir;
      }
      m_doc->m_listDevices.push_back(std::move(device));
    }
  }
  // Devices are counted from 1 in list order, so only 1 and 2 are valid here.
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  void ExpectConsistent() {
    for (const std::string& problem : CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }
  // The user binds bar n to DUT entry nDut, the pin with the number and the cell
  // entry (-1 keeps the first).
  static void Choose(CDialog& d, int n, int nDut, const std::string& strPin, int nCell = -1) {
    // Bars are indexed from 0, so index 4 is the fifth bar; each entry holds the control ids of
    // that bar's three combo boxes.
    const D::BarControls& c = D::kBarControls[static_cast<std::size_t>(n)];
    d.UserSelect(c.nDut, nDut);
    // The pin combo is searched for the exact pin-number text, so "2" selects pin 2 wherever it
    // sits in the list.
    d.UserSelect(c.nPin, d.GetComboBox(c.nPin).FindStringExact(-1, strPin));
    if (nCell >= 0) d.UserSelect(c.nCell, nCell);
  }
  // Bars 1 and 2 on U1 pin 2 (INPUT, OUTPUT), bar 5 on U2 pin 3 (TRISTATE).
  CScanBarGraphLED& AddThreeBars() {
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
      // The cell entries 0, 1 and 2 give INPUT, OUTPUT and TRISTATE, as the binding texts checked
      // in the first test show.
      Choose(d, 0, 1, "2");
      Choose(d, 1, 1, "2", 1);
      Choose(d, 4, 2, "3", 2);
      d.UserEditText(D::IDC_LABEL, "VU");
      d.UserClick(IDOK);
    });
    // Only the document is a target, because Add is handled by the document alone.
    CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
    EXPECT_TRUE(router.Execute(ID_ADD_BAR_GRAPH_LED));
    m_ui.VerifyAllShown();
    return *m_doc->m_listBarGraphs.back();
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocBarGraphLed, AddFromTheMenuBindsEachBarAndSelectsOnlyTheNewGraph) {
  m_doc->m_listLeds.push_back(std::make_unique<CScanLED>());
  CScanLED& led = *m_doc->m_listLeds.back();
  led.m_bSelected = 1;
  m_doc->m_listSelLeds.push_back(&led);
  // With three graphs already counted, the new one is named BG_4 and the count becomes 4.
  m_doc->m_nBarGraphCount = 3;
  // A cascade of 16 puts the graph at 100 + 16 = 116 and advances the cascade to 32.
  m_doc->m_nNewObjectCascade = 16;

  CScanBarGraphLED& display = AddThreeBars();
  EXPECT_EQ("BG_4", display.m_strName);
  EXPECT_EQ("VU", display.m_strLabel);
  EXPECT_EQ(4, m_doc->m_nBarGraphCount);
  EXPECT_EQ(116, display.m_nX);
  EXPECT_EQ(116, display.m_nY);
  EXPECT_EQ(m_doc->m_nGridSize, display.m_nGrid);
  EXPECT_EQ(32, m_doc->m_nNewObjectCascade);
  EXPECT_EQ(0, display.m_bUndefined);
  EXPECT_EQ(0, led.m_bSelected);
  EXPECT_TRUE(m_doc->m_listSelLeds.empty());
  EXPECT_EQ(1, display.m_bSelected);
  EXPECT_EQ((std::list<CScanBarGraphLED*>{&display}), m_doc->m_listSelBarGraphs);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bCanDelete);
  EXPECT_EQ(1, m_doc->m_bCanDuplicate);
  EXPECT_EQ(1, m_doc->m_bViewChanged);

  const auto& bars = display.m_aBars;
  EXPECT_EQ("Device: U1;    Pin: 2;    PinName: IO1;   viewing INPUT cell", bars[0].m_strBindingText);
  EXPECT_EQ("Device: U1;    Pin: 2;    PinName: IO1;   viewing OUTPUT cell", bars[1].m_strBindingText);
  EXPECT_EQ("Device: U2;    Pin: 3;    PinName: IO2;   viewing TRISTATE cell", bars[4].m_strBindingText);
  EXPECT_EQ("DUT2", bars[4].m_strDevice);
  EXPECT_EQ("NET2", bars[4].m_strNetName);
  EXPECT_EQ(kCellTristate, bars[4].m_nCellKind);
  // TRISTATE on U2 pin 3 reads its control cell 3·2+2 = 8, and OUTPUT on U1 pin 2 reads its output
  // cell 3·1+1 = 4.
  EXPECT_EQ(8, bars[4].GetBoundCell());
  EXPECT_EQ(4, bars[1].GetBoundCell());
  // Bar 3 was never chosen, so it has no text and a cell kind of -1.
  EXPECT_EQ("", bars[2].m_strBindingText);
  EXPECT_EQ(-1, bars[2].m_nCellKind);
  // Listed once by the pin two bars share.
  EXPECT_EQ(1, Pin(1, 2).m_nBarGraphs);
  EXPECT_TRUE(Pin(2, 3).IsBound(&display));
  ExpectConsistent();
}

TEST_F(ZelvorDocBarGraphLed, AddCancelledOrDuringAScriptChangesNothing) {
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    Choose(d, 0, 1, "1");
    d.UserClick(IDCANCEL);
  });
  m_doc->OnAddBarGraphLed();
  m_ui.VerifyAllShown();

  // While a script plays, the command is disabled both through the router's update and when it is
  // called directly.
  m_doc->m_bScriptPlaying = 1;
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  CCmdUI state(ID_ADD_BAR_GRAPH_LED);
  router.Update(state);
  EXPECT_FALSE(state.m_bEnabled);
  m_doc->OnAddBarGraphLed();  // shows no dialog

  // Neither the cancelled dialog nor the blocked call created a graph, used up a name, moved the
  // cascade or bound a pin.
  EXPECT_TRUE(m_doc->m_listBarGraphs.empty());
  EXPECT_EQ(0, m_doc->m_nBarGraphCount);
  EXPECT_EQ(0, m_doc->m_nNewObjectCascade);
  EXPECT_EQ(0, m_doc->m_bDirty);
  EXPECT_EQ(0, Pin(1, 1).m_nBarGraphs);
}

TEST_F(ZelvorDocBarGraphLed, AddWithNoBarChosenIsUndefinedAndListedByNoPin) {
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  m_doc->OnAddBarGraphLed();
  m_ui.VerifyAllShown();
  ASSERT_EQ(1u, m_doc->m_listBarGraphs.size());
  const CScanBarGraphLED& display = *m_doc->m_listBarGraphs.back();
  // The count starts at 0, so the first graph is BG_1 even though no bar is bound.
  EXPECT_EQ("BG_1", display.m_strName);
  EXPECT_EQ(1, display.m_bUndefined);
  for (int n = 0; n < CScanBarGraphLED::kBars; ++n) EXPECT_EQ(1, display.IsBarReset(n)) << n;
  ExpectConsistent();
}

TEST_F(ZelvorDocBarGraphLed, ModifyMovesTheBarsAndABarLeftWithoutDeviceReadsNoCell) {
  CScanBarGraphLED& display = AddThreeBars();
  // The flags are cleared so the test can see that Modify sets them again.
  display.m_aBars[1].m_nState = 1;  // lit when the user unbinds it
  m_doc->m_bDirty = 0;
  m_doc->m_bViewChanged = 0;

  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify Bar Graph LED", d.Title());
    EXPECT_EQ("VU", d.GetDlgItemText(D::IDC_LABEL));
    Choose(d, 0, 1, "3");
    // Entry 0 of the DUT combo is the empty entry, which unbinds the bar.
    d.UserSelect(D::kBarControls[1].nDut, 0);
    d.UserEditText(D::IDC_LABEL, "LEVEL");
    d.UserClick(IDOK);
  });
  m_doc->ModifyBarGraphLed(display);
  m_ui.VerifyAllShown();
  const auto& bars = display.m_aBars;
  EXPECT_EQ("BG_1", display.m_strName);
  EXPECT_EQ("LEVEL", display.m_strLabel);
  EXPECT_EQ(1, m_doc->m_nBarGraphCount);
  // Modify keeps the graph's place: it was added with the cascade at 0, so it stays at 100.
  EXPECT_EQ(100, display.m_nX);
  EXPECT_EQ(1, display.m_bSelected);
  EXPECT_EQ(0, display.m_bUndefined);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ("Device: U1;    Pin: 3;    PinName: IO2;   viewing INPUT cell", bars[0].m_strBindingText);
  // Bar 1 now reads pin 3's input cell, 3·2 = 6.
  EXPECT_EQ(6, bars[0].GetBoundCell());
  // Left on the empty entry: no device, no cell, dark, no text.
  EXPECT_EQ("", bars[1].m_strDevice);
  EXPECT_EQ("", bars[1].m_strBindingText);
  EXPECT_EQ(-1, bars[1].m_nCellKind);
  EXPECT_EQ(-1, bars[1].m_nInputCell);
  EXPECT_EQ(-1, bars[1].m_nOutputCell);
  EXPECT_EQ(-1, bars[1].m_nControlCell);
  EXPECT_EQ(0, bars[1].m_nState);
  // U1 pin 2 lost both of its bars, one moved to pin 3 and one unbound, so it no longer lists the
  // graph; U2 pin 3 keeps it through bar 5.
  EXPECT_FALSE(Pin(1, 2).IsBound(&display));
  EXPECT_TRUE(Pin(1, 3).IsBound(&display));
  EXPECT_TRUE(Pin(2, 3).IsBound(&display));
  ExpectConsistent();

  // Every bar left without a device: the graph is undefined and no pin lists it.
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    for (const D::BarControls& c : D::kBarControls) d.UserSelect(c.nDut, 0);
    d.UserClick(IDOK);
  });
  m_doc->ModifyBarGraphLed(display);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, display.m_bUndefined);
  EXPECT_FALSE(Pin(1, 3).IsBound(&display));
  EXPECT_FALSE(Pin(2, 3).IsBound(&display));
  ExpectConsistent();
}

TEST_F(ZelvorDocBarGraphLed, CancelledModifyChangesNothing) {
  CScanBarGraphLED& display = AddThreeBars();
  m_doc->m_bDirty = 0;
  // The bars are copied before the cancelled dialog so they can be compared with what is left
  // afterwards.
  const auto before = display.m_aBars;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    Choose(d, 0, 2, "4");
    d.UserClick(IDCANCEL);
  });
  m_doc->ModifyBarGraphLed(display);
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_doc->m_bDirty);
  EXPECT_EQ(before[0].m_strDevice, display.m_aBars[0].m_strDevice);
  EXPECT_EQ(before[0].m_strPinNumber, display.m_aBars[0].m_strPinNumber);
  EXPECT_TRUE(Pin(1, 2).IsBound(&display));
  EXPECT_FALSE(Pin(2, 4).IsBound(&display));
  ExpectConsistent();
}

}  // namespace zelvor_doc_add_bar_graph_led_test
}  // namespace tavrin
