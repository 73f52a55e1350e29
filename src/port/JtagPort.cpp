/*
 * Holds the JTAG port base. It keeps a TAP state table and a shortest-path table built at compile
 * time, bit packers between scan cells and byte buffers, and a TAP engine. The engine writes
 * TDI/TMS clock pairs into m_pScanBuf and reads TDO back from m_pReadBuf, one bit per clock. Scan
 * allocates buffers, packs instructions and then data, runs the buffer once, optionally reads
 * back, and frees; a failure sets m_bFailed and stops all later scans. Port creation and pod
 * listing go through the jtagio pod library, for the two USB pod types only. The rest places the
 * port icon from a location file and hit-tests it and its chain line.
 */
#include "port/JtagPort.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

#include "device/ScanObj.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "port/PodUsbPort.h"
#include "port/jtagio/jtagio.h"

namespace tavrin {

// ---- TAP state diagram and path table ---------------------------------------

namespace {

// kNext[state][tms], IEEE 1149.1 state diagram.
constexpr std::array<std::array<int, 2>, kTapStateCount> kNext = {{
    {kTapRunTestIdle, kTapTestLogicReset},  // Test-Logic-Reset
    {kTapRunTestIdle, kTapSelectDrScan},    // Run-Test/Idle
    {kTapCaptureDr, kTapSelectIrScan},      // Select-DR-Scan
    {kTapShiftDr, kTapExit1Dr},             // Capture-DR
    {kTapShiftDr, kTapExit1Dr},             // Shift-DR
    {kTapPauseDr, kTapUpdateDr},            // Exit1-DR
    {kTapPauseDr, kTapExit2Dr},             // Pause-DR
    {kTapShiftDr, kTapUpdateDr},            // Exit2-DR
    {kTapRunTestIdle, kTapSelectDrScan},    // Update-DR
    {kTapCaptureIr, kTapTestLogicReset},    // Select-IR-Scan
    {kTapShiftIr, kTapExit1Ir},             // Capture-IR
    {kTapShiftIr, kTapExit1Ir},             // Shift-IR
    {kTapPauseIr, kTapUpdateIr},            // Exit1-IR
    {kTapPauseIr, kTapExit2Ir},             // Pause-IR
    {kTapShiftIr, kTapUpdateIr},            // Exit2-IR
    {kTapRunTestIdle, kTapSelectDrScan},    // Update-IR
}};

using PathTable = std::array<std::array<CTapPath, kTapStateCount>, kTapStateCount>;

// Breadth-first search from every state; the first path found to a state is a shortest one.
constexpr PathTable BuildPathTable() {
  // Every entry starts as length 0 with TMS 0, so table[s][s] stays the empty path. A newly found
  // state gets its parent's path plus one clock whose TMS lands at bit nLength. From
  // Run-Test/Idle, Select-DR-Scan gets length 1 with TMS 1, Capture-DR gets length 2 with TMS 1,
  // and Shift-DR gets length 3 with TMS 1, clocked low bit first.
  PathTable table{};
  for (int nFrom = 0; nFrom < kTapStateCount; ++nFrom) {
    std::array<bool, kTapStateCount> abSeen{};
    // Each state is queued at most once, when first seen, so kTapStateCount slots are enough.
    std::array<int, kTapStateCount> anQueue{};
    int nHead = 0;
    int nTail = 0;
    abSeen[nFrom] = true;
    anQueue[nTail++] = nFrom;
    while (nHead < nTail) {
      const int nState = anQueue[nHead++];
      for (int nTms = 0; nTms < 2; ++nTms) {
        const int nNext = kNext[nState][nTms];
        // A state reached again keeps the path found first; in breadth-first order that path is
        // never longer than a later one.
        if (abSeen[nNext]) continue;
        abSeen[nNext] = true;
        const CTapPath& path = table[nFrom][nState];
        table[nFrom][nNext].nLength = static_cast<std::uint8_t>(path.nLength + 1);
        table[nFrom][nNext].nTms = static_cast<std::uint8_t>(path.nTms | (nTms << path.nLength));
        anQueue[nTail++] = nNext;
      }
    }
  }
  return table;
}

// Built at compile time, so MoveTapTo only looks a path up.
constexpr PathTable kPathTable = BuildPathTable();
// Shift-IR to Run-Test/Idle clocks TMS 1, 1, 0 (nTms 3), and Run-Test/Idle to Shift-DR clocks 1,
// 0, 0 (nTms 1).
static_assert(kPathTable[kTapShiftIr][kTapRunTestIdle].nLength == 3);
static_assert(kPathTable[kTapRunTestIdle][kTapShiftDr].nLength == 3);

// kPattern[0] becomes the highest of the kLength bits and the last entry becomes bit 0. This
// matches Feed's window, which holds the oldest bit highest.
constexpr std::uint32_t PatternWord() {
  std::uint32_t n = 0;
  for (int p = 0; p < CPatternCorrelator::kLength; ++p)
    n |= static_cast<std::uint32_t>(CPatternCorrelator::kPattern[static_cast<std::size_t>(p)])
         << (CPatternCorrelator::kLength - 1 - p);
  return n;
}
constexpr std::uint32_t kPatternWord = PatternWord();
// kLength must stay below 32, or the shift of 1u is undefined.
constexpr std::uint32_t kPatternMask = (1u << CPatternCorrelator::kLength) - 1;

// Calls sink(bit) for each instruction bit of the devices, in shift order.
template <class Sink>
void ForEachInstructionBit(ScanDeviceList devices, Sink&& sink) {
  for (const CScanObj* pDev : devices) {
    // The opcode row is the one the device's current mode names; any nonzero entry goes out as 1.
    const auto& anRow = pDev->m_anOpcode[static_cast<std::size_t>(pDev->GetModeScan().nOpcodeRow)];
    // A negative IR length counts as no bits, and rows are read only up to kMaxIrLength.
    const int nLength = std::max(pDev->m_nIrLength, 0);
    const int nHeld = std::min(nLength, CScanObj::kMaxIrLength);
    for (int i = 0; i < nHeld; ++i) sink(anRow[static_cast<std::size_t>(i)] != 0 ? 1 : 0);
    // A register longer than the rows hold gets ones there: BYPASS in every device.
    for (int i = nHeld; i < nLength; ++i) sink(1);
  }
}

// Takes exactly the bits ForEachInstructionBit sends for each device, in the same device order.
// Bits past a device's captured array are read and dropped, which keeps the next device aligned.
template <class Source>
void StoreInstructionBits(ScanDeviceList devices, Source&& source) {
  for (CScanObj* pDev : devices) {
    const int nLength = std::max(pDev->m_nIrLength, 0);
    const int nHeld = std::min(nLength, static_cast<int>(pDev->m_pnCapturedIr.size()));
    for (int i = 0; i < nHeld; ++i) pDev->m_pnCapturedIr[static_cast<std::size_t>(i)] = source();
    for (int i = nHeld; i < nLength; ++i) source();
  }
}

// Pod-form bits (bit k at bit k%8 of byte k/8) gathered in a register: the
// member cursors alias the byte buffer and would be reloaded for every bit.
class CBitPacker {
 public:
  // Writes to pOut without a bound. The caller's buffer needs room for every flushed word plus the
  // bytes Finish adds, one for each started eight bits.
  explicit CBitPacker(unsigned char* pOut) : m_pOut(pOut) {}
  void Put(int nBit) { PutWord(static_cast<std::uint64_t>(nBit & 1), 1); }
  void PutZeros(int n) {
    for (; n >= 64; n -= 64) PutWord(0, 64);
    if (n > 0) PutWord(0, static_cast<unsigned>(n));
  }
  // One bit per cell, set for a cell that is not 0.
  void PutCells(const int* pnCells, int n) {
    for (; n >= 64; n -= 64, pnCells += 64) {
      std::uint64_t nWord = 0;
      // Cell i of the chunk becomes bit i of the word, so the lowest bit is the first one sent.
      for (unsigned i = 0; i < 64; ++i) nWord |= static_cast<std::uint64_t>(pnCells[i] != 0) << i;
      PutWord(nWord, 64);
    }
    std::uint64_t nWord = 0;
    for (int i = 0; i < n; ++i) nWord |= static_cast<std::uint64_t>(pnCells[i] != 0) << i;
    if (n > 0) PutWord(nWord, static_cast<unsigned>(n));
  }
  // Writes the bits still held, the rest of the last byte zero; returns the bit count.
  std::int64_t Finish() {
    // Only bytes that hold bits are written. With 13 bits held that is two bytes, the second
    // carrying 5 bits with 3 zero bits above them.
    for (unsigned b = 0; b < m_nHeld; b += 8) *m_pOut++ = static_cast<unsigned char>(m_nAcc >> b);
    return m_nCount;
  }

 private:
  // The low nBits of nWord (the rest zero), 1 to 64 of them.
  void PutWord(std::uint64_t nWord, unsigned nBits) {
    // New bits join the accumulator above those already held. Once 64 are gathered, the eight
    // bytes go out low byte first and nWord's overflow starts the next word. Example: 60 held plus
    // 8 new makes 68, so 64 are written and the top 4 new bits, nWord >> 4, stay held.
    m_nCount += nBits;
    m_nAcc |= nWord << m_nHeld;
    const unsigned nTotal = m_nHeld + nBits;
    if (nTotal < 64) {
      m_nHeld = nTotal;
      return;
    }
    for (unsigned b = 0; b < 64; b += 8) *m_pOut++ = static_cast<unsigned char>(m_nAcc >> b);
    m_nHeld = nTotal - 64;
    // When nothing overflows, the shift would be by nBits, which is 64 for a full word and
    // undefined in C++; the zero branch avoids it.
    m_nAcc = m_nHeld == 0 ? 0 : nWord >> (nBits - m_nHeld);
  }

  unsigned char* m_pOut;
  std::uint64_t m_nAcc = 0;
  unsigned m_nHeld = 0;
  std::int64_t m_nCount = 0;
};

// Reads pod-form bits from the start of a buffer; 0 past its end.
class CBitUnpacker {
 public:
  // Reads pIn only below nBytes. Bit k is bit k%8 of byte k/8, the same form CBitPacker writes.
  CBitUnpacker(const unsigned char* pIn, std::size_t nBytes) : m_pIn(pIn), m_nBytes(nBytes) {}
  int Get() {
    const std::size_t nByte = static_cast<std::size_t>(m_nCount >> 3);
    const unsigned nBit = static_cast<unsigned>(m_nCount & 7);
    ++m_nCount;
    // The cursor advances even past the end, so Count still gives the number of bits asked for.
    return nByte < m_nBytes ? (m_pIn[nByte] >> nBit) & 1 : 0;
  }
  // One bit into each cell; whole bytes at a time once the cursor is on a byte.
  void GetCells(int* pnCells, int n) {
    int i = 0;
    // Example: with the cursor at 5 and n = 20, it reads 3 single bits to reach bit 8, then two
    // whole bytes for 16 cells, then the last cell singly. Whole bytes are taken only while the
    // buffer still has them; the rest read as 0 through Get.
    for (; i < n && (m_nCount & 7) != 0; ++i) pnCells[i] = Get();
    const std::size_t nByte = static_cast<std::size_t>(m_nCount >> 3);
    const std::size_t nWhole = std::min(static_cast<std::size_t>(n - i) / 8, nByte < m_nBytes ? m_nBytes - nByte : 0);
    const unsigned char* pIn = m_pIn + nByte;
    for (std::size_t k = 0; k < nWhole; ++k, i += 8) {
      const unsigned nValue = pIn[k];
      for (unsigned b = 0; b < 8; ++b) pnCells[i + static_cast<int>(b)] = static_cast<int>((nValue >> b) & 1);
    }
    m_nCount += static_cast<std::int64_t>(nWhole) * 8;
    for (; i < n; ++i) pnCells[i] = Get();
  }
  // A negative count moves nothing.
  void Skip(int n) { m_nCount += std::max(n, 0); }
  std::int64_t Count() const { return m_nCount; }

 private:
  const unsigned char* m_pIn;
  std::size_t m_nBytes;
  std::int64_t m_nCount = 0;
};

template <class Sink>
void ForEachDataBit(ScanDeviceList devices, Sink&& sink) {
  // The bit count for each device must equal what StoreDataBits and UnpackDataBits read: one for
  // Bypass, kIdcodeRegisterLength for the IDCODE register, and nDataLength for the boundary
  // register.
  for (const CScanObj* pDev : devices) {
    const CScanObj::ModeScan scan = pDev->GetModeScan();
    switch (scan.eData) {
      case CScanObj::ScanData::Bypass:
        sink(1);
        break;
      case CScanObj::ScanData::IdcodeRegister:
        for (int i = 0; i < CScanObj::kIdcodeRegisterLength; ++i) sink(0);
        break;
      case CScanObj::ScanData::BoundaryRegister: {
        const int nLength = std::max(scan.nDataLength, 0);
        const int nHeld = std::min(nLength, static_cast<int>(pDev->m_pnDriveCells.size()));
        const int* pnDrive = pDev->m_pnDriveCells.data();
        for (int i = 0; i < nHeld; ++i) sink(pnDrive[i] != 0 ? 1 : 0);
        // Cells past the drive array go out as 0, so the register still gets its full length.
        for (int i = nHeld; i < nLength; ++i) sink(0);
        break;
      }
    }
  }
}

template <class Source>
void StoreDataBits(ScanDeviceList devices, Source&& source) {
  for (CScanObj* pDev : devices) {
    const CScanObj::ModeScan scan = pDev->GetModeScan();
    switch (scan.eData) {
      case CScanObj::ScanData::Bypass:
        source();
        break;
      case CScanObj::ScanData::IdcodeRegister:
        for (int& nBit : pDev->m_anIdcodeRead) nBit = source();
        break;
      case CScanObj::ScanData::BoundaryRegister: {
        const int nLength = std::max(scan.nDataLength, 0);
        const int nHeld = std::min({nLength, static_cast<int>(pDev->m_pnCapturedCells.size()),
                                    static_cast<int>(pDev->m_pnPrevCapturedCells.size())});
        int* pnCaptured = pDev->m_pnCapturedCells.data();
        int* pnPrev = pDev->m_pnPrevCapturedCells.data();
        for (int i = 0; i < nHeld; ++i) {
          // Each cell's last capture moves to m_pnPrevCapturedCells before the new bit overwrites
          // it, so both readings are kept side by side.
          pnPrev[i] = pnCaptured[i];
          pnCaptured[i] = source();
        }
        // Bits beyond the shortest of the arrays are read and dropped to keep later devices
        // aligned.
        for (int i = nHeld; i < nLength; ++i) source();
        break;
      }
    }
  }
}

// Summed in 64 bits, with negative lengths taken as 0, so many long registers cannot overflow the
// total that ScanBufferBytes checks.
std::int64_t TotalIrBits(ScanDeviceList devices) {
  std::int64_t n = 0;
  for (const CScanObj* pDev : devices) n += std::max(pDev->m_nIrLength, 0);
  return n;
}

std::int64_t TotalDrBits(ScanDeviceList devices) {
  std::int64_t n = 0;
  for (const CScanObj* pDev : devices) n += std::max(pDev->GetModeScan().nDataLength, 0);
  return n;
}

// Caps the total at INT_MAX instead of wrapping: a total of 3,000,000,000 bits reports 2147483647.
int ClampLengthToInt(std::int64_t n) { return static_cast<int>(std::min<std::int64_t>(n, 0x7FFFFFFF)); }

}  // namespace

// Only the state's low four bits index the table, so any int lands on a row; for example, 17 reads
// as state 1. Any nonzero TMS counts as 1.
int TapNextState(int nState, int nTms) { return kNext[static_cast<std::size_t>(nState & 15)][nTms ? 1 : 0]; }

// Both states are masked the same way, and the reference points into the compile-time table, so it
// stays valid.
const CTapPath& TapPath(int nFrom, int nTo) {
  return kPathTable[static_cast<std::size_t>(nFrom & 15)][static_cast<std::size_t>(nTo & 15)];
}

// Shifts the new bit in at bit 0 and drops bits older than kLength. The score is agreements minus
// disagreements with the pattern, from -kLength to kLength. It equals kLength only when the last
// kLength bits fed are the pattern in order; one differing bit gives kLength - 2.
int CPatternCorrelator::Feed(int nBit) {
  m_nWindow = ((m_nWindow << 1) | static_cast<std::uint32_t>(nBit & 1)) & kPatternMask;
  return kLength - 2 * std::popcount((m_nWindow ^ kPatternWord) & kPatternMask);
}

// ---- Construction and class-level services ----------------------------------

CJtagPort::CJtagPort() = default;
CJtagPort::~CJtagPort() = default;

// Only the two USB pod types make a port; any other type returns 0 and leaves pPort as it was. The
// Emu arguments are not used.
int CJtagPort::CreatePort(std::unique_ptr<CJtagPort>& pPort, int nCableType, std::uint32_t nPodId, int nPodIndex,
                          int nZoom, const std::string& strProgramDir, int nTckIndex, int nEmu0State,
                          int nEmu1State) {
  (void)nEmu0State;
  (void)nEmu1State;
  if (nCableType != kCableUsbPod && nCableType != kCableUsb2Pod) return 0;
  auto pNew = std::make_unique<CPodUsbPort>(nZoom, strProgramDir, nPodId, nPodIndex, nTckIndex, nCableType);
  // m_bFailed is read before the move empties pNew. A port that failed to start is still handed
  // over, so pPort holds it even when 0 comes back.
  const int bFailed = pNew->m_bFailed;
  pPort = std::move(pNew);
  return bFailed ? 0 : 1;
}

// Types 5, 6 and 8 to 12, plus the two pod types, count as USB; every other type does not.
int CJtagPort::IsUsbCableType(int nCableType) {
  switch (nCableType) {
    case 5: case 6: case 8: case 9: case 10: case 11: case 12: case kCableUsb2Pod: case kCableUsbPod:
      return 1;
    default:
      return 0;
  }
}

// Devices of both libraries are counted, each library opened in turn. The loop then reads one
// record per counted device and keeps those flagged for the type, and the type's library stays
// open on return.
std::vector<int> CJtagPort::ListPodIds(int nCableType) {
  std::vector<int> anIds;
  if (nCableType != kCableUsbPod && nCableType != kCableUsb2Pod) return anIds;
  // The library opened last is the cable type's own; its records are the ones read.
  const bool bUsb = nCableType == kCableUsbPod;
  jtagio_open_pod_library(bUsb ? kJtagioCountUsb2 : kJtagioCountUsb, 1);
  int nTotal = jtagio_usb_device_count();
  jtagio_close_pod_library();
  jtagio_open_pod_library(bUsb ? kJtagioCountUsb : kJtagioCountUsb2, 1);
  nTotal += jtagio_usb_device_count();
  const std::uint32_t nFlag = bUsb ? kPodFlagUsb : kPodFlagUsb2;
  for (int i = 0; i < nTotal; ++i) {
    std::array<unsigned char, kPodInfoSize> record{};
    jtagio_usb_get_info(i, record.data());
    // An id of zero in both halves marks no pod, and only the low half becomes the listed id.
    if ((PodInfoFlags(record.data()) & nFlag) && (PodInfoIdLow(record.data()) || PodInfoIdHigh(record.data())))
      anIds.push_back(static_cast<int>(PodInfoIdLow(record.data())));
  }
  return anIds;
}

// Closes the library that ListPodIds leaves open, so counting leaves nothing loaded; the count is
// the number of ids listed.
int CJtagPort::CountPods(int nCableType) {
  if (nCableType != kCableUsbPod && nCableType != kCableUsb2Pod) return 0;
  CWaitCursor wait;
  const int nCount = static_cast<int>(ListPodIds(nCableType).size());
  jtagio_close_pod_library();
  return nCount;
}

// No parallel port is ever reported: the count and the query both give 0, and the fill call writes
// nothing.
int CJtagPort::GetParallelPortCount(int) { return 0; }
void CJtagPort::GetParallelPorts(int*, int*, int, int) {}
int CJtagPort::QueryParallelPort(int) { return 0; }

// ---- Scan transaction -------------------------------------------------------

int CJtagPort::Scan(ScanDeviceList devices, int bReadBack) {
  // Once a scan has failed, every later call returns 0 at once.
  if (m_bFailed) return 0;
  m_bReadBack = bReadBack;
  // A failed allocation frees what was allocated and marks the port failed for good.
  if (!AllocScanBuffers(devices)) {
    FreeScanBuffers();
    m_bFailed = 1;
    return 0;
  }
  // Instructions are packed before data, and the buffer then runs once for both.
  ScanInstructions(devices);
  ScanData(devices);
  RunScanBuffer();
  // Without read back, this call leaves the devices' captured values alone.
  if (m_bReadBack) ReadBackScan(devices);
  FreeScanBuffers();
  return 1;
}

int CJtagPort::GetTotalIrLength(ScanDeviceList devices) { return ClampLengthToInt(TotalIrBits(devices)); }

int CJtagPort::GetTotalDrLength(ScanDeviceList devices) { return ClampLengthToInt(TotalDrBits(devices)); }

// Returns 1 when the captured instruction bits match the expected capture. Minimal integrity
// compares at most the first two bits, full integrity compares the whole register, and any other
// setting passes unchecked. Both arrays bound the count, and a negative IR length compares
// nothing.
int CJtagPort::CheckInstructionCapture(const CScanObj& device) {
  int nCompared;
  switch (device.m_nIntegrityTest) {
    case CScanObj::kIntegrityMinimal:
      nCompared = std::min(device.m_nIrLength, 2);
      break;
    case CScanObj::kIntegrityFull:
      nCompared = device.m_nIrLength;
      break;
    default:
      return 1;
  }
  nCompared = std::min({nCompared, static_cast<int>(device.m_pnExpectedIrCapture.size()),
                        static_cast<int>(device.m_pnCapturedIr.size())});
  for (int i = 0; i < nCompared; ++i) {
    const int nExpected = device.m_pnExpectedIrCapture[static_cast<std::size_t>(i)];
    // An X in the expected capture matches either value.
    if (nExpected == -1) continue;
    if (nExpected != device.m_pnCapturedIr[static_cast<std::size_t>(i)]) return 0;
  }
  return 1;
}

// Returns -1 above kMaxScanBits. Otherwise it sizes for four clocks per byte, two bits each as
// AppendTapClock stores them, covering the register bits plus 128 more clocks: 100 bits give (100
// + 128) / 4 = 57 bytes.
std::int64_t CJtagPort::ScanBufferBytes(ScanDeviceList devices) {
  const std::int64_t nBits = TotalIrBits(devices) + TotalDrBits(devices);
  if (nBits > kMaxScanBits) return -1;
  return (nBits + 128) / 4;
}

int CJtagPort::PackInstructionBits(ScanDeviceList devices) {
  // The cursor is reset first, so the instruction bits overwrite the buffer from its start; the
  // return is the bit count.
  m_nScanByte = 0;
  m_nScanBit = 0;
  int n = 0;
  ForEachInstructionBit(devices, [&](int nBit) {
    PutScanBit(nBit);
    ++n;
  });
  return n;
}

int CJtagPort::PackDataBits(ScanDeviceList devices) {
  // Data bits go in one bit each from byte 0 of m_pScanBuf. The cursor then sits after the last
  // bit, so 13 bits leave it at byte 1, bit 5.
  CBitPacker packer(m_pScanBuf.data());
  for (const CScanObj* pDev : devices) {
    const CScanObj::ModeScan scan = pDev->GetModeScan();
    switch (scan.eData) {
      case CScanObj::ScanData::Bypass:
        packer.Put(1);
        break;
      case CScanObj::ScanData::IdcodeRegister:
        packer.PutZeros(CScanObj::kIdcodeRegisterLength);
        break;
      case CScanObj::ScanData::BoundaryRegister: {
        const int nLength = std::max(scan.nDataLength, 0);
        const int nHeld = std::min(nLength, static_cast<int>(pDev->m_pnDriveCells.size()));
        packer.PutCells(pDev->m_pnDriveCells.data(), nHeld);
        packer.PutZeros(nLength - nHeld);
        break;
      }
    }
  }
  const std::int64_t n = packer.Finish();
  m_nScanByte = static_cast<int>(n / 8);
  m_nScanBit = static_cast<int>(n % 8);
  return static_cast<int>(n);
}

void CJtagPort::UnpackInstructionBits(ScanDeviceList devices) {
  // Reading restarts at the beginning of the read buffer, walking the devices in
  // StoreInstructionBits order.
  m_nScanByte = 0;
  m_nScanBit = 0;
  StoreInstructionBits(devices, [&] { return GetReadBit(); });
}

void CJtagPort::UnpackDataBits(ScanDeviceList devices) {
  // Reads from the start of m_pReadBuf, with the same per-device counts that PackDataBits wrote.
  CBitUnpacker unpacker(m_pReadBuf.data(), m_pReadBuf.size());
  for (CScanObj* pDev : devices) {
    const CScanObj::ModeScan scan = pDev->GetModeScan();
    switch (scan.eData) {
      case CScanObj::ScanData::Bypass:
        unpacker.Skip(1);
        break;
      case CScanObj::ScanData::IdcodeRegister:
        for (int& nBit : pDev->m_anIdcodeRead) nBit = unpacker.Get();
        break;
      case CScanObj::ScanData::BoundaryRegister: {
        const int nLength = std::max(scan.nDataLength, 0);
        const int nHeld = std::min({nLength, static_cast<int>(pDev->m_pnCapturedCells.size()),
                                    static_cast<int>(pDev->m_pnPrevCapturedCells.size())});
        std::copy_n(pDev->m_pnCapturedCells.data(), nHeld, pDev->m_pnPrevCapturedCells.data());
        unpacker.GetCells(pDev->m_pnCapturedCells.data(), nHeld);
        unpacker.Skip(nLength - nHeld);
        break;
      }
    }
  }
  // Count includes bits read past the buffer's end, so the cursor ends where a full read would.
  const std::int64_t n = unpacker.Count();
  m_nScanByte = static_cast<int>(n / 8);
  m_nScanBit = static_cast<int>(n % 8);
}

// ---- Bit-level TAP engine ---------------------------------------------------

void CJtagPort::AppendTapClock(int nTdi, int nTms) {
  // Each clock takes two bits, TDI at the cursor and TMS above it, four clocks to a byte. When the
  // cursor reaches the end, the buffer grows by half its size plus one byte, so a 4-byte buffer
  // becomes 7.
  const auto nByte = static_cast<std::size_t>(m_nScanByte);
  if (nByte >= m_pScanBuf.size()) m_pScanBuf.resize(nByte + 1 + m_pScanBuf.size() / 2);
  const int nPair = (nTdi & 1) | ((nTms & 1) << 1);
  // A new byte starts from zero, so leftover bits above the cursor are cleared.
  if (m_nScanBit == 0) m_pScanBuf[nByte] = 0;
  // A pair written again after a step back replaces the one that was there.
  m_pScanBuf[nByte] =
      static_cast<unsigned char>((m_pScanBuf[nByte] & ~(3 << m_nScanBit)) | (nPair << m_nScanBit));
  // The last TDI and TMS are kept for later clocks: MoveTapTo holds TDI steady and the shift loops
  // repeat TMS.
  m_nLastTdi = nTdi & 1;
  m_nLastTms = nTms & 1;
  m_nScanBit += 2;
  if (m_nScanBit == 8) {
    m_nScanBit = 0;
    ++m_nScanByte;
  }
}

// Rewinds one clock without clearing it, and at the very start nothing moves. From byte 3, bit 0
// it goes to byte 2, bit 6.
void CJtagPort::StepBackTapClock() {
  if (m_nScanBit == 0) {
    if (m_nScanByte == 0) return;
    --m_nScanByte;
    m_nScanBit = 6;
  } else {
    m_nScanBit -= 2;
  }
}

void CJtagPort::MoveTapTo(int nTarget) {
  // An out-of-range target, or the current state, appends nothing. Each path clock keeps TDI at
  // its last value, and bit k of the path's TMS goes on clock k: Shift-IR to Run-Test/Idle appends
  // TMS 1, 1, 0.
  if (nTarget < 0 || nTarget >= kTapStateCount || nTarget == m_nTapState) return;
  const CTapPath& path = TapPath(m_nTapState, nTarget);
  for (int k = 0; k < path.nLength; ++k) AppendTapClock(m_nLastTdi, (path.nTms >> k) & 1);
  m_nPrevTapState = m_nTapState;
  m_nTapState = nTarget;
}

void CJtagPort::PackTapInstructions(ScanDeviceList devices) {
  MoveTapTo(kTapShiftIr);
  // The clock count on entry to Shift-IR is where UnpackTapScan starts reading the captured
  // instruction bits.
  m_nIrStartTck = GetTapClockCount();
  // Every shift clock repeats the last TMS. After a move into Shift-IR that is the 0 which entered
  // it, so the TAP stays in Shift-IR.
  ForEachInstructionBit(devices, [&](int nBit) { AppendTapClock(nBit, m_nLastTms); });
  // The last bit goes out with the first clock of the exit.
  if (GetTapClockCount() > m_nIrStartTck) StepBackTapClock();
  // After the step back, m_nLastTdi still holds the last instruction bit, so the first exit clock
  // sends it together with TMS 1.
  MoveTapTo(kTapRunTestIdle);
}

void CJtagPort::PackTapData(ScanDeviceList devices) {
  MoveTapTo(kTapShiftDr);
  m_nDrStartTck = GetTapClockCount();
  ForEachDataBit(devices, [&](int nBit) { AppendTapClock(nBit, m_nLastTms); });
  // As with instructions, the last data bit rides on the first clock of the exit to Run-Test/Idle.
  if (GetTapClockCount() > m_nDrStartTck) StepBackTapClock();
  MoveTapTo(kTapRunTestIdle);
}

int CJtagPort::ReadTapBit(std::int64_t nClock) const {
  // One TDO bit per clock, at bit k%8 of byte k/8; a negative clock or one past the buffer reads
  // 0.
  if (nClock < 0 || static_cast<std::size_t>(nClock / 8) >= m_pReadBuf.size()) return 0;
  return (m_pReadBuf[static_cast<std::size_t>(nClock / 8)] >> (nClock % 8)) & 1;
}

void CJtagPort::UnpackTapScan(ScanDeviceList devices) {
  // The first bit is on TDO once the shift state is entered, one clock before the first data clock.
  std::int64_t nClock = m_nIrStartTck - 1;
  m_nFirstTdo = ReadTapBit(nClock);
  // The post-increment hands each device its bits clock by clock.
  StoreInstructionBits(devices, [&] { return ReadTapBit(nClock++); });
  // Data reading starts over from the data shift's own start, not from where the instruction bits
  // ended.
  nClock = m_nDrStartTck - 1;
  StoreDataBits(devices, [&] { return ReadTapBit(nClock++); });
}

int CJtagPort::TapResetTap() {
  // Small buffers are enough: ten clocks use 20 bits of the 4 scan bytes, and 4 read bytes hold 32
  // clocks.
  m_pScanBuf.assign(4, 0);
  m_pReadBuf.assign(4, 0);
  m_nScanByte = 0;
  m_nScanBit = 0;
  // In kNext, five TMS-high clocks reach Test-Logic-Reset from any state and further ones keep it
  // there; ten are sent, with TDI high.
  for (int i = 0; i < 10; ++i) AppendTapClock(1, 1);
  m_bReadBack = 1;
  RunScanBuffer();
  m_pScanBuf.clear();
  m_pReadBuf.clear();
  // The buffers are emptied, and the state is set directly because the reset clocks already went
  // out.
  m_nPrevTapState = m_nTapState;
  m_nTapState = kTapTestLogicReset;
  return 1;
}

// Resets the TAP, then shifts 1024 ones into the instruction registers. The move to Shift-DR at
// the start of TapMeasureChainLength passes Update-IR with TDI still 1, which loads them, so every
// device holds the all-ones instruction while its chain is measured.
int CJtagPort::TapCountDevices() {
  TapResetTap();
  constexpr int kOnes = 1024;
  // kOnes/4 bytes hold the 1024 clocks at four per byte, and 4 more bytes cover the path into
  // Shift-IR. The read buffer is then cut to one bit per clock plus a byte.
  m_pScanBuf.assign(kOnes / 4 + 4, 0);
  m_pReadBuf.assign(kOnes / 8 + 4, 0);
  m_nScanByte = 0;
  m_nScanBit = 0;
  MoveTapTo(kTapShiftIr);
  for (int i = 0; i < kOnes; ++i) AppendTapClock(1, m_nLastTms);
  m_pReadBuf.resize(static_cast<std::size_t>(GetTapClockCount() / 8 + 1));
  m_bReadBack = 1;
  RunScanBuffer();
  m_pScanBuf.clear();
  m_pReadBuf.clear();
  // The TAP is left in Shift-IR, and the measurement's first move starts from there.
  return TapMeasureChainLength();
}

// Sends the pattern repeatedly on TDI for 65536 clocks in Shift-DR, then feeds TDO to the
// correlator starting at the clock before the shift. For a delay of d clocks, the window ending at
// n = kLength + d holds the pattern, and the result n - kLength is d. No full match within kMaxFed
// bits gives -1.
int CJtagPort::TapMeasureChainLength() {
  constexpr int kClocks = 65536;
  constexpr int kMaxFed = kClocks - CPatternCorrelator::kLength;
  m_pScanBuf.assign(kClocks / 4 + 4, 0);
  m_nScanByte = 0;
  m_nScanBit = 0;
  MoveTapTo(kTapShiftDr);
  const int nStart = GetTapClockCount();
  for (int i = 0; i < kClocks; ++i)
    AppendTapClock(CPatternCorrelator::kPattern[static_cast<std::size_t>(i % CPatternCorrelator::kLength)],
                   m_nLastTms);
  // Sized to one bit per clock written, plus a byte.
  m_pReadBuf.assign(static_cast<std::size_t>(GetTapClockCount() / 8 + 1), 0);
  m_bReadBack = 1;
  RunScanBuffer();
  CPatternCorrelator correlator;
  int nResult = -1;
  for (int n = 1; n <= kMaxFed; ++n) {
    if (correlator.Feed(ReadTapBit(nStart - 1 + n - 1)) == CPatternCorrelator::kLength) {
      nResult = n - CPatternCorrelator::kLength;
      break;
    }
  }
  m_pScanBuf.clear();
  m_pReadBuf.clear();
  return nResult;
}

// ---- Icon and chain line ----------------------------------------------------

namespace {

// One number of a location-file line: the text before the first blank of what
// remains (0 when no blank is left), then what remains moves past that blank
// and the blanks after it.
int TakeNumber(std::string_view& strRest) {
  // Example: from "10 20  30 40" it returns 10 and leaves "20  30 40". With no blank left, as in
  // "20", it returns 0 and leaves the text unchanged.
  const std::size_t nBlank = strRest.find(' ');
  if (nBlank == std::string_view::npos) return 0;
  const int nValue = ParseLeadingInt(strRest.substr(0, nBlank));
  strRest.remove_prefix(nBlank);
  const std::size_t nNext = strRest.find_first_not_of(' ');
  strRest.remove_prefix(nNext == std::string_view::npos ? strRest.size() : nNext);
  return nValue;
}

// Each of the first three numbers needs a blank after it, and the fourth takes what remains. So
// "10 20" gives 10, 0, 0, 20, because the unadvanced "20" is finally read as the fourth.
std::array<int, 4> ParseNumberLine(std::string_view strLine) {
  std::array<int, 4> anValues{};
  for (int i = 0; i < 3; ++i) anValues[static_cast<std::size_t>(i)] = TakeNumber(strLine);
  anValues[3] = ParseLeadingInt(strLine);
  return anValues;
}

// Top, left, bottom, right as the file orders them.
CRect RectFromLine(const std::array<int, 4>& an) { return CRect{an[1], an[0], an[3], an[2]}; }

// True when the 64-bit value can be stored in an int without change.
bool FitsInt(std::int64_t n) {
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// 1048576 either way from the icon's corner.
constexpr int kMaxChainOffset = 1 << 20;

// Width and height are taken in 64 bits, so right minus left cannot wrap before the test.
bool SizeFitsInt(const CRect& rc) {
  return FitsInt(std::int64_t{rc.right} - rc.left) && FitsInt(std::int64_t{rc.bottom} - rc.top);
}

}  // namespace

void CJtagPort::SetDefaultIconGeometry() {
  // The shipped location files' geometry: the port bitmap holds one row of two
  // pictures per zoom, zoom 1 at the top, then zoom 2, then zoom 4.
  const int nZoom = m_nZoom == 1 || m_nZoom == 2 ? m_nZoom : 4;
  // Rows stack by height: zoom 1 at 0, zoom 2 one height down, and zoom 4 at three heights, below
  // zoom 2's double-height row. Any zoom other than 1 or 2 uses the zoom 4 row.
  const int nTop = nZoom == 1 ? 0 : nZoom == 2 ? kDefaultIconHeight : 3 * kDefaultIconHeight;
  m_nWidth = kDefaultIconWidth * nZoom;
  m_nHeight = kDefaultIconHeight * nZoom;
  m_rcIcon = CRect{0, nTop, m_nWidth, nTop + m_nHeight};
  m_rcIconSelected = CRect{m_nWidth, nTop, 2 * m_nWidth, nTop + m_nHeight};
  // The chain leaves from the middle of the icon's right edge and arrives at the middle of its
  // bottom edge, both relative to the icon.
  m_ptChainStart = CPoint{m_nWidth, m_nHeight / 2};
  m_ptChainEnd = CPoint{m_nWidth / 2, m_nHeight};
}

// The notice appears on every failure. Geometry already set is kept, and only a missing size falls
// back to the defaults.
void CJtagPort::ReportBadPortLocationFile() {
  AfxMessageBox("Could not open port loc file LPTz?", MB_ICONINFORMATION);
  // An icon without a size could be neither seen nor clicked.
  if (m_nWidth <= 0 || m_nHeight <= 0) SetDefaultIconGeometry();
}

// The first four lines that are neither blank after trimming nor comments give the title, the icon
// rectangle, the selected rectangle and the chain points; later lines are not read, and missing
// ones become empty strings. A file that fails to open or gives an oversized rectangle changes
// nothing here apart from the defaults ReportBadPortLocationFile may fill in.
void CJtagPort::ReadPortLocationFile() {
  std::string strPath;
  GetPortLocationFile(strPath);
  CLineReader reader;
  if (!reader.Open(strPath, kMaxLocationFileBytes)) {
    ReportBadPortLocationFile();
    return;
  }
  std::vector<std::string> astrContent;
  std::string strLine;
  while (astrContent.size() < 4 && reader.ReadLine(strLine, kLocationLineLimit) != CLineReader::Status::End) {
    std::string strTrimmed = TrimLeft(strLine);
    if (strTrimmed.empty() || strTrimmed.starts_with("//")) continue;
    astrContent.push_back(std::move(strTrimmed));
  }
  astrContent.resize(4);
  const CRect rcIcon = RectFromLine(ParseNumberLine(astrContent[1]));
  const CRect rcIconSelected = RectFromLine(ParseNumberLine(astrContent[2]));
  // Numbers are clamped to int, so a size may not fit; such a rectangle is no
  // icon, and the file is refused as one that cannot be read.
  if (!SizeFitsInt(rcIcon) || !SizeFitsInt(rcIconSelected)) {
    ReportBadPortLocationFile();
    return;
  }
  // Members change only after both rectangles pass, so a refused file leaves the previous icon in
  // place.
  m_strTitle = astrContent[0];
  m_rcIcon = rcIcon;
  m_nWidth = m_rcIcon.Width();
  m_nHeight = m_rcIcon.Height();
  m_rcIconSelected = rcIconSelected;
  // The chain points are offsets from the icon's corner, added to its place on
  // the canvas: held within what any canvas holds, so that the sum fits.
  std::array<int, 4> anChain = ParseNumberLine(astrContent[3]);
  for (int& n : anChain) n = std::clamp(n, -kMaxChainOffset, kMaxChainOffset);
  m_ptChainStart = CPoint{anChain[0], anChain[1]};
  m_ptChainEnd = CPoint{anChain[2], anChain[3]};
}

// Edges count as inside, and the sums are taken in 64 bits: an icon at x 100 with width 40 is hit
// for x from 100 to 140.
int CJtagPort::HitTest(int x, int y) const {
  const std::int64_t nX = x, nY = y;
  return nX >= m_nX && nX <= std::int64_t{m_nX} + m_nWidth && nY >= m_nY && nY <= std::int64_t{m_nY} + m_nHeight
             ? 1
             : 0;
}

// Strict on every side: the icon must lie wholly inside the rectangle without touching its edges.
int CJtagPort::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom) const {
  return nLeft < m_nX && std::int64_t{m_nX} + m_nWidth < nRight && nTop < m_nY &&
                 std::int64_t{m_nY} + m_nHeight < nBottom
             ? 1
             : 0;
}

// Segment i joins vertices i-1 and i, so the first segment reports 1, and the first segment hit in
// order wins. Level and upright segments need the point exactly on them. Others allow one unit
// either way, along y for slopes within ±1 and along x for steeper ones. Example: (0,0) to (10,5)
// has slope 0.5, so (4,3), one unit from the line's 2, hits and (4,4) misses.
int CJtagPort::HitTestCableSegment(int x, int y, int& nSegment) const {
  for (std::size_t i = 1; i < m_aChainLine.size(); ++i) {
    CPoint a = m_aChainLine[i - 1];
    CPoint b = m_aChainLine[i];
    bool bHit;
    if (a.x == b.x) {
      bHit = x == a.x && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
    } else if (a.y == b.y) {
      bHit = y == a.y && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x);
    } else {
      // Ordering the ends by x lets the range check read a.x <= x <= b.x.
      if (a.x > b.x) std::swap(a, b);
      // The differences in 64 bits: vertices may lie anywhere in int's range.
      const float m = static_cast<float>(std::int64_t{b.y} - a.y) / static_cast<float>(std::int64_t{b.x} - a.x);
      const float c = static_cast<float>(a.y) - m * static_cast<float>(a.x);
      const float fx = static_cast<float>(x);
      const float fy = static_cast<float>(y);
      if (m >= -1.0f && m <= 1.0f) {
        const float fLine = m * fx + c;
        bHit = fLine - 1 <= fy && fy <= fLine + 1 && a.x <= x && x <= b.x;
      } else {
        // For a steep line, the x on the line at this y is used, so the tolerance runs across the
        // line.
        const float fLine = (fy - c) / m;
        bHit = fLine - 1 <= fx && fx <= fLine + 1 && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
      }
    }
    if (bHit) {
      nSegment = static_cast<int>(i);
      return 1;
    }
  }
  return 0;
}

// A vertex is hit within 2 units in both directions, a 5 by 5 square. The first vertex in the line
// wins, and its 0-based index is returned.
int CJtagPort::HitTestCableVertex(int x, int y, int& nVertex) const {
  for (std::size_t i = 0; i < m_aChainLine.size(); ++i) {
    const std::int64_t dx = std::int64_t{x} - m_aChainLine[i].x;
    const std::int64_t dy = std::int64_t{y} - m_aChainLine[i].y;
    if (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2) {
      nVertex = static_cast<int>(i);
      return 1;
    }
  }
  return 0;
}

// The point minus the grab offset dx, dy is snapped down to the grid and held to 0..INT_MAX; a
// grid of 0 or less counts as 1. Example: grid 8, x 101 and dx 3 give 98, stored as 96.
void CJtagPort::MoveTo(int x, int y, int dx, int dy) {
  const std::int64_t nGrid = m_nGrid > 0 ? m_nGrid : 1;
  std::int64_t nX = std::int64_t{x} - dx;
  std::int64_t nY = std::int64_t{y} - dy;
  // C++ % keeps the sign, so a negative value rounds toward zero; the clamp below then raises it
  // to 0.
  nX -= nX % nGrid;
  nY -= nY % nGrid;
  m_nX = static_cast<int>(std::clamp<std::int64_t>(nX, 0, 0x7FFFFFFF));
  m_nY = static_cast<int>(std::clamp<std::int64_t>(nY, 0, 0x7FFFFFFF));
  m_bMoved = 1;
}

// Negative indexes and those from kMaxCableVertices up are ignored. A vertex past the end grows
// the line, and the points in between are default-constructed.
void CJtagPort::SetCableVertex(int x, int y, int nIndex) {
  if (nIndex < 0 || nIndex >= kMaxCableVertices) return;
  if (static_cast<std::size_t>(nIndex) >= m_aChainLine.size()) m_aChainLine.resize(static_cast<std::size_t>(nIndex) + 1);
  m_aChainLine[static_cast<std::size_t>(nIndex)] = CPoint{x, y};
}

}  // namespace tavrin
