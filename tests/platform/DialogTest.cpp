/*
 * Tests for the dialog framework, run through CScriptedUi. Each test queues the dialogs, sheets
 * and message boxes it expects, in the order they will open. Each queued dialog carries a script
 * that acts as the user on the open window through UserClick, UserEditText and UserSelect, and
 * DoModal runs that queue. The tests cover loading and checking fields, refused OK presses, radio
 * groups, list views, disabled controls, nested modal dialogs, property-sheet page rules, the UI
 * log, the life of a modeless dialog, timers and ExitProgram.
 */
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "support/SampleDialog.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dialog_test {

using test::CSampleDialog;
using test::CScriptedUi;

TEST(Dialog, InitDialogLoadsFieldsIntoControls) {
  CScriptedUi ui;
  CSampleDialog dlg;
  dlg.m_nCount = 7;
  dlg.m_nMode = 2;
  // m_nMode 2 shows as the third radio button, IDC_MODE_C, so the mode is a zero-based index into
  // the A to C group.
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    EXPECT_EQ("7", d.GetDlgItemText(CSampleDialog::IDC_COUNT));
    EXPECT_EQ(0u, d.IsDlgButtonChecked(CSampleDialog::IDC_MODE_A));
    EXPECT_EQ(1u, d.IsDlgButtonChecked(CSampleDialog::IDC_MODE_C));
    EXPECT_EQ(3, d.GetListBox(CSampleDialog::IDC_ENTRIES).GetCount());
    EXPECT_EQ("Sample", d.Title());
    d.UserClick(IDCANCEL);
  });
  // DoModal returns the id of the button whose click ended the dialog.
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(7, dlg.m_nCount);
}

TEST(Dialog, RefusedOkKeepsTheDialogOpenUntilTheFieldsPass) {
  CScriptedUi ui;
  CSampleDialog dlg;
  // The message boxes are matched in the order they are queued, and they appear while the dialog's
  // script is still running. With the count at 42 and no entry selected, only the no-entry message
  // shows, so each refused OK shows a single message.
  ui.ExpectDialog(CSampleDialog::IDD,
                  [](CDialog& d) {
                    d.UserEditText(CSampleDialog::IDC_COUNT, "42");
                    d.UserClick(IDOK);  // no entry selected
                    EXPECT_FALSE(d.IsEnded());
                    d.UserSelect(CSampleDialog::IDC_ENTRIES, 1);
                    d.UserClick(IDOK);  // 42 is out of range
                    EXPECT_FALSE(d.IsEnded());
                    d.UserEditText(CSampleDialog::IDC_COUNT, "x9");
                    d.UserClick(IDOK);  // not a number
                    EXPECT_FALSE(d.IsEnded());
                    // The blanks around the 9 are accepted: the count is read as 9.
                    d.UserEditText(CSampleDialog::IDC_COUNT, " 9 ");
                    d.UserClick(CSampleDialog::IDC_VERBOSE);
                    d.UserClick(CSampleDialog::IDC_MODE_B);
                    d.UserClick(IDOK);
                  })
      .ExpectMessageBox(CSampleDialog::kNoEntryMessage)
      .ExpectMessageBox("Enter an integer between 1 and 10.")
      .ExpectMessageBox("Please enter an integer.");
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(9, dlg.m_nCount);
  EXPECT_EQ(1, dlg.m_bVerbose);
  // IDC_MODE_B is the second button of the group, so the mode becomes 1.
  EXPECT_EQ(1, dlg.m_nMode);
  EXPECT_EQ(1, dlg.m_nEntry);
}

TEST(Dialog, RadioClickUnchecksTheRestOfItsGroup) {
  CScriptedUi ui;
  CSampleDialog dlg;
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    d.UserClick(CSampleDialog::IDC_MODE_C);
    d.UserClick(CSampleDialog::IDC_MODE_B);
    // GetCheckedRadioButton looks between the first and last ids given and returns the one that is
    // checked.
    EXPECT_EQ(CSampleDialog::IDC_MODE_B,
              d.GetCheckedRadioButton(CSampleDialog::IDC_MODE_A, CSampleDialog::IDC_MODE_C));
    EXPECT_EQ(0u, d.IsDlgButtonChecked(CSampleDialog::IDC_MODE_C));
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
}

TEST(Dialog, ListViewSelectionFollowsTheUser) {
  CScriptedUi ui;
  CSampleDialog dlg;
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    constexpr int kRows = 5000;
    // Control gives the state of an id that is not in the layout, and setting its kind turns that
    // state into a list view the script can drive.
    d.Control(kRows).kind = ControlKind::ListView;
    CListCtrl rows = d.GetListCtrl(kRows);
    for (const char* text : {"a", "b", "c"}) rows.InsertItem(rows.GetItemCount(), text);
    d.UserSelect(kRows, 2);
    d.UserSelect(kRows, 1);  // a single-selection view keeps one row
    EXPECT_EQ(1, rows.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1, rows.GetSelectedCount());
    // Selecting row -1 clears the selection.
    d.UserSelect(kRows, -1);
    EXPECT_EQ(0, rows.GetSelectedCount());
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
}

// A list of text rows takes rows at its end only, reads them back whole, and
// keeps no per-row item beside them.
TEST(Dialog, TextRowListAppendsAndReadsBackItsRows) {
  CScriptedUi ui;
  CSampleDialog dlg;
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    constexpr int kRows = 5000;
    d.Control(kRows).kind = ControlKind::ListView;
    d.Control(kRows).style = CS_TEXTROWS;
    CListCtrl rows = d.GetListCtrl(kRows);
    // On an empty list, index 0 is the end, so the insert is accepted.
    EXPECT_EQ(rows.InsertItem(0, "a"), 0);
    EXPECT_EQ(rows.InsertItem(-1, "b"), 1);
    // An index past the end, 7 on a list of two rows, appends, giving row 2.
    EXPECT_EQ(rows.InsertItem(7, ""), 2);
    // Inserting before a row would move every row after it.
    EXPECT_EQ(rows.InsertItem(1, "x"), -1);
    EXPECT_EQ(rows.GetItemCount(), 3);
    EXPECT_EQ(rows.GetItemText(1, 0), "b");
    EXPECT_EQ(rows.GetItemText(2, 0), "");
    // A column or row past the end reads back as an empty string rather than failing.
    EXPECT_EQ(rows.GetItemText(1, 1), "");
    EXPECT_EQ(rows.GetItemText(3, 0), "");
    // Text rows are kept outside items, so items stays empty.
    EXPECT_TRUE(d.Control(kRows).items.empty());
    // Row 2 exists, so the call returns 1 and moves scrollRow to it. Row 3 is past the last row
    // and gives 0.
    EXPECT_EQ(rows.EnsureVisible(2, 0), 1);
    EXPECT_EQ(d.Control(kRows).scrollRow, 2);
    EXPECT_EQ(rows.EnsureVisible(3, 0), 0);
    rows.DeleteAllItems();
    EXPECT_EQ(rows.GetItemCount(), 0);
    EXPECT_EQ(rows.InsertItem(0, "c"), 0);
    EXPECT_EQ(rows.GetItemText(0, 0), "c");
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
}

// A list row's revision is new whenever its text is, and only then, so that a
// window showing the list converts again only the rows whose text changed: a
// selection, a picture or another row going leaves it as it was.
TEST(Dialog, ListRowRevisionChangesWithItsTextOnly) {
  CScriptedUi ui;
  CSampleDialog dlg;
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    constexpr int kRows = 5000;
    d.Control(kRows).kind = ControlKind::ListView;
    d.Control(kRows).style = CS_MULTISELECT;
    CListCtrl rows = d.GetListCtrl(kRows);
    // The revision is read straight from the control state's items.
    const auto revision = [&d](int nRow) { return d.Control(kRows).items[static_cast<size_t>(nRow)].revision; };
    struct Case {
      const char* name;
      std::function<void()> change;
      // The looked-at row has two indexes because deleting row 0 moves the row that was at 1 to 0.
      int nBefore;  // the row looked at, before the change
      int nAfter;   // and after it
      bool bNewRevision;
    };
    const Case cases[] = {
        {"selected", [&] { rows.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); }, 1, 1, false},
        {"selected by the user", [&] { d.UserSetSelected(kRows, 1, false); }, 1, 1, false},
        {"new picture", [&] { rows.SetItemImage(1, 3); }, 1, 1, false},
        {"checked", [&] { rows.SetCheck(1, 1); }, 1, 1, false},
        {"data", [&] { rows.SetItemData(1, 42); }, 1, 1, false},
        {"the row before it deleted", [&] { rows.DeleteItem(0); }, 1, 0, false},
        {"new text", [&] { rows.SetItemText(0, 0, "B"); }, 0, 0, true},
        {"new text in another column", [&] { rows.SetItemText(0, 1, "b2"); }, 0, 0, true},
        {"deleted and inserted with the same text",
         [&] {
           rows.DeleteItem(0);
           rows.InsertItem(0, "B");
         },
         0, 0, true},
    };
    for (const char* text : {"a", "b", "c"}) rows.InsertItem(rows.GetItemCount(), text);
    // Two rows inserted one after the other get different revisions, and neither is zero.
    EXPECT_NE(revision(0), 0u);
    EXPECT_NE(revision(0), revision(1));
    // The cases run in order on one list, so each starts from what the one before it left. The
    // last case shows that a revision is not derived from the text alone: the same "B" comes back
    // with a new revision.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::uint64_t nOld = revision(c.nBefore);
      c.change();
      EXPECT_EQ(revision(c.nAfter) != nOld, c.bNewRevision);
    }
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
}

// Many rows deleted at once leave the rest as DeleteItem on each would, with
// one change of the rows for a window to see.
TEST(Dialog, ListRowsDeletedAtOnceLeaveTheRestAsTheyWere) {
  CScriptedUi ui;
  CSampleDialog dlg;
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    constexpr int kRows = 5000;
    ControlState& state = d.Control(kRows);
    state.kind = ControlKind::ListView;
    state.style = CS_MULTISELECT;
    CListCtrl rows = d.GetListCtrl(kRows);
    // The third argument gives each row a picture, 1.
    for (const char* text : {"a", "b", "c", "d", "e", "f"}) rows.InsertItem(rows.GetItemCount(), text, 1);
    rows.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    // curSel is set by hand to the selected row, so that its renumbering can be checked.
    state.curSel = 4;
    const std::uint64_t nRevisionF = state.items[5].revision;
    const std::uint64_t nEdits = state.rowEdits;
    // Rows outside the list are passed over.
    EXPECT_EQ(rows.DeleteItems({-1, 0, 2, 3, 9}), 3);
    std::vector<std::string> texts;
    for (const ListItem& item : state.items) texts.push_back(item.columns[0]);
    EXPECT_EQ(texts, (std::vector<std::string>{"b", "e", "f"}));
    EXPECT_EQ(rows.GetItemState(1, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_EQ(rows.GetSelectedCount(), 1);
    // Row e moved from 4 to 1, and the current selection follows it.
    EXPECT_EQ(state.curSel, 1);
    // Row f moved from 5 to 2 with its revision unchanged.
    EXPECT_EQ(state.items[2].revision, nRevisionF);
    EXPECT_EQ(state.rowEdits, nEdits + 1);
    // Nothing deleted is no change.
    EXPECT_EQ(rows.DeleteItems({3}), 0);
    EXPECT_EQ(state.rowEdits, nEdits + 1);
    // Deleting the row that holds the current selection leaves curSel at -1.
    EXPECT_EQ(rows.DeleteItems({1}), 1);
    EXPECT_EQ(state.curSel, -1);
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
}

TEST(Dialog, ColumnClickTellsWhichHeading) {
  CScriptedUi ui;
  CSampleDialog dlg;
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    constexpr int kRows = 5000;
    d.Control(kRows).kind = ControlKind::ListView;
    CListCtrl rows = d.GetListCtrl(kRows);
    rows.InsertColumn(0, "Name");
    rows.InsertColumn(0, "Num", LVCFMT_RIGHT);  // inserted before: formats move with their columns
    // A column inserted without a format gets LVCFMT_LEFT.
    EXPECT_EQ(d.Control(kRows).columnFormats, (std::vector<int>{LVCFMT_RIGHT, LVCFMT_LEFT}));
    d.UserClickColumn(kRows, 1);
    EXPECT_EQ(1, d.Control(kRows).clickedColumn);
    d.UserClickColumn(kRows, 2);  // no such heading: nothing
    EXPECT_EQ(1, d.Control(kRows).clickedColumn);
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
}

TEST(Dialog, DisabledControlIgnoresTheUser) {
  CScriptedUi ui;
  CSampleDialog dlg;
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    // EnableWindow(0) disables the button, so the user's click is ignored and the dialog stays
    // open.
    d.GetDlgItem(IDOK)->EnableWindow(0);
    d.UserClick(IDOK);
    EXPECT_FALSE(d.IsEnded());
    d.GetDlgItem(CSampleDialog::IDC_COUNT)->EnableWindow(0);
    d.UserEditText(CSampleDialog::IDC_COUNT, "3");
    // The text stays at "5", the count the dialog loaded when it opened.
    EXPECT_EQ("5", d.GetDlgItemText(CSampleDialog::IDC_COUNT));
    d.UserClick(IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// A dialog whose button opens a second dialog and then asks a question.
class COuterDialog : public CDialog {
 public:
  // The outer dialog's id differs from the inner one's, so that each queued script finds its own
  // dialog.
  enum : int { IDD = 9002, IDC_MORE = 1101 };
  COuterDialog() : CDialog(IDD) {}
  const DialogLayout& GetLayout() const override {
    static const DialogLayout layout{IDD, "Outer",
                                     {{IDC_MORE, ControlKind::PushButton, "More...", 0, 0, 0},
                                      {IDOK, ControlKind::PushButton, "OK", 0, 1, 0}}};
    return layout;
  }
  const MessageMap& GetMessageMap() const override {
    // Only a BN_CLICKED from IDC_MORE reaches OnMore.
    static const MessageMap map{On(IDC_MORE, BN_CLICKED, &COuterDialog::OnMore)};
    return map;
  }
  // The inner dialog and the question run to their end inside this handler. Their results are
  // stored so the test can check them after the outer DoModal returns.
  void OnMore() {
    CSampleDialog inner;
    m_nInnerResult = inner.DoModal();
    m_nInnerCount = inner.m_nCount;
    m_nAnswer = AfxMessageBox("Keep it?", MB_YESNO | MB_ICONQUESTION);
  }
  int m_nInnerResult = 0;
  int m_nInnerCount = 0;
  int m_nAnswer = 0;
};

TEST(Dialog, NestedDialogsRunInTheOrderTheyOpen) {
  CScriptedUi ui;
  COuterDialog outer;
  // The queue holds the outer dialog, then the inner one, then the question. The outer script's
  // click on IDC_MORE runs the inner script and answers the box before the outer script's next
  // line, the click on IDOK, runs.
  ui.ExpectDialog(COuterDialog::IDD,
                  [](CDialog& d) {
                    d.UserClick(COuterDialog::IDC_MORE);
                    d.UserClick(IDOK);
                  })
      .ExpectDialog(CSampleDialog::IDD,
                    [](CDialog& d) {
                      d.UserEditText(CSampleDialog::IDC_COUNT, "3");
                      d.UserSelect(CSampleDialog::IDC_ENTRIES, 0);
                      d.UserClick(IDOK);
                    })
      .ExpectMessageBox("Keep it?", IDNO);
  EXPECT_EQ(IDOK, outer.DoModal());
  EXPECT_EQ(IDOK, outer.m_nInnerResult);
  EXPECT_EQ(3, outer.m_nInnerCount);
  EXPECT_EQ(IDNO, outer.m_nAnswer);
}

// A page that counts its set-ups, activations and OKs. When m_bRefuseToLeave is set, OnKillActive
// returns 0, and the sheet then stays on this page.
class CCountingPage : public CPropertyPage {
 public:
  // The page's layout has no controls, only the id and the title.
  CCountingPage(int id, std::string title) : CPropertyPage(id), m_layout{id, std::move(title), {}} {}
  const DialogLayout& GetLayout() const override { return m_layout; }
  int OnInitDialog() override {
    ++m_nInits;
    return CPropertyPage::OnInitDialog();
  }
  int OnSetActive() override {
    ++m_nActivations;
    return 1;
  }
  int OnKillActive() override { return m_bRefuseToLeave ? 0 : 1; }
  void OnOK() override { ++m_nOks; }

  DialogLayout m_layout;
  int m_nInits = 0;
  int m_nActivations = 0;
  int m_nOks = 0;
  bool m_bRefuseToLeave = false;
};

TEST(PropertySheet, PageThatRefusesToBeLeftKeepsTheSheetOnIt) {
  CScriptedUi ui;
  CCountingPage first(9101, "First"), second(9102, "Second"), third(9103, "Third");
  CPropertySheet sheet("Settings");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.AddPage(&third);
  ui.ExpectSheet("Settings", [&](CPropertySheet& s) {
    EXPECT_EQ(1, first.m_nInits);
    EXPECT_EQ(0, second.m_nInits);
    first.m_bRefuseToLeave = true;
    // The first page refuses to be left, so the move fails and the sheet stays on index 0.
    EXPECT_FALSE(s.SetActivePage(1));
    EXPECT_EQ(0, s.GetActiveIndex());
    first.m_bRefuseToLeave = false;
    EXPECT_TRUE(s.SetActivePage(1));
    EXPECT_TRUE(s.SetActivePage(0));
    EXPECT_TRUE(s.SetActivePage(1));
    second.m_bRefuseToLeave = true;
    // PressOK asks the active page to be left too, so the refusal keeps the sheet open.
    EXPECT_FALSE(s.PressOK());  // refused on OK too
    EXPECT_FALSE(s.IsEnded());
    second.m_bRefuseToLeave = false;
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_EQ(IDOK, sheet.DoModal());
  // First is activated twice, at the start and on the move back to index 0, but set up only once:
  // OnInitDialog does not run again when a page is shown again.
  EXPECT_EQ(1, first.m_nInits);  // once, when first shown
  EXPECT_EQ(1, second.m_nInits);
  EXPECT_EQ(2, first.m_nActivations);
  EXPECT_EQ(2, second.m_nActivations);
  // OnOK reaches only the pages that were set up.
  EXPECT_EQ(1, first.m_nOks);
  EXPECT_EQ(1, second.m_nOks);
  EXPECT_EQ(0, third.m_nInits);  // never shown: neither created nor told OK
  EXPECT_EQ(0, third.m_nOks);
}

TEST(PropertySheet, StartsOnTheStartPage) {
  CScriptedUi ui;
  CCountingPage first(9101, "First"), second(9102, "Second");
  // The second argument is the start page, so the first page is never shown and never set up.
  CPropertySheet sheet("Settings", 1);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ui.ExpectSheet("Settings", [](CPropertySheet& s) {
    EXPECT_EQ(1, s.GetActiveIndex());
    s.PressCancel();
  });
  EXPECT_EQ(IDCANCEL, sheet.DoModal());
  EXPECT_EQ(0, first.m_nInits);
}

// The sheet starts with an empty caption and sets it after the base set-up. The scripted UI finds
// the sheet by that later title.
class CTitledSheet : public CPropertySheet {
 public:
  CTitledSheet() : CPropertySheet("") {}
  int OnInitDialog() override {
    CPropertySheet::OnInitDialog();
    SetWindowText("Titled after set-up");
    return 1;
  }
};

TEST(PropertySheet, DisabledPageKeepsItsTabButIsNeverShown) {
  CScriptedUi ui;
  CCountingPage first(9101, "First"), second(9102, "Second"), third(9103, "Third");
  CTitledSheet sheet;
  sheet.m_nStartPage = 0;
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.AddPage(&third);
  // A disabled page keeps its place in the sheet: GetPageCount still reports three pages.
  sheet.EnablePage(0, false);
  sheet.EnablePage(1, false);
  ui.ExpectSheet("Titled after set-up", [&](CPropertySheet& s) {
    EXPECT_EQ(2, s.GetActiveIndex());  // a disabled start page gives way to the first enabled one
    // Moving to a disabled page fails, and the active page stays where it was.
    EXPECT_FALSE(s.SetActivePage(1));
    EXPECT_EQ(2, s.GetActiveIndex());
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_EQ(IDOK, sheet.DoModal());
  EXPECT_EQ(3, sheet.GetPageCount());
  EXPECT_EQ(0, first.m_nInits + second.m_nInits);
  EXPECT_EQ(1, third.m_nOks);
}

TEST(ScriptedUi, RecordsCursorBeepStatusAndHelp) {
  CScriptedUi ui;
  {
    // The wait cursor lasts for this block: the depth is 1 inside it and back to 0 after it.
    CWaitCursor wait;
    EXPECT_EQ(1, ui.WaitCursorDepth());
    MessageBeep();
    SetStatusPaneText(0, "Device: DUT1");
  }
  CSampleDialog dlg;
  ui.ExpectDialog(CSampleDialog::IDD, [](CDialog& d) {
    d.UserClick(IDHELP);  // no Help button in the layout: nothing happens
    d.Control(IDHELP).kind = ControlKind::PushButton;
    d.UserClick(IDHELP);
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_EQ(0, ui.WaitCursorDepth());
  EXPECT_EQ("Device: DUT1", ui.StatusText(0));
  // The log holds the events in the order they happened. The help entry appears only once IDHELP
  // has a push button.
  std::vector<std::string> expected{"wait on", "beep", "status 0 Device: DUT1", "wait off",
                                    "help 0x22329"};
  EXPECT_EQ(expected, ui.Log());
}

TEST(Dialog, ModelessDialogLivesFromCreateToDestroyWindow) {
  CScriptedUi ui;
  CSampleDialog dlg;
  dlg.m_nCount = 4;
  // Create opens the dialog without a modal loop and loads its fields at once.
  EXPECT_TRUE(dlg.Create());
  EXPECT_TRUE(dlg.IsOpen());
  EXPECT_EQ("4", dlg.GetDlgItemText(CSampleDialog::IDC_COUNT));  // initialised on creation
  // SetTimer returns the id it was given. The scripted UI keeps the timer under a key of its own,
  // which is the number the log shows.
  EXPECT_EQ(7u, dlg.SetTimer(7, 250));
  std::string key = std::to_string(ui.RunningTimers().at(0));
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_FALSE(dlg.IsOpen());
  EXPECT_FALSE(IsTimerSet(&dlg, 7));  // its timers go with the window
  // A second DestroyWindow finds no window and returns false.
  EXPECT_FALSE(dlg.DestroyWindow());
  std::vector<std::string> expected{"modeless 9001", "timer start " + key + " 250",
                                    "timer stop " + key, "destroy 9001"};
  EXPECT_EQ(expected, ui.Log());
}

// Counts the ticks it receives and keeps the last id. When m_pUi is set, each tick runs a nested
// round of every timer, so re-entry can be tested.
class CTickCounter : public ITimerTarget {
 public:
  void OnTimer(unsigned id) override {
    ++m_nTicks;
    m_nLastId = id;
    // A modal dialog opened from a tick lets other ticks arrive meanwhile.
    if (m_pUi) m_pUi->TickAll();
  }
  int m_nTicks = 0;
  unsigned m_nLastId = 0;
  test::CScriptedUi* m_pUi = nullptr;
};

TEST(Timers, NoTickForAKilledTimerNorInsideARunningTick) {
  CScriptedUi ui;
  CTickCounter counter;
  // The free SetTimer returns the id it was given, here 1.
  ASSERT_EQ(1u, SetTimer(&counter, 1, 80));
  ui.TickAll();
  EXPECT_EQ(1, counter.m_nTicks);
  EXPECT_EQ(1u, counter.m_nLastId);

  counter.m_pUi = &ui;
  ui.TickAll();
  // During the nested round, the timer whose tick is running is passed over, so the count reaches
  // 2 and not 3, and the nesting does not recurse.
  EXPECT_EQ(2, counter.m_nTicks);  // the nested round did not reach it

  int key = ui.RunningTimers().at(0);
  EXPECT_TRUE(KillTimer(&counter, 1));
  // A tick fired under the key of a killed timer reaches nothing.
  FireTimer(key);  // a tick already on its way when the timer was killed
  EXPECT_EQ(2, counter.m_nTicks);
  // A timer can be killed only once: the second KillTimer finds nothing and returns false.
  EXPECT_FALSE(KillTimer(&counter, 1));
  EXPECT_TRUE(ui.RunningTimers().empty());
}

TEST(ScriptedUi, ExitProgramEndsWithTheCode) {
  EXPECT_EXIT(
      {
        CScriptedUi ui;
        ExitProgram(3);
      },
      ::testing::ExitedWithCode(3), "ExitProgram\\(3\\)");
}

}  // namespace dialog_test
}  // namespace tavrin
