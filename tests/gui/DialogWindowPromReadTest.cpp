// The "Retrieving Prom Data..." window of a PROM read on a simulated board, as
// the user meets it: the read holds the user-interface thread, yet the window
// paints its text and its bar as the bar moves, under the wait cursor, and no
// timer of the program ticks until the read is over.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "DialogWindow.h"
#include "QtDialogTestSupport.h"
#include "flash/engine/DlgRetrievingPromData.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/PromFileWriter.h"

namespace tavrin {
namespace dialog_window_prom_read_test {

using test::WaitFor;

class CTickCounter : public ITimerTarget {
 public:
  void OnTimer(unsigned) override { ++m_nTicks; }
  int m_nTicks = 0;
};

// What the progress window painted: the bar's values, its text, and whether
// the wait cursor was up at every paint.
class CProgressPaints : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* window = widget ? qobject_cast<CDialogWindow*>(widget->window()) : nullptr;
    const CDialog* dialog = window ? window->Builder().Dialog() : nullptr;
    if (!dialog || dialog->TemplateId() != CDlgRetrievingPromData::IDD) return false;
    const QCursor* cursor = QApplication::overrideCursor();
    if (!cursor || cursor->shape() != Qt::WaitCursor) m_bArrowSeen = true;
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) m_anBarValues.insert(bar->value());
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == "Retrieving Prom Data...")
      ++m_nTextPaints;
    return false;
  }

  std::set<int> m_anBarValues;
  int m_nTextPaints = 0;
  bool m_bArrowSeen = false;
};

class DialogWindowPromRead : public test::FlashBoardFixture {};

TEST_F(DialogWindowPromRead, WindowPaintsAsTheBarMovesAndNoTimerTicks) {
  OpenBoard(test::kFlashDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1, 16, 16, 16);
  test::BackendGuard backend;

  // A platform timer, as the view's heartbeat is, and a plain one, as the main
  // window's command states are; both ticking before the read.
  CTickCounter platformTimer;
  ASSERT_EQ(SetTimer(&platformTimer, 1, 1), 1u);
  int nPlainTicks = 0;
  QTimer plainTimer;
  QObject::connect(&plainTimer, &QTimer::timeout, [&nPlainTicks] { ++nPlainTicks; });
  plainTimer.start(1);
  ASSERT_TRUE(WaitFor([&] { return platformTimer.m_nTicks > 0 && nPlainTicks > 0; }));

  CProgressPaints paints;
  qApp->installEventFilter(&paints);
  const int nPlatformTicks = platformTimer.m_nTicks;
  const int nPlain = nPlainTicks;
  // 128 records of 32 bytes.
  EXPECT_EQ(Engine().SavePromIntelHexFile(0, 0xFFF, File("read.hex")), CPromFileWriter::kWritten);
  qApp->removeEventFilter(&paints);

  EXPECT_EQ(platformTimer.m_nTicks, nPlatformTicks);
  EXPECT_EQ(nPlainTicks, nPlain);
  EXPECT_GE(paints.m_anBarValues.size(), 2u);
  EXPECT_GT(paints.m_nTextPaints, 0);
  EXPECT_FALSE(paints.m_bArrowSeen);
  EXPECT_FALSE(m_pDoc->m_pPromDataDlg->IsOpen());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // The timers live on once the read is over.
  EXPECT_TRUE(WaitFor([&] { return platformTimer.m_nTicks > nPlatformTicks && nPlainTicks > nPlain; }));
  KillTimer(&platformTimer, 1);
}

}  // namespace dialog_window_prom_read_test
}  // namespace tavrin
