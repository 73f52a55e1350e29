/*
 * Drives a USB or USB 2.0 pod through the jtagio layer. The constructor opens the pod library at a
 * code made from the pod index and cable type, and later calls go through that one open library. A
 * scan packs the device list into the scan buffer, hands the whole register shift to
 * jtagio_scan_io or jtagio_scan_out ending in the idle state, and unpacks read-back bits
 * afterwards. The per-pin setters do nothing. Chain discovery resets the TAP, loads BYPASS
 * everywhere, then measures the data-register length with a repeating pattern.
 */
#include "port/PodUsbPort.h"

#include <array>

#include "port/jtagio/jtagio.h"

namespace tavrin {

namespace {

// The two pods' controllers run from different clocks, so one speed index
// gives each its own rate.
constexpr std::array<const char*, CPodUsbPort::kTckRateCount> kUsbRateNames = {
    "6 MHz TCK", "3 MHz TCK", "2 MHz TCK", "1.5 MHz TCK", "1.2 MHz TCK", "990 KHz TCK", "850 KHz TCK", "1 KHz TCK",
};
constexpr std::array<const char*, CPodUsbPort::kTckRateCount> kUsb2RateNames = {
    "24 MHz TCK", "12 MHz TCK", "8 MHz TCK", "6 MHz TCK", "4.75 MHZ TCK", "4 MHz TCK", "3.5 MHz TCK", "7 KHz TCK",
};

}  // namespace

CPodUsbPort::CPodUsbPort() = default;

CPodUsbPort::CPodUsbPort(int nZoom, const std::string& strProgramDir, std::uint32_t nPodId, int nPodIndex,
                         int nTckIndex, int nCableType) {
  m_strProgramDir = strProgramDir;
  // The separator lets GetPortLocationFile append "PinFiles/..." directly; an empty directory
  // stays empty, which gives a relative path.
  if (!m_strProgramDir.empty() && m_strProgramDir.back() != '/') m_strProgramDir += '/';
  m_nZoom = nZoom;
  // Zoom and program directory are set before this call; GetPortLocationFile builds its path from
  // exactly these two fields.
  ReadPortLocationFile();
  m_nCableType = nCableType;
  // The pod's display name gives way to the TCK rate, which tells the user more.
  m_strIconText = nCableType == kCableUsb2Pod ? "Brolvane USB 2.0" : "Brolvane USB";
  m_strIconText = TckRateName(nCableType, nTckIndex);
  m_nPodId = nPodId;
  m_nPodIndex = nPodIndex;
  m_bPodById = 1;
  m_bFailed = 0;
  m_nTckIndex = static_cast<std::uint16_t>(nTckIndex);

  std::array<unsigned char, kPodInfoSize> record{};
  // The layer counts pods from 0, so pod 1 asks for record 0. The record is zeroed first and stays
  // zero when the pod is absent, which leaves nPodId as passed.
  jtagio_usb_get_info(nPodIndex - 1, record.data());
  // Only a record of this cable type speaks for this pod; the library loaded
  // now may be the other family's, or none.
  const std::uint32_t nFlag = nCableType == kCableUsb2Pod ? kPodFlagUsb2 : kPodFlagUsb;
  // A record whose low id is 0 is ignored as well, so the caller's nPodId is only replaced by a
  // real id.
  if ((PodInfoFlags(record.data()) & nFlag) && PodInfoIdLow(record.data()) != 0)
    m_nPodId = PodInfoIdLow(record.data());

  jtagio_open_pod_library(GetPodTypeCode(), m_nTckIndex);
  jtagio_driver_configuration(kDriverOption);
}

CPodUsbPort::~CPodUsbPort() = default;

// Example: pod index 3 on a USB 2.0 pod (cable type 32) gives (2 & 0xF) | 32 = 34. Its high nibble
// 0x20 selects the USB 2.0 library, and only 16 pods per family fit the low nibble.
std::uint16_t CPodUsbPort::GetPodTypeCode() const {
  return static_cast<std::uint16_t>(((m_nPodIndex - 1) & 0xF) | m_nCableType);
}

std::string CPodUsbPort::TckRateName(int nCableType, int nIndex) {
  // Example: index 4 gives "1.5 MHz TCK" for the USB pod and "6 MHz TCK" for the USB 2.0 pod; 0
  // and 9 give "unknown".
  if (nIndex < 1 || nIndex > kTckRateCount) return "unknown";
  const auto& aszNames = nCableType == kCableUsb2Pod ? kUsb2RateNames : kUsbRateNames;
  return aszNames[static_cast<std::size_t>(nIndex - 1)];
}

int CPodUsbPort::PodStateOfTapState(int nState) {
  switch (nState) {
    case kTapTestLogicReset: return kPodStateReset;
    case kTapRunTestIdle: return kPodStateIdle;
    case kTapShiftDr: return kPodStateShiftDr;
    case kTapPauseDr: return kPodStatePauseDr;
    case kTapShiftIr: return kPodStateShiftIr;
    case kTapPauseIr: return kPodStatePauseIr;
    default: return kPodStateOther;
  }
}

// The pod does not sense the target's power, so the board always counts as powered.
int CPodUsbPort::IsTargetPowered() { return 1; }
int CPodUsbPort::ReservedQuery() { return 0; }
int CPodUsbPort::GetPodType() { return kCableUsb2Pod; }
void CPodUsbPort::ClosePort() { jtagio_close_pod_library(); }
int CPodUsbPort::GetTckRateIndex() { return m_nTckIndex; }

bool CPodUsbPort::ApplyTckRate() {
  // An index of 0 passes this check; only indexes above the eight rates are refused.
  if (m_nTckIndex > GetTckRateCount()) return false;
  // The loaded library serves its family's codes: only the controller starts again at the new speed.
  jtagio_open_pod_library(GetPodTypeCode(), m_nTckIndex);
  return true;
}

int CPodUsbPort::GetTckRateCount() { return kTckRateCount; }
void CPodUsbPort::GetTckRateName(std::string& strName, int nIndex) { strName = TckRateName(m_nCableType, nIndex); }
void CPodUsbPort::SetTckHigh() {}
void CPodUsbPort::SetTckLow() {}
void CPodUsbPort::SetTdiHigh() {}
void CPodUsbPort::SetTdiLow() {}
void CPodUsbPort::SetTmsHigh() {}
void CPodUsbPort::SetTmsLow() {}
int CPodUsbPort::ReadTdo() { return 0; }
void CPodUsbPort::GetPodInfo(std::string& strInfo) { strInfo = "This is a test string"; }
void CPodUsbPort::RunScanBuffer() {}

void CPodUsbPort::ScanInstructions(ScanDeviceList devices) {
  m_nIrStartTck = 0;
  const int nBits = PackInstructionBits(devices);
  // With read-back, TDO bits land in m_pReadBuf while the packed bits shift out, and
  // UnpackInstructionBits spreads them back over the devices. Without read-back only the write
  // entry runs and nothing is unpacked.
  if (m_bReadBack) {
    jtagio_scan_io(0, nBits, m_pScanBuf.data(), m_pReadBuf.data(), kPodStateIdle);
    UnpackInstructionBits(devices);
  } else {
    jtagio_scan_out(0, nBits, m_pScanBuf.data(), kPodStateIdle);
  }
}

void CPodUsbPort::ScanData(ScanDeviceList devices) {
  m_nDrStartTck = 0;
  const int nBits = PackDataBits(devices);
  if (m_bReadBack) {
    jtagio_scan_io(1, nBits, m_pScanBuf.data(), m_pReadBuf.data(), kPodStateIdle);
    UnpackDataBits(devices);
  } else {
    jtagio_scan_out(1, nBits, m_pScanBuf.data(), kPodStateIdle);
  }
}

int CPodUsbPort::AllocScanBuffers(ScanDeviceList devices) {
  const std::int64_t nBytes = ScanBufferBytes(devices);
  // A negative size from ScanBufferBytes fails with 0 and leaves the old buffers as they were.
  if (nBytes < 0) return 0;
  // Sized per transaction; the capacity stays, so the timer's scans do not allocate.
  m_pScanBuf.resize(static_cast<std::size_t>(nBytes));
  m_pReadBuf.resize(static_cast<std::size_t>(nBytes));
  m_pScanBuf[0] = 0;
  m_nScanByte = 0;
  m_nScanBit = 0;
  m_nLastTdi = 0;
  return 1;
}

void CPodUsbPort::FreeScanBuffers() {
  m_pScanBuf.clear();
  m_pReadBuf.clear();
}

void CPodUsbPort::GoToTapState(int nState) {
  jtagio_state_move(PodStateOfTapState(nState));
  m_nPrevTapState = m_nTapState;
  m_nTapState = nState;
}

void CPodUsbPort::ReadBackScan(ScanDeviceList) {}

int CPodUsbPort::CountDevices() {
  ResetTap();
  // This shifts 1024 / 8 = 128 bytes of 0xFF into register 0. What comes back in the read buffer
  // is not examined.
  m_pScanBuf.assign(kCountOnesBits / 8, 0xFF);
  m_pReadBuf.assign(kCountOnesBits / 8, 0);
  jtagio_scan_io(0, kCountOnesBits, m_pScanBuf.data(), m_pReadBuf.data(), kPodStateIdle);
  FreeScanBuffers();
  // With every device in BYPASS, each one adds a single data-register bit, so the measured length
  // is the device count. The result is -1 when no match is found.
  return MeasureChainLength();
}

int CPodUsbPort::ResetTap() {
  jtagio_reset_tap(0, kPodStateIdle);
  return 1;
}

int CPodUsbPort::MeasureChainLength() {
  CPatternCorrelator correlator;
  m_pScanBuf.assign((kMeasureBits + 32) / 4, 0);
  m_pReadBuf.assign((kMeasureBits + 32) / 4, 0);
  m_nScanByte = 0;
  m_nScanBit = 0;
  for (int i = 0; i < kMeasureBits; ++i)
    PutScanBit(CPatternCorrelator::kPattern[static_cast<std::size_t>(i % CPatternCorrelator::kLength)]);
  jtagio_scan_io(1, kMeasureBits, m_pScanBuf.data(), m_pReadBuf.data(), kPodStateIdle);
  m_nScanByte = 0;
  m_nScanBit = 0;
  int nResult = -1;
  for (int n = 1; n <= kMeasureBits; ++n) {
    // The first match completes after the chain's own bits and one whole pattern.
    if (correlator.Feed(GetReadBit()) == CPatternCorrelator::kLength) {
      // Example: a 3-bit chain and a pattern of length L first match at n = 3 + L, so the result
      // is 3.
      nResult = n - CPatternCorrelator::kLength;
      break;
    }
  }
  FreeScanBuffers();
  return nResult;
}

void CPodUsbPort::ReservedA() {}
void CPodUsbPort::ReservedB() {}
void CPodUsbPort::ReservedC() {}
void CPodUsbPort::ReservedD() {}

void CPodUsbPort::WritePins(int nTdi, int, int, int) {
  const int nValue = nTdi & 0xFF;
  // Only the low byte of nTdi is sent, the same value to pins 3, 1, 2 and 0 in that order; the
  // other three arguments are ignored.
  for (int nPin : {3, 1, 2, 0}) jtagio_write_pin(nValue, nPin);
}

void CPodUsbPort::ReservedE() {}
void CPodUsbPort::ReservedF() {}
int CPodUsbPort::ReservedG() { return 0; }
void CPodUsbPort::ReservedH() {}

void CPodUsbPort::GetPortLocationFile(std::string& strPath) {
  // Zooms 1 and 2 have their own files; any other zoom value uses the LPTz4 file.
  const char* pFile = m_nZoom == 1 ? "PinFiles/LPTz1.port" : m_nZoom == 2 ? "PinFiles/LPTz2.port" : "PinFiles/LPTz4.port";
  strPath = m_strProgramDir + pFile;
}

void CPodUsbPort::SetPortOption(int nValue) { m_nPortOption = nValue; }

}  // namespace tavrin
