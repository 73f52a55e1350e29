// The diagnostic dialogs that need no pod of their own: the cable testers, the
// TAP Exerciser, the TCK Rate Tester, the Parallel Port Tester and the dialogs
// nothing in the program opens (Port Information, the port release error, the
// JTAG Pod Tester), which only these tests reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "port/DlgAlteraPodTester.h"
#include "port/DlgJtagPodTester.h"
#include "port/DlgLatticePodTester.h"
#include "port/DlgParallelPortTester.h"
#include "port/DlgPortInfo.h"
#include "port/DlgPortReleaseError.h"
#include "port/DlgTapExerciser.h"
#include "port/DlgTavrinPodTester.h"
#include "port/DlgTckRateTester.h"
#include "port/DlgUsbPodTester.h"
#include "port/DlgVorrelPodTester.h"
#include "port/DlgWendrakePodTester.h"
#include "port/DlgXilinxPodTester.h"
#include "support/NullPort.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace diagnostic_dialogs_test {

using test::CScriptedUi;

// Counts every pin operation and keeps the WritePins arguments.
class CPinRecordingPort : public test::CNullPort {
 public:
  // Each of the six single-pin setters only bumps m_nPinCalls. The cable test can then prove that
  // a tester made none of these calls: it expects 0 for every tester.
  void SetTckHigh() override { ++m_nPinCalls; }
  void SetTckLow() override { ++m_nPinCalls; }
  void SetTdiHigh() override { ++m_nPinCalls; }
  void SetTdiLow() override { ++m_nPinCalls; }
  void SetTmsHigh() override { ++m_nPinCalls; }
  void SetTmsLow() override { ++m_nPinCalls; }
  // Each WritePins call is kept as a four-element vector in the order TDI, TMS, TCK, other. A
  // whole call sequence can then be compared in one EXPECT_EQ against nested brace lists.
  void WritePins(int nTdi, int nTms, int nTck, int nOther) override {
    m_aWrites.push_back({nTdi, nTms, nTck, nOther});
  }
  int m_nPinCalls = 0;
  std::vector<std::vector<int>> m_aWrites;
};

// Pairs the caption a tester must show with a factory that returns it through the
// CDlgCablePodTester base. One loop body can then drive all seven testers through their shared
// Ids().
struct CableTesterCase {
  const char* szCaption;
  std::function<std::unique_ptr<CDlgCablePodTester>()> make;
};

// Every cable tester gets the same click script on its TDI, TCK and TMS switches. The checks are
// the box states and the XptOn/XptOff pictures, which follow TCK. Only the tester whose template
// is CDlgUsbPodTester::IDD is expected to write anything to the port.
TEST(DlgCablePodTester, SwitchesFlipTheirStateAndOnlyTheUsbTesterDrivesThePod) {
  const CableTesterCase cases[] = {
      {"XILINX Pod Tester", [] { return std::make_unique<CDlgXilinxPodTester>(); }},
      {"Lattice Pod Tester", [] { return std::make_unique<CDlgLatticePodTester>(); }},
      {"Altera Pod Tester", [] { return std::make_unique<CDlgAlteraPodTester>(); }},
      {"Tavrin Pod Tester", [] { return std::make_unique<CDlgTavrinPodTester>(); }},
      {"Brolvane Wendrake Pod Tester", [] { return std::make_unique<CDlgWendrakePodTester>(); }},
      {"Brolvane Vorrel Pod Tester", [] { return std::make_unique<CDlgVorrelPodTester>(); }},
      {"Brolvane USB Pod Tester", [] { return std::make_unique<CDlgUsbPodTester>(); }},
  };
  // A fresh CScriptedUi and port for each case keep one tester's queued dialog and recorded writes
  // out of the next case's checks.
  for (const CableTesterCase& c : cases) {
    SCOPED_TRACE(c.szCaption);
    CScriptedUi ui;
    CPinRecordingPort port;
    std::unique_ptr<CDlgCablePodTester> pTester = c.make();
    // The port is set before DoModal because the switch clicks inside the callback are what would
    // reach it.
    pTester->m_pPort = &port;
    const CablePodTesterIds& ids = pTester->Ids();
    // The USB tester is recognised by its template id rather than its caption, and that flag picks
    // the expected write list below.
    const bool bUsb = ids.nTemplate == CDlgUsbPodTester::IDD;
    // The callback runs while the dialog is modal, so every check inside it sees the live
    // controls.
    ui.ExpectDialog(ids.nTemplate, [&](CDialog& d) {
      EXPECT_EQ(c.szCaption, d.Title());
      // At open, TCK is clear, so the off picture shows and the on picture is hidden; all three
      // switch boxes start unchecked.
      EXPECT_FALSE(d.GetDlgItem(ids.nXptOn)->IsWindowVisible());
      EXPECT_TRUE(d.GetDlgItem(ids.nXptOff)->IsWindowVisible());
      for (int nId : {ids.nTck, ids.nTms, ids.nTdi}) EXPECT_EQ(0u, d.IsDlgButtonChecked(nId));

      // TDI first, while TCK and TMS are clear.
      d.UserClick(ids.nTdi);
      // A click toggles only the clicked box; TCK and TMS are still clear here.
      EXPECT_EQ(1u, d.IsDlgButtonChecked(ids.nTdi));
      // Setting TCK swaps the pictures: XptOn becomes visible and XptOff hidden.
      d.UserClick(ids.nTck);
      EXPECT_TRUE(d.GetDlgItem(ids.nXptOn)->IsWindowVisible());
      EXPECT_FALSE(d.GetDlgItem(ids.nXptOff)->IsWindowVisible());
      EXPECT_EQ(1u, d.IsDlgButtonChecked(ids.nTck));
      d.UserClick(ids.nTms);
      EXPECT_EQ(1u, d.IsDlgButtonChecked(ids.nTms));
      // The second TDI click clears it while TCK and TMS are both set.
      d.UserClick(ids.nTdi);
      EXPECT_EQ(0u, d.IsDlgButtonChecked(ids.nTdi));
      // Clearing TCK brings the off picture back.
      d.UserClick(ids.nTck);
      EXPECT_FALSE(d.GetDlgItem(ids.nXptOn)->IsWindowVisible());
      EXPECT_TRUE(d.GetDlgItem(ids.nXptOff)->IsWindowVisible());
      EXPECT_EQ(0u, d.IsDlgButtonChecked(ids.nTck));
      // Refresh and Help must leave the scripted UI log empty. The streamed front() only runs when
      // the check fails, which is when the log has an entry.
      d.UserClick(ids.nRefresh);
      d.UserClick(IDHELP);
      EXPECT_TRUE(ui.Log().empty()) << ui.Log().front();
      d.UserClick(IDOK);
    });
    // DoModal returns the id of the button that closed it, here IDOK.
    EXPECT_EQ(IDOK, pTester->DoModal());
    ui.VerifyAllShown();
    // No tester, USB or not, calls the single-pin setters.
    EXPECT_EQ(0, port.m_nPinCalls);
    // The USB list matches one write per TDI click, each carrying the current switch states. The
    // first TDI click gives TDI 1 with TCK and TMS clear: {1,0,0,0}. The second comes after TCK
    // and TMS were set: {0,1,1,0}. The TCK and TMS clicks write nothing. All other testers write
    // nothing at all.
    const std::vector<std::vector<int>> expected =
        bUsb ? std::vector<std::vector<int>>{{1, 0, 0, 0}, {0, 1, 1, 0}} : std::vector<std::vector<int>>{};
    EXPECT_EQ(expected, port.m_aWrites);
  }
}

// The sixteen state radios act as one group across columns: after any click, exactly the picked
// one is checked.
TEST(DlgTapExerciser, ChoosingAStateMarksItAlone) {
  // nState equals each row's position in the table, which is what lets states[nPick] and s.nState
  // == nPick agree. The radio ids do not ascend with the state (Pause-IR's id is below
  // Exit1-IR's), so every check goes through the table.
  const struct {
    int nState;
    int nRadio;
    const char* szLabel;
  } states[] = {
      {0, 2152, "Test-Logic-Reset"}, {1, 2182, "Run-Test/Idle"}, {2, 2183, "Select-DR-Scan"},
      {3, 2184, "Capture-DR"},       {4, 2185, "Shift-DR"},      {5, 2186, "Exit1-DR"},
      {6, 2187, "Pause-DR"},         {7, 2188, "Exit2-DR"},      {8, 2189, "Update-DR"},
      {9, 2191, "Select-IR-Scan"},   {10, 2192, "Capture-IR"},   {11, 2193, "Shift-IR"},
      {12, 2194, "Exit1-IR"},        {13, 2190, "Pause-IR"},     {14, 2195, "Exit2-IR"},
      {15, 2196, "Update-IR"},
  };
  CScriptedUi ui;
  CDlgTapExerciser exerciser;
  ui.ExpectDialog(CDlgTapExerciser::IDD, [&](CDialog& d) {
    EXPECT_EQ("TAP Exerciser", d.Title());
    // No state is marked when the dialog opens.
    for (const auto& s : states) EXPECT_EQ(0u, d.IsDlgButtonChecked(s.nRadio)) << s.szLabel;
    // Every state in turn, then back to an earlier one across the columns.
    for (int nPick : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4}) {
      // The final pick of 4 after 15 moves the mark back from the last state to Shift-DR.
      const auto& picked = states[nPick];
      SCOPED_TRACE(picked.szLabel);
      // Each radio's label is checked against the table before it is clicked.
      EXPECT_EQ(picked.szLabel, d.Control(picked.nRadio).text);
      d.UserClick(picked.nRadio);
      // After each click, only the picked radio reads 1 and all other fifteen read 0.
      for (const auto& s : states) EXPECT_EQ(s.nState == nPick ? 1u : 0u, d.IsDlgButtonChecked(s.nRadio)) << s.szLabel;
    }
    // Help must produce no logged UI action.
    d.UserClick(IDHELP);
    EXPECT_TRUE(ui.Log().empty());
    d.Notify(IDCANCEL, BN_CLICKED);  // it has no button that closes it: Escape
  });
  // Escape arrives as IDCANCEL, and DoModal returns it.
  EXPECT_EQ(IDCANCEL, exerciser.DoModal());
  ui.VerifyAllShown();
}

// The pod name comes from m_nPodType. The eight rate names fill the combo, and the selection is
// derived from m_nTckIndex. Run Test stays disabled, and the errors field stays empty even when
// the click is sent directly.
TEST(DlgTckRateTester, ShowsThePodAndItsRatesAndNoMadeUpErrorFigure) {
  // Exactly eight names, matching the m_nRateCount of 8 set below.
  const std::vector<std::string> names = {"24 MHz TCK", "12 MHz TCK", "8 MHz TCK", "6 MHz TCK",
                                          "4.75 MHZ TCK", "4 MHz TCK", "3.5 MHz TCK", "7 KHz TCK"};
  // The expected selection is nTckIndex − 1 for indices 1 to 8: index 3 selects entry 2, 8 selects
  // 7, and 1 selects 0. Indices 0 and 9 lie outside 1..8 and select nothing (−1). Pod types 32 and
  // 48 show the same name.
  const struct {
    int nPodType;
    int nTckIndex;
    const char* szPod;
    int nSelected;
  } cases[] = {
      {32, 3, "Brolvane USB", 2},
      {96, 8, "Brolvane Vorrel", 7},
      {48, 1, "Brolvane USB", 0},
      {32, 0, "Brolvane USB", -1},  // no rate of that index: nothing selected
      {32, 9, "Brolvane USB", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nPodType << " index " << c.nTckIndex);
    CScriptedUi ui;
    CDlgTckRateTester tester;
    tester.m_nPodType = c.nPodType;
    // The count is shown as the text "8" and bounds the valid indices.
    tester.m_nRateCount = 8;
    tester.m_nTckIndex = c.nTckIndex;
    tester.m_astrRateNames = names;
    ui.ExpectDialog(CDlgTckRateTester::IDD, [&](CDialog& d) {
      EXPECT_EQ("TCK Rate Tester", d.Title());
      EXPECT_EQ(c.szPod, d.GetDlgItemText(CDlgTckRateTester::IDC_CURRENT_POD));
      EXPECT_EQ("8", d.GetDlgItemText(CDlgTckRateTester::IDC_RATE_COUNT));
      CComboBox rates = d.GetComboBox(CDlgTckRateTester::IDC_RATE_LIST);
      // ASSERT ends the callback if the count differs, so the loop below never asks for an entry
      // the combo lacks.
      ASSERT_EQ(8, rates.GetCount());
      for (int n = 0; n < 8; ++n) EXPECT_EQ(names[static_cast<size_t>(n)], rates.GetLBText(n));
      EXPECT_EQ(c.nSelected, rates.GetCurSel());
      // No test stands behind Run Test: it cannot be pressed, and even sent
      // directly it leaves the errors field empty.
      EXPECT_FALSE(d.GetDlgItem(CDlgTckRateTester::IDC_RUN_TEST)->IsWindowEnabled());
      // Notify sends BN_CLICKED past the disabled state of the button.
      d.Notify(CDlgTckRateTester::IDC_RUN_TEST, BN_CLICKED);
      EXPECT_EQ("", d.GetDlgItemText(CDlgTckRateTester::IDC_ERRORS));
      d.UserClick(IDOK);
    });
    EXPECT_EQ(IDOK, tester.DoModal());
    ui.VerifyAllShown();
  }
}

// The I/O space of a PC with a parallel port: reads of the status register
// give what the test sets, writes are kept.
class CRecordingIo : public IIoPortAccess {
 public:
  // Returns m_nStatus for any address and logs every address read, so a test can check both the
  // value seen and which register was polled.
  std::uint8_t Inp(std::uint16_t nAddress) override {
    m_anReads.push_back(nAddress);
    return m_nStatus;
  }
  // Writes are kept as (address, value) pairs in call order.
  void Outp(std::uint16_t nAddress, std::uint8_t nValue) override { m_aWrites.emplace_back(nAddress, nValue); }
  std::uint8_t m_nStatus = 0;
  std::vector<std::uint16_t> m_anReads;
  std::vector<std::pair<int, int>> m_aWrites;
};

// Reads the text of a pin's value label, through the id that CDlgParallelPortTester::PinValueId
// maps the pin number to.
std::string PinValue(CDialog& d, int nPin) { return d.GetDlgItemText(CDlgParallelPortTester::PinValueId(nPin)); }

// Output pin clicks each rewrite a whole register. Data bits go to the base address 888, control
// bits to 890. The timer reads the status register at 889 and refreshes the status pin labels.
TEST(DlgParallelPortTester, OutputClicksRewriteTheirRegisterAndTheTimerPollsTheStatus) {
  CScriptedUi ui;
  CRecordingIo io;
  CDlgParallelPortTester tester;
  // 888 is 0x378, as the title shows. The expectations below put data at the base, status at base
  // + 1 and control at base + 2.
  tester.m_nBaseAddress = 888;
  tester.m_pIo = &io;
  ui.ExpectDialog(CDlgParallelPortTester::IDD, [&](CDialog& d) {
    EXPECT_EQ("Parallel Port Tester for Port: 0x378", d.Title());
    // All seventeen pin labels read "0" at open.
    for (int nPin = 1; nPin <= 17; ++nPin) EXPECT_EQ("0", PinValue(d, nPin)) << nPin;
    // Opening touches no register.
    EXPECT_TRUE(io.m_anReads.empty());
    // Opening must neither read nor write any register.
    EXPECT_TRUE(io.m_aWrites.empty());
    // Opening starts exactly one timer, which is the status poll driven by TickAll below.
    ASSERT_EQ(1u, ui.RunningTimers().size());

    // Each click writes the register's full accumulated value. D0 gives 888←1, adding D7 gives
    // 0x81, and clearing D0 gives 0x80. On the control side, C0 gives 890←1 and adding C3 gives 9.
    d.UserClick(CDlgParallelPortTester::IDC_PIN2);  // D0
    EXPECT_EQ("1", PinValue(d, 2));
    d.UserClick(CDlgParallelPortTester::IDC_PIN9);  // D7
    d.UserClick(CDlgParallelPortTester::IDC_PIN2);
    EXPECT_EQ("0", PinValue(d, 2));
    EXPECT_EQ(0u, d.IsDlgButtonChecked(CDlgParallelPortTester::IDC_PIN2));
    // Pins 1 and 17 drive control bits 0 and 3 and still show "1" when clicked on.
    d.UserClick(CDlgParallelPortTester::IDC_PIN1);   // ~C0
    d.UserClick(CDlgParallelPortTester::IDC_PIN17);  // ~C3
    EXPECT_EQ("1", PinValue(d, 17));
    // Any output click that wrote nothing, or wrote only the changed bit, would break this exact
    // sequence.
    const std::vector<std::pair<int, int>> writes = {{888, 1}, {888, 0x81}, {888, 0x80}, {890, 1}, {890, 9}};
    EXPECT_EQ(writes, io.m_aWrites);

    // Bits 3 to 6 set, bit 7 clear.
    io.m_nStatus = 0x78;
    // One tick makes exactly one status read, at 889.
    ui.TickAll();
    EXPECT_EQ(std::vector<std::uint16_t>{889}, io.m_anReads);
    // With 0x78, pins 15, 13, 12 and 10 read "1" and pin 11 reads "0". With 0x80 all of them flip.
    // These four pins are checked together, so the test does not fix which of bits 3 to 6 each one
    // shows.
    for (int nPin : {15, 13, 12, 10}) EXPECT_EQ("1", PinValue(d, nPin)) << nPin;
    EXPECT_EQ("0", PinValue(d, 11));
    io.m_nStatus = 0x80;
    ui.TickAll();
    for (int nPin : {15, 13, 12, 10}) EXPECT_EQ("0", PinValue(d, nPin)) << nPin;
    EXPECT_EQ("1", PinValue(d, 11));
    // The outputs keep what the clicks set.
    EXPECT_EQ("0", PinValue(d, 2));
    // The status polls leave the output labels as the clicks set them (pin 2 cleared, pin 9 set).
    EXPECT_EQ("1", PinValue(d, 9));
    d.UserClick(IDOK);
  });
  // Closing the dialog must stop the poll timer, as checked after DoModal.
  EXPECT_EQ(IDOK, tester.DoModal());
  ui.VerifyAllShown();
  // The poll ends with the window.
  EXPECT_TRUE(ui.RunningTimers().empty());
}

// Port Information shows the port name in a disabled field. Its Port Tester button opens a
// CDlgParallelPortTester with base address 0 and no I/O access.
TEST(DlgPortInfo, PortTesterOpensTheConnectorWithoutTouchingAnyRegister) {
  CScriptedUi ui;
  CDlgPortInfo info;
  // The name is only shown; the test checks it is unchanged after OK.
  info.m_strPortName = "LPT1";
  ui.ExpectDialog(CDlgPortInfo::IDD, [&](CDialog& d) {
    EXPECT_EQ("Port Information", d.Title());
    EXPECT_EQ("LPT1", d.GetDlgItemText(CDlgPortInfo::IDC_PORT_NAME));
    // The name field is display only.
    EXPECT_FALSE(d.GetDlgItem(CDlgPortInfo::IDC_PORT_NAME)->IsWindowEnabled());
    // The inner expectation is queued inside the outer callback, before the click that opens it,
    // so it is waiting when the nested dialog appears.
    ui.ExpectDialog(CDlgParallelPortTester::IDD, [&](CDialog& t) {
      // The cast relies on the dialog shown for this IDD being a CDlgParallelPortTester.
      auto& tester = static_cast<CDlgParallelPortTester&>(t);
      // Nothing sets a base address or I/O access, so the title shows 0x0 and m_pIo stays null.
      EXPECT_EQ("Parallel Port Tester for Port: 0x0", t.Title());
      EXPECT_EQ(nullptr, tester.m_pIo);
      // The pins still answer clicks; the tick has nothing to read.
      t.UserClick(CDlgParallelPortTester::IDC_PIN14);
      // Without I/O access, a click still updates the pin's label.
      EXPECT_EQ("1", PinValue(t, 14));
      // A tick with a null m_pIo leaves the status pins at "0".
      ui.TickAll();
      EXPECT_EQ("0", PinValue(t, 15));
      t.Notify(IDCANCEL, BN_CLICKED);  // Escape
    });
    // The click returns only after the nested tester has closed by Escape.
    d.UserClick(CDlgPortInfo::IDC_PORT_TESTER);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(IDOK, info.DoModal());
  ui.VerifyAllShown();
  // OK leaves m_strPortName as it was set.
  EXPECT_EQ("LPT1", info.m_strPortName);
  // The nested tester's timer is gone once both dialogs have closed.
  EXPECT_TRUE(ui.RunningTimers().empty());
}

// The notice has an empty title. Its text is found by scanning every control caption in the
// layout, so the check does not depend on the text's control id.
TEST(DlgPortReleaseError, ShowsItsNoticeUntilOk) {
  CScriptedUi ui;
  CDlgPortReleaseError notice;
  ui.ExpectDialog(CDlgPortReleaseError::IDD, [](CDialog& d) {
    EXPECT_EQ("", d.Title());
    bool bFound = false;
    // The |= makes any one matching caption enough, whatever its position.
    for (const ControlLayout& c : d.GetLayout().controls)
      bFound |= c.caption == "There was an error releasing your Parallel Port. Contact your vendor for help.";
    EXPECT_TRUE(bFound);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(IDOK, notice.DoModal());
  ui.VerifyAllShown();
}

// Runs without any port: each of the TCK, TMS and TDI boxes starts clear and is checked after one
// click.
TEST(DlgJtagPodTester, SwitchesChangeNothingButTheirOwnBoxes) {
  CScriptedUi ui;
  CDlgJtagPodTester tester;
  ui.ExpectDialog(CDlgJtagPodTester::IDD, [](CDialog& d) {
    EXPECT_EQ("JTAG Pod Tester", d.Title());
    for (int nId : {CDlgJtagPodTester::IDC_TCK, CDlgJtagPodTester::IDC_TMS, CDlgJtagPodTester::IDC_TDI}) {
      EXPECT_EQ(0u, d.IsDlgButtonChecked(nId));
      d.UserClick(nId);
      EXPECT_EQ(1u, d.IsDlgButtonChecked(nId));
    }
    d.UserClick(IDOK);
  });
  EXPECT_EQ(IDOK, tester.DoModal());
  ui.VerifyAllShown();
}

}  // namespace diagnostic_dialogs_test
}  // namespace tavrin
