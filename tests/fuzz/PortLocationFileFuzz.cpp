// Feeds mutated port location files to the port, then uses the icon the way
// the view's mouse handlers do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "port/JtagPort.h"

namespace {

using namespace tavrin;

// A port that reads its location file from the scratch folder and touches no pod.
class CFuzzPort : public CJtagPort {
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
  void GetPortLocationFile(std::string& strPath) override { strPath = fuzz::ScratchFolder() + "LPTz1.port"; }
  void SetPortOption(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Prepare();
  fuzz::WriteInput(fuzz::ScratchFolder() + "LPTz1.port", fuzz::AsText(data, size));
  CFuzzPort port;
  port.m_nGrid = 8;
  port.ReadPortLocationFile();
  port.MoveTo(port.m_ptChainStart.x, port.m_ptChainStart.y, port.m_ptChainEnd.x, port.m_ptChainEnd.y);
  port.HitTest(fuzz::ClampedSum(port.m_nX, port.m_nWidth / 2), fuzz::ClampedSum(port.m_nY, port.m_nHeight / 2));
  port.IsInsideRect(port.m_rcIcon.left, port.m_rcIcon.top, port.m_rcIcon.right, port.m_rcIcon.bottom);
  port.SetCableVertex(port.m_ptChainStart.x, port.m_ptChainStart.y, 0);
  port.SetCableVertex(port.m_rcIconSelected.left, port.m_rcIconSelected.top, 1);
  port.SetCableVertex(port.m_rcIconSelected.right, port.m_rcIconSelected.bottom, 2);
  int nFound = 0;
  port.HitTestCableSegment(port.m_ptChainEnd.x, port.m_ptChainEnd.y, nFound);
  port.HitTestCableVertex(port.m_ptChainEnd.x, port.m_ptChainEnd.y, nFound);
  return 0;
}
