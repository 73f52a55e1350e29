#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "script/DlgViewSvfFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_script_test {

using test::CScriptedUi;
using test::CTempFolder;
using Lines = std::vector<std::string>;
using Marks = std::vector<unsigned>;

const std::string kDataDir = TEST_DATA_DIR "/";
const std::string kFixtures = TEST_FIXTURES_DIR "/script/";
constexpr const char* kEnd = "!----STEP *** End of SVF File ***";
constexpr const char* kQuestion = "Do you want to save current script file?";

std::string CrLf(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A document on the shipped tables whose work folder, and so its header
// template, is a fresh folder of the test's own.
class ZelvorDocScript : public ::testing::Test {
 protected:
  ZelvorDocScript() : m_doc(kDataDir) {
    m_doc.m_strWorkDir = m_dir.Path();
    std::filesystem::create_directories(m_dir.Path() + "PinFiles");
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 4;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    when.tm_wday = 5;
    FixDateLineClock(&when);
  }
  ~ZelvorDocScript() override { FixDateLineClock(nullptr); }

  std::string Write(const std::string& strName, const std::string& strText) {
    const std::string strPath = m_dir.Path() + strName;
    EXPECT_TRUE(WriteWholeFile(strPath, strText));
    return strPath;
  }
  void WriteTemplate(const Lines& lines) { Write("PinFiles/SVFfileHeader.txt", CrLf(lines)); }
  void Open(const std::string& strPath) {
    m_doc.m_strScriptPath = strPath;
    ASSERT_EQ(1, m_doc.ReadScriptFile("OPEN"));
  }
  Lines ScriptLines() const { return Lines(m_doc.m_astrScript.begin(), m_doc.m_astrScript.begin() + m_doc.m_nScriptLines); }
  Marks LineMarks() const { return Marks(m_doc.m_anLineMark.begin(), m_doc.m_anLineMark.begin() + m_doc.m_nScriptLines); }
  void AddDevice(const std::string& strBsdl) {
    auto device = std::make_unique<CScanObj>();
    device->m_strBsdlPath = strBsdl;
    m_doc.m_listDevices.push_back(std::move(device));
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  CZelvorDoc m_doc;
};

TEST_F(ZelvorDocScript, EveryKindOfLineSurvivesReadingAndSaving) {
  const Lines script{
      "!***** Omvyre Script File /boards/io.svf opened Fri Dec 04 09:05:07 2026",
      "!The following bsdl files were used to make this svf file:",
      "!   bsdl/cpu.bsd, bsdl/cpld.bsd",
      "! Our own header line",
      "!----STEP 0:",
      "   STATE RESET;",
      "   SIR 8 TDI (FF);",
      "   SDR 16 TDI (00A5) TDO (0000) MASK (0000);",
      "! Check the LEDs",
      "!LOOP 3 TIMES",
      "!----STEP 1:",
      "!USER_PROMPT \"Press the reset button\";",
      "!END_LOOP",
      "!LOOP TO_ESC",
      "!----STEP 2:",
      "!USER_QUERY \"Is the red LED on?\";",
      "!END_LOOP",
      kEnd,
  };
  const std::string strFixture = kFixtures + "every_directive.svf";
  Open(strFixture);
  EXPECT_EQ(script, ScriptLines());
  m_doc.m_strScriptPath = m_dir.Path() + "copy.svf";
  m_doc.OnScriptSave();
  EXPECT_EQ(CTempFolder::Read(strFixture), CTempFolder::Read(m_dir.Path() + "copy.svf"));
  EXPECT_EQ(CrLf(script), CTempFolder::Read(m_dir.Path() + "copy.svf"));
  EXPECT_EQ(3, m_doc.m_nNextStep);
}

TEST_F(ZelvorDocScript, ReadsMessyFilesLeniently) {
  const struct Case {
    const char* what;
    std::string text;
    Lines lines;
    Marks marks;
    int nCurrent;
    int nNextStep;
  } cases[] = {
      // An empty file is the end marker alone, current.
      {"empty", "", {kEnd}, {1}, 0, 1},
      // Blank lines go, leading blanks and tabs go, trailing blanks stay; a line
      // that is no comment gets exactly three blanks; LF and CR LF alike; the
      // missing end marker is appended unmarked.
      {"messy",
       CTempFolder::Read(kFixtures + "messy_no_end_marker.svf"),
       {"!----STEP 4:", "   SIR 8 TDI (01);  ", "   SDR 4 TDI (F);", "! note ", kEnd},
       {1, 0, 0, 0, 0},
       0,
       5},
      // An end marker already there is not repeated.
      {"ended", "!----STEP 0:\r\n   STATE RESET;\r\n" + std::string(kEnd) + "\r\n",
       {"!----STEP 0:", "   STATE RESET;", kEnd}, {1, 0, 0}, 0, 1},
      // The highest number counts, whatever the order.
      {"unordered", "!----STEP 2:\n!----STEP 7:\n!----STEP   3:\n",
       {"!----STEP 2:", "!----STEP 7:", "!----STEP   3:", kEnd}, {1, 0, 0, 0}, 0, 8},
      // No marker, no loop, no end: nothing is current, the current line is 0.
      {"plain", "SIR 8 TDI (01);\n", {"   SIR 8 TDI (01);", kEnd}, {0, 0}, 0, 1},
      // The end marker as the only marker is current.
      {"end only", "! hello\n" + std::string(kEnd), {"! hello", kEnd}, {0, 1}, 1, 1},
      // A comment naming a marker moves the current line, not the current mark.
      {"comment names a marker", "! see !----STEP 9 below\n!LOOP 2 TIMES\n!----STEP 0:\n!END_LOOP\n",
       {"! see !----STEP 9 below", "!LOOP 2 TIMES", "!----STEP 0:", "!END_LOOP", kEnd},
       {0, 1, 0, 0, 0},
       0,
       10},
      // A step number too large for an int is held, and one more still fits.
      {"huge number", "!----STEP 99999999999999999999:\n",
       {"!----STEP 99999999999999999999:", kEnd}, {1, 0}, 0, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(Write("messy.svf", c.text));
    EXPECT_EQ(c.lines, ScriptLines());
    EXPECT_EQ(c.marks, LineMarks());
    EXPECT_EQ(c.nCurrent, m_doc.m_nCurrentLine);
    EXPECT_EQ(c.nNextStep, m_doc.m_nNextStep);
  }
}

TEST_F(ZelvorDocScript, MissingFileKeepsThePreviousScript) {
  Open(Write("first.svf", "!----STEP 0:\n"));
  const Lines before = ScriptLines();
  m_doc.m_strScriptPath = m_dir.Path() + "gone.svf";
  m_ui.ExpectMessageBox("There was an error opening SVF file: " + m_dir.Path() + "gone.svf.\nContact your vendor for help");
  EXPECT_EQ(0, m_doc.ReadScriptFile("OPEN"));
  m_ui.VerifyAllShown();
  EXPECT_EQ(before, ScriptLines());
}

TEST_F(ZelvorDocScript, NewScriptStartsWithBannerDevicesAndTemplate) {
  AddDevice("bsdl/cpu.bsd");
  AddDevice("bsdl/cpld.bsd");
  WriteTemplate({"! first template line", "", "!   indented, kept as it is  "});
  m_doc.m_strScriptPath = m_dir.Path() + "new.svf";
  ASSERT_EQ(1, m_doc.ReadScriptFile("NEW"));
  const Lines expected{
      "!***** Omvyre Script File " + m_dir.Path() + "new.svf opened Fri Dec 04 09:05:07 2026",
      "",
      "!The following bsdl files were used to make this svf file:",
      "!   bsdl/cpu.bsd, bsdl/cpld.bsd",
      "",
      "! first template line",
      "!   indented, kept as it is  ",
      kEnd,
  };
  EXPECT_EQ(expected, ScriptLines());
  EXPECT_EQ((Marks{0, 0, 0, 0, 0, 0, 0, 1}), LineMarks());
  EXPECT_EQ(7, m_doc.m_nCurrentLine);
  EXPECT_EQ(0, m_doc.m_bLogSessionPending);
  // The new file exists at once, empty.
  EXPECT_TRUE(std::filesystem::exists(m_dir.Path() + "new.svf"));
  EXPECT_EQ("", CTempFolder::Read(m_dir.Path() + "new.svf"));
}

TEST_F(ZelvorDocScript, NewScriptHeaderCases) {
  const struct Case {
    const char* what;
    bool bTemplate;
    Lines templ;
    Marks marks;  // of the lines after the five of the banner
    int nCurrentFromEnd;
  } cases[] = {
      // Without a template there is no banner either: the end marker alone.
      {"no template", false, {}, {1}, 0},
      // The template's first step and the appended end marker are both marked;
      // recording goes before the end marker.
      {"first step", true, {"!----STEP 0:", "STATE RESET;"}, {1, 0, 1}, 0},
      // A template that ends the script: its end marker is current, unmarked.
      {"ended template", true, {"! only", kEnd}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(m_dir.Path() + "PinFiles/SVFfileHeader.txt");
    if (c.bTemplate) WriteTemplate(c.templ);
    std::filesystem::remove(m_dir.Path() + "new.svf");
    m_doc.m_strScriptPath = m_dir.Path() + "new.svf";
    ASSERT_EQ(1, m_doc.ReadScriptFile("NEW"));
    const Marks marks = LineMarks();
    const size_t nBanner = c.bTemplate ? 5 : 0;
    ASSERT_EQ(nBanner + c.marks.size(), marks.size());
    EXPECT_EQ(c.marks, Marks(marks.begin() + nBanner, marks.end()));
    EXPECT_EQ(kEnd, ScriptLines().back());
    EXPECT_EQ(m_doc.m_nScriptLines - 1 - c.nCurrentFromEnd, m_doc.m_nCurrentLine);
  }
}

// The shipped template is comments only, so a new script has one current line,
// the end marker, and nothing the check before play would refuse.
TEST_F(ZelvorDocScript, ShippedTemplateLeavesRecordingAtTheEndMarker) {
  m_doc.m_strWorkDir = kDataDir;
  m_doc.m_strScriptPath = m_dir.Path() + "new.svf";
  ASSERT_EQ(1, m_doc.ReadScriptFile("NEW"));
  const Lines lines = ScriptLines();
  const Marks marks = LineMarks();
  ASSERT_GT(lines.size(), 6u);
  for (size_t i = 5; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ('!', lines[i][0]);
    EXPECT_EQ(std::string::npos, lines[i].find("!----STEP"));
    EXPECT_EQ(0u, marks[i]);
  }
  EXPECT_EQ(kEnd, lines.back());
  EXPECT_EQ(1u, marks.back());
  EXPECT_EQ(m_doc.m_nScriptLines - 1, m_doc.m_nCurrentLine);
}

// A new name that is an existing file's is refused, and the dialog comes back:
// a later Save would have replaced that file.
TEST_F(ZelvorDocScript, NewRefusesAnExistingFileName) {
  const std::string strTaken = Write("taken.svf", "! someone's script\r\n");
  m_ui.ExpectFileDialog(strTaken)
      .ExpectMessageBox("The file " + strTaken + " already exists.", IDOK, true)
      .ExpectFileDialog("");
  m_doc.PromptScriptFileName("New Script File Name", "NEW", "");
  m_ui.VerifyAllShown();
  EXPECT_EQ("", m_doc.m_strScriptPath);
  // Reading an existing file as new leaves it whole.
  m_doc.m_strScriptPath = strTaken;
  ASSERT_EQ(1, m_doc.ReadScriptFile("NEW"));
  EXPECT_EQ("! someone's script\r\n", CTempFolder::Read(strTaken));
}

TEST_F(ZelvorDocScript, FileDialogFollowsItsMode) {
  m_doc.m_strDefaultSvfDir = "/start";
  const struct Case {
    const char* mode;
    int bOpen;
    unsigned flags;
  } cases[] = {
      {"NEW", 1, OFN_HIDEREADONLY},
      {"OPEN", 1, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST},
      {"SAVE", 0, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each dialog starts in the folder the one before it left.
    const std::string strFolder = m_doc.m_strDefaultSvfDir;
    const std::string strChosen = m_dir.Path() + "sub" + std::to_string(n++) + "/board.svf";
    m_ui.ExpectFileDialog(strChosen, [&](CFileDialog& dlg) {
      EXPECT_EQ("Caption", dlg.m_strTitle);
      EXPECT_EQ(c.bOpen, dlg.m_bOpenFileDialog);
      EXPECT_EQ(c.flags, dlg.m_nFlags);
      EXPECT_EQ("SVF", dlg.m_strDefExt);
      EXPECT_EQ(strFolder, dlg.m_strInitialDir);
      EXPECT_EQ(std::string(256, 'x'), dlg.m_strFileName);
      ASSERT_EQ(3u, dlg.Filters().size());
      EXPECT_EQ("Script Files (*.svf)", dlg.Filters()[0].description);
      EXPECT_EQ(1, dlg.m_nFilterIndex);
    });
    m_doc.PromptScriptFileName("Caption", c.mode, std::string(300, 'x'));
    m_ui.VerifyAllShown();
    const bool bSave = std::string(c.mode) == "SAVE";
    EXPECT_EQ(strChosen, bSave ? m_doc.m_strScriptSavePath : m_doc.m_strScriptPath);
    EXPECT_EQ("board.svf", m_doc.m_strScriptName);
    EXPECT_EQ(strChosen.substr(0, strChosen.size() - 10), m_doc.m_strDefaultSvfDir);
    // Cancel empties the mode's own path only.
    m_doc.m_strScriptPath = "script";
    m_doc.m_strScriptSavePath = "saved";
    m_ui.ExpectFileDialog("");
    m_doc.PromptScriptFileName("Caption", c.mode, "");
    EXPECT_EQ(bSave ? "script" : "", m_doc.m_strScriptPath);
    EXPECT_EQ(bSave ? "" : "saved", m_doc.m_strScriptSavePath);
    EXPECT_EQ("board.svf", m_doc.m_strScriptName);
  }
}

TEST_F(ZelvorDocScript, SaveWritesEvenUnchangedAndKeepsTheFlagOnFailure) {
  Open(Write("keep.svf", "SIR 8 TDI (01);\n"));
  EXPECT_EQ(0, m_doc.m_bScriptModified);
  m_doc.OnScriptSave();
  EXPECT_EQ(CrLf({"   SIR 8 TDI (01);", kEnd}), CTempFolder::Read(m_dir.Path() + "keep.svf"));

  m_doc.InsertScriptLine("! more");
  const struct Case {
    const char* what;
    std::string path;
    const char* why;  // the line after the message's own
  } failing[] = {
      {"no such folder", m_dir.Path() + "none/keep.svf", "\nThe folder does not exist."},
      {"read-only file", Write("locked.svf", "! locked\r\n"), ""},
  };
  chmod(failing[1].path.c_str(), 0444);
  for (const Case& c : failing) {
    SCOPED_TRACE(c.what);
    m_doc.m_strScriptPath = c.path;
    m_ui.ExpectMessageBox("There was an error opening save file: " + c.path +
                          ".\nMake sure it is not an existing read-only file.\nContact your vendor for help" + c.why);
    m_doc.OnScriptSave();
    m_ui.VerifyAllShown();
    EXPECT_EQ(1, m_doc.m_bScriptModified);
  }
  EXPECT_EQ("! locked\r\n", CTempFolder::Read(failing[1].path));
}

TEST_F(ZelvorDocScript, SaveAsMovesTheScriptOnlyWhenWritten) {
  Open(Write("a.svf", "!----STEP 0:\n"));
  m_doc.m_strScriptName = "a.svf";
  m_doc.InsertScriptLine("! changed");
  // Cancelled: nothing happens.
  m_ui.ExpectFileDialog("", [&](CFileDialog& dlg) {
    EXPECT_EQ("Save Script File As", dlg.m_strTitle);
    EXPECT_EQ(m_dir.Path() + "a.svf", dlg.m_strFileName);
  });
  EXPECT_EQ(0, m_doc.DoScriptSaveAs());
  // Failed: the message, and the script stays where it was, changed.
  const std::string strBad = m_dir.Path() + "none/b.svf";
  m_ui.ExpectFileDialog(strBad).ExpectMessageBox("There was an error opening save file: " + strBad, IDOK, true);
  EXPECT_EQ(0, m_doc.DoScriptSaveAs());
  m_ui.VerifyAllShown();
  EXPECT_EQ(m_dir.Path() + "a.svf", m_doc.m_strScriptPath);
  EXPECT_EQ("a.svf", m_doc.m_strScriptName);
  EXPECT_EQ(1, m_doc.m_bScriptModified);
  // Written: the script lives in the new file now.
  m_ui.ExpectFileDialog(m_dir.Path() + "c.svf");
  EXPECT_EQ(1, m_doc.DoScriptSaveAs());
  EXPECT_EQ(m_dir.Path() + "c.svf", m_doc.m_strScriptPath);
  EXPECT_EQ("c.svf", m_doc.m_strScriptName);
  EXPECT_EQ(0, m_doc.m_bScriptModified);
  EXPECT_EQ(CrLf({"! changed", "!----STEP 0:", kEnd}), CTempFolder::Read(m_dir.Path() + "c.svf"));
  EXPECT_EQ("!----STEP 0:\n", CTempFolder::Read(m_dir.Path() + "a.svf"));
}

TEST_F(ZelvorDocScript, CancelledNewOrOpenChangesNothing) {
  Open(Write("a.svf", "!----STEP 0:\n"));
  m_doc.InsertScriptLine("! changed");
  m_doc.SetLineMark(1, 2);
  const Lines lines = ScriptLines();
  const Marks marks = LineMarks();
  m_ui.ExpectFileDialog("").ExpectFileDialog("");
  m_doc.OnScriptNew();
  m_doc.OnScriptOpen();
  m_ui.VerifyAllShown();
  EXPECT_EQ(lines, ScriptLines());
  EXPECT_EQ(marks, LineMarks());
  EXPECT_EQ(m_dir.Path() + "a.svf", m_doc.m_strScriptPath);
  EXPECT_EQ(1, m_doc.m_bScriptModified);
}

// The save question and its Save As come before the other script is read, so a
// Save As that does not write leaves the changed script as it was.
TEST_F(ZelvorDocScript, NewAndOpenGoOnOnlyWhenTheChangedScriptWasSaved) {
  const std::string strOther = Write("other.svf", "!----STEP 5:\n");
  for (const bool bOpen : {false, true}) {
    SCOPED_TRACE(bOpen ? "Open" : "New");
    std::filesystem::remove(m_dir.Path() + "fresh.svf");
    Open(Write("a.svf", "!----STEP 0:\n"));
    m_doc.m_strScriptName = "a.svf";
    m_doc.InsertScriptLine("! changed");
    const Lines lines = ScriptLines();
    const std::string strChosen = bOpen ? strOther : m_dir.Path() + "fresh.svf";
    auto run = [&] { bOpen ? m_doc.OnScriptOpen() : m_doc.OnScriptNew(); };

    // Yes, then Save As cancelled.
    m_ui.ExpectFileDialog(strChosen).ExpectMessageBox(kQuestion, IDYES).ExpectFileDialog("");
    run();
    m_ui.VerifyAllShown();
    EXPECT_EQ(lines, ScriptLines());
    EXPECT_EQ(1, m_doc.m_bScriptModified);
    EXPECT_EQ(m_dir.Path() + "a.svf", m_doc.m_strScriptPath);
    EXPECT_EQ("a.svf", m_doc.m_strScriptName);

    // Yes, then Save As into a folder that does not exist.
    const std::string strBad = m_dir.Path() + "none/a.svf";
    m_ui.ExpectFileDialog(strChosen)
        .ExpectMessageBox(kQuestion, IDYES)
        .ExpectFileDialog(strBad)
        .ExpectMessageBox("There was an error opening save file: " + strBad, IDOK, true);
    run();
    m_ui.VerifyAllShown();
    EXPECT_EQ(lines, ScriptLines());
    EXPECT_EQ(1, m_doc.m_bScriptModified);
    EXPECT_EQ(m_dir.Path() + "a.svf", m_doc.m_strScriptPath);

    // Yes, and the Save As writes: the old script is saved, the other comes in.
    m_ui.ExpectFileDialog(strChosen).ExpectMessageBox(kQuestion, IDYES).ExpectFileDialog(m_dir.Path() + "saved.svf");
    run();
    m_ui.VerifyAllShown();
    EXPECT_EQ(CrLf(lines), CTempFolder::Read(m_dir.Path() + "saved.svf"));
    EXPECT_EQ(strChosen, m_doc.m_strScriptPath);
    EXPECT_EQ(kEnd, ScriptLines().back());
    if (bOpen) {
      EXPECT_EQ(0, m_doc.m_bScriptModified);
      EXPECT_EQ(6, m_doc.m_nNextStep);
    } else {
      EXPECT_EQ(2, m_doc.m_nNextStep);
    }
  }
}

TEST_F(ZelvorDocScript, NewAnsweredNoCountsAsChanged) {
  Open(Write("a.svf", "!----STEP 0:\n"));
  m_doc.InsertScriptLine("! changed");
  m_ui.ExpectFileDialog(m_dir.Path() + "fresh.svf").ExpectMessageBox(kQuestion, IDNO);
  m_doc.OnScriptNew();
  m_ui.VerifyAllShown();
  EXPECT_EQ((Lines{kEnd}), ScriptLines());
  EXPECT_EQ(1, m_doc.m_bScriptModified);
  EXPECT_EQ("fresh.svf", m_doc.m_strScriptName);
  EXPECT_EQ("!----STEP 0:\n", CTempFolder::Read(m_dir.Path() + "a.svf"));
}

TEST_F(ZelvorDocScript, FailedReadKeepsTheScriptAndReportsTwice) {
  Open(Write("a.svf", "!----STEP 0:\n"));
  const Lines lines = ScriptLines();
  const std::string strGone = m_dir.Path() + "gone.svf";
  const std::string strText = "There was an error opening SVF file: " + strGone + ".\nContact your vendor for help";
  m_ui.ExpectFileDialog(strGone).ExpectMessageBox(strText).ExpectMessageBox(strText);
  m_doc.OnScriptOpen();
  // New into a folder that does not exist: its own second message.
  const std::string strNowhere = m_dir.Path() + "none/new.svf";
  m_ui.ExpectFileDialog(strNowhere)
      .ExpectMessageBox("There was an error opening SVF file: " + strNowhere + ".\nContact your vendor for help")
      .ExpectMessageBox("There was an error opening SVF file: " + strNowhere, IDCANCEL);
  m_doc.OnScriptNew();
  m_ui.VerifyAllShown();
  EXPECT_EQ(lines, ScriptLines());
  EXPECT_EQ(m_dir.Path() + "a.svf", m_doc.m_strScriptPath);
}

TEST_F(ZelvorDocScript, FileCommandsWaitWhileAScriptPlays) {
  Open(Write("a.svf", "!----STEP 0:\n"));
  m_doc.InsertScriptLine("! changed");
  m_doc.m_bScriptPlaying = 1;
  m_doc.OnScriptNew();
  m_doc.OnScriptOpen();
  m_doc.OnScriptSave();
  EXPECT_EQ(0, m_doc.DoScriptSaveAs());
  EXPECT_EQ("!----STEP 0:\n", CTempFolder::Read(m_dir.Path() + "a.svf"));
  EXPECT_EQ(1, m_doc.m_bScriptModified);
}

TEST_F(ZelvorDocScript, CloseAsksAndKeepsAnUnsavedScript) {
  const struct Case {
    const char* what;
    int nAnswer;
    const char* saveAs;  // nullptr: no Save As dialog
    int nResult;
  } cases[] = {
      {"cancel", IDCANCEL, nullptr, 0},
      {"yes, Save As cancelled", IDYES, "", 0},
      {"no", IDNO, nullptr, 1},
      {"yes, saved", IDYES, "closed.svf", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(Write("a.svf", "!----STEP 0:\n"));
    m_doc.m_bScriptRecorderOpen = 1;
    m_doc.InsertScriptLine("! changed");
    m_ui.ExpectMessageBox(kQuestion, c.nAnswer);
    if (c.saveAs) m_ui.ExpectFileDialog(*c.saveAs ? m_dir.Path() + c.saveAs : "");
    EXPECT_EQ(c.nResult, m_doc.CloseScriptFile());
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.nResult ? 0 : 1, m_doc.m_bScriptModified);
    EXPECT_EQ(c.nResult ? 0 : 1, m_doc.m_bScriptRecorderOpen);
    EXPECT_EQ(c.nResult ? 0 : 3, m_doc.m_nScriptLines);
  }
  EXPECT_EQ(CrLf({"! changed", "!----STEP 0:", kEnd}), CTempFolder::Read(m_dir.Path() + "closed.svf"));
  // An unchanged script closes without a question.
  Open(Write("a.svf", "!----STEP 0:\n"));
  EXPECT_EQ(1, m_doc.CloseScriptFile());
}

TEST_F(ZelvorDocScript, DocumentCloseSavesTheScriptThroughSaveAs) {
  Open(Write("a.svf", "!----STEP 0:\n"));
  m_doc.InsertScriptLine("! changed");
  m_ui.ExpectMessageBox(kQuestion, IDYES).ExpectFileDialog("");
  EXPECT_EQ(0, m_doc.CanCloseDocument());
  m_ui.ExpectMessageBox(kQuestion, IDYES).ExpectFileDialog(m_dir.Path() + "kept.svf");
  EXPECT_EQ(1, m_doc.CanCloseDocument());
  m_ui.VerifyAllShown();
  EXPECT_EQ(CrLf({"! changed", "!----STEP 0:", kEnd}), CTempFolder::Read(m_dir.Path() + "kept.svf"));
}

// Closing the program ends the log session as closing the recorder does.
TEST_F(ZelvorDocScript, DocumentCloseWritesThePendingLogOrSaysWhyItCannot) {
  Open(Write("a.svf", "!----STEP 0:\n"));
  m_doc.StartLogSession();
  const std::string strLog = m_doc.m_strLogPath;
  EXPECT_EQ(1, m_doc.CanCloseDocument());
  EXPECT_EQ(CrLf({"***** Log File " + strLog + " opened Fri Dec 04 09:05:07 2026 *****"}), CTempFolder::Read(strLog));
  EXPECT_EQ("", m_doc.m_strLogPath);

  // The message, then the close goes on, as the recorder's Close does.
  m_doc.StartLogSession();
  m_doc.m_strLogPath = m_dir.Path() + "gone/a_0000.log";
  m_ui.ExpectMessageBox("There was an error saving LogFile: " + m_doc.m_strLogPath + ".\nFile was not saved.",
                        IDOK, true);
  EXPECT_EQ(1, m_doc.CanCloseDocument());
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorDocScript, InsertedLinesGoBeforeTheCurrentLineInOrder) {
  m_doc.m_strScriptPath = m_dir.Path() + "new.svf";
  ASSERT_EQ(1, m_doc.ReadScriptFile("NEW"));
  EXPECT_EQ("!----STEP 0:", m_doc.MakeStepLine());
  EXPECT_EQ("!----STEP 1:", m_doc.MakeStepLine());
  m_doc.InsertScriptLine("!----STEP 1:");
  m_doc.InsertScriptLine("   SIR 8 TDI (01);");
  EXPECT_EQ((Lines{"!----STEP 1:", "   SIR 8 TDI (01);", kEnd}), ScriptLines());
  EXPECT_EQ((Marks{6, 6, 1}), LineMarks());
  EXPECT_EQ(2, m_doc.m_nCurrentLine);
  EXPECT_EQ(1, m_doc.m_bScriptModified);
  m_doc.ClearLineMark(6);
  EXPECT_EQ((Marks{0, 0, 1}), LineMarks());
  // A current line beyond the script inserts at its end.
  m_doc.m_nCurrentLine = 99;
  m_doc.InsertScriptLine("! last");
  EXPECT_EQ("! last", ScriptLines().back());
  EXPECT_EQ(4, m_doc.m_nCurrentLine);
}

TEST_F(ZelvorDocScript, MarkFirstStepCurrentMovesTheCurrentMarkOnly) {
  const struct Case {
    const char* what;
    Marks before;
    Marks after;
  } cases[] = {
      // The old current mark goes; a breakpoint on the old current line stays.
      {"plain", {0, 1, 0, 4}, {0, 1, 0, 2}},
      {"disabled break on old line", {0, 0, 5, 0}, {0, 1, 3, 0}},
      // A breakpoint on the first step stays under the current mark.
      {"break on first step", {0, 2, 1, 0}, {0, 4, 0, 0}},
      {"disabled break on first step", {0, 3, 0, 1}, {0, 5, 0, 0}},
  };
  Open(Write("a.svf", "! !----STEP named in a comment\n  !----STEP 0:\n!LOOP 2 TIMES\n!----STEP 1:\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) m_doc.m_anLineMark[i] = c.before[i];
    m_doc.MarkFirstStepCurrent();
    EXPECT_EQ(c.after, Marks(m_doc.m_anLineMark.begin(), m_doc.m_anLineMark.begin() + 4));
  }
  EXPECT_EQ(0, m_doc.FindFirstStepLine());
}

TEST_F(ZelvorDocScript, MarksReachTheShownViewer) {
  Open(Write("a.svf", "!----STEP 0:\n   SIR 8 TDI (01);\n"));
  CDlgViewSvfFile& viewer = *m_doc.m_pSvfViewer;
  viewer.Create();
  m_doc.RefreshSvfViewer();
  CListCtrl list = viewer.GetListCtrl(CDlgViewSvfFile::IDC_SVF_LINES);
  ASSERT_EQ(3, list.GetItemCount());
  EXPECT_EQ("SVF File: a.svf", viewer.GetDlgItemText(CDlgViewSvfFile::IDC_SVF_FILE));
  m_doc.SetLineMark(1, 2);
  EXPECT_EQ(2u, viewer.m_anMarks[1]);
  EXPECT_EQ(2, viewer.Control(CDlgViewSvfFile::IDC_SVF_LINES).items[1].image);
  m_doc.ClearLineMarkIf(1, 2);
  EXPECT_EQ(0, viewer.Control(CDlgViewSvfFile::IDC_SVF_LINES).items[1].image);
  // Out of range changes nothing and does not fail.
  m_doc.SetLineMark(7, 2);
  m_doc.ClearLineMarkIf(-1, 2);
  EXPECT_EQ(3, list.GetItemCount());
  viewer.DestroyWindow();
}

}  // namespace zelvor_doc_script_test
}  // namespace tavrin
