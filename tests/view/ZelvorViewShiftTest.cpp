// The accelerators on the selected toggle switches: toggle, set high and low, the
// shift modes and the shift of rows and columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgSwitchScanWarning.h"
#include "support/PendingCommands.h"
#include "view/ViewFixture.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace zelvor_view_shift_test {

using test::ViewFixture;

// Drive cells start at this so that a write shows.
constexpr int kUntouched = 5;
// A kind that names no cell.
constexpr int kNoKind = 3;

// One selected switch: its place, the value its cell holds, and how it is bound.
struct Sw {
  int x;
  int y;
  int nCell;
  int bInvert = 0;
  int nKind = kCellOutput;
};

// Each test builds its own selection through AddSwitches, with switch k on pin k of the one device
// added in SetUp; the checks at the end of the shift test read pins 0 through 7 of that device.
class ZelvorViewShift : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // The device is added before OnInitialUpdate, so the view is set up with it already in the
    // document.
    m_pDev = &AddDevice(8, 400, 300);
    m_pView->OnInitialUpdate();
    // No warning dialogs unless a test asks for them.
    m_pDoc->m_bShowSwitchScanWarning = 0;
  }

  // Switch k is bound to pin k; its cell is the pin's cell of its kind.
  CScanToggle& AddSwitch(int k, const Sw& sw) {
    // The toggle is filled in from the pin's three cell numbers, and the Sw value decides its
    // kind, inversion and starting value.
    auto p = std::make_unique<CScanToggle>();
    const CScanPin& pin = m_pDev->m_ppPins[static_cast<std::size_t>(k)];
    p->m_nX = sw.x;
    p->m_nY = sw.y;
    p->m_bUndefined = 0;
    p->m_bMomentary = 0;
    p->m_bInvert = sw.bInvert;
    p->m_nCellKind = sw.nKind;
    p->m_strDevice = m_pDev->m_strDutName;
    p->m_strPinNumber = pin.m_strNumber;
    p->m_nInputCell = pin.m_nInputCell;
    p->m_nOutputCell = pin.m_nOutputCell;
    p->m_nControlCell = pin.m_nControlCell;
    // The shown state is the cell value XOR the inversion, and any nonzero cell counts as 1. For
    // example, a cell of 1 with bInvert 1 gives state 0, and a cell of kUntouched (5) with no
    // inversion gives state 1.
    p->m_nState = (sw.nCell != 0) != (sw.bInvert != 0) ? 1 : 0;
    // Only an output-kind switch writes its drive cell. A switch of any other kind leaves the cell
    // at the kUntouched value that AddSwitches put there.
    if (sw.nKind == kCellOutput) m_pDev->m_pnDriveCells[static_cast<std::size_t>(pin.m_nOutputCell)] = sw.nCell;
    m_pDoc->m_listToggles.push_back(std::move(p));
    // The reference is taken from the list's back after the move, because p is empty by then. The
    // list owns the toggle, so the address stays the same while it sits in the list.
    CScanToggle& toggle = *m_pDoc->m_listToggles.back();
    toggle.m_bSelected = 1;
    // The selection list holds raw pointers into m_listToggles. The shift and set commands work on
    // this list, not on m_bSelected.
    m_pDoc->m_listSelToggles.push_back(&toggle);
    return toggle;
  }
  void AddSwitches(const std::vector<Sw>& aSwitches) {
    // The selection is cleared first so that it never points at toggles that the next line
    // destroys.
    m_pDoc->m_listSelToggles.clear();
    m_pDoc->m_listToggles.clear();
    // Every drive cell is reset so that any write shows, including writes to pins that have no
    // switch.
    std::fill(m_pDev->m_pnDriveCells.begin(), m_pDev->m_pnDriveCells.end(), kUntouched);
    for (std::size_t k = 0; k < aSwitches.size(); ++k) AddSwitch(static_cast<int>(k), aSwitches[k]);
  }
  // Reads the pin's output drive cell whatever kind the switch on it has, so a switch of another
  // kind can be checked as untouched.
  int OutputCell(int k) const {
    const CScanPin& pin = m_pDev->m_ppPins[static_cast<std::size_t>(k)];
    return m_pDev->m_pnDriveCells[static_cast<std::size_t>(pin.m_nOutputCell)];
  }
  // Index k follows the order of creation, which is also the selection order. std::advance steps
  // through the list element by element.
  const CScanToggle& Switch(int k) const {
    auto it = m_pDoc->m_listToggles.begin();
    std::advance(it, k);
    return **it;
  }
  // The router has no frame target, only the document and the view, so only their handlers can
  // answer.
  CCommandRouter Router() { return CCommandRouter(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()}); }

  CScanObj* m_pDev = nullptr;
};

// Rows are ordered left to right by x and columns top to bottom by y, whatever the selection
// order. For example, in "selection order does not matter" the cells sorted by x are 1,0,0. After
// a right shift with fill 0 they are 0,1,0, which in selection order (x 300, 100, 200) reads
// 0,0,1.
TEST_F(ZelvorViewShift, ShiftsEachRowOrColumnOfSelectedSwitchesLikeAShiftRegister) {
  struct Case {
    const char* szWhat;
    unsigned nMode;
    unsigned nArrow;
    int nPresses;
    std::vector<Sw> aSwitches;  // in selection order
    std::vector<int> anExpected;  // the cells afterwards, in the same order
  };
  const Case aCases[] = {
      {"shift in 0, right", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{100, 50, 1}, {200, 50, 0}, {300, 50, 0}}, {0, 1, 0}},
      {"shift in 0, right twice", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_RIGHT, 2,
       {{100, 50, 1}, {200, 50, 0}, {300, 50, 0}}, {0, 0, 1}},
      {"wrap, right", ID_SHIFT_WRAP, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{100, 50, 1}, {200, 50, 0}, {300, 50, 0}}, {0, 1, 0}},
      {"wrap, three rights come round", ID_SHIFT_WRAP, ID_SHIFT_SWITCHES_RIGHT, 3,
       {{100, 50, 1}, {200, 50, 0}, {300, 50, 0}}, {1, 0, 0}},
      {"wrap, right: the rightmost value enters on the left", ID_SHIFT_WRAP, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{100, 50, 0}, {200, 50, 0}, {300, 50, 1}}, {1, 0, 0}},
      {"selection order does not matter", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{300, 50, 0}, {100, 50, 1}, {200, 50, 0}}, {0, 0, 1}},
      {"shift in 1, left: the rightmost takes the fill", ID_SHIFT_IN_ONE, ID_SHIFT_SWITCHES_LEFT, 1,
       {{100, 50, 1}, {200, 50, 0}, {300, 50, 0}}, {0, 0, 1}},
      {"wrap, left: the leftmost value enters on the right", ID_SHIFT_WRAP, ID_SHIFT_SWITCHES_LEFT, 1,
       {{100, 50, 1}, {200, 50, 1}, {300, 50, 0}}, {1, 0, 1}},
      {"shift in 0, down a column", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_DOWN, 1,
       {{100, 50, 1}, {100, 150, 0}, {100, 250, 1}}, {0, 1, 0}},
      {"shift in 1, down: the top takes the fill", ID_SHIFT_IN_ONE, ID_SHIFT_SWITCHES_DOWN, 1,
       {{100, 250, 0}, {100, 150, 0}, {100, 50, 0}}, {0, 0, 1}},
      {"wrap, up: the top value enters at the bottom", ID_SHIFT_WRAP, ID_SHIFT_SWITCHES_UP, 1,
       {{100, 50, 1}, {100, 150, 0}, {100, 250, 0}}, {0, 0, 1}},
      {"shift in 0, up", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_UP, 1,
       {{100, 50, 1}, {100, 150, 1}, {100, 250, 1}}, {1, 1, 0}},
      {"two rows shift each on their own", ID_SHIFT_IN_ONE, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{100, 50, 1}, {200, 50, 0}, {100, 90, 0}, {200, 90, 0}, {300, 90, 1}}, {1, 1, 1, 0, 0}},
      {"two columns shift each on their own", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_DOWN, 1,
       {{100, 50, 1}, {100, 90, 1}, {160, 50, 0}, {160, 90, 1}}, {0, 1, 0, 0}},
      // Rows are switches at exactly the same height.
      {"a switch one pixel lower is a row of its own", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{100, 50, 1}, {200, 51, 1}}, {0, 0}},
      {"a lone switch takes the fill", ID_SHIFT_IN_ONE, ID_SHIFT_SWITCHES_LEFT, 1, {{100, 50, 0}}, {1}},
      {"a lone switch keeps its value in wrap mode", ID_SHIFT_WRAP, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{100, 50, 1}, {100, 90, 0}}, {1, 0}},
      // The cells move, not the states: an inverted switch shows the opposite.
      {"inverted switches pass cell values on", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{100, 50, 1}, {200, 50, 0, 1}, {300, 50, 1, 1}}, {0, 1, 0}},
      {"a switch without a cell kind is left alone and skipped", ID_SHIFT_IN_ZERO, ID_SHIFT_SWITCHES_RIGHT, 1,
       {{100, 50, 1}, {200, 50, kUntouched, 0, kNoKind}, {300, 50, 0}}, {0, kUntouched, 1}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    AddSwitches(c.aSwitches);
    std::vector<int> anStatesBefore;
    // States are kept so that a switch with no cell kind can be shown to keep its state.
    for (std::size_t k = 0; k < c.aSwitches.size(); ++k) anStatesBefore.push_back(Switch(static_cast<int>(k)).m_nState);
    CCommandRouter router = Router();
    // All modes are cleared first, so the mode key turns its mode on; pressing the key of an
    // active mode turns it off instead.
    m_pView->m_bShiftInZero = m_pView->m_bShiftInOne = m_pView->m_bShiftWrap = 0;
    ASSERT_TRUE(router.Execute(c.nMode));
    // The flag is cleared after the mode key, so the check below shows that the arrow presses set
    // it.
    m_pView->m_bRedrawAll = 0;
    for (int n = 0; n < c.nPresses; ++n) ASSERT_TRUE(router.Execute(c.nArrow));
    EXPECT_EQ(1, m_pView->m_bRedrawAll);
    for (std::size_t k = 0; k < c.aSwitches.size(); ++k) {
      SCOPED_TRACE(k);
      const CScanToggle& sw = Switch(static_cast<int>(k));
      EXPECT_EQ(c.anExpected[k], OutputCell(static_cast<int>(k)));
      if (c.aSwitches[k].nKind == kNoKind) {
        EXPECT_EQ(anStatesBefore[k], sw.m_nState);
        continue;
      }
      // A moved cell value also sets the shown state, as the cell XOR the inversion, just as
      // AddSwitch worked it out.
      EXPECT_EQ((c.anExpected[k] != 0) != (sw.m_bInvert != 0) ? 1 : 0, sw.m_nState);
    }
    // Pins without a selected switch keep their cells.
    for (int k = static_cast<int>(c.aSwitches.size()); k < 8; ++k) EXPECT_EQ(kUntouched, OutputCell(k));
  }
}

// The two cells are 1 and 0, so any shift with any fill or wrap would change at least one of them.
TEST_F(ZelvorViewShift, ArrowsDoNothingUntilAModeIsOnAndAfterItIsSwitchedOff) {
  AddSwitches({{100, 50, 1}, {200, 50, 0}});
  CCommandRouter router = Router();
  for (unsigned nArrow :
       {ID_SHIFT_SWITCHES_RIGHT, ID_SHIFT_SWITCHES_LEFT, ID_SHIFT_SWITCHES_UP, ID_SHIFT_SWITCHES_DOWN})
    router.Execute(nArrow);
  EXPECT_EQ(1, OutputCell(0));
  EXPECT_EQ(0, OutputCell(1));

  // On and off again.
  router.Execute(ID_SHIFT_WRAP);
  // A second press of the same mode key turns the mode off again.
  router.Execute(ID_SHIFT_WRAP);
  router.Execute(ID_SHIFT_SWITCHES_RIGHT);
  EXPECT_EQ(1, OutputCell(0));
  EXPECT_EQ(0, OutputCell(1));

  // Nothing selected: nothing moves, even with a mode on.
  router.Execute(ID_SHIFT_IN_ONE);
  // The toggles stay in the document and keep m_bSelected set; only the selection list is emptied,
  // and that is enough to stop the shift.
  m_pDoc->m_listSelToggles.clear();
  router.Execute(ID_SHIFT_SWITCHES_RIGHT);
  EXPECT_EQ(1, OutputCell(0));
  EXPECT_EQ(0, OutputCell(1));
}

// The steps run in order on one view, so each step's expected flags depend on the step before it.
TEST_F(ZelvorViewShift, ModeKeysSwitchOneModeAtATimeAndShowItInPaneTwo) {
  struct Step {
    unsigned nCommand;
    const char* szPane;
    int bZero, bOne, bWrap, nFill;
  };
  // Each step follows the one before.
  const Step aSteps[] = {
      {ID_SHIFT_IN_ZERO, "SH 0", 1, 0, 0, 0},
      {ID_SHIFT_IN_ZERO, "", 0, 0, 0, 0},
      {ID_SHIFT_IN_ONE, "SH 1", 0, 1, 0, 1},
      // Wrap keeps the fill of the mode before.
      {ID_SHIFT_WRAP, "WRP", 0, 0, 1, 1},
      {ID_SHIFT_IN_ZERO, "SH 0", 1, 0, 0, 0},
      {ID_SHIFT_WRAP, "WRP", 0, 0, 1, 0},
      {ID_SHIFT_WRAP, "", 0, 0, 0, 0},
      {ID_SHIFT_IN_ONE, "SH 1", 0, 1, 0, 1},
      {ID_SHIFT_IN_ONE, "", 0, 0, 0, 1},
  };
  CCommandRouter router = Router();
  for (const Step& s : aSteps) {
    SCOPED_TRACE(std::to_string(s.nCommand) + " -> " + s.szPane);
    ASSERT_TRUE(router.Execute(s.nCommand));
    // Pane 2 is empty while no shift mode is on.
    EXPECT_EQ(s.szPane, m_ui.StatusText(2));
    EXPECT_EQ(s.bZero, m_pView->m_bShiftInZero);
    EXPECT_EQ(s.bOne, m_pView->m_bShiftInOne);
    EXPECT_EQ(s.bWrap, m_pView->m_bShiftWrap);
    EXPECT_EQ(s.nFill, m_pView->m_nShiftFill);
  }
}

TEST_F(ZelvorViewShift, ToggleAndSetHighOrLowWriteTheStateOrItsInverse) {
  struct Case {
    const char* szWhat;
    unsigned nCommand;
    Sw sw;
    int nState;  // afterwards
    int nCell;
  };
  // Across these cases a toggled cell becomes 1 unless it held 1; for example, kUntouched (5) goes
  // to 1 while its state goes from 1 to 0.
  const Case aCases[] = {
      {"toggle off to on", ID_TOGGLE_SELECTED_SWITCHES, {100, 50, 0}, 1, 1},
      {"toggle on to off", ID_TOGGLE_SELECTED_SWITCHES, {100, 50, 1}, 0, 0},
      // The state and the cell flip each on its own.
      {"toggle inverted", ID_TOGGLE_SELECTED_SWITCHES, {100, 50, 1, 1}, 1, 0},
      {"toggle a cell holding neither 0 nor 1", ID_TOGGLE_SELECTED_SWITCHES, {100, 50, kUntouched}, 0, 1},
      {"set high", ID_SET_SELECTED_SWITCHES_HIGH, {100, 50, 0}, 1, 1},
      {"set high, inverted: shown on, cell 0", ID_SET_SELECTED_SWITCHES_HIGH, {100, 50, 1, 1}, 1, 0},
      {"set low", ID_SET_SELECTED_SWITCHES_LOW, {100, 50, 1}, 0, 0},
      {"set low, inverted: shown off, cell 1", ID_SET_SELECTED_SWITCHES_LOW, {100, 50, 0, 1}, 0, 1},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    // The second switch, on pin 1, has no cell kind. Its drive cell is never written and stays at
    // kUntouched.
    AddSwitches({c.sw, {200, 50, 0, 0, kNoKind}});
    CScanToggle& unbound = *m_pDoc->m_listToggles.back();
    unbound.m_nState = 0;
    m_pView->m_bRedrawAll = 0;
    ASSERT_TRUE(Router().Execute(c.nCommand));
    EXPECT_EQ(c.nState, Switch(0).m_nState);
    EXPECT_EQ(c.nCell, OutputCell(0));
    // The switch without a cell kind is left alone.
    EXPECT_EQ(0, unbound.m_nState);
    EXPECT_EQ(kUntouched, OutputCell(1));
    EXPECT_EQ(1, m_pView->m_bRedrawAll);
  }
}

// Scanning is off by default in this fixture, so switch commands warn while the flag is set.
TEST_F(ZelvorViewShift, SwitchCommandsWarnOncePerSwitchWhileScanningIsOffButArrowsDoNot) {
  AddSwitches({{100, 50, 0}, {200, 50, 0}});
  m_pDoc->m_bShowSwitchScanWarning = 1;
  auto ok = [](CDialog& d) { d.UserClick(IDOK); };
  // Two warnings are queued, one for each selected switch, and both are accepted with OK so the
  // writes still happen.
  m_ui.ExpectDialog(CDlgSwitchScanWarning::IDD, ok).ExpectDialog(CDlgSwitchScanWarning::IDD, ok);
  Router().Execute(ID_SET_SELECTED_SWITCHES_HIGH);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, OutputCell(0));
  EXPECT_EQ(1, OutputCell(1));

  Router().Execute(ID_SHIFT_IN_ZERO);
  Router().Execute(ID_SHIFT_SWITCHES_RIGHT);
  // No new dialog is queued before the shift, so this check shows that the shift showed none.
  m_ui.VerifyAllShown();

  // Turned off in the first warning, it stays away for the second switch.
  m_ui.ExpectDialog(CDlgSwitchScanWarning::IDD, [](CDialog& d) {
    d.UserClick(CDlgSwitchScanWarning::IDC_DO_NOT_SHOW);
    d.UserClick(IDOK);
  });
  // Only one dialog is queued for two switches. The do-not-show click clears the document flag,
  // and that stops the second warning.
  Router().Execute(ID_TOGGLE_SELECTED_SWITCHES);
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_pDoc->m_bShowSwitchScanWarning);

  // Scanning on: no warning.
  m_pDoc->m_bShowSwitchScanWarning = 1;
  // With scanning marked active, no warning is queued even though the flag is set again. The flag
  // is reset afterwards so it does not reach later state.
  m_pView->m_bScanActive = 1;
  Router().Execute(ID_SET_SELECTED_SWITCHES_LOW);
  m_ui.VerifyAllShown();
  m_pView->m_bScanActive = 0;
}

TEST_F(ZelvorViewShift, AcceleratorsRunWhereverTheViewIsAndNowhereWithoutIt) {
  const unsigned anCommands[] = {ID_TOGGLE_SELECTED_SWITCHES, ID_SET_SELECTED_SWITCHES_HIGH,
                                 ID_SET_SELECTED_SWITCHES_LOW, ID_SHIFT_SWITCHES_RIGHT, ID_SHIFT_SWITCHES_LEFT,
                                 ID_SHIFT_SWITCHES_UP, ID_SHIFT_SWITCHES_DOWN, ID_SHIFT_IN_ZERO, ID_SHIFT_WRAP,
                                 ID_SHIFT_IN_ONE};
  CCommandRouter withView = Router();
  // Without a view target nothing handles these IDs, so they come out disabled and Execute returns
  // false.
  CCommandRouter withoutView(CommandTargets{nullptr, m_pDoc.get(), nullptr});
  for (unsigned nId : anCommands) {
    SCOPED_TRACE(nId);
    // The command must be wired, not one of the IDs the test support marks as pending.
    EXPECT_FALSE(test::IsPendingCommand(nId));
    CCmdUI on(nId);
    withView.Update(on);
    EXPECT_TRUE(on.m_bEnabled);
    CCmdUI off(nId);
    withoutView.Update(off);
    EXPECT_FALSE(off.m_bEnabled);
    EXPECT_FALSE(withoutView.Execute(nId));
  }
}

}  // namespace zelvor_view_shift_test
}  // namespace tavrin
