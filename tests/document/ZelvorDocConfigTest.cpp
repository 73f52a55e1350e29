/*
 * Checks how the document reads and writes its configuration file, and how the main frame takes
 * its window placement from that file. SetUp writes the PinFiles tables into a temporary folder,
 * only the package list with content, and then builds the document there. UseFixture copies a
 * prepared file over the document's configuration path. The tests read before writing, compare
 * written bytes with expected bytes, and probe odd values and the splitting of long lines at 239
 * characters. They also cover refused or unwritable files and end with the word splitter
 * NextScriptWord.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/MainFrame.h"
#include "devicedialogs/TempFolder.h"
#include "document/ConfigFile.h"
#include "document/ZelvorDoc.h"
#include "platform/TextFile.h"
#include "support/FullDisk.h"
#include "support/ScriptedFrame.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_config_test {

using test::CScriptedUi;
using test::CTempFolder;

class ZelvorDocConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    // The error code keeps an existing folder from raising an exception.
    std::error_code ec;
    std::filesystem::create_directories(m_dir.Path() + "PinFiles", ec);
    // Only the package list has content; the other tables are written empty and their results go
    // unchecked.
    ASSERT_TRUE(WriteWholeFile(m_dir.Path() + "PinFiles/PkgsPinFiles.pkg", "SOIC8 SO8\r\n"));
    WriteWholeFile(m_dir.Path() + "PinFiles/PkgTypes.pkg", "");
    WriteWholeFile(m_dir.Path() + "PinFiles/PkgTypesDims.pkg", "");
    WriteWholeFile(m_dir.Path() + "PinFiles/MfrId.codes", "");
    WriteWholeFile(m_dir.Path() + "PinFiles/Flash_Mfr_ID.codes", "");
    // The document is built after its tables exist.
    m_doc = std::make_unique<CZelvorDoc>(m_dir.Path());
  }
  void UseFixture(const char* name) {
    std::string text;
    ASSERT_TRUE(ReadWholeFile(std::string(TEST_FIXTURES_DIR) + "/document/" + name, text, 16u << 20));
    // The fixture replaces whatever file the document would read from its configuration path.
    ASSERT_TRUE(WriteWholeFile(m_doc->ConfigFilePath(), text));
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocConfig, DefaultsWrittenAsThirtySevenCrLfLines) {
  m_doc->ReadConfigFile();  // no file: the defaults
  m_doc->m_strLastScanDir = "/last/";
  m_doc->WriteConfigFile();
  // Writing the file clears the last scan folder.
  EXPECT_EQ("", m_doc->m_strLastScanDir);
  // The working folder, which every default folder setting takes.
  const std::string w = m_dir.Path();
  // A title line, a blank line and 35 tags, each ended by CR LF; an empty value still keeps the
  // blank after its tag.
  const std::string expected =
      "Omvyre Configuration Preferences File\r\n\r\n<GridSize> 8\r\n<DefaultWindowX> 88\r\n<DefaultWindowY> 88\r\n"
      "<DefaultWindowWidth> 768\r\n<DefaultWindowHeight> 537\r\n<ShowMainToolbar> 1\r\n<ShowStatusBar> 1\r\n"
      "<ShowScanChain> 1\r\n<ShowLEDs> 1\r\n<ShowSwitches> 1\r\n<ShowLines> 1\r\n<ShowTextBoxes> 1\r\n"
      "<AutoPlaceParts> 1\r\n<HighlightDevicesInExtest> 1\r\n<ShowExtestEntryWarning> 1\r\n"
      "<ShowExtestExitWarning> 1\r\n<ShowSwitchExtestWarning> 1\r\n<ShowSwitchScanWarning> 1\r\n<Zoom> 2\r\n"
      "<PrevZoom> 2\r\n<Space> 40\r\n<BulkAddDevicesPerColumn> 8\r\n<BulkAddVertSpace> 16\r\n"
      "<BulkAddHorizSpace> 10\r\n<DefaultPortPod> 48\r\n<DefaultPortAddr> -1\r\n<DefaultPodSpeed> 4\r\n"
      "<DefaultPortName> \r\n<DefaultBSDLdir> " + w + "\r\n<DefaultScanDir> " + w + "\r\n<DefaultSVFdir> " + w +
      "\r\n<DefaultNetDir> " + w + "\r\n<DefaultFlashDir> " + w + "\r\n<StartupScnFile> \r\n<UseStartupScnFile> 0\r\n";
  // Compared byte for byte, so any change of order, spacing or line end fails.
  EXPECT_EQ(expected, CTempFolder::Read(m_doc->ConfigFilePath()));
}

TEST_F(ZelvorDocConfig, WrittenSettingsReadBackAndRewriteTheSameBytes) {
  m_doc->ReadConfigFile();
  m_doc->m_nGridSize = 16;
  m_doc->m_nZoom = 4;
  m_doc->m_bShowLines = 0;
  m_doc->m_nDefaultPortPod = 32;
  m_doc->m_nDefaultPortAddr = 0x12345678;
  m_doc->m_strDefaultPortName = "usbMyrtak: 12345678";
  // Trailing blanks are part of the value and must survive.
  m_doc->m_strDefaultBsdlDir = "/boards/with blanks/  ";
  m_doc->m_strStartupScnFile = "/boards/demo.scn";
  m_doc->m_bUseStartupScnFile = 1;
  m_doc->WriteConfigFile();
  const std::string first = CTempFolder::Read(m_doc->ConfigFilePath());

  // A second document reading the same folder sees the written settings.
  CZelvorDoc other(m_dir.Path());
  other.ReadConfigFile();
  EXPECT_EQ(16, other.m_nGridSize);
  EXPECT_EQ(4, other.m_nZoom);
  EXPECT_EQ(0, other.m_bShowLines);
  // The written default pod, address and name also become the current ones when read.
  EXPECT_EQ(32, other.m_nPortPod);
  EXPECT_EQ(0x12345678, other.m_nPortAddr);
  EXPECT_EQ("usbMyrtak: 12345678", other.m_strPortName);
  EXPECT_EQ("/boards/with blanks/  ", other.m_strDefaultBsdlDir);
  EXPECT_EQ(1, other.m_bUseStartupScnFile);
  other.WriteConfigFile();
  // Rewriting what was read gives the same bytes, so reading and writing agree.
  EXPECT_EQ(first, CTempFolder::Read(other.ConfigFilePath()));
}

TEST_F(ZelvorDocConfig, ReaderSkipsEmptyAndUnknownValuesAndMendsOddOnes) {
  UseFixture("odd_values.cfg");
  m_doc->ReadConfigFile();
  // A grid of 0 and zooms that have no drawings fall back to their defaults.
  EXPECT_EQ(8, m_doc->m_nGridSize);
  EXPECT_EQ(2, m_doc->m_nZoom);
  EXPECT_EQ(2, m_doc->m_nPrevZoom);
  EXPECT_EQ(80, m_doc->m_nSpace);  // digits followed by letters
  // A pod type other than 48 or 32 takes the USB 2.0 pod's defaults.
  EXPECT_EQ(32, m_doc->m_nDefaultPortPod);
  EXPECT_EQ(32, m_doc->m_nPortPod);
  EXPECT_EQ(4, m_doc->m_nDefaultPodSpeed);
  EXPECT_EQ(4, m_doc->m_nPodSpeed);
  EXPECT_EQ(-1, m_doc->m_nDefaultPortAddr);
  EXPECT_EQ(-1, m_doc->m_nPortAddr);
  EXPECT_EQ("", m_doc->m_strDefaultPortName);  // empty value reads as -1
  EXPECT_EQ("/boards/my bsdl  ", m_doc->m_strDefaultBsdlDir);
  EXPECT_EQ(m_dir.Path(), m_doc->m_strDefaultScanDir);  // tags are case-sensitive
  EXPECT_EQ(1, m_doc->m_bShowLines);                    // -1 leaves the default
  EXPECT_EQ(1, m_doc->m_bShowLeds);                     // the later line wins
  EXPECT_EQ(1, m_doc->m_bUseStartupScnFile);
}

TEST_F(ZelvorDocConfig, LastLineWithoutLineEndIsRead) {
  UseFixture("no_last_line_end.cfg");
  CMainFrame frame(nullptr);
  // The frame is attached before reading, so the read settings reach its bars.
  m_doc->m_pMainFrame = &frame;
  m_doc->ReadConfigFile();
  EXPECT_EQ(16, m_doc->m_nGridSize);
  EXPECT_EQ(4, m_doc->m_nZoom);
  EXPECT_EQ(1, m_doc->m_nPrevZoom);
  EXPECT_EQ(2, m_doc->m_nPodSpeed);
  // 305419896 is 0x12345678.
  EXPECT_EQ(305419896, m_doc->m_nPortAddr);
  EXPECT_EQ("usbMyrtak: 12345678", m_doc->m_strPortName);
  // The status bar setting of 0 hides the frame's status bar; the toolbar stays shown.
  EXPECT_EQ(0, m_doc->m_bShowStatusBar);
  EXPECT_EQ(0, frame.IsStatusBarShown());
  EXPECT_EQ(1, frame.IsToolbarShown());
}

TEST_F(ZelvorDocConfig, OverLongLinesAreReadInPiecesOf239) {
  // The value of the first tag is cut at 239 characters; the rest of the line
  // is a line of its own whose first word is no tag. The second piece of the
  // next line starts with a tag and is taken as a setting.
  std::string padded = "<GridSize> 4" + std::string(239 - 12, ' ') + "<Zoom> 1";
  // The 16-character tag leaves 223 of the 300 'd's in the first piece; the other 77 form a piece
  // without a tag.
  std::string longDir = "<DefaultNetDir> " + std::string(300, 'd');
  ASSERT_TRUE(WriteWholeFile(m_doc->ConfigFilePath(), padded + "\r\n" + longDir + "\r\n"));
  m_doc->ReadConfigFile();
  EXPECT_EQ(4, m_doc->m_nGridSize);
  EXPECT_EQ(1, m_doc->m_nZoom);
  EXPECT_EQ(std::string(239 - 16, 'd'), m_doc->m_strDefaultNetDir);
}

// A file the reader refused at start-up (its settings never in force) is not
// replaced by the next Preferences OK; that and a failed write are reported with
// their reason, and the settings stay.
TEST_F(ZelvorDocConfig, RefusedOrUnwritableFileIsReportedAndKept) {
  const std::string path = m_doc->ConfigFilePath();
  // Every case expects this text followed by its reason.
  const std::string kError = "There was an error creating Configuration file.\nContact vendor for help.\n";
  struct Case {
    const char* name;
    std::function<void()> make;
    size_t nDiskRoom;  // bytes before the disk is full; 0 for a disk with room
    const char* why;
  };
  const Case cases[] = {
      {"a folder in its place", [&] { std::filesystem::create_directories(path); }, 0, "It is not a regular file."},
      {"a pipe in its place", [&] { ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600)); }, 0, "It is not a regular file."},
      {"larger than the reader takes",
       [&] {
         ASSERT_TRUE(WriteWholeFile(path, "<GridSize> 16\r\n"));
         // One byte over the reader's limit, so the read is refused.
         std::filesystem::resize_file(path, kMaxConfigFileBytes + 1);
       },
       0, "The file is too large."},
      {"disk full", [&] { ASSERT_TRUE(WriteWholeFile(path, "<GridSize> 16\r\n")); }, 10, "The disk is full."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whatever the previous case left at the path is removed first.
    std::filesystem::remove_all(path);
    c.make();
    // The folder and pipe cases have no content to compare; only regular files are compared before
    // and after.
    const bool bFile = std::filesystem::is_regular_file(path);
    const std::string before = bFile ? CTempFolder::Read(path) : std::string();
    const auto size = bFile ? std::filesystem::file_size(path) : 0;
    // Reading first lets the document know whether the file was refused.
    m_doc->ReadConfigFile();
    // Set so the test can see that a failed write leaves it alone, unlike the successful write
    // that clears it.
    m_doc->m_strLastScanDir = "/last/";
    m_ui.ExpectMessageBox(kError + c.why);
    {
      // The disk is full only inside this block, so the checks below run on a disk with room.
      std::optional<test::CFullDisk> full;
      if (c.nDiskRoom) full.emplace(c.nDiskRoom);
      m_doc->WriteConfigFile();
    }
    m_ui.VerifyAllShown();
    EXPECT_EQ("/last/", m_doc->m_strLastScanDir);
    // The folder, pipe or file at the path is still what it was.
    EXPECT_EQ(bFile, std::filesystem::is_regular_file(path));
    if (bFile) {
      EXPECT_EQ(size, std::filesystem::file_size(path));
      EXPECT_EQ(before, CTempFolder::Read(path));
    }
  }
}

TEST_F(ZelvorDocConfig, MainFrameTakesOnlyTheWindowPlacement) {
  CMainFrame frame(nullptr);
  CREATESTRUCT none;
  // With no configuration file, the position and width stay CW_USEDEFAULT.
  frame.PreCreateWindow(none, m_dir.Path());  // no file
  EXPECT_EQ(CW_USEDEFAULT, none.x);
  EXPECT_EQ(CW_USEDEFAULT, none.cx);

  // A tab before a tag and tabs between tag and value are accepted; <Zoom> is ignored, since the
  // frame takes only placement.
  ASSERT_TRUE(WriteWholeFile(m_doc->ConfigFilePath(),
                             "<DefaultWindowX> 10 20\r\n\t<DefaultWindowY>\t-5\r\n<DefaultWindowWidth> 900\r\n"
                             "<DefaultWindowHeight> \r\n<Zoom> 4\r\n"));
  CREATESTRUCT cs;
  frame.PreCreateWindow(cs, m_dir.Path());
  EXPECT_EQ(10, cs.x);             // only the first word counts
  EXPECT_EQ(CW_USEDEFAULT, cs.y);  // negative: the window system places it
  EXPECT_EQ(900, cs.cx);
  EXPECT_EQ(CW_USEDEFAULT, cs.cy);  // empty value
}

TEST_F(ZelvorDocConfig, MainFrameAppliesEachConfiguredPlacementValueOnItsOwn) {
  struct Case {
    const char* name;
    CREATESTRUCT cs;
    CRect expected;  // the window stands at {30, 40, 1054, 760} before
    bool bPlaced;    // false: only the size is set, the window system places it
  };
  constexpr int D = CW_USEDEFAULT;
  // Before each case the window is 1024 wide and 720 high, a size every case keeps unless it gives
  // a width or height.
  const Case cases[] = {
      {"nothing configured", {D, D, D, D}, CRect{30, 40, 1054, 760}, false},
      {"x alone", {10, D, D, D}, CRect{10, 40, 1034, 760}, true},
      {"y alone", {D, 0, D, D}, CRect{30, 0, 1054, 720}, true},
      {"x and y", {10, 20, D, D}, CRect{10, 20, 1034, 740}, true},
      {"x and y at 0", {0, 0, D, D}, CRect{0, 0, 1024, 720}, true},
      {"width alone", {D, D, 900, D}, CRect{30, 40, 930, 760}, false},
      {"everything", {1, 2, 300, 200}, CRect{1, 2, 301, 202}, true},
      {"beyond any screen", {2147483647, D, 2147483647, D}, CRect{-(1 << 20), 40, 1 << 20, 760}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh host per case, so its move and size records start empty.
    test::CScriptedFrame host(CRect{30, 40, 1054, 760});
    CMainFrame frame(&host);
    frame.ApplyCreatePlacement(c.cs);
    EXPECT_EQ(c.expected, host.m_rcWindow);
    if (!c.bPlaced) {
      EXPECT_TRUE(host.m_moves.empty());
      // Unplaced cases still resize exactly once.
      EXPECT_EQ(1u, host.m_sizes.size());
      continue;
    }
    // Placed cases move the window exactly once.
    ASSERT_EQ(1u, host.m_moves.size());
    EXPECT_FALSE(host.m_moves[0].bActivate);  // start-up shows the window later
  }
}

TEST(ZelvorDocWords, NextScriptWordSplitsAtTheFirstBlank) {
  const struct {
    const char* text;
    const char* word;
    const char* rest;
  } cases[] = {
      {"  <Zoom>   4 x", "<Zoom>", "4 x"},
      {"\t<Zoom>\t4", "<Zoom>", "4"},
      {"<DefaultPortName> ", "<DefaultPortName>", ""},
      {"alone", "alone", ""},
      {"   ", "", ""},
      // A script line: the statement's word, then the statement without the blanks.
      {"\tSIR  8 TDI (01) SMASK (FF);", "SIR", "8 TDI (01) SMASK (FF);"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    // Returns the word up to the first blank or tab and leaves the text with the blanks after that
    // word removed; blanks inside the rest stay.
    EXPECT_EQ(c.word, CZelvorDoc::NextScriptWord(text));
    EXPECT_EQ(c.rest, text);
  }
}

}  // namespace zelvor_doc_config_test
}  // namespace tavrin
