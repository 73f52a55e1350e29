// What the builder's lists show on screen: View Prom's dump in the font its
// columns were measured with, the status list following its newest line and
// holding a flood of them, a list box's tabs at the stops its dialog set, rows
// wider than their list scrolled into view whole and drawn alike from wherever
// they come into view, and a list scrolled by its
// dialog and then by the wheel drawing its own rows only; syntax errors one line
// high whatever line breaks they carry, and the row Add made in view; the rows a
// click, Shift-click, Ctrl-click, Shift+arrow or drag selects, in the list and in
// its dialog; the script viewer's rows one height apart after a deletion; the
// script and log viewers' lines, however long, reached to their ends sideways,
// and a selection moved at the cost of the rows in view.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QtMath>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include "PropertySheetWindow.h"
#include "QtDialogTestSupport.h"
#include "QtTextService.h"
#include "ListViewDelegate.h"
#include "RowText.h"
#include "device/ScanPin.h"
#include "devicedialogs/DeviceDesignWarningP7.h"
#include "devicedialogs/DeviceLoadNetNamesP8.h"
#include "devicedialogs/DeviceViewFileP4.h"
#include "devicedialogs/DlgSelectPackageType.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/DlgUpdateBsdl.h"
#include "devicedialogs/TempFolder.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/StatusMessageRing.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"
#include "support/HangWatchdog.h"

namespace tavrin {
namespace dialog_builder_lists_test {

using test::BackendGuard;
using test::Later;
using test::OnScreen;
using test::QtTextGuard;
using test::WaitFor;
using test::WidgetOf;

TEST(DialogBuilder, ViewPromColumnsShowTheirWholeTextAtEveryWidth) {
  BackendGuard backend;
  QtTextGuard text;
  struct Case {
    const char* name;
    int nWidth;
    int bSpi;
  };
  const Case cases[] = {
      {"8-bit bus", 8, 0},
      {"16-bit bus", 16, 0},
      {"32-bit bus", 32, 0},
      {"SPI flash", 8, 1},
  };
  // Every byte value once, at the top of the address space: the widest addresses.
  int anBytes[CDlgViewProm::kPageBytes];
  for (int n = 0; n < CDlgViewProm::kPageBytes; ++n) anBytes[n] = n;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDlgViewProm dlg;
    dlg.m_nBusWidth = dlg.m_nDisplayWidth = c.nWidth;
    dlg.m_bSpiMode = c.bSpi;
    dlg.m_nDeviceSize = 0x400000;
    dlg.m_nPageStart = 0xFFFFFF00;
    dlg.m_pPageBytes = anBytes;
    int nColumnsSeen = 0;
    Later([&] {
      auto* tree = WidgetOf<QTreeWidget>(dlg, CDlgViewProm::IDC_DUMP_LIST);
      ASSERT_NE(tree, nullptr);
      EXPECT_TRUE(QFontInfo(tree->font()).fixedPitch()) << tree->font().family().toStdString();
      ASSERT_EQ(tree->topLevelItemCount(), 16);
      const QFontMetrics metrics(tree->font());
      const QStyle* style = tree->style();
      const int nTextMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
      const int nHeaderMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, tree->header());
      nColumnsSeen = tree->columnCount();
      for (int nColumn = 0; nColumn < tree->columnCount(); ++nColumn) {
        const QString caption = tree->headerItem()->text(nColumn);
        int nWidest = 0;
        QString widest;
        for (int nRow = 0; nRow < tree->topLevelItemCount(); ++nRow) {
          const QString cell = tree->topLevelItem(nRow)->text(nColumn);
          if (metrics.horizontalAdvance(cell) > nWidest) {
            nWidest = metrics.horizontalAdvance(cell);
            widest = cell;
          }
        }
        // The first column also holds the row marker.
        const int nMarker = nColumn == 0 ? tree->iconSize().width() + nTextMargins : 0;
        const int nSection = tree->header()->sectionSize(nColumn);
        EXPECT_LE(metrics.horizontalAdvance(caption) + nHeaderMargins, nSection)
            << "column " << nColumn << " caption \"" << caption.toStdString() << "\"";
        EXPECT_LE(nWidest + nTextMargins + nMarker, nSection)
            << "column " << nColumn << " text \"" << widest.toStdString() << "\"";
        // And as wide as the view itself finds its widest cell.
        for (int nRow = 0; nRow < tree->topLevelItemCount(); ++nRow)
          EXPECT_LE(tree->sizeHintForIndex(tree->model()->index(nRow, nColumn)).width(), nSection)
              << "column " << nColumn << " row " << nRow;
      }
      EXPECT_EQ(tree->topLevelItem(15)->text(0), QStringLiteral("FFFFFFF0"));
      // The whole dump fits across without scrolling.
      EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
      WidgetOf<QPushButton>(dlg, IDOK)->click();
    });
    dlg.DoModal();
    EXPECT_EQ(nColumnsSeen, 2 + 16 / (c.nWidth / 8));
  }
}

TEST(DialogBuilder, StatusListKeepsItsNewestLineInView) {
  BackendGuard backend;
  ResetStatusRingForRun();
  for (int n = 0; n < 60; ++n) PushStatusMessage("line " + std::to_string(n));
  CDlgProgrammingStatus dlg;
  bool bSeen = false;
  Later([&] {
    auto* view = WidgetOf<QListView>(dlg, CDlgProgrammingStatus::IDC_STATUS_LIST);
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    auto inView = [view, model](int nRow) {
      const QRect rect = view->visualRect(model->index(nRow, 0));
      return rect.isValid() && rect.top() >= 0 && rect.bottom() < view->viewport()->height();
    };
    // The next tick takes the 60 lines: more than the list shows at once.
    ASSERT_TRUE(WaitFor([model] { return model->rowCount() == 60; }));
    EXPECT_FALSE(inView(0));
    EXPECT_TRUE(inView(59));
    // Lines of a later tick bring the view along again.
    for (int n = 60; n < 75; ++n) PushStatusMessage("line " + std::to_string(n));
    ASSERT_TRUE(WaitFor([model] { return model->rowCount() == 75; }));
    EXPECT_TRUE(inView(74));
    EXPECT_EQ(model->index(74, 0).data().toString(), QStringLiteral("line 74"));
    bSeen = true;
    g_bFlashRunDone = 1;
    ASSERT_TRUE(WaitFor([&] { return WidgetOf<QPushButton>(dlg, CDlgProgrammingStatus::IDC_CLOSE)->isEnabled(); }));
    WidgetOf<QPushButton>(dlg, CDlgProgrammingStatus::IDC_CLOSE)->click();
  });
  dlg.DoModal();
  ResetStatusRingForRun();
  EXPECT_TRUE(bSeen);
}

// A flood of status lines: the list's rows are the dialog's own, read as they
// are painted, with no item of the list's per row, and the newest in view.
TEST(DialogBuilder, StatusListShowsAFloodWithoutAnItemPerRow) {
  BackendGuard backend;
  ResetStatusRingForRun();
  static constexpr int kRows = 100000;
  CDlgProgrammingStatus dlg;
  bool bSeen = false;
  Later([&] {
    auto* view = WidgetOf<QListView>(dlg, CDlgProgrammingStatus::IDC_STATUS_LIST);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(qobject_cast<QListWidget*>(view), nullptr);
    for (int n = 0; n < kRows; ++n) dlg.AddStatusLine("line " + std::to_string(n));
    const QAbstractItemModel* model = view->model();
    ASSERT_TRUE(WaitFor([model] { return model->rowCount() == kRows; }));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("line 0"));
    EXPECT_EQ(model->index(kRows - 1, 0).data().toString(), QStringLiteral("line 99999"));
    const QRect rect = view->visualRect(model->index(kRows - 1, 0));
    EXPECT_TRUE(rect.isValid() && rect.top() >= 0 && rect.bottom() < view->viewport()->height());
    // The list's column is 1000 pixels wide: narrower lists scroll sideways to it.
    EXPECT_EQ(view->sizeHintForIndex(model->index(kRows - 1, 0)).width(), 1000);
    bSeen = true;
    g_bFlashRunDone = 1;
    ASSERT_TRUE(WaitFor([&] { return WidgetOf<QPushButton>(dlg, CDlgProgrammingStatus::IDC_CLOSE)->isEnabled(); }));
    WidgetOf<QPushButton>(dlg, CDlgProgrammingStatus::IDC_CLOSE)->click();
  });
  dlg.DoModal();
  ResetStatusRingForRun();
  EXPECT_TRUE(bSeen);
}

// How far from the text's left edge the first ink of an entry's row lies,
// looking only from nFrom pixels on.
int InkFrom(QListWidget* list, int nRow, int nTextLeft, int nFrom) {
  const QImage image = list->viewport()->grab().toImage();
  const QRect row = list->visualItemRect(list->item(nRow));
  const QColor background = image.pixelColor(row.right() - 1, row.center().y());
  for (int x = nTextLeft + nFrom; x < row.right(); ++x)
    for (int y = row.top(); y <= row.bottom(); ++y)
      if (image.pixelColor(x, y) != background) return x - nTextLeft;
  return -1;
}

TEST(DialogBuilder, ListBoxTabsStopWhereTheDialogSetThem) {
  BackendGuard backend;
  // The package list asks for a stop every 8 dialog units; Qt's own are 80 pixels apart.
  CDlgSelectPackageType dlg;
  dlg.m_bBsdlPackages = 1;
  dlg.m_astrPackages = {"\tX", "i\tX", "\t\tX", "WWWW\tX"};
  dlg.m_nPackages = 4;
  qreal stop = 0;
  int anX[4] = {-1, -1, -1, -1};
  int nPastWide = 0;
  Later([&] {
    auto* list = WidgetOf<QListWidget>(dlg, CDlgSelectPackageType::IDC_STANDARD_LIST);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4);
    const QFontMetricsF metrics(list->font());
    // A dialog unit across is a quarter of the average letter.
    stop = 8 * metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52 / 4;
    const QRect row = list->visualItemRect(list->item(0));
    const int nTextLeft = row.left() + list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // The X of each entry, looking past what stands before its tabs.
    const auto past = [&](const char* psz) { return qCeil(metrics.horizontalAdvance(QString::fromLatin1(psz))) + 1; };
    anX[0] = InkFrom(list, 0, nTextLeft, 0);
    anX[1] = InkFrom(list, 1, nTextLeft, past("i"));
    anX[2] = InkFrom(list, 2, nTextLeft, 0);
    anX[3] = InkFrom(list, 3, nTextLeft, past("WWWW"));
    nPastWide = static_cast<int>(metrics.horizontalAdvance(QStringLiteral("WWWW")) / stop) + 1;
    WidgetOf<QPushButton>(dlg, IDCANCEL)->click();
  });
  dlg.DoModal();
  ASSERT_GT(stop, 0);
  EXPECT_NEAR(anX[0], stop, 2);
  EXPECT_EQ(anX[1], anX[0]);
  EXPECT_NEAR(anX[2], 2 * stop, 2);
  EXPECT_NEAR(anX[3], nPastWide * stop, 2);
}

TEST(DialogBuilder, ListBoxRowsShowWholeAndScrollSidewaysAsFarAsTheirExtent) {
  BackendGuard backend;
  QtTextGuard text;
  const std::string strLong =
      "Line 12: the value of the attribute must be TRUE or FALSE, and the rest of this message runs on well past "
      "the right edge of any list box that shows it";
  auto check = [&](CDialog& dlg, int id, int nExtent) {
    auto* list = WidgetOf<QListWidget>(dlg, id);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([list] { return list->count() == 1 && list->isVisible(); }));
    const QString line = list->item(0)->text();
    EXPECT_EQ(line.toStdString(), strLong);
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    // The row reaches as far as the extent, past the line's own end.
    const int nTextWidth = QFontMetrics(list->font()).horizontalAdvance(line);
    ASSERT_LT(nTextWidth, nExtent);
    EXPECT_GT(nTextWidth, list->viewport()->width());
    EXPECT_EQ(list->visualItemRect(list->item(0)).width(), nExtent);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), nExtent - list->viewport()->width());
  };

  CDlgSyntaxErrors errors;
  errors.m_strFileKind = "BSDL";
  errors.m_strFileName = "long.bsd";
  errors.m_astrErrors = {strLong};
  errors.m_nErrors = 1;
  Later([&] {
    check(errors, CDlgSyntaxErrors::IDC_ERROR_LIST, 2500);
    WidgetOf<QPushButton>(errors, IDOK)->click();
  });
  errors.DoModal();

  CDlgUpdateBsdl update;
  Later([&] {
    // A discrepancy line as the comparison lists it.
    update.GetListBox(CDlgUpdateBsdl::IDC_DISCREPANCY_LIST).AddString(strLong);
    check(update, CDlgUpdateBsdl::IDC_DISCREPANCY_LIST, 2500);
    WidgetOf<QPushButton>(update, IDCANCEL)->click();
  });
  update.DoModal();
}

// The x just past the last ink of a row, in the list's viewport; -1 for none.
int InkEnd(QAbstractItemView* list, int nRow) {
  const QImage image = list->viewport()->grab().toImage();
  const QRect row = list->visualRect(list->model()->index(nRow, 0)).intersected(image.rect());
  const QColor background = list->viewport()->palette().color(QPalette::Base);
  for (int x = row.right(); x >= row.left(); --x)
    for (int y = row.top(); y <= row.bottom(); ++y)
      if (image.pixelColor(x, y) != background) return x + 1;
  return -1;
}

// The list's row 0 is wider than its extent: the list scrolls as far as the row
// reaches, and scrolled to its end the row's last letter shows.
void CheckWideRowScrollsIntoView(QListWidget* list, int nExtent) {
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(WaitFor([list] { return list->count() > 0 && list->isVisible(); }));
  const int nMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const int nTextWidth = qCeil(QFontMetricsF(list->font()).horizontalAdvance(list->item(0)->text()));
  ASSERT_GT(nTextWidth, nExtent);
  const int nRowWidth = nTextWidth + 2 * nMargin;
  EXPECT_EQ(list->visualItemRect(list->item(0)).width(), nRowWidth);
  QScrollBar* bar = list->horizontalScrollBar();
  EXPECT_EQ(bar->maximum(), nRowWidth - list->viewport()->width());
  bar->setValue(bar->maximum());
  const int nTextEnd = list->visualItemRect(list->item(0)).left() + nMargin + nTextWidth;
  EXPECT_LE(nTextEnd, list->viewport()->width());
  EXPECT_NEAR(InkEnd(list, 0), nTextEnd, 3);
}

// A text of words that ends in a wide letter and is wider than nPixels at any
// usual font size.
std::string WideLine(int nPixels) {
  std::string strLine;
  while (static_cast<int>(strLine.size()) < nPixels / 3) strLine += "signal ";
  return strLine + "M";
}

// The larger of the extent its dialog set and its widest row is how far each list
// scrolls: a syntax error, a discrepancy, a design warning and a BSDL line alike.
TEST(DialogBuilder, ListBoxRowWiderThanItsExtentScrollsIntoViewWhole) {
  BackendGuard backend;
  QtTextGuard text;

  CDlgSyntaxErrors errors;
  errors.m_strFileKind = "SVF";
  errors.m_strFileName = "long.svf";
  errors.m_astrErrors = {WideLine(2500), "short"};
  errors.m_nErrors = 2;
  Later([&] {
    CheckWideRowScrollsIntoView(WidgetOf<QListWidget>(errors, CDlgSyntaxErrors::IDC_ERROR_LIST), 2500);
    WidgetOf<QPushButton>(errors, IDOK)->click();
  });
  errors.DoModal();

  CDlgUpdateBsdl update;
  Later([&] {
    update.GetListBox(CDlgUpdateBsdl::IDC_DISCREPANCY_LIST).AddString(WideLine(2500));
    CheckWideRowScrollsIntoView(WidgetOf<QListWidget>(update, CDlgUpdateBsdl::IDC_DISCREPANCY_LIST), 2500);
    WidgetOf<QPushButton>(update, IDCANCEL)->click();
  });
  update.DoModal();

  struct PageCase {
    const char* name;
    CPropertyPage* page;
    int listId;
    int nExtent;
  };
  CDeviceDesignWarningP7 warning;
  warning.m_strDesignWarning = WideLine(800) + "\nshort\n";
  CDeviceViewFileP4 file;
  file.m_astrBsdlLines.push_back(WideLine(3000));
  file.m_astrBsdlLines.push_back("end;");
  file.m_nBsdlLines = 2;
  for (const PageCase& c : {PageCase{"Design Warning", &warning, CDeviceDesignWarningP7::IDC_WARNING_LINES, 800},
                            PageCase{"View BSDL File", &file, CDeviceViewFileP4::IDC_BSDL_LINES, 3000}}) {
    SCOPED_TRACE(c.name);
    Later([&] {
      auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      CheckWideRowScrollsIntoView(qobject_cast<QListWidget*>(window->PageBuilder(0)->Widget(c.listId)), c.nExtent);
      window->close();
    });
    CPropertySheet sheet(c.name);
    sheet.AddPage(c.page);
    sheet.DoModal();
  }
}

// A row is drawn only from where it comes into view, so each scroll position
// draws it from another character on: scrolled sideways by any distance, the
// rows show the same pixels moved by that distance, the longest row's end
// included.
TEST(DialogBuilder, ListBoxRowsDrawnFromAnyPointInViewLineUp) {
  BackendGuard backend;
  QtTextGuard text;
  CDeviceViewFileP4 file;
  const std::string strWords = "attribute BOUNDARY_REGISTER of W1 : entity is \"17 (BC_1, IO(3), output3, X, 16, 0, Z), ";
  for (int n = 0; n < 12; ++n) {
    std::string strLine;
    while (strLine.size() < 4999) strLine += strWords.substr(static_cast<std::size_t>(n) % strWords.size()) + "fi AV Wa ";
    strLine.resize(4999 - static_cast<std::size_t>(n) * 7);
    file.m_astrBsdlLines.push_back(strLine);
  }
  file.m_nBsdlLines = 12;
  Later([&] {
    auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    auto* list = qobject_cast<QListWidget*>(window->PageBuilder(0)->Widget(CDeviceViewFileP4::IDC_BSDL_LINES));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([list] { return list->count() == 12 && list->isVisible(); }));
    QScrollBar* bar = list->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 20000);
    const int nRowsBottom = list->visualItemRect(list->item(11)).bottom();
    const auto shot = [&](int nAt) {
      bar->setValue(nAt);
      return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Odd distances, in the middle and up to the end of the rows.
    for (const int nFrom : {0, 9001, bar->maximum() - 300}) {
      for (const int nBy : {1, 37, 250}) {
        SCOPED_TRACE(std::to_string(nFrom) + " + " + std::to_string(nBy));
        const QImage before = shot(nFrom);
        const QImage after = shot(nFrom + nBy);
        int nDiffering = 0;
        for (int y = 0; y <= nRowsBottom && y < before.height(); ++y)
          for (int x = 0; x + nBy < before.width(); ++x) nDiffering += before.pixel(x + nBy, y) != after.pixel(x, y);
        EXPECT_EQ(nDiffering, 0);
      }
    }
    window->close();
  });
  CPropertySheet sheet("View BSDL File");
  sheet.AddPage(&file);
  sheet.DoModal();
}

// Counts the paint events a widget has had.
class CPaintCounter : public QObject {
 public:
  explicit CPaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  int m_nPaints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++m_nPaints;
    return QObject::eventFilter(watched, event);
  }
};

// The script viewer, closed and opened again as the user does, then scrolled by the
// wheel: what the list shows on screen is at every turn what it draws afresh, its
// own rows in their order. A new window starts at the first row, whatever the
// dialog asked of the window before; the dialog's requests to the window on screen
// move the list first. A list that lost track of where it was scrolled moves the
// old pixels by the wrong distance and shows rows twice.
TEST(DialogBuilder, ScriptViewerScrolledByTheWheelDrawsOnlyItsOwnRows) {
  BackendGuard backend;
  QtTextGuard text;
  test::CHangWatchdog watchdog(std::chrono::seconds(60), "the script viewer's scrolling");
  CDlgViewSvfFile viewer;
  viewer.m_strFile = "wheel.svf";
  for (int nStep = 0; nStep < 12; ++nStep) {
    viewer.m_astrLines.push_back(std::string(kStepMarker) + " " + std::to_string(nStep) + ":");
    viewer.m_astrLines.push_back("   SIR 8 TDI(" + std::to_string(10 + nStep) + ");");
    viewer.m_astrLines.push_back("   SDR 16 TDI(" + std::to_string(1000 + nStep) + ");");
  }
  viewer.m_astrLines.push_back(std::string(kStepMarker) + " " + std::string(kEndOfScript));
  viewer.m_nLines = static_cast<int>(viewer.m_astrLines.size());
  viewer.m_anMarks.assign(viewer.m_astrLines.size(), kMarkPlain);
  const int nLast = viewer.m_nLines - 1;

  auto open = [&viewer] {
    viewer.Create(nullptr);
    viewer.InitList();
    viewer.ShowWindow(SW_SHOW);
  };
  struct Case {
    const char* name;
    bool bReopen;           // the last row was asked of the window closed before this one
    std::vector<int> rows;  // the rows the dialog asks to see, in turn
  };
  const Case cases[] = {
      {"reopened after a request to the closed window", true, {nLast}},
      {"a request to the window on screen", false, {nLast}},
      {"requests down and back up", false, {nLast, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    if (c.bReopen) {
      viewer.ShowRow(nLast);
      viewer.DestroyWindow();
      open();
    }
    auto* tree = WidgetOf<QAbstractItemView>(viewer, CDlgViewSvfFile::IDC_SVF_LINES);
    ASSERT_NE(tree, nullptr);
    QWidget* rows = tree->viewport();
    const auto* paints = new CPaintCounter(rows);
    const QScrollBar* bar = tree->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree->window()));
    ASSERT_TRUE(WaitFor([&] { return tree->model()->rowCount() == viewer.m_nLines && paints->m_nPaints > 0; }));
    EXPECT_EQ(bar->value(), 0);
    for (size_t n = 0; n < c.rows.size(); ++n) {
      const int nTop = bar->value();
      const int nPainted = paints->m_nPaints;
      viewer.ShowRow(c.rows[n]);
      ASSERT_TRUE(WaitFor([&] { return bar->value() != nTop && paints->m_nPaints > nPainted; }));
    }
    // Down and up again a notch at a time, each as far as the rows go.
    for (const int nNotch : {-120, -120, -120, 120, 120, 120, 120, 120}) {
      SCOPED_TRACE(nNotch < 0 ? "wheel down" : "wheel up");
      const int nTop = bar->value();
      const QPoint centre = rows->rect().center();
      QWheelEvent wheel(centre, rows->mapToGlobal(centre), QPoint(), QPoint(0, nNotch), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(rows, &wheel);
      if (bar->value() == nTop) continue;
      const int nPainted = paints->m_nPaints;
      ASSERT_TRUE(WaitFor([&] { return paints->m_nPaints > nPainted; }));
      const QImage fresh = rows->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QImage shown = OnScreen(rows);
      ASSERT_EQ(fresh.size(), shown.size());
      int nWrongLines = 0;
      for (int y = 0; y < fresh.height(); ++y)
        if (std::memcmp(fresh.constScanLine(y), shown.constScanLine(y), static_cast<size_t>(fresh.bytesPerLine())))
          ++nWrongLines;
      EXPECT_EQ(0, nWrongLines) << "pixel lines on screen that the list does not draw there, top row "
                                << bar->value();
    }
    viewer.DestroyWindow();
  }
}

// Loads a file into the Net Names page through its button and the file dialog.
void LoadNetNames(CDialogBuilder* page, const std::string& strPath) {
  Later([strPath] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    chooser->selectFile(QString::fromStdString(strPath));
    static_cast<QDialog*>(chooser)->accept();  // as the Open button does
  });
  qobject_cast<QPushButton*>(page->Widget(CDeviceLoadNetNamesP8::IDC_LOAD_NET_NAMES))->click();
}

// A second file's discrepancies show from the list's left edge, not from where the
// first file's long lines had been scrolled to.
TEST(DialogBuilder, NetNamesDiscrepanciesStartAtTheLeftEdgeAfterASecondLoad) {
  BackendGuard backend;
  QtTextGuard text;
  test::CTempFolder folder;
  const std::string strLong = folder.Path() + "long.txt";
  const std::string strShort = folder.Path() + "short.txt";
  {
    std::ofstream out(strLong);
    for (const char* pszNet : {"N1", "N2", "N3"}) out << "P" << std::string(200, 'Q') << pszNet << " " << pszNet << "\n";
    std::ofstream(strShort) << "Z9 NET9\n";
  }
  std::vector<CScanPin> pins{{"A", "1"}};
  CDeviceLoadNetNamesP8 page;
  page.m_apPins = {&pins[0]};
  page.m_nPins = 1;
  page.m_strNetNameFolder = folder.Path();
  int nScrolled = -1;
  int nAfter = -1;
  int nInk = -1;
  Later([&] {
    auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    CDialogBuilder* builder = window->PageBuilder(0);
    auto* list = qobject_cast<QListWidget*>(builder->Widget(CDeviceLoadNetNamesP8::IDC_DISCREPANCY_LIST));
    ASSERT_NE(list, nullptr);
    LoadNetNames(builder, strLong);
    ASSERT_TRUE(WaitFor([list] { return list->count() == 3; }));
    QScrollBar* bar = list->horizontalScrollBar();
    bar->setValue(bar->maximum());
    nScrolled = bar->value();
    LoadNetNames(builder, strShort);
    ASSERT_TRUE(WaitFor([list] { return list->count() == 1; }));
    QApplication::processEvents();
    nAfter = bar->value();
    nInk = InkEnd(list, 0);
    window->close();
  });
  CPropertySheet sheet("Net Names");
  sheet.AddPage(&page);
  sheet.DoModal();
  EXPECT_GT(nScrolled, 0);
  EXPECT_EQ(nAfter, 0);
  EXPECT_GT(nInk, 0) << "the short discrepancy line shows";
}

// The BSDL reader ends each message with a blank and a line break: every row
// stands one line high, as many fit as the list has lines, and the dialog's
// messages and the saved error file keep the breaks.
TEST(DialogBuilder, SyntaxErrorRowsStandOneLineHighAndTheSavedFileKeepsTheMessages) {
  BackendGuard backend;
  QtTextGuard text;
  test::CTempFolder folder;
  const std::string strPath = folder.Path() + "u7.err";
  CDlgSyntaxErrors errors;
  errors.m_strFileKind = "BSDL";
  errors.m_strFileName = "u7.bsd";
  for (int n = 0; n < 64; ++n)
    errors.m_astrErrors.push_back("Invalid Port in BOUNDARY_REGISTER line: " + std::to_string(n) +
                                  " (BC_1, PX" + std::to_string(n) + ", input, X) \n");
  // A break inside a message, and one with the Windows ending, show on one line too.
  errors.m_astrErrors.push_back("first half\nsecond half");
  errors.m_astrErrors.push_back("ends in CR LF\r\n");
  errors.m_nErrors = static_cast<int>(errors.m_astrErrors.size());
  Later([&] {
    auto* list = WidgetOf<QListWidget>(errors, CDlgSyntaxErrors::IDC_ERROR_LIST);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return list->count() == errors.m_nErrors && list->isVisible(); }));
    const int nLine = QFontMetrics(list->font()).height();
    for (int n = 0; n < list->count(); ++n) {
      SCOPED_TRACE(n);
      EXPECT_FALSE(list->item(n)->text().contains(QLatin1Char('\n')));
      // A second line would make the row at least twice a line's height.
      EXPECT_LT(2 * list->visualItemRect(list->item(n)).height(), 3 * nLine);
      EXPECT_EQ(errors.GetListBox(CDlgSyntaxErrors::IDC_ERROR_LIST).GetText(n),
                errors.m_astrErrors[static_cast<size_t>(n)]);
    }
    EXPECT_EQ(list->item(0)->text().toStdString(), "Invalid Port in BOUNDARY_REGISTER line: 0 (BC_1, PX0, input, X)  ");
    EXPECT_EQ(list->item(64)->text().toStdString(), "first half second half");
    // The layout gives the list 16 lines.
    EXPECT_GE(list->viewport()->height() / list->visualItemRect(list->item(0)).height(), 16);

    Later([strPath] {
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      chooser->selectFile(QString::fromStdString(strPath));
      static_cast<QDialog*>(chooser)->accept();  // as the Save button does
    });
    WidgetOf<QPushButton>(errors, CDlgSyntaxErrors::IDC_SAVE_TO_FILE)->click();
    WidgetOf<QPushButton>(errors, IDOK)->click();
  });
  errors.DoModal();
  ASSERT_EQ(errors.m_strErrFileName, strPath);
  std::string strBody;
  for (const std::string& strMessage : errors.m_astrErrors) strBody += strMessage + "\r\n";
  const std::string strText = test::CTempFolder::Read(strPath);
  ASSERT_GE(strText.size(), strBody.size());
  EXPECT_EQ(strText.substr(0, strText.find("\r\n")), "BSDL File Errors for file u7.bsd");
  EXPECT_EQ(strText.substr(strText.size() - strBody.size()), strBody);
}

// Rows Add makes from the editor go at the end of the unsorted list, and each is
// scrolled into view as it comes, far past the rows the list shows at once; a
// row Change rewrites is scrolled into view as well.
TEST(DialogBuilder, AddLedsAndSwitchesKeepsTheAddedRowInView) {
  BackendGuard backend;
  CDlgAddLEDsAndSwitches dialog;
  constexpr int kAdds = 30;
  int nInView = 0;
  bool bFirstLeftView = false;
  Later([&] {
    auto* tree = WidgetOf<QTreeWidget>(dialog, CDlgAddLEDsAndSwitches::IDC_ROWS);
    auto* add = WidgetOf<QPushButton>(dialog, CDlgAddLEDsAndSwitches::IDC_ADD);
    auto* labelEdit = WidgetOf<QLineEdit>(dialog, CDlgAddLEDsAndSwitches::IDC_LABEL);
    ASSERT_TRUE(tree && add && labelEdit);
    auto inView = [tree](int nRow) {
      const QRect rect = tree->visualItemRect(tree->topLevelItem(nRow));
      return rect.isValid() && rect.top() >= 0 && rect.bottom() < tree->viewport()->height();
    };
    dialog.GetComboBox(CDlgAddLEDsAndSwitches::IDC_TYPE).SelectString(-1, "LED");
    for (int n = 1; n <= kAdds; ++n) {
      SCOPED_TRACE(n);
      const QString label = QStringLiteral("L%1").arg(n);
      dialog.SetDlgItemText(CDlgAddLEDsAndSwitches::IDC_LABEL, label.toStdString());
      ASSERT_TRUE(WaitFor([&] { return labelEdit->text() == label && add->isEnabled(); }));
      add->click();
      ASSERT_TRUE(WaitFor([&] { return tree->topLevelItemCount() == n && inView(n - 1); }))
          << "row " << n << " of " << tree->topLevelItemCount() << " out of view";
      EXPECT_EQ(tree->topLevelItem(n - 1)->text(5), label);
      ++nInView;
    }
    bFirstLeftView = !inView(0);
    // A row changed while the list shows others comes into view too.
    auto* change = WidgetOf<QPushButton>(dialog, CDlgAddLEDsAndSwitches::IDC_CHANGE);
    ASSERT_TRUE(change);
    tree->topLevelItem(0)->setSelected(true);
    tree->scrollToBottom();
    ASSERT_TRUE(WaitFor([&] { return !inView(0); }));
    dialog.SetDlgItemText(CDlgAddLEDsAndSwitches::IDC_LABEL, "first");
    ASSERT_TRUE(WaitFor([&] { return labelEdit->text() == "first" && change->isEnabled(); }));
    change->click();
    EXPECT_TRUE(WaitFor([&] { return tree->topLevelItem(0)->text(5) == "first" && inView(0); }));
    WidgetOf<QPushButton>(dialog, IDCANCEL)->click();
  });
  dialog.DoModal();
  EXPECT_EQ(nInView, kAdds);
  EXPECT_TRUE(bFirstLeftView);
}

// A list box and a list view where several rows may be selected, and nothing else
// that could touch their selections.
class CSelectionLists : public CDialog {
 public:
  static constexpr int IDD = 9201;
  static constexpr int IDC_BOX = 1001;
  static constexpr int IDC_VIEW = 1002;
  static constexpr int kRows = 12;
  CSelectionLists() : CDialog(IDD) {}
  const DialogLayout& GetLayout() const override {
    static const DialogLayout layout{
        IDD,
        "Selections",
        {{IDC_BOX, ControlKind::ListBox, "", 0, 0, 0, 1, 1, CS_MULTISELECT, 12, kRows + 1},
         {IDC_VIEW, ControlKind::ListView, "", 0, 0, 1, 1, 1, CS_MULTISELECT, 12, kRows + 1},
         {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 1, 1}}};
    return layout;
  }
  int OnInitDialog() override {
    CDialog::OnInitDialog();
    for (int n = 0; n < kRows; ++n) {
      GetListBox(IDC_BOX).AddString("row " + std::to_string(n));
      GetListCtrl(IDC_VIEW).InsertItem(n, "row " + std::to_string(n));
    }
    return 1;
  }
};

// One move of the user's on a list: a click on a row with the keys held, Shift+Down,
// or a drag from a row to another.
struct Gesture {
  enum Kind { Click, ShiftDown, Drag } kind;
  int row = 0;
  Qt::KeyboardModifiers keys = Qt::NoModifier;
  int to = 0;
};

Gesture Click(int row, Qt::KeyboardModifiers keys = Qt::NoModifier) { return {Gesture::Click, row, keys}; }
Gesture ShiftClick(int row) { return Click(row, Qt::ShiftModifier); }
Gesture CtrlClick(int row) { return Click(row, Qt::ControlModifier); }
Gesture ShiftDown() { return {Gesture::ShiftDown}; }
Gesture Drag(int from, int to) { return {Gesture::Drag, from, Qt::NoModifier, to}; }

void Perform(QAbstractItemView* view, const Gesture& gesture) {
  const auto centre = [view](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
  switch (gesture.kind) {
    case Gesture::Click:
      QTest::mouseClick(view->viewport(), Qt::LeftButton, gesture.keys, centre(gesture.row));
      break;
    case Gesture::ShiftDown:
      QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
      break;
    case Gesture::Drag:
      QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(gesture.row));
      for (int row = gesture.row + 1; row <= gesture.to; ++row) QTest::mouseMove(view->viewport(), centre(row));
      QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(gesture.to));
      break;
  }
}

// The rows a list of several selected rows holds after each run of gestures are
// those the same gestures select in a bare list of the toolkit's, in the widget
// and in the dialog alike. Writing the dialog's selection back row by row left
// the list remembering an old row that a later Shift-click brought back.
TEST(DialogBuilder, SelectionListsHoldTheRowsTheGesturesSelect) {
  BackendGuard backend;
  struct Case {
    const char* name;
    std::vector<Gesture> gestures;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {"click, click above, Shift-click between", {Click(8), Click(2), ShiftClick(5)}, {2, 3, 4, 5}},
      {"a second Shift-click nearer the anchor", {Click(8), Click(2), ShiftClick(5), ShiftClick(3)}, {2, 3}},
      {"Shift+Down goes on from the Shift-clicked row",
       {Click(8), Click(2), ShiftClick(5), ShiftDown()},
       {2, 3, 4, 5, 6}},
      {"Ctrl-click adds a row and Shift-click runs on from it",
       {Click(2), CtrlClick(8), ShiftClick(10)},
       {2, 8, 9, 10}},
      {"Ctrl-click takes a row out of a range", {Click(8), Click(2), ShiftClick(5), CtrlClick(3)}, {2, 4, 5}},
      {"a drag after a click elsewhere", {Click(8), Drag(2, 5)}, {2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSelectionLists dialog;
    Later([&] {
      for (const int id : {CSelectionLists::IDC_BOX, CSelectionLists::IDC_VIEW}) {
        SCOPED_TRACE(id == CSelectionLists::IDC_BOX ? "list box" : "list view");
        auto* view = WidgetOf<QAbstractItemView>(dialog, id);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        ASSERT_TRUE(WaitFor([&] { return view->model()->rowCount() == CSelectionLists::kRows; }));
        for (const Gesture& gesture : c.gestures) Perform(view, gesture);
        QCoreApplication::sendPostedEvents();
        std::vector<int> shown, held;
        const ControlState* state = dialog.FindControl(id);
        ASSERT_NE(state, nullptr);
        for (int row = 0; row < CSelectionLists::kRows; ++row) {
          if (view->selectionModel()->isSelected(view->model()->index(row, 0))) shown.push_back(row);
          if (state->items[static_cast<size_t>(row)].selected) held.push_back(row);
        }
        EXPECT_EQ(shown, c.selected);
        EXPECT_EQ(held, c.selected);
      }
      WidgetOf<QPushButton>(dialog, IDCANCEL)->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
}

// Rows of one list stand one height apart, the height the list was filled with,
// whichever rows are deleted: a recorded script's blank second line coming first
// keeps the height of the lines with text.
TEST(DialogBuilder, ScriptViewerRowsKeepTheirHeightAfterADeletion) {
  BackendGuard backend;
  QtTextGuard text;
  CDlgViewSvfFile viewer;
  viewer.m_strFile = "rows.svf";
  viewer.m_astrLines = {"!header", "", "!comment"};
  for (int nStep = 0; nStep < 4; ++nStep) {
    viewer.m_astrLines.push_back(std::string(kStepMarker) + " " + std::to_string(nStep) + ":");
    viewer.m_astrLines.push_back("   SIR 8 TDI(" + std::to_string(10 + nStep) + ");");
  }
  viewer.m_astrLines.push_back(std::string(kStepMarker) + " " + std::string(kEndOfScript));
  viewer.m_nLines = static_cast<int>(viewer.m_astrLines.size());
  viewer.m_anMarks.assign(viewer.m_astrLines.size(), kMarkPlain);
  viewer.Create(nullptr);
  viewer.InitList();
  viewer.ShowWindow(SW_SHOW);
  auto* tree = WidgetOf<QAbstractItemView>(viewer, CDlgViewSvfFile::IDC_SVF_LINES);
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tree->window()));
  auto tops = [tree] {
    std::vector<int> anTops;
    for (int i = 0; i < tree->model()->rowCount(); ++i)
      anTops.push_back(tree->visualRect(tree->model()->index(i, 0)).top());
    return anTops;
  };
  ASSERT_TRUE(WaitFor([&] { return tree->model()->rowCount() == viewer.m_nLines; }));
  const int nPitch = tree->visualRect(tree->model()->index(0, 0)).height();
  CListCtrl list = viewer.GetListCtrl(CDlgViewSvfFile::IDC_SVF_LINES);
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  viewer.OnDeleteLines();
  ASSERT_EQ(viewer.m_astrLines[0], "");
  ASSERT_TRUE(WaitFor([&] { return tree->model()->rowCount() == viewer.m_nLines; }));
  std::vector<int> anWanted;
  for (int i = 0; i < viewer.m_nLines; ++i) anWanted.push_back(i * nPitch);
  EXPECT_EQ(tops(), anWanted) << "rows " << nPitch << " pixels apart as filled";
  viewer.DestroyWindow();
}


// The picture a row of a list view shows.
QImage RowIcon(const QAbstractItemView* view, int nRow) {
  const QVariant icon = view->model()->index(nRow, 0).data(Qt::DecorationRole);
  return qvariant_cast<QIcon>(icon).pixmap(view->iconSize()).toImage();
}

// Where each stretch of ink in a row starts, left to right, in the viewport.
std::vector<int> InkStarts(QAbstractItemView* view, int nRow) {
  const QImage image = view->viewport()->grab().toImage();
  const QRect row = view->visualRect(view->model()->index(nRow, 0)).intersected(image.rect());
  const QColor background = view->viewport()->palette().color(QPalette::Base);
  std::vector<int> starts;
  bool bInk = false;
  for (int x = row.left(); x <= row.right(); ++x) {
    bool bColumnInk = false;
    for (int y = row.top(); y <= row.bottom() && !bColumnInk; ++y) bColumnInk = image.pixelColor(x, y) != background;
    if (bColumnInk && !bInk) starts.push_back(x);
    bInk = bColumnInk;
  }
  return starts;
}

// Scrolled sideways from nFrom to nFrom + nBy, the rows down to nRowsBottom show
// the same pixels moved by nBy: the number of pixels that differ.
int ShiftMismatch(QAbstractItemView* view, int nRowsBottom, int nFrom, int nBy) {
  QScrollBar* bar = view->horizontalScrollBar();
  const auto shot = [&](int nAt) {
    bar->setValue(nAt);
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage before = shot(nFrom);
  const QImage after = shot(nFrom + nBy);
  int nDiffering = 0;
  for (int y = 0; y <= nRowsBottom && y < before.height(); ++y)
    for (int x = 0; x + nBy < before.width(); ++x) nDiffering += before.pixel(x + nBy, y) != after.pixel(x, y);
  return nDiffering;
}

// The script and log viewers show a long line whole, however much longer than
// the toolkit lets a column be: their list scrolls sideways as far as the widest
// line reaches, and scrolled to its end the line's last letter stands at the
// list's right edge. Scrolled by any distance, far into the line as well, the
// rows show the same pixels moved by that distance. A line the viewer then
// changes or adds is measured anew, and the scrolling follows it.
TEST(DialogBuilder, ViewerListsScrollSidewaysToTheEndOfTheirLongestLine) {
  BackendGuard backend;
  QtTextGuard text;
  // Wider than the toolkit lets a column be.
  const std::string strLong = WideLine(1200000);
  CDlgViewSvfFile svf;
  svf.m_strFile = "long.svf";
  svf.m_astrLines = {"!short", strLong, "SIR 8 TDI (A5);"};
  svf.m_anMarks = {kMarkCurrent, kMarkPlain, kMarkBreakpoint};
  svf.m_nLines = 3;
  CDlgViewLogFile log;
  log.m_strFile = "long.log";
  log.m_astrLines = {"short", strLong, "end"};
  log.m_nLines = 3;
  struct Case {
    const char* name;
    CDialog* dialog;
    int id;
    std::function<void()> open;
    std::function<void()> change;  // changes or adds a line after the first look
    std::string strWidest;         // the widest line after the change
  };
  const std::string strLonger = WideLine(1300000);
  const Case cases[] = {
      {"View SVF File", &svf, CDlgViewSvfFile::IDC_SVF_LINES,
       [&] {
         svf.Create(nullptr);
         svf.InitList();
         svf.ShowWindow(SW_SHOW);
       },
       [&] {
         // A one-row redraw, as the player's marks make: new text, with its
         // tab as stored, and a new picture.
         svf.m_astrLines[1] = "SDR 8 TDI (5A);\tX";
         svf.m_anMarks[1] = kMarkBreakpoint;
         svf.RefreshRow(1);
       },
       "SDR 8 TDI (5A);\tX"},
      {"View Log File", &log, CDlgViewLogFile::IDC_LOG_LINES,
       [&] {
         log.Create(nullptr);
         log.InitList();
         log.ShowWindow(SW_SHOW);
       },
       [&] {
         log.m_astrLines.push_back(strLonger);
         log.m_nLines = 4;
         log.AddLastRow();
       },
       strLonger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    auto* tree = WidgetOf<QAbstractItemView>(*c.dialog, c.id);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree->window()));
    ASSERT_TRUE(WaitFor([&] { return tree->model()->rowCount() == 3 && tree->isVisible(); }));
    const int nMargin = CRowText::TextMargin(tree);
    const auto textWidth = [tree](const std::string& strLine) {
      return qCeil(QFontMetricsF(tree->font()).horizontalAdvance(QString::fromStdString(strLine)));
    };
    // How far the rows reach sideways, the window's width past the farthest scroll.
    QScrollBar* bar = tree->horizontalScrollBar();
    const auto reach = [&] { return bar->maximum() + tree->viewport()->width(); };
    EXPECT_GE(reach(), textWidth(strLong) + 2 * nMargin);
    bar->setValue(bar->maximum());
    EXPECT_NEAR(InkEnd(tree, 1), tree->viewport()->width() - nMargin, 3);

    // Odd distances at the start, around the first place the long row is drawn
    // from other than its start, and up to its end.
    const QList<QPointF> marks =
        tree->model()->index(1, 0).data(CListViewDelegate::kMarksRole).value<QList<QPointF>>();
    ASSERT_GT(marks.size(), 2);
    const int nRowsBottom = tree->visualRect(tree->model()->index(2, 0)).bottom();
    for (const int nFrom : {0, qFloor(marks[0].y()) - 100, bar->maximum() - 300}) {
      for (const int nBy : {1, 37, 250}) {
        SCOPED_TRACE(std::to_string(nFrom) + " + " + std::to_string(nBy));
        EXPECT_EQ(ShiftMismatch(tree, nRowsBottom, nFrom, nBy), 0);
      }
    }

    c.change();
    const QString widest = QString::fromStdString(c.strWidest);
    const int nRow = c.dialog == &svf ? 1 : 3;
    ASSERT_TRUE(WaitFor([&] {
      return tree->model()->rowCount() > nRow && tree->model()->index(nRow, 0).data().toString() == widest;
    }));
    if (c.dialog == &svf) {
      // The rows are back to the dialog's width once the list has taken the
      // change in, and the row shows its new mark.
      EXPECT_TRUE(WaitFor([&] { return reach() < textWidth(strLong); })) << reach();
      EXPECT_EQ(RowIcon(tree, 1), RowIcon(tree, 2));
      // The tab stops where the toolkit's own stops are, 80 pixels apart: the
      // X after it stands that far from the line's first letter, past the picture.
      bar->setValue(0);
      const std::vector<int> starts = InkStarts(tree, 1);
      ASSERT_GE(starts.size(), 3u);
      const qreal before = QFontMetricsF(tree->font()).horizontalAdvance(QStringLiteral("SDR 8 TDI (5A);"));
      EXPECT_NEAR(starts.back() - starts[1], (qFloor(before / 80) + 1) * 80, 2);
    } else {
      EXPECT_GE(reach(), textWidth(strLonger) + 2 * nMargin);
      bar->setValue(bar->maximum());
      EXPECT_NEAR(InkEnd(tree, 3), tree->viewport()->width() - nMargin, 3);
    }
    // Moving the selection at the lines' far ends leaves the list scrolled there.
    bar->setValue(bar->maximum());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(tree->viewport()->width() / 2, tree->visualRect(tree->model()->index(0, 0)).center().y()));
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_TRUE(WaitFor([&] { return tree->currentIndex().row() == 1; }));
    EXPECT_EQ(bar->value(), bar->maximum());
    c.dialog->DestroyWindow();
  }
}

// The characters of row text the list handles for a move of the selection by the
// Down key, in the script viewer showing ten lines of nChars characters.
qint64 SelectionMoveWork(std::size_t nChars) {
  CDlgViewSvfFile viewer;
  viewer.m_strFile = "rows.svf";
  for (int n = 0; n < 10; ++n) {
    std::string strLine = "SDR 64 TDI (";
    while (strLine.size() < nChars) strLine += "0123456789ABCDEF" + std::to_string(n);
    strLine.resize(nChars);
    viewer.m_astrLines.push_back(strLine);
  }
  viewer.m_nLines = 10;
  viewer.m_anMarks.assign(10, kMarkPlain);
  viewer.Create(nullptr);
  viewer.InitList();
  viewer.ShowWindow(SW_SHOW);
  auto* tree = WidgetOf<QAbstractItemView>(viewer, CDlgViewSvfFile::IDC_SVF_LINES);
  const ControlState* state = viewer.FindControl(CDlgViewSvfFile::IDC_SVF_LINES);
  if (!tree || !state) {
    ADD_FAILURE() << "no list";
    return -1;
  }
  const auto* paints = new CPaintCounter(tree->viewport());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(tree->window()));
  EXPECT_TRUE(WaitFor([&] { return tree->model()->rowCount() == 10 && paints->m_nPaints > 0; }));
  const auto selected = [state](int nRow) { return state->items[static_cast<size_t>(nRow)].selected; };
  int nPainted = paints->m_nPaints;
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(tree->viewport()->width() / 2, tree->visualRect(tree->model()->index(4, 0)).center().y()));
  EXPECT_TRUE(WaitFor([&] { return selected(4) && paints->m_nPaints > nPainted; }));

  const qint64 nBefore = CRowText::Work();
  nPainted = paints->m_nPaints;
  QTest::keyClick(tree, Qt::Key_Down);
  EXPECT_TRUE(WaitFor([&] { return selected(5) && !selected(4) && paints->m_nPaints > nPainted; }));
  const qint64 nWork = CRowText::Work() - nBefore;
  viewer.DestroyWindow();
  return nWork;
}

// A move of the selection costs what the rows in view cost, not what the whole
// script holds: with ten lines of 999,990 characters at most three times what it
// costs with ten lines of 80. Each row's text converted and measured again on
// every move, as the list once did, costs some ten million characters.
TEST(DialogBuilder, ScriptViewerSelectionMoveCostsWhatTheRowsInViewCost) {
  BackendGuard backend;
  QtTextGuard text;
  test::CHangWatchdog watchdog(test::kGuiHangLimit, "the script viewer's selection move");
  const qint64 nShort = SelectionMoveWork(80);
  const qint64 nLong = SelectionMoveWork(999990);
  EXPECT_GT(nShort, 0);
  EXPECT_LE(nLong, 3 * nShort) << "short rows " << nShort << ", long rows " << nLong;
}

}  // namespace dialog_builder_lists_test
}  // namespace tavrin
