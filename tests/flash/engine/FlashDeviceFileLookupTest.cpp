/*
 * Tests the lookup that reads tagged flash device-file text into the prom records. It covers value
 * checks and their error lines, the search of the FlashDevices folder by a key, and agreement with
 * the device-file builder. The fixture points the lookup at a temporary folder and a three-entry
 * manufacturer table. Read writes the given text to a file, reads it back through the lookup and
 * returns the error lines. The members are declared in the order m_ui, m_dir, m_aProms, m_lookup,
 * so the folder and the prom array already exist when the lookup is built on them.
 */
#include "flash/engine/FlashDeviceFileLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/devicebuilder/FlashDeviceFile.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace flash_device_file_lookup_test {

using test::CScriptedUi;
using test::CTempFolder;
namespace fs = std::filesystem;

// Only these three ids are known to the lookup, so 89 and 1f are accepted while c2 gives the
// "Invalid Manufacturer Id" line.
const std::vector<CFlashMfrEntry> kTable = {{0x01, "AMD"}, {0x1F, "Atmel"}, {0x89, "Intel"}};

// A device file as the builder writes it, with every item filled.
const char* const kDeviceFile =
    "//Omvyre Flash Programming Device File    Fri Dec 04 09:05:07 2026\r\n\r\n\r\n"
    "<Manufacturer>\r\nIntel\r\n\r\n"
    "<Manufacturer ID>\r\n//Hex num 8 bits\r\n89\r\n\r\n"
    "<Algorithm>\r\n// INTEL or AMD\r\nAMD\r\n\r\n"
    "<Device Code>\r\n// Hex num 16 bits\r\n0016\r\n\r\n"
    "<Device Size>\r\n// Integer from 0 to 255\r\n21\r\n\r\n"
    "<Device Interface>\r\n// x8, x16, x8 or x16, x32, x16 or x32\r\nx8 or x16\r\n\r\n"
    "<Write Buffer Size>\r\n// Integer from 0 to 65,535\r\n5\r\n\r\n"
    "<Number Erase Block Regions>\r\n// Integer from 0 to 255\r\n2\r\n\r\n"
    "<Erase Block Region Info>\r\n//Region    Num Blocks    Blocksize (Hex)\r\n"
    "  0           8                   2000           \r\n"
    "  1           31                  0x10000        \r\n\r\n"
    "<Timeout Single Byte>\r\n4\r\n<Timeout Max Buffer>\r\n7\r\n"
    "<Timeout Block Erase>\r\n10\r\n<Timeout Chip Erase>\r\n15\r\n"
    "<Max Timeout Single Byte Factor>\r\n3\r\n<Max Timeout Buffer Write Factor>\r\n5\r\n"
    "<Max Timeout Block Erase Factor>\r\n2\r\n<Max Timeout Chip Erase Factor>\r\n1\r\n"
    "<VccMin>\r\n2.7\r\n<VccMax>\r\n3.6\r\n<VppMin>\r\n0.0\r\n<VppMax>\r\n\t9.5 \r\n";

// Each test gets a fresh temporary folder and a zeroed prom array, so files and values never carry
// over between tests.
class FlashDeviceFileLookupTest : public ::testing::Test {
 protected:
  // The lookup keeps a reference to m_aProms, which is safe here because m_aProms is declared
  // before it. The folder is created up front because Put writes into it without creating it.
  FlashDeviceFileLookupTest() : m_lookup(m_aProms) {
    m_lookup.m_strWorkDir = m_dir.Path();
    m_lookup.m_pFlashMfr = &kTable;
    m_lookup.m_nFlashMfr = static_cast<int>(kTable.size());
    fs::create_directories(Folder());
  }
  // The folder path ends in a slash, so file names are appended to it directly.
  std::string Folder() const { return m_dir.Path() + "FlashDevices/"; }
  // ASSERT_TRUE here only leaves Put, so the calling test goes on after a failed write.
  void Put(const std::string& name, const std::string& text) {
    ASSERT_TRUE(WriteWholeFile(Folder() + name, text)) << name;
  }
  // Reads text as a device file and returns its error lines.
  std::vector<std::string> Read(const std::string& text) {
    Put("read.flash", text);
    // Read clears the list and count itself, so each call returns only the errors of this text.
    m_lookup.m_astrDeviceFileErrors.clear();
    m_lookup.m_nDeviceFileErrors = 0;
    // Bad values still give 1; they show up only as error lines.
    EXPECT_EQ(1, m_lookup.ReadFlashDeviceFile(Folder() + "read.flash"));
    // The count and the list must stay in step, because the error dialog is given both.
    EXPECT_EQ(m_lookup.m_nDeviceFileErrors, static_cast<int>(m_lookup.m_astrDeviceFileErrors.size()));
    return m_lookup.m_astrDeviceFileErrors;
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  // Value-initialised, so any field a read does not touch stays 0, which the region checks below
  // rely on.
  PromInfoArray m_aProms{};
  CFlashDeviceFileLookup m_lookup;
};

TEST_F(FlashDeviceFileLookupTest, FillsEveryPromInUseAndLeavesTheOthers) {
  // With a count of 2, records 0 and 1 are filled. Record 2 keeps the 77 and 9 planted next, which
  // shows it was skipped.
  m_lookup.m_nPromCount = 2;
  m_aProms[2].m_nCommandSet = 77;
  for (auto& p : m_aProms) p.m_nEraseRegionCount = 9;
  EXPECT_TRUE(Read(kDeviceFile).empty());
  for (int q = 0; q < 2; ++q) {
    SCOPED_TRACE(q);
    const CFlashPromInfo& p = m_aProms[static_cast<size_t>(q)];
    EXPECT_EQ(0x89, p.m_nMfrId);
    EXPECT_EQ(2, p.m_nCommandSet);  // AMD/Fujitsu standard command set
    EXPECT_EQ(21, p.m_nDeviceSizeExp);
    // "x8 or x16" maps to interface code 2.
    EXPECT_EQ(2, p.m_nInterface);
    EXPECT_EQ(5, p.m_nWriteBufferExp);
    // A write-buffer item of 5 is kept as the exponent and as 1 << 5 = 32 bytes.
    EXPECT_EQ(32, p.m_nWriteBufferBytes);
    EXPECT_EQ(2, p.m_nEraseRegionCount);
    EXPECT_EQ(8, p.m_aEraseRegions[0].m_nBlockCount);
    // "2000" without a prefix and "0x10000" are both read as hex block sizes.
    EXPECT_EQ(0x2000, p.m_aEraseRegions[0].m_nBlockSize);
    EXPECT_EQ(31, p.m_aEraseRegions[1].m_nBlockCount);
    EXPECT_EQ(0x10000, p.m_aEraseRegions[1].m_nBlockSize);
    EXPECT_EQ(4, p.m_nTypWordWriteExp);
    EXPECT_EQ(7, p.m_nTypBufferWriteExp);
    EXPECT_EQ(10, p.m_nTypBlockEraseExp);
    EXPECT_EQ(15, p.m_nTypChipEraseExp);
    EXPECT_EQ(3, p.m_nMaxWordWriteFactor);
    EXPECT_EQ(5, p.m_nMaxBufferWriteFactor);
    EXPECT_EQ(2, p.m_nMaxBlockEraseFactor);
    EXPECT_EQ(1, p.m_nMaxChipEraseFactor);
    // A voltage "d.d" packs units in the high nibble and tenths in the low one: 2.7 becomes 0x27.
    // "\t9.5 " is trimmed first and becomes 0x95.
    EXPECT_EQ(0x27, p.m_nVccMin);
    EXPECT_EQ(0x36, p.m_nVccMax);
    EXPECT_EQ(0, p.m_nVppMin);
    EXPECT_EQ(0x95, p.m_nVppMax);
  }
  EXPECT_EQ(77, m_aProms[2].m_nCommandSet);
  EXPECT_EQ(9, m_aProms[2].m_nEraseRegionCount);
}

TEST_F(FlashDeviceFileLookupTest, AlgorithmWordsGiveCfiCommandSets) {
  const struct {
    const char* word;
    int set;
  } cases[] = {{"amd", 2}, {"AmD", 2}, {"INTEL", 3}, {"Intel", 3}, {"Sharp", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    m_aProms[0].m_nCommandSet = 0;
    EXPECT_TRUE(Read(std::string("<Algorithm>\n") + c.word + "\n").empty());
    EXPECT_EQ(c.set, m_aProms[0].m_nCommandSet);
  }
  // An item without a value keeps what identification found.
  m_aProms[0].m_nCommandSet = 1;
  // The line after <Algorithm> is a tag, so the item has no value and the earlier command set
  // survives.
  Read("<Algorithm>\n<Device Size>\n8\n");
  EXPECT_EQ(1, m_aProms[0].m_nCommandSet);
}

// A bad value line: its error line, and a field that must keep its earlier value.
struct BadRow {
  const char* comment;
  const char* text;
  const char* error;
  // A pointer to an int member lets one loop seed and check whichever field a row is about.
  int CFlashPromInfo::*field;
};

TEST_F(FlashDeviceFileLookupTest, EachBadValueIsListedAndChangesNothing) {
  using P = CFlashPromInfo;
  const BadRow rows[] = {
      {"id with prefix", "<Manufacturer ID>\n0x89", "<Manufacturer Id> <Must be 8 bit Hex number > 0X89", &P::m_nMfrId},
      {"id not hex", "<Manufacturer ID>\nzz", "<Manufacturer Id> <Must be 8 bit Hex number > ZZ", &P::m_nMfrId},
      {"id not in the table", "<Manufacturer ID>\nc2", "<Manufacturer Id> <Invalid Manufacturer Id> 0xC2",
       &P::m_nMfrId},
      {"size too big", "<Device Size>\n256", "<Device Size> <Must be an integer from 0 to 255 > 256",
       &P::m_nDeviceSizeExp},
      {"size too long", "<Device Size>\n0016", "<Device Size> <Must be an integer from 0 to 255 > 0016",
       &P::m_nDeviceSizeExp},
      {"size negative", "<Device Size>\n-3", "<Device Size> <Must be an integer from 0 to 255 > -3",
       &P::m_nDeviceSizeExp},
      {"interface", "<Device Interface>\nx64",
       "<Device Interface> <Must be 'x8' or 'x16' or 'x8 or x16' or 'x32' or 'x16 or x32' > X64", &P::m_nInterface},
      {"buffer too long", "<Write Buffer Size>\n000005",
       "<Write Buffer Size> <Must be an integer from 0 to 65,535> 000005", &P::m_nWriteBufferBytes},
      {"buffer too big", "<Write Buffer Size>\n65536",
       "<Write Buffer Size> <Must be an integer from 0 to 65,535> 65536", &P::m_nWriteBufferBytes},
      {"buffer exponent beyond an int", "<Write Buffer Size>\n31",
       "<Write Buffer Size> <Must be an integer from 0 to 30> 31", &P::m_nWriteBufferBytes},
      {"buffer exponent that once wrapped", "<Write Buffer Size>\n37",
       "<Write Buffer Size> <Must be an integer from 0 to 30> 37", &P::m_nWriteBufferExp},
      {"region count", "<Number Erase Block Regions>\n1 ", "", &P::m_nEraseRegionCount},
      // Every read starts the count from 0, so these first set a count to keep.
      {"region count too big", "<Number Erase Block Regions>\n123\n300",
       "<Number Erase Block Regions> <Must be an integer between 0 and 255> 300", &P::m_nEraseRegionCount},
      {"region count signed", "<Number Erase Block Regions>\n123\n+1",
       "<Number Erase Block Regions> <Must be an integer between 0 and 255> +1", &P::m_nEraseRegionCount},
      {"time-out", "<Timeout Block Erase>\n1e", "<Timeout Block Erase> <Must be an integer between 0 and 255> 1e",
       &P::m_nTypBlockEraseExp},
      {"factor", "<Max Timeout Buffer Write Factor>\n256",
       "<Max Timeout Buffer Write Factor> <Must be an integer between 0 and 255> 256", &P::m_nMaxBufferWriteFactor},
      {"voltage two tenths", "<VccMin>\n2.70", "<VccMin> <Must be in the format (0-9).(0-9), example 1.9> 2.70",
       &P::m_nVccMin},
      {"voltage without point", "<VppMax>\n125", "<VppMax> <Must be in the format (0-9).(0-9), example 1.9> 125",
       &P::m_nVppMax},
      {"voltage letter", "<VccMax>\n3.x", "<VccMax> <Must be in the format (0-9).(0-9), example 1.9> 3.x",
       &P::m_nVccMax},
  };
  for (const BadRow& r : rows) {
    SCOPED_TRACE(r.comment);
    // The record is reset and the field set to 123, so a rejected value can be told apart both
    // from a default 0 and from a newly stored number.
    m_aProms[0] = CFlashPromInfo();
    m_aProms[0].*r.field = 123;
    const std::vector<std::string> errors = Read(r.text);
    // An empty error text marks the one row that must be accepted.
    if (*r.error) {
      ASSERT_EQ(1u, errors.size());
      EXPECT_EQ(r.error, errors[0]);
      EXPECT_EQ(123, m_aProms[0].*r.field);
    } else {
      // "1 " trimmed is a plain 1.
      EXPECT_TRUE(errors.empty());
      EXPECT_EQ(1, m_aProms[0].*r.field);
    }
  }
}

// The region item comes before the count here, so the count is still 0. With a count of 0, row 0
// passes (0 <= 0) while rows 1 and 2 are rejected.
TEST_F(FlashDeviceFileLookupTest, RegionRowsAreCheckedAgainstTheCountReadSoFar) {
  const std::string strRows = "0 4 100\n1 4 100\n2 4 100\n";
  std::vector<std::string> errors = Read("<Erase Block Region Info>\n" + strRows + "<Number Erase Block Regions>\n2\n");
  EXPECT_EQ((std::vector<std::string>{"<Erase Block Region> <Region must be <= Number of Regions> 1 4 100",
                                      "<Erase Block Region> <Region must be <= Number of Regions> 2 4 100"}),
            errors);
  EXPECT_EQ(4, m_aProms[0].m_aEraseRegions[0].m_nBlockCount);
  // The rejected region 1 row left its zero-initialised block count untouched.
  EXPECT_EQ(0, m_aProms[0].m_aEraseRegions[1].m_nBlockCount);

  // With two regions a row for region 2 still goes in.
  EXPECT_TRUE(Read("<Number Erase Block Regions>\n2\n<Erase Block Region Info>\n" + strRows).empty());
  // With a count of 2, region index 2 still passes, since the check allows an index equal to the
  // count.
  EXPECT_EQ(4, m_aProms[0].m_aEraseRegions[2].m_nBlockCount);
  EXPECT_EQ(0x100, m_aProms[0].m_aEraseRegions[2].m_nBlockSize);

  const struct {
    const char* row;
    const char* error;
    int count;  // region 1's block count afterwards
    int size;
  } rows[] = {
      {"x 4 100", "<Erase Block Region> <Region must be an integer between 0 and 255> x 4 100", 0, 0},
      {"256 4 100", "<Erase Block Region> <Must be an integer between 0 and 255> 256 4 100", 0, 0},
      {"1 65537 100", "<Erase Block Region> <invalid Number of Blocks> 1 65537 100", 0, 0},
      // The block count stays when only the size is bad.
      {"1 65536 180", "<Erase Block Region> <invalid Blocksize> 1 65536 180", 65536, 0},
      {"1\t7\t0x80", "", 7, 0x80},
      {"1 2 FFFF00 more", "", 2, 0xFFFF00},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    // Region 1 is reset, so a value left by the row before cannot pass for this row's result.
    m_aProms[0].m_aEraseRegions[1] = CFlashEraseRegion();
    // A count of 3 is read first, so region index 1 is always within range here.
    errors = Read(std::string("<Number Erase Block Regions>\n3\n<Erase Block Region Info>\n") + r.row + "\n");
    if (*r.error) {
      ASSERT_EQ(1u, errors.size());
      EXPECT_EQ(r.error, errors[0]);
    } else {
      EXPECT_TRUE(errors.empty());
    }
    EXPECT_EQ(r.count, m_aProms[0].m_aEraseRegions[1].m_nBlockCount);
    EXPECT_EQ(r.size, m_aProms[0].m_aEraseRegions[1].m_nBlockSize);
  }
}

TEST_F(FlashDeviceFileLookupTest, ManufacturerNameAndDeviceCodeAreNotUsed) {
  m_aProms[0].m_nMfrId = 0x42;
  // The builder's name item is no tag here, so its line goes to the item before it.
  EXPECT_EQ((std::vector<std::string>{"<Device Size> <Must be an integer from 0 to 255 > <MANUFACTURER>",
                                      "<Device Size> <Must be an integer from 0 to 255 > INTEL"}),
            Read("<Device Size>\n<Manufacturer>\nIntel\n<Device Code>\nnonsense\n"));
  // The name item never sets the id; only <Manufacturer ID> does, as the lower-case 1f below
  // shows.
  EXPECT_EQ(0x42, m_aProms[0].m_nMfrId);
  EXPECT_TRUE(Read("<Manufacturer ID>\n1f\n").empty());
  EXPECT_EQ(0x1F, m_aProms[0].m_nMfrId);
}

TEST_F(FlashDeviceFileLookupTest, WhatTheBuilderWritesTheEngineReads) {
  CScanFlashDeviceDef def;
  def.m_mfr = kTable[1];
  // The builder's Intel choice reads back as command set 3, interface choice 1 as interface 1, and
  // Vcc units 4 with tenths 5 as 0x45.
  def.m_nAlgorithm = CScanFlashDeviceDef::kAlgorithmIntel;
  def.m_strDeviceCode = "00D5";
  def.m_strDeviceSize = "20";
  def.m_nDeviceInterface = 1;
  def.m_strWriteBufferSize = "0";
  def.m_nNumEraseBlockRegions = 1;
  def.m_listEraseBlockRegions = {{"0", "16", "0x10000"}};
  def.m_strTimeoutChipErase = "14";
  def.m_strVccMinUnits = "4", def.m_strVccMinTenths = "5";
  CFlashDeviceFile file(def);
  EXPECT_TRUE(Read(file.FileText()).empty());
  const CFlashPromInfo& p = m_aProms[0];
  EXPECT_EQ(0x1F, p.m_nMfrId);
  EXPECT_EQ(3, p.m_nCommandSet);  // the builder's Intel is the Intel standard command set
  EXPECT_EQ(20, p.m_nDeviceSizeExp);
  EXPECT_EQ(1, p.m_nInterface);
  EXPECT_EQ(0, p.m_nWriteBufferBytes);
  EXPECT_EQ(1, p.m_nEraseRegionCount);
  EXPECT_EQ(16, p.m_aEraseRegions[0].m_nBlockCount);
  EXPECT_EQ(0x10000, p.m_aEraseRegions[0].m_nBlockSize);
  EXPECT_EQ(14, p.m_nTypChipEraseExp);
  EXPECT_EQ(0x45, p.m_nVccMin);
}

TEST_F(FlashDeviceFileLookupTest, FinderMatchesTheKeyWhateverTheCase) {
  Put("89_0016_Intel.flash", "<Device Size>\n21\n");
  Put("89_0017_Intel.flash", "<Device Size>\n22\n");
  // Each file's device size marks which of the two same-prefix files was read.
  EXPECT_EQ(1, m_lookup.FindFlashDeviceFile("89_0016"));
  EXPECT_EQ(21, m_aProms[0].m_nDeviceSizeExp);

  Put("1F_00AB_ATMEL.FLASH", "<Device Size>\n17\n");
  // A lower-case key finds an upper-case file name, extension included.
  EXPECT_EQ(1, m_lookup.FindFlashDeviceFile("1f_00ab"));
  EXPECT_EQ(17, m_aProms[0].m_nDeviceSizeExp);

  // Nothing matches: 0 and no message.
  m_aProms[0].m_nDeviceSizeExp = 5;
  EXPECT_EQ(0, m_lookup.FindFlashDeviceFile("89_0018"));
  // "89_00166" does not match "89_0016_Intel.flash": the key must match the name's prefix in full.
  // A miss returns 0, shows no message and leaves the record unchanged.
  EXPECT_EQ(0, m_lookup.FindFlashDeviceFile("89_00166"));
  EXPECT_EQ(5, m_aProms[0].m_nDeviceSizeExp);
  EXPECT_TRUE(m_ui.Log().empty());
}

TEST_F(FlashDeviceFileLookupTest, FinderPrefersDeviceFilesInNameOrder) {
  const struct {
    const char* comment;
    // The chosen index shows up as the device size read, and -1 marks that nothing was read.
    std::vector<const char*> names;  // each file's device size is its place in this list
    int chosen;
  } cases[] = {
      {"a device file before a note that sorts first", {"01_00a4_AMD.bak", "01_00a4_AMD.flash"}, 1},
      {"name order among device files", {"01_00a4_zeta.flash", "01_00A4_AMD.flash", "01_00a4_beta.Flash"}, 1},
      {"no device file: the first name", {"01_00a4_b.txt", "01_00a4_a.txt"}, 1},
      {"a folder is no file", {"01_00a4_dir.flash/", "01_00a4_x.txt"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    // The folder is emptied between cases, so files of an earlier case cannot compete.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    for (size_t i = 0; i < c.names.size(); ++i) {
      std::string name = c.names[i];
      // A trailing slash makes a directory named like a device file instead of a file.
      if (name.back() == '/') fs::create_directories(Folder() + name);
      else Put(name, "<Device Size>\n" + std::to_string(i) + "\n");
    }
    m_aProms[0].m_nDeviceSizeExp = -1;
    // In the cases, a .flash name of any case wins over other extensions, and 01_00A4_AMD.flash
    // sorts before the beta and zeta files. With no .flash file the first name in order is taken,
    // and a directory is never chosen.
    EXPECT_EQ(1, m_lookup.FindFlashDeviceFile("01_00a4"));
    EXPECT_EQ(c.chosen, m_aProms[0].m_nDeviceSizeExp);
  }
}

TEST_F(FlashDeviceFileLookupTest, NamedFileIsReadFromItsPath) {
  const std::string strPath = m_dir.Path() + "elsewhere.txt";
  ASSERT_TRUE(WriteWholeFile(strPath, "<Device Size>\n12\n"));
  // In named mode the key is a full path, so a file outside FlashDevices with another extension is
  // read.
  m_lookup.m_bUseNamedDeviceFile = 1;
  EXPECT_EQ(1, m_lookup.FindFlashDeviceFile(strPath));
  EXPECT_EQ(12, m_aProms[0].m_nDeviceSizeExp);

  const std::string strMissing = m_dir.Path() + "missing.flash";
  // Unlike a failed search, a missing named file shows a message box.
  m_ui.ExpectMessageBox("There was an error opening Flash Device File: " + strMissing + ".\nContact vendor for help");
  EXPECT_EQ(0, m_lookup.FindFlashDeviceFile(strMissing));
  m_ui.VerifyAllShown();
}

TEST_F(FlashDeviceFileLookupTest, ErrorsAreListedOnceAndTheRunGoesOn) {
  // 999 and x12 are bad, while 3.3 is good, so two errors are expected.
  Put("89_0016_Intel.flash", "<Device Size>\n999\n<VccMin>\n3.3\n<Device Interface>\nx12\n");
  m_lookup.m_astrDeviceFileErrors = {"left over"};
  m_lookup.m_nDeviceFileErrors = 1;
  // The dialog shows 2 errors, not 3, so the search drops the planted "left over" line before
  // reading.
  m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& dlg) {
    EXPECT_EQ("FLASH DEVICE", dlg.m_strFileKind);
    EXPECT_EQ(Folder() + "89_0016_Intel.flash", dlg.m_strFileName);
    EXPECT_EQ(2, dlg.m_nErrors);
    EXPECT_EQ(2u, dlg.m_astrErrors.size());
    dlg.UserClick(IDOK);
  });
  // After the user dismisses the dialog the search still returns 1, and good values such as VccMin
  // are kept.
  EXPECT_EQ(1, m_lookup.FindFlashDeviceFile("89_0016"));
  m_ui.VerifyAllShown();
  EXPECT_EQ(0x33, m_aProms[0].m_nVccMin);
}

TEST_F(FlashDeviceFileLookupTest, OddPromCountsStillFillTheFirstRecord) {
  // A count of 0 still fills record 0, and a count of 99 is held to the array, filling every
  // record.
  m_lookup.m_nPromCount = 0;
  Read("<Device Size>\n9\n");
  EXPECT_EQ(9, m_aProms[0].m_nDeviceSizeExp);
  EXPECT_EQ(0, m_aProms[1].m_nDeviceSizeExp);
  m_lookup.m_nPromCount = 99;
  Read("<Device Size>\n10\n");
  for (const CFlashPromInfo& p : m_aProms) EXPECT_EQ(10, p.m_nDeviceSizeExp);
}

// Every shipped device file is found by its key, reads without a complaint in both
// readers, describes a whole device, and is what the builder would write for it.
TEST(FlashDeviceFileLookup, ShippedDeviceFilesAreCleanAndConsistent) {
  CScriptedUi ui;
  // Building the document loads the manufacturer table from the data folder and must show nothing.
  CZelvorDoc doc(TEST_DATA_DIR "/");
  ui.VerifyAllShown();
  ASSERT_GT(doc.m_nFlashMfr, 0);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(TEST_DATA_DIR "/FlashDevices"))
    if (e.path().extension() == ".flash") names.push_back(e.path().filename().string());
  ASSERT_GE(names.size(), 4u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The key is the first seven characters, as in "bf_00b5", lower-cased to show the finder
    // ignores case.
    ASSERT_GT(name.size(), 14u);
    const std::string key = AsciiLower(name.substr(0, 7));
    PromInfoArray proms{};
    CFlashDeviceFileLookup lookup(proms);
    lookup.m_strWorkDir = TEST_DATA_DIR "/";
    lookup.m_pFlashMfr = &doc.m_aFlashMfr;
    lookup.m_nFlashMfr = doc.m_nFlashMfr;
    ASSERT_EQ(1, lookup.FindFlashDeviceFile(key));
    EXPECT_EQ(0, lookup.m_nDeviceFileErrors);
    const CFlashPromInfo& p = proms[0];
    // The first two characters of the name are the manufacturer id in hex.
    EXPECT_EQ(std::stoi(name.substr(0, 2), nullptr, 16), p.m_nMfrId);
    long long bytes = 0;
    // Blocks times block size over all regions, in long long so large regions cannot overflow,
    // must equal 2 to the device-size exponent.
    for (int r = 0; r < p.m_nEraseRegionCount; ++r)
      bytes += static_cast<long long>(p.m_aEraseRegions[static_cast<size_t>(r)].m_nBlockCount) *
               p.m_aEraseRegions[static_cast<size_t>(r)].m_nBlockSize;
    EXPECT_GT(p.m_nEraseRegionCount, 0);
    EXPECT_EQ(1LL << p.m_nDeviceSizeExp, bytes);
    EXPECT_NE(0, p.m_nVccMin);

    CScanFlashDeviceDef def;
    CFlashDeviceFile file(def);
    file.m_aFlashMfr = doc.m_aFlashMfr;
    file.m_nFlashMfr = doc.m_nFlashMfr;
    file.m_strLoadPath = TEST_DATA_DIR "/FlashDevices/" + name;
    ASSERT_EQ(1, file.LoadFlashDeviceFile());
    EXPECT_EQ(0, file.m_nErrors);
    // The text is compared from <Manufacturer> on, because the header line above it holds a time
    // stamp.
    EXPECT_EQ(name, file.DefaultFileName());
    std::string text;
    // The read is capped at 16 MiB.
    ASSERT_TRUE(ReadWholeFile(file.m_strLoadPath, text, 16u << 20));
    const std::string written = file.FileText();
    EXPECT_EQ(text.substr(text.find("<Manufacturer>")), written.substr(written.find("<Manufacturer>")));
  }
  // The simulated board's JEDEC-only chip: 128 KB, x8, thirty-two 4-KB blocks.
  PromInfoArray proms{};
  CFlashDeviceFileLookup lookup(proms);
  lookup.m_strWorkDir = TEST_DATA_DIR "/";
  lookup.m_pFlashMfr = &doc.m_aFlashMfr;
  lookup.m_nFlashMfr = doc.m_nFlashMfr;
  // 2^17 bytes = 128 KB, and 32 blocks of 0x1000 give the same 0x20000.
  ASSERT_EQ(1, lookup.FindFlashDeviceFile("bf_00b5"));
  EXPECT_EQ(17, proms[0].m_nDeviceSizeExp);
  EXPECT_EQ(0, proms[0].m_nInterface);
  EXPECT_EQ(2, proms[0].m_nCommandSet);
  EXPECT_EQ(32, proms[0].m_aEraseRegions[0].m_nBlockCount);
  EXPECT_EQ(0x1000, proms[0].m_aEraseRegions[0].m_nBlockSize);
}

}  // namespace flash_device_file_lookup_test
}  // namespace tavrin
