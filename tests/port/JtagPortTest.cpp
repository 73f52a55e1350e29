/*
 * Tests a JTAG port base class through three test ports built on CNullPort: a byte-level recording
 * pod, a cable that simulates every device's TAP clock by clock, and the plain null port for
 * geometry. Devices come from MakeDevice, whose opcode rows differ per mode, so the instruction
 * each mode selects can be read back from what was shifted. Scan tests fill capture queues first,
 * run Scan with or without read-back, then compare sent bits and each device's unpacked fields.
 * The remaining tests cover the TAP path table, the pattern correlator, cable-type queries,
 * location-file parsing, icon hit tests, grid snapping and chain-line hit tests.
 */
#include "port/JtagPort.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <array>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "port/jtagio/jtagio.h"
#include "support/NullPort.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace jtag_port_test {

using test::CNullPort;

// The pod form against a recording pod: each shift's bits are kept, and the
// captured stream comes from a queue the test fills.
class CRecordingPort : public CNullPort {
public:
  // Sizes both buffers from ScanBufferBytes and zeroes them; when m_bRefuseBuffers is set it
  // returns 0 before touching them, which lets a test fail a scan before any shift.
  int AllocScanBuffers(ScanDeviceList devices) override {
    if (m_bRefuseBuffers) return 0;
    const std::int64_t nBytes = ScanBufferBytes(devices);
    m_pScanBuf.assign(static_cast<std::size_t>(nBytes), 0);
    m_pReadBuf.assign(static_cast<std::size_t>(nBytes), 0);
    return 1;
  }
  void FreeScanBuffers() override {
    m_pScanBuf.clear();
    m_pReadBuf.clear();
  }
  // PackInstructionBits returns how many bits it packed into m_pScanBuf; Shift records them and
  // fills m_pReadBuf, and only with m_bReadBack are the captured bits unpacked into the devices,
  // which Scan's second argument controls as ScanWithoutReadBackChangesNoDevice shows.
  void ScanInstructions(ScanDeviceList devices) override {
    Shift(PackInstructionBits(devices), m_anSentIr, m_anCaptureIr);
    if (m_bReadBack) UnpackInstructionBits(devices);
  }
  void ScanData(ScanDeviceList devices) override {
    Shift(PackDataBits(devices), m_anSentDr, m_anCaptureDr);
    if (m_bReadBack) UnpackDataBits(devices);
  }

  // m_nShifts counts Shift calls, one per register pass; the Sent vectors hold the last pass's
  // bits, and the Capture vectors are queues the test fills, bit 0 first.
  int m_bRefuseBuffers = 0;
  int m_nShifts = 0;
  std::vector<int> m_anSentIr, m_anSentDr, m_anCaptureIr, m_anCaptureDr;

private:
  // Bit k sits in byte k / 8 at bit k % 8, so bit 10 is byte 1, bit 2. A capture queue shorter
  // than the shift supplies 0 for the rest. Each read bit is cleared before it is set, so stale
  // bits in m_pReadBuf cannot survive.
  void Shift(int nBits, std::vector<int>& anSent, const std::vector<int>& anCapture) {
    ++m_nShifts;
    anSent.clear();
    for (int k = 0; k < nBits; ++k) {
      anSent.push_back((m_pScanBuf[static_cast<std::size_t>(k / 8)] >> (k % 8)) & 1);
      const int nBit = k < static_cast<int>(anCapture.size()) ? anCapture[static_cast<std::size_t>(k)] : 0;
      unsigned char& nByte = m_pReadBuf[static_cast<std::size_t>(k / 8)];
      nByte = static_cast<unsigned char>((nByte & ~(1 << (k % 8))) | (nBit << (k % 8)));
    }
  }
};

// A device with the buffers a scan touches; opcode row r holds r + 1 in binary
// (bit 0 first) so that every mode sends a different instruction.
std::unique_ptr<CScanObj> MakeDevice(int nIrLength, int nBoundaryLength, int nMode) {
  // Opcode row r holds r + 1 bit 0 first, so row 2 is 1, 1, 0, ...; only the first 8 bits can be
  // nonzero and bits past kMaxIrLength are not stored. The -1 in the expected IR capture is the
  // don't-care value, and the -1 in the previous captures shows whether a scan copied the old
  // capture there.
  auto pDev = std::make_unique<CScanObj>();
  pDev->m_nIrLength = nIrLength;
  pDev->m_nBoundaryLength = nBoundaryLength;
  pDev->m_nMode = nMode;
  for (int r = 0; r < 5; ++r)
    for (int i = 0; i < nIrLength && i < CScanObj::kMaxIrLength; ++i)
      pDev->m_anOpcode[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] = i < 8 ? ((r + 1) >> i) & 1 : 0;
  pDev->m_pnCapturedIr.assign(static_cast<std::size_t>(nIrLength), 0);
  pDev->m_pnExpectedIrCapture.assign(static_cast<std::size_t>(nIrLength), -1);
  pDev->m_pnDriveCells.assign(static_cast<std::size_t>(nBoundaryLength), 0);
  pDev->m_pnCapturedCells.assign(static_cast<std::size_t>(nBoundaryLength), 0);
  pDev->m_pnPrevCapturedCells.assign(static_cast<std::size_t>(nBoundaryLength), -1);
  pDev->m_pnSavedDriveCells.assign(static_cast<std::size_t>(nBoundaryLength), 0);
  return pDev;
}

// Rows selected by mode, as the scan tests show: bypass takes row 0, SAMPLE/PRELOAD row 1, EXTEST
// row 2 and IDCODE row 4.
std::vector<int> Row(const CScanObj& dev, int nRow) {
  const auto& an = dev.m_anOpcode[static_cast<std::size_t>(nRow)];
  return {an.begin(), an.begin() + dev.m_nIrLength};
}

template <class T>
void Append(std::vector<int>& an, const T& anMore) {
  an.insert(an.end(), anMore.begin(), anMore.end());
}

// ---- TAP path table -----------------------------------------------------------

// The state diagram written out again, so the engine's table is checked against
// something it was not built from.
int StandardNext(int nState, int nTms) {
  // Indexed [state][TMS]. Read from the rows: 0 Test-Logic-Reset, 1 Run-Test/Idle, 2 to 8 Select,
  // Capture, Shift, Exit1, Pause, Exit2 and Update of the DR column, and 9 to 15 the same for the
  // IR column.
  static const int kNext[16][2] = {{1, 0},   {1, 2},   {3, 9},   {4, 5},  {4, 5},   {6, 8},   {6, 7},  {4, 8},
                                   {1, 2},   {10, 0},  {11, 12}, {11, 12}, {13, 15}, {13, 14}, {11, 15}, {1, 2}};
  return kNext[nState][nTms];
}

// Distances start at 99 as an unreached bound and are relaxed until a full pass changes nothing;
// every TapPath must then end at its target and be exactly that long.
TEST(JtagPort, TapPathTableHoldsAShortestPathForEveryPair) {
  // Distances by relaxing the diagram until nothing changes.
  std::array<std::array<int, 16>, 16> anDist{};
  for (auto& row : anDist) row.fill(99);
  for (int s = 0; s < 16; ++s) anDist[s][s] = 0;
  for (bool bChanged = true; bChanged;) {
    bChanged = false;
    for (int s = 0; s < 16; ++s)
      for (int m = 0; m < 16; ++m)
        for (int t = 0; t < 2; ++t)
          if (anDist[s][m] + 1 < anDist[s][StandardNext(m, t)]) {
            anDist[s][StandardNext(m, t)] = anDist[s][m] + 1;
            bChanged = true;
          }
  }
  for (int s = 0; s < 16; ++s) {
    for (int t = 0; t < 2; ++t) EXPECT_EQ(TapNextState(s, t), StandardNext(s, t));
    for (int e = 0; e < 16; ++e) {
      SCOPED_TRACE(std::to_string(s) + " -> " + std::to_string(e));
      const CTapPath& path = TapPath(s, e);
      int nState = s;
      // The path's TMS bits are clocked bit 0 first, one per step.
      for (int k = 0; k < path.nLength; ++k) nState = StandardNext(nState, (path.nTms >> k) & 1);
      EXPECT_EQ(nState, e);
      EXPECT_EQ(path.nLength, anDist[s][e]);
    }
  }
  // Five ones reach Test-Logic-Reset from anywhere; no path needs more.
  EXPECT_EQ(TapPath(kTapShiftDr, kTapTestLogicReset).nLength, 5);
}

TEST(JtagPort, CorrelatorScoresTheWindowAndMatchesOncePerPattern) {
  CPatternCorrelator correlator;
  int nScore = 0;
  // The score is 13 minus twice the bits that differ: thirteen zeros against a pattern with nine
  // ones score 4 - 9 = -5.
  for (int i = 0; i < 13; ++i) nScore = correlator.Feed(0);
  EXPECT_EQ(nScore, 13 - 2 * 9);  // nine ones in the pattern differ
  correlator.Reset();
  std::vector<int> anMatches;
  // Feeding the pattern repeatedly scores a full 13 only when the window lines up, once every 13
  // bits, so no other rotation of the pattern matches itself.
  for (int i = 0; i < 5 * 13; ++i)
    if (correlator.Feed(CPatternCorrelator::kPattern[static_cast<std::size_t>(i % 13)]) == 13) anMatches.push_back(i);
  EXPECT_EQ(anMatches, (std::vector<int>{12, 25, 38, 51, 64}));
}

// ---- Scan transaction, pod form ------------------------------------------------

TEST(JtagPort, ScanShiftsDevicesInChainOrderAndUnpacksEachRegister) {
  // Three modes side by side, with IR lengths 3 + 4 + 5 = 12; in the data pass bypass shifts one
  // bit and IDCODE 32 bits whatever its boundary length.
  auto pBypass = MakeDevice(3, 4, CScanObj::kModeBypass);
  auto pIdcode = MakeDevice(4, 5, CScanObj::kModeIdcode);
  auto pExtest = MakeDevice(5, 6, CScanObj::kModeExtest);
  pExtest->m_pnDriveCells = {1, 1, 0, 1, 0, 0};
  pIdcode->m_pnCapturedCells = {1, 0, 1, 0, 1};
  const std::vector<int> anIdcodeCells = pIdcode->m_pnCapturedCells;
  pExtest->m_pnCapturedCells = {0, 1, 0, 1, 1, 1};
  const std::vector<int> anBefore = pExtest->m_pnCapturedCells;
  const std::vector<CScanObj*> apDevices = {pBypass.get(), pIdcode.get(), pExtest.get()};

  CRecordingPort port;
  // Captures run in chain order, the first device's bits first; the marks separate the devices,
  // whose shares land in each m_pnCapturedIr below.
  port.m_anCaptureIr = {1, 0, 0, /**/ 0, 1, 1, 0, /**/ 1, 1, 0, 1, 0};
  // Bypass bit, then the IDCODE 0x80000003 from its least significant bit, then six cells.
  port.m_anCaptureDr = {1, 1, 1};
  // {1, 1, 1} is the bypass bit and IDCODE bits 0 and 1; the resize pads zeros through IDCODE bit
  // 30, and the push_back is bit 31, which makes 33 bits before the six cells.
  port.m_anCaptureDr.resize(1 + 31, 0);
  port.m_anCaptureDr.push_back(1);
  Append(port.m_anCaptureDr, std::vector<int>{1, 0, 0, 1, 1, 0});

  ASSERT_EQ(port.Scan(apDevices, 1), 1);

  std::vector<int> anIr = Row(*pBypass, 0);
  Append(anIr, Row(*pIdcode, 4));
  Append(anIr, Row(*pExtest, 2));
  EXPECT_EQ(port.m_anSentIr, anIr);
  // Bypass sends a 1, IDCODE sends 32 zeros, and only the EXTEST device sends its drive cells.
  std::vector<int> anDr = {1};
  anDr.resize(33, 0);
  Append(anDr, pExtest->m_pnDriveCells);
  EXPECT_EQ(port.m_anSentDr, anDr);

  EXPECT_EQ(pBypass->m_pnCapturedIr, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(pIdcode->m_pnCapturedIr, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(pExtest->m_pnCapturedIr, (std::vector<int>{1, 1, 0, 1, 0}));
  // The bypass bit changes nothing in its device.
  EXPECT_EQ(pBypass->m_pnCapturedCells, std::vector<int>(4, 0));
  EXPECT_EQ(pBypass->m_pnPrevCapturedCells, std::vector<int>(4, -1));
  // The IDCODE lands in m_anIdcodeRead bit 0 first, leaving that device's cells alone; only the
  // EXTEST device moves its old capture into m_pnPrevCapturedCells.
  std::array<int, 32> anIdcode{};
  anIdcode[0] = anIdcode[1] = anIdcode[31] = 1;
  EXPECT_EQ(pIdcode->m_anIdcodeRead, anIdcode);
  EXPECT_EQ(pIdcode->m_pnCapturedCells, anIdcodeCells);
  EXPECT_EQ(pIdcode->m_pnPrevCapturedCells, std::vector<int>(5, -1));
  EXPECT_EQ(pExtest->m_pnCapturedCells, (std::vector<int>{1, 0, 0, 1, 1, 0}));
  EXPECT_EQ(pExtest->m_pnPrevCapturedCells, anBefore);
  // The scan frees its buffers before returning.
  EXPECT_TRUE(port.m_pScanBuf.empty());

  // The DR length depends on each mode: 1 for bypass, 32 for IDCODE, the boundary length
  // otherwise.
  EXPECT_EQ(CJtagPort::GetTotalIrLength(apDevices), 12);
  EXPECT_EQ(CJtagPort::GetTotalDrLength(apDevices), 1 + 32 + 6);
  // Any range of owning pointers serves as a device list too.
  std::list<std::unique_ptr<CScanObj>> listDevices;
  listDevices.push_back(MakeDevice(2, 7, CScanObj::kModeSamplePreload));
  EXPECT_EQ(CJtagPort::GetTotalDrLength(listDevices), 7);
  EXPECT_EQ(port.Scan(listDevices, 1), 1);
  // SAMPLE/PRELOAD shifts the full seven-cell boundary.
  EXPECT_EQ(port.m_anSentDr.size(), 7u);
}

// Registers longer than a word, starting off a byte boundary: every bit goes
// out in order, a drive cell that is not 0 as a 1, and comes back to its cell.
TEST(JtagPort, LongRegistersPackAndUnpackEveryBitAtAnyOffset) {
  // The 150-cell register starts at DR bit 1, off a byte boundary, and runs past any single
  // machine word, as does the 70-cell one after it.
  auto pFirst = MakeDevice(3, 4, CScanObj::kModeBypass);
  auto pLong = MakeDevice(4, 150, CScanObj::kModeExtest);
  auto pShort = MakeDevice(4, 70, CScanObj::kModeSamplePreload);
  auto pLast = MakeDevice(3, 4, CScanObj::kModeBypass);
  for (auto* pDev : {pLong.get(), pShort.get()}) {
    for (std::size_t i = 0; i < pDev->m_pnDriveCells.size(); ++i) {
      // For i = 0 this is -2 and goes out as 1; for i = 1 it is 0 and goes out as 0.
      pDev->m_pnDriveCells[i] = static_cast<int>((i * 7) % 5) - 2;  // -2 to 2
      pDev->m_pnCapturedCells[i] = static_cast<int>(i % 2);
    }
  }
  const std::vector<int> anLongBefore = pLong->m_pnCapturedCells;
  const std::vector<int> anShortBefore = pShort->m_pnCapturedCells;
  const std::vector<CScanObj*> apDevices = {pFirst.get(), pLong.get(), pShort.get(), pLast.get()};

  CRecordingPort port;
  // An irregular pattern, so a bit landing one place off changes the result.
  for (int k = 0; k < 1 + 150 + 70 + 1; ++k) port.m_anCaptureDr.push_back((k * 13) % 7 < 3 ? 1 : 0);
  ASSERT_EQ(port.Scan(apDevices, 1), 1);

  std::vector<int> anSent = {1};
  for (const auto* pDev : {pLong.get(), pShort.get()})
    for (int n : pDev->m_pnDriveCells) anSent.push_back(n != 0 ? 1 : 0);
  anSent.push_back(1);
  EXPECT_EQ(port.m_anSentDr, anSent);
  const auto& an = port.m_anCaptureDr;
  // DR bit 0 is the bypass bit, bits 1 to 150 belong to the long device and 151 to 220 to the
  // short one.
  EXPECT_EQ(pLong->m_pnCapturedCells, std::vector<int>(an.begin() + 1, an.begin() + 151));
  EXPECT_EQ(pShort->m_pnCapturedCells, std::vector<int>(an.begin() + 151, an.begin() + 221));
  EXPECT_EQ(pLong->m_pnPrevCapturedCells, anLongBefore);
  EXPECT_EQ(pShort->m_pnPrevCapturedCells, anShortBefore);
  EXPECT_EQ(pFirst->m_pnCapturedCells, std::vector<int>(4, 0));
}

TEST(JtagPort, ScanWithoutReadBackChangesNoDevice) {
  auto pDev = MakeDevice(4, 8, CScanObj::kModeSamplePreload);
  pDev->m_pnDriveCells = {1, 0, 1, 0, 1, 0, 1, 0};
  // A full copy taken before the scan, to compare every captured field afterwards.
  const CScanObj before = *pDev;
  CRecordingPort port;
  port.m_anCaptureIr.assign(4, 1);
  port.m_anCaptureDr.assign(8, 1);
  const std::vector<CScanObj*> apDevices = {pDev.get()};
  ASSERT_EQ(port.Scan(apDevices, 0), 1);
  // Without read-back the drive cells still go out.
  EXPECT_EQ(port.m_anSentDr, pDev->m_pnDriveCells);
  EXPECT_EQ(pDev->m_pnCapturedIr, before.m_pnCapturedIr);
  EXPECT_EQ(pDev->m_pnCapturedCells, before.m_pnCapturedCells);
  EXPECT_EQ(pDev->m_pnPrevCapturedCells, before.m_pnPrevCapturedCells);
  EXPECT_EQ(pDev->m_anIdcodeRead, before.m_anIdcodeRead);
}

// With no devices, Scan still makes one IR pass and one DR pass, both zero bits long.
TEST(JtagPort, EmptyListStillShiftsBothRegisters) {
  CRecordingPort port;
  EXPECT_EQ(port.Scan(ScanDeviceList{}, 1), 1);
  EXPECT_EQ(port.m_nShifts, 2);
  EXPECT_TRUE(port.m_anSentIr.empty());
  EXPECT_TRUE(port.m_anSentDr.empty());
}

// A refused allocation makes Scan return 0 and set m_bFailed; once that is set, later scans return
// 0 even with buffers allowed, and no pass ever runs.
TEST(JtagPort, FailedBufferPreparationFailsThePortForGood) {
  CRecordingPort port;
  port.m_bRefuseBuffers = 1;
  EXPECT_EQ(port.Scan(ScanDeviceList{}, 1), 0);
  EXPECT_EQ(port.m_bFailed, 1);
  port.m_bRefuseBuffers = 0;
  EXPECT_EQ(port.Scan(ScanDeviceList{}, 1), 0);
  EXPECT_EQ(port.m_nShifts, 0);
}

// A device whose registers are longer than its buffers still shifts its full
// length, and nothing is written past a buffer.
TEST(JtagPort, ScanNeverWritesPastADevicesBuffers) {
  // The IR is 20 bits longer than the opcode rows hold, the captured-IR buffer keeps only two
  // entries, and the cell capture buffers are empty.
  auto pDev = MakeDevice(CScanObj::kMaxIrLength + 20, 10, CScanObj::kModeSamplePreload);
  pDev->m_pnCapturedIr.resize(2);
  pDev->m_pnCapturedCells.clear();
  pDev->m_pnPrevCapturedCells.clear();
  CRecordingPort port;
  port.m_anCaptureIr.assign(200, 1);
  port.m_anCaptureDr.assign(200, 1);
  const std::vector<CScanObj*> apDevices = {pDev.get()};
  ASSERT_EQ(port.Scan(apDevices, 1), 1);
  ASSERT_EQ(port.m_anSentIr.size(), 120u);
  // Bits the opcode rows cannot hold go out as ones.
  EXPECT_EQ(std::vector<int>(port.m_anSentIr.begin() + 100, port.m_anSentIr.end()), std::vector<int>(20, 1));
  // The drive cells were made as ten zeros; the empty capture buffers receive nothing.
  EXPECT_EQ(port.m_anSentDr, std::vector<int>(10, 0));
  // Only as many captured IR bits are stored as the buffer holds.
  EXPECT_EQ(pDev->m_pnCapturedIr, (std::vector<int>{1, 1}));
}

// Expected -1 is X. Test 1 compares only bits 0 and 1, so the first case passes despite
// differences in bits 2 and 3; test 2 compares every non-X bit; test 0 and an unknown number
// always pass. The result is 1 for a pass.
TEST(JtagPort, IntegrityTestComparesOnlyBitsThatAreNotX) {
  struct Case {
    const char* szWhat;
    int nTest;
    std::vector<int> anExpected;
    std::vector<int> anCaptured;
    int nResult;
  } const aCases[] = {
      {"minimal, both bits agree", 1, {1, 0, 1, 1}, {1, 0, 0, 0}, 1},
      {"minimal, bit 1 differs", 1, {1, 0, -1, -1}, {1, 1, 0, 0}, 0},
      {"minimal, an X in the first two bits is don't care", 1, {-1, 0, -1}, {1, 0, 1}, 1},
      {"minimal, both X", 1, {-1, -1}, {0, 1}, 1},
      {"minimal, a one-bit register compares one bit", 1, {1}, {1}, 1},
      {"full, a difference beyond bit 1", 2, {1, 0, 0, 1}, {1, 0, 1, 1}, 0},
      {"full, all X", 2, {-1, -1, -1, -1}, {0, 1, 1, 0}, 1},
      {"off", 0, {1, 0}, {0, 1}, 1},
      {"unknown test", 7, {1, 0}, {0, 1}, 1},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    CScanObj dev;
    dev.m_nIntegrityTest = c.nTest;
    dev.m_nIrLength = static_cast<int>(c.anExpected.size());
    dev.m_pnExpectedIrCapture = c.anExpected;
    dev.m_pnCapturedIr = c.anCaptured;
    EXPECT_EQ(CJtagPort::CheckInstructionCapture(dev), c.nResult);
  }
}

// ---- Bit-level engine against a cable simulated clock by clock -------------------

// A chain of devices behind one TAP: each captures 01 in its instruction register
// (bit 0 nearest TDO), decodes all ones as BYPASS (capturing 0) and anything
// else as its boundary register, which captures m_anCapture and keeps what an
// update loads.
class CClockedCable : public CNullPort {
public:
  // anCapture is what the boundary register captures, left empty for a device without one; anIr
  // and anUpdated are written only by Clock.
  struct Device {
    int nIrLength;
    std::vector<int> anCapture;
    std::vector<int> anIr;       // the instruction in force
    std::vector<int> anUpdated;  // the boundary register's last update
  };

  // The scan write position is zeroed along with the buffers, as RunScanBuffer also does after a
  // run.
  int AllocScanBuffers(ScanDeviceList devices) override {
    const std::int64_t nBytes = ScanBufferBytes(devices);
    m_pScanBuf.assign(static_cast<std::size_t>(nBytes), 0);
    m_pReadBuf.assign(static_cast<std::size_t>(nBytes), 0);
    m_nScanByte = m_nScanBit = 0;
    return 1;
  }
  void FreeScanBuffers() override {
    m_pScanBuf.clear();
    m_pReadBuf.clear();
  }
  // Every scan step goes to the base class's Tap functions, so only RunScanBuffer drives the
  // simulated wires.
  void ScanInstructions(ScanDeviceList devices) override { PackTapInstructions(devices); }
  void ScanData(ScanDeviceList devices) override { PackTapData(devices); }
  void ReadBackScan(ScanDeviceList devices) override { UnpackTapScan(devices); }
  int ResetTap() override { return TapResetTap(); }
  int CountDevices() override { return TapCountDevices(); }
  int MeasureChainLength() override { return TapMeasureChainLength(); }

  // Each clock takes a bit pair from m_pScanBuf, four clocks per byte: bit 2(c % 4) is TDI and the
  // next bit is TMS, so clock 5 reads bits 2 and 3 of byte 1. TDO is sampled after the clock's
  // state change: element 0 of the shift register in a shift state, 0 otherwise.
  void RunScanBuffer() override {
    const int nClocks = GetTapClockCount();
    // One TDO bit per clock needs nClocks / 8 + 1 bytes; 20 clocks need 3.
    m_pReadBuf.resize(std::max(m_pReadBuf.size(), static_cast<std::size_t>(nClocks / 8 + 1)));
    for (int c = 0; c < nClocks; ++c) {
      const int nPair = m_pScanBuf[static_cast<std::size_t>(c / 4)] >> (2 * (c % 4));
      Clock(nPair & 1, (nPair >> 1) & 1);
      const int bShift = m_nState == kTapShiftIr || m_nState == kTapShiftDr;
      const int nTdo = bShift && !m_anShift.empty() ? m_anShift[0] : 0;
      if (m_bReadBack) m_pReadBuf[static_cast<std::size_t>(c / 8)] |= static_cast<unsigned char>(nTdo << (c % 8));
    }
    m_nScanByte = m_nScanBit = 0;
  }

  // An empty instruction also counts as bypass.
  static bool IsBypass(const Device& d) {
    return std::all_of(d.anIr.begin(), d.anIr.end(), [](int n) { return n == 1; });
  }

  std::vector<Device> m_aDevices;
  // The simulated state, kept apart from the engine's m_nTapState so the test can compare the two.
  int m_nState = kTapTestLogicReset;

private:
  // The shift uses the state before the edge and the capture and update actions the state after
  // it. Element 0 of m_anShift leaves at TDO and TDI enters at the back, so m_aDevices[0] is
  // nearest TDO. Capture-IR loads 1, 0 and then zeros per device, so a 3-bit IR captures 1, 0, 0.
  void Clock(int nTdi, int nTms) {
    if (m_nState == kTapShiftIr || m_nState == kTapShiftDr) {
      if (!m_anShift.empty()) {
        m_anShift.erase(m_anShift.begin());
        m_anShift.push_back(nTdi);
      }
    }
    m_nState = TapNextState(m_nState, nTms);
    if (m_nState == kTapTestLogicReset)
      for (Device& d : m_aDevices) d.anIr.assign(static_cast<std::size_t>(d.nIrLength), 1);
    if (m_nState == kTapCaptureIr) {
      m_anShift.clear();
      for (const Device& d : m_aDevices) {
        m_anShift.push_back(1);
        m_anShift.push_back(0);
        m_anShift.resize(m_anShift.size() + static_cast<std::size_t>(d.nIrLength - 2), 0);
      }
    }
    if (m_nState == kTapCaptureDr) {
      m_anShift.clear();
      for (const Device& d : m_aDevices)
        if (IsBypass(d))
          m_anShift.push_back(0);
        else
          Append(m_anShift, d.anCapture);
    }
    // Running offset into the shift register, so each device takes the bits right after the
    // previous device's.
    std::size_t nAt = 0;
    if (m_nState == kTapUpdateIr)
      for (Device& d : m_aDevices) {
        d.anIr.assign(m_anShift.begin() + static_cast<long>(nAt), m_anShift.begin() + static_cast<long>(nAt) + d.nIrLength);
        nAt += static_cast<std::size_t>(d.nIrLength);
      }
    if (m_nState == kTapUpdateDr)
      for (Device& d : m_aDevices) {
        // A bypassed device takes up one bit and keeps no update.
        if (IsBypass(d)) {
          ++nAt;
          continue;
        }
        d.anUpdated.assign(m_anShift.begin() + static_cast<long>(nAt),
                           m_anShift.begin() + static_cast<long>(nAt + d.anCapture.size()));
        nAt += d.anCapture.size();
      }
  }

  std::vector<int> m_anShift;  // element 0 nearest TDO
};

TEST(JtagPort, BitLevelEngineScansThroughTheStateDiagram) {
  CClockedCable cable;
  // The three devices have IR lengths 3, 2 and 4; the middle one has no boundary cells.
  cable.m_aDevices = {{3, {1, 1, 0, 0}, {}, {}}, {2, {}, {}, {}}, {4, {0, 1, 1, 0, 1}, {}, {}}};
  auto pFirst = MakeDevice(3, 4, CScanObj::kModeSamplePreload);
  auto pBypass = MakeDevice(2, 0, CScanObj::kModeBypass);
  // Row 0 would otherwise hold 1, 0, which the cable would not decode as BYPASS; all ones makes
  // the cable bypass this device.
  pBypass->m_anOpcode[0][0] = pBypass->m_anOpcode[0][1] = 1;
  auto pLast = MakeDevice(4, 5, CScanObj::kModeExtest);
  pFirst->m_pnDriveCells = {0, 1, 1, 1};
  pLast->m_pnDriveCells = {1, 0, 0, 1, 1};
  const std::vector<CScanObj*> apDevices = {pFirst.get(), pBypass.get(), pLast.get()};

  // A reset brings the engine's TAP state and the simulated one to Test-Logic-Reset together.
  ASSERT_EQ(cable.ResetTap(), 1);
  EXPECT_EQ(cable.m_nTapState, kTapTestLogicReset);
  EXPECT_EQ(cable.m_nState, kTapTestLogicReset);
  ASSERT_EQ(cable.Scan(apDevices, 1), 1);
  EXPECT_EQ(cable.m_nState, kTapRunTestIdle);
  EXPECT_EQ(cable.m_nTapState, kTapRunTestIdle);

  // Every instruction arrived whole, in its own device.
  EXPECT_EQ(cable.m_aDevices[0].anIr, Row(*pFirst, 1));
  EXPECT_EQ(cable.m_aDevices[1].anIr, Row(*pBypass, 0));
  EXPECT_EQ(cable.m_aDevices[2].anIr, Row(*pLast, 2));
  EXPECT_EQ(pFirst->m_pnCapturedIr, (std::vector<int>{1, 0, 0}));
  // The first bit out is the first device's first captured IR bit, which is 1.
  EXPECT_EQ(cable.m_nFirstTdo, 1);
  EXPECT_EQ(pLast->m_pnCapturedIr, (std::vector<int>{1, 0, 0, 0}));
  // The data shift runs under the new instructions: drive cells updated, captures read.
  EXPECT_EQ(cable.m_aDevices[0].anUpdated, pFirst->m_pnDriveCells);
  EXPECT_EQ(cable.m_aDevices[2].anUpdated, pLast->m_pnDriveCells);
  EXPECT_EQ(pFirst->m_pnCapturedCells, cable.m_aDevices[0].anCapture);
  EXPECT_EQ(pLast->m_pnCapturedCells, cable.m_aDevices[2].anCapture);

  // Under the instructions the scan left in force, the data path is 4 cells, one bypass bit and 5
  // cells.
  EXPECT_EQ(cable.MeasureChainLength(), 4 + 1 + 5);
  EXPECT_EQ(cable.CountDevices(), 3);
}

// ---- Class-level services -------------------------------------------------------

TEST(JtagPort, KnowsWhichCableTypesAreUsbAndBuildsOnlyThePodPort) {
  // IsUsbCableType is 1 only for these values within -1 to 100.
  const std::vector<int> anUsb = {5, 6, 8, 9, 10, 11, 12, 32, 48};
  for (int nType = -1; nType <= 100; ++nType) {
    SCOPED_TRACE(nType);
    const bool bUsb = std::find(anUsb.begin(), anUsb.end(), nType) != anUsb.end();
    EXPECT_EQ(CJtagPort::IsUsbCableType(nType), bUsb ? 1 : 0);
  }
  auto pKept = std::make_unique<CNullPort>();
  CJtagPort* pBefore = pKept.get();
  std::unique_ptr<CJtagPort> pPort = std::move(pKept);
  // CreatePort returns 0 for each of these types and leaves the pointer it was given in place.
  for (int nType : {0, 5, 7, 96}) EXPECT_EQ(CJtagPort::CreatePort(pPort, nType, 1, 1, 1, "", 1, 0, 0), 0);
  EXPECT_EQ(pPort.get(), pBefore);
}

TEST(JtagPort, CountPodsOfAnotherTypeLoadsNothing) {
  test::CScriptedUi ui;
  // For these types CountPods returns 0 without opening jtagio or writing to the log.
  for (int nType : {0, 5, 96}) EXPECT_EQ(CJtagPort::CountPods(nType), 0);
  EXPECT_EQ(jtagio_is_open(), 0);
  EXPECT_TRUE(ui.Log().empty());
  EXPECT_EQ(CJtagPort::GetParallelPortCount(0), 0);
}

// ---- Icon and location file -------------------------------------------------------

// A folder of its own for each test, removed at the end.
class CTempFolder {
public:
  // The process id and test name keep the folders of concurrent runs and tests apart.
  CTempFolder() {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::filesystem::temp_directory_path() /
               ("tavrin_port_" + std::to_string(getpid()) + "_" + pInfo->name());
    std::filesystem::create_directories(m_folder);
  }
  ~CTempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_folder, ec);
  }
  std::string Write(const std::string& strName, const std::string& strText) const {
    const std::string strPath = (m_folder / strName).string();
    // Binary mode writes the text byte for byte, so the CRLF case reaches the parser with its
    // carriage returns.
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
  }
  std::string Path(const std::string& strName) const { return (m_folder / strName).string(); }

private:
  std::filesystem::path m_folder;
};

// Lines after comments and blank lines are the title, the icon rectangle, the selected rectangle
// and the chain points. A rectangle line a b c d becomes {b, a, d, c}, so 0 0 40 60 becomes {0, 0,
// 60, 40} and 1 2 3 4 becomes {2, 1, 4, 3}; the chain line is start x, y, then end x, y.
TEST(JtagPort, LocationFileGivesTitleRectanglesSizeAndChainPoints) {
  const CTempFolder folder;
  struct Case {
    const char* szWhat;
    std::string strText;
    CRect rcIcon, rcSelected;
    CPoint ptStart, ptEnd;
  } const aCases[] = {
      {"comment and empty line first", "// port\r\n\r\nPod\r\n0 0 40 60\r\n0 60 40 120\r\n60 20 0 20\r\n",
       {0, 0, 60, 40}, {60, 0, 120, 40}, {60, 20}, {0, 20}},
      {"last line without a line end is read", "Pod\n0 0 40 60\n0 60 40 120\n60 20 0 20",
       {0, 0, 60, 40}, {60, 0, 120, 40}, {60, 20}, {0, 20}},
      {"blanks before two slashes make a comment", "  // note\nPod\n  0 0 40 60\n0 60 40 120\n60 20 0 20\n",
       {0, 0, 60, 40}, {60, 0, 120, 40}, {60, 20}, {0, 20}},
      {"two numbers fill the first and the fourth place", "Pod\n5 9\n1  2 3 4\n7\n",
       {0, 5, 9, 0}, {2, 1, 4, 3}, {0, 0}, {0, 7}},
      {"missing lines give zeros", "Pod\n0 0 40 60\n", {0, 0, 60, 40}, {}, {}, {}},
      {"chain points far off the icon are held within a canvas", "Pod\n0 0 40 60\n0 60 40 120\n"
       "2147483647 -2147483648 -99999999999 20\n",
       {0, 0, 60, 40}, {60, 0, 120, 40}, {1 << 20, -(1 << 20)}, {-(1 << 20), 20}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    CNullPort port;
    port.m_strLocationFile = folder.Write("loc.port", c.strText);
    port.ReadPortLocationFile();
    // The width and height follow the icon rectangle read from the file.
    EXPECT_EQ(port.m_strTitle, "Pod");
    EXPECT_EQ(port.m_rcIcon, c.rcIcon);
    EXPECT_EQ(port.m_nWidth, c.rcIcon.Width());
    EXPECT_EQ(port.m_nHeight, c.rcIcon.Height());
    EXPECT_EQ(port.m_rcIconSelected, c.rcSelected);
    EXPECT_EQ(port.m_ptChainStart, c.ptStart);
    EXPECT_EQ(port.m_ptChainEnd, c.ptEnd);
  }
}

TEST(JtagPort, MissingLocationFileIsReportedAndLeavesAUsableIcon) {
  const CTempFolder folder;
  test::CScriptedUi ui;
  for (int nZoom : {1, 2, 4}) {
    SCOPED_TRACE(nZoom);
    // A message is queued before each read, and VerifyAllShown at the end checks that every one
    // was shown.
    ui.ExpectMessageBox("Could not open port loc file LPTz?");
    CNullPort port;
    port.m_nZoom = nZoom;
    port.m_strLocationFile = folder.Path("none.port");
    port.ReadPortLocationFile();
    // With no file and no known size the icon gets 64 by 32 scaled by the zoom, large enough for a
    // hit just inside its corner.
    EXPECT_EQ(port.m_nWidth, 64 * nZoom);
    EXPECT_EQ(port.m_nHeight, 32 * nZoom);
    EXPECT_EQ(port.HitTest(port.m_nX + 1, port.m_nY + 1), 1);
    // A known size is kept.
    ui.ExpectMessageBox("Could not open port loc file LPTz?");
    port.m_nWidth = 10;
    port.ReadPortLocationFile();
    EXPECT_EQ(port.m_nWidth, 10);
  }
  ui.VerifyAllShown();
}

TEST(JtagPort, LocationFileWithASizeBeyondIntIsRefusedAndKeepsEveryField) {
  const CTempFolder folder;
  test::CScriptedUi ui;
  struct Case {
    const char* szWhat;
    const char* szIcon;
    const char* szSelected;
  } const aCases[] = {
      {"icon wider than int", "0 -9 40 2147483647", "0 60 40 120"},
      {"icon taller than int", "-2147483648 0 1 60", "0 60 40 120"},
      {"selected icon wider than int", "0 0 40 60", "0 -99999999999 40 99999999999"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    ui.ExpectMessageBox("Could not open port loc file LPTz?");
    CNullPort port;
    port.m_nZoom = 2;
    // Known geometry before the read, so the test can show the refused file changes none of it.
    port.SetDefaultIconGeometry();
    const CRect rcIcon = port.m_rcIcon, rcSelected = port.m_rcIconSelected;
    const CPoint ptStart = port.m_ptChainStart, ptEnd = port.m_ptChainEnd;
    port.m_strTitle = "Old";
    port.m_strLocationFile =
        folder.Write("loc.port", std::string("New\n") + c.szIcon + "\n" + c.szSelected + "\n60 20 0 20\n");
    port.ReadPortLocationFile();
    EXPECT_EQ(port.m_strTitle, "Old");
    EXPECT_EQ(port.m_rcIcon, rcIcon);
    EXPECT_EQ(port.m_rcIconSelected, rcSelected);
    // 64 by 32 at zoom 2, from the default geometry.
    EXPECT_EQ(port.m_nWidth, 128);
    EXPECT_EQ(port.m_nHeight, 64);
    EXPECT_EQ(port.m_ptChainStart, ptStart);
    EXPECT_EQ(port.m_ptChainEnd, ptEnd);
  }
  // A port without a size gets the default icon, as for a missing file.
  ui.ExpectMessageBox("Could not open port loc file LPTz?");
  // Without a size already set, a refused file falls back to the default 64 by 32, as for a
  // missing file.
  CNullPort port;
  port.m_nZoom = 1;
  port.m_strLocationFile = folder.Write("loc.port", "New\n0 -9 40 2147483647\n0 60 40 120\n");
  port.ReadPortLocationFile();
  EXPECT_EQ(port.m_nWidth, 64);
  EXPECT_EQ(port.m_nHeight, 32);
  ui.VerifyAllShown();
}

// The shipped files, and the icon's tests at each zoom.
TEST(JtagPort, ShippedLocationFilesPlaceTheIconAtEveryZoom) {
  for (int nZoom : {1, 2, 4}) {
    SCOPED_TRACE(nZoom);
    CNullPort port;
    port.m_strLocationFile = TEST_DATA_DIR "/PinFiles/LPTz" + std::to_string(nZoom) + ".port";
    port.ReadPortLocationFile();
    // The shipped files place the zoom 1, 2 and 4 icons at tops 0, 32 and 96.
    const int nTop = nZoom == 1 ? 0 : nZoom == 2 ? 32 : 96;
    EXPECT_EQ(port.m_rcIcon, (CRect{0, nTop, 64 * nZoom, nTop + 32 * nZoom}));
    EXPECT_EQ(port.m_rcIconSelected, (CRect{64 * nZoom, nTop, 128 * nZoom, nTop + 32 * nZoom}));
    EXPECT_EQ(port.m_ptChainStart, (CPoint{64 * nZoom, 16 * nZoom}));
    EXPECT_EQ(port.m_ptChainEnd, (CPoint{32 * nZoom, 32 * nZoom}));
    // The default geometry is the shipped one.
    CNullPort defaults;
    defaults.m_nZoom = nZoom;
    defaults.SetDefaultIconGeometry();
    EXPECT_EQ(defaults.m_rcIcon, port.m_rcIcon);
    EXPECT_EQ(defaults.m_rcIconSelected, port.m_rcIconSelected);

    port.m_nX = 40;
    port.m_nY = 16;
    const int nRight = 40 + port.m_nWidth;
    const int nBottom = 16 + port.m_nHeight;
    // HitTest includes both edges, so x + width and y + height still hit and one pixel further
    // misses.
    EXPECT_EQ(port.HitTest(40, 16), 1);
    EXPECT_EQ(port.HitTest(nRight, nBottom), 1);
    EXPECT_EQ(port.HitTest(nRight + 1, 20), 0);
    EXPECT_EQ(port.HitTest(39, 20), 0);
    EXPECT_EQ(port.HitTest(50, nBottom + 1), 0);
    // IsInsideRect is 1 only when the rectangle clears the icon by at least one pixel on all four
    // sides; touching any edge gives 0.
    EXPECT_EQ(port.IsInsideRect(39, 15, nRight + 1, nBottom + 1), 1);
    EXPECT_EQ(port.IsInsideRect(40, 15, nRight + 1, nBottom + 1), 0);
    EXPECT_EQ(port.IsInsideRect(39, 15, nRight, nBottom + 1), 0);
    EXPECT_EQ(port.IsInsideRect(39, 16, nRight + 1, nBottom + 1), 0);
  }
}

// The result is snapped down to a multiple of m_nGrid and held at 0 from below, so 37, 21 on grid
// 8 gives 32, 16 and -20 gives 0; a grid of 0 leaves the point as given. m_bMoved is set either
// way.
TEST(JtagPort, MoveSnapsTheCornerDownToTheGridAndNeverBelowZero) {
  struct Case {
    int x, y, dx, dy, nGrid;
    CPoint ptAt;
  } const aCases[] = {
      {37, 21, 0, 0, 8, {32, 16}},
      {5, 5, 10, 10, 8, {0, 0}},
      {100, 50, 3, 1, 16, {96, 48}},
      {-20, 9, 0, 0, 8, {0, 8}},
      {37, 21, 0, 0, 0, {37, 21}},  // no grid: no snapping
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " grid " + std::to_string(c.nGrid));
    CNullPort port;
    port.m_nGrid = c.nGrid;
    port.m_bMoved = 0;
    port.MoveTo(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ((CPoint{port.m_nX, port.m_nY}), c.ptAt);
    EXPECT_EQ(port.m_bMoved, 1);
  }
}

TEST(JtagPort, ChainLineHitTestsFindVerticesAndSegments) {
  CNullPort port;
  int n = -1;
  // Fewer than two vertices make no segment.
  EXPECT_EQ(port.HitTestCableSegment(0, 0, n), 0);
  port.SetCableVertex(10, 10, 0);
  EXPECT_EQ(port.HitTestCableSegment(10, 10, n), 0);  // one vertex: no segment
  // Setting vertex 3 on a one-vertex line grows it to four, and the new middle vertices are {0,
  // 0}.
  port.SetCableVertex(30, 20, 3);
  ASSERT_EQ(port.m_aChainLine.size(), 4u);
  EXPECT_EQ(port.m_aChainLine[1], (CPoint{0, 0}));
  // 10,10 -> 10,40 (vertical), -> 50,40 (horizontal), -> 60,60 (steep), -> 100,70 (shallow)
  port.m_aChainLine = {{10, 10}, {10, 40}, {50, 40}, {60, 60}, {100, 70}};
  struct Case {
    int x, y;
    int nSegment;  // 0: no hit
  } const aCases[] = {
      {10, 25, 1}, {10, 41, 0}, {11, 25, 0}, {30, 40, 2}, {50, 40, 2}, {30, 41, 0},
      {55, 50, 3}, {56, 50, 3}, {57, 50, 0}, {64, 68, 0},  // past the steep segment's end
      {80, 65, 4}, {80, 66, 4}, {80, 67, 0}, {104, 71, 0},  // past the shallow segment's end
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    n = 0;
    // n is reset before each call and checked only on a hit.
    EXPECT_EQ(port.HitTestCableSegment(c.x, c.y, n), c.nSegment != 0 ? 1 : 0);
    if (c.nSegment) {
      EXPECT_EQ(n, c.nSegment);
    }
  }
  // A vertex hit allows two pixels each way: 52, 38 is within two of vertex 2 at 50, 40, while 53,
  // 40 and 50, 43 are three off.
  EXPECT_EQ(port.HitTestCableVertex(52, 38, n), 1);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(port.HitTestCableVertex(53, 40, n), 0);
  EXPECT_EQ(port.HitTestCableVertex(50, 43, n), 0);
  // A slanted segment spanning int's whole range: its slope must not overflow.
  port.m_aChainLine = {{0, 0}, {INT_MIN, INT_MIN}};
  // The point -5, -5 lies on the slope-1 line through 0, 0.
  EXPECT_EQ(port.HitTestCableSegment(-5, -5, n), 1);
}

}  // namespace jtag_port_test
}  // namespace tavrin
