// The Qt backend's windows over a whole command: View Prom reads page after page
// and saves a region, each read under the progress window, from a command that
// runs inside the program's event loop, as a tool bar button's does.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>

#include "DialogWindow.h"
#include "QtDialogTestSupport.h"
#include "flash/engine/DlgRetrievingPromData.h"
#include "flash/engine/DlgSaveProm.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/FlashBusFixture.h"
#include "support/FlashSignalRows.h"

namespace tavrin {
namespace qt_ui_test {

using test::BackendGuard;
using test::WidgetOf;

// Counts the showings of one dialog's windows.
class CShowCounter : public QObject {
 public:
  explicit CShowCounter(const CDialog* dialog) : m_pDialog(dialog) { qApp->installEventFilter(this); }
  ~CShowCounter() override { qApp->removeEventFilter(this); }
  int Count() const { return m_nShown; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<CDialogWindow*>(watched);
    if (event->type() == QEvent::Show && window && window->Builder().Dialog() == m_pDialog) ++m_nShown;
    return false;
  }

 private:
  const CDialog* m_pDialog;
  int m_nShown = 0;
};

class QtUiViewProm : public test::FlashBusFixture {
 protected:
  void SetUp() override {
    FlashBusFixture::SetUp();
    AddBusSignals();
    PrepareBus();
    m_engine.m_nPromDataBusWidth = m_engine.m_nPromDataWidth = m_engine.m_nPromMaxDataWidth = 16;
  }
};

// The command runs from a timer's event, inside an event loop, as the tool bar's
// click runs it in the program: windows the backend only marks for deletion stay
// until that loop has the control back.
void RunAsCommand(const std::function<void()>& command) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    command();
    loop.quit();
  });
  loop.exec();
}

TEST_F(QtUiViewProm, PagesAndSavesLeaveNoWindowBehind) {
  BackendGuard backend;
  const std::string strFile = testing::TempDir() + "qt_ui_view_prom.hex";
  const int nBefore = static_cast<int>(QApplication::topLevelWidgets().size());
  CShowCounter progressShown(m_doc.m_pPromDataDlg.get());

  // Ten pages, a save, the page again, Close; at each showing, what is on screen.
  std::vector<int> anWindows;
  int nPages = 0;
  bool bSaved = false;
  // A timer does not tick again while its handler runs, so the buttons are
  // pressed from one-shot timers: Save Prom's dialog runs inside that press.
  std::vector<QPointer<CDialogWindow>> apHandled;
  auto press = [](QPushButton* button) { QTimer::singleShot(0, button, &QPushButton::click); };
  QTimer driver;
  driver.setInterval(0);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* window = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
    CDialog* dialog = window ? window->Builder().Dialog() : nullptr;
    if (!dialog || dialog->IsEnded() || std::find(apHandled.begin(), apHandled.end(), window) != apHandled.end())
      return;
    apHandled.emplace_back(window);
    if (auto* save = dynamic_cast<CDlgSaveProm*>(dialog)) {
      save->m_strFileName = strFile;
      bSaved = true;
      press(WidgetOf<QPushButton>(*save, IDOK));
      return;
    }
    auto* view = dynamic_cast<CDlgViewProm*>(dialog);
    if (!view) return;
    anWindows.push_back(static_cast<int>(QApplication::topLevelWidgets().size()) - nBefore);
    int nButton = CDlgViewProm::IDC_NEXT_PAGE;
    if (++nPages >= 10) nButton = bSaved ? IDOK : int{CDlgViewProm::IDC_SAVE_PROM};
    press(WidgetOf<QPushButton>(*view, nButton));
  });
  driver.start();
  RunAsCommand([&] { m_engine.OnFlashViewProm(); });
  driver.stop();

  ASSERT_EQ(anWindows.size(), 11u);
  for (std::size_t n = 0; n < anWindows.size(); ++n) EXPECT_EQ(anWindows[n], 1) << "showing " << n + 1;
  // Ten pages and the save read under the progress window; the page after the save did not.
  EXPECT_EQ(progressShown.Count(), 11);
  EXPECT_FALSE(m_doc.m_pPromDataDlg->IsOpen());
  EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), nBefore);
  EXPECT_EQ(test::ReadTextFile(strFile).substr(0, 9), ":20090000");
}

}  // namespace qt_ui_test
}  // namespace tavrin
