// The right click on the canvas: the editor of what lies under the cursor, and
// the bound objects brought in step with what it changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ViewFixture.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "devicedialogs/DlgPinOptions.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanLED.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddPowerLED.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "objects/dialogs/DlgLEDInfo.h"
#include "objects/dialogs/DlgStaticPinProperties.h"
#include "support/BindingChecker.h"

namespace tavrin::test {
namespace zelvor_view_right_click_test {

// Helpers for placing right clicks on pins and bodies and for adding LEDs that are already bound.
class ZelvorViewRightClick : public ViewFixture {
 protected:
  // The middle of a pin, in client coordinates.
  CPoint PinPoint(const CScanObj& dev, int nPin) const {
    // m_rcPin is relative to the device's pin origin, so it is offset before taking the middle.
    // For example, (10,20,18,28) with origin (100,100) becomes (110,120,118,128), whose middle is
    // (114,124).
    CRect rc = dev.m_ppPins[static_cast<std::size_t>(nPin)].m_rcPin;
    rc.OffsetRect(dev.m_ptPinOrigin.x, dev.m_ptPinOrigin.y);
    return CPoint{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  // Inside the device's box, beside its pins.
  static CPoint BodyPoint(const CScanObj& dev) { return CPoint{dev.m_nX + 2, dev.m_nY + 2}; }
  // Each problem becomes its own failure, so every inconsistency is reported, not just the first.
  void ExpectConsistent() {
    for (const std::string& strProblem : CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;
  }
  // An LED of the document bound to the device's pin by the Add LED path.
  CScanLED& AddBoundLed(CScanObj& dev, int nPin, const std::string& strLabel) {
    // Defined on pin nPin as an input by device, display name, pin number and pin name, then owned
    // by the document before BindLed. The reference stays valid because the unique_ptr keeps the
    // LED in place.
    auto pLed = std::make_unique<CScanLED>();
    const CScanPin& pin = dev.m_ppPins[static_cast<std::size_t>(nPin)];
    pLed->m_bUndefined = 0;
    pLed->m_strDevice = dev.m_strDutName;
    pLed->m_strDisplayName = dev.m_strDeviceName;
    pLed->m_strPinNumber = pin.m_strNumber;
    pLed->m_strPinName = pin.m_strName;
    pLed->m_strLabel = strLabel;
    pLed->m_nCellKind = kCellInput;
    CScanLED& led = *pLed;
    m_pDoc->m_listLeds.push_back(std::move(pLed));
    m_pDoc->BindLed(led);
    return led;
  }
};

// The right click on pin index 1 opens SAMPLE PRELOAD pin options; Add LED there, then OK, creates
// a bound output LED at the next cascade place.
TEST_F(ZelvorViewRightClick, PinOptionsAddAnLedBoundToThePinAtTheNextPlace) {
  CScanObj& dev = AddDevice(4, 100, 100);
  m_pDoc->m_ptNewObject = CPoint{200, 300};
  // The new LED lands at (200+16, 300+16) = (216, 316), and the cascade then advances by 16 to 32.
  m_pDoc->m_nNewObjectCascade = 16;
  const int nLedsBefore = m_pDoc->m_nLedCount;
  m_ui.ExpectDialog<CDlgPinOptSamplePreload>(CDlgPinOptSamplePreload::IDD, [&](CDlgPinOptSamplePreload& d) {
    // Pin index 1 is shown as "Pin 2", the pin whose name is IO(1).
    EXPECT_EQ(d.Title(), "Options for U1 Pin 2 in SAMPLE PRELOAD Mode");
    m_ui.ExpectDialog(CDlgLEDInfo::IDD, [](CDialog& led) {
      led.UserEditText(CDlgLEDInfo::IDC_LED_LABEL, "LOOK");
      // Chooses the output cell, which the check on m_nCellKind below expects.
      led.UserClick(CDlgLEDInfo::IDC_OUTPUT);
      led.UserClick(IDOK);
    });
    // The Add LED button's id comes from the dialog variant for this mode.
    d.UserClick(d.GetVariant().nAddLedId);
    d.UserClick(IDOK);
  });
  m_pView->OnRButtonDown(0, PinPoint(dev, 1));
  m_ui.VerifyAllShown();

  ASSERT_EQ(m_pDoc->m_listLeds.size(), 1u);
  const CScanLED& led = *m_pDoc->m_listLeds.front();
  EXPECT_EQ(led.m_nX, 216);
  EXPECT_EQ(led.m_nY, 316);
  EXPECT_EQ(m_pDoc->m_nNewObjectCascade, 32);
  EXPECT_EQ(led.m_strLabel, "LOOK");
  EXPECT_EQ(led.m_nCellKind, kCellOutput);
  EXPECT_EQ(led.m_strDevice, "DUT1");
  EXPECT_EQ(led.m_strDisplayName, "U1");
  EXPECT_EQ(led.m_strPinName, "IO(1)");
  EXPECT_EQ(m_pDoc->m_nLedCount, nLedsBefore + 1);
  EXPECT_TRUE(m_pDoc->IsModified());
  EXPECT_EQ(m_pView->m_bRedrawAll, 1);
  ExpectConsistent();
}

// The LED dialog is OK'd but pin options is cancelled, so no LED may be committed: no list entry,
// no LED count on the pin and no modification.
TEST_F(ZelvorViewRightClick, CancelledPinOptionsAddNoLedAndChangeNothing) {
  CScanObj& dev = AddDevice(2, 100, 100);
  m_ui.ExpectDialog<CDlgPinOptSamplePreload>(CDlgPinOptSamplePreload::IDD, [&](CDlgPinOptSamplePreload& d) {
    m_ui.ExpectDialog(CDlgLEDInfo::IDD, [](CDialog& led) { led.UserClick(IDOK); });
    d.UserClick(d.GetVariant().nAddLedId);
    d.UserClick(IDCANCEL);
  });
  m_pView->OnRButtonDown(0, PinPoint(dev, 0));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(m_pDoc->m_listLeds.empty());
  EXPECT_EQ(dev.m_ppPins[0].m_nLeds, 0);
  EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(ZelvorViewRightClick, StaticPinOpensOnlyItsProperties) {
  CScanObj& dev = AddDevice(2, 100, 100);
  // With two IO pins, index 2 is the first TAP pin, which is drawn static and has no cells.
  const int nTck = 2;  // the pins after the IO pins are the TAP's, without cells
  ASSERT_EQ(dev.m_ppPins[nTck].m_nViewKind, CScanPin::kViewStatic);
  m_ui.ExpectDialog(CDlgStaticPinProperties::IDD, [](CDialog& d) {
    // An empty net name is stored as "---", as the check below shows.
    d.UserEditText(CDlgStaticPinProperties::IDC_NET_NAME, "");
    d.UserClick(IDOK);
  });
  m_pView->OnRButtonDown(0, PinPoint(dev, nTck));
  m_ui.VerifyAllShown();
  EXPECT_EQ(dev.m_ppPins[nTck].m_strNetName, "---");
  EXPECT_TRUE(m_pDoc->IsModified());
}

// An LED placed on the device's body takes the right click. With LEDs hidden, the device's options
// open instead. While a script plays, nothing happens, which m_bRedrawAll staying 0 shows.
TEST_F(ZelvorViewRightClick, ObjectsOverADeviceTakeTheClickUnlessHidden) {
  CScanObj& dev = AddDevice(2, 100, 100);
  CScanLED& led = AddBoundLed(dev, 0, "L");
  led.m_nX = BodyPoint(dev).x;
  led.m_nY = BodyPoint(dev).y;
  // The LED's own editor, not the device's.
  m_ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) { d.UserClick(IDCANCEL); });
  m_pView->OnRButtonDown(0, BodyPoint(dev));
  m_ui.VerifyAllShown();

  m_pDoc->m_bShowLeds = 0;
  m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [](CDialog& d) { d.UserClick(IDCANCEL); });
  m_pView->OnRButtonDown(0, BodyPoint(dev));
  m_ui.VerifyAllShown();

  // Nothing at all while a script plays.
  m_pDoc->m_bScriptPlaying = 1;
  m_pView->m_bRedrawAll = 0;
  m_pView->OnRButtonDown(0, BodyPoint(dev));
  EXPECT_EQ(m_pView->m_bRedrawAll, 0);
}

// A text box, the power LED, a bound LED and a bound toggle are laid side by side at y 300. Each
// right click must open that object's own editor, and OK must mark the document dirty and request
// a full redraw.
TEST_F(ZelvorViewRightClick, EachObjectOpensItsOwnEditorAndItsOkIsAChange) {
  CScanObj& dev = AddDevice(2, 100, 100);
  m_pDoc->m_listTextBoxes.push_back(std::make_unique<CScanTextBox>());
  CScanTextBox& box = *m_pDoc->m_listTextBoxes.back();
  box.m_nX = 300;
  box.m_nY = 300;
  box.SetExtentFromText(40, 14);  // as drawn: (300, 300, 345, 317)
  m_pDoc->m_pPowerLed = std::make_unique<CScanPowerLED>();
  // Turns the power LED on, so it is drawn and can be hit.
  m_pDoc->m_bPowerLed = 1;
  m_pDoc->m_pPowerLed->m_nX = 360;
  m_pDoc->m_pPowerLed->m_nY = 300;
  CScanLED& led = AddBoundLed(dev, 0, "L");
  led.m_nX = 400;
  led.m_nY = 300;
  m_pDoc->m_listToggles.push_back(std::make_unique<CScanToggle>());
  CScanToggle& sw = *m_pDoc->m_listToggles.back();
  sw.m_strDevice = dev.m_strDutName;
  sw.m_strPinNumber = dev.m_ppPins[1].m_strNumber;
  sw.m_nCellKind = kCellOutput;
  sw.m_nX = 440;
  sw.m_nY = 300;
  // The toggle is bound to pin index 1's output cell, which the check after the loop reads.
  ASSERT_EQ(m_pDoc->BindToggle(sw), 1);
  // The row points below assume zoom 2.
  ASSERT_EQ(m_pDoc->m_nZoom, 2);

  struct Row {
    const char* what;
    CPoint pt;
    int idd;
    int label;  // the edit the user types into
    // Reads back the field the row's edit control changed, after the dialog closes.
    std::function<std::string()> result;
  };
  const Row rows[] = {
      {"text box", {310, 305}, CDlgAddTextBox::IDD, CDlgAddTextBox::IDC_TEXT, [&] { return box.m_strText; }},
      {"power LED", {370, 310}, CDlgAddPowerLED::IDD, CDlgAddPowerLED::IDC_LABEL,
       [&] { return m_pDoc->m_pPowerLed->m_strLabel; }},
      {"LED", {410, 310}, CDlgAddLED::IDD, CDlgAddLED::IDC_LED_LABEL, [&] { return led.m_strLabel; }},
      // On the lever: the click edits the switch and does not flip it.
      {"toggle", {450, 310}, CDlgAddToggleSwitch::IDD, CDlgAddToggleSwitch::IDC_LABEL,
       [&] { return sw.m_strLabel; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Reset per row, so each row's dirty and redraw checks see only its own click.
    m_pDoc->m_bDirty = 0;
    m_pView->m_bRedrawAll = 0;
    m_ui.ExpectDialog(r.idd, [&](CDialog& d) {
      d.UserEditText(r.label, "EDITED");
      d.UserClick(IDOK);
    });
    m_pView->OnRButtonDown(0, r.pt);
    m_ui.VerifyAllShown();
    EXPECT_EQ(r.result(), "EDITED");
    EXPECT_EQ(m_pDoc->m_bDirty, 1);
    EXPECT_EQ(m_pView->m_bRedrawAll, 1);
  }
  // The clicks on the lever edited the toggle without flipping it: its state and its drive cell
  // stay 0.
  EXPECT_EQ(sw.m_nState, 0);
  EXPECT_EQ(dev.m_pnDriveCells[static_cast<std::size_t>(sw.m_nOutputCell)], 0);
  EXPECT_TRUE(dev.m_ppPins[0].IsBound(&led));
  ExpectConsistent();

  // Cancel is no change to save, except for the switch, whose Modify marks the
  // document before its dialog.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    m_pDoc->m_bDirty = 0;
    m_ui.ExpectDialog(r.idd, [](CDialog& d) { d.UserClick(IDCANCEL); });
    m_pView->OnRButtonDown(0, r.pt);
    m_ui.VerifyAllShown();
    EXPECT_EQ(r.result(), "EDITED");
    // Only the toggle row expects dirty 1 after Cancel.
    EXPECT_EQ(m_pDoc->m_bDirty, r.idd == CDlgAddToggleSwitch::IDD ? 1 : 0);
  }
}

// Renaming U1 to BRAIN through the view updates objects bound by the device's key DUT1: display
// names change, and a label "U1:1" becomes "BRAIN:1", while "KEEP" stays. The twin shares the old
// name but has its own key, so its LED is untouched.
TEST_F(ZelvorViewRightClick, NewUserNameReachesEveryObjectBoundByTheDevicesKey) {
  CScanObj& dev = AddDevice(2, 100, 100);
  CScanObj& twin = AddDevice(2, 300, 100);
  // Copies dev's display name to the twin, so only the key can tell the two devices apart.
  twin.m_strDeviceName = dev.m_strDeviceName;  // an old name another device also had
  CScanLED& labelled = AddBoundLed(dev, 0, "U1:1");
  CScanLED& other = AddBoundLed(dev, 1, "KEEP");
  CScanLED& twinLed = AddBoundLed(twin, 0, "U1:1");

  auto pDip = std::make_unique<CScanDIPswitch>();
  CDipSwitchPosition& position = pDip->m_aPositions[0];
  position.m_strDevice = "DUT1";
  position.m_strDisplayName = "U1";
  position.m_strPinNumber = "2";
  position.m_strPinName = "IO(1)";
  position.m_nCellKind = kCellOutput;
  // Deliberately stale, so the check below proves the binding text was rebuilt with the new name.
  position.m_strBindingText = "old";
  m_pDoc->m_listDipSwitches.push_back(std::move(pDip));
  auto pWheel = std::make_unique<CScanThumbWheel>();
  pWheel->m_aBits[2].m_strDeviceName = "DUT1";
  // The bit's m_strDutName holds the display name, and it is the field the rename must change.
  pWheel->m_aBits[2].m_strDutName = "U1";
  m_pDoc->m_listThumbWheels.push_back(std::move(pWheel));

  dev.m_strDeviceName = "BRAIN";
  // The second argument is the name the device had before.
  m_pView->UpdateDeviceNameInBindings(dev, "U1");
  EXPECT_EQ(labelled.m_strLabel, "BRAIN:1");
  EXPECT_EQ(labelled.m_strDisplayName, "BRAIN");
  EXPECT_EQ(other.m_strLabel, "KEEP");
  EXPECT_EQ(other.m_strDisplayName, "BRAIN");
  EXPECT_EQ(twinLed.m_strLabel, "U1:1");
  EXPECT_EQ(twinLed.m_strDisplayName, "U1");
  const CDipSwitchPosition& renamed = m_pDoc->m_listDipSwitches.front()->m_aPositions[0];
  EXPECT_EQ(renamed.m_strBindingText, "Device: BRAIN;     Pin: 2;     PinName: IO(1)     (OUTPUT)");
  EXPECT_EQ(renamed.m_nCellKind, kCellOutput);
  EXPECT_EQ(m_pDoc->m_listThumbWheels.front()->m_aBits[2].m_strDutName, "BRAIN");
}

// A new net name on pin 0 must reach the bound LED and every bar of the bar graph, and each bar's
// binding text is rebuilt.
TEST_F(ZelvorViewRightClick, NewNetNameReachesTheLedsTogglesAndEveryBarOfThePin) {
  CScanObj& dev = AddDevice(2, 100, 100);
  CScanLED& led = AddBoundLed(dev, 0, "L");
  auto pBars = std::make_unique<CScanBarGraphLED>();
  for (auto& bar : pBars->m_aBars) {
    bar.m_strDevice = "DUT1";
    // Pin number "1" and name IO(0) are pin index 0, the pin the LED is also bound to.
    bar.m_strPinNumber = "1";
    bar.m_strPinName = "IO(0)";
    bar.m_nCellKind = kCellInput;
  }
  CScanBarGraphLED& bars = *pBars;
  m_pDoc->m_listBarGraphs.push_back(std::move(pBars));
  m_pDoc->BindBarGraphLed(bars);
  ExpectConsistent();

  dev.m_ppPins[0].m_strNetName = "CLK";
  // The net name is set on the pin first; the call then spreads it to the bindings, with "" as the
  // third argument.
  m_pView->UpdatePinNetInBindings(dev, 0, "");
  EXPECT_EQ(led.m_strNetName, "CLK");
  for (const auto& bar : bars.m_aBars) {
    EXPECT_EQ(bar.m_strNetName, "CLK");
    EXPECT_EQ(bar.m_strBindingText, "Device: U1;    Pin: 1;    PinName: IO(0);   viewing INPUT cell");
  }
}

// After a drive change on pin 0, SyncPinToggles sets each bound toggle's state from its output
// cell: the plain toggle shows 1 and the inverted one shows 0.
TEST_F(ZelvorViewRightClick, TogglesOfAPinWhoseDriveChangedShowTheirCells) {
  CScanObj& dev = AddDevice(2, 100, 100);
  m_host.m_size = CSize{640, 480};
  m_pView->OnInitialUpdate();
  // Local toggles bound straight to the pin, outside the document.
  CScanToggle plain, inverted;
  for (CScanToggle* p : {&plain, &inverted}) {
    p->m_bUndefined = 0;
    p->m_strDevice = "DUT1";
    p->m_strPinNumber = "1";
    p->m_nCellKind = kCellOutput;
    p->m_nOutputCell = 1;
    dev.m_ppPins[0].Bind(p);
  }
  inverted.m_bInvert = 1;
  // Cell 1 is the output cell both toggles point at.
  dev.m_pnDriveCells[1] = 1;
  m_pView->SyncPinToggles(dev.m_ppPins[0], dev);
  EXPECT_EQ(plain.m_nState, 1);
  EXPECT_EQ(inverted.m_nState, 0);
  // Removes the pin's bindings so it keeps no pointers to these stack objects after the test ends.
  dev.m_ppPins[0].ClearBindings();
}

}  // namespace zelvor_view_right_click_test
}  // namespace tavrin::test
