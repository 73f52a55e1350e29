#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "script/DlgViewLogFile.h"
#include "support/DeepFolder.h"
#include "support/FullDisk.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_script_log_test {

using test::CScriptedUi;
using test::CTempFolder;
using Lines = std::vector<std::string>;

constexpr const char* kWhen = "Fri Dec 04 09:05:07 2026";

class ZelvorDocScriptLog : public ::testing::Test {
 protected:
  ZelvorDocScriptLog() : m_doc(TEST_DATA_DIR "/") {
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 4;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    when.tm_wday = 5;
    FixDateLineClock(&when);
    m_doc.m_strScriptPath = m_dir.Path() + "board.svf";
  }
  ~ZelvorDocScriptLog() override { FixDateLineClock(nullptr); }

  void Touch(const std::string& strName) {
    std::filesystem::create_directories(std::filesystem::path(m_dir.Path() + strName).parent_path());
    ASSERT_TRUE(WriteWholeFile(m_dir.Path() + strName, "old log\r\n"));
  }
  Lines LogLines() const { return Lines(m_doc.m_astrLog.begin(), m_doc.m_astrLog.begin() + m_doc.m_nLogLines); }
  std::string Title(const std::string& strPath) const {
    return "***** Log File " + strPath + " opened " + kWhen + " *****";
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  CZelvorDoc m_doc;
};

TEST_F(ZelvorDocScriptLog, NamesLieBesideTheScript) {
  const struct Case {
    const char* what;
    const char* script;
    Lines existing;
    int nFirstNumber;
    const char* log;
    int nNextNumber;
  } cases[] = {
      {"upper-case ending", "board.SVF", {}, 0, "board_0000.log", 1},
      {"first name taken", "board.svf", {"board_0000.log"}, 0, "board_0001.log", 2},
      // The folder's ".svf" must not cut the path.
      {"folder named like a script", "runs.svf/cpu.svf", {}, 0, "runs.svf/cpu_0000.log", 1},
      // Without the ending the log still goes beside the script.
      {"no extension", "sub/notes", {}, 0, "sub/notes_0000.log", 1},
      {"other extension", "notes.txt", {}, 0, "notes.txt_0000.log", 1},
      {"five digits", "board.svf", {}, 12345, "board_12345.log", 12346},
      // Past 99999 the numbers start again at 0, skipping taken names.
      {"wraps round", "board.svf", {"board_99999.log", "board_0000.log"}, 99999, "board_0001.log", 2},
      {"above the highest number", "board.svf", {}, 100000, "board_0000.log", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(m_dir.Path());
    std::filesystem::create_directories(m_dir.Path());
    for (const std::string& strName : c.existing) Touch(strName);
    m_doc.m_strScriptPath = m_dir.Path() + c.script;
    m_doc.m_nLogFileNumber = c.nFirstNumber;
    m_doc.MakeLogFileName();
    EXPECT_EQ(m_dir.Path() + c.log, m_doc.m_strLogPath);
    EXPECT_EQ(c.nNextNumber, m_doc.m_nLogFileNumber);
  }
}

// A document that finds every log name taken.
class CFullLogFolderDoc : public CZelvorDoc {
 public:
  CFullLogFolderDoc() : CZelvorDoc(TEST_DATA_DIR "/") {}
  CFileClaim::Result ClaimLogFileName(const std::string&) override {
    ++m_nLooks;
    return CFileClaim::Result::Taken;
  }
  int m_nLooks = 0;
};

TEST_F(ZelvorDocScriptLog, SearchEndsWhenEveryNameIsTaken) {
  CFullLogFolderDoc doc;
  doc.m_strScriptPath = "/runs/board.svf";
  doc.m_strLogPath = "/runs/board_0041.log";
  doc.m_nLogFileNumber = 42;
  m_ui.ExpectMessageBox("Every log file name from /runs/board_0000.log to /runs/board_99999.log is taken.\n"
                        "This log is kept in memory only and will not be saved.");
  doc.MakeLogFileName();
  m_ui.VerifyAllShown();
  EXPECT_EQ(100000, doc.m_nLooks);
  EXPECT_EQ("", doc.m_strLogPath);
  // The session goes on in memory; saving it writes nothing.
  doc.AppendLogLine("Query PASS: ok?");
  EXPECT_EQ(1, doc.SaveLogFile());
  EXPECT_EQ(1, doc.m_nLogLines);
}

TEST_F(ZelvorDocScriptLog, SessionIsWrittenOnceAndEnds) {
  m_doc.m_bAnyCheckFailed = m_doc.m_bRunFailed = 1;
  m_doc.m_nRedoCount = 3;
  m_doc.m_bLogCompleteDue = 0;
  m_doc.StartLogSession();
  const std::string strLog = m_dir.Path() + "board_0000.log";
  EXPECT_EQ(strLog, m_doc.m_strLogPath);
  EXPECT_EQ(0, m_doc.m_bAnyCheckFailed);
  EXPECT_EQ(0, m_doc.m_bRunFailed);
  EXPECT_EQ(0, m_doc.m_nRedoCount);
  EXPECT_EQ(1, m_doc.m_bLogCompleteDue);
  m_doc.AppendLogLine("Query PASS: Is the red LED on?");
  EXPECT_EQ((Lines{Title(strLog), "Query PASS: Is the red LED on?"}), LogLines());

  EXPECT_EQ(1, m_doc.SaveLogFile());
  EXPECT_EQ(Title(strLog) + "\r\nQuery PASS: Is the red LED on?\r\n", CTempFolder::Read(strLog));
  EXPECT_EQ("", m_doc.m_strLogPath);
  EXPECT_EQ(0, m_doc.m_nLogLines);
  // The second save finds no session and writes nothing.
  std::filesystem::remove(strLog);
  EXPECT_EQ(1, m_doc.SaveLogFile());
  EXPECT_FALSE(std::filesystem::exists(strLog));
}

TEST_F(ZelvorDocScriptLog, NumbersRestartWhenTheScriptIsReadAgain) {
  ASSERT_TRUE(WriteWholeFile(m_doc.m_strScriptPath, "!----STEP 0:\r\n"));
  for (int n = 0; n < 10; ++n) {
    m_doc.StartLogSession();
    ASSERT_EQ(1, m_doc.SaveLogFile());
  }
  for (int n = 0; n < 10; ++n)
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() + "board_000" + std::to_string(n) + ".log")) << n;
  ASSERT_EQ(1, m_doc.ReadScriptFile("OPEN"));
  EXPECT_EQ(0, m_doc.m_nLogFileNumber);
  m_doc.StartLogSession();
  EXPECT_EQ(m_dir.Path() + "board_0010.log", m_doc.m_strLogPath);
}

TEST_F(ZelvorDocScriptLog, UnwrittenLogIsKeptAndCarriedOn) {
  m_doc.m_strScriptPath = m_dir.Path() + "gone/board.svf";
  m_doc.StartLogSession();
  const std::string strFirst = m_dir.Path() + "gone/board_0000.log";
  m_doc.AppendLogLine("Query FAIL: Is the red LED on?");
  m_ui.ExpectMessageBox("There was an error saving LogFile: " + strFirst +
                        ".\nFile was not saved.\nThe folder does not exist.");
  EXPECT_EQ(0, m_doc.SaveLogFile());
  m_ui.VerifyAllShown();
  EXPECT_EQ(strFirst, m_doc.m_strLogPath);
  EXPECT_EQ(2, m_doc.m_nLogLines);

  // The next session keeps the unwritten lines ahead of its own title.
  m_doc.StartLogSession();
  const std::string strSecond = m_dir.Path() + "gone/board_0001.log";
  EXPECT_EQ((Lines{Title(strFirst), "Query FAIL: Is the red LED on?", Title(strSecond)}), LogLines());
  std::filesystem::create_directories(m_dir.Path() + "gone");
  EXPECT_EQ(1, m_doc.SaveLogFile());
  EXPECT_EQ(Title(strFirst) + "\r\nQuery FAIL: Is the red LED on?\r\n" + Title(strSecond) + "\r\n",
            CTempFolder::Read(strSecond));

  // Reading another script does not drop a log that could not be written.
  std::filesystem::remove_all(m_dir.Path() + "gone");
  m_doc.StartLogSession();
  const Lines held = LogLines();
  const std::string strHeld = m_doc.m_strLogPath;
  const std::string strOther = m_dir.Path() + "other.svf";
  ASSERT_TRUE(WriteWholeFile(strOther, "!----STEP 0:\r\n"));
  m_doc.m_strScriptPath = strOther;
  m_ui.ExpectMessageBox("There was an error saving LogFile: " + strHeld +
                        ".\nFile was not saved.\nThe folder does not exist.");
  ASSERT_EQ(1, m_doc.ReadScriptFile("OPEN"));
  m_ui.VerifyAllShown();
  EXPECT_EQ(held, LogLines());
  EXPECT_EQ(strHeld, m_doc.m_strLogPath);
}

// Two documents on one folder stand for two programs playing one script: each
// session's log is kept, in a file of its own that its title line names.
TEST_F(ZelvorDocScriptLog, TwoDocumentsOnOneFolderKeepEachSessionsLog) {
  CZelvorDoc other(TEST_DATA_DIR "/");
  other.m_strScriptPath = m_doc.m_strScriptPath;
  m_doc.StartLogSession();
  other.StartLogSession();
  const std::string strFirst = m_dir.Path() + "board_0000.log";
  const std::string strSecond = m_dir.Path() + "board_0001.log";
  EXPECT_EQ(strFirst, m_doc.m_strLogPath);
  EXPECT_EQ(strSecond, other.m_strLogPath);
  m_doc.AppendLogLine("Query PASS: first?");
  other.AppendLogLine("Query FAIL: second?");
  // The first to start is the first to end, as in the programs.
  ASSERT_EQ(1, m_doc.SaveLogFile());
  ASSERT_EQ(1, other.SaveLogFile());
  EXPECT_EQ(Title(strFirst) + "\r\nQuery PASS: first?\r\n", CTempFolder::Read(strFirst));
  EXPECT_EQ(Title(strSecond) + "\r\nQuery FAIL: second?\r\n", CTempFolder::Read(strSecond));

  // A session whose folder was missing when it began could claim no name; the
  // other document took that name meanwhile. The log goes to the next free
  // name and its title says so; the other's log stays as written.
  m_doc.m_strScriptPath = other.m_strScriptPath = m_dir.Path() + "gone/board.svf";
  m_doc.m_nLogFileNumber = other.m_nLogFileNumber = 0;
  m_doc.StartLogSession();
  EXPECT_EQ(m_dir.Path() + "gone/board_0000.log", m_doc.m_strLogPath);
  m_doc.AppendLogLine("Query PASS: late?");
  std::filesystem::create_directories(m_dir.Path() + "gone");
  other.StartLogSession();
  const std::string strOthers = m_dir.Path() + "gone/board_0000.log";
  ASSERT_EQ(strOthers, other.m_strLogPath);
  ASSERT_EQ(1, other.SaveLogFile());
  ASSERT_EQ(1, m_doc.SaveLogFile());
  const std::string strMoved = m_dir.Path() + "gone/board_0001.log";
  EXPECT_EQ(Title(strOthers) + "\r\n", CTempFolder::Read(strOthers));
  EXPECT_EQ(Title(strMoved) + "\r\nQuery PASS: late?\r\n", CTempFolder::Read(strMoved));
}

// A session's name is taken when it begins; a session that ends unwritten gives
// its name back.
TEST_F(ZelvorDocScriptLog, UnwrittenSessionGivesItsNameBack) {
  const std::string strLog = m_dir.Path() + "board_0000.log";
  {
    CZelvorDoc doc(TEST_DATA_DIR "/");
    doc.m_strScriptPath = m_doc.m_strScriptPath;
    doc.StartLogSession();
    ASSERT_EQ(strLog, doc.m_strLogPath);
    EXPECT_EQ("", CTempFolder::Read(strLog));
    EXPECT_TRUE(std::filesystem::exists(strLog));
  }
  // The document went without writing its log.
  EXPECT_FALSE(std::filesystem::exists(strLog));

  // Dropped.
  m_doc.StartLogSession();
  ASSERT_EQ(strLog, m_doc.m_strLogPath);
  m_doc.ClearLog();
  EXPECT_FALSE(std::filesystem::exists(strLog));

  // Not written for a full disk: the next session carries its lines under a name
  // of its own, and the first name goes.
  m_doc.m_nLogFileNumber = 0;
  m_doc.StartLogSession();
  {
    test::CFullDisk full(0);
    m_ui.ExpectMessageBox("There was an error saving LogFile: " + strLog + ".", IDOK, true);
    EXPECT_EQ(0, m_doc.SaveLogFile());
    m_ui.VerifyAllShown();
  }
  m_doc.StartLogSession();
  EXPECT_FALSE(std::filesystem::exists(strLog));
  ASSERT_EQ(1, m_doc.SaveLogFile());
  EXPECT_EQ(Title(strLog) + "\r\n" + Title(m_dir.Path() + "board_0001.log") + "\r\n",
            CTempFolder::Read(m_dir.Path() + "board_0001.log"));
}

// The script's folder is 4,084 bytes long, so that its first log name makes a
// whole path of 4,096, which the system refuses: the session can claim no name,
// and the old log standing there is left as it was.
TEST_F(ZelvorDocScriptLog, NameTheSessionCouldNotClaimIsNotWritten) {
  test::CDeepFolder folder(m_dir.Path() + ".", 4084);
  ASSERT_TRUE(folder.Made());
  ASSERT_TRUE(folder.Write("qq.svf", "!----STEP 0:\r\n"));
  ASSERT_TRUE(folder.Write("qq_0000.log", "old"));
  m_doc.m_strScriptPath = folder.Path() + "/qq.svf";
  m_doc.StartLogSession();
  const std::string strLog = folder.Path() + "/qq_0000.log";
  ASSERT_EQ(strLog, m_doc.m_strLogPath);
  m_doc.AppendLogLine("Query PASS: Is the red LED on?");

  m_ui.ExpectMessageBox("There was an error saving LogFile: " + strLog +
                        ".\nFile was not saved.\nThe path is too long.");
  EXPECT_EQ(0, m_doc.SaveLogFile());
  m_ui.VerifyAllShown();
  EXPECT_EQ("old", folder.Read("qq_0000.log").value_or("(unreadable)"));
  EXPECT_EQ((Lines{"qq.svf", "qq_0000.log"}), folder.Entries());
  // Kept for a later save, as any log that could not be written.
  EXPECT_EQ(strLog, m_doc.m_strLogPath);
  EXPECT_EQ((Lines{Title(strLog), "Query PASS: Is the red LED on?"}), LogLines());
}

TEST_F(ZelvorDocScriptLog, ShownViewerFollowsTheLog) {
  CDlgViewLogFile& viewer = *m_doc.m_pLogViewer;
  viewer.Create();
  CListCtrl list = viewer.GetListCtrl(CDlgViewLogFile::IDC_LOG_LINES);
  m_doc.StartLogSession();
  ASSERT_EQ(1, list.GetItemCount());
  m_doc.AppendLogLine("Query PASS: ok?");
  ASSERT_EQ(2, list.GetItemCount());
  EXPECT_EQ("Query PASS: ok?", list.GetItemText(1, 0));
  EXPECT_EQ(m_doc.m_strLogPath, viewer.m_strFile);
  m_doc.ClearLog();
  EXPECT_EQ(0, list.GetItemCount());
  viewer.DestroyWindow();
}

}  // namespace zelvor_doc_script_log_test
}  // namespace tavrin
