#pragma once
// The simulated board behind the pod libraries: the pods attached to each
// library, the scan chain's devices (TDO end first) with one TAP state that
// all of them follow, the nets joining device pins and board parts, and the
// injected faults. Read from a board file (format in podsim/README.md).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BitOps.h"
#include "SimDevice.h"
#include "SimFlash.h"
#include "SimSpiFlash.h"

namespace tavrin::podsim {

// A level that the board file sets, fixed or changing with time counted in
// data-register captures or in wall-clock milliseconds.
struct LevelSpec {
  enum Kind { kConst, kBlink, kCount, kPulse };
  Kind eKind = kConst;
  int nValue = 0;
  std::int64_t nPeriod = 1;  // blink: half period; count: step; pulse: period
  std::int64_t nWidth = 0;   // pulse: time high in each period
  int nBit = 0;              // count: which bit of the counter
  bool bMs = false;
  int Level(std::uint64_t nScans, std::int64_t nMs) const;
};

class CSimBoard {
 public:
  // Thousands of parts and nets fit in a few MB; more is no board file.
  static constexpr std::uintmax_t kMaxBoardFileBytes = 16u << 20;
  enum TapState {
    kTestLogicReset, kRunTestIdle, kSelectDr, kCaptureDr, kShiftDr, kExit1Dr, kPauseDr, kExit2Dr, kUpdateDr,
    kSelectIr, kCaptureIr, kShiftIr, kExit1Ir, kPauseIr, kExit2Ir, kUpdateIr
  };
  struct Pod {
    int nLibrary;  // 1 or 2: which pod library serves it
    std::uint64_t nId;
    std::uint32_t nFlags;
  };
  // What tests and benchmarks read through the counters file.
  struct Counters {
    std::uint64_t nScans = 0;        // data-register scans
    std::uint64_t nWrites = 0;       // write cycles latched and SPI commands taken, summed over the flash chips
    std::uint64_t nContentions = 0;  // updates after which a flash and another driver both drove a data net or SO
    std::uint64_t nTimeNs = 0;       // virtual time
  };

  CSimBoard();
  ~CSimBoard();

  // The environment variable through which the pod libraries of one process
  // share which board file errors they have shown.
  static constexpr const char* kReportedVariable = "BROLVANE_BOARD_REPORTED";

  // False with Errors() filled; the board then holds what was read up to the error.
  bool Load(const std::string& strPath);
  const std::vector<std::string>& Errors() const { return m_astrErrors; }
  // True when Errors() are to be shown: once per state of the board file (its
  // identity, time of change and size) and its errors in this process, however
  // often either library loads it. Records them as shown.
  bool ClaimErrorReport() const;

  int PodCount(int nLibrary) const;
  // Fills the 24-byte record of the library's pod nIndex; false when it has none.
  bool PodInfo(int nLibrary, int nIndex, unsigned char* pRecord) const;

  // Pod state codes as the driver entries take them (6: stay).
  void ResetTap(int nEndState);
  void StateMove(int nPodState);
  // nRegister 0 instruction, 1 data. pOut null shifts zeros; pIn null discards.
  void Shift(int nRegister, std::size_t nBits, const unsigned char* pOut, unsigned char* pIn, int nEndState);

  int NetLevel(int nNet);
  // The level of a net that nothing drives.
  int FloatLevel() const { return m_nFloatLevel; }
  TapState State() const { return m_eState; }
  std::uint64_t ScanCount() const { return m_nScans; }
  int DeviceCount() const { return static_cast<int>(m_apDevices.size()); }
  const CSimDevice* Device(int nIndex) const { return m_apDevices[static_cast<std::size_t>(nIndex)].get(); }
  // 1 lit, 0 dark, -1 no such LED.
  int LedState(const std::string& strName);

  // The pod's TCK rate, which sets how far a scan moves virtual time.
  void SetTckHz(double fHz);
  // Virtual time in ns: the scans' bit times, never behind the wall clock
  // since the board was loaded unless the board says `clock scans`.
  std::uint64_t Now();
  Counters GetCounters();
  // "name value" lines; false when the file cannot be written.
  bool WriteCounters(const std::string& strPath);
  int FlashCount() const { return static_cast<int>(m_apFlashes.size()); }
  int SpiFlashCount() const { return static_cast<int>(m_apSpiFlashes.size()); }

 private:
  struct Part {
    enum Kind { kPullUp, kPullDown, kFixed, kSwitch, kButton, kLed, kCore, kFlashPin, kSpiPin, kLatchIn, kLatchOut };
    Kind eKind;
    std::string strName;
    int nNet = -1;
    LevelSpec level;
    int nActive = 0;    // button: level it drives when pressed; LED: level that lights it;
                        // flash, SPI flash: pin slot; latch: bit, -1 the latch enable
    int nDevice = -1;   // core: the device whose functional logic drives the pin; flash, latch: its index
  };
  // A transparent address latch: Q follows D while LE is active and holds
  // when it goes inactive.
  struct Latch {
    std::string strName;
    int nLePart = -1;
    int nLeActive = 1;
    std::vector<int> anInPart, anOutPart;
    std::vector<int> anInNet;
    int nLeNet = -1;
    std::vector<int> anQ;
  };
  struct Net {
    std::string strName;
    std::vector<std::pair<int, int>> aMembers;  // device, pin
    std::vector<int> anParts;
  };

  bool ParseLine(const std::vector<std::string>& astrWords, const std::string& strFolder, std::string& strError);
  bool ParseLevel(const std::vector<std::string>& astrWords, std::size_t nFirst, LevelSpec& spec,
                  std::string& strError) const;
  // "DEV.PIN" or a net name; -1 when neither.
  int ResolveTarget(const std::string& strTarget, int* pDevice = nullptr, int* pPin = nullptr) const;
  int FindDevice(const std::string& strName) const;
  int FindNet(const std::string& strName) const;
  void MergeNet(int nFrom, int nInto);
  int AddPart(Part part);
  bool ParseFlash(const std::vector<std::string>& astrWords, std::string& strError);
  bool ParseLatch(const std::vector<std::string>& astrWords, std::string& strError);
  bool ParseFlashFault(const std::vector<std::string>& astrWords, std::string& strError);
  bool ParseSpiFlash(const std::vector<std::string>& astrWords, std::string& strError);
  // Targets of flash and latch lines: "DEV.PIN", a net, or a new net of that
  // name; NAME(a..b) stands for NAME(a) to NAME(b).
  bool FlashTargets(const std::vector<std::string>& astrWords, std::size_t nFirst, std::vector<int>& anNets,
                    std::string& strError);
  int FindFlash(const std::string& strName) const;
  int FindSpiFlash(const std::string& strName) const;
  void ResolveParts();
  // Level of the net, with the number of strong drivers on it.
  int ResolveNet(int nNet, int& nStrong);
  // Latches and flash chips see the levels of an update.
  void SettleParts();

  void Clock(int nTms);
  void WalkTo(TapState eTarget);
  void Capture(int nRegister);
  void Update(int nRegister);
  void ResetDevices();
  void ShiftBits(std::size_t nBits, const unsigned char* pOut, unsigned char* pIn);
  void ShiftSegment(std::size_t nOffset, std::size_t nLength, const std::uint64_t* pIn, std::size_t nBits,
                    std::uint64_t* pOut);

  std::vector<std::string> m_astrErrors;
  std::string m_strFileState;  // path, identity, time of change and size when the last load began
  std::vector<Pod> m_aPods;
  std::vector<std::unique_ptr<CSimDevice>> m_apDevices;
  std::vector<Net> m_aNets;
  std::vector<Part> m_aParts;
  std::vector<std::unique_ptr<CSimFlash>> m_apFlashes;
  std::vector<std::unique_ptr<CSimSpiFlash>> m_apSpiFlashes;
  std::vector<Latch> m_aLatches;
  bool m_bClockScans = false;
  bool m_bSlow = false;
  std::uint64_t m_nPsPerBit = 166667;  // 6 MHz
  std::uint64_t m_nTimePs = 0;
  std::uint64_t m_nContentions = 0;
  int m_nFloatLevel = 1;
  int m_nTdoStuck = -1;
  int m_nBreakDevice = -1;

  TapState m_eState = kTestLogicReset;
  int m_nChainRegister = -1;  // what the chain vector holds: 0 IR, 1 DR, -1 nothing
  std::vector<std::size_t> m_anOffset;  // by device, plus the total at the end
  BitWords m_aChain;
  BitWords m_aIn, m_aOut, m_aTemp, m_aOnes;
  std::vector<int> m_anNetLevel;
  std::vector<std::uint32_t> m_anNetStamp;
  std::uint32_t m_nStamp = 1;
  std::uint64_t m_nScans = 0;
  std::int64_t m_nNowMs = 0;
  std::chrono::steady_clock::time_point m_tStart;
};

// A board-file number: decimal, or hexadecimal after "0x"; the whole text must be one.
bool ParseUnsigned(std::string_view s, std::uint64_t& n);
// An IDCODE: hexadecimal with or without "0x", at most 32 bits.
bool ParseHex32(std::string_view s, std::uint32_t& n);

}  // namespace tavrin::podsim
