// How a few windows look and follow the user, on screen: a page that refuses to be
// left stays in front while it says why, a cancelled file window empties the setup
// file line at once, a column under a heading ends with its heading, and Pin
// Properties writes its hints wherever the pointer rests over its areas, but
// not over its buttons and fields.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "DialogWindow.h"
#include "PropertySheetWindow.h"
#include "QtDialogTestSupport.h"
#include "device/ScanPin.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgPinProperties.h"
#include "document/ZelvorDoc.h"
#include "flash/devicebuilder/DlgFlashDBDevGeometryP1.h"
#include "flash/devicebuilder/DlgFlashDeviceBuilder.h"
#include "flash/setup/DlgFlashProgrammer.h"
#include "support/HandMadeChain.h"

namespace tavrin {
namespace window_looks_test {

using test::BackendGuard;
using test::Later;
using test::WaitFor;
using test::WidgetOf;

// The parallel flash programmer's sheet over a one-device chain.
struct ProgrammerSheet {
  ProgrammerSheet() : doc(TEST_DATA_DIR "/") {
    test::AddHandMadeDevices(doc, 1, {}, 8);
    sheet.HandToPages(doc, strSetupFile);
  }
  CZelvorDoc doc;
  std::string strSetupFile;
  CDlgFlashProgrammer sheet;
};

CPropertySheetWindow* SheetWindow() { return qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget()); }

void TypeInto(QLineEdit* edit, const char* text) {
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

TEST(PropertySheetWindow, PageThatRefusesToBeLeftStaysInFrontWhileItSaysWhy) {
  BackendGuard backend;
  struct Case {
    const char* what;
    std::function<void()> run;  // opens the sheet; the steps below run inside it
    std::function<void()> spoil;  // a field the page in front refuses to be left with
    int nFront;
    int nChosen;
  };
  ProgrammerSheet programmer;
  const Case cases[] = {
      {"flash programmer, base address",
       [&] { programmer.sheet.DoModal(); },
       [&] { TypeInto(WidgetOf<QLineEdit>(programmer.sheet.m_pageProgram, CDlgFlashProgProgramP1::IDC_BASE_ADDRESS), "zz"); },
       0, 1},
      {"flash device builder, device code", [] { RunFlashDeviceBuilder({}, 0, TEST_DATA_DIR "/"); },
       [] {
         auto* window = SheetWindow();
         ASSERT_NE(window, nullptr);
         CDialogBuilder* page = window->PageBuilder(CDlgFlashDeviceBuilder::kPageGeometry);
         ASSERT_NE(page, nullptr);
         TypeInto(qobject_cast<QLineEdit*>(page->Widget(CDlgFlashDBDevGeometryP1::IDC_DEVICE_CODE)), "zz");
       },
       CDlgFlashDeviceBuilder::kPageGeometry, CDlgFlashDeviceBuilder::kPageTiming},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool bRefused = false;
    Later([&] {
      auto* window = SheetWindow();
      ASSERT_NE(window, nullptr);
      auto* tabs = window->findChild<QTabWidget*>();
      ASSERT_NE(tabs, nullptr);
      ASSERT_TRUE(WaitFor([&] { return tabs->currentWidget()->isVisible(); }));
      c.spoil();
      QWidget* front = tabs->widget(c.nFront);
      QWidget* chosen = tabs->widget(c.nChosen);
      Later([&, tabs, front, chosen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        bRefused = true;
        // Behind the refusal stands the page that gave it.
        EXPECT_EQ(c.nFront, tabs->currentIndex());
        EXPECT_EQ(c.nFront, tabs->tabBar()->currentIndex());
        EXPECT_TRUE(front->isVisible());
        EXPECT_FALSE(chosen->isVisible());
        box->button(QMessageBox::Ok)->click();
      });
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(c.nChosen).center());
      EXPECT_EQ(c.nFront, tabs->currentIndex());
      EXPECT_TRUE(front->isVisible());
      window->close();
    });
    c.run();
    EXPECT_TRUE(bRefused);
  }
}

TEST(FlashSetupPage, CancelledFileWindowEmptiesTheSetupFileLineAtOnce) {
  BackendGuard backend;
  for (const int nButton : {int(CDlgFlashProgProgramP1::IDC_LOAD), int(CDlgFlashProgProgramP1::IDC_SAVE)}) {
    SCOPED_TRACE(nButton == CDlgFlashProgProgramP1::IDC_LOAD ? "Load" : "Save");
    ProgrammerSheet programmer;
    programmer.strSetupFile = "/boards/old.fls";
    QString shown;
    Later([&] {
      CDlgFlashProgProgramP1& page = programmer.sheet.m_pageProgram;
      auto* line = WidgetOf<QLineEdit>(page, CDlgFlashProgProgramP1::IDC_SETUP_FILE);
      auto* button = WidgetOf<QPushButton>(page, nButton);
      ASSERT_TRUE(line && button);
      ASSERT_TRUE(WaitFor([&] { return line->text() == QStringLiteral(" Setup File: /boards/old.fls"); }));
      Later([] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->reject();
      });
      button->click();
      QApplication::processEvents();
      shown = line->text();
      SheetWindow()->close();
    });
    programmer.sheet.DoModal();
    EXPECT_EQ(QStringLiteral(" Setup File: "), shown);
    EXPECT_EQ("", programmer.strSetupFile);
  }
}

// A list under headings ends each column where its heading's width does, the
// last one too: the marks of Scan Cell Information's 3State column stand under
// their heading, not out at the list's right edge.
TEST(DialogBuilder, LastColumnUnderAHeadingKeepsItsWidth) {
  BackendGuard backend;
  std::vector<CScanPin> pins{{"A", "1"}, {"B", "2"}};
  pins[0].m_nInputCell = 0;
  pins[1].m_nControlCell = 1;
  CDeviceSheetCopies copies;
  copies.m_strDutName = "U1";
  for (CScanPin& pin : pins) copies.m_apPins.push_back(&pin);
  copies.m_nPins = 2;
  CDevicePropertySheet sheet;
  sheet.FillFrom(copies);
  int nShown = -1, nWanted = 0;
  Later([&] {
    auto* window = SheetWindow();
    ASSERT_NE(window, nullptr);
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(CDevicePropertySheet::kTabCells);
    auto* list = qobject_cast<QTreeWidget*>(
        window->PageBuilder(CDevicePropertySheet::kTabCells)->Widget(CDeviceCellInfoP3::IDC_CELL_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return list->isVisible() && list->topLevelItemCount() == 2; }));
    const ControlState* state = sheet.m_pageCellInfo.FindControl(CDeviceCellInfoP3::IDC_CELL_LIST);
    ASSERT_TRUE(state && state->columnWidths.size() == 9u);
    nWanted = state->columnWidths[8];
    nShown = list->header()->sectionSize(8);
    // The list is wider than its columns, so a stretched last column would show.
    int nColumns = 0;
    for (int w : state->columnWidths) nColumns += w;
    EXPECT_GT(list->viewport()->width(), nColumns);
    window->close();
  });
  sheet.DoModal();
  EXPECT_GT(nWanted, 0);
  EXPECT_EQ(nWanted, nShown);
}

// A move to where the pointer already is never arrives: the pointer leaves the
// spot an earlier test left it on for the window's corner, which no case uses.
void LeaveLastPointerSpot(QWidget* window) {
  QTest::mouseMove(window->windowHandle(), QPoint(0, 0));
  QApplication::processEvents();
}

// The pointer resting at the middle of each of Pin Properties' areas writes its
// hint into pane 0, over a text, a frame or a colour box alike; outside every
// area the pane is emptied.
TEST(DialogWindow, PinPropertiesHintsReachPaneZeroWhereverThePointerRests) {
  BackendGuard backend;
  std::vector<std::pair<int, std::string>> panes;
  backend.Ui().SetStatusHandler([&](int nPane, const std::string& strText) { panes.emplace_back(nPane, strText); });
  struct Case {
    QPoint at;  // in the dialog's client area
    const char* hint;
  };
  const Case cases[] = {
      {{36, 24}, "Pin name , may be changed"},
      {{40, 56}, "Pin number , may be changed"},
      {{36, 88}, "Net name , may be changed"},
      {{36, 144}, "Pin State , may be changed"},
      {{252, 160}, "Select pin color for ON value"},
      {{336, 160}, "Select pin color for OFF value"},
      {{300, 241}, "Make pin color global for all pins of selected state"},
      {{290, 196}, "Select pin color for the selected pin state"},
      {{4, 150}, ""},
  };
  CDlgPinProperties dialog;
  dialog.m_strPinName = "IO0";
  dialog.m_strPinNumber = "1";
  Later([&] {
    auto* window = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    LeaveLastPointerSpot(window);
    for (const Case& c : cases) {
      QWidget* under = window->childAt(c.at);
      SCOPED_TRACE(std::string(c.hint) + " over " + (under ? under->metaObject()->className() : "the window"));
      panes.clear();
      // As the pointer comes: to the widget under it, which passes the move on or not.
      QTest::mouseMove(window->windowHandle(), c.at);
      QApplication::processEvents();
      if (panes.empty()) {
        ADD_FAILURE() << "no hint written";
        continue;
      }
      EXPECT_EQ(0, panes.back().first);
      EXPECT_EQ(c.hint, panes.back().second);
    }
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
}

// Buttons and fields are not the client area: the pointer resting on one leaves
// pane 0 as it was, though the spot lies in a hint's area, and a right click on
// one shows no hint. A text still answers both.
TEST(DialogWindow, PinPropertiesControlsLeaveTheHintsAlone) {
  BackendGuard backend;
  std::vector<std::string> panes;
  backend.Ui().SetStatusHandler([&](int nPane, const std::string& strText) {
    if (nPane == 0) panes.push_back(strText);
  });
  struct Case {
    int id;     // the control under the spot
    QPoint at;  // in the dialog's client area
  };
  const Case cases[] = {
      {IDCANCEL, {220, 250}},  // inside the area of the colour boxes
      {IDOK, {30, 250}},
      {CDlgPinProperties::IDC_NET_NAME, {240, 78}},
      {CDlgPinProperties::IDC_PIN_NAME, {500, 20}},
  };
  const QPoint ptText(36, 24);
  const std::string strTextHint = "Pin name , may be changed";
  CDlgPinProperties dialog;
  dialog.m_strPinName = "IO0";
  dialog.m_strPinNumber = "1";
  // A right click at a spot, and the text of the message box it opened, if any.
  auto rightClick = [](CDialogWindow* window, QPoint at) {
    // Run by the box's own loop when one opens, else by the next pass of this one.
    auto shown = std::make_shared<std::optional<std::string>>();
    QTimer::singleShot(0, window, [shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      *shown = box ? box->text().toStdString() : std::string();
      if (box) box->button(QMessageBox::Ok)->click();
    });
    QTest::mousePress(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_TRUE(WaitFor([&] { return shown->has_value() && QApplication::activeModalWidget() == window; }));
    // A field's own menu opens as a pop-up that would take the next moves.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    return shown->value_or("");
  };
  Later([&] {
    auto* window = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    LeaveLastPointerSpot(window);
    for (const Case& c : cases) {
      SCOPED_TRACE("control " + std::to_string(c.id));
      QWidget* control = window->Builder().Widget(c.id);
      QWidget* under = window->childAt(c.at);
      ASSERT_TRUE(under && control && (under == control || control->isAncestorOf(under)));
      QTest::mouseMove(window->windowHandle(), ptText);
      QApplication::processEvents();
      ASSERT_FALSE(panes.empty());
      ASSERT_EQ(strTextHint, panes.back());
      panes.clear();
      QTest::mouseMove(window->windowHandle(), c.at);
      QApplication::processEvents();
      EXPECT_TRUE(panes.empty()) << "wrote \"" << panes.back() << "\"";
      EXPECT_EQ("", rightClick(window, c.at));
    }
    EXPECT_EQ(strTextHint, rightClick(window, ptText));
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
}

}  // namespace window_looks_test
}  // namespace tavrin
