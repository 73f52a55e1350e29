// F1, the platform's help key, as the user presses it: in a dialog or on a sheet's
// page it opens what the Help button opens, where there is no such page the help
// index, and nothing while Help is greyed; in the main window it sends the
// frame's help command; in the splash it is a key like any other.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "DialogWindow.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "PropertySheetWindow.h"
#include "QtDialogTestSupport.h"
#include "app/AcceleratorResource.h"
#include "app/Resource.h"
#include "device/ScanPin.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgChainLength.h"
#include "devicedialogs/DlgDeviceCount.h"
#include "devicedialogs/DlgDeviceCountResult.h"
#include "devicedialogs/DlgPinOptions.h"
#include "devicedialogs/DlgSelectPort.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/DlgUnlockBlock.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "script/DlgScriptFileName.h"

namespace tavrin {
namespace help_key_test {

using test::BackendGuard;
using test::Later;
using test::WaitFor;

// F1 where the user's key goes: the widget holding the window's focus.
void PressF1(QWidget& window) {
  QWidget* focus = window.focusWidget();
  QTest::keyClick(focus ? focus : &window, Qt::Key_F1);
}

// The help contexts the backend is asked for while it lives.
class HelpLog {
 public:
  explicit HelpLog(CQtUi& ui) : m_ui(ui) {
    m_ui.SetHelpHandler([this](unsigned context) { m_contexts.push_back(context); });
  }
  ~HelpLog() { m_ui.SetHelpHandler(nullptr); }
  std::vector<unsigned> Take() { return std::exchange(m_contexts, {}); }

 private:
  CQtUi& m_ui;
  std::vector<unsigned> m_contexts;
};

// Opens the dialog, presses F1 in its window and returns the contexts asked for;
// F1 leaves the dialog open.
template <class D>
std::function<std::vector<unsigned>(CQtUi&)> F1In(std::function<void(D&)> check = {}) {
  return [check](CQtUi& ui) {
    HelpLog help(ui);
    D dialog;
    std::vector<unsigned> contexts;
    Later([&] {
      [&] {
        auto* window = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        PressF1(*window);
        contexts = help.Take();
        EXPECT_FALSE(dialog.IsEnded());
        if (check) check(dialog);
      }();
      dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    return contexts;
  };
}

TEST(DialogWindow, HelpKeyOpensTheContextOfTheHelpButtonOrTheIndex) {
  BackendGuard backend;
  struct Case {
    const char* name;
    std::function<std::vector<unsigned>(CQtUi&)> press;
    std::vector<unsigned> contexts;
  };
  const Case cases[] = {
      {"text box 226: 0x20000 plus the template", F1In<CDlgAddTextBox>(), {0x200E2}},
      {"device count 246", F1In<CDlgDeviceCount>(), {0x21C20}},
      {"device count result 7200", F1In<CDlgDeviceCountResult>(), {0x21C20}},
      {"pin options, bypass", F1In<CDlgPinOptBypass>(), {0x200B3}},
      {"pin options, sample preload inv", F1In<CDlgPinOptSamplePreloadInv>(), {0x200B2}},
      {"pin options, extest", F1In<CDlgPinOptExtest>(), {0x200B4}},
      // Its Help button has an id of its own.
      {"unlock block 7182", F1In<CDlgUnlockBlock>(), {0x21C04}},
      {"chain length, a Help without a topic", F1In<CDlgChainLength>(), {0}},
      {"select port, no Help button", F1In<CDlgSelectPort>(), {0}},
      // Its help command records a choice; F1 is not that command.
      {"script file name, no Help button",
       F1In<CDlgScriptFileName>([](CDlgScriptFileName& d) { EXPECT_EQ(d.m_strChoice, "NEW"); }),
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.press(backend.Ui()), c.contexts);
  }
}

TEST(DialogWindow, HelpKeyOpensNothingWhileHelpIsGreyed) {
  BackendGuard backend;
  HelpLog help(backend.Ui());
  const int bRunDone = g_bFlashRunDone;
  g_bFlashRunDone = 0;
  CDlgProgrammingStatus status;
  bool bChecked = false;
  Later([&] {
    [&] {
      auto* window = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      auto* helpButton = qobject_cast<QPushButton*>(window->Builder().Widget(IDHELP));
      ASSERT_NE(helpButton, nullptr);
      EXPECT_FALSE(helpButton->isEnabled());
      PressF1(*window);
      EXPECT_EQ(help.Take(), std::vector<unsigned>{});
      // The run ends: the next tick enables Help, and F1 with it.
      g_bFlashRunDone = 1;
      ASSERT_TRUE(WaitFor([&] { return helpButton->isEnabled(); }));
      PressF1(*window);
      EXPECT_EQ(help.Take(), std::vector<unsigned>{0x21C16});
      bChecked = true;
    }();
    // The window closes only once the run is done.
    g_bFlashRunDone = 1;
    status.EndDialog(IDOK);
  });
  status.DoModal();
  g_bFlashRunDone = bRunDone;
  EXPECT_TRUE(bChecked);
}

TEST(PropertySheetWindow, HelpKeyOpensThePageOfTheTabInFront) {
  BackendGuard backend;
  HelpLog help(backend.Ui());
  std::vector<CScanPin> pins{{"A", "1"}};
  CDeviceSheetCopies copies;
  copies.m_strDutName = "U1";
  copies.m_apPins.push_back(&pins[0]);
  copies.m_nPins = 1;
  struct Case {
    int tab;
    unsigned context;
  };
  const Case cases[] = {
      {CDevicePropertySheet::kTabInfo, 0x2006A},
      {CDevicePropertySheet::kTabPins, 0x20087},
      // Its Help does nothing: F1 opens the index.
      {CDevicePropertySheet::kTabNetNames, 0},
      {CDevicePropertySheet::kTabBsdlFile, 0x20088},
  };
  bool bChecked = false;
  Later([&] {
    auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tab);
      tabs->setCurrentIndex(c.tab);
      ASSERT_TRUE(WaitFor([&] { return tabs->currentWidget()->isVisible(); }));
      PressF1(*window);
      EXPECT_EQ(help.Take(), std::vector<unsigned>{c.context});
    }
    bChecked = true;
    window->close();
  });
  CDevicePropertySheet sheet;
  sheet.FillFrom(copies);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(bChecked);
}

TEST(MainWindow, HelpKeyOpensTheIndexThroughTheFramesHelpCommand) {
  test::DataFolderGuard folder;
  BackendGuard backend;
  CMainWindow window(backend.Ui());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &window; }));
  {
    HelpLog help(backend.Ui());
    PressF1(window);
    EXPECT_EQ(help.Take(), std::vector<unsigned>{0});
    // What the key sends: the frame's help command, through the router.
    EXPECT_TRUE(window.Router().Execute(ID_HELP));
    EXPECT_EQ(help.Take(), std::vector<unsigned>{0});
    // Shift+F1, context help, is no key of the program.
    QTest::keyClick(&window, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(help.Take(), std::vector<unsigned>{});
  }
  // The key is the platform's: accelerator table 128 has no F1 and no help command.
  constexpr unsigned kVkF1 = 0x70;
  for (const Accelerator& accel : MainAccelerators()) {
    EXPECT_FALSE((accel.flags & FVIRTKEY) && accel.key == kVkF1);
    EXPECT_TRUE(accel.id != ID_HELP && accel.id != ID_CONTEXT_HELP) << accel.id;
  }

  // In the help window itself F1 does nothing: the page shown stays.
  backend.Ui().ShowHelp(0x200E2);
  CHelpWindow* helpWindow = backend.Ui().HelpWindow();
  ASSERT_NE(helpWindow, nullptr);
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == helpWindow; }));
  PressF1(*helpWindow);
  EXPECT_TRUE(helpWindow->CurrentPage().endsWith(QStringLiteral("help/0x200E2.html")));
}

TEST(MainWindow, HelpKeyEndsTheSplashAndOpensNoHelp) {
  test::DataFolderGuard folder;
  // The splash stands for a modal window: F1 is its key even where the main
  // window has kept the focus.
  for (const bool bMainActive : {false, true}) {
    SCOPED_TRACE(bMainActive ? "the main window active" : "the splash active");
    BackendGuard backend;
    HelpLog help(backend.Ui());
    CMainWindow window(backend.Ui());
    window.show();
    window.ShowSplash();
    QPointer<QWidget> splash;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowType() == Qt::SplashScreen && top->isVisible()) splash = top;
    ASSERT_NE(splash, nullptr);
    QWidget* active = bMainActive ? static_cast<QWidget*>(&window) : splash.data();
    active->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == active; }));
    PressF1(*active);
    EXPECT_TRUE(!splash || !splash->isVisible());
    EXPECT_EQ(help.Take(), std::vector<unsigned>{});
  }
}

}  // namespace help_key_test
}  // namespace tavrin
