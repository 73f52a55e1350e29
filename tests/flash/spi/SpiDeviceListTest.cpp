#include "flash/spi/SpiDeviceList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace spi_device_list_test {

using test::CScriptedUi;

const char* const kNoDevices = "There are no saved devices, you must add new devices.";

// Every field distinct, so that a swapped column shows.
CScanFlashSpiInfo EveryFieldSet() {
  CScanFlashSpiInfo d;
  d.m_strMfr = "MFRA";
  d.m_strDevice = "PART1";
  d.m_nMfrId = 0xC2;
  d.m_nId2 = 0x20;
  d.m_nId3 = 0x17;
  d.m_nDeviceSizeBits = 1u << 26;
  d.m_nPageSize = 256;
  d.m_bDataFlash = 1;
  d.m_nCmdWriteEnable = 0x06;
  d.m_nCmdWriteDisable = 0x04;
  d.m_nCmdPageProgram = 0x02;
  d.m_nCmdReadData = 0x03;
  d.m_nProtectionBitMask = 0x1C;
  d.m_nCmdBulkErase = 0xC7;
  d.m_nCmdReadStatus = 0x05;
  d.m_nCmdWriteStatus = 0x01;
  d.m_nCmdReadId = 0x9F;
  d.m_nCmdPageErase = 0x81;
  d.m_nCmdReadConfig = 0x35;
  d.m_nCmdWriteConfig = 0x31;
  d.m_nCmdDeepPowerDown = 0xB9;
  d.m_nCmdPowerRelease = 0xAB;
  d.m_nCmdFastRead = 0x0B;
  d.m_nCmdEnableWriteStatusReg = 0x50;
  d.m_nCmdBlockErase = 0xD8;
  d.m_nBlockSize = 65536;
  d.m_nCmdSectorErase = 0x20;
  d.m_nSectorSize = 4096;
  d.m_nEraseTimeoutSecs = 80;
  d.m_nWriteTimeoutSecs = 7;
  return d;
}

bool SameDevice(const CScanFlashSpiInfo& a, const CScanFlashSpiInfo& b) {
  return a.m_strMfr == b.m_strMfr && a.m_strDevice == b.m_strDevice && a.m_nDeviceSizeBits == b.m_nDeviceSizeBits &&
         a.m_nPageSize == b.m_nPageSize && a.m_nBlockSize == b.m_nBlockSize && a.m_nSectorSize == b.m_nSectorSize &&
         a.m_nCmdWriteEnable == b.m_nCmdWriteEnable && a.m_nCmdWriteDisable == b.m_nCmdWriteDisable &&
         a.m_nCmdReadId == b.m_nCmdReadId && a.m_nCmdReadStatus == b.m_nCmdReadStatus &&
         a.m_nCmdWriteStatus == b.m_nCmdWriteStatus && a.m_nCmdReadData == b.m_nCmdReadData &&
         a.m_nCmdFastRead == b.m_nCmdFastRead && a.m_nCmdPageProgram == b.m_nCmdPageProgram &&
         a.m_nCmdSectorErase == b.m_nCmdSectorErase && a.m_nCmdBulkErase == b.m_nCmdBulkErase &&
         a.m_nCmdDeepPowerDown == b.m_nCmdDeepPowerDown && a.m_nCmdPowerRelease == b.m_nCmdPowerRelease &&
         a.m_nCmdBlockErase == b.m_nCmdBlockErase && a.m_nCmdPageErase == b.m_nCmdPageErase &&
         a.m_nCmdEnableWriteStatusReg == b.m_nCmdEnableWriteStatusReg &&
         a.m_nCmdReadConfig == b.m_nCmdReadConfig && a.m_nCmdWriteConfig == b.m_nCmdWriteConfig &&
         a.m_nMfrId == b.m_nMfrId && a.m_nId2 == b.m_nId2 && a.m_nId3 == b.m_nId3 &&
         a.m_nProtectionBitMask == b.m_nProtectionBitMask && a.m_nEraseTimeoutSecs == b.m_nEraseTimeoutSecs &&
         a.m_nWriteTimeoutSecs == b.m_nWriteTimeoutSecs && a.m_bDataFlash == b.m_bDataFlash;
}

std::string Pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t nStart = 0;
  for (size_t nEnd; (nEnd = text.find("\r\n", nStart)) != std::string::npos; nStart = nEnd + 2)
    lines.push_back(text.substr(nStart, nEnd - nStart));
  EXPECT_EQ(nStart, text.size()) << "text after the last line end";
  return lines;
}

std::vector<std::string> Names(const CSpiDeviceList& list) {
  std::vector<std::string> names;
  for (size_t i = 0; i < list.Count(); ++i) names.push_back(list.At(i).m_strMfr + "/" + list.At(i).m_strDevice);
  return names;
}

// A whole row: the two names and 28 numbers.
std::string Row(const std::string& strMfr, const std::string& strDevice) {
  std::string row = strMfr + " " + strDevice;
  for (int i = 0; i < 28; ++i) row += " 0";
  return row;
}

void ReadText(CSpiDeviceList& list, std::string text) {
  CLineReader reader;
  reader.OpenText(std::move(text));
  list.ReadDevices(reader);
}

class SpiDeviceList : public ::testing::Test {
 protected:
  void SetUp() override {
    m_strFolder = (std::filesystem::path(::testing::TempDir()) /
                   ("spi_list_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                      .string() +
                  "/";
    std::filesystem::remove_all(m_strFolder);
    std::filesystem::create_directories(m_strFolder);
    m_list.m_pstrDeviceFolder = &m_strFolder;
  }
  void TearDown() override { std::filesystem::remove_all(m_strFolder); }

  std::string m_strFolder;
  CSpiDeviceList m_list;
};

TEST_F(SpiDeviceList, WritesFixedWidthLinesAndReadsEveryFieldBack) {
  CSpiDeviceList list;
  list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(EveryFieldSet()));
  const std::vector<std::string> lines = Lines(list.FileText());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "//SPI Flash Device file Version 8.0");
  EXPECT_EQ(lines[1], "//");
  // 3 lead, two names of 18, three cells of 12 and twenty-five of 10.
  for (size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 325u) << i;
  EXPECT_EQ(lines[2].substr(0, 3), "// ");
  // Column 21 starts after 3 + 36 + 30 + 12 + 60 + 12 + 70 characters.
  EXPECT_EQ(lines[2].substr(223, 10), Pad("Deep", 10));
  EXPECT_EQ(lines[4].substr(3, 36), Pad("Mfr", 18) + Pad("Device", 18));
  EXPECT_EQ(lines[5].substr(0, 3 + 36 + 10),
            "// " + Pad(std::string(16, '-'), 18) + Pad(std::string(16, '-'), 18) + Pad(std::string(8, '-'), 10));
  EXPECT_EQ(lines[6].substr(0, 3 + 36 + 30 + 22),
            "   " + Pad("MFRA", 18) + Pad("PART1", 18) + Pad("0xC2", 10) + Pad("0x20", 10) + Pad("0x17", 10) +
                Pad("67108864", 12) + Pad("256", 10));
  EXPECT_EQ(lines[6].substr(325 - 20), Pad("80", 10) + Pad("7", 10));

  CSpiDeviceList back;
  ReadText(back, list.FileText());
  ASSERT_EQ(back.Count(), 1u);
  EXPECT_TRUE(SameDevice(back.At(0), EveryFieldSet()));
}

TEST_F(SpiDeviceList, ReadsRowsThatDoNotFollowTheLayoutAsFarAsTheyGo) {
  CScanFlashSpiInfo sevenOnly;
  sevenOnly.m_nEraseTimeoutSecs = 0;
  sevenOnly.m_nWriteTimeoutSecs = 7;
  const std::string kTail = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
  struct Case {
    const char* what;
    std::string row;
    std::uint32_t CScanFlashSpiInfo::*pField;
    std::uint32_t nExpected;
  };
  const Case kCases[] = {
      // One word fills only the last column; the erase time-out too reads 0.
      {"single word", "7", &CScanFlashSpiInfo::m_nWriteTimeoutSecs, 7},
      {"single word", "7", &CScanFlashSpiInfo::m_nEraseTimeoutSecs, 0},
      // Hex columns take any case, with or without the prefix, other characters as 0.
      {"no prefix", "A B C2" + kTail, &CScanFlashSpiInfo::m_nMfrId, 0xC2},
      {"lower case", "A B 0xc2" + kTail, &CScanFlashSpiInfo::m_nMfrId, 0xC2},
      {"bad digit", "A B 0xZ1" + kTail, &CScanFlashSpiInfo::m_nMfrId, 0x1},
      {"wide hex keeps 32 bits", "A B 0x123456789" + kTail, &CScanFlashSpiInfo::m_nMfrId, 0x23456789},
      // Decimal columns read the leading number, a sign included.
      {"decimal suffix", "A B 0 0 0 1024K" + kTail, &CScanFlashSpiInfo::m_nDeviceSizeBits, 1024},
      {"negative", "A B 0 0 0 0 -1" + kTail, &CScanFlashSpiInfo::m_nPageSize, 0xFFFFFFFFu},
      {"widest decimal", "A B 0 0 0 0 4294967295" + kTail, &CScanFlashSpiInfo::m_nPageSize, 0xFFFFFFFFu},
      // Extra words all go to the last column, whose leading number counts.
      {"extra words", "A B 0" + kTail + " 12 99 98", &CScanFlashSpiInfo::m_nWriteTimeoutSecs, 12},
      {"tabs between", "A\tB\t\t0x9D" + kTail, &CScanFlashSpiInfo::m_nMfrId, 0x9D},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CSpiDeviceList list;
    ReadText(list, c.row + "\n");
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.At(0).*c.pField, c.nExpected);
  }
  CSpiDeviceList list;
  ReadText(list, "7\n");
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_TRUE(SameDevice(list.At(0), sevenOnly));
}

TEST_F(SpiDeviceList, SkipsCommentsBlankLinesAndCutsOverlongOnes) {
  CSpiDeviceList list;
  const std::string kLong = std::string(4999, '7') + "12";
  ReadText(list, "//SPI Flash Device file Version 8.0\r\n\r\n\t \t\r\n   // an indented note\r\n"
                 "/no blank after the slash\r\n" + Row("AA", "ONE") + "\r\n" + kLong + "\r\n\t" + Row("BB", "TWO"));
  // The long line is one row of its first 4999 characters, a single word that
  // fills only the last column; its "12" is dropped, not read as a row.
  ASSERT_EQ(Names(list), (std::vector<std::string>{"/", "AA/ONE", "BB/TWO"}));
  EXPECT_NE(list.At(0).m_nWriteTimeoutSecs, 12u);
}

TEST_F(SpiDeviceList, KeepsManufacturerOrderAsItInserts) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> expected;
  };
  const Case kCases[] = {
      // A new part goes right after the first of its maker's.
      {"one maker", {{"A", "A1"}, {"A", "A2"}, {"A", "A3"}}, {"A/A1", "A/A3", "A/A2"}},
      {"two makers by turns",
       {{"A", "A1"}, {"B", "B1"}, {"A", "A2"}, {"A", "A3"}, {"B", "B2"}, {"A", "A4"}},
       {"A/A1", "A/A4", "A/A3", "A/A2", "B/B1", "B/B2"}},
      {"between", {{"AA", "X"}, {"CC", "X"}, {"BB", "X"}}, {"AA/X", "BB/X", "CC/X"}},
      {"new head", {{"MM", "X"}, {"NN", "X"}, {"BB", "X"}}, {"BB/X", "MM/X", "NN/X"}},
      // Bytes compare unsigned: upper case before lower, 8-bit after both.
      {"byte order", {{"b", "X"}, {"\xC3\x84", "X"}, {"B", "X"}}, {"B/X", "b/X", "\xC3\x84/X"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CSpiDeviceList list;
    std::string text;
    for (const auto& [mfr, device] : c.rows) text += Row(mfr, device) + "\n";
    ReadText(list, text);
    EXPECT_EQ(Names(list), c.expected);
  }
}

TEST_F(SpiDeviceList, WritingAndReadingAgainRestoresTheFileOrder) {
  CSpiDeviceList list;
  ReadText(list, Row("A", "A1") + "\n" + Row("A", "A2") + "\n" + Row("A", "A3") + "\n");
  CSpiDeviceList again;
  ReadText(again, list.FileText());
  EXPECT_EQ(Names(again), (std::vector<std::string>{"A/A1", "A/A2", "A/A3"}));
}

TEST_F(SpiDeviceList, MissingFileLeavesTheListEmptyAndSaysSo) {
  m_list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(EveryFieldSet()));
  CScriptedUi ui;
  ui.ExpectMessageBox(kNoDevices);
  m_list.LoadSpiDeviceFile();
  ui.VerifyAllShown();
  EXPECT_EQ(m_list.Count(), 0u);
}

TEST_F(SpiDeviceList, SavesAndLoadsTheWholeList) {
  auto other = std::make_unique<CScanFlashSpiInfo>(EveryFieldSet());
  other->m_strMfr = "ZED";
  m_list.InsertSpiDevice(std::move(other));
  m_list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(EveryFieldSet()));
  CScriptedUi ui;  // any message fails the test
  m_list.SaveSpiDeviceFile();
  CSpiDeviceList loaded;
  loaded.m_pstrDeviceFolder = &m_strFolder;
  loaded.LoadSpiDeviceFile();
  EXPECT_EQ(Names(loaded), (std::vector<std::string>{"MFRA/PART1", "ZED/PART1"}));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(m_strFolder + CSpiDeviceList::kFileName, text, 16u << 20));
  EXPECT_EQ(text, m_list.FileText());

  // Only the title and header lines: an empty list and no message.
  CSpiDeviceList empty;
  empty.m_pstrDeviceFolder = &m_strFolder;
  empty.SaveSpiDeviceFile();
  loaded.LoadSpiDeviceFile();
  EXPECT_EQ(loaded.Count(), 0u);
}

TEST_F(SpiDeviceList, FailedSaveKeepsTheListAndSaysWhere) {
  const std::string strMissing = m_strFolder + "gone/";
  m_list.m_pstrDeviceFolder = &strMissing;
  m_list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(EveryFieldSet()));
  CScriptedUi ui;
  ui.ExpectMessageBox("There was an error adding device to file " + strMissing +
                      "SpiFlashDevices.spifls\nMake sure the file is not read-only.\nThe folder does not exist.");
  m_list.SaveSpiDeviceFile();
  ui.VerifyAllShown();
  EXPECT_EQ(m_list.Count(), 1u);
  EXPECT_FALSE(std::filesystem::exists(strMissing));
}

// A list the program could not read holds devices it never showed; adding one
// must not replace them all.
TEST_F(SpiDeviceList, ListThatCouldNotBeReadIsNotReplaced) {
  const std::string strPath = m_strFolder + CSpiDeviceList::kFileName;
  ASSERT_TRUE(WriteWholeFile(strPath, "MFRA PART1 0xC2\n"));
  std::filesystem::resize_file(strPath, CSpiDeviceList::kMaxFileBytes + 1);
  CScriptedUi ui;
  ui.ExpectMessageBox(std::string(kNoDevices) + "\nThe file is too large.");
  m_list.LoadSpiDeviceFile();
  m_list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(EveryFieldSet()));
  ui.ExpectMessageBox("There was an error adding device to file " + strPath +
                      "\nMake sure the file is not read-only.\nThe file is too large.");
  m_list.SaveSpiDeviceFile();
  ui.VerifyAllShown();
  EXPECT_EQ(std::filesystem::file_size(strPath), CSpiDeviceList::kMaxFileBytes + 1);
}

// Two lists on one folder stand in for the pages of two programs: each read
// the file before either wrote it, and each add or change keeps the other's.
TEST_F(SpiDeviceList, AddsAndChangesOfTwoListsOnOneFileAreAllKept) {
  CScriptedUi ui;  // any message fails the test
  m_list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(EveryFieldSet()));
  m_list.SaveSpiDeviceFile();
  CSpiDeviceList other;
  other.m_pstrDeviceFolder = &m_strFolder;
  other.LoadSpiDeviceFile();
  const auto part = [](const char* pszMfr, const char* pszDevice, std::uint32_t nPageSize) {
    CScanFlashSpiInfo d = EveryFieldSet();
    d.m_strMfr = pszMfr;
    d.m_strDevice = pszDevice;
    d.m_nPageSize = nPageSize;
    return d;
  };

  EXPECT_EQ(1u, m_list.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(part("XMFR", "TESTX", 256))));
  // The second list never saw TESTX, yet keeps it.
  EXPECT_EQ(2u, other.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(part("YMFR", "TESTY", 256))));
  EXPECT_EQ(Names(other), (std::vector<std::string>{"MFRA/PART1", "XMFR/TESTX", "YMFR/TESTY"}));

  // A change replaces the row the list showed, in its place.
  EXPECT_EQ(1u, m_list.ChangeSpiDevice(m_list.At(1), part("XMFR", "TESTX", 528)));
  EXPECT_EQ(0u, other.ChangeSpiDevice(other.At(0), part("MFRA", "PART2", 64)));
  // The first list still shows PART1, which the other changed: its change is added.
  EXPECT_EQ("PART1", m_list.At(0).m_strDevice);
  EXPECT_EQ(1u, m_list.ChangeSpiDevice(m_list.At(0), part("MFRA", "PART3", 32)));

  CSpiDeviceList file;
  file.m_pstrDeviceFolder = &m_strFolder;
  file.LoadSpiDeviceFile();
  EXPECT_EQ(Names(file), (std::vector<std::string>{"MFRA/PART2", "MFRA/PART3", "XMFR/TESTX", "YMFR/TESTY"}));
  EXPECT_EQ(Names(file), Names(m_list));
  EXPECT_EQ(528u, file.At(2).m_nPageSize);
  EXPECT_TRUE(SameDevice(file.At(0), part("MFRA", "PART2", 64)));
  EXPECT_TRUE(SameDevice(file.At(1), part("MFRA", "PART3", 32)));
  ui.VerifyAllShown();
}

// The row is applied to what the file holds, and a file that cannot be read is
// left as it is.
TEST_F(SpiDeviceList, RowGoesToAFileNotThereButNotOverOneThatCannotBeRead) {
  const std::string strPath = m_strFolder + CSpiDeviceList::kFileName;
  const std::string strError =
      "There was an error adding device to file " + strPath + "\nMake sure the file is not read-only.";
  CScanFlashSpiInfo stale = EveryFieldSet();
  stale.m_strDevice = "STALE";
  CScriptedUi ui;

  // No file yet: the row starts it, and the list holds what it holds.
  m_list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(stale));
  EXPECT_EQ(0u, m_list.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(EveryFieldSet())));
  EXPECT_EQ(Names(m_list), (std::vector<std::string>{"MFRA/PART1"}));
  CSpiDeviceList file;
  file.m_pstrDeviceFolder = &m_strFolder;
  file.LoadSpiDeviceFile();
  EXPECT_EQ(Names(file), Names(m_list));

  // Too large to read: untouched, and the list keeps the change for this sheet.
  std::filesystem::resize_file(strPath, CSpiDeviceList::kMaxFileBytes + 1);
  CScanFlashSpiInfo changed = EveryFieldSet();
  changed.m_strDevice = "PART9";
  ui.ExpectMessageBox(strError + "\nThe file is too large.");
  EXPECT_EQ(0u, m_list.ChangeSpiDevice(m_list.At(0), changed));
  ui.VerifyAllShown();
  EXPECT_EQ(Names(m_list), (std::vector<std::string>{"MFRA/PART9"}));
  EXPECT_EQ(std::filesystem::file_size(strPath), CSpiDeviceList::kMaxFileBytes + 1);

  // A folder where the file should be is not replaced either.
  std::filesystem::remove(strPath);
  std::filesystem::create_directory(strPath);
  ui.ExpectMessageBox(strError + "\nIt is not a regular file.");
  m_list.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(stale));
  ui.VerifyAllShown();
  EXPECT_EQ(m_list.Count(), 2u);
  EXPECT_TRUE(std::filesystem::is_directory(strPath));
}

// ---- One part's add or change -------------------------------------------------

// Makers ACME with four parts and BOLT with three, in the file in this order.
const std::string kFourAndThree = std::string(TEST_FIXTURES_DIR) + "/flash/spi/two_makers_four_and_three.spifls";

// The rows of a device list file, maker and device, in the order the file holds them.
std::vector<std::string> FileOrder(const std::string& strPath) {
  std::string text;
  EXPECT_TRUE(ReadWholeFile(strPath, text, 16u << 20));
  std::vector<std::string> names;
  for (const std::string& line : Lines(text)) {
    const size_t nFirst = line.find_first_not_of(' ');
    if (nFirst == std::string::npos || line[nFirst] == '/') continue;
    const CScanFlashSpiInfo d = CSpiDeviceList::ParseDeviceRow(std::string_view(line).substr(nFirst));
    names.push_back(d.m_strMfr + "/" + d.m_strDevice);
  }
  return names;
}

// A part like the one at nEntry, under another name and size.
CScanFlashSpiInfo Renamed(const CSpiDeviceList& list, size_t nEntry, const char* pszDevice, std::uint32_t nBits) {
  CScanFlashSpiInfo d = list.At(nEntry);
  d.m_strDevice = pszDevice;
  d.m_nDeviceSizeBits = nBits;
  return d;
}

const std::vector<std::string> kFourAndThreeLoaded{"ACME/AC25Q16", "ACME/AC25Q128", "ACME/AC25Q64", "ACME/AC25Q32",
                                                   "BOLT/BT25F08", "BOLT/BT25F32", "BOLT/BT25F16"};

TEST_F(SpiDeviceList, AddAndChangeOfOnePartMoveNoOtherRow) {
  const std::string strPath = m_strFolder + CSpiDeviceList::kFileName;
  std::filesystem::copy_file(kFourAndThree, strPath);
  CScriptedUi ui;  // any message fails the test
  m_list.LoadSpiDeviceFile();
  std::vector<std::string> shown = Names(m_list);
  ASSERT_EQ(shown, kFourAndThreeLoaded);

  EXPECT_EQ(1u, m_list.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(Renamed(m_list, 0, "TESTX", 1u << 22))));
  shown.insert(shown.begin() + 1, "ACME/TESTX");
  EXPECT_EQ(Names(m_list), shown);
  EXPECT_EQ(FileOrder(strPath), shown);

  // The third part, then the added one: each changes where it stands, every
  // other row stays, in the list and in the file.
  struct Change {
    size_t nEntry;
    const char* pszDevice;
  };
  for (const Change& c : {Change{2, "AC25Q256"}, Change{1, "TESTY"}}) {
    SCOPED_TRACE(c.pszDevice);
    const CScanFlashSpiInfo changed = Renamed(m_list, c.nEntry, c.pszDevice, 1u << 28);
    EXPECT_EQ(c.nEntry, m_list.ChangeSpiDevice(m_list.At(c.nEntry), changed));
    shown[c.nEntry] = std::string("ACME/") + c.pszDevice;
    EXPECT_EQ(Names(m_list), shown);
    EXPECT_TRUE(SameDevice(m_list.At(c.nEntry), changed));
    EXPECT_EQ(FileOrder(strPath), shown);
    std::string text;
    ASSERT_TRUE(ReadWholeFile(strPath, text, 16u << 20));
    EXPECT_EQ(text, m_list.FileText());
  }
}

TEST_F(SpiDeviceList, PartAnotherListAddedMeanwhileIsKeptAndNoOtherRowMoves) {
  const std::string strPath = m_strFolder + CSpiDeviceList::kFileName;
  std::filesystem::copy_file(kFourAndThree, strPath);
  CScriptedUi ui;  // any message fails the test
  m_list.LoadSpiDeviceFile();
  CSpiDeviceList other;
  other.m_pstrDeviceFolder = &m_strFolder;
  other.LoadSpiDeviceFile();

  m_list.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(Renamed(m_list, 0, "TESTX", 1u << 22)));
  // The other list never saw TESTX: it goes in by the insertion rule, and so
  // does the other's own part; nothing else moves.
  EXPECT_EQ(6u, other.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(Renamed(other, 4, "BT25F64", 1u << 26))));
  const std::vector<std::string> both{"ACME/AC25Q16", "ACME/TESTX",   "ACME/AC25Q128", "ACME/AC25Q64", "ACME/AC25Q32",
                                      "BOLT/BT25F08", "BOLT/BT25F64", "BOLT/BT25F32",  "BOLT/BT25F16"};
  EXPECT_EQ(Names(other), both);

  // The first list takes the other's part in where the insertion rule puts it,
  // and changes its third part in place.
  EXPECT_EQ(2u, m_list.ChangeSpiDevice(m_list.At(2), Renamed(m_list, 2, "AC25Q256", 1u << 28)));
  std::vector<std::string> shown = both;
  shown[2] = "ACME/AC25Q256";
  EXPECT_EQ(Names(m_list), shown);
  EXPECT_EQ(FileOrder(strPath), shown);
}

// The page's list against what another program left in the file: only the
// rows the file changed move.
TEST_F(SpiDeviceList, ReloadBeforeAWriteTakesOnlyWhatTheFileChanged) {
  const std::string kPage = Row("A", "A1") + "\n" + Row("A", "A2") + "\n" + Row("A", "A3") + "\n" +
                            Row("A", "A4") + "\n" + Row("B", "B1") + "\n";
  // A3 again with its last number changed: the same names, another row.
  std::string strA3Changed = Row("A", "A3");
  strA3Changed.back() = '5';
  const std::vector<std::string> kLoaded{"A/A1", "A/A4", "A/A3", "A/A2", "B/B1"};
  struct Case {
    const char* what;
    std::string page;  // the file as the page read it
    std::string file;  // the file as the write finds it
    std::vector<std::string> expected;
  };
  const Case kCases[] = {
      {"nothing else changed", kPage, kPage, {"A/A1", "A/A4", "A/A3", "A/A2", "B/B1", "C/X1"}},
      // The order the page wrote its rows in is no reason to move them.
      {"written in the page's order", kPage, Row("A", "A1") + "\n" + Row("A", "A4") + "\n" + Row("A", "A3") + "\n" +
                                                 Row("A", "A2") + "\n" + Row("B", "B1") + "\n",
       {"A/A1", "A/A4", "A/A3", "A/A2", "B/B1", "C/X1"}},
      {"another added A9", kPage, kPage + Row("A", "A9") + "\n",
       {"A/A1", "A/A9", "A/A4", "A/A3", "A/A2", "B/B1", "C/X1"}},
      {"another renamed A3", kPage,
       Row("A", "A1") + "\n" + Row("A", "A2") + "\n" + Row("A", "A7") + "\n" + Row("A", "A4") + "\n" + Row("B", "B1"),
       {"A/A1", "A/A7", "A/A4", "A/A2", "B/B1", "C/X1"}},
      {"another changed a number of A3", kPage,
       Row("A", "A1") + "\n" + Row("A", "A2") + "\n" + strA3Changed + "\n" + Row("A", "A4") + "\n" + Row("B", "B1"),
       {"A/A1", "A/A3", "A/A4", "A/A2", "B/B1", "C/X1"}},
      {"another removed A4", kPage,
       Row("A", "A1") + "\n" + Row("A", "A2") + "\n" + Row("A", "A3") + "\n" + Row("B", "B1"),
       {"A/A1", "A/A3", "A/A2", "B/B1", "C/X1"}},
      // Equal rows count one for one.
      {"file holds B1 twice", kPage, kPage + Row("B", "B1") + "\n",
       {"A/A1", "A/A4", "A/A3", "A/A2", "B/B1", "B/B1", "C/X1"}},
      {"page holds B1 twice", kPage + Row("B", "B1") + "\n", kPage, {"A/A1", "A/A4", "A/A3", "A/A2", "B/B1", "C/X1"}},
      {"only the header lines", kPage, "//SPI Flash Device file Version 8.0\r\n", {"C/X1"}},
  };
  const std::string strPath = m_strFolder + CSpiDeviceList::kFileName;
  CScriptedUi ui;  // any message fails the test
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ReadText(m_list, c.page);
    ASSERT_TRUE(WriteWholeFile(strPath, c.file));
    CScanFlashSpiInfo added;
    added.m_strMfr = "C";
    added.m_strDevice = "X1";
    m_list.AddSpiDevice(std::make_unique<CScanFlashSpiInfo>(added));
    EXPECT_EQ(Names(m_list), c.expected);
    EXPECT_EQ(FileOrder(strPath), c.expected);
  }
}

// Of two rows equal in every field, the one the page showed is changed.
TEST_F(SpiDeviceList, ChangeOfOneOfTwoEqualRowsChangesTheOneShown) {
  CScriptedUi ui;  // any message fails the test
  ReadText(m_list, Row("A", "A1") + "\n" + Row("B", "B1") + "\n" + Row("B", "B1") + "\n" + Row("C", "C1") + "\n");
  m_list.SaveSpiDeviceFile();
  CScanFlashSpiInfo changed = m_list.At(2);
  changed.m_strDevice = "B2";
  EXPECT_EQ(2u, m_list.ChangeSpiDevice(m_list.At(2), changed));
  EXPECT_EQ(Names(m_list), (std::vector<std::string>{"A/A1", "B/B1", "B/B2", "C/C1"}));
  // A copy of the row stands for the first row equal to it.
  changed.m_strDevice = "B3";
  EXPECT_EQ(1u, m_list.ChangeSpiDevice(CScanFlashSpiInfo(m_list.At(1)), changed));
  EXPECT_EQ(FileOrder(m_strFolder + CSpiDeviceList::kFileName),
            (std::vector<std::string>{"A/A1", "B/B3", "B/B2", "C/C1"}));
}

// ---- The list that ships -------------------------------------------------------

const std::string kShipped = std::string(TEST_DATA_DIR) + "/FlashDevices/";

TEST_F(SpiDeviceList, ShippedListSurvivesTwoRoundTrips) {
  std::string shipped;
  ASSERT_TRUE(ReadWholeFile(kShipped + CSpiDeviceList::kFileName, shipped, 16u << 20));
  CSpiDeviceList first;
  first.m_pstrDeviceFolder = &kShipped;
  first.LoadSpiDeviceFile();
  ASSERT_GT(first.Count(), 0u);
  CSpiDeviceList second;
  ReadText(second, first.FileText());
  ASSERT_EQ(second.Count(), first.Count());
  EXPECT_EQ(second.FileText(), shipped);
}

TEST_F(SpiDeviceList, OverlongLineInTheShippedListAddsNoDevices) {
  std::string shipped;
  ASSERT_TRUE(ReadWholeFile(kShipped + CSpiDeviceList::kFileName, shipped, 16u << 20));
  CSpiDeviceList plain;
  ReadText(plain, shipped);
  ASSERT_GT(plain.Count(), 0u);
  struct Case {
    const char* what;
    std::string line;
    size_t added;
  };
  std::string junk(1u << 20, 'x');
  for (size_t i = 0; i < junk.size(); i += 7) junk[i] = ' ';
  const Case kCases[] = {
      {"a comment of 6,000 characters", "//" + std::string(5998, '-'), 0},
      // Its first 4,999 characters make one row, as any line of junk does.
      {"1 MB of words", junk, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CSpiDeviceList list;
    ReadText(list, shipped + c.line + "\r\n");
    EXPECT_EQ(list.Count(), plain.Count() + c.added);
    // The next save writes the shipped rows and nothing of the long line.
    if (c.added == 0) {
      EXPECT_EQ(list.FileText(), plain.FileText());
    }
  }
}

TEST_F(SpiDeviceList, ShippedRowsKeepTheDialogsLimits) {
  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &kShipped;
  list.LoadSpiDeviceFile();
  for (size_t i = 0; i < list.Count(); ++i) {
    const CScanFlashSpiInfo& d = list.At(i);
    SCOPED_TRACE(d.m_strMfr + " " + d.m_strDevice);
    for (const std::string* pName : {&d.m_strMfr, &d.m_strDevice}) {
      EXPECT_FALSE(pName->empty());
      EXPECT_LE(pName->size(), CSpiDeviceList::kMaxNameChars);
      EXPECT_EQ(pName->find(' '), std::string::npos);
    }
    for (std::uint32_t n : {d.m_nMfrId, d.m_nId2, d.m_nId3, d.m_nProtectionBitMask, d.m_nCmdWriteEnable,
                            d.m_nCmdWriteDisable, d.m_nCmdReadId, d.m_nCmdReadStatus, d.m_nCmdWriteStatus,
                            d.m_nCmdReadData, d.m_nCmdFastRead, d.m_nCmdPageProgram, d.m_nCmdSectorErase,
                            d.m_nCmdBulkErase, d.m_nCmdDeepPowerDown, d.m_nCmdPowerRelease, d.m_nCmdBlockErase,
                            d.m_nCmdPageErase, d.m_nCmdEnableWriteStatusReg, d.m_nCmdReadConfig,
                            d.m_nCmdWriteConfig})
      EXPECT_LE(n, 0xFFu);
    bool bSizeOffered = false;
    for (int n = 19; n <= 28; ++n) bSizeOffered |= d.m_nDeviceSizeBits == (1u << n);
    EXPECT_TRUE(bSizeOffered);
    EXPECT_GE(d.m_nPageSize, 1u);
    // A Read ID, a status read and at least one erase the engine can use.
    EXPECT_NE(d.m_nCmdReadId, 0u);
    EXPECT_NE(d.m_nCmdReadStatus, 0u);
    EXPECT_NE(d.m_nCmdBulkErase + d.m_nCmdBlockErase + d.m_nCmdSectorErase + d.m_nCmdPageErase, 0u);
    if (d.m_nCmdSectorErase) {
      EXPECT_GE(d.m_nSectorSize, 1u);
      EXPECT_EQ(d.m_nDeviceSizeBits / 8 % d.m_nSectorSize, 0u);
    }
    if (d.m_nCmdBlockErase) {
      EXPECT_GE(d.m_nBlockSize, 1u);
    }
    EXPECT_GE(d.m_nEraseTimeoutSecs, CScanFlashSpiInfo::kMinTimeoutSecs);
    EXPECT_LE(d.m_nEraseTimeoutSecs, CScanFlashSpiInfo::kMaxTimeoutSecs);
    EXPECT_GE(d.m_nWriteTimeoutSecs, CScanFlashSpiInfo::kMinTimeoutSecs);
    EXPECT_LE(d.m_nWriteTimeoutSecs, CScanFlashSpiInfo::kMaxTimeoutSecs);
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(list.At(j).m_strMfr == d.m_strMfr && list.At(j).m_strDevice == d.m_strDevice) << "twice";
  }
}

TEST_F(SpiDeviceList, ShippedListHasARowForEachSimulatedChip) {
  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &kShipped;
  list.LoadSpiDeviceFile();
  // The board simulator's chips as their Read ID opcode answers, their size and page.
  struct Chip {
    const char* kind;
    std::uint32_t nMfr, nId2, nId3, nSizeBits, nPage;
    int bDataFlash;
  };
  const Chip kChips[] = {
      {"default", 0xEF, 0x40, 0x16, 1u << 25, 256, 0},
      {"config-register", 0xC2, 0x20, 0x16, 1u << 25, 256, 0},
      {"signature", 0x20, 0x20, 0x16, 1u << 25, 256, 0},
      // Answers 90h with its maker's and device byte; programs a byte at a time.
      {"byte-program", 0xBF, 0x8D, 0x00, 1u << 22, 1, 0},
      {"page-addressed", 0x1F, 0x25, 0x00, 1u << 23, 264, 1},
  };
  for (const Chip& c : kChips) {
    SCOPED_TRACE(c.kind);
    int nFound = 0;
    for (size_t i = 0; i < list.Count(); ++i) {
      const CScanFlashSpiInfo& d = list.At(i);
      nFound += d.m_nMfrId == c.nMfr && d.m_nId2 == c.nId2 && d.m_nId3 == c.nId3 &&
                d.m_nDeviceSizeBits == c.nSizeBits && d.m_nPageSize == c.nPage && d.m_bDataFlash == c.bDataFlash;
    }
    EXPECT_EQ(nFound, 1);
  }
}

}  // namespace spi_device_list_test
}  // namespace tavrin
