// The Programming Status window of a run of each flash programmer on a simulated
// board, as the user meets it: Enter while the run goes on stops the run and
// leaves the window up; Enter once the run is done closes the window.
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "DialogWindow.h"
#include "QtDialogTestSupport.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiFlashEngine.h"
#include "flash/spi/SpiSetupFile.h"

namespace tavrin {
namespace dialog_window_flash_run_test {

using Status = CDlgProgrammingStatus;
using test::WaitFor;
using namespace std::chrono_literals;

// A clock whose first reading off the UI thread waits until the test lets it go,
// so that the run's worker stays alive, and short of done, for as long as the
// test needs it to.
class CHoldingClock : public CClockSource {
 public:
  std::time_t Now() override {
    if (std::this_thread::get_id() == m_uiThread) return kNow;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_bHeld) {
      m_bHeld = true;
      // Bounded, so that a test that failed before letting go still ends.
      m_released.wait_for(lock, 60s, [this] { return m_bReleased; });
    }
    return kNow;
  }
  void Sleep(unsigned) override {}

  bool IsHolding() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bHeld && !m_bReleased;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_bReleased = true;
    }
    m_released.notify_all();
  }

 private:
  static constexpr std::time_t kNow = 1000;
  const std::thread::id m_uiThread = std::this_thread::get_id();
  std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_bHeld = false;
  bool m_bReleased = false;
};

class DialogWindowFlashRun : public test::FlashBoardFixture {
 protected:
  CClockSource* TestClock() override { return &m_clock; }
  void TearDown() override {
    m_clock.Release();
    test::FlashBoardFixture::TearDown();
  }

  // Starts the run, and presses Enter in its status window while the worker is
  // held, then again once the window shows the run done.
  void EnterDuringAndAfterTheRun(const std::function<void()>& fnRun) {
    test::BackendGuard backend;
    bool bChecked = false;
    test::Later([&] {
      auto* window = qobject_cast<CDialogWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      CDialog* dialog = window->Builder().Dialog();
      ASSERT_EQ(dialog->TemplateId(), Status::IDD);
      auto* close = qobject_cast<QPushButton*>(window->Builder().Widget(Status::IDC_CLOSE));
      ASSERT_NE(close, nullptr);
      // Let the worker go whatever happens here: the window waits for it.
      struct Release {
        CHoldingClock& clock;
        ~Release() { clock.Release(); }
      } release{m_clock};

      ASSERT_TRUE(WaitFor([&] { return m_clock.IsHolding(); }));
      PressEnter(*window);
      EXPECT_EQ(g_bFlashAbort.load(), 1);
      EXPECT_EQ(g_bFlashRunDone.load(), 0);
      EXPECT_FALSE(dialog->IsEnded());
      EXPECT_TRUE(window->isVisible());

      m_clock.Release();
      ASSERT_TRUE(WaitFor([&] { return close->isEnabled(); }));
      EXPECT_FALSE(dialog->IsEnded());
      PressEnter(*window);
      EXPECT_TRUE(dialog->IsEnded());
      EXPECT_EQ(dialog->Result(), IDOK);
      bChecked = true;
    });
    fnRun();
    EXPECT_TRUE(bChecked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The run stopped at the abort: nothing was programmed.
    EXPECT_EQ(g_bFlashRunDone.load(), 1);
    EXPECT_EQ(g_bProgramOk.load(), 0);
  }

  // Enter where the user's key goes: the widget holding the window's focus.
  static void PressEnter(CDialogWindow& window) {
    QWidget* focus = window.focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_Return);
  }

  CHoldingClock m_clock;
};

TEST_F(DialogWindowFlashRun, EnterAbortsAParallelRunThenClosesItsStatusWindow) {
  OpenBoard(test::kFlashDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1, 16, 16, 16);
  // Words 8080h at 10h to 14h.
  test::WriteFile(m_pDoc->m_flashSetup.m_strFlashDataFile, "S1090010808080808080E6\n");
  AcceptRunSettings();
  EnterDuringAndAfterTheRun([this] { m_pView->OnFlashProgram(); });
}

TEST_F(DialogWindowFlashRun, EnterAbortsAnSpiRunThenClosesItsStatusWindow) {
  std::string strBoard = test::ReadTextFile(test::kFlashDataDir + "boards/spi_flash.board");
  const std::string strBsdl = "../bsdl/TVM144.bsd";
  strBoard.replace(strBoard.find(strBsdl), strBsdl.size(), test::kFlashDataDir + "bsdl/TVM144.bsd");
  test::WriteFile(File("spi_flash.board"), strBoard + "clock scans\n");
  auto pMcu = test::LoadSimDevice(test::kFlashDataDir + "bsdl/TVM144.bsd", "DUT1", "MCU", CScanObj::kModeSamplePreload);
  ASSERT_TRUE(pMcu);
  std::vector<CScanObj*> apChain{pMcu.get()};
  m_pDoc->m_listDevices.push_back(std::move(pMcu));
  // The slowest clock: the chip's busy times, counted in scans, pass in few of them.
  ASSERT_NO_FATAL_FAILURE(OpenPod(File("spi_flash.board"), 0x4D59A031, 8));

  // The shipped demo's setup and device list.
  CSpiFlashEngine& spi = m_pView->GetSpiFlashEngine();
  CSpiFlashSetupRecord& setup = m_pDoc->m_spiSetup;
  const std::string strDeviceFolder = test::kFlashDataDir + "FlashDevices/";
  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &strDeviceFolder;
  list.LoadSpiDeviceFile();
  CSpiSetupFile file(setup, apChain, list);
  file.m_chooseDevice = [&](std::size_t nEntry, bool) { spi.m_spiDevice = list.At(nEntry); };
  ASSERT_EQ(file.LoadSpiSetupFile(test::kFlashDataDir + "SpiFlashDemo.spi"), 1);
  ASSERT_EQ(file.m_nSetupErrors, 0);
  setup.m_strSpiDataFile = test::kFlashDataDir + setup.m_strSpiDataFile;
  setup.m_bSpiSetupAccepted = 1;
  spi.m_pSpiSignals = &setup.m_listSpiSignals;
  spi.m_pSpiStatics = &setup.m_listSpiStatics;
  spi.BuildSpiSignalTable();
  spi.TakeSpiRunSettings(setup);
  ASSERT_EQ(m_pView->CheckSpiSetup(0), 1);
  EnterDuringAndAfterTheRun([&spi] { spi.OnSpiFlashProgram(); });
}

}  // namespace dialog_window_flash_run_test
}  // namespace tavrin
