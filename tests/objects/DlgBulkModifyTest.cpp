/*
 * Tests CDlgBulkModify, which lists one row per pin with a cell across the devices in
 * m_listDevices and lets the user mark, unmark, rename nets and recolour the selected rows. Row
 * edits change only the list; OK carries them to the pins and Cancel drops them. The fixture
 * builds two devices and registers raw pointers to them in the dialog. Run registers the scripted
 * user before DoModal and then checks that the dialog was shown. Column, Row and Colors read cell
 * text back from the list, and Pin reaches a pin of the chain so results can be checked once the
 * dialog has closed.
 */
#include "objects/dialogs/DlgBulkModify.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DlgSetPinColors.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace dlg_bulk_modify_test {

using test::CScriptedUi;
using test::MakeDevice;
using D = CDlgBulkModify;

// U1 (DUT1): pins B1, A10, GND (static), A2, 1. U2 (DUT2): pin 1. Nets are
// "NET" + the pin number.
class DlgBulkModify : public ::testing::Test {
 protected:
  void SetUp() override {
    // GND has no cell, so it is static and gets no row; U1's five pins therefore make four rows.
    m_chain.push_back(MakeDevice("DUT1", "U1",
                                 {{"B1", 0, 1, 2}, {"A10", 3, -1, -1}, {"GND", -1, -1, -1}, {"A2", -1, 4, 5},
                                  {"1", 6, 7, 8}},
                                 false, "NET"));
    m_chain.push_back(MakeDevice("DUT2", "U2", {{"1", 0, 1, 2}}, false, "NET"));
    // The dialog holds raw pointers, and m_chain keeps ownership.
    for (auto& p : m_chain) m_dlg.m_listDevices.push_back(p.get());
  }
  // Opens the dialog and plays the user.
  void Run(const std::function<void(D&)>& action) {
    m_ui.ExpectDialog<D>(D::IDD, action);
    // The return value is not checked; outcomes are read from the pins afterwards.
    m_dlg.DoModal();
    m_ui.VerifyAllShown();
  }
  static std::vector<std::string> Column(D& d, int nColumn) {
    std::vector<std::string> astr;
    CListCtrl list = d.GetListCtrl(D::IDC_ROWS);
    for (int n = 0; n < list.GetItemCount(); ++n) astr.push_back(list.GetItemText(n, nColumn));
    return astr;
  }
  static std::vector<std::string> Row(D& d, int nRow) {
    std::vector<std::string> astr;
    CListCtrl list = d.GetListCtrl(D::IDC_ROWS);
    // Columns run DUT, pin number, pin name, net name, marked, then the six colours: input high,
    // input low, output high, output low, tristate high, tristate low.
    for (int c = 0; c < D::kColumns; ++c) astr.push_back(list.GetItemText(nRow, c));
    return astr;
  }
  static std::vector<std::string> Colors(D& d, int nRow) {
    const std::vector<std::string> astr = Row(d, nRow);
    // Columns 5 to 10, the six colour names.
    return {astr.begin() + 5, astr.end()};
  }
  static void Select(D& d, std::initializer_list<int> anRows) {
    for (int n : anRows) d.UserSetSelected(D::IDC_ROWS, n, true);
  }
  CScanPin& Pin(int nDevice, int nIndex) {
    // nDevice counts from 1 in chain order, and nIndex indexes m_ppPins with static pins included.
    // So Pin(1, 3) is A2, although A2 is row 2 in the unsorted list.
    return std::next(m_chain.begin(), nDevice - 1)->get()->m_ppPins[static_cast<size_t>(nIndex)];
  }

  // m_chain is declared before m_dlg, so it is destroyed after the dialog that points into it.
  std::list<std::unique_ptr<CScanObj>> m_chain;
  D m_dlg;
  CScriptedUi m_ui;
};

TEST_F(DlgBulkModify, ColorNamesAndUnknownCodesShowRed) {
  // Codes 2 to 9 name the palette; any other code shows as upper-case RED, which tells it apart
  // from a real Red.
  const struct {
    int nColor;
    const char* szName;
  } cases[] = {
      {2, "Red"},    {3, "Green"}, {4, "Yellow"}, {5, "Blue"}, {6, "Purple"},
      {7, "Cyan"},   {8, "White"}, {9, "Black"},
      {0, "RED"},    // a pin never coloured
      {1, "RED"},    // just below the palette
      {10, "RED"},   // just above it
      {-1, "RED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nColor);
    EXPECT_EQ(c.szName, D::ColorName(c.nColor));
  }
}

TEST_F(DlgBulkModify, RowsCoverPinsWithCellsInDeviceAndPinOrder) {
  Pin(1, 0).m_bMarked = 1;
  Pin(1, 0).m_nInputHighColor = 3;
  // 12 lies outside the palette, so its column reads RED.
  Pin(1, 0).m_nInputLowColor = 12;
  Pin(1, 0).m_nOutputHighColor = 5;
  Pin(1, 0).m_nOutputLowColor = 9;
  Pin(1, 0).m_nTristateHighColor = 6;
  Pin(1, 0).m_nTristateLowColor = 7;
  Run([](D& d) {
    // Rows follow device order, then each device's own pin order, without sorting, and skip GND.
    EXPECT_EQ((std::vector<std::string>{"U1", "U1", "U1", "U1", "U2"}), Column(d, 0));
    EXPECT_EQ((std::vector<std::string>{"B1", "A10", "A2", "1", "1"}), Column(d, 1));
    EXPECT_EQ((std::vector<std::string>{"U1", "B1", "NB1", "NETB1", "YES", "Green", "RED", "Blue", "Black", "Purple",
                                        "Cyan"}),
              Row(d, 0));
    // Unmarked pins read NO.
    EXPECT_EQ("NO", Row(d, 1)[4]);
    const ControlState& list = d.Control(D::IDC_ROWS);
    // Eleven columns: five text columns and six colours.
    ASSERT_EQ(11u, list.columns.size());
    EXPECT_EQ("Pin Num", list.columns[1]);
    EXPECT_EQ("Tri Lo", list.columns[10]);
    d.UserClick(IDCANCEL);
  });
}

TEST_F(DlgBulkModify, PinNumberSortIsNaturalStableAndFlipsOnEachRepeat) {
  Run([](D& d) {
    // The two pins "1" keep device order ascending, and swap when reversed.
    const std::vector<std::string> ascending{"1", "1", "A2", "A10", "B1"};
    const std::vector<std::string> ascendingDuts{"U1", "U2", "U1", "U1", "U1"};
    const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
    const std::vector<std::string> descendingDuts(ascendingDuts.rbegin(), ascendingDuts.rend());
    // Column 1 compares pin numbers naturally, so A2 comes before A10.
    d.UserClickColumn(D::IDC_ROWS, 1);
    EXPECT_EQ(ascending, Column(d, 1));
    EXPECT_EQ(ascendingDuts, Column(d, 0));
    // A second click on the same column reverses the whole list, so the two equal pins 1 now come
    // U2 first.
    d.UserClickColumn(D::IDC_ROWS, 1);
    EXPECT_EQ(descending, Column(d, 1));
    EXPECT_EQ(descendingDuts, Column(d, 0));
    d.UserClickColumn(D::IDC_ROWS, 1);
    EXPECT_EQ(ascending, Column(d, 1));
    EXPECT_EQ(ascendingDuts, Column(d, 0));
    // Another column sorts afresh, ascending.
    d.UserClickColumn(D::IDC_ROWS, 3);
    // Net names sort as plain text, unlike the pin column, so NETA10 comes before NETA2; the two
    // NET1 rows keep device order.
    EXPECT_EQ((std::vector<std::string>{"NET1", "NET1", "NETA10", "NETA2", "NETB1"}), Column(d, 3));
    EXPECT_EQ((std::vector<std::string>{"U1", "U2", "U1", "U1", "U1"}), Column(d, 0));
    d.UserClick(IDCANCEL);
  });
}

TEST_F(DlgBulkModify, MarkSortListsUnmarkedFirstAndSortingClearsTheSelection) {
  Run([](D& d) {
    // Rows 1 and 3 are A10 and U1's pin 1.
    Select(d, {1, 3});
    d.UserClick(D::IDC_MARK);
    EXPECT_EQ((std::vector<std::string>{"NO", "YES", "NO", "YES", "NO"}), Column(d, 4));
    d.UserClickColumn(D::IDC_ROWS, 4);
    // Sorting by mark puts NO before YES and keeps the earlier order inside each group.
    EXPECT_EQ((std::vector<std::string>{"NO", "NO", "NO", "YES", "YES"}), Column(d, 4));
    EXPECT_EQ((std::vector<std::string>{"B1", "A2", "1", "A10", "1"}), Column(d, 1));
    EXPECT_EQ(0, d.GetListCtrl(D::IDC_ROWS).GetSelectedCount());
    // With nothing selected the row edits change nothing.
    d.UserClick(D::IDC_UNMARK);
    EXPECT_EQ((std::vector<std::string>{"NO", "NO", "NO", "YES", "YES"}), Column(d, 4));
    // After the sort, row 4 is U1's pin 1, the last marked row.
    Select(d, {4});
    d.UserClick(D::IDC_UNMARK);
    EXPECT_EQ("NO", Row(d, 4)[4]);
    d.UserClick(IDOK);
  });
  // Pin(1, 1) is A10, still marked; U1's pin 1 was unmarked again, and the untouched pins stay 0.
  EXPECT_EQ((std::vector<int>{0, 1, 0, 0, 0}), (std::vector<int>{Pin(1, 0).m_bMarked, Pin(1, 1).m_bMarked,
                                                                 Pin(1, 3).m_bMarked, Pin(1, 4).m_bMarked,
                                                                 Pin(2, 0).m_bMarked}));
}

TEST_F(DlgBulkModify, NetNameGoesToSelectedRowsOnlyAndReachesPinsAtOk) {
  Run([](D& d) {
    // Rows 0, 2 and 4 are B1, A2 and U2's pin 1.
    Select(d, {0, 2, 4});
    d.UserEditText(D::IDC_NET_NAME, "CLK");
    d.UserClick(D::IDC_APPLY_NET_NAME);
    EXPECT_EQ((std::vector<std::string>{"CLK", "NETA10", "CLK", "NET1", "CLK"}), Column(d, 3));
    // Rows change, pins wait for OK or Apply.
    d.UserSetSelected(D::IDC_ROWS, 0, false);
    d.UserSetSelected(D::IDC_ROWS, 2, false);
    d.UserEditText(D::IDC_NET_NAME, "");
    // An empty net name is applied as it is, clearing row 4's net.
    d.UserClick(D::IDC_APPLY_NET_NAME);
    EXPECT_EQ("", Row(d, 4)[3]);
    d.UserClick(IDOK);
  });
  EXPECT_EQ("CLK", Pin(1, 0).m_strNetName);
  EXPECT_EQ("NETA10", Pin(1, 1).m_strNetName);
  EXPECT_EQ("NETGND", Pin(1, 2).m_strNetName);  // static: no row, untouched
  EXPECT_EQ("CLK", Pin(1, 3).m_strNetName);
  EXPECT_EQ("NET1", Pin(1, 4).m_strNetName);
  // U2's pin 1 took the empty name at OK.
  EXPECT_EQ("", Pin(2, 0).m_strNetName);
}

TEST_F(DlgBulkModify, CancelWritesNothing) {
  Run([](D& d) {
    // The rows are selected, renamed and marked, yet after Cancel the pins checked still hold
    // their opening names and marks.
    Select(d, {0, 1, 2, 3, 4});
    d.UserEditText(D::IDC_NET_NAME, "X");
    d.UserClick(D::IDC_APPLY_NET_NAME);
    d.UserClick(D::IDC_MARK);
    d.UserClick(IDCANCEL);
  });
  EXPECT_EQ("NETB1", Pin(1, 0).m_strNetName);
  EXPECT_EQ(0, Pin(1, 0).m_bMarked);
  EXPECT_EQ("NET1", Pin(2, 0).m_strNetName);
}

// Only the ticked pin type's pair changes: the others keep each row's own
// colours rather than taking the colour dialog's presets.
TEST_F(DlgBulkModify, SetColorsChangesOnlyTheTickedPairs) {
  // Every pin starts with the same six colours, so a changed value shows which pair the colour
  // dialog wrote.
  for (auto& device : m_chain)
    for (CScanPin& pin : device->m_ppPins) {
      pin.m_nInputHighColor = 4;
      pin.m_nInputLowColor = 5;
      pin.m_nOutputHighColor = 3;
      pin.m_nOutputLowColor = 8;
      pin.m_nTristateHighColor = 2;
      pin.m_nTristateLowColor = 9;
    }
  m_ui.ExpectDialog<D>(D::IDD, [](D& d) {
    // Rows 1 and 4 are A10 and U2's pin 1.
    Select(d, {1, 4});
    d.UserClick(D::IDC_SET_COLORS);
    // The first click opens the colour dialog scripted to set the input pair; the second opens one
    // that is cancelled.
    d.UserClick(D::IDC_SET_COLORS);
    // Only the input pair changed: positions 4 and 5 became codes 6 and 7, Purple and Cyan.
    EXPECT_EQ((std::vector<std::string>{"Purple", "Cyan", "Green", "White", "Red", "Black"}), Colors(d, 1));
    EXPECT_EQ((std::vector<std::string>{"Yellow", "Blue", "Green", "White", "Red", "Black"}), Colors(d, 0));
    d.UserClick(IDOK);
  });
  m_ui.ExpectDialog<CDlgSetPinColors>(CDlgSetPinColors::IDD, [](CDlgSetPinColors& c) {
    c.UserClick(CDlgSetPinColors::IDC_INPUT);
    c.UserSetPos(CDlgSetPinColors::IDC_INPUT_HIGH, 4);  // purple
    c.UserSetPos(CDlgSetPinColors::IDC_INPUT_LOW, 5);   // cyan
    c.UserClick(IDOK);
  });
  // Cancel in the colour dialog changes nothing.
  m_ui.ExpectDialog<CDlgSetPinColors>(CDlgSetPinColors::IDD, [](CDlgSetPinColors& c) {
    c.UserClick(CDlgSetPinColors::IDC_OUTPUT);
    c.UserClick(IDCANCEL);
  });
  // DoModal is called directly because Run registers a single dialog and this test expects three.
  m_dlg.DoModal();
  m_ui.VerifyAllShown();
  for (const CScanPin* pPin : {&Pin(1, 1), &Pin(2, 0)}) {
    EXPECT_EQ(6, pPin->m_nInputHighColor);
    EXPECT_EQ(7, pPin->m_nInputLowColor);
    EXPECT_EQ(3, pPin->m_nOutputHighColor);
    EXPECT_EQ(8, pPin->m_nOutputLowColor);
    EXPECT_EQ(2, pPin->m_nTristateHighColor);
    EXPECT_EQ(9, pPin->m_nTristateLowColor);
  }
  // Unselected rows keep their input colours 4 and 5.
  EXPECT_EQ(4, Pin(1, 0).m_nInputHighColor);
  EXPECT_EQ(5, Pin(1, 4).m_nInputLowColor);
}

}  // namespace dlg_bulk_modify_test
}  // namespace tavrin
