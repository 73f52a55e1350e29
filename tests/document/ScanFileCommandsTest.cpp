/*
 * Drives the scan file commands (New, Open, Save, Save As, recent files and the add-object
 * dialogs) through a CCommandRouter. The router is wired to a CMainFrame over a scripted host
 * window and a CZelvorDoc. CScriptedUi answers each file dialog, message box and dialog in the
 * order the test queues them, and VerifyAllShown checks that all were used. Each test gets its own
 * temporary folder, and the profile lives in a config folder inside it via XDG_CONFIG_HOME. Some
 * tests call WriteScanFileText and ReadScanFileText directly to check the file's text: window
 * placement, text box line encoding and the 4999-byte line limit.
 */
#include "document/ScanFileCommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAdd7SegLED.h"
#include "objects/dialogs/DlgAddBarGraphLED.h"
#include "objects/dialogs/DlgAddDIPSwitch.h"
#include "objects/dialogs/DlgAddHexLED.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddMultiSwitch.h"
#include "objects/dialogs/DlgAddPowerLED.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "support/FullDisk.h"
#include "support/DeepFolder.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedFrame.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace scan_file_commands_test {

using test::CScriptedFrame;
using test::CScriptedUi;
using test::CTempFolder;

// TEST_DATA_DIR is a string literal, so "/" is joined to it at compile time.
const std::string kDataDir = TEST_DATA_DIR "/";
constexpr const char* kSaveQuestion = "Do you want to save current file?";

// Only lines ended by CRLF are returned; text after the last CRLF is dropped, e.g. "a\r\nb" gives
// {"a"}. A lone CR or LF stays inside its line, which the text box lines rely on.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  return lines;
}

// Inverse of SplitLines: every line gets CRLF, so joining the split lines of a CRLF-terminated
// text gives back the same bytes.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The profile of one test lives in its own folder; the user's stays untouched.
class CProfileFolder {
 public:
  // Remembers any earlier value so the destructor can restore it; setenv with 1 overwrites.
  explicit CProfileFolder(const std::string& strPath) {
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) m_previous = previous;
    setenv("XDG_CONFIG_HOME", strPath.c_str(), 1);
  }
  // An unset variable is unset again rather than left pointing at the removed folder.
  ~CProfileFolder() {
    if (m_previous) setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  CProfileFolder(const CProfileFolder&) = delete;
  CProfileFolder& operator=(const CProfileFolder&) = delete;

 private:
  std::optional<std::string> m_previous;
};

// A document in its main window, as the program runs it.
class ScanFileCommands : public ::testing::Test {
 protected:
  // Members are built in declaration order: m_dir before m_profile, which uses its path; m_host
  // before m_frame; m_doc before m_router, which keeps m_doc.get(). They are destroyed in reverse,
  // so the router goes before the document it points at.
  ScanFileCommands()
      : m_profile(m_dir.Path() + "config"),
        m_host(CRect{120, 60, 920, 660}),
        m_frame(&m_host),
        m_doc(std::make_unique<CZelvorDoc>(kDataDir)),
        m_router(CommandTargets{&m_frame, m_doc.get(), nullptr}) {
    // Document and frame are linked both ways before any command runs.
    m_doc->m_pMainFrame = &m_frame;
    m_frame.SetDocument(m_doc.get());
  }

  // A whole scan file of an empty document at strPath.
  static void WriteEmptyScanFile(const std::string& strPath) {
    // A failed ASSERT in this helper returns only from the helper; the calling test carries on.
    CZelvorDoc empty(kDataDir);
    ASSERT_TRUE(WriteWholeFile(strPath, WriteScanFileText(empty)));
  }

  // The router fills in the menu item's text, visibility and enabled state as the menu would show
  // them.
  CCmdUI State(unsigned id) {
    CCmdUI state(id);
    m_router.Update(state);
    return state;
  }

  // Through the menu: Save As strFirst, Open it, Save As strSecond.
  void SaveOpenAndSaveAgain(const std::string& strFirst, const std::string& strSecond) {
    // Three file dialogs answered in order: the Save As path, the same path to Open, then the
    // second Save As path.
    m_ui.ExpectFileDialog(strFirst);
    ASSERT_TRUE(m_router.Execute(ID_FILE_SAVE_AS));
    m_ui.ExpectFileDialog(strFirst);
    ASSERT_TRUE(m_router.Execute(ID_FILE_OPEN));
    m_ui.ExpectFileDialog(strSecond);
    ASSERT_TRUE(m_router.Execute(ID_FILE_SAVE_AS));
    m_ui.VerifyAllShown();
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  CProfileFolder m_profile;
  CScriptedFrame m_host;
  CMainFrame m_frame;
  std::unique_ptr<CZelvorDoc> m_doc;
  CCommandRouter m_router;
};

TEST_F(ScanFileCommands, WindowPlacementIsWrittenAndReadBackThroughTheFrame) {
  const std::string text = WriteScanFileText(*m_doc);
  const std::vector<std::string> lines = SplitLines(text);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ("*** Zoom & Gridsize", lines[1]);
  EXPECT_EQ((std::vector<std::string>{"120", "60", "800", "600"}),
            std::vector<std::string>(lines.begin() + 4, lines.begin() + 8));

  // Without a window the file holds the placement a new window would get.
  CZelvorDoc windowless(kDataDir);
  // A document with no main frame writes these default placement values instead of a window's.
  windowless.m_nDefaultWindowX = 5;
  windowless.m_nDefaultWindowY = 6;
  windowless.m_nDefaultWindowWidth = 700;
  windowless.m_nDefaultWindowHeight = 500;
  const std::vector<std::string> windowlessLines = SplitLines(WriteScanFileText(windowless));
  ASSERT_GE(windowlessLines.size(), 8u);
  EXPECT_EQ((std::vector<std::string>{"5", "6", "700", "500"}),
            std::vector<std::string>(windowlessLines.begin() + 4, windowlessLines.begin() + 8));

  // Read into a document whose window stands elsewhere: the window moves at once,
  // on top and shown, and the configured defaults stay the user's.
  CScriptedFrame otherHost(CRect{0, 0, 640, 480});
  CMainFrame otherFrame(&otherHost);
  CZelvorDoc other(kDataDir);
  other.m_pMainFrame = &otherFrame;
  otherFrame.SetDocument(&other);
  // The defaults are captured before reading so the test can show the read moves the window
  // without storing into them.
  const int nDefaults[] = {other.m_nDefaultWindowX, other.m_nDefaultWindowY, other.m_nDefaultWindowWidth,
                           other.m_nDefaultWindowHeight};
  // ReadScanFileText returns 1 when the text was read.
  ASSERT_EQ(1, ReadScanFileText(other, text));
  EXPECT_EQ((std::vector<CScriptedFrame::Move>{{CRect{120, 60, 920, 660}, true}}), otherHost.m_moves);
  EXPECT_EQ(nDefaults[0], other.m_nDefaultWindowX);
  EXPECT_EQ(nDefaults[1], other.m_nDefaultWindowY);
  EXPECT_EQ(nDefaults[2], other.m_nDefaultWindowWidth);
  EXPECT_EQ(nDefaults[3], other.m_nDefaultWindowHeight);
}

// Hand-edited numbers are clamped to plus or minus kFar (1 << 20 = 1048576). An x of 2147483647
// puts the right edge at kFar, so left is kFar - 800. A negative size becomes zero. The most
// negative position becomes -kFar. Text that is no number reads as 0.
TEST_F(ScanFileCommands, HandEditedPlacementStaysWithinTheScreenRange) {
  struct Case {
    const char* name;
    std::vector<std::string> values;  // x, y, width, height as the file holds them
    CRect expected;
  };
  constexpr int kFar = 1 << 20;
  const Case cases[] = {
      {"left edge at the largest number", {"2147483647", "10", "800", "600"}, CRect{kFar - 800, 10, kFar, 610}},
      {"negative size", {"10", "20", "-5", "-1"}, CRect{10, 20, 10, 20}},
      {"most negative position", {"-2147483648", "-2147483648", "4", "4"}, CRect{-kFar, -kFar, 4 - kFar, 4 - kFar}},
      {"not numbers", {"x", "", "800", "600"}, CRect{0, 0, 800, 600}},
  };
  std::vector<std::string> lines = SplitLines(WriteScanFileText(*m_doc));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same four lines are overwritten for each case, so no value leaks from the previous case.
    std::copy(c.values.begin(), c.values.end(), lines.begin() + 4);
    // Cleared so only this read's move is counted.
    m_host.m_moves.clear();
    ASSERT_EQ(1, ReadScanFileText(*m_doc, JoinLines(lines)));
    ASSERT_EQ(1u, m_host.m_moves.size());
    EXPECT_EQ(c.expected, m_host.m_moves[0].rc);
  }
}

TEST_F(ScanFileCommands, SaveAsCancelledCancelsOnceAndSilently) {
  struct Case {
    const char* name;
    unsigned id;
    const char* pszSavePath;  // the document's file before the command
    bool bAsksToSave;         // Open asks first, then shows its Save As
  };
  const Case cases[] = {
      {"Open, Yes to saving, Save As cancelled", ID_FILE_OPEN, "kept.scn", true},
      {"Save As cancelled", ID_FILE_SAVE_AS, "kept.scn", false},
      {"Save of a new document, its dialog cancelled", ID_FILE_SAVE, "", false},
  };
  const std::string strOpen = m_dir.Path() + "other.scn";
  WriteEmptyScanFile(strOpen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty pszSavePath stands for a new document with no file yet.
    const std::string strSavePath = *c.pszSavePath ? m_dir.Path() + c.pszSavePath : "";
    m_doc->m_strSavePath = strSavePath;
    m_doc->SetTitle(strSavePath.empty() ? "Untitled" : strSavePath);
    // Dirty with one text box, so leaving the document or saving it needs a Save As.
    m_doc->m_bDirty = 1;
    m_doc->m_listTextBoxes.clear();
    ASSERT_NE(nullptr, m_doc->AddTextBox("unsaved", 40, 40, 16, 400, 0));
    const std::string strTitle = m_host.m_strTitle;

    // For Open the file dialog is answered first, then Yes to the save question, which leads to
    // the Save As dialog queued next.
    if (c.bAsksToSave) m_ui.ExpectFileDialog(strOpen).ExpectMessageBox(kSaveQuestion, IDYES);
    // An empty answer cancels the Save As dialog.
    m_ui.ExpectFileDialog("");
    m_router.Execute(c.id);
    // One Save As and nothing after it: neither a second dialog nor a message.
    m_ui.VerifyAllShown();

    // Nothing changed: still dirty, the text box kept, the same save path, no open path, and
    // kept.scn never written.
    EXPECT_EQ(1, m_doc->m_bDirty);
    EXPECT_EQ(1u, m_doc->m_listTextBoxes.size());
    EXPECT_EQ(strSavePath, m_doc->m_strSavePath);
    EXPECT_EQ(strTitle, m_host.m_strTitle);  // the Open went no further
    EXPECT_TRUE(m_doc->m_strOpenPath.empty());
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() + "kept.scn"));
  }
}

TEST_F(ScanFileCommands, RecentFilesFillTheMenuAndOutliveARestart) {
  const unsigned ids[] = {ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3, ID_FILE_MRU_FILE4};
  // An empty list keeps its first item, greyed, and hides the others.
  EXPECT_EQ("Recent File", State(ids[0]).m_strText);
  // With an empty list only the first item shows, with the text "Recent File" and greyed out.
  EXPECT_TRUE(State(ids[0]).m_bVisible);
  EXPECT_FALSE(State(ids[0]).m_bEnabled);
  EXPECT_FALSE(State(ids[1]).m_bVisible);

  const std::string a = m_dir.Path() + "a.scn";
  const std::string b = m_dir.Path() + "b.scn";
  // Each Save As puts its file at the front of the list, so b, saved last, comes first.
  for (const std::string& path : {a, b}) {
    m_ui.ExpectFileDialog(path);
    ASSERT_TRUE(m_router.Execute(ID_FILE_SAVE_AS));
  }
  m_ui.VerifyAllShown();
  struct Item {
    const char* text;  // long paths show their file name alone
    bool bShown;
  };
  // Items show as "&n" plus the file name; entries past the list's count are hidden and disabled.
  const Item items[] = {{"&1 b.scn", true}, {"&2 a.scn", true}, {"", false}, {"", false}};
  for (size_t n = 0; n < std::size(ids); ++n) {
    SCOPED_TRACE(n);
    const CCmdUI state = State(ids[n]);
    EXPECT_EQ(items[n].bShown, state.m_bVisible);
    EXPECT_EQ(items[n].bShown, state.m_bEnabled);
    if (items[n].bShown) {
      EXPECT_EQ(items[n].text, state.m_strText);
    }
  }

  // After a restart the list is there, and its second entry opens that file.
  m_doc->m_pMainFrame = nullptr;
  // The new document reads the list from the profile in m_profile's folder; the old document's
  // frame link was cleared first.
  m_doc = std::make_unique<CZelvorDoc>(kDataDir);
  m_doc->m_pMainFrame = &m_frame;
  m_frame.SetDocument(m_doc.get());
  // The router is pointed at the new document so no command reaches the destroyed one.
  m_router.SetTargets(CommandTargets{&m_frame, m_doc.get(), nullptr});
  EXPECT_EQ(b, m_doc->m_pRecentFileList->GetEntry(0));
  EXPECT_EQ(a, m_doc->m_pRecentFileList->GetEntry(1));
  EXPECT_EQ("&2 a.scn", State(ids[1]).m_strText);
  // Opening the second entry makes a the document's file and moves it to the front of the list.
  ASSERT_TRUE(m_router.Execute(ID_FILE_MRU_FILE2));
  EXPECT_EQ(a, m_doc->m_strSavePath);
  EXPECT_EQ(a, m_doc->m_pRecentFileList->GetEntry(0));
}

TEST_F(ScanFileCommands, WindowTitleShowsTheOpenFilesName) {
  const std::string path = m_dir.Path() + "board.scn";
  WriteEmptyScanFile(path);
  m_ui.ExpectFileDialog(path);
  ASSERT_TRUE(m_router.Execute(ID_FILE_OPEN));
  m_ui.VerifyAllShown();
  EXPECT_EQ("board.scn - " + AppTitle(), m_host.m_strTitle);

  // New resets the title to Untitled.
  ASSERT_TRUE(m_router.Execute(ID_FILE_NEW));
  EXPECT_EQ("Untitled - " + AppTitle(), m_host.m_strTitle);

  m_ui.ExpectFileDialog(m_dir.Path() + "saved.scn");
  // Save of an untitled document shows a file dialog, and the title then names the saved file.
  ASSERT_TRUE(m_router.Execute(ID_FILE_SAVE));
  EXPECT_EQ("saved.scn - " + AppTitle(), m_host.m_strTitle);
}

// Reads up to 1 MiB. On failure it records a non-fatal failure and returns whatever was read.
std::string ReadFile(const std::string& strPath) {
  std::string strText;
  EXPECT_TRUE(ReadWholeFile(strPath, strText, 1u << 20)) << strPath;
  return strText;
}

// A text box typed over several lines is saved, opened and saved again through
// the menu, and comes back whole, in a file of the same bytes.
TEST_F(ScanFileCommands, TextBoxLinesSurviveSaveAndOpen) {
  struct Case {
    const char* what;
    std::string strTyped;     // as the text edit gives it
    std::string strFileLine;  // the text's line in the file
  };
  // In the file each typed CRLF becomes a single CR, e.g. "Hello\r\nWorld" is stored as
  // "Hello\rWorld". Backslashes are stored as they are, not as escapes.
  const Case cases[] = {
      {"two lines", "Hello\r\nWorld", "Hello\rWorld"},
      {"empty lines and a break at the end", "\r\nA\r\n\r\nB\r\n", "\rA\r\rB\r"},
      {"backslashes and escapes stay characters", "C:\\new\\r\\n\r\n\\", "C:\\new\\r\\n\r\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(m_router.Execute(ID_FILE_NEW));
    m_ui.ExpectDialog(CDlgAddTextBox::IDD, [&](CDialog& d) {
      d.UserEditText(CDlgAddTextBox::IDC_TEXT, c.strTyped);
      d.UserClick(IDOK);
    });
    ASSERT_TRUE(m_router.Execute(ID_ADD_TEXT_BOX));
    const std::string strFirst = m_dir.Path() + "t1.scn";
    const std::string strSecond = m_dir.Path() + "t2.scn";
    ASSERT_NO_FATAL_FAILURE(SaveOpenAndSaveAgain(strFirst, strSecond));

    ASSERT_EQ(1u, m_doc->m_listTextBoxes.size());
    EXPECT_EQ(c.strTyped, m_doc->m_listTextBoxes.front()->m_strText);
    const std::string strFile = ReadFile(strFirst);
    // Saving the opened file again must give the same bytes.
    EXPECT_EQ(strFile, ReadFile(strSecond));
    const std::vector<std::string> lines = SplitLines(strFile);
    const auto it = std::find(lines.begin(), lines.end(), "*** Text Box Info");
    // The text is the sixth line after the header. If the header is missing, it equals end and
    // this assertion fails.
    ASSERT_LT(it + 6, lines.end());
    EXPECT_EQ(c.strFileLine, *(it + 6));
  }
}

// Texts that files written before hold read as they always did, backslashes,
// tabs and quotes included, and are written back unchanged.
TEST_F(ScanFileCommands, TextBoxOfAnEarlierFileReadsAsBefore) {
  ASSERT_NE(nullptr, m_doc->AddTextBox("placeholder", 40, 40, 16, 400, 0));
  std::vector<std::string> lines = SplitLines(WriteScanFileText(*m_doc));
  // Cleared so Open does not ask to save first; the script expects only the file dialog.
  m_doc->m_bDirty = 0;
  const auto it = std::find(lines.begin(), lines.end(), "*** Text Box Info");
  ASSERT_LT(it + 6, lines.end());
  // The text holds backslashes, escape-like pairs, quotes, a tab and a byte above 0x7F; all must
  // read back unchanged.
  const std::string strOld = "C:\\new\\table\\ \\r\\n \"q\"\t\xE9nd\\";
  *(it + 6) = strOld;
  const std::string strPath = m_dir.Path() + "earlier.scn";
  ASSERT_TRUE(WriteWholeFile(strPath, JoinLines(lines)));
  m_ui.ExpectFileDialog(strPath);
  ASSERT_TRUE(m_router.Execute(ID_FILE_OPEN));
  m_ui.VerifyAllShown();
  ASSERT_EQ(1u, m_doc->m_listTextBoxes.size());
  EXPECT_EQ(strOld, m_doc->m_listTextBoxes.front()->m_strText);
  ASSERT_TRUE(m_router.Execute(ID_FILE_SAVE));
  // The file written back matches the edited lines byte for byte.
  EXPECT_EQ(JoinLines(lines), ReadFile(strPath));
}

// A Save that cannot write says why; the file it would have replaced stays as it
// was and the document stays changed.
TEST_F(ScanFileCommands, SaveSaysWhyTheFileWasNotWritten) {
  const std::string strOld = m_dir.Path() + "old.scn";
  WriteEmptyScanFile(strOld);
  const std::string strOldText = CTempFolder::Read(strOld);
  // A folder named like a scan file, so opening it as a file fails.
  std::filesystem::create_directory(m_dir.Path() + "folder.scn");
  const test::CDeepFolder deep(m_dir.Path(), 4090);
  struct Case {
    const char* name;
    std::string path;
    size_t nDiskRoom;  // bytes before the disk is full; 0 for a disk with room
    const char* why;
  };
  const Case cases[] = {
      {"disk full half-way", strOld, 100, "The disk is full."},
      {"folder vanished", m_dir.Path() + "gone/new.scn", 0, "The folder does not exist."},
      {"a folder in the file's place", m_dir.Path() + "folder.scn", 0, "It is not a regular file."},
      {"a path one byte past what the system opens", deep.Path() + "/a.scn", 0, "The path is too long."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_doc->m_strSavePath = c.path;
    m_doc->m_bDirty = 1;
    m_ui.ExpectMessageBox("Could not open file " + c.path + "\n" + c.why);
    {
      std::optional<test::CFullDisk> full;
      // The disk fills only when nDiskRoom is non-zero. It is scoped to the one Save, so later
      // cases get a disk with room.
      if (c.nDiskRoom) full.emplace(c.nDiskRoom);
      m_router.Execute(ID_FILE_SAVE);
    }
    m_ui.VerifyAllShown();
    EXPECT_EQ(1, m_doc->m_bDirty);
  }
  // The disk-full case wrote over old.scn, yet its old bytes remain.
  EXPECT_EQ(strOldText, CTempFolder::Read(strOld));
  // Saving into a missing folder must not create it.
  EXPECT_FALSE(std::filesystem::exists(m_dir.Path() + "gone"));
  EXPECT_TRUE(deep.Entries().empty());

  // A read-only file gets the words that name it, for a user who is no superuser.
  const std::string strReadOnly = m_dir.Path() + "read-only.scn";
  WriteEmptyScanFile(strReadOnly);
  // Mode 0444 makes the file read-only for everyone.
  ASSERT_EQ(0, ::chmod(strReadOnly.c_str(), 0444));
  m_doc->AddTextBox("changed", 40, 40, 16, 400, 0);
  // Run as an ordinary user, since a superuser can write a file whatever its mode bits say.
  EXPECT_TRUE(test::RunAsOrdinaryUser(m_dir.Path(), [&] {
    m_doc->m_strSavePath = strReadOnly;
    m_ui.ExpectMessageBox("Could not open file " + strReadOnly + "\nCheck if file is Read-only.");
    m_router.Execute(ID_FILE_SAVE);
    m_ui.VerifyAllShown();
  }));
  EXPECT_EQ(strOldText, CTempFolder::Read(strReadOnly));
}

// Returns an empty string for n of 0 or less.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Texts typed past what their line holds stop at it, in whole characters, so the
// board saved with them opens again with every text as it was kept, and saves
// again to the same bytes.
TEST_F(ScanFileCommands, ObjectTextsTypedPastTheirLineSaveAndOpenWhole) {
  const std::string e = "\xC3\xA9";
  // 1 + 2600 × 2 = 5201 bytes are typed. The limit of 4999 holds "a" plus 2499 two-byte characters
  // exactly, so the cut falls on a character boundary.
  const std::string strTyped = "a" + Repeat(e, 2600);
  const std::string strKept = "a" + Repeat(e, 2499);  // 4999 bytes
  CZelvorDoc& d = *m_doc;
  struct Row {
    const char* what;
    unsigned nCommand;
    int nTemplate;
    std::vector<int> edits;
    std::function<std::vector<std::string>()> texts;  // the object's texts after OK
  };
  const Row rows[] = {
      {"LED", ID_ADD_LED, CDlgAddLED::IDD, {CDlgAddLED::IDC_LED_LABEL},
       [&] { return std::vector<std::string>{d.m_listLeds.back()->m_strLabel}; }},
      {"switch", ID_ADD_TOGGLE_SWITCH, CDlgAddToggleSwitch::IDD, {CDlgAddToggleSwitch::IDC_LABEL},
       [&] { return std::vector<std::string>{d.m_listToggles.back()->m_strLabel}; }},
      {"multi switch", ID_ADD_MULTI_SWITCH, CDlgAddMultiSwitch::IDD,
       {CDlgAddMultiSwitch::IDC_LABEL, CDlgAddMultiSwitch::IDC_HOVER_TEXT},
       [&] {
         const CScanMulti& multi = *d.m_listMultis.back();
         return std::vector<std::string>{multi.m_strLabel, multi.m_strHoverText};
       }},
      {"7-segment display", ID_ADD_7SEG_LED, CDlgAdd7SegLED::IDD, {CDlgAdd7SegLED::IDC_LABEL},
       [&] { return std::vector<std::string>{d.m_listSevenSegs.back()->m_strLabel}; }},
      {"hexadecimal display", ID_ADD_HEX_LED, CDlgAddHexLED::IDD, {CDlgAddHexLED::IDC_LABEL},
       [&] { return std::vector<std::string>{d.m_listHexSevenSegs.back()->m_strLabel}; }},
      {"bar graph", ID_ADD_BAR_GRAPH_LED, CDlgAddBarGraphLED::IDD, {CDlgAddBarGraphLED::IDC_LABEL},
       [&] { return std::vector<std::string>{d.m_listBarGraphs.back()->m_strLabel}; }},
      {"thumbwheel", ID_ADD_HEX_THUMBWHEEL, CDlgAddThumbWheel::IDD, {CDlgAddThumbWheel::IDC_LABEL},
       [&] { return std::vector<std::string>{d.m_listThumbWheels.back()->m_strLabel}; }},
      {"DIP switch", ID_ADD_DIP_SWITCH, CDlgAddDIPSwitch::IDD, {CDlgAddDIPSwitch::IDC_NAME},
       [&] { return std::vector<std::string>{d.m_listDipSwitches.back()->m_strLabel}; }},
      {"power LED", ID_ADD_POWER_LED, CDlgAddPowerLED::IDD, {CDlgAddPowerLED::IDC_LABEL},
       [&] { return std::vector<std::string>{d.m_pPowerLed->m_strLabel}; }},
  };
  // Marks a port as defined, which the power LED dialog needs.
  d.m_bPortDefined = 1;  // the power LED asks for a port
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    m_ui.ExpectDialog(r.nTemplate, [&](CDialog& dlg) {
      // Every edit of the dialog gets the over-long text, so each field must be cut on its own.
      for (int nEdit : r.edits) dlg.UserEditText(nEdit, strTyped);
      dlg.UserClick(IDOK);
    });
    ASSERT_TRUE(m_router.Execute(r.nCommand));
    m_ui.VerifyAllShown();
    EXPECT_EQ(std::vector<std::string>(r.edits.size(), strKept), r.texts());
  }
  // The text box's line break is the one byte its line stores.
  const std::string strBoxKept = "ab\r\n" + Repeat(e, 2498);
  m_ui.ExpectDialog(CDlgAddTextBox::IDD, [&](CDialog& dlg) {
    // As stored, the CRLF counts one byte: 2 + 1 + 2498 × 2 = 4999, so the 2499th character no
    // longer fits.
    dlg.UserEditText(CDlgAddTextBox::IDC_TEXT, "ab\r\n" + Repeat(e, 2600));
    dlg.UserClick(IDOK);
  });
  ASSERT_TRUE(m_router.Execute(ID_ADD_TEXT_BOX));
  ASSERT_EQ(strBoxKept, d.m_listTextBoxes.back()->m_strText);

  const std::string strFirst = m_dir.Path() + "long1.scn";
  const std::string strSecond = m_dir.Path() + "long2.scn";
  ASSERT_NO_FATAL_FAILURE(SaveOpenAndSaveAgain(strFirst, strSecond));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(std::vector<std::string>(r.edits.size(), strKept), r.texts());
  }
  ASSERT_EQ(1u, d.m_listTextBoxes.size());
  EXPECT_EQ(strBoxKept, d.m_listTextBoxes.back()->m_strText);
  // A board with texts at the limit must also save again to the same bytes.
  EXPECT_EQ(ReadFile(strFirst), ReadFile(strSecond));
}

// A text that its line cannot hold, put there without a dialog, keeps Save from
// writing a file that would not open: the message names the object and its
// field, the file on disk stays as it was, and where there was none there is none.
TEST_F(ScanFileCommands, SaveRefusesATextItsLineCannotHold) {
  const std::string strOld = m_dir.Path() + "old.scn";
  WriteEmptyScanFile(strOld);
  const std::string strOldText = CTempFolder::Read(strOld);
  const std::string strNew = m_dir.Path() + "new.scn";
  const std::string strTooLong(5000, 'x');
  // %s is filled with the field's description through Format.
  const std::string strTooLongHeld = "The %s is 5000 bytes long; a line of a scan file holds at most 4999.\n"
                                     "Shorten it and save again.";
  struct Case {
    const char* what;
    std::function<void(CZelvorDoc&)> make;
    std::string message;
  };
  const Case cases[] = {
      {"text box text",
       [&](CZelvorDoc& doc) {
         doc.AddTextBox("short", 40, 40, 16, 400, 0);
         doc.AddTextBox(strTooLong, 40, 80, 16, 400, 0);
       },
       Format(strTooLongHeld.c_str(), "text of text box 2")},
      {"text box lines counted as stored: 4998 bytes and a line break",
       [&](CZelvorDoc& doc) { doc.AddTextBox(std::string(4998, 'x') + "\r\ny", 40, 40, 16, 400, 0); },
       "The text of text box 1 is 5000 bytes long; a line of a scan file holds at most 4999.\n"
       "Shorten it and save again."},
      {"DIP switch label",
       [&](CZelvorDoc& doc) {
         auto dip = std::make_unique<CScanDIPswitch>();
         dip->m_strName = "DIP_1";
         dip->m_strLabel = strTooLong;
         doc.m_listDipSwitches.push_back(std::move(dip));
       },
       Format(strTooLongHeld.c_str(), "label of DIP switch DIP_1")},
      {"multi switch hover text with a line break pasted in",
       [&](CZelvorDoc& doc) {
         auto multi = std::make_unique<CScanMulti>();
         multi->m_strName = "MULTI_1";
         multi->m_strHoverText = "two\nlines";
         doc.m_listMultis.push_back(std::move(multi));
       },
       "The hover text of multi switch MULTI_1 holds a line break, which a scan file cannot keep.\n"
       "Put it on one line and save again."},
      {"a device pin's net name",
       [&](CZelvorDoc& doc) {
         // Add Device shows a file dialog for the BSDL file, answered with the test data file.
         m_ui.ExpectFileDialog(kDataDir + "bsdl/TVX44.bsd");
         doc.OnAddDevice();
         CScanObj& device = *doc.m_listDevices.back();
         device.m_strDeviceName = "U1";
         device.m_ppPins[2].m_strNetName = strTooLong;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so New does not ask to save the previous case's document.
    m_doc->m_bDirty = 0;
    ASSERT_TRUE(m_router.Execute(ID_FILE_NEW));
    c.make(*m_doc);
    m_ui.VerifyAllShown();
    m_doc->m_bDirty = 1;
    std::string strMessage = c.message;
    // The pin number is known only after the device is added, so this message is built after make
    // runs.
    if (strMessage.empty())
      strMessage = Format(strTooLongHeld.c_str(),
                          ("net name of pin " + m_doc->m_listDevices.back()->m_ppPins[2].m_strNumber + " of device U1")
                              .c_str());
    // Save over the old file, then Save As a new one.
    m_doc->m_strSavePath = strOld;
    // Save over an existing file is refused, and that file keeps its bytes.
    m_ui.ExpectMessageBox("Could not save " + strOld + "\n" + strMessage);
    ASSERT_TRUE(m_router.Execute(ID_FILE_SAVE));
    m_ui.ExpectFileDialog(strNew);
    m_ui.ExpectMessageBox("Could not save " + strNew + "\n" + strMessage);
    // Save As to a new path is refused too, and no file is created there.
    ASSERT_TRUE(m_router.Execute(ID_FILE_SAVE_AS));
    m_ui.VerifyAllShown();
    EXPECT_EQ(strOldText, CTempFolder::Read(strOld));
    EXPECT_FALSE(std::filesystem::exists(strNew));
    EXPECT_EQ(1, m_doc->m_bDirty);
  }
}

// Add Device takes a BSDL file whose lines hold up to 4,999 characters, and the
// board then saves and opens again with the line whole; one more character
// refuses the file in the syntax-error list and adds nothing.
TEST_F(ScanFileCommands, AddDeviceTakesBsdlLinesAsLongAsASaveCanWrite) {
  std::string strDevice;
  ASSERT_TRUE(ReadWholeFile(kDataDir + "bsdl/TVX44.bsd", strDevice, 1u << 20));
  for (const std::size_t nChars : {std::size_t{4999}, std::size_t{5000}}) {
    SCOPED_TRACE(nChars);
    ASSERT_TRUE(m_router.Execute(ID_FILE_NEW));
    // "-- " plus nChars - 3 x's gives a line of exactly nChars characters; in BSDL, "--" begins a
    // comment.
    const std::string strLong = "-- " + std::string(nChars - 3, 'x');
    const std::string strPath = m_dir.Path() + "long" + std::to_string(nChars) + ".bsd";
    ASSERT_TRUE(WriteWholeFile(strPath, strLong + "\r\n" + strDevice));
    m_ui.ExpectFileDialog(strPath);
    std::vector<std::string> astrErrors;
    if (nChars > 4999)
      m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& dlg) {
        EXPECT_EQ("BSDL file " + strPath + " Syntax Errors", dlg.Title());
        // Only the first m_nErrors entries of the list are taken.
        astrErrors.assign(dlg.m_astrErrors.begin(), dlg.m_astrErrors.begin() + dlg.m_nErrors);
        dlg.UserClick(IDOK);
      });
    ASSERT_TRUE(m_router.Execute(ID_ADD_DEVICE));
    m_ui.VerifyAllShown();
    if (nChars > 4999) {
      EXPECT_EQ(astrErrors, std::vector<std::string>{"Line 1 of BSDL file " + strPath +
                                                     " is longer than the 4999 characters a line can hold"});
      EXPECT_TRUE(m_doc->m_listDevices.empty());
      // A refused file adds no device and leaves the document unchanged.
      EXPECT_EQ(0, m_doc->m_bDirty);
      continue;
    }
    ASSERT_EQ(1u, m_doc->m_listDevices.size());
    const std::string strFirst = m_dir.Path() + "long1.scn";
    const std::string strSecond = m_dir.Path() + "long2.scn";
    ASSERT_NO_FATAL_FAILURE(SaveOpenAndSaveAgain(strFirst, strSecond));
    ASSERT_EQ(1u, m_doc->m_listDevices.size());
    // The kept BSDL text holds the long comment as its first line, whole.
    EXPECT_EQ(strLong, m_doc->m_listDevices.front()->m_astrBsdlText[0]);
    EXPECT_EQ(CTempFolder::Read(strFirst), CTempFolder::Read(strSecond));
  }
}

// The recent-file list that cannot reach the profile is reported; the save stands.
TEST_F(ScanFileCommands, RecentFileListThatCannotBeKeptIsReported) {
  // A file where the profile's folders should be.
  std::filesystem::remove_all(m_dir.Path() + "config");
  // A regular file where the profile's folder belongs, so the recent file list cannot be written.
  ASSERT_TRUE(WriteWholeFile(m_dir.Path() + "config", "not a folder"));
  const std::string strPath = m_dir.Path() + "saved.scn";
  m_doc->m_strSavePath = strPath;
  m_ui.ExpectMessageBox("Could not save the recent file list in " + CProfile::FilePath() +
                        "\nThe folder does not exist.");
  m_router.Execute(ID_FILE_SAVE);
  m_ui.VerifyAllShown();
  // The scan file is still written and the document counts as saved; only the list is reported.
  EXPECT_TRUE(std::filesystem::is_regular_file(strPath));
  EXPECT_EQ(0, m_doc->m_bDirty);
}

}  // namespace scan_file_commands_test
}  // namespace tavrin
