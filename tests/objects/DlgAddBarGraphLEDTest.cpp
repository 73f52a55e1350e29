/*
 * Drives the bar-graph LED add/modify dialog through a scripted UI and checks what its public
 * fields hold after DoModal returns. Each test builds a scan chain of fake devices and hands it to
 * OfferDevices before DoModal. It then registers a CScriptedUi script that plays selections and
 * clicks against the dialog's controls. Finally it asserts on m_strName, m_strLabel, m_bUndefined
 * and the per-bar bindings in m_aBars. Row maps a bar index to its device, pin, cell, colour and
 * invert control ids, so helpers such as Choose and Entries work for any bar. The fixture covers
 * modify mode, where bindings are written into m_aBars before the dialog opens.
 */
#include "objects/dialogs/DlgAddBarGraphLED.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace dlg_add_bar_graph_led_test {

using test::CScriptedUi;
using D = CDlgAddBarGraphLED;

// Pins named "N" + number on net "NET" + number; a pin without a cell is static.
using test::PinCells;

// Devices whose pins carry net names.
std::unique_ptr<CScanObj> MakeNetDevice(const std::string& strKey, const std::string& strName,
                                     const std::vector<PinCells>& pins, bool bBypass = false) {
  // Passes "NET" so that each pin also carries a net name, which the OK tests read back as
  // m_strNetName. bBypass marks a device the dialog must not offer.
  return test::MakeDevice(strKey, strName, pins, bBypass, "NET");
}

// A bypass device first, which no DUT list offers; U2's pin B3 has no input cell.
std::list<std::unique_ptr<CScanObj>> Chain() {
  std::list<std::unique_ptr<CScanObj>> chain;
  // The bypass device leads the chain, so a DUT list of only "", "U1", "U2" shows that it is
  // skipped rather than listed.
  chain.push_back(MakeNetDevice("DUT1", "BYP", {}, true));
  chain.push_back(MakeNetDevice("DUT2", "U1", {{"1", 0, 1, 2}, {"2", 3, 4, 5}, {"3", 6, 7, 8}}));
  // B3 has output and control cells but no input, and A2 has only an input cell; the cell-list
  // cases depend on these gaps.
  chain.push_back(MakeNetDevice("DUT3", "U2", {{"A1", 0, 1, 2}, {"B3", -1, 4, 5}, {"A2", 6, -1, -1}}));
  return chain;
}

// Indexes the dialog's table of control ids; n must stay below D::kBars, since the cast does no
// range check.
const D::BarControls& Row(int n) { return D::kBarControls[static_cast<std::size_t>(n)]; }

std::vector<std::string> Entries(CDialog& d, int id) {
  std::vector<std::string> entries;
  CComboBox list = d.GetComboBox(id);
  // Reads the entries in list order, so tests compare both content and sort order.
  for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetLBText(i));
  return entries;
}

std::string Selected(CDialog& d, int id) {
  CComboBox list = d.GetComboBox(id);
  return list.GetCurSel() < 0 ? std::string("<none>") : list.GetLBText(list.GetCurSel());
}

// The user picks DUT entry nDut of bar n, then the pin with the number.
void Choose(CDialog& d, int n, int nDut, const std::string& strPin) {
  // The DUT selection fills the pin list first, and only then can FindStringExact, searching from
  // the start because of -1, find the pin text.
  d.UserSelect(Row(n).nDut, nDut);
  d.UserSelect(Row(n).nPin, d.GetComboBox(Row(n).nPin).FindStringExact(-1, strPin));
}

// An unbound bar has every string empty, and its kind and all cell indices at -1; colour, invert
// and state are left to each test.
void ExpectUnbound(const CBarGraphSegmentBinding& bar) {
  EXPECT_EQ("", bar.m_strDevice);
  EXPECT_EQ("", bar.m_strDisplayName);
  EXPECT_EQ("", bar.m_strPinNumber);
  EXPECT_EQ("", bar.m_strPinName);
  EXPECT_EQ("", bar.m_strNetName);
  EXPECT_EQ(-1, bar.m_nCellKind);
  EXPECT_EQ(-1, bar.m_nInputCell);
  EXPECT_EQ(-1, bar.m_nOutputCell);
  EXPECT_EQ(-1, bar.m_nControlCell);
}

TEST(DlgAddBarGraphLED, AddWithNothingChosenIsUndefinedAndNamedFromTheCounter) {
  auto chain = Chain();
  D dlg;
  dlg.OfferDevices(chain);
  // The name is "BG_" plus counter + 1, so counter 3 gives the "BG_4" checked below.
  dlg.m_nNameCounter = 3;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Add Bar Graph LED", d.Title());
    for (int n = 0; n < D::kBars; ++n) {
      SCOPED_TRACE(n);
      // Entry 0 is the empty choice, so a device's combo index is its place among offered devices
      // plus one.
      EXPECT_EQ((std::vector<std::string>{"", "U1", "U2"}), Entries(d, Row(n).nDut));
      EXPECT_EQ(0, d.GetComboBox(Row(n).nDut).GetCurSel());
      EXPECT_EQ(0, d.GetComboBox(Row(n).nPin).GetCount());
      EXPECT_EQ(0, d.GetComboBox(Row(n).nCell).GetCount());
      // Colour rows put red at row 0, which is also where a fresh bar starts.
      EXPECT_EQ(0, d.Control(Row(n).nColor).pos);  // red on top
      EXPECT_EQ(6, d.GetListCtrl(Row(n).nColor).GetItemCount());
      EXPECT_EQ(0u, d.IsDlgButtonChecked(Row(n).nInvert));
    }
    // The name box holds the label; the name itself is never shown.
    EXPECT_EQ("", d.GetDlgItemText(D::IDC_LABEL));
    // Help is clicked mid-script to show it does not close the dialog; its log entry is checked
    // after DoModal.
    d.UserClick(IDHELP);
    d.UserEditText(D::IDC_LABEL, "LEVEL");
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200E6"), ui.Log().end());
  EXPECT_EQ("BG_4", dlg.m_strName);
  EXPECT_EQ("LEVEL", dlg.m_strLabel);
  // No bar was bound, so the whole graph is flagged undefined.
  EXPECT_EQ(1, dlg.m_bUndefined);
  for (const CBarGraphSegmentBinding& bar : dlg.m_aBars) {
    ExpectUnbound(bar);
    EXPECT_EQ(kColorRed, bar.m_nColor);
    EXPECT_EQ(0, bar.m_bInvert);
  }
}

TEST(DlgAddBarGraphLED, ChosenDeviceOffersItsPinsInNaturalOrder) {
  struct Case {
    const char* szWhat;
    std::vector<PinCells> pins;  // in the device's own order
    std::vector<std::string> listed;
  };
  // The sort splits a pin name into a prefix and a trailing number. "A10" follows "A2" because 10
  // > 2, and a bare "3" has an empty prefix that precedes "A".
  const Case cases[] = {
      {"numbers by value", {{"10", 0, -1, -1}, {"2", 1, -1, -1}, {"1", 2, -1, -1}}, {"1", "2", "10"}},
      {"prefix, then trailing number", {{"B1", 0, -1, -1}, {"A10", 1, -1, -1}, {"A2", 2, -1, -1}},
       {"A2", "A10", "B1"}},
      {"an empty prefix sorts first", {{"A1", 0, -1, -1}, {"3", 1, -1, -1}}, {"3", "A1"}},
      {"equal keys keep their order", {{"A", 0, -1, -1}, {"A0", 1, -1, -1}}, {"A", "A0"}},
      {"static pins are left out", {{"2", 0, -1, -1}, {"1", -1, -1, -1}}, {"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    std::list<std::unique_ptr<CScanObj>> chain;
    chain.push_back(MakeNetDevice("DUT1", "U1", c.pins));
    D dlg;
    dlg.OfferDevices(chain);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // Bar 6 is filled so the test can show that bar 5's pin list stays empty.
      d.UserSelect(Row(6).nDut, 1);
      EXPECT_EQ(c.listed, Entries(d, Row(6).nPin));
      // The first listed pin is selected at once, which in turn fills the cell list.
      EXPECT_EQ(c.listed.front(), Selected(d, Row(6).nPin));
      EXPECT_EQ("INPUT", Selected(d, Row(6).nCell));
      // The other bars are left alone.
      EXPECT_EQ(0, d.GetComboBox(Row(5).nPin).GetCount());
      d.UserClick(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ui.VerifyAllShown();
  }
}

TEST(DlgAddBarGraphLED, CellListOffersThePinsCellsAndOkTakesTheChosenKind) {
  struct Case {
    const char* szWhat;
    const char* szPin;  // of U2
    std::vector<std::string> offered;
    int nChoose;  // entry the user picks, -1 to keep the preselected first
    int nKind;
  };
  // Kinds are listed in INPUT, OUTPUT, TRISTATE order, only for cells whose index is not -1. Entry
  // 0 is preselected, so B3 starts on OUTPUT.
  const Case cases[] = {
      {"all three cells, first kept", "A1", {"INPUT", "OUTPUT", "TRISTATE"}, -1, kCellInput},
      {"all three cells, control chosen", "A1", {"INPUT", "OUTPUT", "TRISTATE"}, 2, kCellTristate},
      {"output and control preselect output", "B3", {"OUTPUT", "TRISTATE"}, -1, kCellOutput},
      {"input only", "A2", {"INPUT"}, -1, kCellInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = Chain();
    D dlg;
    dlg.OfferDevices(chain);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // Entry 2 is U2, the second offered device.
      Choose(d, 1, 2, c.szPin);
      EXPECT_EQ(c.offered, Entries(d, Row(1).nCell));
      EXPECT_EQ(0, d.GetComboBox(Row(1).nCell).GetCurSel());
      if (c.nChoose >= 0) d.UserSelect(Row(1).nCell, c.nChoose);
      d.UserClick(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.nKind, dlg.m_aBars[1].m_nCellKind);
    EXPECT_EQ(c.szPin, dlg.m_aBars[1].m_strPinNumber);
    EXPECT_EQ(0, dlg.m_bUndefined);
  }
}

TEST(DlgAddBarGraphLED, OkTakesEachBarsDeviceKeyPinCellsColourAndInvert) {
  auto chain = Chain();
  D dlg;
  dlg.OfferDevices(chain);
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    Choose(d, 0, 1, "2");
    Choose(d, 2, 2, "B3");
    // Row 4 is stored as colour value 6 (checked below), so a row position is not itself the
    // stored colour.
    d.UserSetPos(Row(2).nColor, 4);  // purple scrolled to the top
    d.UserClick(Row(2).nInvert);
    // The same pin and cell again on another bar is accepted.
    Choose(d, 7, 1, "2");
    // Changing the device again refills the pins; the empty entry empties them.
    Choose(d, 5, 2, "A1");
    // Re-selecting the empty entry after binding A1 must clear both dependent lists, and bar 5 is
    // then expected unbound.
    d.UserSelect(Row(5).nDut, 0);
    EXPECT_EQ(0, d.GetComboBox(Row(5).nPin).GetCount());
    EXPECT_EQ(0, d.GetComboBox(Row(5).nCell).GetCount());
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  // One bound bar is enough to clear m_bUndefined.
  EXPECT_EQ(0, dlg.m_bUndefined);
  for (int n : {0, 7}) {
    SCOPED_TRACE(n);
    const CBarGraphSegmentBinding& bar = dlg.m_aBars[static_cast<std::size_t>(n)];
    EXPECT_EQ("DUT2", bar.m_strDevice);
    EXPECT_EQ("U1", bar.m_strDisplayName);
    EXPECT_EQ("2", bar.m_strPinNumber);
    EXPECT_EQ("N2", bar.m_strPinName);
    EXPECT_EQ("NET2", bar.m_strNetName);
    EXPECT_EQ(kCellInput, bar.m_nCellKind);
    // U1 pin 2 was built with cells 3, 4 and 5, and all three indices are copied whatever kind is
    // chosen.
    EXPECT_EQ(3, bar.m_nInputCell);
    EXPECT_EQ(4, bar.m_nOutputCell);
    EXPECT_EQ(5, bar.m_nControlCell);
    EXPECT_EQ(kColorRed, bar.m_nColor);
    EXPECT_EQ(0, bar.m_bInvert);
  }
  const CBarGraphSegmentBinding& bar = dlg.m_aBars[2];
  EXPECT_EQ("DUT3", bar.m_strDevice);
  EXPECT_EQ(kCellOutput, bar.m_nCellKind);
  // B3 has no input cell, so its input index stays -1 while the kind is OUTPUT.
  EXPECT_EQ(-1, bar.m_nInputCell);
  EXPECT_EQ(6, bar.m_nColor);
  EXPECT_EQ(1, bar.m_bInvert);
  for (int n : {1, 3, 4, 5, 6}) {
    SCOPED_TRACE(n);
    ExpectUnbound(dlg.m_aBars[static_cast<std::size_t>(n)]);
  }
}

// Two devices share the user name U1; bars name theirs by key.
class DlgAddBarGraphLEDModify : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both devices carry the user name U1, so only the key in m_strDevice can pick the right combo
    // entry. DUT2's pin 5 lacks an input cell.
    m_chain.push_back(MakeNetDevice("DUT1", "U1", {{"1", 0, 1, 2}, {"2", 3, 4, 5}}));
    m_chain.push_back(MakeNetDevice("DUT2", "U1", {{"1", 0, 1, 2}, {"5", -1, 4, 5}}));
    m_dlg.OfferDevices(m_chain);
    // Modify mode with a preset name and label; the checks below expect the name kept rather than
    // derived from the counter.
    m_dlg.m_bModify = 1;
    m_dlg.m_strName = "BG_2";
    m_dlg.m_strLabel = "LEVEL";
  }
  // Writes a stored binding directly. The cell indices are set to 40, which no pin has, so the
  // tests can see whether OK reloads them from the pin.
  void Bind(int n, const std::string& strKey, const std::string& strPin, int nKind, int nColor = kColorRed,
            int bInvert = 0) {
    CBarGraphSegmentBinding& bar = m_dlg.m_aBars[static_cast<std::size_t>(n)];
    bar.m_strDevice = strKey;
    bar.m_strDisplayName = "U1";
    bar.m_strPinNumber = strPin;
    bar.m_strPinName = "N" + strPin;
    bar.m_nCellKind = nKind;
    bar.m_nInputCell = bar.m_nOutputCell = bar.m_nControlCell = 40;
    // m_nState is set to 1 to show that the dialog passes it through unchanged.
    bar.m_nState = 1;
    bar.m_nColor = nColor;
    bar.m_bInvert = bInvert;
  }

  std::list<std::unique_ptr<CScanObj>> m_chain;
  D m_dlg;
  CScriptedUi m_ui;
};

TEST_F(DlgAddBarGraphLEDModify, RestoresEachBarFromItsDeviceKeyPinAndCell) {
  Bind(0, "DUT1", "2", kCellOutput, 9, 1);  // a colour without a row shows red
  Bind(1, "DUT2", "1", kCellTristate, 7);
  Bind(2, "DUT2", "5", kCellInput);    // a kind the pin does not offer
  Bind(3, "DUT1", "9", kCellInput);    // a pin that is gone
  Bind(4, "DUT9", "1", kCellInput);    // a device that is gone
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify Bar Graph LED", d.Title());
    EXPECT_EQ("LEVEL", d.GetDlgItemText(D::IDC_LABEL));
    struct Expect {
      int nDut;
      const char* szPin;
      const char* szCell;
      int nColorRow;
      unsigned bInvert;
    };
    // DUT entry 1 is DUT1 and entry 2 is DUT2. Colour 7 shows row 5, and colour 9, which has no
    // row, falls back to row 0.
    const Expect expected[] = {
        {1, "2", "OUTPUT", 0, 1}, {2, "1", "TRISTATE", 5, 0}, {2, "5", "<none>", 0, 0},
        {1, "1", "<none>", 0, 0}, {0, "<none>", "<none>", 0, 0},
    };
    // Only bars 0 to 4 were bound; the rest are not checked here.
    for (int n = 0; n < 5; ++n) {
      SCOPED_TRACE(n);
      const Expect& e = expected[n];
      EXPECT_EQ(e.nDut, d.GetComboBox(Row(n).nDut).GetCurSel());
      EXPECT_EQ(e.szPin, Selected(d, Row(n).nPin));
      EXPECT_EQ(e.szCell, Selected(d, Row(n).nCell));
      EXPECT_EQ(e.nColorRow, d.Control(Row(n).nColor).pos);
      EXPECT_EQ(e.bInvert, d.IsDlgButtonChecked(Row(n).nInvert));
    }
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, m_dlg.DoModal());
  m_ui.VerifyAllShown();
  const auto& bars = m_dlg.m_aBars;
  EXPECT_EQ("BG_2", m_dlg.m_strName);
  EXPECT_EQ("LEVEL", m_dlg.m_strLabel);
  EXPECT_EQ(0, m_dlg.m_bUndefined);
  // An untouched OK keeps each binding, with the cells of the pin.
  EXPECT_EQ("DUT1", bars[0].m_strDevice);
  EXPECT_EQ(kCellOutput, bars[0].m_nCellKind);
  // Pin 2 of DUT1 holds output cell 4, which replaces the stored 40.
  EXPECT_EQ(4, bars[0].m_nOutputCell);
  // Colour 9 was shown as red, and OK writes red back.
  EXPECT_EQ(kColorRed, bars[0].m_nColor);
  EXPECT_EQ(1, bars[0].m_bInvert);
  EXPECT_EQ("DUT2", bars[1].m_strDevice);
  EXPECT_EQ(kCellTristate, bars[1].m_nCellKind);
  EXPECT_EQ(7, bars[1].m_nColor);
  // Without a cell shown, the bar views the pin's first cell instead of one it lacks.
  EXPECT_EQ("5", bars[2].m_strPinNumber);
  EXPECT_EQ(kCellOutput, bars[2].m_nCellKind);
  // Pin 9 is gone from DUT1, so the first pin "1" was shown, and OK binds it with its first cell,
  // INPUT.
  EXPECT_EQ("1", bars[3].m_strPinNumber);
  EXPECT_EQ(kCellInput, bars[3].m_nCellKind);
  // DUT9 is not in the chain, so the empty entry was shown and the bar comes back unbound.
  ExpectUnbound(bars[4]);
  // The state is the caller's; the dialog keeps it as it came.
  EXPECT_EQ(1, bars[0].m_nState);
}

TEST_F(DlgAddBarGraphLEDModify, EmptyEntryUnbindsABarAndForgetsItsCells) {
  Bind(3, "DUT2", "1", kCellOutput);
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Entry 0 clears bar 3's binding, while its colour and invert controls still take effect.
    d.UserSelect(Row(3).nDut, 0);
    d.UserSetPos(Row(3).nColor, 1);  // green
    d.UserClick(Row(3).nInvert);
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, m_dlg.DoModal());
  m_ui.VerifyAllShown();
  ExpectUnbound(m_dlg.m_aBars[3]);
  EXPECT_EQ(kColorGreen, m_dlg.m_aBars[3].m_nColor);
  EXPECT_EQ(1, m_dlg.m_aBars[3].m_bInvert);
  // Bar 3 was the only bound bar, so unbinding it makes the graph undefined again.
  EXPECT_EQ(1, m_dlg.m_bUndefined);
}

}  // namespace dlg_add_bar_graph_led_test
}  // namespace tavrin
