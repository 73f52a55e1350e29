// The script and log viewers' lists, which read their rows from the dialog as
// they paint them: every change the dialog makes reaches the list, with the
// user's place and selection where they stand, and the user's gestures reach
// the dialog. What the list converts of the rows' text is what it shows.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ListViewDelegate.h"
#include "QtDialogTestSupport.h"
#include "RowText.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"

namespace tavrin {
namespace many_rows_view_test {

using test::BackendGuard;
using test::OnScreen;
using test::QtTextGuard;
using test::WaitFor;
using test::WidgetOf;

std::vector<std::string> Script(int nLines) {
  std::vector<std::string> lines;
  for (int n = 0; lines.size() < static_cast<size_t>(nLines); ++n) {
    lines.push_back(std::string(kStepMarker) + " " + std::to_string(n + 1) + ":");
    lines.push_back("\tSDR 16 TDI (" + std::to_string(1000 + n) + ");");
  }
  lines.resize(static_cast<size_t>(nLines));
  return lines;
}

QImage IconOf(const QAbstractItemView* view, int nRow) {
  const QVariant icon = view->model()->index(nRow, 0).data(Qt::DecorationRole);
  return icon.isValid() ? qvariant_cast<QIcon>(icon).pixmap(view->iconSize()).toImage() : QImage();
}

// What differs between the rows the dialog holds and those the list shows,
// empty when they agree: count, text, picture and selection.
std::string Difference(const QAbstractItemView* view, const ControlState& state) {
  const int nRows = view->model()->rowCount();
  if (nRows != static_cast<int>(state.items.size()))
    return "rows " + std::to_string(nRows) + " of " + std::to_string(state.items.size());
  for (int i = 0; i < nRows; ++i) {
    const ListItem& item = state.items[static_cast<size_t>(i)];
    const QModelIndex index = view->model()->index(i, 0);
    if (index.data().toString().toStdString() != item.columns[0]) return "text of row " + std::to_string(i);
    const QImage wanted = item.image >= 0 ? IconOf(view, i) : QImage();
    if (item.image >= 0 && wanted.isNull()) return "no picture on row " + std::to_string(i);
    if (view->selectionModel()->isSelected(index) != item.selected) return "selection of row " + std::to_string(i);
  }
  return {};
}

class ManyRowsView : public ::testing::Test {
 protected:
  void OpenScript(int nLines) {
    m_svf.m_strFile = "rows.svf";
    m_svf.m_astrLines = Script(nLines);
    m_svf.m_nLines = nLines;
    m_svf.m_anMarks.assign(static_cast<size_t>(nLines), kMarkPlain);
    m_svf.m_anMarks[0] = kMarkCurrent;
    Open(m_svf, CDlgViewSvfFile::IDC_SVF_LINES, nLines);
  }
  void OpenLog(int nLines) {
    m_log.m_strFile = "rows.log";
    m_log.m_astrLines = Script(nLines);
    m_log.m_nLines = nLines;
    Open(m_log, CDlgViewLogFile::IDC_LOG_LINES, nLines);
  }
  template <class TViewer>
  void Open(TViewer& viewer, int id, int nLines) {
    viewer.Create(nullptr);
    viewer.InitList();
    viewer.ShowWindow(SW_SHOW);
    m_pView = WidgetOf<QAbstractItemView>(viewer, id);
    ASSERT_NE(m_pView, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView->window()));
    // Rows wider than the window scroll sideways once the bar is up.
    const bool bWide = m_pView->viewport()->width() < viewer.Control(id).columnWidths[0];
    ASSERT_TRUE(WaitFor([&] {
      return m_pView->model()->rowCount() == nLines && (!bWide || m_pView->horizontalScrollBar()->isVisible());
    }));
  }
  // Waits until the list shows the dialog's rows, on its screen as it draws them afresh.
  ::testing::AssertionResult Shown(CDialog& dialog, int id) {
    std::string strDifference;
    WaitFor([&] {
      strDifference = Difference(m_pView, dialog.Control(id));
      QWidget* rows = m_pView->viewport();
      if (strDifference.empty() && OnScreen(rows) != rows->grab().toImage().convertToFormat(QImage::Format_RGB32))
        strDifference = "the screen shows other pixels than the list draws";
      return strDifference.empty();
    });
    if (strDifference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << strDifference;
  }

  BackendGuard m_backend;
  QtTextGuard m_text;
  CDlgViewSvfFile m_svf;
  CDlgViewLogFile m_log;
  QAbstractItemView* m_pView = nullptr;
};

// Each change as the viewer's own calls make it, one after the other on one
// window: the list shows the dialog's rows after each, and a row redrawn
// where the user scrolled leaves the list there.
TEST_F(ManyRowsView, FollowsEveryChangeOfTheDialogsRows) {
  OpenScript(120);
  CListCtrl list = m_svf.GetListCtrl(CDlgViewSvfFile::IDC_SVF_LINES);
  QScrollBar* bar = m_pView->verticalScrollBar();
  struct Case {
    const char* name;
    std::function<void()> change;
    bool bKeepsPlace = false;  // the list stays where the user scrolled it
    int nPlaceRow = 61;        // the row the user scrolled to the middle of the list
  };
  const Case cases[] = {
      {"a row redrawn with a new mark and its tab as stored",
       [&] {
         m_svf.m_astrLines[61] = "\tSIR 8 TDI (A5);";
         m_svf.m_anMarks[61] = kMarkBreakpoint;
         m_svf.RefreshRow(61);
       },
       true},
      // The picture changes a row in place, in sight once the list has
      // scrolled to the new row at the end.
      {"a mark changed and a row added in one go",
       [&] {
         m_svf.m_anMarks[static_cast<size_t>(m_svf.m_nLines) - 3] = kMarkBreakDisabled;
         m_svf.ShowMarks();
         m_svf.m_astrLines.push_back("! added");
         m_svf.m_anMarks.push_back(kMarkNewLine);
         m_svf.m_nLines = static_cast<int>(m_svf.m_astrLines.size());
         m_svf.AddRow(m_svf.m_nLines - 1);
       },
       false,
       119},
      {"rows selected by the dialog", [&] { list.SetItemState(7, LVIS_SELECTED, LVIS_SELECTED); }},
      {"selected rows deleted",
       [&] {
         for (const int nRow : {3, 4, 40, 90}) m_svf.UserSetSelected(CDlgViewSvfFile::IDC_SVF_LINES, nRow, true);
         m_svf.OnDeleteLines();
       }},
      {"the deletion undone, every row filled anew", [&] { m_svf.OnUndoDelete(); }},
      {"every row filled anew with fewer lines",
       [&] {
         m_svf.m_nLines = 50;
         m_svf.FillList();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The user's place, a screen and more down, the redrawn row in sight.
    m_pView->scrollTo(m_pView->model()->index(c.nPlaceRow, 0), QAbstractItemView::PositionAtCenter);
    const int nPlace = bar->value();
    ASSERT_GT(nPlace, 0);
    // The list has drawn the rows there before the change.
    ASSERT_TRUE(Shown(m_svf, CDlgViewSvfFile::IDC_SVF_LINES));
    c.change();
    ASSERT_TRUE(Shown(m_svf, CDlgViewSvfFile::IDC_SVF_LINES));
    if (c.bKeepsPlace) {
      EXPECT_EQ(bar->value(), nPlace);
    }
  }
  // A refilled row shows its tab as three blanks.
  EXPECT_EQ(m_pView->model()->index(1, 0).data().toString(), QStringLiteral("   SDR 16 TDI (1000);"));
  m_svf.DestroyWindow();
}

// The user's clicks, Shift and Ctrl included, the arrow keys and a right
// click reach the dialog as the rows they touched.
TEST_F(ManyRowsView, UserGesturesReachTheDialog) {
  OpenLog(40);
  const ControlState& state = m_log.Control(CDlgViewLogFile::IDC_LOG_LINES);
  const auto selected = [&state] {
    std::vector<int> rows;
    for (size_t i = 0; i < state.items.size(); ++i)
      if (state.items[i].selected) rows.push_back(static_cast<int>(i));
    return rows;
  };
  const auto at = [this](int nRow) { return m_pView->visualRect(m_pView->model()->index(nRow, 0)).center(); };
  QWidget* rows = m_pView->viewport();
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, at(2));
  EXPECT_EQ(selected(), (std::vector<int>{2}));
  QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, at(6));
  EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5, 6}));
  QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, at(4));
  EXPECT_EQ(selected(), (std::vector<int>{2, 3, 5, 6}));
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, at(10));
  QTest::keyClick(m_pView, Qt::Key_Down);
  EXPECT_EQ(selected(), (std::vector<int>{11}));
  QTest::keyClick(m_pView, Qt::Key_End);
  EXPECT_EQ(selected(), (std::vector<int>{39}));
  const QScrollBar* bar = m_pView->verticalScrollBar();
  EXPECT_TRUE(WaitFor([bar] { return bar->value() == bar->maximum(); }));
  EXPECT_TRUE(Shown(m_log, CDlgViewLogFile::IDC_LOG_LINES));

  // The menu's row: the one under the pointer, or none below the last row.
  QTest::keyClick(m_pView, Qt::Key_Home);
  emit m_pView->customContextMenuRequested(at(3));
  EXPECT_EQ(state.clickedRow, 3);
  m_log.m_nLines = 5;
  m_log.FillList();
  ASSERT_TRUE(Shown(m_log, CDlgViewLogFile::IDC_LOG_LINES));
  const int nRowHeight = m_pView->visualRect(m_pView->model()->index(4, 0)).height();
  emit m_pView->customContextMenuRequested(at(4) + QPoint(0, 2 * nRowHeight));
  EXPECT_EQ(state.clickedRow, -1);
  m_log.DestroyWindow();
}

// A list of 20,000 lines converts for a repaint, a row redrawn or a line
// added what it shows: a few screens of rows, not the script.
TEST_F(ManyRowsView, ConvertsTheRowsItShowsNotTheScript) {
  constexpr int kLines = 20000;
  OpenScript(kLines);
  ASSERT_TRUE(WaitFor([&] { return m_pView->isVisible(); }));
  m_pView->viewport()->repaint();
  qint64 nScript = 0;
  for (const std::string& strLine : m_svf.m_astrLines) nScript += static_cast<qint64>(strLine.size());
  const int nInView = m_pView->viewport()->height() / m_pView->visualRect(m_pView->model()->index(0, 0)).height() + 1;
  const qint64 nBound = 4 * (nInView + 2) * 32;
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a repaint", [] {}},
      {"a row redrawn in view",
       [&] {
         m_svf.m_anMarks[3] = kMarkBreakpoint;
         m_svf.RefreshRow(3);
       }},
      {"a row added at the end",
       [&] {
         m_svf.m_astrLines.push_back("! added");
         m_svf.m_anMarks.push_back(kMarkNewLine);
         m_svf.m_nLines = static_cast<int>(m_svf.m_astrLines.size());
         m_svf.AddRow(m_svf.m_nLines - 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 nBefore = CRowText::Work();
    c.change();
    // The list takes the change in from the event loop, then paints.
    QCoreApplication::sendPostedEvents();
    m_pView->viewport()->repaint();
    const qint64 nWork = CRowText::Work() - nBefore;
    EXPECT_GT(nWork, 0);
    EXPECT_LE(nWork, nBound) << "the script holds " << nScript << " characters";
    ASSERT_TRUE(Shown(m_svf, CDlgViewSvfFile::IDC_SVF_LINES));
  }
  m_svf.DestroyWindow();
}

// The dialog asks for the last row, for the first straight after, and for
// the last again once the list has been busy past a frame without serving
// events: the list ends on the last row, whatever it put off.
TEST_F(ManyRowsView, EndsOnTheRowAskedForLast) {
  OpenScript(400);
  const QModelIndex last = m_pView->model()->index(399, 0);
  m_pView->scrollTo(last);
  m_pView->scrollTo(m_pView->model()->index(0, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  m_pView->scrollTo(last);
  // Past the frame the list waits before it follows again.
  QTest::qWait(100);
  EXPECT_TRUE(m_pView->viewport()->rect().contains(m_pView->visualRect(last))) << "top row "
                                                                             << m_pView->indexAt({1, 1}).row();
  m_svf.DestroyWindow();
}

// The user clicks a row well down a long script and makes it the current
// line, which fills the list anew: the keys go on from that row, and the list
// stays where the user scrolled it.
TEST_F(ManyRowsView, KeysGoOnFromTheUsersRowAfterARefill) {
  struct Case {
    const char* name;
    Qt::KeyboardModifiers keys;
    std::vector<int> selected;  // the rows the dialog then holds selected, the clicked one 0
  };
  const Case cases[] = {
      {"Down", Qt::NoModifier, {1}},
      {"Shift+Down", Qt::ShiftModifier, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenScript(300);
    const ControlState& state = m_svf.Control(CDlgViewSvfFile::IDC_SVF_LINES);
    m_pView->scrollTo(m_pView->model()->index(150, 0), QAbstractItemView::PositionAtTop);
    ASSERT_TRUE(WaitFor([&] { return m_pView->indexAt({1, 1}).row() == 150; }));
    const int nTop = m_pView->verticalScrollBar()->value();
    constexpr int kClicked = 155;
    QTest::mouseClick(m_pView->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_pView->visualRect(m_pView->model()->index(kClicked, 0)).center());
    ASSERT_TRUE(state.items[kClicked].selected);
    // What Make Current Line does to the viewer.
    m_svf.m_anMarks.assign(m_svf.m_anMarks.size(), kMarkPlain);
    m_svf.m_anMarks[kClicked] = kMarkCurrent;
    m_svf.FillList();
    m_svf.ShowRow(kClicked);
    ASSERT_TRUE(Shown(m_svf, CDlgViewSvfFile::IDC_SVF_LINES));
    EXPECT_EQ(m_pView->currentIndex().row(), kClicked);
    QTest::keyClick(m_pView, Qt::Key_Down, c.keys);
    std::vector<int> selected;
    for (size_t i = 0; i < state.items.size(); ++i)
      if (state.items[i].selected) selected.push_back(static_cast<int>(i) - kClicked);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(m_pView->verticalScrollBar()->value(), nTop);
    // Without the focus frame, whose shading the screen and a fresh drawing
    // round apart by a shade.
    m_pView->clearFocus();
    EXPECT_TRUE(Shown(m_svf, CDlgViewSvfFile::IDC_SVF_LINES));
    m_svf.DestroyWindow();
  }
}

// Either viewer opened again shows its list from the first row at its left
// edge, whatever the dialog asked of the window before; a row asked for
// before the new window is on screen is shown.
TEST_F(ManyRowsView, ViewerShownAgainStartsAtItsFirstRow) {
  OpenLog(200);
  CListCtrl list = m_log.GetListCtrl(CDlgViewLogFile::IDC_LOG_LINES);
  list.EnsureVisible(199, 0);
  ASSERT_TRUE(WaitFor([&] { return m_pView->verticalScrollBar()->value() > 0; }));
  m_pView->horizontalScrollBar()->setValue(m_pView->horizontalScrollBar()->maximum());
  m_log.DestroyWindow();
  list.EnsureVisible(150, 0);  // to no window
  Open(m_log, CDlgViewLogFile::IDC_LOG_LINES, 200);
  ASSERT_TRUE(Shown(m_log, CDlgViewLogFile::IDC_LOG_LINES));
  EXPECT_EQ(m_pView->verticalScrollBar()->value(), 0);
  EXPECT_EQ(m_pView->horizontalScrollBar()->value(), 0);
  m_log.DestroyWindow();

  m_svf.m_strFile = "rows.svf";
  m_svf.m_astrLines = Script(200);
  m_svf.m_nLines = 200;
  m_svf.m_anMarks.assign(200, kMarkPlain);
  m_svf.Create(nullptr);
  m_svf.InitList();
  m_svf.ShowRow(120);
  m_svf.ShowWindow(SW_SHOW);
  m_pView = WidgetOf<QAbstractItemView>(m_svf, CDlgViewSvfFile::IDC_SVF_LINES);
  ASSERT_NE(m_pView, nullptr);
  EXPECT_TRUE(WaitFor([&] { return m_pView->verticalScrollBar()->value() > 0; }));
  m_svf.DestroyWindow();
}

// Two lists of the script viewer's kind side by side with the same rows: one
// shown as the builder shows its other lists, one that reads its rows as it
// paints them.
class CTwinLists : public CDialog {
 public:
  static constexpr int IDD = 9202;
  static constexpr int IDC_TREE = 1001;
  static constexpr int IDC_MANY = 1002;
  CTwinLists() : CDialog(IDD) {}
  const DialogLayout& GetLayout() const override {
    static const DialogLayout layout{
        IDD,
        "Twins",
        {{IDC_TREE, ControlKind::ListView, "", 0, 0, 0, 1, 1, CS_MULTISELECT | CS_NOHEADER, 40, 12},
         {IDC_MANY, ControlKind::ListView, "", 0, 0, 1, 1, 1, CS_MULTISELECT | CS_NOHEADER | CS_MANYROWS, 40, 12},
         {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 1, 1}}};
    return layout;
  }
  // Adds a line to both lists, each scrolled to it as a run's log is.
  void Add(const std::string& strLine, bool bFollow) {
    for (const int id : {IDC_TREE, IDC_MANY}) {
      CListCtrl list = GetListCtrl(id);
      if (Control(id).columns.empty()) {
        list.SetImageList(CDlgViewSvfFile::MarkImages());
        list.InsertColumn(0, "SVF File: twins.svf", LVCFMT_LEFT, 1500);
      }
      const int nRow = list.GetItemCount();
      list.InsertItem(nRow, strLine, nRow % 5 == 0 ? 1 : 0);
      if (bFollow) list.EnsureVisible(nRow, 0);
    }
  }
};

// Where a list stands: its current row, its top row, and how far it is
// scrolled each way of how far and by what steps it can be.
std::string Place(const QAbstractItemView* view) {
  const auto bar = [](const QScrollBar* bar) {
    return std::to_string(bar->value()) + " of " + std::to_string(bar->maximum()) + " by " +
           std::to_string(bar->singleStep()) + "/" + std::to_string(bar->pageStep()) +
           (bar->isVisible() ? "" : " hidden");
  };
  return "current " + std::to_string(view->currentIndex().row()) + ", top " +
         std::to_string(view->indexAt({1, 1}).row()) + ", scrolled " + bar(view->verticalScrollBar()) +
         " down and " + bar(view->horizontalScrollBar()) + " across";
}

// The list that reads its rows as it paints them steps, scrolls and draws as
// the builder's other lists do: the same keys from the same start leave both
// on the same rows, scrolled alike, and each draws the same pixels, scroll
// bars included, with the focus and without it.
TEST(ManyRowsViewLooks, StepsAndDrawsAsTheBuildersOtherLists) {
  BackendGuard backend;
  QtTextGuard text;
  std::vector<std::string> lines = Script(120);
  lines[7] = "! " + std::string(600, 'w');  // the widest row, several windows wide
  lines[30] = "\tSDR 64 TDI (0123456789ABCDEF) SMASK (FFFFFFFFFFFFFFFF) TDO (FEDCBA9876543210);";
  struct Case {
    const char* name;
    std::vector<Qt::Key> keys;
    int nRunLines = 0;  // lines added and followed after the first fill, as a run adds them
  };
  const std::vector<Qt::Key> pageUpFrom42 = [] {
    std::vector<Qt::Key> keys(42, Qt::Key_Down);
    keys.push_back(Qt::Key_PageUp);
    return keys;
  }();
  const Case cases[] = {
      {"the first fill", {}},
      {"End", {Qt::Key_End}},
      {"Page Down twice, then Page Up", {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}},
      {"Page Up from row 42", pageUpFrom42},
      {"Right 3 times", std::vector<Qt::Key>(3, Qt::Key_Right)},
      {"Right 13 times, then Left", [] {
         std::vector<Qt::Key> keys(13, Qt::Key_Right);
         keys.push_back(Qt::Key_Left);
         return keys;
       }()},
      {"the end of a run", {}, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTwinLists twins;
    twins.Create(nullptr);
    for (const std::string& strLine : lines) twins.Add(strLine, false);
    twins.ShowWindow(SW_SHOW);
    auto* tree = WidgetOf<QAbstractItemView>(twins, CTwinLists::IDC_TREE);
    auto* many = WidgetOf<QAbstractItemView>(twins, CTwinLists::IDC_MANY);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(many, nullptr);
    // A height that cuts the last row in view.
    for (QAbstractItemView* list : {tree, many}) list->setFixedSize(380, 233);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree->window()));
    tree->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tree->window()));
    // Laid out: the vertical range counts every row, and a page the rows the
    // viewport holds whole. A tree lays its rows out a moment after a change.
    const auto laidOut = [](const QAbstractItemView* list) {
      const int nHeight = list->visualRect(list->model()->index(0, 0)).height();
      if (nHeight <= 0) return false;
      const int nPage = std::max(1, list->viewport()->height() / nHeight);
      const QScrollBar* bar = list->verticalScrollBar();
      return bar->pageStep() == nPage && bar->maximum() == std::max(0, list->model()->rowCount() - nPage);
    };
    const auto settled = [&] {
      return many->model()->rowCount() == tree->model()->rowCount() && laidOut(tree) && laidOut(many) &&
             Place(many) == Place(tree);
    };
    for (int n = 0; n < c.nRunLines; ++n) {
      twins.Add("Step " + std::to_string(n) + ": " + std::string(static_cast<size_t>(n % 40), 'x'), true);
      if (n % 10 == 0) QCoreApplication::processEvents();
    }
    // Each has had the focus once, which gives it a current row.
    for (QAbstractItemView* list : {tree, many}) {
      list->setFocus();
      ASSERT_TRUE(WaitFor([list] { return list->hasFocus(); }));
    }
    ASSERT_TRUE(WaitFor(settled)) << "the tree: " << Place(tree) << "; the many-row list: " << Place(many);
    for (QAbstractItemView* list : {tree, many}) {
      list->setFocus();
      // A user's keys come one at a time, each after the list showed the last.
      for (const Qt::Key key : c.keys) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::keyClick(list, key);
      }
    }
    EXPECT_TRUE(WaitFor(settled)) << "the tree: " << Place(tree) << "; the many-row list: " << Place(many);
    // Each drawn with the focus, then both without it.
    const auto drawn = [&](QAbstractItemView* list) {
      EXPECT_TRUE(WaitFor(settled)) << "the tree: " << Place(tree) << "; the many-row list: " << Place(many);
      return list->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    tree->setFocus();
    ASSERT_TRUE(WaitFor([tree] { return tree->hasFocus(); }));
    const QImage focusedTree = drawn(tree);
    many->setFocus();
    ASSERT_TRUE(WaitFor([many] { return many->hasFocus(); }));
    const QImage focusedMany = drawn(many);
    EXPECT_TRUE(focusedMany == focusedTree) << "focused: the lists draw other pixels";
    WidgetOf<QPushButton>(twins, IDCANCEL)->setFocus();
    ASSERT_TRUE(WaitFor([many] { return !many->hasFocus(); }));
    EXPECT_TRUE(drawn(many) == drawn(tree)) << "unfocused: the lists draw other pixels";
    twins.DestroyWindow();
  }
}

}  // namespace many_rows_view_test
}  // namespace tavrin
