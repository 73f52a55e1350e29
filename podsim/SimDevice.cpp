/*
 * Models one boundary-scan device from its BSDL description. LoadBsdl builds the opcodes, the IR
 * capture pattern, the IDCODE and a table of boundary cells and pins, then resets. JoinNets and
 * then MarkLonePins rewrite the cells from each pin's nNet, so captures read net levels, constants
 * or the device's own drive. During scans, UpdateIr picks the instruction, which decides
 * DataLength and what CaptureDr shifts in. UpdateDr loads the update latches in m_aUpdate, which
 * Reset and CaptureDr's lone-pin cells also use.
 */
#include "SimDevice.h"

#include <algorithm>

#include "SimBoard.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "platform/Text.h"

namespace tavrin::podsim {

namespace {

// Maps a disable result to the level it leaves on the pin, ignoring case: WEAK0 or PULL0 gives 0,
// WEAK1 or PULL1 gives 1, and anything else gives -1.
int WeakLevel(const std::string& strResult) {
  const std::string s = AsciiUpper(strResult);
  if (s == "WEAK0" || s == "PULL0") return 0;
  if (s == "WEAK1" || s == "PULL1") return 1;
  return -1;
}

}  // namespace

bool CSimDevice::LoadBsdl(const std::string& strPath, const std::string& strPackage,
                          std::vector<std::string>& astrErrors) {
  CScanObj dev;
  if (!ReadBsdlForSimulation(strPath, strPackage, dev, astrErrors)) return false;
  if (!dev.IsIrLengthSupported()) {
    astrErrors.push_back("unsupported instruction length");
    return false;
  }
  m_strEntity = dev.m_strEntity;
  m_nIrLength = dev.m_nIrLength;
  const std::size_t nIr = static_cast<std::size_t>(m_nIrLength);

  // A don't-care capture bit reads 0; a device without a pattern still
  // captures the 01 that the standard fixes nearest TDO.
  m_aIrCapture.assign(WordsFor(nIr), 0);
  if (dev.m_pnExpectedIrCapture.size() >= nIr) {
    // Only an expected 1 sets a bit; pattern entries with any other value read 0.
    for (std::size_t i = 0; i < nIr; ++i) PutBit(m_aIrCapture.data(), i, dev.m_pnExpectedIrCapture[i] == 1);
  } else {
    PutBit(m_aIrCapture.data(), 0, 1);
  }

  m_aOpcodes.clear();
  auto addOpcode = [&](Instruction e, int nRow) {
    Opcode op{e, BitWords(WordsFor(nIr), 0)};
    // Each opcode row holds one entry per instruction bit; it is packed into words so that
    // UpdateIr compares whole words.
    for (std::size_t i = 0; i < nIr; ++i) PutBit(op.bits.data(), i, dev.m_anOpcode[nRow][i]);
    m_aOpcodes.push_back(std::move(op));
  };
  // A bypass-only device gets no opcodes, so every IR value selects BYPASS.
  if (!dev.m_bBypassDevice) {
    if (dev.m_bHasIdcode) addOpcode(kIdcode, CScanObj::kModeIdcode);
    if (dev.m_bHasExtest) addOpcode(kExtest, CScanObj::kModeExtest);
    if (dev.m_bHasIntest) addOpcode(kIntest, CScanObj::kModeIntest);
    if (!dev.m_astrOpcode[CScanObj::kModeSamplePreload].empty()) addOpcode(kSample, CScanObj::kModeSamplePreload);
  }

  m_bHasIdcode = !dev.m_bBypassDevice && dev.m_bHasIdcode;
  m_nIdcode = 1;  // an IDCODE instruction without a register still shows the marker bit
  if (m_bHasIdcode && dev.m_nIdCodeCount > 0) {
    const std::string& strBits = dev.m_aIdCode[0].m_strIdcode;
    if (strBits.size() == 32) {
      m_nIdcode = 0;
      // The first character is the most significant bit and ends up as bit 31. An IDCODE string of
      // any other length keeps the marker value 1.
      for (char c : strBits) m_nIdcode = (m_nIdcode << 1) | (c == '1' ? 1u : 0u);
    }
  }

  // A negative boundary length counts as 0.
  m_nBoundaryLength = dev.m_bBypassDevice ? 0 : std::max(dev.m_nBoundaryLength, 0);
  const int nCells = m_nBoundaryLength;
  m_aCells.assign(static_cast<std::size_t>(nCells), Cell{});
  m_anControlDisval.assign(static_cast<std::size_t>(nCells), -1);
  // One word more than the cells need, so that bit m_nBoundaryLength always exists. UpdateDr and
  // Reset never write that bit, so it stays 0, and MarkLonePins uses it as an always-enabling
  // control.
  m_aUpdate.assign(WordsFor(static_cast<std::size_t>(nCells)) + 1, 0);
  m_aPins.clear();
  auto inRange = [nCells](int c) { return c >= 0 && c < nCells; };
  if (!dev.m_bBypassDevice) {
    for (const CScanPin& scanPin : dev.m_ppPins) {
      // Pins with no cell at all are left out of m_aPins.
      if (!scanPin.HasAnyCell() && scanPin.m_nCCell < 0) continue;
      Pin pin;
      pin.strName = AsciiUpper(scanPin.m_strName);
      pin.strNumber = AsciiUpper(scanPin.m_strNumber);
      const int nPin = static_cast<int>(m_aPins.size());
      // Input, clock and observe-only cells read the pin; so do output and
      // bidirectional cells, which see what the pin carries.
      if (inRange(scanPin.m_nInputCell)) m_aCells[scanPin.m_nInputCell] = Cell{kCellPin, nPin};
      if (inRange(scanPin.m_nOutputCell)) {
        pin.nOutputCell = scanPin.m_nOutputCell;
        m_aCells[scanPin.m_nOutputCell] = Cell{kCellPin, nPin};
        // A control cell is recorded only for a pin with an output cell. Its disable value is
        // folded to 0 or 1, and m_anControlDisval marks the cell as a control cell (it holds -1
        // for every other cell).
        if (inRange(scanPin.m_nCCell)) {
          pin.nControlCell = scanPin.m_nCCell;
          pin.nDisval = scanPin.m_nDisval == 1 ? 1 : 0;
          pin.nWeakWhenOff = WeakLevel(scanPin.m_strDisrslt);
          m_anControlDisval[pin.nControlCell] = pin.nDisval;
        }
      }
      m_aPins.push_back(std::move(pin));
    }
  }
  Reset();
  return true;
}

bool CSimDevice::SetIrCapture(const std::string& strBits) {
  if (strBits.size() != static_cast<std::size_t>(m_nIrLength)) return false;
  for (std::size_t i = 0; i < strBits.size(); ++i) {
    // The last character is bit 0, so for a 4-bit register "0001" sets only bit 0.
    const char c = strBits[strBits.size() - 1 - i];
    if (c != '0' && c != '1') return false;
    PutBit(m_aIrCapture.data(), i, c == '1');
  }
  return true;
}

void CSimDevice::JoinNets() {
  // A control cell counts as enabled if any pin it controls has a core part.
  std::vector<int> anEnabled(m_aCells.size(), 0);
  for (const Pin& pin : m_aPins)
    if (pin.nControlCell >= 0 && pin.nCorePart >= 0) anEnabled[pin.nControlCell] = 1;
  for (std::size_t c = 0; c < m_aCells.size(); ++c) {
    Cell& cell = m_aCells[c];
    // Pin cells become net cells that read the pin's net. Control cells become constants: with a
    // disable value of 1, an enabled control captures 0 and a disabled one captures 1.
    if (cell.eKind == kCellPin) {
      cell = Cell{kCellNet, m_aPins[static_cast<std::size_t>(cell.nArg)].nNet};
    } else if (m_anControlDisval[c] >= 0) {
      // A control cell captures the enable the core gives its pins.
      cell = Cell{kCellConst, anEnabled[c] ? 1 - m_anControlDisval[c] : m_anControlDisval[c]};
    }
  }
}

void CSimDevice::MarkLonePins(const std::vector<char>& abLone) {
  // Maps each lone net to this device's pin on it; if several pins share one net, the last pin
  // wins.
  std::vector<int> anPinOfNet(abLone.size(), -1);
  for (std::size_t p = 0; p < m_aPins.size(); ++p) {
    const int nNet = m_aPins[p].nNet;
    if (nNet >= 0 && static_cast<std::size_t>(nNet) < abLone.size() && abLone[static_cast<std::size_t>(nNet)])
      anPinOfNet[static_cast<std::size_t>(nNet)] = static_cast<int>(p);
  }
  for (Cell& cell : m_aCells) {
    if (cell.eKind != kCellNet || cell.nArg < 0 || static_cast<std::size_t>(cell.nArg) >= abLone.size()) continue;
    const int nPin = anPinOfNet[static_cast<std::size_t>(cell.nArg)];
    if (nPin < 0) continue;
    const Pin& pin = m_aPins[static_cast<std::size_t>(nPin)];
    // A pin without an output never drives: the board's level serves it.
    if (pin.nOutputCell < 0) continue;
    // The cell now works out the pin's level from the device's own update latches instead of
    // reading the net.
    cell.eKind = kCellLonePin;
    cell.nOutputCell = pin.nOutputCell;
    // Without a control cell the output is always enabled: the latch bit past
    // the register stays 0, which differs from a disable value of 1.
    cell.nControlCell = pin.nControlCell >= 0 ? pin.nControlCell : m_nBoundaryLength;
    cell.nDisval = static_cast<std::int8_t>(pin.nControlCell >= 0 ? pin.nDisval : 1);
    cell.nWeakWhenOff = static_cast<std::int8_t>(pin.nWeakWhenOff);
  }
}

int CSimDevice::FindPin(const std::string& strRef) const {
  // Names are searched before numbers, both in upper case, so a pin's name wins over another pin's
  // equal number.
  const std::string s = AsciiUpper(strRef);
  for (std::size_t i = 0; i < m_aPins.size(); ++i)
    if (m_aPins[i].strName == s) return static_cast<int>(i);
  for (std::size_t i = 0; i < m_aPins.size(); ++i)
    if (m_aPins[i].strNumber == s) return static_cast<int>(i);
  return -1;
}

void CSimDevice::Reset() {
  // Control latches get their disable values so outputs start disabled; the other update bits keep
  // their contents.
  m_eInstruction = m_bHasIdcode ? kIdcode : kBypass;
  for (std::size_t c = 0; c < m_anControlDisval.size(); ++c)
    if (m_anControlDisval[c] >= 0) PutBit(m_aUpdate.data(), c, m_anControlDisval[c]);
}

int CSimDevice::DataLength() const {
  // EXTEST, INTEST and SAMPLE all use the full boundary register.
  switch (m_eInstruction) {
    case kBypass: return 1;
    case kIdcode: return 32;
    default: return m_nBoundaryLength;
  }
}

void CSimDevice::CaptureIr(std::uint64_t* pChain, std::size_t nOffset) const {
  CopyBits(pChain, nOffset, m_aIrCapture.data(), 0, static_cast<std::size_t>(m_nIrLength));
}

void CSimDevice::UpdateIr(const std::uint64_t* pChain, std::size_t nOffset) {
  const std::size_t nIr = static_cast<std::size_t>(m_nIrLength);
  std::uint64_t aBits[2] = {0, 0};  // the instruction register holds at most 100 bits
  CopyBits(aBits, 0, pChain, nOffset, nIr);
  m_eInstruction = kBypass;  // every opcode the device does not know selects BYPASS
  // The first opcode that matches all instruction bits wins. The second word is compared only when
  // the register is longer than 64 bits, and unused high bits are 0 on both sides.
  for (const Opcode& op : m_aOpcodes) {
    if (aBits[0] == op.bits[0] && (nIr <= 64 || aBits[1] == op.bits[1])) {
      m_eInstruction = op.eInstruction;
      return;
    }
  }
}

void CSimDevice::CaptureDr(std::uint64_t* pChain, std::size_t nOffset, CSimBoard& board) const {
  switch (m_eInstruction) {
    // BYPASS captures 0 and IDCODE the 32-bit code; only the boundary instructions read the cells.
    case kBypass: PutBit(pChain, nOffset, 0); return;
    case kIdcode: PutBits(pChain, nOffset, 32, m_nIdcode); return;
    default: break;
  }
  const std::size_t n = m_aCells.size();
  const Cell* pCells = m_aCells.data();
  const std::uint64_t* pUpdate = m_aUpdate.data();
  const int nFloat = board.FloatLevel();
  // Same result as PinDrive through the board's net level, without the call.
  const auto lonePin = [pUpdate, nFloat](const Cell& cell) {
    const int nOff = cell.nWeakWhenOff < 0 ? nFloat : cell.nWeakWhenOff & 1;
    const int nOut = GetBit(pUpdate, static_cast<std::size_t>(cell.nOutputCell));
    const bool bEnabled = GetBit(pUpdate, static_cast<std::size_t>(cell.nControlCell)) != cell.nDisval;
    return bEnabled ? nOut : nOff;
  };
  const bool bDrives = DrivesFromBoundary();
  // Cells are packed 64 at a time into one word and written with a single PutBits, with bit c -
  // base holding cell c.
  for (std::size_t base = 0; base < n; base += 64) {
    const std::size_t nEnd = std::min(n, base + 64);
    std::uint64_t word = 0;
    for (std::size_t c = base; c < nEnd; ++c) {
      const Cell& cell = pCells[c];
      int v;
      switch (cell.eKind) {
        // When DrivesFromBoundary() is false, a lone pin reads the float level. Otherwise it reads
        // its output latch if enabled, or its weak level or the float level if not. Example:
        // disable value 1, control latch 0 and output latch 1 capture 1.
        case kCellLonePin: v = bDrives ? lonePin(cell) : nFloat; break;
        case kCellNet: v = board.NetLevel(cell.nArg); break;
        // Constant cells capture their stored level.
        default: v = cell.nArg; break;
      }
      word |= static_cast<std::uint64_t>(v & 1) << (c - base);
    }
    PutBits(pChain, nOffset + base, static_cast<unsigned>(nEnd - base), word);
  }
}

void CSimDevice::UpdateDr(const std::uint64_t* pChain, std::size_t nOffset) {
  // BYPASS and IDCODE leave the update latches untouched; the other instructions load exactly the
  // boundary length in bits.
  if (m_eInstruction == kBypass || m_eInstruction == kIdcode) return;
  CopyBits(m_aUpdate.data(), 0, pChain, nOffset, static_cast<std::size_t>(m_nBoundaryLength));
}

}  // namespace tavrin::podsim
