#include <gtest/gtest.h>

#include <string>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanMulti.h"
#include "objects/dialogs/DlgAddMultiSwitch.h"
#include "support/BindingChecker.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_add_multi_switch_test {

using test::CScriptedUi;
using D = CDlgAddMultiSwitch;

// DUT1 (U1), a bypass device DUT2, and DUT3 (U3), so DUT entry 2 is DUT3. Pin n
// (number "n", name "IOn-1") of U1 and U3 has input cell 3(n-1), output cell
// 3(n-1)+1 and control cell 3(n-1)+2.
class ZelvorDocAddMultiSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(TEST_DATA_DIR "/");
    m_doc->m_ptNewObject = CPoint{100, 100};
    test::AddHandMadeDevices(*m_doc, 3, {2});
  }
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  int& Drive(int device, int cell) { return Device(device).m_pnDriveCells[static_cast<size_t>(cell)]; }
  void ExpectConsistent() {
    for (const std::string& problem : test::CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }

  static void Choose(CDialog& d, int id, const std::string& strText) {
    d.UserSelect(id, d.GetComboBox(id).FindStringExact(-1, strText));
  }
  static void AddRow(CDialog& d, int nDut, const std::string& strPin, const std::string& strCell,
                     const std::string& strActive) {
    d.UserSelect(D::IDC_DUT, nDut);
    Choose(d, D::IDC_PIN, strPin);
    Choose(d, D::IDC_CELL, strCell);
    Choose(d, D::IDC_ACTIVE, strActive);
    d.UserClick(D::IDC_ADD);
  }

  // Rows: U1 pin 2 OUTPUT active 1, U3 pin 1 INPUT active 0, U1 pin 2 INPUT
  // active 1 (a second row on the same pin).
  CScanMulti& AddSwitch() {
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
      AddRow(d, 1, "2", "OUTPUT", "1");
      AddRow(d, 2, "1", "INPUT", "0");
      AddRow(d, 1, "2", "INPUT", "1");
      d.UserEditText(D::IDC_LABEL, "RESET");
      d.UserEditText(D::IDC_HOVER_TEXT, "Board reset");
      d.UserClick(IDOK);
    });
    m_doc->OnAddMultiSwitch();
    m_ui.VerifyAllShown();
    return *m_doc->m_listMultis.back();
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocAddMultiSwitch, AddPlacesSelectsBindsAndDrivesEveryRowOff) {
  Drive(1, 4) = 1;
  Drive(1, 3) = 1;
  Drive(3, 0) = 0;
  CScanMulti& multi = AddSwitch();
  EXPECT_EQ("MULTI_1", multi.m_strName);
  EXPECT_EQ("RESET", multi.m_strLabel);
  EXPECT_EQ("Board reset", multi.m_strHoverText);
  EXPECT_EQ(4, multi.m_nColor);
  EXPECT_EQ(1, m_doc->m_nMultiCount);
  EXPECT_EQ(100, multi.m_nX);
  EXPECT_EQ(100, multi.m_nY);
  EXPECT_EQ(0, multi.m_bUndefined);
  EXPECT_EQ(3, multi.m_nRowCount);
  EXPECT_EQ(1, multi.m_bSelected);
  EXPECT_EQ((std::list<CScanMulti*>{&multi}), m_doc->m_listSelMultis);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bCanDelete);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  EXPECT_EQ(2, Pin(1, 2).m_nMultiSwitches);
  EXPECT_EQ(1, Pin(3, 1).m_nMultiSwitches);
  // A new switch is off: each cell takes the opposite of its row's active level.
  EXPECT_EQ(0, Drive(1, 4));
  EXPECT_EQ(0, Drive(1, 3));
  EXPECT_EQ(1, Drive(3, 0));
  ExpectConsistent();

  // No rows: the next switch stays undefined and binds nothing.
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  m_doc->OnAddMultiSwitch();
  m_ui.VerifyAllShown();
  const CScanMulti& empty = *m_doc->m_listMultis.back();
  EXPECT_EQ("MULTI_2", empty.m_strName);
  EXPECT_EQ(116, empty.m_nX);
  EXPECT_EQ(1, empty.m_bUndefined);
  EXPECT_EQ(0, empty.m_nRowCount);
  EXPECT_EQ(0, multi.m_bSelected);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddMultiSwitch, CancelledAddChangesNothing) {
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    AddRow(d, 1, "2", "OUTPUT", "1");
    d.UserClick(IDCANCEL);
  });
  m_doc->OnAddMultiSwitch();
  m_ui.VerifyAllShown();
  EXPECT_TRUE(m_doc->m_listMultis.empty());
  EXPECT_EQ(0, m_doc->m_nMultiCount);
  EXPECT_EQ(0, m_doc->m_bDirty);
  EXPECT_EQ(0, Pin(1, 2).m_nMultiSwitches);
}

TEST_F(ZelvorDocAddMultiSwitch, ModifyMovesRowsAndDrivesThemFromTheSwitchState) {
  CScanMulti& multi = AddSwitch();
  multi.m_nState = 1;
  m_doc->m_bDirty = 0;
  m_doc->m_bViewChanged = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    CListCtrl rows = d.GetListCtrl(D::IDC_ROWS);
    ASSERT_EQ(3, rows.GetItemCount());
    EXPECT_EQ("RESET", d.GetDlgItemText(D::IDC_LABEL));
    // Drop U3's row; move the first row to U3 pin 4, tristate.
    d.UserSelect(D::IDC_ROWS, 1);
    d.UserClick(D::IDC_DELETE);
    d.UserSelect(D::IDC_ROWS, 0);
    d.UserSelect(D::IDC_DUT, 2);
    Choose(d, D::IDC_PIN, "4");
    Choose(d, D::IDC_CELL, "TRISTATE");
    d.UserClick(D::IDC_CHANGE);
    d.UserEditText(D::IDC_HOVER_TEXT, "Moved");
    d.UserClick(IDOK);
  });
  m_doc->ModifyMultiSwitch(multi);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  EXPECT_EQ("MULTI_1", multi.m_strName);
  EXPECT_EQ("Moved", multi.m_strHoverText);
  EXPECT_EQ(1, multi.m_nState);
  ASSERT_EQ(2, multi.m_nRowCount);
  EXPECT_EQ("DUT3", multi.m_pRows[0].m_strDeviceName);
  EXPECT_EQ("IO3", multi.m_pRows[0].m_strPinName);
  // Both old devices lose the switch where no row stays.
  EXPECT_EQ(0, Pin(3, 1).m_nMultiSwitches);
  EXPECT_EQ(1, Pin(1, 2).m_nMultiSwitches);
  EXPECT_EQ(1, Pin(3, 4).m_nMultiSwitches);
  // The switch is on: each bound cell takes its row's active level.
  EXPECT_EQ(1, Drive(3, 11));
  EXPECT_EQ(1, Drive(1, 3));
  ExpectConsistent();

  // Modified to no rows: undefined, and no pin lists it any more.
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserSelect(D::IDC_ROWS, -1);
    d.UserSetSelected(D::IDC_ROWS, 0, true);
    d.UserSetSelected(D::IDC_ROWS, 1, true);
    d.UserClick(D::IDC_DELETE);
    d.UserClick(IDOK);
  });
  m_doc->ModifyMultiSwitch(multi);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, multi.m_bUndefined);
  EXPECT_EQ(0, multi.m_nRowCount);
  EXPECT_EQ(0, Pin(1, 2).m_nMultiSwitches);
  EXPECT_EQ(0, Pin(3, 4).m_nMultiSwitches);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddMultiSwitch, RowsBindByKeyAtThePinWhoseNameAndNumberMatch) {
  // A second device shows the name U1 too, and U1 has a second pin numbered 2.
  Device(3).m_strDeviceName = "U1";
  Pin(1, 3).m_strNumber = "2";
  CScanMulti& multi = AddSwitch();
  EXPECT_EQ(1, Pin(3, 1).m_nMultiSwitches);
  EXPECT_EQ(0, Pin(1, 1).m_nMultiSwitches);
  EXPECT_EQ(2, Pin(1, 2).m_nMultiSwitches);
  EXPECT_EQ(0, Pin(1, 3).m_nMultiSwitches);
  // A row naming the second pin 2 binds there and nowhere else.
  std::vector<CMultiSwitchRow> rows = multi.m_pRows;
  rows.resize(1);
  rows[0].m_strPinName = "IO2";
  m_doc->UnbindMultiSwitch(multi);
  multi.SetRows(rows);
  EXPECT_EQ(1, m_doc->BindMultiSwitch(multi));
  EXPECT_EQ(0, Pin(1, 2).m_nMultiSwitches);
  EXPECT_EQ(1, Pin(1, 3).m_nMultiSwitches);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddMultiSwitch, CancelledModifyMarksTheDocumentButKeepsRowsAndSlots) {
  CScanMulti& multi = AddSwitch();
  m_doc->m_bDirty = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserSelect(D::IDC_ROWS, 0);
    d.UserClick(D::IDC_DELETE);
    d.UserClick(IDCANCEL);
  });
  m_doc->ModifyMultiSwitch(multi);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(3, multi.m_nRowCount);
  EXPECT_EQ(2, Pin(1, 2).m_nMultiSwitches);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddMultiSwitch, RouterRunsTheAddCommandUnlessAScriptPlays) {
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  ASSERT_TRUE(CCommandRouter::HasRoute(ID_ADD_MULTI_SWITCH));
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  EXPECT_TRUE(router.Execute(ID_ADD_MULTI_SWITCH));
  m_ui.VerifyAllShown();
  EXPECT_EQ(1u, m_doc->m_listMultis.size());

  m_doc->m_bScriptPlaying = 1;
  CCmdUI ui(ID_ADD_MULTI_SWITCH);
  router.Update(ui);
  EXPECT_FALSE(ui.m_bEnabled);
  EXPECT_FALSE(router.Execute(ID_ADD_MULTI_SWITCH));
}

}  // namespace zelvor_doc_add_multi_switch_test
}  // namespace tavrin
