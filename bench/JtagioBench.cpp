// A scan of a simulated chain of 2,000 boundary cells through the pod layer:
// one instruction shift and one data shift with capture, as the port's scan
// transaction runs them on every timer tick.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "port/jtagio/jtagio.h"

namespace jtagio_bench {

using namespace tavrin;

// Writes nValue's low nLength bits, most significant first; Bits(5, 4) gives "0101".
std::string Bits(unsigned nValue, int nLength) {
  std::string s;
  for (int i = nLength - 1; i >= 0; --i) s += ((nValue >> i) & 1) ? '1' : '0';
  return s;
}

// A device of 166 bidirectional pins (input, output and control cell each) and
// two internal cells: 500 cells.
std::string Bsdl(const std::string& strEntity) {
  constexpr int kIo = 166;
  std::string s = "entity " + strEntity + " is\ngeneric (PHYSICAL_PIN_MAP : string := \"PKG\");\n";
  s += "port (IO : inout bit_vector(0 to 165); TCK, TMS, TDI : in bit; TDO : out bit);\nuse STD_1149_1_2001.all;\n";
  s += "attribute PIN_MAP of " + strEntity + " : entity is PHYSICAL_PIN_MAP;\nconstant PKG : PIN_MAP_STRING := \"IO:(";
  // The 166 I/O pins are numbered 1 to 166, clear of TCK, TMS, TDI and TDO at 200 to 203.
  for (int k = 0; k < kIo; ++k) s += (k ? "," : "") + std::to_string(k + 1);
  s += "), TCK:200, TMS:201, TDI:202, TDO:203\";\n";
  s += "attribute INSTRUCTION_LENGTH of " + strEntity + " : entity is 8;\n";
  s += "attribute INSTRUCTION_OPCODE of " + strEntity + " : entity is \"EXTEST (00000000), SAMPLE (00000001), "
       "IDCODE (00000010), BYPASS (11111111)\";\n";
  // Every device captures 00000001 in its instruction register; the check after the loop relies on
  // this.
  s += "attribute INSTRUCTION_CAPTURE of " + strEntity + " : entity is \"00000001\";\n";
  s += "attribute IDCODE_REGISTER of " + strEntity + " : entity is \"" + Bits(0x0A5A5001, 32) + "\";\n";
  s += "attribute BOUNDARY_LENGTH of " + strEntity + " : entity is 500;\n";
  s += "attribute BOUNDARY_REGISTER of " + strEntity + " : entity is\n";
  for (int k = 0; k < kIo; ++k) {
    const std::string p = "IO(" + std::to_string(k) + ")";
    // For k = 1 this writes input 3, output 4 and control 5, the output going to Z when cell 5
    // holds 0.
    s += "\"" + std::to_string(3 * k) + " (BC_1, " + p + ", INPUT, X), " + std::to_string(3 * k + 1) + " (BC_1, " +
         p + ", OUTPUT3, X, " + std::to_string(3 * k + 2) + ", 0, Z), " + std::to_string(3 * k + 2) +
         " (BC_1, *, CONTROL, 0),\" &\n";
  }
  // 166 × 3 = 498 cells, and the two internal cells make 500.
  s += "\"498 (BC_1, *, INTERNAL, 0), 499 (BC_1, *, INTERNAL, 0)\";\nend " + strEntity + ";\n";
  return s;
}

void BM_JtagioScan2000Cells(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("tavrin_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream board(folder / "bench.board");
  board << "pod u1 0x1\n";
  for (int d = 0; d < 4; ++d) {
    const std::string strName = "DEV" + std::to_string(d);
    // The board names each device's file by its bare name.
    std::ofstream(folder / (strName + ".bsd")) << Bsdl(strName);
    board << "device " << strName << " " << strName << ".bsd\n";
  }
  board << "net BUS DEV0.IO(0) DEV1.IO(0) DEV2.IO(0) DEV3.IO(0)\npullup BUS\nswitch S DEV3.IO(5) blink 7\n";
  board.close();
  const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  setenv("BROLVANE_PATH", strBin.c_str(), 1);
  setenv("BROLVANE_BOARD", (folder / "bench.board").c_str(), 1);
  // The pod library is opened only after the board file is closed and both variables are set.
  jtagio_open_pod_library(0x30, 1);
  jtagio_reset_tap(0, kPodStateIdle);

  // Four devices of 8 instruction bits give 32, and four of 500 cells give 2,000.
  constexpr int kIrBits = 32;
  constexpr int kDrBits = 2000;
  // Four zero bytes put EXTEST (00000000) in every device.
  std::vector<unsigned char> ir(kIrBits / 8, 0);  // EXTEST everywhere
  std::vector<unsigned char> irIn(ir.size());
  // 250 bytes of 0x5A, alternating bits, drive the boundary cells.
  std::vector<unsigned char> dr(kDrBits / 8, 0x5A);
  std::vector<unsigned char> drIn(dr.size());
  for (auto _ : state) {
    // The 32-bit call shifts the instruction registers and the 2,000-bit call the boundary
    // registers, each ending in the idle state.
    jtagio_scan_io(0, kIrBits, ir.data(), irIn.data(), kPodStateIdle);
    jtagio_scan_io(1, kDrBits, dr.data(), drIn.data(), kPodStateIdle);
    benchmark::DoNotOptimize(drIn.data());
  }
  // Only the last iteration's capture is checked; without the captured 00000001 the shifts did not
  // reach the simulated chain.
  if (irIn[0] != 0x01) state.SkipWithError("the simulated pod library did not answer");
  jtagio_close_pod_library();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_JtagioScan2000Cells);

}  // namespace jtagio_bench
