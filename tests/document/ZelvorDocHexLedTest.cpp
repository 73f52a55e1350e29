// Adding and modifying hexadecimal displays through their dialog.
#include <gtest/gtest.h>

#include <string>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/dialogs/DlgAddHexLED.h"
#include "support/BindingChecker.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_hex_led_test {

using test::CheckBindings;
using test::CScriptedUi;
using D = CDlgAddHexLED;

// Two devices of four pins each: pin n (number "n", name "IOn-1") has input
// cell 3(n-1), output cell 3(n-1)+1 and control cell 3(n-1)+2.
class ZelvorDocHexLed : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cell numbering and pin names come from the hand-made devices described above. (100,100)
    // is where a new object is placed, and the Add test reads it back as m_nX and m_nY.
    m_doc = std::make_unique<CZelvorDoc>(TEST_DATA_DIR "/");
    m_doc->m_ptNewObject = CPoint{100, 100};
    test::AddHandMadeDevices(*m_doc, 2);
  }
  // Device numbers are 1-based in list order, so Device(1) is the device the dialogs show as U1
  // and store under the key DUT1.
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  // Pin numbers are 1-based too, so Pin(2, 4) is index 3 in the second device's pin array.
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  void ExpectConsistent() {
    // Each problem from CheckBindings becomes a separate non-fatal failure, so the test goes on
    // and every inconsistency is listed.
    for (const std::string& problem : CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }
  // How many pins of the chain list the display.
  int PinsListing(const CScanHex7SegLED& display) {
    // This counts pins, not bits. A pin carrying two bits of the display adds one, which is why
    // the Add test expects 2 for three bits on two pins.
    int n = 0;
    for (const auto& device : m_doc->m_listDevices)
      for (const CScanPin& pin : device->m_ppPins) n += pin.IsBound(&display) ? 1 : 0;
    return n;
  }

  // Chooses a row's device, pin and cell as the user would; an empty device
  // leaves the row on the empty entry.
  static void ChooseRow(CDialog& d, int nRow, const std::string& strDevice, const std::string& strPin = "",
                        const std::string& strCell = "") {
    // FindStringExact from -1 searches the whole list. A text that is not in the list fails the
    // test and names that text.
    auto choose = [&d](int nId, const std::string& strText) {
      const int nEntry = d.GetComboBox(nId).FindStringExact(-1, strText);
      ASSERT_GE(nEntry, 0) << strText;
      d.UserSelect(nId, nEntry);
    };
    choose(D::DutListOf(nRow), strDevice);
    // An empty device choice stops here, because pin and cell lists only have entries once a
    // device is chosen.
    if (strDevice.empty()) return;
    choose(D::PinListOf(nRow), strPin);
    choose(D::CellListOf(nRow), strCell);
  }

  // Adds a display with bit 0 on U1 pin 1 and bit 1 on U1 pin 2 (inputs) and
  // an enable pin on U1 pin 3.
  CScanHex7SegLED& AddTwoBitDisplay() {
    // Bits on U1 pins 1 and 2 take input cells 0 and 3. The enable row takes pin 3's output cell,
    // 3*2+1 = 7, which the cancelled-modify test expects. The enable box is ticked before its row
    // is filled.
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
      ChooseRow(d, D::RowOfBit(0), "U1", "1", "INPUT");
      ChooseRow(d, D::RowOfBit(1), "U1", "2", "INPUT");
      d.UserClick(D::IDC_SELECT_ENABLE);
      ChooseRow(d, D::kEnableRow, "U1", "3", "OUTPUT");
      // The label "OLD" lets the modify tests check that the dialog is filled from the stored
      // display.
      d.UserEditText(D::IDC_LABEL, "OLD");
      d.UserClick(IDOK);
    });
    m_doc->OnAddHexLed();
    m_ui.VerifyAllShown();
    // Add appends, so the back of the list is the display just created.
    return *m_doc->m_listHexSevenSegs.back();
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

// An unbound bit holds empty strings and -1 for its cell kind and for each of its three cell
// indices.
void ExpectNoBinding(const CHex7SegBit& bit) {
  EXPECT_EQ("", bit.m_strDevice);
  EXPECT_EQ("", bit.m_strDisplayName);
  EXPECT_EQ("", bit.m_strPinName);
  EXPECT_EQ("", bit.m_strPinNumber);
  EXPECT_EQ(-1, bit.m_nCellKind);
  EXPECT_EQ(-1, bit.m_nInputCell);
  EXPECT_EQ(-1, bit.m_nOutputCell);
  EXPECT_EQ(-1, bit.m_nControlCell);
}

TEST_F(ZelvorDocHexLed, AddBindsTheChosenBitsAndSelectsTheDisplayAlone) {
  // A selected LED is put in place before the add, so the test can check that adding selects the
  // new display alone.
  m_doc->m_listLeds.push_back(std::make_unique<CScanLED>());
  CScanLED& led = *m_doc->m_listLeds.back();
  led.m_bSelected = 1;
  m_doc->m_listSelLeds.push_back(&led);
  // With the counter at 4 before the add, the new display is named "H7S_5" and the counter ends at
  // 5.
  m_doc->m_nHexLedCount = 4;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Add Hex LED", d.Title());
    // Bits 0 and 2 share a pin, on different cells.
    ChooseRow(d, D::RowOfBit(0), "U1", "2", "OUTPUT");
    ChooseRow(d, D::RowOfBit(2), "U1", "2", "INPUT");
    // The expectations below show how the cell choice is stored in m_nCellKind: INPUT as 1, OUTPUT
    // as 2 and TRISTATE as 4.
    ChooseRow(d, D::RowOfBit(1), "U2", "3", "TRISTATE");
    d.UserClick(D::IDC_SELECT_ENABLE);
    ChooseRow(d, D::kEnableRow, "U2", "4", "OUTPUT");
    d.UserClick(D::IDC_ACTIVE_HIGH);
    d.UserClick(D::IDC_INVERT);
    d.UserEditText(D::IDC_LABEL, "NIBBLE");
    d.UserClick(IDOK);
  });
  m_doc->OnAddHexLed();
  m_ui.VerifyAllShown();

  ASSERT_EQ(1u, m_doc->m_listHexSevenSegs.size());
  const CScanHex7SegLED& hex = *m_doc->m_listHexSevenSegs.back();
  EXPECT_EQ("H7S_5", hex.m_strName);
  EXPECT_EQ(5, m_doc->m_nHexLedCount);
  EXPECT_EQ("NIBBLE", hex.m_strLabel);
  EXPECT_EQ(1, hex.m_bInvert);
  EXPECT_EQ(0, hex.m_bUndefined);
  EXPECT_EQ(100, hex.m_nX);
  EXPECT_EQ(100, hex.m_nY);
  EXPECT_EQ(m_doc->m_nGridSize, hex.m_nGrid);
  // After one add, the document's offset for the next new object is 16. The cancel test expects it
  // to stay 16.
  EXPECT_EQ(16, m_doc->m_nNewObjectCascade);

  // Bit 0 sits on U1 pin 2, so its pin name is "IO1" and its cells are 3(2-1) = 3, 4 and 5. Its
  // kind is 2 because OUTPUT was chosen. m_strDevice holds the key DUT1, while m_strDisplayName
  // holds the shown name U1.
  const CHex7SegBit& b0 = hex.m_aBits[0];
  EXPECT_EQ("DUT1", b0.m_strDevice);
  EXPECT_EQ("U1", b0.m_strDisplayName);
  EXPECT_EQ("IO1", b0.m_strPinName);
  EXPECT_EQ("2", b0.m_strPinNumber);
  EXPECT_EQ(2, b0.m_nCellKind);
  EXPECT_EQ(3, b0.m_nInputCell);
  EXPECT_EQ(4, b0.m_nOutputCell);
  EXPECT_EQ(5, b0.m_nControlCell);
  EXPECT_EQ(1, hex.m_aBits[2].m_nCellKind);
  EXPECT_EQ("DUT2", hex.m_aBits[1].m_strDevice);
  EXPECT_EQ(4, hex.m_aBits[1].m_nCellKind);
  // Bit 1 on U2 pin 3 gets control cell 3(3-1)+2 = 8.
  EXPECT_EQ(8, hex.m_aBits[1].m_nControlCell);
  ExpectNoBinding(hex.m_aBits[3]);
  // One entry per pin, however many bits use it.
  EXPECT_EQ(1, Pin(1, 2).m_nHex7Segs);
  EXPECT_EQ(1, Pin(2, 3).m_nHex7Segs);
  EXPECT_EQ(2, PinsListing(hex));

  // m_nActiveLevel is 1 because active-high was clicked. Enable cell 10 is the output cell of U2
  // pin 4, 3(4-1)+1.
  EXPECT_EQ(1, hex.m_bEnablePin);
  EXPECT_EQ(1, hex.m_nActiveLevel);
  EXPECT_EQ("DUT2", hex.m_strEnableDevice);
  EXPECT_EQ("U2", hex.m_strEnableDisplayName);
  EXPECT_EQ("4", hex.m_strEnablePinNumber);
  EXPECT_EQ(2, hex.m_nEnableCellKind);
  EXPECT_EQ(10, hex.m_nEnableCell);
  EXPECT_EQ(0, Pin(2, 4).m_nHex7Segs);  // the enable pin is stored, not bound

  // Selection moves to the new display alone: the LED is cleared, and the LED selection list
  // empties. Delete and Duplicate become available.
  EXPECT_EQ(1, hex.m_bSelected);
  EXPECT_EQ(0, led.m_bSelected);
  EXPECT_TRUE(m_doc->m_listSelLeds.empty());
  EXPECT_EQ(1u, m_doc->m_listSelHexSevenSegs.size());
  EXPECT_EQ(1, m_doc->m_bCanDelete);
  EXPECT_EQ(1, m_doc->m_bCanDuplicate);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  ExpectConsistent();
}

TEST_F(ZelvorDocHexLed, DisplayIsUndefinedOnlyWhileNoBitIsChosen) {
  struct Case {
    const char* szWhat;
    bool bBit2;  // bit 2 on U2 pin 1
    int bUndefined;
    int nPins;  // pins listing the display
  };
  // Both cases run in one document, so the second add makes the second display, which the final
  // check expects to be named H7S_2.
  const Case cases[] = {
      {"no bit chosen", false, 1, 0},
      {"only bit 2 chosen", true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      if (c.bBit2) ChooseRow(d, D::RowOfBit(2), "U2", "1", "INPUT");
      d.UserClick(IDOK);
    });
    m_doc->OnAddHexLed();
    m_ui.VerifyAllShown();
    const CScanHex7SegLED& hex = *m_doc->m_listHexSevenSegs.back();
    // The display is undefined when no bit is chosen. One chosen bit makes it defined and binds
    // exactly that bit's pin.
    EXPECT_EQ(c.bUndefined, hex.m_bUndefined);
    EXPECT_EQ(c.nPins, PinsListing(hex));
    // The enable box is never ticked in these cases, so neither display has an enable pin.
    EXPECT_EQ(0, hex.m_bEnablePin);
  }
  EXPECT_EQ("H7S_2", m_doc->m_listHexSevenSegs.back()->m_strName);
  ExpectConsistent();
}

TEST_F(ZelvorDocHexLed, CancelledOrRefusedAddChangesNothing) {
  CScanHex7SegLED& hex = AddTwoBitDisplay();
  // The flags are cleared after the setup add, so the test can show that the cancel does not set
  // them again.
  m_doc->m_bDirty = 0;
  m_doc->m_bViewChanged = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDCANCEL); });
  m_doc->OnAddHexLed();
  m_ui.VerifyAllShown();
  EXPECT_EQ(1u, m_doc->m_listHexSevenSegs.size());
  // The counter, the cascade offset and the dirty flag keep the values left by the first add.
  EXPECT_EQ(1, m_doc->m_nHexLedCount);
  EXPECT_EQ(16, m_doc->m_nNewObjectCascade);
  EXPECT_EQ(0, m_doc->m_bDirty);
  // The display selected before is still selected and deletable.
  EXPECT_EQ(1, hex.m_bSelected);
  EXPECT_EQ(1, m_doc->m_bCanDelete);

  // While a script plays the command shows nothing at all.
  m_doc->m_bScriptPlaying = 1;
  m_doc->OnAddHexLed();
  EXPECT_EQ(1u, m_doc->m_listHexSevenSegs.size());
  ExpectConsistent();
}

TEST_F(ZelvorDocHexLed, ModifyMovesTheBitsAndLeavesNothingOnTheOldPins) {
  CScanHex7SegLED& hex = AddTwoBitDisplay();
  // The flags are cleared so the checks below can show that Modify sets them.
  m_doc->m_bDirty = 0;
  m_doc->m_bViewChanged = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify Hex 7 Segment LED", d.Title());
    EXPECT_EQ("OLD", d.GetDlgItemText(D::IDC_LABEL));
    // The row for bit 1 shows pin 2, the pin AddTwoBitDisplay chose.
    const CComboBox pins = d.GetComboBox(D::PinListOf(D::RowOfBit(1)));
    EXPECT_EQ("2", pins.GetLBText(pins.GetCurSel()));
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_SELECT_ENABLE));
    // Bit 0 to another device, bit 1 to the empty entry, the enable pin off.
    ChooseRow(d, D::RowOfBit(0), "U2", "4", "OUTPUT");
    ChooseRow(d, D::RowOfBit(1), "");
    d.UserClick(D::IDC_SELECT_ENABLE);
    d.UserEditText(D::IDC_LABEL, "NEW");
    d.UserClick(IDOK);
  });
  m_doc->ModifyHexLed(hex);
  m_ui.VerifyAllShown();

  // The name, position and selection survive a modify; only the bindings and label change.
  EXPECT_EQ("H7S_1", hex.m_strName);
  EXPECT_EQ("NEW", hex.m_strLabel);
  EXPECT_EQ(100, hex.m_nX);
  EXPECT_EQ(1, hex.m_bSelected);
  EXPECT_EQ(1u, m_doc->m_listSelHexSevenSegs.size());
  EXPECT_EQ(0, Pin(1, 1).m_nHex7Segs);
  EXPECT_EQ(0, Pin(1, 2).m_nHex7Segs);
  EXPECT_TRUE(Pin(2, 4).IsBound(&hex));
  EXPECT_EQ("DUT2", hex.m_aBits[0].m_strDevice);
  EXPECT_EQ(2, hex.m_aBits[0].m_nCellKind);
  // U2 pin 4's output cell is 3(4-1)+1 = 10.
  EXPECT_EQ(10, hex.m_aBits[0].m_nOutputCell);
  // The bit left on the empty entry keeps neither kind nor cells of pin 2.
  ExpectNoBinding(hex.m_aBits[1]);
  EXPECT_EQ(0, hex.m_bUndefined);
  EXPECT_EQ(0, hex.m_bEnablePin);
  EXPECT_EQ("", hex.m_strEnableDevice);
  // Turning the enable box off clears the stored enable device and sets the enable cell to -1.
  EXPECT_EQ(-1, hex.m_nEnableCell);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  ExpectConsistent();

  // Every bit unbound: the display stays, undefined, on no pin.
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Bit 1 is already empty from the modify above, so clearing bit 0 leaves no bit bound.
    ChooseRow(d, D::RowOfBit(0), "");
    d.UserClick(IDOK);
  });
  m_doc->ModifyHexLed(hex);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, hex.m_bUndefined);
  EXPECT_EQ(0, PinsListing(hex));
  ExpectConsistent();
}

TEST_F(ZelvorDocHexLed, CancelledModifyChangesNothing) {
  CScanHex7SegLED& hex = AddTwoBitDisplay();
  m_doc->m_bDirty = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    ChooseRow(d, D::RowOfBit(0), "U2", "4", "OUTPUT");
    d.UserClick(D::IDC_SELECT_ENABLE);
    d.UserClick(IDCANCEL);
  });
  m_doc->ModifyHexLed(hex);
  m_ui.VerifyAllShown();
  // Every value is still the one AddTwoBitDisplay set, including enable cell 7 on U1 pin 3.
  EXPECT_EQ("DUT1", hex.m_aBits[0].m_strDevice);
  EXPECT_EQ("1", hex.m_aBits[0].m_strPinNumber);
  EXPECT_TRUE(Pin(1, 1).IsBound(&hex));
  EXPECT_FALSE(Pin(2, 4).IsBound(&hex));
  EXPECT_EQ(1, hex.m_bEnablePin);
  EXPECT_EQ(7, hex.m_nEnableCell);
  EXPECT_EQ(0, m_doc->m_bDirty);
  ExpectConsistent();
}

TEST_F(ZelvorDocHexLed, CommandRunsThroughTheRouterUnlessAScriptPlays) {
  // Only the document target is given, so the router must find the add command on the document.
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  CCmdUI ui(ID_ADD_HEX_LED);
  router.Update(ui);
  EXPECT_TRUE(ui.m_bEnabled);
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  // Execute returns true when the command was handled. Here it runs OnAddHexLed, which shows the
  // scripted dialog.
  EXPECT_TRUE(router.Execute(ID_ADD_HEX_LED));
  m_ui.VerifyAllShown();
  EXPECT_EQ(1u, m_doc->m_listHexSevenSegs.size());

  // While a script plays, Update reports the add command as disabled.
  m_doc->m_bScriptPlaying = 1;
  CCmdUI playing(ID_ADD_HEX_LED);
  router.Update(playing);
  EXPECT_FALSE(playing.m_bEnabled);
}

}  // namespace zelvor_doc_hex_led_test
}  // namespace tavrin
