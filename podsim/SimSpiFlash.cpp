/*
 * Simulates a serial NOR flash chip on the board. Each Update reads CE#, SCK, SI, WP# and HOLD#
 * from the board's nets, assembles bytes on SCK rising edges and shifts answer bits out on falling
 * edges. The first byte of a transfer is looked up in an opcode table filtered by chip kind, which
 * fixes how many address and dummy bytes follow before output starts. When CE# rises on a byte
 * boundary, Execute applies the command to the data array and registers and starts a busy timer
 * from the personality's typical or maximum time. Tick ends that timer and clears WEL when asked.
 */
#include "SimSpiFlash.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "SimBoard.h"

namespace tavrin::podsim {

namespace {

// Virtual nanoseconds per microsecond, millisecond and second, so the time tables below read in
// natural units.
constexpr std::uint64_t kUs = 1000;
constexpr std::uint64_t kMs = 1000 * kUs;
constexpr std::uint64_t kS = 1000 * kMs;

using Kind = SpiFlashConfig::Kind;
// One bit per Kind, so a command row's nKinds mask lists every kind that knows its opcode;
// FindCommand tests it with 1 << eKind, and five kinds fit in the byte.
constexpr std::uint8_t kD = 1 << SpiFlashConfig::kDefault;
constexpr std::uint8_t kC = 1 << SpiFlashConfig::kConfigRegister;
constexpr std::uint8_t kS8 = 1 << SpiFlashConfig::kSignature;
constexpr std::uint8_t kB = 1 << SpiFlashConfig::kByteProgram;
constexpr std::uint8_t kP = 1 << SpiFlashConfig::kPageAddressed;
// The four kinds sharing the common opcode set; the page-addressed kind is left out and lists its
// own rows.
constexpr std::uint8_t kOrdinary = kD | kC | kS8 | kB;

// Status bit 7 (SRP, SRWD or BPL) with WP# low locks the status register.
constexpr std::uint8_t kStatusLock = 0x80;
// The page-addressed part's status: bit 7 ready, density code 1001b of an 8-Mbit part, bit 1 protected.
constexpr std::uint8_t kPageReady = 0x80;
constexpr std::uint8_t kPageDensity = 0x24;
// Pages of the page-addressed part; at 264 bytes each its array is 4096 × 264 = 1,081,344 bytes.
constexpr std::uint32_t kDataFlashPages = 4096;
// Pages cleared by one block erase: 8 × 264 = 2112 bytes.
constexpr std::uint32_t kDataFlashBlockPages = 8;

// A lookup name paired with its configuration; the table ends at the entry whose name is null.
struct Personality {
  const char* pName;
  SpiFlashConfig config;
};

// Builds a configuration from positional values: the id list sets nIdBytes, and the two time lists
// fill anTypNs and anMaxNs in Time order. Each list must be no longer than its array (five ids,
// kTimeCount times).
SpiFlashConfig Make(Kind eKind, std::uint32_t nSize, std::initializer_list<std::uint8_t> id, std::uint8_t nDevice,
                    std::uint8_t nPowerUp, std::uint8_t nWritable, std::uint8_t nSecond, int nProtectBits,
                    bool bBottom, std::initializer_list<std::uint64_t> typ, std::initializer_list<std::uint64_t> max) {
  SpiFlashConfig c;
  c.eKind = eKind;
  c.nSize = nSize;
  c.nIdBytes = static_cast<int>(id.size());
  std::copy(id.begin(), id.end(), c.anId);
  c.nDeviceId = nDevice;
  c.nStatusAtPowerUp = nPowerUp;
  c.nStatusWritable = nWritable;
  c.nSecondWritable = nSecond;
  c.nProtectBits = nProtectBits;
  c.bBottomBit = bBottom;
  std::copy(typ.begin(), typ.end(), c.anTypNs);
  std::copy(max.begin(), max.end(), c.anMaxNs);
  return c;
}

// Times: program, 4K, 32K, 64K (block of the page-addressed part), chip, status write, page erase, page to buffer.
const Personality* Personalities() {
  // Built once, on the first call; ForName stops its scan at the null-named last entry.
  static const Personality table[] = {
      {"default",
       Make(SpiFlashConfig::kDefault, 4 * 1024 * 1024, {0xEF, 0x40, 0x16}, 0x15, 0x00, 0xFC, 0x42, 3, true,
            {700 * kUs, 45 * kMs, 120 * kMs, 150 * kMs, 10 * kS, 10 * kMs, 0, 0},
            {3 * kMs, 400 * kMs, 1600 * kMs, 2 * kS, 50 * kS, 15 * kMs, 0, 0})},
      {"config-register",
       Make(SpiFlashConfig::kConfigRegister, 4 * 1024 * 1024, {0xC2, 0x20, 0x16}, 0x15, 0x00, 0xFC, 0x48, 4, false,
            {1400 * kUs, 60 * kMs, 500 * kMs, 700 * kMs, 25 * kS, 5 * kMs, 0, 0},
            {5 * kMs, 300 * kMs, 2 * kS, 2 * kS, 50 * kS, 40 * kMs, 0, 0})},
      {"signature",
       Make(SpiFlashConfig::kSignature, 4 * 1024 * 1024, {0x20, 0x20, 0x16}, 0x15, 0x00, 0x9C, 0, 3, false,
            {1400 * kUs, 0, 0, 1 * kS, 34 * kS, 5 * kMs, 0, 0},
            {5 * kMs, 0, 0, 3 * kS, 80 * kS, 15 * kMs, 0, 0})},
      // Every block protected at power-up, as such parts come.
      {"byte-program",
       Make(SpiFlashConfig::kByteProgram, 512 * 1024, {0xBF, 0x25, 0x8D}, 0x8D, 0x1C, 0x9C, 0, 3, false,
            {14 * kUs, 18 * kMs, 18 * kMs, 18 * kMs, 35 * kMs, 0, 0, 0},
            {20 * kUs, 25 * kMs, 25 * kMs, 25 * kMs, 50 * kMs, 0, 0, 0})},
      {"page-addressed",
       Make(SpiFlashConfig::kPageAddressed, kDataFlashPages * CSimSpiFlash::kDataFlashPage,
            {0x1F, 0x25, 0x00, 0x01, 0x00}, 0, 0, 0, 0, 0, false, {17 * kMs, 0, 0, 45 * kMs, 0, 0, 15 * kMs, 150 * kUs},
            {40 * kMs, 0, 0, 100 * kMs, 0, 0, 35 * kMs, 200 * kUs})},
      {nullptr, {}},
  };
  return table;
}

}  // namespace

// Linear scan by exact, case-sensitive name; config is left as it was when nothing matches.
bool SpiFlashConfig::ForName(const std::string& strName, SpiFlashConfig& config) {
  for (const Personality* p = Personalities(); p->pName; ++p) {
    if (strName == p->pName) {
      config = p->config;
      return true;
    }
  }
  return false;
}

// Only the kinds addressed by three bytes are resized, and only to a power of two from 64 KiB to
// 16 MiB; the byte-program and page-addressed parts keep their fixed sizes.
bool SpiFlashConfig::SetSize(std::uint32_t nBytes) {
  // Three address bytes reach 16 MiB.
  if (eKind == kByteProgram || eKind == kPageAddressed || nBytes < 64 * 1024 || nBytes > 16 * 1024 * 1024 ||
      (nBytes & (nBytes - 1)) != 0)
    return false;
  nSize = nBytes;
  // The capacity byte of the JEDEC id is log2 of the size; the device id one less.
  anId[2] = static_cast<std::uint8_t>(std::countr_zero(nBytes));
  // For 4 MiB, countr_zero gives 22 (0x16), so the device id becomes 0x15, the same pair the
  // default table holds.
  nDeviceId = static_cast<std::uint8_t>(anId[2] - 1);
  return true;
}

// ---- Command set ----------------------------------------------------------------

enum class SpiOp : std::uint8_t {
  // Operations, apart from their opcodes: several opcodes may start one operation, as 35h and 15h
  // both read the second register.
  kWriteEnable,
  kWriteDisable,
  kEnableStatusWrite,
  kReadStatus,
  kReadSecond,
  kWriteStatus,
  kWriteSecond,
  kRead,
  kPageProgram,
  kAutoIncrement,
  kErase4K,
  kErase32K,
  kErase64K,
  kChipErase,
  kJedecId,
  kMfrDeviceId,
  kRelease,
  kPowerDown,
  kPageStatus,
  kPageToBuffer,
  kBufferProgram,
  kPageErase,
  kBlockErase,
  kContinuousRead,
};

// One row of the opcode table: the byte, the operation it starts and the kinds that accept it.
struct SpiCommand {
  std::uint8_t nOpcode;
  SpiOp eOp;
  std::uint8_t nKinds;  // the behaviours that know the opcode
};

namespace {

// Both 0x50 and 0xAB appear twice, each time with kind masks that do not overlap, so every kind
// sees at most one meaning per opcode.
constexpr SpiCommand kCommands[] = {
    {0x06, SpiOp::kWriteEnable, kOrdinary},
    {0x04, SpiOp::kWriteDisable, kOrdinary},
    {0x50, SpiOp::kEnableStatusWrite, kB},
    {0x05, SpiOp::kReadStatus, kOrdinary},
    {0x35, SpiOp::kReadSecond, kD},
    {0x15, SpiOp::kReadSecond, kC},
    {0x01, SpiOp::kWriteStatus, kOrdinary},
    {0x31, SpiOp::kWriteSecond, kD},
    {0x03, SpiOp::kRead, kOrdinary},
    {0x02, SpiOp::kPageProgram, kOrdinary},
    {0xAF, SpiOp::kAutoIncrement, kB},
    {0x20, SpiOp::kErase4K, kD | kC | kB},
    {0x52, SpiOp::kErase32K, kD | kC | kB},
    {0xD8, SpiOp::kErase64K, kOrdinary},
    {0xC7, SpiOp::kChipErase, kOrdinary},
    {0x60, SpiOp::kChipErase, kD | kC | kB},
    {0x9F, SpiOp::kJedecId, kOrdinary | kP},
    {0x90, SpiOp::kMfrDeviceId, kD | kC | kB},
    {0xAB, SpiOp::kMfrDeviceId, kB},
    {0xAB, SpiOp::kRelease, kD | kC | kS8 | kP},
    {0xB9, SpiOp::kPowerDown, kD | kC | kS8 | kP},
    {0xD7, SpiOp::kPageStatus, kP},
    {0x53, SpiOp::kPageToBuffer, kP},
    {0x82, SpiOp::kBufferProgram, kP},
    {0x81, SpiOp::kPageErase, kP},
    {0x50, SpiOp::kBlockErase, kP},
    {0xE8, SpiOp::kContinuousRead, kP},
};

// An opcode means one thing to each behaviour.
constexpr bool NoOpcodeTwice() {
  // Pairwise check over every two rows, evaluated only by the compiler.
  for (const SpiCommand& a : kCommands)
    for (const SpiCommand& b : kCommands)
      if (&a != &b && a.nOpcode == b.nOpcode && (a.nKinds & b.nKinds)) return false;
  return true;
}
// Fails the build if a new row gives an opcode a second meaning for a kind that already has one.
static_assert(NoOpcodeTwice(), "an opcode listed twice for one kind of chip");

// Returns the row for this opcode whose mask includes the kind, or null when the kind does not
// know it; TakeByte then ignores the rest of the transfer.
const SpiCommand* FindCommand(Kind eKind, std::uint8_t nOpcode) {
  for (const SpiCommand& c : kCommands)
    if (c.nOpcode == nOpcode && (c.nKinds & (1 << eKind))) return &c;
  return nullptr;
}

}  // namespace

// Checked in priority order: a powered-down chip takes only the release, a busy one only status
// reads, and one inside an auto-increment sequence only the next such byte, write disable or a
// status read.
bool CSimSpiFlash::Accepts(SpiOp eOp) const {
  if (m_bPoweredDown) return eOp == SpiOp::kRelease;
  if (m_busy.Busy()) return eOp == SpiOp::kReadStatus || eOp == SpiOp::kReadSecond || eOp == SpiOp::kPageStatus;
  if (m_bAai) return eOp == SpiOp::kAutoIncrement || eOp == SpiOp::kWriteDisable || eOp == SpiOp::kReadStatus;
  return true;
}

// ---- Setup --------------------------------------------------------------------

CSimSpiFlash::CSimSpiFlash(std::string strName, const SpiFlashConfig& config)
    : m_strName(std::move(strName)), m_config(config) {
  // -1 marks a slot with no board part or net; CheckPins and the level lambda in Update test for
  // it.
  std::fill(std::begin(m_anPinPart), std::end(m_anPinPart), -1);
  std::fill(std::begin(m_anPinNet), std::end(m_anPinNet), -1);
  // Erased flash reads as all ones.
  m_aData.assign(m_config.nSize, 0xFF);
  // The buffer and its loaded flags take this size, 264 for the page-addressed part and 256
  // otherwise.
  m_nPageSize = PageAddressed() ? kDataFlashPage : 256;
  m_aBuffer.assign(m_nPageSize, 0xFF);
  m_aLoaded.assign(m_nPageSize, 0);
}

// The index matches the Pin enum order; names compare case-sensitively.
int CSimSpiFlash::PinSlot(const std::string& strName) {
  static const char* const kNames[] = {"SI", "SO", "SCK", "CE", "WP", "HOLD"};
  for (int i = 0; i < kPinCount; ++i)
    if (strName == kNames[i]) return i;
  return -1;
}

std::string CSimSpiFlash::CheckPins() const {
  static const char* const kNames[] = {" SI", " SO", " SCK", " CE"};
  std::string strMissing;
  // Only SI, SO, SCK and CE are required; the leading spaces separate the names, e.g. missing SO
  // and CE give "spiflash X: no pin for SO CE".
  for (int i = kPinSi; i <= kPinCe; ++i)
    if (m_anPinPart[i] < 0) strMissing += kNames[i];
  return strMissing.empty() ? "" : "spiflash " + m_strName + ": no pin for" + strMissing;
}

// Reads m_faults, so the faults must be set before this runs.
void CSimSpiFlash::PowerUp() {
  m_nStatus = m_config.nStatusAtPowerUp;
  m_nSecond = 0;
  m_bWel = m_bStatusEnabled = m_bAai = m_bPoweredDown = false;
  m_bDataFlashProtected = PageAddressed() && m_faults.bProtected;
  if (m_faults.bProtected && !PageAddressed())
    m_nStatus = static_cast<std::uint8_t>(m_nStatus | (((1u << m_config.nProtectBits) - 1) << 2));
  m_busy.Stop();
  // Leaves the timer busy from the start for the stuck-busy fault, so Accepts lets only status
  // reads through.
  if (m_faults.bStuckBusy) m_busy.Start(0, 0, true);
}

// ---- Pins ---------------------------------------------------------------------

void CSimSpiFlash::Update(CSimBoard& board, std::uint64_t nNow) {
  // A missing chip neither samples its pins nor drives SO.
  if (m_faults.bNoChip) return;
  // Ends an operation whose time has passed before the new levels are acted on, so a status read
  // in this update already sees it done.
  Tick(nNow);
  // An unconnected pin reads its open level: high for CE#, WP#, HOLD# and SI, low for SCK.
  auto level = [&](int nSlot, int nOpen) { return m_anPinNet[nSlot] < 0 ? nOpen : board.NetLevel(m_anPinNet[nSlot]); };
  const bool bSelected = level(kPinCe, 1) == 0;
  const int nSck = level(kPinSck, 0);
  m_bWpLow = level(kPinWp, 1) == 0;
  if (bSelected != m_bSelected) {
    // An SCK edge in the same update as CE# has no setup time: it does not count.
    m_bSelected = bSelected;
    if (bSelected) {
      BeginTransfer();
      m_bHeld = level(kPinHold, 1) == 0;
    } else {
      // Deselection is where commands that change the chip take effect.
      EndTransfer(nNow);
    }
  } else if (bSelected) {
    // HOLD# low pauses the transfer: SCK is not looked at and SO floats.
    m_bHeld = level(kPinHold, 1) == 0;
    // Only a change of SCK counts as an edge; a level held across updates does nothing.
    if (!m_bHeld && nSck != m_nSck) {
      if (nSck)
        RisingEdge(level(kPinSi, 1));
      else
        FallingEdge();
    }
  }
  // Recorded even while held or while CE# changes, so an edge skipped then is not seen again
  // later.
  m_nSck = nSck;
}

// Resets only the per-transfer state, so each fall of CE# starts a new command while registers and
// the busy timer carry on.
void CSimSpiFlash::BeginTransfer() {
  m_pCommand = nullptr;
  m_bIgnored = false;
  m_nBits = m_nBytes = m_nDataBytes = 0;
  m_nAddressBytes = m_nDummyBytes = 0;
  m_nAddress = 0;
  m_nInByte = 0;
  m_bOutput = false;
  m_nSo = -1;
}

void CSimSpiFlash::RisingEdge(int nSi) {
  // SI is shifted in most significant bit first; e.g. bits 1,0,0,1,1,1,1,1 give 0x9F, handed on at
  // the eighth bit.
  m_nInByte = static_cast<std::uint8_t>((m_nInByte << 1) | (nSi & 1));
  if ((++m_nBits & 7) == 0) TakeByte(m_nInByte);
}

void CSimSpiFlash::FallingEdge() {
  // A mask of zero means the next byte is due, so the first falling edge after output starts loads
  // byte 0 and drives its top bit.
  if (!m_bOutput) return;
  if (m_nOutMask == 0) {
    m_nOutByte = NextOutput();
    m_nOutMask = 0x80;
  }
  m_nSo = (m_nOutByte & m_nOutMask) ? 1 : 0;
  m_nOutMask = static_cast<std::uint8_t>(m_nOutMask >> 1);
}

void CSimSpiFlash::TakeByte(std::uint8_t nByte) {
  // The first byte is the opcode; it picks the command and how many address and dummy bytes
  // follow.
  if (m_nBytes++ == 0) {
    m_pCommand = FindCommand(m_config.eKind, nByte);
    // An unknown opcode, or one Accepts refuses in the present state, marks the whole transfer
    // ignored: later bytes are dropped and SO stays floating.
    m_bIgnored = !m_pCommand || !Accepts(m_pCommand->eOp);
    if (m_bIgnored) return;
    switch (m_pCommand->eOp) {
      case SpiOp::kRead:
      case SpiOp::kPageProgram:
      case SpiOp::kErase4K:
      case SpiOp::kErase32K:
      case SpiOp::kErase64K:
      case SpiOp::kMfrDeviceId:
      case SpiOp::kPageToBuffer:
      case SpiOp::kBufferProgram:
      case SpiOp::kPageErase:
      case SpiOp::kBlockErase: m_nAddressBytes = 3; break;
      // Only the first byte of an auto-increment program carries the address.
      case SpiOp::kAutoIncrement: m_nAddressBytes = m_bAai ? 0 : 3; break;
      // Three dummy bytes come before the device id it answers.
      case SpiOp::kRelease: m_nDummyBytes = 3; break;
      case SpiOp::kContinuousRead:
        m_nAddressBytes = 3;
        m_nDummyBytes = 4;
        break;
      default: break;
    }
    // A page program starts with a buffer of ones and no byte marked loaded, so bytes not sent
    // leave the array untouched.
    if (m_pCommand->eOp == SpiOp::kPageProgram) {
      std::fill(m_aBuffer.begin(), m_aBuffer.end(), 0xFF);
      std::fill(m_aLoaded.begin(), m_aLoaded.end(), 0);
    }
    // Commands with nothing to skip, such as a status read, answer from the next falling edge.
    if (m_nAddressBytes + m_nDummyBytes == 0) StartOutput();
    return;
  }
  if (m_bIgnored) return;
  // For a read, the second to fourth bytes give k = 0 to 2 and build the address most significant
  // byte first; output starts after k = 2.
  const std::uint32_t k = m_nBytes - 2;  // bytes after the opcode before this one
  if (k < m_nAddressBytes + m_nDummyBytes) {
    if (k < m_nAddressBytes) m_nAddress = (m_nAddress << 8) | nByte;
    // Output starts right after the last address or dummy byte, in time for the next falling edge.
    if (k + 1 == m_nAddressBytes + m_nDummyBytes) StartOutput();
    return;
  }
  // Only the first two data bytes are kept for single-byte writes and status writes; program data
  // goes to the buffer as well.
  const std::uint32_t n = m_nDataBytes++;
  if (n == 0) m_nDataFirst = nByte;
  if (n == 1) m_nDataSecond = nByte;
  if (m_pCommand->eOp == SpiOp::kPageProgram) {
    // Data past the end of the page wraps to its start.
    const std::uint32_t i = (m_nAddress + n) % m_nPageSize;
    // Example: address 0x1F0 starts at index 240, so data bytes 16 to 31 land at indexes 0 to 15;
    // m_aLoaded marks which bytes Execute programs.
    m_aBuffer[i] = nByte;
    m_aLoaded[i] = 1;
  } else if (m_pCommand->eOp == SpiOp::kBufferProgram) {
    // Starts at the byte offset within the 264-byte page and wraps inside the buffer.
    m_aBuffer[(DataFlashOffset(m_nAddress) % m_nPageSize + n) % m_nPageSize] = nByte;
  }
}

// Only answering commands turn output on; for the rest, bytes go on being taken in and SO stays
// floating.
void CSimSpiFlash::StartOutput() {
  switch (m_pCommand->eOp) {
    case SpiOp::kReadStatus:
    case SpiOp::kReadSecond:
    case SpiOp::kRead:
    case SpiOp::kJedecId:
    case SpiOp::kMfrDeviceId:
    case SpiOp::kRelease:
    case SpiOp::kPageStatus: break;
    // The page-and-byte address becomes a linear offset once here, so NextOutput can step it as a
    // plain array index.
    case SpiOp::kContinuousRead: m_nAddress = DataFlashOffset(m_nAddress); break;
    default: return;
  }
  m_bOutput = true;
  // A zero mask makes the next falling edge fetch the first byte.
  m_nOutMask = 0;
  m_nOutCount = 0;
}

// Status reads repeat the live status for every byte, so polling within one transfer sees BUSY
// clear when the timer ends.
std::uint8_t CSimSpiFlash::NextOutput() {
  const std::uint32_t n = m_nOutCount++;
  switch (m_pCommand->eOp) {
    case SpiOp::kReadStatus:
    case SpiOp::kPageStatus: return Status();
    case SpiOp::kReadSecond: return m_nSecond;
    case SpiOp::kRead:
    case SpiOp::kContinuousRead: {
      // Reads go on past the end of the array from its start.
      m_nAddress %= m_config.nSize;
      const std::uint8_t v = m_aData[m_nAddress];
      m_nAddress = (m_nAddress + 1) % m_config.nSize;
      return v;
    }
    // Bytes past the id read as zero.
    case SpiOp::kJedecId: return n < static_cast<std::uint32_t>(m_config.nIdBytes) ? m_config.anId[n] : 0;
    // Address bit 0 picks which id comes first; the two alternate.
    case SpiOp::kMfrDeviceId: return ((n + m_nAddress) & 1) ? m_config.nDeviceId : m_config.anId[0];
    // Every byte read repeats the device id.
    case SpiOp::kRelease: return m_config.nDeviceId;
    default: return 0xFF;
  }
}

// ---- Commands -----------------------------------------------------------------

std::uint8_t CSimSpiFlash::Status() const {
  // The page-addressed part shows ready as bit 7, fixed density bits and protection as bit 1; the
  // others merge stored bits with BUSY in bit 0, WEL in bit 1 and the auto-increment flag in bit
  // 6.
  if (PageAddressed())
    return static_cast<std::uint8_t>((m_busy.Busy() ? 0 : kPageReady) | kPageDensity | (m_bDataFlashProtected ? 2 : 0));
  return static_cast<std::uint8_t>(m_nStatus | (m_busy.Busy() ? 0x01 : 0) | (m_bWel ? 0x02 : 0) |
                                   (m_bAai ? 0x40 : 0));
}

// True when any byte from nFrom to nFrom + nBytes - 1 lies in the range chosen by the
// block-protect bits.
bool CSimSpiFlash::Protected(std::uint32_t nFrom, std::uint32_t nBytes) const {
  if (PageAddressed()) return m_bDataFlashProtected;
  const std::uint32_t nAll = (1u << m_config.nProtectBits) - 1;
  const std::uint32_t nBp = (m_nStatus >> 2) & nAll;
  if (nBp == 0) return false;
  // The top 64 KiB, doubling with each step; all ones protect everything.
  const std::uint64_t nSize = m_config.nSize;
  const std::uint64_t nLength =
      nBp == nAll ? nSize : std::min<std::uint64_t>(nSize, std::uint64_t{64 * 1024} << (nBp - 1));
  // Status bit 5 moves the range to address 0 only on parts with bBottomBit.
  const bool bBottom = m_config.bBottomBit && (m_nStatus & 0x20);
  const std::uint64_t nLow = bBottom ? 0 : nSize - nLength;
  // Half-open overlap test in 64 bits, so nFrom + nBytes cannot wrap.
  return nFrom < nLow + nLength && std::uint64_t{nFrom} + nBytes > nLow;
}

// Example: 0x405 is page 2, byte 5, so its offset is 2 × 264 + 5 = 533; byte positions 264 to 511
// fold back by modulo 264.
std::uint32_t CSimSpiFlash::DataFlashOffset(std::uint32_t nAddress) const {
  // Byte in the page in the low 9 bits, the page above them.
  const std::uint32_t nPage = (nAddress >> 9) % kDataFlashPages;
  return nPage * kDataFlashPage + (nAddress & 0x1FF) % kDataFlashPage;
}

void CSimSpiFlash::EndTransfer(std::uint64_t nNow) {
  // Only a command that ends on a byte boundary acts.
  // Reads, and writes the chip refuses, are not counted.
  if (m_pCommand && !m_bIgnored && (m_nBits & 7) == 0 && Execute(nNow)) ++m_nCommands;
  // Cleared whether or not the command acted, so SO floats at once and no HOLD# state carries over
  // to the next selection.
  m_pCommand = nullptr;
  m_bOutput = false;
  m_bHeld = false;
  m_nSo = -1;
}

// bSlow picks the datasheet maximum instead of the typical time.
void CSimSpiFlash::Start(SpiFlashConfig::Time eTime, std::uint64_t nNow) {
  m_busy.Start(nNow, m_config.bSlow ? m_config.anMaxNs[eTime] : m_config.anTypNs[eTime], false);
}

// Called when the busy period ends: WEL drops only if the operation asked for it, and the request
// is then spent.
void CSimSpiFlash::Finish() {
  if (m_bClearWel) m_bWel = false;
  m_bClearWel = false;
}

bool CSimSpiFlash::Erase(std::uint32_t nUnit, SpiFlashConfig::Time eTime, std::uint64_t nNow) {
  // Chip erase passes the whole size; the cap keeps the unit within the array.
  nUnit = std::min(nUnit, m_config.nSize);
  // nUnit must be a power of two for this mask; e.g. a 4K erase at 0x12345 clears 0x12000 to
  // 0x12FFF.
  const std::uint32_t nBase = (m_nAddress % m_config.nSize) & ~(nUnit - 1);
  // When any byte of the unit is protected nothing is erased and WEL stays set.
  if (Protected(nBase, nUnit)) return false;
  std::memset(m_aData.data() + nBase, 0xFF, nUnit);
  m_bClearWel = true;
  Start(eTime, nNow);
  return true;
}

bool CSimSpiFlash::Execute(std::uint64_t nNow) {
  const SpiOp eOp = m_pCommand->eOp;
  // True only once every address and dummy byte arrived; a command cut short by CE# does nothing.
  const bool bAddressed = m_nBytes >= 1 + m_nAddressBytes + m_nDummyBytes;
  // A write the chip refuses changes nothing, WEL included: false.
  switch (eOp) {
    case SpiOp::kWriteEnable:
      m_bWel = true;
      return true;
    case SpiOp::kWriteDisable:
      m_bWel = false;
      m_bAai = false;
      return true;
    case SpiOp::kEnableStatusWrite:
      m_bStatusEnabled = true;
      return true;
    case SpiOp::kWriteStatus:
    case SpiOp::kWriteSecond: {
      // The byte-program part takes a status write only right after 50h.
      const bool bEnabled = m_config.eKind == SpiFlashConfig::kByteProgram ? m_bStatusEnabled : m_bWel;
      // The 50h enable serves a single status write attempt, whether it is taken or refused.
      m_bStatusEnabled = false;
      // Refused without the enable, without a data byte, or with WP# low while status bit 7 is
      // set.
      if (!bEnabled || m_nDataBytes == 0 || (m_bWpLow && (m_nStatus & kStatusLock))) break;
      if (eOp == SpiOp::kWriteStatus) {
        // Only writable bits change: with mask 0xFC, writing 0x1C changes bits 2 to 7 and keeps
        // bits 0 and 1.
        m_nStatus = static_cast<std::uint8_t>((m_nStatus & ~m_config.nStatusWritable) |
                                              (m_nDataFirst & m_config.nStatusWritable));
      }
      // 01h with a second byte, or 31h, writes the second register.
      const bool bSecond = eOp == SpiOp::kWriteSecond || m_nDataBytes >= 2;
      const std::uint8_t nSecond = eOp == SpiOp::kWriteSecond ? m_nDataFirst : m_nDataSecond;
      if (bSecond && m_config.nSecondWritable)
        m_nSecond = static_cast<std::uint8_t>((m_nSecond & ~m_config.nSecondWritable) |
                                              (nSecond & m_config.nSecondWritable));
      // WEL is cleared at the end only if it was set at the start.
      m_bClearWel = m_bWel;
      Start(SpiFlashConfig::kStatusWrite, nNow);
      return true;
    }
    case SpiOp::kPageProgram: {
      // Needs WEL, the whole address and at least one data byte.
      if (!m_bWel || !bAddressed || m_nDataBytes == 0) break;
      const std::uint32_t nAddress = m_nAddress % m_config.nSize;
      if (m_config.eKind == SpiFlashConfig::kByteProgram) {
        // One byte a command on this part.
        if (Protected(nAddress, 1)) break;
        // Programming can only clear bits: 0xF0 written over 0x3C leaves 0x30.
        m_aData[nAddress] &= m_nDataFirst;
      } else {
        // The whole 256-byte page holding the address is checked for protection, even when only
        // some bytes were loaded.
        const std::uint32_t nPage = nAddress & ~(m_nPageSize - 1);
        if (Protected(nPage, m_nPageSize)) break;
        for (std::uint32_t i = 0; i < m_nPageSize; ++i)
          if (m_aLoaded[i]) m_aData[nPage + i] &= m_aBuffer[i];
      }
      m_bClearWel = true;
      Start(SpiFlashConfig::kProgram, nNow);
      return true;
    }
    // The first command of a sequence needs WEL and takes its address; later ones carry no address
    // bytes and go on at m_nAaiAddress.
    case SpiOp::kAutoIncrement: {
      if (m_nDataBytes == 0 || !bAddressed) break;
      if (!m_bAai) {
        if (!m_bWel) break;
        m_nAaiAddress = m_nAddress % m_config.nSize;
      }
      // Reaching a protected byte ends the sequence.
      if (Protected(m_nAaiAddress, 1)) {
        m_bAai = false;
        break;
      }
      // WEL stays set until 04h ends the sequence.
      m_bAai = true;
      m_aData[m_nAaiAddress] &= m_nDataFirst;
      // Past the last byte the address wraps to 0.
      m_nAaiAddress = (m_nAaiAddress + 1) % m_config.nSize;
      m_bClearWel = false;
      Start(SpiFlashConfig::kProgram, nNow);
      return true;
    }
    case SpiOp::kErase4K:
    case SpiOp::kErase32K:
    case SpiOp::kErase64K: {
      if (!m_bWel || !bAddressed) break;
      const std::uint32_t nUnit = eOp == SpiOp::kErase4K ? 4096 : eOp == SpiOp::kErase32K ? 32768 : 65536;
      const auto eTime = eOp == SpiOp::kErase4K    ? SpiFlashConfig::kErase4K
                         : eOp == SpiOp::kErase32K ? SpiFlashConfig::kErase32K
                                                : SpiFlashConfig::kErase64K;
      if (Erase(nUnit, eTime, nNow)) return true;
      break;
    }
    case SpiOp::kChipErase:
      // Not while any block is protected.
      if (!m_bWel) break;
      // Erase starts from m_nAddress, so zeroing it makes the whole-array unit begin at 0.
      m_nAddress = 0;
      if (Erase(m_config.nSize, SpiFlashConfig::kChipErase, nNow)) return true;
      break;
    case SpiOp::kPowerDown:
      m_bPoweredDown = true;
      return true;
    case SpiOp::kRelease:
      // Accepts lets only this command through while powered down.
      m_bPoweredDown = false;
      return true;
    case SpiOp::kPageToBuffer: {
      if (!bAddressed) break;
      // Masking the low 9 bits gives the page start; e.g. 0x405 becomes offset 528.
      const std::uint32_t nPage = DataFlashOffset(m_nAddress & ~0x1FFu);
      std::memcpy(m_aBuffer.data(), m_aData.data() + nPage, m_nPageSize);
      // This part has no WEL, so nothing is cleared when the transfer ends.
      m_bClearWel = false;
      Start(SpiFlashConfig::kTransfer, nNow);
      return true;
    }
    case SpiOp::kBufferProgram:
    case SpiOp::kPageErase: {
      // Refused while the part is protected or the address is short.
      if (!bAddressed || m_bDataFlashProtected) break;
      // The page is erased, then takes the whole buffer.
      const std::uint32_t nPage = DataFlashOffset(m_nAddress & ~0x1FFu);
      if (eOp == SpiOp::kBufferProgram)
        std::memcpy(m_aData.data() + nPage, m_aBuffer.data(), m_nPageSize);
      else
        std::memset(m_aData.data() + nPage, 0xFF, m_nPageSize);
      m_bClearWel = false;
      Start(eOp == SpiOp::kBufferProgram ? SpiFlashConfig::kProgram : SpiFlashConfig::kPageErase, nNow);
      return true;
    }
    case SpiOp::kBlockErase: {
      if (!bAddressed || m_bDataFlashProtected) break;
      // The block number sits above the page's low three bits.
      const std::uint32_t nBlock = ((m_nAddress >> 9) % kDataFlashPages) / kDataFlashBlockPages;
      const std::uint32_t nBytes = kDataFlashBlockPages * m_nPageSize;
      std::memset(m_aData.data() + nBlock * nBytes, 0xFF, nBytes);
      m_bClearWel = false;
      Start(SpiFlashConfig::kErase64K, nNow);
      return true;
    }
    default: break;
  }
  // Unknown or refused commands return false, so EndTransfer does not count them.
  return false;
}

}  // namespace tavrin::podsim
