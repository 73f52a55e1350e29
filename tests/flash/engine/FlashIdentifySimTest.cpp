// Identification of the PROMs through real bus cycles on simulated boards: by
// CFI query, by JEDEC ids with a flash device file, and the information block
// the run prints from what was found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "flash/devicebuilder/FlashDeviceFile.h"
#include "flash/devicebuilder/ScanFlashDeviceDef.h"
#include "flash/engine/DlgFlashIdentifyError.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/FlashEngine.h"
#include "platform/Clock.h"

namespace tavrin {
namespace flash_identify_sim_test {

// Refers to the test fixtures' shared constants instead of copying them, so these tests load the
// same data folder and controller as the fixture does.
const std::string& kDataDir = test::kFlashDataDir;
const std::string& kController = test::kFlashController;
// TEST_FIXTURES_DIR comes from the build; the golden log files are read from its flash subfolder.
const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/flash/";

// Sleeps that take no time; what they were asked for is kept.
class CRecordingClock : public CClockSource {
 public:
  // Calendar time stays at 0 for the whole test.
  std::time_t Now() override { return 0; }
  // Each requested sleep is appended in call order, so a test can compare the exact sequence of
  // slices the engine asked for.
  void Sleep(unsigned nMilliseconds) override { m_anSleeps.push_back(nMilliseconds); }
  std::vector<unsigned> m_anSleeps;
};

// A missing or unreadable file yields an empty vector rather than an error; ExpectGolden turns
// that case into a failure.
std::vector<std::string> ReadLines(const std::string& strPath) {
  std::ifstream in(strPath);
  std::vector<std::string> astr;
  for (std::string str; std::getline(in, str);) astr.push_back(str);
  return astr;
}

class FlashIdentifySim : public test::FlashBoardFixture {
 protected:
  // Hands the recording clock to the fixture, so the engine's delays during identification land in
  // m_anSleeps instead of taking time.
  CClockSource* TestClock() override { return &m_clock; }
  // q counts PROMs from 0; the side-by-side boards use PROMs 0 and 1.
  const CFlashPromInfo& Prom(int q) { return Engine().m_aPromInfo[static_cast<std::size_t>(q)]; }

  // The shared board start with the verbose log on, at the pod's second TCK.
  void OpenBoard(const std::string& strBoard, std::uint32_t nPodId, int nFirstA, int nDataBits, int nDataWidth,
                 int nMaxWidth) {
    // Order matters: the controller must exist in EXTEST before the pod is opened and its pins are
    // used as flash bus rows.
    ASSERT_NO_FATAL_FAILURE(AddController(CScanObj::kModeExtest));
    ASSERT_NO_FATAL_FAILURE(OpenPod(strBoard, nPodId, 1));
    // nFirstA is the first controller address line wired to the bus. It is 1 on 16-bit buses,
    // where the bus has no A0, and 0 on the 8-bit bus.
    ASSERT_TRUE(test::AddFlashBusRows(m_pDoc->m_flashSetup.m_listFlashSignals, Controller(), nFirstA, nDataBits));
    // Verbose info is switched on before the bus starts, so the whole identification is logged for
    // the golden and Has checks.
    Engine().m_bVerboseInfo = 1;
    ASSERT_NO_FATAL_FAILURE(StartBus(nDataBits, nDataWidth, nMaxWidth));
  }
  // A board of one controller and the given chips, wired as the shipped boards are.
  std::string WriteBoard(const std::string& strName, const std::string& strChips) {
    // The chip lines go between the controller device CTL they wire to and the pullups on its
    // chip-select, output-enable and write-enable pins.
    test::WriteFile(File(strName), "pod u1 0x1234\nfloat 1\nclock scans\ndevice CTL " + kController + "\n" +
                                       strChips +
                                       "pullup CTL.CS_N(0)\npullup CTL.OE_N\npullup CTL.WE_N\n");
    return File(strName);
  }
  // The log against a golden file, line by line so that a difference names its line.
  static void ExpectGolden(const std::vector<std::string>& astr, const std::string& strGolden) {
    const std::vector<std::string> astrGolden = ReadLines(kFixtures + strGolden);
    // Without this, a golden path that does not exist would read as empty, and the comparison
    // could pass on an empty log.
    ASSERT_FALSE(astrGolden.empty()) << strGolden;
    for (std::size_t i = 0; i < std::max(astr.size(), astrGolden.size()); ++i)
      EXPECT_EQ(i < astr.size() ? astr[i] : "<none>", i < astrGolden.size() ? astrGolden[i] : "<none>")
          << "line " << i + 1;
  }

  // gtest builds a fresh fixture for each test, so the sleep list starts empty in every test.
  CRecordingClock m_clock;
};

TEST_F(FlashIdentifySim, AmdX16PartIsIdentifiedByItsCfiTable) {
  OpenBoard(kDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1, 16, 16, 16);
  // IdentifyFlashDevices returns 1 when every PROM was identified; the failing cases below return
  // 0.
  ASSERT_EQ(Engine().IdentifyFlashDevices(), 1);
  Engine().ReportPromInfo();
  // Fills m_nTypBlockEraseSecs and m_nTypChipEraseSecs from the exponents read in the CFI table.
  Engine().ComputeEraseTimeouts();
  EXPECT_EQ(g_bFlashAbort.load(), 0);
  EXPECT_EQ(Engine().m_bCfiIdentified, 1);

  const CFlashPromInfo& p = Prom(0);
  // Command set 2 is what the AMD-style JEDEC parts below also get; the Intel pair gets 1.
  EXPECT_EQ(p.m_nCommandSet, 2);
  // 2^21 bytes gives the 0x200000 checked next.
  EXPECT_EQ(p.m_nDeviceSizeExp, 21);
  EXPECT_EQ(p.m_nDeviceSizeBytes, 0x200000u);
  EXPECT_EQ(p.m_nInterface, 2);
  EXPECT_EQ(p.m_nWriteBufferBytes, 32);
  // The regions sum to the device size: 8 x 0x2000 = 0x10000, plus 31 x 0x10000 = 0x1F0000, makes
  // 0x200000.
  ASSERT_EQ(p.m_nEraseRegionCount, 2);
  EXPECT_EQ(p.m_aEraseRegions[0].m_nBlockCount, 8);
  EXPECT_EQ(p.m_aEraseRegions[0].m_nBlockSize, 0x2000);
  EXPECT_EQ(p.m_aEraseRegions[1].m_nBlockCount, 31);
  EXPECT_EQ(p.m_aEraseRegions[1].m_nBlockSize, 0x10000);
  EXPECT_EQ(p.m_nTypBlockEraseExp, 9);
  EXPECT_EQ(p.m_nTypChipEraseExp, 13);
  // 512 ms rounds down to nothing: a second at least; 8192 ms is 8 s.
  EXPECT_EQ(Engine().m_nTypBlockEraseSecs, 1);
  EXPECT_EQ(Engine().m_nTypChipEraseSecs, 8);
  // The devices are back in read mode: the erased array reads back.
  EXPECT_EQ(Engine().FlashBusRead(0x100), 0xFFFFu);
  // The golden file also holds the identification lines, because verbose info is on.
  ExpectGolden(Log(), "prom_info_amd_x16.txt");
}

TEST_F(FlashIdentifySim, TwoIntelX8PartsSideBySideAreIdentifiedAlike) {
  // Byte addresses: the chips' A0 is the bus's A1, the bus has no A0.
  OpenBoard(kDataDir + "boards/flash_intel_x8x2.board", 0x4D59A021, 1, 16, 8, 8);
  ASSERT_EQ(Engine().IdentifyFlashDevices(), 1);
  Engine().ReportPromInfo();
  Engine().ComputeEraseTimeouts();
  EXPECT_EQ(Engine().m_bCfiIdentified, 1);
  for (int q = 0; q < 2; ++q) {
    SCOPED_TRACE(q);
    EXPECT_EQ(Prom(q).m_nCommandSet, 1);
    // Each chip is 16 blocks of 0x10000, which is 0x100000 bytes.
    EXPECT_EQ(Prom(q).m_nDeviceSizeBytes, 0x100000u);
    EXPECT_EQ(Prom(q).m_nInterface, 0);
    ASSERT_EQ(Prom(q).m_nEraseRegionCount, 1);
    EXPECT_EQ(Prom(q).m_aEraseRegions[0].m_nBlockCount, 16);
    EXPECT_EQ(Prom(q).m_aEraseRegions[0].m_nBlockSize, 0x10000);
  }
  // No chip erase time: sixteen blocks of the (at least one second) block time.
  EXPECT_EQ(Engine().m_nTypChipEraseSecs, 16);
  const auto astr = Log();
  // The info block has one column per PROM.
  EXPECT_TRUE(Has(astr, "    Device Size (Bytes) ...............................  0x100000  0x100000"));
  // CFI-identified parts show CFI in the JEDEC ID column, whereas the JEDEC-only part below shows
  // its manufacturer id.
  EXPECT_TRUE(Has(astr, "    PROM JEDEC ID...................................  CFI  CFI"));
  // rfind at position 0 tests for a prefix; two identical parts produce no line starting with
  // Warning.
  EXPECT_FALSE(std::any_of(astr.begin(), astr.end(), [](const std::string& s) { return s.rfind("Warning", 0) == 0; }));
}

TEST_F(FlashIdentifySim, IntelPairWithoutCfiAndNoDeviceFileAsksTheUserAndResets) {
  OpenBoard(kDataDir + "boards/flash_intel_x8x2.board", 0x4D59A021, 1, 16, 8, 8);
  // With embedded CFI info off, the same CFI-capable pair is identified by manufacturer and device
  // id, as the expected log lines show.
  Engine().m_bUseEmbeddedCfiInfo = 0;
  Engine().m_bAmdIdcodeDelay = 0;
  // Exactly one identify error dialog must appear, and it is answered with OK; VerifyAllShown then
  // checks that it did appear.
  m_ui.ExpectDialog<CDlgFlashIdentifyError>(CDlgFlashIdentifyError::IDD,
                                            [](CDialog& dlg) { dlg.UserClick(IDOK); });
  EXPECT_EQ(Engine().IdentifyFlashDevices(), 0);
  m_ui.VerifyAllShown();
  const auto astr = Log();
  EXPECT_TRUE(Has(astr, "     INTEL style device found: Manufacturer ID: 0x89"));
  // The lookup key is the manufacturer id in two hex digits, then the device code in four
  // lowercase hex digits. Ids 0x89 and 0x00A6 give 89_00a6.
  EXPECT_TRUE(Has(astr, "   Looking for Device File: 89_00a6..."));
  EXPECT_TRUE(Has(astr, " ERROR: Device File not found - Filename: 89_00a6"));
  // The reset is issued even though identification failed, and the read after it returns erased
  // data.
  EXPECT_TRUE(Has(astr, "   Issuing RESET command to devices to make sure they are in READ mode ..."));
  EXPECT_EQ(Engine().FlashBusRead(0x100), 0xFFFFu);
}

TEST_F(FlashIdentifySim, JedecOnlyPartIsFoundByTheShippedDeviceFile) {
  // An 8-bit bus: the chip's A0 on the bus's A0.
  const std::string strBoard = WriteBoard(
      "jedec.board",
      "flash U5 jedec x8 128K id 0x01 0x20 blocks 8x16K\nflash U5 A0 CTL.ADDR(0..16)\n"
      "flash U5 D0 CTL.DATA(0..7)\nflash U5 CE CTL.CS_N(0)\nflash U5 OE CTL.OE_N\nflash U5 WE CTL.WE_N\n");
  OpenBoard(strBoard, 0x1234, 0, 8, 8, 8);
  // 250 ms cut into slices of at most 100 ms gives 100, 100 and 50.
  Engine().m_nAmdIdcodeDelayMs = 250;
  ASSERT_EQ(Engine().IdentifyFlashDevices(), 1);
  Engine().ReportPromInfo();
  EXPECT_EQ(Engine().m_bCfiIdentified, 0);
  // The delay goes in slices that each look at the abort flag.
  EXPECT_EQ(m_clock.m_anSleeps, (std::vector<unsigned>{100, 100, 50}));
  const CFlashPromInfo& p = Prom(0);
  EXPECT_EQ(p.m_nMfrId, 1);
  EXPECT_EQ(p.m_nCommandSet, 2);
  // 128K is 0x20000 bytes, which equals 8 blocks of 0x4000.
  EXPECT_EQ(p.m_nDeviceSizeBytes, 0x20000u);
  ASSERT_EQ(p.m_nEraseRegionCount, 1);
  EXPECT_EQ(p.m_aEraseRegions[0].m_nBlockCount, 8);
  EXPECT_EQ(p.m_aEraseRegions[0].m_nBlockSize, 0x4000);
  const auto astr = Log();
  EXPECT_TRUE(Has(astr, "   CFI Query Q did not return expected result"));
  EXPECT_TRUE(Has(astr, "     AMD style device found: Manufacturer ID: 0x1"));
  EXPECT_TRUE(Has(astr, " Looking for Device File: 01_0020..."));
  EXPECT_TRUE(Has(astr, "    PROM JEDEC ID...................................  0x1"));
  // On the 8-bit bus an erased location reads 0xFF, not 0xFFFF.
  EXPECT_EQ(Engine().FlashBusRead(0x100), 0xFFu);
}

// A part the Flash Device Builder writes identifies a JEDEC-only chip that nothing
// shipped knows: the file the builder's pages save is the one the engine reads.
TEST_F(FlashIdentifySim, DeviceFileWrittenByTheBuilderIdentifiesAJedecOnlyPart) {
  const std::string strBoard = WriteBoard(
      "built.board",
      "flash U5 jedec x8 64K id 0x01 0x51 blocks 1x16K,6x8K\nflash U5 A0 CTL.ADDR(0..15)\n"
      "flash U5 D0 CTL.DATA(0..7)\nflash U5 CE CTL.CS_N(0)\nflash U5 OE CTL.OE_N\nflash U5 WE CTL.WE_N\n");
  OpenBoard(strBoard, 0x1234, 0, 8, 8, 8);
  CScanFlashDeviceDef def;
  def.m_mfr.m_nId = 1;
  def.m_mfr.m_strName = "AMD";
  def.m_nAlgorithm = CScanFlashDeviceDef::kAlgorithmAmd;
  def.m_strDeviceCode = "0051";
  // The expected 0x10000 bytes is 2^16, matching the board's 64K.
  def.m_strDeviceSize = "16";
  def.m_nNumEraseBlockRegions = 2;
  // Each region is an index, a block count and a hex block size: 1 x 0x4000 + 6 x 0x2000 =
  // 0x10000.
  def.m_listEraseBlockRegions = {{"0", "1", "4000"}, {"1", "6", "2000"}};
  def.m_strTimeoutSingleByte = "4";
  def.m_strTimeoutBlockErase = "9";
  CFlashDeviceFile file(def);
  // The same string, trailing slash included, becomes the document's work dir below, so the engine
  // searches the folder the file was written to.
  file.m_strWorkDir = File("work") + "/";
  // The folder must exist before WriteFlashDeviceFile can create the file in it.
  std::filesystem::create_directories(file.FlashDeviceFolder());
  ASSERT_TRUE(file.WriteFlashDeviceFile(file.FlashDeviceFolder() + file.DefaultFileName()));
  m_pDoc->m_strWorkDir = file.m_strWorkDir;
  Engine().m_nAmdIdcodeDelayMs = 0;

  ASSERT_EQ(Engine().IdentifyFlashDevices(), 1);
  Engine().ReportPromInfo();
  const CFlashPromInfo& p = Prom(0);
  EXPECT_EQ(p.m_nMfrId, 1);
  EXPECT_EQ(p.m_nCommandSet, 2);
  EXPECT_EQ(p.m_nDeviceSizeBytes, 0x10000u);
  ASSERT_EQ(p.m_nEraseRegionCount, 2);
  EXPECT_EQ(p.m_aEraseRegions[0].m_nBlockCount, 1);
  EXPECT_EQ(p.m_aEraseRegions[0].m_nBlockSize, 0x4000);
  EXPECT_EQ(p.m_aEraseRegions[1].m_nBlockCount, 6);
  EXPECT_EQ(p.m_aEraseRegions[1].m_nBlockSize, 0x2000);
  // The key 01_0051 comes from manufacturer 1 and device code "0051".
  EXPECT_TRUE(Has(Log(), " Looking for Device File: 01_0051..."));
}

TEST_F(FlashIdentifySim, SixteenBitDeviceCodeIsLookedUpWhole) {
  // A x16 part whose device code needs its high byte: only "01_22c4" names its file.
  const std::string strBoard = WriteBoard(
      "x16.board",
      "flash U2 jedec x16 128K id 0x01 0x22C4 blocks 8x16K\nflash U2 A0 CTL.ADDR(1..17)\n"
      "flash U2 D0 CTL.DATA(0..15)\nflash U2 CE CTL.CS_N(0)\nflash U2 OE CTL.OE_N\nflash U2 WE CTL.WE_N\n");
  std::filesystem::create_directories(File("work/FlashDevices"));
  // The same file is copied under a 16-bit code and under an 8-bit code, so the log shows which
  // key the engine built.
  std::filesystem::copy_file(kDataDir + "FlashDevices/01_0020_AMD.flash", File("work/FlashDevices/01_22C4_x16.flash"));
  std::filesystem::copy_file(kDataDir + "FlashDevices/01_0020_AMD.flash", File("work/FlashDevices/01_00C4_x8.flash"));
  m_pDoc->m_strWorkDir = File("work") + "/";
  OpenBoard(strBoard, 0x1234, 1, 16, 16, 16);
  Engine().m_bAmdIdcodeDelay = 0;
  ASSERT_EQ(Engine().IdentifyFlashDevices(), 1);
  const auto astr = Log();
  EXPECT_TRUE(Has(astr, "        -> Device ID: 22c4"));
  EXPECT_TRUE(Has(astr, " Looking for Device File: 01_22c4..."));
}

TEST_F(FlashIdentifySim, AmdExtendedDeviceCodeBuildsTheKeyFromItsTwoCodes) {
  // After 0x7E follow the two codes 0x22 and 0x01. The engine's key puts the last code high and
  // the first low: 0x0122, so the file is 01_0122.
  const std::string strBoard = WriteBoard(
      "ext.board",
      "flash U5 jedec x8 128K id 0x01 0x7E 0x22 0x01 blocks 8x16K\nflash U5 A0 CTL.ADDR(0..16)\n"
      "flash U5 D0 CTL.DATA(0..7)\nflash U5 CE CTL.CS_N(0)\nflash U5 OE CTL.OE_N\nflash U5 WE CTL.WE_N\n");
  OpenBoard(strBoard, 0x1234, 0, 8, 8, 8);
  Engine().m_bAmdIdcodeDelay = 0;
  m_ui.ExpectDialog<CDlgFlashIdentifyError>(CDlgFlashIdentifyError::IDD,
                                            [](CDialog& dlg) { dlg.UserClick(IDOK); });
  // No file has that key, so identification fails after the error dialog.
  EXPECT_EQ(Engine().IdentifyFlashDevices(), 0);
  m_ui.VerifyAllShown();
  const auto astr = Log();
  EXPECT_TRUE(Has(astr, "        -> Device ID: 122"));
  EXPECT_TRUE(Has(astr, " Looking for Device File: 01_0122..."));
  EXPECT_TRUE(Has(astr, " ERROR: Device File not found - Filename: 01_0122"));
}

TEST_F(FlashIdentifySim, DifferingPartsSideBySideAreWarnedAbout) {
  const std::string strBoard = WriteBoard(
      "pair.board",
      "flash U3 amd x8 1M id 0x01 0xA4 blocks 16x64K buffer 32 times 4 7 10 14\n"
      "flash U4 amd x8 512K id 0x01 0x20 blocks 8x64K times 4 0 9 13\n"
      "flash U3 A0 CTL.ADDR(1..20)\nflash U4 A0 CTL.ADDR(1..19)\n"
      "flash U3 D0 CTL.DATA(0..7)\nflash U4 D0 CTL.DATA(8..15)\n"
      "flash U3 CE CTL.CS_N(0)\nflash U4 CE CTL.CS_N(0)\nflash U3 OE CTL.OE_N\nflash U4 OE CTL.OE_N\n"
      "flash U3 WE CTL.WE_N\nflash U4 WE CTL.WE_N\n");
  // U3 drives data lane 0..7 and U4 lane 8..15, with different sizes and times.
  OpenBoard(strBoard, 0x1234, 1, 16, 8, 8);
  ASSERT_EQ(Engine().IdentifyFlashDevices(), 1);
  Engine().ReportPromInfo();
  Engine().ComputeEraseTimeouts();
  EXPECT_EQ(Prom(0).m_nDeviceSizeBytes, 0x100000u);
  // U3 is 16 x 64K = 0x100000 bytes; U4 is 8 x 64K = 0x80000 bytes.
  EXPECT_EQ(Prom(1).m_nDeviceSizeBytes, 0x80000u);
  // PROM 0's times serve both.
  EXPECT_EQ(Engine().m_nTypBlockEraseSecs, 1);
  // U3's times 10 and 14 give 1024 ms, which is 1 s, and 16384 ms, which is 16 s. U4's 13 would
  // have given 8 s.
  EXPECT_EQ(Engine().m_nTypChipEraseSecs, 16);
  // The golden file holds the info block for the two differing PROMs as the run prints it.
  ExpectGolden(Log(), "prom_info_differing_pair.txt");
}

}  // namespace flash_identify_sim_test
}  // namespace tavrin
