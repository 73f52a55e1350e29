// One scan transaction of the port over a simulated chain of 2,000 boundary
// cells: packing the devices' drive cells, the two shifts through the pod
// layer, and unpacking into the captured and previous-capture buffers, as the
// view's timer runs it on every tick.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "port/JtagPort.h"

namespace port_bench {

using namespace tavrin;

// 166 bidirectional pins (input, output and control cell each) and two
// internal cells: 500 cells.
std::string PortBenchBsdl(const std::string& strEntity) {
  // The same 500-cell device as the pod benchmark, but with no IDCODE register.
  constexpr int kIo = 166;
  std::string s = "entity " + strEntity + " is\ngeneric (PHYSICAL_PIN_MAP : string := \"PKG\");\n";
  s += "port (IO : inout bit_vector(0 to 165); TCK, TMS, TDI : in bit; TDO : out bit);\nuse STD_1149_1_2001.all;\n";
  s += "attribute PIN_MAP of " + strEntity + " : entity is PHYSICAL_PIN_MAP;\nconstant PKG : PIN_MAP_STRING := \"IO:(";
  for (int k = 0; k < kIo; ++k) s += (k ? "," : "") + std::to_string(k + 1);
  s += "), TCK:200, TMS:201, TDI:202, TDO:203\";\n";
  s += "attribute INSTRUCTION_LENGTH of " + strEntity + " : entity is 8;\n";
  s += "attribute INSTRUCTION_OPCODE of " + strEntity +
       " : entity is \"EXTEST (00000000), SAMPLE (00000001), IDCODE (00000010), BYPASS (11111111)\";\n";
  s += "attribute INSTRUCTION_CAPTURE of " + strEntity + " : entity is \"00000001\";\n";
  // 166 × 3 + 2 internal cells = 500, and four devices give 2,000.
  s += "attribute BOUNDARY_LENGTH of " + strEntity + " : entity is 500;\n";
  s += "attribute BOUNDARY_REGISTER of " + strEntity + " : entity is\n";
  for (int k = 0; k < kIo; ++k) {
    const std::string p = "IO(" + std::to_string(k) + ")";
    s += "\"" + std::to_string(3 * k) + " (BC_1, " + p + ", INPUT, X), " + std::to_string(3 * k + 1) + " (BC_1, " +
         p + ", OUTPUT3, X, " + std::to_string(3 * k + 2) + ", 0, Z), " + std::to_string(3 * k + 2) +
         " (BC_1, *, CONTROL, 0),\" &\n";
  }
  s += "\"498 (BC_1, *, INTERNAL, 0), 499 (BC_1, *, INTERNAL, 0)\";\nend " + strEntity + ";\n";
  return s;
}

void BM_PortScanTransaction2000Cells(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("tavrin_portbench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "PinFiles");
  // The PinFiles folder is written before CreatePort, which is given the folder as its directory.
  std::ofstream(folder / "PinFiles" / "LPTz1.port") << "Pod\n0 0 32 64\n0 64 32 128\n64 16 32 32\n";
  std::ofstream board(folder / "bench.board");
  board << "pod u1 0x1\n";
  // apOwned owns the devices for the whole run; apDevices is the plain list Scan takes.
  std::vector<std::unique_ptr<CScanObj>> apOwned;
  std::vector<CScanObj*> apDevices;
  for (int d = 0; d < 4; ++d) {
    const std::string strName = "DEV" + std::to_string(d);
    const std::string strPath = (folder / (strName + ".bsd")).string();
    std::ofstream(strPath) << PortBenchBsdl(strName);
    // Each device line gives its file's full path.
    board << "device " << strName << " " << strPath << "\n";
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    // A device that does not read ends the benchmark before any timing.
    if (!ReadBsdlForSimulation(strPath, "", *pDev, astrErrors)) {
      state.SkipWithError("the benchmark's BSDL file did not read");
      return;
    }
    // EXTEST mode means the drive cells are shifted out on each scan.
    pDev->m_nMode = CScanObj::kModeExtest;
    // (i × 5 / 3) & 1 gives a mix of levels; i = 0 to 7 gives 0, 1, 1, 1, 0, 0, 0, 1.
    for (std::size_t i = 0; i < pDev->m_pnDriveCells.size(); ++i) pDev->m_pnDriveCells[i] = (i * 5 / 3) & 1;
    apDevices.push_back(pDev.get());
    apOwned.push_back(std::move(pDev));
  }
  board.close();
  const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  setenv("BROLVANE_PATH", strBin.c_str(), 1);
  setenv("BROLVANE_BOARD", (folder / "bench.board").c_str(), 1);

  std::unique_ptr<CJtagPort> pPort;
  CJtagPort::CreatePort(pPort, kCableUsbPod, 1, 1, 1, folder.string() + "/", 1, 0, 0);
  // The TAP is reset once, untimed, before the first scan.
  pPort->ResetTap();
  for (auto _ : state) {
    // Each iteration is one whole transaction over all four devices.
    pPort->Scan(apDevices, 1);
    benchmark::DoNotOptimize(apDevices[0]->m_pnCapturedCells.data());
  }
  // The first device's captured instruction should hold the 00000001 its BSDL declares; anything
  // else means the simulation did not answer.
  if (apDevices[0]->m_pnCapturedIr[0] != 1) state.SkipWithError("the simulated pod library did not answer");
  pPort->ClosePort();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing.
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PortScanTransaction2000Cells);

}  // namespace port_bench
