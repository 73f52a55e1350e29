// A real dialog run through the generic builder and the Qt backend: the widgets show
// the model, the user's input reaches the dialog's checks, and the checks' message
// box keeps the dialog open. The dialog is the one the scripted backend's tests run,
// so both backends are held to the same fields and messages.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "DialogBuilder.h"
#include "PropertySheetWindow.h"
#include "QtDialogTestSupport.h"
#include "QtTestEnvironment.h"
#include "QtUi.h"
#include "device/ScanPin.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "objects/dialogs/DlgAddLED.h"
#include "platform/Dialog.h"
#include "support/SampleDialog.h"

namespace tavrin {
namespace dialog_builder_test {

using test::BackendGuard;
using test::Later;
using test::WidgetOf;

TEST(DialogBuilder, RunsDialogThroughWidgetsUntilItsChecksPass) {
  BackendGuard backend;
  using D = test::CSampleDialog;

  D dialog;
  dialog.m_nCount = 3;
  std::string boxText;
  bool stayedOpen = false;
  Later([&] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sample"));
    auto* count = WidgetOf<QLineEdit>(dialog, D::IDC_COUNT);
    auto* verbose = WidgetOf<QCheckBox>(dialog, D::IDC_VERBOSE);
    auto* modeA = WidgetOf<QRadioButton>(dialog, D::IDC_MODE_A);
    auto* modeC = WidgetOf<QRadioButton>(dialog, D::IDC_MODE_C);
    auto* entries = WidgetOf<QListWidget>(dialog, D::IDC_ENTRIES);
    auto* ok = WidgetOf<QPushButton>(dialog, IDOK);
    ASSERT_TRUE(count && verbose && modeA && modeC && entries && ok);

    // The fields reached the widgets through the model.
    EXPECT_EQ(count->text(), QStringLiteral("3"));
    EXPECT_FALSE(verbose->isChecked());
    EXPECT_TRUE(modeA->isChecked());
    ASSERT_EQ(entries->count(), 3);
    EXPECT_EQ(entries->item(2)->text(), QStringLiteral("third"));
    EXPECT_TRUE(entries->selectedItems().isEmpty());

    count->selectAll();
    QTest::keyClicks(count, "7");
    verbose->click();
    modeC->click();
    EXPECT_FALSE(modeA->isChecked());
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_COUNT), "7");

    Later([&, window, entries, ok] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      boxText = box->text().toStdString();
      box->button(QMessageBox::Ok)->click();
      Later([&, window, entries, ok] {
        stayedOpen = window->isVisible() && !dialog.IsEnded();
        entries->setCurrentRow(1);
        ok->click();
      });
    });
    // No entry is selected yet, so the dialog shows its message and stays.
    ok->click();
  });

  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(boxText, D::kNoEntryMessage);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(dialog.m_nCount, 7);
  EXPECT_EQ(dialog.m_bVerbose, 1);
  EXPECT_EQ(dialog.m_nMode, 2);
  EXPECT_EQ(dialog.m_nEntry, 1);
  EXPECT_EQ(dialog.Window(), nullptr);

  // Cancel ends the run without taking anything from the widgets.
  D cancelled;
  cancelled.m_nCount = 4;
  cancelled.m_nMode = 1;
  cancelled.m_nEntry = 0;
  Later([&] {
    auto* count = WidgetOf<QLineEdit>(cancelled, D::IDC_COUNT);
    auto* verbose = WidgetOf<QCheckBox>(cancelled, D::IDC_VERBOSE);
    auto* entries = WidgetOf<QListWidget>(cancelled, D::IDC_ENTRIES);
    auto* cancel = WidgetOf<QPushButton>(cancelled, IDCANCEL);
    ASSERT_TRUE(count && verbose && entries && cancel);
    EXPECT_EQ(entries->currentRow(), 0);
    count->selectAll();
    QTest::keyClicks(count, "9");
    verbose->click();
    entries->setCurrentRow(2);
    cancel->click();
  });
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.m_nCount, 4);
  EXPECT_EQ(cancelled.m_bVerbose, 0);
  EXPECT_EQ(cancelled.m_nMode, 1);
  EXPECT_EQ(cancelled.m_nEntry, 0);
}

// A long text the dialog puts into a field shows from its start, as an IDCODE or
// a maker's name does in a narrow field.
TEST(DialogBuilder, FieldFilledByTheDialogShowsTheStartOfALongText) {
  BackendGuard backend;
  using D = test::CSampleDialog;
  D dialog;
  const std::string strLong = "1010" + std::string(200, '0') + "end";
  int nCursor = -1;
  Later([&] {
    auto* count = WidgetOf<QLineEdit>(dialog, D::IDC_COUNT);
    auto* entries = WidgetOf<QListWidget>(dialog, D::IDC_ENTRIES);
    ASSERT_TRUE(count && entries);
    entries->setFocus();
    QApplication::processEvents();
    dialog.SetDlgItemText(D::IDC_COUNT, strLong);
    QApplication::processEvents();
    EXPECT_EQ(count->text().toStdString(), strLong);
    nCursor = count->cursorPosition();
    WidgetOf<QPushButton>(dialog, IDCANCEL)->click();
  });
  dialog.DoModal();
  EXPECT_EQ(nCursor, 0);
}

// The object dialogs' colour picker: one row of swatches whose top row, as the
// user scrolls it, is the colour chosen.
TEST(DialogBuilder, ColourPickerShowsItsSwatchesAndTakesTheTopRow) {
  BackendGuard backend;
  CDlgAddLED dialog;
  dialog.m_nColor = 4;  // yellow, the third row
  Later([&] {
    auto* colors = WidgetOf<QTreeWidget>(dialog, CDlgAddLED::IDC_COLORS);
    auto* ok = WidgetOf<QPushButton>(dialog, IDOK);
    ASSERT_TRUE(colors && ok);
    ASSERT_EQ(colors->topLevelItemCount(), 6);
    EXPECT_TRUE(colors->isHeaderHidden());
    EXPECT_EQ(colors->verticalScrollBar()->value(), 2);
    const QImage yellow = colors->topLevelItem(2)->icon(0).pixmap(QSize(18, 19)).toImage();
    ASSERT_FALSE(yellow.isNull());
    EXPECT_EQ(yellow.pixelColor(9, 9), QColor(255, 255, 0));
    EXPECT_EQ(yellow.pixelColor(0, 0), QColor(0, 0, 0));
    colors->verticalScrollBar()->setValue(4);  // purple on top
    ok->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_nColor, 6);
}

TEST(PropertySheetWindow, ShowsTheTitleDisabledTabsAndSortsOnAHeadingClick) {
  BackendGuard backend;
  std::vector<CScanPin> pins{{"B", "10"}, {"A", "2"}};
  CDeviceSheetCopies copies;
  copies.m_strDutName = "U12";
  for (CScanPin& pin : pins) copies.m_apPins.push_back(&pin);
  copies.m_nPins = 2;
  Later([&] {
    auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString("U12 Device Properties "));
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isTabEnabled(CDevicePropertySheet::kTabNetNames));
    EXPECT_TRUE(tabs->isTabEnabled(CDevicePropertySheet::kTabPins));
    tabs->setCurrentIndex(CDevicePropertySheet::kTabPins);
    auto* list = qobject_cast<QTreeWidget*>(window->PageBuilder(CDevicePropertySheet::kTabPins)
                                                ->Widget(CDevicePinInfoP2::IDC_PIN_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QString("2"));  // sorted by name
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(5) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    emit list->header()->sectionClicked(0);  // sorted by name already: reverses
    EXPECT_EQ(list->topLevelItem(0)->text(1), QString("10"));
    window->close();  // as the title bar's close button: the sheet is cancelled
  });
  // Every tab of this sheet is enabled; one is disabled here to see the builder grey it.
  CDevicePropertySheet sheet;
  sheet.FillFrom(copies);
  sheet.EnablePage(CDevicePropertySheet::kTabNetNames, false);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// A page of one short text; the other also holds a wide check box its model
// hides, which shows only until that page is first shown.
class CShortPage : public CPropertyPage {
 public:
  CShortPage() : CPropertyPage(9101) {}
  const DialogLayout& GetLayout() const override {
    static const DialogLayout layout{9101, "Short", {{IDC_STATIC, ControlKind::Static, "Short", 0, 0, 0}}};
    return layout;
  }
};

class CHidingPage : public CPropertyPage {
 public:
  CHidingPage() : CPropertyPage(9102) {}
  const DialogLayout& GetLayout() const override {
    static const DialogLayout layout{
        9102,
        "Hiding",
        {{IDC_STATIC, ControlKind::Static, "Short", 0, 0, 0},
         {1001, ControlKind::CheckBox, std::string(80, 'W'), 0, 1, 0, 1, 1, CS_HIDDEN}}};
    return layout;
  }
};

TEST(PropertySheetWindow, KeepsItsSizeWhenItsTabsAreSwitched) {
  BackendGuard backend;
  std::vector<QSize> sizes;
  Later([&] {
    auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    const auto note = [&] {
      QApplication::processEvents();
      sizes.push_back(window->size());
    };
    note();
    tabs->setCurrentIndex(1);
    note();
    tabs->setCurrentIndex(0);
    note();
    window->close();
  });
  CShortPage shortPage;
  CHidingPage hidingPage;
  CPropertySheet sheet("Sizes");
  sheet.AddPage(&shortPage);
  sheet.AddPage(&hidingPage);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[1], sizes[0]);
  EXPECT_EQ(sizes[2], sizes[0]);
}

}  // namespace dialog_builder_test
}  // namespace tavrin
