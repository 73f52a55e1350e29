#include <gtest/gtest.h>

#include <string>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanDIPswitch.h"
#include "objects/dialogs/DlgAddDIPSwitch.h"
#include "support/BindingChecker.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_add_dip_switch_test {

using test::CScriptedUi;
using D = CDlgAddDIPSwitch;

// DUT1 (U1), a bypass device DUT2, and DUT3 (U3), so DUT entry 2 is DUT3. Pin n
// (number "n", name "IOn-1") of U1 and U3 has input cell 3(n-1), output cell
// 3(n-1)+1 and control cell 3(n-1)+2.
class ZelvorDocAddDipSwitch : public ::testing::Test {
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

  // Lever n (from 0) to DUT entry nDut, the pin with the number and the cell word.
  static void Choose(CDialog& d, int n, int nDut, const std::string& strPin, const std::string& strCell) {
    d.UserSelect(D::kDutIds[n], nDut);
    d.UserSelect(D::kPinIds[n], d.GetComboBox(D::kPinIds[n]).FindStringExact(-1, strPin));
    d.UserSelect(D::kCellIds[n], d.GetComboBox(D::kCellIds[n]).FindStringExact(-1, strCell));
  }

  // Lever 1 on U1 pin 2's output, lever 2 inverted on U3 pin 1's input, lever 3
  // on U1 pin 2's output again.
  CScanDIPswitch& AddSwitch() {
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
      Choose(d, 0, 1, "2", "OUTPUT");
      Choose(d, 1, 2, "1", "INPUT");
      d.UserClick(D::kInvertIds[1]);
      Choose(d, 2, 1, "2", "OUTPUT");
      d.UserEditText(D::IDC_NAME, "MODE");
      d.UserClick(IDOK);
    });
    m_doc->OnAddDipSwitch();
    m_ui.VerifyAllShown();
    return *m_doc->m_listDipSwitches.back();
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocAddDipSwitch, AddPlacesSelectsBindsAndDrivesEveryChosenLever) {
  Drive(1, 4) = 1;
  Drive(3, 0) = 0;
  CScanDIPswitch& dip = AddSwitch();
  EXPECT_EQ("DIP_1", dip.m_strName);
  EXPECT_EQ("MODE", dip.m_strLabel);
  EXPECT_EQ(1, m_doc->m_nDipSwitchCount);
  EXPECT_EQ(100, dip.m_nX);
  EXPECT_EQ(100, dip.m_nY);
  EXPECT_EQ(1, dip.m_bSelected);
  EXPECT_EQ((std::list<CScanDIPswitch*>{&dip}), m_doc->m_listSelDipSwitches);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bCanDelete);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  // Two levers on one pin list the switch twice there.
  EXPECT_EQ(2, Pin(1, 2).m_nDipSwitches);
  EXPECT_EQ(1, Pin(3, 1).m_nDipSwitches);
  // Levers start off: the plain one drives 0, the inverted one 1.
  EXPECT_EQ(0, Drive(1, 4));
  EXPECT_EQ(1, Drive(3, 0));
  EXPECT_EQ("DUT3", dip.m_aPositions[1].m_strDevice);
  EXPECT_EQ("U3", dip.m_aPositions[1].m_strDisplayName);
  EXPECT_EQ("Undefined Switch", dip.m_aPositions[3].m_strBindingText);
  ExpectConsistent();

  // The next one takes the next name and the next place, and the selection.
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  m_doc->OnAddDipSwitch();
  m_ui.VerifyAllShown();
  const CScanDIPswitch& second = *m_doc->m_listDipSwitches.back();
  EXPECT_EQ("DIP_2", second.m_strName);
  EXPECT_EQ(116, second.m_nX);
  EXPECT_EQ(0, dip.m_bSelected);
  EXPECT_EQ((std::list<CScanDIPswitch*>{m_doc->m_listDipSwitches.back().get()}), m_doc->m_listSelDipSwitches);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddDipSwitch, CancelledOrRefusedAddChangesNothing) {
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    Choose(d, 0, 1, "2", "OUTPUT");
    d.UserClick(IDCANCEL);
  });
  m_doc->OnAddDipSwitch();
  m_ui.VerifyAllShown();
  // While a script plays no dialog opens; the scripted backend fails on one.
  m_doc->m_bScriptPlaying = 1;
  m_doc->OnAddDipSwitch();
  EXPECT_TRUE(m_doc->m_listDipSwitches.empty());
  EXPECT_EQ(0, m_doc->m_nDipSwitchCount);
  EXPECT_EQ(0, m_doc->m_nNewObjectCascade);
  EXPECT_EQ(0, m_doc->m_bDirty);
  EXPECT_EQ(0, Pin(1, 2).m_nDipSwitches);
}

TEST_F(ZelvorDocAddDipSwitch, ModifyMovesLeversAndDrivesTheirStatesIntoTheNewCells) {
  CScanDIPswitch& dip = AddSwitch();
  dip.m_aPositions[0].m_nState = 1;
  dip.m_aPositions[1].m_nState = 1;
  m_doc->m_bDirty = 0;
  m_doc->m_bViewChanged = 0;
  Drive(3, 11) = 0;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify DIP Switch", d.Title());
    EXPECT_EQ("MODE", d.GetDlgItemText(D::IDC_NAME));
    EXPECT_EQ(2, d.GetComboBox(D::kDutIds[1]).GetCurSel());
    // Lever 1 moves to U3 pin 4's control cell; lever 2 is left on no device.
    Choose(d, 0, 2, "4", "TRISTATE");
    d.UserSelect(D::kDutIds[1], 0);
    d.UserEditText(D::IDC_NAME, "BOOT");
    d.UserClick(IDOK);
  });
  m_doc->ModifyDipSwitch(dip);
  m_ui.VerifyAllShown();
  EXPECT_EQ("DIP_1", dip.m_strName);
  EXPECT_EQ("BOOT", dip.m_strLabel);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  EXPECT_EQ(100, dip.m_nX);
  EXPECT_EQ(1, dip.m_bSelected);
  // Lever 3 still holds pin 2; lever 2's pin lists the switch no more.
  EXPECT_EQ(1, Pin(1, 2).m_nDipSwitches);
  EXPECT_EQ(0, Pin(3, 1).m_nDipSwitches);
  EXPECT_EQ(0, Pin(3, 1).m_bDipSwitchesBound);
  EXPECT_TRUE(Pin(3, 4).IsBound(&dip));
  EXPECT_EQ(1, Drive(3, 11));
  const CDipSwitchPosition& moved = dip.m_aPositions[0];
  EXPECT_EQ(4, moved.m_nCellKind);
  EXPECT_EQ(11, moved.m_nControlCell);
  EXPECT_EQ("Device: U3;     Pin: 4;     PinName: IO3     (TRISTATE)", moved.m_strBindingText);
  // A lever on no device keeps its state and invert flag but no cell.
  const CDipSwitchPosition& freed = dip.m_aPositions[1];
  EXPECT_EQ("Undefined Switch", freed.m_strBindingText);
  EXPECT_EQ("", freed.m_strDevice);
  EXPECT_EQ(-1, freed.m_nCellKind);
  EXPECT_EQ(-1, freed.m_nInputCell);
  EXPECT_EQ(1, freed.m_nState);
  EXPECT_EQ(1, freed.m_bInvert);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddDipSwitch, CancelledModifyMarksTheDocumentButKeepsLeversSlotsAndCells) {
  CScanDIPswitch& dip = AddSwitch();
  dip.m_aPositions[0].m_nState = 1;  // out of step with its cell: only an OK may write it
  m_doc->m_bDirty = 0;
  const std::vector<int> drive = Device(1).m_pnDriveCells;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    Choose(d, 0, 2, "3", "INPUT");
    d.UserClick(IDCANCEL);
  });
  m_doc->ModifyDipSwitch(dip);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ("2", dip.m_aPositions[0].m_strPinNumber);
  EXPECT_EQ(2, Pin(1, 2).m_nDipSwitches);
  EXPECT_EQ(0, Pin(3, 3).m_nDipSwitches);
  EXPECT_EQ(drive, Device(1).m_pnDriveCells);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddDipSwitch, RouterRunsTheAddCommandUnlessAScriptPlays) {
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  ASSERT_TRUE(CCommandRouter::HasRoute(ID_ADD_DIP_SWITCH));
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  EXPECT_TRUE(router.Execute(ID_ADD_DIP_SWITCH));
  m_ui.VerifyAllShown();
  EXPECT_EQ(1u, m_doc->m_listDipSwitches.size());

  m_doc->m_bScriptPlaying = 1;
  CCmdUI ui(ID_ADD_DIP_SWITCH);
  router.Update(ui);
  EXPECT_FALSE(ui.m_bEnabled);
  EXPECT_FALSE(router.Execute(ID_ADD_DIP_SWITCH));
}

}  // namespace zelvor_doc_add_dip_switch_test
}  // namespace tavrin
