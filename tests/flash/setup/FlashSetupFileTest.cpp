/*
 * Tests the flash setup file reader and writer against a document with two hand-made devices,
 * adjusted so that some of U1's pins lack cells. The fixture fixes the date-line clock so the
 * written text can be repeated exactly. Load writes text to a temporary file and reads it through
 * a CFlashSetupFile bound to the document's setup and a one-device list. FillEverything moves
 * every field away from its default. The tests compare the writer's text with golden fixtures,
 * read it back, and expect one report line per bad value. They also cover the reader's tolerance
 * for layout, the reset on load, open and write failures, and the static address and signal-name
 * helpers.
 */
#include "flash/setup/FlashSetupFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "support/DeepFolder.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace flash_setup_file_test {

const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/flash/setup/";

// U1 has pins "1" to "8" with every cell, except pin 7 without an output cell
// and pin 8 without a control cell; U2 is a BYPASS-only device and so not in
// the list rows are resolved against.
class FlashSetupFile : public ::testing::Test {
 protected:
  // Pin indexes count from 0, so indexes 6 and 7 are pins "7" and "8", and index 2 is pin "3". The
  // safe value '0' and disable value 1 set on pin "3" are what a bank row on that pin reads back.
  FlashSetupFile() {
    test::AddHandMadeDevices(m_doc, 2, {2}, 8);
    CScanObj& u1 = *m_doc.m_listDevices.front();
    u1.m_ppPins[6].m_nOutputCell = -1;
    u1.m_ppPins[7].m_nControlCell = -1;
    u1.m_ppPins[2].m_chOutputSafe = '0';
    u1.m_ppPins[2].m_nDisval = 1;
    m_apDevices.push_back(&u1);
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 4;
    when.tm_wday = 5;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    FixDateLineClock(&when);
  }
  // Releases the fixed clock so later tests see real time.
  ~FlashSetupFile() override { FixDateLineClock(nullptr); }

  // Reads text as a setup file into the document's setup.
  CFlashSetupFile Load(const std::string& strText) {
    const std::string strPath = m_dir.Path() + "setup.fls";
    EXPECT_TRUE(WriteWholeFile(strPath, strText));
    CFlashSetupFile file(m_doc.m_flashSetup, m_apDevices);
    EXPECT_EQ(1, file.LoadFlashSetupFile(strPath));
    return file;
  }
  // Returns a reference to the row, now owned by the list, so callers can set the remaining
  // fields.
  CScanFlashSetupInfo& AddRow(CFlashSetupRecord::RowList& rows, const std::string& strPin) {
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_strDevice = "DUT1";
    pRow->m_strDut = "U1";
    pRow->m_strPin = strPin;
    rows.push_back(std::move(pRow));
    return *rows.back();
  }
  // Every field away from its default, and rows of each table, one with an
  // empty Active and a note that starts with 1, one bank row with empty
  // addresses as the Bank page may leave them.
  void FillEverything() {
    CFlashSetupRecord& s = m_doc.m_flashSetup;
    // The blank inside the path checks that inner blanks survive writing and reading.
    s.m_strFlashDataFile = "/boards/flash image.s19";
    s.m_nPromDataWidth = 16;
    s.m_nPromMaxDataWidth = 16;
    s.m_nPromDataBusWidth = 32;
    s.m_nPromBaseAddress = 0x1F000;
    s.m_bAutoExtestRequired = 0;
    s.m_bAutoBypassUnused = 1;
    s.m_bTurboProgram = s.m_bSkipErase = 1;
    s.m_bVerboseErase = s.m_bVerboseWrite = s.m_bVerboseInfo = 0;
    // Retry counts of 0 and 255 are the ends of the range the reader accepts.
    s.m_nEraseRetryCount = 0;
    s.m_nWriteRetryCount = 255;
    s.m_bUseFileAddress = 0;
    s.m_bUseFileAddressSubOffset = 1;
    s.m_nFileAddressAddOffset = 0x10;
    // 0xFFFFFFFF and 4294967295 are the largest 32-bit values, so the round trip would show any
    // truncation.
    s.m_nFileAddressSubtractOffset = 0xFFFFFFFF;
    s.m_nFileOverrideAddress = 0xABC;
    s.m_bSkipVerifyErrors = 1;
    s.m_bCeRequired = s.m_bOeRequired = 0;
    s.m_bAleRequired = 1;
    s.m_bResetChainBeforeProgram = s.m_bUseEmbeddedCfiInfo = 0;
    s.m_bForceSpecifiedTableLookup = 1;
    s.m_strFlashDeviceFile = "01_227E_AMD.flash";
    s.m_bAmdIdcodeDelay = 0;
    s.m_nAmdIdcodeDelayMs = 4294967295u;
    s.m_bAmdUseUnlockBitAlgorithm = 0;
    s.m_bIntelSupportsLockBit = s.m_bAddressSetupTimeBypass = 1;
    s.m_bIntelAutoUnlockBlocks = 0;
    CScanFlashSetupInfo& a0 = AddRow(s.m_listFlashSignals, "1");
    a0.m_strSignal = "A0";
    a0.m_strNote = "1 low address line";
    CScanFlashSetupInfo& ce = AddRow(s.m_listFlashSignals, "2");
    ce.m_strSignal = "CE0";
    ce.m_strActive = "0";
    ce.m_strNote = "chip enable";
    CScanFlashSetupInfo& bank = AddRow(s.m_listFlashBanks, "3");
    bank.m_strValue = "1";
    // The start address is left empty and the end uses a lower-case 0x prefix. Reading turns them
    // into "0" and "1FF".
    bank.m_strEndAddress = "0x1ff";
    CScanFlashSetupInfo& out = AddRow(s.m_listFlashStatics, "4");
    out.m_strCell = "OUT";
    out.m_strValue = "0";
    out.m_strNote = "write protect";
    // A second row on pin "4" with another cell is not a duplicate of the OUT row.
    CScanFlashSetupInfo& tri = AddRow(s.m_listFlashStatics, "4");
    tri.m_strCell = "TRI";
    tri.m_strValue = "1";
  }
  std::string Golden(const std::string& strName) {
    std::string strText;
    EXPECT_TRUE(ReadWholeFile(kFixtures + strName, strText, 16u << 20)) << strName;
    return strText;
  }

  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  CZelvorDoc m_doc{std::string(TEST_DATA_DIR) + "/"};
  std::vector<CScanObj*> m_apDevices;
};

TEST_F(FlashSetupFile, DefaultSetupIsWrittenAsTheGoldenFile) {
  // SetToolbarDefaults puts each field at the value the defaults fixture records.
  m_doc.m_flashSetup.SetToolbarDefaults();
  EXPECT_EQ(Golden("defaults.fls"), CFlashSetupFile::SetupFileText(m_doc.m_flashSetup));
}

TEST_F(FlashSetupFile, FullSetupRoundTripsThroughTheGoldenFile) {
  FillEverything();
  const std::string strGolden = Golden("full.fls");
  ASSERT_EQ(strGolden, CFlashSetupFile::SetupFileText(m_doc.m_flashSetup));

  // Returned to defaults first, so every value checked below must come from the file.
  m_doc.m_flashSetup.SetToolbarDefaults();
  CFlashSetupFile file = Load(strGolden);
  EXPECT_EQ(std::vector<std::string>{}, file.m_astrSyntaxErrors);
  const CFlashSetupRecord& s = m_doc.m_flashSetup;
  EXPECT_EQ("/boards/flash image.s19", s.m_strFlashDataFile);
  EXPECT_EQ(0x1F000u, s.m_nPromBaseAddress);
  EXPECT_EQ(0xFFFFFFFFu, s.m_nFileAddressSubtractOffset);
  EXPECT_EQ(1, s.m_bUseFileAddressSubOffset);
  EXPECT_EQ(0, s.m_bUseFileAddress);
  EXPECT_EQ(255, s.m_nWriteRetryCount);
  EXPECT_EQ(4294967295u, s.m_nAmdIdcodeDelayMs);
  EXPECT_EQ("01_227E_AMD.flash", s.m_strFlashDeviceFile);
  ASSERT_EQ(2u, s.m_listFlashSignals.size());
  const CScanFlashSetupInfo& a0 = *s.m_listFlashSignals.front();
  // The empty level stays empty and the note keeps its leading 1.
  EXPECT_EQ("", a0.m_strActive);
  EXPECT_EQ("1 low address line", a0.m_strNote);
  EXPECT_EQ("DUT1", a0.m_strDevice);
  // Reading resolves the row against U1, which fills in the device name and pin "1"'s output cell.
  EXPECT_EQ(1, a0.m_nOutputCell);
  ASSERT_EQ(1u, s.m_listFlashBanks.size());
  EXPECT_EQ("0", s.m_listFlashBanks.front()->m_strStartAddress);
  EXPECT_EQ("1FF", s.m_listFlashBanks.front()->m_strEndAddress);
  // The bank on pin "3" takes the safe value and disable value the fixture set on that pin.
  EXPECT_EQ('0', s.m_listFlashBanks.front()->m_cSafeOut);
  EXPECT_EQ(1, s.m_listFlashBanks.front()->m_nDisableValue);
  ASSERT_EQ(2u, s.m_listFlashStatics.size());
  EXPECT_EQ(4, s.m_listFlashStatics.back()->m_nCellKind);

  // What was read is written again as it was, but the bank addresses, which
  // a file gives in upper case without prefix.
  std::string strAgain = CFlashSetupFile::SetupFileText(s);
  // Both strings are ten characters: "0x1ff" plus five blanks, and "1FF" plus seven. Replacing one
  // with the other keeps every later column in place.
  const std::string strTyped = "0x1ff     ";
  const std::size_t nAt = strGolden.find(strTyped);
  ASSERT_NE(std::string::npos, nAt);
  EXPECT_EQ(std::string(strGolden).replace(nAt, strTyped.size(), "1FF       "), strAgain);
}

TEST_F(FlashSetupFile, SkipVerifyLeavesTheVerifyErrorsItemOut) {
  // With skip-verify on, the verify-errors item is not written, so reading back leaves it at 0
  // even though it was 1 here.
  m_doc.m_flashSetup.m_bSkipVerify = 1;
  m_doc.m_flashSetup.m_bSkipVerifyErrors = 1;
  const std::string strText = CFlashSetupFile::SetupFileText(m_doc.m_flashSetup);
  EXPECT_EQ(std::string::npos, strText.find("<Setup Skip Verify Errors Option>"));
  Load(strText);
  EXPECT_EQ(1, m_doc.m_flashSetup.m_bSkipVerify);
  EXPECT_EQ(0, m_doc.m_flashSetup.m_bSkipVerifyErrors);
}

// One bad value line after its tag: the report, and the field as it ends.
TEST_F(FlashSetupFile, EachBadValueIsReportedOnItsOwnLine) {
  const CFlashSetupRecord& s = m_doc.m_flashSetup;
  struct Case {
    const char* pszText;
    const char* pszReport;  // "" for none
    std::function<bool()> fieldOk;
  };
  const Case cases[] = {
      {"<Setup Prom Data Width>\n12", "<Prom Data Width> <invalid bus width, set to default of 8> 12",
       [&] { return s.m_nPromDataWidth == 8; }},
      {"<Setup Prom Max Data Width>\nwide", "<Prom Max Data Width> <invalid bus width, set to default of 8> wide",
       [&] { return s.m_nPromMaxDataWidth == 8; }},
      {"<Setup Prom Data Bus Width>\n64", "<Prom Data Bus Width> <invalid bus width, set to default of 8> 64",
       [&] { return s.m_nPromDataBusWidth == 8; }},
      // Retry counts outside 0 to 255 take the default, never the value.
      {"<Setup Erase Retry Count>\n300", "<Erase Retry Count> <Must be number from 0 to 255> 300",
       [&] { return s.m_nEraseRetryCount == 3; }},
      {"<Setup Write Retry Count>\n-1", "<Write Retry Count> <Must be number from 0 to 255> -1",
       [&] { return s.m_nWriteRetryCount == 3; }},
      {"<Setup Write Retry Count>\n99999999999", "<Write Retry Count> <Must be number from 0 to 255> 99999999999",
       [&] { return s.m_nWriteRetryCount == 3; }},
      {"<Setup AMD IdCode Delay mSec>\n-5",
       "<Amd Idcode Delay mSec> <Amd Idcode delay must be between 0 and 4,294,967,295.> -5",
       [&] { return s.m_nAmdIdcodeDelayMs == 20; }},
      {"<Setup AMD IdCode Delay mSec>\n4294967296",
       "<Amd Idcode Delay mSec> <Amd Idcode delay must be between 0 and 4,294,967,295.> 4294967296",
       [&] { return s.m_nAmdIdcodeDelayMs == 20; }},
      {"<Setup Prom Base Address>\n0x123456789", "<Prom Base Address address> <invalid addresses/range> 0x123456789",
       [&] { return s.m_nPromBaseAddress == 0; }},
      {"<Setup File Address Add Offset>\n12G4", "<File Address Add Offset> <invalid addresses/range> 12G4",
       [&] { return s.m_nFileAddressAddOffset == 0; }},
      {"<Setup File Address Subtract Offset>\n-1", "<File Address Subtract Offset> <invalid addresses/range> -1",
       [&] { return s.m_nFileAddressSubtractOffset == 0; }},
      {"<Setup File Override Address>\nx", "<Override Address> <invalid addresses/range> x",
       [&] { return s.m_nFileOverrideAddress == 0; }},
      // Only the first word counts; "0x" alone is 0.
      {"<Setup Prom Base Address>\n0x1FF and more", "", [&] { return s.m_nPromBaseAddress == 0x1FF; }},
      {"<Setup Prom Base Address>\n0x", "", [&] { return s.m_nPromBaseAddress == 0; }},
      {"<Setup Signal>\nQ7 U1 1", "<signal> <invalid signal> Q7 U1 1", [&] { return s.m_listFlashSignals.empty(); }},
      {"<Setup Signal>\nA32 U1 1", "<signal> <invalid signal> A32 U1 1",
       [&] { return s.m_listFlashSignals.empty(); }},
      {"<Setup Signal>\nA0 U9 1", "<signal> <invalid DUT> U9", [&] { return s.m_listFlashSignals.empty(); }},
      // A BYPASS-only device is no DUT.
      {"<Setup Signal>\nA0 U2 1", "<signal> <invalid DUT> U2", [&] { return s.m_listFlashSignals.empty(); }},
      {"<Setup Signal>\nA0 U1 7", "<signal> <PinNum, or no OUTPUT cell> A0 U1 7",
       [&] { return s.m_listFlashSignals.empty(); }},
      {"<Setup Signal>\nA0 U1 99", "<signal> <PinNum, or no OUTPUT cell> A0 U1 99",
       [&] { return s.m_listFlashSignals.empty(); }},
      {"<Setup Signal>\nWE0 U1 1 write strobe", "<signal> <invalid Active> WE0 U1 1 write strobe",
       [&] { return s.m_listFlashSignals.empty(); }},
      {"<Setup Signal>\nOE U1 1 -", "<signal> <invalid Active> OE U1 1 -",
       [&] { return s.m_listFlashSignals.empty(); }},
      {"<Setup Signal>\nA0 U1 1\nA0 U1 2", "<signal> <Duplicate Signal,PinNum, or PinNum-cell> A0 U1 2",
       [&] { return s.m_listFlashSignals.size() == 1; }},
      {"<Setup Signal>\nA0 U1 1\nD0 U1 1", "<signal> <Duplicate Signal,PinNum, or PinNum-cell> D0 U1 1",
       [&] { return s.m_listFlashSignals.size() == 1; }},
      // A multiplexed bus shares the pin.
      {"<Setup ALE Required Flag>\nALE_REQUIRED\n<Setup Signal>\nA0 U1 1\nD0 U1 1", "",
       [&] { return s.m_listFlashSignals.size() == 2; }},
      {"<Setup Bank>\nU9 1 0 FF 1", "<bank> <invalid DUT> U9", [&] { return s.m_listFlashBanks.empty(); }},
      {"<Setup Bank>\nU1 7 0 FF 1", "<bank> <invalid DUT, PinNum, or no OUTPUT cell> U1 7 0 FF 1",
       [&] { return s.m_listFlashBanks.empty(); }},
      {"<Setup Bank>\nU1 1 0x10G FF 1", "<bank> <invalid Start Address> U1 1 0x10G FF 1",
       [&] { return s.m_listFlashBanks.empty(); }},
      {"<Setup Bank>\nU1 1 0 1FFFFFFFF 1", "<bank> <invalid End Address> U1 1 0 1FFFFFFFF 1",
       [&] { return s.m_listFlashBanks.empty(); }},
      {"<Setup Bank>\nU1 1 100 100 1", "<bank> <invalid Addresses, End must come after start> U1 1 100 100 1",
       [&] { return s.m_listFlashBanks.empty(); }},
      {"<Setup Bank>\nU1 1 0 FF high", "<bank> <invalid Value> U1 1 0 FF high",
       [&] { return s.m_listFlashBanks.empty(); }},
      {"<Setup Bank>\nU1 1 OUT 0x100 0x1FF 1 upper half", "",
       [&] {
         // The OUT word between pin and start is accepted, the start "0x100" is stored as "100",
         // and the words after the value become the note.
         return s.m_listFlashBanks.size() == 1 && s.m_listFlashBanks.front()->m_strStartAddress == "100" &&
                s.m_listFlashBanks.front()->m_strNote == "upper half";
       }},
      {"<Setup Static>\nU9 1 OUT 1", "<static> <invalid DUT> U9", [&] { return s.m_listFlashStatics.empty(); }},
      {"<Setup Static>\nU1 8 TRI 1", "<static> <invalid DUT, PinNum, Cell, or no OUTPUT cell> U1 8 TRI 1",
       [&] { return s.m_listFlashStatics.empty(); }},
      {"<Setup Static>\nU1 1 out 1", "<static> <invalid DUT, PinNum, Cell, or no OUTPUT cell> U1 1 out 1",
       [&] { return s.m_listFlashStatics.empty(); }},
      {"<Setup Static>\nU1 1 IN x", "<static> <invalid Value> U1 1 IN x", [&] { return s.m_listFlashStatics.empty(); }},
      {"<Setup Static>\nU1 1 OUT 1\nU1 1 OUT 0", "<static> <Duplicate Signal,PinNum, or PinNum-cell> U1 1 OUT 0",
       [&] { return s.m_listFlashStatics.size() == 1; }},
      // A Signal row on a pin that a Static row already holds.
      {"<Setup Static>\nU1 1 OUT 1\n<Setup Signal>\nA0 U1 1",
       "<signal> <Duplicate Signal,PinNum, or PinNum-cell> A0 U1 1",
       [&] { return s.m_listFlashSignals.empty(); }},
  };
  // Each Load resets the setup first, so one case's rows never carry into the next. Rejected
  // values fall back to 8 for widths, 3 for retries, 20 for the delay and 0 for addresses.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    CFlashSetupFile file = Load(c.pszText);
    // An empty report string means the case expects no error line.
    const std::vector<std::string> expected =
        *c.pszReport ? std::vector<std::string>{c.pszReport} : std::vector<std::string>{};
    EXPECT_EQ(expected, file.m_astrSyntaxErrors);
    EXPECT_EQ(static_cast<int>(expected.size()), file.m_nSyntaxErrors);
    EXPECT_TRUE(c.fieldOk());
  }
}

TEST_F(FlashSetupFile, ReaderIsForgivingAboutWhereTagsAndValuesStand) {
  CFlashSetupFile file = Load(
      "no item yet\r\n"
      "xx <Setup Turbo Program Option> 16 yy\r\n"
      "\tturbo_program  \r\n"
      "<Setup Prom Data Width> 32\r\n"
      "16\r\n"
      "// a comment\r\n"
      "12\r\n"
      "<Setup Prom Max Data Width>\n"
      "12\n"
      "16\n"
      "<Setup Prom Data Bus Width>\n"
      "/x\n"
      "<Setup Skip Verify Option>\n"
      "maybe\n"
      "<Setup Ignore File Address>\n"
      "IGNORE_FILE_ADDRESS\n"
      "<Setup Signal>\n"
      "ce U1 2 0 chip enable\n"
      "A3 U1 3 first address line\n"
      "<Setup DataFile>\n"
      "  /data/with  two blanks.hex  ");
  const CFlashSetupRecord& s = m_doc.m_flashSetup;
  // The value line below the tag is read, with a leading tab, trailing blanks and lower case. The
  // "16" on the tag line is ignored.
  EXPECT_EQ(1, s.m_bTurboProgram);
  // The value on the tag line is not read; a bad later value ends at 8.
  EXPECT_EQ(8, s.m_nPromDataWidth);
  // Each value line after a tag is read in turn, so the bad 12 falls back to 8 and the following
  // 16 replaces it.
  EXPECT_EQ(16, s.m_nPromMaxDataWidth);
  EXPECT_EQ(8, s.m_nPromDataBusWidth);
  // The value line "maybe" still leaves skip-verify on.
  EXPECT_EQ(1, s.m_bSkipVerify);
  EXPECT_EQ(1, s.m_bIgnoreFileAddress);
  // The ignore-file-address item also turns use-file-address off.
  EXPECT_EQ(0, s.m_bUseFileAddress);
  // Blanks around the path are trimmed, but the two blanks inside it stay.
  EXPECT_EQ("/data/with  two blanks.hex", s.m_strFlashDataFile);
  ASSERT_EQ(2u, s.m_listFlashSignals.size());
  // "ce" is stored as "CE0": upper-cased and given the number 0.
  EXPECT_EQ("CE0", s.m_listFlashSignals.front()->m_strSignal);
  EXPECT_EQ("0", s.m_listFlashSignals.front()->m_strActive);
  EXPECT_EQ("chip enable", s.m_listFlashSignals.front()->m_strNote);
  // "first" is not a level, so the row has no Active and its note begins with that word.
  EXPECT_EQ("", s.m_listFlashSignals.back()->m_strActive);
  EXPECT_EQ("first address line", s.m_listFlashSignals.back()->m_strNote);
  EXPECT_EQ((std::vector<std::string>{"<Prom Data Width> <invalid bus width, set to default of 8> 12",
                                      "<Prom Max Data Width> <invalid bus width, set to default of 8> 12",
                                      "<Prom Data Bus Width> <invalid bus width, set to default of 8> /x"}),
            file.m_astrSyntaxErrors);
}

// An unknown DUT is reported once per table. U7's three signal rows give one line, and the second
// U7 static row, after U8's, gives none.
TEST_F(FlashSetupFile, UnknownDutIsReportedOncePerTable) {
  CFlashSetupFile file = Load(
      "<Setup Signal>\nA0 U7 1\nA1 U7 2\nA2 U7 3\n"
      "<Setup Bank>\nU7 1 0 FF 1\n"
      "<Setup Static>\nU7 1 OUT 1\nU8 1 OUT 1\nU7 2 OUT 1\n");
  EXPECT_EQ((std::vector<std::string>{"<signal> <invalid DUT> U7", "<bank> <invalid DUT> U7",
                                      "<static> <invalid DUT> U7", "<static> <invalid DUT> U8"}),
            file.m_astrSyntaxErrors);
}

// The reset sets the max width back to 8, extest back to required and the rows to empty, but
// accepted stays 1.
TEST_F(FlashSetupFile, LoadResetsTheSetupFirstAndKeepsTheCheckFlags) {
  CFlashSetupRecord& s = m_doc.m_flashSetup;
  s.m_nPromMaxDataWidth = 32;
  s.m_bAutoExtestRequired = 0;
  s.m_bFlashSetupAccepted = 1;
  s.m_listFlashSignals.push_back(std::make_unique<CScanFlashSetupInfo>());
  Load("<Setup Turbo Program Option>\nTURBO_PROGRAM\n");
  EXPECT_EQ(8, s.m_nPromMaxDataWidth);
  EXPECT_EQ(1, s.m_bAutoExtestRequired);
  EXPECT_EQ(1, s.m_bFlashSetupAccepted);
  EXPECT_TRUE(s.m_listFlashSignals.empty());
}

// A file that cannot be opened returns 0 with a message and changes nothing. The same message,
// with the reason given, appears when writing into a missing folder or to a path that is too long.
TEST_F(FlashSetupFile, FileThatCannotBeOpenedLeavesTheSetupAlone) {
  CFlashSetupRecord& s = m_doc.m_flashSetup;
  s.m_nPromDataWidth = 16;
  const std::string strMissing = m_dir.Path() + "missing.fls";
  m_ui.ExpectMessageBox("There was an error opening Flash Setup File: " + strMissing + ".\nContact vendor for help");
  CFlashSetupFile file(s, m_apDevices);
  EXPECT_EQ(0, file.LoadFlashSetupFile(strMissing));
  EXPECT_EQ(16, s.m_nPromDataWidth);

  const std::string strNoFolder = m_dir.Path() + "no/such/folder.fls";
  m_ui.ExpectMessageBox("There was an error opening Flash Setup File: " + strNoFolder +
                        ".\nMake sure file exists.\nThe folder does not exist.");
  EXPECT_EQ(0, file.WriteFlashSetupFile(strNoFolder));

  // A file the system could not open again is not written.
  const test::CDeepFolder deep(m_dir.Path(), 4090);
  const std::string strTooLong = deep.Path() + "/a.fls";
  m_ui.ExpectMessageBox("There was an error opening Flash Setup File: " + strTooLong +
                        ".\nMake sure file exists.\nThe path is too long.");
  EXPECT_EQ(0, file.WriteFlashSetupFile(strTooLong));
  EXPECT_TRUE(deep.Entries().empty());
  m_ui.VerifyAllShown();
}

TEST_F(FlashSetupFile, AddressAndSignalNameRules) {
  struct {
    const char* pszText;
    int bValid;
  } const addresses[] = {{"", 1}, {"1f", 1}, {"FFFFFFFF", 1}, {"123456789", 0}, {"1 2", 0}, {"0x10", 0}};
  for (const auto& c : addresses) {
    SCOPED_TRACE(c.pszText);
    EXPECT_EQ(c.bValid, CFlashSetupFile::IsValidHexAddress(c.pszText, 0));
  }
  // The prefix is removed and the digits are upper-cased; a value without a prefix is kept as it
  // is.
  EXPECT_EQ("1F", CFlashSetupFile::StripHexPrefix("0x1f"));
  EXPECT_EQ("0", CFlashSetupFile::StripHexPrefix("0"));
  EXPECT_EQ(0x1Fu, CFlashSetupFile::HexAddressToUInt("1f"));
  // The end must be strictly greater than the start: FF to FF gives 0.
  EXPECT_EQ(1, CFlashSetupFile::IsEndAfterStart("0x100", "1FF"));
  EXPECT_EQ(0, CFlashSetupFile::IsEndAfterStart("FF", "FF"));
  // A and D need a number from 0 to 31 with no leading zero. CE, OE and WE take such a number or
  // none, and ALE takes none.
  for (const char* psz : {"A0", "A31", "ALE", "D31", "CE", "CE31", "OE0", "WE"}) EXPECT_EQ(1, CFlashSetupFile::IsFlashSignalName(psz)) << psz;
  for (const char* psz : {"A", "A32", "A01", "D-1", "CE32", "ALE0", "WE00", ""}) EXPECT_EQ(0, CFlashSetupFile::IsFlashSignalName(psz)) << psz;
  std::string strLine = "  \tfirst\t second  third ";
  // Leading blanks and tabs are skipped and the first word is returned. The whitespace after the
  // word is removed from the line too, so the line now starts at "second".
  EXPECT_EQ("first", CFlashSetupFile::TakeNextToken(strLine));
  EXPECT_EQ("second  third ", strLine);
}

}  // namespace flash_setup_file_test
}  // namespace tavrin
