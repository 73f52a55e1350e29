/*
 * Checks the bulk-modify dialog that each command in kCommands opens through the command router.
 * The dialog lists one row per pin of each non-bypass device. Applying a net name to the selected
 * rows writes it to those pins and to the objects bound to them, and Apply commits marks at once.
 * After OK, or after Apply then Cancel, the document is dirty and the view flag is set. A playing
 * script disables the commands, and an empty device chain shows a message box and no dialog.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgBulkModify.h"
#include "support/BindingChecker.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_bulk_net_names_test {

using test::CScriptedUi;
using D = CDlgBulkModify;

// All three ids open the same dialog.
constexpr unsigned kCommands[] = {ID_ADD_NET_NAMES, ID_BULK_NET_NAMES, ID_BULK_MARK_PINS};

// DUT1 and DUT3 of four pins each (pin n: number "n", name "IO" + (n-1), net
// "NET" + (n-1)); DUT2 is a BYPASS device. Rows 0-3 are DUT1's pins, 4-7 DUT3's.
class ZelvorDocBulkNetNames : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(TEST_DATA_DIR "/");
    // Three devices of four pins each, with the second bypassed.
    test::AddHandMadeDevices(*m_doc, 3, {2}, 4, true);
  }
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  template <class Binding>
  static void Aim(Binding& binding, int device, int number) {
    binding.m_strDevice = "DUT" + std::to_string(device);
    binding.m_strPinNumber = std::to_string(number);
    binding.m_strPinName = "IO" + std::to_string(number - 1);
    binding.m_nCellKind = 2;
  }
  static void Select(CDialog& d, std::initializer_list<int> anRows) {
    // Adds rows to the selection without clearing earlier ones.
    for (int n : anRows) d.UserSetSelected(D::IDC_ROWS, n, true);
  }

  std::unique_ptr<CZelvorDoc> m_doc;
  CScriptedUi m_ui;
  // Starts with no targets; each test sets the document before executing.
  CCommandRouter m_router{CommandTargets{nullptr, nullptr, nullptr}};
};

TEST_F(ZelvorDocBulkNetNames, NetNameReachesPinsAndTheObjectsBoundToThem) {
  auto led = std::make_unique<CScanLED>();
  Aim(*led, 1, 1);
  // Objects are bound while still held by the unique_ptrs. The references taken below stay valid
  // after the moves into the document's lists.
  ASSERT_EQ(1, m_doc->BindLed(*led));
  auto toggle = std::make_unique<CScanToggle>();
  Aim(*toggle, 1, 2);
  ASSERT_EQ(1, m_doc->BindToggle(*toggle));
  // Segment a is on DUT1 pin 1, segment b on DUT3 pin 1: same number, other device.
  auto display = std::make_unique<CScan7SegLED>();
  Aim(display->m_aSegments[0], 1, 1);
  Aim(display->m_aSegments[1], 3, 1);
  // Segments on different devices bind separately, giving 2.
  ASSERT_EQ(2, m_doc->BindSevenSegLed(*display));
  auto bars = std::make_unique<CScanBarGraphLED>();
  Aim(bars->m_aBars[0], 3, 2);
  Aim(bars->m_aBars[1], 1, 2);
  ASSERT_EQ(2, m_doc->BindBarGraphLed(*bars));
  CScanLED& rLed = *led;
  CScanToggle& rToggle = *toggle;
  CScan7SegLED& rDisplay = *display;
  CScanBarGraphLED& rBars = *bars;
  m_doc->m_listLeds.push_back(std::move(led));
  m_doc->m_listToggles.push_back(std::move(toggle));
  m_doc->m_listSevenSegs.push_back(std::move(display));
  m_doc->m_listBarGraphs.push_back(std::move(bars));

  m_router.SetTargets(CommandTargets{nullptr, m_doc.get(), nullptr});
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // The BYPASS device has no rows.
    ASSERT_EQ(8, d.GetListCtrl(D::IDC_ROWS).GetItemCount());
    // Rows 0 and 1 are DUT1 pins 1 and 2, and row 4 is DUT3 pin 1.
    Select(d, {0, 1, 4});
    d.UserEditText(D::IDC_NET_NAME, "VCC");
    d.UserClick(D::IDC_APPLY_NET_NAME);
    d.UserClick(IDOK);
  });
  ASSERT_TRUE(m_router.Execute(ID_BULK_NET_NAMES));
  m_ui.VerifyAllShown();

  EXPECT_EQ("VCC", Pin(1, 1).m_strNetName);
  EXPECT_EQ("VCC", Pin(1, 2).m_strNetName);
  EXPECT_EQ("NET2", Pin(1, 3).m_strNetName);
  EXPECT_EQ("VCC", Pin(3, 1).m_strNetName);
  // DUT3 pin 2 was not selected and keeps NET1.
  EXPECT_EQ("NET1", Pin(3, 2).m_strNetName);
  // Objects on the changed pins pick up the new name.
  EXPECT_EQ("VCC", rLed.m_strNetName);
  EXPECT_EQ("VCC", rToggle.m_strNetName);
  EXPECT_EQ("VCC", rDisplay.m_aSegments[0].m_strNetName);
  EXPECT_EQ("VCC", rDisplay.m_aSegments[1].m_strNetName);
  EXPECT_EQ("", rDisplay.m_aSegments[2].m_strNetName);  // bound nowhere
  EXPECT_EQ("NET1", rBars.m_aBars[0].m_strNetName);      // every row is written: DUT3 pin 2's own name
  EXPECT_EQ("VCC", rBars.m_aBars[1].m_strNetName);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  for (const std::string& problem : test::CheckBindings(*m_doc)) ADD_FAILURE() << problem;
}

TEST_F(ZelvorDocBulkNetNames, ApplyThenCancelKeepsWhatApplyWrote) {
  m_router.SetTargets(CommandTargets{nullptr, m_doc.get(), nullptr});
  CZelvorDoc* pDoc = m_doc.get();
  m_ui.ExpectDialog(D::IDD, [this, pDoc](CDialog& d) {
    // Row 5 is DUT3 pin 2.
    Select(d, {5});
    d.UserClick(D::IDC_MARK);
    EXPECT_EQ(0, Pin(3, 2).m_bMarked);  // the row only, until Apply
    d.UserClick(D::IDC_APPLY);
    EXPECT_EQ(1, Pin(3, 2).m_bMarked);
    EXPECT_EQ(1, pDoc->m_bViewChanged);
    // Cleared so the check after the dialog shows that Cancel set it again.
    pDoc->m_bViewChanged = 0;
    // Select only adds, so row 5 is deselected first.
    d.UserSetSelected(D::IDC_ROWS, 5, false);
    Select(d, {6});
    d.UserClick(D::IDC_MARK);
    d.UserClick(IDCANCEL);
  });
  ASSERT_TRUE(m_router.Execute(ID_BULK_MARK_PINS));
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, Pin(3, 2).m_bMarked);
  // Row 6, DUT3 pin 3, was marked only in the dialog before Cancel.
  EXPECT_EQ(0, Pin(3, 3).m_bMarked);
  // The view is told after Cancel as well.
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  EXPECT_EQ(1, m_doc->m_bDirty);
}

TEST_F(ZelvorDocBulkNetNames, EveryCommandOpensTheDialogUnlessAScriptPlays) {
  m_router.SetTargets(CommandTargets{nullptr, m_doc.get(), nullptr});
  for (unsigned id : kCommands) {
    SCOPED_TRACE(id);
    // Each id must have a route before it is executed.
    ASSERT_TRUE(CCommandRouter::HasRoute(id));
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDCANCEL); });
    EXPECT_TRUE(m_router.Execute(id));
    m_ui.VerifyAllShown();
  }
  m_doc->m_bScriptPlaying = 1;
  // Cleared so any change during script play would show.
  m_doc->m_bDirty = m_doc->m_bViewChanged = 0;
  for (unsigned id : kCommands) {
    SCOPED_TRACE(id);
    CCmdUI ui(id);
    m_router.Update(ui);
    EXPECT_FALSE(ui.m_bEnabled);
    EXPECT_FALSE(m_router.Execute(id));
    m_doc->OnAddNetNames();  // shows nothing even when called directly
  }
  EXPECT_EQ(0, m_doc->m_bDirty);
  EXPECT_EQ(0, m_doc->m_bViewChanged);
}

TEST_F(ZelvorDocBulkNetNames, EmptyChainShowsTheMessageAndNoDialog) {
  // A document with no devices, separate from the fixture's.
  CZelvorDoc doc(TEST_DATA_DIR "/");
  m_router.SetTargets(CommandTargets{nullptr, &doc, nullptr});
  for (unsigned id : kCommands) {
    SCOPED_TRACE(id);
    m_ui.ExpectMessageBox("You must add a device before adding Net Names");
    // Execute still reports the command as handled while showing only the message.
    EXPECT_TRUE(m_router.Execute(id));
    m_ui.VerifyAllShown();
  }
  EXPECT_EQ(0, doc.m_bViewChanged);
}

}  // namespace zelvor_doc_bulk_net_names_test
}  // namespace tavrin
