#pragma once
// The port of the pod firm's USB pod (cable type 48) and USB 2.0 pod (32). It
// never clocks TDI and TMS itself: each register shift of a transaction is one
// call of the pod layer, and the pod's driver walks the TAP. Made only by
// CJtagPort::CreatePort; its pod library is open from construction until
// ClosePort.
#include <cstdint>
#include <string>

#include "port/JtagPort.h"

namespace tavrin {

class CPodUsbPort : public CJtagPort {
public:
  static constexpr int kTckRateCount = 8;
  static constexpr int kDriverOption = 256;
  // Device count: 1024 ones fill every instruction register of a chain with BYPASS.
  static constexpr int kCountOnesBits = 1024;
  // Chain length: 4096 pattern bits, so a chain of up to 4083 bits is measured.
  static constexpr int kMeasureBits = 4096;

  CPodUsbPort();
  // Opens the pod's library at the TCK rate. nPodIndex is 1-based; nPodId is
  // kept unless the loaded library's record of that pod names another id.
  CPodUsbPort(int nZoom, const std::string& strProgramDir, std::uint32_t nPodId, int nPodIndex, int nTckIndex,
              int nCableType);
  ~CPodUsbPort() override;

  // The pod-type code of the layer: ((pod index - 1) AND 0xF) OR cable type.
  std::uint16_t GetPodTypeCode() const;
  // The name of a 1-based TCK rate index of the cable type (any type but the
  // USB 2.0 pod's names the USB pod's rates), "unknown" outside 1 to 8.
  static std::string TckRateName(int nCableType, int nIndex);
  // The pod state code of a TAP state number.
  static int PodStateOfTapState(int nState);

  int IsTargetPowered() override;
  int ReservedQuery() override;
  int GetPodType() override;
  void ClosePort() override;
  int GetTckRateIndex() override;
  bool ApplyTckRate() override;
  int GetTckRateCount() override;
  void GetTckRateName(std::string& strName, int nIndex) override;
  void SetTckHigh() override;
  void SetTckLow() override;
  void SetTdiHigh() override;
  void SetTdiLow() override;
  void SetTmsHigh() override;
  void SetTmsLow() override;
  int ReadTdo() override;
  void GetPodInfo(std::string& strInfo) override;
  void RunScanBuffer() override;
  void ScanInstructions(ScanDeviceList devices) override;
  void ScanData(ScanDeviceList devices) override;
  int AllocScanBuffers(ScanDeviceList devices) override;
  void FreeScanBuffers() override;
  void GoToTapState(int nState) override;
  void ReadBackScan(ScanDeviceList devices) override;
  int CountDevices() override;
  int ResetTap() override;
  int MeasureChainLength() override;
  void ReservedA() override;
  void ReservedB() override;
  void ReservedC() override;
  void ReservedD() override;
  void WritePins(int nTdi, int nTms, int nTck, int nOther) override;
  void ReservedE() override;
  void ReservedF() override;
  int ReservedG() override;
  void ReservedH() override;
  void GetPortLocationFile(std::string& strPath) override;
  void SetPortOption(int nValue) override;

  int m_nPortOption = 0;
};

}  // namespace tavrin
