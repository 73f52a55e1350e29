/*
 * Exercises the document commands that add LEDs, latching LEDs, toggle and momentary switches, the
 * power LED and text boxes. Each command runs through a scripted dialog, and the test then checks
 * what the document holds. Devices come from BSDL files picked through a scripted file dialog, and
 * a package-type dialog is answered when the test names a package. Each test queues the dialogs it
 * expects on m_ui before calling the command and then calls VerifyAllShown, so a queued dialog
 * that never opened fails the test. Binding checks go through CheckBindings, and each problem it
 * returns is reported as a separate failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DlgSelectPackageType.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanLED.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddPowerLED.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "support/BindingChecker.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_add_objects_test {

using test::CScriptedUi;

// The trailing slash matters because file paths are built by plain concatenation, as in AddFile's
// "bsdl/" subfolder.
const std::string kDataDir = TEST_DATA_DIR "/";

class ZelvorDocAddObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(kDataDir);
    // New objects are placed from this point: the tests expect the first at x 100 and each later
    // one 16 further right.
    m_doc->m_ptNewObject = CPoint{100, 100};
  }

  // Queues the file pick and, when pszPackage is given, a package choice found by its exact list
  // text. It then runs OnAddDevice and returns the device appended last to the device list.
  CScanObj& AddFile(const std::string& strFile, const char* pszPackage = nullptr) {
    m_ui.ExpectFileDialog(kDataDir + "bsdl/" + strFile);
    if (pszPackage) {
      m_ui.ExpectDialog(CDlgSelectPackageType::IDD, [pszPackage](CDialog& d) {
        CListBox list = d.GetListBox(CDlgSelectPackageType::IDC_STANDARD_LIST);
        d.UserSelect(CDlgSelectPackageType::IDC_STANDARD_LIST, list.FindStringExact(-1, pszPackage));
        d.UserClick(IDOK);
      });
    }
    m_doc->OnAddDevice();
    m_ui.VerifyAllShown();
    return *m_doc->m_listDevices.back();
  }

  // A bypass device first, so that the DUT list must leave it out.
  CScanObj& ChainWithBypassFirst() {
    AddFile("TVBYP5.bsd", "SO8");
    CScanObj& dev = AddFile("TVX44.bsd");
    dev.m_strDeviceName = "U7";  // the user's name differs from the key
    // Adding devices marks the document dirty, so clearing the flag here lets later checks see
    // whether the object commands alone set it.
    m_doc->m_bDirty = 0;
    return dev;
  }

  // Returns the first pin the predicate accepts, and records a test failure when none does.
  static CScanPin& FirstPin(CScanObj& dev, const std::function<bool(const CScanPin&)>& match) {
    auto it = std::find_if(dev.m_ppPins.begin(), dev.m_ppPins.end(), match);
    EXPECT_NE(it, dev.m_ppPins.end());
    return *it;
  }

  // Chooses DUT entry 1 and the pin in the dialog, as the user would.
  static void ChoosePin(CDialog& d, int nDut, int nPin, const CScanPin& pin) {
    CComboBox duts = d.GetComboBox(nDut);
    ASSERT_EQ(2, duts.GetCount());  // the empty entry and the one non-bypass device
    EXPECT_EQ("", duts.GetLBText(0));
    EXPECT_EQ("U7", duts.GetLBText(1));
    // Entry 1 is the only device offered, which is U7. The pin is then found by its number text,
    // not by its position in the list.
    d.UserSelect(nDut, 1);
    d.UserSelect(nPin, d.GetComboBox(nPin).FindStringExact(-1, pin.m_strNumber));
  }

  // Reports each problem separately, so one call can show several broken links at once.
  void ExpectConsistent() {
    const std::vector<std::string> problems = test::CheckBindings(*m_doc);
    for (const std::string& p : problems) ADD_FAILURE() << p;
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocAddObjects, AddedLedIsBoundSelectedAndStartsFromItsKind) {
  CScanObj& dev = ChainWithBypassFirst();
  // The pin needs both an input and an output cell: the LED takes the input cell and the switch
  // test uses the output cell.
  CScanPin& pin = FirstPin(dev, [](const CScanPin& p) { return p.m_nInputCell != -1 && p.m_nOutputCell != -1; });
  struct Row {
    const char* what;
    int latching;  // the command's kind
    bool invert;
    int state;
  };
  // Each row gives the expected initial state. An LED starts off unless inverted, but the latching
  // kind starts off even when inverted.
  const Row rows[] = {
      {"plain LED starts off", 0, false, 0},
      {"inverted LED starts on", 0, true, 1},
      {"inverted latching LED starts off", 1, true, 0},
  };
  // n counts the added LEDs and gives the expected name suffix and x position.
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    m_ui.ExpectDialog<CDlgAddLED>(CDlgAddLED::IDD, [&](CDlgAddLED& d) {
      EXPECT_EQ("Add LED Information", d.Title());
      // The LED box is checked for OnAddLed and clear for OnAddLatchingLed, so the dialog opens
      // preset to the command's kind.
      EXPECT_EQ(r.latching == 0, d.IsDlgButtonChecked(CDlgAddLED::IDC_LED_BOX) != 0);
      EXPECT_EQ(0, d.GetComboBox(CDlgAddLED::IDC_DUT).GetCurSel());
      // The DUT starts on the empty entry, and the INPUT choice stays hidden until a pin is
      // chosen.
      EXPECT_FALSE(d.Control(CDlgAddLED::IDC_INPUT).visible);
      ChoosePin(d, CDlgAddLED::IDC_DUT, CDlgAddLED::IDC_PIN, pin);
      // INPUT is preferred; TRISTATE only shows when the pin has a control cell.
      EXPECT_TRUE(d.IsDlgButtonChecked(CDlgAddLED::IDC_INPUT));
      EXPECT_EQ(pin.m_nControlCell != -1, d.Control(CDlgAddLED::IDC_TRISTATE).visible);
      d.UserEditText(CDlgAddLED::IDC_LED_LABEL, "READY");
      if (r.invert) d.UserClick(CDlgAddLED::IDC_INVERT);
      d.UserSetPos(CDlgAddLED::IDC_COLORS, 4);  // purple scrolled to the top
      d.UserClick(IDOK);
    });
    r.latching ? m_doc->OnAddLatchingLed() : m_doc->OnAddLed();
    m_ui.VerifyAllShown();
    ++n;
    const CScanLED& led = *m_doc->m_listLeds.back();
    EXPECT_EQ("LED_" + std::to_string(n), led.m_strName);
    EXPECT_EQ("READY", led.m_strLabel);
    // Scroll position 4 is stored as colour 6, so the stored value is not the scroll position
    // itself.
    EXPECT_EQ(6, led.m_nColor);
    EXPECT_EQ(r.latching, led.m_nLatching);
    EXPECT_EQ(0, led.m_bUndefined);
    // The LED stores the device key but shows the user's name U7. The two differ because
    // ChainWithBypassFirst renamed the device.
    EXPECT_EQ(dev.m_strDutName, led.m_strDevice);
    EXPECT_EQ("U7", led.m_strDisplayName);
    EXPECT_EQ(1, led.m_nCellKind);
    EXPECT_EQ(pin.m_nInputCell, led.m_nInputCell);
    EXPECT_EQ(r.state, led.m_nState);
    EXPECT_TRUE(pin.IsBound(&led));
    // Each add moves one cascade step, giving 100, 116 and 132 for the three LEDs.
    EXPECT_EQ(100 + 16 * (n - 1), led.m_nX);
    // Only the newest LED is selected: each add replaces the earlier selection rather than
    // extending it.
    EXPECT_EQ((std::list<CScanLED*>{m_doc->m_listLeds.back().get()}), m_doc->m_listSelLeds);
    EXPECT_EQ(1, led.m_bSelected);
  }
  EXPECT_EQ(3, m_doc->m_nLedCount);
  // All three LEDs sit on the same pin, so that pin counts three.
  EXPECT_EQ(3, pin.m_nLeds);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bCanDelete);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddObjects, AddedSwitchDrivesNothingAndReadsItsStateFromTheDriveCell) {
  CScanObj& dev = ChainWithBypassFirst();
  CScanPin& pin = FirstPin(dev, [](const CScanPin& p) { return p.m_nInputCell != -1 && p.m_nOutputCell != -1; });
  // Drives 1 into the pin's output cell before adding, so the test can show the switch's state
  // comes from that cell.
  dev.m_pnDriveCells.at(static_cast<std::size_t>(pin.m_nOutputCell)) = 1;
  // Snapshot of every drive cell, compared at the end to show that adding switches writes none of
  // them.
  const std::vector<int> before = dev.m_pnDriveCells;
  struct Row {
    const char* what;
    int momentary;
    bool invert;
    int state;
  };
  // A driven 1 reads as state 1 for a plain toggle and as 0 once the switch is inverted.
  const Row rows[] = {{"toggle on a driven 1", 0, false, 1}, {"inverted momentary on a driven 1", 1, true, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    m_ui.ExpectDialog<CDlgAddToggleSwitch>(CDlgAddToggleSwitch::IDD, [&](CDlgAddToggleSwitch& d) {
      EXPECT_EQ(r.momentary != 0, d.IsDlgButtonChecked(CDlgAddToggleSwitch::IDC_MOMENTARY) != 0);
      ChoosePin(d, CDlgAddToggleSwitch::IDC_DUT, CDlgAddToggleSwitch::IDC_PIN, pin);
      // A switch prefers the output cell.
      EXPECT_TRUE(d.IsDlgButtonChecked(CDlgAddToggleSwitch::IDC_OUTPUT));
      EXPECT_FALSE(d.IsDlgButtonChecked(CDlgAddToggleSwitch::IDC_INPUT));
      if (r.invert) d.UserClick(CDlgAddToggleSwitch::IDC_INVERT);
      d.UserEditText(CDlgAddToggleSwitch::IDC_LABEL, "RESET");
      d.UserClick(IDOK);
    });
    r.momentary ? m_doc->OnAddMomentarySwitch() : m_doc->OnAddToggleSwitch();
    m_ui.VerifyAllShown();
    const CScanToggle& sw = *m_doc->m_listToggles.back();
    EXPECT_EQ(r.momentary, sw.m_bMomentary);
    EXPECT_EQ(2, sw.m_nCellKind);
    EXPECT_EQ(2, sw.m_nColor);  // red unless scrolled
    EXPECT_EQ("RESET", sw.m_strLabel);
    EXPECT_EQ(pin.m_strName, sw.m_strPinName);
    EXPECT_EQ(r.state, sw.m_nState);
    EXPECT_TRUE(pin.IsBound(&sw));
  }
  // Two switches were added, so the second name ends in 2.
  EXPECT_EQ("SW_2", m_doc->m_listToggles.back()->m_strName);
  EXPECT_EQ(before, dev.m_pnDriveCells);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddObjects, ObjectLeftWithoutDeviceStaysUnbound) {
  ChainWithBypassFirst();
  // Pressing OK with no DUT chosen still adds the object, flagged undefined.
  m_ui.ExpectDialog(CDlgAddToggleSwitch::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  m_doc->OnAddToggleSwitch();
  m_ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  m_doc->OnAddLed();
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_doc->m_listToggles.back()->m_bUndefined);
  EXPECT_EQ("", m_doc->m_listToggles.back()->m_strLabel);
  EXPECT_EQ(0, m_doc->m_listToggles.back()->m_bMomentary);
  EXPECT_EQ(1, m_doc->m_listLeds.back()->m_bUndefined);
  // The LED lands at 116 because the toggle added just before took 100: the cascade is shared
  // across object kinds.
  EXPECT_EQ(116, m_doc->m_listLeds.back()->m_nX);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddObjects, CancelledAddChangesNothing) {
  ChainWithBypassFirst();
  // With a port defined, the power LED dialog opens, so its cancel is tested like the others
  // instead of hitting the port message.
  m_doc->m_bPortDefined = 1;
  struct Row {
    const char* what;
    int templateId;
    void (CZelvorDoc::*command)();
  };
  const Row rows[] = {
      {"LED", CDlgAddLED::IDD, &CZelvorDoc::OnAddLed},
      {"latching LED", CDlgAddLED::IDD, &CZelvorDoc::OnAddLatchingLed},
      {"power LED", CDlgAddPowerLED::IDD, &CZelvorDoc::OnAddPowerLed},
      {"toggle", CDlgAddToggleSwitch::IDD, &CZelvorDoc::OnAddToggleSwitch},
      {"momentary", CDlgAddToggleSwitch::IDD, &CZelvorDoc::OnAddMomentarySwitch},
      {"text box", CDlgAddTextBox::IDD, &CZelvorDoc::OnAddTextBox},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    m_ui.ExpectDialog(r.templateId, [](CDialog& d) { d.UserClick(IDCANCEL); });
    (m_doc.get()->*r.command)();
    m_ui.VerifyAllShown();
    EXPECT_EQ(0, m_doc->m_bDirty);
  }
  EXPECT_TRUE(m_doc->m_listLeds.empty());
  EXPECT_TRUE(m_doc->m_listToggles.empty());
  EXPECT_TRUE(m_doc->m_listTextBoxes.empty());
  EXPECT_EQ(nullptr, m_doc->m_pPowerLed);
  // Cancelling also leaves the placement cascade where it was.
  EXPECT_EQ(0, m_doc->m_nNewObjectCascade);
}

TEST_F(ZelvorDocAddObjects, PowerLedNeedsAPortAndIsAddedOnce) {
  // Without a port, the command only shows this message and adds nothing.
  m_ui.ExpectMessageBox("You must define a port before adding a Power LED");
  m_doc->OnAddPowerLed();
  m_ui.VerifyAllShown();
  EXPECT_EQ(nullptr, m_doc->m_pPowerLed);
  EXPECT_EQ(0, m_doc->m_bDirty);

  m_doc->m_bPortDefined = 1;
  m_ui.ExpectDialog(CDlgAddPowerLED::IDD, [](CDialog& d) {
    EXPECT_EQ("Add Power LED", d.Title());
    EXPECT_EQ("POWER", d.GetDlgItemText(CDlgAddPowerLED::IDC_LABEL));
    // The colour scroll starts at 1, and the stored colour after OK is 3.
    EXPECT_EQ(1, d.Control(CDlgAddPowerLED::IDC_COLORS).pos);  // green on top
    d.UserClick(IDOK);
  });
  m_doc->OnAddPowerLed();
  m_ui.VerifyAllShown();
  ASSERT_NE(nullptr, m_doc->m_pPowerLed);
  EXPECT_EQ("POWER", m_doc->m_pPowerLed->m_strLabel);
  EXPECT_EQ(3, m_doc->m_pPowerLed->m_nColor);
  EXPECT_EQ(1, m_doc->m_pPowerLed->m_bSelected);
  EXPECT_EQ(1, m_doc->m_bPowerLed);
  EXPECT_EQ(1, m_doc->m_bDirty);

  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  CCmdUI ui(ID_ADD_POWER_LED);
  router.Update(ui);
  EXPECT_FALSE(ui.m_bEnabled);
  m_doc->OnAddPowerLed();  // shows nothing and keeps the one it has
  // The cascade stands at 16 from the one successful add; the refused third call did not move it.
  EXPECT_EQ(16, m_doc->m_nNewObjectCascade);
}

TEST_F(ZelvorDocAddObjects, TextBoxTakesTextFontAndColourAndNeedsText) {
  m_ui.ExpectDialog(CDlgAddTextBox::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  m_doc->OnAddTextBox();
  m_ui.VerifyAllShown();
  // Pressing OK with empty text adds no box and leaves the document clean.
  EXPECT_TRUE(m_doc->m_listTextBoxes.empty());
  EXPECT_EQ(0, m_doc->m_bDirty);

  m_ui.ExpectDialog(CDlgAddTextBox::IDD, [](CDialog& d) {
    d.UserEditText(CDlgAddTextBox::IDC_TEXT, "TP1\nTP2");
    d.UserClick(CDlgAddTextBox::IDC_SHOW_BORDER);
    d.UserClick(IDOK);
  });
  m_doc->OnAddTextBox();
  m_ui.ExpectDialog(CDlgAddTextBox::IDD, [](CDialog& d) {
    d.UserEditText(CDlgAddTextBox::IDC_TEXT, "x");
    d.UserClick(CDlgAddTextBox::IDC_SELECT_FONT);
    d.UserClick(IDOK);
  });
  // Queued after its dialog because the font chooser opens from that dialog's Select Font button.
  m_ui.ExpectFont([](CFontDialog& f) {
    EXPECT_EQ(0u, f.m_color);  // the chooser starts at black
    EXPECT_EQ("Arial", f.m_lf.lfFaceName);
    f.m_lf.lfItalic = 1;
    f.m_color = RGB(0, 0, 255);
    return true;
  });
  m_doc->OnAddTextBox();
  m_ui.VerifyAllShown();
  ASSERT_EQ(2u, m_doc->m_listTextBoxes.size());
  const CScanTextBox& first = *m_doc->m_listTextBoxes.front();
  EXPECT_EQ("TP1\nTP2", first.m_strText);
  EXPECT_EQ(1, first.m_bBorder);
  // These are the defaults when no font is chosen: height 16, weight 700 and black text.
  EXPECT_EQ(16, first.m_lf.lfHeight);
  EXPECT_EQ(700, first.m_lf.lfWeight);
  EXPECT_EQ(0u, first.m_crText);
  const CScanTextBox& second = *m_doc->m_listTextBoxes.back();
  EXPECT_EQ(1, second.m_lf.lfItalic);
  EXPECT_EQ(RGB(0, 0, 255), second.m_crText);
  EXPECT_EQ(0, second.m_bBorder);
  // Only the newest box is selected.
  EXPECT_EQ((std::list<CScanTextBox*>{&const_cast<CScanTextBox&>(second)}), m_doc->m_listSelTextBoxes);
  EXPECT_EQ(0, first.m_bSelected);
  EXPECT_EQ(1, m_doc->m_bDirty);
}

TEST_F(ZelvorDocAddObjects, NewObjectsCascadeThroughEightPlaces) {
  for (int n = 0; n < 9; ++n) {
    m_ui.ExpectDialog(CDlgAddTextBox::IDD, [](CDialog& d) {
      d.UserEditText(CDlgAddTextBox::IDC_TEXT, "t");
      d.UserClick(IDOK);
    });
    m_doc->OnAddTextBox();
  }
  m_ui.VerifyAllShown();
  std::vector<int> xs;
  for (const auto& box : m_doc->m_listTextBoxes) xs.push_back(box->m_nX);
  // Eight places 16 apart from 100 end at 212, and the ninth object goes back to 100.
  EXPECT_EQ((std::vector<int>{100, 116, 132, 148, 164, 180, 196, 212, 100}), xs);
}

}  // namespace zelvor_doc_add_objects_test
}  // namespace tavrin
