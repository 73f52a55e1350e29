// The Programming Status window over the status ring and the run words: what a
// tick shows, the two states, the keys, and the report it saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "flash/engine/DlgFlashProgStatus.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_programming_status_test {

using Dlg = CDlgProgrammingStatus;

// Each test starts with a fresh scripted UI and a status window already prepared as modal. The
// ring is reset before and after each test, so no test sees lines pushed by another. m_ui is
// declared before m_dlg, so it is built first and outlives the window.
class DlgProgrammingStatus : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStatusRingForRun();
    m_dlg.PrepareModal();
  }
  void TearDown() override { ResetStatusRingForRun(); }
  // Reads column 0 of every list row in list order, so tests can compare the result directly
  // against the order in which lines were pushed.
  std::vector<std::string> Lines() {
    std::vector<std::string> astr;
    CListCtrl list = m_dlg.GetListCtrl(Dlg::IDC_STATUS_LIST);
    for (int i = 0; i < list.GetItemCount(); ++i) astr.push_back(list.GetItemText(i, 0));
    return astr;
  }
  bool Enabled(int nId) { return m_dlg.Control(nId).enabled; }
  bool Visible(int nId) { return m_dlg.Control(nId).visible; }
  // Calls the same handler the window's timer would, so a test can step the window without waiting
  // for real time to pass.
  void Tick() { m_dlg.OnTimer(Dlg::kTimerId); }

  test::CScriptedUi m_ui;
  Dlg m_dlg;
};

TEST_F(DlgProgrammingStatus, OpensRunningWithBarsAtZeroAndMarksHidden) {
  EXPECT_TRUE(Enabled(Dlg::IDC_ABORT));
  for (int nId : std::initializer_list<int>{Dlg::IDC_CLOSE, Dlg::IDC_SAVE_TO_FILE, IDHELP})
    EXPECT_FALSE(Enabled(nId)) << nId;
  for (int nId : {Dlg::IDC_ERASE_PROGRESS, Dlg::IDC_PROGRAM_PROGRESS, Dlg::IDC_VERIFY_PROGRESS}) {
    EXPECT_EQ(m_dlg.Control(nId).pos, 0);
    EXPECT_EQ(m_dlg.Control(nId).rangeHigh, 100);
  }
  for (int nId : {Dlg::IDC_ERASE_DONE, Dlg::IDC_PROGRAM_DONE, Dlg::IDC_VERIFY_DONE, Dlg::IDC_ERASE_FAILED,
                  Dlg::IDC_PROGRAM_FAILED, Dlg::IDC_VERIFY_FAILED})
    EXPECT_FALSE(Visible(nId)) << nId;
  // Opening starts exactly one timer, and the last log entry names that timer's id with a 250
  // period.
  ASSERT_EQ(m_ui.RunningTimers().size(), 1u);
  EXPECT_EQ(m_ui.Log().back(), "timer start " + std::to_string(m_ui.RunningTimers()[0]) + " 250");
  EXPECT_TRUE(Lines().empty());
}

TEST_F(DlgProgrammingStatus, TickShowsEveryWaitingLineInOrderWithBarsAndMarks) {
  // 1023 lines are as many as the ring holds unread.
  for (int i = 0; i < 1023; ++i) PushStatusMessage("line " + std::to_string(i));
  // The run words are set directly; the next tick copies the three percentages into the bars and
  // shows or hides the done and failed marks from the flags.
  g_nErasePercent = 100;
  g_nProgramPercent = 40;
  g_nVerifyPercent = 7;
  g_bEraseOk = 1;
  g_bProgramFailed = 1;
  // A single tick drains every waiting line, so all 1023 rows appear after one call.
  Tick();
  const std::vector<std::string> astr = Lines();
  // This is an ASSERT rather than an EXPECT, so the indexing in the loop below never runs past the
  // end of the list.
  ASSERT_EQ(astr.size(), 1023u);
  for (int i = 0; i < 1023; ++i) ASSERT_EQ(astr[static_cast<std::size_t>(i)], "line " + std::to_string(i));
  EXPECT_EQ(m_dlg.Control(Dlg::IDC_ERASE_PROGRESS).pos, 100);
  EXPECT_EQ(m_dlg.Control(Dlg::IDC_PROGRAM_PROGRESS).pos, 40);
  EXPECT_EQ(m_dlg.Control(Dlg::IDC_VERIFY_PROGRESS).pos, 7);
  EXPECT_TRUE(Visible(Dlg::IDC_ERASE_DONE));
  EXPECT_TRUE(Visible(Dlg::IDC_PROGRAM_FAILED));
  EXPECT_FALSE(Visible(Dlg::IDC_PROGRAM_DONE));
  EXPECT_FALSE(Visible(Dlg::IDC_VERIFY_FAILED));
  // Still running: nothing but ABORT is usable.
  EXPECT_TRUE(Enabled(Dlg::IDC_ABORT));
  EXPECT_FALSE(Enabled(Dlg::IDC_CLOSE));
}

TEST_F(DlgProgrammingStatus, KeysAbortWhileRunningAndCloseOnceDone) {
  // Escape and the close box do nothing while the run lives; Enter aborts.
  m_dlg.Notify(IDCANCEL, BN_CLICKED);
  EXPECT_FALSE(m_dlg.IsEnded());
  EXPECT_EQ(g_bFlashAbort.load(), 0);
  m_dlg.UserClick(Dlg::IDC_CLOSE);  // disabled, but a click that comes through must not end it
  EXPECT_FALSE(m_dlg.IsEnded());
  // Clears the flag so the check after Enter can only see a value that Enter itself set.
  g_bFlashAbort = 0;
  m_dlg.Notify(IDOK, BN_CLICKED);
  EXPECT_FALSE(m_dlg.IsEnded());
  EXPECT_EQ(g_bFlashAbort.load(), 1);

  int nJoins = 0;
  // Counts calls to the done hook; two ticks after the run ends still give one call, so the switch
  // to the done state happens only once.
  m_dlg.m_onRunDone = [&nJoins] { ++nJoins; };
  g_bFlashRunDone = 1;
  Tick();
  Tick();
  EXPECT_EQ(nJoins, 1);
  EXPECT_FALSE(Enabled(Dlg::IDC_ABORT));
  for (int nId : std::initializer_list<int>{Dlg::IDC_CLOSE, Dlg::IDC_SAVE_TO_FILE, IDHELP})
    EXPECT_TRUE(Enabled(nId)) << nId;
  // The log is cleared so that the help request is its only entry.
  m_ui.ClearLog();
  m_dlg.UserClick(IDHELP);
  EXPECT_EQ(m_ui.Log(), std::vector<std::string>{"help 0x21C16"});
  m_dlg.Notify(IDOK, BN_CLICKED);
  EXPECT_TRUE(m_dlg.IsEnded());
  EXPECT_EQ(m_dlg.Result(), IDOK);
}

TEST_F(DlgProgrammingStatus, EscapeAfterTheRunClosesAndStopsTheTimer) {
  // Once the run is done, Escape ends the window and the timer no longer runs.
  g_bFlashRunDone = 1;
  Tick();
  m_dlg.Notify(IDCANCEL, BN_CLICKED);
  EXPECT_TRUE(m_dlg.IsEnded());
  EXPECT_TRUE(m_ui.RunningTimers().empty());
}

TEST_F(DlgProgrammingStatus, SavesTheReportWithTitleDateAndLines) {
  // The folder name carries the process id, so test processes running side by side do not share a
  // file.
  const auto folder =
      std::filesystem::temp_directory_path() / ("tavrin_status_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string strPath = (folder / "run.txt").string();
  for (const char* psz : {"x", "y", "z"}) PushStatusMessage(psz);
  g_bFlashRunDone = 1;
  Tick();
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 7;
  when.tm_sec = 3;
  when.tm_wday = 4;
  // Pins the clock that the report's date line reads; passing nullptr below restores the real
  // clock before the file is checked.
  FixDateLineClock(&when);
  m_ui.ExpectFileDialog(strPath, [](CFileDialog& dlg) {
    EXPECT_EQ(dlg.m_strTitle, "Save SPI Flash Program Status");
    EXPECT_EQ(dlg.m_strDefExt, "ERR");
    EXPECT_EQ(dlg.m_nFilterIndex, 1);
    ASSERT_EQ(dlg.Filters().size(), 2u);
    EXPECT_EQ(dlg.Filters()[0].patterns, "*.txt");
  });
  m_dlg.UserClick(Dlg::IDC_SAVE_TO_FILE);
  FixDateLineClock(nullptr);
  std::string strText;
  // Reads the whole report with a cap of 16u << 20, which is 16777216 bytes.
  ASSERT_TRUE(ReadWholeFile(strPath, strText, 16u << 20));
  // The report has a title line, a date line and two empty lines, then each status line in order,
  // with every line ending in CRLF.
  EXPECT_EQ(strText, "Prom Program Status \r\nThu Mar  5 09:07:03 2026\r\n\r\n\r\nx\r\ny\r\nz\r\n");

  // Cancelling the file dialog writes nothing.
  std::filesystem::remove(strPath);
  // An empty path plays a cancelled file dialog.
  m_ui.ExpectFileDialog("");
  m_dlg.UserClick(Dlg::IDC_SAVE_TO_FILE);
  EXPECT_FALSE(std::filesystem::exists(strPath));
  m_ui.VerifyAllShown();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// Both status windows write the same report: one that cannot be written says
// why, and leaves nothing behind.
TEST_F(DlgProgrammingStatus, SaveToAMissingFolderSaysWhy) {
  // The two inner folders are never created, so opening the file must fail.
  const std::string strPath = (std::filesystem::temp_directory_path() /
                               ("tavrin_status_" + std::to_string(getpid())) / "no" / "such" / "run.txt")
                                  .string();
  PushStatusMessage("x");
  g_bFlashRunDone = 1;
  Tick();
  // The older modeless status window holds the same single line, so both windows are checked on
  // equal input.
  CDlgFlashProgStatus older(nullptr);
  older.PrepareModeless();
  older.AddStatusLine("x");
  const std::vector<std::pair<CDialog*, int>> aWindows{{&m_dlg, Dlg::IDC_SAVE_TO_FILE},
                                                       {&older, CDlgFlashProgStatus::IDC_SAVE_TO_FILE}};
  for (const auto& [pDlg, nSave] : aWindows) {
    SCOPED_TRACE(pDlg->Title());
    // Each window must show the file dialog and then the error box with this exact text.
    // VerifyAllShown and the check that no file exists then run for that window alone.
    m_ui.ExpectFileDialog(strPath).ExpectMessageBox("Could not open file " + strPath + "\nThe folder does not exist.");
    pDlg->UserClick(nSave);
    m_ui.VerifyAllShown();
    EXPECT_FALSE(std::filesystem::exists(strPath));
  }
}

TEST(StatusMessageRing, FastProducerLosesNoLineBetweenTicks) {
  test::CScriptedUi ui;
  ResetStatusRingForRun();
  CDlgProgrammingStatus dlg;
  dlg.PrepareModal();
  constexpr int kLines = 5000;
  // Set by the producer once it has pushed every line; this ends the polling loop early.
  std::atomic<bool> bDone{false};
  // The writer runs far ahead of a reader that ticks now and then: it waits for
  // room rather than overwrite lines never read.
  std::thread producer([&bDone] {
    for (int i = 0; i < kLines; ++i) PushStatusMessage(std::to_string(i));
    bDone = true;
  });
  // The deadline bounds the loop to 60 seconds if the producer stalls.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!bDone && std::chrono::steady_clock::now() < deadline) {
    dlg.OnTimer(CDlgProgrammingStatus::kTimerId);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  producer.join();
  // A last tick after the join collects the lines pushed after the loop's final tick.
  dlg.OnTimer(CDlgProgrammingStatus::kTimerId);
  CListCtrl list = dlg.GetListCtrl(CDlgProgrammingStatus::IDC_STATUS_LIST);
  ASSERT_EQ(list.GetItemCount(), kLines);
  for (int i = 0; i < kLines; ++i) ASSERT_EQ(list.GetItemText(i, 0), std::to_string(i));
  EXPECT_TRUE(IsStatusRingEmpty());
}

TEST(StatusMessageRing, DiscardingFreesAWriterThatFoundTheRingFull) {
  ResetStatusRingForRun();
  // Fills the ring to one below its slot count, which the test treats as full, so the extra push
  // must wait.
  for (int i = 0; i < kStatusRingSlots - 1; ++i) PushStatusMessage("held");
  std::thread writer([] { PushStatusMessage("one too many"); });
  // Discarding releases the waiting writer. The count below shows that the held lines stay
  // readable and the extra line is not among them.
  DiscardStatusMessages(true);
  writer.join();
  int nUnread = 0;
  while (!IsStatusRingEmpty()) {
    EXPECT_EQ(PopStatusMessage(), "held");
    ++nUnread;
  }
  EXPECT_EQ(nUnread, kStatusRingSlots - 1);
  // This test has no fixture, so it resets the ring itself for the tests that follow.
  ResetStatusRingForRun();
}

}  // namespace dlg_programming_status_test
}  // namespace tavrin
