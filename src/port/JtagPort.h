#pragma once
// The JTAG port: the one object through which the system reaches the board's
// scan chain. It runs the scan transaction (one instruction shift and one data
// shift over the whole chain, captured bits written back into the devices),
// offers the pod operations as virtual methods, and keeps the port's icon and
// the chain line that returns to it. The document owns the port and calls
// ClosePort before deleting it. No lock: one thread uses a port at a time.
//
// Bit order in every shift: devices in list order (the document's chain order,
// TDO end first), and within a device element 0 first; the first bit of a
// stream is the first sent into TDI and the first captured from TDO.
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace tavrin {

class CScanObj;

// The devices of one transaction, in chain order. Any range of device pointers
// (or owning pointers) can be passed to the template overloads below.
using ScanDeviceList = std::span<CScanObj* const>;

// Cable type codes shared by the document, the port and the scan file.
enum : int {
  kCableParallelPod = 0,
  kCableUsb2Pod = 32,
  kCableUsbPod = 48,
};

// TAP state numbers in IEEE 1149.1 order.
enum : int {
  kTapTestLogicReset = 0,
  kTapRunTestIdle = 1,
  kTapSelectDrScan = 2,
  kTapCaptureDr = 3,
  kTapShiftDr = 4,
  kTapExit1Dr = 5,
  kTapPauseDr = 6,
  kTapExit2Dr = 7,
  kTapUpdateDr = 8,
  kTapSelectIrScan = 9,
  kTapCaptureIr = 10,
  kTapShiftIr = 11,
  kTapExit1Ir = 12,
  kTapPauseIr = 13,
  kTapExit2Ir = 14,
  kTapUpdateIr = 15,
  kTapStateCount = 16,
};

// A TMS sequence between two TAP states: bit k of nTms is the TMS level of
// clock k. No shortest path between two states is longer than 7 clocks.
struct CTapPath {
  std::uint8_t nLength = 0;
  std::uint8_t nTms = 0;
};

// The state after one TCK with the given TMS level; nState must be 0 to 15.
int TapNextState(int nState, int nTms);
// A shortest TMS path from nFrom to nTo (both 0 to 15); empty when they are equal.
const CTapPath& TapPath(int nFrom, int nTo);

// Finds the 13-bit chain pattern in a captured bit stream: a window of the
// last 13 bits, scored +1 for each position equal to the pattern and -1 for
// each that differs. A score of 13 is a full match.
class CPatternCorrelator {
public:
  static constexpr int kLength = 13;
  // Element 0 is sent first. No rotation of it equals itself, so the repeated
  // pattern matches at one phase only.
  static constexpr std::array<int, kLength> kPattern = {1, 0, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1};

  void Reset() { m_nWindow = 0; }
  // Shifts the bit in at the newest end and returns the window's score.
  int Feed(int nBit);

private:
  std::uint32_t m_nWindow = 0;  // newest bit in bit 0, oldest in bit 12
};

class CJtagPort {
public:
  // Default icon geometry at zoom 1, used while no location file could be
  // read, so that the icon can still be seen, hit and dragged.
  static constexpr int kDefaultIconWidth = 64;
  static constexpr int kDefaultIconHeight = 32;
  static constexpr int kDefaultGrid = 8;
  static constexpr int kLocationLineLimit = 4999;
  // A larger location file is refused as one that cannot be opened: it has four
  // lines that count, and is read whole.
  static constexpr std::uintmax_t kMaxLocationFileBytes = 64u << 10;
  // SetCableVertex never grows the chain line beyond this.
  static constexpr int kMaxCableVertices = 4096;
  // A transaction of more bits than this is refused (the port then fails)
  // rather than asking for buffers nobody's chain could fill.
  static constexpr std::int64_t kMaxScanBits = std::int64_t{1} << 28;

  CJtagPort();
  virtual ~CJtagPort();
  CJtagPort(const CJtagPort&) = delete;
  CJtagPort& operator=(const CJtagPort&) = delete;

  // ---- Class-level services -------------------------------------------------

  // Makes the port of a cable type (48 and 32 only: a USB pod port). On
  // success the port replaces what pPort held (close that port first) and the
  // result is 1; for any other type pPort is left as it was and the result 0.
  // The EMU states belong to a cable kind this build does not make.
  static int CreatePort(std::unique_ptr<CJtagPort>& pPort, int nCableType, std::uint32_t nPodId, int nPodIndex,
                        int nZoom, const std::string& strProgramDir, int nTckIndex, int nEmu0State,
                        int nEmu1State);
  static int IsUsbCableType(int nCableType);
  // Attached pods of type 48 or 32 (0 for any other type, without loading a
  // library). Shows the wait cursor while it runs.
  static int CountPods(int nCableType);
  // The ids of the attached pods of a cable type, in the order the count walks
  // them; the cable type's counting library stays loaded.
  static std::vector<int> ListPodIds(int nCableType);
  // This build offers no parallel ports.
  static int GetParallelPortCount(int nCableType);
  static void GetParallelPorts(int* pnAddresses, int* pbInUse, int nCount, int nCableType);
  static int QueryParallelPort(int nValue);

  // ---- Scan transaction -----------------------------------------------------

  // One instruction shift and one data shift over the devices; with bReadBack
  // the captured bits go into the devices. 1 when done, 0 when the port has
  // failed (and then nothing is shifted).
  int Scan(ScanDeviceList devices, int bReadBack);
  static int GetTotalIrLength(ScanDeviceList devices);
  // 1 per device in BYPASS, 32 in IDCODE, the boundary length in other modes.
  static int GetTotalDrLength(ScanDeviceList devices);
  // 1 when the captured instruction bits agree with the expected capture under
  // the device's integrity test (1 minimal: the two bits nearest TDO; 2 full:
  // every bit), comparing only the bits expected as 0 or 1; else 0.
  static int CheckInstructionCapture(const CScanObj& device);

  template <class Range>
    requires(!std::convertible_to<const Range&, ScanDeviceList>)
  int Scan(const Range& devices, int bReadBack) {
    const std::vector<CScanObj*> apDevices = ToDeviceVector(devices);
    return Scan(ScanDeviceList(apDevices), bReadBack);
  }
  template <class Range>
    requires(!std::convertible_to<const Range&, ScanDeviceList>)
  static int GetTotalIrLength(const Range& devices) {
    const std::vector<CScanObj*> apDevices = ToDeviceVector(devices);
    return GetTotalIrLength(ScanDeviceList(apDevices));
  }
  template <class Range>
    requires(!std::convertible_to<const Range&, ScanDeviceList>)
  static int GetTotalDrLength(const Range& devices) {
    const std::vector<CScanObj*> apDevices = ToDeviceVector(devices);
    return GetTotalDrLength(ScanDeviceList(apDevices));
  }

  // ---- Pod operations ---------------------------------------------------------

  virtual int IsTargetPowered() = 0;
  virtual int ReservedQuery() = 0;
  virtual int GetPodType() = 0;
  virtual void ClosePort() = 0;
  virtual int GetTckRateIndex() = 0;
  virtual bool ApplyTckRate() = 0;
  virtual int GetTckRateCount() = 0;
  // nIndex is 1-based.
  virtual void GetTckRateName(std::string& strName, int nIndex) = 0;
  virtual void SetTckHigh() = 0;
  virtual void SetTckLow() = 0;
  virtual void SetTdiHigh() = 0;
  virtual void SetTdiLow() = 0;
  virtual void SetTmsHigh() = 0;
  virtual void SetTmsLow() = 0;
  // Greater than 0 is high.
  virtual int ReadTdo() = 0;
  virtual void GetPodInfo(std::string& strInfo) = 0;
  // Clocks the prepared scan buffer out (bit-level form).
  virtual void RunScanBuffer() = 0;
  virtual void ScanInstructions(ScanDeviceList devices) = 0;
  virtual void ScanData(ScanDeviceList devices) = 0;
  // 0 when the buffers cannot be prepared.
  virtual int AllocScanBuffers(ScanDeviceList devices) = 0;
  virtual void FreeScanBuffers() = 0;
  virtual void GoToTapState(int nState) = 0;
  // Unpacks captured bits into the devices after RunScanBuffer (bit-level form).
  virtual void ReadBackScan(ScanDeviceList devices) = 0;
  // The number of devices on the chain, or -1.
  virtual int CountDevices() = 0;
  virtual int ResetTap() = 0;
  // Bits between TDI and TDO in the current data-register path, or -1.
  virtual int MeasureChainLength() = 0;
  virtual void ReservedA() = 0;
  virtual void ReservedB() = 0;
  virtual void ReservedC() = 0;
  virtual void ReservedD() = 0;
  virtual void WritePins(int nTdi, int nTms, int nTck, int nOther) = 0;
  virtual void ReservedE() = 0;
  virtual void ReservedF() = 0;
  virtual int ReservedG() = 0;
  virtual void ReservedH() = 0;
  virtual void GetPortLocationFile(std::string& strPath) = 0;
  virtual void SetPortOption(int nValue) = 0;

  // ---- Icon and chain line --------------------------------------------------

  // Reads the location file of m_nZoom: title, the two icon rectangles (and
  // from the first the icon's size) and the chain's two end points. A file
  // that cannot be opened is reported and changes nothing, except that an
  // icon without a size gets the default one for the zoom.
  void ReadPortLocationFile();
  // The icon, edges included.
  int HitTest(int x, int y) const;
  // The icon lies strictly inside the rubber band.
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom) const;
  // nSegment is the index of the hit segment's end vertex.
  int HitTestCableSegment(int x, int y, int& nSegment) const;
  // The first vertex within 2 pixels on both axes.
  int HitTestCableVertex(int x, int y, int& nVertex) const;
  // Puts the icon's corner at (x - dx, y - dy), snapped down to the grid, never negative.
  void MoveTo(int x, int y, int dx, int dy);
  // Grows the chain line with (0, 0) vertices when nIndex is past its end.
  void SetCableVertex(int x, int y, int nIndex);
  // Sets the default geometry for m_nZoom: icon size and rectangles, chain points.
  void SetDefaultIconGeometry();
  // A location file that cannot be opened or holds no usable icon: the message,
  // every field kept, and the default geometry for an icon without a size.
  void ReportBadPortLocationFile();

  // ---- Bit-level TAP engine -------------------------------------------------
  // What a cable driven clock by clock uses: two bits per TCK in m_pScanBuf
  // (TDI at the even bit, TMS at the next, from bit 0 of each byte upward);
  // RunScanBuffer clocks them and stores one TDO bit per clock in m_pReadBuf
  // (bit c of the buffer for clock c), sampled after the clock.

  // Appends one clock with the given levels.
  void AppendTapClock(int nTdi, int nTms);
  // Clocks appended since the cursors were last set to 0.
  int GetTapClockCount() const { return m_nScanByte * 4 + m_nScanBit / 2; }
  // Appends the path from the recorded state to nTarget and records it.
  void MoveTapTo(int nTarget);
  // Packs a shift through Shift-IR (Shift-DR) ending in Run-Test/Idle.
  void PackTapInstructions(ScanDeviceList devices);
  void PackTapData(ScanDeviceList devices);
  // Unpacks both shifts of the buffer after RunScanBuffer.
  void UnpackTapScan(ScanDeviceList devices);
  int TapResetTap();
  int TapCountDevices();
  int TapMeasureChainLength();

protected:
  // The pod form: one TDI bit per clock, packed from bit 0 of byte 0 upward.
  // Pack* set the cursors to 0 and return the bit count; Unpack* read from the
  // start of m_pReadBuf.
  int PackInstructionBits(ScanDeviceList devices);
  int PackDataBits(ScanDeviceList devices);
  void UnpackInstructionBits(ScanDeviceList devices);
  void UnpackDataBits(ScanDeviceList devices);
  // Buffer bytes of a pod-form transaction: (instruction + data bits + 128) / 4;
  // -1 when the transaction is too long to shift.
  static std::int64_t ScanBufferBytes(ScanDeviceList devices);
  // The read buffer's bit at a TCK of the bit-level form; 0 outside it.
  int ReadTapBit(std::int64_t nClock) const;

  void PutScanBit(int nBit) {
    if (m_nScanBit == 0) m_pScanBuf[static_cast<std::size_t>(m_nScanByte)] = 0;
    m_pScanBuf[static_cast<std::size_t>(m_nScanByte)] |= static_cast<unsigned char>((nBit & 1) << m_nScanBit);
    if (++m_nScanBit == 8) {
      m_nScanBit = 0;
      ++m_nScanByte;
    }
  }
  int GetReadBit() {
    const int nBit = (m_pReadBuf[static_cast<std::size_t>(m_nScanByte)] >> m_nScanBit) & 1;
    if (++m_nScanBit == 8) {
      m_nScanBit = 0;
      ++m_nScanByte;
    }
    return nBit;
  }

private:
  template <class Range>
  static std::vector<CScanObj*> ToDeviceVector(const Range& devices) {
    std::vector<CScanObj*> apDevices;
    for (const auto& p : devices) apDevices.push_back(&*p);
    return apDevices;
  }
  void StepBackTapClock();

public:
  int m_bFailed = 0;
  int m_bReadBack = 0;
  int m_nScanByte = 0;
  int m_nScanBit = 0;
  std::vector<unsigned char> m_pScanBuf;  // empty outside a transaction
  std::vector<unsigned char> m_pReadBuf;
  int m_nIrStartTck = 0;
  int m_nDrStartTck = 0;
  std::string m_strPodName;
  int m_nCableType = 0;
  std::uint32_t m_nPodId = 0;
  int m_bPodById = 0;
  int m_nPodIndex = 0;
  int m_nZoom = 1;
  std::uint16_t m_nTckIndex = 0;
  int m_bSelected = 0;
  CPoint m_ptChainEnd;
  CPoint m_ptChainStart;
  int m_nX = 32;
  int m_nY = 48;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CRect m_rcIcon;
  CRect m_rcIconSelected;
  std::string m_strTitle;
  int m_nGrid = kDefaultGrid;
  std::string m_strIconText;
  std::vector<CPoint> m_aChainLine;  // from the last device back to the port
  int m_bMoved = 1;
  std::string m_strProgramDir;  // ends with a separator
  int m_nEmu0State = 0;
  int m_nEmu1State = 0;
  int m_nTapState = kTapPauseIr;
  int m_nPrevTapState = kTapPauseIr;
  int m_nLastTms = 0;
  int m_nLastTdi = 0;
  int m_nFirstTdo = 0;
};

}  // namespace tavrin
