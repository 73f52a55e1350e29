#pragma once
// A serial (SPI) NOR flash chip on the simulated board. It samples SI on the
// rising edges of SCK and drives SO after the falling ones, most significant
// bit first; a command that changes the chip acts when CE# rises on a byte
// boundary. The board owns it, joins its pins to nets and shows it the pins'
// levels after every update. Times are the board's virtual nanoseconds.
#include <cstdint>
#include <string>
#include <vector>

#include "BusyTimer.h"

namespace tavrin::podsim {

class CSimBoard;
enum class SpiOp : std::uint8_t;
struct SpiCommand;

struct SpiFlashConfig {
  // How the chip behaves, after the id layouts the programmer reads: the
  // default part (ids EFh), one with a configuration register (C2h), one
  // that only gives a signature to ABh (20h), one that programs by byte
  // auto-increment (BFh) and one addressed by 264-byte pages (1Fh).
  enum Kind { kDefault, kConfigRegister, kSignature, kByteProgram, kPageAddressed };
  enum Time { kProgram, kErase4K, kErase32K, kErase64K, kChipErase, kStatusWrite, kPageErase, kTransfer, kTimeCount };
  Kind eKind = kDefault;
  std::uint32_t nSize = 0;    // bytes
  std::uint8_t anId[5] = {};  // what 9Fh reads
  int nIdBytes = 3;
  std::uint8_t nDeviceId = 0;       // the second byte of 90h, and what ABh reads
  std::uint8_t nStatusAtPowerUp = 0;
  std::uint8_t nStatusWritable = 0;  // status bits a status write sets
  std::uint8_t nSecondWritable = 0;  // bits of the second status or configuration register
  int nProtectBits = 3;              // block-protect bits from status bit 2 up
  bool bBottomBit = false;           // status bit 5 moves the protected range to the bottom
  std::uint64_t anTypNs[kTimeCount] = {};
  std::uint64_t anMaxNs[kTimeCount] = {};
  bool bSlow = false;

  // The named behaviour with its datasheet sizes, ids and times; false for an unknown name.
  static bool ForName(const std::string& strName, SpiFlashConfig& config);
  // A size for the parts that come in several: the capacity id bytes follow it.
  bool SetSize(std::uint32_t nBytes);
};

struct SpiFlashFaults {
  bool bStuckBusy = false;  // busy from power-up on: only status reads are answered
  bool bNoChip = false;     // nothing answers: SO floats
  bool bProtected = false;  // every block protected at power-up
};

class CSimSpiFlash {
 public:
  enum Pin { kPinSi, kPinSo, kPinSck, kPinCe, kPinWp, kPinHold, kPinCount };
  static constexpr std::uint32_t kDataFlashPage = 264;

  CSimSpiFlash(std::string strName, const SpiFlashConfig& config);

  // A slot from its board-file name (SI, SO, SCK, CE, WP, HOLD); -1 unknown.
  static int PinSlot(const std::string& strName);
  // Empty when the chip can run; else what is missing.
  std::string CheckPins() const;
  // Once the board file is read: the power-up state with the faults applied.
  void PowerUp();

  // After every update: the pins' levels as they now stand.
  void Update(CSimBoard& board, std::uint64_t nNow);
  // Before every capture: ends what finished by now.
  void Tick(std::uint64_t nNow) {
    if (m_busy.Ends(nNow)) Finish();
  }
  // The slot's contribution to its net: -1 none, else level | 2 (strong).
  int PinDrive(int nSlot) const { return nSlot == kPinSo && DrivesSo() ? m_nSo | 2 : -1; }
  bool DrivesSo() const { return m_bSelected && !m_bHeld && m_nSo >= 0 && !m_faults.bNoChip; }
  std::uint64_t Commands() const { return m_nCommands; }
  const std::string& Name() const { return m_strName; }
  void SetSlow(bool bSlow) { m_config.bSlow = bSlow; }

  int m_anPinPart[kPinCount];  // the board part standing for each slot, -1 unconnected
  int m_anPinNet[kPinCount];   // filled by the board once the nets are final
  SpiFlashFaults m_faults;

 private:
  bool PageAddressed() const { return m_config.eKind == SpiFlashConfig::kPageAddressed; }
  // Whether a command may start in the chip's present state.
  bool Accepts(SpiOp eOp) const;
  void StartOutput();
  void BeginTransfer();
  void RisingEdge(int nSi);
  void FallingEdge();
  void TakeByte(std::uint8_t nByte);
  std::uint8_t NextOutput();
  void EndTransfer(std::uint64_t nNow);
  // True when the command acted.
  bool Execute(std::uint64_t nNow);
  void Start(SpiFlashConfig::Time eTime, std::uint64_t nNow);
  void Finish();

  std::uint8_t Status() const;
  bool Protected(std::uint32_t nFrom, std::uint32_t nBytes) const;
  // Erases one aligned unit; false when it is protected.
  bool Erase(std::uint32_t nUnit, SpiFlashConfig::Time eTime, std::uint64_t nNow);
  std::uint32_t DataFlashOffset(std::uint32_t nAddress) const;

  std::string m_strName;
  SpiFlashConfig m_config;
  std::vector<std::uint8_t> m_aData;
  std::vector<std::uint8_t> m_aBuffer;   // page program data, or the page-addressed part's buffer
  std::vector<std::uint8_t> m_aLoaded;   // which bytes of a page program arrived
  std::uint32_t m_nPageSize = 256;

  // Registers.
  std::uint8_t m_nStatus = 0;  // without BUSY and WEL
  std::uint8_t m_nSecond = 0;  // second status or configuration register
  bool m_bWel = false;
  bool m_bStatusEnabled = false;  // byte-program part: 50h came before a status write
  bool m_bAai = false;            // byte-program part: in an auto-increment program
  std::uint32_t m_nAaiAddress = 0;
  bool m_bPoweredDown = false;
  bool m_bDataFlashProtected = false;
  CBusyTimer m_busy;
  bool m_bClearWel = false;  // the operation under way clears WEL when it ends

  // Pins as last seen.
  bool m_bSelected = false;
  bool m_bHeld = false;
  bool m_bWpLow = false;
  int m_nSck = 0;

  // The transfer under way.
  const SpiCommand* m_pCommand = nullptr;
  bool m_bIgnored = false;  // the chip does not take the opcode now: it neither reads nor answers
  std::uint32_t m_nBits = 0;
  std::uint8_t m_nInByte = 0;
  std::uint32_t m_nBytes = 0;  // whole bytes clocked in
  std::uint32_t m_nAddressBytes = 0, m_nDummyBytes = 0;
  std::uint32_t m_nAddress = 0;
  std::uint32_t m_nDataBytes = 0;
  std::uint8_t m_nDataFirst = 0, m_nDataSecond = 0;
  bool m_bOutput = false;
  std::uint8_t m_nOutByte = 0;
  std::uint8_t m_nOutMask = 0;
  std::uint32_t m_nOutCount = 0;
  int m_nSo = -1;

  std::uint64_t m_nCommands = 0;
};

}  // namespace tavrin::podsim
