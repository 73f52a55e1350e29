#pragma once
// A parallel NOR flash chip on the simulated board: the AMD command set
// (0002), the Intel one (0001), or a JEDEC-only part with AMD commands that
// answers no CFI query. The board owns it, joins its pins to nets, lets it see
// the pins' levels after every update and asks it what it drives before every
// capture. Times are the board's virtual time in nanoseconds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BusyTimer.h"

namespace tavrin::podsim {

class CSimBoard;

struct FlashRegion {
  std::uint32_t nCount = 0;  // blocks
  std::uint32_t nSize = 0;   // bytes per block
};

struct FlashConfig {
  enum Kind { kAmd, kIntel, kJedec };
  Kind eKind = kAmd;
  int nWidth = 16;            // data pins: 8 or 16
  bool bByteCapable = false;  // a x16 part that also runs 8 bits wide (BYTE# low)
  std::uint32_t nSize = 0;    // bytes, a power of two
  std::uint16_t nMfr = 0x01;
  std::uint16_t anDevice[3] = {0, 0, 0};  // device id, then the two extended codes after 7Eh
  std::vector<FlashRegion> aRegions;
  std::uint32_t nBufferBytes = 0;           // AMD write buffer, 0 for none
  std::uint8_t anTypExp[4] = {4, 0, 9, 0};  // word us, buffer us, block ms, chip ms (2^N; 0 none)
  std::uint8_t anMaxExp[4] = {3, 3, 3, 3};  // maximum = typical << N
  std::uint8_t nVccMin = 0x27, nVccMax = 0x36, nVppMin = 0, nVppMax = 0;
  bool bLockedAtPowerUp = false;  // Intel: every block locked at power-up and reset
  bool bSlow = false;             // busy for the maximum times instead of the typical ones
};

struct FlashFaults {
  struct Stuck {
    std::uint32_t nOffset;  // byte offset in the chip
    std::uint8_t nMask;
    std::uint8_t nLevel;  // 0 or 1 for every bit of the mask
  };
  std::vector<Stuck> aStuck;
  bool bEraseTimeout = false;  // erases run to the maximum time and fail
  bool bNeverReady = false;    // program and erase never end
  bool bLockStuck = false;     // Intel: clearing a lock bit fails
  bool bProgramError = false;  // every program fails
  bool bEraseError = false;    // every erase fails
};

class CSimFlash {
 public:
  // Pin slots: A0..A31, DQ0..DQ15, then the controls.
  enum Pin { kPinA0 = 0, kPinD0 = 32, kPinCe = 48, kPinOe, kPinWe, kPinByte, kPinReset, kPinWp, kPinRyBy, kPinCount };

  CSimFlash(std::string strName, const FlashConfig& config);

  // A slot from its board-file name (A7, D15, CE, OE, WE, BYTE, RESET, WP, RYBY); -1 unknown.
  static int PinSlot(const std::string& strName);
  // Empty when the chip can run; else what is missing.
  std::string CheckPins() const;

  // After every update, before anything else reads the nets: stops driving
  // the data pins when CE#, OE# or RESET# now say so, as the outputs turn off
  // with the control lines.
  void SeeControls(CSimBoard& board);
  // After every update: the pins' levels as they now stand.
  void Update(CSimBoard& board, std::uint64_t nNow);
  // Before every capture: ends what finished by now.
  void Tick(std::uint64_t nNow);
  // The slot's contribution to its net: -1 none, else level | 2 (strong).
  int PinDrive(int nSlot) const {
    if (nSlot >= kPinD0 && nSlot < kPinD0 + 16) {
      const int nBit = nSlot - kPinD0;
      if (!m_bOutputOn || nBit >= m_nOutputBits) return -1;
      return static_cast<int>((Output() >> nBit) & 1) | 2;
    }
    if (nSlot == kPinRyBy) return m_busy.Busy() ? 2 : -1;  // open drain
    return -1;
  }
  bool DrivesData() const { return m_bOutputOn; }
  int OutputBits() const { return m_nOutputBits; }
  std::uint64_t LatchedWrites() const { return m_nWrites; }
  const std::string& Name() const { return m_strName; }
  void SetSlow(bool bSlow) { m_config.bSlow = bSlow; }

  int m_anPinPart[kPinCount];  // the board part standing for each slot, -1 unconnected
  int m_anPinNet[kPinCount];   // filled by the board once the nets are final
  FlashFaults m_faults;

 private:
  enum Op { kOpNone, kOpProgram, kOpBuffer, kOpSectorErase, kOpChipErase, kOpLock, kOpUnlock };
  enum Mode { kModeArray, kModeId, kModeCfi, kModeStatus };
  enum Seq {
    kSeqIdle,
    kSeqUnlock1,
    kSeqUnlock2,
    kSeqProgram,
    kSeqErase1,
    kSeqErase2,
    kSeqErase3,
    kSeqBufferCount,
    kSeqBufferLoad,
    kSeqBypassExit,
    kSeqIntelProgram,
    kSeqIntelErase,
    kSeqIntelLock
  };

  bool WordMode() const { return m_config.nWidth == 16 && !m_bByteMode; }
  int UnitBytes() const { return WordMode() ? 2 : 1; }
  std::uint32_t OffsetOf(std::uint32_t nAddress) const;
  // The address the command decoder sees: A-1 takes no part.
  std::uint32_t CommandAddress(std::uint32_t nAddress) const { return m_bByteMode ? nAddress >> 1 : nAddress; }
  int BlockOf(std::uint32_t nOffset, std::uint32_t* pBase = nullptr, std::uint32_t* pSize = nullptr) const;
  std::uint64_t Duration(int nKind, bool bMax) const;
  std::uint32_t Read(std::uint32_t nAddress) const;
  std::uint32_t ReadArray(std::uint32_t nOffset) const;
  std::uint32_t Output() const { return m_nOutput; }
  std::uint32_t AmdStatus() const;
  void BuildCfi();
  void ApplyStuck(std::uint32_t nFrom, std::uint32_t nBytes);
  bool StuckIn(std::uint32_t nFrom, std::uint32_t nBytes) const;
  // Writes the unit at the offset as program does (bits only go low); true when
  // it now holds the value.
  bool ProgramUnit(std::uint32_t nOffset, std::uint32_t nValue, bool bAmd);
  void Start(Op eOp, std::uint64_t nNow, std::uint64_t nDuration, bool bFails);
  void Finish();
  void ResetChip();
  void Write(std::uint32_t nAddress, std::uint32_t nData, std::uint64_t nNow);
  void WriteAmd(std::uint32_t nAddress, std::uint32_t nData, std::uint64_t nNow);
  void WriteIntel(std::uint32_t nAddress, std::uint32_t nData, std::uint64_t nNow);
  void AmdProgram(std::uint32_t nAddress, std::uint32_t nData, std::uint64_t nNow);
  void AmdErase(bool bChip, std::uint32_t nAddress, std::uint64_t nNow);
  void AmdBufferProgram(std::uint64_t nNow);
  bool Protected(std::uint32_t nOffset) const;

  std::string m_strName;
  FlashConfig m_config;
  std::vector<std::uint8_t> m_aData;    // the array, allocated once
  std::vector<std::uint8_t> m_aLocked;  // Intel lock bit by block
  std::vector<std::uint8_t> m_aCfi;
  std::uint32_t m_nBlocks = 0;

  // Pins as last seen.
  bool m_bByteMode = false;
  bool m_bWriteActive = false;
  bool m_bReadActive = false;
  bool m_bInReset = false;
  bool m_bWpLow = false;
  std::uint32_t m_nAddressPins = 0;  // the address the pins give now
  std::uint32_t m_nLatchAddress = 0;
  std::uint32_t m_nLatchData = 0;

  // Output.
  bool m_bOutputOn = false;
  int m_nOutputBits = 0;
  std::uint32_t m_nOutput = 0;

  // Command state.
  Mode m_eMode = kModeArray;
  Seq m_eSeq = kSeqIdle;
  bool m_bBypass = false;
  bool m_bFailed = false;         // AMD: status with DQ5 until F0h
  bool m_bBufferAbort = false;    // AMD: status with DQ1 until the abort reset
  std::uint8_t m_nStatus = 0x80;  // Intel status register
  std::uint32_t m_nBufferBase = 0;
  std::uint32_t m_nBufferLeft = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> m_aBuffer;  // offset, value

  // The operation under way.
  CBusyTimer m_busy;
  Op m_eOp = kOpNone;
  bool m_bOpFails = false;
  std::uint32_t m_nPollData = 0;  // data whose bit 7 DQ7 shows inverted
  std::uint32_t m_nEraseBase = 0, m_nEraseSize = 0;
  std::uint8_t m_nErrorBits = 0;  // Intel bits the operation sets when it ends
  int m_nToggle = 0;              // DQ6 and DQ2, flipped once per read access

  std::uint64_t m_nWrites = 0;
};

}  // namespace tavrin::podsim
