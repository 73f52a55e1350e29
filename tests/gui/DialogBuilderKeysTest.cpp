// Keys and shown text that reach the user only through the builder's widgets: a
// key pressed in a row list goes to the dialog's handler, Enter in a package
// builder's field closes the builder, a spin box shows the text its dialog
// writes for the value, and Esc in the package chooser ends the choice as its
// Cancel does.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "DialogWindow.h"
#include "QtDialogTestSupport.h"
#include "QtTestEnvironment.h"
#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgBuildBgaPackage.h"
#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/DlgBuildDualQfnPackage.h"
#include "devicedialogs/DlgBuildQfpPackage.h"
#include "devicedialogs/DlgSelectPackageType.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/DlgUpdateBsdl.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/spi/DlgFlashSpiEraseOptions.h"
#include "objects/ScanLED.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "objects/dialogs/DlgAddMultiSwitch.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "support/PackageChoiceFiles.h"

namespace tavrin {
namespace dialog_builder_keys_test {

using test::BackendGuard;
using test::Later;
using test::WidgetOf;

// The texts of one column of a list view, as the widget shows them.
std::vector<std::string> ColumnTexts(QTreeWidget* tree, int column) {
  std::vector<std::string> texts;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) texts.push_back(tree->topLevelItem(i)->text(column).toStdString());
  return texts;
}

struct RowListCase {
  const char* name;
  int listId;
  int column;  // the column that tells the rows apart
  // Opens the dialog with three rows, runs it to its end and returns the rows it kept.
  std::function<std::vector<std::string>(const std::function<void(CDialog&)>&)> run;
};

std::vector<std::string> RunAddLEDsAndSwitches(const std::function<void(CDialog&)>& steps) {
  std::vector<CScanLED> leds(3);
  CDlgAddLEDsAndSwitches dialog;
  for (std::size_t i = 0; i < leds.size(); ++i) {
    leds[i].m_strName = "LED_" + std::to_string(i + 1);
    leds[i].m_strLabel = "L" + std::to_string(i + 1);
    dialog.m_listLeds.push_back(&leds[i]);
  }
  Later([&] { steps(dialog); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  std::vector<std::string> kept;
  for (const auto& row : dialog.m_listRows) kept.push_back(row->m_strLabel);
  return kept;
}

std::vector<std::string> RunMultiSwitch(const std::function<void(CDialog&)>& steps) {
  CDlgAddMultiSwitch dialog;
  dialog.m_bModify = 1;
  for (const char* pin : {"1", "2", "3"}) {
    CMultiSwitchRow row;
    row.m_strDutName = "U1";
    row.m_strPinNumber = pin;
    row.m_nCellKind = 2;
    row.m_nActive = 1;
    dialog.m_listRows.push_back(row);
  }
  Later([&] { steps(dialog); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  std::vector<std::string> kept;
  for (const CMultiSwitchRow& row : dialog.m_listRows) kept.push_back(row.m_strPinNumber);
  return kept;
}

std::vector<std::string> RunSpiEraseRanges(const std::function<void(CDialog&)>& steps) {
  CDlgFlashSpiEraseOptions dialog;
  dialog.m_bEraseEntireDevice = 0;  // the list takes input only for part of the device
  dialog.m_nDeviceSize = 0x10000;
  dialog.m_listRanges = {{0x1000, 0x1FFF}, {0x2000, 0x2FFF}, {0x3000, 0x3FFF}};
  Later([&] { steps(dialog); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  std::vector<std::string> kept;
  for (const SpiEraseRange& range : dialog.m_listRanges) kept.push_back(std::to_string(range.m_nStart));
  return kept;
}

TEST(DialogBuilder, DeleteKeyInARowListDeletesTheSelectedRows) {
  BackendGuard backend;
  const RowListCase cases[] = {
      {"Add LEDs and Switches", CDlgAddLEDsAndSwitches::IDC_ROWS, 5, RunAddLEDsAndSwitches},
      {"Multi Switch", CDlgAddMultiSwitch::IDC_ROWS, 1, RunMultiSwitch},
      {"SPI erase ranges", CDlgFlashSpiEraseOptions::IDC_RANGE_LIST, 0, RunSpiEraseRanges},
  };
  for (const RowListCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> before, afterOtherKey, after;
    const std::vector<std::string> kept = c.run([&](CDialog& dialog) {
      auto* tree = WidgetOf<QTreeWidget>(dialog, c.listId);
      auto* cancel = WidgetOf<QPushButton>(dialog, IDCANCEL);
      ASSERT_TRUE(tree && cancel);
      before = ColumnTexts(tree, c.column);
      tree->topLevelItem(0)->setSelected(true);
      tree->topLevelItem(2)->setSelected(true);
      QTest::keyClick(tree, Qt::Key_Insert);
      afterOtherKey = ColumnTexts(tree, c.column);
      QTest::keyClick(tree, Qt::Key_Delete);
      after = ColumnTexts(tree, c.column);
      cancel->click();
    });
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(afterOtherKey, before);
    EXPECT_EQ(after, std::vector<std::string>{before[1]});
    EXPECT_EQ(kept.size(), 1u);
  }
}

struct BuilderCase {
  const char* name;
  std::function<std::unique_ptr<CDlgBuildPackage>()> make;
  int nameId;
  int returnId;  // Return to Main Menu, which closes a builder Enter left open
  Qt::Key key;
};

template <class D>
BuilderCase Builder(const char* name, Qt::Key key) {
  return {name, [] { return std::unique_ptr<CDlgBuildPackage>(std::make_unique<D>()); }, D::IDC_PACKAGE_NAME,
          D::IDC_RETURN_TO_MAIN_MENU, key};
}

// The builders have no default button: Enter in a field ends the builder as Return
// to Main Menu does, creating nothing and leaving the chooser open.
TEST(DialogBuilder, EnterInAPackageBuilderFieldClosesItLikeReturnToMainMenu) {
  BackendGuard backend;
  test::CTempFolder folder;
  const BuilderCase cases[] = {
      Builder<CDlgBuildBgaPackage>("BGA/FBGA", Qt::Key_Return),
      Builder<CDlgBuildDipPackage>("DIP/SSOP", Qt::Key_Enter),
      Builder<CDlgBuildDualQfnPackage>("Dual QFN", Qt::Key_Return),
      Builder<CDlgBuildQfpPackage>("QFP/PLCC", Qt::Key_Return),
  };
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDlgBuildPackage> dialog = c.make();
    dialog->m_strWorkDir = folder.Path();
    bool bEndedByEnter = false;
    Later([&] {
      auto* field = WidgetOf<QLineEdit>(*dialog, c.nameId);
      ASSERT_NE(field, nullptr);
      field->setFocus();
      QTest::keyClicks(field, "PKG1");
      QTest::keyClick(field, c.key);
      bEndedByEnter = dialog->IsEnded();
      if (!bEndedByEnter) WidgetOf<QPushButton>(*dialog, c.returnId)->click();
    });
    EXPECT_EQ(dialog->DoModal(), IDOK);
    EXPECT_TRUE(bEndedByEnter);
    EXPECT_EQ(dialog->m_bExitBuilder, 0);
    EXPECT_EQ(dialog->m_bPackageCreated, 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The value box shows "0" and the lower-case hexadecimal digits, as the dialog
// writes them, through steps, wrapping, a type change and typed digits.
TEST(DialogBuilder, ThumbWheelValueShowsAsTheDialogWritesIt) {
  BackendGuard backend;
  using D = CDlgAddThumbWheel;
  D dialog;
  dialog.m_bModify = 1;
  dialog.m_nType = 0;
  dialog.m_nValue = 10;
  std::vector<std::string> shown;
  int decimalMaximum = -1;
  Later([&] {
    auto* spin = WidgetOf<QSpinBox>(dialog, D::IDC_VALUE_SPIN);
    auto* hex = WidgetOf<QRadioButton>(dialog, D::IDC_HEX);
    auto* dec = WidgetOf<QRadioButton>(dialog, D::IDC_DEC);
    auto* builder = dynamic_cast<CDialogBuilder*>(dialog.Window());
    ASSERT_TRUE(spin && hex && dec && builder);
    shown.push_back(spin->text().toStdString());
    QTest::keyClick(spin, Qt::Key_Up);
    shown.push_back(spin->text().toStdString());
    spin->setValue(15);
    shown.push_back(spin->text().toStdString());
    QTest::keyClick(spin, Qt::Key_Up);  // wraps round
    shown.push_back(spin->text().toStdString());
    // The type change sets the value from the dialog's side.
    spin->setValue(7);
    dec->click();
    builder->FlushChanges();
    shown.push_back(spin->text().toStdString());
    decimalMaximum = spin->maximum();
    hex->click();
    builder->FlushChanges();
    spin->selectAll();
    QTest::keyClicks(spin, "c");
    QTest::keyClick(spin, Qt::Key_Return);  // takes the digits and presses OK
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"0a", "0b", "0f", "00", "00"}));
  EXPECT_EQ(decimalMaximum, 9);
  EXPECT_EQ(dialog.m_nValue, 12);
}

// Plays the user at each modal window as it shows, in the order given. A step
// runs in the window's own loop, so a click that opens further windows returns
// only after them. A window no step expects fails the test and is closed.
class CModalScript : public QObject {
 public:
  using Step = std::function<void(QDialog&)>;
  explicit CModalScript(std::vector<Step> steps) : m_steps(std::move(steps)) { qApp->installEventFilter(this); }
  ~CModalScript() override {
    qApp->removeEventFilter(this);
    EXPECT_EQ(m_nNext, m_steps.size()) << "windows expected that never showed";
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QDialog*>(watched);
    if (event->type() != QEvent::Show || !window || !window->isModal()) return false;
    if (m_nNext >= m_steps.size()) {
      ADD_FAILURE() << "unexpected window " << window->windowTitle().toStdString();
      QTimer::singleShot(0, window, [window] { window->reject(); });
      return false;
    }
    QTimer::singleShot(0, window, [window, step = m_steps[m_nNext++]] { step(*window); });
    return false;
  }

 private:
  std::vector<Step> m_steps;
  std::size_t m_nNext = 0;
};

CDialogBuilder* BuilderOf(QDialog& window, int templateId) {
  auto* dialogWindow = qobject_cast<CDialogWindow*>(&window);
  if (!dialogWindow || !dialogWindow->Builder().Dialog() ||
      dialogWindow->Builder().Dialog()->TemplateId() != templateId) {
    ADD_FAILURE() << "expected template " << templateId << ", came " << window.windowTitle().toStdString();
    window.reject();
    return nullptr;
  }
  return &dialogWindow->Builder();
}

CModalScript::Step OpenFile(const std::string& strPath) {
  return [strPath](QDialog& window) {
    auto* chooser = qobject_cast<QFileDialog*>(&window);
    if (!chooser) {
      ADD_FAILURE() << "expected the file dialog, came " << window.windowTitle().toStdString();
      window.reject();
      return;
    }
    chooser->selectFile(QString::fromStdString(strPath));
    window.accept();  // as the Open button does
  };
}

// Esc where the user types it: the chooser's focused list, or the window.
CModalScript::Step EscInPackageChooser() {
  return [](QDialog& window) {
    if (!BuilderOf(window, CDlgSelectPackageType::IDD)) return;
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
  };
}

CModalScript::Step ReadErrorList(std::string& strTitle, std::vector<std::string>& astrRows) {
  return [&strTitle, &astrRows](QDialog& window) {
    CDialogBuilder* builder = BuilderOf(window, CDlgSyntaxErrors::IDD);
    if (!builder) return;
    strTitle = window.windowTitle().toStdString();
    auto* list = qobject_cast<QListWidget*>(builder->Widget(CDlgSyntaxErrors::IDC_ERROR_LIST));
    for (int n = 0; list && n < list->count(); ++n) astrRows.push_back(list->item(n)->text().toStdString());
    qobject_cast<QPushButton*>(builder->Widget(IDOK))->click();
  };
}

CModalScript::Step ReadMessage(std::string& strText) {
  return [&strText](QDialog& window) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    if (!box || box->buttons().isEmpty()) {
      ADD_FAILURE() << "expected a message box, came " << window.windowTitle().toStdString();
      window.reject();
      return;
    }
    strText = box->text().toStdString();
    box->buttons().front()->click();
  };
}

// A new file chosen in Update/Replace BSDL, whatever follows, then its OK.
CModalScript::Step SelectNewBsdlThenOk() {
  return [](QDialog& window) {
    CDialogBuilder* builder = BuilderOf(window, CDlgUpdateBsdl::IDD);
    if (!builder) return;
    qobject_cast<QPushButton*>(builder->Widget(CDlgUpdateBsdl::IDC_SELECT_NEW_BSDL))->click();
    qobject_cast<QPushButton*>(builder->Widget(IDOK))->click();
  };
}

// Esc in Select Package Type, from Add Device and from Update/Replace BSDL, for
// each kind of file that asks: the error list shows why, with its one line, and
// the chain keeps the device it had.
TEST(DialogBuilder, EscInThePackageChooserListsWhyAndKeepsTheChain) {
  BackendGuard backend;
  test::CTempFolder folder;
  const std::string strData = TEST_DATA_DIR "/";
  const std::vector<test::PackageChoiceFile> files = test::WritePackageChoiceFiles(strData, folder.Path());
  ASSERT_EQ(files.size(), 3u);
  CZelvorDoc doc(strData);
  CCommandRouter router(CommandTargets{nullptr, &doc, nullptr});
  {
    CModalScript script({OpenFile(strData + "bsdl/TVX44.bsd")});
    ASSERT_TRUE(router.Execute(ID_ADD_DEVICE));
  }
  ASSERT_EQ(doc.m_listDevices.size(), 1u);
  CScanObj* pOld = doc.m_listDevices.front().get();
  // The list shows a message's line break as a blank.
  const std::string strShown = test::kNoPackageDrawingLine.substr(0, test::kNoPackageDrawingLine.size() - 1) + " ";

  for (const test::PackageChoiceFile& file : files) {
    for (bool bReplace : {false, true}) {
      SCOPED_TRACE(std::string(file.szName) + (bReplace ? ", Update/Replace BSDL" : ", Add Device"));
      std::string strTitle;
      std::vector<std::string> astrRows;
      std::string strMessage;
      std::vector<CModalScript::Step> steps;
      if (bReplace) steps.push_back(SelectNewBsdlThenOk());
      steps.push_back(OpenFile(file.strPath));
      steps.push_back(EscInPackageChooser());
      steps.push_back(ReadErrorList(strTitle, astrRows));
      if (bReplace) steps.push_back(ReadMessage(strMessage));
      {
        CModalScript script(std::move(steps));
        if (bReplace)
          doc.ReplaceDevice(*pOld, doc.m_listDevices.begin());
        else
          EXPECT_TRUE(router.Execute(ID_ADD_DEVICE));
      }
      EXPECT_EQ(strTitle, "BSDL file " + file.strPath + " Syntax Errors");
      EXPECT_EQ(astrRows, std::vector<std::string>{strShown});
      if (bReplace) {
        EXPECT_EQ(strMessage, "There were errors in new BSDL file. Please select another file.");
      }
      ASSERT_EQ(doc.m_listDevices.size(), 1u);
      EXPECT_EQ(doc.m_listDevices.front().get(), pOld);
      EXPECT_EQ(pOld->m_strEntity, "TVX44");
    }
  }
}

}  // namespace dialog_builder_keys_test
}  // namespace tavrin
