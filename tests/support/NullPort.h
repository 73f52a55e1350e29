#pragma once
// A port whose virtual operations do nothing and that reads its location file
// from m_strLocationFile; tests and the fuzz target build on it. Header only, so
// that the fuzz targets need none of the test support library.
#include <string>

#include "port/JtagPort.h"

namespace tavrin::test {

class CNullPort : public CJtagPort {
public:
  int IsTargetPowered() override { return 1; }
  int ReservedQuery() override { return 0; }
  int GetPodType() override { return 0; }
  void ClosePort() override {}
  int GetTckRateIndex() override { return 0; }
  bool ApplyTckRate() override { return false; }
  int GetTckRateCount() override { return 0; }
  void GetTckRateName(std::string&, int) override {}
  void SetTckHigh() override {}
  void SetTckLow() override {}
  void SetTdiHigh() override {}
  void SetTdiLow() override {}
  void SetTmsHigh() override {}
  void SetTmsLow() override {}
  int ReadTdo() override { return 0; }
  void GetPodInfo(std::string&) override {}
  void RunScanBuffer() override {}
  void ScanInstructions(ScanDeviceList) override {}
  void ScanData(ScanDeviceList) override {}
  int AllocScanBuffers(ScanDeviceList) override { return 1; }
  void FreeScanBuffers() override {}
  void GoToTapState(int) override {}
  void ReadBackScan(ScanDeviceList) override {}
  int CountDevices() override { return 0; }
  int ResetTap() override { return 1; }
  int MeasureChainLength() override { return 0; }
  void ReservedA() override {}
  void ReservedB() override {}
  void ReservedC() override {}
  void ReservedD() override {}
  void WritePins(int, int, int, int) override {}
  void ReservedE() override {}
  void ReservedF() override {}
  int ReservedG() override { return 0; }
  void ReservedH() override {}
  void GetPortLocationFile(std::string& strPath) override { strPath = m_strLocationFile; }
  void SetPortOption(int) override {}

  std::string m_strLocationFile;
};

}  // namespace tavrin::test
