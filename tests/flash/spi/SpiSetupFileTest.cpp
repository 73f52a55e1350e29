/*
 * Exercises the SPI setup file reader and writer against golden fixture files and hand-written
 * setup texts. Most tests write text into a temporary folder through Load, which hands the path to
 * LoadSpiSetupFile; the reader fills the fixture's shared m_setup, collects per-line errors in
 * m_astrSetupErrors and reports the list entry it settles on through m_chooseDevice, which the
 * fixture records in m_chosen. The device list is saved to and reread from the same folder, so a
 * part added during one load is still there for the next load in that test. Message boxes and
 * dialogs are answered by the scripted UI in the order each test queues them.
 */
#include "flash/spi/SpiSetupFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "flash/spi/DlgFlashSpiAddDevice.h"
#include "flash/spi/SpiDeviceList.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace spi_setup_file_test {

// The trailing slash lets fixture names be appended directly.
const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/flash/spi/";

// The part the golden files carry.
CScanFlashSpiInfo GoldenPart() {
  // These values are what the golden file's Device Info line holds; changing any one changes the
  // written text and breaks the fixture comparison, and PartLineWith builds every edited part line
  // from this same part.
  CScanFlashSpiInfo part;
  part.m_strMfr = "Winbond";
  part.m_strDevice = "W25Q32";
  part.m_nMfrId = 0xEF;
  part.m_nId2 = 0x40;
  part.m_nId3 = 0x16;
  // Sizes are counted in bits, so this part holds 4,194,304 bytes; the size checks later read 4096
  // bits as 512 bytes the same way.
  part.m_nDeviceSizeBits = 33554432;
  part.m_nPageSize = 256;
  part.m_nCmdWriteEnable = 0x06;
  part.m_nCmdWriteDisable = 0x04;
  part.m_nCmdPageProgram = 0x02;
  part.m_nCmdReadData = 0x03;
  part.m_nProtectionBitMask = 0x1C;
  part.m_nCmdBulkErase = 0xC7;
  part.m_nCmdReadStatus = 0x05;
  part.m_nCmdWriteStatus = 0x01;
  part.m_nCmdReadId = 0x9F;
  part.m_nCmdDeepPowerDown = 0xB9;
  part.m_nCmdPowerRelease = 0xAB;
  part.m_nCmdFastRead = 0x0B;
  part.m_nCmdEnableWriteStatusReg = 0x50;
  part.m_nCmdBlockErase = 0xD8;
  part.m_nBlockSize = 65536;
  part.m_nCmdSectorErase = 0x20;
  part.m_nSectorSize = 4096;
  part.m_nEraseTimeoutSecs = 200;
  part.m_nWriteTimeoutSecs = 3;
  return part;
}

// U1 with pins "1" to "8"; pin 6 has only an input cell, pin 7 only an output
// cell. The device list lives in the test's folder.
class SpiSetupFile : public ::testing::Test {
 protected:
  // Pin n+1 gets input cell 3n, output cell 3n+1 and control cell 3n+2, so pin "2" has input cell
  // 3 and pin "3" output cell 7, as later checks expect; pin "6" has no output cell, pin "7" no
  // input cell, and pins "6" to "8" no control cell.
  SpiSetupFile() {
    m_device.m_strDutName = "DUT1";
    m_device.m_strDeviceName = "U1";
    m_device.AllocatePins(8);
    for (int n = 0; n < 8; ++n) {
      CScanPin& pin = m_device.m_ppPins[static_cast<std::size_t>(n)];
      pin.m_strNumber = std::to_string(n + 1);
      pin.m_nInputCell = n == 6 ? -1 : 3 * n;
      pin.m_nOutputCell = n == 5 ? -1 : 3 * n + 1;
      pin.m_nControlCell = n >= 5 ? -1 : 3 * n + 2;
      pin.m_chOutputSafe = 'X';
      pin.m_nDisval = 0;
    }
    m_apChain.push_back(&m_device);
    m_strDeviceFolder = m_dir.Path();
    m_list.m_pstrDeviceFolder = &m_strDeviceFolder;
    // Each report is recorded as an (entry index, inserted) pair; tests compare the whole vector,
    // so an extra or missing report fails them.
    m_file.m_chooseDevice = [this](std::size_t nEntry, bool bInserted) {
      m_chosen.emplace_back(nEntry, bInserted);
    };
  }
  // The clock is released so that tests after this one see the real time again.
  ~SpiSetupFile() override { FixDateLineClock(nullptr); }

  // Pins the clock the date line reads, so written setup text matches the fixtures byte for byte.
  static void FixClock() {
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 14;
    when.tm_wday = 1;
    when.tm_hour = 12;
    FixDateLineClock(&when);
  }

  // Loads the text as a setup file; returns the reader's result.
  int Load(const std::string& strText) {
    const std::string strPath = m_dir.Path() + "setup.spi";
    CTextWriter writer(strPath);
    writer.Write(strText);
    EXPECT_TRUE(writer.Close());
    // Every Load overwrites the same file; the result is 1 even when lines carry errors, and only
    // an unopenable file gives 0.
    return m_file.LoadSpiSetupFile(strPath);
  }

  static void AddSignal(CSpiFlashSetupRecord& setup, const char* pszSignal, const char* pszPin,
                        const char* pszActive = "", const char* pszIdle = "") {
    // Only the text columns a setup file holds are filled, always on DUT U1; nothing is bound to
    // cells here.
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_strSignal = pszSignal;
    pRow->m_strDut = "U1";
    pRow->m_strPin = pszPin;
    pRow->m_strActive = pszActive;
    pRow->m_strIdle = pszIdle;
    setup.m_listSpiSignals.push_back(std::move(pRow));
  }
  static void AddStatic(CSpiFlashSetupRecord& setup, const char* pszPin, const char* pszCell, const char* pszValue,
                        const char* pszNote) {
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_strDut = "U1";
    pRow->m_strPin = pszPin;
    pRow->m_strCell = pszCell;
    pRow->m_strValue = pszValue;
    pRow->m_strNote = pszNote;
    setup.m_listSpiStatics.push_back(std::move(pRow));
  }
  // A page's list is what the device list file holds, which an add reads again.
  void AddToList(const CScanFlashSpiInfo& part) {
    // The list is saved after each insert because an add during a load reads the file again;
    // without the save that read would miss this part.
    m_list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(part));
    m_list.SaveSpiDeviceFile();
  }
  void EmptyList() {
    // Saved empty as well, so each loop case starts with no entries on disk.
    m_list.Clear();
    m_list.SaveSpiDeviceFile();
  }

  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  CScanObj m_device;
  std::vector<CScanObj*> m_apChain;
  std::string m_strDeviceFolder;
  CSpiDeviceList m_list;
  CSpiFlashSetupRecord m_setup;
  // Declared after m_setup, m_apChain and m_list, so those members are already constructed when
  // m_file takes them.
  CSpiSetupFile m_file{m_setup, m_apChain, m_list};
  std::vector<std::pair<std::size_t, bool>> m_chosen;
};

TEST_F(SpiSetupFile, FullSetupWritesTheGoldenFileAndReadsBackWhole) {
  CSpiFlashSetupRecord setup;
  // The space in the path checks that the data file line is written and read back whole.
  setup.m_strSpiDataFile = "/images/boot loader.hex";
  setup.m_bSpiAutoBypass = 0;
  setup.m_bSpiSkipErase = 1;
  setup.m_bSpiVerboseWrite = 0;
  setup.m_bSpiAutoClearProtection = 0;
  setup.m_bSpiSkipVerifyErrors = 1;
  setup.m_bSpiUseFileAddress = 0;
  setup.m_bSpiFileAddressAddOffset = 1;
  setup.m_nSpiAddOffset = 0x1000;
  setup.m_nSpiSubOffset = 0xABCDEF01;
  AddSignal(setup, "SI", "1");
  AddSignal(setup, "SO", "2");
  AddSignal(setup, "SCK", "3", "", "1");
  AddSignal(setup, "CE", "4", "0");
  AddStatic(setup, "5", "OUT", "1", "");
  // Pin 5 may carry two static rows because their cells differ; a third row on that pin is refused
  // in RowsAreCheckedBoundAndReported.
  AddStatic(setup, "5", "TRI", "0", "WP# high, writes allowed");
  FixClock();
  const CScanFlashSpiInfo part = GoldenPart();
  const std::string strText = CSpiSetupFile::SetupFileText(setup, &part);
  EXPECT_EQ(test::CTempFolder::Read(kFixtures + "full.spi"), strText);

  // With the golden part already listed, the load finds a match and no message box is queued.
  AddToList(GoldenPart());
  ASSERT_EQ(1, m_file.LoadSpiSetupFile(kFixtures + "full.spi"));
  EXPECT_EQ(std::vector<std::string>{}, m_file.m_astrSetupErrors);
  // Read back names upper-cased, yet the list's entry is chosen without a question.
  EXPECT_EQ((std::vector<std::pair<std::size_t, bool>>{{0, false}}), m_chosen);
  // Writing the loaded setup again gives the same text, so the reader keeps every field the writer
  // emits.
  EXPECT_EQ(strText, CSpiSetupFile::SetupFileText(m_setup, &part));
  ASSERT_EQ(4u, m_setup.m_listSpiSignals.size());
  // The second row is SO on pin "2": bound to the chain's device, and as an input signal given
  // cell kind 1, cell "IN" and the pin's input cell 3.
  const CScanFlashSetupInfo& so = **std::next(m_setup.m_listSpiSignals.begin());
  EXPECT_EQ("DUT1", so.m_strDevice);
  EXPECT_EQ(&m_device, so.m_pDevice);
  EXPECT_EQ(1, so.m_nCellKind);
  EXPECT_EQ("IN", so.m_strCell);
  EXPECT_EQ(3, so.m_nInputCell);
  EXPECT_EQ('X', so.m_cSafeOut);
  EXPECT_EQ("WP# high, writes allowed", m_setup.m_listSpiStatics.back()->m_strNote);
  // The TRI static row gets cell kind 4 and keeps its note, spaces included.
  EXPECT_EQ(4, m_setup.m_listSpiStatics.back()->m_nCellKind);
}

TEST_F(SpiSetupFile, SetupWithoutAPartOrVerifyReadsBackCleanly) {
  CSpiFlashSetupRecord setup;
  setup.m_bSpiSkipVerify = 1;
  setup.m_bSpiSkipVerifyErrors = 1;
  FixClock();
  const CScanFlashSpiInfo noPart;
  const std::string strText = CSpiSetupFile::SetupFileText(setup, &noPart);
  EXPECT_EQ(test::CTempFolder::Read(kFixtures + "no_part_skip_verify.spi"), strText);
  // A part with no values writes the same text as no part at all.
  EXPECT_EQ(strText, CSpiSetupFile::SetupFileText(setup, nullptr));

  // These values are set before loading so the checks below show that the load replaced them
  // rather than merging with them.
  m_setup.m_bSpiSkipVerifyErrors = 1;
  m_setup.m_strSpiDataFile = "old.hex";
  AddSignal(m_setup, "SI", "1");
  ASSERT_EQ(1, m_file.LoadSpiSetupFile(kFixtures + "no_part_skip_verify.spi"));
  EXPECT_EQ(0, m_file.m_nSetupErrors);
  // The file carries no part, so no list entry is reported.
  EXPECT_TRUE(m_chosen.empty());
  EXPECT_EQ(1, m_setup.m_bSpiSkipVerify);
  EXPECT_EQ(0, m_setup.m_bSpiSkipVerifyErrors);
  EXPECT_EQ("", m_setup.m_strSpiDataFile);
  EXPECT_TRUE(m_setup.m_listSpiSignals.empty());
  m_ui.VerifyAllShown();
}

TEST_F(SpiSetupFile, ValueLinesFollowTheirItemsRules) {
  struct {
    const char* pszName;
    const char* pszText;
    std::vector<int> anExpected;  // skip erase, skip verify, verbose info, auto bypass, the four address modes
    std::uint32_t nAddOffset;
    std::vector<std::string> astrErrors;
  } const cases[] = {
      {"header only: the values before reading", "//Omvyre SPI Flash Programming Setup File\n",
       {0, 0, 1, 0, 1, 0, 0, 0}, 0, {}},
      {"keywords in any case", "<SPI Setup Skip Erase Option>\nskip_Erase\n<SPI Setup Auto Bypass Unused Devices>\n"
       "\tauto_bypass  \n", {1, 0, 1, 1, 1, 0, 0, 0}, 0, {}},
      {"another word after the keyword clears", "<SPI Setup Skip Erase Option>\nSKIP_ERASE now\n",
       {0, 0, 1, 0, 1, 0, 0, 0}, 0, {}},
      {"anything but DO_VERIFY skips verify", "<SPI Setup Skip Verify Option>\nmaybe\n"
       "<SPI Setup Verbose Info Option>\nmaybe\n", {0, 1, 0, 0, 1, 0, 0, 0}, 0, {}},
      {"a later value wins", "<SPI Setup Skip Verify Option>\nSKIP_VERIFY\ndo_verify\n", {0, 0, 1, 0, 1, 0, 0, 0},
       0, {}},
      {"a mode clears the other three", "<SPI Setup Use File Address Sub Offset>\nUSE_FILE_ADDRESS_SUBTRACT_OFFSET\n",
       {0, 0, 1, 0, 0, 0, 1, 0}, 0, {}},
      {"all SKIP words leave no mode",
       "<SPI Setup Use File Address>\nSKIP_USE_FILE_ADDRESS\n<SPI Setup Use File Address Add Offset>\nSKIP\n"
       "<SPI Setup Use File Address Sub Offset>\nSKIP\n<SPI Setup Ignore File Address>\nSKIP\n",
       {0, 0, 1, 0, 0, 0, 0, 0}, 0, {}},
      {"eight digits in either case", "<SPI Setup File Address Add Offset>\n0XfFfFfFfF rest\n",
       {0, 0, 1, 0, 1, 0, 0, 0}, 0xFFFFFFFF, {}},
      {"the prefix alone", "<SPI Setup File Address Add Offset>\n0x\n", {0, 0, 1, 0, 1, 0, 0, 0}, 0, {}},
      {"nine digits", "<SPI Setup File Address Add Offset>\n0x123456789\n", {0, 0, 1, 0, 1, 0, 0, 0}, 0,
       {"<File Address Add Offset> <invalid addresses/range> 0x123456789"}},
      {"values before the first tag", "SKIP_ERASE\n0x1000\n", {0, 0, 1, 0, 1, 0, 0, 0}, 0, {}},
      {"a tag inside a comment", "//<SPI Setup Skip Erase Option>\nSKIP_ERASE\n", {1, 0, 1, 0, 1, 0, 0, 0}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_file.m_astrSetupErrors.clear();
    // Each case starts from toolbar defaults plus a non-zero offset; the header-only case ends
    // with offset 0, so the load resets it before reading any line.
    m_setup.SetToolbarDefaults();
    m_setup.m_nSpiAddOffset = 0x55;
    // Every case loads with result 1, including the nine-digit offset, which only adds an error
    // line and leaves the offset at 0.
    ASSERT_EQ(1, Load(c.pszText));
    const CSpiFlashSetupRecord& s = m_setup;
    EXPECT_EQ(c.anExpected, (std::vector<int>{s.m_bSpiSkipErase, s.m_bSpiSkipVerify, s.m_bSpiVerboseInfo,
                                              s.m_bSpiAutoBypass, s.m_bSpiUseFileAddress,
                                              s.m_bSpiFileAddressAddOffset, s.m_bSpiFileAddressSubOffset,
                                              s.m_bSpiIgnoreFileAddress}));
    EXPECT_EQ(c.nAddOffset, s.m_nSpiAddOffset);
    EXPECT_EQ(c.astrErrors, m_file.m_astrSetupErrors);
  }
  // The last line of the DataFile section wins; its outer blanks are trimmed while the inner space
  // stays.
  ASSERT_EQ(1, Load("<SPI Setup DataFile>\nfirst.hex\n  /my images/second.hex  \n"));
  EXPECT_EQ("/my images/second.hex", m_setup.m_strSpiDataFile);
}

// Each case is read under a Signal tag; a kept row raises its list's count, and a refused row adds
// an error of the form section, reason, then the row's own words.
TEST_F(SpiSetupFile, RowsAreCheckedBoundAndReported) {
  struct {
    const char* pszName;
    const char* pszRows;  // after the Signal tag; a Static tag may follow
    std::size_t nSignals, nStatics;
    std::vector<std::string> astrErrors;
  } const cases[] = {
      {"a lower-case signal word", "si U1 1\n", 1, 0, {}},
      {"a DUT in another case", "SI u1 1\n", 0, 0, {"<signal> <invalid DUT, PinNum, or no OUTPUT cell> SI u1 1"}},
      {"SI on a pin with only an input cell", "SI U1 6\n", 0, 0,
       {"<signal> <invalid DUT, PinNum, or no OUTPUT cell> SI U1 6"}},
      {"SO on a pin with only an input cell", "SO U1 6\n", 1, 0, {}},
      {"an unknown signal", "WP U1 1\n", 0, 0, {"<signal> <invalid signal> WP U1 1"}},
      {"SCK without its idle level", "SCK U1 3 2\n", 0, 0, {"<signal> <SCK has invalid Idle> SCK U1 3 2"}},
      {"CE without its active level", "CE U1 4\n", 0, 0, {"<signal> <CE has invalid Active> CE U1 4"}},
      {"two signals on one pin", "SI U1 1\nSO U1 1\n", 1, 0,
       {"<signal> <Duplicate Signal,PinNum, or PinNum-cell> SO U1 1"}},
      {"a static row on a signal's pin", "SI U1 1\n<SPI Setup Static>\nU1 1 TRI 1\n", 1, 0,
       {"<static> <Duplicate Signal,PinNum, or PinNum-cell> U1 1 TRI 1"}},
      {"a static pin with two cells", "<SPI Setup Static>\nU1 5 OUT 1\nU1 5 TRI 0\nU1 5 OUT 0\n", 0, 2,
       {"<static> <Duplicate Signal,PinNum, or PinNum-cell> U1 5 OUT 0"}},
      {"a cell the pin lacks, or a lower-case cell", "<SPI Setup Static>\nU1 7 TRI 1\nU1 5 out 1\n", 0, 0,
       {"<static> <invalid DUT, PinNum, Cell, or no OUTPUT cell> U1 7 TRI 1",
        "<static> <invalid DUT, PinNum, Cell, or no OUTPUT cell> U1 5 out 1"}},
      {"a value neither 0 nor 1", "<SPI Setup Static>\nU1 5 OUT high\n", 0, 0,
       {"<static> <invalid Value> U1 5 OUT high"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_file.m_astrSetupErrors.clear();
    // Signal words are matched in any case but DUT and cell names are not; a duplicate pin refuses
    // the later row and keeps the first.
    ASSERT_EQ(1, Load(std::string("<SPI Setup Signal>\n") + c.pszRows));
    EXPECT_EQ(c.nSignals, m_setup.m_listSpiSignals.size());
    EXPECT_EQ(c.nStatics, m_setup.m_listSpiStatics.size());
    EXPECT_EQ(c.astrErrors, m_file.m_astrSetupErrors);
  }
  // Words after SCK's idle level are ignored and the signal name is stored upper-cased.
  ASSERT_EQ(1, Load("<SPI Setup Signal>\nsck U1 3 1 extra words\nSO U1 6\n"));
  const CScanFlashSetupInfo& sck = *m_setup.m_listSpiSignals.front();
  EXPECT_EQ("SCK", sck.m_strSignal);
  EXPECT_EQ("1", sck.m_strIdle);
  EXPECT_EQ("OUT", sck.m_strCell);
  // SCK is bound to the output cell of pin "3", which is 3×2+1.
  EXPECT_EQ(7, sck.m_nOutputCell);
  // SO on pin "6", which has only an input cell, is bound to "IN".
  EXPECT_EQ("IN", m_setup.m_listSpiSignals.back()->m_strCell);
}

TEST_F(SpiSetupFile, MissingFileLeavesTheSetupAlone) {
  m_setup.m_strSpiDataFile = "kept.hex";
  AddSignal(m_setup, "SI", "1");
  const std::string strPath = m_dir.Path() + "none.spi";
  // The message names the full path of the file that could not be opened.
  m_ui.ExpectMessageBox("There was an error opening Flash Setup File: " + strPath + ".\nContact vendor for help");
  // A missing file returns 0 before anything in the setup is cleared, so the data file and signal
  // row survive.
  EXPECT_EQ(0, m_file.LoadSpiSetupFile(strPath));
  EXPECT_EQ("kept.hex", m_setup.m_strSpiDataFile);
  EXPECT_EQ(1u, m_setup.m_listSpiSignals.size());
  m_ui.VerifyAllShown();
}

// The part's line with columns replaced (1-based), or cut after nKeep values.
std::string PartLineWith(const std::vector<std::pair<int, std::string>>& aColumns, int nKeep = 30) {
  // NextSetupWord takes one word at a time off strRest; the word in any listed 1-based column is
  // replaced, and words past nKeep are dropped. For example PartLine(3, "0x1f") changes the third
  // value, which the cases read as m_nMfrId.
  std::string strRest = CSpiSetupFile::DeviceInfoLine(GoldenPart());
  std::string strLine;
  for (int n = 1; n <= nKeep; ++n) {
    std::string strWord = CSpiSetupFile::NextSetupWord(strRest);
    for (const auto& [nColumn, strValue] : aColumns)
      if (n == nColumn) strWord = strValue;
    strLine += strWord + " ";
  }
  return "<SPI Setup Device Info>\n" + strLine + "\n";
}

std::string PartLine(int nColumn = 0, const std::string& strValue = "", int nKeep = 30) {
  // Column 0 matches no word, so PartLine() gives the golden line unchanged.
  return PartLineWith({{nColumn, strValue}}, nKeep);
}

TEST_F(SpiSetupFile, PartLineValuesAreCheckedOneByOne) {
  std::string strThirtyOne = PartLine();
  // "extra" goes in before the final newline, after the trailing space, so it becomes a 31st word.
  strThirtyOne.insert(strThirtyOne.size() - 1, "extra");
  struct {
    const char* pszName;
    std::string strText;
    bool bAccepted;
    // A pointer to member picks the one field an accepted case checks in the added list entry.
    std::uint32_t CScanFlashSpiInfo::*pField;
    std::uint32_t nValue;
  } const cases[] = {
      {"lower-case hex", PartLine(3, "0x1f"), true, &CScanFlashSpiInfo::m_nMfrId, 31},
      {"hex without prefix", PartLine(3, "1F"), true, &CScanFlashSpiInfo::m_nMfrId, 31},
      {"upper-case prefix", PartLine(3, "0X1F"), true, &CScanFlashSpiInfo::m_nMfrId, 31},
      {"the prefix alone", PartLine(4, "0x"), true, &CScanFlashSpiInfo::m_nId2, 0},
      {"three hex digits", PartLine(3, "0x100"), false, nullptr, 0},
      // Two bytes, a page of two.
      {"smallest size", PartLineWith({{6, "16"}, {7, "2"}}), true, &CScanFlashSpiInfo::m_nDeviceSizeBits, 16},
      {"size 8", PartLine(6, "8"), false, nullptr, 0},
      {"largest size", PartLine(6, "2147483648"), true, &CScanFlashSpiInfo::m_nDeviceSizeBits, 0x80000000u},
      {"size 24", PartLine(6, "24"), false, nullptr, 0},
      {"size past 32 bits", PartLine(6, "4294967312"), false, nullptr, 0},
      {"page size 0", PartLine(7, "0"), false, nullptr, 0},
      {"page size of 64 KiB", PartLine(7, "65536"), true, &CScanFlashSpiInfo::m_nPageSize, 65536},
      {"page size past 64 KiB", PartLine(7, "65537"), false, nullptr, 0},
      {"page size of 2^31", PartLine(7, "2147483648"), false, nullptr, 0},
      // 4096 bits hold 512 bytes.
      {"page as large as the part", PartLineWith({{6, "4096"}, {7, "512"}}), true, &CScanFlashSpiInfo::m_nPageSize,
       512},
      {"page larger than the part", PartLineWith({{6, "4096"}, {7, "513"}}), false, nullptr, 0},
      {"digits then letters", PartLine(7, "512k"), true, &CScanFlashSpiInfo::m_nPageSize, 512},
      {"a letter first", PartLine(7, "k512"), false, nullptr, 0},
      {"data flash 2", PartLine(8, "2"), false, nullptr, 0},
      {"erase time-out 0", PartLine(29, "0"), false, nullptr, 0},
      {"the longest time-out the list allows", PartLine(29, "800"), true, &CScanFlashSpiInfo::m_nEraseTimeoutSecs,
       800},
      {"write time-out past it", PartLine(30, "801"), false, nullptr, 0},
      {"no block erase drops the size", PartLine(25, "0x0"), true, &CScanFlashSpiInfo::m_nBlockSize, 0},
      {"block erase without a size", PartLine(26, "0"), false, nullptr, 0},
      {"no sector erase drops the size", PartLine(27, "0"), true, &CScanFlashSpiInfo::m_nSectorSize, 0},
      {"29 values", PartLine(0, "", 29), false, nullptr, 0},
      {"a 31st value is ignored", strThirtyOne, true, &CScanFlashSpiInfo::m_nWriteTimeoutSecs, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // With the list empty, an accepted line brings the question about adding the part, answered
    // Yes; a refused line brings no question and adds nothing.
    EmptyList();
    m_file.m_astrSetupErrors.clear();
    m_file.m_nSetupErrors = 0;
    if (c.bAccepted)
      m_ui.ExpectMessageBox("The Device Info in the Setup file does not match any devices on the list. \n"
                            "Would you like to add the device to the device list?",
                            IDYES);
    // The result is 1 whether or not the part line is accepted; acceptance shows only in the list
    // and the errors.
    ASSERT_EQ(1, Load(c.strText));
    m_ui.VerifyAllShown();
    if (!c.bAccepted) {
      // The single error names the maker and device upper-cased, as read from the first two
      // columns.
      EXPECT_EQ(std::vector<std::string>{"<Mfr: WINBOND; Device: W25Q32 not found in device list and the Device "
                                         "info has errors> "},
                m_file.m_astrSetupErrors);
      EXPECT_EQ(0u, m_list.Count());
      continue;
    }
    EXPECT_EQ(0, m_file.m_nSetupErrors);
    ASSERT_EQ(1u, m_list.Count());
    // The maker is stored upper-cased in the added entry.
    EXPECT_EQ("WINBOND", m_list.At(0).m_strMfr);
    EXPECT_EQ(c.nValue, m_list.At(0).*(c.pField));
  }
}

TEST_F(SpiSetupFile, PartErrorsNameWhatWasReadAndTheLoadingPage) {
  // With m_bDevicePage set, a faulty part line gives the shorter error without the device list
  // wording.
  m_file.m_bDevicePage = 1;
  // A single word leaves the device name empty in the error.
  ASSERT_EQ(1, Load("<SPI Setup Device Info>\nacme\n"));
  // Written without a part's names: the line starts with a number.
  CScanFlashSpiInfo empty;
  // Leading spaces are skipped; an empty part's line starts with numbers, so both names are
  // reported as "0X0".
  ASSERT_EQ(1, Load("<SPI Setup Device Info>\n  " + CSpiSetupFile::DeviceInfoLine(empty) + "\n"));
  EXPECT_EQ((std::vector<std::string>{"<Mfr: ACME; Device: ,Device info has errors> ",
                                      "<Mfr: 0X0; Device: 0X0,Device info has errors> "}),
            m_file.m_astrSetupErrors);
  // Neither faulty line chooses a list entry.
  EXPECT_TRUE(m_chosen.empty());
}

TEST_F(SpiSetupFile, EachMatchAnswerChoosesOrAddsThePart) {
  const std::string kNameQuestion =
      "Device WINBOND:W25Q32 in your setup file is different than the same device in the list.\n"
      "Do you want to add your device to the list with a new name?";
  // The listed part differs from the file's in one opcode, so the names match but the values do
  // not, which brings the name question.
  CScanFlashSpiInfo listed = GoldenPart();
  listed.m_nCmdFastRead = 0;  // one opcode differs from the file's
  CScanFlashSpiInfo other = GoldenPart();
  other.m_strMfr = "Acme";
  other.m_strDevice = "AC25";

  // No: the list's own entry, with the list's values.
  AddToList(other);
  // "Acme" sorts first, leaving the Winbond entry at index 1.
  AddToList(listed);
  m_ui.ExpectMessageBox(kNameQuestion, IDNO);
  // No chooses the existing entry at index 1 with its own values and adds nothing.
  ASSERT_EQ(1, Load(PartLine()));
  EXPECT_EQ((std::vector<std::pair<std::size_t, bool>>{{1, false}}), m_chosen);
  EXPECT_EQ(2u, m_list.Count());

  // Yes, then Cancel in the dialog: nothing changes.
  m_chosen.clear();
  m_ui.ExpectMessageBox(kNameQuestion, IDYES).ExpectDialog(CDlgFlashSpiAddDevice::IDD, [](CDialog& dlg) {
    dlg.UserClick(IDCANCEL);
  });
  // Cancel in the add dialog chooses nothing and leaves two entries.
  ASSERT_EQ(1, Load(PartLine()));
  EXPECT_TRUE(m_chosen.empty());
  EXPECT_EQ(2u, m_list.Count());

  // Yes and Add: the file's values under the name with "~", in the list file
  // too; the upper-cased maker sorts before the list's own spelling.
  m_ui.ExpectMessageBox(kNameQuestion, IDYES)
      .ExpectDialog<CDlgFlashSpiAddDevice>(CDlgFlashSpiAddDevice::IDD, [](CDlgFlashSpiAddDevice& dlg) {
        // The dialog opens in add-only mode with "~" appended to the device name.
        EXPECT_EQ(1, dlg.m_bAddOnly);
        EXPECT_EQ("W25Q32~", dlg.GetDlgItemText(CDlgFlashSpiAddDevice::IDC_DEVICE));
        dlg.UserClick(CDlgFlashSpiAddDevice::IDC_ADD);
      });
  ASSERT_EQ(1, Load(PartLine()));
  m_ui.VerifyAllShown();
  ASSERT_EQ(3u, m_list.Count());
  EXPECT_EQ((std::vector<std::pair<std::size_t, bool>>{{1, true}}), m_chosen);
  // Index 1 now holds the added copy with the file's fast-read opcode 0x0B, so the file's values,
  // not the list's, were stored.
  EXPECT_EQ("W25Q32~", m_list.At(1).m_strDevice);
  EXPECT_EQ(0x0Bu, m_list.At(1).m_nCmdFastRead);
  // A fresh list read from the folder also has three entries, so the add saved the list file.
  CSpiDeviceList reread;
  reread.m_pstrDeviceFolder = &m_strDeviceFolder;
  reread.LoadSpiDeviceFile();
  EXPECT_EQ(3u, reread.Count());

  // Loading the same file again finds the added part: no question, no third copy.
  m_chosen.clear();
  // The added copy's values equal the file's, so it is chosen at once even though its name carries
  // "~".
  ASSERT_EQ(1, Load(PartLine()));
  EXPECT_EQ((std::vector<std::pair<std::size_t, bool>>{{1, false}}), m_chosen);
  EXPECT_EQ(3u, m_list.Count());

  // A part of no name in the list: No adds nothing, Yes adds it.
  m_chosen.clear();
  const std::string kNoMatch =
      "The Device Info in the Setup file does not match any devices on the list. \n"
      "Would you like to add the device to the device list?";
  // Column 2 is the device name; NEWPART matches no entry by name.
  const std::string strNew = PartLine(2, "NEWPART");
  // Two answers are queued for the two loads below: No for the first, Yes for the second.
  m_ui.ExpectMessageBox(kNoMatch, IDNO).ExpectMessageBox(kNoMatch, IDYES);
  ASSERT_EQ(1, Load(strNew));
  EXPECT_TRUE(m_chosen.empty());
  ASSERT_EQ(1, Load(strNew));
  m_ui.VerifyAllShown();
  ASSERT_EQ(4u, m_list.Count());
  // Only the Yes load reports a choice, with the inserted flag set.
  EXPECT_EQ((std::vector<std::pair<std::size_t, bool>>{{2, true}}), m_chosen);
  EXPECT_EQ("NEWPART", m_list.At(2).m_strDevice);
  EXPECT_EQ(0, m_file.m_nSetupErrors);
}

}  // namespace spi_setup_file_test
}  // namespace tavrin
