#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "platform/TextFile.h"

namespace {

// A part of 1,000 pins and 3,000 cells: 999 I/O pins with an input, a
// 3-state output and a control cell each, three cells a line, and TCK.
std::string LargeBsdl() {
  constexpr int kIo = 999;
  std::string s = "entity BIG is\n  generic (PHYSICAL_PIN_MAP : string := \"GRID1000\");\n  port (\n";
  s += "    IO : inout bit_vector(0 to " + std::to_string(kIo - 1) + ");\n    TCK : in bit);\n";
  s += "  use STD_1149_1_2001.all;\n  constant GRID1000 : PIN_MAP_STRING :=\n    \"IO:(";
  for (int n = 0; n < kIo; ++n) {
    s += 'P';
    s += std::to_string(n + 1);
    s += n + 1 < kIo ? "," : "),";
    if (n % 16 == 15) s += "\" &\n    \"";
  }
  s += "TCK:P1000\";\n";
  s += "  attribute INSTRUCTION_LENGTH of BIG : entity is 8;\n";
  s += "  attribute INSTRUCTION_OPCODE of BIG : entity is \"BYPASS (11111111), EXTEST (00000000), "
       "SAMPLE (00000001), IDCODE (00000010)\";\n";
  s += "  attribute IDCODE_REGISTER of BIG : entity is \"00010000000000010000001100110111\";\n";
  s += "  attribute BOUNDARY_LENGTH of BIG : entity is 3000;\n";
  s += "  attribute BOUNDARY_REGISTER of BIG : entity is\n";
  for (int n = 0; n < kIo; ++n) {
    const int c = 3 * n;
    s += "    \"" + std::to_string(c) + " (BC_1, *, CONTROL, 1), " + std::to_string(c + 1) + " (BC_1, IO(" +
         std::to_string(n) + "), OUTPUT3, X, " + std::to_string(c) + ", 1, Z), " + std::to_string(c + 2) +
         " (BC_1, IO(" + std::to_string(n) + "), INPUT, X),\" &\n";
  }
  s += "    \"2997 (BC_1, *, INTERNAL, X), 2998 (BC_1, *, INTERNAL, X), 2999 (BC_1, TCK, INPUT, X)\";\n";
  s += "end BIG;\n";
  return s;
}

void BM_BsdlRead3000Cells(benchmark::State& state) {
  const std::string strPath =
      (std::filesystem::temp_directory_path() / ("bsdl_bench_" + std::to_string(::getpid()) + ".bsd")).string();
  if (!tavrin::WriteWholeFile(strPath, LargeBsdl())) {
    state.SkipWithError("cannot write the BSDL file");
    return;
  }
  for (auto _ : state) {
    tavrin::CScanObj dev;
    std::vector<std::string> astrErrors;
    const bool bValid = tavrin::ReadBsdlForSimulation(strPath, "GRID1000", dev, astrErrors);
    if (!bValid || dev.m_nPins != 1000 || dev.m_nBoundaryLength != 3000) {
      state.SkipWithError("the generated file did not read as expected");
      break;
    }
    benchmark::DoNotOptimize(dev.m_ppPins.data());
  }
  std::error_code ec;
  std::filesystem::remove(strPath, ec);
}
BENCHMARK(BM_BsdlRead3000Cells)->Unit(benchmark::kMillisecond);

}  // namespace
