// The pre-run check of the parallel flash setup: what it names as missing,
// its two dialogs, the width checks and the devices found again by key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flash/engine/DlgFlashProgMissingSignals.h"
#include "devicedialogs/DlgSelectFlashDataFile.h"
#include "flash/engine/FlashBusFixture.h"
#include "flash/engine/FlashEngine.h"

namespace tavrin {
namespace flash_engine_check_test {

using test::FlashBusFixture;
using M = CDlgFlashProgMissingSignals;

// Fixture for CheckFlashSetup. Each test builds flash rows on the fixture's bus, rebuilds the pin
// tables, queues the dialogs or message boxes it expects through m_ui, and then calls the check.
class FlashEngineCheck : public FlashBusFixture {
 public:
  // Adds CE0, OE0 and WE0 on the fixture's strobe pins, with WE added last, so WE is the row that
  // back() reaches in the cases that edit it.
  void AddStrobes() {
    AddSignal("CE0", test::kPinCe, "0");
    AddSignal("OE0", test::kPinOe, "0");
    AddSignal("WE0", test::kPinWe, "0");
  }
  // Expects the missing-signals dialog with these texts, pressing nButton.
  void ExpectMissing(const std::string& strAddress, const std::string& strData, const std::string& strEnable,
                     bool bNote, bool bAddMoreShown, int nButton = IDOK) {
    // The handler runs when the check opens the dialog. The button it presses decides the outcome:
    // in the tests below, IDC_ADD_MORE_SIGNALS makes the check return 0, and IDOK after the sheet
    // makes it return 1.
    m_ui.ExpectDialog(M::IDD, [=](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(M::IDC_MISSING_ADDRESS), strAddress);
      EXPECT_EQ(d.GetDlgItemText(M::IDC_MISSING_DATA), strData);
      EXPECT_EQ(d.GetDlgItemText(M::IDC_MISSING_ENABLE), strEnable);
      EXPECT_EQ(d.GetDlgItem(M::IDC_CONTIGUOUS_NOTE)->IsWindowVisible() != 0, bNote);
      EXPECT_EQ(d.GetDlgItem(M::IDC_ADD_MORE_SIGNALS)->IsWindowVisible() != 0, bAddMoreShown);
      d.UserClick(nButton);
    });
  }
};

// One table row per setup. When all three expected texts are empty the check must pass, and no
// dialog is queued.
struct MissingCase {
  const char* pszName;
  int nBusWidth;
  std::function<void(FlashEngineCheck&)> addRows;
  const char* pszAddress;  // empty with the two others: the check passes
  const char* pszData;
  const char* pszEnable;
  // In these cases the contiguous note shows when individual data bits are named, and not for "No
  // Data Signals Added".
  bool bNote;
};

TEST_F(FlashEngineCheck, NamesTheMissingSignals) {
  const std::vector<MissingCase> cases = {
      {"full 8-bit bus", 8,
       [](FlashEngineCheck& t) {
         // AddSignals takes a prefix, a first and last index and a first pin. A0..A15 take pins
         // 0..15, so the data rows start at pin 16.
         t.AddSignals("A", 0, 15, 0);
         t.AddSignals("D", 0, 7, 16);
         t.AddStrobes();
       },
       "", "", "", false},
      {"a word-wide bus needs no A0", 16,
       [](FlashEngineCheck& t) {
         // A1..A19 are 19 rows on pins 0..18, so D0 starts at pin 19.
         t.AddSignals("A", 1, 19, 0);
         t.AddSignals("D", 0, 15, 19);
         t.AddStrobes();
       },
       "", "", "", false},
      {"a byte-wide bus needs A0", 8,
       [](FlashEngineCheck& t) {
         t.AddSignals("A", 1, 19, 0);
         t.AddSignals("D", 0, 7, 19);
         t.AddStrobes();
       },
       "A0", "", "", false},
      {"a 32-bit bus needs neither A0 nor A1", 32,
       [](FlashEngineCheck& t) {
         t.AddSignal("A2", 0);
         t.AddSignal("A4", 1);
         t.AddSignals("D", 0, 31, 2);  // shares pins with the strobes: not the point here
         t.AddStrobes();
       },
       "A3", "", "", false},
      {"data must run to the end of a byte", 8,
       [](FlashEngineCheck& t) {
         t.AddSignals("A", 0, 3, 0);
         t.AddSignals("D", 0, 5, 8);
         t.AddStrobes();
       },
       "", "D6,D7", "", true},
      {"a gap below and the rest of the byte above", 16,
       [](FlashEngineCheck& t) {
         t.AddSignals("A", 1, 3, 0);
         t.AddSignals("D", 0, 7, 8);
         t.AddSignal("D9", 17);
         t.AddStrobes();
       },
       "", "D8,D10,D11,D12,D13,D14,D15", "", true},
      {"nothing at all, ALE required too", 8, [](FlashEngineCheck& t) { t.m_doc.m_flashSetup.m_bAleRequired = 1; },
       "No Address Signals Added", "No Data Signals Added", "ALE,WE,OE,CE", false},
      {"enables not required are not asked for", 8,
       [](FlashEngineCheck& t) {
         t.AddSignals("A", 0, 3, 0);
         t.AddSignals("D", 0, 7, 8);
         t.AddSignal("OE0", test::kPinOe, "0");
         t.m_doc.m_flashSetup.m_bCeRequired = 0;
       },
       "", "", "WE", false},
      {"a data row without an output cell is missing", 8,
       [](FlashEngineCheck& t) {
         t.AddSignals("A", 0, 3, 0);
         t.AddSignals("D", 0, 7, 8);
         // The last data row is D7. Without an output cell it is reported as missing, even though
         // the row exists.
         t.m_doc.m_flashSetup.m_listFlashSignals.back()->m_nOutputCell = -1;
         t.AddStrobes();
       },
       "", "D7", "", true},
      {"an enable row never resolved to a device is missing", 8,
       [](FlashEngineCheck& t) {
         t.AddSignals("A", 0, 3, 0);
         t.AddSignals("D", 0, 7, 8);
         t.AddStrobes();
         // WE is the last row that AddStrobes adds, so back() is the WE row here.
         auto& we = *t.m_doc.m_flashSetup.m_listFlashSignals.back();
         we.m_pDevice = nullptr;
         we.m_strDevice.clear();
       },
       "", "", "WE", false},
      {"the only address row is unusable", 8,
       [](FlashEngineCheck& t) {
         // An output cell that the device does not have makes the row unusable. With no other
         // address row, the check reports "No Address Signals Added", not "A0".
         t.AddSignal("A0", 0).m_nOutputCell = 9999;
         t.AddSignals("D", 0, 7, 8);
         t.AddStrobes();
       },
       "No Address Signals Added", "", "", false},
  };
  // The cases share one fixture. Rows and both enable requirements are reset on each pass because
  // earlier cases change them.
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_doc.m_flashSetup.FreeRows();
    m_doc.m_flashSetup.m_bAleRequired = 0;
    m_doc.m_flashSetup.m_bCeRequired = 1;
    m_engine.m_nPromDataBusWidth = c.nBusWidth;
    c.addRows(*this);
    // The check works on the tables built from the rows, so they are rebuilt after each case's
    // rows are added.
    m_engine.BuildFlashPinTables();
    const bool bPass = !*c.pszAddress && !*c.pszData && !*c.pszEnable;
    // With argument 0 the Add More Signals button is expected to stay hidden. The next test shows
    // it with argument 1.
    if (!bPass) ExpectMissing(c.pszAddress, c.pszData, c.pszEnable, c.bNote, false);
    // Pressing OK here still yields 0. Only a setup with nothing missing returns 1 before the
    // sheet.
    EXPECT_EQ(m_engine.CheckFlashSetup(0), bPass ? 1 : 0);
    m_ui.VerifyAllShown();
    // The checked flag is set only when nothing was missing.
    EXPECT_EQ(m_doc.m_flashSetup.m_bFlashSetupChecked, bPass ? 1 : 0);
  }
}

// After the sheet, Add More Signals returns 0, and OK returns 1 but leaves the setup marked
// unchecked.
TEST_F(FlashEngineCheck, AfterTheSheetAddMoreSignalsGoesBackAndOkAcceptsUnchecked) {
  AddSignals("A", 0, 3, 0);
  AddStrobes();
  m_engine.BuildFlashPinTables();
  ExpectMissing("", "No Data Signals Added", "", false, true, M::IDC_ADD_MORE_SIGNALS);
  EXPECT_EQ(m_engine.CheckFlashSetup(1), 0);
  ExpectMissing("", "No Data Signals Added", "", false, true, IDOK);
  EXPECT_EQ(m_engine.CheckFlashSetup(1), 1);
  m_ui.VerifyAllShown();
  EXPECT_EQ(m_doc.m_flashSetup.m_bFlashSetupChecked, 0);
}

TEST_F(FlashEngineCheck, RefusesASetupNeverAcceptedOrWithoutDataFile) {
  AddBusSignals();
  m_engine.BuildFlashPinTables();
  // A setup marked checked but never accepted is refused, and the checked flag is cleared as well.
  m_doc.m_flashSetup.m_bFlashSetupChecked = 1;
  m_doc.m_flashSetup.m_bFlashSetupAccepted = 0;
  m_ui.ExpectMessageBox(CFlashEngine::kMsgNoSetup);
  EXPECT_EQ(m_engine.CheckFlashSetup(1), 0);
  EXPECT_EQ(m_doc.m_flashSetup.m_bFlashSetupChecked, 0);

  m_doc.m_flashSetup.m_bFlashSetupAccepted = 1;
  // With no data file, the check before the sheet (argument 0) shows only a message box and
  // returns 0.
  m_doc.m_flashSetup.m_strFlashDataFile.clear();
  m_ui.ExpectMessageBox(CFlashEngine::kMsgNoDataFile);
  EXPECT_EQ(m_engine.CheckFlashSetup(0), 0);
  // After the sheet the user is asked instead: Select Data File goes back...
  m_ui.ExpectDialog(CDlgSelectFlashDataFile::IDD,
                    [](CDialog& d) { d.UserClick(CDlgSelectFlashDataFile::IDC_SELECT_DATA_FILE); });
  EXPECT_EQ(m_engine.CheckFlashSetup(1), 0);
  // ...and OK goes on with the signals.
  m_ui.ExpectDialog(CDlgSelectFlashDataFile::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  EXPECT_EQ(m_engine.CheckFlashSetup(1), 1);
  m_ui.VerifyAllShown();
  // Choosing OK on the data-file dialog lets the signal check run, and it passes.
  EXPECT_EQ(m_doc.m_flashSetup.m_bFlashSetupChecked, 1);
}

TEST_F(FlashEngineCheck, RefusesWidthsThatLeaveNoPromOrANegativeShift) {
  struct Case {
    const char* pszName;
    int nBus, nData, nMax;
    const char* pszMessage;  // null: accepted
  };
  for (const Case& c : {
           Case{"PROM wider than the bus: no PROM on it", 8, 16, 16, CFlashEngine::kMsgBusNarrower},
           Case{"32-bit PROM on a 16-bit bus", 16, 32, 32, CFlashEngine::kMsgBusNarrower},
           Case{"PROM width 0", 8, 0, 8, CFlashEngine::kMsgBusNarrower},
           // 24 is no width the pages offer; it leaves one PROM but shifts by -1.
           Case{"max width below the PROM's", 24, 16, 8, CFlashEngine::kMsgMaxNarrower},
           // The Program page refuses it too; a setup loaded on another page
           // reaches the run without that page's check.
           Case{"16-bit PROM whose maximum width is 8", 16, 16, 8, CFlashEngine::kMsgMaxNarrower},
           Case{"32-bit PROM whose maximum width is 16", 32, 32, 16, CFlashEngine::kMsgMaxNarrower},
           Case{"two 8-bit PROMs on a 16-bit bus", 16, 8, 8, nullptr},
       }) {
    SCOPED_TRACE(c.pszName);
    m_doc.m_flashSetup.FreeRows();
    // The rows stay the same in every case; only the three widths, set after the tables are built,
    // change the result.
    AddSignals("A", 1, 7, 0);
    AddSignals("D", 0, 15, 8);
    AddStrobes();
    m_engine.BuildFlashPinTables();
    m_engine.m_nPromDataBusWidth = c.nBus;
    m_engine.m_nPromDataWidth = c.nData;
    m_engine.m_nPromMaxDataWidth = c.nMax;
    // A null message means the widths are accepted, no box is queued, and the check must return 1.
    if (c.pszMessage) m_ui.ExpectMessageBox(c.pszMessage);
    EXPECT_EQ(m_engine.CheckFlashSetup(0), c.pszMessage ? 0 : 1);
    m_ui.VerifyAllShown();
    EXPECT_EQ(m_doc.m_flashSetup.m_bFlashSetupChecked, c.pszMessage ? 0 : 1);
  }
}

TEST_F(FlashEngineCheck, DeviceThatLeftTheChainIsReportedNotFollowed) {
  test::AddHandMadeDevices(m_doc, 1, {}, 4);  // a second "DUT1": renamed below
  CScanObj& second = *m_doc.m_listDevices.back();
  second.m_strDutName = "DUT2";
  second.m_strDeviceName = "U2";
  AddBusSignals();
  // The static row is bound to the second device with cell kind 2 and value "1".
  auto pStatic = std::make_unique<CScanFlashSetupInfo>();
  FillRow(*pStatic, second, 1);
  pStatic->m_nCellKind = 2;
  pStatic->m_strValue = "1";
  m_doc.m_flashSetup.m_listFlashStatics.push_back(std::move(pStatic));
  // AddSignal places CE1 on pin 2, and FillRow then rebinds it to the second device, so CE table
  // entry 1 points at that device.
  CScanFlashSetupInfo& ce = AddSignal("CE1", 2);
  FillRow(ce, second, 2);
  m_engine.BuildFlashPinTables();
  ASSERT_EQ(m_engine.m_aFlashCePins[1].m_pDevice, &second);

  // The device goes; the rows and the table still hold its address.
  m_doc.m_listDevices.pop_back();
  // The message names each lost device on its own line: four spaces, the device name, then a
  // newline.
  m_ui.ExpectMessageBox(std::string(CFlashEngine::kMsgDeviceGone) + "    U2\n");
  EXPECT_EQ(m_engine.CheckFlashSetup(0), 0);
  m_ui.VerifyAllShown();
  // The check clears the stale pointer both in the row and in the pin table.
  EXPECT_EQ(m_doc.m_flashSetup.m_listFlashStatics.front()->m_pDevice, nullptr);
  EXPECT_EQ(m_engine.m_aFlashCePins[1].m_pDevice, nullptr);
  // Nothing is driven on the lost device.
  m_engine.ApplyStaticPins();
  m_engine.AssertEnableGroup(m_engine.m_aFlashCePins, CFlashEngine::kGroupCe);

  // Once the rows are gone the check passes again: the tables were cleared too.
  m_doc.m_flashSetup.m_listFlashStatics.clear();
  // The CE1 row was added last among the signals, so pop_back removes it.
  m_doc.m_flashSetup.m_listFlashSignals.pop_back();
  EXPECT_EQ(m_engine.CheckFlashSetup(0), 1);
}

TEST_F(FlashEngineCheck, ReplacedDeviceIsFoundAgainByItsKey) {
  AddBusSignals();
  m_engine.BuildFlashPinTables();
  // A new device object under the same key takes the old one's place.
  auto pNew = std::make_unique<CScanObj>();
  pNew->m_strDutName = Device().m_strDutName;
  pNew->m_strDeviceName = "U1";
  pNew->AllocatePins(test::kBusPins);
  pNew->m_nBoundaryLength = 3 * test::kBusPins;
  pNew->AllocateCellBuffers();
  CScanObj* pNewDevice = pNew.get();
  // Assigning over the front slot destroys the old object. The tables and rows then hold its
  // address until the check rebinds them.
  m_doc.m_listDevices.front() = std::move(pNew);
  EXPECT_EQ(m_engine.CheckFlashSetup(0), 1);
  // After the check, both the data table and the first row point at the new object.
  EXPECT_EQ(m_engine.m_aFlashDataPins[0].m_pDevice, pNewDevice);
  EXPECT_EQ(m_doc.m_flashSetup.m_listFlashSignals.front()->m_pDevice, pNewDevice);
}

}  // namespace flash_engine_check_test
}  // namespace tavrin
