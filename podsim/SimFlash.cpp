/*
 * Models a parallel NOR flash chip at the level of its pins, decoding the AMD or Intel command set
 * into program, erase and lock operations on a byte array. The board calls Update after each
 * update. Update samples the pins, latches the address when a write window opens, and keeps taking
 * data while the window stays open. When the window closes it passes that address and data to
 * Write, which hands them to WriteAmd or WriteIntel. Those advance m_eSeq and may call Start on
 * the busy timer, and Tick later calls Finish once that time has passed. Read answers with status,
 * ID, CFI or array data according to m_eMode and whether the chip is busy. The faults in m_faults
 * act through ApplyStuck, StuckIn and the error flags.
 */
#include "SimFlash.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "SimBoard.h"

namespace tavrin::podsim {

namespace {

// A program or erase aimed at a protected block ends almost at once.
constexpr std::uint64_t kProtectedNs = 1000;

}  // namespace

// The array starts erased (all 0xFF), every pin slot starts unconnected, and there is one lock
// flag for each block counted over all regions.
CSimFlash::CSimFlash(std::string strName, const FlashConfig& config) : m_strName(std::move(strName)), m_config(config) {
  std::fill(std::begin(m_anPinPart), std::end(m_anPinPart), -1);
  std::fill(std::begin(m_anPinNet), std::end(m_anPinNet), -1);
  m_aData.assign(m_config.nSize, 0xFF);
  for (const FlashRegion& r : m_config.aRegions) m_nBlocks += r.nCount;
  m_aLocked.assign(m_nBlocks, m_config.bLockedAtPowerUp ? 1 : 0);
  BuildCfi();
}

// Control names map in order onto kPinCe..kPinRyBy. A or D must be followed by decimal digits with
// no leading zero, so "A0" gives 0 but "A07" gives -1. "A32" fails once n passes 31, and "D16"
// fails the data limit.
int CSimFlash::PinSlot(const std::string& s) {
  static const char* const kControls[] = {"CE", "OE", "WE", "BYTE", "RESET", "WP", "RYBY"};
  for (int i = 0; i < 7; ++i)
    if (s == kControls[i]) return kPinCe + i;
  if (s.size() < 2 || (s[0] != 'A' && s[0] != 'D')) return -1;
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9' || (i == 1 && s[i] == '0' && s.size() > 2)) return -1;
    n = n * 10 + (s[i] - '0');
    if (n > 31) return -1;
  }
  if (s[0] == 'A') return kPinA0 + n;
  return n < 16 ? kPinD0 + n : -1;
}

// Only the data pins up to nWidth, OE and WE are required. CE, the address pins and the other
// controls may stay open, and Update reads open pins at fixed levels.
std::string CSimFlash::CheckPins() const {
  std::string strMissing;
  for (int i = 0; i < m_config.nWidth; ++i)
    if (m_anPinPart[kPinD0 + i] < 0) strMissing += " D" + std::to_string(i);
  if (m_anPinPart[kPinOe] < 0) strMissing += " OE";
  if (m_anPinPart[kPinWe] < 0) strMissing += " WE";
  return strMissing.empty() ? "" : "flash " + m_strName + ": no pin for" + strMissing;
}

// ---- Geometry and time ----------------------------------------------------------

std::uint32_t CSimFlash::OffsetOf(std::uint32_t nAddress) const {
  // In word mode the address counts 16-bit units, so it is doubled into a byte offset. The mask
  // wraps it into the array because nSize is a power of two. For example, with nSize 0x100000,
  // word address 0x80001 gives 0x100002 & 0xFFFFF = 0x2.
  const std::uint32_t nOffset = WordMode() ? nAddress << 1 : nAddress;
  return nOffset & (m_config.nSize - 1);
}

// Walks the regions, summing their sizes. With regions {8 x 0x2000, 63 x 0x10000}, offset 0x12000
// is past the first end (0x10000), so nStart becomes 0x10000 and nBlock 8. Then k = 0x2000 /
// 0x10000 = 0, giving block 8 with base 0x10000 and size 0x10000. An offset beyond every region is
// reported as block 0 spanning the whole chip.
int CSimFlash::BlockOf(std::uint32_t nOffset, std::uint32_t* pBase, std::uint32_t* pSize) const {
  std::uint32_t nStart = 0;
  int nBlock = 0;
  for (const FlashRegion& r : m_config.aRegions) {
    // Summed in 64 bits so that regions filling 4 GiB do not wrap.
    const std::uint64_t nEnd = nStart + std::uint64_t{r.nCount} * r.nSize;
    if (nOffset < nEnd) {
      const std::uint32_t k = (nOffset - nStart) / r.nSize;
      if (pBase) *pBase = nStart + k * r.nSize;
      if (pSize) *pSize = r.nSize;
      return nBlock + static_cast<int>(k);
    }
    nStart = static_cast<std::uint32_t>(nEnd);
    nBlock += static_cast<int>(r.nCount);
  }
  if (pBase) *pBase = 0;
  if (pSize) *pSize = m_config.nSize;
  return 0;
}

// nKind is 0 for a word (µs), 1 for a buffer (µs), 2 for a block erase (ms) or 3 for a chip erase
// (ms). Typical times are 2^exp, and the result is in ns. With the defaults, a word takes 2^4 µs =
// 16000 ns typical, and 16000 << 3 = 128000 ns at most.
std::uint64_t CSimFlash::Duration(int nKind, bool bMax) const {
  int nExp = m_config.anTypExp[nKind];
  int nKindUsed = nKind;
  // A buffer with no time of its own falls back to the word's typical and maximum exponents.
  if (nKind == 1 && nExp == 0) nKindUsed = 0, nExp = m_config.anTypExp[0];
  std::uint64_t nTyp = 0;
  if (nKind == 3 && nExp == 0) {
    // No chip erase time of its own: as long as erasing every block.
    nTyp = std::uint64_t{m_nBlocks} * (std::uint64_t{1} << m_config.anTypExp[2]) * 1000000;
    nKindUsed = 2;
  } else {
    nTyp = (std::uint64_t{1} << nExp) * (nKindUsed < 2 ? 1000 : 1000000);
  }
  // The maximum shift comes from the kind actually used, so a chip erase derived from block times
  // takes the block erase's maximum exponent.
  return (bMax || m_config.bSlow) ? nTyp << m_config.anMaxExp[nKindUsed] : nTyp;
}

bool CSimFlash::Protected(std::uint32_t nOffset) const {
  // Intel parts treat WP# low as VPEN low, which WriteIntel checks; here only AMD and JEDEC parts
  // protect blocks.
  if (!m_bWpLow || m_config.eKind == FlashConfig::kIntel) return false;
  // WP# low guards the two outermost blocks.
  const int nBlock = BlockOf(nOffset);
  return nBlock == 0 || nBlock + 1 == static_cast<int>(m_nBlocks);
}

// Bytes are indexed by query offset, which Read takes from CommandAddress & 0xFF. JEDEC parts keep
// an empty table and never enter CFI mode.
void CSimFlash::BuildCfi() {
  if (m_config.eKind == FlashConfig::kJedec) return;
  const bool bIntel = m_config.eKind == FlashConfig::kIntel;
  const bool bBuffer = m_config.nBufferBytes > 0;
  m_aCfi.assign(0x50, 0);
  auto& t = m_aCfi;
  t[0x10] = 'Q', t[0x11] = 'R', t[0x12] = 'Y';
  t[0x13] = bIntel ? 0x01 : 0x02;
  t[0x15] = 0x40;  // primary extended table
  t[0x1B] = m_config.nVccMin, t[0x1C] = m_config.nVccMax, t[0x1D] = m_config.nVppMin, t[0x1E] = m_config.nVppMax;
  t[0x1F] = m_config.anTypExp[0];
  t[0x20] = bBuffer ? m_config.anTypExp[1] : 0;
  t[0x21] = m_config.anTypExp[2];
  t[0x22] = bIntel ? 0 : m_config.anTypExp[3];
  t[0x23] = m_config.anMaxExp[0];
  t[0x24] = bBuffer ? m_config.anMaxExp[1] : 0;
  t[0x25] = m_config.anMaxExp[2];
  t[0x26] = bIntel ? 0 : m_config.anMaxExp[3];
  // Device size is stored as log2 of the byte count, so 0x200000 gives 21.
  t[0x27] = static_cast<std::uint8_t>(std::countr_zero(m_config.nSize));
  // The interface code is 0 for x8 only, 2 for x8/x16 and 1 for x16 only.
  t[0x28] = m_config.nWidth == 8 ? 0 : m_config.bByteCapable ? 2 : 1;
  t[0x2A] = bBuffer ? static_cast<std::uint8_t>(std::countr_zero(m_config.nBufferBytes)) : 0;
  t[0x2C] = static_cast<std::uint8_t>(m_config.aRegions.size());
  for (std::size_t i = 0; i < m_config.aRegions.size() && i < 4; ++i) {
    const std::uint32_t nCount = m_config.aRegions[i].nCount - 1;
    // Each region is written as the block count minus 1 and then the size in 256-byte units, both
    // little-endian. For example, 64 KiB gives 256 units, which is written as 0x00, 0x01.
    const std::uint32_t nUnits = m_config.aRegions[i].nSize / 256;  // 0 stands for 128 bytes
    t[0x2D + 4 * i] = static_cast<std::uint8_t>(nCount);
    t[0x2E + 4 * i] = static_cast<std::uint8_t>(nCount >> 8);
    t[0x2F + 4 * i] = static_cast<std::uint8_t>(nUnits);
    t[0x30 + 4 * i] = static_cast<std::uint8_t>(nUnits >> 8);
  }
  t[0x40] = 'P', t[0x41] = 'R', t[0x42] = 'I', t[0x43] = '1', t[0x44] = bIntel ? '0' : '3';
}

// ---- Array --------------------------------------------------------------------

std::uint32_t CSimFlash::ReadArray(std::uint32_t nOffset) const {
  // A word is little-endian, with the low byte at the even offset. OffsetOf yields even offsets in
  // word mode, so offset + 1 stays inside the array.
  if (!WordMode()) return m_aData[nOffset];
  return m_aData[nOffset] | (static_cast<std::uint32_t>(m_aData[nOffset + 1]) << 8);
}

void CSimFlash::ApplyStuck(std::uint32_t nFrom, std::uint32_t nBytes) {
  for (const FlashFaults::Stuck& s : m_faults.aStuck) {
    // The unsigned difference is taken only after nOffset >= nFrom has been checked, so it cannot
    // wrap. Stuck bits outside the array are ignored.
    if (s.nOffset < nFrom || s.nOffset - nFrom >= nBytes || s.nOffset >= m_aData.size()) continue;
    std::uint8_t& b = m_aData[s.nOffset];
    b = s.nLevel ? static_cast<std::uint8_t>(b | s.nMask) : static_cast<std::uint8_t>(b & ~s.nMask);
  }
}

// Only stuck-at-0 bits count, since erase drives bits to 1 and only a bit held at 0 keeps it from
// taking.
bool CSimFlash::StuckIn(std::uint32_t nFrom, std::uint32_t nBytes) const {
  for (const FlashFaults::Stuck& s : m_faults.aStuck)
    if (s.nLevel == 0 && s.nOffset >= nFrom && s.nOffset - nFrom < nBytes) return true;
  return false;
}

// The AND only clears bits, as real programming does. For example, stored 0xF0 programmed with
// 0x0F becomes 0x00. The AMD check then fails, since 0x00 != 0x0F, while the Intel check passes,
// since (0x00 & ~0x0F) == 0.
bool CSimFlash::ProgramUnit(std::uint32_t nOffset, std::uint32_t nValue, bool bAmd) {
  const int nBytes = UnitBytes();
  for (int i = 0; i < nBytes; ++i) m_aData[nOffset + i] &= static_cast<std::uint8_t>(nValue >> (8 * i));
  ApplyStuck(nOffset, static_cast<std::uint32_t>(nBytes));
  const std::uint32_t nGot = ReadArray(nOffset);
  const std::uint32_t nWant = nValue & (nBytes == 2 ? 0xFFFFu : 0xFFu);
  // AMD's embedded verify wants every bit as written; Intel's only the zeros.
  return bAmd ? nGot == nWant : (nGot & ~nWant) == 0;
}

// ---- Pins and time ------------------------------------------------------------

void CSimFlash::SeeControls(CSimBoard& board) {
  // An open CE# counts as low (active), while an open OE# or RESET# counts as high.
  auto low = [&](int nSlot, int nOpen) {
    return (m_anPinNet[nSlot] < 0 ? nOpen : board.NetLevel(m_anPinNet[nSlot])) == 0;
  };
  // This only turns the outputs off and never on; Update turns them on once it has read the whole
  // bus.
  if (m_bOutputOn && (!low(kPinCe, 0) || !low(kPinOe, 1) || low(kPinReset, 1))) m_bOutputOn = false;
}

void CSimFlash::Update(CSimBoard& board, std::uint64_t nNow) {
  // Tick runs first so that an operation whose time is up has ended before this sample acts on it.
  Tick(nNow);
  auto level = [&](int nSlot, int nOpen) { return m_anPinNet[nSlot] < 0 ? nOpen : board.NetLevel(m_anPinNet[nSlot]); };
  // While RESET# is low the chip is reset once, on entry, and then ignores every other pin.
  if (level(kPinReset, 1) == 0) {
    if (!m_bInReset) ResetChip();
    m_bInReset = true;
    m_bOutputOn = false;
    return;
  }
  m_bInReset = false;
  m_bByteMode = m_config.bByteCapable && level(kPinByte, 1) == 0;
  m_bWpLow = level(kPinWp, 1) == 0;

  std::uint32_t nAddress = 0;
  // All 32 address slots are read, with open ones as 0. The result is then masked to the chip's
  // units; for example, 2 MiB in word mode keeps 20 bits (mask 0xFFFFF).
  for (int i = 31; i >= 0; --i) nAddress = (nAddress << 1) | static_cast<std::uint32_t>(level(kPinA0 + i, 0));
  // In byte mode DQ15 turns into A-1, the lowest address line.
  if (m_bByteMode) nAddress = (nAddress << 1) | static_cast<std::uint32_t>(level(kPinD0 + 15, 0));
  nAddress &= (m_config.nSize / static_cast<std::uint32_t>(UnitBytes())) - 1;
  std::uint32_t nData = 0;
  const int nDataBits = WordMode() ? 16 : 8;
  // Open data pins read as 1.
  for (int i = nDataBits - 1; i >= 0; --i) nData = (nData << 1) | static_cast<std::uint32_t>(level(kPinD0 + i, 1));

  // A CE# left open is tied active, as boards with one chip often do.
  const bool bCe = level(kPinCe, 0) == 0;
  const bool bOe = level(kPinOe, 1) == 0;
  const bool bWe = level(kPinWe, 1) == 0;
  // OE# low inhibits writes.
  const bool bWrite = bCe && bWe && !bOe;
  const bool bRead = bCe && bOe;

  if (bWrite && !m_bWriteActive) m_nLatchAddress = nAddress;  // the later of the two falling edges
  // Every write cycle is counted, even one that Write ignores because the chip is busy.
  if (!bWrite && m_bWriteActive) {
    // The first rising edge takes the data that stood while the write was active.
    ++m_nWrites;
    Write(m_nLatchAddress, m_nLatchData, nNow);
  }
  if (bWrite) m_nLatchData = nData;
  m_bWriteActive = bWrite;

  // The toggle bits change only on the rising edge of a read, and only on AMD-style parts while
  // status is showing.
  if (bRead && !m_bReadActive && m_config.eKind != FlashConfig::kIntel &&
      (m_busy.Busy() || m_bFailed || m_bBufferAbort))
    m_nToggle ^= 1;  // DQ6 toggles once per read access, however many scans it spans
  m_bReadActive = bRead;
  m_nAddressPins = nAddress;
  m_bOutputOn = bRead;
  m_nOutputBits = nDataBits;
  // Leaving the read window keeps the last output value but sets m_bOutputOn false, so PinDrive
  // releases the pins.
  if (bRead) m_nOutput = Read(nAddress);
}

// Must run before each capture so that the data pins show the state after an operation has
// finished. The output is re-read because Finish may have changed the mode or status.
void CSimFlash::Tick(std::uint64_t nNow) {
  if (m_busy.Ends(nNow)) Finish();
  if (m_bOutputOn) m_nOutput = Read(m_nAddressPins);
}

// Clearing bit 7 of the Intel status makes status reads show busy until Finish sets it again. With
// bNeverReady the timer never ends.
void CSimFlash::Start(Op eOp, std::uint64_t nNow, std::uint64_t nDuration, bool bFails) {
  m_eOp = eOp;
  m_bOpFails = bFails;
  m_busy.Start(nNow, nDuration, m_faults.bNeverReady);
  m_nStatus &= 0x7F;
}

void CSimFlash::Finish() {
  if (m_config.eKind == FlashConfig::kIntel) {
    // Intel reports ready together with the error bits chosen when the operation started.
    m_nStatus = static_cast<std::uint8_t>(m_nStatus | 0x80 | m_nErrorBits);
    m_nErrorBits = 0;
    m_eOp = kOpNone;
    return;
  }
  // A failed AMD operation stays in status mode, DQ5 set, until F0h.
  if (m_bOpFails)
    m_bFailed = true;
  else
    m_eOp = kOpNone;
}

// Leaves the array untouched. Lock flags go back to locked only when the config locks them at
// power-up; otherwise they keep their current state.
void CSimFlash::ResetChip() {
  m_busy.Stop();
  m_eOp = kOpNone;
  m_bFailed = m_bBufferAbort = m_bBypass = false;
  m_eMode = kModeArray;
  m_eSeq = kSeqIdle;
  m_nStatus = 0x80;
  m_nErrorBits = 0;
  m_bWriteActive = m_bReadActive = false;
  if (m_config.bLockedAtPowerUp) std::fill(m_aLocked.begin(), m_aLocked.end(), 1);
}

// ---- Reads --------------------------------------------------------------------

std::uint32_t CSimFlash::AmdStatus() const {
  const std::uint32_t nToggle = static_cast<std::uint32_t>(m_nToggle);
  // After an aborted buffer load, DQ1 is set and DQ7 shows the inverse of the last data loaded.
  if (m_bBufferAbort) return (~m_nPollData & 0x80) | (nToggle << 6) | 0x02;
  const bool bErase = m_eOp == kOpSectorErase || m_eOp == kOpChipErase;
  // During a program, DQ7 is bit 7 of the data inverted, so writing 0x5A reads with DQ7 = 1.
  // During an erase, DQ7 reads 0.
  std::uint32_t v = bErase ? 0 : (~m_nPollData & 0x80);
  v |= nToggle << 6;
  if (m_bFailed) v |= 0x20;
  if (bErase) {
    // DQ3 marks an erase in progress.
    v |= 0x08;
    // DQ2 toggles only on reads inside the blocks being erased.
    const std::uint32_t nOffset = OffsetOf(m_nAddressPins);
    if (nOffset >= m_nEraseBase && nOffset - m_nEraseBase < m_nEraseSize) v |= nToggle << 2;
  }
  return v;
}

std::uint32_t CSimFlash::Read(std::uint32_t nAddress) const {
  const bool bIntel = m_config.eKind == FlashConfig::kIntel;
  const std::uint32_t nMask = WordMode() ? 0xFFFF : 0xFF;
  if (!bIntel && (m_busy.Busy() || m_bFailed || m_bBufferAbort)) return AmdStatus();
  // While busy, Intel status hides the ready bit; otherwise status mode shows the full register.
  if (bIntel && (m_busy.Busy() || m_eMode == kModeStatus)) return m_busy.Busy() ? m_nStatus & 0x7F : m_nStatus;
  // ID and CFI offsets come from the command address, so in byte mode they are word offsets; only
  // the low 8 bits decode.
  const std::uint32_t nOffset = CommandAddress(nAddress) & 0xFF;
  switch (m_eMode) {
    case kModeId:
      switch (nOffset) {
        case 0x00: return m_config.nMfr & nMask;
        case 0x01: return m_config.anDevice[0] & nMask;
        case 0x02: {
          // Intel: the lock bit of the block addressed; AMD: no block protected.
          const std::size_t nBlock = static_cast<std::size_t>(BlockOf(OffsetOf(nAddress)));
          return bIntel && nBlock < m_aLocked.size() ? m_aLocked[nBlock] : 0;
        }
        case 0x0E: return bIntel ? 0 : m_config.anDevice[1] & nMask;
        case 0x0F: return bIntel ? 0 : m_config.anDevice[2] & nMask;
        default: return 0;
      }
    case kModeCfi: return nOffset < m_aCfi.size() ? m_aCfi[nOffset] : 0;
    default: return ReadArray(OffsetOf(nAddress));
  }
}

// ---- Writes -------------------------------------------------------------------

void CSimFlash::Write(std::uint32_t nAddress, std::uint32_t nData, std::uint64_t nNow) {
  // Every command is ignored while busy, including AMD's F0h reset.
  if (m_busy.Busy()) return;  // the chip is deaf while its state machine runs
  if (m_config.eKind == FlashConfig::kIntel)
    WriteIntel(nAddress, nData, nNow);
  else
    WriteAmd(nAddress, nData, nNow);
}

void CSimFlash::WriteAmd(std::uint32_t nAddress, std::uint32_t nData, std::uint64_t nNow) {
  // The command address keeps 11 bits, so 0x555 and 0x2AA match whatever the higher address lines
  // hold.
  const std::uint32_t nCa = CommandAddress(nAddress) & 0x7FF;
  const std::uint32_t nCmd = nData & 0xFF;
  // A failed operation is left only by F0h, which also drops any half-entered sequence.
  if (m_bFailed) {
    if (nCmd == 0xF0) {
      m_bFailed = false;
      m_eOp = kOpNone;
      m_eMode = kModeArray;
      m_eSeq = kSeqIdle;
    }
    return;
  }
  if (m_bBufferAbort) {
    // Only the three-cycle reset leaves an aborted buffer load.
    if (m_eSeq == kSeqUnlock2 && nCmd == 0xF0) {
      m_bBufferAbort = false;
      m_eMode = kModeArray;
      m_eSeq = kSeqIdle;
    } else if (nCmd == 0xAA && nCa == 0x555) {
      m_eSeq = kSeqUnlock1;
    } else {
      m_eSeq = m_eSeq == kSeqUnlock1 && nCmd == 0x55 && nCa == 0x2AA ? kSeqUnlock2 : kSeqIdle;
    }
    return;
  }
  auto abortBuffer = [&] {
    m_bBufferAbort = true;
    m_nPollData = nData;
    m_eSeq = kSeqIdle;
  };
  // Sequences already in progress take this cycle before any new command is decoded.
  switch (m_eSeq) {
    case kSeqProgram:
      m_eSeq = kSeqIdle;
      AmdProgram(nAddress, nData, nNow);
      return;
    case kSeqErase1: m_eSeq = nCmd == 0xAA && nCa == 0x555 ? kSeqErase2 : kSeqIdle; return;
    case kSeqErase2: m_eSeq = nCmd == 0x55 && nCa == 0x2AA ? kSeqErase3 : kSeqIdle; return;
    case kSeqErase3:
      m_eSeq = kSeqIdle;
      // A chip erase (10h) must go to 0x555 unless unlock bypass is on. A sector erase (30h) may
      // go to any address inside the sector.
      if (nCmd == 0x10 && (nCa == 0x555 || m_bBypass))
        AmdErase(true, nAddress, nNow);
      else if (nCmd == 0x30)
        AmdErase(false, nAddress, nNow);
      return;
    case kSeqBufferCount: {
      // The count is written as N-1. For example, a 32-byte buffer in word mode holds 16 units, so
      // 0x000F (16 words) is taken and 0x0010 aborts. The count address must also lie in the block
      // that 25h named.
      const std::uint32_t nUnits = m_config.nBufferBytes / static_cast<std::uint32_t>(UnitBytes());
      const std::uint32_t nCount = (nData & 0xFFFF) + 1;
      if (nCount > nUnits || BlockOf(OffsetOf(nAddress)) != BlockOf(m_nBufferBase)) {
        abortBuffer();
        return;
      }
      m_nBufferLeft = nCount;
      m_aBuffer.clear();
      m_eSeq = kSeqBufferLoad;
      return;
    }
    case kSeqBufferLoad: {
      const std::uint32_t nOffset = OffsetOf(nAddress);
      if (m_nBufferLeft > 0) {
        // Every word of one load falls in one write-buffer page.
        if (!m_aBuffer.empty() && nOffset / m_config.nBufferBytes != m_aBuffer[0].first / m_config.nBufferBytes) {
          abortBuffer();
          return;
        }
        m_aBuffer.emplace_back(nOffset, nData);
        m_nPollData = nData;
        --m_nBufferLeft;
        return;
      }
      // After the last word, only 29h inside the same block starts programming; any other write
      // aborts the load.
      if (nCmd == 0x29 && BlockOf(nOffset) == BlockOf(m_nBufferBase)) {
        m_eSeq = kSeqIdle;
        AmdBufferProgram(nNow);
      } else {
        abortBuffer();
      }
      return;
    }
    // Bypass ends only with 90h followed by 00h.
    case kSeqBypassExit:
      m_eSeq = kSeqIdle;
      if (nCmd == 0x00) m_bBypass = false;
      return;
    default: break;
  }
  // F0h returns to array reads but leaves unlock bypass on.
  if (nCmd == 0xF0) {
    m_eMode = kModeArray;
    m_eSeq = kSeqIdle;
    return;
  }
  if (m_bBypass) {
    // In bypass mode commands take one cycle. 80h goes straight to the erase confirm, so the next
    // 10h or 30h erases.
    m_eSeq = nCmd == 0xA0 ? kSeqProgram : nCmd == 0x80 ? kSeqErase3 : nCmd == 0x90 ? kSeqBypassExit : kSeqIdle;
    return;
  }
  if (m_eSeq == kSeqUnlock1) {
    m_eSeq = nCmd == 0x55 && nCa == 0x2AA ? kSeqUnlock2 : kSeqIdle;
    return;
  }
  if (m_eSeq == kSeqUnlock2) {
    m_eSeq = kSeqIdle;
    // 25h is taken at any address, which becomes the buffer's block.
    if (nCmd == 0x25 && m_config.nBufferBytes > 0) {
      m_nBufferBase = OffsetOf(nAddress);
      m_eSeq = kSeqBufferCount;
      return;
    }
    if (nCa != 0x555) return;
    switch (nCmd) {
      case 0x90: m_eMode = kModeId; break;
      case 0xA0: m_eSeq = kSeqProgram; break;
      case 0x80: m_eSeq = kSeqErase1; break;
      case 0x20:
        m_bBypass = true;
        m_eMode = kModeArray;
        break;
      default: break;
    }
    return;
  }
  // CFI entry is 98h at 0x55, from idle only; JEDEC parts do not answer it.
  if (nCmd == 0x98 && nCa == 0x55 && m_config.eKind != FlashConfig::kJedec) {
    m_eMode = kModeCfi;
    return;
  }
  if (nCmd == 0xAA && nCa == 0x555) m_eSeq = kSeqUnlock1;
}

void CSimFlash::AmdProgram(std::uint32_t nAddress, std::uint32_t nData, std::uint64_t nNow) {
  const std::uint32_t nOffset = OffsetOf(nAddress);
  m_nPollData = nData;
  // A protected block stays busy only briefly, keeps its data and is not reported as a failure.
  if (Protected(nOffset)) {
    Start(kOpProgram, nNow, kProtectedNs, false);
    return;
  }
  // A program that does not verify is timed at the maximum and ends with DQ5 set.
  const bool bOk = ProgramUnit(nOffset, nData, true) && !m_faults.bProgramError;
  // A word that will not take runs to the time limit, then shows DQ5.
  Start(kOpProgram, nNow, Duration(0, !bOk), !bOk);
}

void CSimFlash::AmdBufferProgram(std::uint64_t nNow) {
  bool bOk = !m_faults.bProgramError;
  for (const auto& [nOffset, nValue] : m_aBuffer)
    if (!Protected(nOffset)) bOk = ProgramUnit(nOffset, nValue, true) && bOk;
  Start(kOpBuffer, nNow, Duration(1, !bOk), !bOk);
}

void CSimFlash::AmdErase(bool bChip, std::uint32_t nAddress, std::uint64_t nNow) {
  std::uint32_t nBase = 0, nSize = m_config.nSize;
  // A chip erase covers offset 0 for nSize bytes; a sector erase covers the block that holds the
  // address. That range also decides where DQ2 toggles.
  if (!bChip) BlockOf(OffsetOf(nAddress), &nBase, &nSize);
  m_nPollData = 0;
  m_nEraseBase = nBase;
  m_nEraseSize = nSize;
  // For a sector erase, a protected block ends quickly with its data intact. A chip erase instead
  // goes on and skips its protected blocks.
  if (!bChip && Protected(nBase)) {
    Start(kOpSectorErase, nNow, kProtectedNs, false);
    return;
  }
  // Block by block, so that a chip erase passes over protected blocks.
  for (std::uint32_t nOffset = nBase; nOffset < nBase + nSize;) {
    std::uint32_t nBlockBase = 0, nBlockSize = 0;
    BlockOf(nOffset, &nBlockBase, &nBlockSize);
    if (!Protected(nBlockBase)) std::memset(m_aData.data() + nBlockBase, 0xFF, nBlockSize);
    nOffset = nBlockBase + nBlockSize;
  }
  ApplyStuck(nBase, nSize);
  // A stuck-at-0 bit in the range fails the erase.
  const bool bFails = m_faults.bEraseError || m_faults.bEraseTimeout || StuckIn(nBase, nSize);
  Start(bChip ? kOpChipErase : kOpSectorErase, nNow, Duration(bChip ? 3 : 2, bFails), bFails);
}

void CSimFlash::WriteIntel(std::uint32_t nAddress, std::uint32_t nData, std::uint64_t nNow) {
  const std::uint32_t nCmd = nData & 0xFF;
  const std::uint32_t nOffset = OffsetOf(nAddress);
  std::uint32_t nBase = 0, nSize = 0;
  const std::size_t nBlock = static_cast<std::size_t>(BlockOf(nOffset, &nBase, &nSize));
  const bool bLocked = nBlock < m_aLocked.size() && m_aLocked[nBlock];
  // m_eSeq is cleared before the switch, so whatever the second cycle holds, it finishes the
  // pending sequence.
  const Seq eSeq = m_eSeq;
  m_eSeq = kSeqIdle;
  switch (eSeq) {
    case kSeqIntelProgram: {
      m_eMode = kModeStatus;
      if (bLocked) {
        // A locked block sets 0x12: bit 4 for a program error and bit 1 for the lock. Neither
        // takes busy time.
        m_nStatus |= 0x12;
      } else if (m_bWpLow) {
        m_nStatus |= 0x18;  // VPEN low
      } else {
        const bool bOk = ProgramUnit(nOffset, nData, false) && !m_faults.bProgramError;
        // The error bit is kept in m_nErrorBits and shown only when Finish runs, after the program
        // time.
        m_nErrorBits = bOk ? 0 : 0x10;
        Start(kOpProgram, nNow, Duration(0, false), false);
      }
      return;
    }
    case kSeqIntelErase:
      m_eMode = kModeStatus;
      if (nCmd != 0xD0) {
        // Anything other than D0h sets 0x30, both error bits, for a bad sequence.
        m_nStatus |= 0x30;  // command sequence error
      } else if (bLocked) {
        m_nStatus |= 0x22;
      } else if (m_bWpLow) {
        m_nStatus |= 0x28;
      } else {
        std::memset(m_aData.data() + nBase, 0xFF, nSize);
        ApplyStuck(nBase, nSize);
        const bool bFails = m_faults.bEraseError || m_faults.bEraseTimeout || StuckIn(nBase, nSize);
        m_nErrorBits = bFails ? 0x20 : 0;
        // Only bEraseTimeout stretches the time to the maximum; the other faults still end at the
        // typical time with bit 5 set.
        Start(kOpSectorErase, nNow, Duration(2, m_faults.bEraseTimeout), false);
      }
      return;
    case kSeqIntelLock:
      m_eMode = kModeStatus;
      // After 60h, 01h sets the lock flag and D0h clears it; with bLockStuck the flag stays and
      // bit 5 reports the failure.
      if (nCmd == 0x01) {
        if (nBlock < m_aLocked.size()) m_aLocked[nBlock] = 1;
        m_nErrorBits = 0;
        Start(kOpLock, nNow, Duration(0, false), false);
      } else if (nCmd == 0xD0) {
        if (nBlock < m_aLocked.size() && !m_faults.bLockStuck) m_aLocked[nBlock] = 0;
        m_nErrorBits = m_faults.bLockStuck ? 0x20 : 0;
        Start(kOpUnlock, nNow, Duration(0, false), false);
      } else {
        m_nStatus |= 0x30;
      }
      return;
    default: break;
  }
  switch (nCmd) {
    case 0xFF: m_eMode = kModeArray; break;
    case 0x90: m_eMode = kModeId; break;
    case 0x70: m_eMode = kModeStatus; break;
    case 0x98: m_eMode = kModeCfi; break;
    case 0x50: m_nStatus &= 0x80; break;  // clears the error bits; the read mode stays
    case 0x40:
    // 40h and 10h both begin a one-word program whose data comes on the next cycle.
    case 0x10: m_eSeq = kSeqIntelProgram; break;
    case 0x20: m_eSeq = kSeqIntelErase; break;
    case 0x60: m_eSeq = kSeqIntelLock; break;
    default: break;
  }
}

}  // namespace tavrin::podsim
