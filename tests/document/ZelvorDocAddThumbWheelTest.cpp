/*
 * Checks the three thumbwheel add commands and ModifyThumbWheel by driving the add dialog through
 * a scripted UI. ExpectDialog queues a callback that fills the dialog's controls, the command then
 * runs it, and VerifyAllShown confirms the dialog was shown. An added wheel must be named, placed
 * at the new-object point plus the cascade, selected, and listed in the slot of each bit's pin. It
 * must also already drive its value into the chosen output drive cells. Cancel, script play and
 * the command router are covered too, and CheckBindings compares every pin's wheel slots with what
 * the wheels claim.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanThumbWheel.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "support/BindingChecker.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_add_thumb_wheel_test {

using test::CheckBindings;
using test::CScriptedUi;
using D = CDlgAddThumbWheel;

// Two devices of four pins each, listed as U1 and U2: pin n (number "n") has
// input cell 3(n-1), output cell 3(n-1)+1 and control cell 3(n-1)+2.
class ZelvorDocAddThumbWheel : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(TEST_DATA_DIR "/");
    // Placement is checked against this point: a wheel lands at 100 plus the cascade value current
    // when it is added.
    m_doc->m_ptNewObject = CPoint{100, 100};
    test::AddHandMadeDevices(*m_doc, 2);
  }
  // Devices are counted from 1, so n - 1 steps into the list; nothing checks the bound.
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  // Pin numbers are 1-based and the hand-made pins sit in number order, so number 3 is index 2.
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  // The drive cell of the pin's output.
  int Output(int device, int number) {
    // For example, Output(2, 4) reads drive cell 3 * 3 + 1 = 10 of U2.
    return Device(device).m_pnDriveCells[static_cast<size_t>(3 * (number - 1) + 1)];
  }
  void ExpectConsistent() {
    // Each problem becomes its own non-fatal failure, so one check reports every mismatch.
    for (const std::string& problem : CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }

  // Row n of the dialog on DUT entry nDut (0 for none), pin "nPin", cell text.
  static void Choose(CDialog& d, int n, int nDut, int nPin, const char* pszCell = "OUTPUT") {
    // Dialog rows count from 0. Row 0 carries bit 3 and row 3 carries bit 0, as the modify test
    // shows.
    const D::RowControls& row = D::kRowControls[static_cast<size_t>(n)];
    // Entry 0 of the DUT combo is the empty choice and entry 1 is U1.
    d.UserSelect(row.nDut, nDut);
    // With no device, the pin and cell combos are left as they are.
    if (nDut == 0) return;
    // Pin and cell are picked by their exact text, searching from the start of the list, e.g. pin
    // "3" or cell "OUTPUT".
    d.UserSelect(row.nPin, d.GetComboBox(row.nPin).FindStringExact(-1, std::to_string(nPin)));
    d.UserSelect(row.nCell, d.GetComboBox(row.nCell).FindStringExact(-1, pszCell));
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocAddThumbWheel, AddedWheelIsPlacedSelectedAndDrivesItsDigitAtOnce) {
  struct Row {
    const char* szWhat;
    void (CZelvorDoc::*command)();
    int nType;
    int nValue;
    bool bInvert;
    // Expected output drive cell for each dialog row, most significant bit first: hexadecimal 5 is
    // 0101 and decimal 9 is 1001.
    std::vector<int> anDriven;  // U1 pins 1-4, then U2 pins 1-3 for the segments
  };
  const Row rows[] = {
      {"hexadecimal 5", &CZelvorDoc::OnAddHexThumbWheel, 0, 5, false, {0, 1, 0, 1}},
      {"hexadecimal 5 inverted", &CZelvorDoc::OnAddHexThumbWheel, 0, 5, true, {1, 0, 1, 0}},
      {"decimal 9", &CZelvorDoc::OnAddDecThumbWheel, 1, 9, false, {1, 0, 0, 1}},
      {"seven-segment 0 lights all but G", &CZelvorDoc::OnAddSevenSegThumbWheel, 2, 0, false, {1, 1, 1, 1, 1, 1, 0}},
  };
  // Counts adds, so the final check can expect the cascade to have grown by 16 per wheel.
  int nAdded = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.szWhat);
    // Clearing the canvas between rows resets the wheel list and counter, so each row's wheel is
    // TW_1, but the cascade carries over.
    m_doc->RemoveAllCanvasObjects();
    m_doc->m_bDirty = 0;
    // 7 is a value no bit writes, so any cell still at 7 was not driven.
    for (int d = 1; d <= 2; ++d) std::fill(Device(d).m_pnDriveCells.begin(), Device(d).m_pnDriveCells.end(), 7);
    // The cascade before this add. On the second row it is 16, so the wheel goes to 116, 116.
    const int nCascade = m_doc->m_nNewObjectCascade;
    m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // Each command must preselect its own type's radio button: 0 hexadecimal, 1 decimal, 2
      // seven-segment.
      EXPECT_TRUE(d.IsDlgButtonChecked(r.nType == 0 ? D::IDC_HEX : r.nType == 1 ? D::IDC_DEC : D::IDC_7SEG));
      // Rows 0 to 3 go to U1 pins 1 to 4 and later rows to U2 from pin 1, so row 5 picks U2 pin 2.
      for (int n = 0; n < static_cast<int>(r.anDriven.size()); ++n) Choose(d, n, n < 4 ? 1 : 2, n < 4 ? n + 1 : n - 3);
      d.UserSetPos(D::IDC_VALUE_SPIN, r.nValue);
      // Invert flips every driven bit, so inverted 5 drives 1010.
      if (r.bInvert) d.UserClick(D::IDC_INVERT);
      d.UserClick(IDOK);
    });
    (m_doc.get()->*r.command)();
    m_ui.VerifyAllShown();
    ++nAdded;
    ASSERT_EQ(1u, m_doc->m_listThumbWheels.size());
    const CScanThumbWheel& wheel = *m_doc->m_listThumbWheels.front();
    EXPECT_EQ("TW_1", wheel.m_strName);
    EXPECT_EQ(1, m_doc->m_nThumbWheelCount);
    EXPECT_EQ(r.nType, wheel.m_nType);
    EXPECT_EQ(r.nValue, wheel.m_nValue);
    EXPECT_EQ(100 + nCascade, wheel.m_nX);
    EXPECT_EQ(100 + nCascade, wheel.m_nY);
    EXPECT_EQ(m_doc->m_nGridSize, wheel.m_nGrid);
    EXPECT_EQ(1, wheel.m_bSelected);
    ASSERT_EQ(1u, m_doc->m_listSelThumbWheels.size());
    EXPECT_EQ(1, m_doc->m_bCanDelete);
    EXPECT_EQ(1, m_doc->m_bDirty);
    for (int n = 0; n < static_cast<int>(r.anDriven.size()); ++n) {
      SCOPED_TRACE(n);
      // Row n's cell is read from the same pin that row n was given above.
      EXPECT_EQ(r.anDriven[static_cast<size_t>(n)], n < 4 ? Output(1, n + 1) : Output(2, n - 3));
    }
    // Only the cells the bits name are driven.
    EXPECT_EQ(7, Device(1).m_pnDriveCells[0]);
    // Only the seven-segment row reaches U2, so only then does its pin 1 list the wheel.
    EXPECT_EQ(r.nType == 2 ? 1 : 0, Pin(2, 1).m_nThumbWheels);
    ExpectConsistent();
  }
  // Four rows were added, so the cascade is 64.
  EXPECT_EQ(16 * nAdded, m_doc->m_nNewObjectCascade);
}

TEST_F(ZelvorDocAddThumbWheel, TwoBitsOnOnePinListTheWheelTwice) {
  // Rows 0 and 1 both name U1 pin 2, once by its input cell and once by its output cell. The pin
  // lists the wheel once per bit, giving 2.
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    Choose(d, 0, 1, 2, "INPUT");
    Choose(d, 1, 1, 2, "OUTPUT");
    d.UserClick(IDOK);
  });
  m_doc->OnAddHexThumbWheel();
  m_ui.VerifyAllShown();
  ASSERT_EQ(1u, m_doc->m_listThumbWheels.size());
  EXPECT_EQ(2, Pin(1, 2).m_nThumbWheels);
  ExpectConsistent();
}

TEST_F(ZelvorDocAddThumbWheel, CancelledAddChangesNothingAndScriptPlayRefusesIt) {
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    Choose(d, 0, 1, 1);
    // Cancel after a choice must leave the wheel counter, dirty flag, cascade and chosen pin
    // untouched.
    d.UserClick(IDCANCEL);
  });
  m_doc->OnAddSevenSegThumbWheel();
  m_ui.VerifyAllShown();
  EXPECT_TRUE(m_doc->m_listThumbWheels.empty());
  EXPECT_EQ(0, m_doc->m_nThumbWheelCount);
  EXPECT_EQ(0, m_doc->m_bDirty);
  EXPECT_EQ(0, m_doc->m_nNewObjectCascade);
  EXPECT_EQ(0, Pin(1, 1).m_nThumbWheels);

  // While a script plays, the add commands run with no dialog expected and must add nothing.
  m_doc->m_bScriptPlaying = 1;
  m_doc->OnAddHexThumbWheel();
  m_doc->OnAddDecThumbWheel();
  m_doc->OnAddSevenSegThumbWheel();
  EXPECT_TRUE(m_doc->m_listThumbWheels.empty());
}

TEST_F(ZelvorDocAddThumbWheel, RouterRunsTheThreeCommandsWithTheirTypes) {
  // Only the document target is given, and the add commands are routed to it.
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  // Each command id is paired with the type radio its dialog must show checked.
  const std::pair<unsigned, int> commands[] = {
      {ID_ADD_HEX_THUMBWHEEL, D::IDC_HEX}, {ID_ADD_DEC_THUMBWHEEL, D::IDC_DEC}, {ID_ADD_7SEG_THUMBWHEEL, D::IDC_7SEG}};
  for (const auto& [nId, nRadio] : commands) {
    SCOPED_TRACE(nId);
    m_ui.ExpectDialog(D::IDD, [nRadio](CDialog& d) {
      EXPECT_TRUE(d.IsDlgButtonChecked(nRadio));
      d.UserClick(IDOK);
    });
    // Execute returns true for a routed command, after the queued dialog's OK.
    EXPECT_TRUE(router.Execute(nId));
    m_ui.VerifyAllShown();
    CCmdUI state(nId);
    // Update must report the command disabled while a script plays. The flag is cleared again so
    // the next round's dialog opens.
    m_doc->m_bScriptPlaying = 1;
    router.Update(state);
    EXPECT_FALSE(state.m_bEnabled);
    m_doc->m_bScriptPlaying = 0;
  }
  EXPECT_EQ(3u, m_doc->m_listThumbWheels.size());
  // The counter is not reset between commands, so the third wheel is TW_3.
  EXPECT_EQ("TW_3", m_doc->m_listThumbWheels.back()->m_strName);
  // Every wheel lies unbound: none was given a device.
  ExpectConsistent();
}

// A seven-segment wheel on U1's four pins and U2's pins 1 to 3, value 8.
class ZelvorDocModifyThumbWheel : public ZelvorDocAddThumbWheel {
 protected:
  // Fills every dialog row in the fixture's device and pin order, with value 8 and label DIGIT. It
  // then clears the dirty flag so tests can see whether a later step sets it again.
  CScanThumbWheel& SevenSegWheel() {
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
      for (int n = 0; n < D::kRows; ++n) Choose(d, n, n < 4 ? 1 : 2, n < 4 ? n + 1 : n - 3);
      d.UserSetPos(D::IDC_VALUE_SPIN, 8);
      d.UserEditText(D::IDC_LABEL, "DIGIT");
      d.UserClick(IDOK);
    });
    m_doc->OnAddSevenSegThumbWheel();
    m_ui.VerifyAllShown();
    m_doc->m_bDirty = 0;
    // A reference into the document's list, valid while the wheel remains there.
    return *m_doc->m_listThumbWheels.front();
  }
};

TEST_F(ZelvorDocModifyThumbWheel, ModifyMovesTheBitsAndDrivesTheNewValue) {
  CScanThumbWheel& wheel = SevenSegWheel();
  // Precondition: the segment row on U2 pin 3 is listed before the modify moves it away.
  ASSERT_EQ(1, Pin(2, 3).m_nThumbWheels);
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify ThumbWheel", d.Title());
    EXPECT_EQ("DIGIT", d.GetDlgItemText(D::IDC_LABEL));
    // The dialog opens on the wheel's current label, value and row 0 device.
    EXPECT_EQ(8, d.GetSpin(D::IDC_VALUE_SPIN).GetPos());
    EXPECT_EQ(1, d.GetComboBox(D::kRowControls[0].nDut).GetCurSel());
    // To hexadecimal: the segment rows go, bit 3 moves to U2's pin 4 and bit 0
    // is left on the empty entry.
    d.UserClick(D::IDC_HEX);
    Choose(d, 0, 2, 4);
    Choose(d, 3, 0, 0);
    // 0xB is 1011, so bits 3, 1 and 0 are set.
    d.UserSetPos(D::IDC_VALUE_SPIN, 0xB);
    d.UserClick(IDOK);
  });
  // ModifyThumbWheel opens the same dialog, with the modify title, on an existing wheel.
  m_doc->ModifyThumbWheel(wheel);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(0, wheel.m_nType);
  EXPECT_EQ(0xB, wheel.m_nValue);
  // Name and label survive the type change.
  EXPECT_EQ("TW_1", wheel.m_strName);
  EXPECT_EQ("DIGIT", wheel.m_strLabel);
  EXPECT_EQ(1, wheel.m_bSelected);
  // Bit 3 on its new pin, the old pins of bit 3, bit 0 and the segments free.
  EXPECT_EQ(1, Pin(2, 4).m_nThumbWheels);
  // Pins 1 and 4 of U1 held bits 3 and 0 before; both are now free.
  for (int nPin : {1, 4}) EXPECT_EQ(0, Pin(1, nPin).m_nThumbWheels) << nPin;
  for (int nPin : {1, 2, 3}) EXPECT_EQ(0, Pin(2, nPin).m_nThumbWheels) << nPin;
  // Losing its only wheel clears the pin's bound flag as well as its count.
  EXPECT_FALSE(Pin(2, 1).m_bThumbWheelsBound);
  EXPECT_EQ(1, Output(2, 4));  // 0xB: bits 1, 0, 1, 1
  // Bit 2 stays on U1 pin 2 and drives 0; bit 1 stays on U1 pin 3 and drives 1.
  EXPECT_EQ(0, Output(1, 2));
  EXPECT_EQ(1, Output(1, 3));
  // Index 3 is bit 0, which is row 3 of the dialog.
  const CThumbWheelBit& bit0 = wheel.m_aBits[3];
  EXPECT_FALSE(bit0.IsBound());
  // An unbound bit holds -1 for its cell kind, bound cell and output cell.
  EXPECT_EQ(-1, bit0.m_nCellKind);
  EXPECT_EQ(-1, bit0.GetBoundCell());
  EXPECT_EQ(-1, bit0.m_nOutputCell);
  ExpectConsistent();
}

TEST_F(ZelvorDocModifyThumbWheel, CancelLeavesTheWheelButMarksTheDocument) {
  CScanThumbWheel& wheel = SevenSegWheel();
  // Copies taken before the dialog, to compare after Cancel.
  const CScanThumbWheel before = wheel;
  const std::vector<int> drive = Device(1).m_pnDriveCells;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserClick(D::IDC_HEX);
    Choose(d, 0, 0, 0);
    d.UserClick(IDCANCEL);
  });
  // The dialog switches to hexadecimal and clears row 0, but Cancel discards both.
  m_doc->ModifyThumbWheel(wheel);
  m_ui.VerifyAllShown();
  // The dirty flag is set even though nothing else changed.
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(2, wheel.m_nType);
  EXPECT_EQ(before.m_aBits[0].m_strPinNumber, wheel.m_aBits[0].m_strPinNumber);
  EXPECT_EQ(1, Pin(1, 1).m_nThumbWheels);
  EXPECT_EQ(drive, Device(1).m_pnDriveCells);
  ExpectConsistent();
}

}  // namespace zelvor_doc_add_thumb_wheel_test
}  // namespace tavrin
