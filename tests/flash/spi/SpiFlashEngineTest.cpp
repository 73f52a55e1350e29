// The SPI engine's pins, bytes and command frames, scanned through a port that
// plays a small SPI chip: it samples SI at rising edges of SCK while CE is
// active, answers on SO from a script, and records every scan.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "flash/spi/SpiFlashEngine.h"
#include "platform/Clock.h"
#include "support/HandMadeChain.h"
#include "support/NullPort.h"
#include "support/ScriptedUi.h"

namespace tavrin::test {
namespace spi_flash_engine_test {

using Bytes = std::vector<int>;

// Pin n: input cell 3n, output 3n+1, control 3n+2 (0 turns the driver off).
constexpr int kPinSi = 0, kPinSo = 1, kPinSck = 2, kPinCe = 3, kPinStatic = 4;
// For example, CE is pin 3: input cell 9, output cell 10, control cell 11.
constexpr int InCell(int nPin) { return 3 * nPin; }
constexpr int OutCell(int nPin) { return 3 * nPin + 1; }
constexpr int CtlCell(int nPin) { return 3 * nPin + 2; }

// ScanData sees the cells the engine drives on each scan. ReadBackScan fills the captured cells
// for scans that read back, with SO taken from what the chip held before that scan's edge.
class CSpiChipPort : public CNullPort {
 public:
  // bCapture records whether the scan read back. The three levels are the values driven on the
  // output cells of SI, SCK and CE.
  struct Scan {
    bool bCapture = false;
    int nSi = 0, nSck = 0, nCe = 0;
  };
  // One selection of the chip: the bytes it took and the rising edges seen.
  struct Frame {
    Bytes anBytes;
    int nEdges = 0;
  };
  // The answer to an opcode: it starts after nLead whole bytes of the frame.
  struct Answer {
    int nLead = 1;
    Bytes anBytes;
  };

  // A bit is sampled only when CE was active on the previous scan and still is, and SCK goes from
  // 0 to 1. A scan that drops CE closes the frame.
  void ScanData(ScanDeviceList devices) override {
    const std::vector<int>& an = devices[0]->m_pnDriveCells;
    Scan scan{m_bReadBack != 0, an[OutCell(kPinSi)], an[OutCell(kPinSck)], an[OutCell(kPinCe)]};
    m_aScans.push_back(scan);
    m_nCapturedSo = SoNow();  // the capture comes before the update
    // Comparing against m_nCeActive lets the same chip follow either CE polarity.
    const bool bSelected = scan.nCe == m_nCeActive;
    if (m_bSelected && bSelected && m_nSck == 0 && scan.nSck == 1) {
      m_bits.push_back(scan.nSi);
      ++m_nEdges;
    }
    if (m_bSelected && !bSelected) EndFrame();
    m_bSelected = bSelected;
    m_nSck = scan.nSck;
  }
  // Every cell reads back what was driven, except the SO input cell.
  void ReadBackScan(ScanDeviceList devices) override {
    CScanObj* pDevice = devices[0];
    pDevice->m_pnCapturedCells = pDevice->m_pnDriveCells;
    pDevice->m_pnCapturedCells[InCell(kPinSo)] = m_nCapturedSo;
  }

  std::vector<Scan> m_aScans;
  std::vector<Frame> m_aFrames;
  // Keyed by the frame's first byte, the opcode.
  std::map<int, Answer> m_answers;
  int m_nCeActive = 0;
  // Served to opcode 0x05 and replaced by a whole two-byte 0x01 frame unless locked.
  int m_nStatus = 0;
  bool m_bStatusLocked = false;  // status writes ignored, as under WP#

 private:
  // SO idles high until a full opcode has been taken. A missing answer is the default Answer with
  // no bytes, so SO stays 1. With {1, {0x9D}}, after 8 edges nBit is 0 and SO gives bit 7 of 0x9D
  // (1); after 9 edges nBit is 1 and SO gives bit 6 (0).
  int SoNow() const {
    if (!m_bSelected || m_bits.size() < 8) return 1;
    const auto it = m_answers.find(ByteAt(0));
    Answer answer = it != m_answers.end() ? it->second : Answer{};
    if (ByteAt(0) == 0x05) answer.anBytes = {m_nStatus};
    const int nBit = m_nEdges - 8 * answer.nLead;
    if (nBit < 0 || nBit >= 8 * static_cast<int>(answer.anBytes.size())) return 1;
    return (answer.anBytes[static_cast<std::size_t>(nBit / 8)] >> (7 - nBit % 8)) & 1;
  }
  // Reads byte n most significant bit first; callers only ask for bytes whose eight bits have all
  // arrived.
  int ByteAt(std::size_t n) const {
    int v = 0;
    for (std::size_t i = 0; i < 8; ++i) v = v * 2 + m_bits[8 * n + i];
    return v;
  }
  // Trailing bits short of a byte are left out of anBytes but still counted in nEdges, which lets
  // tests catch a ninth edge.
  void EndFrame() {
    Frame frame;
    frame.nEdges = m_nEdges;
    for (std::size_t n = 0; 8 * (n + 1) <= m_bits.size(); ++n) frame.anBytes.push_back(ByteAt(n));
    // A write acts only on a whole number of bytes, as a real part does.
    if (m_nEdges % 8 == 0 && frame.anBytes.size() == 2 && frame.anBytes[0] == 0x01 && !m_bStatusLocked)
      m_nStatus = frame.anBytes[1];
    m_aFrames.push_back(frame);
    m_bits.clear();
    m_nEdges = 0;
  }

  std::vector<int> m_bits;
  int m_nEdges = 0;
  // SCK level on the previous scan, for edge detection.
  int m_nSck = 0;
  bool m_bSelected = false;
  // Starts high, matching SoNow's idle answer.
  int m_nCapturedSo = 1;
};

// No status write waits out its pause.
class CNoWaitClock : public CClockSource {
 public:
  // Now stays at 0, and Sleep only adds up the requested milliseconds, so tests can check a pause
  // without waiting for it.
  std::time_t Now() override { return 0; }
  void Sleep(unsigned nMs) override { m_nSleptMs += nMs; }
  unsigned m_nSleptMs = 0;
};

class SpiFlashEngine : public ::testing::Test {
 protected:
  // The port's ownership moves into the document while a raw pointer is kept for inspection. The
  // opcodes set below include 0x05 and 0x01, the two the simulated chip treats specially.
  void SetUp() override {
    AddHandMadeDevices(m_doc, 1, {}, 8);
    auto pPort = std::make_unique<CSpiChipPort>();
    m_pPort = pPort.get();
    m_doc.m_pPort = std::move(pPort);
    SetClockSource(&m_clock);
    g_bFlashAbort = 0;
    Pin(m_spi.m_sigSpiSI, kPinSi);
    Pin(m_spi.m_sigSpiSO, kPinSo);
    Pin(m_spi.m_sigSpiSCK, kPinSck);
    Pin(m_spi.m_sigSpiCE, kPinCe);
    SetLevels(0, 0);
    CScanFlashSpiInfo& dev = m_spi.m_spiDevice;
    dev.m_nCmdWriteEnable = 0x06;
    dev.m_nCmdWriteDisable = 0x04;
    dev.m_nCmdReadId = 0x9F;
    dev.m_nCmdReadStatus = 0x05;
    dev.m_nCmdWriteStatus = 0x01;
    dev.m_nCmdReadData = 0x03;
    dev.m_nCmdPageProgram = 0x02;
    dev.m_nCmdBulkErase = 0xC7;
    dev.m_nCmdReadConfig = 0x15;
    dev.m_nCmdWriteConfig = 0x11;
    dev.m_nPageSize = 256;
    dev.m_nMfrId = 0xEF;
  }
  // The clock source and the abort flag are global, so each is reset after every test.
  void TearDown() override {
    SetClockSource(nullptr);
    g_bFlashAbort = 0;
  }
  // A disable value of 0 matches the port's rule that a control cell of 0 turns the driver off.
  void Pin(CFlashBusSignal& sig, int nPin) {
    sig.m_pDevice = &Device();
    sig.m_nInputCell = InCell(nPin);
    sig.m_nOutputCell = OutCell(nPin);
    sig.m_nControlCell = CtlCell(nPin);
    sig.m_nDisableValue = 0;
  }
  // The port's CE polarity is kept equal to the engine's. After the pins are driven the bus is put
  // at rest and scanned once without capture. The scan log is then cleared, so tests count only
  // their own scans.
  void SetLevels(int nSckIdle, int nCeActive) {
    m_spi.m_sigSpiSCK.m_nIdleLevel = nSckIdle;
    m_spi.m_sigSpiCE.m_bActiveHigh = nCeActive;
    m_pPort->m_nCeActive = nCeActive;
    // The bus at rest: SCK idle, CE off.
    m_spi.SetSpiSckIdle();
    m_spi.SetSpiCeInactive();
    m_spi.DriveSpiPins();
    m_spi.SetSpiSckIdle();
    m_spi.SetSpiCeInactive();
    m_engine.ScanChainNoCapture();
    m_pPort->m_aScans.clear();
  }
  CScanObj& Device() { return *m_doc.m_listDevices.front(); }
  int Drive(int nCell) { return Device().m_pnDriveCells[static_cast<std::size_t>(nCell)]; }
  // Only the bytes of each recorded frame, for whole-sequence comparison.
  std::vector<Bytes> FrameBytes() const {
    std::vector<Bytes> a;
    for (const auto& f : m_pPort->m_aFrames) a.push_back(f.anBytes);
    return a;
  }
  // Counts scans that read back, that is, captures.
  int Captures() const {
    int n = 0;
    for (const auto& s : m_pPort->m_aScans) n += s.bCapture ? 1 : 0;
    return n;
  }

  CScriptedUi m_ui;
  CZelvorDoc m_doc{std::string(TEST_DATA_DIR) + "/"};
  CSpiChipPort* m_pPort = nullptr;
  CNoWaitClock m_clock;
  // Members are built in declaration order: m_doc before m_engine, which takes it, and m_engine
  // before m_spi.
  CFlashEngine m_engine{m_doc};
  CSpiFlashEngine m_spi{m_engine};
};

TEST_F(SpiFlashEngine, SendByteClocksEightBitsMostSignificantFirst) {
  // The bits above the low eight are not sent.
  for (int nValue : {0xA5, 0x1A5}) {
    SCOPED_TRACE(nValue);
    m_pPort->m_aScans.clear();
    m_spi.SetSpiSckLow();
    EXPECT_EQ(m_spi.SpiSendByte(nValue), 1);
    const auto& scans = m_pPort->m_aScans;
    // Seventeen scans with no capture. Each rising edge carries one bit of 1,0,1,0,0,1,0,1, which
    // is 0xA5 sent most significant bit first. SCK ends low and SI ends high.
    ASSERT_EQ(scans.size(), 17u);
    EXPECT_EQ(Captures(), 0);
    std::vector<int> anAtRise;
    for (std::size_t i = 1; i < scans.size(); ++i)
      if (scans[i - 1].nSck == 0 && scans[i].nSck == 1) {
        // SI was already presented on the scan before the edge.
        EXPECT_EQ(scans[i - 1].nSi, scans[i].nSi);
        anAtRise.push_back(scans[i].nSi);
      }
    EXPECT_EQ(anAtRise, (std::vector<int>{1, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(scans.back().nSck, 0);
    EXPECT_EQ(scans.back().nSi, 1);
  }
}

TEST_F(SpiFlashEngine, ReadByteTakesBitSevenFirst) {
  // The answer starts after one byte, the 0x0B opcode sent below, so the read's first edge meets
  // bit 7 of 0x9D.
  m_pPort->m_answers[0x0B] = {1, {0x9D}};
  m_spi.SetSpiSckIdle();
  m_engine.ScanChainCapture();
  m_spi.SetSpiCeActive();
  m_engine.ScanChainCapture();
  m_spi.SetSpiSckLow();
  m_engine.ScanChainCapture();
  m_spi.SpiSendByte(0x0B);
  m_pPort->m_aScans.clear();
  EXPECT_EQ(m_spi.SpiReadByte(), 0x9D);
  EXPECT_EQ(m_pPort->m_aScans.size(), 16u);
  EXPECT_EQ(Captures(), 8);
  // A capture happens exactly on the scans where SCK is high, eight of the sixteen.
  for (const auto& scan : m_pPort->m_aScans) EXPECT_EQ(scan.bCapture, scan.nSck == 1);
}

// Every command, with each SCK idle level and CE polarity, selects the chip
// for whole bytes only: a ninth edge while selected would void the command.
TEST_F(SpiFlashEngine, FramesClockWholeBytesForEveryIdleLevel) {
  // expected lists the bytes of each frame in order; nScans is the full scan count for one
  // command.
  struct Case {
    const char* pszName;
    void (*run)(CSpiFlashEngine&);
    std::vector<Bytes> expected;
    int nScans;
  };
  const Case cases[] = {
      {"write enable", [](CSpiFlashEngine& s) { s.SpiWriteEnable(); }, {{0x06}}, 22},
      {"write disable", [](CSpiFlashEngine& s) { s.SpiWriteDisable(); }, {{0x04}}, 22},
      {"read status", [](CSpiFlashEngine& s) { s.SpiReadStatus(); }, {{0x05, 0xFF}}, 38},
      {"write status", [](CSpiFlashEngine& s) { s.SpiWriteStatus(0x3C); }, {{0x06}, {0x01, 0x3C}}, 60},
      {"write config", [](CSpiFlashEngine& s) { s.SpiWriteConfig(0x42); }, {{0x06}, {0x11, 0x42}}, 60},
      {"bulk erase", [](CSpiFlashEngine& s) { s.SpiBulkErase(); }, {{0xC7}}, 22},
      {"erase at", [](CSpiFlashEngine& s) { s.SpiEraseAt(0x20, 0x123456); }, {{0x20, 0x12, 0x34, 0x56}}, 73},
      {"read and end",
       [](CSpiFlashEngine& s) {
         s.SpiBeginRead(0x00ABCD);
         s.SpiReadByte();
         s.SpiEndTransfer();
       },
       {{0x03, 0x00, 0xAB, 0xCD, 0xFF}},
       89},
  };
  // Each command is checked under all four combinations of SCK idle level and CE polarity.
  for (int nIdle : {0, 1})
    for (int nActive : {0, 1})
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszName) + " idle " + std::to_string(nIdle) + " active " +
                     std::to_string(nActive));
        SetLevels(nIdle, nActive);
        m_pPort->m_aFrames.clear();
        c.run(m_spi);
        EXPECT_EQ(FrameBytes(), c.expected);
        for (const auto& frame : m_pPort->m_aFrames) EXPECT_EQ(frame.nEdges % 8, 0);
        EXPECT_EQ(static_cast<int>(m_pPort->m_aScans.size()), c.nScans);
        // The bus rests as it started.
        EXPECT_EQ(m_pPort->m_aScans.back().nSck, nIdle);
        // CE rests at its inactive level, the opposite of the active one.
        EXPECT_EQ(m_pPort->m_aScans.back().nCe, 1 - nActive);
      }
}

TEST_F(SpiFlashEngine, WriteEnableScansWithoutCaptureOthersWithCapture) {
  m_spi.SpiWriteEnable();
  EXPECT_EQ(Captures(), 0);
  m_pPort->m_aScans.clear();
  m_spi.SpiBulkErase();
  // The frame's five scans.
  EXPECT_EQ(Captures(), 5);
}

TEST_F(SpiFlashEngine, PageAddressedPartsTakeNoPlainWriteEnable) {
  // These settings make a page-addressed part. Plain write enable then sends nothing at all.
  m_spi.m_spiDevice.m_bDataFlash = 1;
  m_spi.m_spiDevice.m_nPageSize = 264;
  m_spi.SpiWriteEnable();
  EXPECT_TRUE(m_pPort->m_aScans.empty());
  // The addressed form goes out in page-and-offset form instead.
  EXPECT_EQ(m_spi.SpiWriteEnableAt(0x3E8), 1);
  // Address 0x3E8 is 1000, which is page 3 (3 × 264 = 792) at offset 208. With 9 offset bits that
  // gives (3 << 9) + 208 = 0x6D0, sent as 00 06 D0.
  EXPECT_EQ(FrameBytes(), (std::vector<Bytes>{{0x06, 0x00, 0x06, 0xD0}}));
}

TEST_F(SpiFlashEngine, SstPartsEnableStatusWritesWithTheirOwnOpcode) {
  // With maker id 0xBF, status writes are enabled by 0x50 instead of 0x06. The no-wait clock shows
  // 100 ms of pauses asked for in total.
  m_spi.m_spiDevice.m_nMfrId = 0xBF;
  m_spi.SpiWriteStatus(0x00);
  EXPECT_EQ(FrameBytes(), (std::vector<Bytes>{{0x50}, {0x01, 0x00}}));
  EXPECT_EQ(m_clock.m_nSleptMs, 100u);
}

TEST_F(SpiFlashEngine, PageProgramLeavesTheChipSelected) {
  struct Case {
    int bDataFlash;
    std::uint32_t nPageSize;
    std::uint32_t nAddress;
    Bytes expected;
  };
  const Case cases[] = {
      {0, 256, 0x0103E8, {0x02, 0x01, 0x03, 0xE8, 0x5A}},  // plain address
      {1, 264, 0x3E8, {0x02, 0x00, 0x06, 0xD0, 0x5A}},     // page 3, byte 208
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bDataFlash);
    m_pPort->m_aFrames.clear();
    m_spi.m_spiDevice.m_bDataFlash = c.bDataFlash;
    m_spi.m_spiDevice.m_nPageSize = c.nPageSize;
    ASSERT_EQ(m_spi.SpiBeginPageProgram(c.nAddress), 1);
    // No frame exists yet because CE is still active. Only SpiEndTransfer closes it, with the data
    // byte inside.
    EXPECT_TRUE(m_pPort->m_aFrames.empty());
    m_spi.SpiSendByte(0x5A);
    m_spi.SpiEndTransfer();
    EXPECT_EQ(FrameBytes(), std::vector<Bytes>{c.expected});
  }
}

TEST_F(SpiFlashEngine, PageAddressedReadSendsFourDummyBytes) {
  m_spi.m_spiDevice.m_bDataFlash = 1;
  m_spi.m_spiDevice.m_nPageSize = 528;
  m_spi.m_spiDevice.m_nCmdReadData = 0xE8;
  // 528 × 2 + 5 is page 2 at offset 5. With 10 offset bits that is (2 << 10) + 5 = 0x805, sent as
  // 00 08 05 and followed by four zero bytes.
  ASSERT_EQ(m_spi.SpiBeginRead(528 * 2 + 5), 1);
  m_spi.SpiEndTransfer();
  EXPECT_EQ(FrameBytes(), (std::vector<Bytes>{{0xE8, 0x00, 0x08, 0x05, 0, 0, 0, 0}}));
}

TEST_F(SpiFlashEngine, PageAddressSplitsPageAndOffset) {
  struct Case {
    std::uint32_t nPageSize, nAddress, nExpected;
  };
  // The offset takes the fewest bits whose power of two exceeds the page size. For 264 that is 9
  // bits, since 512 > 264; for 528 it is 10 bits. For 32768 the result is plain page plus offset,
  // 3 + 7.
  const Case cases[] = {
      {264, 0x3E8, 0x6D0},              // page 3, offset 208, 9 offset bits
      {528, 528 + 1, (1u << 10) + 1},   // 10 offset bits
      {256, 256 + 1, (1u << 9) + 1},    // 256 is not above 2^8: 9 bits
      {32768, 32768 * 3 + 7, 3 + 7},    // no shift fits: page + offset
      {0, 0x1234, 0x1234},              // no page size: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nPageSize);
    m_spi.m_spiDevice.m_nPageSize = c.nPageSize;
    EXPECT_EQ(m_spi.SpiPageAddress(c.nAddress), c.nExpected);
  }
}

// Each page-addressed operation with no page size returns 0, scans nothing and raises the abort
// flag.
TEST_F(SpiFlashEngine, PageAddressedPartWithoutPageSizeIsRefused) {
  m_spi.m_spiDevice.m_bDataFlash = 1;
  m_spi.m_spiDevice.m_nPageSize = 0;
  struct Case {
    const char* pszName;
    int (*run)(CSpiFlashEngine&);
  };
  const Case cases[] = {
      {"read", [](CSpiFlashEngine& s) { return s.SpiBeginRead(0x400); }},
      {"program", [](CSpiFlashEngine& s) { return s.SpiBeginPageProgram(0x400); }},
      {"write enable at", [](CSpiFlashEngine& s) { return s.SpiWriteEnableAt(0x400); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    g_bFlashAbort = 0;
    EXPECT_EQ(c.run(m_spi), 0);
    EXPECT_TRUE(m_pPort->m_aScans.empty());
    EXPECT_EQ(g_bFlashAbort.load(), 1);
  }
}

TEST_F(SpiFlashEngine, BusyBitDependsOnTheKindOfPart) {
  struct Case {
    int bDataFlash;
    int nStatus;
    int nBusy;
  };
  // Page-addressed parts are ready when bit 7 is set. Other parts are busy while bit 0 is set,
  // whatever bit 1 holds.
  const Case cases[] = {
      {1, 0x80, 0},  // ready bit set
      {1, 0x00, 1},
      {0, 0x02, 0},  // write enabled, not busy
      {0, 0x03, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStatus);
    m_spi.m_spiDevice.m_bDataFlash = c.bDataFlash;
    m_pPort->m_nStatus = c.nStatus;
    EXPECT_EQ(m_spi.SpiIsBusy(), c.nBusy);
  }
}

TEST_F(SpiFlashEngine, ProtectionBitsAreFoundAndCleared) {
  m_spi.m_spiDevice.m_nProtectionBitMask = 0x1C;
  // 0x9C & 0x1C gives 0x1C set. Clearing writes back 0x9C & ~0x1C = 0x80, then reads the status
  // again to confirm.
  m_pPort->m_nStatus = 0x9C;
  EXPECT_EQ(m_spi.SpiProtectionBitsSet(), 0x1C);
  m_pPort->m_aFrames.clear();
  EXPECT_EQ(m_spi.SpiClearProtectionBits(), 1);
  // Only the protection bits are cleared; the others are written back. SI
  // idles high while the status is read.
  EXPECT_EQ(FrameBytes(), (std::vector<Bytes>{{0x05, 0xFF}, {0x06}, {0x01, 0x80}, {0x05, 0xFF}}));
  EXPECT_EQ(m_spi.SpiProtectionBitsSet(), 0);
}

TEST_F(SpiFlashEngine, ProtectionBitsThatStaySetAreReported) {
  m_spi.m_spiDevice.m_nProtectionBitMask = 0x0C;
  m_pPort->m_nStatus = 0x8C;
  // The chip ignores the status write, so the clear reports failure and the bits remain.
  m_pPort->m_bStatusLocked = true;
  EXPECT_EQ(m_spi.SpiClearProtectionBits(), 0);
  EXPECT_EQ(m_spi.SpiProtectionBitsSet(), 0x0C);
}

TEST_F(SpiFlashEngine, ReadIdFollowsTheManufacturersSequence) {
  struct Case {
    std::uint32_t nMfr, nCmd;
    int nDummies;
    int anIds[3];
  };
  // The chip answers 11h 22h 33h 44h 55h 66h after the dummies.
  const Case cases[] = {
      {0x01, 0x9F, 3, {0, 0x11, 0}},        // one byte: the device id
      {0x3F, 0x9F, 3, {0, 0x11, 0}},
      {0x4F, 0x9F, 3, {0, 0x11, 0}},
      {0x1F, 0x9F, 0, {0x11, 0x22, 0}},     // two bytes straight away
      {0x20, 0xAB, 3, {0, 0x11, 0}},        // signature only
      {0x20, 0x9F, 0, {0x11, 0x22, 0x33}},
      {0x62, 0x90, 3, {0x11, 0x22, 0}},
      {0xBF, 0x90, 3, {0x11, 0x22, 0}},
      {0x9D, 0x9F, 0, {0x44, 0x55, 0x66}},  // the first three bytes dropped
      {0xC2, 0x90, 3, {0x11, 0x22, 0}},
      {0xC2, 0xAB, 3, {0, 0x11, 0}},
      {0xC2, 0x9F, 0, {0x11, 0x22, 0x33}},
      {0xEF, 0x90, 3, {0x11, 0x22, 0}},
      {0xEF, 0x9F, 0, {0x11, 0x22, 0x33}},
      {0x37, 0x9F, 0, {0x11, 0x22, 0x33}},  // any other maker: a JEDEC id answers at once,
      {0x37, 0x90, 3, {0x11, 0x22, 0x33}},  // the older id reads after three address bytes
      {0x37, 0xAB, 3, {0x11, 0x22, 0x33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.nMfr << " " << c.nCmd);
    m_spi.m_spiDevice.m_nMfrId = c.nMfr;
    m_spi.m_spiDevice.m_nCmdReadId = c.nCmd;
    // The answer lead equals the opcode plus the dummy bytes, so a missing or extra dummy would
    // shift every id by one byte.
    m_pPort->m_answers[static_cast<int>(c.nCmd)] = {1 + c.nDummies, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}};
    m_pPort->m_aFrames.clear();
    // The -1 starting values show that each output is written, even those expected to be 0.
    int anIds[3] = {-1, -1, -1};
    m_spi.SpiReadId(&anIds[0], &anIds[1], &anIds[2]);
    EXPECT_EQ(anIds[0], c.anIds[0]);
    EXPECT_EQ(anIds[1], c.anIds[1]);
    EXPECT_EQ(anIds[2], c.anIds[2]);
    ASSERT_EQ(m_pPort->m_aFrames.size(), 1u);
    const Bytes& sent = m_pPort->m_aFrames[0].anBytes;
    ASSERT_GE(sent.size(), static_cast<std::size_t>(1 + c.nDummies));
    EXPECT_EQ(sent[0], static_cast<int>(c.nCmd));
    for (int i = 1; i <= c.nDummies; ++i) EXPECT_EQ(sent[static_cast<std::size_t>(i)], 0);
    // The pins are let go afterwards.
    EXPECT_EQ(Drive(CtlCell(kPinSi)), 0);
    EXPECT_EQ(Drive(CtlCell(kPinCe)), 0);
  }
}

TEST_F(SpiFlashEngine, DriveAndReleaseSkipPinsWithoutControlCell) {
  // A control cell of -1 means the pin has none. Its cell holds 7 so any write to it would show.
  m_spi.m_sigSpiSCK.m_nControlCell = -1;
  Device().m_pnDriveCells[CtlCell(kPinSck)] = 7;  // a marker nobody may touch
  Device().m_pnDriveCells[CtlCell(kPinSo)] = 1;
  m_spi.DriveSpiPins();
  // SO is the chip's output, so driving the pins turns its driver off while SI and CE are enabled.
  EXPECT_EQ(Drive(CtlCell(kPinSo)), 0);
  EXPECT_EQ(Drive(CtlCell(kPinSi)), 1);
  EXPECT_EQ(Drive(CtlCell(kPinCe)), 1);
  EXPECT_EQ(Drive(CtlCell(kPinSck)), 7);
  m_spi.ReleaseSpiPins();
  EXPECT_EQ(Drive(CtlCell(kPinSi)), 0);
  EXPECT_EQ(Drive(CtlCell(kPinCe)), 0);
  EXPECT_EQ(Drive(CtlCell(kPinSck)), 7);
}

TEST_F(SpiFlashEngine, SoIsReadFromTheCellTheRowNames) {
  // A pin with only an output cell: the row carries that cell as its input.
  m_spi.m_sigSpiSO.m_nInputCell = OutCell(kPinStatic);
  Device().m_pnCapturedCells.assign(Device().m_pnDriveCells.size(), 0);
  Device().m_pnCapturedCells[OutCell(kPinStatic)] = 1;
  EXPECT_EQ(m_spi.GetSpiSo(), 1);
  Device().m_pnCapturedCells[OutCell(kPinStatic)] = 0;
  EXPECT_EQ(m_spi.GetSpiSo(), 0);
}

TEST_F(SpiFlashEngine, StaticPinsDriveOneOnlyForExactlyOne) {
  struct Case {
    const char* pszValue;
    int nKind;
    int nCell;
    int nExpected;
  };
  // Cell kind 2 selects the output cell, 1 the input cell and any other kind the control cell. The
  // value drives 1 only for exactly "1", and 0 for anything else, including an empty string.
  const Case cases[] = {
      {"1", 2, OutCell(kPinStatic), 1},
      {"0", 2, OutCell(kPinStatic), 0},
      {"", 2, OutCell(kPinStatic), 0},
      {"1 ", 2, OutCell(kPinStatic), 0},  // not exactly "1"
      {"1", 1, InCell(kPinStatic), 1},    // input cell
      {"1", 4, CtlCell(kPinStatic), 1},   // any other kind: the control cell
  };
  CSpiFlashSetupRecord::RowList rows;
  m_spi.m_pSpiStatics = &rows;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszValue);
    rows.clear();
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_pDevice = &Device();
    pRow->m_nCellKind = c.nKind;
    pRow->m_nInputCell = InCell(kPinStatic);
    pRow->m_nOutputCell = OutCell(kPinStatic);
    pRow->m_nControlCell = CtlCell(kPinStatic);
    pRow->m_strValue = c.pszValue;
    rows.push_back(std::move(pRow));
    // Presetting the opposite level makes each case show a write.
    Device().m_pnDriveCells[static_cast<std::size_t>(c.nCell)] = 1 - c.nExpected;
    m_spi.ApplySpiStaticPins();
    EXPECT_EQ(Drive(c.nCell), c.nExpected);
  }
  // rows is local, so the engine must not keep a pointer to it past this test.
  m_spi.m_pSpiStatics = nullptr;
}

TEST(ScanFlashSpiInfo, StartsEmptyAndCopiesEveryField) {
  const CScanFlashSpiInfo empty;
  EXPECT_TRUE(empty.m_strMfr.empty());
  EXPECT_TRUE(empty.m_strDevice.empty());
  EXPECT_EQ(empty.m_nEraseTimeoutSecs, 80u);
  EXPECT_EQ(empty.m_nWriteTimeoutSecs, 1u);
  EXPECT_EQ(empty.m_bDataFlash, 0);
  EXPECT_EQ(empty.m_nPageSize, 0u);
  EXPECT_EQ(empty.m_nCmdWriteConfig, 0u);

  using Field = std::uint32_t CScanFlashSpiInfo::*;
  using R = CScanFlashSpiInfo;
  const Field apField[] = {
      &R::m_nDeviceSizeBits, &R::m_nPageSize, &R::m_nBlockSize, &R::m_nSectorSize, &R::m_nCmdWriteEnable,
      &R::m_nCmdWriteDisable, &R::m_nCmdReadId, &R::m_nCmdReadStatus, &R::m_nCmdWriteStatus, &R::m_nCmdReadData,
      &R::m_nCmdFastRead, &R::m_nCmdPageProgram, &R::m_nCmdSectorErase, &R::m_nCmdBulkErase,
      &R::m_nCmdDeepPowerDown, &R::m_nCmdPowerRelease, &R::m_nCmdBlockErase, &R::m_nCmdPageErase,
      &R::m_nCmdEnableWriteStatusReg, &R::m_nCmdReadConfig, &R::m_nCmdWriteConfig, &R::m_nMfrId, &R::m_nId2,
      &R::m_nId3, &R::m_nProtectionBitMask, &R::m_nEraseTimeoutSecs, &R::m_nWriteTimeoutSecs};
  CScanFlashSpiInfo source;
  source.m_strMfr = "Maker";
  source.m_strDevice = "Part";
  std::uint32_t n = 100;
  for (Field p : apField) source.*p = n++;
  source.m_bDataFlash = 1;
  CScanFlashSpiInfo target;
  // Copy assignment, checked for the strings, the flag and every numeric field.
  target = source;
  EXPECT_EQ(target.m_strMfr, "Maker");
  EXPECT_EQ(target.m_strDevice, "Part");
  EXPECT_EQ(target.m_bDataFlash, 1);
  n = 100;
  for (Field p : apField) EXPECT_EQ(target.*p, n++);
}

}  // namespace spi_flash_engine_test
}  // namespace tavrin::test
