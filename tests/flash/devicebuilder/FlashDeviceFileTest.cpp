/*
 * Tests CFlashDeviceFile, which writes a CScanFlashDeviceDef as tagged text through FileText and
 * WriteFlashDeviceFile. LoadFlashDeviceFile reads that text back, putting one error line per
 * rejected value into m_astrErrors and counting them in m_nErrors. The tests also cover the checks
 * and dialogs behind the pages' Save and Load buttons, and the flashtext helpers those checks use.
 * The fixture binds one file object to one definition and fixes the date-line clock, so written
 * text can be compared byte for byte with fixture files. The table-driven test near the end types
 * each numeric field into the builder, saves it, and reads it with both the builder's reader and
 * the engine's CFlashDeviceFileLookup, holding the two readers to the same meaning.
 */
#include "flash/devicebuilder/FlashDeviceFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/TempFolder.h"
#include "flash/devicebuilder/BuilderSheet.h"
#include "flash/devicebuilder/FlashText.h"
#include "flash/engine/FlashDeviceFileLookup.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace flash_device_file_test {

using test::CScriptedUi;
using test::CTempFolder;
namespace fs = std::filesystem;

// Index 3 is Intel (0x89), index 2 Atmel (0x1F) and index 1 Fujitsu (0x04); the tests below pick
// entries by these positions.
const std::vector<CFlashMfrEntry> kTable = {{0x01, "AMD"}, {0x04, "Fujitsu"}, {0x1F, "Atmel"}, {0x89, "Intel"}};

// A page's Save and Load over one definition, in a work folder of its own, with
// the clock fixed so that written files can be compared.
class FlashDeviceFileTest : public ::testing::Test {
 protected:
  // m_def is declared before m_file, so it is already constructed when m_file is given it here;
  // swapping the two declarations would hand m_file an unconstructed definition.
  FlashDeviceFileTest() : m_file(m_def) {
    m_file.m_aFlashMfr = kTable;
    m_file.m_nFlashMfr = static_cast<int>(kTable.size());
    m_file.m_strWorkDir = m_dir.Path();
    m_def.m_mfr = kTable[0];
    // Every time field is set, so the dated first line is the same on each run and written files
    // match their fixtures.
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
  // Passes nullptr to pair the constructor's FixDateLineClock call when the fixture is torn down.
  ~FlashDeviceFileTest() override { FixDateLineClock(nullptr); }

  // Loads text as a device file; the error lines are left in m_file.
  void Load(const std::string& text) {
    m_file.m_strLoadPath = m_dir.Path() + "in.flash";
    ASSERT_TRUE(WriteWholeFile(m_file.m_strLoadPath, text));
    // Clearing the list and the count makes each Load report only its own errors.
    m_file.m_astrErrors.clear();
    m_file.m_nErrors = 0;
    // A load returns 1 even when lines were rejected; only the error list tells them apart.
    ASSERT_EQ(1, m_file.LoadFlashDeviceFile());
    ASSERT_EQ(m_file.m_nErrors, static_cast<int>(m_file.m_astrErrors.size()));
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  CScanFlashDeviceDef m_def;
  CFlashDeviceFile m_file;
};

TEST_F(FlashDeviceFileTest, DefaultDefinitionWritesTheGoldenFileAndReadsBackClean) {
  std::string golden;
  ASSERT_TRUE(ReadWholeFile(TEST_FIXTURES_DIR "/flash/default_definition.flash", golden, 16u << 20));
  EXPECT_EQ(golden, m_file.FileText());

  // Non-default values are set first, so the checks below prove that Load replaced them.
  m_def.m_strDeviceSize = "99";
  m_def.m_listEraseBlockRegions.push_back({"0", "1", "80"});
  Load(golden);
  EXPECT_EQ(0, m_file.m_nErrors);
  EXPECT_EQ("", m_def.m_strDeviceCode);
  EXPECT_EQ("0", m_def.m_strDeviceSize);
  EXPECT_TRUE(m_def.m_listEraseBlockRegions.empty());
  EXPECT_EQ(CScanFlashDeviceDef::kAlgorithmIntel, m_def.m_nAlgorithm);
  EXPECT_EQ("0", m_def.m_strVppMaxTenths);
}

TEST_F(FlashDeviceFileTest, FullDefinitionRoundTripsAndDropsRegionsBeyondTheCount) {
  m_def.m_mfr = kTable[3];
  m_def.m_nAlgorithm = CScanFlashDeviceDef::kAlgorithmAmd;
  m_def.m_strDeviceCode = "0016";
  m_def.m_strDeviceSize = "21";
  m_def.m_nDeviceInterface = 5;
  m_def.m_strWriteBufferSize = "5";
  // A count of 2 with three rows in the list means only the first two rows are written.
  m_def.m_nNumEraseBlockRegions = 2;
  // Region 2 is beyond the count: the builder keeps it, the file does not.
  m_def.m_listEraseBlockRegions = {{"1", "31", "0x10000"}, {"2", "7", "100"}, {"0", "8", "2000"}};
  std::string* texts[] = {&m_def.m_strTimeoutSingleByte, &m_def.m_strTimeoutMaxBuffer,
                                &m_def.m_strTimeoutBlockErase, &m_def.m_strTimeoutChipErase,
                                &m_def.m_strMaxTimeoutSingleByteFactor, &m_def.m_strMaxTimeoutBufferWriteFactor,
                                &m_def.m_strMaxTimeoutBlockEraseFactor, &m_def.m_strMaxTimeoutChipEraseFactor};
  // The eight timing strings get 1 through 8 in this order, so the single-byte time-out reads back
  // "1", the chip-erase time-out "4", the single-byte factor "5" and the chip-erase factor "8".
  for (int i = 0; i < 8; ++i) *texts[i] = std::to_string(i + 1);
  m_def.m_strVccMinUnits = "2", m_def.m_strVccMinTenths = "7";
  m_def.m_strVccMaxUnits = "3", m_def.m_strVccMaxTenths = "6";
  m_def.m_strVppMinUnits = "1", m_def.m_strVppMinTenths = "1";
  m_def.m_strVppMaxUnits = "1", m_def.m_strVppMaxTenths = "2";
  const std::string text = m_file.FileText();
  // Each row is written in fixed-width columns under the header line checked next.
  EXPECT_NE(std::string::npos, text.find("  1           31                  0x10000        \r\n"));
  EXPECT_NE(std::string::npos, text.find("//Region    Num Blocks    Blocksize (Hex)\r\n"));

  CScanFlashDeviceDef back;
  // A second file object over its own definition reads the file, so nothing is shared with the
  // writer.
  CFlashDeviceFile reader(back);
  reader.m_aFlashMfr = kTable;
  reader.m_nFlashMfr = 4;
  reader.m_strLoadPath = m_dir.Path() + "out.flash";
  ASSERT_TRUE(m_file.WriteFlashDeviceFile(reader.m_strLoadPath));
  ASSERT_EQ(1, reader.LoadFlashDeviceFile());
  EXPECT_EQ(0, reader.m_nErrors);
  // Id 0x89 resolves to the Intel entry of the reader's table.
  EXPECT_EQ(0x89, back.m_mfr.m_nId);
  EXPECT_EQ("Intel", back.m_mfr.m_strName);
  EXPECT_EQ(CScanFlashDeviceDef::kAlgorithmAmd, back.m_nAlgorithm);
  EXPECT_EQ("0016", back.m_strDeviceCode);
  EXPECT_EQ("21", back.m_strDeviceSize);
  EXPECT_EQ(5, back.m_nDeviceInterface);
  EXPECT_EQ("5", back.m_strWriteBufferSize);
  EXPECT_EQ(2, back.m_nNumEraseBlockRegions);
  ASSERT_EQ(2u, back.m_listEraseBlockRegions.size());
  EXPECT_EQ("1", back.m_listEraseBlockRegions[0].m_strRegion);
  EXPECT_EQ("31", back.m_listEraseBlockRegions[0].m_strNumBlocks);
  EXPECT_EQ("0x10000", back.m_listEraseBlockRegions[0].m_strBlockSize);
  // The second row read back is region "0", because region "2" was beyond the count and was never
  // written.
  EXPECT_EQ("0", back.m_listEraseBlockRegions[1].m_strRegion);
  EXPECT_EQ("2000", back.m_listEraseBlockRegions[1].m_strBlockSize);
  EXPECT_EQ("1", back.m_strTimeoutSingleByte);
  EXPECT_EQ("4", back.m_strTimeoutChipErase);
  EXPECT_EQ("5", back.m_strMaxTimeoutSingleByteFactor);
  EXPECT_EQ("8", back.m_strMaxTimeoutChipEraseFactor);
  EXPECT_EQ("2", back.m_strVccMinUnits);
  EXPECT_EQ("7", back.m_strVccMinTenths);
  EXPECT_EQ("6", back.m_strVccMaxTenths);
  EXPECT_EQ("2", back.m_strVppMaxTenths);
  // Written again, the file is the same.
  CFlashDeviceFile again(back);
  // The new object has no manufacturer table set, yet the text it writes is identical, so a
  // read-back definition writes the same file again.
  EXPECT_EQ(text, again.FileText());
}

TEST_F(FlashDeviceFileTest, EveryInterfaceCodeRoundTrips) {
  for (int code : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(code);
    m_def.m_nDeviceInterface = code;
    const std::string text = m_file.FileText();
    // Setting -1 before the load means a matching code can only come from the file.
    m_def.m_nDeviceInterface = -1;
    Load(text);
    EXPECT_EQ(code, m_def.m_nDeviceInterface);
    EXPECT_EQ(0, m_file.m_nErrors);
  }
}

// One value line under a tag: the error line it gives (empty for none) and what
// the field then holds.
struct ValueCase {
  const char* comment;
  const char* tag;
  const char* value;
  const char* error;
  // Member pointer to the definition string the case checks after the load.
  std::string CScanFlashDeviceDef::*field;
  const char* held;
};

TEST_F(FlashDeviceFileTest, ValueLinesAreCheckedAndRejectedOnesKeepTheField) {
  using D = CScanFlashDeviceDef;
  // Each load starts from the reset definition, so a refused value leaves its field at the start
  // value. "256" for Device Size leaves "0", and "12345" for the code leaves it empty. Accepted
  // codes are padded to four upper-case hex digits with any prefix dropped: "5" becomes "0005" and
  // "0x16" becomes "0016". The file reader refuses the four-character size "0012", and error lines
  // repeat the value in upper case ("12g" is shown as "12G").
  const ValueCase cases[] = {
      {"code padded", "<Device Code>", "5", "", &D::m_strDeviceCode, "0005"},
      {"code upper-cased", "<Device Code>", "abc", "", &D::m_strDeviceCode, "0ABC"},
      {"code prefix dropped", "<Device Code>", "0x16", "", &D::m_strDeviceCode, "0016"},
      {"code too long", "<Device Code>", "12345", "<Device Code> <Must be 16 bit or less Hex number > 12345",
       &D::m_strDeviceCode, ""},
      {"code not hex", "<Device Code>", "12g", "<Device Code> <Must be 16 bit or less Hex number > 12G",
       &D::m_strDeviceCode, ""},
      {"size", "<Device Size>", "255", "", &D::m_strDeviceSize, "255"},
      {"size too big", "<Device Size>", "256", "<Device Size> <Must be an integer from 0 to 255 > 256",
       &D::m_strDeviceSize, "0"},
      {"size too long", "<Device Size>", "0012", "<Device Size> <Must be an integer from 0 to 255 > 0012",
       &D::m_strDeviceSize, "0"},
      {"size negative", "<Device Size>", "-1", "<Device Size> <Must be an integer from 0 to 255 > -1",
       &D::m_strDeviceSize, "0"},
      {"buffer", "<Write Buffer Size>", "65535", "", &D::m_strWriteBufferSize, "65535"},
      {"buffer too big", "<Write Buffer Size>", "65536",
       "<Write Buffer Size> <Must be an integer from 0 to 65,535> 65536", &D::m_strWriteBufferSize, "0"},
      {"time-out", "<Timeout Block Erase>", "255", "", &D::m_strTimeoutBlockErase, "255"},
      {"time-out too big", "<Timeout Block Erase>", "256",
       "<Timeout Block Erase> <Must be an integer between 0 and 255> 256", &D::m_strTimeoutBlockErase, "0"},
      {"time-out with a sign", "<Max Timeout Chip Erase Factor>", "+3",
       "<Max Timeout Chip Erase Factor> <Must be an integer between 0 and 255> +3",
       &D::m_strMaxTimeoutChipEraseFactor, "0"},
      {"time-out as read", "<Timeout Single Byte>", "007", "", &D::m_strTimeoutSingleByte, "007"},
      {"voltage", "<VccMin>", "1.9", "", &D::m_strVccMinTenths, "9"},
      {"units kept before a bad tenths", "<VccMin>", "1.x",
       "<VccMin> <Must be in the format (0-9).(0-9), example 1.9> 1.x", &D::m_strVccMinUnits, "1"},
      {"two units digits", "<VppMax>", "12.5", "<VppMax> <Must be in the format (0-9).(0-9), example 1.9> 12.5",
       &D::m_strVppMaxUnits, "0"},
      {"comma", "<VccMax>", "1,9", "<VccMax> <Must be in the format (0-9).(0-9), example 1.9> 1,9",
       &D::m_strVccMaxUnits, "0"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.comment);
    // One tag line and one value line, with plain newlines, which the reader accepts as well as
    // the written CR LF.
    Load(std::string(c.tag) + "\n" + c.value + "\n");
    EXPECT_EQ(c.held, m_def.*c.field);
    // An empty expected error means the value must pass with no error at all.
    if (*c.error) {
      ASSERT_EQ(1, m_file.m_nErrors);
      EXPECT_EQ(c.error, m_file.m_astrErrors[0]);
    } else {
      EXPECT_EQ(0, m_file.m_nErrors);
    }
  }
}

TEST_F(FlashDeviceFileTest, IntegerItemsAlgorithmAndInterfaceWords) {
  // "amd" is taken case-blind as AMD, and "X8 Or x16" as interface code 2. A region count of 256
  // is refused and leaves 0.
  Load("<Number Erase Block Regions>\n256\n<Algorithm>\namd\n<Device Interface>\nX8 Or x16\n");
  EXPECT_EQ(0, m_def.m_nNumEraseBlockRegions);
  EXPECT_EQ(CScanFlashDeviceDef::kAlgorithmAmd, m_def.m_nAlgorithm);
  EXPECT_EQ(2, m_def.m_nDeviceInterface);
  ASSERT_EQ(1, m_file.m_nErrors);
  EXPECT_EQ("<Number Erase Block Regions> <Must be an integer between 0 and 255> 256", m_file.m_astrErrors[0]);

  // Any other word is Intel, without a complaint; two blanks inside the interface are not.
  Load("<Algorithm>\nAMD\nFlash\n<Number Erase Block Regions>\n7\n<Device Interface>\nx8  or x16\n");
  // The later "Flash" line replaces "AMD", and any word other than AMD gives Intel without an
  // error.
  EXPECT_EQ(CScanFlashDeviceDef::kAlgorithmIntel, m_def.m_nAlgorithm);
  EXPECT_EQ(7, m_def.m_nNumEraseBlockRegions);
  EXPECT_EQ(0, m_def.m_nDeviceInterface);
  ASSERT_EQ(1, m_file.m_nErrors);
  // The rejected interface text is echoed upper-cased with its two blanks.
  EXPECT_EQ("<Device Interface> <Must be 'x8' or 'x16' or 'x8 or x16' or 'x32' or 'x16 or x32' > X8  OR X16",
            m_file.m_astrErrors[0]);
}

TEST_F(FlashDeviceFileTest, ManufacturerComesFromTheIdOnceTheIdIsKnown) {
  // The name sets the name and the table's id for it; the id then takes the entry whole.
  Load("<Manufacturer>\nAtmel\n<Manufacturer ID>\n89\n<Manufacturer>\nAMD\n");
  EXPECT_EQ(0x89, m_def.m_mfr.m_nId);
  // The AMD name line after the id changes nothing: the entry the id chose stays whole.
  EXPECT_EQ("Intel", m_def.m_mfr.m_strName);
  EXPECT_EQ(0, m_file.m_nErrors);

  // An unknown id leaves what the name line gave; a name the table lacks keeps the reset id.
  Load("<Manufacturer>\nNobody\n<Manufacturer ID>\n42\n0x89\n");
  EXPECT_EQ("Nobody", m_def.m_mfr.m_strName);
  EXPECT_EQ(0x01, m_def.m_mfr.m_nId);
  ASSERT_EQ(2, m_file.m_nErrors);
  // The unknown id 42 is reported with a 0x prefix. The later "0x89" line is refused as a value
  // and echoed upper-cased, so the id stays unset.
  EXPECT_EQ("<Manufacturer Id> <Invalid Manufacturer Id> 0x42", m_file.m_astrErrors[0]);
  EXPECT_EQ("<Manufacturer Id> <Must be 8 bit Hex number > 0X89", m_file.m_astrErrors[1]);

  Load("<Manufacturer ID>\n1f\n");
  // A lower-case id finds its table entry, and the name follows from it.
  EXPECT_EQ("Atmel", m_def.m_mfr.m_strName);
}

TEST_F(FlashDeviceFileTest, TagsCommentsAndLinesOutsideAnItem) {
  Load("7\n"                                     // before any tag: ignored
       "// <Device Size>\n"                      // a tag counts even inside a comment
       "12\n"
       "<device size>\n"                         // another case is no tag: a value of Device Size
       "x <Device Code> y\n"                     // a tag with text around it
       "//\t5\n"                                 // a comment
       "/\n"                                     // one character is always a value: refused
       "\t 7 \t\n"                               // trimmed
       "<Timeout Chip Erase>\n9\n10\n");         // the later value wins
  EXPECT_EQ("12", m_def.m_strDeviceSize);
  EXPECT_EQ("0007", m_def.m_strDeviceCode);
  EXPECT_EQ("10", m_def.m_strTimeoutChipErase);
  // The two errors are, in file order, the lower-case tag read as a Device Size value and the lone
  // slash read as a Device Code value.
  ASSERT_EQ(2, m_file.m_nErrors);
  EXPECT_EQ("<Device Size> <Must be an integer from 0 to 255 > <DEVICE SIZE>", m_file.m_astrErrors[0]);
  EXPECT_EQ("<Device Code> <Must be 16 bit or less Hex number > /", m_file.m_astrErrors[1]);
}

TEST_F(FlashDeviceFileTest, LongLinesAreReadInPieces) {
  // 239 characters, then the rest of the line on its own: a value of its own.
  Load("<Device Size>\n" + std::string(239, '/') + "42\n");
  // The 239 slashes form a piece read as a comment, and the leftover "42" is a value line for
  // Device Size.
  EXPECT_EQ("42", m_def.m_strDeviceSize);
  EXPECT_EQ(0, m_file.m_nErrors);
}

TEST_F(FlashDeviceFileTest, RegionRowsAreCheckedInOrder) {
  const char* const kError = "<Erase Block Region> ";
  struct Row {
    const char* comment;
    const char* row;
    const char* error;  // after "<Erase Block Region> ", then the row; empty: accepted
  } rows[] = {
      {"blanks", "0 1 80", ""},
      {"tabs read as blanks", "1\t65536\t\t100", ""},
      {"prefix kept as written", "2 3 0xFFFF00", ""},
      {"01 is not 1", "01 1 200", ""},
      {"words after the third ignored", "3 1 100 extra", ""},
      {"duplicate", "1 2 100", "<Duplicate Region> "},
      {"region not digits", "x1 1 100", "<Region must be an integer between 0 and 255> "},
      {"region too big", "256 1 100", "<Must be an integer between 0 and 255> "},
      {"no blocks", "4 0 100", "<Number of Blocks must be an integer from 1 to 65,536> "},
      {"too many blocks", "4 65537 100", "<Number of Blocks must be an integer from 1 to 65,536> "},
      {"missing words", "4", "<Number of Blocks must be an integer from 1 to 65,536> "},
      {"odd block size", "4 1 180", "<invalid Blocksize> "},
      {"below 0x80", "4 1 7F", "<invalid Blocksize> "},
      {"seven digits", "4 1 1000000", "<invalid Blocksize> "},
      {"no block size", "4 1", "<invalid Blocksize> "},
  };
  std::string text = "<Erase Block Region Info>\n";
  std::vector<std::string> expected;
  for (const Row& r : rows) {
    text += std::string(r.row) + "\n";
    // Each refused row's expected line is the prefix, the message and the row with tabs turned
    // into blanks, which is how the reader echoes it.
    if (*r.error) expected.push_back(kError + std::string(r.error) + [&] {
      std::string s = r.row;
      for (char& c : s)
        if (c == '\t') c = ' ';
      return s;
    }());
  }
  // All rows are checked in order, and each refused row adds one error. Within a row the region is
  // checked first, then the block count, then the block size, so "4" alone fails on blocks and "4
  // 1" fails on block size.
  Load(text);
  EXPECT_EQ(expected, m_file.m_astrErrors);
  // Five rows are kept in file order: 0, 1, 2, 01 and 3. "01" is compared as text, so it is not a
  // duplicate of 1, while "1 2 100" is.
  ASSERT_EQ(5u, m_def.m_listEraseBlockRegions.size());
  EXPECT_EQ("1", m_def.m_listEraseBlockRegions[1].m_strRegion);
  EXPECT_EQ("65536", m_def.m_listEraseBlockRegions[1].m_strNumBlocks);
  EXPECT_EQ("0xFFFF00", m_def.m_listEraseBlockRegions[2].m_strBlockSize);
  EXPECT_EQ("01", m_def.m_listEraseBlockRegions[3].m_strRegion);
}

TEST_F(FlashDeviceFileTest, LoadOfAMissingFileSaysSoAndKeepsTheDefinition) {
  m_def.m_strDeviceSize = "20";
  m_file.m_strLoadPath = m_dir.Path() + "gone.flash";
  m_ui.ExpectMessageBox("There was an error opening Flash Device File: " + m_file.m_strLoadPath +
                        ".\nContact vendor for help");
  // A file that cannot be opened returns 0 after the message and leaves the definition untouched.
  EXPECT_EQ(0, m_file.LoadFlashDeviceFile());
  m_ui.VerifyAllShown();
  EXPECT_EQ("20", m_def.m_strDeviceSize);
}

TEST_F(FlashDeviceFileTest, LoadButtonShowsTheErrorListAfterTheRedraw) {
  const std::string strPath = m_dir.Path() + "bad.flash";
  ASSERT_TRUE(WriteWholeFile(strPath, "<Device Size>\n300\n<Device Code>\n1\n"));
  std::vector<std::string> events;
  m_ui.ExpectFileDialog(strPath, [&](CFileDialog& d) {
    // The dialog opens in the work folder's FlashDevices subfolder and offers two filters, the
    // first being *.flash.
    EXPECT_EQ("Load Flash Device File", d.m_strTitle);
    EXPECT_EQ(m_dir.Path() + "FlashDevices/", d.m_strInitialDir);
    ASSERT_EQ(2u, d.Filters().size());
    EXPECT_EQ("*.flash", d.Filters()[0].patterns);
  });
  m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& dlg) {
    events.push_back("errors");
    EXPECT_EQ("FLASH DEVICE", dlg.m_strFileKind);
    EXPECT_EQ(strPath, dlg.m_strFileName);
    ASSERT_EQ(1, dlg.m_nErrors);
    EXPECT_EQ("<Device Size> <Must be an integer from 0 to 255 > 300", dlg.m_astrErrors[0]);
    dlg.UserClick(IDOK);
  });
  // Presetting the count to 5 proves the button resets it, since the dialog must see exactly one
  // error.
  m_file.m_nErrors = 5;  // an earlier load's count is forgotten
  m_file.OnLoadFlashDeviceFile([&] { events.push_back("redraw"); });
  m_ui.VerifyAllShown();
  // The pages are redrawn before the error list is shown.
  EXPECT_EQ((std::vector<std::string>{"redraw", "errors"}), events);
  // Device code 1 was still read and padded even though the size line was refused.
  EXPECT_EQ("0001", m_def.m_strDeviceCode);

  // Cancelled: nothing read, nothing redrawn.
  m_def.m_strDeviceCode = "BEEF";
  m_ui.ExpectFileDialog("");
  m_file.OnLoadFlashDeviceFile([&] { events.push_back("redraw"); });
  m_ui.VerifyAllShown();
  EXPECT_EQ("BEEF", m_def.m_strDeviceCode);
  // A cancelled dialog adds no redraw event, so the list still holds the two from the first load.
  EXPECT_EQ(2u, events.size());
}

TEST_F(FlashDeviceFileTest, GeometryCheckStopsAtTheFirstBadField) {
  struct Case {
    const char* comment;
    const char* code;
    const char* size;
    const char* buffer;
    const char* message;  // empty: passes
    const char* stored;   // the device code held afterwards
  } cases[] = {
      {"padded", "5", "16", "0", "", "0005"},
      {"four digits as typed", "abcd", "16", "0", "", "ABCD"},
      {"empty stays empty", "", "0", "0", "", ""},
      {"code too long", "12345", "0", "0", "Device code must be a hex number between 0x0 and 0xFFFF.", "OLD"},
      {"size", "16", "256", "0", "Device size must be an integer from 0 to 255.", "0016"},
      {"buffer", "16", "12", "65536", "Write Buffer Size must be an integer from 0 to 65,535.", "0016"},
  };
  // The checks run in the order code, size, buffer, and each field is stored as soon as its check
  // passes. The size case stores code "0016" before the size fails, and the buffer case stores
  // size "12" before the buffer fails. A failing code keeps "OLD", while "abcd" is stored
  // upper-cased and "" stays "".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    m_def.m_strDeviceCode = "OLD";
    if (*c.message) m_ui.ExpectMessageBox(c.message);
    // Returns 1 on pass; on failure it shows the field's message and returns 0.
    EXPECT_EQ(*c.message ? 0 : 1, m_file.CheckGeometryForSave(c.code, c.size, c.buffer));
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.stored, m_def.m_strDeviceCode);
  }
  EXPECT_EQ("12", m_def.m_strDeviceSize);
}

TEST_F(FlashDeviceFileTest, RegionsMustCoverEveryNumberBelowTheCount) {
  m_def.m_nNumEraseBlockRegions = 4;
  // With a count of 4, region numbers 0 through 3 are needed. 0 and 2 are present and 7 lies
  // beyond the count, so 1 and 3 are listed as missing.
  m_def.m_listEraseBlockRegions = {{"0", "1", "80"}, {"2", "1", "80"}, {"7", "1", "80"}};
  m_ui.ExpectMessageBox(
      "Erase Regions must be contiguous from 1 to Number of Regions.\nThe following Regions are missing:\n1,3");
  EXPECT_EQ(0, CFlashDeviceFile::CheckRegionsContiguous(m_def));
  m_ui.VerifyAllShown();
  m_def.m_nNumEraseBlockRegions = 1;
  // A count of 1 needs only region 0, which is present.
  EXPECT_EQ(1, CFlashDeviceFile::CheckRegionsContiguous(m_def));
}

TEST_F(FlashDeviceFileTest, SaveOffersTheDefaultNameAndWritesTheChosenFile) {
  m_def.m_mfr = kTable[3];
  m_def.m_strDeviceCode = "0016";
  const std::string strFolder = m_dir.Path() + "FlashDevices/";
  const std::string strChosen = strFolder + "mine.flash";
  m_ui.ExpectFileDialog(strChosen, [&](CFileDialog& d) {
    EXPECT_EQ(strFolder + "89_0016_Intel.flash", d.m_strFileName);
    EXPECT_EQ(strFolder, d.m_strInitialDir);
    // The save dialog asks before overwriting and appends the FLASH extension, and its title names
    // the default file.
    EXPECT_TRUE(d.m_nFlags & OFN_OVERWRITEPROMPT);
    EXPECT_EQ("FLASH", d.m_strDefExt);
    EXPECT_NE(std::string::npos, d.m_strTitle.find("89_0016_Intel.flash"));
  });
  // The callback stands for the page's check; returning 1 lets the save go on to the dialog.
  m_file.SaveFlashDeviceFile([] { return 1; });
  m_ui.VerifyAllShown();
  // The chosen file holds exactly FileText's output.
  EXPECT_EQ(m_file.FileText(), CTempFolder::Read(strChosen));

  // A one-digit id is written with two.
  m_def.m_mfr = kTable[1];
  // FormatHex pads id 4 to "04" in both the file name and the ID line.
  EXPECT_EQ("04_0016_Fujitsu.flash", m_file.DefaultFileName());
  EXPECT_NE(std::string::npos, m_file.FileText().find("<Manufacturer ID>\r\n//Hex num 8 bits\r\n04\r\n"));
}

TEST_F(FlashDeviceFileTest, SaveWritesNothingWhenStoppedOrCancelled) {
  const std::string strFolder = m_dir.Path() + "FlashDevices/";
  // When the check returns 0, no folder is created, so the check runs before anything touches the
  // disk.
  m_file.SaveFlashDeviceFile([] { return 0; });  // the page's check failed
  EXPECT_FALSE(fs::exists(strFolder));

  m_def.m_strDeviceCode = "0001";
  const std::string strExisting = strFolder + m_file.DefaultFileName();
  fs::create_directories(strFolder);
  ASSERT_TRUE(WriteWholeFile(strExisting, "kept"));
  m_ui.ExpectFileDialog("");
  m_file.SaveFlashDeviceFile([] { return 1; });
  m_ui.VerifyAllShown();
  // An empty dialog result cancels the save, so an existing file of the default name is left as it
  // was.
  EXPECT_EQ("kept", CTempFolder::Read(strExisting));
}

TEST_F(FlashDeviceFileTest, SaveReportsAFolderOrFileThatCannotBeMade) {
  // A plain file where the folder should be.
  ASSERT_TRUE(WriteWholeFile(m_dir.Path() + "FlashDevices", "x"));
  // A plain file named FlashDevices blocks the folder, so the save reports it and shows no file
  // dialog.
  m_ui.ExpectMessageBox("There was an error creating Directory " + m_dir.Path() +
                        "FlashDevices/ to put the Flash file in.");
  m_file.SaveFlashDeviceFile([] { return 1; });
  m_ui.VerifyAllShown();

  fs::remove(m_dir.Path() + "FlashDevices");
  const std::string strBad = m_dir.Path() + "FlashDevices/no/such/folder/x.flash";
  m_ui.ExpectFileDialog(strBad);
  // The folder itself can now be made, but a chosen path in missing subfolders cannot be opened
  // for writing, and that is reported instead.
  m_ui.ExpectMessageBox("There was an error creating Flash Device File: " + strBad + ".");
  m_file.SaveFlashDeviceFile([] { return 1; });
  m_ui.VerifyAllShown();
  EXPECT_FALSE(fs::exists(strBad));
}

// One text typed into a numeric field of the builder, saved, and read back.
struct TypedNumber {
  const char* comment;
  const char* typed;
  // A nullptr read means the page's check refuses the text before any file is written.
  const char* read;  // what the builder's reader gives; nullptr: the page's check refuses it
  int engine;        // what the engine's reader gives
};
// Marks a value the builder accepts but the engine reports as one error.
constexpr int kEngineRefuses = -1;

// Where a field is typed and where each reader puts it.
struct NumberField {
  const char* name;
  int nPage;  // 0 geometry, 1 timing, 2 voltages
  int idEdit;
  const char* refusal;  // the message of the check that refuses a text
  std::string (*builder)(const CScanFlashDeviceDef&);
  // The engine stores voltages packed as units << 4 | tenths, so the lambdas below unpack a
  // nibble.
  int (*engine)(const CFlashPromInfo&);  // nullptr: the engine does not use the field
  std::span<const TypedNumber> cases;
};

TEST(FlashDeviceFile, EveryTypedNumberReadsBackAsCheckedInBothReaders) {
  using P1 = CDlgFlashDBDevGeometryP1;
  using P2 = CDlgFlashDBDevIntrfaceTimingP2;
  using P3 = CDlgFlashDBDevIntrfaceVoltP3;
  using D = CScanFlashDeviceDef;
  using I = CFlashPromInfo;
  const TypedNumber kCode[] = {
      {"padded", "5", "0005", 0},
      {"prefix dropped", "0x5", "0005", 0},
      {"largest", "0xFFFF", "FFFF", 0},
      {"zeros kept as four digits", "0000", "0000", 0},
      {"five digits", "00005", nullptr, 0},
      {"not hex", "5G", nullptr, 0},
  };
  const TypedNumber kSize[] = {
      {"smallest", "0", "0", 0},
      {"largest", "255", "255", 255},
      {"leading zeros", "0017", "17", 17},
      {"trailing characters", "17abc", "17", 17},
      {"no leading number counts as 0", "A", "0", 0},
      {"zeros do not hide the range", "000256", nullptr, 0},
      {"one past", "256", nullptr, 0},
      {"negative", "-1", nullptr, 0},
  };
  const TypedNumber kBuffer[] = {
      {"smallest", "0", "0", 0},
      {"leading zeros", "000005", "5", 5},
      {"trailing characters", "5 bytes", "5", 5},
      {"largest the engine can hold", "30", "30", 30},
      // 2^65535 bytes is no buffer the engine can count.
      {"largest", "65535", "65535", kEngineRefuses},
      {"one past", "65536", nullptr, 0},
      {"negative", "-1", nullptr, 0},
  };
  const TypedNumber kBlocks[] = {
      {"smallest", "1", "1", 1},
      {"largest", "65536", "65536", 65536},
      {"leading zeros", "0065536", "65536", 65536},
      // A blank would end the word and shift the block size in the row.
      {"trailing words", "8 blocks", "8", 8},
      {"none", "0", nullptr, 0},
      {"one past", "65537", nullptr, 0},
  };
  const TypedNumber kByte[] = {
      {"smallest", "0", "0", 0},
      {"largest", "255", "255", 255},
      {"leading zeros", "007", "7", 7},
      {"blanks around", " 7 ", "7", 7},
      {"one past", "256", nullptr, 0},
      {"trailing characters", "7x", nullptr, 0},
      {"negative", "-1", nullptr, 0},
  };
  const TypedNumber kDigit[] = {
      {"smallest", "0", "0", 0},
      {"largest", "9", "9", 9},
      {"leading zero", "09", "9", 9},
      {"blank before", " 5", "5", 5},
      {"one past", "10", nullptr, 0},
      {"trailing characters", "5x", nullptr, 0},
  };
  const char* const kByteMessage = "All Values of N must be an integer between 0 and 255.";
  const char* const kDigitMessage = "Each voltage number part must be an integer between 0 and 9.";
  const NumberField fields[] = {
      {"device code", 0, P1::IDC_DEVICE_CODE, "Device code must be a hex number between 0x0 and 0xFFFF.",
       [](const D& d) { return d.m_strDeviceCode; }, nullptr, kCode},
      {"device size", 0, P1::IDC_DEVICE_SIZE, "Device size must be an integer from 0 to 255.",
       [](const D& d) { return d.m_strDeviceSize; }, [](const I& p) { return p.m_nDeviceSizeExp; }, kSize},
      {"write buffer", 0, P1::IDC_WRITE_BUFFER_SIZE, "Write Buffer Size must be an integer from 0 to 65,535.",
       [](const D& d) { return d.m_strWriteBufferSize; }, [](const I& p) { return p.m_nWriteBufferExp; }, kBuffer},
      {"block count", 0, P1::IDC_NUM_BLOCKS, "Number of Blocks must be an integer from 1 to 65,536.",
       [](const D& d) { return d.m_listEraseBlockRegions.empty() ? "" : d.m_listEraseBlockRegions[0].m_strNumBlocks; },
       [](const I& p) { return p.m_aEraseRegions[0].m_nBlockCount; }, kBlocks},
      {"typical word", 1, P2::IDC_TIMEOUT_SINGLE_BYTE, kByteMessage,
       [](const D& d) { return d.m_strTimeoutSingleByte; }, [](const I& p) { return p.m_nTypWordWriteExp; }, kByte},
      {"typical buffer", 1, P2::IDC_TIMEOUT_MAX_BUFFER, kByteMessage,
       [](const D& d) { return d.m_strTimeoutMaxBuffer; }, [](const I& p) { return p.m_nTypBufferWriteExp; }, kByte},
      {"typical block", 1, P2::IDC_TIMEOUT_BLOCK_ERASE, kByteMessage,
       [](const D& d) { return d.m_strTimeoutBlockErase; }, [](const I& p) { return p.m_nTypBlockEraseExp; }, kByte},
      {"typical chip", 1, P2::IDC_TIMEOUT_CHIP_ERASE, kByteMessage,
       [](const D& d) { return d.m_strTimeoutChipErase; }, [](const I& p) { return p.m_nTypChipEraseExp; }, kByte},
      {"max word", 1, P2::IDC_MAX_SINGLE_BYTE_FACTOR, kByteMessage,
       [](const D& d) { return d.m_strMaxTimeoutSingleByteFactor; },
       [](const I& p) { return p.m_nMaxWordWriteFactor; }, kByte},
      {"max buffer", 1, P2::IDC_MAX_BUFFER_WRITE_FACTOR, kByteMessage,
       [](const D& d) { return d.m_strMaxTimeoutBufferWriteFactor; },
       [](const I& p) { return p.m_nMaxBufferWriteFactor; }, kByte},
      {"max block", 1, P2::IDC_MAX_BLOCK_ERASE_FACTOR, kByteMessage,
       [](const D& d) { return d.m_strMaxTimeoutBlockEraseFactor; },
       [](const I& p) { return p.m_nMaxBlockEraseFactor; }, kByte},
      {"max chip", 1, P2::IDC_MAX_CHIP_ERASE_FACTOR, kByteMessage,
       [](const D& d) { return d.m_strMaxTimeoutChipEraseFactor; },
       [](const I& p) { return p.m_nMaxChipEraseFactor; }, kByte},
      {"VccMin units", 2, P3::IDC_VCC_MIN_UNITS, kDigitMessage, [](const D& d) { return d.m_strVccMinUnits; },
       [](const I& p) { return p.m_nVccMin >> 4; }, kDigit},
      {"VccMin tenths", 2, P3::IDC_VCC_MIN_TENTHS, kDigitMessage, [](const D& d) { return d.m_strVccMinTenths; },
       [](const I& p) { return p.m_nVccMin & 0xF; }, kDigit},
      {"VccMax units", 2, P3::IDC_VCC_MAX_UNITS, kDigitMessage, [](const D& d) { return d.m_strVccMaxUnits; },
       [](const I& p) { return p.m_nVccMax >> 4; }, kDigit},
      {"VccMax tenths", 2, P3::IDC_VCC_MAX_TENTHS, kDigitMessage, [](const D& d) { return d.m_strVccMaxTenths; },
       [](const I& p) { return p.m_nVccMax & 0xF; }, kDigit},
      {"VppMin units", 2, P3::IDC_VPP_MIN_UNITS, kDigitMessage, [](const D& d) { return d.m_strVppMinUnits; },
       [](const I& p) { return p.m_nVppMin >> 4; }, kDigit},
      {"VppMin tenths", 2, P3::IDC_VPP_MIN_TENTHS, kDigitMessage, [](const D& d) { return d.m_strVppMinTenths; },
       [](const I& p) { return p.m_nVppMin & 0xF; }, kDigit},
      {"VppMax units", 2, P3::IDC_VPP_MAX_UNITS, kDigitMessage, [](const D& d) { return d.m_strVppMaxUnits; },
       [](const I& p) { return p.m_nVppMax >> 4; }, kDigit},
      {"VppMax tenths", 2, P3::IDC_VPP_MAX_TENTHS, kDigitMessage, [](const D& d) { return d.m_strVppMaxTenths; },
       [](const I& p) { return p.m_nVppMax & 0xF; }, kDigit},
  };
  const int aSave[] = {P1::IDC_SAVE, P2::IDC_SAVE, P3::IDC_SAVE};
  // Each field and case gets a fresh CBuilderSheet, so no typed value leaks into the next case.
  for (const NumberField& f : fields) {
    for (const TypedNumber& c : f.cases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.comment + " \"" + c.typed + "\"");
      test::CBuilderSheet b;
      const std::string strPath = b.m_dir.Path() + "FlashDevices/typed.flash";
      ASSERT_TRUE(b.m_sheet.SetActivePage(f.nPage));
      CPropertyPage& page = *b.m_sheet.GetPage(f.nPage);
      // A block count is typed into a region row, so Add checks it; a refused count leaves no row,
      // and nothing is saved.
      if (f.idEdit == P1::IDC_NUM_BLOCKS) {
        // Typed into a row of region 0: Add checks it, the Save writes the row.
        if (!c.read) b.m_ui.ExpectMessageBox(f.refusal);
        b.AddRegions({{c.typed, "100"}});
        b.m_ui.VerifyAllShown();
        if (!c.read) {
          EXPECT_TRUE(b.m_def.m_listEraseBlockRegions.empty());
          continue;
        }
      } else {
        page.UserEditText(f.idEdit, c.typed);
      }
      // An accepted text opens the save dialog, which returns strPath; a refused one stops at the
      // field's message.
      if (c.read) b.m_ui.ExpectFileDialog(strPath);
      else b.m_ui.ExpectMessageBox(f.refusal);
      page.UserClick(aSave[f.nPage]);
      b.m_ui.VerifyAllShown();
      if (!c.read) {
        EXPECT_FALSE(fs::exists(strPath));
        continue;
      }

      CScanFlashDeviceDef back;
      CFlashDeviceFile reader(back);
      reader.m_aFlashMfr = test::BuilderMfrTable();
      reader.m_nFlashMfr = static_cast<int>(reader.m_aFlashMfr.size());
      reader.m_strLoadPath = strPath;
      ASSERT_EQ(1, reader.LoadFlashDeviceFile());
      // The builder's reader must read the saved file with no errors and give the expected text
      // for the field.
      EXPECT_EQ(std::vector<std::string>{}, reader.m_astrErrors);
      EXPECT_EQ(c.read, f.builder(back));

      PromInfoArray aProms{};
      CFlashDeviceFileLookup lookup(aProms);
      lookup.m_pFlashMfr = &test::BuilderMfrTable();
      lookup.m_nFlashMfr = static_cast<int>(test::BuilderMfrTable().size());
      // The engine reads the same file directly; for 65535 in the buffer field it reports one
      // error.
      ASSERT_EQ(1, lookup.ReadFlashDeviceFile(strPath));
      if (c.engine == kEngineRefuses) {
        EXPECT_EQ(1, lookup.m_nDeviceFileErrors);
      } else {
        EXPECT_EQ(std::vector<std::string>{}, lookup.m_astrDeviceFileErrors);
        // The device code has no engine getter, so only the absence of engine errors is checked
        // for it.
        if (f.engine) {
          EXPECT_EQ(c.engine, f.engine(aProms[0]));
        }
      }
    }
  }
}

TEST(FlashText, HexAndBlockChecks) {
  using namespace flashtext;
  // The prefix is dropped in either case and the digits are upper-cased, so a bare "0X" gives "".
  EXPECT_EQ("FF", StripHexPrefix("0xff"));
  EXPECT_EQ("0", StripHexPrefix("0"));
  EXPECT_EQ("", StripHexPrefix("0X"));
  // An empty text counts as hex, and "0x1f" fits two digits once its prefix is dropped, while
  // "1f0" has three digits.
  EXPECT_TRUE(IsHexNumber("", 2));
  EXPECT_TRUE(IsHexNumber("0x1f", 2));
  EXPECT_FALSE(IsHexNumber("1f0", 2));
  EXPECT_FALSE(IsHexNumber("1g", 2));
  EXPECT_EQ(0x1Fu, HexTextToUInt("0x1f"));
  EXPECT_EQ(0xFFFF00u, HexTextToUInt("FFFF00"));
  EXPECT_EQ(0x101u, HexTextToUInt("1z1"));  // other characters count as 0
  struct {
    const char* word;
    bool valid;
  } sizes[] = {{"80", true}, {"0x80", true}, {"100", true}, {"FFFF00", true}, {"180", false},
               {"7F", false}, {"1000000", false}, {"0", false}, {"", false}, {"0x", false}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.word);
    EXPECT_EQ(s.valid, IsValidBlockSize(s.word));
  }
  EXPECT_TRUE(IsValidBlockCount("65536"));
  // A block count reads only its leading number, so "1x" counts as 1.
  EXPECT_TRUE(IsValidBlockCount("1x"));
  EXPECT_FALSE(IsValidBlockCount("0"));
  EXPECT_FALSE(IsValidBlockCount("65537"));
  EXPECT_EQ("04", FormatHex(4, 2));
  EXPECT_EQ("1F", FormatHex(0x1F, 2));
  // FormatHex pads to the given width but never cuts a longer value, so 0x123 keeps three digits.
  EXPECT_EQ("123", FormatHex(0x123, 2));
}

}  // namespace flash_device_file_test
}  // namespace tavrin
