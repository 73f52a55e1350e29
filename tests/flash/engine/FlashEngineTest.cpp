// The flash engine's bus level: pin tables, drivers and the bus cycles, scan by
// scan, on a recording port.
#include "flash/engine/FlashEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "flash/engine/FlashBusFixture.h"

namespace tavrin {
namespace flash_engine_test {

using test::FlashBusFixture;
using test::CtlCell;
using test::InCell;
using test::OutCell;

// An empty subclass: these tests use FlashBusFixture's engine, document, recording port and
// helpers as they stand.
class FlashEngine : public FlashBusFixture {};

// Which engine call a table case makes: FlashBusRead, FlashBusWrite or FlashCommandWrite.
enum class Cycle { Read, Write, CommandWrite };

// One row of the cycle table. bAle becomes the setup's m_bAleRequired, bBypass becomes the
// engine's m_bAddressSetupTimeBypass, and astrScans is every scan the call must record, in order,
// in ScanStates' text.
struct CycleCase {
  const char* pszName;
  Cycle cycle;
  int bAle;
  int bBypass;
  std::vector<std::string> astrScans;
};

// Each string is one scan: the address and data bus in hex (D=Z while the data outputs are off),
// then the CE, OE, WE and ALE levels. During the two ALE scans CE, OE and WE are all high.
const std::string kAlePulseHigh = "A=5a D=0000 CE=1 OE=1 WE=1 ALE=1";
const std::string kAlePulseLow = "A=5a D=0000 CE=1 OE=1 WE=1 ALE=0";
const std::string kReadAsserted = "A=5a D=Z CE=0 OE=0 WE=1 ALE=0";
const std::string kReadEnded = "A=5a D=Z CE=1 OE=1 WE=1 ALE=0";
// A write is three scans: address and data set up with CE low and WE high, then WE dropped, then
// CE and WE raised with the data still held.
const std::string kWriteSetup = "A=5a D=1234 CE=0 OE=1 WE=1 ALE=0";
const std::string kWriteStrobe = "A=5a D=1234 CE=0 OE=1 WE=0 ALE=0";
const std::string kWriteEnded = "A=5a D=1234 CE=1 OE=1 WE=1 ALE=0";

// Each case's scan list is compared whole, so an extra, missing or reordered scan fails it.
const std::vector<CycleCase> kCycleCases = {
    // OE and CE asserted with the data outputs off, then released: the second
    // scan captures what the chip drove.
    {"read", Cycle::Read, 0, 0, {kReadAsserted, kReadEnded}},
    // The address goes out on the shared lines first and is latched by an ALE pulse.
    {"read with ALE", Cycle::Read, 1, 0, {kAlePulseHigh, kAlePulseLow, kReadAsserted, kReadEnded}},
    // The bypass has nothing to drop in a read.
    {"read with set-up bypass", Cycle::Read, 0, 1, {kReadAsserted, kReadEnded}},
    {"write", Cycle::Write, 0, 0, {kWriteSetup, kWriteStrobe, kWriteEnded}},
    {"write with ALE", Cycle::Write, 1, 0, {kAlePulseHigh, kAlePulseLow, kWriteSetup, kWriteStrobe, kWriteEnded}},
    // No scan holds address and data before WE.
    {"write with set-up bypass", Cycle::Write, 0, 1, {kWriteStrobe, kWriteEnded}},
    {"write with ALE and set-up bypass", Cycle::Write, 1, 1, {kAlePulseHigh, kAlePulseLow, kWriteStrobe, kWriteEnded}},
    // Word address 2Dh shifted to bus address 5Ah; the command byte in both PROMs' lanes.
    {"command write", Cycle::CommandWrite, 0, 0,
     {"A=5a D=9090 CE=0 OE=1 WE=1 ALE=0", "A=5a D=9090 CE=0 OE=1 WE=0 ALE=0", "A=5a D=9090 CE=1 OE=1 WE=1 ALE=0"}},
};

TEST_F(FlashEngine, BusCyclesScanTheirStepsInOrder) {
  for (int bTurbo : {0, 1}) {
    for (const CycleCase& c : kCycleCases) {
      SCOPED_TRACE(std::string(c.pszName) + (bTurbo ? ", turbo" : ""));
      // Rows and drive cells are reset for each case, so one case's ALE row or leftover cell
      // values cannot show in the next case's scans.
      m_doc.m_flashSetup.FreeRows();
      std::fill(Device().m_pnDriveCells.begin(), Device().m_pnDriveCells.end(), 0);
      AddBusSignals();
      m_doc.m_flashSetup.m_bAleRequired = c.bAle;
      m_engine.m_bAddressSetupTimeBypass = c.bBypass;
      m_engine.m_bTurboProgram = bTurbo;
      // Only the command write uses these. Word address 2Dh shifted by one gives bus address 5Ah,
      // and 90h copied into two 8-bit PROM lanes gives 9090h.
      m_engine.m_nCmdAddressShift = 1;
      m_engine.m_nPromCount = 2;
      m_engine.m_nPromDataWidth = 8;
      PrepareBus();
      switch (c.cycle) {
        case Cycle::Read:
          m_engine.FlashBusRead(0x5A);
          break;
        case Cycle::Write:
          m_engine.FlashBusWrite(0x5A, 0x1234);
          break;
        case Cycle::CommandWrite:
          m_engine.FlashCommandWrite(0x2D, 0x90);
          break;
      }
      EXPECT_EQ(ScanStates(), c.astrScans);
      // Turbo keeps only the capture of a read's last scan.
      std::vector<bool> abCaptures(c.astrScans.size(), !bTurbo);
      if (c.cycle == Cycle::Read) abCaptures.back() = true;
      EXPECT_EQ(ScanCaptures(), abCaptures);
    }
  }
}

// m_nBusValue is what the recording port returns on the data pins. The command read then shows the
// shift: word 10h goes out as bus address 20h in its last scan.
TEST_F(FlashEngine, ReadReturnsTheDataCapturedByItsLastScan) {
  AddBusSignals();
  PrepareBus();
  m_pPort->m_nBusValue = 0xBEEF;
  EXPECT_EQ(m_engine.FlashBusRead(0x10), 0xBEEFu);
  m_engine.m_nCmdAddressShift = 1;
  m_pPort->m_nBusValue = 0x0051;
  EXPECT_EQ(m_engine.FlashCommandRead(0x10), 0x51u);
  EXPECT_EQ(Describe(m_pPort->m_aScans.back().anCells).substr(0, 4), "A=20");
}

// Once g_bFlashAbort is set, each cycle returns before any scan. The read gives 0, and the port
// counts no attempts.
TEST_F(FlashEngine, CyclesDoNothingOnceAborted) {
  AddBusSignals();
  PrepareBus();
  m_pPort->m_nBusValue = 0xBEEF;
  g_bFlashAbort = 1;
  EXPECT_EQ(m_engine.FlashBusRead(0x10), 0u);
  m_engine.FlashBusWrite(0x10, 0x55);
  m_engine.FlashCommandWrite(0x555, 0xAA);
  EXPECT_EQ(m_pPort->m_nAttempts, 0);
}

// nFailAt picks which attempt fails. A write failing at attempt 0 stops after one attempt; a read
// failing at attempt 1 has made two. Either way the run is aborted and scanning is cleared.
TEST_F(FlashEngine, FailingScanStopsTheCycleAndAbortsTheRun) {
  struct Case {
    const char* pszName;
    int nFailAt;
    bool bRead;
    int nAttempts;
  };
  for (const Case& c : {Case{"write fails at its first scan", 0, false, 1},
                        // The data scan of a read failed: nothing was read.
                        Case{"read fails at its last scan", 1, true, 2}}) {
    SCOPED_TRACE(c.pszName);
    // A fresh port per case, so the attempt count checked below belongs to this case alone.
    NewPort();
    m_doc.m_flashSetup.FreeRows();
    AddBusSignals();
    PrepareBus();
    // Set here so the test can see the failure clear it.
    m_doc.m_bScanning = 1;
    m_pPort->m_nBusValue = 0xBEEF;
    m_pPort->m_nFailAt = c.nFailAt;
    if (c.bRead)
      EXPECT_EQ(m_engine.FlashBusRead(0x10), 0u);
    else
      m_engine.FlashBusWrite(0x10, 0x55);
    EXPECT_EQ(m_pPort->m_nAttempts, c.nAttempts);
    EXPECT_EQ(g_bFlashAbort.load(), 1);
    EXPECT_EQ(m_doc.m_bScanning, 0);
  }
}

// The bank row drives "0" from 0 to 7Fh inclusive. The write at 7Fh, the last address inside,
// drives 0 with the control cell enabled. The read at 80h, one past the end, drives the opposite
// value, 1.
TEST_F(FlashEngine, BankSelectDrivesItsValueInsideItsRangeAndTheOppositeOutside) {
  AddBusSignals();
  auto pBank = std::make_unique<CScanFlashSetupInfo>();
  FillRow(*pBank, Device(), test::kPinBank);
  pBank->m_strValue = "0";
  pBank->m_strStartAddress = "0";
  pBank->m_strEndAddress = "7F";
  m_doc.m_flashSetup.m_listFlashBanks.push_back(std::move(pBank));
  PrepareBus();
  const auto bankOut = static_cast<std::size_t>(OutCell(test::kPinBank));
  m_engine.FlashBusWrite(0x7F, 0);
  ASSERT_FALSE(m_pPort->m_aScans.empty());
  EXPECT_EQ(m_pPort->m_aScans.front().anCells[bankOut], 0);
  EXPECT_EQ(m_pPort->m_aScans.front().anCells[static_cast<std::size_t>(CtlCell(test::kPinBank))], 1);
  // Cleared so front() is the read's first scan, not the write's.
  m_pPort->m_aScans.clear();
  m_engine.FlashBusRead(0x80);
  EXPECT_EQ(m_pPort->m_aScans.front().anCells[bankOut], 1);
}

// Cell kinds 1, 2 and 4 select the row's input, output and control cell. Each row must set 1 in
// the device's drive cells at that cell and nowhere else.
TEST_F(FlashEngine, StaticPinsSetTheNamedCellAndSkipAMissingOne) {
  struct Row {
    int nCellKind;
    const char* pszValue;
    int nCell;  // where the value must land
  };
  const std::vector<Row> rows = {
      {1, "1", InCell(test::kPinStatic)},
      {2, "1", OutCell(test::kPinStatic)},
      {4, "1", CtlCell(test::kPinStatic)},
  };
  for (const Row& r : rows) {
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    FillRow(*pRow, Device(), test::kPinStatic);
    pRow->m_nCellKind = r.nCellKind;
    pRow->m_strValue = r.pszValue;
    m_doc.m_flashSetup.m_listFlashStatics.push_back(std::move(pRow));
  }
  // A pin without a control cell: nothing may be written at cell -1.
  auto pNoCell = std::make_unique<CScanFlashSetupInfo>();
  FillRow(*pNoCell, Device(), 0);
  pNoCell->m_nControlCell = -1;
  pNoCell->m_nCellKind = 4;
  pNoCell->m_strValue = "1";
  m_doc.m_flashSetup.m_listFlashStatics.push_back(std::move(pNoCell));
  m_engine.BuildFlashPinTables();
  m_engine.ApplyStaticPins();
  // Every other cell stays 0, including anything at the missing control cell's row.
  std::vector<int> anExpected(Device().m_pnDriveCells.size(), 0);
  for (const Row& r : rows) anExpected[static_cast<std::size_t>(r.nCell)] = 1;
  EXPECT_EQ(Device().m_pnDriveCells, anExpected);
}

// With m_bOeRequired cleared, OE's output and control cells stay 0 in every scan of both a read
// and a write.
TEST_F(FlashEngine, EnableGroupThatIsNotRequiredIsNeverDriven) {
  AddBusSignals();
  m_doc.m_flashSetup.m_bOeRequired = 0;
  PrepareBus();
  m_engine.FlashBusRead(0x10);
  m_engine.FlashBusWrite(0x10, 0x55);
  for (const auto& scan : m_pPort->m_aScans) {
    EXPECT_EQ(scan.anCells[static_cast<std::size_t>(OutCell(test::kPinOe))], 0);
    EXPECT_EQ(scan.anCells[static_cast<std::size_t>(CtlCell(test::kPinOe))], 0);
  }
  // CE is still driven, enabled while inactive too.
  EXPECT_EQ(Device().m_pnDriveCells[static_cast<std::size_t>(OutCell(test::kPinCe))], 1);
  EXPECT_EQ(Device().m_pnDriveCells[static_cast<std::size_t>(CtlCell(test::kPinCe))], 1);
}

// Names map to slots: A2 through A5 at pins 0 to 3, plus A9 and A7. D0 to D3, then D1 a second
// time. CE at index 0, OE2 at index 2.
TEST_F(FlashEngine, PinTablesFollowTheSignalRows) {
  AddSignals("A", 2, 5, 0);
  AddSignal("A9", 6);
  AddSignals("D", 0, 3, test::kPinD0);
  AddSignal("D1", test::kPinD0 + 5);  // overwrites D1 and is counted again
  AddSignal("CE", test::kPinCe, "1");  // a bare name is row 0
  AddSignal("OE2", test::kPinOe, "0");
  AddSignal("ALE", test::kPinAle, "1");
  AddSignal("A7", 7).m_strActive = "1";  // an address row has no active level
  m_engine.BuildFlashPinTables();
  // The counts are accepted rows, duplicates included: four address rows plus A9 and A7 make 6,
  // and D0–D3 plus the second D1 make 5. The maximum is the highest address index, 9, not the
  // count.
  EXPECT_EQ(m_engine.m_nFlashAddrPinCount, 6);
  EXPECT_EQ(m_engine.m_nFlashAddrPinMax, 9);
  EXPECT_EQ(m_engine.m_nFlashDataPinCount, 5);
  EXPECT_EQ(m_engine.m_aFlashDataPins[1].m_nOutputCell, OutCell(test::kPinD0 + 5));
  // A0 was never added, so its slot keeps a null device.
  EXPECT_EQ(m_engine.m_aFlashAddrPins[0].m_pDevice, nullptr);
  EXPECT_EQ(m_engine.m_aFlashAddrPins[9].m_nOutputCell, OutCell(6));
  EXPECT_EQ(m_engine.m_aFlashAddrPins[7].m_bActiveHigh, 0);
  EXPECT_EQ(m_engine.m_aFlashCePins[0].m_bActiveHigh, 1);
  EXPECT_EQ(m_engine.m_aFlashOePins[2].m_bActiveHigh, 0);
  EXPECT_EQ(m_engine.m_aFlashOePins[2].m_pDevice, &Device());
  EXPECT_EQ(m_engine.m_flashAlePin.m_bActiveHigh, 1);
  // A rebuild starts from empty tables.
  m_doc.m_flashSetup.FreeRows();
  m_engine.BuildFlashPinTables();
  EXPECT_EQ(m_engine.m_nFlashAddrPinCount + m_engine.m_nFlashAddrPinMax + m_engine.m_nFlashDataPinCount, 0);
  EXPECT_EQ(m_engine.m_aFlashCePins[0].m_pDevice, nullptr);
  EXPECT_EQ(m_engine.m_flashAlePin.m_pDevice, nullptr);
}

TEST_F(FlashEngine, RowsWithoutACellOrDeviceAreLeftOutAndNeverDriven) {
  AddBusSignals();
  AddSignal("D3", test::kPinD0 + 3).m_nOutputCell = -1;  // overwrites nothing: left out
  CScanFlashSetupInfo& weNoDevice = AddSignal("WE0", test::kPinWe, "0");
  weNoDevice.m_pDevice = nullptr;
  weNoDevice.m_strDevice.clear();
  AddSignal("CE1", test::kPinCe, "0").m_nControlCell = -1;
  m_engine.BuildFlashPinTables();
  // The D3 row with no output cell is refused, so the count stays 16. The CE1 row with no control
  // cell is still taken, with -1 recorded.
  EXPECT_EQ(m_engine.m_nFlashDataPinCount, 16);
  EXPECT_EQ(m_engine.m_aFlashDataPins[3].m_nOutputCell, OutCell(test::kPinD0 + 3));
  EXPECT_EQ(m_engine.m_aFlashCePins[1].m_nControlCell, -1);
  // The WE row without a device replaced nothing: the earlier WE0 stands.
  EXPECT_EQ(m_engine.m_aFlashWePins[0].m_pDevice, &Device());

  // Rows the tables hold with missing cells are skipped by every driver.
  m_engine.m_aFlashDataPins[4].m_nOutputCell = -1;
  // Data slot 4 loses both cells, data slot 5 its device, and address slot 2 both cells. Every
  // driver below must pass over them without touching the drive cells.
  m_engine.m_aFlashDataPins[4].m_nControlCell = -1;
  m_engine.m_aFlashDataPins[5].m_pDevice = nullptr;
  m_engine.m_aFlashAddrPins[2].m_nOutputCell = -1;
  m_engine.m_aFlashAddrPins[2].m_nControlCell = -1;
  // A snapshot, so the check below shows that address pin 2's output cell was not written.
  std::vector<int> anBefore = Device().m_pnDriveCells;
  m_engine.EnableAddressBusOutputs();
  m_engine.SetAddressBusValue(0xFF);
  m_engine.EnableDataBusOutputs();
  m_engine.SetDataBusValue(0xFFFF);
  m_engine.AssertEnableGroup(m_engine.m_aFlashCePins, CFlashEngine::kGroupCe);
  const auto& cells = Device().m_pnDriveCells;
  // An all-ones address and data still leave pin 2 and D5 unset, while D6 is driven to 1.
  EXPECT_EQ(cells[static_cast<std::size_t>(OutCell(2))], anBefore[static_cast<std::size_t>(OutCell(2))]);
  EXPECT_EQ(cells[static_cast<std::size_t>(OutCell(test::kPinD0 + 5))], 0);
  EXPECT_EQ(cells[static_cast<std::size_t>(OutCell(test::kPinD0 + 6))], 1);
  // All ones on the bus, less bit 5 (20h) from the absent row, gives 0xFFDF.
  m_pPort->m_nBusValue = 0xFFFF;
  m_engine.ScanChainCapture();
  // The absent row 5 reads as 0; row 4 falls back on its input cell.
  EXPECT_EQ(m_engine.ReadDataBusValue(), 0xFFDFu);
}

TEST(FlashEngineStatic, HexStringToUIntReadsTheDigitsFromTheRight) {
  struct Case {
    const char* pszText;
    std::uint32_t nValue;
  };
  for (const Case& c : {
           Case{"0x1f", 31},
           Case{"1F", 31},
           Case{"ff", 255},
           Case{"", 0},
           Case{"1G", 16},        // a non-digit counts 0
           Case{"10X5", 5},       // "0X" anywhere drops the first two characters
           Case{"0x", 0},         // too short to lose its prefix: X counts 0
           Case{"FFFFFFFF", 0xFFFFFFFFu},
           Case{"1FFFFFFFF", 0xFFFFFFFFu},  // a ninth digit adds a multiple of 2^32
       }) {
    SCOPED_TRACE(c.pszText);
    EXPECT_EQ(CFlashEngine::HexStringToUInt(c.pszText), c.nValue);
  }
  // Both bounds are inclusive: FFFFh is inside 0..FFFF, while 10000h just above it and FFFh just
  // below 1000h are outside.
  EXPECT_EQ(CFlashEngine::IsAddressInBankRange(0xFFFF, "0", "FFFF"), 1);
  EXPECT_EQ(CFlashEngine::IsAddressInBankRange(0x10000, "0", "FFFF"), 0);
  EXPECT_EQ(CFlashEngine::IsAddressInBankRange(0x0FFF, "0x1000", "0x1FFF"), 0);
}

TEST(FlashEngineStatic, SignalIndexFromNameReadsTheNumberAfterTheSignalLetters) {
  struct Case {
    const char* pszName;
    int nIndex;
  };
  // A name with no digits after its letters, such as OE, ALE or a bare A, gives 0.
  for (const Case& c : {Case{"A12", 12}, Case{"D0", 0}, Case{"CE3", 3}, Case{"OE", 0}, Case{"WE31", 31},
                        Case{"ALE", 0}, Case{"A", 0}}) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(CFlashEngine::SignalIndexFromName(c.pszName), c.nIndex);
  }
}

TEST(FlashEngineStatic, ReplicateToPromsRepeatsTheValueInEveryLane) {
  // No fixture here: ReplicateToProms only needs an engine over some document.
  CZelvorDoc doc(std::string(TEST_DATA_DIR) + "/");
  CFlashEngine engine(doc);
  struct Case {
    int nCount;
    int nWidth;
    std::uint32_t nExpected;
  };
  // nCount lanes of nWidth bits each hold 90h. With two 16-bit lanes it sits at bits 0 and 16,
  // giving 00900090h; a single 32-bit lane holds it once.
  for (const Case& c : {Case{1, 8, 0x90}, Case{2, 8, 0x9090}, Case{4, 8, 0x90909090}, Case{2, 16, 0x00900090},
                        Case{1, 32, 0x90}}) {
    SCOPED_TRACE(std::to_string(c.nCount) + "x" + std::to_string(c.nWidth));
    engine.m_nPromCount = c.nCount;
    engine.m_nPromDataWidth = c.nWidth;
    EXPECT_EQ(engine.ReplicateToProms(0x90), c.nExpected);
  }
  // The shift from word to byte addresses: 8-bit words need 0, 16-bit words 1, 32-bit words 2.
  EXPECT_EQ(WidthToShift(8), 0);
  EXPECT_EQ(WidthToShift(16), 1);
  EXPECT_EQ(WidthToShift(32), 2);
}

}  // namespace flash_engine_test
}  // namespace tavrin
